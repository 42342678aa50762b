// The add-dishes screen on the demo menu: the picking decision table, what a tap writes into the
// order book, the totals with making-method fees, filters and search, the modes, the children
// that are not there yet, and the dish-state refresh against the simulator in login mode 3.
#include "support/SettingsFixture.h"
#include "ordering/OrderingScreens.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/styles/OrderStyle_Base.h"
#include "ui/base/LauncherScreenFactory.h"
#include "PosSim.h"
#include "PosXml.h"
#include "link/transfer/ImageCaches.h"
#include "platform/Controls.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace kova::test {
namespace {

using Outcome = Server_AddOrder::PickOutcome;

// Each row gives decidePick four switches and a callable that says whether the dish is already
// ordered. Two things are checked per row: the outcome, and how often the callable ran, because
// the order book should be asked just where the answer can change the outcome.
TEST(PickDecisionTable, EveryRow)
{
    struct Case {
        const char* name;
        bool setMeal, banquet, moreSelect, fastAdd;
        // 1 and 0 are the answers the callable gives. A -1 row would answer false if asked, which
        // could still lead to the right outcome, so it is the call count that catches a needless
        // question.
        int inOrder; // -1: must not be asked
        Outcome outcome;
    } cases[] = {
        {"banquet, any switches", true, true, false, true, -1, Outcome::Banquet},
        {"banquet, multiple lines", true, true, true, false, -1, Outcome::Banquet},
        {"set meal ordered, single line", true, false, false, true, 1, Outcome::Remove},
        {"set meal ordered, single line, no fast add", true, false, false, false, 1, Outcome::Remove},
        {"set meal not ordered", true, false, false, true, 0, Outcome::SetMealChoice},
        {"set meal, multiple lines", true, false, true, true, -1, Outcome::SetMealChoice},
        {"set meal, multiple lines, no fast add", true, false, true, false, -1, Outcome::SetMealChoice},
        {"plain, no fast add, not ordered", false, false, false, false, 0, Outcome::DishSettings},
        {"plain, no fast add, ordered", false, false, false, false, 1, Outcome::Remove},
        {"plain, fast add, not ordered", false, false, false, true, 0, Outcome::Add},
        {"plain, fast add, ordered", false, false, false, true, 1, Outcome::Remove},
        {"plain, multiple lines, no fast add", false, false, true, false, -1, Outcome::DishSettings},
        {"plain, multiple lines, fast add", false, false, true, true, -1, Outcome::Add},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        // The question goes in as a callable instead of a ready bool, so decidePick decides
        // whether it is asked at all. With a banquet or with multiple lines the switches alone
        // settle the case.
        const Outcome got = Server_AddOrder::decidePick(c.setMeal, c.banquet, c.moreSelect, c.fastAdd, [&] {
            ++asked;
            return c.inOrder == 1;
        });
        EXPECT_EQ(got, c.outcome);
        // Exactly one call for rows that need the answer, so asking twice fails as well as not
        // asking.
        EXPECT_EQ(asked, c.inOrder == -1 ? 0 : 1);
    }
}

// Base for the screen tests in demo mode. The child screens are swapped for recorders, so a test
// can check which child a tap opens and with what inputs, then close it with a result code of its
// choice. Most helpers read through the screen member, so open() has to come first.
class ServerAddOrderTest : public SettingsUiTest {
protected:
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        // This comes before the loop because it registers the real children too; run afterwards,
        // it would put them back over the recorders.
        OrderingScreens::registerScreens();
        // In demo mode the type filters work on the local data and need no server.
        // DishStateRefreshTest switches the mode after this SetUp has run.
        sys()->setLoginMode(KOVASystem::LoginDemo);
        // The children stand in as empty screens that record what they were opened with.
        for (const char* name : kChildren) {
            const QString child = QString::fromLatin1(name);
            // The name is captured by value because the callable outlives this turn of the loop.
            // It also captures the fixture, which is why TearDown has to take it out of the
            // registry.
            Server_AddOrder::registerChild(child, [this, child](Server_AddOrder& opener, const QVariantMap& in) {
                opened << child;
                inputs = in;
                // The recorder is built with the request code from the inputs and with the screen
                // as its return delegate, so closing it reports to the screen as a real child
                // would.
                auto* vc = new BaseViewController(in.value("requestCode").toInt(), &opener);
                vc->setView(new QWidget());
                return vc;
            });
        }
    }
    void TearDown() override
    {
        // An empty function removes the recorder. Left registered, it would keep a pointer to a
        // fixture that no longer exists and use it the next time a child is opened.
        for (const char* name : kChildren)
            Server_AddOrder::registerChild(QString::fromLatin1(name), {});
        OrderingScreens::registerScreens(); // the real children again, for whoever runs next
        SettingsUiTest::TearDown();
    }
    // Closes the child on top, as its own close would, with a result code.
    void closeChild(int resultCode)
    {
        // With no child open the cast gives null and the call just settles. The return code is set
        // before closing because the close is what reports it.
        if (auto* child = qobject_cast<BaseViewController*>(screen->presentedViewController())) {
            child->set_returnCode(resultCode);
            child->popupViewClose(false);
        }
        settle();
    }
    // SetUp and TearDown both walk this list, so a name added here is recorded and removed again
    // without further changes.
    static constexpr const char* kChildren[] = {"AddOrder_Info", "Server_AddOrder_SelMeal", "Server_Change_Count",
                                                "Server_Add_Order_Details", "Server_NewTempItem", "ItemBigPic"};
    // Names in the order of opening, repeats included. It grows for the whole test, so loops over
    // cases clear it before they count.
    QStringList opened;
    // Holds the inputs of the latest opening alone. Closing a child leaves them in place, so they
    // can still be read afterwards.
    QVariantMap inputs;
    // Builds the screen through the factory, as the launcher does, then presents it and runs the
    // clock past its opening animations. The result is also kept in screen for the helpers.
    Server_AddOrder* open(int mode = 1)
    {
        LauncherScreenRequest r;
        r.inputs.insert(QStringLiteral("mode"), mode);
        auto* vc = qobject_cast<Server_AddOrder*>(LauncherScreenFactory::make(QStringLiteral("Server_AddOrder"), r));
        // EXPECT instead of ASSERT, because the ASSERT macros return without a value and so can't
        // be used in a function that returns one.
        EXPECT_NE(vc, nullptr);
        present(vc, ViewController::FullScreen);
        clock->advance(1000); // the class panel's first report and the panel flips
        settle();
        screen = vc;
        return vc;
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    // First column of the first row as text. The marker for no row keeps an empty result apart
    // from an empty or zero value.
    QString scalar(const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db()->queryData(sql, args);
        return rs.next() ? rs.stringValue(0) : QStringLiteral("<none>");
    }
    // Counts lines, not portions: one line with quantity 2 gives 1. The components of a set meal
    // carry their own dish codes, so a set-meal code matches just its head line.
    int lineCount(const QString& code) const
    {
        return scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ? AND cCode = ?", {screen->itemOrder()->OrderNO(), code})
            .toInt();
    }
    QString label(const char* name) const { return ui.text(QString::fromLatin1(name)); }
    // Turns null when the screen is destroyed. Tests that open one screen per case would otherwise
    // keep a stale pointer between cases.
    QPointer<Server_AddOrder> screen;
};

TEST_F(ServerAddOrderTest, OpensOnTheFirstClassWithEmptyTotals)
{
    Server_AddOrder* s = open();
    EXPECT_EQ(s->itemOrder()->PointCode(), "0");
    EXPECT_EQ(label("naItem"), sys()->corpName());
    EXPECT_EQ(s->cItemClasFilter(), " cItemClasID = 'C1001' ");
    // The clause joins a fixed part, the class part and the other part with AND. An unused part is
    // 1=1, which keeps the SQL valid without a special case; the double blanks come from parts
    // that bring their own.
    EXPECT_EQ(s->cWhere(), " WHERE iStopFlg=0 AND  cItemClasID = 'C1001'  AND  1=1  ");
    ASSERT_NE(s->orderStyle(), nullptr);
    EXPECT_EQ(s->orderStyle()->cWhere(), s->cWhere());
    // An empty order shows a bare 0, while a filled one shows a decimal such as 1.0. The two
    // blanks after the fee stand before the making-fee note, which is missing when there is no
    // fee.
    EXPECT_EQ(label("lblTotalQty"), "0");
    EXPECT_EQ(label("lblTotalFee"), "￥ 0.00  ");
    EXPECT_TRUE(ui.find("btnTmpItem")->isVisible());
    saveScreenshot(QStringLiteral("add-dishes-style-0"));
}

// Runs the main rows of the decision table through the real screen and order book. Every case gets
// a new screen and an emptied order, so the counts don't carry over.
TEST_F(ServerAddOrderTest, TapsFollowTheSwitches)
{
    struct Case {
        const char* name;
        bool fastAdd, moreSelect;
        int taps;
        int lines;       // lines of 东坡肉 after the taps
        int settings;    // dish settings opened
    } cases[] = {
        {"fast add, single line: add, then remove", true, false, 2, 0, 0},
        {"fast add, multiple lines: three lines", true, true, 3, 3, 0},
        {"no fast add, single line: dish settings", false, false, 1, 0, 1},
        {"no fast add, multiple lines: dish settings every time", false, true, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sys()->w_FastAddOrder(c.fastAdd));
        ASSERT_TRUE(sys()->w_ItemMoreSelect(c.moreSelect));
        Server_AddOrder* s = open();
        opened.clear();
        for (int i = 0; i < c.taps; ++i) {
            s->itemSelected(QStringLiteral("100101"));
            // In the cases that expect the dish settings, every tap opens them, so the expected
            // count also serves as the switch for these checks.
            if (c.settings) {
                EXPECT_EQ(inputs.value("cItemID").toString(), "I0001");
                // -1 means that no order line exists yet; the dish settings are opened for a new
                // line.
                EXPECT_EQ(inputs.value("iSOLDID").toInt(), -1);
                EXPECT_EQ(inputs.value("requestCode").toInt(), Server_AddOrder::ReqAddOrderInfo);
                // The recorder writes no line, so the dish is still not ordered and the second tap
                // in the last case leads to the settings again.
                closeChild(0);
            }
        }
        EXPECT_EQ(lineCount("100101"), c.lines);
        EXPECT_EQ(opened.count("AddOrder_Info"), c.settings);
        EXPECT_EQ(label("lblTotalQty"), c.lines ? QString::number(c.lines) + ".0" : QStringLiteral("0"));
        // Closing the screen leaves its order in the book, so the order is deleted first to keep
        // these lines out of the next case.
        s->itemOrder()->deleteOrder();
        s->popupViewClose();
        settle();
    }
}

TEST_F(ServerAddOrderTest, SetMealsAndBanquetsNeverAddALine)
{
    Server_AddOrder* s = open();
    s->itemSelected(QStringLiteral("600202")); // 家宴套餐, a banquet
    EXPECT_EQ(ui.alertMessage(), "不支持宴会套餐,请您去前台操作!");
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
    ui.answerAlert(QStringLiteral("确定"));
    // Not ordered yet, so the tap leads to the set-meal choice. The empty picture doesn't change
    // that, and no line is written before the choice reports back.
    s->itemSelected(QStringLiteral("600101"), QRect(10, 10, 100, 80), QPixmap());
    EXPECT_EQ(opened, QStringList{"Server_AddOrder_SelMeal"});
    EXPECT_EQ(lineCount("600101"), 0);
    closeChild(0);

    // Already ordered with a single line: the tap removes every copy.
    s->itemOrder()->addItemByCode("600101");
    // This is the "set meal ordered, single line" row: the tap removes the meal without opening
    // the choice again.
    s->itemSelected(QStringLiteral("600101"));
    EXPECT_EQ(lineCount("600101"), 0);
    // lineCount sees just the head. Component lines carry the meal's code in cSetMealCode, so this
    // query proves that the whole group has gone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cSetMealCode = '600101' AND cOrderNO = ?", {s->itemOrder()->OrderNO()}),
              "0");
}

