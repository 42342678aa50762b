/*
 * Shows a table list under a pull-to-refresh header and writes a chosen table into the shared
 * KOVASystem. Scroll events of the list are forwarded to the header, which calls back when a
 * refresh is triggered; the refresh then finishes within that same call and reloads the list. The
 * list itself reports no rows. Outside demo mode, loading the view also starts one refresh without
 * a touch.
 */
#include "tables/screens/ServerMain.h"
#include "ui_ServerMain.h"
#include "ui/widgets/ZUNRefreshTableHeaderView.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "system/KOVASystem.h"

ServerMain::ServerMain(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::ServerMain>()) {}

ServerMain::~ServerMain() = default;

void ServerMain::setupLayout(QWidget* view) { ui->setupUi(view); }

kova::TableView* ServerMain::pointTable() const { return ui->pointTable; }

void ServerMain::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_areaFilter = TableCondition::all();
    m_stateFilter = TableCondition::all();
    kova::TableView* table = ui->pointTable;
    table->setDataSource(this);
    table->setTableDelegate(this);
    const int w = table->width();
    const int h = table->height();
    _refreshHeaderView = new ZUNRefreshTableHeaderView(QRect(0, 0, w, h));
    _refreshHeaderView->setObjectName(QStringLiteral("refreshHeaderView"));
    _refreshHeaderView->setDelegate(this);
    // The header is as tall as the list and sits directly above its content: with h = 700 it
    // covers -700 to 0, out of view until the list is pulled down.
    table->addSubview(_refreshHeaderView, QRect(0, -h, w, h));
    _refreshHeaderView->refreshLastUpdatedDate();
    if (kvSystem() && kvSystem()->LoginMode() == KOVASystem::LoginDemo)
        return;
    // Scrolls the header into view; the delayed call below then tells it that a drag has ended
    // there, the same call a real pull makes.
    table->setContentOffset(QPoint(0, -h), true);
    kova::callLater(AutoRefreshDelayMs, this, [this] {
        if (_refreshHeaderView)
            _refreshHeaderView->zunRefreshScrollViewDidEndDragging(ui->pointTable);
    });
}

void ServerMain::selectTable(const QString& code, const QString& tableName)
{
    if (!kvSystem())
        return;
    // Code and name are written together, since other screens read both as the current table.
    kvSystem()->w_PointCode(code);
    kvSystem()->w_PointName(tableName);
}

int ServerMain::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 0;
}

kova::TableViewCell* ServerMain::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(indexPath);
    return tableView->dequeueOrMake<kova::TableViewCell>(QStringLiteral("Cell"), [](const QString& id) {
        return new kova::TableViewCell(kova::TableViewCell::StyleDefault, id);
    });
}

void ServerMain::scrollViewDidScroll(kova::ScrollView* scrollView)
{
    if (_refreshHeaderView && scrollView == ui->pointTable)
        _refreshHeaderView->zunRefreshScrollViewDidScroll(scrollView);
}

void ServerMain::scrollViewDidEndDragging(kova::ScrollView* scrollView, bool willDecelerate)
{
    Q_UNUSED(willDecelerate);
    if (_refreshHeaderView && scrollView == ui->pointTable)
        _refreshHeaderView->zunRefreshScrollViewDidEndDragging(scrollView);
}

void ServerMain::zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    // Set and cleared within this one call, as doneLoadingTableViewData runs at once; only code
    // called in between can see it as true.
    _reloading = true;
    doneLoadingTableViewData();
}

void ServerMain::doneLoadingTableViewData()
{
    // Cleared before the header is told, so that it gets false if it asks for the loading state
    // while finishing.
    _reloading = false;
    if (_refreshHeaderView)
        _refreshHeaderView->zunRefreshScrollViewDataSourceDidFinishedLoading(ui->pointTable);
    ui->pointTable->reloadData();
    kova::log(QStringLiteral("加载完成"));
}

bool ServerMain::zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    return _reloading;
}

std::optional<QDateTime> ServerMain::zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView* view)
{
    Q_UNUSED(view);
    // No refresh time is stored: the answer is the moment of asking.
    return kova::Clock::now();
}
