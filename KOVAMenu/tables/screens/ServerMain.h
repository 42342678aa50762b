/*
 * Declares a table screen whose refresh cycle has no loading step of its own. The class is its own
 * data source, table delegate and refresh header delegate, so drags reach the scroll callbacks and
 * the header's questions come back to the zunRefresh methods. Both sides share _reloading, and
 * reading it through the accessors changes nothing.
 */
#pragma once
#include "tables/models/TableState.h"
#include "ui/base/BaseViewController.h"
#include "ui/widgets/ZUNRefreshTableHeaderDelegate.h"
#include "platform/TableView.h"
#include <memory>

class ZUNRefreshTableHeaderView;
namespace Ui {
class ServerMain;
}

// The early waiter main screen: a pull-to-refresh table with nothing of its own to show.
// A refresh ends at once and sends nothing; choosing a table makes it current.
class ServerMain : public BaseViewController,
                   public kova::TableViewDataSource,
                   public kova::TableViewDelegate,
                   public ZUNRefreshTableHeaderDelegate {
    Q_OBJECT
public:
    static constexpr int AutoRefreshDelayMs = 400;

    explicit ServerMain(QObject* parent = nullptr);
    // Declared here and defined elsewhere because Ui::ServerMain is only forward declared: the
    // unique_ptr needs the complete type to delete it, so an inline default would not compile.
    ~ServerMain() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void selectTable(const QString& code, const QString& tableName);
    // The empty body neither sets _reloading nor starts a request, so whoever triggers a refresh
    // must also end it with doneLoadingTableViewData().
    void reloadTableViewDataSource() {}
    void doneLoadingTableViewData();
    bool reloading() const { return _reloading; }
    TableCondition areaFilter() const { return m_areaFilter; }
    TableCondition stateFilter() const { return m_stateFilter; }
    kova::TableView* pointTable() const;
    // Null until a header is assigned, so callers check before use.
    ZUNRefreshTableHeaderView* refreshHeaderView() const { return _refreshHeaderView; }

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void scrollViewDidScroll(kova::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(kova::ScrollView* scrollView, bool willDecelerate) override;

    void zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView* view) override;
    bool zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView* view) override;
    std::optional<QDateTime> zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView* view) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::ServerMain> ui;
    TableCondition m_areaFilter;
    TableCondition m_stateFilter;
    ZUNRefreshTableHeaderView* _refreshHeaderView = nullptr;
    bool _reloading = false;
};