TEST_F(ServerAddOrderTest, ChildrenAreOpenedThroughTheRouterWithTheirInputs)
{
    Server_AddOrder* s = open();
    s->itemSelected(QStringLiteral("600101"));
    EXPECT_EQ(inputs.value("cSetMealCode").toString(), "600101");
    EXPECT_EQ(inputs.value("iSOLDID").toInt(), -1);
    EXPECT_FALSE(inputs.value("bModify").toBool());
    EXPECT_EQ(inputs.value("requestCode").toInt(), Server_AddOrder::ReqSelMeal);
    s->itemOrder()->addItemByCode("600101"); // what the set-meal choice would write
    // The recorder itself writes nothing, so the meal was added by hand before this close. The
    // totals have to be read from the book after the child returns.
    closeChild(1);
    EXPECT_EQ(label("lblTotalQty"), "4.0"); // four component lines, the head not counted

    // My order: the details screen hands back the order it ended on.
    ui.tap("btnMyOrder");
    EXPECT_EQ(inputs.value("mode").toInt(), 1);
    EXPECT_EQ(inputs.value("OrderNO").toString(), s->itemOrder()->OrderNO());
    auto* details = qobject_cast<BaseViewController*>(s->presentedViewController());
    ASSERT_NE(details, nullptr);
    // The details screen passes its order number back in its data. It has to be there before the
    // close, which hands the data over.
    details->_data().insert("OrderNO", "20261218-120510");
    closeChild(0);
    // The number is taken over even though the result code is 0. The table name changes with it,
    // which shows that the order book is bound to the other order and not merely relabelled.
    EXPECT_EQ(s->itemOrder()->OrderNO(), "20261218-120510");
    EXPECT_EQ(s->itemOrder()->PointName(), "芙蓉厅");

    // Pinch: one set of picture pages at a time, with the style's clauses.
    s->zoomImage(7, 2, QRect(), QStringLiteral("100108"));
    // The second pinch arrives while the pages are still open and is dropped, so the index below
    // stays 7. Closing the pages clears the flag and makes room for another pinch.
    s->zoomImage(3, 1, QRect(), QStringLiteral("100104"));
    EXPECT_EQ(opened.count("ItemBigPic"), 1);
    EXPECT_EQ(inputs.value("index").toInt(), 7);
    EXPECT_EQ(inputs.value("cWhere").toString(), s->orderStyle()->cWhere());
    EXPECT_EQ(inputs.value("cOrderBy").toString(), " ORDER BY cCode ");
    EXPECT_TRUE(s->bBigViewShowing());
    closeChild(0);
    EXPECT_FALSE(s->bBigViewShowing());

    // A child nobody provides is logged and nothing opens.
    Server_AddOrder::registerChild(QStringLiteral("Server_NewTempItem"), {});
    // Cleared so that the message found below must come from this tap.
    logs->clear();
    ui.tap("btnTmpItem");
    EXPECT_TRUE(logs->contains("screen Server_NewTempItem is not available"));
    EXPECT_EQ(s->presentedViewController(), nullptr);
}

