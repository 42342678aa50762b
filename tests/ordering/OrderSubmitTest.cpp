// The order submit dialog against the simulator: the order document built from the order book,
// the table check and the open-table dialog, the delayed order command, the warning for a sent
// order, the buttons held off while an exchange or the wait runs, the simulator's faults, and the
// bill afterwards holding each line once.
#include "support/SimulatorBill.h"
#include "tables/TableOpsTestSupport.h"
#include "ordering/OrderingScreens.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/models/OrderDocument.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_Add_Order_Details.h"
#include "ordering/screens/Server_Add_Order_Submit.h"
#include "link/commands/BusinessRequest.h"
#include "link/transfer/WebClient.h"
#include "ui/base/LauncherScreenFactory.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSelector.h"
#include "platform/XmlElement.h"
#include "ui/widgets/UITextField_RightInfo.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kova::test;

namespace {

// One line of the simulator's bill as bill() reads it. Numbers stay in the server's text form, so
// the tests compare "3" and not 3.
struct BillLine {
    QString code, name, count, csQty, request, serveWay;
};

// Adds to the table fixture a local order book, the submit dialog over it, and helpers that look
// at both sides of an exchange: rows() and lockFlag() read the terminal's own database, while
// bill() and acceptedOrders() read the simulator's state. Most tests check both, because an order
// must leave the terminal and reach the bill together.
class OrderSubmitTest : public TableOpsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the order book is built on sys() and writes through
        // its database.
        TableOpsTest::SetUp();
        OrderingScreens::registerScreens();
        book = std::make_unique<ItemOrder>(sys());
    }
    void TearDown() override
    {
        // The book was built on sys(), so it goes before the base fixture is torn down.
        book.reset();
        TableOpsTest::TearDown();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }

    // The order of the road's test: a plain dish, a counted dish in its second unit, a dish with
    // making methods, a taste, a request and a serve way, a set meal with one component replaced,
    // and a whole-order remark.
    void takeOrder()
    {
        book->addItemByID(QStringLiteral("I0011")); // 宫保鸡丁, plain
        const int rice = book->addItemByID(QStringLiteral("I0071"));
        // The 3 comes out as Quantity in the document and Count on the bill, the 1 as SgQuantity
        // and CSQty.
        book->changeItemCount(rice, 3, 1);
        // Writing the unit name straight into the row makes this the dish's second unit. The
        // document then sends code 400102 for the line, where the same dish in its first unit goes
        // out as 400101.
        db()->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET cUnitName = '桶' WHERE cSOLDID = ?"), {rice});
        const int fish = book->addItemByID(QStringLiteral("I0012")); // 鱼香肉丝
        // One id is fetched and then counted up by hand, so the six details of this dish get six
        // different ids.
        int id = book->newSODLDeailsID();
        book->updateSOLDetail(fish, ItemOrder::DetailMakingMethod, id++, QStringLiteral("001"), QStringLiteral("加辣"));
        // Code "0" marks a text typed by the waiter. The document sends such a detail as its text
        // with "@" in front, here "@多放葱", while a detail with a real code is sent as the code.
        book->updateSOLDetail(fish, ItemOrder::DetailMakingMethod, id++, QStringLiteral("0"), QStringLiteral("多放葱"));
        book->updateSOLDetail(fish, ItemOrder::DetailTaste, id++, QStringLiteral("0102"), QStringLiteral("微辣"));
        book->updateSOLDetail(fish, ItemOrder::DetailRequest, id++, QStringLiteral("0"), QStringLiteral("打包"));
        book->updateSOLDetail(fish, ItemOrder::DetailServeWay, id++, QStringLiteral("02"), QStringLiteral("叫起"));
        // A second serve way on the same dish. The document and the bill are expected to carry the
        // first alone, 02 or 叫起, so this row shows that the two are not joined as making methods
        // are.
        book->updateSOLDetail(fish, ItemOrder::DetailServeWay, id++, QStringLiteral("03"), QStringLiteral("加急"));
        book->addItemByID(QStringLiteral("I0113")); // 商务套餐A: head + 4 components
        // The set-meal choice's replacement: 红烧肉 (SD001) by 宫保鸡丁.
        db()->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET cItemID = 'I0011', cCode = '100201', cName = '  >[替]宫保鸡丁', "
                                     "iChangeFlg = 1, cReplacedItemCode = '100205' WHERE cOrderNO = ? AND iSetMealFlg = 2 "
                                     "AND cCode = '100205'"),
                      {book->OrderNO()});
        // Fetched afresh, because rows were added since the last id was taken.
        id = book->newSODLDeailsID();
        // Details with cSOLDID 0 belong to no dish; cID ties them to the order instead. They come
        // out as RemarkContent: codes 01 and 03 run together, then the free text without a mark,
        // giving "0103老顾客".
        for (const auto& [code, name] : {std::pair{"01", "生日宴"}, std::pair{"03", "靠窗"}, std::pair{"0", "老顾客"}})
            db()->execSql(QStringLiteral("INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID, cSOLDID, iType, cCode, cName, cID) "
                                         "VALUES (?, 0, 4, ?, ?, ?)"),
                          {id++, QString::fromUtf8(code), QString::fromUtf8(name), book->OrderNO()});
    }
    // The table name goes into the SQL text because a placeholder can stand for a value but not
    // for a table. COUNT gives a row even when nothing matches, so 0 means no rows and -1 means
    // the query itself gave nothing.
    int rows(const QString& table, const QString& orderNO)
    {
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cOrderNO = ?").arg(table), {orderNO});
        return rs.next() ? rs.intValue(0) : -1;
    }
    // Gives -1 when the order has no row, so an expected 0 or 1 also proves that the order is
    // still there.
    int lockFlag(const QString& orderNO)
    {
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT iLockFlg FROM KVB_Order WHERE cOrderNO = ?"), {orderNO});
        return rs.next() ? rs.intValue(0) : -1;
    }

    // Presents the dialog over the fixture's book, which the fixture goes on owning. The 101 is
    // the request number that comes back to the opener: an accepted order is recorded there as the
    // pair 101, 1.
    Server_Add_Order_Submit* openSubmit()
    {
        auto* dialog = new Server_Add_Order_Submit(101, &opener);
        dialog->setItemOrder(book.get());
        submit = presentSheet(dialog, Server_Add_Order_Submit::SheetSize);
        return dialog;
    }
    // OK, then the check's reply, then the wait, then the order's reply and its alert.
    bool okThroughToResult(int dcBefore)
    {
        // dcBefore is the number of order commands answered so far, so the first order of a test
        // passes 0 and waits for the count to reach 1.
        if (!ui.tap(QStringLiteral("btnOK")))
            return false;
        // The bus type turns to BusAddOrder once the table check has been answered. The clock must
        // not be moved before that, or the time would pass before the dialog's wait has begun.
        if (!spinUntil([&] { return submit && submit->Bus_Type() == Server_Add_Order_Submit::BusAddOrder; }))
            return false;
        advance(Server_Add_Order_Submit::SendDelayMs);
        return answered(QStringLiteral("DC"), dcBefore + 1) && waitAlert();
    }
    // The bill has its own attribute names: the serve way is ServWay here but ServeWay in the
    // order document, and it holds the name, 叫起, where the document sent the code 02.
    QList<BillLine> bill(const QString& table)
    {
        QList<BillLine> lines;
        for (const kova::XmlElement& item : simulatorBillItems(*server, table))
            lines.append({item.attribute("Code"), item.attribute("Name"), item.attribute("Count"), item.attribute("CSQty"),
                          item.attribute("cRequestText"), item.attribute("ServWay")});
        return lines;
    }
    // pda_index is the PDAIndex of the document, the terminal's order number. A result of 1 after
    // several sends of the same order therefore shows that the repeats were not booked again.
    int acceptedOrders(const QString& orderNO) const
    {
        return server->state().scalar(QStringLiteral("select count(*) from orders where pda_index = '%1'").arg(orderNO)).toInt();
    }
    // A mark in the simulator's log: exchanges made later have a higher seq. With an empty log it
    // is 0, so every later exchange counts as new.
    qint64 lastExchange() const
    {
        const QList<possim::ExchangeEntry> all = server->exchangeEntries();
        return all.isEmpty() ? 0 : all.last().seq;
    }
    // Serves the attempts of the order command sent after exchange `since` until an alert
    // shows. Time moves on only while the simulator holds the attempt in flight unanswered
    // or answers it late: a reply on its way is read before a time-out can overtake it,
    // however loaded the machine.
    bool orderAttemptsUntilAlert(qint64 since)
    {
        // The dialog must be open, since its web client is asked for the attempt number. The clock
        // moves in the two cases where the client has to time out: status 0, nothing sent back,
        // and a reply with a delay. For a fault answered at once with 500 the clock stands still
        // and the loop just lets the client read it.
        return spinUntil([&] {
            if (alertShown())
                return true;
            // Collected anew on each pass, because the simulator adds exchanges while the loop
            // runs. Order commands up to the mark belong to earlier cases and are left out.
            QList<possim::ExchangeEntry> orders;
            for (const possim::ExchangeEntry& e : server->exchangeEntries(QStringLiteral("soap"), QStringLiteral("DC")))
                if (e.seq > since)
                    orders << e;
            // Not there yet (a dropped connection's resend makes two exchanges of one attempt).
            if (orders.isEmpty() || orders.size() < submit->business_Request()->webClient()->reTryIndex())
                return false;
            // A status without a delay means the reply has already gone out, so the client needs
            // event processing and not time.
            if (orders.last().status != 0 && orders.last().delayMs == 0)
                return false;
            // Small steps let the condition look again between them, so a new attempt or the alert
            // is noticed before much more time has passed.
            advance(200);
            return false;
        }, 60000);
    }
    // A table open on the server with a bill of its own (nothing ordered on it yet).
    void freshTable(const QString& code)
    {
        // State 1 is a table that is not open and 3 an open one. Going through 1 makes the opening
        // a real change even when the table already stood at 3.
        server->state().setTableState(code, 1);
        server->state().setTableState(code, 3);
    }

    // The dialogs get a plain pointer to this book, so it has to outlive them.
    std::unique_ptr<ItemOrder> book;
    RecordingOpener opener;
    // Turns null when the dialog is deleted, which is how the tests can wait for a closed sheet
    // without touching a dead object.
    QPointer<Server_Add_Order_Submit> submit;
};

