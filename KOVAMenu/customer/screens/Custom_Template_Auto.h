#pragma once
#include "customer/panes/ViewPagesSource.h"
#include "customer/panes/TemplatePage.h"
#include "customer/screens/Customer_MenuBase.h"
#include "customer/screens/ItemClass_Delegate.h"
#include "customer/screens/PageSelectorDelegate.h"
#include <memory>

class PagesView;
namespace Ui {
class Custom_Template_Auto;
}

// The earlier template menu: the dishes of the chosen class on the class's page template, each
// page drawn whole and swiped in a paging view. Dish touches, my order, "more" and the waiter
// login work as in the template guest menu.
class Custom_Template_Auto : public Customer_MenuBase,
                             public ViewPagesSource,
                             public PageSelectorDelegate,
                             public ItemClass_Delegate {
    Q_OBJECT
public:
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 748;

    explicit Custom_Template_Auto(QObject* parent = nullptr);
    Custom_Template_Auto(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Custom_Template_Auto() override;

    void viewDidLoad() override;

    QString classID() const { return m_classID; }
    bool isCumClass() const { return m_isCumClass; }
    PagesView* pageView() const { return m_pageView; }

    // Pages.
    QString templateID();
    int itemCountInTemplate(const QString& tpid);
    void initPages();
    void initPage() {}
    void pageIndexChanged(int index) override;
    QWidget* viewAtIndex(int index) override;
    void setupItemImg(int page, QWidget* menuView, const QString& cTempID);
    void setupTemplateImg(QWidget* menuView, const QString& cTempID);
    void setupTemplateDetails(int page, QWidget* menuView, const QString& cTempID);
    void addLabel(const TemplateRow& row, QWidget* menuView, int itemIndex);
    void addAction(const TemplateRow& row, QWidget* menuView, int itemIndex);

    // Buttons.
    void btnPageIndexClicked();
    // The page before (after); from the first (last) page round to the last (first).
    void btnLeftClicked() override;
    void btnRightClicked() override;

    void pageAction(QAbstractButton* touchArea) { toggleTemplateDish(touchArea); }

    void itemClassSelected(const QString& classId, kova::PopoverController* popover) override;
    void PageAtIndex(int index, kova::PopoverController* container) override;

protected:
    int viewPageCount() const override;
    QRect pageFrame(const MenuView* view) const override;
    void loadView() override;
    // Lays the pages out again, on the page the guest was on.
    void orderReturned() override;

private:
    int slotsPerPage() const;
    void scrollToPage(int index);

    std::unique_ptr<Ui::Custom_Template_Auto> ui;
    PagesView* m_pageView = nullptr; // child of bgView
    QString m_classID;
    QString m_cTempID;  // template of the pages on show
    int m_slots = 0;    // its picture slots
    bool m_isCumClass = false;
};
