#pragma once
#include "ordering/models/ItemBigClass.h"
#include "platform/PopoverController.h"
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <memory>

class ItemClass_Delegate;
class ItemClass_SmallClass;
class QAbstractButton;
namespace kova {
class NavigationBar;
class NavigationItem;
}
namespace Ui {
class ItemClass_View;
}

// The dish class picker of the template guest menus, shown in a popover: the big classes,
// and for the big class touched its small classes (pushed in from the right, with a back
// button). A touched small class goes to the delegate with the popover; the picker never
// closes itself. Made once by its owner and kept, so a reopened popover shows the list that
// was on show when it closed. ItemClass_Def and ItemClass_Cum choose the class tree.
class ItemClass_View : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    ~ItemClass_View() override;

    static const QString& bigClassTitle(); // "菜品大类"
    static const QString& backTitle();     // "返回大类"
    static constexpr int PopoverWidth = 300;
    static constexpr int PopoverHeight = 500;

    ItemClass_Delegate* deletate() const { return m_deletate; }
    void setDeletate(ItemClass_Delegate* delegate);
    kova::PopoverController* container() const { return m_container; }
    // Handed over before each presentation; the small-class list puts it into its reports.
    void setContainer(kova::PopoverController* container);

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    kova::TableView* tabView() const;
    QWidget* viewBg() const;
    kova::NavigationBar* naBar() const;
    kova::NavigationItem* navItem() const;
    ItemClass_SmallClass* itemClass_SmallClass() const { return m_smallClass; }
    const QList<ItemBigClass>& bigClassArray() const { return m_bigClassArray; }
    bool showsSmallClasses() const;

    void initSmallClassView();
    void initBigClass();
    // The name button of a big-class row (its "tag" property is the row).
    void selectBigClass(QAbstractButton* button);
    void backToBigClass();

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    // classTable: the fixed class tree of the subclass.
    ItemClass_View(const QString& classTable, QObject* parent);
    void setupLayout(QWidget* view) override;
    virtual ItemClass_SmallClass* makeSmallClassView(QWidget* parent) = 0;

private:
    std::unique_ptr<Ui::ItemClass_View> ui;
    const QString m_classTable;
    ItemClass_Delegate* m_deletate = nullptr; // not owned
    QPointer<kova::PopoverController> m_container;
    ItemClass_SmallClass* m_smallClass = nullptr; // child of viewBg
    QList<ItemBigClass> m_bigClassArray;
};