TEST_F(OrderSubmitTest, TheDocumentCarriesGroupsUnitsDetailsAndTheWholeOrderRemark)
{
    takeOrder();
    const QString orderNO = book->OrderNO();
    openSubmit();
    ui.type(QStringLiteral("edtTableCode"), QStringLiteral("A02"));
    // Building the document sends nothing, so the content can be checked without an exchange.
    const QString xml = submit->buildOrderDocument();
    auto root = kova::XmlElement::parse(xml);
    ASSERT_TRUE(root.has_value()) << xml.toStdString();
    EXPECT_EQ(root->attribute("CMD"), QStringLiteral("DC"));
    EXPECT_EQ(root->childText("IsPresent"), QStringLiteral("0"));
    EXPECT_EQ(root->childText("PointCode"), QStringLiteral("A02"));
    EXPECT_EQ(root->childText("UserCode"), QStringLiteral("001"));
    // With no authorisation code typed the field carries this literal text, not an empty string.
    EXPECT_EQ(root->childText("AuthNO"), QStringLiteral("(null)"));
    EXPECT_EQ(root->childText("RemarkContent"), QStringLiteral("0103老顾客"));
    EXPECT_EQ(root->childText("PDAIndex"), orderNO);
    QStringList names;
    for (const kova::XmlElement& child : root->children())
        names << child.name();
    // The order of the elements is checked too, not just their presence.
    EXPECT_EQ(names, (QStringList{"IsPresent", "PointCode", "UserCode", "AuthNO", "RemarkContent", "PDAIndex", "ItemList"}));
    const kova::XmlElement* list = root->firstChild(QStringLiteral("ItemList"));
    ASSERT_NE(list, nullptr);
    // LineIndex numbers the dishes, not the elements: the set meal's head and its four components
    // all have 3. Each of the five also carries the head's code as SetMealCode, and the head is
    // told apart by having that same code as its ItemCode.
    struct Want {
        const char *index, *code, *setMeal, *change, *replaced, *serveWay, *make, *taste, *request;
    } want[] = {
        {"0", "100201", "", "0", "", "", "", "", ""},
        {"1", "400102", "", "0", "", "", "", "", ""}, // the line's second unit: the member's code
        {"2", "100202", "", "0", "", "02", "001,@多放葱", "0102", "@打包"},
        {"3", "600101", "600101", "0", "", "", "", "", ""},
        {"3", "100201", "600101", "1", "100205", "", "", "", ""},
        {"3", "100208", "600101", "0", "", "", "", "", ""},
        {"3", "400101", "600101", "0", "", "", "", "", ""},
        {"3", "300108", "600101", "0", "", "", "", "", ""},
    };
    ASSERT_EQ(list->children().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const kova::XmlElement& item = list->children().at(int(i));
        EXPECT_EQ(item.attribute("LineIndex"), QString::fromUtf8(want[i].index));
        EXPECT_EQ(item.attribute("ItemCode"), QString::fromUtf8(want[i].code));
        EXPECT_EQ(item.attribute("SetMealCode"), QString::fromUtf8(want[i].setMeal));
        EXPECT_EQ(item.attribute("ChangeFlg"), QString::fromUtf8(want[i].change));
        EXPECT_EQ(item.attribute("ReplacedItemCode"), QString::fromUtf8(want[i].replaced));
        EXPECT_EQ(item.attribute("ServeWay"), QString::fromUtf8(want[i].serveWay));
        EXPECT_EQ(item.attribute("MakeMeth"), QString::fromUtf8(want[i].make));
        EXPECT_EQ(item.attribute("TastText"), QString::fromUtf8(want[i].taste));
        EXPECT_EQ(item.attribute("RequText"), QString::fromUtf8(want[i].request));
        EXPECT_FALSE(item.hasAttribute("Price"));
    }
    // Quantities as the database gives them, free-given "0" when empty.
    EXPECT_EQ(list->children().at(1).attribute("SgQuantity").toDouble(), 1.0);
    // Compared as numbers, so "3" and "3.0" both pass.
    EXPECT_EQ(list->children().at(1).attribute("Quantity").toDouble(), 3.0);
    EXPECT_EQ(list->children().at(0).attribute("Quantity_1").toDouble(), 1.0);
}

