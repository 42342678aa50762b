#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "ui_Server_RVAddOrder_Submit.h"
#include "ordering/models/OrderDocument.h"
#include "reservations/models/ItemOrderOnline.h"
#include "reservations/panes/RVPaneDetails.h"
#include "reservations/screens/Server_RVAddOrder_SubmitDelegat.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_CheckOpenTable.h"
#include "platform/Log.h"
#include "platform/PopoverController.h"
#include "platform/TextField.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "tables/models/TableState.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSelector.h"
#include "tables/screens/TableSheets.h"
#include "ui/widgets/UITextField_RightInfo.h"

Server_RVAddOrder_Submit::Server_RVAddOrder_Submit(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Server_RVAddOrder_Submit>())
{
    setObjectName(QStringLiteral("Server_RVAddOrder_Submit"));
}

Server_RVAddOrder_Submit::Server_RVAddOrder_Submit(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_RVAddOrder_Submit>())
{
    setObjectName(QStringLiteral("Server_RVAddOrder_Submit"));
}

Server_RVAddOrder_Submit::~Server_RVAddOrder_Submit()
{
    if (!alertMsgView)
        return;
    if (alertMsgView->isVisible())
        alertMsgView->setDelegate(nullptr); // it closes and deletes itself later
    else
        delete alertMsgView.data();
}

void Server_RVAddOrder_Submit::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnComplete(); });
    connect(ui->btnIsPresent, &QPushButton::clicked, this, [this] { btnPresentMenu(); });
    connect(ui->btnSelectPoint, &QPushButton::clicked, this, [this] { btnSelectTable(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { btnReturn(); });
    kova::TextField::setDelegate(ui->edtTableCode, this);
    kova::TextField::setDelegate(ui->edtAutnNo, this);
}

QLabel* Server_RVAddOrder_Submit::lblNumber() const { return ui->lblOrderNO; }
QLineEdit* Server_RVAddOrder_Submit::editTableNumber() const { return ui->edtTableCode; }
QPushButton* Server_RVAddOrder_Submit::btnSelectTableButton() const { return ui->btnSelectPoint; }
QPushButton* Server_RVAddOrder_Submit::btnPresent() const { return ui->btnIsPresent; }
QLineEdit* Server_RVAddOrder_Submit::editAuthorCode() const { return ui->edtAutnNo; }
QPushButton* Server_RVAddOrder_Submit::btnOK() const { return ui->btnOK; }
DBHelper* Server_RVAddOrder_Submit::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

void Server_RVAddOrder_Submit::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_fullremark.clear();
    m_xml.clear();
    m_itemOrder = std::make_unique<ItemOrderOnline>(m_crVID, kvSystem());
    ui->lblOrderNO->setText(QStringLiteral("菜单编号 : %1").arg(m_itemOrder->OrderNO()));
    ui->btnSelectPoint->show();
    if (!m_pointID.isEmpty()) {
        readPointNameWithPointID(m_pointID);
        ui->edtTableCode->setText(m_itemOrder->PointCode());
        setRightInfo(ui->edtTableCode, m_itemOrder->PointName());
    }
    ui->btnIsPresent->setCheckable(true);
    ui->btnIsPresent->setChecked(false);
    ui->edtAutnNo->hide();
    ui->lblAutnNo->hide();
    alertMsgView = new kova::AlertView(QStringLiteral("提示"), QString(), this, QStringLiteral("确定"), {});
}

void Server_RVAddOrder_Submit::readPointNameWithPointID(const QString& pointID)
{
    DBHelper* helper = db();
    if (!helper || !m_itemOrder)
        return;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cPointName FROM Online_RV WHERE cPointID = ? LIMIT 1"), {pointID});
    if (!rs.next())
        return;
    // The server names the table "code-name".
    const QString stored = rs.stringValue(0);
    rs.close();
    const QStringList parts = stored.split(QLatin1Char('-'));
    m_itemOrder->setPointCode(parts.value(0));
    if (parts.size() > 1) {
        m_itemOrder->setPointName(parts.value(1));
        return;
    }
    // A bare code: the name from the table list, if it knows the code.
    DBResultSet point = helper->queryData(QStringLiteral("SELECT cName FROM KVB_Point WHERE cCode = ? LIMIT 1"), {stored});
    m_itemOrder->setPointName(point.next() ? point.stringValue(0) : QString());
}

