/*
 * Shows the reservations held in Online_RV and refills that table from the server. A pull on the
 * header leads to reloadTableViewDataSource(), whose request ends in netWorkTransOnSuccess() or
 * netWorkTransOnFailure(); a good reply is stored, and the table then reads its rows back by SQL.
 * Row count, cells and taps share condition() and the rowid order, so a row index means the same
 * reservation in each of them. The search text, the channel and the marked id are the state behind
 * what is drawn, and a change to them is followed by reloadData().
 */
#include "reservations/panes/Server_RVItem_PointList.h"
#include "reservations/cells/Server_RVItem_PointListCell.h"
#include "reservations/models/RVChannel.h"
#include "reservations/panes/RVDelegate.h"
#include "reservations/screens/Server_RvStyle.h"
#include "ui_Server_RVItem_PointList.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_RVBill.h"
#include "ui/base/BaseViewController.h"
#include "ui/widgets/ZUNRefreshTableHeaderView.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

Server_RVItem_PointList::Server_RVItem_PointList(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Server_RVItem_PointList>())
{
    ui->setupUi(this);
    m_kvSystem = KOVASystem::shared();
    m_request = std::make_unique<BusinessRequest>(this);
    ui->lblName->setText(QStringLiteral("全部▼"));
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
    ui->tabView->setRowHeight(Server_RVItem_PointListCell::Height);
    connect(ui->tfSearch, &QLineEdit::textChanged, this, &Server_RVItem_PointList::searchTextChange);
    connect(ui->btnStyle, &QPushButton::clicked, this, &Server_RVItem_PointList::btnStyleClicked);
}

// The popover holds this list as its delegate, so it is closed without animation before the list's
// members go.
Server_RVItem_PointList::~Server_RVItem_PointList()
{
    if (m_currentPopover)
        m_currentPopover->dismissPopoverAnimated(false);
}

kova::TableView* Server_RVItem_PointList::tabView() const { return ui->tabView; }
QLineEdit* Server_RVItem_PointList::tfSearch() const { return ui->tfSearch; }
QLabel* Server_RVItem_PointList::lblName() const { return ui->lblName; }
QPushButton* Server_RVItem_PointList::btnStyle() const { return ui->btnStyle; }

void Server_RVItem_PointList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list fills the place its owner gives it below the search bar.
    const QRect table = ui->tabView->geometry();
    // The top edge stays where the layout put it and the height takes the rest: with a list 700
    // high and the table at y 44, the table becomes 656 high.
    ui->tabView->setGeometry(table.x(), table.y(), width(), height() - table.y());
    ui->imageView->setGeometry(0, ui->imageView->y(), width(), 1);
}

DBHelper* Server_RVItem_PointList::db() const { return m_kvSystem ? m_kvSystem->getDataHelper() : nullptr; }

// Width and height are read once here to place the header, so a call before the list has its size
// would put the header in the wrong place.
void Server_RVItem_PointList::setup()
{
    kova::TableView* table = ui->tabView;
    const int w = width();
    const int h = table->height();
    m_refreshHeader = new ZUNRefreshTableHeaderView(QRect(0, 0, w, h));
    m_refreshHeader->setObjectName(QStringLiteral("refreshHeaderView"));
    m_refreshHeader->setDelegate(this);
    // At y = -h the header lies just above the first row, out of sight until the content is pulled
    // down.
    table->addSubview(m_refreshHeader, QRect(0, -h, w, h));
    m_refreshHeader->refreshLastUpdatedDate();
    table->reloadData();
    if (m_kvSystem && m_kvSystem->LoginMode() == KOVASystem::LoginDemo)
        return;
    // Scrolling to -h brings the header into view, and the delayed call then tells it that a drag
    // has ended, as if the user had pulled the list.
    table->setContentOffset(QPoint(0, -h), true);
    kova::callLater(AutoRefreshDelayMs, this, [this] {
        if (m_refreshHeader)
            m_refreshHeader->zunRefreshScrollViewDidEndDraggingEx(ui->tabView);
    });
}

