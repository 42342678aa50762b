#pragma once
#include "ordering/screens/OrderClassDelegate.h"
#include "ordering/screens/TablePanelController.h"

class QPushButton;

// The type panel: eight fixed dish types; a tap on a type's button reports its number.
class Server_AddOrder_Type : public TablePanelController {
    Q_OBJECT
public:
    explicit Server_AddOrder_Type(QObject* parent = nullptr);

    OrderTypeDelegate* delegate() const { return m_delegate; }
    void setDelegate(OrderTypeDelegate* d) { m_delegate = d; }
    kova::TableView* tabView() const { return m_table; }
    int iSelectedIndex() const { return m_iSelectedIndex; }

    // Caption and type number of each row.
    struct TypeRow { const char* caption; int type; };
    static const TypeRow kRows[8];

    void viewDidLoad() override;
    void btnTypeClicked(QPushButton* button);

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    int m_iSelectedIndex = 0;
    OrderTypeDelegate* m_delegate = nullptr;
};