TEST_F(OrderSubmitTest, DetailListsJoinCodesThenFreeTexts)
{
    const int line = book->addItemByID(QStringLiteral("I0011"));
    // Codes keep their order and texts move behind them. In the third case 12, 少盐, 15 goes in and
    // "12,15,@少盐" comes out; the names a and b of coded details do not appear.
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> details;
        QString list;
    } cases[] = {
        {"nothing", {}, ""},
        {"codes", {{"12", "a"}, {"15", "b"}}, "12,15"},
        {"codes then text", {{"12", "a"}, {"0", "少盐"}, {"15", "b"}}, "12,15,@少盐"},
        {"text alone", {{"0", "少盐"}}, "@少盐"},
        {"two texts", {{"0", "少盐"}, {"0", "快"}}, "@少盐,@快"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one line of the order, so the details of the case before have to go
        // first.
        book->deleteSOLDetail(line);
        int id = book->newSODLDeailsID();
        for (const auto& d : c.details)
            book->updateSOLDetail(line, ItemOrder::DetailMakingMethod, id++, d.first, d.second);
        EXPECT_EQ(OrderDocument::detailList(db(), line, ItemOrder::DetailMakingMethod), c.list);
    }
}

TEST_F(OrderSubmitTest, TheRoadReachesTheBillOnceWithItsLinesCountsAndDetails)
{
    freshTable(QStringLiteral("A06"));
    takeOrder();
    const QString orderNO = book->OrderNO();
    // Set before the dialog opens, because the dialog fills its table field from the terminal's
    // current table.
    sys()->w_PointCode(QStringLiteral("A06"));
    sys()->w_PointName(QStringLiteral("大厅06"));
    openSubmit();
    EXPECT_EQ(submit->lblOrderNO()->text(), QStringLiteral("菜单编号 : %1").arg(orderNO));
    EXPECT_EQ(submit->edtTableCode()->text(), QStringLiteral("A06"));
    EXPECT_EQ(getRightInfo(submit->edtTableCode()), QStringLiteral("大厅06"));
    EXPECT_FALSE(submit->edtAutnNo()->isVisible());
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_dialog")).isEmpty());

    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    // The table check goes out first; the order command follows only when the table turns out to
    // be open.
    ASSERT_TRUE(answered(QStringLiteral("THKX"), 1));
    // The order is locked at once; the order command waits two seconds, the buttons off meanwhile.
    EXPECT_EQ(lockFlag(orderNO), 1);
    EXPECT_FALSE(submit->btnOK()->isEnabled());
    EXPECT_FALSE(submit->btnSelectPoint()->isEnabled());
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_waiting")).isEmpty());
    EXPECT_FALSE(ui.tap(QStringLiteral("btnOK"))); // off; and a call that got through anyway sends nothing
    // Calling the handlers directly goes round the disabled buttons, so this tests the guard
    // inside them. The counts below stay at no DC and one THKX.
    submit->btnOKClicked();
    submit->btnTableSelectorClicked();
    // One millisecond short of the wait, so the order must not have gone out yet; the last
    // millisecond further down releases it.
    advance(Server_Add_Order_Submit::SendDelayMs - 1);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("DC")), 0);
    EXPECT_EQ(sent(QStringLiteral("THKX")), 1);
    advance(1);
    ASSERT_TRUE(answered(QStringLiteral("DC"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_TRUE(ui.alertMessage().startsWith(QStringLiteral("下单成功"))) << ui.alertMessage().toStdString();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_accepted")).isEmpty());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    // The sheet may already be deleted or just be off the screen; either will do.
    EXPECT_TRUE(spinUntil([&] { return submit.isNull() || top() == root(); }));
    // One entry and no more: the opener is told of the accepted order a single time.
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{101, 1}}));
    // An accepted order is removed from the terminal, both its lines and its head row.
    EXPECT_EQ(rows(QStringLiteral("KVB_SOLDItem"), orderNO), 0);
    EXPECT_EQ(rows(QStringLiteral("KVB_Order"), orderNO), 0);
    EXPECT_EQ(acceptedOrders(orderNO), 1);

    const QList<BillLine> lines = bill(QStringLiteral("A06"));
    // Three dishes, the set meal's head and its four components.
    ASSERT_EQ(lines.size(), 8);
    const QStringList codes{"100201", "400102", "100202", "600101", "100201", "100208", "400101", "300108"};
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].code, codes[i]) << i;
    EXPECT_EQ(lines[1].count, QStringLiteral("3"));
    EXPECT_EQ(lines[1].csQty, QStringLiteral("1"));
    EXPECT_EQ(lines[2].serveWay, QStringLiteral("叫起"));
    EXPECT_TRUE(lines[2].request.contains(QStringLiteral("微辣"))) << lines[2].request.toStdString();
    EXPECT_TRUE(lines[2].request.contains(QStringLiteral("多放葱")));
    EXPECT_TRUE(lines[2].request.contains(QStringLiteral("打包")));
    EXPECT_TRUE(lines[4].name.contains(QStringLiteral("宫保鸡丁")));
    EXPECT_EQ(server->state().scalar(QStringLiteral("select remark from orders where pda_index = '%1'").arg(orderNO)).toString(),
              QStringLiteral("0103老顾客"));
}