void Server_RVItem_PointList::reloadTableViewDataSource()
{
    // Set before the request starts, because this flag is what
    // zunRefreshTableHeaderDataSourceIsLoading() reports. It falls again only in
    // doneLoadingTableViewData(), so every way a request can end has to get there.
    m_reloading = true;
    if (m_kvSystem && m_kvSystem->LoginMode() == KOVASystem::LoginDemo) {
        // Demo mode sends nothing: the loading state just lasts DemoLoadingMs (3000 ms) and the
        // stored rows stay as they are.
        kova::callLater(DemoLoadingMs, this, [this] { doneLoadingTableViewData(); });
        return;
    }
    m_request->getRVBill();
}

// The flag falls before the header is told, so a header that asks during the call hears that
// loading is over.
void Server_RVItem_PointList::doneLoadingTableViewData()
{
    m_reloading = false;
    if (m_refreshHeader)
        m_refreshHeader->zunRefreshScrollViewDataSourceDidFinishedLoading(ui->tabView);
}

// Success here means only that a reply arrived; Sucess() tells whether the server accepted the
// request. A refused one shows its message and leaves the stored reservations alone.
void Server_RVItem_PointList::netWorkTransOnSuccess()
{
    if (m_request->Sucess())
        storeReply();
    else
        BaseViewController::showNotice(m_request->Msg());
    ui->tabView->reloadData();
    if (m_refreshHeader)
        m_refreshHeader->refreshLastUpdatedDate();
    doneLoadingTableViewData();
    // Runs after storeReply(), since it counts the channels now in Online_RV.
    setUpStyleControl();
}

void Server_RVItem_PointList::netWorkTransOnFailure()
{
    // Given up in the retry dialog: nothing arrived, but the list must not stay loading.
    doneLoadingTableViewData();
}

// The order matters: the owner empties the tables through RVRefreshTableView() before the inserts,
// otherwise the new reservations would be added to the old ones. The mark goes too, as its
// reservation may not be in the new list.
void Server_RVItem_PointList::storeReply()
{
    m_flag.clear();
    if (m_rvDelegate)
        m_rvDelegate->RVRefreshTableView();
    DBHelper* d = db();
    if (!d)
        return;
    // Rows are inserted in reply order, which the rowid ordering of the queries then follows. A
    // key absent from the reply gives an empty text, or 0 for PeopQty and Type, because toInt()
    // returns 0 for text that is not a number.
    for (const QMap<QString, QString>& rv : Business_RVBill::ReplyList(m_request->XML()))
        d->execSql(QStringLiteral("INSERT INTO Online_RV (cPointName, cPointID, iPeopQty, cPhone, cRvMan, dtRvTime, cRvNo, cRvID, "
                                  "cRemark, iRvState, iType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0', 1, ?)"),
                   {rv.value(QStringLiteral("Name")), rv.value(QStringLiteral("PointID")), rv.value(QStringLiteral("PeopQty")).toInt(),
                    rv.value(QStringLiteral("Phone")), rv.value(QStringLiteral("RvMan")), rv.value(QStringLiteral("RvTime")),
                    rv.value(QStringLiteral("RvNo")), rv.value(QStringLiteral("RvID")), rv.value(QStringLiteral("Type")).toInt()});
}

void Server_RVItem_PointList::setUpStyleControl()
{
    int channels = 0;
    if (DBHelper* d = db()) {
        // Counts over the whole table, not through condition(), so choosing one channel does not
        // hide the control needed to leave it. Stored types 0, 0 and 2 give 2 and show it; 0 and 0
        // give 1 and hide it.
        DBResultSet rs = d->queryData(QStringLiteral("SELECT count(DISTINCT iType) FROM Online_RV"));
        channels = rs.next() ? rs.intValue(0) : 0;
    }
    ui->lblName->setVisible(channels > 1);
    ui->btnStyle->setVisible(channels > 1);
}

