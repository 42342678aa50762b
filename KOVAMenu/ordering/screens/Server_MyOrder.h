#pragma once
#include "ordering/cells/MyOrderCellDelegate.h"
#include "ordering/screens/MyOrderClassDelegate.h"
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include <memory>

namespace Ui {
class Server_MyOrder;
}
class DBHelper;
class ItemOrder;
class QLabel;
class QWidget;
class Server_MyOrder_Class;

// The lines of the current order with a class filter beside them: the classes of the order
// on the left, the lines of the chosen class on the right, each with its picture, price,
// quantity and details and a button to the line's dish settings. Works on its own order
// book, bound to the current temporary order.
class Server_MyOrder : public BaseViewController,
                       public MyOrderClassDelegate,
                       public MyOrderCellDelegate,
                       public ControllerReturnDelegate,
                       public kova::TableViewDataSource,
                       public kova::TableViewDelegate {
    Q_OBJECT
public:
    enum { ReqSetting = 103 };

    explicit Server_MyOrder(QObject* parent = nullptr);
    Server_MyOrder(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_MyOrder() override;

    ItemOrder* itemOrder() const { return m_itemOrder.get(); }
    const MyOrderClassFilter& cClassFilter() const { return m_cClassFilter; }
    Server_MyOrder_Class* myOrderClass() const { return m_myOrderClass.get(); }
    QWidget* vClass() const;
    kova::TableView* tabMyOrder() const;
    QLabel* lblTitle() const;
    // Shown over the line area while the order has no classes.
    QLabel* lblEmpty() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    void btnBackClicked();

    void refreshClass(const MyOrderClassFilter& filter) override;
    void itemSetting(int soldID) override;
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    bool shouldSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DBHelper* db() const;

    std::unique_ptr<Ui::Server_MyOrder> ui;
    std::unique_ptr<ItemOrder> m_itemOrder;
    MyOrderClassFilter m_cClassFilter;
    std::unique_ptr<Server_MyOrder_Class> m_myOrderClass;
};
