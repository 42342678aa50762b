#pragma once
#include "customer/panes/TemplatePage.h"
#include "customer/screens/Customer_MenuBase.h"
#include "customer/screens/ItemClass_Delegate.h"
#include "customer/screens/PageSelectorDelegate.h"
#include <memory>

namespace Ui {
class Customer_Template_Auto;
}

// The guests' menu of page templates: the dishes of the class chosen in the class picker fill
// the picture slots of the class's template, a page per template's worth of dishes. Pages turn
// with the buttons, swipes (push, page curl) or the page list; a touch on a dish puts it into
// the guest's order or takes it out (a set meal opens its choice screen), a pinch shows its big
// picture; "more" leads to the waiter-style menu and the waiter login.
class Customer_Template_Auto : public Customer_MenuBase, public PageSelectorDelegate, public ItemClass_Delegate {
    Q_OBJECT
public:
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 748;

    explicit Customer_Template_Auto(QObject* parent = nullptr);
    Customer_Template_Auto(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Customer_Template_Auto() override;

    void viewDidLoad() override;

    // State.
    QString classID() const { return m_classID; }
    QString cTempID() const { return m_cTempID; }
    int pageIndex() const { return m_pageIndex; }
    int pageCount() const { return m_pageCount; }
    int itemCount() const { return m_itemCount; }
    bool isCumClass() const { return m_isCumClass; }
    QWidget* itemView() const;
    QWidget* menuView() const;
    QWidget* bgView() const;

    // Page building.
    void setupMenu();
    void setupTemplate();
    void initPage();
    void setupItemImg();
    void setupMenuOption();
    void addLabel(const TemplateRow& row, int itemIndex);
    void addAction(const TemplateRow& row, int itemIndex);

    // Buttons.
    void btnPageIndexClicked();
    void btnLeftClicked() override;
    void btnRightClicked() override;
    // A swipe (kova::SwipeGestureRecognizer::Direction) on the page.
    void handleSwipeFrom(int direction);

    // Dishes.
    void pageAction(QAbstractButton* touchArea) { toggleTemplateDish(touchArea); }

    void itemClassSelected(const QString& classId, kova::PopoverController* popover) override;
    void PageAtIndex(int index, kova::PopoverController* container) override;

    // The big picture of a touch area's dish.
    void showItemPic(QAbstractButton* touchArea);
    // The bar comes back with the page.
    void didStopAnimation() override;

protected:
    void loadView() override;
    // A swipe that starts on a dish turns the page instead of touching the dish.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void orderReturned() override { initPage(); }

private:
    void turnPage(int newIndex, int transition, int durationMs);

    std::unique_ptr<Ui::Customer_Template_Auto> ui;
    QString m_classID;
    QString m_cTempID;
    int m_pageIndex = 0;
    int m_pageCount = 0;
    int m_itemCount = 0;
    bool m_isCumClass = false;
    QPoint m_pressAt; // where the finger went down on a dish, in screen coordinates
};
