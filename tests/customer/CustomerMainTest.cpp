// The guest menu of designed pages on the demo menu: the overlay built from the page design,
// each hot spot's action, the order toggle table, set meals and banquets, class jumps and
// the paging states for both class-select settings, the big picture, the returns from the
// screens it opens; with screenshots of a designed page and of its hot spots.
#include "customer/GuestMenuFixture.h"
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "customer/screens/Customer_Main.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "ordering/screens/Server_Add_Order_Details.h"
#include "platform/GestureRecognizer.h"
#include "platform/Paths.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kova::test {
namespace {

// The screens of other helpers and subsystems stand in as empty screens that record how they
// were opened.
class CustomerMainTest : public GuestMenuTest<Customer_Main> {
protected:
    CustomerMainTest()
        : GuestMenuTest({"Server_Add_Order_Details", "Server_AddOrder", "Customer_Main_MPPlayer", "ServerMainViewController",
                         "Customer_MoreOption"})
    {
    }
    void SetUp() override
    {
        GuestMenuTest::SetUp();
        sys()->w_PointName(QStringLiteral("A08 雅间"));
    }
    MenuView* current() const { return screen->pageView()->currentMenuView(); }
    QList<QPushButton*> hotSpots() const
    {
        QWidget* o = current()->overlay();
        return o ? o->findChildren<QPushButton*>(QStringLiteral("hotSpot"), Qt::FindDirectChildrenOnly) : QList<QPushButton*>();
    }
    QList<QLabel*> labels() const
    {
        QWidget* o = current()->overlay();
        return o ? o->findChildren<QLabel*>(QStringLiteral("pageLabel"), Qt::FindDirectChildrenOnly) : QList<QLabel*>();
    }
    QPushButton* hotSpot(int tag, const QString& cData = QString()) const
    {
        for (QPushButton* b : hotSpots())
            if (b->property("tag").toInt() == tag && (cData.isEmpty() || b->property("cData").toString() == cData))
                return b;
        return nullptr;
    }
    QWidget* marker(QPushButton* b) const { return b ? b->findChild<QWidget*>(QStringLiteral("orderedMarker")) : nullptr; }
    void goToPage(const QString& cGuid)
    {
        const int count = screen->pageView()->pageCount();
        for (int i = 0; i < count; ++i)
            if (screen->pageIDAtIndex(i) == cGuid) {
                screen->pageView()->selectPage(i, false);
                settle();
                return;
            }
        ADD_FAILURE() << "no page " << cGuid.toStdString();
    }
    int lines(const QString& code) const
    {
        return scalar(data(), "SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ? AND cCode = ?", {screen->itemOrder()->OrderNO(), code})
            .toInt();
    }
};

TEST_F(CustomerMainTest, OpensOnTheFirstMenuPageWithItsHotSpotsInAscendingKind)
{
    open();
    EXPECT_EQ(screen->pageType(), 2);
    EXPECT_EQ(screen->filter(), Customer_Main::allPages());
    EXPECT_EQ(screen->pageView()->pageCount(), scalar(menu(), "SELECT COUNT(*) FROM KMK_Page WHERE iType = 2").toInt());
    EXPECT_EQ(current()->menuID(), "PG_HOME");
    EXPECT_EQ(ui.text("btnPageIndexSelector"), QStringLiteral("1 / %1 ").arg(screen->pageView()->pageCount()));
    EXPECT_EQ(ui.text("navTitle"), sys()->corpName());
    saveScreenshot(QStringLiteral("home-page"));
    // One hot spot per design row, in ascending kind, each with its row's payload and frame.
    DBResultSet rs = menu()->queryData(
        "SELECT iOpeType, cData, iPosX, iPosY, iPosW, iPosH FROM KMK_ShapeInfo WHERE cPageGuid = 'PG_HOME' AND iActionOrLabel = 0 "
        "ORDER BY iOpeType");
    QList<QPushButton*> spots = hotSpots();
    int i = 0;
    while (rs.next()) {
        ASSERT_LT(i, spots.size());
        EXPECT_EQ(spots[i]->property("tag").toInt(), rs.intValue(0));
        EXPECT_EQ(spots[i]->property("cData").toString(), rs.stringValue(1));
        EXPECT_EQ(spots[i]->geometry(), QRect(rs.intValue(2), rs.intValue(3), rs.intValue(4), rs.intValue(5)));
        ++i;
    }
    EXPECT_EQ(i, spots.size());
    // Later kinds lie on top: the stacking follows the order.
    for (int k = 1; k < spots.size(); ++k)
        EXPECT_LE(spots[k - 1]->property("tag").toInt(), spots[k]->property("tag").toInt());
    // The table name label.
    ASSERT_EQ(labels().size(), 1);
    EXPECT_EQ(labels()[0]->text(), "A08 雅间");
    // The neighbours got their own overlays when the pages came to rest.
    EXPECT_NE(screen->pageView()->nextMenuView()->overlay(), nullptr);
    // A touch on a class button of the home page jumps to that class's first menu page.
    sys()->w_ClassSelectType(true);
    QPushButton* jump = hotSpot(Customer_Main::ActClassJump, "C1002");
    ASSERT_NE(jump, nullptr);
    ASSERT_TRUE(ui.tapWidget(jump));
    settle();
    EXPECT_EQ(current()->menuID(), "PG_1002_1");
    EXPECT_NE(current()->overlay(), nullptr);
}

TEST_F(CustomerMainTest, DishPageLabelsTakeTextFontAndColourFromTheDesign)
{
    struct Case {
        bool unit;
        QString price;
    } cases[] = {{false, QString()}, {true, QString()}};
    const QString stored = scalar(data(), "SELECT mStdPr FROM KVB_Item WHERE cItemID = 'I0001'");
    const QString unit = scalar(data(), "SELECT cUnitName FROM KVB_Item WHERE cItemID = 'I0001'");
    cases[0].price = stored;
    cases[1].price = stored + "/" + unit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit ? "unit shown" : "price alone");
        sys()->w_ShowUnitInMenu(c.unit);
        if (!screen)
            open();
        goToPage("PG_1001_1");
        screen->pageView()->reloadEventView();
        QLabel* name = nullptr;
        QLabel* price = nullptr;
        for (QLabel* l : labels()) {
            if (l->property("cData").toString() != "I0001")
                continue;
            (l->property("tag").toInt() == 1 ? name : price) = l;
        }
        ASSERT_TRUE(name && price);
        EXPECT_EQ(name->text(), "东坡肉");
        EXPECT_EQ(price->text(), c.price);
        EXPECT_EQ(name->font().family(), "Helvetica");
        EXPECT_EQ(name->font().pixelSize(), 20);
        EXPECT_EQ(price->font().pixelSize(), 18);
        // "00D7FF" is blue 00, green D7, red FF.
        EXPECT_EQ(price->palette().color(QPalette::WindowText), QColor(0xFF, 0xD7, 0x00));
        EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(name->alignment(), Qt::AlignCenter);
        EXPECT_TRUE(name->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // Missing dishes read "<null>".
    EXPECT_EQ(screen->itemNameLabel("NOPE"), "<null>");
    EXPECT_EQ(screen->itemPriceLabel("NOPE"), "<null>");
    // A dish hot spot carries its touch image as the hidden ordered marker; the video and
    // class-pages spots show theirs.
    QPushButton* dish = hotSpot(Customer_Main::ActOrder, "I0001");
    ASSERT_NE(dish, nullptr);
    ASSERT_NE(marker(dish), nullptr);
    EXPECT_FALSE(marker(dish)->isVisible());
    EXPECT_EQ(marker(dish)->property("tag").toInt(), Customer_Main::MarkerTag);
    EXPECT_FALSE(qobject_cast<QLabel*>(marker(dish))->pixmap().isNull());
    QPushButton* video = hotSpot(Customer_Main::ActVideo);
    ASSERT_NE(video, nullptr);
    QLabel* icon = video->findChild<QLabel*>("touchImage");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(icon->pixmap().isNull());

    saveScreenshot(QStringLiteral("designed-page"));
    // The same page with its invisible hot spots outlined, to look at where they lie.
    for (QPushButton* b : hotSpots())
        b->setStyleSheet("QPushButton { background: rgba(255,0,0,40); border: 2px dashed #ff3030; }");
    settle();
    saveScreenshot(QStringLiteral("designed-page-hot-spots"));
}

TEST_F(CustomerMainTest, OrderToggleFollowsFastAddAndMoreSelect)
{
    struct Case {
        bool more, fast, ordered;
        int linesAfter;
        bool markerAfter;
        bool settingsSheet;
    } cases[] = {
        {true, true, false, 1, true, false},
        {true, true, true, 2, true, false},
        {true, false, false, 0, false, true},
        {true, false, true, 1, true, true},
        {false, true, true, 0, false, false},
        {false, true, false, 1, true, false},
        {false, false, true, 0, false, false},
        {false, false, false, 0, false, true},
    };
    open();
    goToPage("PG_1001_1");
    const QString code = scalar(data(), "SELECT cCode FROM KVB_Item WHERE cItemID = 'I0001'");
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("more %1 fast %2 ordered %3").arg(c.more).arg(c.fast).arg(c.ordered).toStdString());
        while (screen->itemOrder()->existsItemByCode(code))
            screen->itemOrder()->deleteItemByCode(code);
        if (c.ordered)
            screen->itemOrder()->addItemByCode(code);
        screen->pageView()->reloadEventView();
        sys()->w_ItemMoreSelect(c.more);
        sys()->w_FastAddOrder(c.fast);
        QPushButton* dish = hotSpot(Customer_Main::ActOrder, "I0001");
        ASSERT_NE(dish, nullptr);
        EXPECT_EQ(marker(dish)->isVisible(), c.ordered);
        ASSERT_TRUE(ui.tapWidget(dish));
        settle();
        EXPECT_EQ(lines(code), c.linesAfter);
        auto* sheet = qobject_cast<AddOrder_Info*>(screen->presentedViewController());
        EXPECT_EQ(sheet != nullptr, c.settingsSheet)
            << (screen->presentedViewController() ? screen->presentedViewController()->metaObject()->className() : "none")
            << " " << ui.alertMessage().toStdString();
        if (sheet) {
            EXPECT_EQ(sheet->modalPresentationStyle(), ViewController::FormSheet);
            closeTop();
        } else {
            EXPECT_EQ(marker(hotSpot(Customer_Main::ActOrder, "I0001"))->isVisible(), c.markerAfter);
        }
    }
    // Two dishes ordered through their hot spots show their markers.
    sys()->w_ItemMoreSelect(false);
    sys()->w_FastAddOrder(true);
    while (screen->itemOrder()->existsItemByCode(code))
        screen->itemOrder()->deleteItemByCode(code);
    screen->pageView()->reloadEventView();
    ASSERT_TRUE(ui.tapWidget(hotSpot(Customer_Main::ActOrder, "I0001")));
    ASSERT_TRUE(ui.tapWidget(hotSpot(Customer_Main::ActOrder, "I0003")));
    settle();
    EXPECT_TRUE(marker(hotSpot(Customer_Main::ActOrder, "I0003"))->isVisible());
    saveScreenshot(QStringLiteral("dishes-ordered"));
    // A dish the dish table lacks.
    screen->pageAction(Customer_Main::ActOrder, "NOPE");
    EXPECT_EQ(ui.alertTitle(), "错误");
    EXPECT_EQ(ui.alertMessage(), "菜品档案维护不正确,找不到菜品ID[NOPE]!");
    EXPECT_TRUE(ui.answerAlert("确定"));
}

