// State carried across commands: tables, bills, orders, cancellations, updates, reservations.
#include "CommandSupport.h"
#include <sqlite3.h>

using namespace command_test;

namespace {

// Builds the children of a KT request. The default of four people is what the bill checks expect
// to read back.
QString openTable(const char* table, const char* people = "4")
{
    return QStringLiteral("<PointCode>%1</PointCode><PeopQty>%2</PeopQty><UserCode>001</UserCode>"
                          "<SellEmpCode>(null)</SellEmpCode><CustomerID>(null)</CustomerID>")
        .arg(QLatin1String(table), QLatin1String(people));
}

// Builds one order line. Quantities are text so that a test can send "1.00" or the malformed
// "3abc". The free portions go to SgQuantity and come on top of Quantity: one paid and one free
// portion are charged as one.
QString item(int line, const char* code, const char* qty, const char* free = "0", const char* makeMeth = "",
             const char* setMeal = "", int changeFlg = 0)
{
    // Chained arg() calls fill the lowest remaining markers first, so the calls must follow the
    // marker numbers: line takes %1, the four strings %2 to %5, changeFlg %6 and makeMeth %7. Only
    // makeMeth is read as UTF-8, because it may hold Chinese text.
    return QStringLiteral("<Item LineIndex=\"%1\" ItemCode=\"%2\" Quantity=\"%3\" Quantity_1=\"1\" SgQuantity=\"%4\" "
                          "SetMealCode=\"%5\" ChangeFlg=\"%6\" ReplacedItemCode=\"\" ServeWay=\"\" MakeMeth=\"%7\" "
                          "TastText=\"\" RequText=\"\"/>")
        .arg(line)
        .arg(QLatin1String(code), QLatin1String(qty), QLatin1String(free), QLatin1String(setMeal))
        .arg(changeFlg)
        .arg(QString::fromUtf8(makeMeth));
}

// Builds the children of a DC request. The pda value identifies the order: a second order with an
// index already booked is not booked again, so each new order in a test needs its own.
QString order(const char* table, const char* pda, const QString& items, const char* present = "0", const char* auth = "(null)")
{
    return QStringLiteral("<IsPresent>%1</IsPresent><PointCode>%2</PointCode><UserCode>001</UserCode><AuthNO>%3</AuthNO>"
                          "<RemarkContent>(null)</RemarkContent><PDAIndex>%4</PDAIndex><ItemList>%5</ItemList>")
        .arg(QLatin1String(present), QLatin1String(table), QLatin1String(auth), QLatin1String(pda), items);
}

// Builds a TC request for a single dish. The default reason "01" is one that the server knows, so
// a test that wants a refusal for the reason has to pass another.
QString cancel(const char* table, const char* pda, const char* code, const char* qty, const char* reason = "01")
{
    return QStringLiteral("<PointCode>%1</PointCode><AuthNO>(null)</AuthNO><PDAIndex>%2</PDAIndex><ItemList>"
                          "<Item ItemCode=\"%3\" Quantity=\"%4\" SgQuantity=\"0.00\" CancReasCode=\"%5\"/></ItemList>")
        .arg(QLatin1String(table), QLatin1String(pda), QLatin1String(code), QLatin1String(qty), QLatin1String(reason));
}

QString tableOf(const char* table) { return QStringLiteral("<PointCode>%1</PointCode>").arg(QLatin1String(table)); }

// Turns a CTCX reply into a map from table code to state flag, so that a test can look at single
// tables without relying on the order of the list.
QMap<QString, QString> states(const ParsedReply& ctcx)
{
    QMap<QString, QString> m;
    for (const auto& p : ctcx.list("PointList"))
        m.insert(p.value(QStringLiteral("Code")), p.value(QStringLiteral("CurrStateFlg")));
    return m;
}

} // namespace

// One bill on A01 is followed through opening, ordering, resending and ordering again, so each
// expected count includes the orders booked before it.
TEST_F(CommandTest, OpenOrderBillShowsPricedLinesAndAResentOrderIsNotBookedTwice)
{
    ASSERT_TRUE(cmd("KT", openTable("A01")).ok());
    // A second opening is refused. The bill further down still shows four people, so the refused
    // request has not changed the count to two.
    EXPECT_EQ(cmd("KT", openTable("A01", "2")).msg, QStringLiteral("台位[A01]已开台"));
    // The method text mixes a code with free text: "12" comes back as 加大份 and adds 5 per portion,
    // while the part after @ is shown as it was typed.
    const QString items = item(0, "10103", "2", "0", "12,@少盐") + item(1, "20301", "1.00", "1");
    // The request is kept as text so that exactly the same document can be sent again later.
    const QString first = standard("DC", order("A01", "20240301-063000", items));
    // The reply counts the dishes ordered, not the portions: two lines give 2 although three paid
    // portions and a free one were sent.
    EXPECT_EQ(send(first).msg, QStringLiteral("下单成功,共2个菜品"));

    ParsedReply whole;
    auto lines = bill("A01", &whole);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines["10103"]["Name"], QStringLiteral("麻婆豆腐"));
    EXPECT_EQ(lines["10103"]["Price"], QStringLiteral("18.00"));
    EXPECT_EQ(lines["10103"]["Count"], QStringLiteral("2"));
    EXPECT_EQ(lines["10103"]["AlMoney"], QStringLiteral("46.00")); // 2 x 18 + 2 x 5 for the per-portion method
    EXPECT_EQ(lines["10103"]["cRequestText"], QStringLiteral("加大份,少盐"));
    EXPECT_EQ(lines["20301"]["CSQty"], QStringLiteral("1"));
    EXPECT_EQ(lines["20301"]["AlMoney"], QStringLiteral("25.00")); // the free portion is not charged
    // The total is the sum of the two lines: 46.00 + 25.00.
    EXPECT_EQ(whole.value("AllMoney"), QStringLiteral("71.00"));
    EXPECT_EQ(whole.value("TicketCnt"), QStringLiteral("1"));
    EXPECT_EQ(whole.value("PeopQty"), QStringLiteral("4"));
    // The order names the waiter by code 001 only; the bill has to show the name that belongs to
    // it.
    EXPECT_EQ(whole.value("ServEmpName"), QStringLiteral("李明"));
    // An exact time can be expected because the fixture's clock does not follow the real one.
    EXPECT_EQ(whole.value("Create"), QStringLiteral("2024-03-01 18:30:00"));

    // The same text again gets the stored reply; a changed text with the same index is not booked.
    EXPECT_EQ(send(first).msg, QStringLiteral("下单成功,共2个菜品"));
    // The quantity is now 5 under the index that was already used. The reply still counts as a
    // success, so that the terminal stops resending, and its message says that the order had no
    // effect.
    const ParsedReply again = cmd("DC", order("A01", "20240301-063000", item(0, "10103", "5")));
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.msg, QStringLiteral("该菜单已经提交过,本次提交未生效"));
    lines = bill("A01", &whole);
    EXPECT_EQ(lines["10103"]["Count"], QStringLiteral("2"));
    EXPECT_EQ(whole.value("TicketCnt"), QStringLiteral("1"));

    // A second order adds to the bill; the by-order form keeps the lines apart.
    ASSERT_TRUE(cmd("DC", order("A01", "20240301-063500", item(0, "10103", "1"))).ok());
    // The summary form merges the same dish from both orders: 2 + 1 = 3.
    EXPECT_EQ(bill("A01")["10103"]["Count"], QStringLiteral("3"));
    const ParsedReply byOrder = cmd("CXZD", tableOf("A01") + QStringLiteral("<BillType>1</BillType>"));
    // The first order has two lines and the second has one, so three remain when they are not
    // merged.
    EXPECT_EQ(byOrder.list("ItemList").size(), 3);
}