TEST_F(OrderSubmitTest, ATableNotOpenGetsTheOpenTableDialogPresetAndNoOrderGoesOut)
{
    server->state().setTableState(QStringLiteral("A01"), 1);
    book->addItemByID(QStringLiteral("I0011"));
    // No current table, so the field starts without one and the typed code decides.
    sys()->w_PointCode(QString());
    openSubmit();
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), QStringLiteral("A01")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(answered(QStringLiteral("THKX"), 1));
    // The check found the table closed, so the open-table dialog comes up over the submit sheet,
    // which stays underneath.
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<Server_Open_Table*>(top()) != nullptr; }));
    auto* open = qobject_cast<Server_Open_Table*>(top());
    EXPECT_EQ(open->edtTableCode()->text(), QStringLiteral("A01"));
    // The lock is set only once the check has passed. An order stopped here can be sent later
    // without the warning for a repeated order.
    EXPECT_EQ(lockFlag(book->OrderNO()), 0);
    EXPECT_TRUE(submit->btnOK()->isEnabled());
    // Well past the send delay, so a waiting order command would have shown itself by now.
    advance(5000);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("DC")), 0);
    // The waiter opens the table, then OK again sends the order.
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("4")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // Opening the table closes its dialog and leaves the submit sheet on top, ready for the second
    // OK.
    ASSERT_TRUE(spinUntil([&] { return top() == submit.data(); }));
    ASSERT_TRUE(okThroughToResult(0));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(bill(QStringLiteral("A01")).size(), 1);
}