TEST_F(ServerAddOrderTest, AFlightEndsInTheTotals)
{
    Server_AddOrder* s = open();
    // The first tile's picture, as the demo menu ships it.
    const QPixmap picture(ImageCaches::demoSmallImagePath(QStringLiteral("100101")));
    ASSERT_FALSE(picture.isNull());
    // With a start rectangle and a picture the tap starts a flight. The order line is written at
    // once; just the totals wait for the landing.
    s->itemSelected(QStringLiteral("100101"), QRect(248, 98, 206, 155), picture);
    EXPECT_EQ(lineCount("100101"), 1);
    EXPECT_EQ(label("lblTotalQty"), "0"); // the totals follow the flight
    // The test clock is moved by hand: 250 stops in mid-flight for the picture, and 1000 more
    // takes it past the end.
    clock->advance(250);
    saveScreenshot(QStringLiteral("add-dishes-flight"));
    clock->advance(1000);
    settle();
    EXPECT_EQ(label("lblTotalQty"), "1.0");
    EXPECT_EQ(label("lblTotalFee"), "￥ 58.00  ");
}

TEST_F(ServerAddOrderTest, TotalsAddMakingMethodFees)
{
    struct Case {
        const char* name;
        const char* moCode; // detail on a line of count 2 at 32.00
        // The dishes make 2 x 32.00 = 64.00. A fee of 3.00 per portion adds 2 x 3.00 and gives
        // 70.00; charged once it adds 3.00 and gives 67.00. Without a fee the note in brackets is
        // left out.
        const char* fee;
    } cases[] = {
        {"fee per portion", "004", "￥ 70.00  (其中含制作费:￥ 6.00)"},
        {"fee once", "006", "￥ 67.00  (其中含制作费:￥ 3.00)"},
        {"method without a fee mode", "007", "￥ 64.00  "},
        {"free text", "0", "￥ 64.00  "},
    };
    Server_AddOrder* s = open();
    ItemOrder* order = s->itemOrder();
    order->addItemByCode("100201"); // 宫保鸡丁 32.00
    const int line = order->itemSOLDIDByCode("100201");
    order->changeItemCount(line, 2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The demo's methods: 加蛋 3.00 per portion, 加面 3.00 once, 加芝士 without iChgMode 2.
        ASSERT_TRUE(db()->execSql("UPDATE KVB_MO SET mMakeFee = 3 WHERE cCode IN ('004', '006', '007')"));
        // All cases share one line, so the previous method is removed first; otherwise its fee
        // would be added to this one's.
        order->deleteSOLDetail(line);
        order->updateSOLDetail(line, ItemOrder::DetailMakingMethod, order->newSODLDeailsID(), c.moCode, "做法");
        // The order book was changed directly, without a tap, so the screen has to be told to add
        // up again.
        s->refreshSumInfo();
        EXPECT_EQ(label("lblTotalQty"), "2.0");
        EXPECT_EQ(label("lblTotalFee"), c.fee);
    }
    saveScreenshot(QStringLiteral("add-dishes-fees"));
}

