/*
 * Shows one order from KVB_SOLDItem in sections by dish class and passes the user's edits on to
 * its ItemOrder. refreshView reads the order into m_clasIDs, m_sections and m_setMealArray, and
 * the list callbacks draw from these, so a change to the order's lines is followed by another
 * refreshView. Dialogs opened here answer either through controllerReturn, told apart by request
 * code, or through a delegate call such as orderSelected or itemChecked. Clearing, saving and
 * submitting all end in toTemporaryOrder, which moves the screen on to a new order number.
 */
#include "ordering/screens/Server_Add_Order_Details.h"
#include "ordering/cells/Server_Add_Order_Details_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/models/OrderTotals.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/ItemCountSelector.h"
#include "ordering/screens/Server_AddOrder_ItemDetails.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "ordering/screens/Server_Add_Order_FullRemark.h"
#include "ordering/screens/Server_Add_Order_OrderSelect.h"
#include "ordering/screens/Server_Add_Order_Save.h"
#include "platform/AlertView.h"
#include "platform/Log.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui/login/Login.h"
#include "ui_Server_Add_Order_Details.h"
#include <QLabel>
#include <QPointer>

namespace {
Server_Add_Order_Details::SubmitMaker& submitMaker()
{
    // A function-local static is built on first use, so registerSubmit works even when called
    // while other static objects are still being initialised. It holds an empty function until
    // then, which hasSubmit reports as false.
    static Server_Add_Order_Details::SubmitMaker maker;
    return maker;
}
}

Server_Add_Order_Details::Server_Add_Order_Details(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_Add_Order_Details"));
}

Server_Add_Order_Details::Server_Add_Order_Details(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("Server_Add_Order_Details"));
}

// Defined here because the header only forward-declares ItemOrder and the Ui class, and unique_ptr
// needs the complete types to delete them.
Server_Add_Order_Details::~Server_Add_Order_Details() = default;

// One maker is shared by all instances of the screen; a later registration replaces the earlier
// one.
void Server_Add_Order_Details::registerSubmit(SubmitMaker maker) { submitMaker() = std::move(maker); }
bool Server_Add_Order_Details::hasSubmit() { return bool(submitMaker()); }

void Server_Add_Order_Details::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_Add_Order_Details>();
    ui->setupUi(view);
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
    ui->tabView->setRowHeight(Server_Add_Order_Details_Cell::RowHeight);
    ui->tabView->setSectionHeaderHeight(SectionHeaderHeight);
    ui->tabView->setAllowsSelection(false);
    connect(ui->btnSubmit, &QPushButton::clicked, this, [this] { btnSubmitClicked(); });
    connect(ui->btnClear, &QPushButton::clicked, this, [this] { btnClearClicked(); });
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { btnSaveClicked(); });
    connect(ui->btnOrderSelect, &QPushButton::clicked, this, [this] { btnOrderSelectClicked(); });
    connect(ui->btnFullRemark, &QPushButton::clicked, this, [this] { btnFullRemarkClicked(); });
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { btnBack(); });
}

// ui is created in setupLayout, so this and the accessors below answer nullptr until the layout
// has been set up.
kova::TableView* Server_Add_Order_Details::tabView() const { return ui ? ui->tabView : nullptr; }
QLabel* Server_Add_Order_Details::naItemTitle() const { return ui ? ui->naItemTitle : nullptr; }
QLabel* Server_Add_Order_Details::lblTotalQty() const { return ui ? ui->lblTotalQty : nullptr; }
QLabel* Server_Add_Order_Details::lblTotalFee() const { return ui ? ui->lblTotalFee : nullptr; }
QLabel* Server_Add_Order_Details::lblCount() const { return ui ? ui->lblCount : nullptr; }
QLabel* Server_Add_Order_Details::lblFullRemark() const { return ui ? ui->lblFullRemark : nullptr; }
QPushButton* Server_Add_Order_Details::button(const QString& objectName) const
{
    // The search starts at the parent of viewBottom, so it also finds buttons that lie outside the
    // bottom bar.
    return ui ? ui->viewBottom->parentWidget()->findChild<QPushButton*>(objectName) : nullptr;
}

