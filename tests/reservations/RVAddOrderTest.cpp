// The reservation dish adding screen, opened from the reservation screen on the simulator's
// first reservation: the class list and search, adding (and the sold-out refusal), counts,
// the header with its making-method fees, the dish view by the settings, closing back to the
// reservation's list, and a reservation that reaches the bill with the dishes added here.
#include "support/SimulatorBill.h"
#include "ReservationTestSupport.h"
#include "ordering/screens/Server_AddOrder_Class.h"
#include "reservations/cells/Server_RVAddOrderCell.h"
#include "reservations/cells/Server_RVItemCell.h"
#include "reservations/models/ItemOrderOnline.h"
#include "reservations/models/RVTotals.h"
#include "reservations/panes/Server_RVItem_PointList.h"
#include "reservations/screens/Server_RVAddOrder.h"
#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "reservations/screens/Server_RVItem.h"
#include "platform/TableView.h"
#include "platform/XmlElement.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kova;
using namespace kova::test;

namespace {

// Works the dish adding screen by taps and typed text, then compares what it shows with the rows
// in Online_RVItem. The cell helpers read adding, so openAdding() has to come first. Tests look a
// cell up again after a reload or an added row, since the table may have put another cell in its
// place.
class RVAddOrderTest : public ReservationTest {
protected:
    // An SQL sum over no rows still returns one row, holding NULL. So -1 means that the query gave
    // no row at all, not that the dish is missing from the reservation.
    double qty(const QString& itemID, const QString& rvID = QStringLiteral("RV0001")) const
    {
        DBResultSet rs = db()->queryData("SELECT sum(mQty) FROM Online_RVItem WHERE cRVID = ? AND cItemID = ?", {rvID, itemID});
        return rs.next() ? rs.doubleValue(0) : -1;
    }
    // Looks through all reservations, so a comparison also catches a change to someone else's
    // rows. "RV0001 #3 x1" reads as reservation, row id and quantity.
    QStringList rowsOf(const QString& itemID) const
    {
        QStringList out;
        DBResultSet rs = db()->queryData("SELECT iRVItemID, mQty, cRVID FROM Online_RVItem WHERE cItemID = ? ORDER BY cRVID, iRVItemID",
                                         {itemID});
        while (rs.next())
            out << QStringLiteral("%1 #%2 x%3").arg(rs.stringValue(2)).arg(rs.intValue(0)).arg(rs.doubleValue(1));
        return out;
    }

