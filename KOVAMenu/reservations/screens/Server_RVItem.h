#pragma once
#include "reservations/cells/Server_RVItemCellDelegat.h"
#include "reservations/panes/RVDelegate.h"
#include "reservations/screens/RVAddOrder_FullRemarkDelegate.h"
#include "reservations/screens/Server_RVAddInfoDelegate.h"
#include "reservations/screens/Server_RVAddOrderDelegate.h"
#include "reservations/screens/Server_RVAddOrder_SubmitDelegat.h"
#include "ui/base/BaseViewController.h"
#include "platform/TableView.h"
#include <QVariantMap>
#include <functional>
#include <memory>

class DBHelper;
class QLabel;
class QPushButton;
class Server_RVItem_PointList;
namespace Ui {
class Server_RVItem;
}

// The waiter's screen for online reservations: the reservation list on the left, the
// dishes of the chosen reservation ("RVItem", kept in Online_RVItem) on the right with their
// counts, settings, totals and the whole-bill remark. One reservation at a time.
class Server_RVItem : public BaseViewController,
                      public RVDelegate,
                      public Server_RVItemCellDelegat,
                      public Server_RVAddInfoDelegate,
                      public Server_RVAddOrderDelegate,
                      public Server_RVAddOrder_SubmitDelegat,
                      public RVAddOrder_FullRemarkDelegate,
                      public kova::TableViewDataSource,
                      public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr QSize AddInfoSize{460, 500};
    static constexpr QPoint AddInfoOffset{40, 60};
    static constexpr QSize SubmitSize{470, 300};
    static constexpr QPoint SubmitOffset{35, 160};
    static constexpr QSize FullRemarkSize{300, 500};

    // The screens this one opens ("Server_RVAddOrder", "Server_RVAddOrder_FullRemark",
    // "Server_RVAddInfo", "Server_RVAddOrder_Submit") are made and presented by openers
    // registered here; inputs carry "cItemID" and "iRVItemId" for the dish settings.
    using ChildOpener = std::function<void(Server_RVItem& screen, const QVariantMap& inputs, QWidget* sender)>;
    static void registerChild(const QString& name, ChildOpener opener);

    explicit Server_RVItem(QObject* parent = nullptr);
    ~Server_RVItem() override;

    QString cRVID() const { return m_cRVID; }
    QString iPointID() const { return m_iPointID; }
    Server_RVItem_PointList* server_RVItem_PointList() const { return m_pointList; }
    kova::TableView* tableView() const;
    QLabel* lblRVID() const;
    QLabel* tvFullRemark() const;
    QLabel* sumMoney() const;
    QPushButton* btnAddOrder() const;
    QPushButton* btnFullRemark() const;
    QPushButton* btnSumbit() const;
    QPushButton* btnClose() const;
    // The popover a child opener shows from this screen (kept, as every screen keeps one).
    kova::PopoverController* popover() const { return currentPopover.get(); }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void RVSelected(const QString& rvID) override;
    void RVChecked(const QString& pointID) override;
    void RVRefreshRVItem() override;
    void RVRefreshTableView() override;

    void changeCount(const QString& itemID, int rvItemID, int count) override;
    void delelteItem(const QString& itemID, int rvItemID) override;
    void ChangeItemProperty(const QString& itemID, int rvItemID) override;

    // The remark popover saved: close it and show the new remark.
    void fullRemarkSuccess(kova::PopoverController* popover) override;
    using RVAddOrder_FullRemarkDelegate::fullRemarkSuccess;
    void refreshTable() override;
    // The dish adding screen closed.
    void refreshTableView() override;
    // The submit dialog sent the order and deleted the reservation's rows.
    void sumbitSuccess() override;

    void btnAddOrderClicked();
    void btnFullRemarkClicked();
    void btnSumbitClicked();
    void closeView();

    void refreshSumInfo();
    void freshFullRemark();
    int newRVItemID() const;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    void refreshRVID();
    void refreshReMarkInfo();
    void storeDishes();
    bool needReservation();
    void openChild(const QString& name, const QVariantMap& inputs = {}, QWidget* sender = nullptr);

    std::unique_ptr<Ui::Server_RVItem> ui;
    Server_RVItem_PointList* m_pointList = nullptr;
    QString m_cRVID;
    QString m_iPointID;
};
