/*
 * Runs what the guest menus have in common around one order book, made in viewDidLoad and owned by
 * the menu. Buttons of the bar open other screens or popovers, and a dish's touch changes the
 * order book directly or through the set meal choice screen. When an opened screen returns,
 * controllerReturn first rebinds the order book and then has the subclass draw its pages from it.
 * The "more" popover leads through optionSelected to the waiter-style menu or to the login, whose
 * success sets the login mode and opens the waiter screen.
 */
#include "customer/screens/Customer_MenuBase.h"
#include "customer/panes/DishPictureZoom.h"
#include "customer/panes/TemplatePage.h"
#include "customer/screens/Customer_MoreOption.h"
#include "customer/screens/ItemClass_Cum.h"
#include "customer/screens/ItemClass_Def.h"
#include "link/transfer/ImageCaches.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "platform/AlertView.h"
#include "platform/GestureRecognizer.h"
#include "platform/PopoverController.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include <QFile>

namespace {
constexpr int kFlipMs = 500;
const QSize kMoreSize(200, 300);
const QRect kBarButtonRect(0, 0, 60, 40);
} // namespace

Customer_MenuBase::Customer_MenuBase(QObject* parent) : BaseViewController(parent) {}

Customer_MenuBase::Customer_MenuBase(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
}

Customer_MenuBase::~Customer_MenuBase() = default;

bool Customer_MenuBase::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void Customer_MenuBase::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    KOVASystem* sys = kvSystem();
    // The order book exists from here on; btnMyOrderClicked and controllerReturn use it without a
    // check, so neither may run before the view has loaded.
    m_itemOrder = std::make_unique<ItemOrder>(sys);
    if (m_navTitle)
        m_navTitle->setText(sys ? sys->corpName() : QString());
}

void Customer_MenuBase::popupFullScreen(kova::ViewController* vc)
{
    vc->setModalPresentationStyle(kova::ViewController::FullScreen);
    popupView(vc);
}

// ---- screens opened over the menu -------------------------------------------------------------

void Customer_MenuBase::btnMyOrderClicked()
{
    // The page is remembered before anything opens, so that a subclass can go back to it in
    // orderReturned.
    rememberPage();
    LauncherScreenRequest r;
    r.requestCode = ReqMyOrder;
    r.controllerReturnDelegate = this;
    r.opener = this;
    r.inputs.insert(QStringLiteral("mode"), 2);
    // The guest's own order, which a return may have bound to a stored one.
    r.inputs.insert(QStringLiteral("OrderNO"), m_itemOrder->OrderNO());
    // The factory may give null, in which case the menu simply stays as it is.
    if (kova::ViewController* vc = LauncherScreenFactory::make(QStringLiteral("Server_Add_Order_Details"), r))
        popupFullScreen(vc);
}

void Customer_MenuBase::openClassOrder()
{
    // Works like btnMyOrderClicked but passes no order number to the opened screen.
    rememberPage();
    LauncherScreenRequest r;
    r.requestCode = ReqClassOrder;
    r.controllerReturnDelegate = this;
    r.opener = this;
    r.inputs.insert(QStringLiteral("mode"), 2);
    if (kova::ViewController* vc = LauncherScreenFactory::make(QStringLiteral("Server_AddOrder"), r))
        popupFullScreen(vc);
}

void Customer_MenuBase::controllerReturn(int, int, const QVariantMap& data)
{
    // The codes are ignored, so each returning screen is handled alike. Rebinding comes first
    // because orderReturned draws from the order book as it then stands.
    rebindOrder(data);
    orderReturned();
}

void Customer_MenuBase::rebindOrder(const QVariantMap&) { m_itemOrder->newOrderNO(); }

// ---- more options and login -----------------------------------------------------------------

void Customer_MenuBase::keepMoreOptions()
{
    // Once m_moreOption is set, btnMoreClicked takes its first branch and presents this same
    // content at each touch.
    m_moreOption = new Customer_MoreOption();
    keepPopoverContent(m_moreOption);
    m_moreOption->setDeletage(this);
}

