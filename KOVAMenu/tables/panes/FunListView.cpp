/*
 * Shows the waiter's actions as a grouped list and runs the one that is tapped. A single static
 * table pairs each title with a member function, and both the list callbacks and the tap handler
 * read it by section and row. Most actions open a screen, full size or as a sheet, through
 * m_viewController; closing a table instead runs from a question through a network request to a
 * result alert. Sheets given a request code report back through controllerReturn(), which
 * refreshes the table states and may lead on to ordering.
 */
#include "tables/panes/FunListView.h"
#include "tables/screens/ServerMainViewController.h"
#include "tables/screens/Server_Bill.h"
#include "tables/screens/Server_Change_Table.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/Server_Open_Table_Booked.h"
#include "tables/screens/Server_TransAccounts.h"
#include "tables/screens/TableSheets.h"
#include "ui_FunListView.h"
#include "link/commands/BusinessRequest.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QLabel>

FunListView::FunListView(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FunListView>())
{
    ui->setupUi(this);
    m_kvSystem = KOVASystem::shared();
    // Gets this view as its receiver, so the outcome of CloseTable() arrives in
    // netWorkTransOnSuccess().
    m_request = std::make_unique<BusinessRequest>(this);
    kova::TableView* list = ui->tvFunList;
    list->setStyle(kova::TableView::Plain);
    list->setRowHeight(RowHeight);
    list->setSectionHeaderHeight(HeaderHeight);
    list->setBackgroundColor(QColor(0xf8, 0xf8, 0xf9));
    list->setDataSource(this);
    list->setTableDelegate(this);
}

FunListView::~FunListView() = default;

kova::TableView* FunListView::tvFunList() const { return ui->tvFunList; }

const QList<QList<FunListView::Row>>& FunListView::sections()
{
    // Built once, on the first call. A row added here is shown and can be tapped without further
    // changes, but a new section also needs a title in titleForHeaderInSection(). Titles are UTF-8
    // literals, hence the fromUtf8() where they are shown.
    static const QList<QList<Row>> rows = {
        {{"开台", &FunListView::opentable}, {"点菜", &FunListView::addOrder}, {"退菜", &FunListView::cancelOrder},
         {"查账单", &FunListView::queryBill}},
        {{"预定开台", &FunListView::openTableBook}, {"关台", &FunListView::closeTabel}, {"换台", &FunListView::changeTable},
         {"转账", &FunListView::transAccounts}},
        {{"催菜", &FunListView::rushFood}, {"起菜", &FunListView::upFood}},
        {{"新建临时菜", &FunListView::newTempItem}, {"线上点餐", &FunListView::queryRVItem}},
    };
    return rows;
}

int FunListView::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    return sections().size();
}

int FunListView::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    return section >= 0 && section < sections().size() ? sections()[section].size() : 0;
}

QString FunListView::titleForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    // Runs parallel to sections(): index 2 heads the rows of rushFood() and upFood(). The bound of
    // 4 below is this array's length and must grow with it.
    static const char* const headers[] = {"常用操作", "客位操作", "催起菜操作", "其他单操作"};
    return section >= 0 && section < 4 ? QString::fromUtf8(headers[section]) : QString();
}

kova::TableViewCell* FunListView::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // The function passed in makes a new cell when none can be reused, so the font and the arrow
    // are set once per cell.
    auto* cell = tableView->dequeueOrMake<kova::TableViewCell>(QString::fromLatin1(CellIdentifier), [](const QString& id) {
        auto* c = new kova::TableViewCell(kova::TableViewCell::StyleDefault, id);
        QFont f = c->textLabel()->font();
        f.setPixelSize(17);
        c->textLabel()->setFont(f);
        c->setAccessoryType(kova::TableViewCell::AccessoryDisclosureIndicator);
        return c;
    });
    const int section = indexPath.section;
    const int row = indexPath.row;
    // The title is set on every call, because a reused cell still carries the text of its former
    // row.
    if (section >= 0 && section < sections().size() && row >= 0 && row < sections()[section].size())
        cell->textLabel()->setText(QString::fromUtf8(sections()[section][row].title));
    return cell;
}

void FunListView::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // Cleared before the action runs, since the action may put a screen over the list.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const int section = indexPath.section;
    const int row = indexPath.row;
    if (section >= 0 && section < sections().size() && row >= 0 && row < sections()[section].size())
        (this->*sections()[section][row].run)();
}

// ---- presenting -----------------------------------------------------------------------------

void FunListView::presentFull(kova::ViewController* vc)
{
    // Lets callers pass on the factory's result without checking it for null.
    if (!vc)
        return;
    // This function takes over the screen it is given. With no view controller to show it, the
    // screen is deleted here, as nobody else would do it.
    if (!m_viewController) {
        delete vc;
        return;
    }
    m_viewController->popupView(vc);
}

void FunListView::presentSheet(kova::ViewController* vc, QSize size)
{
    if (!vc)
        return;
    // Same ownership rule as in presentFull().
    if (!m_viewController) {
        delete vc;
        return;
    }
    // The style has to be set before popupView() so that the screen is presented as a sheet; the
    // size is applied afterwards.
    vc->setModalPresentationStyle(kova::ViewController::FormSheet);
    m_viewController->popupView(vc);
    TableSheets::centre(vc, size.width(), size.height());
}

void FunListView::presentByName(const QString& name, const QVariantMap& inputs)
{
    LauncherScreenRequest request;
    // May be null; the screen is made all the same and presentFull() then disposes of it.
    request.opener = m_viewController;
    request.inputs = inputs;
    presentFull(LauncherScreenFactory::make(name, request));
}