// The refusals run first on an open but empty bill, so that a partly booked order would show up.
// The accepted orders after them then start from known amounts.
TEST_F(CommandTest, OrderChecksRefuseWithoutBookingAnything)
{
    ASSERT_TRUE(cmd("KT", openTable("A01")).ok());
    // Each case breaks one rule on an open table, so the table itself cannot be the reason. The
    // two lines of 20102 ask for 4 + 2 = 6 with 5 left, so amounts are added up over the order. A
    // part of set meal 50101 without its head is refused. For a gift, "(null)" counts as no code
    // at all, while "1111" is a code that is not valid.
    const struct {
        QString items;
        const char* present;
        const char* auth;
        const char* msg;
    } cases[] = {
        {item(0, "77777", "1"), "0", "(null)", "菜品[77777]不存在"},
        {item(0, "10204", "1"), "0", "(null)", "菜品[10204]已停用"},
        {item(0, "10104", "1"), "0", "(null)", "菜品[10104]已沽清"},
        {item(0, "50102", "1", "0", "", "50102"), "0", "(null)", "宴会套餐请到前台下单"},
        {item(0, "10101", "0"), "0", "(null)", "菜品[10101]数量不正确"},
        {item(0, "10101", "3abc"), "0", "(null)", "菜品[10101]数量不正确"},
        {item(0, "20102", "4") + item(1, "20102", "2"), "0", "(null)", "菜品[20102]限量,仅剩5"},
        {item(0, "10103", "1", "0", "", "50101"), "0", "(null)", "套餐[50101]明细不正确"},
        {item(0, "10101", "1"), "1", "(null)", "赠送菜品需要授权码"},
        {item(0, "10101", "1"), "1", "1111", "授权码[1111]无效"},
        {QString(), "0", "(null)", "没有可提交的菜品"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own index, 20240301-070000, then 20240301-070001 and so on. With a
        // shared index the reply could be about the repeated order instead of the rule under test.
        const QByteArray pda = QStringLiteral("20240301-0700%1").arg(n++, 2, 10, QLatin1Char('0')).toLatin1();
        const ParsedReply r = cmd("DC", order("A01", pda.constData(), c.items, c.present, c.auth));
        EXPECT_EQ(r.result(), QStringLiteral("0")) << c.msg;
        EXPECT_EQ(r.msg, QString::fromUtf8(c.msg));
    }
    // A02 has not been opened, and a dish that would otherwise be accepted cannot be booked on it.
    EXPECT_EQ(cmd("DC", order("A02", "20240301-080000", item(0, "10101", "1"))).msg, QStringLiteral("台位[A02]未开台,请先开台"));
    EXPECT_TRUE(bill("A01").isEmpty());
    // The refused orders included lines for this dish, yet all five portions are still there, so
    // nothing is taken off the stock before the whole order has passed.
    EXPECT_EQ(state->scalar(QStringLiteral("SELECT remaining FROM dishes WHERE code='20102'")).toDouble(), 5.0);

    // A set meal with an optional component is priced on its head; a gift order costs nothing.
    ASSERT_TRUE(cmd("DC", order("A01", "20240301-081000",
                                item(0, "50101", "1", "0", "", "50101") + item(0, "10103", "1", "0", "", "50101")
                                    + item(0, "20302", "1", "0", "", "50101", 2)))
                    .ok());
    // IsPresent 1 makes the whole order a gift, and this time the code that comes with it is
    // accepted.
    ASSERT_TRUE(cmd("DC", order("A01", "20240301-081500", item(0, "20101", "2"), "1", "8001")).ok());
    ParsedReply whole;
    // The by-order form lists the lines as they were booked: 0 is the head, 1 and 2 are the parts,
    // and 3 is the gift.
    const auto lines = cmd("CXZD", tableOf("A01") + QStringLiteral("<BillType>1</BillType>")).list("ItemList");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].value(QStringLiteral("Price")), QStringLiteral("101.00"));
    // Parts of a set meal are indented with two spaces and a > sign, so a terminal can show them
    // under their head.
    EXPECT_EQ(lines[1].value(QStringLiteral("Name")), QStringLiteral("  >麻婆豆腐"));
    EXPECT_EQ(lines[1].value(QStringLiteral("ProfMode")), QStringLiteral("套餐"));
    EXPECT_EQ(lines[3].value(QStringLiteral("ProfMode")), QStringLiteral("赠送"));
    EXPECT_EQ(lines[3].value(QStringLiteral("AlMoney")), QStringLiteral("0.00"));
    bill("A01", &whole);
    // The head brings 101.00, and the parts and the gift add nothing to it.
    EXPECT_EQ(whole.value("AllMoney"), QStringLiteral("101.00"));

    // Selling out a limited dish marks it sold out.
    ASSERT_TRUE(cmd("DC", order("A01", "20240301-082000", item(0, "20102", "5"))).ok());
    const auto soldOut = cmd("GQ", QString()).list("ItemList");
    EXPECT_TRUE(std::any_of(soldOut.begin(), soldOut.end(), [](const auto& e) { return e.value(QStringLiteral("cCode")) == "20102"; }));
}

