// The template guest menu on the demo data: template choice, slots grouped by mark group, page
// counts, label texts and colours, grey sold-out pictures, stopped dishes, the order toggle and
// set meals, paging with its transitions, the big picture, the screens it opens and the login
// outcomes; the class pickers; and the launcher's road to it in template mode.
#include "customer/GuestMenuFixture.h"
#include "customer/cells/ItemClass_Cell.h"
#include "customer/panes/ItemClass_SmallClass.h"
#include "customer/panes/TemplatePage.h"
#include "customer/screens/Customer_Template_Auto.h"
#include "customer/screens/ItemClass_Cum.h"
#include "customer/screens/ItemClass_Def.h"
#include "customer/screens/ItemClass_Delegate.h"
#include "launcher/KOVAMenuMain.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "platform/AlertView.h"
#include "platform/GestureRecognizer.h"
#include "platform/NavigationBar.h"
#include "platform/ViewTransition.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kova::test {
namespace {

// The helpers find the drawn parts of a page by object name and tell dishes apart by the item id
// property. Page transitions are recorded through an observer, so that a test can check their
// kind, length and number.
class TemplateMenuTest : public GuestMenuTest<Customer_Template_Auto> {
protected:
    // These are the names the tests look for in opened: the order details, the waiter-style menu
    // and the main panel after a login.
    TemplateMenuTest() : GuestMenuTest({"Server_Add_Order_Details", "Server_AddOrder", "Server_Main"}) {}
    void SetUp() override
    {
        GuestMenuTest::SetUp();
        // The observer captures this fixture, so it has to be taken out again in TearDown before
        // the fixture is gone.
        setTransitionObserver([this](QWidget* view, TransitionType type, int ms) { transitions << Transition{view, type, ms}; });
    }
    void TearDown() override
    {
        setTransitionObserver({});
        // Alerts that a failed test left open are deleted here, so that they cannot turn up in the
        // next test.
        for (AlertView* a : AlertView::visibleAlerts())
            delete a;
        GuestMenuTest::TearDown();
    }

    // The labels come back in child order, which the tests read as the order of the slots.
    QList<QLabel*> pictures() const { return screen->itemView()->findChildren<QLabel*>(QStringLiteral("itemPicture"), Qt::FindDirectChildrenOnly); }
    QList<QPushButton*> touchAreas() const
    {
        return screen->menuView()->findChildren<QPushButton*>(QString::fromLatin1(TemplatePage::TouchName), Qt::FindDirectChildrenOnly);
    }
    QList<QLabel*> labels() const
    {
        return screen->menuView()->findChildren<QLabel*>(QString::fromLatin1(TemplatePage::LabelName), Qt::FindDirectChildrenOnly);
    }
    // Gives null for a dish that is not on the current page; it finds the first match if a dish
    // had several areas.
    QPushButton* touchArea(const QString& cItemID) const
    {
        for (QPushButton* b : touchAreas())
            if (b->property(TemplatePage::ItemIdProperty).toString() == cItemID)
                return b;
        return nullptr;
    }
    // Works for pictures, touch areas and labels alike, as they carry the same property. An object
    // without it gives an empty string.
    static QString id(const QObject* o) { return o->property(TemplatePage::ItemIdProperty).toString(); }
    // Counts the dish's lines in the order the screen holds at the time of the call, so the answer
    // follows the screen when it switches to another order. Zero means not ordered.
    int lines(const QString& cItemID) const
    {
        return scalar(data(), "SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ? AND cItemID = ?", {screen->itemOrder()->OrderNO(), cItemID})
            .toInt();
    }
    struct Transition {
        QWidget* view;
        TransitionType type;
        int ms;
    };
    // Grows over the whole test; a check on the number of transitions needs a clear() before the
    // step it looks at.
    QList<Transition> transitions;
};

TEST_F(TemplateMenuTest, OpensOnTheFirstSmallClassWithItsTemplatePage)
{
    open();
    // The first big class by code (热菜) reports its first small class (招牌菜) at load.
    EXPECT_EQ(screen->classID(), "C1001");
    EXPECT_EQ(screen->cTempID(), "TP01");
    EXPECT_EQ(screen->itemCount(), 4);
    const int dishes = scalar(data(), "SELECT COUNT(*) FROM ItemView WHERE cItemClasID = 'C1001' AND iStopFlg = 0").toInt();
    // Rounds up to whole pages of four: 8 dishes give 11 / 4 = 2 pages, 9 give 12 / 4 = 3. Stopped
    // dishes are not counted.
    EXPECT_EQ(screen->pageCount(), (dishes + 3) / 4);
    EXPECT_EQ(ui.text("btnPageIndex"), QStringLiteral("第 1 页 (共 %1 页)").arg(screen->pageCount()));
    EXPECT_EQ(ui.text("navTitle"), sys()->corpName());
    EXPECT_FALSE(ui.find<QLabel>("imgTemp")->pixmap().isNull());
    // Slots by mark group: the dishes in the view's order, each with its touch area and labels.
    const QList<QLabel*> pics = pictures();
    // Has to be exactly four before the loop indexes the list.
    ASSERT_EQ(pics.size(), 4);
    const QStringList order = {"I0001", "I0002", "I0003", "I0004"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(id(pics[k]), order[k]);
        QPushButton* area = touchArea(order[k]);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->geometry(), pics[k]->geometry()); // the slot is the dish's touch area
        EXPECT_EQ(area->property("tag").toInt(), 7);
        ASSERT_NE(TemplatePage::markOf(area), nullptr);
        // isVisibleTo asks whether the mark itself is hidden within its area, whatever the state
        // of the windows around it.
        EXPECT_FALSE(TemplatePage::markOf(area)->isVisibleTo(area));
    }
    // Both lists are sorted before the comparison, since the order in which the template draws its
    // labels is not the point here.
    QStringList texts;
    for (QLabel* l : labels())
        if (id(l) == "I0001")
            texts << l->text();
    texts.sort();
    // The price appears as the database returns it, without added decimals: 58 gives ￥58/份.
    QStringList expected({"东坡肉", QStringLiteral("￥%1/份").arg(scalar(data(), "SELECT mStdPr FROM KVB_Item WHERE cItemID = 'I0001'")),
                                  scalar(data(), "SELECT cDesp FROM KVB_Item WHERE cItemID = 'I0001'")});
    expected.sort();
    EXPECT_EQ(texts, expected);
    // 叫花鸡 is sold out: grey, still with its touch area and labels.
    EXPECT_TRUE(pics[3]->property("soldOut").toBool());
    // Looks at the pixels as well as the property, since the flag alone would not show that the
    // picture was greyed. The first dish serves as the counter-check that a normal picture has
    // colour.
    EXPECT_TRUE(pics[3]->pixmap().toImage().allGray());
    EXPECT_FALSE(pics[0]->pixmap().toImage().allGray());
    saveScreenshot(QStringLiteral("template-page"));
    // The page list over the demo class.
    ASSERT_TRUE(ui.tap("btnPageIndex"));
    settle();
    saveScreenshot(QStringLiteral("page-list"));
    // Rows count from zero, so row 1 is the second page. With four slots per page it starts at the
    // fifth dish, I0005.
    ASSERT_TRUE(ui.pickRow(IndexPath{0, 1}));
    settle();
    EXPECT_EQ(screen->pageIndex(), 1);
    EXPECT_EQ(id(pictures().value(0)), "I0005");
}