// Values are appended in the order of their placeholders, and a caller adds its own after them.
// Searching 138 with channel 2 chosen gives the four LIKE tests and the iType test, with %138%
// four times and then 2.
QString Server_RVItem_PointList::condition(QVariantList* args) const
{
    // A condition that is true for every row lets each filter simply add " AND ...", and keeps the
    // WHERE valid when no filter is set.
    QString where = QStringLiteral("1=1");
    if (!m_search.isEmpty()) {
        where += QStringLiteral(" AND (cPhone LIKE ? OR cRvNo LIKE ? OR cPointName LIKE ? OR cRvMan LIKE ?)");
        const QString like = QLatin1Char('%') + m_search + QLatin1Char('%');
        *args << like << like << like << like;
    }
    if (m_billType != RVChannel::All) {
        where += QStringLiteral(" AND iType = ?");
        *args << m_billType;
    }
    return where;
}

int Server_RVItem_PointList::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    DBHelper* d = db();
    if (!d)
        return 0;
    QVariantList args;
    // Must use the same condition as cellForRowAtIndexPath(), or the table would ask for offsets
    // past the last match or leave matches out.
    DBResultSet rs = d->queryData(QStringLiteral("SELECT count(*) FROM Online_RV WHERE ") + condition(&args), args);
    return rs.next() ? rs.intValue(0) : 0;
}

int Server_RVItem_PointList::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return Server_RVItem_PointListCell::Height;
}

// Each cell runs its own query and takes the row at its index as OFFSET: index 3 skips three
// matches and reads the fourth. Without a database or a match, the cell is returned unfilled.
kova::TableViewCell* Server_RVItem_PointList::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_RVItem_PointListCell>(
        QStringLiteral("Server_RVItem_PointListCell"), [](const QString& id) { return new Server_RVItem_PointListCell(id); });
    DBHelper* d = db();
    if (!d)
        return cell;
    QVariantList args;
    const QString where = condition(&args);
    // The offset goes last because its placeholder follows those of the condition.
    args << indexPath.row;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT cPointName, cRvNo, iPeopQty, cPhone, dtRvTime, cRvMan, iType, cRvID "
                                                 "FROM Online_RV WHERE ")
                                      + where + QStringLiteral(" ORDER BY rowid LIMIT 1 OFFSET ?"),
                                  args);
    if (!rs.next())
        return cell;
    cell->lblPoint()->setText(rs.stringValue(0));
    cell->lblNo()->setText(rs.stringValue(1));
    cell->lblPeoNum()->setText(QStringLiteral("%1人").arg(rs.stringValue(2)));
    cell->lblPhone()->setText(rs.stringValue(3));
    cell->lblTime()->setText(rs.stringValue(4));
    cell->lblName()->setText(rs.stringValue(5));
    const int type = rs.intValue(6);
    // Only types 0 to 3 are given an icon. For others the logo is cleared, since a reused cell
    // would still show the picture of its former row.
    if (type >= 0 && type <= 3)
        cell->imageLogo()->setPixmap(QPixmap(kova::Paths::bundleFile(QStringLiteral("images/") + RVChannel::iconName(type))));
    else
        cell->imageLogo()->clear();
    // Set for every row, hidden or shown, for the same reuse reason. An empty mark matches
    // nothing, even a reservation stored with an empty id.
    cell->imageFlag()->setVisible(!m_flag.isEmpty() && rs.stringValue(7) == m_flag);
    return cell;
}

