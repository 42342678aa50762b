#pragma once
#include "customer/panes/PagesViewDataSource.h"
#include "customer/panes/TemplatePage.h"
#include "customer/screens/Customer_MoreOption_Delegate.h"
#include "customer/screens/ItemClass_Delegate.h"
#include "customer/screens/PageSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include "ui/login/LoginDelegate.h"
#include <memory>

class Customer_MoreOption;
class ItemClass_View;
class ItemOrder;
class PagesView;
class QAbstractButton;
namespace Ui {
class Custom_Template_Auto;
}

// The earlier template menu: the dishes of the chosen class on the class's page template, each
// page drawn whole and swiped in a paging view. Dish touches, my order, "more" and the waiter
// login work as in the template guest menu.
class Custom_Template_Auto : public BaseViewController,
                             public PagesViewDataSource,
                             public PageSelectorDelegate,
                             public ControllerReturnDelegate,
                             public ItemClass_Delegate,
                             public Customer_MoreOption_Delegate,
                             public LoginDelegate {
    Q_OBJECT
public:
    enum { ReqMyOrder = 100, ReqClassOrder = 101, ReqSelMeal = 102 };
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 748;

    explicit Custom_Template_Auto(QObject* parent = nullptr);
    Custom_Template_Auto(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Custom_Template_Auto() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    QString classID() const { return m_classID; }
    bool isCumClass() const { return m_isCumClass; }
    ItemOrder* itemOrder() const { return m_itemOrder.get(); }
    ItemClass_View* itemClass_View() const { return m_itemClass_View; }
    Customer_MoreOption* moreOption() const { return m_moreOption; }
    PagesView* pageView() const { return m_pageView; }

    // Pages.
    QString templateID();
    int itemCountInTemplate(const QString& tpid);
    void initPages();
    void initPage() {}
    QString pageIDAtIndex(int index) override;
    void pageIndexChanged(int index) override;
    void setupEventView(MenuView* view) override;
    QWidget* viewAtIndex(int index) override;
    void setupItemImg(int page, QWidget* menuView, const QString& cTempID);
    void setupTemplateImg(QWidget* menuView, const QString& cTempID);
    void setupTemplateDetails(int page, QWidget* menuView, const QString& cTempID);
    void addLabel(const TemplateRow& row, QWidget* menuView, int itemIndex);
    void addAction(const TemplateRow& row, QWidget* menuView, int itemIndex);
    QPixmap subImage(const QString& name);

    // Buttons.
    void btnItemClassClicked();
    void btnMyOrderClicked();
    void btnMoreClicked();
    void btnPageIndexClicked();
    void btnLeftClicked();
    void btnRightClicked();

    void pageAction(QAbstractButton* touchArea);

    void itemClassSelected(const QString& classId, kova::PopoverController* popover) override;
    void PageAtIndex(int index, kova::PopoverController* container) override;
    void optionSelected(int option, kova::PopoverController* popover) override;
    void ServerLoginSucess(Login* login) override;
    void DemoLoginSucess(Login* login) override;
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;

protected:
    void loadView() override;

private:
    int pageOfId(const QString& pageId) const;
    int slotsPerPage() const;
    void dropPopover();
    void scrollToPage(int index);
    void flipMark(QWidget* mark, bool show);
    void openServerMain(Login* login);
    QString dishCode(const QString& cItemID);

    std::unique_ptr<Ui::Custom_Template_Auto> ui;
    std::unique_ptr<ItemOrder> m_itemOrder;
    PagesView* m_pageView = nullptr;             // child of bgView
    ItemClass_View* m_itemClass_View = nullptr;  // kept popover content
    Customer_MoreOption* m_moreOption = nullptr; // the same
    QString m_classID;
    QString m_cTempID;  // template of the pages on show
    int m_slots = 0;    // its picture slots
    bool m_isCumClass = false;
    int m_generation = 0;
};