// Follows one picker object through opening, closing and reopening, then through the choice that
// ends it.
TEST_F(TemplateMenuTest, ClassButtonShowsTheKeptPickerAndAChoiceDrawsTheClass)
{
    open();
    // A fatal failure inside a helper leaves just the helper; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(tapClassButton());
    ItemClass_View* picker = screen->itemClass_View();
    EXPECT_NEAR(picker->view()->width(), 300, 8);
    EXPECT_NEAR(picker->view()->height(), 500, 8);
    saveScreenshot(QStringLiteral("class-picker-big"));
    ASSERT_NO_FATAL_FAILURE(tapBigClass(picker, 1));
    saveScreenshot(QStringLiteral("class-picker-small"));
    // A tap outside closes the popover; the kept picker reopens on the same small list.
    ASSERT_TRUE(ui.tapWidget(ui.find("popoverLayer")));
    settle();
    EXPECT_FALSE(picker->view()->isVisible());
    // Must be the same object: a new picker would open on the big classes and lose the place where
    // the guest stopped.
    ASSERT_EQ(screen->itemClass_View(), picker);
    ASSERT_TRUE(ui.tap("btnItemClass"));
    settle();
    EXPECT_TRUE(picker->showsSmallClasses());
    QString chosen;
    ASSERT_NO_FATAL_FAILURE(tapSmallClass(picker, 1, &chosen));
    // The popover is gone and the class is drawn from its first page.
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(screen->classID(), chosen);
    EXPECT_EQ(screen->pageIndex(), 0);
    // The class has its own row in KMK_AT, so the template comes from there and not from the
    // fallback.
    EXPECT_EQ(screen->cTempID(), scalar(menu(), "SELECT TPID FROM KMK_AT WHERE cITEMCLASSID = ?", {chosen}));
    ASSERT_FALSE(pictures().isEmpty());
    // The query has no ORDER BY, as the page takes the dishes in the order the view delivers them.
    EXPECT_EQ(id(pictures().first()), scalar(data(), "SELECT cItemID FROM ItemView WHERE cItemClasID = ? AND iStopFlg = 0", {chosen}));
    saveScreenshot(QStringLiteral("small-picture-template"));
}

TEST_F(TemplateMenuTest, TheCustomClassTreeDrawsItsDishesFromTheCustomView)
{
    // Deleting before inserting leaves exactly one row for the setting, whether or not the data
    // had one.
    ASSERT_TRUE(data()->execSqls({{"DELETE FROM KVB_SysSet WHERE iSysParmID = 29"},
                                  {"INSERT INTO KVB_SysSet (iSysParmID, cSysValue) VALUES (29, '1')"}}));
    open();
    EXPECT_TRUE(screen->isCumClass());
    EXPECT_NE(qobject_cast<ItemClass_Cum*>(screen->itemClass_View()), nullptr);
    // The inner query takes the first big class by code and the outer one its first small class by
    // code. That is the class the picker reports when it loads.
    const QString first = scalar(data(), "SELECT s.cItemClasID FROM KVB_ItemClass_Custom s WHERE s.iLevel = 2 AND s.cPItemClasID = "
                                         "(SELECT cItemClasID FROM KVB_ItemClass_Custom WHERE iLevel = 1 ORDER BY cCode LIMIT 1) ORDER BY s.cCode");
    EXPECT_EQ(screen->classID(), first);
    const int dishes = scalar(data(), "SELECT COUNT(*) FROM ItemView_Custom WHERE cItemClasID = ? AND iStopFlg = 0", {first}).toInt();
    // Without this, a class with no dishes would satisfy the page count and fail later for an
    // unclear reason.
    ASSERT_GT(dishes, 0);
    // The same rounding up as for the standard tree, with the slot count taken from whichever
    // template the class has: 5 dishes on 4 slots give (5 + 3) / 4 = 2 pages.
    EXPECT_EQ(screen->pageCount(), (dishes + screen->itemCount() - 1) / screen->itemCount());
    ASSERT_FALSE(pictures().isEmpty());
    EXPECT_EQ(id(pictures().first()), scalar(data(), "SELECT cItemID FROM ItemView_Custom WHERE cItemClasID = ? AND iStopFlg = 0", {first}));
    saveScreenshot(QStringLiteral("custom-tree"));
}

