#include "ordering/screens/Server_Add_Order_Submit.h"
#include "ui_Server_Add_Order_Submit.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/models/OrderDocument.h"
#include "tables/models/TableState.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSelector.h"
#include "tables/screens/TableSheets.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_CheckOpenTable.h"
#include "platform/Clock.h"
#include "platform/PopoverController.h"
#include "platform/TextField.h"
#include "system/KOVASystem.h"
#include "ui/widgets/UITextField_RightInfo.h"

Server_Add_Order_Submit::Server_Add_Order_Submit(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Server_Add_Order_Submit>())
{
}

Server_Add_Order_Submit::Server_Add_Order_Submit(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_Add_Order_Submit>())
{
}

Server_Add_Order_Submit::~Server_Add_Order_Submit()
{
    if (!alertMsgView)
        return;
    if (alertMsgView->isVisible())
        alertMsgView->setDelegate(nullptr); // it closes and deletes itself later
    else
        delete alertMsgView.data();
}

void Server_Add_Order_Submit::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    connect(ui->btnIsPresent, &QPushButton::clicked, this, [this] { btnIsPresentClicked(); });
    connect(ui->btnSelectPoint, &QPushButton::clicked, this, [this] { btnTableSelectorClicked(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
    kova::TextField::setDelegate(ui->edtTableCode, this);
    kova::TextField::setDelegate(ui->edtAutnNo, this);
}

QLabel* Server_Add_Order_Submit::lblOrderNO() const { return ui->lblOrderNO; }
QLineEdit* Server_Add_Order_Submit::edtTableCode() const { return ui->edtTableCode; }
QPushButton* Server_Add_Order_Submit::btnSelectPoint() const { return ui->btnSelectPoint; }
QPushButton* Server_Add_Order_Submit::btnIsPresent() const { return ui->btnIsPresent; }
QLineEdit* Server_Add_Order_Submit::edtAutnNo() const { return ui->edtAutnNo; }
QPushButton* Server_Add_Order_Submit::btnOK() const { return ui->btnOK; }

void Server_Add_Order_Submit::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    KOVASystem* sys = kvSystem();
    const QString orderNO = m_itemOrder ? m_itemOrder->OrderNO() : QString();
    ui->lblOrderNO->setText(QStringLiteral("菜单编号 : %1").arg(orderNO));
    if (!m_itemOrder || m_itemOrder->PointCode() == QLatin1String(ItemOrder::TempPointCode)) {
        ui->edtTableCode->setText(sys ? sys->r_PointCode() : QString());
        setRightInfo(ui->edtTableCode, sys ? sys->r_PointName() : QString());
    } else {
        ui->btnSelectPoint->hide();
        ui->edtTableCode->setText(m_itemOrder->PointCode());
        setRightInfo(ui->edtTableCode, m_itemOrder->PointName());
    }
    ui->btnIsPresent->setCheckable(true);
    ui->btnIsPresent->setChecked(false);
    ui->edtAutnNo->hide();
    ui->lblAutnNo->hide();
    alertMsgView = new kova::AlertView(QStringLiteral("提示"), QString(), this, QStringLiteral("确定"), {});
}

void Server_Add_Order_Submit::setBusy(bool busy)
{
    m_busy = busy;
    ui->btnOK->setEnabled(!busy);
    ui->btnSelectPoint->setEnabled(!busy);
}

void Server_Add_Order_Submit::btnIsPresentClicked()
{
    // The button toggles itself; the code field follows it.
    const bool on = ui->btnIsPresent->isChecked();
    ui->edtAutnNo->setVisible(on);
    ui->lblAutnNo->setVisible(on);
}

void Server_Add_Order_Submit::btnTableSelectorClicked()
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

void Server_Add_Order_Submit::openTablePicker()
{
    auto* picker = new TableSelector();
    picker->setDelegate(this);
    setupNewPopoverControllerForViewController(picker);
    currentPopover->setPopoverContentSize(TableSelector::ContentSize);
    currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), ui->btnSelectPoint, kova::PopoverArrowDirectionLeft, true);
}