bool Server_Add_Order_Details::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

DBHelper* Server_Add_Order_Details::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

void Server_Add_Order_Details::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_clasIDs.clear();
    // Must exist before refreshView, which without an ItemOrder would show an empty list and zero
    // totals.
    m_itemOrder = std::make_unique<ItemOrder>(kvSystem());
    // Only the count label and the amount are hidden; the quantity stays visible. refreshSumInfo
    // goes on filling the hidden amount, which does no harm to the layout.
    if (kvSystem() && !kvSystem()->r_ShowAddOrderCount()) {
        ui->lblCount->hide();
        ui->lblTotalFee->hide();
    }
    // A number given through setOrderNO takes effect here, so it has to be set before the view
    // loads. Without one, the screen stays on the order that the new ItemOrder starts with.
    if (!m_orderNO.isEmpty() && m_orderNO != m_itemOrder->OrderNO())
        m_itemOrder->refreshOrderNO(m_orderNO);
    refreshView();
}

// ---- refresh ------------------------------------------------------------------------------

void Server_Add_Order_Details::refreshView()
{
    // Cleared before anything is read, so that a missing database or ItemOrder gives an empty list
    // instead of the previous order's rows.
    m_clasIDs.clear();
    m_sections.clear();
    m_setMealArray.clear();
    DBHelper* helper = db();
    if (helper && m_itemOrder) {
        const QString orderNO = m_itemOrder->OrderNO();
        {
            // IFNULL is needed because NULL <> 2 is not true in SQL, and a line without a flag
            // would otherwise drop out. Lines with flag 2 don't open a section of their own; they
            // appear only where another line of the same class does.
            DBResultSet rs = helper->queryData(QStringLiteral("SELECT DISTINCT cItemClasID FROM KVB_SOLDItem WHERE cOrderNO = ? "
                                                              "AND IFNULL(iSetMealFlg, 0) <> 2 ORDER BY cItemClasID"),
                                               {orderNO});
            while (rs.next())
                m_clasIDs << rs.stringValue(0);
        }
        // Rows of every section first, so the numbering is complete before any row is drawn.
        int position = 0;
        for (const QString& clas : std::as_const(m_clasIDs)) {
            QList<Line> lines;
            // IS compares like = but also matches NULL with NULL. Unlike the class query, this one
            // keeps the flag 2 lines, and the sort puts them after the flag 1 line of the same
            // iSno.
            DBResultSet rs = helper->queryData(
                QStringLiteral("SELECT cSOLDID, iSno, IFNULL(iSetMealFlg, 0), cItemID, cCode, cName, mQty, IFNULL(msQty, 0), mStdPr, cUnitName "
                               "FROM KVB_SOLDItem WHERE cOrderNO = ? AND cItemClasID IS ? ORDER BY iSno, iSetMealFlg"),
                {orderNO, clas});
            while (rs.next()) {
                Line line;
                line.soldID = rs.intValue(0);
                line.iSno = rs.intValue(1);
                line.iSetMealFlg = rs.intValue(2);
                line.cItemID = rs.stringValue(3);
                line.cCode = rs.stringValue(4);
                line.cName = rs.stringValue(5);
                line.mQty = rs.stringValue(6);
                line.msQty = rs.stringValue(7);
                line.mStdPr = rs.stringValue(8);
                line.cUnitName = rs.stringValue(9);
                // The count runs on across sections and skips flag 2 lines. Four lines with flags
                // 1, 2, 2, 0 store positions 0 and 1 for the first and last, and the cells show 1,
                // blank, blank, 2.
                if (line.iSetMealFlg != 2)
                    m_setMealArray.insert(line.soldID, position++);
                lines << line;
            }
            m_sections << lines;
        }
    }
    // The reload comes after the caches are complete, since the section and row counts are taken
    // from them.
    ui->tabView->reloadData();
    refreshRemark();
    refreshSumInfo();
    if (m_itemOrder)
        ui->naItemTitle->setText(QStringLiteral("%1 : %2").arg(m_itemOrder->PointName(), m_itemOrder->OrderNO()));
}

