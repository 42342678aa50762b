// The order book on the demo data file: ids, order numbers, lines of plain dishes and set
// meals, counts, details and deletes, read back from the tables themselves.
#include "ordering/models/ItemOrder.h"
#include "platform/Clock.h"
#include "support/SystemFixture.h"
#include "system/KOVASystem.h"
#include <gtest/gtest.h>

using namespace kova::test;

namespace {

// The tests drive ItemOrder objects and then read the tables through SQL, so most expectations
// check stored rows instead of the object's own answers. SetUp adds two set meals to the demo
// data, TS1 with three components and TS0 with none, and a hand-driven clock makes order numbers
// predictable. An ItemOrder binds to the temporary order as soon as it is constructed, so rows
// that should influence that binding have to be written before the object is created.
class ItemOrderTest : public SystemTest {
protected:
    // The base set-up has to come first, because sys() and the database helper behind it are used
    // straight after it.
    void SetUp() override
    {
        SystemTest::SetUp();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        // The demo set meal 商务套餐A has add prices of its own; the rule cases use one made here.
        exec("INSERT INTO KVB_Item (cItemID, cCode, cName, cKeyWD, cUnitName, cItemClasID, mStdPr, iSetMealFlg) "
             "VALUES ('TS1', '690001', '测试套餐', 'CSTC', '套', 'C6001', 40, 1), "
             "('TS0', '690002', '空套餐', 'KTC', '套', 'C6001', 25, 1)");
        // TS1 ends up at 53: its own 40, plus 5 x 2 for TD1 because flag 1 multiplies the add
        // price by the quantity, plus 3 for TD2, whose flag 0 adds the price once, plus 0 for TD3.
        // TS0 gets no rows here, which makes it the set meal without components. Changing a price,
        // quantity or flag changes the literal rows expected further down.
        exec("INSERT INTO SetMeal_Def (cSetMealDTID, cSetMealID, cItemID, cCode, cName, cUnitName, mQty, mOptionAddPr, "
             "iAddPriRelateQtyFlg) VALUES ('TD1', 'TS1', 'I0015', '100205', '红烧肉', '份', 2, 5, 1), "
             "('TD2', 'TS1', 'I0011', '100201', '宫保鸡丁', '份', 1, 3, 0), "
             "('TD3', 'TS1', 'I0001', '100101', '东坡肉', '份', 1, 0, 0)");
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    // The assertion leaves only this helper when a statement fails. The calling test is marked as
    // failed but runs on, so later failures in the same test may just follow from the first.
    void exec(const QString& sql, const QVariantList& args = {}) { ASSERT_TRUE(db()->execSql(sql, args)) << sql.toStdString(); }
    QString scalar(const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db()->queryData(sql, args);
        return rs.next() ? rs.stringValue(0) : QStringLiteral("<none>");
    }
    // "id|name|flag|sno|price|qty|qty_1|setmeal" of the bound order's lines in id order.
    QStringList lines(const ItemOrder& order) const
    {
        QStringList out;
        // printf fixes the decimals so that quantities and prices compare as exact text, such as
        // "2.50". The ninth field, index 8, is msQty; the count test picks it out together with
        // mQty at index 5.
        DBResultSet rs = db()->queryData(
            "SELECT cSOLDID, cName, iSetMealFlg, iSno, printf('%.2f', mStdPr), printf('%.2f', mQty), printf('%.2f', mQty_1), "
            "cSetMealCode, printf('%.0f', msQty) FROM KVB_SOLDItem WHERE cOrderNO = ? ORDER BY cSOLDID",
            {order.OrderNO()});
        while (rs.next()) {
            QStringList f;
            // The bound has to match the number of selected columns, and the literal rows in the
            // tests depend on their order.
            for (int i = 0; i < 9; ++i)
                f << rs.stringValue(i);
            out << f.join('|');
        }
        return out;
    }
    // Spans every order, not just the bound one, which is also the range over which new line ids
    // are counted.
    int maxLine() const { return scalar("SELECT MAX(cSOLDID) FROM KVB_SOLDItem").toInt(); }
    // An evening hour is needed here: 21:05:07 reads 210507 in 24-hour form but 090507 in 12-hour
    // form, so a wrong format shows up in the order number. Time moves on when a test advances it.
    kova::ManualClock clock{QDateTime(QDate(2026, 12, 18), QTime(21, 5, 7))};
};

TEST_F(ItemOrderTest, BindsToTheTemporaryOrderWithA24HourNumberMadeOnce)
{
    ItemOrder order(sys());
    EXPECT_EQ(order.OrderNO(), "20261218-210507");
    EXPECT_EQ(order.PointCode(), "0");
    EXPECT_EQ(order.PointName(), "<临时>");
    EXPECT_FALSE(order.bLock());
    // The second object is built at the same clock second while the first number is already
    // stored. Had it made a number of its own, it would have moved on to 210508, so equal numbers
    // prove that the existing row for point '0' was reused.
    ItemOrder second(sys());
    EXPECT_EQ(second.OrderNO(), order.OrderNO());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_Order WHERE cPointCode = '0'"), "1");
    EXPECT_EQ(scalar("SELECT cPointName || '/' || iLockFlg FROM KVB_Order WHERE cOrderNO = ?", {order.OrderNO()}), "<临时>/0");
}

TEST_F(ItemOrderTest, OrderNumbersNeverRepeatAStoredOne)
{
    // A taken number is stepped forward one second at a time until a free one is found: with 07,
    // 08 and 09 stored, the result ends in 10.
    struct Case {
        const char* name;
        QStringList stored;
        const char* expected;
    } cases[] = {
        {"free second", {}, "20261218-210507"},
        {"taken: next second", {"20261218-210507"}, "20261218-210508"},
        {"run of taken seconds", {"20261218-210507", "20261218-210508", "20261218-210509"}, "20261218-210510"},
        // The 12-hour form of the morning order must not collide either way.
        {"morning order twelve hours earlier", {"20261218-090507"}, "20261218-210507"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the temporary order of the previous case. Otherwise the constructor would bind
        // to that row and no new number would be made.
        exec("DELETE FROM KVB_Order");
        // The stored orders belong to point A01, so they occupy their numbers without being taken
        // for the temporary order.
        for (const QString& no : c.stored)
            exec("INSERT INTO KVB_Order (cOrderNO, cPointCode, cPointName, iLockFlg) VALUES (?, 'A01', '大厅01', 0)", {no});
        ItemOrder order(sys());
        EXPECT_EQ(order.OrderNO(), c.expected);
    }
}

TEST_F(ItemOrderTest, IdsAreHighestPlusOneOverAllOrders)
{
    ItemOrder order(sys());
    EXPECT_EQ(order.NewSOLDID(), maxLine() + 1); // the demo's saved orders hold lines already
    EXPECT_EQ(order.newSODLDeailsID(), scalar("SELECT MAX(cSOLDDetailsID) FROM KVB_SOLDItemDetails").toInt() + 1);
    // With both tables empty there is no highest id to build on, and numbering has to start at 1.
    exec("DELETE FROM KVB_SOLDItem");
    exec("DELETE FROM KVB_SOLDItemDetails");
    EXPECT_EQ(order.NewSOLDID(), 1);
    EXPECT_EQ(order.newSODLDeailsID(), 1);
    // For a plain dish the returned value is the id of the new line itself; for a set meal, as in
    // the next call, it is the id after the last component.
    EXPECT_EQ(order.addItemByID("I0001"), 1);
    EXPECT_EQ(order.addItemByID("TS1"), 6); // head 2, lines 3..5: the next free id
}

TEST_F(ItemOrderTest, AddsPlainDishesAndSetMealsAsGroups)
{
    // Clearing the lines of all orders makes ids start at 1, which the literal rows below rely on.
    exec("DELETE FROM KVB_SOLDItem");
    ItemOrder order(sys());
    struct Case {
        const char* name;
        std::function<int()> add;
        int result;
        QStringList rows; // appended rows
    } cases[] = {
        {"plain dish by id", [&] { return order.addItemByID("I0001"); }, 1, {"1|东坡肉|0|1|58.00|1.00|1.00||0"}},
        {"plain dish with a count", [&] { return order.addItemByID("I0015", 2.5); }, 2, {"2|红烧肉|0|2|48.00|2.50|1.00||0"}},
        {"same dish again: a second group", [&] { return order.addItemByID("I0001"); }, 3, {"3|东坡肉|0|3|58.00|1.00|1.00||0"}},
        {"set meal: head priced with its add prices, lines prefixed",
         [&] { return order.addItemByID("TS1"); },
         8,
         {"4|测试套餐|1|4|53.00|1.00|1.00|690001|0", "5|  >红烧肉|2|4|0.00|2.00|2.00|690001|0",
          "6|  >宫保鸡丁|2|4|0.00|1.00|1.00|690001|0", "7|  >东坡肉|2|4|0.00|1.00|1.00|690001|0"}},
        {"set meal with a count: only the head carries it",
         [&] { return order.addItemByID("TS1", 3); },
         12,
         {"8|测试套餐|1|8|53.00|3.00|1.00|690001|0", "9|  >红烧肉|2|8|0.00|2.00|2.00|690001|0",
          "10|  >宫保鸡丁|2|8|0.00|1.00|1.00|690001|0", "11|  >东坡肉|2|8|0.00|1.00|1.00|690001|0"}},
        {"set meal without components: a head alone at its set price",
         [&] { return order.addItemByID("TS0"); }, 13, {"12|空套餐|1|12|25.00|1.00|1.00|690002|0"}},
        {"unknown dish: nothing written, the id it would have had", [&] { return order.addItemByID("NOPE"); }, 13, {}},
        {"by code", [&] { order.addItemByCode("100201"); return 0; }, 0, {"13|宫保鸡丁|0|13|32.00|1.00|1.00||0"}},
    };
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = c.add();
        // A result of 0 means the case has no return value to check; the by-code lambda supplies
        // it.
        if (c.result) {
            EXPECT_EQ(result, c.result);
        }
        expected << c.rows;
        // Comparing the whole list also shows that adding a group leaves the earlier lines
        // unchanged.
        EXPECT_EQ(lines(order), expected);
    }
    // The component lines keep their set meal's class and their component row.
    EXPECT_EQ(scalar("SELECT cItemClasID || '/' || cItemClasName || '/' || cSetMealDTID || '/' || cPointCode FROM KVB_SOLDItem "
                     "WHERE cSOLDID = 5"),
              "C6001/商务套餐/TD1/0");
}

TEST_F(ItemOrderTest, SetMealInsertIsAllOrNothing)
{
    ItemOrder order(sys());
    const int before = maxLine();
    // The third line fails inside the database.
    exec("CREATE TRIGGER fail_line BEFORE INSERT ON KVB_SOLDItem WHEN NEW.cSetMealDTID = 'TD2' "
         "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // The trigger aborts on TD2, after the head and TD1 have been inserted. Both must be rolled
    // back with it, or the order would keep half a set meal.
    order.addItemByID("TS1");
    // The highest id over all orders catches a leftover row even if it had been written under
    // another order number; the next check looks at this order alone.
    EXPECT_EQ(maxLine(), before);
    EXPECT_TRUE(lines(order).isEmpty());
    dismissAllAlerts();
    // Repeating the same call without the trigger shows that the failed attempt doesn't block a
    // later one. Four lines are the head and its three components.
    exec("DROP TRIGGER fail_line");
    order.addItemByID("TS1");
    EXPECT_EQ(lines(order).size(), 4);
}

TEST_F(ItemOrderTest, ExistenceIgnoresComponentLines)
{
    ItemOrder order(sys());
    order.addItemByID("TS1"); // lines of 100205, 100201, 100101
    order.addItemByCode("100205");
    // 100205 is present both as a component and as a plain line, so it counts as existing. 100201
    // is present only as a component and does not, whether asked by code or by its id I0011.
    struct Case {
        const char* key;
        bool byCode, exists;
    } cases[] = {{"100205", true, true}, {"100201", true, false}, {"690001", true, true}, {"I0015", false, true},
                 {"I0011", false, false}, {"TS1", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.byCode ? order.existsItemByCode(c.key) : order.existsItemByID(c.key), c.exists);
        // -1 is the answer when no line qualifies. The lookup has to agree with the existence
        // check, so it must skip component lines as well.
        EXPECT_EQ((c.byCode ? order.itemSOLDIDByCode(c.key) : order.itemSOLDIDByID(c.key)) != -1, c.exists);
    }
    EXPECT_EQ(order.itemSetMealFlgByID("TS1"), 1);
    // 100101 is in this order only as a component with flag 2, yet the answer is 0: the flag is
    // that of the dish, not of the line. An unknown code gives 0 too, so this call can't tell a
    // plain dish from one that doesn't exist.
    EXPECT_EQ(order.itemSetMealFlgByCode("100101"), 0);
    EXPECT_EQ(order.itemSetMealFlgByCode("nope"), 0);
    // This asks whether the dish is known at all. I0001 has no plain line in the order and still
    // passes.
    EXPECT_TRUE(order.checkItemExist("I0001"));
    EXPECT_FALSE(order.checkItemExist("nope"));
}

TEST_F(ItemOrderTest, DeletesPlainDishesOneLineAndSetMealsEveryCopy)
{
    ItemOrder order(sys());
    ItemOrder other(sys());
    other.refreshOrderNO("20261218-120510"); // a saved demo order with lines of its own
    // Counted beforehand to prove that deletes by code or id stay within the bound order.
    const int otherLines = lines(other).size();
    order.addItemByCode("100101");
    order.addItemByCode("100101");
    order.addItemByID("TS1");
    order.addItemByID("TS1");
    order.addItemByCode("100201");
    // The detail row 900 hangs on the line this lookup returns. That it is gone after the delete
    // shows that the same line was removed, along with its details.
    const int first = order.itemSOLDIDByCode("100101");
    exec("INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID, cSOLDID, iType, cCode, cName, cID) VALUES (900, ?, 0, '0', '少盐', '0')",
         {first});

    order.deleteItemByCode("100101");
    // The flag condition is needed because both copies of TS1 hold a component line with the same
    // code 100101.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ? AND cCode = '100101' AND iSetMealFlg = 0", {order.OrderNO()}), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails WHERE cSOLDDetailsID = 900"), "0");
    // One call removes both copies. Heads and components share cSetMealCode '690001', so a count
    // of 0 on it covers all eight lines.
    order.deleteItemByID("TS1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ? AND cSetMealCode = '690001'", {order.OrderNO()}), "0");
    order.deleteItemByID("I0011");
    order.deleteItemByCode("100101");
    EXPECT_TRUE(lines(order).isEmpty());
    EXPECT_EQ(lines(other).size(), otherLines);

    // A set meal whose dish row is gone deletes nothing.
    order.addItemByID("TS1");
    exec("DELETE FROM KVB_Item WHERE cItemID = 'TS1'");
    order.deleteItemByID("TS1");
    EXPECT_EQ(lines(order).size(), 4);
    // The head's line id doubles as the iSno of its group, so the result of the lookup can be
    // passed on as the group number. Deleting by group number works without the dish row.
    const int sno = order.itemSOLDIDByCode("690001");
    order.deleteItemBySno(sno);
    EXPECT_TRUE(lines(order).isEmpty());

    // The same group removal inside a caller's own transaction.
    exec("INSERT INTO KVB_Item (cItemID, cCode, cName, cUnitName, cItemClasID, mStdPr, iSetMealFlg) "
         "VALUES ('TS1', '690001', '测试套餐', '套', 'C6001', 40, 1)");
    order.addItemByID("TS1");
    order.addItemByCode("100101");
    // Building the statements changes nothing yet; the group disappears when the caller runs the
    // list. They must be built while the head line still exists, since its id is looked up here.
    // Only the plain 100101 line remains afterwards.
    QList<DBStatement> statements = order.deleteItemBySnoStatements(order.itemSOLDIDByCode("690001"));
    ASSERT_TRUE(db()->execSqls(statements));
    EXPECT_EQ(lines(order).size(), 1);
}

TEST_F(ItemOrderTest, CountChangesScaleAGroupOrSetOneLine)
{
    ItemOrder order(sys());
    order.addItemByID("TS1");
    const int head = order.itemSOLDIDByCode("690001");
    order.addItemByCode("100201");
    const int plain = order.itemSOLDIDByCode("100201");
    // The cases run on the same five lines and keep each other's changes. A count of 2 on the head
    // turns the component quantities 2, 1, 1 into 4, 2, 2, while its ZS of 5 is dropped. On single
    // lines ZS is rounded to a whole number: 2.4 gives 2 and 0.6 gives 1. A component changed
    // directly leaves its head and neighbours alone.
    struct Case {
        const char* name;
        int line;
        double count, zs;
        QStringList qtyZs; // mQty/msQty of every line in id order
    } cases[] = {
        {"head scales its lines, ignores ZS", head, 2, 5, {"2.00/0", "4.00/0", "2.00/0", "2.00/0", "1.00/0"}},
        {"plain line: count and whole ZS", plain, 3, 2.4, {"2.00/0", "4.00/0", "2.00/0", "2.00/0", "3.00/2"}},
        {"single component line", head + 1, 1.5, 0.6, {"2.00/0", "1.50/1", "2.00/0", "2.00/0", "3.00/2"}},
        {"missing line: nothing", 99999, 9, 9, {"2.00/0", "1.50/1", "2.00/0", "2.00/0", "3.00/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order.changeItemCount(c.line, c.count, c.zs);
        QStringList got;
        for (const QString& row : lines(order)) {
            const QStringList f = row.split('|');
            got << f[5] + '/' + f[8];
        }
        EXPECT_EQ(got, c.qtyZs);
    }
}

TEST_F(ItemOrderTest, DetailsGoToTheLineOrWithSetMealRequestToTheGroup)
{
    ItemOrder order(sys());
    // Empties the table so that detail ids start at 1, as the expected rows assume.
    exec("DELETE FROM KVB_SOLDItemDetails");
    exec("DELETE FROM SetMeal_Def WHERE cSetMealDTID = 'TD3'"); // a set meal of two lines
    order.addItemByID("TS1");
    const int head = order.itemSOLDIDByCode("690001");
    const int line = head + 1;
    // Reads the details of all lines, so a row written to the wrong line shows up as well.
    auto details = [&] {
        QStringList out;
        DBResultSet rs = db()->queryData("SELECT cSOLDDetailsID || ':' || cSOLDID || ':' || iType || ':' || cCode || ':' || cName "
                                         "|| ':' || cID FROM KVB_SOLDItemDetails ORDER BY cSOLDDetailsID");
        while (rs.next())
            out << rs.stringValue(0);
        return out;
    };
    const QString h = QString::number(head), l = QString::number(line), l2 = QString::number(line + 1);
    // Each case starts from the details left by the one before. The request with the switch on is
    // addressed to a component, but reaches the head and both components and uses consecutive ids
    // from the one passed in: 3, 4 and 5. The taste stays on its line although the switch is on,
    // so only type 1 spreads.
    struct Case {
        const char* name;
        bool setMealRequest;
        std::function<void()> act;
        QStringList rows;
    } cases[] = {
        {"taste on a line", true, [&] { order.updateSOLDetail(line, 0, order.newSODLDeailsID(), "0101", "不辣"); },
         {"1:" + l + ":0:0101:不辣:0101"}},
        {"free text request, switch off: the line only", false,
         [&] { order.updateSOLDetail(line, 1, order.newSODLDeailsID(), "0", "先上"); },
         {"1:" + l + ":0:0101:不辣:0101", "2:" + l + ":1:0:先上:0"}},
        {"request with the switch on: head and both lines", true,
         [&] { order.updateSOLDetail(line, 1, order.newSODLDeailsID(), "0401", "即起"); },
         {"1:" + l + ":0:0101:不辣:0101", "2:" + l + ":1:0:先上:0", "3:" + h + ":1:0401:即起:0401", "4:" + l + ":1:0401:即起:0401",
          "5:" + l2 + ":1:0401:即起:0401"}},
        {"delete with the switch on: the line's details and the group's requests", true, [&] { order.deleteSOLDetail(line); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch has to be set before the action, since it decides whether a request or a
        // delete reaches the whole group.
        ASSERT_TRUE(sys()->w_SetMealRequest(c.setMealRequest));
        c.act();
        EXPECT_EQ(details(), c.rows);
    }
    // Switch off: only the line's own details go.
    ASSERT_TRUE(sys()->w_SetMealRequest(false));
    // With the switch off the request stays on the head. Deleting the component's details then
    // removes just the making method, leaving the head's row as the single one.
    order.updateSOLDetail(head, 1, order.newSODLDeailsID(), "0401", "即起");
    order.updateSOLDetail(line, 2, order.newSODLDeailsID(), "004", "加蛋");
    order.deleteSOLDetail(line);
    EXPECT_EQ(details().size(), 1);
}

TEST_F(ItemOrderTest, LockDeleteAndRebind)
{
    ItemOrder order(sys());
    order.addItemByCode("100101");
    const QString first = order.OrderNO();
    order.lock();
    EXPECT_TRUE(order.bLock());
    EXPECT_EQ(scalar("SELECT iLockFlg FROM KVB_Order WHERE cOrderNO = ?", {first}), "1");

    ItemOrder other(sys());
    EXPECT_TRUE(other.bLock()); // the temporary order's own flag

    // Rebinding takes point, name and lock state from the stored row; this saved order is locked
    // too.
    order.refreshOrderNO("20261218-113025");
    EXPECT_EQ(order.PointCode(), "A03");
    EXPECT_EQ(order.PointName(), "大厅03");
    EXPECT_TRUE(order.bLock());
    // An unknown number leaves the object bound to the order it had.
    order.refreshOrderNO("no such order");
    EXPECT_EQ(order.OrderNO(), "20261218-113025");

    order.refreshOrderNO(first);
    order.deleteOrder();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ?", {first}), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_Order WHERE cOrderNO = ?", {first}), "0");
    // One second forward. The deleted row has freed 210507, so without this step the new order
    // could take the same number and the check couldn't tell the two apart.
    clock.advance(1000);
    order.newOrderNO();
    EXPECT_EQ(order.OrderNO(), "20261218-210508");
    // The lock of the deleted order isn't carried over to the new one.
    EXPECT_FALSE(order.bLock());
}

TEST_F(ItemOrderTest, QuotedTextsAndTheDishView)
{
    EXPECT_EQ(ItemOrder::sqlQuoted("it's"), "'it''s'");
    // Two quotes are doubled to four, and the enclosing pair makes six.
    EXPECT_EQ(ItemOrder::sqlQuoted("''"), "''''''");
    EXPECT_EQ(ItemOrder::dishViewName(sys()), "ItemView");
    // Customer mode alone keeps the normal view; the custom one is chosen once add-order mode is
    // on as well.
    ASSERT_TRUE(sys()->w_ShowCustomerMode(true));
    EXPECT_EQ(ItemOrder::dishViewName(sys()), "ItemView");
    ASSERT_TRUE(sys()->w_ShowAddOrderMode(true));
    EXPECT_EQ(ItemOrder::dishViewName(sys()), "PadItemView_Custom");
    // A quoted value with quotes stays one literal.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ItemView WHERE cName = " + ItemOrder::sqlQuoted("x' OR '1'='1")), "0");
}

} // namespace
