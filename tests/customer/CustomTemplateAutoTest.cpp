// The earlier template menu on the demo data: whole template pages in the paging view, their
// count and title, the page buttons that wrap round, the page list, class changes, the order
// toggle on a page and the return from the guest's order; and the blank manual-template screen.
#include "customer/GuestMenuFixture.h"
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "customer/panes/TemplatePage.h"
#include "customer/screens/Custom_Template_Auto.h"
#include "customer/screens/Custom_Template_Manual.h"
#include "customer/screens/Customer_MoreOption.h"
#include "customer/screens/ItemClass_Cum.h"
#include "customer/screens/ItemClass_View.h"
#include "ui/login/Login.h"
#include "customer/cells/ItemClass_Cell.h"
#include "customer/panes/ItemClass_SmallClass.h"
#include "link/transfer/ImageCaches.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "platform/ViewTransition.h"
#include <QLabel>
#include <QPushButton>

namespace kova::test {
namespace {

// Compares the screen with what the two databases say. A page is the overlay of a menu view, and
// its parts are found by object name among the page's direct children; dish ids are read from a
// property of the picture labels. Each test opens the screen itself, so that it can change the
// data first.
class CustomTemplateAutoTest : public GuestMenuTest<Custom_Template_Auto> {
protected:
    CustomTemplateAutoTest() : GuestMenuTest({"Server_Add_Order_Details", "Server_AddOrder", "Server_Main"}) {}
    void SetUp() override
    {
        GuestMenuTest::SetUp();
        setTransitionObserver([this](QWidget*, TransitionType type, int ms) { transitions << qMakePair(type, ms); });
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it is removed before the rest is torn down; a
        // later transition would otherwise write into a list that is going away.
        setTransitionObserver({});
        GuestMenuTest::TearDown();
    }
    // The launcher does not make this menu by name.
    Custom_Template_Auto* open() { return show(new Custom_Template_Auto()); }
    // Gives null for a menu view that does not exist as well as for one that has no page drawn.
    QWidget* page(MenuView* view) const { return view ? view->overlay() : nullptr; }
    QWidget* currentPage() const { return page(screen->pageView()->currentMenuView()); }
    template <class T> QList<T*> on(QWidget* p, const char* name) const
    {
        // A null page gives an empty list, so the helpers built on this can be used where no page
        // is shown. Matches come in child order, which the dish comparisons depend on.
        return p ? p->findChildren<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : QList<T*>();
    }
    QStringList dishesOn(QWidget* p) const
    {
        QStringList ids;
        for (QLabel* l : on<QLabel>(p, "itemPicture"))
            ids << l->property(TemplatePage::ItemIdProperty).toString();
        return ids;
    }
    QString title() const { return ui.text("btnPageIndex"); }