    // The reservation screen with the first reservation (RV0001) and its dishes downloaded.
    void openReservation()
    {
        ASSERT_TRUE(open());
        ASSERT_NO_FATAL_FAILURE(choose(0, 1));
        ASSERT_EQ(screen->cRVID(), "RV0001");
    }
    // The dish adding screen as the waiter opens it from there.
    Server_RVAddOrder* openAdding()
    {
        // A test that needs its own rows opens the reservation first and changes them; the screen
        // is then already there, and nothing is chosen or downloaded again over them.
        if (!screen)
            openReservation();
        EXPECT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
        settle();
        adding = qobject_cast<Server_RVAddOrder*>(top());
        // ASSERT_ macros need a void function, so this one reports the failure and returns null.
        // Callers that wrap the call in ASSERT_TRUE stop there.
        EXPECT_NE(adding.data(), nullptr);
        return adding;
    }
    int rows() const { return adding->tabItemView()->numberOfRowsInSection(0); }
    // Null when the table has no cell for that row or the cell is of another class, so callers
    // test the result before using it.
    Server_RVAddOrderCell* cell(int row) const
    {
        return qobject_cast<Server_RVAddOrderCell*>(adding->tabItemView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }
    // The visible row of that dish code.
    Server_RVAddOrderCell* cellOf(const QString& code) const
    {
        for (int i = 0; i < rows(); ++i)
            if (Server_RVAddOrderCell* c = cell(i); c && c->lblCode()->text() == code)
                return c;
        return nullptr;
    }
    QStringList codes() const
    {
        QStringList out;
        for (int i = 0; i < rows(); ++i)
            out << (cell(i) ? cell(i)->lblCode()->text() : QString());
        return out;
    }
    void search(const QString& text)
    {
        ASSERT_TRUE(ui.type(QStringLiteral("textField"), text));
        settle();
    }
    bool addedLook(Server_RVAddOrderCell* c) const
    {
        // isVisibleTo() asks whether the part would show if the cell did. The answer depends on
        // what the cell hid itself, not on whether its window is on screen.
        return c->view()->isVisibleTo(c) && c->btnOrder()->isVisibleTo(c) && !c->btnAddOrderFirst()->isVisibleTo(c);
    }
    // As a row not in the reservation is drawn; a delete leaves the hidden count as it was.
    bool notAddedLook(Server_RVAddOrderCell* c, bool drawn = true) const
    {
        return !c->view()->isVisibleTo(c) && !c->btnOrder()->isVisibleTo(c) && c->btnAddOrderFirst()->isVisibleTo(c) &&
               (!drawn || c->lblCount()->text() == "0");
    }

    // Turns null by itself when the closed screen is deleted, so a test can ask about it after the
    // return.
    QPointer<Server_RVAddOrder> adding;
};

TEST_F(RVAddOrderTest, OpensFullScreenOnTheReservationWithTheFirstSmallClass)
{
    ASSERT_TRUE(openAdding());
    EXPECT_EQ(adding->cRVID(), "RV0001");
    EXPECT_EQ(adding->deleaget(), static_cast<Server_RVAddOrderDelegate*>(screen.data()));
    EXPECT_EQ(adding->modalPresentationStyle(), ViewController::FullScreen);
    EXPECT_EQ(adding->presentingViewController(), screen.data());
    EXPECT_EQ(adding->itemOrderOnline()->rvID(), "RV0001");
    QWidget* classView = adding->server_AddOrder_Class()->view();
    EXPECT_EQ(classView->parentWidget(), adding->viewClass());
    EXPECT_EQ(classView->geometry(), QRect(0, 0, 216, adding->viewClass()->height()));
    // The class list reported its first small class (招牌菜, C1001): its dishes only.
    EXPECT_EQ(adding->server_AddOrder_Class()->cItemClasID(), "C1001");
    // The count from the view ties the list to the data; the fixed 10 below keeps the check from
    // passing with both sides empty.
    EXPECT_EQ(rows(), count("SELECT count(*) FROM ItemView WHERE cItemClasID = 'C1001'"));
    EXPECT_EQ(rows(), 10);
    Server_RVAddOrderCell* first = cell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lblCode()->text(), "100101");
    EXPECT_EQ(first->lblName()->text(), "东坡肉");
    EXPECT_EQ(first->lblPrice()->text(), "58.0 元 /份");
    EXPECT_EQ(first->flagName(), "recommend.png");
    EXPECT_FALSE(first->imgFlg()->pixmap().isNull());
    // 东坡肉 came with the reservation; 龙井虾仁 did not.
    EXPECT_TRUE(addedLook(first));
    EXPECT_EQ(first->lblCount()->text(), QString::number(qty("I0001")));
    EXPECT_TRUE(notAddedLook(cellOf(QStringLiteral("100103"))));
    // The header: the downloaded rows of the reservation and their total.
    EXPECT_EQ(adding->lblCount()->text(), "2");
    // Quantity times price alone, with no making fee. The expected text therefore ends in its two
    // spaces, without the fee part in brackets that other reservations can show.
    DBResultSet sum = db()->queryData("SELECT sum(mQty * mStdPr) FROM Online_RVItem WHERE cRVID = 'RV0001'");
    ASSERT_TRUE(sum.next());
    EXPECT_EQ(adding->lblAllCost()->text(), QString::asprintf("￥ %.2f  ", sum.doubleValue(0)));
    sum.close();
    saveScreenshot(QStringLiteral("rv-add-open"));
}

// Class and search text are two separate filters, and using one resets the other: a search sets
// cClasID to "1=1", and a class choice sets cWhere back to "where 1=1 ".
TEST_F(RVAddOrderTest, SearchFindsInAllClassesAndAClassChoiceClearsIt)
{
    ASSERT_TRUE(openAdding());
    // Runs the LIKE over the same four columns, dish id, name, code and price, with the text bound
    // once for each. Wildcards inside the text therefore work here as they should on the screen.
    auto expected = [&](const QString& text) {
        const QString p = QStringLiteral("%") + text + QStringLiteral("%");
        return count("SELECT count(*) FROM ItemView WHERE cItemID LIKE ? OR cName LIKE ? OR cCode LIKE ? OR mStdPr LIKE ?", {p, p, p, p});
    };
    struct Case {
        const char* text;
        int rows; // -1: as the same LIKE on the whole view finds
        const char* first;
    } cases[] = {
        {"鸡", -1, ""},
        {"128", -1, ""},                  // by price too
        {"I0012", 1, "100202"},           // by dish id
        {"1001_1", 1, "100101"},          // "_" stands for one character
        {"%", 120, ""},                   // "%" for any text: every dish
        {"x' OR '1'='1", 0, ""},          // bound, never spliced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        search(QString::fromUtf8(c.text));
        EXPECT_EQ(adding->cClasID(), "1=1");
        EXPECT_EQ(rows(), c.rows < 0 ? expected(QString::fromUtf8(c.text)) : c.rows);
        // An empty first means the top row is not checked. It has to be empty for a case that
        // finds nothing, as there is no cell 0 to read then.
        if (*c.first) {
            EXPECT_EQ(cell(0)->lblCode()->text(), QString::fromUtf8(c.first));
        }
    }
    search(QStringLiteral("鸡"));
    ASSERT_GT(rows(), 2);
    // The dishes found must not all sit in one class; otherwise a search that wrongly stayed
    // inside a class could give the same list.
    EXPECT_NE(count("SELECT count(DISTINCT cItemClasID) FROM ItemView WHERE cName LIKE '%鸡%'"), 1);
    saveScreenshot(QStringLiteral("rv-add-search"));

    // An empty text shows every dish of every class, not the class chosen before.
    search(QString());
    // The same 120 dishes that "%" finds above.
    EXPECT_EQ(rows(), 120);

    // Choosing a class drops the search and empties the field.
    search(QStringLiteral("鸡"));
    // The second row of the class table is C1002, so the list has to change both from the search
    // result and from the first class shown on opening.
    ASSERT_TRUE(ui.pickRow(QStringLiteral("ItemClassTable"), IndexPath::forRow(1, 0)));
    settle();
    EXPECT_EQ(adding->textField()->text(), "");
    EXPECT_EQ(adding->cWhere(), "where 1=1 ");
    EXPECT_EQ(rows(), count("SELECT count(*) FROM ItemView WHERE cItemClasID = 'C1002'"));
    EXPECT_EQ(rows(), 17);
    EXPECT_EQ(cell(0)->lblCode()->text(), "100201");
}

TEST_F(RVAddOrderTest, AddingWritesOneRowFlipsTheCartAndCountsTheRows)
{
    ASSERT_TRUE(openAdding());
    // Emptied before the tap, so that a flip found afterwards comes from this add and not from
    // opening the screen.
    transitions.clear();
    Server_RVAddOrderCell* dish = cellOf(QStringLiteral("100103"));
    ASSERT_NE(dish, nullptr);
    ASSERT_TRUE(ui.tapWidget(dish->btnAddOrderFirst()));
    settle();
    // One row with quantity 1, and none in another reservation, as rowsOf() looks at them all.
    EXPECT_EQ(rowsOf("I0003"), QStringList{"RV0001 #3 x1"});
    EXPECT_TRUE(transitions.contains(qMakePair(TransitionType::FlipFromRight, Server_RVAddOrder::AddFlipMs)));
    dish = cellOf(QStringLiteral("100103"));
    ASSERT_NE(dish, nullptr);
    EXPECT_TRUE(addedLook(dish));
    EXPECT_EQ(dish->lblCount()->text(), "1");
    EXPECT_EQ(dish->btnOrder()->text(), "删除");
    EXPECT_EQ(adding->lblCount()->text(), "3");
    // RVTotals works the amount out from the stored rows, so the header is compared with the
    // database and not with a fixed sum.
    EXPECT_EQ(adding->lblAllCost()->text(), RVTotals::ofReservation(db(), "RV0001").amountText());
    // Other rows stay as they were.
    EXPECT_TRUE(notAddedLook(cellOf(QStringLiteral("100105"))));
    saveScreenshot(QStringLiteral("rv-add-row-added"));

    // A set meal goes in as one plain row like any dish.
    search(QStringLiteral("商务"));
    // Takes a set meal that is neither sold out nor stopped, so that the sold-out refusal cannot
    // get in the way of adding it.
    DBResultSet meal = db()->queryData("SELECT cItemID, cCode FROM ItemView WHERE iSetMealFlg = 1 AND iSelloutFlg = 0 AND iStopFlg = 0 "
                                       "AND cItemClasID = 'C6001' LIMIT 1");
    ASSERT_TRUE(meal.next());
    const QString mealID = meal.stringValue(0);
    const QString mealCode = meal.stringValue(1);
    meal.close();
    // The code narrows the list to one row, so cell(0) stays this meal for the rest of the test.
    search(mealCode);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0)->flagName(), "package.png");
    ASSERT_TRUE(ui.tapWidget(cell(0)->btnAddOrderFirst()));
    settle();
    EXPECT_EQ(rowsOf(mealID).size(), 1);
    EXPECT_EQ(adding->lblCount()->text(), "4");

    // The delete button takes the dish out at once, with its slow flip.
    transitions.clear();
    // In an added row this button deletes without asking, unlike "-" at a count of 1, which shows
    // an alert first.
    ASSERT_TRUE(ui.tapWidget(cell(0)->btnOrder()));
    settle();
    EXPECT_FALSE(alertShown());
    EXPECT_TRUE(rowsOf(mealID).isEmpty());
    EXPECT_TRUE(transitions.contains(qMakePair(TransitionType::FlipFromRight, Server_RVAddOrderCell::DeleteFlipMs)));
    EXPECT_TRUE(notAddedLook(cell(0), false));
    EXPECT_EQ(adding->lblCount()->text(), "3");

    // The toggle: a dish in the reservation leaves it, one outside comes in.
    cell(0)->btnAddOrder();
    settle();
    EXPECT_EQ(rowsOf(mealID).size(), 1);
    cell(0)->btnAddOrder();
    settle();
    EXPECT_TRUE(rowsOf(mealID).isEmpty());
    EXPECT_EQ(cell(0)->lblCount()->text(), "0");
}

