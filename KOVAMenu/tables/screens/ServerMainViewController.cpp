/*
 * Shows the restaurant tables six to a row, read straight from the local database, and keeps that
 * database's states current from the server. The area and state filters are the shared state: a
 * click changes a filter, then the badges are recounted and the grid reloaded, and both query
 * again through the filters. A refresh goes from the pull header to a request, whose reply is
 * written to the database before the grid, badges and current table label read it back. The
 * widgets must be wired by setupLayout before viewDidLoad fills them.
 */
#include "tables/screens/ServerMainViewController.h"
#include "tables/cells/DTableStateCell.h"
#include "tables/panes/FunListView.h"
#include "tables/models/Server_RVTips.h"
#include "tables/models/TableList.h"
#include "tables/screens/TableSheets.h"
#include "tables/styles/TablesArt.h"
#include "ui_ServerMainViewController.h"
#include "link/commands/BusinessRequest.h"
#include "ui/widgets/ZUNRefreshTableHeaderView.h"
#include "update/DB_Update.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/ImageButton.h"
#include "platform/ScrollView.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Each area button takes its width plus a gap of 7: 107 + 7 = 114, so button 2 starts at x = 228.
constexpr int kAreaStep = 114;
constexpr int kAreaWidth = 107;
constexpr int kAreaHeight = 40;
const QColor kAreaTitle(93, 99, 110);
} // namespace

ServerMainViewController::ServerMainViewController(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::ServerMainViewController>())
{
    setObjectName(QStringLiteral("ServerMainViewController"));
}

// The destructor stays in this file because the header only forward declares Server_RVTips and the
// Ui class, and their unique_ptrs need complete types to delete them. m_tip is null when the voice
// setting was off at load.
ServerMainViewController::~ServerMainViewController()
{
    // The poll lives exactly as long as the screen.
    if (m_tip)
        m_tip->stop();
}

void ServerMainViewController::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
    connect(ui->btnDBUpdate, &QPushButton::clicked, this, [this] { btnDBUpdate(); });
    connect(ui->switchShowPointCode, &kova::Switch::valueChanged, this, [this] { swithShowPointCodeChanged(); });
    // Tags 0 to 5 index stateButton, badgeView and badgeLabel alike, so a new state needs an entry
    // in all three lookups, in the same position, and a wider bound in each loop over tags.
    for (int tag = 0; tag <= 5; ++tag) {
        kova::ImageButton* b = stateButton(tag);
        b->setBackgroundImage(TablesArt::picture(QStringLiteral("state_button_%1").arg(tag)));
        b->setBackgroundImage(TablesArt::picture(QStringLiteral("state_button_selected_%1").arg(tag)), kova::ImageButton::Selected);
        b->setTitleColor(QColor(0x4a, 0x4f, 0x58));
        b->setTitleColor(QColor(0xc8, 0x5a, 0x12), kova::ImageButton::Selected);
        QFont f = b->font();
        f.setPixelSize(17);
        f.setBold(true);
        b->setFont(f);
        // The tag is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(b, &QPushButton::clicked, this, [this, tag] { btnStateClicked(tag); });
        badgeView(tag)->setProperty("badge", true);
        badgeLabel(tag)->setProperty("badge", true);
    }
    ui->imageSateSelectedbg->setPixmap(TablesArt::picture(QStringLiteral("state_marker_bg")));
    ui->imageSateSelected->setPixmap(TablesArt::picture(QStringLiteral("state_marker")));
}

kova::TableView* ServerMainViewController::tvTableState() const { return ui->tvTableState; }
kova::ScrollView* ServerMainViewController::svTableArea() const { return ui->svTableArea; }
QWidget* ServerMainViewController::vFunList() const { return ui->vFunList; }
kova::Switch* ServerMainViewController::switchShowPointCode() const { return ui->switchShowPointCode; }
QLabel* ServerMainViewController::naItemTitle() const { return ui->naItemTitle; }
QLabel* ServerMainViewController::lblUserName() const { return ui->lblUserName; }
QWidget* ServerMainViewController::imageSateSelected() const { return ui->imageSateSelected; }
QWidget* ServerMainViewController::imageSateSelectedbg() const { return ui->imageSateSelectedbg; }