void Server_RVAddOrder_Submit::setBusy(bool busy)
{
    m_busy = busy;
    ui->btnOK->setEnabled(!busy);
    ui->btnSelectPoint->setEnabled(!busy);
}

void Server_RVAddOrder_Submit::btnPresentMenu()
{
    // The button toggles itself; the code field follows it.
    const bool on = ui->btnIsPresent->isChecked();
    ui->edtAutnNo->setVisible(on);
    ui->lblAutnNo->setVisible(on);
}

void Server_RVAddOrder_Submit::btnSelectTable()
{
    if (m_busy)
        return;
    KOVASystem* sys = kvSystem();
    if (sys && sys->r_AutuRefreshPoint()) {
        m_Bus_Type = BusRefreshTable;
        setBusy(true);
        business_Request()->RefreshTable();
        return;
    }
    openTablePicker();
}

void Server_RVAddOrder_Submit::openTablePicker()
{
    auto* picker = new TableSelector();
    picker->setDelegate(this);
    setupNewPopoverControllerForViewController(picker);
    currentPopover->setPopoverContentSize(TableSelector::ContentSize);
    currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), ui->btnSelectPoint, kova::PopoverArrowDirectionLeft, true);
}

void Server_RVAddOrder_Submit::SelectTable(const QString& code, const QString& cPointName)
{
    ui->edtTableCode->setText(code);
    setRightInfo(ui->edtTableCode, cPointName);
    if (m_itemOrder) {
        m_itemOrder->setPointName(cPointName);
        m_itemOrder->setPointCode(code);
    }
}

void Server_RVAddOrder_Submit::btnComplete()
{
    if (m_busy)
        return;
    KOVASystem* sys = kvSystem();
    if (sys && sys->LoginMode() == KOVASystem::LoginDemo) {
        showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
        return;
    }
    if (ui->edtTableCode->text().isEmpty()) {
        showNotice(QStringLiteral("客位不能为空!"));
        return;
    }
    if (!m_itemOrder || m_itemOrder->getSumCount() == 0) {
        showNotice(QStringLiteral("已点菜品列表为空!"));
        return;
    }
    initOrderData();
    m_Bus_Type = BusCheckTable;
    setBusy(true);
    business_Request()->CheckOpenTable(ui->edtTableCode->text());
}

QString Server_RVAddOrder_Submit::storedRemark() const
{
    QString remark;
    DBHelper* helper = db();
    if (!helper)
        return remark;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT IFNULL(cRemark, '') FROM Online_RV WHERE cRvID = ?"), {m_crVID});
    while (rs.next()) {
        const QString value = rs.stringValue(0);
        if (value != QLatin1String("0")) // the mark of a reservation without remark
            remark += value;
    }
    return remark;
}

void Server_RVAddOrder_Submit::initOrderData()
{
    KOVASystem* sys = kvSystem();
    DBHelper* helper = db();
    m_fullremark = storedRemark();
    OrderDocument::Header header;
    header.isPresent = ui->btnIsPresent->isChecked();
    header.pointCode = ui->edtTableCode->text();
    header.userCode = sys ? sys->userCode() : QString();
    header.authNO = ui->edtAutnNo->text();
    header.rvID = m_crVID;
    header.remarkContent = m_fullremark;
    header.pdaIndex = m_itemOrder ? m_itemOrder->OrderNO() : QString();

    struct Row {
        int id;
        QString sno, code, unit;
        OrderDocument::Line line;
    };
    QList<Row> rows;
    if (helper) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT iRVItemID, iSno, cItemCode, IFNULL(cUnitName, ''), mQty, IFNULL(msQty, 0) "
                                                          "FROM Online_RVItem WHERE cRVID = ?"),
                                           {m_crVID});
        while (rs.next()) {
            Row row;
            row.id = rs.intValue(0);
            row.sno = rs.stringValue(1);
            row.code = rs.stringValue(2);
            row.unit = rs.stringValue(3);
            row.line.quantity = rs.stringValue(4);
            row.line.sgQuantity = rs.stringValue(5);
            row.line.reservationLine = true;
            rows.append(row);
        }
    }
    QList<OrderDocument::Line> lines;
    int index = -1;
    for (int i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        if (i == 0 || row.sno != rows.at(i - 1).sno)
            ++index;
        row.line.lineIndex = index;
        row.line.itemCode = OrderDocument::itemCodeForUnit(helper, row.code, row.unit);
        const auto serveWays = rvStoredDetails(helper, row.id, 3);
        row.line.serveWay = serveWays.isEmpty() ? QString() : serveWays.first().first;
        row.line.makeMeth = OrderDocument::joinDetails(rvStoredDetails(helper, row.id, 2));
        row.line.tastText = OrderDocument::joinDetails(rvStoredDetails(helper, row.id, 0));
        row.line.requText = OrderDocument::joinDetails(rvStoredDetails(helper, row.id, 1));
        lines.append(row.line);
    }
    m_xml = OrderDocument::build(sys, header, lines);
}