TEST_F(ServerAddOrderTest, FiltersAndSearch)
{
    Server_AddOrder* s = open();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* classPart;
        const char* otherPart;
    } cases[] = {
        {"type: recommended", [&] { s->typeSelected(1, {}); }, " 1=1 ", " iRecmdFlg=1 "},
        {"type: sold out in demo mode filters locally", [&] { s->typeSelected(8, {}); }, " 1=1 ", " iSelloutFlg=1 "},
        {"unknown type", [&] { s->typeSelected(42, {}); }, " 1=1 ", " 1=1 "},
        {"class", [&] { s->classSelected("C2001", ">>凉菜卤味>>冷盘 [6]"); }, " cItemClasID = 'C2001' ", " 1=1 "},
        {"ranking", [&] { s->itemRank("I0001"); }, " 1=1 ", " cItemID = 'I0001' "},
        {"search with a quote stays one literal", [&] { ui.type("searBar", "o'b"); }, " 1=1 ",
         "  ((cCode like '%o''b%') or (cKeyWD LIKE '%o''b%') or (cName  LIKE '%o''b%'))"},
        {"cleared search lists the whole menu", [&] { ui.find<QLineEdit>("searBar")->clear(); }, " 1=1 ", " 1=1 "},
    };
    // The cases run in order on one screen without a reset. Each filter therefore has to clear
    // what the one before left: ranking, for example, must replace the class C2001 chosen just
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(s->cItemClasFilter(), c.classPart);
        EXPECT_EQ(s->cOtherFilter(), c.otherPart);
        // A quote that was not doubled would end the SQL literal early, and the failed query would
        // show an alert. Counting alerts catches that even if the filter text looks right.
        EXPECT_EQ(AlertView::visibleAlerts().size(), 0u); // no database failure
    }
    // The bar above the dish area opens, the list moves down under it.
    ui.tap("btnMore");
    clock->advance(1000);
    settle();
    // Opening the bar moves the list down by 50, and closing it brings the top back to 0.
    EXPECT_EQ(ui.find("orderStyleView")->geometry().top(), 50);
    ui.type("searBar", "DP");
    settle();
    // The search has to reach the display style as well, since the style runs the list's query.
    EXPECT_EQ(s->orderStyle()->cWhere(), s->cWhere());
    saveScreenshot(QStringLiteral("add-dishes-search"));
    ui.tap("btnMore");
    clock->advance(1000);
    EXPECT_EQ(ui.find("orderStyleView")->geometry().top(), 0);
}