// The bill of A05 travels to A02 and then to A06, and each step needs the table states that the
// step before has left. Tables that are being cleaned or booked follow once the bill is closed.
TEST_F(CommandTest, ChangeTableTransferAndCloseMoveTheBill)
{
    // A05 is open with 宫保鸡丁 x2 and 水煮鱼 x1.
    ASSERT_EQ(bill("A05").size(), 2);
    // HT moves the whole bill to a free table; A05 is left without a bill and becomes free, while
    // A02 takes over the state of a table in use.
    ASSERT_TRUE(cmd("HT", QStringLiteral("<PointCode>A05</PointCode><DestPointCode>A02</DestPointCode>")).ok());
    EXPECT_EQ(bill("A02")["10101"]["Count"], QStringLiteral("2"));
    EXPECT_EQ(cmd("CXZD", tableOf("A05") + QStringLiteral("<BillType>0</BillType>")).msg, QStringLiteral("台位[A05]没有未结账单"));
    auto s = states(send(doc(QStringLiteral("<Request CMD=\"CTCX\" DevCode=\"07\"/>"))));
    EXPECT_EQ(s["A05"], QStringLiteral("1"));
    EXPECT_EQ(s["A02"], QStringLiteral("3"));
    // HT needs a free destination. A06 is paying, so it is refused here, although BT accepts it
    // next.
    EXPECT_EQ(cmd("HT", QStringLiteral("<PointCode>A02</PointCode><DestPointCode>A06</DestPointCode>")).msg,
              QStringLiteral("目标台位[A06]不是空闲状态"));

    // Transfer A02's lines onto A06 (paying, empty bill).
    ASSERT_TRUE(cmd("BT", QStringLiteral("<PointCode>A02</PointCode><DestPointCode>A06</DestPointCode>")).ok());
    ParsedReply whole;
    EXPECT_EQ(bill("A06", &whole)["10102"]["Count"], QStringLiteral("1"));
    // The transferred order is counted on the receiving bill, which had none before.
    EXPECT_EQ(whole.value("TicketCnt"), QStringLiteral("1"));
    // Two portions of 10101 at 28 and one of 10102 at 68 give 56 + 68 = 124.
    EXPECT_EQ(whole.value("AllMoney"), QStringLiteral("124.00"));
    EXPECT_EQ(state->tableState(QStringLiteral("A02")), 1);
    // The transfer has freed A02, so it can no longer be the source of another one.
    EXPECT_EQ(cmd("BT", QStringLiteral("<PointCode>A02</PointCode><DestPointCode>A05</DestPointCode>")).msg,
              QStringLiteral("原台位[A02]未开台"));
    EXPECT_EQ(cmd("BT", QStringLiteral("<PointCode>A06</PointCode><DestPointCode>A06</DestPointCode>")).msg,
              QStringLiteral("原台号和目标台号不能相同"));

    // People count, then close: the table is free; a retried close still succeeds.
    EXPECT_EQ(cmd("XGTT", tableOf("A06") + QStringLiteral("<PeopQty>0</PeopQty>")).msg, QStringLiteral("人数必须是大于0的整数"));
    ASSERT_TRUE(cmd("XGTT", tableOf("A06") + QStringLiteral("<PeopQty>7</PeopQty>")).ok());
    bill("A06", &whole);
    EXPECT_EQ(whole.value("PeopQty"), QStringLiteral("7"));
    // The close request is kept as text, because the retry is recognised by being the same
    // document.
    const QString close = standard("CT", tableOf("A06"));
    EXPECT_EQ(send(close).msg, QStringLiteral("关台成功"));
    EXPECT_EQ(send(close).msg, QStringLiteral("关台成功")); // replayed, not "not open"
    // A03 has not been opened or closed before, so there is no stored reply and the real answer is
    // "not open". This is what the repeated close above would have got without the replay.
    EXPECT_EQ(cmd("CT", tableOf("A03")).msg, QStringLiteral("台位[A03]未开台"));
    EXPECT_EQ(cmd("THKX", tableOf("A06")).msg, QStringLiteral("1"));
    EXPECT_EQ(state->tableState(QStringLiteral("A06")), 1);
    // Cleaning, booked tables.
    EXPECT_EQ(cmd("KT", openTable("A07")).msg, QStringLiteral("台位[A07]正在清扫,暂不能开台"));
    // On a table that is being cleaned, CT ends the cleaning and has its own message.
    EXPECT_EQ(cmd("CT", tableOf("A07")).msg, QStringLiteral("清台完成"));
    EXPECT_EQ(cmd("KT", openTable("A08")).msg, QStringLiteral("台位[A08]已被预订,请使用预定开台"));
    // YDKT opens the booked table that KT has just refused.
    ASSERT_TRUE(cmd("YDKT", QStringLiteral("<PointCode>A08</PointCode><PeopQty>6</PeopQty><UserCode>002</UserCode>"
                                           "<SellEmpCode>(null)</SellEmpCode>")).ok());
    bill("A08", &whole);
    // The request names no customer, so this name has to come from the booking that the state
    // holds for the table.
    EXPECT_EQ(whole.value("CustomerName"), QStringLiteral("周先生"));
    EXPECT_EQ(whole.value("ServEmpName"), QStringLiteral("王芳"));
    // Printing sets the table paying.
    ASSERT_TRUE(cmd("DYDC", tableOf("A08")).ok());
    EXPECT_EQ(state->tableState(QStringLiteral("A08")), 5);
    // The number of jobs is checked before the snapshot, because a missing row could also read as
    // an empty string.
    EXPECT_EQ(state->scalar(QStringLiteral("SELECT count(*) FROM print_jobs")).toInt(), 1);
    EXPECT_EQ(state->scalar(QStringLiteral("SELECT snapshot FROM print_jobs")).toString(), QString()); // nothing ordered yet
    ASSERT_TRUE(cmd("DC", order("A08", "20240301-090100", item(0, "10101", "2") + item(1, "10102", "1"))).ok());
    ASSERT_TRUE(cmd("DYDC", tableOf("A08")).ok()); // a second print is a second job
    // Sorting by descending rowid puts the newest job first, and the first row is the one that is
    // read. The job keeps the dishes as they were when it was printed.
    EXPECT_EQ(state->scalar(QStringLiteral("SELECT snapshot FROM print_jobs ORDER BY rowid DESC")).toString(),
              QStringLiteral("10101 x 2;10102 x 1"));
}

