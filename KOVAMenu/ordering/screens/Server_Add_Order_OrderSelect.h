/*
 * Declares the order list screen, which is its own table data source and table delegate. The
 * opener sets an OrderSelectDelegate, and the screen calls it after a row has been tapped. Apart
 * from the form and that pointer it holds no state; the rows are read from the database whenever
 * the table asks.
 */
#pragma once
#include "platform/TableView.h"
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include <memory>

class DBHelper;
namespace Ui {
class Server_Add_Order_OrderSelect;
}
class OrderSelectDelegate;

// Lists every order of the order book (temporary and reservation orders included) in table
// order; a tap closes the list and reports the order number.
class Server_Add_Order_OrderSelect : public BaseViewController,
                                     public TableSelectorDelegate,
                                     public kova::TableViewDataSource,
                                     public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int SheetWidth = 410;
    static constexpr int SheetHeight = 480;

    explicit Server_Add_Order_OrderSelect(QObject* parent = nullptr);
    ~Server_Add_Order_OrderSelect() override;

    OrderSelectDelegate* delegate() const { return m_delegate; }
    // The pointer is not owned: whoever is set here must stay alive until the list is closed or
    // the delegate is replaced. Null is allowed and makes taps do nothing.
    void setDelegate(OrderSelectDelegate* delegate) { m_delegate = delegate; }

    void viewDidLoad() override;
    // Shown in every orientation.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    // Null until setupLayout() has created the form.
    kova::TableView* tabOrderList() const;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    // Empty until setupLayout() runs. The form class is only forward-declared here, so the
    // destructor is defined in the .cpp.
    std::unique_ptr<Ui::Server_Add_Order_OrderSelect> ui;
    OrderSelectDelegate* m_delegate = nullptr;
};