TEST_F(ServerAddOrderTest, ModesSettingsAndUnknownStyle)
{
    ASSERT_TRUE(sys()->w_ShowAddOrderCount(false));
    ASSERT_TRUE(sys()->w_ItemRing(false));
    // Style 7 is not one of the styles 0 to 4, so the screen has no style object. Tapping a dish
    // and adding up must work without one.
    ASSERT_TRUE(sys()->w_OrderStyle(7));
    Server_AddOrder* s = open(2);
    EXPECT_FALSE(ui.find("btnTmpItem")->isVisible());
    EXPECT_FALSE(ui.find("lblTotalFee")->isVisible());
    EXPECT_FALSE(ui.find("lblCount")->isVisible());
    EXPECT_TRUE(ui.find("lblTotalQty")->isVisible());
    // With the ranking switched off its segment is left out; with w_ItemRing(true) there are
    // three.
    EXPECT_EQ(ui.find<SegmentedControl>("segOrderType")->numberOfSegments(), 2);
    EXPECT_EQ(s->orderStyle(), nullptr);
    s->itemSelected(QStringLiteral("100101"));
    EXPECT_EQ(label("lblTotalQty"), "1.0");
}

TEST_F(ServerAddOrderTest, EveryStyleShowsTheDemoMenu)
{
    for (int style : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(sys()->w_OrderStyle(style));
        Server_AddOrder* s = open();
        ASSERT_NE(s->orderStyle(), nullptr);
        s->itemOrder()->addItemByCode("100101");
        // The dish went straight into the order book, so the screen is told about it; the
        // screenshot then shows the style with an ordered dish.
        s->itemCountChanged();
        settle();
        saveScreenshot(QStringLiteral("add-dishes-style-%1").arg(style));
        s->itemOrder()->deleteOrder();
        s->popupViewClose(false);
        settle();
    }
}

