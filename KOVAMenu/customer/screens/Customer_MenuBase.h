#pragma once
#include "customer/screens/Customer_MoreOption_Delegate.h"
#include "platform/ScrollView.h"
#include "ui/base/BaseViewController.h"
#include "ui/login/LoginDelegate.h"
#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <memory>

class Customer_MoreOption;
class DishPictureZoom;
class ItemClass_Delegate;
class ItemClass_View;
class ItemOrder;

// What the guest menus share: the guest's own order book, the bar (back, my order, more, the
// restaurant's name), the guest's order and the waiter-style menu opened over the menu, the
// "more" popover with the waiter login, the order book's rebinding when an opened screen
// returns, the class picker and the dish touch of the template menus, and a dish's big picture.
class Customer_MenuBase : public BaseViewController,
                          public ControllerReturnDelegate,
                          public Customer_MoreOption_Delegate,
                          public LoginDelegate {
    Q_OBJECT
public:
    // Request codes of the screens opened from a guest menu.
    enum { ReqMyOrder = 100, ReqClassOrder = 101, ReqSelMeal = 102 };

    explicit Customer_MenuBase(QObject* parent = nullptr);
    Customer_MenuBase(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Customer_MenuBase() override;

    // Makes the order book and names the restaurant in the bar; subclasses call it first.
    void viewDidLoad() override;
    // The guest menus stand in landscape.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    ItemOrder* itemOrder() const { return m_itemOrder.get(); }
    // The options kept across popovers (see keepMoreOptions); null where they are made afresh.
    Customer_MoreOption* moreOption() const { return m_moreOption; }
    // The kept class picker (see keepClassPicker); null where there is none.
    ItemClass_View* itemClass_View() const { return m_itemClass_View; }

    // The guest's order ("Server_Add_Order_Details" in guest mode) over the menu.
    void btnMyOrderClicked();
    // The "more" options in a popover under the bar's button.
    void btnMoreClicked();
    // The waiter-style menu ("Server_AddOrder" in guest mode) over the menu.
    void openClassOrder();
    // The waiter login sheet.
    void serverLogin();
    // The class picker in a popover under the bar's class button.
    void btnItemClassClicked();
    // The bar's page buttons.
    virtual void btnLeftClicked() {}
    virtual void btnRightClicked() {}

    // 1 the waiter-style menu, 2 the waiter login.
    void optionSelected(int option, kova::PopoverController* popover) override;
    void ServerLoginSucess(Login* login) override;
    void DemoLoginSucess(Login* login) override;
    // Rebinds the order book (rebindOrder), then redraws (orderReturned).
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;

    // Big picture (see setupBigPicture).
    bool bigPictureShown() const;
    void hideBigImageView();
    // Once it has shrunk back.
    virtual void didStopAnimation();
    QWidget* viewForZoomingInScrollView(kova::ScrollView* scrollView);
    void scrollViewDidZoom(kova::ScrollView* scrollView);
    void scrollViewDidEndZooming(double scale);

protected:
    // Builds the screen's layout into its view and wires the bar's buttons it has.
    template <class UiT> void loadUi(UiT& ui)
    {
        auto* view = new QWidget();
        ui.setupUi(view);
        setView(view);
        m_navTitle = ui.navTitle;
        connect(ui.btnBack, &QAbstractButton::clicked, this, [this] { CloseView(); });
        connect(ui.btnMyOrder, &QAbstractButton::clicked, this, [this] { btnMyOrderClicked(); });
        if constexpr (requires { ui.btnMore; }) {
            m_btnMore = ui.btnMore;
            connect(ui.btnMore, &QAbstractButton::clicked, this, [this] { btnMoreClicked(); });
        }
        if constexpr (requires { ui.btnItemClass; }) {
            m_btnItemClass = ui.btnItemClass;
            connect(ui.btnItemClass, &QAbstractButton::clicked, this, [this] { btnItemClassClicked(); });
        }
        if constexpr (requires { ui.btnLeft; ui.btnRight; }) {
            connect(ui.btnLeft, &QAbstractButton::clicked, this, [this] { btnLeftClicked(); });
            connect(ui.btnRight, &QAbstractButton::clicked, this, [this] { btnRightClicked(); });
        }
    }
    // The big picture over the page area (bgView) of the layout; a tap shrinks it.
    template <class UiT> void setupBigPicture(UiT& ui)
    {
        ui.topBarView->raise();
        ui.viewItemPic->raise();
        m_viewItemPic = ui.viewItemPic;
        makeBigPicture(ui.viewItemPic, ui.itemScrollView, ui.imgItemPic, ui.bgView);
    }
    DishPictureZoom* bigPicture() const { return m_bigPicture; }
    // The dish's big picture growing out of frame, unless one is shown.
    void showDishPicture(const QString& cItemID, const QRect& frame);

    // Shows one options content again and again (a child of this screen) instead of a fresh
    // one from the screen factory at every touch of "more".
    void keepMoreOptions();
    // Makes the class picker of the custom (or the standard) class tree, kept across popovers.
    // Loading it reports its first small class to delegate.
    void keepClassPicker(bool custom, ItemClass_Delegate* delegate);
    // Called before the guest's order or the waiter-style menu opens.
    virtual void rememberPage() {}
    // Option 1 of "more"; opens the waiter-style menu.
    virtual void waiterStyleMenu() { openClassOrder(); }
    // The waiter screen a login opens over the menu.
    virtual QString waiterMainScreen() const { return QStringLiteral("Server_Main"); }
    // A new order number for the next guest's order.
    virtual void rebindOrder(const QVariantMap& data);
    // The pages shown again from the order book after an opened screen returned.
    virtual void orderReturned() = 0;

    // Dismisses and gives up the current popover.
    void dropPopover();
    // Sets the login mode and opens the waiter screen once the sheet is gone.
    void openServerMain(Login* login, int loginMode);
    // Presents vc full screen over this menu.
    void popupFullScreen(kova::ViewController* vc);
    // A template dish's touch: out of the order when in it, a set meal's choice screen, else in.
    void toggleTemplateDish(QAbstractButton* touchArea);
    // Shows or hides the ordered mark with a flip.
    static void flipMark(QWidget* mark, bool show);
    QString dishCode(const QString& cItemID);
    // "错误": the dish is not in the dish table.
    static void showMissingDish(const QString& cItemID);
    // A picture of the menu's library (the demo bundle's in demo mode).
    QPixmap subImage(const QString& name);

    std::unique_ptr<ItemOrder> m_itemOrder;

private:
    void makeBigPicture(QWidget* overlay, kova::ScrollView* scrollView, QLabel* picture, QWidget* page);

    Customer_MoreOption* m_moreOption = nullptr;  // kept popover content, a child of this screen
    ItemClass_View* m_itemClass_View = nullptr;   // the same
    DishPictureZoom* m_bigPicture = nullptr;      // child of this screen
    QLabel* m_navTitle = nullptr;
    QAbstractButton* m_btnMore = nullptr;
    QAbstractButton* m_btnItemClass = nullptr;
    QWidget* m_viewItemPic = nullptr;
};