TEST_F(RVAddOrderTest, FlagsShowTheLastOneSetAndASoldOutDishIsRefused)
{
    // From the third case on, a flag is set together with one that ranks above it. Together the
    // cases fix the order new, stopped, sale limit, promotion, temporary, time, set meal, sold
    // out, where the later one wins. Only sold out turns the name red.
    struct Case {
        const char* set;
        const char* flag;
        bool red;
    } cases[] = {
        {"iNewFlg = 0, iRecmdFlg = 0", "", false},
        {"iNewFlg = 1", "new.png", false},
        {"iNewFlg = 1, iStopFlg = 1", "stopItem.png", false},
        {"iStopFlg = 1, iSaleLimitFlg = 1", "salelimit_flg.png", false},
        {"iSaleLimitFlg = 1, iPromPrFlg = 1", "promotion.png", false},
        {"iPromPrFlg = 1, iTempItemFlg = 1", "temporary.png", false},
        {"iTempItemFlg = 1, iCurPrFlg = 1", "time.png", false},
        {"iNewFlg = 1, iCurPrFlg = 1, iSetMealFlg = 1", "package.png", false},
        {"iSetMealFlg = 1, iSelloutFlg = 1", "soldout.png", true},
    };
    ASSERT_TRUE(openAdding());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Clears what the case before left, so that a case needs to name just the flags it is
        // about. The flags are then set by a second statement.
        ASSERT_TRUE(db()->execSql("UPDATE KVB_Item SET iNewFlg = 0, iRecmdFlg = 0, iStopFlg = 0, iSaleLimitFlg = 0, iPromPrFlg = 0, "
                                  "iTempItemFlg = 0, iCurPrFlg = 0, iSetMealFlg = 0, iSelloutFlg = 0 WHERE cItemID = 'I0002'"));
        ASSERT_TRUE(db()->execSql(QStringLiteral("UPDATE KVB_Item SET %1 WHERE cItemID = 'I0002'").arg(QString::fromUtf8(c.set))));
        // The flags were changed straight in the database, which the screen does not notice, so
        // the table has to draw again before the cell is read.
        adding->tabItemView()->reloadData();
        Server_RVAddOrderCell* dish = cellOf(QStringLiteral("100102"));
        ASSERT_NE(dish, nullptr);
        EXPECT_EQ(dish->flagName(), QString::fromUtf8(c.flag));
        EXPECT_EQ(dish->imgFlg()->pixmap().isNull(), !*c.flag);
        EXPECT_EQ(dish->soldOutLook(), c.red);
        EXPECT_EQ(dish->lblName()->styleSheet().contains("#d0021b"), c.red);
    }
    // Leaves this dish with the recommend flag alone, so the sold-out checks below concern another
    // dish that came that way from the served data.
    ASSERT_TRUE(db()->execSql("UPDATE KVB_Item SET iSetMealFlg = 0, iSelloutFlg = 0, iRecmdFlg = 1 WHERE cItemID = 'I0002'"));
    adding->tabItemView()->reloadData();

    // 叫花鸡 is sold out in the served data: red, its flag, and refused.
    Server_RVAddOrderCell* dish = cellOf(QStringLiteral("100104"));
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->flagName(), "soldout.png");
    EXPECT_TRUE(dish->soldOutLook());
    saveScreenshot(QStringLiteral("rv-add-soldout-row"));
    ASSERT_TRUE(ui.tapWidget(dish->btnAddOrderFirst()));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), "抱歉");
    EXPECT_EQ(ui.alertMessage(), "该菜品已经沽清");
    EXPECT_EQ(ui.alertButtons(), (QStringList{"好的", "取消"}));
    saveScreenshot(QStringLiteral("rv-add-soldout-alert"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("好的")));
    settle();
    // "好的" merely closes the alert: no row is written, the dish keeps its look, and the header
    // stays at the two downloaded rows.
    EXPECT_TRUE(rowsOf("I0004").isEmpty());
    dish = cellOf(QStringLiteral("100104"));
    ASSERT_NE(dish, nullptr);
    EXPECT_TRUE(notAddedLook(dish));
    EXPECT_EQ(adding->lblCount()->text(), "2");
}