void Server_Add_Order_Details::refreshRemark()
{
    // Cleared first, so an order without remarks, or an early return, doesn't keep the text of the
    // order shown before.
    ui->lblFullRemark->clear();
    DBHelper* helper = db();
    if (!helper || !m_itemOrder)
        return;
    QStringList names;
    // Whole-order remarks are found by order number in cID, with iType 4, the same values
    // storeFullRemark writes. Two remarks A and B are shown as <A,B>.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cName FROM KVB_SOLDItemDetails WHERE iType = 4 AND cID = ?"),
                                       {m_itemOrder->OrderNO()});
    while (rs.next())
        names << rs.stringValue(0);
    const QString joined = names.join(QLatin1Char(','));
    if (!joined.isEmpty())
        ui->lblFullRemark->setText(QStringLiteral("<%1>").arg(joined));
}

void Server_Add_Order_Details::refreshSumInfo()
{
    // These zeros remain when there is no database or order to total.
    ui->lblTotalQty->setText(QStringLiteral("0"));
    ui->lblTotalFee->setText(QStringLiteral("0"));
    DBHelper* helper = db();
    if (!helper || !m_itemOrder)
        return;
    const OrderTotals totals = OrderTotals::ofOrder(helper, m_itemOrder->OrderNO());
    ui->lblTotalQty->setText(totals.count);
    // The new text is already in the label when the transition starts, so the change callback has
    // nothing to do.
    kova::transitionView(ui->lblTotalQty, kova::TransitionType::PushFromRight, 200, [] {});
    ui->lblTotalFee->setText(totals.amountText());
    kova::transitionView(ui->lblTotalFee, kova::TransitionType::PushFromLeft, 200, [] {});
}

// ---- list ---------------------------------------------------------------------------------

QList<Server_Add_Order_Details::Line> Server_Add_Order_Details::linesOfSection(int section) const
{
    // An index out of range gives an empty list, so the callers get a row count of 0 or fall into
    // their own row check instead of reading past the end.
    return section >= 0 && section < m_sections.size() ? m_sections.at(section) : QList<Line>();
}

// refreshView appends exactly one list to m_sections per class, so this count fits both lists.
int Server_Add_Order_Details::numberOfSections(kova::TableView*) { return int(m_clasIDs.size()); }

int Server_Add_Order_Details::numberOfRowsInSection(kova::TableView*, int section) { return int(linesOfSection(section).size()); }

QString Server_Add_Order_Details::titleForHeaderInSection(kova::TableView*, int section)
{
    if (section < 0 || section >= m_clasIDs.size())
        return QString();
    const QString clas = m_clasIDs.at(section);
    DBHelper* helper = db();
    if (!helper || !m_itemOrder)
        return clas;
    // The sum leaves out flag 1 lines, the opposite of the numbering, which leaves out flag 2. A
    // flag 1 line of quantity 1 with two flag 2 lines of quantity 1 in the same class adds 2 to
    // the header but takes one number in the list.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cItemClasName, SUM(mQty) FROM KVB_SOLDItem WHERE cOrderNO = ? AND cItemClasID IS ? "
                                                      "AND IFNULL(iSetMealFlg, 0) <> 1 GROUP BY cItemClasID"),
                                       {m_itemOrder->OrderNO(), clas});
    // With GROUP BY, a class holding nothing but flag 1 lines yields no row at all, and the header
    // then falls back to the class id.
    if (!rs.next())
        return clas;
    // The cast cuts off decimals: a sum of 2.5 is shown as 2.
    return QStringLiteral("  %1  (%2)").arg(rs.stringValue(0)).arg(qint64(rs.doubleValue(1)));
}