// In this mode a dish with half portions or making methods goes to the count popup, which chooses
// its layout by what the dish offers. The remaining dishes follow the decision table.
TEST_F(ServerAddOrderTest, CustomModeHandsHalfPortionsAndMethodsToTheCountPopup)
{
    ASSERT_TRUE(sys()->w_ShowCustomerMode(true));
    ASSERT_TRUE(sys()->w_ShowAddOrderMode(true));
    Server_AddOrder* s = open();
    EXPECT_EQ(s->cItemClasFilter(), " cItemClasID = 'C1001' "); // the custom panel's first small class
    saveScreenshot(QStringLiteral("add-dishes-custom-mode"));
    struct Case {
        const char* code;
        const char* layout; // "" : the decision table applies (fast add: one line)
        const char* title;
    } cases[] = {
        {"100101", "A", "东坡肉 ￥58.00/份"},     // half portions, no making methods
        {"100201", "B", "宫保鸡丁 ￥32.00/份"},   // half portions and general methods
        {"100301", "C", "清蒸鲈鱼 ￥78.00/条"},   // dish methods only
        {"100102", "", ""},                      // neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        opened.clear();
        inputs.clear();
        // The rectangle and a picture that is not null are part of the case: the popup is meant
        // for taps on a picture, as the last step of this test shows.
        s->itemSelected(QString::fromLatin1(c.code), QRect(300, 200, 160, 120), QPixmap(160, 120));
        if (*c.layout) {
            EXPECT_EQ(opened, QStringList{"Server_Change_Count"});
            EXPECT_EQ(inputs.value("layout").toString(), c.layout);
            EXPECT_EQ(inputs.value("title").toString(), QString::fromUtf8(c.title));
            EXPECT_TRUE(inputs.contains("image")); // style 0 shows the tapped picture
            EXPECT_EQ(lineCount(c.code), 0);       // the popup writes the order itself
            closeChild(0);
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(lineCount(c.code), 1);
        }
    }
    // The same half-portion dish tapped without picture follows the decision table.
    s->itemSelected(QStringLiteral("100101"));
    // One line, not two: the popup opened for this dish earlier was closed without writing
    // anything.
    EXPECT_EQ(lineCount("100101"), 1);
}

TEST_F(ServerAddOrderTest, PictureOverlayZoomsCentredAndClosesAtPointEight)
{
    Server_AddOrder* s = open();
    QWidget* overlay = ui.find("viewItemPic");
    QWidget* pic = ui.find("imgItemPic");
    overlay->show();
    s->scrollViewDidZoom(0.5);
    // Half of the full 1024 x 768. The picture is centred again after the change in size, or it
    // would stick to a corner.
    EXPECT_EQ(pic->size(), QSize(512, 384));
    EXPECT_EQ(pic->geometry().center(), ui.find<QScrollArea>("itemScrollView")->viewport()->rect().center());
    s->scrollViewDidEndZooming(0.9); // not the closing scale
    clock->advance(1500);
    EXPECT_TRUE(overlay->isVisible());
    s->scrollViewDidEndZooming(0.8);
    // The scale goes back to 1.0 as soon as closing starts, so the next picture opens at full
    // size.
    EXPECT_EQ(s->zoomScale(), 1.0);
    clock->advance(1500);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ServerAddOrderTest, TheGuestRoadReportsItsOwnRequestCodeOnClose)
{
    struct Opener : ControllerReturnDelegate {
        void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override
        {
            calls << QStringLiteral("%1/%2/%3").arg(requestCode).arg(resultCode).arg(data.size());
        }
        QStringList calls;
    } opener;
    // Built by hand instead of with open(), because the request has to carry its own code and the
    // delegate that receives the report.
    LauncherScreenRequest r;
    r.requestCode = 101;
    r.controllerReturnDelegate = &opener;
    r.inputs.insert(QStringLiteral("mode"), 2);
    auto* vc = qobject_cast<Server_AddOrder*>(LauncherScreenFactory::make(QStringLiteral("Server_AddOrder"), r));
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->mode(), 2);
    present(vc, ViewController::FullScreen);
    clock->advance(1000);
    ui.tap("btnBack");
    clock->advance(1000);
    settle();
    // Request 101, result 0 and no returned data. Comparing the whole list also proves that the
    // close reports just once.
    EXPECT_EQ(opener.calls, QStringList{"101/0/0"});
    // The order stays in the book.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_Order WHERE cPointCode = '0'"), "1");
}