TEST_F(OrderSubmitTest, RefusalsBeforeAnythingIsSent)
{
    book->addItemByID(QStringLiteral("I0011"));
    // The second row has both faults at once and expects the demo message, which fixes the order
    // of the checks: mode first, then table.
    struct Case {
        const char* what;
        bool demo;
        QString table, message;
    } cases[] = {
        {"demo mode", true, "A02", "当前为演示模式,不能发送请求!"},
        {"demo mode, no table", true, "", "当前为演示模式,不能发送请求!"},
        {"no table", false, "", "客位不能为空!"},
    };
    openSubmit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys()->setLoginMode(c.demo ? KOVASystem::LoginDemo : KOVASystem::LoginWaiter);
        ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), c.table));
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        ASSERT_TRUE(alertShown());
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
        EXPECT_EQ(ui.alertMessage(), c.message);
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
        spinBriefly();
        // Counts every command, so not even the table check went out.
        EXPECT_EQ(server->soapRequests(), 0);
        EXPECT_TRUE(submit->btnOK()->isEnabled());
    }
}

TEST_F(OrderSubmitTest, AFailedOrderStaysLockedAndTheNextOkWarnsThenSendsItOnce)
{
    freshTable(QStringLiteral("A09"));
    takeOrder();
    const QString orderNO = book->OrderNO();
    sys()->w_PointCode(QStringLiteral("A09"));
    openSubmit();
    // The final 1 limits the refusal to one order command; the second send goes through.
    server->commands().refuse(QStringLiteral("DC"), QStringLiteral("厨房打印机故障"), 1);
    ASSERT_TRUE(okThroughToResult(0));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("厨房打印机故障"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), submit.data());
    // The opener hears nothing of a refused order, and the sheet stays up with all 8 rows kept for
    // another try.
    EXPECT_TRUE(opener.returns.isEmpty());
    EXPECT_EQ(lockFlag(orderNO), 1);
    EXPECT_EQ(rows(QStringLiteral("KVB_SOLDItem"), orderNO), 8);
    EXPECT_TRUE(submit->btnOK()->isEnabled());

    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    // The second OK starts again with the table check; the warning comes after its reply.
    ASSERT_TRUE(answered(QStringLiteral("THKX"), 2));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("警告"));
    EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("提交")});
    EXPECT_EQ(ui.alertMessage(),
              QStringLiteral("当前菜单 %1 已经提交过，确定要提交该菜单吗？\r\n如果在上次提交时服务器端已经完成加单操作，本次提交以及菜品的更改将不会生效。")
                  .arg(orderNO));
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_warning")).isEmpty());
    // The buttons stay off while the warning waits for its answer.
    EXPECT_FALSE(submit->btnOK()->isEnabled());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("提交")));
    // The confirmed order goes through the same wait as a first one.
    advance(Server_Add_Order_Submit::SendDelayMs);
    ASSERT_TRUE(answered(QStringLiteral("DC"), 2));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{101, 1}}));
    EXPECT_EQ(acceptedOrders(orderNO), 1);
    EXPECT_EQ(bill(QStringLiteral("A09")).size(), 8);
}