    // Kind and duration in milliseconds of the transitions seen since the list was last cleared.
    QList<QPair<TransitionType, int>> transitions;
};

// Works out the expected class, slots and dishes with its own queries and then compares the first
// page with them, layer by layer.
TEST_F(CustomTemplateAutoTest, OpensOnTheFirstClassWithWholeTemplatePages)
{
    open();
    // The picker reported the first small class by code; its template decides the slots.
    const QString first = column(data(), "SELECT cItemClasID FROM KVB_ItemClass WHERE iLevel = 2 AND cPItemClasID = "
                                         "(SELECT cItemClasID FROM KVB_ItemClass WHERE iLevel = 1 ORDER BY cCode LIMIT 1) ORDER BY cCode")
                              .value(0);
    EXPECT_EQ(screen->classID(), first);
    // The class leads to its template through KMK_AT, and the matching template rows are counted
    // as the number of dishes a page can take.
    const QString tpid = column(menu(), "SELECT TPID FROM KMK_AT WHERE cITEMCLASSID = ?", {first}).value(0);
    const int perPage = column(menu(), "SELECT COUNT(*) FROM KMK_MenuTemplateInfo WHERE TPID = ? AND iActionOrLabel = 0 AND iOpeType IN (1, 7)",
                               {tpid})
                            .value(0)
                            .toInt();
    // The query has no ORDER BY, so the comparisons below expect the pages to follow the order in
    // which the view itself returns its rows.
    const QStringList dishes = column(data(), "SELECT cItemID FROM ItemView WHERE cItemClasID = ? AND iStopFlg = 0", {first});
    // Guards the division below against a class without a template or a template without dish
    // slots.
    ASSERT_GT(perPage, 0);
    // Rounds up, so that a part-filled last page counts: 7 dishes at 3 per page give (7 + 2) / 3 =
    // 3 pages.
    const int pages = int((dishes.size() + perPage - 1) / perPage);
    EXPECT_EQ(screen->pageView()->pageCount(), pages);
    EXPECT_EQ(title(), QStringLiteral("第 1 页 (共 %1 页)").arg(pages));
    // The page holds the template picture beneath the first dishes' pictures, labels and touch areas.
    QWidget* p = currentPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->size(), QSize(1024, 748));
    const QList<QWidget*> layers = p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(layers.isEmpty());
    // Children are stacked in list order, so the first one lies at the bottom.
    EXPECT_EQ(layers.first()->objectName(), "templatePicture");
    EXPECT_EQ(dishesOn(p), dishes.mid(0, perPage));
    // A class with fewer dishes than slots gets touch areas for its dishes alone, hence the
    // smaller of the two numbers.
    EXPECT_EQ(on<QPushButton>(p, TemplatePage::TouchName).size(), qMin(perPage, int(dishes.size())));
    EXPECT_FALSE(on<QLabel>(p, TemplatePage::LabelName).isEmpty());
    // The pictures are the dishes' cached ones, not the default picture.
    const QString code = column(data(), "SELECT cCode FROM KVB_Item WHERE cItemID = ?", {dishes[0]}).value(0);
    // Without the cached file the picture comparison below would prove nothing.
    ASSERT_TRUE(QFile::exists(ImageCaches::demoBigImagePath(code)));
    const QImage shown = on<QLabel>(p, "itemPicture").first()->pixmap().toImage();
    // An unknown code yields the default picture. It is scaled to the shown size so that the
    // centre pixels of both can be compared.
    const QImage fallback = DishArt::bigPicture(sys(), "no-such-dish", false).scaled(shown.size());
    EXPECT_NE(shown.pixel(shown.width() / 2, shown.height() / 2), fallback.pixel(fallback.width() / 2, fallback.height() / 2));
    // The order marks are the cached library picture.
    QPushButton* touch = on<QPushButton>(p, TemplatePage::TouchName).first();
    auto* mark = qobject_cast<QLabel*>(TemplatePage::markOf(touch));
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->pixmap().isNull());
    // The mark exists from the start and is merely hidden while the dish is not ordered.
    EXPECT_FALSE(mark->isVisible());
    // The neighbour was drawn as the pages came to rest.
    if (pages > 1) {
        EXPECT_EQ(dishesOn(page(screen->pageView()->nextMenuView())), dishes.mid(perPage, perPage));
    }
    // A touch orders the dish and flips its mark in; a second one takes it out again.
    for (bool ordered : {true, false}) {
        // Cleared on both passes, so that exactly one flip must belong to each touch. Ordering and
        // taking out use the same flip direction and duration.
        transitions.clear();
        ASSERT_TRUE(ui.tapWidget(touch));
        settle();
        EXPECT_EQ(screen->itemOrder()->existsItemByID(dishes[0]), ordered);
        EXPECT_EQ(mark->isVisible(), ordered);
        ASSERT_EQ(transitions.size(), 1);
        EXPECT_EQ(transitions[0], qMakePair(TransitionType::FlipFromLeft, 500));
    }
    // The loop left the dish out of the order; this third touch puts it back, so the screenshot
    // shows a mark.
    ASSERT_TRUE(ui.tapWidget(touch));
    settle();
    saveScreenshot("first-page");
}