// The array order is the tag order: 0 for all, then states 1 to 5. Other tags give null, which the
// loops over 0 to 5 do not check for.
QWidget* ServerMainViewController::badgeView(int tag) const
{
    QWidget* views[] = {ui->vBadgeAll, ui->vBadgeFree, ui->vBadgeClearing, ui->vBadgeInUse, ui->vBadgeBooked, ui->vBadgeBuyBill};
    return tag >= 0 && tag <= 5 ? views[tag] : nullptr;
}

QLabel* ServerMainViewController::badgeLabel(int tag) const
{
    QLabel* labels[] = {ui->lblBadgeAll, ui->lblBadgeFree, ui->lblBadgeClearing, ui->lblBadgeInUse, ui->lblBadgeBooked, ui->lblBadgeBuyBill};
    return tag >= 0 && tag <= 5 ? labels[tag] : nullptr;
}

// Same tag order as the badges. The null for an unknown tag is what btnStateClicked tests before
// it moves the marker.
kova::ImageButton* ServerMainViewController::stateButton(int tag) const
{
    kova::ImageButton* buttons[] = {ui->btnStateAll, ui->btnStateFree, ui->btnStateClearing, ui->btnStateInUse, ui->btnStateBooked, ui->btnStateBuyBill};
    return tag >= 0 && tag <= 5 ? buttons[tag] : nullptr;
}

// Null when there is no system object, so methods that query through it directly test it first.
DBHelper* ServerMainViewController::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

bool ServerMainViewController::isDemo() const { return kvSystem() && kvSystem()->LoginMode() == KOVASystem::LoginDemo; }

void ServerMainViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Both filters are set before anything is counted, because refreshBadgeValue and the grid's
    // row count read them.
    m_cStateFilter = TableCondition::all();
    m_cAreaFilter = TableCondition::all();

    kova::TableView* grid = ui->tvTableState;
    grid->setDataSource(this);
    grid->setTableDelegate(this);
    grid->setRowHeight(RowHeight);
    grid->setAllowsSelection(false);
    grid->setSeparatorStyle(kova::TableView::SeparatorStyleNone);
    grid->setBackgroundColor(QColor(0xee, 0xf0, 0xf3));
    grid->setAlwaysBounceVertical(true);
    stateButton(0)->setSelected(true);
    for (int tag = 1; tag <= 5; ++tag)
        stateButton(tag)->setSelected(false);
    ui->switchShowPointCode->setOn(false);

    auto* funList = new FunListView(ui->vFunList);
    funList->setObjectName(QStringLiteral("funListView"));
    funList->setViewController(this);
    // The layout with zero margins keeps the function list filling its container when that is
    // resized.
    auto* funLayout = new QVBoxLayout(ui->vFunList);
    funLayout->setContentsMargins(0, 0, 0, 0);
    funLayout->addWidget(funList);

    initTableAreaView();
    refreshBadgeValue();
    initPullRefresh();
    if (business_Request())
        business_Request()->setShowProgressView(false);

    if (isDemo()) {
        ui->naItemTitle->setText(QStringLiteral("[ 演示模式 ]"));
        ui->lblUserName->setText(QString());
    } else if (kvSystem()) {
        ui->naItemTitle->setText(kvSystem()->corpName());
        ui->lblUserName->setText(kvSystem()->userName());
    }
    refreshCurrentTableLabel();
    // The setting is read once, here. Turning it on later starts no poll on a screen already
    // loaded.
    if (kvSystem() && kvSystem()->r_OnlineOrderVoice())
        m_tip = std::make_unique<Server_RVTips>(kvSystem());
}

// Runs on each appearance, not just the first: the current table may have changed while another
// screen was in front, and the states may be stale. The label is drawn at once from local data and
// again when the server's reply is in.
void ServerMainViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    refreshCurrentTableLabel();
    refreshTableState();
}

