#pragma once
#include "ordering/models/SetMeal.h"
#include "ordering/models/SetMealDelegate.h"
#include "ui/base/BaseViewController.h"
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_AddOrder_SelMeal;
}
namespace kova {
class NavigationItem;
}
class ItemOrder;
class QLabel;
struct DBStatement;

// Takes one set meal into the order (or edits one already in it): the number of sets, the
// replacements of default components, the optional components and their quantities, with the
// set price, the added price and their sum for one set. Nothing is written before OK; OK
// writes the head and one line per component in one transaction and closes with result 1.
// A save that fails leaves the order as it was, says why and keeps the screen open.
//
//   auto* s = new Server_AddOrder_SelMeal(102, this);
//   s->setCSetMealCode(code); s->setBModify(false); s->setISOLDID(-1); s->setItemOrder(order);
//   popupView(s);
class Server_AddOrder_SelMeal : public BaseViewController,
                                public SetMealDelegate,
                                public kova::TableViewDataSource,
                                public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit Server_AddOrder_SelMeal(QObject* parent = nullptr);
    Server_AddOrder_SelMeal(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_AddOrder_SelMeal() override;

    // Inputs, set before the screen is shown.
    QString cSetMealCode() const { return m_cSetMealCode; }
    void setCSetMealCode(const QString& code) { m_cSetMealCode = code; }
    bool bModify() const { return m_bModify; }
    void setBModify(bool modify) { m_bModify = modify; }
    int iSOLDID() const { return m_iSOLDID; }
    void setISOLDID(int id) { m_iSOLDID = id; }
    // The order book the rows go into (its order number and table); not owned.
    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* order) { m_itemOrder = order; }

    // Outlets.
    kova::NavigationItem* naItem() const { return m_naItem; }
    kova::TableView* tableSetMeal() const;
    QLabel* lblCount() const;
    QLabel* lblStdPr() const;
    QLabel* lblAddPrice() const;
    QLabel* lblAllPrice() const;
    QLabel* lblName() const;

    const SetMeal& setMeal() const { return m_setMeal; }
    int rowCount() const { return m_rowCount; }
    int sno() const { return m_sno; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    void btnOKClicked();
    void OnIncClick();
    void OnDecClick();
    void refreshPrice();

    // SetMealDelegate
    void defItemReplace(int index, const QString& itemCode) override;
    void defItemCancelReplace(int index) override;
    void optItemCountChange(int index, double newCount) override;
    void optItemSelect(int index, bool isSelected) override;

    // Table
    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    QString titleForHeaderInSection(kova::TableView* tableView, int section) override;
    int heightForHeaderInSection(kova::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    // Stores the set meal (replacing the edited group); false with the database's reason.
    bool saveSetMeal(QString* failure);
    // Removal of the stored group in the bound order: its details, then its rows.
    QList<DBStatement> removalOfGroup(int iSno) const;
    const QList<SetMealItem>& sectionItems(int section) const;

    std::unique_ptr<Ui::Server_AddOrder_SelMeal> ui;
    kova::NavigationItem* m_naItem = nullptr; // owned (child)
    QString m_cSetMealCode;
    bool m_bModify = false;
    int m_iSOLDID = -1;
    ItemOrder* m_itemOrder = nullptr;
    SetMeal m_setMeal;
    int m_rowCount = 2;
    int m_sno = 0;
};