TEST_F(RVAddOrderTest, StepsChangeOnlyThatDishOfThisReservationAndKeepItsRowsAddingUp)
{
    // The reservation has to be opened before its rows are replaced, because choosing it downloads
    // its dishes. openAdding() then finds the screen open and leaves the prepared rows alone.
    openReservation();
    // 东坡肉 twice in this reservation (rows 5 and 6, the newer with a making method) and once
    // in another one; 西湖醋鱼 once.
    ASSERT_TRUE(db()->execSqls({
        {"DELETE FROM Online_RVItem", {}},
        {"INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, mQty, msQty, cRVID) VALUES "
         "(5, 5, 'I0001', '东坡肉', '100101', '份', 58, 2, 0, 'RV0001'), (6, 6, 'I0001', '东坡肉', '100101', '份', 58, 1, 0, 'RV0001'), "
         "(7, 7, 'I0002', '西湖醋鱼', '100102', '份', 68, 1, 0, 'RV0001'), (1, 1, 'I0001', '东坡肉', '100101', '份', 58, 4, 0, 'RV0009')",
         {}},
        {"INSERT INTO Online_RVItemDetails VALUES (90, 6, '004', '加蛋', '004', 2, 0)", {}},
    }));
    ASSERT_TRUE(openAdding());
    Server_RVAddOrderCell* dish = cellOf(QStringLiteral("100101"));
    ASSERT_NE(dish, nullptr);
    EXPECT_TRUE(addedLook(dish));
    // Rows 5 and 6 hold 2 + 1 = 3. The 4 portions in RV0009 are not counted.
    EXPECT_EQ(dish->lblCount()->text(), "3");

    ASSERT_TRUE(ui.tapWidget(dish->btnInc()));
    EXPECT_EQ(dish->lblCount()->text(), "4");
    // The added portion goes to the newer row: #6 rises from 1 to 2, #5 keeps its 2, and together
    // they match the 4 shown.
    EXPECT_EQ(rowsOf("I0001"), (QStringList{"RV0001 #5 x2", "RV0001 #6 x2", "RV0009 #1 x4"}));
    EXPECT_EQ(rowsOf("I0002"), QStringList{"RV0001 #7 x1"});
    EXPECT_EQ(dish->lblCount()->text(), QString::number(qty("I0001")));

    // Steps down also start with the newer row: #6 goes from 2 to 1 to 0, while #5 keeps its 2, so
    // the shown count falls from 4 to 2.
    ASSERT_TRUE(ui.tapWidget(dish->btnDec()));
    ASSERT_TRUE(ui.tapWidget(dish->btnDec()));
    EXPECT_EQ(dish->lblCount()->text(), "2");
    // The newer row came down to nothing and went with its making method.
    EXPECT_EQ(rowsOf("I0001"), (QStringList{"RV0001 #5 x2", "RV0009 #1 x4"}));
    EXPECT_EQ(count("SELECT count(*) FROM Online_RVItemDetails WHERE iRVItemID = 6"), 0);
    EXPECT_FALSE(alertShown());

    // Down to 1, then "-" asks; "取消" keeps the dish, "确定" deletes it.
    ASSERT_TRUE(ui.tapWidget(dish->btnDec()));
    EXPECT_EQ(rowsOf("I0001"), (QStringList{"RV0001 #5 x1", "RV0009 #1 x4"}));
    ASSERT_TRUE(ui.tapWidget(dish->btnDec()));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "确定要删除菜品[东坡肉]吗?");
    EXPECT_EQ(ui.alertButtons(), (QStringList{"确定", "取消"}));
    // While the alert is open nothing has changed yet, neither the shown count nor the stored row.
    EXPECT_EQ(dish->lblCount()->text(), "1");
    EXPECT_EQ(qty("I0001"), 1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("取消")));
    settle();
    EXPECT_EQ(qty("I0001"), 1);
    EXPECT_TRUE(addedLook(dish));
    ASSERT_TRUE(ui.tapWidget(dish->btnDec()));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(rowsOf("I0001"), QStringList{"RV0009 #1 x4"});
    EXPECT_EQ(rowsOf("I0002"), QStringList{"RV0001 #7 x1"});
    EXPECT_TRUE(notAddedLook(cellOf(QStringLiteral("100101")), false));

    // A stored fractional count shows whole; the steps start from what is shown.
    ASSERT_TRUE(db()->execSql("UPDATE Online_RVItem SET mQty = 1.5 WHERE iRVItemID = 7"));
    adding->tabItemView()->reloadData();
    dish = cellOf(QStringLiteral("100102"));
    ASSERT_NE(dish, nullptr);
    // 1.5 shows as 2. From there "+" stores 3, not 2.5, and "-" brings it to 2, so the fraction is
    // gone after the first step.
    EXPECT_EQ(dish->lblCount()->text(), "2");
    ASSERT_TRUE(ui.tapWidget(dish->btnInc()));
    EXPECT_EQ(qty("I0002"), 3);
    ASSERT_TRUE(ui.tapWidget(dish->btnDec()));
    EXPECT_EQ(qty("I0002"), 2);
    // The header counts rows, not portions: one row is left here, although it holds 2 portions.
    EXPECT_EQ(adding->lblCount()->text(), QString::number(count("SELECT count(*) FROM Online_RVItem WHERE cRVID = 'RV0001'")));
}