void Server_RVAddOrder_Submit::netWorkTransOnSuccess()
{
    BaseViewController::netWorkTransOnSuccess();
    BusinessRequest* reply = business_Request();
    switch (m_Bus_Type) {
    case BusCheckTable:
        if (reply->Sucess() && Business_CheckOpenTable::isTableNotOpen(reply->Msg())) {
            setBusy(false);
            openTableDialog();
        } else if (m_itemOrder && m_itemOrder->bLock()) {
            setBusy(false);
            showWarning();
        } else {
            if (m_itemOrder)
                m_itemOrder->lock();
            sendOrder();
        }
        break;
    case BusAddOrder:
        setBusy(false);
        if (alertMsgView) {
            alertMsgView->setMessage(reply->Msg());
            alertMsgView->setTag(reply->Sucess() ? TagResult : -1);
            alertMsgView->show();
        }
        break;
    case BusRefreshTable:
        setBusy(false);
        if (reply->Sucess()) {
            TableStateRefresh::applyReply(db(), true, reply->XML());
            openTablePicker();
        } else {
            auto* alert = new kova::AlertView(QStringLiteral("提示"), reply->Msg(), this, QStringLiteral("确定"), {});
            alert->setTag(-1);
            alert->show();
        }
        break;
    default:
        break;
    }
}

void Server_RVAddOrder_Submit::netWorkTransOnFailure()
{
    kova::log(QStringLiteral("网络传输失败"));
    // The waiter gave the exchange up: back to editing; a locked order warns before the next send.
    setBusy(false);
}

void Server_RVAddOrder_Submit::openTableDialog()
{
    auto* dialog = new Server_Open_Table();
    if (m_itemOrder) {
        dialog->pointCode() = m_itemOrder->PointCode().isEmpty() ? ui->edtTableCode->text() : m_itemOrder->PointCode();
        dialog->pointName() = m_itemOrder->PointName();
    }
    dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(dialog);
    TableSheets::offset(dialog, 75, 100, 390, 420);
}

void Server_RVAddOrder_Submit::showWarning()
{
    const QString orderNO = m_itemOrder ? m_itemOrder->OrderNO() : QString();
    auto* warning = new kova::AlertView(
        QStringLiteral("警告"),
        QStringLiteral("当前菜单 %1 已经提交过，确定要提交该菜单吗？\r\n如果在上次提交时服务器端已经完成加单操作，本次提交以及菜品的更改将不会生效。")
            .arg(orderNO),
        this, QString(), {QStringLiteral("提交")});
    warning->setTag(TagWarning);
    warning->show();
}

void Server_RVAddOrder_Submit::sendOrder()
{
    m_Bus_Type = BusAddOrder;
    setBusy(true);
    business_Request()->AddOrder(m_xml);
}

void Server_RVAddOrder_Submit::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    if (!alertView)
        return;
    if (alertView->tag() == TagWarning) {
        sendOrder();
        return;
    }
    if (alertView == alertMsgView.data()) {
        const bool accepted = alertView->tag() == TagResult;
        // The alert deletes itself once closed; the next reply gets a fresh one.
        alertMsgView = new kova::AlertView(QStringLiteral("提示"), QString(), this, QStringLiteral("确定"), {});
        if (accepted) {
            if (m_itemOrder)
                m_itemOrder->deleteOrder();
            set_returnCode(1);
            if (m_delegate)
                m_delegate->sumbitSuccess();
            popupViewClose();
        }
    }
}

void Server_RVAddOrder_Submit::btnReturn() { popupViewClose(); }