// The cases lie around multiples of the three slots, where a wrong rounding would add an empty
// page or lose the last dishes.
TEST_F(TemplateMenuTest, PageCountFollowsTheDishCountAroundMultiplesOfTheSlots)
{
    makeTestTemplate();
    open();
    // Kept from the page shown at the start, to be compared at the end with what the label holds
    // after the test template was used.
    const QPixmap firstBackground = ui.find<QLabel>("imgTemp")->pixmap();
    // Seven dishes need three pages with 7 - 2 * 3 = 1 on the last. Six fill two pages and must
    // not open a third. With none, the page count is 0 although the title still says page 1.
    struct Case {
        int dishes;
        int pages;
        int lastPagePictures;
        QString title;
    } cases[] = {{7, 3, 1, "第 1 页 (共 3 页)"}, {6, 2, 3, "第 1 页 (共 2 页)"}, {3, 1, 3, "第 1 页 (共 1 页)"},
                 {0, 0, 0, "第 1 页 (共 0 页)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dishes);
        makeTestDishes(c.dishes);
        // Selecting the class again is what redraws the page from the changed dishes.
        screen->itemClassSelected(kTestClass, nullptr);
        EXPECT_EQ(screen->cTempID(), "TT3");
        EXPECT_EQ(screen->itemCount(), 3);
        EXPECT_EQ(screen->pageCount(), c.pages);
        EXPECT_EQ(ui.text("btnPageIndex"), c.title);
        // Walks to the last page; with one page or none there is nothing to turn.
        for (int p = 1; p < c.pages; ++p)
            screen->btnRightClicked();
        // Keeps the expected index at 0 when there are no pages, where c.pages - 1 would be -1.
        EXPECT_EQ(screen->pageIndex(), qMax(0, c.pages - 1));
        EXPECT_EQ(pictures().size(), c.lastPagePictures);
        EXPECT_EQ(touchAreas().size(), c.lastPagePictures);
        EXPECT_EQ(labels().size(), c.lastPagePictures);
        if (c.pages > 0) {
            // The one argument fills both places, so three pages read 第 3 页 (共 3 页) on the last.
            EXPECT_EQ(ui.text("btnPageIndex"), QStringLiteral("第 %1 页 (共 %1 页)").arg(c.pages));
        }
    }
    // Without dishes every page change is refused and the background stays as it was
    // (TT3 has no picture of its own).
    transitions.clear();
    // Relies on the last case above having left the class without dishes.
    screen->btnRightClicked();
    screen->btnLeftClicked();
    for (int d : {SwipeGestureRecognizer::Left, SwipeGestureRecognizer::Right, SwipeGestureRecognizer::Up, SwipeGestureRecognizer::Down})
        screen->handleSwipeFrom(d);
    EXPECT_TRUE(transitions.isEmpty());
    EXPECT_EQ(screen->pageIndex(), 0);
    // Equal cache keys mean the label still holds the same pixmap, which is stronger than two
    // pictures that look alike.
    EXPECT_EQ(ui.find<QLabel>("imgTemp")->pixmap().cacheKey(), firstBackground.cacheKey());
}

// Goes through the template choice from a class without an assignment to a database without
// templates, and shows that pictures and touch areas are matched to dishes by different rules.
TEST_F(TemplateMenuTest, TemplateChoiceAndMarkGroups)
{
    makeTestDishes(4);
    open();
    // A class without a KMK_AT row takes the first template.
    screen->itemClassSelected(kTestClass, nullptr);
    EXPECT_EQ(screen->cTempID(), scalar(menu(), "SELECT TPID FROM KMK_MenuTemplate LIMIT 1"));
    // Groups 2, 3, 4: the first group serves the page's second dish.
    makeTestTemplate({2, 3, 4});
    screen->itemClassSelected(kTestClass, nullptr);
    ASSERT_EQ(screen->cTempID(), "TT3");
    // A group number is a position on the page: groups 2, 3 and 4 of the four test dishes give
    // T02, T03 and T04.
    QStringList areas;
    for (QPushButton* b : touchAreas())
        areas << id(b);
    EXPECT_EQ(areas, QStringList({"T02", "T03", "T04"}));
    // ... while the pictures fill the slots from the first dish.
    QStringList pics;
    for (QLabel* l : pictures())
        pics << id(l);
    // The slots are filled by position and not by group, so here the first picture is T01 while
    // the first touch area belongs to T02.
    EXPECT_EQ(pics, QStringList({"T01", "T02", "T03"}));
    // A template without picture slots: no pages, no pictures, yet its rows are drawn for the
    // class's first dishes, one dish per group.
    ASSERT_TRUE(menu()->execSql("UPDATE KMK_MenuTemplateInfo SET iOpeType = 3 WHERE TPID = 'TT3' AND iActionOrLabel = 0"));
    screen->itemClassSelected(kTestClass, nullptr);
    // There are four dishes, yet no page to count, because pages are measured in picture slots.
    EXPECT_EQ(screen->pageCount(), 0);
    EXPECT_TRUE(pictures().isEmpty());
    areas.clear();
    for (QPushButton* b : touchAreas())
        areas << id(b);
    EXPECT_EQ(areas, QStringList({"T02", "T03", "T04"}));
    // Neither an assignment nor any template: the class keeps the template it had.
    ASSERT_TRUE(menu()->execSqls({{"DELETE FROM KMK_AT"}, {"DELETE FROM KMK_MenuTemplate"}}));
    screen->itemClassSelected("C1002", nullptr);
    EXPECT_EQ(screen->cTempID(), "TT3");
}

// Calls addLabel directly with made-up rows, so no screen has to be opened.
TEST_F(TemplateMenuTest, LabelTextsAndColours)
{
    TemplateDish dish;
    dish.cItemID = "X";
    dish.cName = "东坡肉";
    dish.mStdPr = "58";
    dish.cUnitName = "份";
    dish.cDesp = "慢火";
    // Kind 0 shows price and unit, 1 the name, 2 the description, and 5 gives an empty text.
    // Colours are read as blue, green, red: 0000FF is red and FF0000 is blue. A leading # or 0X#
    // is skipped, and the five-digit value ends up white.
    struct Case {
        int kind;
        QString colour;
        QString text;
        QColor expected;
    } cases[] = {{0, "0000FF", "￥58/份", Qt::red}, {1, "#FF0000", "东坡肉", Qt::blue}, {2, "0X#00FF00", "慢火", Qt::green},
                 {5, "12345", "", Qt::white}};
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.toStdString());
        TemplateRow row;
        row.iActionOrLabel = 1;
        row.iOpeType = c.kind;
        row.pos = QRect(0, 0, 200, 30);
        row.iFontSize = 18;
        row.iFontColor = c.colour;
        QLabel* label = TemplatePage::addLabel(&parent, row, dish);
        // The parent is not shown, so the label has to be polished by hand before its palette and
        // font can be relied on.
        label->ensurePolished();
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.expected);
        EXPECT_EQ(label->font().family(), "Helvetica");
        EXPECT_EQ(label->font().pixelSize(), 18);
        // A label lies over the page, and mouse events have to pass through it for a tap on the
        // text to reach the dish's touch area.
        EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