// A05 starts with two portions of 10101. One is cancelled, then a series of refused requests must
// leave the other in place, and at last that one is cancelled too.
TEST_F(CommandTest, CancelReducesTheBillOnceAndChecksItsInput)
{
    const QString cancelOne = standard("TC", cancel("A05", "0720240301063000", "10101", "1.00"));
    EXPECT_EQ(send(cancelOne).msg, QStringLiteral("退菜成功"));
    EXPECT_EQ(send(cancelOne).msg, QStringLiteral("退菜成功")); // the retry cancels nothing more
    ParsedReply whole;
    EXPECT_EQ(bill("A05", &whole)["10101"]["Count"], QStringLiteral("1"));
    // One portion at 28 is taken off once: 124 - 28 = 96. If the retry had counted, the total
    // would be 68.
    EXPECT_EQ(whole.value("AllMoney"), QStringLiteral("96.00"));

    // Each case has its own PDAIndex, so none can be taken for a retry of another. A missing
    // reason and an unknown one get different messages. Case "e" asks for two portions when the
    // first cancellation has left one.
    const struct {
        QString children;
        const char* msg;
    } refused[] = {
        {cancel("A05", "a", "10101", "1", ""), "请选择退菜原因"},
        {cancel("A05", "b", "10101", "1", "99"), "退菜原因[99]不存在"},
        {cancel("A05", "c", "20301", "1"), "菜品[20301]不在账单中"},
        {cancel("A05", "d", "10101", "-1"), "退菜数量不正确"},
        {cancel("A05", "e", "10101", "2"), "菜品[10101]退菜数量超过已点数量"},
        {cancel("A01", "f", "10101", "1"), "台位[A01]没有未结账单"},
        {tableOf("A05") + QStringLiteral("<AuthNO>(null)</AuthNO><PDAIndex>g</PDAIndex><ItemList/>"), "没有需要退的菜品"},
    };
    for (const auto& c : refused) {
        const ParsedReply r = cmd("TC", c.children);
        EXPECT_EQ(r.result(), QStringLiteral("0"));
        EXPECT_EQ(r.msg, QString::fromUtf8(c.msg));
    }
    // None of the refused requests has touched the remaining portion.
    EXPECT_EQ(bill("A05")["10101"]["Count"], QStringLiteral("1"));
    // The whole line cancelled: gone from the summary, kept as cancelled in the by-order form.
    ASSERT_TRUE(cmd("TC", cancel("A05", "h", "10101", "1")).ok());
    EXPECT_FALSE(bill("A05").contains(QStringLiteral("10101")));
    const auto byOrder = cmd("CXZD", tableOf("A05") + QStringLiteral("<BillType>1</BillType>")).list("ItemList");
    // The line keeps its place in the by-order list, so index 0 is still the dish that was ordered
    // first.
    EXPECT_EQ(byOrder[0].value(QStringLiteral("Count")), QStringLiteral("0"));
    EXPECT_EQ(byOrder[0].value(QStringLiteral("ProfMode")), QStringLiteral("退菜"));
}

// Calling up and rushing are counted for each dish and shown as one text in ServInfo. The final
// count of events shows which requests were really carried out.
TEST_F(CommandTest, CallUpAndRushShowInTheBill)
{
    ASSERT_TRUE(cmd("QC", tableOf("A05") + QStringLiteral("<ItemList><Item Code=\"10101\"/></ItemList>")).ok());
    const QString rush = standard("CC", tableOf("A05") + QStringLiteral("<ItemList><Item Code=\"10101\"/></ItemList>"));
    ASSERT_TRUE(send(rush).ok());
    ASSERT_TRUE(send(rush).ok()); // a retried rush counts once
    // ZZCC rushes the whole table and therefore reaches both dishes, also the one that was not
    // rushed on its own.
    ASSERT_TRUE(cmd("ZZCC", tableOf("A05")).ok());
    auto lines = bill("A05");
    // One rush for the dish and one for the table make two; 10102 has only the one for the table.
    EXPECT_EQ(lines["10101"]["ServInfo"], QStringLiteral("已起菜,催菜2次"));
    EXPECT_EQ(lines["10102"]["ServInfo"], QStringLiteral("催菜1次"));
    EXPECT_EQ(cmd("QC", tableOf("A05") + QStringLiteral("<ItemList/>")).msg, QStringLiteral("请选择要起菜的菜品"));
    EXPECT_EQ(cmd("CC", tableOf("A05") + QStringLiteral("<ItemList><Item Code=\"20301\"/></ItemList>")).msg,
              QStringLiteral("菜品[20301]不在账单中"));
    EXPECT_EQ(cmd("DLQC", tableOf("A05") + QStringLiteral("<ClasList><Clas Code=\"03\"/></ClasList>")).msg,
              QStringLiteral("所选类别没有可起的菜品"));
    // QC, the first CC and ZZCC leave one event each. The retried CC and the three refused
    // requests leave none.
    EXPECT_EQ(state->scalar(QStringLiteral("SELECT count(*) FROM kitchen_events")).toInt(), 3);
}