int Server_Add_Order_Details::heightForHeaderInSection(kova::TableView*, int) { return SectionHeaderHeight; }

QWidget* Server_Add_Order_Details::viewForHeaderInSection(kova::TableView* tableView, int section)
{
    // Owned by the list from here on.
    auto* header = new QLabel(titleForHeaderInSection(tableView, section));
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStyleSheet(QStringLiteral("QLabel{background:#e7d9bf;color:#6b2516;font-size:16px;font-weight:bold;"
                                         "border-bottom:1px solid #c9a44c;}"));
    return header;
}

int Server_Add_Order_Details::heightForRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return Server_Add_Order_Details_Cell::RowHeight; }

bool Server_Add_Order_Details::shouldSelectRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return false; }

kova::TableViewCell* Server_Add_Order_Details::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_Add_Order_Details_Cell>(QString::fromLatin1(Server_Add_Order_Details_Cell::Identifier),
                                                                        [](const QString& id) { return new Server_Add_Order_Details_Cell(id); });
    const QList<Line> lines = linesOfSection(indexPath.section);
    // The table still gets a cell for a row that isn't there, but its content is not set.
    if (indexPath.row < 0 || indexPath.row >= lines.size())
        return cell;
    const Line& line = lines.at(indexPath.row);
    cell->setDelegate(this);
    cell->setCSno(line.iSno);
    cell->setISOLDID(line.soldID);
    cell->setCItemID(line.cItemID);
    cell->setCItemCode(line.cCode);
    cell->setISetMealFlg(line.iSetMealFlg);
    // Lines left out of the numbering are not in the hash, so they get -1 and a blank number; a
    // reused cell's old number is cleared that way.
    const int position = m_setMealArray.value(line.soldID, -1);
    cell->lblNo()->setText(position >= 0 ? QString::number(position + 1) : QString());
    cell->lblItemName()->setText(line.cName);
    cell->btnCount()->setText(line.mQty);
    cell->btnZS()->setText(line.msQty);
    cell->btnItemPrice()->setText(QStringLiteral("￥ %1/%2").arg(line.mStdPr, line.cUnitName));
    QStringList names;
    if (DBHelper* helper = db()) {
        // Read at drawing time, not at the refresh, so each drawn row costs a query. Whole-order
        // remarks are stored under cSOLDID 0 and so don't show up on a line with its own id.
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cName FROM KVB_SOLDItemDetails WHERE cSOLDID = ? ORDER BY iType"), {line.soldID});
        while (rs.next())
            names << rs.stringValue(0);
    }
    cell->setRemark(names.join(QLatin1Char(',')));
    return cell;
}

// ---- cells --------------------------------------------------------------------------------

void Server_Add_Order_Details::infoChanged(int soldID, double newCount, double newZS)
{
    if (!m_itemOrder)
        return;
    // Addresses a single line by its row id, whereas deleteItem below goes by the group number
    // iSno. The full refresh that follows is needed because header sums and totals depend on the
    // quantity too.
    m_itemOrder->changeItemCount(soldID, newCount, newZS);
    refreshView();
}

void Server_Add_Order_Details::deleteItem(int iSno)
{
    if (!m_itemOrder)
        return;
    m_itemOrder->deleteItemBySno(iSno);
    refreshView();
}

void Server_Add_Order_Details::centreSheet(kova::ViewController* sheet, int w, int h)
{
    // Keeps the container's centre and changes its size. A container of 600 x 400 at (100, 50)
    // asked for 470 x 300 moves to (165, 100). Without a sheet or a container nothing happens.
    if (QWidget* container = sheet ? sheet->presentationContainer() : nullptr) {
        const QRect r = container->geometry();
        container->setGeometry(r.x() + (r.width() - w) / 2, r.y() + (r.height() - h) / 2, w, h);
    }
}