TEST_F(CustomTemplateAutoTest, PageCountAndTitleFollowTheDishesOfTheClass)
{
    // The cases below rest on three dishes per page: 7 dishes fill T01 to T03 and T04 to T06 and
    // leave T07 alone, while 6 fill two pages exactly and must not add an empty third.
    makeTestTemplate();
    open();
    struct Case {
        int dishes;
        int pages;
        QStringList lastPage;
    } cases[] = {{7, 3, {"T07"}}, {6, 2, {"T04", "T05", "T06"}}, {3, 1, {"T01", "T02", "T03"}}, {0, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dishes);
        makeTestDishes(c.dishes);
        // The class id is the same in all cases while its dishes change, so selecting the class
        // again has to read them anew.
        screen->itemClassSelected(kTestClass, nullptr);
        settle();
        EXPECT_EQ(screen->classID(), kTestClass);
        EXPECT_EQ(screen->pageView()->pageCount(), c.pages);
        // The case before may have ended on a later page, as the first one does on index 2; a
        // selection has to go back to the start.
        EXPECT_EQ(screen->pageView()->pageIndex(), 0);
        EXPECT_EQ(title(), QStringLiteral("第 1 页 (共 %1 页)").arg(c.pages));
        if (c.pages == 0) {
            // Nothing of the class before stays on the page.
            EXPECT_EQ(currentPage(), nullptr);
            continue;
        }
        screen->pageView()->selectPage(c.pages - 1, false);
        settle();
        // Both places take the same number, since the last page's number equals the count.
        EXPECT_EQ(title(), QStringLiteral("第 %1 页 (共 %1 页)").arg(c.pages));
        EXPECT_EQ(dishesOn(currentPage()), c.lastPage);
        // Empty slots get neither a touch area nor a label: the single dish T07 leaves one of
        // each.
        EXPECT_EQ(on<QPushButton>(currentPage(), TemplatePage::TouchName).size(), c.lastPage.size());
        EXPECT_EQ(on<QLabel>(currentPage(), TemplatePage::LabelName).size(), c.lastPage.size());
    }
    // Without pages the buttons and the page list do nothing.
    screen->btnRightClicked();
    // The last case left no pages. Going left from index 0 would normally wrap to the last page,
    // which with a count of 0 would be index -1.
    screen->btnLeftClicked();
    screen->PageAtIndex(0, nullptr);
    EXPECT_EQ(screen->pageView()->pageIndex(), 0);
    EXPECT_EQ(title(), "第 1 页 (共 0 页)");
}