void Server_Add_Order_Submit::SelectTable(const QString& code, const QString& cPointName)
{
    ui->edtTableCode->setText(code);
    setRightInfo(ui->edtTableCode, cPointName);
}

void Server_Add_Order_Submit::btnOKClicked()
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
    if (!m_itemOrder)
        return;
    m_xml = buildOrderDocument();
    m_Bus_Type = BusCheckTable;
    setBusy(true);
    business_Request()->CheckOpenTable(ui->edtTableCode->text());
}

QString Server_Add_Order_Submit::buildOrderDocument()
{
    KOVASystem* sys = kvSystem();
    DBHelper* db = sys ? sys->getDataHelper() : nullptr;
    const QString orderNO = m_itemOrder ? m_itemOrder->OrderNO() : QString();
    m_fullremark = OrderDocument::wholeOrderRemark(db, orderNO);
    OrderDocument::Header header;
    header.isPresent = ui->btnIsPresent->isChecked();
    header.pointCode = ui->edtTableCode->text();
    header.userCode = sys ? sys->userCode() : QString();
    header.authNO = ui->edtAutnNo->text();
    header.remarkContent = m_fullremark;
    header.pdaIndex = orderNO;
    return OrderDocument::build(sys, header, OrderDocument::linesOfOrder(db, orderNO));
}

void Server_Add_Order_Submit::netWorkTransOnSuccess()
{
    BaseViewController::netWorkTransOnSuccess();
    BusinessRequest* reply = business_Request();
    switch (m_Bus_Type) {
    case BusCheckTable:
        if (reply->Sucess() && Business_CheckOpenTable::isTableNotOpen(reply->Msg())) {
            setBusy(false);
            openTableDialog();
        } else if (m_itemOrder && m_itemOrder->bLock()) {
            showWarning();
        } else {
            if (m_itemOrder)
                m_itemOrder->lock();
            sendLater();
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
            TableStateRefresh::applyReply(kvSystem() ? kvSystem()->getDataHelper() : nullptr, true, reply->XML());
            openTablePicker();
        } else {
            showNotice(reply->Msg());
        }
        break;
    default:
        break;
    }
}

void Server_Add_Order_Submit::netWorkTransOnFailure()
{
    // The waiter gave the exchange up in the retry dialog: back to editing. An order locked
    // before its send stays locked, so the next OK warns before sending it again.
    setBusy(false);
}

void Server_Add_Order_Submit::openTableDialog()
{
    auto* dialog = new Server_Open_Table();
    if (m_itemOrder && m_itemOrder->PointCode() != QLatin1String(ItemOrder::TempPointCode)) {
        dialog->pointCode() = m_itemOrder->PointCode();
        dialog->pointName() = m_itemOrder->PointName();
    } else {
        dialog->pointCode() = ui->edtTableCode->text();
    }
    dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
    presentViewController(dialog, true);
    TableSheets::centre(dialog, Server_Open_Table::SheetSize.width(), Server_Open_Table::SheetSize.height());
}

void Server_Add_Order_Submit::showWarning()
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

void Server_Add_Order_Submit::sendLater()
{
    m_Bus_Type = BusAddOrder;
    setBusy(true);
    if (!m_sendTimer) {
        m_sendTimer = std::make_unique<kova::Timer>();
        connect(m_sendTimer.get(), &kova::Timer::timeout, this, [this] { sendOrder(); });
    }
    m_sendTimer->start(SendDelayMs);
}

void Server_Add_Order_Submit::sendOrder()
{
    m_Bus_Type = BusAddOrder;
    business_Request()->AddOrder(m_xml);
}

void Server_Add_Order_Submit::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    if (!alertView)
        return;
    if (alertView->tag() == TagWarning) {
        sendLater();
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
            popupViewClose();
        }
    }
}