TEST_F(CustomerMainTest, SetMealsOpenTheChoiceOrToggleAndBanquetsAreRefused)
{
    open();
    const QString code = scalar(data(), "SELECT cCode FROM KVB_Item WHERE cItemID = 'I0113'");
    for (bool more : {false, true}) {
        SCOPED_TRACE(more ? "multiple lines" : "single line");
        sys()->w_ItemMoreSelect(more);
        screen->itemOrder()->deleteItemByCode(code);
        screen->pageAction(Customer_Main::ActOrder, "I0113");
        settle();
        auto* choice = qobject_cast<Server_AddOrder_SelMeal*>(screen->presentedViewController());
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->_requestCode(), 102);
        EXPECT_EQ(choice->modalPresentationStyle(), ViewController::FullScreen);
        closeTop();
        // Ordered: the single-line setting takes it out, the other opens the choice again.
        screen->itemOrder()->addItemByCode(code);
        ASSERT_TRUE(screen->itemOrder()->existsItemByCode(code));
        screen->pageAction(Customer_Main::ActOrder, "I0113");
        settle();
        EXPECT_EQ(screen->itemOrder()->existsItemByCode(code), more);
        EXPECT_EQ(qobject_cast<Server_AddOrder_SelMeal*>(screen->presentedViewController()) != nullptr, more);
        closeTop();
    }
    screen->pageAction(Customer_Main::ActOrder, "I0118");
    settle();
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "不支持宴会套餐,请您去前台操作!");
    EXPECT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(CustomerMainTest, PagingStatesForEachClassSelectType)
{
    const int home = 0;
    const int c1002 = scalar(menu(), "SELECT MIN(iPageOrder) FROM KMK_Page WHERE iType = 2 AND cItemClassId = 'C1002'").toInt();
    const int c20Pages = scalar(menu(), "SELECT iPageOrder FROM KMK_Page WHERE cItemClassId = 'C20' LIMIT 1").toInt();
    struct Step {
        const char* what;
        int tag;
        const char* cData;
        int pageType;
        Customer_Main::PageFilter filter;
        QString currentPage;
        int tempIndex;
    };
    using CM = Customer_Main;
    const QList<Step> on = {
        {"class jump within all pages", CM::ActClassJump, "C1002", 2, CM::allPages(), "PG_1002_1", 0},
        {"class pages of a big class", CM::ActClassPages, "C20", 3, CM::allPages(), "PG_CLS_20", c1002},
        {"back to the page shown before", CM::ActBack, "", 2, CM::allPages(), "PG_1002_1", 0},
        {"class pages again", CM::ActClassPages, "C10", 3, CM::allPages(), "PG_CLS_10", c1002},
        {"class jump from class pages", CM::ActClassJump, "C1003", 2, CM::allPages(), "PG_1003_1", c1002},
        {"home", CM::ActHome, "", 2, CM::allPages(), "PG_HOME", 0},
    };
    const QList<Step> off = {
        {"class jump narrows the list", CM::ActClassJump, "C1002", 2, CM::classFilter("C1002"), "PG_1002_1", 0},
        {"class pages of one class", CM::ActClassPages, "C20", 3, CM::classFilter("C20"), "PG_CLS_20", 0},
        {"back to the class's pages", CM::ActBack, "", 2, CM::classFilter("C1002"), "PG_1002_1", 0},
        {"another class jump", CM::ActClassJump, "C1003", 2, CM::classFilter("C1003"), "PG_1003_1", 0},
        {"class without pages keeps the pages", CM::ActClassJump, "NOCLASS", 2, CM::classFilter("NOCLASS"), "PG_1003_1", 0},
        {"home", CM::ActHome, "", 2, CM::allPages(), "PG_HOME", 0},
    };
    Q_UNUSED(home);
    Q_UNUSED(c20Pages);
    for (bool setting : {true, false}) {
        SCOPED_TRACE(setting ? "r_ClassSelectType on" : "r_ClassSelectType off");
        sys()->w_ClassSelectType(setting);
        if (!screen)
            open();
        screen->homePage();
        for (const Step& s : setting ? on : off) {
            SCOPED_TRACE(s.what);
            screen->pageAction(s.tag, QString::fromUtf8(s.cData));
            settle();
            EXPECT_EQ(screen->pageType(), s.pageType);
            EXPECT_EQ(screen->filter(), s.filter);
            EXPECT_EQ(current()->menuID(), s.currentPage);
            EXPECT_EQ(screen->tempIndex(), s.tempIndex);
            EXPECT_EQ(screen->pageIndex(), screen->pageView()->pageIndex());
        }
    }
    // With the setting on, class pages list every class page and open at the class's first.
    sys()->w_ClassSelectType(true);
    screen->pageAction(CM::ActClassPages, "C30");
    EXPECT_EQ(screen->pageView()->pageCount(), scalar(menu(), "SELECT COUNT(*) FROM KMK_Page WHERE iType = 3").toInt());
    EXPECT_EQ(screen->singleItemIndex("C30"), c20Pages + 1);
    EXPECT_EQ(screen->singleItemIndex("NOCLASS"), 0);
    // Back on the menu pages closes the screen without a word to the launcher.
    screen->homePage();
    screen->pageAction(CM::ActBack, QString());
    settle();
    EXPECT_TRUE(nothingPresented());
}