TEST_F(RVAddOrderTest, TheHeaderCountsRowsAndAddsMakingFeesByTheOrderingRule)
{
    // The dish costs 10, so 3 portions are 30. The values in mo are code, name, fee, charge mode
    // and the per-quantity flag. A fee of 2 per portion adds 3 x 2 = 6 and gives 36; once per row
    // it adds 2 and gives 32. Charge mode 1 adds nothing, nor does a detail whose code is not in
    // KVB_MO. With the code there twice, the fee of 2 counts and the 5 is ignored.
    struct Case {
        const char* what;
        double qty;
        const char* mo; // KVB_MO rows (code M1) added for the case, "" for none
        const char* detailCode;
        const char* cost;
    } cases[] = {
        {"no making method", 5, "", "", "￥ 50.00  "},
        {"per portion", 3, "('M1', '加工', 2, 2, 1)", "M1", "￥ 36.00  (其中含制作费:￥ 6.00)"},
        {"once per row", 3, "('M1', '加工', 2, 2, 0)", "M1", "￥ 32.00  (其中含制作费:￥ 2.00)"},
        {"free of charge", 3, "('M1', '加工', 2, 1, 1)", "M1", "￥ 30.00  "},
        {"a free text", 3, "('M1', '加工', 2, 2, 1)", "0", "￥ 30.00  "},
        {"the first row of the code counts", 3, "('M1', '加工', 2, 2, 0), ('M1', '重复', 5, 2, 0)", "M1", "￥ 32.00  (其中含制作费:￥ 2.00)"},
    };
    openReservation();
    ASSERT_TRUE(openAdding());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each first removes the dish, detail and M1 rows of the
        // one before. A leftover M1 row would come first and decide the fee of the next case.
        QList<DBStatement> setup = {
            {"DELETE FROM Online_RVItem", {}}, {"DELETE FROM Online_RVItemDetails", {}}, {"DELETE FROM KVB_MO WHERE cCode = 'M1'", {}},
            {"INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, mQty, msQty, cRVID) "
             "VALUES (1, 1, 'I0001', '东坡肉', '100101', '份', 10, ?, 0, 'RV0001')",
             {c.qty}},
        };
        if (*c.mo)
            setup << DBStatement(QStringLiteral("INSERT INTO KVB_MO (cCode, cName, mMakeFee, iChgMode, iRelateQtyFlg) VALUES ") +
                                 QString::fromUtf8(c.mo));
        // The second value is the row id of the dish inserted above; it ties the making method to
        // that dish.
        if (*c.detailCode)
            setup << DBStatement("INSERT INTO Online_RVItemDetails VALUES (1, 1, ?, '加工', ?, 2, 0)",
                                 {QString::fromUtf8(c.detailCode), QString::fromUtf8(c.detailCode)});
        ASSERT_TRUE(db()->execSqls(setup));
        // The rows were changed behind the open screen, so it is told to work out its header
        // again.
        adding->refreshInfo();
        // One row is one dish here, whether it holds 3 portions or 5.
        EXPECT_EQ(adding->lblCount()->text(), "1");
        EXPECT_EQ(adding->lblAllCost()->text(), QString::fromUtf8(c.cost));
        if (QByteArray(c.what) == "per portion") {
            adding->tabItemView()->reloadData();
            saveScreenshot(QStringLiteral("rv-add-fees"));
        }
        // The reservation screen shows the same totals.
        screen->refreshSumInfo();
        // The cost text is set in with its own trailing spaces, and the sentence adds one more
        // after it.
        EXPECT_EQ(screen->sumMoney()->text(), QStringLiteral("您点了1道菜,合计金额:%1 ").arg(QString::fromUtf8(c.cost)));
    }
}