TEST_F(TemplateMenuTest, StoppedDishesAppearNowhere)
{
    // The class is looked up in the item table, so the test opens the class where I0033 would
    // appear if it were not stopped.
    const QString cls = scalar(data(), "SELECT cItemClasID FROM KVB_Item WHERE cItemID = 'I0033'");
    open();
    screen->itemClassSelected(cls, nullptr);
    for (int p = 0; p < screen->pageCount(); ++p) {
        // The first page is already drawn by the selection; turning before looking would skip it.
        if (p > 0)
            screen->btnRightClicked();
        for (QLabel* l : pictures()) {
            EXPECT_NE(id(l), "I0033");
            // The touch area on a slot toggles the dish whose picture the slot shows.
            QPushButton* area = touchArea(id(l));
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->geometry(), l->geometry());
        }
        // Labels are checked on their own, since they are matched to dishes by group and could
        // name a dish that has no picture.
        for (QLabel* l : labels())
            EXPECT_NE(id(l), "I0033");
    }
}

TEST_F(TemplateMenuTest, TouchTogglesTheDishWithAFlipOfItsMark)
{
    open();
    // Being sold out greys the picture but does not block ordering, so both dishes must behave the
    // same.
    for (const QString& dish : {QStringLiteral("I0001"), QStringLiteral("I0004") /* sold out */}) {
        SCOPED_TRACE(dish.toStdString());
        // The same button is used for both taps, so the test relies on a toggle not rebuilding the
        // page's widgets.
        QPushButton* area = touchArea(dish);
        ASSERT_NE(area, nullptr);
        transitions.clear();
        ASSERT_TRUE(ui.tapWidget(area));
        settle();
        EXPECT_EQ(lines(dish), 1);
        EXPECT_TRUE(TemplatePage::markOf(area)->isVisibleTo(area));
        // One tap, one flip, and it runs on the mark alone; the page does not move.
        ASSERT_EQ(transitions.size(), 1);
        EXPECT_EQ(transitions[0].type, TransitionType::FlipFromLeft);
        EXPECT_EQ(transitions[0].ms, 500);
        EXPECT_EQ(transitions[0].view, TemplatePage::markOf(area));
        ASSERT_TRUE(ui.tapWidget(area));
        settle();
        EXPECT_EQ(lines(dish), 0);
        EXPECT_FALSE(TemplatePage::markOf(area)->isVisibleTo(area));
        // The list was not cleared between the taps, so the removal's flip brings the total to
        // two.
        EXPECT_EQ(transitions.size(), 2);
    }
    // Marks are drawn from the bound order.
    screen->itemOrder()->addItemByID("I0002");
    screen->itemOrder()->addItemByID("I0004");
    // The two dishes were added behind the page's back, so their marks appear with this redraw.
    screen->initPage();
    EXPECT_TRUE(TemplatePage::markOf(touchArea("I0002"))->isVisibleTo(touchArea("I0002")));
    EXPECT_TRUE(TemplatePage::markOf(touchArea("I0004"))->isVisibleTo(touchArea("I0004")));
    saveScreenshot(QStringLiteral("ordered-marks"));
    EXPECT_FALSE(TemplatePage::markOf(touchArea("I0003"))->isVisibleTo(touchArea("I0003")));
    // A dish the dish table does not know.
    QPushButton* area = touchArea("I0003");
    // The id is read from the button when it is touched, so changing the property is enough to
    // bring an unknown dish to pageAction.
    area->setProperty(TemplatePage::ItemIdProperty, "NOPE");
    screen->pageAction(area);
    settle();
    EXPECT_EQ(ui.alertTitle(), "错误");
    EXPECT_EQ(ui.alertMessage(), "菜品档案维护不正确,找不到菜品ID[NOPE]!");
    EXPECT_TRUE(ui.answerAlert("确定"));
    // After the message is answered no other screen may have been opened for the unknown dish.
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

// A set meal differs from a plain dish on the way in, where a choice screen comes first, but not
// on the way out, where a tap removes it at once.
TEST_F(TemplateMenuTest, SetMealsOpenTheirChoiceAndReturnsRedrawFromTheOrder)
{
    open();
    const QString cls = scalar(data(), "SELECT cItemClasID FROM ItemView WHERE iSetMealFlg = 1 AND iStopFlg = 0 AND iSetMealPrType <> 1 LIMIT 1");
    screen->itemClassSelected(cls, nullptr);
    QString meal;
    // Looks for a set meal on the page as drawn, since the class may hold ordinary dishes as well.
    for (QPushButton* b : touchAreas())
        if (scalar(data(), "SELECT iSetMealFlg FROM KVB_Item WHERE cItemID = ?", {id(b)}) == "1") {
            meal = id(b);
            break;
        }
    ASSERT_FALSE(meal.isEmpty());
    ASSERT_TRUE(ui.tapWidget(touchArea(meal)));
    settle();
    auto* choice = qobject_cast<Server_AddOrder_SelMeal*>(screen->presentedViewController());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->_requestCode(), 102);
    // The choice screen is given the dish's code, not the id that the touch area carries.
    EXPECT_EQ(choice->cSetMealCode(), scalar(data(), "SELECT cCode FROM KVB_Item WHERE cItemID = ?", {meal}));
    // A new choice and not a change to an existing one: bModify is off, and iSOLDID is -1 because
    // no order line exists yet.
    EXPECT_FALSE(choice->bModify());
    EXPECT_EQ(choice->iSOLDID(), -1);
    // Opening the choice orders nothing, so the mark must stay hidden until the dish is on the
    // order.
    EXPECT_FALSE(TemplatePage::markOf(touchArea(meal))->isVisibleTo(touchArea(meal)));
    // The choice is made meanwhile; its close redraws the page with the mark.
    screen->itemOrder()->addItemByID(meal);
    closeTop();
    // The return is reported by hand with the request code 102 under which the choice was opened.
    screen->controllerReturn(102, 1, {});
    EXPECT_TRUE(TemplatePage::markOf(touchArea(meal))->isVisibleTo(touchArea(meal)));
    // An ordered set meal is taken out with its component lines.
    ASSERT_TRUE(ui.tapWidget(touchArea(meal)));
    settle();
    // Removing the meal must not bring the choice screen up again.
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // Counts the lines of the whole order and not those of the meal, so a component left behind
    // would show.
    EXPECT_EQ(scalar(data(), "SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ?", {screen->itemOrder()->OrderNO()}), "0");
    EXPECT_FALSE(TemplatePage::markOf(touchArea(meal))->isVisibleTo(touchArea(meal)));
}

