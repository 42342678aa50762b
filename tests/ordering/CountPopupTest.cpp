// The quick count popup and the dish detail popup on the demo data: whole and half counters,
// the making-method rows, the three layouts, the order book it writes into, and what the
// add-dishes screen opens through its children (dish settings and count popup).
#include "app/KOVAMenuAppDelegate.h"
#include "ordering/OrderingScreens.h"
#include "ordering/cells/ServerChangeCountCell.h"
#include "ordering/cells/Server_Add_Order_OrderSelect_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/panes/AddOrder_Count.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_AddOrder_ItemDetails.h"
#include "ordering/screens/Server_Change_Count.h"
#include "ordering/screens/Server_Change_CountDelegate.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include "platform/AlertView.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include "support/UiTest.h"
#include "OrderingTestSupport.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace kova;
using namespace kova::test;

namespace {

// Joins with newlines into a std::string, so one comparison covers count, content and order, and a
// failure prints readable text. An empty list gives "".
std::string text(const QStringList& list) { return list.join('\n').toStdString(); }

// Stands in for the opener of both popups: the count popup calls serverChangeCountMethod() after a
// save, and the detail popup calls itemChecked() with the dish code. The tallies add up over the
// popups opened in one test, while the next test gets a new fixture and starts from zero.
class Refreshes : public Server_Change_CountDelegate, public OrderStyleDelegate {
public:
    void serverChangeCountMethod() override { ++refreshed; }
    void itemChecked(const QString& code) override { checked << code; }
    int refreshed = 0;
    QStringList checked;
};

class CountPopupTest : public DemoOrderTest {
protected:
    // Sets the dish, the order and the delegate before presenting, then settles so that the tests
    // can read labels and tap buttons at once. The popup gets the fixture's order as a pointer, so
    // what it saves is what lines() reads back. The default layout B is the one with both the
    // method table and the half counter.
    Server_Change_Count* openPopup(const QString& itemID, Server_Change_Count::Layout layout = Server_Change_Count::LayoutB)
    {
        popup = new Server_Change_Count;
        popup->setCItemID(itemID);
        popup->setItemOrder(order.get());
        popup->setDelegate(&refreshes);
        popup->setModalPresentationStyle(ViewController::FormSheet);
        popup->applyLayout(layout);
        // The caller supplies the title here, in the form name, price with two decimals, unit:
        // "东坡肉 ￥58.00/份" for a dish at 58.
        popup->btnItemName()->setText(scalar("SELECT cName || ' ￥' || printf('%.2f', mStdPr) || '/' || cUnitName FROM ItemView WHERE cItemID = ?", {itemID}));
        window->rootViewController()->presentViewController(popup, false);
        settle();
        return popup;
    }
    // Lines of the bound order as "code qty".
    QStringList lines() const
    {
        QStringList out;
        // Sorting by cSOLDID keeps the result stable when there are several lines. The quantity is
        // formatted as a double without trailing zeros, so 1.0 reads "1" and a half reads "0.5".
        DBResultSet rs = db()->queryData("SELECT cCode, mQty FROM KVB_SOLDItem WHERE cOrderNO = ? ORDER BY cSOLDID", {order->OrderNO()});
        while (rs.next())
            out << QString("%1 %2").arg(rs.stringValue(0)).arg(rs.doubleValue(1));
        return out;
    }
    // Reads the rows from the cells themselves, as "code text", with " +" added when the price
    // label has not been hidden. isHidden() looks at the label's own flag, so the answer does not
    // depend on whether its parents are shown.
    QStringList methodRows(Server_Change_Count* p) const
    {
        QStringList out;
        TableView* table = p->myTableView();
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
            auto* cell = static_cast<ServerChangeCountCell*>(table->cellForRowAtIndexPath(IndexPath::forRow(r, 0)));
            // A row can be without a cell when it is not laid out. ADD_FAILURE records that and
            // goes on, since a fatal ASSERT cannot be used in a function that returns a value.
            if (!cell) {
                ADD_FAILURE() << "row " << r << " is not on screen";
                continue;
            }
            out << cell->cCode() + " " + cell->lblName()->text() + (cell->lblPrice()->isHidden() ? "" : " +");
        }
        return out;
    }

    Refreshes refreshes;
    // A QPointer turns null when the popup is destroyed, so it does not dangle after a dismissal.
    QPointer<Server_Change_Count> popup;
};