// The request code and this view go to the sheet so that its result can be told apart in
// controllerReturn().
void FunListView::opentable() { presentSheet(new Server_Open_Table(OpenTableRequest, this), Server_Open_Table::SheetSize); }

void FunListView::addOrder() { presentByName(QStringLiteral("Server_AddOrder"), {{QStringLiteral("mode"), 1}}); }

void FunListView::cancelOrder() { presentByName(QStringLiteral("Server_Cancel_Order")); }

void FunListView::queryBill() { presentFull(new Server_Bill()); }

void FunListView::openTableBook()
{
    // Uses the same request code as opentable(), so opening a booked table with result 1 also
    // leads on to ordering.
    presentSheet(new Server_Open_Table_Booked(OpenTableRequest, this), Server_Open_Table_Booked::SheetSize);
}

// Shares its request code with transAccounts(), as both need the same refresh afterwards.
void FunListView::changeTable() { presentSheet(new Server_Change_Table(MoveTableRequest, this), Server_Change_Table::SheetSize); }

void FunListView::transAccounts()
{
    presentSheet(new Server_TransAccounts(MoveTableRequest, this), Server_TransAccounts::SheetSize);
}

void FunListView::rushFood() { presentByName(QStringLiteral("Server_Rush_Food")); }

void FunListView::upFood() { presentByName(QStringLiteral("Server_Up_Food")); }

void FunListView::newTempItem()
{
    LauncherScreenRequest request;
    request.opener = m_viewController;
    presentSheet(LauncherScreenFactory::make(QStringLiteral("Server_NewTempItem"), request), NewTempItemSheetSize);
}

void FunListView::queryRVItem()
{
    LauncherScreenRequest request;
    request.opener = m_viewController;
    // Made before the checks, so the path that does not show the screen has to delete it.
    kova::ViewController* screen = LauncherScreenFactory::make(QStringLiteral("Server_RVItem"), request);
    // Both tables must exist in the local database; if either is missing, the alert asks for a
    // dish update instead.
    if (haveDiscountInfo(QStringLiteral("Online_RVItem")) && haveDiscountInfo(QStringLiteral("Online_RV"))) {
        presentFull(screen);
        return;
    }
    delete screen;
    auto* alert = new kova::AlertView(QStringLiteral("提 示"), QStringLiteral("未找到菜品档案,请您先更新菜品档案后操作!"), nullptr,
                                      QStringLiteral("确定"), {});
    alert->show();
}

// Looks for a table of exactly this name in SQLite's own catalogue. Its rows are not looked at, so
// an empty table counts as present. Without a database the answer is false, and queryRVItem()
// shows the same alert as for a missing table.
bool FunListView::haveDiscountInfo(const QString& tableName) const
{
    DBHelper* db = m_kvSystem ? m_kvSystem->getDataHelper() : nullptr;
    if (!db)
        return false;
    DBResultSet rs = db->queryData(QStringLiteral("select count(*) as iCount from sqlite_master where type = 'table' and name = ?"),
                                   {tableName});
    return rs.next() && rs.intValue(0) > 0;
}

// ---- closing a table ------------------------------------------------------------------------

void FunListView::closeTabel()
{
    // Demo mode is open to anybody: it must not close tables on the live server.
    if (m_kvSystem && m_kvSystem->LoginMode() == KOVASystem::LoginDemo) {
        BaseViewController::showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
        return;
    }
    // Nothing is sent yet: the request goes out from alertView() once the question is confirmed.
    // The tag lets that method tell this alert from the result alert, which has the same delegate.
    auto* alert = new kova::AlertView(QStringLiteral("提示"), QStringLiteral("确定要关台吗？"), this, QStringLiteral("取消"),
                                      {QStringLiteral("确定")});
    alert->setTag(CloseAskTag);
    alert->show();
}

void FunListView::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    if (!alertView)
        return;
    // Index 0 is the cancel button and the further buttons count from 1, so 1 means confirmed
    // here. The result alert has just the one button, hence the 0 in the branch below.
    if (alertView->tag() == CloseAskTag && clickedButtonAtIndex == 1) {
        // The table code is read when the question is answered, not when it was asked.
        m_request->CloseTable(m_kvSystem ? m_kvSystem->r_PointCode() : QString());
    } else if (alertView->tag() == ClosedTag && clickedButtonAtIndex == 0) {
        // The refresh waits until the user has dismissed the success message.
        if (m_viewController)
            m_viewController->refreshTableState();
    }
}

void FunListView::netWorkTransOnSuccess()
{
    // A completed transfer does not mean the table was closed; the server's own result decides. On
    // a refusal the alert gets no delegate and tag 0, so it shows the server's message and no
    // refresh follows.
    const bool ok = m_request->Sucess();
    auto* alert = new kova::AlertView(QStringLiteral("提示"), m_request->Msg(), ok ? this : nullptr, QStringLiteral("确定"), {});
    alert->setTag(ok ? ClosedTag : 0);
    alert->show();
}

void FunListView::controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
{
    Q_UNUSED(data);
    // A move refreshes the states whatever its result. Opening a table counts only with result 1;
    // any other result changes nothing here.
    if (requestCode == MoveTableRequest) {
        if (m_viewController)
            m_viewController->refreshTableState();
    } else if (requestCode == OpenTableRequest && resultCode == 1) {
        if (m_viewController)
            m_viewController->refreshTableState();
        // Goes straight on to the order screen after the table has been opened, once the refresh
        // has been asked for.
        addOrder();
    }
}