// Nine dishes on three slots give pages 0 to 2, enough to test moves from the middle page as well
// as from both ends.
TEST_F(TemplateMenuTest, PageChangesAndTheirTransitions)
{
    makeTestTemplate();
    makeTestDishes(9);
    open();
    screen->itemClassSelected(kTestClass, nullptr);
    ASSERT_EQ(screen->pageCount(), 3);
    QWidget* page = screen->bgView();
    // The steps build on one another: the index runs 1, 2, 1, 0, 1, 0, so a step cannot be moved
    // or dropped alone. Vertical swipes curl in 500 ms, while sideways swipes and the buttons push
    // in 1000 ms.
    struct Step {
        std::function<void()> act;
        int index;
        TransitionType type;
        int ms;
    } steps[] = {
        {[this] { screen->btnRightClicked(); }, 1, TransitionType::PushFromRight, 1000},
        {[this] { screen->handleSwipeFrom(SwipeGestureRecognizer::Up); }, 2, TransitionType::PageCurl, 500},
        {[this] { screen->handleSwipeFrom(SwipeGestureRecognizer::Down); }, 1, TransitionType::PageUnCurl, 500},
        {[this] { screen->handleSwipeFrom(SwipeGestureRecognizer::Right); }, 0, TransitionType::PushFromLeft, 1000},
        {[this] { screen->handleSwipeFrom(SwipeGestureRecognizer::Left); }, 1, TransitionType::PushFromRight, 1000},
        {[this] { screen->btnLeftClicked(); }, 0, TransitionType::PushFromLeft, 1000},
    };
    for (const Step& s : steps) {
        transitions.clear();
        s.act();
        EXPECT_EQ(screen->pageIndex(), s.index);
        ASSERT_EQ(transitions.size(), 1);
        EXPECT_EQ(transitions[0].view, page);
        EXPECT_EQ(transitions[0].type, s.type);
        EXPECT_EQ(transitions[0].ms, s.ms);
        // The first dish of a page is index * 3 + 1, padded to two digits: page 2 starts with T07.
        EXPECT_EQ(id(pictures().value(0)), QStringLiteral("T%1").arg(s.index * 3 + 1, 2, 10, QLatin1Char('0')));
    }
    // A swipe that starts on a dish turns the page and leaves the dish alone.
    QPushButton* dish = touchArea("T01");
    ASSERT_NE(dish, nullptr);
    transitions.clear();
    // The pointer travels 210 to the left and 6 down within the button, which must count as a
    // swipe to the left.
    QTest::mousePress(dish, Qt::LeftButton, {}, QPoint(250, 100));
    QTest::mouseMove(dish, QPoint(150, 104));
    QTest::mouseRelease(dish, Qt::LeftButton, {}, QPoint(40, 106));
    settle();
    EXPECT_EQ(screen->pageIndex(), 1);
    // The release is still an event on the dish's button, so the swipe has to keep it from acting
    // as a tap that orders the dish.
    EXPECT_EQ(lines("T01"), 0);
    ASSERT_EQ(transitions.size(), 1);
    EXPECT_EQ(transitions[0].type, TransitionType::PushFromRight);
    screen->btnLeftClicked();
    // At the first page, back is refused.
    transitions.clear();
    screen->btnLeftClicked();
    EXPECT_TRUE(transitions.isEmpty());
    // The page list: 3 rows; the third shows page 3 without a transition.
    ASSERT_TRUE(ui.tap("btnPageIndex"));
    settle();
    ASSERT_TRUE(ui.pickRow(IndexPath{0, 2}));
    settle();
    EXPECT_EQ(screen->pageIndex(), 2);
    EXPECT_TRUE(transitions.isEmpty());
    EXPECT_EQ(ui.text("btnPageIndex"), "第 3 页 (共 3 页)");
    // Asks whether the popover exists before looking at it, since it may be gone altogether by
    // now.
    EXPECT_FALSE(ui.exists("popover") && ui.find("popover")->isVisible());
    // Another class while on page 3 shows its page 1.
    screen->itemClassSelected("C1002", nullptr);
    EXPECT_EQ(screen->pageIndex(), 0);
    EXPECT_TRUE(ui.text("btnPageIndex").startsWith("第 1 页"));
}