void Server_Add_Order_Details::presentSheet(kova::ViewController* vc, int w, int h)
{
    // The style has to be set before popupView presents the sheet; the centring comes after it, as
    // it works on the sheet's presentation container.
    vc->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(vc);
    centreSheet(vc, w, h);
}

void Server_Add_Order_Details::changeCount(int soldID, const QString& cCount, const QString& newZS)
{
    // Nothing is changed in the order yet. The keypad's answer comes back to controllerReturn
    // under ReqCount, with the line's id as text, and is applied there.
    auto* keypad = new ItemCountSelector(ReqCount, this);
    keypad->setCID(QString::number(soldID));
    keypad->setCCount(cCount);
    keypad->setCZS(newZS);
    presentSheet(keypad, ItemCountSelector::SheetWidth, ItemCountSelector::SheetHeight);
}

void Server_Add_Order_Details::itemSetting(int soldID)
{
    DBHelper* helper = db();
    if (!helper || !m_itemOrder)
        return;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cItemID FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
    // The line may be gone from the table since the list was drawn; then no sheet opens.
    if (!rs.next())
        return;
    auto* info = new AddOrder_Info(ReqSetting, this);
    info->setISOLDID(soldID);
    // A borrowed pointer: the unique_ptr here keeps ownership, so the sheet may use the ItemOrder
    // only while this screen lives. The same goes for the popups in itemDetail.
    info->setItemOrder(m_itemOrder.get());
    info->setCItemID(rs.stringValue(0));
    // The sheet places itself at 460 x 500 when presented.
    info->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(info);
}

void Server_Add_Order_Details::itemDetail(int soldID, const QString& itemCode, int setMealFlag)
{
    if (!m_itemOrder)
        return;
    // Flags 0 and 2 lead to the dish popup, with BAddOrder true only for 0; flag 1 leads to the
    // set-meal choice, opened to modify the existing line. Other values open nothing.
    if (setMealFlag == 0 || setMealFlag == 2) {
        // "删除" in the popup removes this line's group, not whichever line of the dish comes first.
        m_detailSno = -1;
        if (DBHelper* helper = db()) {
            DBResultSet rs = helper->queryData(QStringLiteral("SELECT iSno FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
            if (rs.next())
                m_detailSno = rs.intValue(0);
        }
        auto* popup = new Server_AddOrder_ItemDetails(ReqDetail, this);
        popup->setDelegate(this);
        popup->setCItemCode(itemCode);
        popup->setBAddOrder(setMealFlag == 0);
        popup->setItemOrder(m_itemOrder.get());
        popup->setModalPresentationStyle(kova::ViewController::FullScreen);
        popupView(popup);
    } else if (setMealFlag == 1) {
        auto* choice = new Server_AddOrder_SelMeal(ReqDetail, this);
        choice->setBModify(true);
        choice->setISOLDID(soldID);
        choice->setCSetMealCode(itemCode);
        choice->setItemOrder(m_itemOrder.get());
        choice->setModalPresentationStyle(kova::ViewController::FullScreen);
        popupView(choice);
    }
}

void Server_Add_Order_Details::itemChecked(const QString& cItemCode)
{
    if (!m_itemOrder || !m_itemOrder->existsItemByCode(cItemCode))
        return;
    // The remembered group is taken and cleared at once, so it can serve one answer only.
    const int sno = m_detailSno;
    m_detailSno = -1;
    bool ofThisDish = false;
    // The group is used only if it still belongs to the current order and contains this dish. With
    // m_detailSno 3 and the dish in group 3, group 3 is deleted; if the check finds no match, or
    // the group is -1, the deletion goes by dish code instead.
    if (DBHelper* helper = db(); helper && sno >= 0) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT 1 FROM KVB_SOLDItem WHERE cOrderNO = ? AND iSno = ? AND cCode = ? LIMIT 1"),
                                           {m_itemOrder->OrderNO(), sno, cItemCode});
        ofThisDish = rs.next();
    }
    if (ofThisDish)
        m_itemOrder->deleteItemBySno(sno);
    else
        m_itemOrder->deleteItemByCode(cItemCode);
    refreshView();
}