// Drops the old mark, finds the tapped reservation with the query order used for drawing, tells
// the owner and then marks it. If no row is found the list ends up without a mark.
void Server_RVItem_PointList::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    m_flag.clear();
    if (DBHelper* d = db()) {
        QVariantList args;
        const QString where = condition(&args);
        args << indexPath.row;
        DBResultSet rs = d->queryData(QStringLiteral("SELECT cRvNo, cRvID, cPointID FROM Online_RV WHERE ") + where
                                          + QStringLiteral(" ORDER BY rowid LIMIT 1 OFFSET ?"),
                                      args);
        if (rs.next()) {
            const QString rvID = rs.stringValue(1);
            const QString pointID = rs.stringValue(2);
            // The values are copied and the result closed before the owner is called, so no query
            // is left open if the owner works on the database.
            rs.close();
            if (m_rvDelegate) {
                m_rvDelegate->RVSelected(rvID);
                m_rvDelegate->RVChecked(pointID);
            }
            // Set after the owner's callbacks, so the mark stands even if one of them led to code
            // here that clears it.
            m_flag = rvID;
        }
    }
    ui->tabView->reloadData();
}

void Server_RVItem_PointList::searchTextChange(const QString& text)
{
    m_search = text;
    ui->tabView->reloadData();
}

void Server_RVItem_PointList::btnStyleClicked()
{
    auto* picker = new Server_RvStyle();
    picker->setDelegate(this);
    // An open popover is dismissed before the assignment below destroys it.
    if (m_currentPopover)
        m_currentPopover->dismissPopoverAnimated(false);
    m_currentPopover = std::make_unique<kova::PopoverController>(picker);
    m_currentPopover->setDelegate(this);
    m_currentPopover->setPopoverContentSize(Server_RvStyle::ContentSize);
    m_currentPopover->presentPopoverFromRect(QRect(20, 10, 10, 10), ui->btnStyle, kova::PopoverArrowDirectionUp, true);
    // The picker gets a plain pointer to its popover, which stays owned by m_currentPopover.
    picker->setContainer(m_currentPopover.get());
}

// Dismissing may already have reached popoverControllerDidDismissPopover() and emptied
// m_currentPopover; the comparison then fails and the popover is not released twice.
void Server_RVItem_PointList::selectCustomerStyle(kova::PopoverController* popover)
{
    if (popover)
        popover->dismissPopoverAnimated(true);
    // The picker is still answering its tap: let the popover go on a later turn.
    if (m_currentPopover && m_currentPopover.get() == popover)
        m_currentPopover.release()->deleteLater();
}

void Server_RVItem_PointList::refreshTypeName(const QString& caption) { ui->lblName->setText(QStringLiteral("%1▼").arg(caption)); }

// The new channel is stored before the owner is told, so iBillType() already gives it during the
// callback. The mark is dropped because its row may be filtered out.
void Server_RVItem_PointList::selecetCustomerStyle(int type)
{
    m_billType = type;
    if (m_rvDelegate)
        m_rvDelegate->RVRefreshRVItem();
    m_flag.clear();
    ui->tabView->reloadData();
}

void Server_RVItem_PointList::popoverControllerDidDismissPopover(kova::PopoverController* popover)
{
    // Ownership is given up before deleteLater(), so the popover outlives this callback, which it
    // may itself be making. A popover that has since been replaced is ignored.
    if (m_currentPopover && m_currentPopover.get() == popover)
        m_currentPopover.release()->deleteLater();
}

void Server_RVItem_PointList::scrollViewDidScroll(kova::ScrollView* scrollView)
{
    // The header is null until setup() has run, and scrolling can be reported before that.
    if (m_refreshHeader && scrollView == ui->tabView)
        m_refreshHeader->zunRefreshScrollViewDidScroll(scrollView);
}

void Server_RVItem_PointList::scrollViewDidEndDragging(kova::ScrollView* scrollView, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    if (m_refreshHeader && scrollView == ui->tabView)
        m_refreshHeader->zunRefreshScrollViewDidEndDragging(scrollView);
}

void Server_RVItem_PointList::zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    reloadTableViewDataSource();
}

bool Server_RVItem_PointList::zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    return m_reloading;
}

std::optional<QDateTime> Server_RVItem_PointList::zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    // No update time is kept: the answer is the moment of asking, so it depends on when the header
    // asks.
    return kova::Clock::now();
}