// Each fault hits the first whole series of attempts of the order command; the waiter gives up, and
// the order is sent again after the warning with the same order number.
TEST_F(OrderSubmitTest, UnderEveryFaultTheOrderIsKeptAndBookedExactlyOnce)
{
    // In the first three cases nothing was booked and the second send does it. In the last the
    // server booked the order but its reply came too late, so the second send must not add the
    // lines again.
    struct Case {
        const char* what;
        const char* action;
        const char* table;
        int status; // of each attempt's exchange; 0: none sent
    } cases[] = {
        {"no answer", "soap-no-answer", "A11", 0},
        {"dropped connection", "soap-drop", "A12", 0},
        {"SOAP fault", "soap-fault", "A04", 500},
        {"reply lost after the server booked it", "slow=20000", "A01", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = QString::fromLatin1(c.table);
        freshTable(code);
        // The cases share one book, so each starts a new order number. The counts by order number
        // then stay apart from case to case.
        book->newOrderNO();
        book->addItemByID(QStringLiteral("I0011"));
        const int rice = book->addItemByID(QStringLiteral("I0071"));
        book->changeItemCount(rice, 2, 0);
        const QString orderNO = book->OrderNO();
        sys()->w_PointCode(code);
        openSubmit();
        possim::FaultRule rule;
        rule.channel = QStringLiteral("soap");
        rule.command = QStringLiteral("DC");
        rule.uses = 6; // three attempts, each perhaps sent twice by the HTTP stack on a dropped connection
        rule.actions = QStringList{QString::fromLatin1(c.action)};
        server->faults().rules.append(rule);
        // Taken before OK, so that the order commands of earlier cases are not counted for this
        // one.
        const qint64 since = lastExchange();
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        ASSERT_TRUE(spinUntil([&] { return submit->Bus_Type() == Server_Add_Order_Submit::BusAddOrder; }));
        advance(Server_Add_Order_Submit::SendDelayMs);
        // Three attempts, then the web client asks; the waiter gives up.
        ASSERT_TRUE(orderAttemptsUntilAlert(since));
        ASSERT_EQ(ui.alertMessage(), QStringLiteral("网络连接失败,是否重试?"));
        int faulted = 0;
        for (const possim::ExchangeEntry& e : server->exchangeEntries(QStringLiteral("soap"), QStringLiteral("DC")))
            faulted += e.seq > since && e.status == c.status;
        EXPECT_GE(faulted, 3) << "each attempt met the fault";
        EXPECT_FALSE(saveScreenshot(QStringLiteral("retry_") + code).isEmpty());
        // The rule allows six uses and three attempts may leave some over, which would hit the
        // second send.
        server->faults().rules.clear();
        // Giving up leaves the order as a refusal does: both rows kept, the lock on and the
        // buttons back.
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("取消")));
        settle();
        EXPECT_EQ(rows(QStringLiteral("KVB_SOLDItem"), orderNO), 2);
        EXPECT_EQ(lockFlag(orderNO), 1);
        EXPECT_TRUE(submit->btnOK()->isEnabled());
        EXPECT_TRUE(opener.returns.isEmpty());
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        // Waits for the title and not just for any alert, since the table check has to be answered
        // first.
        ASSERT_TRUE(spinUntil([&] { return alertShown() && ui.alertTitle() == QStringLiteral("警告"); }));
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("提交")));
        advance(Server_Add_Order_Submit::SendDelayMs);
        ASSERT_TRUE(spinUntil([&] { return alertShown() && ui.alertTitle() == QStringLiteral("提示"); }));
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
        settle();
        EXPECT_EQ(rows(QStringLiteral("KVB_SOLDItem"), orderNO), 0);
        // Holds for the last case too, where the server saw this order number several times.
        EXPECT_EQ(acceptedOrders(orderNO), 1);
        const QList<BillLine> lines = bill(code);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].code, QStringLiteral("100201"));
        EXPECT_EQ(lines[1].code, QStringLiteral("400101"));
        EXPECT_EQ(lines[1].count, QStringLiteral("2"));
        EXPECT_TRUE(spinUntil([&] { return top() == root(); }));
        // Emptied because the next case checks that its failed send has told the opener nothing.
        opener.returns.clear();
        server->faults().rules.clear();
    }
}