void Customer_MenuBase::btnMoreClicked()
{
    if (m_moreOption) {
        // The content is kept but its popover is not, so the container is set again at each
        // showing.
        m_moreOption->setContainer(presentInPopover(m_moreOption, kMoreSize, kBarButtonRect, m_btnMore));
        return;
    }
    LauncherScreenRequest r;
    r.opener = this;
    kova::ViewController* more = LauncherScreenFactory::make(QStringLiteral("Customer_MoreOption"), r);
    if (!more)
        return;
    // This sets up currentPopover, which the lines below use for the container, the size and the
    // showing.
    setupNewPopoverControllerForViewController(more);
    if (auto* options = qobject_cast<Customer_MoreOption*>(more))
        options->setContainer(currentPopover.get());
    currentPopover->setPopoverContentSize(kMoreSize);
    currentPopover->presentPopoverFromRect(kBarButtonRect, m_btnMore, kova::PopoverArrowDirectionUp, true);
}

void Customer_MenuBase::keepClassPicker(bool custom, ItemClass_Delegate* delegate)
{
    if (custom)
        m_itemClass_View = new ItemClass_Cum();
    else
        m_itemClass_View = new ItemClass_Def();
    keepPopoverContent(m_itemClass_View);
    // The delegate is set before view() is asked for, since loading the picker reports its first
    // small class to it. The view then stays hidden until btnItemClassClicked shows it.
    m_itemClass_View->setDeletate(delegate);
    m_itemClass_View->view()->hide();
}

void Customer_MenuBase::btnItemClassClicked()
{
    if (!m_itemClass_View)
        return;
    m_itemClass_View->view()->show();
    m_itemClass_View->setContainer(presentInPopover(m_itemClass_View, QSize(ItemClass_View::PopoverWidth, ItemClass_View::PopoverHeight),
                                                    kBarButtonRect, m_btnItemClass));
}

void Customer_MenuBase::dropPopover()
{
    if (!currentPopover)
        return;
    currentPopover->dismissPopoverAnimated(true);
    // The dismissal is handled here by hand, so that the menu gives the popover up at once and the
    // next one starts afresh.
    handleDismissedPopoverController(currentPopover.get());
}

void Customer_MenuBase::optionSelected(int option, kova::PopoverController*)
{
    // The popover goes first, so that the next screen is not opened while it still stands over the
    // menu. An option other than 1 or 2 just closes it.
    dropPopover();
    if (option == 1)
        waiterStyleMenu();
    else if (option == 2)
        serverLogin();
}

void Customer_MenuBase::serverLogin()
{
    auto* login = new Login();
    login->setDelegate(this);
    login->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(login);
    Login::fitSheet(login);
}

void Customer_MenuBase::ServerLoginSucess(Login* login) { openServerMain(login, KOVASystem::LoginWaiter); }

void Customer_MenuBase::DemoLoginSucess(Login* login) { openServerMain(login, KOVASystem::LoginDemo); }

void Customer_MenuBase::openServerMain(Login* login, int loginMode)
{
    // The mode is set before the factory makes the waiter screen, so that the screen finds it
    // already in place.
    if (kvSystem())
        kvSystem()->setLoginMode(loginMode);
    // The request and the screen's name are copied into the callback below, because it may run
    // after this method has returned. Without a login sheet there is nothing to wait for and it
    // runs directly.
    LauncherScreenRequest r;
    r.opener = this;
    // The sheet goes first; the waiter screen then stands over the guest menu.
    auto present = [this, r, name = waiterMainScreen()] {
        if (kova::ViewController* main = LauncherScreenFactory::make(name, r))
            popupFullScreen(main);
    };
    if (login)
        login->dismissViewControllerAnimated(false, present);
    else
        present();
}

// ---- dishes -------------------------------------------------------------------------------

QString Customer_MenuBase::dishCode(const QString& cItemID)
{
    // An empty result means that there is no database or no such dish; toggleTemplateDish stops on
    // it.
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return QString();
    DBResultSet rs = db->queryData(QStringLiteral("SELECT cCode FROM KVB_Item WHERE cItemID = ? LIMIT 1"), {cItemID});
    return rs.next() ? rs.stringValue(0) : QString();
}

void Customer_MenuBase::showMissingDish(const QString& cItemID)
{
    kova::AlertView::showMessage(QStringLiteral("错误"), QStringLiteral("菜品档案维护不正确,找不到菜品ID[%1]!").arg(cItemID),
                                 QStringLiteral("确定"));
}