// Takes the current table from the system object and its state from the database. Without a name
// the code stands in as the title; without a database or a matching row the state stays 0.
void ServerMainViewController::refreshCurrentTableLabel()
{
    const QString code = kvSystem() ? kvSystem()->r_PointCode() : QString();
    const QString name = kvSystem() ? kvSystem()->r_PointName() : QString();
    if (code.isEmpty()) {
        ui->lblCurrentTable->setText(QStringLiteral("未选择"));
        ui->lblCurrentTableInfo->setText(QStringLiteral("点击右侧餐台选择"));
        return;
    }
    ui->lblCurrentTable->setText(name.isEmpty() ? code : name);
    int state = 0;
    if (DBHelper* helper = db()) {
        DBResultSet rs = helper->queryData(QStringLiteral("select iCurrStateFlg from KVB_Point where cCode = ?"), {code});
        if (rs.next())
            state = rs.intValue(0);
    }
    const QString label = TableState::label(state);
    // The two-argument arg() fills both places in one pass, so a code that itself contains a
    // percent sign and digit is not substituted again. Table 12 without a state label reads 台号 12.
    ui->lblCurrentTableInfo->setText(label.isEmpty() ? QStringLiteral("台号 %1").arg(code)
                                                     : QStringLiteral("台号 %1 · %2").arg(code, label));
}

// ---- area bar -------------------------------------------------------------------------------

void ServerMainViewController::initTableAreaView()
{
    // The old buttons are deleted first so that the bar can be built again. The list must be
    // cleared with them, since refreshAreaView follows its pointers.
    qDeleteAll(m_areaButtons);
    m_areaButtons.clear();
    DBHelper* helper = db();
    // -1 means the count could not be read, which leaves the bar without buttons. A count of 0 is
    // a valid answer and still gives the button for all areas.
    int n = -1;
    if (helper) {
        DBResultSet rs = helper->queryData(QStringLiteral("select count(*) from KVB_Area"));
        if (rs.next())
            n = rs.intValue(0);
    }
    if (n < 0) {
        ui->svTableArea->setContentSize(QSize(kAreaWidth, kAreaHeight));
        return;
    }
    // Runs to n inclusive, because button 0 stands for all areas and buttons 1 to n for the rows.
    // Three areas give four buttons, at x = 0, 114, 228 and 342.
    for (int k = 0; k <= n; ++k) {
        auto* b = new kova::ImageButton();
        b->setObjectName(QStringLiteral("btnArea%1").arg(k));
        b->setProperty("tag", k);
        b->setCheckable(true);
        b->setBackgroundImage(TablesArt::picture(QStringLiteral("btn_area_ipad")));
        b->setBackgroundImage(TablesArt::picture(QStringLiteral("btn_area_selected_ipad")), kova::ImageButton::Selected);
        b->setBackgroundImage(TablesArt::picture(QStringLiteral("btn_area_selected_ipad")), kova::ImageButton::Highlighted);
        b->setTitleColor(kAreaTitle);
        b->setTitleColor(Qt::white, kova::ImageButton::Selected);
        QFont f = b->font();
        f.setPixelSize(16);
        f.setBold(k == 0);
        b->setFont(f);
        if (k == 0) {
            b->setText(QStringLiteral("全部"));
        } else {
            // The offset counts from 0, so button k reads row k - 1. btnAreaClick uses the same
            // offset to find the area's ID, and the two must stay in step.
            DBResultSet rs = helper->queryData(QStringLiteral("select * from KVB_Area limit ?, 1"), {k - 1});
            if (rs.next())
                b->setText(rs.stringValue(QStringLiteral("cName")));
        }
        connect(b, &QPushButton::clicked, this, [this, k] { btnAreaClick(k); });
        ui->svTableArea->addSubview(b, QRect(kAreaStep * k, 0, kAreaWidth, kAreaHeight));
        b->show();
        m_areaButtons.append(b);
    }
    // The last button has no gap after it: with three areas the width is 114 * 3 + 107 = 449.
    ui->svTableArea->setContentSize(QSize(kAreaStep * n + kAreaWidth, kAreaHeight));
    m_iSelectedIndex = 0;
    refreshAreaView();
}