TEST_F(CommandTest, PendingUpdateIsReportedUntilAcknowledged)
{
    // Reads the update flag as a terminal does. Polling does not change it, so it can be repeated
    // between the steps.
    auto poll = [&] { return cmd("CXGX", QString()).rootAttrs.value(QStringLiteral("UpdateFlg")); };
    // With nothing to download the flag is -1; 0 is not usable for this, since it already stands
    // for an offer.
    EXPECT_EQ(poll(), QStringLiteral("-1"));
    EXPECT_FALSE(state->pendingUpdate());
    state->setPendingUpdate(true);
    EXPECT_TRUE(state->pendingUpdate());
    const ParsedReply offer = cmd("CXGX", QString());
    EXPECT_EQ(offer.rootAttrs.value(QStringLiteral("UpdateFlg")), QStringLiteral("2"));
    EXPECT_EQ(offer.rootAttrs.value(QStringLiteral("DevCode")), QStringLiteral("07"));
    EXPECT_EQ(offer.msg, QStringLiteral("有新的档案需要下载"));
    // A failed download keeps the offer; a good one clears it.
    ASSERT_TRUE(cmd("GXZT", QStringLiteral("<ArchVer>1</ArchVer><PicVer>1</PicVer><State>0</State>")).ok());
    EXPECT_EQ(poll(), QStringLiteral("2"));
    // A state other than the known ones is refused, and the offer stays open until the next report
    // with state 1.
    EXPECT_EQ(cmd("GXZT", QStringLiteral("<ArchVer>1</ArchVer><PicVer>1</PicVer><State>7</State>")).msg, QStringLiteral("更新状态无效"));
    ASSERT_TRUE(cmd("GXZT", QStringLiteral("<ArchVer>1</ArchVer><PicVer>1</PicVer><State>1</State>")).ok());
    EXPECT_FALSE(state->pendingUpdate());
    EXPECT_EQ(poll(), QStringLiteral("-1"));
    state->publish(false, true);
    // With false and true passed to publish the flag is 1, not the 2 that stands for both
    // downloads.
    EXPECT_EQ(poll(), QStringLiteral("1"));

    // A new terminal is registered with the next free code and offered both files.
    const ParsedReply fresh = send(standard("CXGX", QString(), "ABCDEF01-0000-0000-0000-000000000001", ""));
    EXPECT_EQ(fresh.rootAttrs.value(QStringLiteral("UpdateFlg")), QStringLiteral("2"));
    // The codes are filled from the lowest free one, so the new terminal gets 01 although 07 is
    // already taken.
    EXPECT_EQ(fresh.rootAttrs.value(QStringLiteral("DevCode")), QStringLiteral("01"));
    // The device id was sent in capitals and is looked up here in small letters, so its case must
    // not matter.
    EXPECT_EQ(state->deviceCode(QStringLiteral("abcdef01-0000-0000-0000-000000000001")), QStringLiteral("01"));
}

TEST_F(CommandTest, LoginChecksWaiterAndPassword)
{
    // The login request is written out in full because its root element carries attributes of its
    // own. DevCode is left empty, so the 07 in the reply has to be found through the device id.
    auto login = [&](const char* user, const char* pwd) {
        return send(doc(QStringLiteral("<Request DevID=\"%1\" DevCode=\"\" DevVersion=\"2.4.1\" DevNote=\"iPad平板点餐系统2.0\" "
                                       "CMD=\"DL\"><UserCode>%2</UserCode><PWD>%3</PWD></Request>")
                            .arg(QLatin1String(kDevId), QLatin1String(user), QLatin1String(pwd))));
    };
    const ParsedReply good = login("002", "2345");
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.value("UserName"), QStringLiteral("王芳"));
    EXPECT_EQ(good.value("UserCode"), QStringLiteral("002"));
    EXPECT_EQ(good.value("DevCode"), QStringLiteral("07"));
    EXPECT_EQ(login("002", "2346").msg, QStringLiteral("密码错误,请重新输入"));
    // A leading space makes the password wrong: it is compared as sent and not trimmed.
    EXPECT_EQ(login("002", " 2345").msg, QStringLiteral("密码错误,请重新输入"));
    EXPECT_EQ(login("555", "1").msg, QStringLiteral("用户[555]不存在"));
    EXPECT_EQ(login("009", "9999").msg, QStringLiteral("用户[009]已停用"));
    EXPECT_FALSE(login("002", "2346").ok());
    // The password never reaches the state in clear.
    EXPECT_EQ(state->scalar(QStringLiteral("SELECT count(*) FROM employees WHERE pwhash LIKE '%2345%'")).toInt(), 0);
    // A changed password takes effect; the retried change gets its stored reply.
    const QString change = standard("XGMM", QStringLiteral("<UserCode>002</UserCode><OldPWD>2345</OldPWD><NewPWD>abc</NewPWD>"));
    ASSERT_TRUE(send(change).ok());
    ASSERT_TRUE(send(change).ok());
    EXPECT_FALSE(login("002", "2345").ok());
    EXPECT_TRUE(login("002", "abc").ok());
}

// Every kind of bad document must still get a well-formed reply with result 0 and a message, since
// a terminal can show nothing else to its user.
TEST_F(CommandTest, MalformedDocumentsGetAFailureReply)
{
    // The first cases fail as documents: empty, not XML, not closed, or with the wrong root. Any
    // use of entities is refused as a format error; the nested ones would grow to ten million
    // characters if they were expanded. Then come the command name, which is case-sensitive, and
    // missing or wrong values in single commands. A price of 1.234 is refused for its third
    // decimal.
    const struct {
        QString text;
        const char* msg;
    } cases[] = {
        {QString(), "请求报文为空"},
        {QStringLiteral("   "), "请求报文为空"},
        {QStringLiteral("hello"), "请求报文格式错误"},
        {doc(QStringLiteral("<Request CMD=\"CT\"><PointCode>A01</PointCode>")), "请求报文格式错误"},
        {doc(QStringLiteral("<Other CMD=\"LINK\" DevCode=\"07\"/>")), "请求报文格式错误"},
        {doc(QStringLiteral("<!DOCTYPE Request [<!ENTITY x \"A05\">]><Request CMD=\"CT\" DevCode=\"07\"><PointCode>&x;</PointCode></Request>")),
         "请求报文格式错误"},
        {doc(QStringLiteral("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                            "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
                            "<Request CMD=\"LINK\" DevCode=\"07\"><DevType>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</DevType></Request>")),
         "请求报文格式错误"},
        {QStringLiteral("<?xml version=\"1.0\"?><Request CMD=\"LINK\" DevCode=\"07\"><DevType>&nope;</DevType></Request>"),
         "请求报文格式错误"},
        {doc(QStringLiteral("<Request DevCode=\"07\"/>")), "未知的命令[]"},
        {doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"ct\"/>")), "未知的命令[ct]"},
        {standard("CT", QString()), "请先选择台位"},
        {standard("KT", QStringLiteral("<PointCode>A01</PointCode>")), "人数必须是大于0的整数"},
        {standard("KT", openTable("ZZ9")), "台位[ZZ9]不存在"},
        {standard("HT", QStringLiteral("<PointCode>A05</PointCode>")), "台位号不能为空"},
        {standard("DC", QStringLiteral("<IsPresent>0</IsPresent>")), "台位号不能为空"},
        {standard("NEWTEMPITEM", QStringLiteral("<cItemName>汤</cItemName><cUnitName>碗</cUnitName><cItemClassCode>01</cItemClassCode>"
                                                "<mPrice>1.234</mPrice>")),
         "菜品价格不正确"},
        {standard("RVItem", QStringLiteral("<RvID>nope</RvID>")), "预订单[nope]不存在"},
        {standard("GXZT", QString()), "更新状态无效"},
        {standard("DL", QStringLiteral("<UserCode>001</UserCode>")), "密码错误,请重新输入"},
    };
    for (const auto& c : cases) {
        const ParsedReply r = send(c.text);
        // The request text is printed on failure, because several cases share the same message and
        // could not be told apart by it.
        EXPECT_EQ(r.result(), QStringLiteral("0")) << c.text.toStdString();
        EXPECT_EQ(r.msg, QString::fromUtf8(c.msg)) << c.text.toStdString();
    }
    EXPECT_EQ(state->tableState(QStringLiteral("A05")), 3); // the entity document closed nothing
    // Any attribute order, unknown attributes and children are accepted.
    EXPECT_TRUE(send(doc(QStringLiteral("<Request Extra=\"x\" CMD=\"THKX\" DevCode=\"07\" DevID=\"%1\"><Foo/>"
                                        "<PointCode>A05</PointCode></Request>").arg(QLatin1String(kDevId))))
                    .ok());
}