// The popup starts at whole 1 and half 0.5, and only one counter is in force. Pressing half plus
// sets the whole to 0: from whole 2 the half goes 0.5 to 1.0, and 1 is saved. Pressing whole plus
// puts the half back to 0.5: after 1.5 the whole goes 0 to 1, and 1 is saved. On saving, a whole
// above 0 wins, otherwise the half counts, so the quantity cannot drop below 0.5.
TEST_F(CountPopupTest, WholeAndHalfCountersExcludeEachOther)
{
    // The values index the button array in the loop below, so both must keep the same order.
    enum Press { Inc, Dec, IncHalf, DecHalf };
    struct Case {
        const char* name;
        QList<Press> presses;
        const char* whole;
        const char* half;
        const char* saved;
    } cases[] = {
        {"as laid out", {}, "1", "0.5", "100101 1"},
        {"whole 2, then half plus", {Inc, IncHalf}, "0", "1.0", "100101 1"},
        {"half 1.5, then whole plus", {IncHalf, IncHalf, Inc}, "1", "0.5", "100101 1"},
        {"whole down to 0 saves a half", {Dec, Dec}, "0", "0.5", "100101 0.5"},
        {"half never below 0.5", {IncHalf, DecHalf, DecHalf}, "0", "0.5", "100101 0.5"},
        {"one and a half", {IncHalf, IncHalf}, "0", "1.5", "100101 1.5"},
        {"three whole", {Inc, Inc}, "3", "0.5", "100101 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty order under a number of its own, because the expected text is a
        // single line and an earlier case's dish would show up beside it.
        order->deleteOrder();
        order->newOrderNO();
        openPopup("I0001", Server_Change_Count::LayoutA);
        for (Press p : c.presses) {
            const char* button[] = {"btnCountInc", "btnCountDec", "btnInc", "btnDec"};
            ASSERT_TRUE(ui.tap(button[p]));
        }
        EXPECT_EQ(popup->lblCount()->text(), c.whole);
        EXPECT_EQ(popup->lblHalfCount()->text(), c.half);
        ASSERT_TRUE(ui.tap("btnSave"));
        settle();
        EXPECT_EQ(text(lines()), c.saved);
        EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
    }
    // Seven cases, each saved once, give one refresh per save.
    EXPECT_EQ(refreshes.refreshed, 7);
}

TEST_F(CountPopupTest, MakingMethodRowsTheirTextsAndTheChosenOrder)
{
    // The row pairs a dish in cCol1 with a making method in cCol2, and must be there before the
    // popup opens and reads its methods.
    db()->execSql("INSERT INTO KVC_CfgStore (iType, cCol1, cCol2) VALUES (20, 'I0076', 'MO007')");
    openPopup("I0076");
    EXPECT_EQ(popup->itemMakeMethCount(), 4);
    EXPECT_EQ(popup->makewayList().size(), 4);
    // The price stands in brackets after the name, and "[ x 数量]" marks a price that is multiplied
    // by the quantity. The 007 row is expected with its price label hidden, although its text
    // carries a price.
    EXPECT_EQ(text(methodRows(popup)), text({"004 加蛋(￥3.00)[ x 数量] +", "005 加肉(￥8.00)[ x 数量] +", "006 加面(￥5.00) +", "007 加芝士(￥6.00)"}));
    // B, A, B, C: A and C stay, in that order.
    for (int row : {1, 0, 1, 2})
        ASSERT_TRUE(popup->myTableView()->tapRowAtIndexPath(IndexPath::forRow(row, 0)));
    // A tap toggles its row: 1 on, 0 on, 1 off, 2 on. That leaves rows 0 and 2, which are codes
    // 004 and 006.
    EXPECT_EQ(text(popup->selectMakewayList()), text({"004", "006"}));
    auto* chosen = static_cast<ServerChangeCountCell*>(popup->myTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    EXPECT_TRUE(chosen->btnSelect()->isChecked());
    saveScreenshot("methods");
    ASSERT_TRUE(ui.tap("btnSave"));
    const int line = order->itemSOLDIDByID("I0076");
    QStringList details;
    // The chosen methods are stored as detail rows of the dish's order line, here with iType 2.
    // Sorting by the detail id shows them in the order they were written.
    DBResultSet rs = db()->queryData("SELECT iType, cCode, cName FROM KVB_SOLDItemDetails WHERE cSOLDID = ? ORDER BY cSOLDDetailsID", {line});
    while (rs.next())
        details << QString("%1 %2 %3").arg(rs.intValue(0)).arg(rs.stringValue(1), rs.stringValue(2));
    EXPECT_EQ(text(details), text({"2 004 加蛋", "2 006 加面"}));

    // A free method shows its bare name; the dish's own come first whatever their codes.
    EXPECT_EQ(Server_Change_Count::methodText("加辣", 0, 1), "加辣");
    openPopup("I0027");
    QStringList fish = methodRows(popup);
    // Code 008 comes last although it sorts before 101. The free 清蒸 has no price in its text but
    // still shows its price label, so the " +" does not depend on the amount.
    EXPECT_EQ(text(fish), text({"101 清蒸 +", "102 红烧(￥10.00) +", "103 糖醋(￥10.00) +", "104 豉汁蒸(￥8.00) +", "008 打包盒(￥1.00)[ x 数量] +"}));
    openPopup("I0001");
    EXPECT_EQ(popup->myTableView()->numberOfRowsInSection(0), 0);
}

// A has the half counter but no method table and uses a narrower sheet, 280 instead of 488. B has
// both, and C has the methods without the half counter. isVisible() is true only when the parents
// are shown too, so these checks need the popup to be presented.
TEST_F(CountPopupTest, TheThreeLayoutsAndTheirSheets)
{
    struct Case {
        Server_Change_Count::Layout layout;
        const char* name;
        QRect sheet;
        bool methods, half;
    } cases[] = {
        {Server_Change_Count::LayoutA, "A", QRect(392, 224, 280, 360), false, true},
        {Server_Change_Count::LayoutB, "B", QRect(287, 244, 488, 360), true, true},
        {Server_Change_Count::LayoutC, "C", QRect(282, 244, 488, 360), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPopup("I0076", c.layout);
        EXPECT_EQ(popup->presentationContainer()->geometry(), c.sheet);
        EXPECT_EQ(popup->myView()->isVisible(), c.methods);
        EXPECT_EQ(popup->myImage()->isVisible(), c.methods);
        EXPECT_EQ(popup->lblHalfCount()->isVisible(), c.half);
        EXPECT_EQ(ui.find("btnDec")->isVisible(), c.half);
        EXPECT_EQ(ui.find("imageInc")->isVisible(), c.half);
        EXPECT_TRUE(popup->lblCount()->isVisible());
        // Without the method table, A places the picture and the counters at positions of its own.
        if (c.layout == Server_Change_Count::LayoutA) {
            EXPECT_EQ(popup->myPicView()->geometry(), QRect(13, 52, 260, 207));
            EXPECT_EQ(popup->myCountView()->x(), 20);
        }
        saveScreenshot(c.name);
        ASSERT_TRUE(ui.tap("btnClose"));
        settle();
        // The order is not cleared between the layouts, so a line added by one of them would also
        // fail the later passes.
        EXPECT_TRUE(lines().isEmpty());   // leaving adds nothing
    }
    EXPECT_EQ(Server_Change_Count::layoutNamed("A"), Server_Change_Count::LayoutA);
    EXPECT_EQ(Server_Change_Count::layoutNamed("C"), Server_Change_Count::LayoutC);
    EXPECT_EQ(Server_Change_Count::layoutNamed("B"), Server_Change_Count::LayoutB);
}

TEST_F(CountPopupTest, ItWritesIntoTheOpenersOrderAndASetMealKeepsItsMethodsOnItsHead)
{
    // The opener works on a stored table order, not on the temporary one.
    order->refreshOrderNO("20261218-120510");
    openPopup("I0076");
    ASSERT_TRUE(popup->myTableView()->tapRowAtIndexPath(IndexPath::forRow(2, 0)));
    ASSERT_TRUE(ui.tap("btnSave"));
    EXPECT_EQ(scalar("SELECT cOrderNO FROM KVB_SOLDItem WHERE cItemID = 'I0076'"), "20261218-120510");
    // Joins the lines to their orders to show that none landed in an order with cPointCode '0',
    // the place of the temporary one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem l JOIN KVB_Order o ON o.cOrderNO = l.cOrderNO WHERE o.cPointCode = '0'"), "0");

    // A set meal answers the id after its last line: the chosen method goes onto the head.
    db()->execSql("INSERT INTO KVC_CfgStore (iType, cCol1, cCol2) VALUES (20, 'I0113', 'MO009')");
    openPopup("I0113");
    // Read before saving, as this is the id the head line will get. The meal's five lines, head
    // included, carry it in iSno: with next = 20 they are 20 to 24, and 25 is the id that must
    // stay without details.
    const int next = order->NewSOLDID();
    ASSERT_TRUE(popup->myTableView()->tapRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(ui.tap("btnSave"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE iSno = ?", {next}), "5");
    EXPECT_EQ(scalar("SELECT cSOLDID || ' ' || cName FROM KVB_SOLDItemDetails WHERE cCode = '009'"), QString("%1 环保袋").arg(next));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails WHERE cSOLDID = ?", {next + 5}), "0");
    EXPECT_EQ(refreshes.refreshed, 2);
}

TEST_F(CountPopupTest, ADishThatCannotBeAddedIsReportedAndNothingIsWritten)
{
    // A starting count, because the demo data may already hold detail rows; only a change matters.
    const int details = scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails").toInt();
    openPopup("I0076");
    // Deleted after the popup has opened, so its method rows are still there to tap and the
    // failure comes only on saving.
    db()->execSql("DELETE FROM KVB_Item WHERE cItemID = 'I0076'");   // gone from the menu meanwhile
    ASSERT_TRUE(popup->myTableView()->tapRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(ui.tap("btnSave"));
    EXPECT_EQ(ui.alertTitle(), "提示");
    ASSERT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails").toInt(), details);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(refreshes.refreshed, 0);
    // After the alert is answered the popup stays open, and the opener has not been told to
    // refresh.
    EXPECT_EQ(window->rootViewController()->presentedViewController(), popup.data());
}

// ---------------------------------------------------------------- dish detail popup

TEST_F(CountPopupTest, TheDetailPopupOffersDeleteOrAddAndReportsTheDish)
{
    // I0001 is the dish with code 100101. Having it in the order makes the first case offer "删除",
    // while dishes not yet ordered offer "加单".
    order->addItemByID("I0001");
    struct Case {
        const char* code;
        bool addOrder;
        const char* button;   // nullptr: hidden
        const char* name;
        const char* picture;
    } cases[] = {
        {"100101", true, "删除", "100101-东坡肉  单价: ￥58.00/份", "DemoData/KOVAData/BigImages/100101.jpg"},
        {"100201", true, "加单", "100201-宫保鸡丁  单价: ￥32.00/份", "DemoData/KOVAData/BigImages/100201.jpg"},
        {"600101", false, nullptr, "600101-商务套餐A  单价: ￥58.00/份", "DemoData/KOVAData/BigImages/600101.jpg"},
        {"T0001", true, "加单", "T0001-时令野菜  单价: ￥28.00/份", "images/item_def_big.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto* details = new Server_AddOrder_ItemDetails(105, nullptr);
        details->setCItemCode(c.code);
        details->setBAddOrder(c.addOrder);
        details->setItemOrder(order.get());
        details->setDelegate(&refreshes);
        details->setModalPresentationStyle(ViewController::FormSheet);
        window->rootViewController()->presentViewController(details, false);
        settle();
        EXPECT_EQ(details->lblItemName()->text(), c.name);
        // Only the end of the path is compared, so the test does not depend on the folder it runs
        // in. T0001 shows the default picture.
        EXPECT_TRUE(details->itemImg()->property("pictureFile").toString().endsWith(c.picture));
        EXPECT_FALSE(details->itemImg()->pixmap().isNull());
        saveScreenshot(c.code);
        if (!c.button) {
            EXPECT_FALSE(details->btnOK()->isVisible());
            ASSERT_TRUE(ui.tap("btnClose"));
        } else {
            EXPECT_EQ(details->btnOK()->text(), c.button);
            ASSERT_TRUE(ui.tap("btnOK"));
        }
        settle();
        EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
    }
    // Delete and add both arrive through the same itemChecked() call. The set meal is missing
    // because its OK button is hidden and it was left through the close button.
    EXPECT_EQ(text(refreshes.checked), text({"100101", "100201", "T0001"}));
    EXPECT_FALSE(Server_AddOrder_ItemDetails().shouldAutorotateToInterfaceOrientation(InterfaceOrientationPortrait));
}

TEST_F(CountPopupTest, TheOrderSelectRowHoldsItsOrder)
{
    Server_Add_Order_OrderSelect_Cell cell;
    EXPECT_EQ(cell.reuseIdentifier(), "Server_Add_Order_OrderSelect_CellIdent");
    cell.setCOrderNO("20261218-113025");
    cell.lblRow()->setText("1");
    cell.lblOrderNO()->setText(cell.cOrderNO());
    cell.lblPointName()->setText("大厅03");
    EXPECT_EQ(cell.cOrderNO(), "20261218-113025");
    EXPECT_EQ(ServerChangeCountCell().reuseIdentifier(), "MakeMeth_CellIdentifier");
}

// ---------------------------------------------------------------- from the add-dishes screen

class AddDishesChildrenTest : public CountPopupTest {
protected:
    // Builds the screen by name through the launcher's factory, so the screens must be registered
    // first. The result is presented full screen and settled before it is returned.
    Server_AddOrder* openAddDishes()
    {
        OrderingScreens::registerScreens();
        LauncherScreenRequest r;
        r.inputs.insert(QStringLiteral("mode"), 1);
        auto* vc = qobject_cast<Server_AddOrder*>(LauncherScreenFactory::make(QStringLiteral("Server_AddOrder"), r));
        EXPECT_NE(vc, nullptr);
        vc->setModalPresentationStyle(ViewController::FullScreen);
        window->rootViewController()->presentViewController(vc, false);
        clock->advance(1000);
        settle();
        return vc;
    }
    // Reads the order the screen itself holds, whereas lines() reads the fixture's order.
    QString screenLines(Server_AddOrder* screen) const
    {
        QStringList out;
        DBResultSet rs = db()->queryData("SELECT cCode, mQty FROM KVB_SOLDItem WHERE cOrderNO = ? ORDER BY cSOLDID", {screen->itemOrder()->OrderNO()});
        while (rs.next())
            out << QString("%1 %2").arg(rs.stringValue(0)).arg(rs.doubleValue(1));
        return out.join('\n');
    }
};

TEST_F(AddDishesChildrenTest, WithoutFastAddADishOpensTheSettingsSheetOnTheScreensOrder)
{
    sys()->w_FastAddOrder(false);
    QPointer<Server_AddOrder> screen = openAddDishes();
    ASSERT_TRUE(screen);
    screen->itemSelected(QStringLiteral("100201"));
    settle();
    auto* sheet = qobject_cast<AddOrder_Info*>(screen->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    // Compares pointers: the sheet must work on the screen's own order object, or the saved line
    // would not appear in screenLines().
    EXPECT_EQ(sheet->itemOrder(), screen->itemOrder());
    EXPECT_EQ(sheet->_requestCode(), 104);
    EXPECT_EQ(sheet->presentationContainer()->geometry(), QRect(282, 134, 460, 500));
    EXPECT_TRUE(screenLines(screen).isEmpty());   // nothing before "完成"
    sheet->countView()->edtItemCount()->setText("3");
    ASSERT_TRUE(ui.tapButtonTitled("完成"));
    settle();
    EXPECT_EQ(screenLines(screen).toStdString(), "100201 3");
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(AddDishesChildrenTest, InCustomModeAHalfPortionDishOpensTheCountPopup)
{
    sys()->w_ShowCustomerMode(true);
    QPointer<Server_AddOrder> screen = openAddDishes();
    ASSERT_TRUE(screen);
    QPixmap picture(240, 180);
    picture.fill(Qt::darkYellow);
    screen->itemSelected(QStringLiteral("100101"), QRect(100, 100, 240, 180), picture);   // 东坡肉: halves, no methods
    settle();
    auto* count = qobject_cast<Server_Change_Count*>(screen->presentedViewController());
    ASSERT_NE(count, nullptr);
    // A dish with halves and no methods gets layout A, which has no method table.
    EXPECT_EQ(count->sheetLayout(), Server_Change_Count::LayoutA);
    EXPECT_EQ(count->itemOrder(), screen->itemOrder());
    EXPECT_FALSE(count->btnItemName()->text().isEmpty());
    saveScreenshot("custom");
    // Half plus raises 0.5 to 1.0 and sets the whole to 0, so the saved quantity of 1 comes from
    // the half counter.
    ASSERT_TRUE(ui.tap("btnInc"));
    ASSERT_TRUE(ui.tap("btnSave"));
    settle();
    EXPECT_EQ(screenLines(screen).toStdString(), "100101 1");
}

} // namespace
