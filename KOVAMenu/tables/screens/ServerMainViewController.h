#pragma once
#include "tables/cells/DTableStateViewDelegate.h"
#include "tables/models/TableState.h"
#include "ui/base/BaseViewController.h"
#include "ui/widgets/ZUNRefreshTableHeaderDelegate.h"
#include "platform/TableView.h"
#include <QDateTime>
#include <QList>
#include <memory>

class DTableStateCell;
class QLabel;
class QPushButton;
class Server_RVTips;
class ZUNRefreshTableHeaderView;
namespace kova {
class ImageButton;
class ScrollView;
class Switch;
}
namespace Ui {
class ServerMainViewController;
}

// The waiter's main screen: every table of the restaurant as a tile on its state picture,
// an area bar, six state buttons with count badges and a sliding marker, a pull-to-refresh
// header that fetches the states from the server ("CTCX"), the current table (a tile tap),
// the database update button and, while the sound setting is on at load, the new-reservation
// poll. The function list sits in the container vFunList. Landscape only; made plainly by
// the launcher and the designed-page guest menu, and closed by its own close button.
class ServerMainViewController : public BaseViewController,
                                 public kova::TableViewDataSource,
                                 public kova::TableViewDelegate,
                                 public ZUNRefreshTableHeaderDelegate,
                                 public DTableStateViewDelegate,
                                 public ControllerReturnDelegate {
    Q_OBJECT
public:
    static constexpr int cellcount = 6;
    static constexpr int RowHeight = 72;
    static constexpr int AutoRefreshDelayMs = 400;
    static constexpr int LoadingMs = 3000;
    static constexpr int MarkerMs = 300;
    static constexpr int DBUpdateRequestCode = 1;

    explicit ServerMainViewController(QObject* parent = nullptr);
    ~ServerMainViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    // Starts an automatic state refresh (on every appearance, and after a table operation
    // of the function list); nothing in demo mode.
    void refreshTableState();
    void initTableAreaView();
    void refreshAreaView();
    void initPullRefresh();
    int stateCount(const TableCondition& state);
    void refreshBadgeValue();
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();
    // The grid shows the data file again (after a state refresh).
    void reloadGrid();

    void btnStateClicked(int tag);
    void btnAreaClick(int tag);
    void swithShowPointCodeChanged();
    void btnDBUpdate();

    // The grid.
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void scrollViewDidScroll(kova::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(kova::ScrollView* scrollView, bool willDecelerate) override;

    // The refresh header.
    void zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView* view) override;
    bool zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView* view) override;
    std::optional<QDateTime> zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView* view) override;

    // A tile: the table becomes current.
    void tableSelected(const QString& code, const QString& name, int state) override;
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;

    // State, for the function list and tests.
    TableCondition cStateFilter() const { return m_cStateFilter; }
    TableCondition cAreaFilter() const { return m_cAreaFilter; }
    int iSelectedIndex() const { return m_iSelectedIndex; }
    bool isReloading() const { return _reloading; }
    Server_RVTips* tip() const { return m_tip.get(); }

    kova::TableView* tvTableState() const;
    kova::ScrollView* svTableArea() const;
    QList<kova::ImageButton*> areaButtons() const { return m_areaButtons; }
    // Where the function list goes (it fills the container).
    QWidget* vFunList() const;
    ZUNRefreshTableHeaderView* refreshHeaderView() const { return _refreshHeaderView; }
    kova::Switch* switchShowPointCode() const;
    QLabel* naItemTitle() const;
    QLabel* lblUserName() const;
    QWidget* imageSateSelected() const;
    QWidget* imageSateSelectedbg() const;
    // The badge view and label of a state button (0 all, 1-5 the states).
    QWidget* badgeView(int tag) const;
    QLabel* badgeLabel(int tag) const;
    kova::ImageButton* stateButton(int tag) const;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    bool isDemo() const;
    void refreshCurrentTableLabel();
    void fillRow(DTableStateCell* cell, int row);

    std::unique_ptr<Ui::ServerMainViewController> ui;
    TableCondition m_cStateFilter;
    TableCondition m_cAreaFilter;
    int m_iSelectedIndex = 0;
    bool _reloading = false;
    ZUNRefreshTableHeaderView* _refreshHeaderView = nullptr; // in the grid's hierarchy
    std::unique_ptr<Server_RVTips> m_tip;
    QList<kova::ImageButton*> m_areaButtons;
    QDateTime m_lastUpdated;
};
