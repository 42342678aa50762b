#pragma once
#include "ordering/screens/OrderClassDelegate.h"
#include "platform/TableView.h"
#include "reservations/cells/RVAddOrderCellDelegate.h"
#include "reservations/screens/Server_RVAddOrderDelegate.h"
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <QVariantList>
#include <memory>

class DBHelper;
class ItemOrderOnline;
class QLabel;
class QLineEdit;
class QPushButton;
class Server_AddOrder_Class;
namespace Ui {
class Server_RVAddOrder;
}

// Adds dishes to one downloaded online reservation: the class list on the left, the dishes
// of the chosen small class (or of a search) on the right, each with its add button or its
// count, and the reservation's dish rows and total below. Every change goes straight into
// the reservation tables; closing tells the opener to show the new list.
class Server_RVAddOrder : public BaseViewController,
                          public OrderClassDelegate,
                          public RVAddOrderCellDelegate,
                          public kova::TableViewDataSource,
                          public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int ClassListWidth = 216;
    static constexpr int HeaderFlipMs = 200;
    static constexpr int AddFlipMs = 1100;

    explicit Server_RVAddOrder(QObject* parent = nullptr);
    ~Server_RVAddOrder() override;

    QString cRVID() const { return m_cRVID; }
    void setCRVID(const QString& rvID) { m_cRVID = rvID; }
    Server_RVAddOrderDelegate* deleaget() const { return m_deleaget; }
    void setDeleaget(Server_RVAddOrderDelegate* delegate) { m_deleaget = delegate; }
    ItemOrderOnline* itemOrderOnline() const { return m_itemOrderOnline.get(); }
    Server_AddOrder_Class* server_AddOrder_Class() const { return m_classList.get(); }
    // The conditions of the dish list (their values travel bound, see whereArgs()).
    QString cWhere() const { return m_cWhere; }
    QString cClasID() const { return m_cClasID; }
    // The dish view both the count and the rows read.
    QString dishView() const;

    QWidget* viewClass() const;
    kova::TableView* tabItemView() const;
    QLineEdit* textField() const;
    QLabel* lblCount() const;
    QLabel* lblAllCost() const;
    QPushButton* btnAddshop() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    void textFieldValueChanged(const QString& text);
    void returnView();

    void classSelected(const QString& classID, const QString& classInfo) override;

    void addOrder(const QString& itemID) override;
    void changeCount(const QString& itemID, int count) override;
    void refreshInfo() override;

    void refreshSumInfo();

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    QVariantList conditionArgs() const;

    std::unique_ptr<Ui::Server_RVAddOrder> ui;
    QString m_cRVID;
    Server_RVAddOrderDelegate* m_deleaget = nullptr;
    std::unique_ptr<ItemOrderOnline> m_itemOrderOnline;
    std::unique_ptr<Server_AddOrder_Class> m_classList;
    QString m_cWhere = QStringLiteral("where 1=1 ");
    QVariantList m_whereArgs;
    QString m_cClasID = QStringLiteral("1=1 ");
    QVariantList m_classArgs;
};