// Compares each button's tag property with m_iSelectedIndex, so the index must be set before this
// is called. It changes only how the buttons look, not the filter.
void ServerMainViewController::refreshAreaView()
{
    for (kova::ImageButton* b : m_areaButtons)
        b->setSelected(b->property("tag").toInt() == m_iSelectedIndex);
}

// Turns the button's tag into an area filter, then redraws. The filter has to be in place before
// the badges and the grid, as both count through m_cAreaFilter; the state filter is kept, so the
// two combine.
void ServerMainViewController::btnAreaClick(int tag)
{
    if (tag == 0) {
        m_cAreaFilter = TableCondition::all();
    } else if (DBHelper* helper = db()) {
        DBResultSet rs = helper->queryData(QStringLiteral("select cAreaID from KVB_Area limit ?, 1"), {tag - 1});
        if (rs.next())
            m_cAreaFilter = TableCondition::area(rs.stringValue(0));
    }
    m_iSelectedIndex = tag;
    refreshAreaView();
    refreshBadgeValue();
    ui->tvTableState->reloadData();
}

// ---- state buttons and badges ------------------------------------------------------------

void ServerMainViewController::btnStateClicked(int tag)
{
    if (tag == 0)
        m_cStateFilter = TableCondition::all();
    else if (tag >= 1 && tag <= 5)
        m_cStateFilter = TableCondition::state(tag);
    // The badges depend on the area filter and not on the state just chosen, so this recount
    // changes a number only if the data has changed.
    refreshBadgeValue();
    ui->tvTableState->reloadData();

    kova::ImageButton* button = stateButton(tag);
    // A tag outside 0 to 5 has left the filter as it was and has no button to mark.
    if (!button)
        return;
    for (int t = 0; t <= 5; ++t)
        stateButton(t)->setSelected(t == tag);
    // A button's own x is relative to its container, so the position along the bar comes from the
    // container and only the width from the button.
    QWidget* container = button->parentWidget();
    QWidget* bg = ui->imageSateSelectedbg;
    // The background jumps to the new place at once, while the marker above slides there. Both
    // keep their y and height.
    bg->setGeometry(container->x(), bg->y(), button->width(), bg->height());
    QWidget* marker = ui->imageSateSelected;
    // The slide starts from where the marker is now, so a second click during a slide carries on
    // from that point.
    const QRect from = marker->geometry();
    const QRect to(container->x(), from.y(), button->width(), from.height());
    // The animation runs on after this method returns. The QPointer turns null if the marker is
    // deleted meanwhile, and the step then does nothing.
    QPointer<QWidget> guard(marker);
    // Position and width are interpolated together: from x 100 to x 300, t = 0.5 puts the marker
    // at 200.
    kova::animate(marker, MarkerMs, true, [guard, from, to](qreal t) {
        if (guard)
            guard->setGeometry(qRound(from.x() + (to.x() - from.x()) * t), from.y(),
                               qRound(from.width() + (to.width() - from.width()) * t), from.height());
    });
}

// Counts within the chosen area, so the badges and the number of grid rows follow the area bar.
int ServerMainViewController::stateCount(const TableCondition& state)
{
    return TableList::count(db(), m_cAreaFilter, state);
}

void ServerMainViewController::refreshBadgeValue()
{
    for (int tag = 0; tag <= 5; ++tag) {
        const int n = stateCount(TableList::stateFilter(tag));
        badgeLabel(tag)->setText(QString::number(n));
        // A count of zero hides the badge instead of showing 0. The label's text is set anyway, so
        // it is right when the badge comes back.
        badgeView(tag)->setHidden(n == 0);
    }
}

// A reload is enough, because fillRow reads the switch for every row it fills.
void ServerMainViewController::swithShowPointCodeChanged() { ui->tvTableState->reloadData(); }