// Calls showItemPic directly with a touch area, so the test covers what happens once a pinch has
// been recognised, not the recognition.
TEST_F(TemplateMenuTest, PinchShowsTheBigPictureOnceAndATapShrinksIt)
{
    open();
    QPushButton* area = touchArea("I0001");
    ASSERT_NE(area, nullptr);
    screen->showItemPic(area);
    settle();
    ASSERT_TRUE(screen->bigPictureShown());
    // The picture fills the page's 1024 by 748 and is shifted by the position of bgView, so that
    // it lies exactly over it.
    EXPECT_EQ(ui.find("viewItemPic")->geometry(), QRect(QPoint(0, 0), QSize(1024, 748)).translated(screen->bgView()->pos()));
    EXPECT_FALSE(ui.find<QLabel>("imgItemPic")->pixmap().isNull());
    saveScreenshot(QStringLiteral("big-picture"));
    // A second pinch while it is open does nothing.
    screen->showItemPic(touchArea("I0002"));
    // The size must be unchanged although the second call names another dish.
    EXPECT_EQ(ui.find("viewItemPic")->geometry().size(), QSize(1024, 748));
    screen->hideBigImageView();
    settle();
    EXPECT_FALSE(screen->bigPictureShown());
    // A dish without picture files opens nothing.
    makeTestTemplate();
    makeTestDishes(1);
    screen->itemClassSelected(kTestClass, nullptr);
    // The test dish has no picture file, so the view must stay closed instead of opening empty.
    screen->showItemPic(touchArea("T01"));
    EXPECT_FALSE(screen->bigPictureShown());
}