// Gives a null pixmap when the name is empty or the file does not exist. The login mode is read at
// each call, so a picture asked for after a change of mode comes from the other library.
QPixmap Customer_MenuBase::subImage(const QString& name)
{
    if (name.isEmpty())
        return QPixmap();
    // The name comes from the menu file: the path helpers map it to a safe file name.
    const bool demo = kvSystem() && kvSystem()->LoginMode() == KOVASystem::LoginDemo;
    const QString path = demo ? ImageCaches::demoMenuResPath(name) : ImageCaches::menuResPath(name);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

void Customer_MenuBase::flipMark(QWidget* mark, bool show)
{
    if (!mark)
        return;
    // The visibility changes inside the transition's block, so the flip runs from the old state of
    // the mark to the new one.
    kova::transitionView(mark, kova::TransitionType::FlipFromLeft, kFlipMs, [mark, show] { mark->setVisible(show); });
}

void Customer_MenuBase::toggleTemplateDish(QAbstractButton* touchArea)
{
    if (!touchArea || !m_itemOrder)
        return;
    // The touch area carries the dish's ID as a property. The checks run in a fixed order: an
    // unknown dish is reported, a dish in the order is taken out, a set meal goes to its choice
    // screen, and what is left is added.
    const QString id = touchArea->property(TemplatePage::ItemIdProperty).toString();
    if (!m_itemOrder->checkItemExist(id)) {
        showMissingDish(id);
        return;
    }
    QWidget* mark = TemplatePage::markOf(touchArea);
    // This comes before the set meal check, so touching an ordered set meal removes it instead of
    // opening the choice screen again.
    if (m_itemOrder->existsItemByID(id)) {
        m_itemOrder->deleteItemByID(id);
        flipMark(mark, false);
        return;
    }
    if (m_itemOrder->itemSetMealFlgByID(id) != 0) {
        const QString code = dishCode(id);
        if (code.isEmpty())
            return;
        // The pages are drawn again from the order when the choice screen closes.
        auto* vc = new Server_AddOrder_SelMeal(ReqSelMeal, this);
        vc->setBModify(m_itemOrder->existsItemByID(id));
        vc->setISOLDID(m_itemOrder->itemSOLDIDByID(id));
        vc->setCSetMealCode(code);
        // The choice screen gets a plain pointer to the order book; this menu keeps owning it and
        // has to outlive the screen's use of it.
        vc->setItemOrder(m_itemOrder.get());
        popupFullScreen(vc);
        return;
    }
    m_itemOrder->addItemByID(id);
    flipMark(mark, true);
}

// ---- big picture --------------------------------------------------------------------------

void Customer_MenuBase::makeBigPicture(QWidget* overlay, kova::ScrollView* scrollView, QLabel* picture, QWidget* page)
{
    m_bigPicture = new DishPictureZoom(overlay, scrollView, picture, page, this);
    // The recognizer belongs to the picture and goes with it; the zoom helper above belongs to
    // this screen.
    auto* tap = new kova::TapGestureRecognizer(picture);
    connect(tap, &kova::GestureRecognizer::recognized, this, [this] { hideBigImageView(); });
}

bool Customer_MenuBase::bigPictureShown() const { return m_bigPicture && m_bigPicture->isShown(); }

void Customer_MenuBase::showDishPicture(const QString& cItemID, const QRect& frame)
{
    // A second touch while a picture is up is ignored, so the picture keeps the frame it grew
    // from. Nothing happens either when the menu has not set up a big picture.
    if (!m_bigPicture || bigPictureShown())
        return;
    m_bigPicture->show(DishPictureZoom::picturePath(kvSystem(), dishCode(cItemID)), frame);
}

void Customer_MenuBase::hideBigImageView()
{
    if (m_bigPicture)
        m_bigPicture->hide();
}

void Customer_MenuBase::didStopAnimation()
{
    // The overlay is hidden here and not in hideBigImageView, so that it stays visible while the
    // picture shrinks.
    if (m_viewItemPic)
        m_viewItemPic->hide();
}

QWidget* Customer_MenuBase::viewForZoomingInScrollView(kova::ScrollView* scrollView)
{
    // Without a big picture there is no view to zoom, and null says so.
    return m_bigPicture ? m_bigPicture->viewForZoomingInScrollView(scrollView) : nullptr;
}

void Customer_MenuBase::scrollViewDidZoom(kova::ScrollView* scrollView)
{
    if (m_bigPicture)
        m_bigPicture->scrollViewDidZoom(scrollView);
}

void Customer_MenuBase::scrollViewDidEndZooming(double scale)
{
    if (m_bigPicture)
        m_bigPicture->didEndZooming(scale);
}