TEST_F(RVAddOrderTest, TheDishListReadsTheCustomViewOnlyWithBothSettingsOn)
{
    // One more dish in the custom view's first class than in the plain view's.
    ASSERT_TRUE(db()->execSql("UPDATE KVB_PadItemClass_Custom_Item SET cItemClasID = 'C1001' WHERE cItemID = 'I0011'"));
    const int plain = count("SELECT count(*) FROM ItemView WHERE cItemClasID = 'C1001'");
    const int custom = count("SELECT count(*) FROM PadItemView_Custom WHERE cItemClasID = 'C1001'");
    // With equal counts, the number of rows could not show which view the list was read from.
    ASSERT_NE(plain, custom);
    struct Case {
        bool customerMode, addOrderMode;
        const char* view;
    } cases[] = {{false, false, "ItemView"}, {true, false, "ItemView"}, {false, true, "ItemView"}, {true, true, "PadItemView_Custom"}};
    openReservation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Both settings are in place before the screen is opened anew for the case, so the view it
        // uses was chosen under them. One setting alone must still give the plain view.
        sys()->w_ShowCustomerMode(c.customerMode);
        sys()->w_ShowAddOrderMode(c.addOrderMode);
        ASSERT_TRUE(openAdding());
        EXPECT_EQ(adding->dishView(), QString::fromUtf8(c.view));
        const bool isCustom = adding->dishView() == "PadItemView_Custom";
        EXPECT_EQ(rows(), isCustom ? custom : plain);
        // Both the count and the rows: the last row is there and filled.
        adding->tabItemView()->scrollToRowAtIndexPath(IndexPath::forRow(rows() - 1, 0), TableView::ScrollPositionBottom, false);
        settle();
        Server_RVAddOrderCell* last = cell(rows() - 1);
        ASSERT_NE(last, nullptr);
        // I0011 was moved to C1001 in the custom classes only, where it comes last. The plain view
        // still has it in another class, so it must not turn up there.
        EXPECT_EQ(last->cItemID == "I0011", isCustom);
        adding->returnView();
        settle();
        // The next round taps a button on the reservation screen, so that screen has to be on top
        // again first.
        ASSERT_TRUE(spinUntil([&] { return top() == screen.data(); }));
    }
}