// Goes through the screens the menu opens and what it does on their return. The opened list is
// cleared before a step wherever the test then looks at what that step opened.
TEST_F(TemplateMenuTest, MyOrderMoreOptionsAndLoginOutcomes)
{
    open();
    ASSERT_TRUE(ui.tap("btnMyOrder"));
    settle();
    EXPECT_EQ(opened.value(0), "Server_Add_Order_Details");
    EXPECT_EQ(request.requestCode, 100);
    EXPECT_EQ(request.inputs.value("mode").toInt(), 2);
    closeTop();
    // The order was moved meanwhile: the return binds a new temporary order, marks follow it.
    screen->itemOrder()->addItemByID("I0001");
    const QString before = screen->itemOrder()->OrderNO();
    // An order that is the guest's own has the point code 0; giving it a table takes it away from
    // the menu.
    ASSERT_TRUE(data()->execSql("UPDATE KVB_Order SET cPointCode = 'A01' WHERE cOrderNO = ?", {before}));
    screen->controllerReturn(100, 0, {});
    EXPECT_NE(screen->itemOrder()->OrderNO(), before);
    // The new order is empty, so the mark must go although I0001 is still on the old one.
    EXPECT_FALSE(TemplatePage::markOf(touchArea("I0001"))->isVisibleTo(touchArea("I0001")));

    // "more": the kept options in their popover; option 1 the waiter-style menu in guest mode.
    ASSERT_TRUE(ui.tap("btnMore"));
    settle();
    saveScreenshot(QStringLiteral("more"));
    // Remembered because opening the waiter-style menu for a guest must pass the mode with the
    // request and leave the stored setting alone.
    const bool addMode = sys()->r_AddOrderMode();
    opened.clear();
    screen->optionSelected(1, nullptr);
    settle();
    EXPECT_EQ(opened.value(0), "Server_AddOrder");
    EXPECT_EQ(request.requestCode, 101);
    EXPECT_EQ(request.inputs.value("mode").toInt(), 2);
    EXPECT_EQ(sys()->r_AddOrderMode(), addMode);
    closeTop();
    ASSERT_NE(screen->moreOption(), nullptr); // kept across popovers

    // The answer calls the handler that the login would call on success, so no name or password is
    // needed. The panel flag tells whether Server_Main is expected to take the place of the login.
    struct Case {
        const char* name;
        std::function<void(Login*)> answer;
        int mode;
        bool panel;
    } cases[] = {
        {"waiter", [this](Login* l) { screen->ServerLoginSucess(l); }, KOVASystem::LoginWaiter, true},
        {"demo", [this](Login* l) { screen->DemoLoginSucess(l); }, KOVASystem::LoginDemo, true},
        {"administrator", [this](Login* l) { screen->AdminLoginSucess(l); }, KOVASystem::LoginWaiter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case. The demo login then has to change the mode, while the
        // administrator's must leave it at LoginWaiter.
        sys()->setLoginMode(KOVASystem::LoginWaiter);
        ASSERT_TRUE(ui.tap("btnMore"));
        settle();
        opened.clear();
        screen->optionSelected(2, nullptr);
        settle();
        auto* login = qobject_cast<Login*>(screen->presentedViewController());
        ASSERT_NE(login, nullptr);
        // Wrapped in a std::string, because comparing two char pointers would compare addresses
        // and not the text.
        if (std::string(c.name) == "waiter")
            saveScreenshot(QStringLiteral("login"));
        c.answer(login);
        settle();
        EXPECT_EQ(int(sys()->LoginMode()), c.mode);
        if (c.panel) {
            EXPECT_EQ(opened, QStringList({"Server_Main"}));
            EXPECT_EQ(qobject_cast<Login*>(screen->presentedViewController()), nullptr);
            EXPECT_NE(screen->presentedViewController(), nullptr);
        } else {
            EXPECT_TRUE(opened.isEmpty());
            // For the administrator the login stays in front, the very same object, and nothing
            // else is opened.
            EXPECT_EQ(qobject_cast<Login*>(screen->presentedViewController()), login);
        }
        closeTop();
    }
    sys()->setLoginMode(KOVASystem::LoginDemo);
}

// ---- class pickers ------------------------------------------------------------------------

struct Reports : ItemClass_Delegate {
    // Keeps the calls in order along with their popover, so a test can check how often the picker
    // reported as well as what.
    QList<QPair<QString, PopoverController*>> got;
    void itemClassSelected(const QString& classId, PopoverController* popover) override { got << qMakePair(classId, popover); }
};

// Runs both pickers through load, big class, small class and back. They differ in their table and
// in one behaviour: whether a touch on a row beside the name counts as a choice.
TEST_F(TemplateMenuTest, ClassPickersReportOnceAndPushBetweenTheirLists)
{
    struct Tree {
        const char* name;
        std::function<ItemClass_View*()> make;
        QString table;
        bool rowTapReports;
    } trees[] = {{"standard", [] { return new ItemClass_Def(); }, "KVB_ItemClass", true},
                 {"custom", [] { return new ItemClass_Cum(); }, "KVB_ItemClass_Custom", false}};
    for (const Tree& t : trees) {
        SCOPED_TRACE(t.name);
        // Declared before the picker and so destroyed after it, which keeps the delegate valid for
        // the picker's whole life.
        Reports reports;
        std::unique_ptr<ItemClass_View> picker(t.make());
        // The delegate must be in place before view(), since loading the view already reports the
        // first small class.
        picker->setDeletate(&reports);
        picker->view();
        const QString firstBig = scalar(data(), "SELECT cItemClasID FROM " + t.table + " WHERE iLevel = 1 ORDER BY cCode");
        const QString firstSmall =
            scalar(data(), "SELECT cItemClasID FROM " + t.table + " WHERE iLevel = 2 AND cPItemClasID = ? ORDER BY cCode", {firstBig});
        ASSERT_EQ(reports.got.size(), 1);
        EXPECT_EQ(reports.got[0].first, firstSmall);
        // No popover is involved when the picker reports on loading, so the report carries null.
        EXPECT_EQ(reports.got[0].second, nullptr);
        EXPECT_EQ(picker->navItem()->title(), "菜品大类");
        // Big rows by code.
        DBResultSet rs = data()->queryData("SELECT cName FROM " + t.table + " WHERE iLevel = 1 ORDER BY cCode");
        int row = 0;
        while (rs.next())
            EXPECT_EQ(picker->bigClassArray().value(row++).cBigClassName, rs.stringValue(0));
        // Catches big classes beyond those in the table, which the row-by-row comparison alone
        // would miss.
        EXPECT_EQ(row, picker->bigClassArray().size());

        // Shown in a popover, as the guest menu does.
        auto* host = new BaseViewController();
        host->setView(new QWidget());
        present(host, ViewController::FullScreen);
        host->keepPopoverContent(picker.get());
        auto* anchor = new QPushButton(host->view());
        anchor->setGeometry(90, 10, 100, 34);
        PopoverController* popover = host->presentInPopover(picker.get(), QSize(300, 500), QRect(0, 0, 60, 40), anchor);
        // This is the popover the picker hands on with a choice; the receiver can then close it.
        picker->setContainer(popover);
        settle();
        if (std::string(t.name) == "standard")
            saveScreenshot(QStringLiteral("class-picker-big"));

        // The second big class: the small list pushed in from the right, no report.
        transitions.clear();
        auto* bigCell = qobject_cast<ItemClass_Cell*>(picker->tabView()->cellForRowAtIndexPath(IndexPath{0, 1}));
        ASSERT_NE(bigCell, nullptr);
        ASSERT_TRUE(ui.tapWidget(bigCell->btnClassName()));
        settle();
        // Still the one report from loading: opening a big class changes the list and chooses
        // nothing.
        EXPECT_EQ(reports.got.size(), 1);
        EXPECT_TRUE(picker->showsSmallClasses());
        EXPECT_EQ(picker->navItem()->title(), picker->bigClassArray().at(1).cBigClassName);
        ASSERT_EQ(transitions.size(), 1);
        EXPECT_EQ(transitions[0].type, TransitionType::PushFromRight);
        EXPECT_EQ(transitions[0].ms, 500);
        // The push moves the picker's own background view, so the title bar stays where it is.
        EXPECT_EQ(transitions[0].view, picker->viewBg());
        auto* back = picker->naBar()->findChild<QPushButton*>("backButton");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isVisibleTo(picker->naBar()));
        EXPECT_TRUE(back->text().contains("返回大类"));
        if (std::string(t.name) == "standard")
            saveScreenshot(QStringLiteral("class-picker-small"));

        // A row touched beside its name: the standard tree reports, the custom one does not.
        ItemClass_SmallClass* small = picker->itemClass_SmallClass();
        ASSERT_GT(small->smallClassAray().size(), 0);
        // The table is named explicitly, because the picker has a second one for the big classes.
        ASSERT_TRUE(ui.pickRow(small->tabView()->objectName(), IndexPath{0, 0}));
        settle();
        // The count still includes the report from loading, hence 2 when the row tap reports and 1
        // when it does not.
        EXPECT_EQ(reports.got.size(), t.rowTapReports ? 2 : 1);
        // The name button reports in both, with the popover.
        auto* smallCell = qobject_cast<ItemClass_Cell*>(small->tabView()->cellForRowAtIndexPath(IndexPath{0, 0}));
        ASSERT_NE(smallCell, nullptr);
        // A small class has no further level to open, so the sign for more is hidden.
        EXPECT_FALSE(smallCell->imgMore()->isVisibleTo(smallCell));
        // Cleared so that the next count belongs to the name button alone, whichever tree is
        // running.
        reports.got.clear();
        ASSERT_TRUE(ui.tapWidget(smallCell->btnClassName()));
        settle();
        ASSERT_EQ(reports.got.size(), 1);
        EXPECT_EQ(reports.got[0].first, small->smallClassAray().at(0).cBigClassID);
        EXPECT_EQ(reports.got[0].second, popover);

        // Back: pushed from the left, the big list and its title again, no back button.
        transitions.clear();
        ASSERT_TRUE(ui.tapWidget(back));
        settle();
        EXPECT_FALSE(picker->showsSmallClasses());
        EXPECT_EQ(picker->navItem()->title(), "菜品大类");
        EXPECT_FALSE(back->isVisibleTo(picker->naBar()));
        ASSERT_EQ(transitions.size(), 1);
        EXPECT_EQ(transitions[0].type, TransitionType::PushFromLeft);

        // Dropping the popover gives the kept picker back to its screen.
        host->handleDismissedPopoverController(popover);
        EXPECT_EQ(picker->parent(), host);
        // The unique_ptr owns the picker. Left as a child of the host, it would be deleted
        // together with the host and then a second time by the pointer.
        picker->setParent(nullptr);
        host->dismissViewControllerAnimated(false);
        settle();
    }
}