TEST_F(CustomerMainTest, OtherHotSpotsOpenTheirScreensAndReturnsRebuildTheMarkers)
{
    open();
    goToPage("PG_1001_2");
    const int index = screen->pageIndex();
    ASSERT_GT(index, 0);
    // My order: the details screen in guest mode, request 100.
    screen->pageAction(Customer_Main::ActMyOrder, QString());
    EXPECT_EQ(opened.value(0), "Server_Add_Order_Details");
    EXPECT_EQ(request.requestCode, 100);
    EXPECT_EQ(request.inputs.value("mode").toInt(), 2);
    EXPECT_EQ(request.inputs.value("OrderNO").toString(), screen->itemOrder()->OrderNO());
    EXPECT_EQ(screen->tempIndex(), index);
    // Its return with an order number rebinds the book and rebuilds the markers.
    ItemOrder other(sys());
    const QString saved = scalar(data(), "SELECT cOrderNO FROM KVB_Order WHERE cOrderNO <> ? LIMIT 1", {screen->itemOrder()->OrderNO()});
    ASSERT_NE(saved, "<none>");
    other.refreshOrderNO(saved);
    ASSERT_EQ(other.OrderNO(), saved);
    const QString code = scalar(data(), "SELECT cCode FROM KVB_Item WHERE cItemID = 'I0001'");
    if (!other.existsItemByCode(code))
        other.addItemByCode(code);
    goToPage("PG_1001_1");
    screen->controllerReturn(100, 1, {{"OrderNO", other.OrderNO()}});
    EXPECT_EQ(screen->itemOrder()->OrderNO(), other.OrderNO());
    EXPECT_TRUE(marker(hotSpot(Customer_Main::ActOrder, "I0001"))->isVisible());
    screen->controllerReturn(100, 0, {});
    EXPECT_NE(screen->itemOrder()->OrderNO(), other.OrderNO());
    closeTop();
    // The more popover's waiter-style menu stores the setting and opens the add-dishes screen.
    sys()->w_ShowAddOrderMode(false);
    opened.clear();
    screen->optionSelected(1, nullptr);
    EXPECT_EQ(opened.value(0), "Server_AddOrder");
    EXPECT_EQ(request.requestCode, 101);
    EXPECT_EQ(request.inputs.value("mode").toInt(), 2);
    EXPECT_TRUE(sys()->r_AddOrderMode());
    closeTop();
    // Waiter login: the login sheet; its success puts the waiter main screen over the menu.
    screen->pageAction(Customer_Main::ActServerLogin, QString());
    settle();
    auto* login = qobject_cast<Login*>(screen->presentedViewController());
    ASSERT_NE(login, nullptr);
    opened.clear();
    screen->ServerLoginSucess(login);
    settle();
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginWaiter);
    EXPECT_EQ(opened.value(0), "ServerMainViewController");
    EXPECT_NE(screen->presentedViewController(), nullptr);
    EXPECT_EQ(qobject_cast<Login*>(screen->presentedViewController()), nullptr);
    closeTop();
    sys()->setLoginMode(KOVASystem::LoginDemo);
    // Inert kinds.
    opened.clear();
    screen->pageAction(Customer_Main::ActNothing, QString());
    screen->pageAction(42, QString());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(CustomerMainTest, VideoNeedsTheDishAndItsFilm)
{
    open();
    screen->pageAction(Customer_Main::ActVideo, "NOPE");
    EXPECT_EQ(ui.alertMessage(), "菜品档案维护不正确,找不到菜品ID[NOPE]!");
    EXPECT_TRUE(ui.answerAlert("确定"));
    // A dish without a film.
    screen->pageAction(Customer_Main::ActVideo, "I0002");
    EXPECT_EQ(ui.alertTitle(), "错误");
    EXPECT_EQ(ui.alertMessage(), "没有视频文件!");
    EXPECT_TRUE(ui.answerAlert("确定"));
    EXPECT_TRUE(opened.isEmpty());
    // Without a film of its own, demo mode plays the one shipped with the demo databases.
    const QString code = scalar(data(), "SELECT cCode FROM KVB_Item WHERE cItemID = 'I0001'");
    const QString shipped = Paths::bundleFile("DemoData/Films/" + code + ".mp4");
    if (QFileInfo(shipped).isFile()) {
        EXPECT_EQ(Customer_Main::moviePath(code), shipped);
        screen->pageAction(Customer_Main::ActVideo, "I0001");
        EXPECT_EQ(opened.value(0), "Customer_Main_MPPlayer");
        EXPECT_EQ(request.inputs.value("cItemID").toString(), "I0001");
    }
    // A live terminal keeps its films in the documents folder; a code that would climb out
    // of the folder stays in it.
    sys()->setLoginMode(KOVASystem::LoginWaiter);
    EXPECT_EQ(Customer_Main::moviePath(code), Paths::documents() + "/" + code + ".mp4");
    EXPECT_TRUE(Customer_Main::moviePath("../../etc/x").startsWith(Paths::documents() + "/"));
    EXPECT_FALSE(Customer_Main::moviePath("../../etc/x").contains("/../"));
    sys()->setLoginMode(KOVASystem::LoginDemo);
}