// Refusals are set per command and exist side by side. The test removes one by an empty message,
// the rest by clearing them all, and finally lets one run out by itself.
TEST_F(CommandTest, RefusalFaultAnswersWithItsMessageUntilCleared)
{
    processor->refuse(QStringLiteral("LINK"), QStringLiteral("服务器忙,请稍后再试"));
    ParsedReply r = cmd("LINK", QStringLiteral("<DevType>1</DevType>"));
    EXPECT_EQ(r.result(), QStringLiteral("0"));
    EXPECT_EQ(r.msg, QStringLiteral("服务器忙,请稍后再试"));
    EXPECT_EQ(processor->lastSummary(), QStringLiteral("LINK refused: 服务器忙,请稍后再试"));
    processor->refuse(QStringLiteral("KT"), QStringLiteral("停业整顿"));
    EXPECT_EQ(cmd("KT", openTable("A01")).msg, QStringLiteral("停业整顿"));
    EXPECT_EQ(state->tableState(QStringLiteral("A01")), 1); // a refused command changes nothing
    // An empty message lifts the refusal for this command alone; the one for KT stays until
    // clearRefusals.
    processor->refuse(QStringLiteral("LINK"), QString());
    EXPECT_TRUE(cmd("LINK", QStringLiteral("<DevType>1</DevType>")).ok());
    processor->clearRefusals();
    // The opening that was refused above now works, so the refusal was not kept as the stored
    // reply for this request.
    EXPECT_TRUE(cmd("KT", openTable("A01")).ok());
    // Limited to two answers: the third report goes through.
    const int before = processor->refusedCount();
    // The third argument limits how many requests are refused before the command works normally
    // again.
    processor->refuse(QStringLiteral("GXZT"), QStringLiteral("数据库忙"), 2);
    const QString report = QStringLiteral("<ArchVer>1</ArchVer><PicVer>1</PicVer><State>1</State>");
    EXPECT_EQ(cmd("GXZT", report).msg, QStringLiteral("数据库忙"));
    EXPECT_EQ(cmd("GXZT", report).msg, QStringLiteral("数据库忙"));
    EXPECT_TRUE(cmd("GXZT", report).ok());
    EXPECT_EQ(processor->refusedCount() - before, 2);
}

// A reservation is followed from the count over the list and its dishes to the order that uses it
// up.
TEST_F(CommandTest, ReservationsPerChannelAreListedUntilOrdered)
{
    const QString count = doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"RVCount\"/>"));
    const QString list = doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"RVBill\"/>"));
    // The message is a signal, not a number of reservations: it is 1 although three are listed
    // below, and it drops to 0 once the list has been fetched.
    EXPECT_EQ(send(count).msg, QStringLiteral("1"));
    auto bills = send(list).list("BillList");
    ASSERT_EQ(bills.size(), 3);
    EXPECT_EQ(bills[0].value(QStringLiteral("RvID")), QStringLiteral("RV0001"));
    // The shown name joins the code and the name of the table with a hyphen, while PointID holds
    // the id.
    EXPECT_EQ(bills[0].value(QStringLiteral("Name")), QStringLiteral("B01-包间1"));
    EXPECT_EQ(bills[0].value(QStringLiteral("PointID")), QStringLiteral("P21"));
    // The outer parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ((QStringList{bills[0].value("Type"), bills[1].value("Type"), bills[2].value("Type")}),
              (QStringList{"0", "1", "2"}));
    EXPECT_EQ(send(count).msg, QStringLiteral("0")); // seen since the list was fetched
    const auto items = send(doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"RVItem\"><RvID>RV0001</RvID></Request>"))).list("ItemList");
    ASSERT_EQ(items.size(), 2);

    // The reservation's order consumes it (its "SgQuantity" 1 is a free portion).
    ASSERT_TRUE(cmd("KT", openTable("B01")).ok());
    QString rvItems;
    // The dishes and amounts are copied from the RVItem reply, as a terminal would do. These lines
    // leave out attributes such as Quantity_1 and ChangeFlg, so the order has to be accepted
    // without them.
    for (int i = 0; i < items.size(); ++i)
        rvItems += QStringLiteral("<Item LineIndex=\"%1\" ItemCode=\"%2\" Quantity=\"%3\" SgQuantity=\"1\" SetMealCode=\"\" "
                                  "ServeWay=\"\" MakeMeth=\"\" TastText=\"\" RequText=\"\"/>")
                       .arg(i)
                       .arg(items[i].value(QStringLiteral("Code")), items[i].value(QStringLiteral("Qty")));
    // RvID links the order to the reservation and marks it as ordered. The reservation's id also
    // serves as the PDAIndex.
    const ParsedReply placed = cmd("DC", QStringLiteral("<IsPresent>0</IsPresent><PointCode>B01</PointCode><UserCode>001</UserCode>"
                                                        "<AuthNO>(null)</AuthNO><RvID>RV0001</RvID><RemarkContent>02</RemarkContent>"
                                                        "<PDAIndex>RV0001</PDAIndex><ItemList>%1</ItemList>")
                                             .arg(rvItems));
    ASSERT_TRUE(placed.ok()) << placed.text.toStdString();
    EXPECT_EQ(bill("B01").first()["CSQty"], QStringLiteral("1"));
    // Of the three reservations, the ordered one has left the list.
    EXPECT_EQ(send(list).list("BillList").size(), 2);
    EXPECT_EQ(send(doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"RVItem\"><RvID>RV0001</RvID></Request>"))).msg,
              QStringLiteral("预订单[RV0001]已下单"));
    // A new reservation makes the count sound again.
    state->addReservation(3, QStringLiteral("C01"), 2, QStringLiteral("钱女士"), {{QStringLiteral("10101"), 1}});
    EXPECT_EQ(send(count).msg, QStringLiteral("1"));
}