// ---- whole order --------------------------------------------------------------------------

void Server_Add_Order_Details::btnFullRemarkClicked()
{
    // The chosen remarks come back through controllerReturn, which hands its data map straight to
    // storeFullRemark.
    presentSheet(new Server_Add_Order_FullRemark(ReqFullRemark, this), Server_Add_Order_FullRemark::SheetWidth,
                 Server_Add_Order_FullRemark::SheetHeight);
}

void Server_Add_Order_Details::storeFullRemark(const QVariantMap& remarks)
{
    DBHelper* helper = db();
    if (!helper || !m_itemOrder)
        return;
    const QString orderNO = m_itemOrder->OrderNO();
    // Asked for once and then counted up, because the inserts are only queued and not yet in the
    // table. With a start of 50, three remarks get 50, 51 and 52.
    const int first = m_itemOrder->newSODLDeailsID();
    // One transaction: a failed insert must not leave the order without its old remark.
    QList<DBStatement> statements;
    // An empty map leaves this as the sole statement, which is how a remark is removed. cSOLDID =
    // 0 keeps the remarks of single lines out of the deletion.
    statements << DBStatement("DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID = 0 AND iType = 4 AND cID = ?", {orderNO});
    int i = 0;
    for (auto it = remarks.constBegin(); it != remarks.constEnd(); ++it, ++i)
        statements << DBStatement("INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID, cSOLDID, cID, cName, cCode, iType) VALUES (?, 0, ?, ?, ?, 4)",
                                  {first + i, orderNO, it.value().toString(), it.key()});
    helper->execSqls(statements);
    // The dish lines were not touched, so the label alone is read again.
    refreshRemark();
}

void Server_Add_Order_Details::btnSaveClicked()
{
    // Saving to a table is for orders still on the temporary point; for an order that already has
    // another point the tap does nothing.
    if (!m_itemOrder || m_itemOrder->PointCode() != QLatin1String(ItemOrder::TempPointCode))
        return;
    auto* save = new Server_Add_Order_Save(ReqSave, this);
    save->setCOrderNO(m_itemOrder->OrderNO());
    presentSheet(save, Server_Add_Order_Save::SheetWidth, Server_Add_Order_Save::SheetHeight);
}

void Server_Add_Order_Details::btnOrderSelectClicked()
{
    // Built without a request code or return delegate: its answer arrives through orderSelected
    // and not controllerReturn.
    auto* select = new Server_Add_Order_OrderSelect();
    select->setDelegate(this);
    presentSheet(select, Server_Add_Order_OrderSelect::SheetWidth, Server_Add_Order_OrderSelect::SheetHeight);
}

void Server_Add_Order_Details::orderSelected(const QString& orderNO)
{
    if (!m_itemOrder)
        return;
    // Switches the existing ItemOrder to the other order instead of making a new one. m_orderNO
    // keeps the number the screen was opened with.
    m_itemOrder->refreshOrderNO(orderNO);
    refreshView();
}

void Server_Add_Order_Details::btnClearClicked()
{
    // The answer comes later, when this screen may already be destroyed; the QPointer then reads
    // as null and the callback stops.
    QPointer<Server_Add_Order_Details> self(this);
    kova::AlertView* alert = kova::AlertView::ask(QStringLiteral("提示"), QStringLiteral("确定要删除该菜单吗?"), QString(),
                                                  {QStringLiteral("确定"), QStringLiteral("取消")}, [self](kova::AlertView*, int index) {
                                                      // Index 0 is the first button, 确定, so any other
                                                      // answer keeps the order.
                                                      if (index != 0 || !self || !self->m_itemOrder)
                                                          return;
                                                      // The deletion has to come first: toTemporaryOrder
                                                      // gives the ItemOrder a new number, after which the
                                                      // old order is no longer the current one.
                                                      self->m_itemOrder->deleteOrder();
                                                      self->toTemporaryOrder();
                                                  });
    alert->setTag(1);
}