TEST_F(CustomTemplateAutoTest, PageButtonsScrollAndWrapRoundTheEndsAndThePageListJumps)
{
    makeTestTemplate();
    makeTestDishes(7);
    open();
    screen->itemClassSelected(kTestClass, nullptr);
    settle();
    kova::ScrollView* scroll = screen->pageView()->pageScrollView();
    // Three pages walked once round in both directions: the third step right wraps from 2 to 0,
    // and the first step left wraps from 0 to 2.
    struct Step {
        const char* button;
        int index;
        QStringList dishes;
    } steps[] = {
        {"btnRight", 1, {"T04", "T05", "T06"}}, {"btnRight", 2, {"T07"}},         {"btnRight", 0, {"T01", "T02", "T03"}},
        {"btnLeft", 2, {"T07"}},                {"btnLeft", 1, {"T04", "T05", "T06"}}, {"btnLeft", 0, {"T01", "T02", "T03"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(s.button).arg(s.index).toStdString());
        ASSERT_TRUE(ui.tap(s.button));
        settle();
        EXPECT_EQ(screen->pageView()->pageIndex(), s.index);
        // Pages lie side by side at the screen's width of 1024, so index 2 rests at offset 2048.
        EXPECT_EQ(scroll->contentOffset(), QPoint(1024 * s.index, 0));
        EXPECT_EQ(title(), QStringLiteral("第 %1 页 (共 3 页)").arg(s.index + 1));
        EXPECT_EQ(dishesOn(currentPage()), s.dishes);
        // The pages came to rest: the neighbours are drawn too.
        if (s.index > 0) {
            // Wrapping is done by the buttons, so a previous page is expected from index 1 on and
            // a next one up to index 1.
            EXPECT_NE(page(screen->pageView()->prevMenuView()), nullptr);
        }
        if (s.index < 2) {
            EXPECT_NE(page(screen->pageView()->nextMenuView()), nullptr);
        }
    }
    // No transition of the page area: the paging view moves the pages itself.
    EXPECT_TRUE(transitions.isEmpty());
    // The page list passes a zero-based index: 2 is the page titled as the third.
    screen->PageAtIndex(2, nullptr);
    settle();
    EXPECT_EQ(screen->pageView()->pageIndex(), 2);
    EXPECT_EQ(title(), "第 3 页 (共 3 页)");
    EXPECT_EQ(dishesOn(currentPage()), QStringList{"T07"});
    // Another class starts on its first page.
    const QString other = column(data(), "SELECT cItemClasID FROM KVB_ItemClass WHERE iLevel = 2 ORDER BY cCode").value(0);
    screen->itemClassSelected(other, nullptr);
    settle();
    EXPECT_EQ(screen->classID(), other);
    EXPECT_EQ(screen->pageView()->pageIndex(), 0);
    // Just the start of the title is compared, because the page count depends on the demo dishes
    // of that class.
    EXPECT_TRUE(title().startsWith(QStringLiteral("第 1 页 (")));
}

TEST_F(CustomTemplateAutoTest, TheGuestsOrderComesBackToTheSamePageDrawnFromTheOrder)
{
    makeTestTemplate();
    makeTestDishes(7);
    open();
    screen->itemClassSelected(kTestClass, nullptr);
    screen->pageView()->selectPage(1, false);
    settle();
    // Page index 1 holds T04 to T06, so the second touch area belongs to T05. value() gives null
    // if there are fewer, which the next check catches.
    QPushButton* touch = on<QPushButton>(currentPage(), TemplatePage::TouchName).value(1);
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(ui.tapWidget(touch));
    settle();
    EXPECT_TRUE(screen->itemOrder()->existsItemByID("T05"));
    saveScreenshot("ordered");
    ASSERT_TRUE(ui.tap("btnMyOrder"));
    settle();
    ASSERT_EQ(opened, QStringList{"Server_Add_Order_Details"});
    EXPECT_EQ(request.requestCode, 100);
    EXPECT_EQ(request.inputs.value("mode").toInt(), 2);
    // Sent from the details: the order moves to a table, a new one begins.
    ASSERT_NO_FATAL_FAILURE(returnFromSentOrder());
    EXPECT_EQ(screen->pageView()->pageIndex(), 1);
    EXPECT_EQ(title(), "第 2 页 (共 3 页)");
    // The touch areas are looked up again, because the page may have been redrawn and the earlier
    // button deleted.
    const QList<QPushButton*> touches = on<QPushButton>(currentPage(), TemplatePage::TouchName);
    ASSERT_EQ(touches.size(), 3);
    for (QPushButton* b : touches)
        EXPECT_FALSE(TemplatePage::markOf(b)->isVisible());
}

TEST_F(CustomTemplateAutoTest, TheCustomTreeTakesItsPickerAndDishView)
{
    // The setting is written before the screen is opened, so that the screen finds it when it
    // chooses its class tree.
    ASSERT_TRUE(data()->execSql("UPDATE KVB_SysSet SET cSysValue = '1' WHERE iSysParmID = 29"));
    open();
    EXPECT_TRUE(screen->isCumClass());
    EXPECT_NE(qobject_cast<ItemClass_Cum*>(screen->itemClass_View()), nullptr);
    const QString first = column(data(), "SELECT cItemClasID FROM KVB_ItemClass_Custom WHERE iLevel = 2 AND cPItemClasID = "
                                         "(SELECT cItemClasID FROM KVB_ItemClass_Custom WHERE iLevel = 1 ORDER BY cCode LIMIT 1) ORDER BY cCode")
                              .value(0);
    EXPECT_EQ(screen->classID(), first);
    const QStringList dishes = column(data(), "SELECT cItemID FROM ItemView_Custom WHERE cItemClasID = ? AND iStopFlg = 0", {first});
    ASSERT_FALSE(dishes.isEmpty());
    const QStringList shown = dishesOn(currentPage());
    // The slot count is not worked out here, so the shown dishes are compared with a prefix of the
    // same length. An empty page would match trivially and is ruled out first.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, dishes.mid(0, shown.size()));
}

TEST_F(CustomTemplateAutoTest, ClassPopoverMoreOptionsAndTheWaiterLogin)
{
    open();
    // The class button shows the kept picker; a choice closes it and shows the class.
    ASSERT_NO_FATAL_FAILURE(tapClassButton());
    ItemClass_View* picker = screen->itemClass_View();
    ASSERT_NO_FATAL_FAILURE(tapBigClass(picker, 1));
    saveScreenshot("class-picker");
    QString chosen;
    // The helper hands back the id of the class it tapped, which the screen must then report as
    // its own.
    ASSERT_NO_FATAL_FAILURE(tapSmallClass(picker, 0, &chosen));
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(screen->classID(), chosen);
    EXPECT_EQ(screen->pageView()->pageIndex(), 0);
    // value(0) gives an empty string on both sides for a class without dishes, so the comparison
    // holds for that case too.
    EXPECT_EQ(dishesOn(currentPage()).value(0),
              column(data(), "SELECT cItemID FROM ItemView WHERE cItemClasID = ? AND iStopFlg = 0", {chosen}).value(0));
    // "more", option 1: the waiter-style menu in guest mode.
    ASSERT_TRUE(ui.tap("btnMore"));
    settle();
    ASSERT_TRUE(screen->moreOption()->view()->isVisible());
    screen->optionSelected(1, nullptr);
    settle();
    EXPECT_FALSE(screen->moreOption()->view()->isVisible());
    EXPECT_EQ(opened, QStringList{"Server_AddOrder"});
    EXPECT_EQ(request.requestCode, 101);
    EXPECT_EQ(request.inputs.value("mode").toInt(), 2);
    // This screen has to go first: the login sheet is looked for below as the presented
    // controller.
    screen->presentedViewController()->dismissViewControllerAnimated(false);
    settle();
    // Option 2: the login sheet; a demo login switches the mode and brings up the waiter panel.
    opened.clear();
    screen->optionSelected(2, nullptr);
    settle();
    auto* login = qobject_cast<Login*>(screen->presentedViewController());
    ASSERT_NE(login, nullptr);
    // Another mode is set first, so the check below shows that the callback itself switches to
    // demo mode.
    sys()->setLoginMode(KOVASystem::LoginWaiter);
    screen->DemoLoginSucess(login);
    settle();
    EXPECT_EQ(int(sys()->LoginMode()), int(KOVASystem::LoginDemo));
    EXPECT_EQ(opened, QStringList{"Server_Main"});
    // The cast gives null whether nothing or some other screen is presented; what matters is that
    // the login sheet has gone.
    EXPECT_EQ(qobject_cast<Login*>(screen->presentedViewController()), nullptr);
}

TEST_F(CustomTemplateAutoTest, TheManualTemplateScreenIsBlankAndTurnsEveryWay)
{
    auto* manual = new Custom_Template_Manual();
    present(manual, ViewController::FullScreen);
    settle();
    EXPECT_TRUE(manual->view()->isVisible());
    // findChildren searches all depths by default, so an empty result means there is no widget
    // anywhere in the view.
    EXPECT_TRUE(manual->view()->findChildren<QWidget*>().isEmpty());
    for (int orientation = 1; orientation <= 4; ++orientation)
        EXPECT_TRUE(manual->shouldAutorotateToInterfaceOrientation(orientation));
}

} // namespace
} // namespace kova::test