// A temporary dish is created, listed, ordered and ranked like any other dish, and it is gone
// after the day is closed.
TEST_F(CommandTest, TemporaryDishesAreListedAndOrderable)
{
    const QString create = standard("NEWTEMPITEM", QStringLiteral("<cItemName>鱼香茄子</cItemName><cUnitName>份</cUnitName>"
                                                                  "<cItemClassCode>0101</cItemClassCode><mPrice>22.5</mPrice>"));
    ASSERT_TRUE(send(create).ok());
    ASSERT_TRUE(send(create).ok()); // a retried creation makes no second dish
    // The class code has to name a small class: 0101 is accepted, its parent level 01 is not.
    EXPECT_EQ(cmd("NEWTEMPITEM", QStringLiteral("<cItemName>汤</cItemName><cUnitName>碗</cUnitName>"
                                                "<cItemClassCode>01</cItemClassCode><mPrice>5</mPrice>")).msg,
              QStringLiteral("菜品小类[01]不存在"));
    const auto temp = cmd("TEMPITEM", QString()).list("ItemList");
    // A single entry proves two things: the retried creation made no second dish, and the refused
    // one left nothing behind.
    ASSERT_EQ(temp.size(), 1);
    EXPECT_EQ(temp[0].value(QStringLiteral("cItemID")), QStringLiteral("TMP0001"));
    EXPECT_EQ(temp[0].value(QStringLiteral("cCode")), QStringLiteral("90001"));
    EXPECT_EQ(temp[0].value(QStringLiteral("cItemClasID")), QStringLiteral("C0101"));
    // The price was sent as 22.5 and comes back with two decimals.
    EXPECT_EQ(temp[0].value(QStringLiteral("mStdPr")), QStringLiteral("22.50"));
    ASSERT_TRUE(cmd("DC", order("A05", "20240301-090000", item(0, "90001", "2"))).ok());
    // Two portions at 22.50 make 45.00.
    EXPECT_EQ(bill("A05")["90001"]["AlMoney"], QStringLiteral("45.00"));
    // ITEM includes it; the monthly ranking counts the order.
    const auto all = cmd("ITEM", QString()).list("ItemList");
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& e) { return e.value(QStringLiteral("cCode")) == "90001"; }));
    const auto month = cmd("RANKMM", QString()).list("ItemList");
    // The ranking names dishes by item id instead of code, and it counts portions, so one order
    // for two portions gives 2.
    EXPECT_TRUE(std::any_of(month.begin(), month.end(), [](const auto& e) {
        return e.value(QStringLiteral("cItemID")) == "TMP0001" && e.value(QStringLiteral("mAllCount")) == "2";
    }));
    // Escaped text arrives unescaped and leaves escaped again.
    ASSERT_TRUE(cmd("NEWTEMPITEM", QStringLiteral("<cItemName>鱼&amp;虾&lt;大&gt;&apos;&quot;</cItemName><cUnitName>份</cUnitName>"
                                                  "<cItemClassCode>0101</cItemClassCode><mPrice>30</mPrice>")).ok());
    const ParsedReply listed = cmd("TEMPITEM", QString());
    // The new dish is the second in the list. If it were missing, value(1) would give an empty
    // element and the check would fail without a crash.
    EXPECT_EQ(listed.list("ItemList").value(1).value(QStringLiteral("cName")), QStringLiteral("鱼&虾<大>'\""));
    // Parsing has already undone the escaping in the list above, so the raw reply text is needed
    // to see that the characters were written in escaped form.
    EXPECT_TRUE(listed.text.contains(QStringLiteral("cName=\"鱼&amp;虾&lt;大&gt;&apos;&quot;\"")));
    state->dayClose();
    EXPECT_TRUE(cmd("TEMPITEM", QString()).list("ItemList").isEmpty());
}

// A small database written here takes the place of the bundled one, so the tables and dishes in
// the replies can have come from nowhere else.
TEST_F(CommandTest, CatalogueComesFromTheServedDataFile)
{
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(dir.path()).filePath(QStringLiteral("KOVAData.db")).toUtf8().constData(), &db), SQLITE_OK);
    // The rows are inserted by position, so the values must stay in the order of the columns. T2
    // is marked as in use, but the file holds no bill for it.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE KVB_Area(cAreaID TEXT, cName TEXT);"
                           "INSERT INTO KVB_Area VALUES ('1','一楼');"
                           "CREATE TABLE KVB_Point(cPointID TEXT, cCode TEXT, cName TEXT, iCurrStateFlg INTEGER, cAreaID TEXT);"
                           "INSERT INTO KVB_Point VALUES ('X1','T1','一号',1,'1'),('X2','T2','二号',3,'1');"
                           "CREATE TABLE KVB_Item(cItemID TEXT, cCode TEXT, cName TEXT, cKeyWD TEXT, cUnitName TEXT, cItemClasID TEXT,"
                           " mStdPr REAL, iSetMealFlg INTEGER, iSetMealPrType INTEGER, iCurPrFlg INTEGER, iSaleLimitFlg INTEGER,"
                           " mCurrSaleQty REAL, iSelloutFlg INTEGER, iStopFlg INTEGER, iTempItemFlg INTEGER);"
                           "INSERT INTO KVB_Item VALUES ('D1','301','红烧肉','HSR','份','c',38,0,0,0,0,0,0,0,0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The connection is closed before the state opens the folder, so that the file is complete and
    // no longer held by the test.
    sqlite3_close(db);
    auto fromFile = possim::PosState::open(QString(), dir.path());
    ASSERT_TRUE(fromFile);
    possim::CommandProcessor p(*fromFile);
    const ParsedReply tables = parseReply(p.process(doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"CTCX\"/>"))));
    EXPECT_EQ(states(tables), (QMap<QString, QString>{{"T1", "1"}, {"T2", "3"}}));
    const ParsedReply dishes = parseReply(p.process(standard("ITEM", QString())));
    ASSERT_EQ(dishes.list("ItemList").size(), 1);
    EXPECT_EQ(dishes.list("ItemList")[0].value(QStringLiteral("mStdPr")), QStringLiteral("38.00"));
    // The file gives only the flag 3 for T2, so the bill must have been created when the state was
    // opened.
    EXPECT_FALSE(fromFile->openBillNo(QStringLiteral("T2")).isEmpty()); // a table in use has a bill
    // The state survives in a state folder.
    QTemporaryDir stateDir;
    {
        auto persisted = possim::PosState::open(stateDir.path(), dir.path());
        possim::CommandProcessor q(*persisted);
        ASSERT_TRUE(parseReply(q.process(standard("KT", openTable("T1")))).ok());
    }
    auto reopened = possim::PosState::open(stateDir.path(), dir.path());
    // The data file still says 1 for T1, so the 3 can only come from the state folder, which takes
    // precedence on reopening.
    EXPECT_EQ(reopened->tableState(QStringLiteral("T1")), 3);
}