TEST_F(CustomerMainTest, PinchGrowsTheDishPictureAndATapShrinksItBack)
{
    open();
    goToPage("PG_1001_1");
    QPushButton* dish = hotSpot(Customer_Main::ActOrder, "I0001");
    ASSERT_NE(dish, nullptr);
    auto* pinch = dish->findChild<PinchGestureRecognizer*>();
    ASSERT_NE(pinch, nullptr);
    pinch->simulatePinch(QPoint(40, 40), 1.5);
    settle();
    EXPECT_TRUE(screen->bigPictureShown());
    QWidget* panel = ui.find("viewItemPic");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), QSize(1024, 748));
    saveScreenshot(QStringLiteral("big-picture"));
    pinch->simulatePinch(QPoint(40, 40), 1.5); // already open: nothing
    EXPECT_TRUE(screen->bigPictureShown());
    screen->hideBigImageView();
    settle();
    EXPECT_FALSE(screen->bigPictureShown());
    EXPECT_EQ(panel->geometry().size(), dish->geometry().size());
    // Zooming out to the smallest scale closes it too.
    pinch->simulatePinch(QPoint(40, 40), 1.5);
    settle();
    ASSERT_TRUE(screen->bigPictureShown());
    auto* zoom = qobject_cast<ScrollView*>(ui.find("itemScrollView"));
    ASSERT_NE(zoom, nullptr);
    zoom->setZoomScale(0.8);
    settle();
    EXPECT_FALSE(screen->bigPictureShown());
}

