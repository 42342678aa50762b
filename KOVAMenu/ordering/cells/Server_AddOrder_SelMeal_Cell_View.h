#pragma once
#include "platform/PopoverController.h"
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class Server_AddOrder_SelMeal_Cell_View;
}
namespace kova {
class ViewController;
}
class QLabel;
class QPushButton;
class QTextEdit;
class SetMealDelegate;

// One component of the set-meal choice, two to a row: picture, name, description, price,
// added price and quantity; a default component with replacements opens their list in a
// popover, an optional one is chosen and (where allowed) counted here. Every action is
// reported to the set-meal screen; the row cell fills the view (it reads nothing itself).
class Server_AddOrder_SelMeal_Cell_View : public QWidget, public kova::PopoverControllerDelegate {
    Q_OBJECT
public:
    explicit Server_AddOrder_SelMeal_Cell_View(QWidget* parent = nullptr);
    ~Server_AddOrder_SelMeal_Cell_View() override;

    SetMealDelegate* setMealDelegate() const { return m_setMealDelegate; }
    void setSetMealDelegate(SetMealDelegate* d) { m_setMealDelegate = d; }
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int i) { m_itemIndex = i; }
    QString cSetMealDTID() const { return m_cSetMealDTID; }
    void setCSetMealDTID(const QString& v) { m_cSetMealDTID = v; }
    QString cSetMealID() const { return m_cSetMealID; }
    void setCSetMealID(const QString& v) { m_cSetMealID = v; }
    QString cItemCode() const { return m_cItemCode; }
    void setCItemCode(const QString& v) { m_cItemCode = v; }
    QString cRepItemCode() const { return m_cRepItemCode; }
    void setCRepItemCode(const QString& v) { m_cRepItemCode = v; }
    int iRepCount() const { return m_iRepCount; }
    void setIRepCount(int v) { m_iRepCount = v; }

    // Outlets (the layout's widgets of those names).
    QWidget* viewDetails() const { return m_viewDetails; }
    QWidget* viewItem() const { return m_viewItem; }
    QLabel* imgItem() const { return m_imgItem; }
    QLabel* imgCanReplace() const { return m_imgCanReplace; }
    QLabel* lblcName() const { return m_lblcName; }
    QLabel* lblPrice() const { return m_lblPrice; }
    QLabel* lblCount() const { return m_lblCount; }
    QLabel* lblOptionAddPro() const { return m_lblOptionAddPro; }
    QTextEdit* txtItemDesc() const { return m_txtItemDesc; }
    QPushButton* btnSelect() const { return m_btnSelect; }
    QPushButton* btnDec() const { return m_btnDec; }
    QPushButton* btnInc() const { return m_btnInc; }
    // Captions that come and go with the value beside them.
    void setAddedPriceShown(bool shown);
    void setCountButtonsShown(bool shown);

    // x of the quantity label without and with the + and - buttons.
    virtual int countLabelX(bool withButtons) const { return withButtons ? 340 : 300; }

    // Actions.
    void btnItemReplace();
    void btnItemDetails() {}
    void btnIncClicked();
    void btnDecClicked();
    void btnItemSelected();

    // The replacement popover (at most one; a new one replaces the one still open).
    void setupNewPopoverControllerForViewController(kova::ViewController* vc);
    void popoverControllerDidDismissPopover(kova::PopoverController* popoverController) override;
    void handleDismissedPopoverController(kova::PopoverController* popoverController);
    kova::PopoverController* currentPopover() const { return m_currentPopover.get(); }

protected:
    // For the other layout: the subclass loads its own layout, then calls bindOutlets().
    struct OwnLayout {};
    Server_AddOrder_SelMeal_Cell_View(OwnLayout, QWidget* parent);
    void bindOutlets();
    // Sizes and shows the replacement popover from this view.
    virtual void presentReplacement(kova::PopoverController* popover);

private:
    void reportSelection();

    std::unique_ptr<Ui::Server_AddOrder_SelMeal_Cell_View> ui;
    std::unique_ptr<kova::PopoverController> m_currentPopover;
    SetMealDelegate* m_setMealDelegate = nullptr; // the screen; not owned
    int m_itemIndex = 0;
    QString m_cSetMealDTID;
    QString m_cSetMealID;
    QString m_cItemCode;
    QString m_cRepItemCode;
    int m_iRepCount = 0;

    QWidget* m_viewDetails = nullptr;
    QWidget* m_viewItem = nullptr;
    QLabel* m_imgItem = nullptr;
    QLabel* m_imgCanReplace = nullptr;
    QLabel* m_lblcName = nullptr;
    QLabel* m_lblPrice = nullptr;
    QLabel* m_lblCount = nullptr;
    QLabel* m_lblOptionAddPro = nullptr;
    QLabel* m_lblAddTitle = nullptr;
    QTextEdit* m_txtItemDesc = nullptr;
    QPushButton* m_btnSelect = nullptr;
    QPushButton* m_btnDec = nullptr;
    QPushButton* m_btnInc = nullptr;
};