// The first report depends on finding a small class, so it can come later than loading. Until then
// the picker owes its delegate one.
TEST_F(TemplateMenuTest, APickerWhoseFirstBigClassIsEmptyReportsTheFirstSmallClassOpenedLater)
{
    ASSERT_TRUE(data()->execSql("INSERT INTO KVB_ItemClass (cItemClasID, cCode, cName, iLevel, cPItemClasID) VALUES ('C00', '00', '空类', 1, '')"));
    Reports reports;
    ItemClass_Def picker;
    picker.setDeletate(&reports);
    picker.view();
    EXPECT_TRUE(reports.got.isEmpty());
    EXPECT_TRUE(picker.itemClass_SmallClass()->smallClassAray().isEmpty());
    // The new class with code 00 sorts first, so row 0 is empty and row 2 is a class with small
    // classes.
    auto* cell = qobject_cast<ItemClass_Cell*>(picker.tabView()->cellForRowAtIndexPath(IndexPath{0, 2}));
    ASSERT_NE(cell, nullptr);
    picker.selectBigClass(cell->btnClassName());
    ASSERT_EQ(reports.got.size(), 1);
    EXPECT_EQ(reports.got[0].first, picker.itemClass_SmallClass()->smallClassAray().value(0).cBigClassID);
    // Once only.
    auto* other = qobject_cast<ItemClass_Cell*>(picker.tabView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    // The report has been made, so opening another big class must now stay silent, as it does in a
    // picker that reported on loading.
    picker.selectBigClass(other->btnClassName());
    EXPECT_EQ(reports.got.size(), 1);
}

// ---- the launcher's road ------------------------------------------------------------------

TEST_F(TemplateMenuTest, LauncherInTemplateModeOpensTheMenuAndAGuestOrders)
{
    // The names registered for the other tests are dropped first, so that the ordering screens
    // opened here are the ones registered on the next line.
    dropStandIns();
    OrderingScreens::registerScreens();
    sys()->w_OpenDemo(true);
    ASSERT_TRUE(menu()->execSqls({{"DELETE FROM KMK_ConfInfo"},
                                  {"INSERT INTO KMK_ConfInfo (CName, CValue) VALUES ('数据库版本号', '3')"},
                                  {"INSERT INTO KMK_ConfInfo (CName, CValue) VALUES ('当前显示模式', '2')"}}));
    // Checked before the launcher starts, since the cast below expects the template menu and a
    // different style would fail there with less to go on.
    ASSERT_EQ(sys()->checkOrderStyle(), 3);
    auto* launcher = new KOVAMenuMain();
    root()->presentViewController(launcher, false);
    settle();
    ASSERT_TRUE(ui.tap("btnAddOrder"));
    settle();
    // The helpers work through screen, so it has to point at the menu the launcher opened before
    // touchArea or lines can be used.
    screen = qobject_cast<Customer_Template_Auto*>(launcher->presentedViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_requestCode(), 0);
    ASSERT_TRUE(ui.tapWidget(touchArea("I0002")));
    settle();
    EXPECT_EQ(lines("I0002"), 1);
    // The order belongs to no table yet, which the point code 0 expresses.
    EXPECT_EQ(scalar(data(), "SELECT cPointCode FROM KVB_Order WHERE cOrderNO = ?", {screen->itemOrder()->OrderNO()}), "0");
    saveScreenshot(QStringLiteral("launcher-template-ordered"));
    // The guest's order list shows the dish.
    ASSERT_TRUE(ui.tap("btnMyOrder"));
    settle();
    ASSERT_NE(screen->presentedViewController(), nullptr);
    saveScreenshot(QStringLiteral("launcher-template-my-order"));
    closeTop();
    screen->controllerReturn(100, 0, {});
    // Nothing moved the order this time, so the return must keep it and draw the mark again.
    EXPECT_TRUE(TemplatePage::markOf(touchArea("I0002"))->isVisibleTo(touchArea("I0002")));
    // Back reports to the launcher.
    ASSERT_TRUE(ui.tap("btnBack"));
    settle();
    // The launcher has closed the menu, so it presents nothing and is in front again.
    EXPECT_EQ(launcher->presentedViewController(), nullptr);
}

} // namespace
} // namespace kova::test
