#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_AddOrder_SelMeal_Replace;
}
class SetMealDelegate;

// The dishes that may replace one default component of a set meal, shown in a popover from
// the component's view. The row of the dish filling the component now is marked and offers
// the component's own dish ("[原始]"), the way back. A tap reports to the set-meal screen at
// once and the list stays open; it writes nothing itself.
class Server_AddOrder_SelMeal_Replace : public BaseViewController,
                                        public kova::TableViewDataSource,
                                        public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit Server_AddOrder_SelMeal_Replace(QObject* parent = nullptr);
    ~Server_AddOrder_SelMeal_Replace() override;

    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index) { m_itemIndex = index; }
    SetMealDelegate* setMealDelegate() const { return m_setMealDelegate; }
    void setSetMealDelegate(SetMealDelegate* d) { m_setMealDelegate = d; }
    QString cSetMealDTID() const { return m_cSetMealDTID; }
    void setCSetMealDTID(const QString& v) { m_cSetMealDTID = v; }
    // The dish filling the component now.
    QString cItemCode() const { return m_cItemCode; }
    void setCItemCode(const QString& v) { m_cItemCode = v; }
    // The component's own dish.
    QString cRepItemCode() const { return m_cRepItemCode; }
    void setCRepItemCode(const QString& v) { m_cRepItemCode = v; }
    int iRepCount() const { return m_iRepCount; }
    void setIRepCount(int v) { m_iRepCount = v; }

    kova::TableView* tableView() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    template <class Cell> void fillRow(Cell* cell, int row);

    std::unique_ptr<Ui::Server_AddOrder_SelMeal_Replace> ui;
    int m_itemIndex = 0;
    SetMealDelegate* m_setMealDelegate = nullptr; // the set-meal screen; not owned
    QString m_cSetMealDTID;
    QString m_cItemCode;
    QString m_cRepItemCode;
    int m_iRepCount = 0;
    bool m_fourViews = false;
};
