#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class DBHelper;
class ItemOrder;
class KOVASystem;

// Common base of the dish-setting panes. A pane is a view its owner loads from the pane's
// own layout (loadFromLayout), points at a line (iSOLDID, or IRVItemID for a reservation
// pane), adds to its container at the container's full size and refreshes once; at
// confirmation the owner asks it to save itself or reads its choices.
//
// A pane made with the plain constructor has no layout and no system object, so any query it
// would run has no database to go to.
class AddOrder_Info_Base : public QWidget {
    Q_OBJECT
public:
    explicit AddOrder_Info_Base(QWidget* parent = nullptr);
    ~AddOrder_Info_Base() override;

    // Makes a pane of class Pane from its layout: its widgets, then awakeFromNib().
    template <class Pane>
    static Pane* loadFromLayout(QWidget* parent = nullptr)
    {
        auto* pane = new Pane(parent);
        AddOrder_Info_Base* base = pane;
        base->setupLayout();
        base->awakeFromNib();
        return pane;
    }

    // Takes the system object; subclasses call the base first, then make their lists.
    virtual void awakeFromNib();
    virtual void save() {}
    virtual void refreshView() {}

    KOVASystem* kvSystem() const { return m_kvSystem; }
    // Not owned; set only by owners that need it.
    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* itemOrder) { m_itemOrder = itemOrder; }
    int iSOLDID() const { return m_iSOLDID; }
    void setISOLDID(int iSOLDID) { m_iSOLDID = iSOLDID; }
    int IRVItemID() const { return m_IRVItemID; }
    void setIRVItemID(int IRVItemID) { m_IRVItemID = IRVItemID; }

protected:
    // Builds the pane's widgets from its layout (subclasses: ui->setupUi(this)).
    virtual void setupLayout() {}
    // The data database, nullptr without a system object.
    DBHelper* db() const;
    // The line's stored choices of one detail type (cCode, cName) in the order they were
    // written; a reservation pane reads its dish row's details instead.
    virtual QList<QPair<QString, QString>> storedDetails(int type) const;

private:
    KOVASystem* m_kvSystem = nullptr;
    ItemOrder* m_itemOrder = nullptr;
    int m_iSOLDID = -1;
    int m_IRVItemID = -1;
};