void Server_Add_Order_Details::toTemporaryOrder()
{
    // Without an ItemOrder no number is drawn, and the refresh merely empties the screen.
    if (m_itemOrder)
        m_itemOrder->newOrderNO();
    refreshView();
}

void Server_Add_Order_Details::btnSubmitClicked()
{
    // m_clasIDs stands in for the order's content as of the last refresh: no class means nothing
    // to submit. Demo mode never gets past this point.
    if (m_clasIDs.isEmpty() || !kvSystem() || kvSystem()->LoginMode() == KOVASystem::LoginDemo)
        return;
    if (m_mode == 2) {
        auto* login = new Login();
        login->setDelegate(this);
        login->setModalPresentationStyle(kova::ViewController::FormSheet);
        popupView(login);
        Login::fitSheet(login);
        // The submission waits for the login; ServerLoginSucess carries on with openSubmit, so
        // going on here would open both dialogs at once.
        return;
    }
    openSubmit();
}

void Server_Add_Order_Details::ServerLoginSucess(Login* login)
{
    if (kvSystem())
        kvSystem()->setLoginMode(KOVASystem::LoginWaiter);
    // Closed without animation, before openSubmit presents the next sheet over this screen.
    if (login)
        login->dismissViewControllerAnimated(false);
    // From now on the screen is in waiter mode, so further submits skip the login.
    m_mode = 1;
    openSubmit();
}

// A demo login neither changes m_mode nor leads on to the submission.
void Server_Add_Order_Details::DemoLoginSucess(Login* login) { Q_UNUSED(login); }

void Server_Add_Order_Details::openSubmit()
{
    // The maker may be unset or may answer nullptr; both end in the log entry with the order
    // unchanged. No request code is set here, so the maker must give the dialog ReqSubmit for its
    // success to reach the matching case in controllerReturn.
    kova::ViewController* vc = submitMaker() ? submitMaker()(*this) : nullptr;
    if (!vc) {
        kova::log(QStringLiteral("screen Server_Add_Order_Submit is not available"));
        return;
    }
    presentSheet(vc, 470, 300);
}

void Server_Add_Order_Details::btnBack()
{
    // Data and return code are set before the close, so that they are in place when the opener is
    // told. The current number is passed because it may differ from the one the screen was opened
    // with.
    _data().insert(QStringLiteral("OrderNO"), m_itemOrder ? m_itemOrder->OrderNO() : QString());
    set_returnCode(0);
    popupViewClose();
}

void Server_Add_Order_Details::controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
{
    // Result 0 means the dialog was left without a change. The range test relies on ReqFullRemark
    // (100) and ReqDetail (105) being the lowest and highest codes, so a new code outside them
    // would be dropped here.
    if (resultCode == 0 || requestCode < ReqFullRemark || requestCode > ReqDetail)
        return;
    switch (requestCode) {
    case ReqFullRemark:
        storeFullRemark(data);
        return;
    case ReqSubmit:
    case ReqSave:
        // Both results finish the order on screen, so the next one starts under a new number.
        toTemporaryOrder();
        return;
    case ReqCount:
        // The values arrive as text; a missing or unreadable one turns into 0 instead of failing,
        // so the keypad has to fill in all three keys.
        if (m_itemOrder)
            m_itemOrder->changeItemCount(data.value(QStringLiteral("cSOLDID")).toString().toInt(),
                                         data.value(QStringLiteral("ItemCount")).toString().toDouble(),
                                         data.value(QStringLiteral("ItemZS")).toString().toDouble());
        refreshView();
        return;
    // Reached by ReqSetting and ReqDetail. Those dialogs were given the ItemOrder itself, so there
    // is nothing to apply from data and reading the order again is enough.
    default:
        refreshView();
        return;
    }
}