TEST_F(RVAddOrderTest, ClosingShowsTheNewDishesOnTheReservationScreen)
{
    ASSERT_TRUE(openAdding());
    ASSERT_TRUE(ui.tapWidget(cellOf(QStringLiteral("100103"))->btnAddOrderFirst()));
    settle();
    // The cell is looked up again because adding may have redrawn the row. One add and one step
    // make the count of 2 expected after closing.
    ASSERT_TRUE(ui.tapWidget(cellOf(QStringLiteral("100103"))->btnInc()));
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 2); // not yet redrawn
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    ASSERT_TRUE(spinUntil([&] { return top() == screen.data(); }));
    // The closed screen may already be deleted or may still exist unseen; either will do.
    EXPECT_TRUE(adding.isNull() || !adding->view()->isVisible());
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    // Row 2 is the third one: the new dish follows the two downloaded with the reservation.
    auto* added = qobject_cast<Server_RVItemCell*>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->lblName()->text(), "龙井虾仁");
    EXPECT_EQ(added->lblCount()->text(), "2");
    EXPECT_TRUE(screen->sumMoney()->text().startsWith(QStringLiteral("您点了3道菜")));
    saveScreenshot(QStringLiteral("rv-after-adding"));

    // Reopened, the screen shows the same reservation state and starts its filters afresh.
    ASSERT_TRUE(openAdding());
    EXPECT_EQ(adding->textField()->text(), "");
    // The filters are new, but the count comes from the stored rows: 2 portions of this dish, and
    // 3 rows in the header.
    EXPECT_EQ(cellOf(QStringLiteral("100103"))->lblCount()->text(), "2");
    EXPECT_EQ(adding->lblCount()->text(), "3");
}