// A finger (the mouse) drags the page to the left: the next page, its controls once at rest.
TEST_F(CustomerMainTest, DraggingThePageTurnsItAndBuildsTheNextPagesControls)
{
    open();
    QWidget* page = current();
    MenuView* next = screen->pageView()->nextMenuView();
    const QString nextId = next->menuID();
    QPoint p(900, 600); // an inert place of the home page
    // The finger's screen position: the page itself moves under it.
    const QPoint start = page->mapToGlobal(p);
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, p);
    for (int i = 1; i <= 12; ++i) {
        const QPoint g = start - QPoint(60 * i, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(page->mapFromGlobal(g)), QPointF(g), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(page, &move);
    }
    p = page->mapFromGlobal(start - QPoint(720, 0));
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, p);
    settle();
    EXPECT_EQ(screen->pageView()->pageIndex(), 1);
    EXPECT_EQ(current(), next);
    EXPECT_EQ(current()->menuID(), nextId);
    EXPECT_NE(current()->overlay(), nullptr);
    EXPECT_EQ(screen->pageView()->pageScrollView()->contentOffset(), QPoint(1024, 0));
    EXPECT_EQ(ui.text("btnPageIndexSelector"), QStringLiteral("2 / %1 ").arg(screen->pageView()->pageCount()));
    EXPECT_TRUE(opened.isEmpty()); // the drag touched no hot spot
}

