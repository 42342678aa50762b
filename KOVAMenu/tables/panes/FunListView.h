#pragma once
#include "link/commands/NetWorkTransDelegate.h"
#include "platform/AlertView.h"
#include "platform/TableView.h"
#include "ui/base/ControllerReturnDelegate.h"
#include <QWidget>
#include <memory>

class BusinessRequest;
class KOVASystem;
class ServerMainViewController;
namespace kova {
class ViewController;
}
namespace Ui {
class FunListView;
}

// The table operations beside the waiter main screen's grid: four titled sections of rows,
// each opening the screen or dialog of one operation on the current table, presented by the
// main screen. Closes tables itself ("CT") and has the main screen refresh the table states
// after the operations that change them. Screens of later subsystems are made by name.
class FunListView : public QWidget,
                    public kova::TableViewDataSource,
                    public kova::TableViewDelegate,
                    public NetWorkTransDelegate,
                    public ControllerReturnDelegate,
                    public kova::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* CellIdentifier = "FunListViewCell";
    static constexpr int RowHeight = 40;
    static constexpr int HeaderHeight = 30;
    // Request codes of the dialogs that report back.
    enum { OpenTableRequest = 1, MoveTableRequest = 3 };
    // Alert tags.
    enum { CloseAskTag = 2, ClosedTag = 3 };
    static constexpr QSize NewTempItemSheetSize{430, 460};

    explicit FunListView(QWidget* parent = nullptr);
    ~FunListView() override;

    KOVASystem* kvSystem() const { return m_kvSystem; }
    BusinessRequest* request() const { return m_request.get(); }
    ServerMainViewController* viewController() const { return m_viewController; }
    void setViewController(ServerMainViewController* vc) { m_viewController = vc; }
    kova::TableView* tvFunList() const;

    // The row operations.
    void opentable();
    void addOrder();
    void cancelOrder();
    void queryBill();
    void openTableBook();
    void closeTabel();
    void changeTable();
    void transAccounts();
    void rushFood();
    void upFood();
    void newTempItem();
    void queryRVItem();

    // Whether the data file (the demo copy in demo mode) has a table of that name.
    bool haveDiscountInfo(const QString& tableName) const;

    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    QString titleForHeaderInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;
    void netWorkTransOnSuccess() override;
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;

private:
    struct Row {
        const char* title;
        void (FunListView::*run)();
    };
    static const QList<QList<Row>>& sections();
    void presentFull(kova::ViewController* vc);
    void presentSheet(kova::ViewController* vc, QSize size);
    // A screen of a later subsystem, made by name and shown full screen.
    void presentByName(const QString& name, const QVariantMap& inputs = {});

    std::unique_ptr<Ui::FunListView> ui;
    KOVASystem* m_kvSystem = nullptr;
    std::unique_ptr<BusinessRequest> m_request;
    ServerMainViewController* m_viewController = nullptr; // not owned
};