// ---- grid -----------------------------------------------------------------------------------

int ServerMainViewController::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const int count = stateCount(m_cStateFilter);
    // Rounds up so that a last, partly filled row is shown: 13 tables give 13 / 6 = 2 plus 1, so 3
    // rows; 12 give 2 and none give 0.
    return count / cellcount + (count % cellcount ? 1 : 0);
}

int ServerMainViewController::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return RowHeight;
}

// The delegate is set once, when a cell is made. The contents are filled on every call, since a
// reused cell still holds the tables of another row.
kova::TableViewCell* ServerMainViewController::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<DTableStateCell>(QString::fromLatin1(DTableStateCell::Identifier), [this](const QString& id) {
        auto* made = new DTableStateCell(kova::TableViewCell::StyleDefault, id);
        made->setDelegate(this);
        return made;
    });
    fillRow(cell, indexPath.row);
    return cell;
}

// Fills one row with its own query of up to six tables. Both filters apply here, as they do in the
// row count; if the two differed, the grid would have blank or missing rows.
void ServerMainViewController::fillRow(DTableStateCell* cell, int row)
{
    cell->setShowCode(ui->switchShowPointCode->isOn());
    DBHelper* helper = db();
    if (!helper)
        return;
    const TableCondition where = TableCondition::both(m_cAreaFilter, m_cStateFilter);
    // Placeholders are bound by position: the filters' arguments come first because the where
    // clause stands before the limit.
    QVariantList args = where.args;
    // Offset, then size: row 2 skips 12 tables and reads the 13th to the 18th. The fixed order by
    // cCode keeps these separate queries from repeating or skipping a table.
    args << cellcount * row << cellcount;
    DBResultSet rs = helper->queryData(QStringLiteral("select cCode, cName, iCurrStateFlg from KVB_Point") + where.whereClause()
                                           + QStringLiteral(" order by cCode limit ?, ?"),
                                       args);
    cell->refresh(rs);
}

void ServerMainViewController::reloadGrid()
{
    kova::TableView* grid = ui->tvTableState;
    // New states in the same rows: the rows on screen are filled again where they stand,
    // sparing the grid a rebuild. Anything else reloads it.
    if (grid->numberOfRowsInSection(0) != numberOfRowsInSection(grid, 0)) {
        grid->reloadData();
        return;
    }
    // Only visible rows need this; the others are filled by cellForRowAtIndexPath when they scroll
    // in. The cast skips a path that gives no tile cell.
    for (const kova::IndexPath& path : grid->indexPathsForVisibleRows())
        if (auto* cell = qobject_cast<DTableStateCell*>(grid->cellForRowAtIndexPath(path)))
            fillRow(cell, path.row);
}

// Passes the grid's movement to the pull header. The null check matters because the grid gets its
// delegate in viewDidLoad before initPullRefresh makes the header.
void ServerMainViewController::scrollViewDidScroll(kova::ScrollView* scrollView)
{
    if (_refreshHeaderView && scrollView == ui->tvTableState)
        _refreshHeaderView->zunRefreshScrollViewDidScroll(scrollView);
}

void ServerMainViewController::scrollViewDidEndDragging(kova::ScrollView* scrollView, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    if (_refreshHeaderView && scrollView == ui->tvTableState)
        _refreshHeaderView->zunRefreshScrollViewDidEndDragging(scrollView);
}

// Code and name are stored before the label is refreshed, because refreshCurrentTableLabel reads
// them back from the system object. The state passed in is not used; the label looks it up in the
// database.
void ServerMainViewController::tableSelected(const QString& code, const QString& name, int state)
{
    Q_UNUSED(state);
    if (!kvSystem())
        return;
    kvSystem()->w_PointCode(code);
    kvSystem()->w_PointName(name);
    refreshCurrentTableLabel();
    ui->tvTableState->reloadData();
}

// ---- state refresh --------------------------------------------------------------------------