// The launcher's guest road: made by name with its request code and the launcher as opener;
// the back hot spot on the menu pages leaves without telling the launcher.
TEST_F(CustomerMainTest, LauncherRoadOpensAndBackLeavesWithoutAResult)
{
    struct Opener : ControllerReturnDelegate {
        int returns = 0;
        void controllerReturn(int, int, const QVariantMap&) override { ++returns; }
    } launcher;
    LauncherScreenRequest r;
    r.requestCode = 7;
    r.controllerReturnDelegate = &launcher;
    auto* vc = qobject_cast<Customer_Main*>(LauncherScreenFactory::make("Customer_Main", r));
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->_requestCode(), 7);
    present(vc, ViewController::FullScreen);
    screen = vc;
    EXPECT_EQ(current()->menuID(), "PG_HOME");
    goToPage("PG_1001_1");
    ASSERT_TRUE(ui.tapWidget(hotSpot(Customer_Main::ActBack)));
    settle();
    EXPECT_TRUE(nothingPresented());
    EXPECT_EQ(launcher.returns, 0);
}

// With the real details screen: dishes ordered by hot spots are in it, and its back button
// brings the guest to the same order with the markers rebuilt.
TEST_F(CustomerMainTest, MyOrderShowsTheHotSpotDishesAndComesBack)
{
    LauncherScreenFactory::unregisterScreen("Server_Add_Order_Details");
    OrderingScreens::registerScreens();
    open();
    goToPage("PG_1001_1");
    sys()->w_FastAddOrder(true);
    sys()->w_ItemMoreSelect(false);
    ASSERT_TRUE(ui.tapWidget(hotSpot(Customer_Main::ActOrder, "I0002")));
    settle();
    const QString orderNO = screen->itemOrder()->OrderNO();
    ASSERT_TRUE(ui.tap("btnMyOrder"));
    settle();
    ViewController* details = screen->presentedViewController();
    ASSERT_NE(details, nullptr);
    saveScreenshot(QStringLiteral("my-order"));
    auto* back = qobject_cast<Server_Add_Order_Details*>(details);
    ASSERT_NE(back, nullptr);
    back->btnBack();
    settle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(screen->itemOrder()->OrderNO(), orderNO);
    EXPECT_TRUE(marker(hotSpot(Customer_Main::ActOrder, "I0002"))->isVisible());
}

TEST_F(CustomerMainTest, PageListPicksAPage)
{
    if (!LauncherScreenFactory::isRegistered("PageIndexSelector"))
        GTEST_SKIP() << "the page list screen is not registered in this build";
    open();
    ASSERT_TRUE(ui.tap("btnPageIndexSelector"));
    settle();
    saveScreenshot(QStringLiteral("page-list"));
    // The fourth row: the list reports, this screen dismisses it and jumps.
    ASSERT_TRUE(ui.pickRow(IndexPath{0, 3}));
    settle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(screen->pageView()->pageIndex(), 3);
    EXPECT_EQ(ui.text("btnPageIndexSelector"), QStringLiteral("4 / %1 ").arg(screen->pageView()->pageCount()));
}

} // namespace
} // namespace kova::test
