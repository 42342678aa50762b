#pragma once
#include "ordering/models/ItemBigClass.h"
#include "platform/PopoverController.h"
#include "platform/TableView.h"
#include <QPointer>
#include <QWidget>

class ItemClass_Delegate;
class KOVASystem;
class QAbstractButton;
namespace kova {
class PopoverController;
}

// The small-class list of a class picker: the small classes of one big class in code order.
// The first small class loaded in the life of the list is reported at once, without a touch,
// so that a guest menu has a class to show as soon as its picker loads.
class ItemClass_SmallClass : public QWidget, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    kova::TableView* tabView() const { return m_tabView; }
    ItemClass_Delegate* deletate() const { return m_deletate; }
    void setDeletate(ItemClass_Delegate* delegate) { m_deletate = delegate; }
    kova::PopoverController* container() const { return m_container; }
    void setContainer(kova::PopoverController* container) { m_container = container; }
    const QList<ItemBigClass>& smallClassAray() const { return m_smallClassAray; }
    QString smallClassID() const { return m_smallClassID; }

    // Fills the list with the small classes of that big class and redraws it.
    void reloadData(const QString& bigClassId);
    // The name button of a row (its "tag" property is the row) reports that row's class.
    void selectSmallClass(QAbstractButton* button);

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    // classTable: the class tree read (a fixed table name of the subclass, never outside input).
    ItemClass_SmallClass(const QString& classTable, bool rowTapReports, QWidget* parent);

private:
    void report(int row);

    const QString m_classTable;
    const bool m_rowTapReports;
    kova::TableView* m_tabView;
    KOVASystem* m_kvSystem;
    ItemClass_Delegate* m_deletate = nullptr; // not owned
    QPointer<kova::PopoverController> m_container;
    QList<ItemBigClass> m_smallClassAray;
    QString m_smallClassID;
};
