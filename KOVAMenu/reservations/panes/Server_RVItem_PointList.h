#pragma once
#include "link/commands/NetWorkTransDelegate.h"
#include "reservations/screens/Server_RvStyleDelegate.h"
#include "ui/widgets/ZUNRefreshTableHeaderDelegate.h"
#include "platform/PopoverController.h"
#include "platform/TableView.h"
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <memory>

class BusinessRequest;
class DBHelper;
class KOVASystem;
class QLabel;
class QLineEdit;
class QPushButton;
class RVDelegate;
class ZUNRefreshTableHeaderView;
namespace Ui {
class Server_RVItem_PointList;
}

// The reservations the server listed ("RVBill"), kept in Online_RV: pull to refresh (and
// once after loading outside demo mode), a search over phone, number, table and person,
// and a channel filter offered when more than one channel is stored. A tap marks the
// reservation and tells the owner.
class Server_RVItem_PointList : public QWidget,
                                public NetWorkTransDelegate,
                                public ZUNRefreshTableHeaderDelegate,
                                public Server_RvStyleDelegate,
                                public kova::PopoverControllerDelegate,
                                public kova::TableViewDataSource,
                                public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int AutoRefreshDelayMs = 400;
    static constexpr int DemoLoadingMs = 3000;

    explicit Server_RVItem_PointList(QWidget* parent = nullptr);
    ~Server_RVItem_PointList() override;

    RVDelegate* rvDelegate() const { return m_rvDelegate; }
    void setRvDelegate(RVDelegate* delegate) { m_rvDelegate = delegate; }
    kova::TableView* tabView() const;
    QLineEdit* tfSearch() const;
    QLabel* lblName() const;
    QPushButton* btnStyle() const;
    ZUNRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeader; }
    kova::PopoverController* currentPopover() const { return m_currentPopover.get(); }
    bool reloading() const { return m_reloading; }
    int iBillType() const { return m_billType; }
    QString markedRVID() const { return m_flag; }

    // Call once the list has its frame: header, and the first refresh outside demo mode.
    void setup();
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();
    void searchTextChange(const QString& text);
    void btnStyleClicked();

    void netWorkTransOnSuccess() override;
    void netWorkTransOnFailure() override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void scrollViewDidScroll(kova::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(kova::ScrollView* scrollView, bool willDecelerate) override;

    void zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView* view) override;
    bool zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView* view) override;
    std::optional<QDateTime> zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView* view) override;

    void selectCustomerStyle(kova::PopoverController* popover) override;
    void refreshTypeName(const QString& caption) override;
    void selecetCustomerStyle(int type) override;
    void popoverControllerDidDismissPopover(kova::PopoverController* popover) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DBHelper* db() const;
    // The search and channel conditions as one WHERE text with its values.
    QString condition(QVariantList* args) const;
    void storeReply();
    // Caption and button only while more than one channel is stored.
    void setUpStyleControl();

    std::unique_ptr<Ui::Server_RVItem_PointList> ui;
    std::unique_ptr<BusinessRequest> m_request;
    KOVASystem* m_kvSystem = nullptr;
    RVDelegate* m_rvDelegate = nullptr;
    ZUNRefreshTableHeaderView* m_refreshHeader = nullptr;
    std::unique_ptr<kova::PopoverController> m_currentPopover;
    bool m_reloading = false;
    QString m_search;
    int m_billType = 10;
    QString m_flag;
};