// The settings are tightened step by step in one state, and later checks use the devices
// registered earlier.
TEST_F(CommandTest, DeviceRulesFollowTheSettings)
{
    const char* stranger = "ABCDEF01-0000-0000-0000-0000000000FF";
    const QString link = QStringLiteral("<DevType>1</DevType>");
    // Lenient (the default): an unknown device is registered, a wrong code is accepted.
    EXPECT_TRUE(send(standard("LINK", link, stranger, "")).ok());
    EXPECT_EQ(state->deviceCode(QString::fromLatin1(stranger)), QStringLiteral("01"));
    // The id belongs to the terminal with code 07, yet 99 is accepted as long as strict_device is
    // off.
    EXPECT_TRUE(send(standard("LINK", link, kDevId, "99")).ok());
    EXPECT_TRUE(send(doc(QStringLiteral("<Request DevCode=\"\" CMD=\"CTCX\"/>"))).ok());

    state->setSetting(QStringLiteral("strict_device"), QStringLiteral("1"));
    EXPECT_EQ(send(standard("LINK", link, kDevId, "99")).msg, QStringLiteral("设备编号[99]与设备ID不符"));
    EXPECT_TRUE(send(standard("LINK", link, kDevId, "07")).ok());
    // This request carries no device id, so the code alone decides. 42 belongs to no device, while
    // 01 was given to the unknown device above.
    EXPECT_EQ(send(doc(QStringLiteral("<Request DevCode=\"42\" CMD=\"CTCX\"/>"))).msg, QStringLiteral("设备编号[42]未注册"));
    EXPECT_TRUE(send(doc(QStringLiteral("<Request DevCode=\"01\" CMD=\"CTCX\"/>"))).ok());

    state->setSetting(QStringLiteral("auto_register"), QStringLiteral("0"));
    // With automatic registration off, a new id is turned away instead of receiving the next free
    // code.
    EXPECT_EQ(send(standard("LINK", link, "ABCDEF01-0000-0000-0000-000000000100", "")).msg,
              QStringLiteral("设备未注册,请在服务器上登记本机"));
    // Registering by hand uses the chosen code 12, and the device must then send the same code to
    // pass the strict check.
    state->registerDevice(QStringLiteral("ABCDEF01-0000-0000-0000-000000000100"), QStringLiteral("12"));
    EXPECT_TRUE(send(standard("LINK", link, "ABCDEF01-0000-0000-0000-000000000100", "12")).ok());
}

// The first part moves the clock to end the cleaning, the second switches cleaning off to test
// closing and settling, and the last covers the remark of a bill.
TEST_F(CommandTest, ClosedTablesAreCleanedForTheSetTimeAndSettledBillsFreeTheTable)
{
    state->setSetting(QStringLiteral("cleaning_seconds"), QStringLiteral("60"));
    ASSERT_TRUE(cmd("CT", tableOf("A05")).ok());
    EXPECT_EQ(state->tableState(QStringLiteral("A05")), 2);
    EXPECT_EQ(cmd("KT", openTable("A05")).msg, QStringLiteral("台位[A05]正在清扫,暂不能开台"));
    // The clock is set 61 seconds ahead, just past the 60 set above, so the test does not have to
    // wait. The table query then shows the table as free.
    state->setNow(state->now().addSecs(61));
    EXPECT_EQ(states(send(doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"CTCX\"/>"))))["A05"], QStringLiteral("1"));

    // With zero seconds a closed or settled table skips the cleaning state and is free at once,
    // which the check after settling relies on.
    state->setSetting(QStringLiteral("cleaning_seconds"), QStringLiteral("0"));
    state->setSetting(QStringLiteral("close_policy"), QStringLiteral("strict"));
    ASSERT_TRUE(cmd("KT", openTable("A01")).ok());
    ASSERT_TRUE(cmd("DC", order("A01", "20240301-070000", item(0, "10101", "1"))).ok());
    // A05 could be closed above with dishes on its bill; under the strict policy an unpaid bill
    // keeps the table open.
    EXPECT_EQ(cmd("CT", tableOf("A01")).msg, QStringLiteral("台位[A01]有未结账的消费,请到前台结账"));
    EXPECT_TRUE(state->settleBill(QStringLiteral("A01")));
    EXPECT_EQ(state->tableState(QStringLiteral("A01")), 1);
    EXPECT_EQ(cmd("THKX", tableOf("A01")).msg, QStringLiteral("1"));

    // The whole-bill remark, raw or rendered from its codes.
    ASSERT_TRUE(cmd("KHYQ", tableOf("A06") + QStringLiteral("<RemarkContent>0205多放醋</RemarkContent>")).ok());
    ParsedReply whole;
    bill("A06", &whole);
    EXPECT_EQ(whole.value("FullRemark"), QStringLiteral("0205多放醋"));
    // Nothing is sent again between the two reads, so the remark is stored raw and turned into
    // words when the bill is read. From 0205多放醋 the pairs 02 and 05 become 尽快上菜 and 生日宴, and the
    // rest stays as typed.
    state->setSetting(QStringLiteral("render_remark_codes"), QStringLiteral("1"));
    bill("A06", &whole);
    EXPECT_EQ(whole.value("FullRemark"), QStringLiteral("尽快上菜,生日宴,多放醋"));
    EXPECT_TRUE(state->cancelReservation(QStringLiteral("RV0003")));
    // A cancelled reservation is still known and gets its own message, unlike an unknown id or one
    // that has already been ordered.
    EXPECT_EQ(send(doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"RVItem\"><RvID>RV0003</RvID></Request>"))).msg,
              QStringLiteral("预订单[RV0003]已取消"));
}