TEST_F(OrderSubmitTest, TheTableStateRefreshRunsBeforeThePickerWithTheButtonsOff)
{
    sys()->w_AutuRefreshPoint(true);
    book->addItemByID(QStringLiteral("I0011"));
    // Locally all tables stand at 1 and the server has A04 at 3, so a local 3 can only have come
    // from the refresh.
    setAllLocal(1);
    server->state().setTableState(QStringLiteral("A04"), 3);
    openSubmit();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectPoint")));
    // Read straight after the tap: the refresh is under way and the picker has to wait for its
    // reply.
    EXPECT_EQ(submit->Bus_Type(), Server_Add_Order_Submit::BusRefreshTable);
    EXPECT_FALSE(submit->btnOK()->isEnabled());
    EXPECT_FALSE(ui.tap(QStringLiteral("btnOK"))); // held off: no check goes out
    submit->btnOKClicked();
    ASSERT_TRUE(answered(QStringLiteral("CTCX"), 1));
    EXPECT_EQ(sent(QStringLiteral("THKX")), 0);
    ASSERT_TRUE(spinUntil([&] { return ui.exists(QStringLiteral("tabView")); }));
    EXPECT_EQ(localState(QStringLiteral("A04")), 3);
    EXPECT_TRUE(submit->btnOK()->isEnabled());
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_picker")).isEmpty());
    // Called directly in place of a choice in the picker; it fills both the code and the name
    // beside it.
    submit->SelectTable(QStringLiteral("A04"), QStringLiteral("大厅04"));
    EXPECT_EQ(submit->edtTableCode()->text(), QStringLiteral("A04"));
    EXPECT_EQ(getRightInfo(submit->edtTableCode()), QStringLiteral("大厅04"));
    // A refused refresh shows the server's word and opens nothing.
    submit->handleDismissedPopoverController(nullptr);
    server->commands().refuse(QStringLiteral("CTCX"), QStringLiteral("餐台数据维护中"), 1);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectPoint")));
    ASSERT_TRUE(answered(QStringLiteral("CTCX"), 1) || sent(QStringLiteral("CTCX")) >= 1);
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("餐台数据维护中"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_TRUE(submit->btnSelectPoint()->isEnabled());
}

TEST_F(OrderSubmitTest, AnOrderOfATableShowsItsTableAndNoPickerAndTheGiftSwitchShowsTheCode)
{
    // The table is written into the order's own row and the book reloaded before the dialog opens.
    // An order that already has a table shows that one and hides the picker button.
    db()->execSql(QStringLiteral("UPDATE KVB_Order SET cPointCode = 'A03', cPointName = '大厅03' WHERE cOrderNO = ?"), {book->OrderNO()});
    book->refreshOrderNO(book->OrderNO());
    openSubmit();
    EXPECT_EQ(submit->edtTableCode()->text(), QStringLiteral("A03"));
    EXPECT_EQ(getRightInfo(submit->edtTableCode()), QStringLiteral("大厅03"));
    EXPECT_FALSE(submit->btnSelectPoint()->isVisible());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnIsPresent")));
    EXPECT_TRUE(submit->edtAutnNo()->isVisible());
    ASSERT_TRUE(ui.type(QStringLiteral("edtAutnNo"), QStringLiteral("8888")));
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_gift")).isEmpty());
    auto root = kova::XmlElement::parse(submit->buildOrderDocument());
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->childText("IsPresent"), QStringLiteral("1"));
    EXPECT_EQ(root->childText("AuthNO"), QStringLiteral("8888"));
    // The second tap turns the gift switch off again; the typed code is hidden but not cleared.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnIsPresent")));
    EXPECT_FALSE(submit->edtAutnNo()->isVisible());
    root = kova::XmlElement::parse(submit->buildOrderDocument());
    EXPECT_EQ(root->childText("IsPresent"), QStringLiteral("0"));
    EXPECT_EQ(root->childText("AuthNO"), QStringLiteral("8888")); // sent also when hidden
}