TEST_F(RVAddOrderTest, AReservationWithDishesAddedHereReachesTheBillExactly)
{
    openReservation();
    // Keeps the table, since the simulator's bill is looked up by it at the end.
    const QString table = openFirstReservationTable();
    ASSERT_FALSE(table.isEmpty());

    ASSERT_TRUE(openAdding());
    ASSERT_TRUE(ui.tapWidget(cellOf(QStringLiteral("100103"))->btnAddOrderFirst()));
    settle();
    ASSERT_TRUE(ui.tapWidget(cellOf(QStringLiteral("100103"))->btnInc()));
    ASSERT_TRUE(ui.tapWidget(cellOf(QStringLiteral("100106"))->btnAddOrderFirst()));
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    ASSERT_TRUE(spinUntil([&] { return top() == screen.data(); }));

    // Read before submitting, because a successful submit removes these local rows and nothing
    // would be left to compare the bill with.
    const QStringList expected = downloadedDishes(QStringLiteral("RV0001"));
    // Two downloaded dishes and two added here. mid(2) skips the downloaded ones, so the new
    // dishes have to follow them in the order they were added.
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(expected.mid(2), (QStringList{"100103 龙井虾仁 2/0", "100106 蟹粉狮子头 1/0"}));

    QString message;
    ASSERT_NO_FATAL_FAILURE(submitReservation(message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("下单成功"))) << message.toStdString();

    // The whole lists are compared, so a dish that is missing, doubled, out of order or in the
    // wrong quantity on the bill fails the test.
    EXPECT_EQ(simulatorBillSummary(*server, table), expected);
    EXPECT_EQ(count("SELECT count(*) FROM Online_RVItem WHERE cRVID = 'RV0001'"), 0);
}

} // namespace