void ServerMainViewController::initPullRefresh()
{
    // A second call would lay another header over the first.
    if (_refreshHeaderView)
        return;
    kova::TableView* grid = ui->tvTableState;
    const int w = grid->width();
    const int h = grid->height();
    _refreshHeaderView = new ZUNRefreshTableHeaderView(QRect(0, 0, w, h));
    _refreshHeaderView->setObjectName(QStringLiteral("refreshHeaderView"));
    _refreshHeaderView->setDelegate(this);
    // The header is as large as the grid and sits directly above its content: with a height of 600
    // it spans y = -600 to 0, out of sight until the content is pulled down.
    grid->addSubview(_refreshHeaderView, QRect(0, -h, w, h));
    _refreshHeaderView->refreshLastUpdatedDate();
}

// Imitates a pull by hand: the grid is moved down 100 pixels, and after AutoRefreshDelayMs the
// header is told that the drag has ended. From there the refresh takes the same path as a real
// pull.
void ServerMainViewController::refreshTableState()
{
    if (isDemo())
        return;
    // Cleared before the imitated pull because the header can ask for this flag through
    // zunRefreshTableHeaderDataSourceIsLoading.
    _reloading = false;
    ui->tvTableState->setContentOffset(QPoint(0, -100), false);
    kova::callLater(AutoRefreshDelayMs, this, [this] {
        if (_refreshHeaderView)
            _refreshHeaderView->zunRefreshScrollViewDidEndDraggingEx(ui->tvTableState);
    });
}

// Starts the request and also a timer of LoadingMs that ends the loading display whether or not a
// reply has come. In demo mode no request is sent, so the timer is what ends it.
void ServerMainViewController::zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    reloadTableViewDataSource();
    kova::callLater(LoadingMs, this, [this] { doneLoadingTableViewData(); });
}

bool ServerMainViewController::zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    return _reloading;
}

// Gives the time of asking, not a stored one. The header's date is therefore refreshed at moments
// that count as an update: when it is made and after a successful reply.
std::optional<QDateTime> ServerMainViewController::zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    return kova::Clock::now();
}

void ServerMainViewController::reloadTableViewDataSource()
{
    // Set even in demo mode, where the timer started by the header's trigger clears it again.
    _reloading = true;
    if (isDemo())
        return;
    request([](BusinessRequest& r) { r.RefreshTable(); },
            [this](BusinessRequest& reply) {
                if (reply.Sucess()) {
                    // The reply goes into the database first, since the grid, badges and label
                    // below read their values from there and not from the reply.
                    TableStateRefresh::applyReply(db(), true, reply.XML());
                    if (_refreshHeaderView)
                        _refreshHeaderView->refreshLastUpdatedDate();
                    reloadGrid();
                    refreshBadgeValue();
                    refreshCurrentTableLabel();
                } else {
                    // A failed request leaves the stored states as they are and only shows the
                    // server's message.
                    showNotice(reply.Msg());
                }
                doneLoadingTableViewData();
            });
}

// Can run twice for one refresh, from the timer and from the reply, so it must stay harmless when
// repeated.
void ServerMainViewController::doneLoadingTableViewData()
{
    _reloading = false;
    if (_refreshHeaderView)
        _refreshHeaderView->zunRefreshScrollViewDataSourceDidFinishedLoading(ui->tvTableState);
}

// ---- database update ------------------------------------------------------------------------

void ServerMainViewController::btnDBUpdate()
{
    // The request code comes back in controllerReturn, which is how that method knows the update
    // dialog from others.
    auto* update = new DB_Update(DBUpdateRequestCode, this);
    update->setModalTransitionStyle(kova::ViewController::CrossDissolve);
    update->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(update);
    TableSheets::offset(update, 0, 130, 540, 360);
}

// Acts on the update dialog's return whatever its result code, and ignores other request codes.
void ServerMainViewController::controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
{
    Q_UNUSED(resultCode);
    Q_UNUSED(data);
    if (requestCode != DBUpdateRequestCode || !kvSystem())
        return;
    kvSystem()->refreshDB();
    kvSystem()->checkDataVersion();
}