// The waiter's road through the screens: the table opened, dishes picked on the add-dishes screen,
// the order details, its submit button, and the bill on the simulator.
TEST_F(OrderSubmitTest, TheWaitersRoadThroughTheScreensEndsOnTheBill)
{
    server->state().setTableState(QStringLiteral("A12"), 1);
    sys()->w_FastAddOrder(true);
    // Open the table: it becomes the terminal's current table.
    auto* open = new Server_Open_Table();
    open->setModalPresentationStyle(kova::ViewController::FormSheet);
    root()->presentViewController(open, false);
    settle();
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), QStringLiteral("A12")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("3")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(spinUntil([&] { return top() == root(); }));
    // The opened table is now the current one, and this is where the submit dialog later takes its
    // A12 from.
    EXPECT_EQ(sys()->r_PointCode(), QStringLiteral("A12"));

    // Pick dishes on the add-dishes screen.
    LauncherScreenRequest r;
    r.inputs.insert(QStringLiteral("mode"), 1);
    auto* menu = qobject_cast<Server_AddOrder*>(LauncherScreenFactory::make(QStringLiteral("Server_AddOrder"), r));
    ASSERT_NE(menu, nullptr);
    menu->setModalPresentationStyle(kova::ViewController::FullScreen);
    root()->presentViewController(menu, false);
    advance(1000);
    settle();
    // From here the test works on the add-dishes screen's order and not on the fixture's book.
    ItemOrder* order = menu->itemOrder();
    ASSERT_NE(order, nullptr);
    const QString orderNO = order->OrderNO();
    menu->itemSelected(QStringLiteral("100201")); // plain
    menu->itemSelected(QStringLiteral("100202"));
    settle();
    // The line's id is looked up by dish code, as itemSelected gives none back here.
    const int counted = order->itemSOLDIDByCode(QStringLiteral("100202"));
    ASSERT_GT(counted, 0);
    order->changeItemCount(counted, 2, 0);
    order->updateSOLDetail(counted, ItemOrder::DetailMakingMethod, order->newSODLDeailsID(), QStringLiteral("0"), QStringLiteral("少盐"));
    order->addItemByID(QStringLiteral("I0113")); // the set meal as its choice screen writes it
    db()->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET cItemID = 'I0014', cCode = '100204', cName = '  >[替]糖醋里脊', "
                                 "iChangeFlg = 1, cReplacedItemCode = '100205' WHERE cOrderNO = ? AND iSetMealFlg = 2 AND cCode = '100205'"),
                  {orderNO});
    // Two dishes, the set meal's head and its four components; the replacement changed a row and
    // added none.
    EXPECT_EQ(rows(QStringLiteral("KVB_SOLDItem"), orderNO), 7);

    // My order, then submit.
    menu->OnMyOrderClicked();
    settle();
    // Each screen presents the next: the add-dishes screen shows the details, and the details show
    // the submit dialog.
    auto* details = qobject_cast<Server_Add_Order_Details*>(menu->presentedViewController());
    ASSERT_NE(details, nullptr);
    details->btnSubmitClicked();
    settle();
    // openSubmit() is not used on this road, so the pointer is set by hand; okThroughToResult()
    // works through it.
    submit = qobject_cast<Server_Add_Order_Submit*>(details->presentedViewController());
    ASSERT_NE(submit.data(), nullptr);
    EXPECT_EQ(submit->edtTableCode()->text(), QStringLiteral("A12"));
    ASSERT_TRUE(okThroughToResult(0));
    EXPECT_TRUE(ui.alertMessage().startsWith(QStringLiteral("下单成功")));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(spinUntil([&] { return submit.isNull() || details->presentedViewController() == nullptr; }));
    EXPECT_EQ(rows(QStringLiteral("KVB_SOLDItem"), orderNO), 0);
    EXPECT_EQ(acceptedOrders(orderNO), 1);
    const QList<BillLine> lines = bill(QStringLiteral("A12"));
    ASSERT_EQ(lines.size(), 7);
    // 100204 stands where the set meal had 100205, so the replacement has reached the bill.
    const QStringList codes{"100201", "100202", "600101", "100204", "100208", "400101", "300108"};
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].code, codes[i]) << i;
    EXPECT_EQ(lines[1].count, QStringLiteral("2"));
    EXPECT_TRUE(lines[1].request.contains(QStringLiteral("少盐")));
}

} // namespace