TEST_F(ServerAddOrderTest, SegmentsSwitchPanelsAndFilters)
{
    ASSERT_TRUE(sys()->w_ItemRing(true));
    Server_AddOrder* s = open();
    auto* seg = ui.find<SegmentedControl>("segOrderType");
    ASSERT_EQ(seg->numberOfSegments(), 3);
    // Another type is chosen first, so the recommended filter expected for segment 1 has to come
    // from the switch itself.
    s->typeSelected(2, {});
    struct Case {
        int segment;
        const char* classPart;
        const char* otherPart;
        const char* shot;
    } cases[] = {
        {1, " 1=1 ", " iRecmdFlg=1 ", "add-dishes-types"},
        {2, " 1=1 ", " 1=1 ", "add-dishes-ranking"},
        // Back on the classes: the class panel's own current small class.
        {0, " cItemClasID = 'C1001' ", " 1=1 ", "add-dishes-classes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        seg->setSelectedSegmentIndex(c.segment);
        // The index is set and then the action is called by hand, so the test doesn't depend on
        // the control sending it.
        s->segOrderTypeAction(c.segment);
        EXPECT_EQ(s->cItemClasFilter(), c.classPart);
        EXPECT_EQ(s->cOtherFilter(), c.otherPart);
        clock->advance(600); // the list follows when the flip ends
        settle();
        EXPECT_EQ(s->cWhere(), QStringLiteral(" WHERE iStopFlg=0 AND %1 AND %2 ").arg(c.classPart, c.otherPart));
        saveScreenshot(QString::fromLatin1(c.shot));
    }
    s->itemRank("I0001");
    EXPECT_EQ(s->cOtherFilter(), " cItemID = 'I0001' ");
}

// The same screen in waiter mode with a simulator behind it. Here a type tap asks the server for
// the current flags, writes them into the live data file and then filters by them.
class DishStateRefreshTest : public ServerAddOrderTest {
protected:
    void SetUp() override
    {
        ServerAddOrderTest::SetUp();
        server = startServer(0);
        sys()->w_ServerIP(server->options().address);
        sys()->w_ServerPort(QStringLiteral("8009"));
        sys()->setLoginMode(KOVASystem::LoginWaiter);
        // The live data file as a first download leaves it (the full schema), with a few dishes
        // whose flags are stale.
        QFile::remove(sys()->DataDB());
        // QFile::copy refuses to overwrite, so the old file is removed first. The copy can take
        // over read-only permissions, so it is made writable before the rows go in.
        ASSERT_TRUE(QFile::copy(sys()->InitDataDB(), sys()->DataDB()));
        QFile(sys()->DataDB()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The database is opened again after the file has been swapped and before the first
        // statement, so the rows go into the new file.
        sys()->refreshDB();
        // The flags contradict the simulator on purpose: 100101 is marked sold out and limited
        // though the replies don't list it, while 100104 and 100304 are listed but unmarked. T9999
        // is a temporary dish the reply doesn't contain.
        ASSERT_TRUE(db()->execSql(
            "INSERT INTO KVB_Item (cItemID, cCode, cName, cUnitName, cItemClasID, mStdPr, iSelloutFlg, iSaleLimitFlg, iTempItemFlg) VALUES "
            "('I0001', '100101', '东坡肉', '份', 'C1001', 58, 1, 1, 0), ('I0004', '100104', '叫花鸡', '只', 'C1001', 88, 0, 0, 0), "
            "('I0030', '100304', '扇贝', '只', 'C1003', 12, 0, 0, 0), ('OLD', 'T9999', '旧临时菜', '份', 'C1002', 9, 0, 0, 1)"));
    }
    // The inner query sorts, so the joined codes come in a fixed order. The column goes in as text
    // because SQL can't bind a column name.
    QString flags(const char* column) const
    {
        return scalar(QStringLiteral("SELECT group_concat(cCode) FROM (SELECT cCode FROM KVB_Item WHERE %1 = 1 ORDER BY cCode)")
                          .arg(QLatin1String(column)));
    }
    possim::Server* server = nullptr;
};

TEST_F(DishStateRefreshTest, EachTypeRewritesItsFlagsWithTheReply)
{
    Server_AddOrder* s = open();
    struct Case {
        int type, busCode;
        const char* column;
        const char* other;
    } cases[] = {
        {8, Server_AddOrder::BusGQ, "iSelloutFlg", " iSelloutFlg=1 "},
        {6, Server_AddOrder::BusXL, "iSaleLimitFlg", " iSaleLimitFlg=1 "},
        {7, Server_AddOrder::BusTempItem, "iTempItemFlg", " iTempItemFlg=1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString before = s->cOtherFilter();
        s->typeSelected(c.type, {});
        EXPECT_EQ(s->BusCode(), c.busCode);
        EXPECT_EQ(s->cItemClasFilter(), " 1=1 ");
        // The class part changes at once, but the flag filter waits for the reply. Set earlier, it
        // would list dishes by the stale flags.
        EXPECT_EQ(s->cOtherFilter(), before); // nothing until the reply
        // The reply comes through the event loop, so the test has to wait for it. ASSERT stops
        // here because the next case would otherwise start with this query still open.
        ASSERT_TRUE(spinUntil([&] { return s->cOtherFilter() == QLatin1String(c.other); }));
    }
    // The simulator's sold-out and sale-limited dishes of the demo menu, among the rows present.
    EXPECT_EQ(flags("iSelloutFlg"), "100104");
    EXPECT_EQ(flags("iSaleLimitFlg"), "100304");
    EXPECT_EQ(scalar("SELECT mCurrSaleQty FROM KVB_Item WHERE cCode = '100304'").toDouble(), 20.0);
    // Temporary dishes are replaced by the reply's.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_Item WHERE cCode = 'T9999'"), "0");
    // In SQL, joining with NULL gives NULL, so this text also proves that both flags were filled
    // in. The list asks for iStopFlg=0, and a temporary dish with NULL there would not appear.
    EXPECT_EQ(scalar("SELECT cName || '/' || iSetMealFlg || '/' || iStopFlg FROM KVB_Item WHERE iTempItemFlg = 1 AND cCode = 'T0001'"),
              "时令野菜/0/0");
}

TEST_F(DishStateRefreshTest, AFailedReplyShowsItsMessageAndKeepsTheList)
{
    Server_AddOrder* s = open();
    // Puts a recognisable filter in place, so that it can be seen to survive the failed query.
    s->typeSelected(1, {});
    possim::FaultRule rule;
    rule.channel = QStringLiteral("soap");
    rule.command = QStringLiteral("GQ");
    rule.replaceReply = true;
    rule.replyDocument = possim::ReplyBuilder().document(false, QStringLiteral("沽清查询失败"));
    // The rule has to be in place before the tap below sends the request; it swaps the sold-out
    // reply for a failure with its own text.
    server->faults().rules.append(rule);
    s->typeSelected(8, {});
    // The web client's own waiting alert comes first.
    auto notice = []() -> AlertView* {
        for (AlertView* a : AlertView::visibleAlerts())
            if (a->title() == QStringLiteral("提示"))
                return a;
        return nullptr;
    };
    ASSERT_TRUE(spinUntil([&] { return notice() != nullptr; }));
    EXPECT_EQ(notice()->message(), "沽清查询失败");
    EXPECT_EQ(s->cItemClasFilter(), " 1=1 ");
    EXPECT_EQ(s->cOtherFilter(), " iRecmdFlg=1 ");
    // The stale flag is still there, so the old flags are not cleared before the reply is known to
    // be good.
    EXPECT_EQ(flags("iSelloutFlg"), "100101"); // untouched
}

TEST_F(DishStateRefreshTest, OtherLoginModesFilterLocally)
{
    for (int mode : {KOVASystem::LoginDemo, KOVASystem::LoginAdmin}) {
        SCOPED_TRACE(mode);
        sys()->setLoginMode(mode);
        Server_AddOrder* s = open();
        const int before = server->soapRequests();
        s->typeSelected(8, {});
        EXPECT_EQ(s->cOtherFilter(), " iSelloutFlg=1 ");
        EXPECT_EQ(s->BusCode(), 0);
        // The condition is never met, so the event loop runs for the whole waiting time. A request
        // sent by mistake would arrive in it and raise the count.
        spinUntil([] { return false; }, 100);
        EXPECT_EQ(server->soapRequests(), before);
        s->popupViewClose(false);
        settle();
    }
}

} // namespace
} // namespace kova::test
