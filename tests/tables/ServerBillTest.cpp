// The bill screen, printing and the whole-bill remark against the simulator.
#include "TableOpsTestSupport.h"
#include "tables/cells/DFullRemarkCell.h"
#include "tables/cells/Server_Bill_Cell.h"
#include "tables/screens/DFullRemark.h"
#include "tables/screens/DFullRemarkDelegate.h"
#include "tables/screens/Server_Bill.h"
#include "tables/screens/Server_Change_PeopQty.h"
#include "platform/Controls.h"
#include "platform/PopoverController.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace kova::test;

namespace {

// Drives the bill screen, its print command, its people-count dialog and its remark popover
// against the simulator, with an order on table A02 that the set-up has placed. Most tests start
// with openAnswered, which shows the screen and waits for the first CXZD reply, then act through
// the interface and compare labels, rows and stored data with what the simulator holds. Requests
// are counted per command from the start of a test, so the first fetch is 1 and a refetch is 2.
// The helpers read the bill member, so a screen has to be opened before they are used.
class ServerBillTest : public TableOpsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines below already use the server.
        TableOpsTest::SetUp();
        server->state().setTableState(QStringLiteral("A02"), 3);
        // Two lines with different quantities give the bill something to show;
        // expectShowsSimulatorBill stops on an empty one.
        placeOrder(QStringLiteral("A02"), {{dish(0), QStringLiteral("2")}, {dish(1), QStringLiteral("1")}});
        // The code and name set here come back in the screen title, which the first test expects
        // as A02-大厅02.
        setCurrent(QStringLiteral("A02"), QStringLiteral("大厅02"));
    }
    // Returns without waiting for a reply. Demo mode needs this form, because no request is sent
    // there and openAnswered would fail.
    Server_Bill* openScreen()
    {
        bill = new Server_Bill();
        root()->presentViewController(bill, false);
        settle();
        return bill;
    }
    Server_Bill* openAnswered()
    {
        // Counted before the screen opens, because opening it triggers the fetch; a count taken
        // afterwards could already include that request and make the wait below look for one more.
        const int before = sent(QStringLiteral("CXZD"));
        openScreen();
        // EXPECT is needed here: the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(answered(QStringLiteral("CXZD"), before + 1));
        return bill;
    }
    // Gives null when the row has no cell or the cell is of another class, so callers check the
    // result before using it.
    Server_Bill_Cell* cell(int row) const
    {
        return qobject_cast<Server_Bill_Cell*>(bill->tvfoodList()->cellForRowAtIndexPath(kova::IndexPath::forRow(row, 0)));
    }
    // The rows shown must be the simulator's own answer, line for line and value for value.
    void expectShowsSimulatorBill(int billType)
    {
        // The bill type must be the one the screen last asked for, as the simulator's answer is
        // built anew here for that form.
        const QString xml = simulatorBill(QStringLiteral("A02"), billType);
        const QList<QMap<QString, QString>> lines = Business_Bill::ReplyList(xml);
        // A failing ASSERT leaves only this helper; the calling test continues with its next
        // statement.
        ASSERT_FALSE(lines.isEmpty());
        ASSERT_EQ(bill->foodList().size(), lines.size());
        // The list and the table view are checked separately, so new data without a reload of the
        // rows would be noticed.
        ASSERT_EQ(bill->tvfoodList()->numberOfRowsInSection(0), lines.size());
        for (int r = 0; r < lines.size(); ++r) {
            SCOPED_TRACE(r);
            Server_Bill_Cell* c = cell(r);
            ASSERT_NE(c, nullptr);
            // QMap::value gives an empty string for an absent key, so an attribute the reply
            // leaves out must show as an empty label.
            EXPECT_EQ(c->code, lines[r].value("Code"));
            EXPECT_EQ(c->lblName()->text(), lines[r].value("Name"));
            EXPECT_EQ(c->lblUnitName()->text(), lines[r].value("UnitName"));
            EXPECT_EQ(c->lblPrice()->text(), lines[r].value("Price"));
            EXPECT_EQ(c->lblCount()->text(), lines[r].value("Count"));
            EXPECT_EQ(c->lblCSQty()->text(), lines[r].value("CSQty"));
            EXPECT_EQ(c->lblAlMoney()->text(), lines[r].value("AlMoney"));
            EXPECT_EQ(c->lblProfMode()->text(), lines[r].value("ProfMode"));
            EXPECT_EQ(c->lblServWay()->text(), lines[r].value("ServWay"));
            EXPECT_EQ(c->lblServInfo()->text(), lines[r].value("ServInfo"));
            EXPECT_EQ(c->lblRequestText()->text(), lines[r].value("cRequestText"));
        }
        // Pairs each label with the reply element that feeds it. The names do not always match:
        // lblEmpName shows ServEmpName and lblCreateBillTime shows Create.
        const QList<QPair<QLabel*, const char*>> header = {
            {bill->lblPos(), "POS"},         {bill->lblEmpName(), "ServEmpName"}, {bill->lblCreateBillTime(), "Create"},
            {bill->lblCustomer(), "CustomerName"}, {bill->lblPeopQty(), "PeopQty"}, {bill->lblTicketCnt(), "TicketCnt"},
            {bill->lblSvcFee(), "SvcFee"},   {bill->lblRoomFee(), "RoomFee"},     {bill->lblAllMoney(), "AllMoney"}};
        for (const auto& h : header) {
            SCOPED_TRACE(h.second);
            EXPECT_EQ(h.first->text(), Business_Base::replyChild(xml, QString::fromLatin1(h.second)));
        }
    }
    // Turns null by itself if the screen is deleted, instead of dangling.
    QPointer<Server_Bill> bill;
};

// Switches the form from 0 to 1 and back. Each switch has to send its own CXZD, so the count goes
// 1, 2, 3 even though form 0 was fetched before.
TEST_F(ServerBillTest, ShowsExactlyTheSimulatorsLinesAndHeaderInBothForms)
{
    openAnswered();
    EXPECT_EQ(bill->naItemTitle()->text(), QStringLiteral("账单信息 <A02-大厅02>"));
    // Matching both elements in one string also fixes their order and that nothing stands between
    // them.
    EXPECT_TRUE(lastDocument(QStringLiteral("CXZD")).contains(QStringLiteral("<PointCode>A02</PointCode><BillType>0</BillType>")));
    expectShowsSimulatorBill(0);
    // Taken from the simulator's stored bill and not from its reply, as a second source for the
    // same number.
    EXPECT_EQ(bill->lblPeopQty()->text(), openBill(QStringLiteral("A02"), QStringLiteral("people")).toString());
    // Without a remark the label is fully empty; the 整单备注 prefix must not stand there alone.
    EXPECT_EQ(bill->lblFullRemark()->text(), QString());
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("bill")).isEmpty());

    ASSERT_TRUE(ui.tap(QStringLiteral("segment1")));
    ASSERT_TRUE(answered(QStringLiteral("CXZD"), 2));
    EXPECT_TRUE(lastDocument(QStringLiteral("CXZD")).contains(QStringLiteral("<BillType>1</BillType>")));
    expectShowsSimulatorBill(1);
    ASSERT_TRUE(ui.tap(QStringLiteral("segment0")));
    ASSERT_TRUE(answered(QStringLiteral("CXZD"), 3));
    EXPECT_TRUE(lastDocument(QStringLiteral("CXZD")).contains(QStringLiteral("<BillType>0</BillType>")));
}

// All cases run on the same open screen, so each also shows that values of the one before are
// gone. The fee "0" of the first case has to become empty in the second, and the "3" people of the
// second has to become empty in the third.
TEST_F(ServerBillTest, NullAndMissingValuesShowEmptyAndEverythingElseAsSent)
{
    struct Case {
        const char* what;
        QString reply;
        int rows;
        // The last three are compared only for cases with at least one row.
        QString peopQty, svcFee, remark, servWay, servInfo, requestText;
    } cases[] = {
        {"null header values, a line without ServWay",
         "<Response Result=\"1\"><Msg>ok</Msg><POS>B1</POS><PeopQty>(null)</PeopQty><SvcFee>0</SvcFee><FullRemark>(null)</FullRemark>"
         "<ItemList><Item Code=\"1\" Name=\"汤\" ServInfo=\"催菜1次\" cRequestText=\"少盐\"/></ItemList></Response>",
         1, "", "0", "", "", "催菜1次", "少盐"},
        {"no remark element, an empty item list", "<Response Result=\"1\"><Msg>ok</Msg><PeopQty>3</PeopQty><ItemList/></Response>", 0, "3", "",
         "", "", "", ""},
        {"a remark", "<Response Result=\"1\"><Msg>ok</Msg><FullRemark>01快</FullRemark></Response>", 0, "", "", "整单备注: 01快", "", "", ""},
    };
    openAnswered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        possim::FaultRule rule;
        rule.channel = QStringLiteral("soap");
        rule.command = QStringLiteral("CXZD");
        rule.replaceReply = true;
        rule.replyDocument = c.reply;
        // One use per rule, so a case's reply answers its own fetch and is out of the way for the
        // next case.
        rule.uses = 1;
        server->faults().rules << rule;
        const int before = server->soapRequests();
        bill->refreshBillView();
        // This only tells that the request has reached the server; the short spin after it gives
        // the screen time to take in the reply.
        ASSERT_TRUE(spinUntil([&] { return server->soapRequests() > before; }));
        spinBriefly();
        ASSERT_EQ(bill->foodList().size(), c.rows);
        EXPECT_EQ(bill->lblPeopQty()->text(), c.peopQty);
        EXPECT_EQ(bill->lblSvcFee()->text(), c.svcFee);
        EXPECT_EQ(bill->lblFullRemark()->text(), c.remark);
        if (c.rows > 0) {
            Server_Bill_Cell* row = cell(0);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->lblServWay()->text(), c.servWay);
            EXPECT_EQ(row->lblServInfo()->text(), c.servInfo);
            EXPECT_EQ(row->lblRequestText()->text(), c.requestText);
            EXPECT_EQ(bill->foodList().first().value(QStringLiteral("ServWay")), QString());
            // The value check above would also pass for an absent key. This one requires the key
            // to be there with an empty value, although the reply has no such attribute.
            EXPECT_TRUE(bill->foodList().first().contains(QStringLiteral("ServWay")));
        }
    }
}

// A refused fetch treats the two parts of the screen differently: header labels are emptied, while
// the lines of the last good answer stay.
TEST_F(ServerBillTest, AFailedAnswerBlanksTheHeaderKeepsTheLinesAndShowsTheMessage)
{
    openAnswered();
    const int lines = bill->foodList().size();
    // With no lines or an empty header at the start, the checks at the end would hold without
    // proving anything.
    ASSERT_GT(lines, 0);
    ASSERT_FALSE(bill->lblPos()->text().isEmpty());
    server->commands().refuse(QStringLiteral("CXZD"), QStringLiteral("账单查询失败"), 1);
    bill->refreshBillView();
    ASSERT_TRUE(answered(QStringLiteral("CXZD"), 2));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("账单查询失败"));
    EXPECT_TRUE(bill->lblPos()->text().isEmpty());
    EXPECT_TRUE(bill->lblAllMoney()->text().isEmpty());
    EXPECT_EQ(bill->foodList().size(), lines);
    EXPECT_EQ(bill->tvfoodList()->numberOfRowsInSection(0), lines);
}

// The button first asks for confirmation. 返回 must send nothing, and 确定 sends a single DYDC.
TEST_F(ServerBillTest, PrintingSendsDYDCAfterTheFirstButtonOnly)
{
    openAnswered();
    // The number of jobs beforehand, so that the end can ask for exactly one more whatever the
    // simulator already holds.
    const int jobs = server->state().scalar(QStringLiteral("select count(*) from print_jobs")).toInt();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnPrintBill")));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("打印账单"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("确定"), QStringLiteral("返回")}));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("返回")));
    // Gives an unwanted request time to arrive; checking for zero at once could pass too early.
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("DYDC")), 0);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnPrintBill")));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // Read before the reply is awaited: the print state is set as soon as the alert is confirmed.
    EXPECT_EQ(bill->busType(), Server_Bill::PrintBill);
    ASSERT_TRUE(answered(QStringLiteral("DYDC"), 1));
    EXPECT_TRUE(lastDocument(QStringLiteral("DYDC")).contains(QStringLiteral("<PointCode>A02</PointCode>")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("账单已发送到打印机"));
    EXPECT_TRUE(dismissAnswer());
    EXPECT_EQ(server->state().scalar(QStringLiteral("select count(*) from print_jobs")).toInt(), jobs + 1);
    // Still the opening fetch alone, as printing does not reload the bill.
    EXPECT_EQ(sent(QStringLiteral("CXZD")), 1);
}

TEST_F(ServerBillTest, DemoModeNeitherFetchesNorPrints)
{
    // Set before the screen opens, because the first fetch is already part of what demo mode has
    // to stop.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    openScreen();
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("当前为演示模式,不能发送请求!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_TRUE(bill->foodList().isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnPrintBill")));
    // This answers the print confirmation. The demo message appears only after it, in place of a
    // request.
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("当前为演示模式,不能发送请求!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    spinBriefly();
    // Counts every SOAP command and not just CXZD and DYDC, so nothing else may have been sent
    // either.
    EXPECT_EQ(server->soapRequests(), 0);
}

// Confirming a new count leads to a second CXZD, whereas leaving the dialog with its back button
// leaves the count at 2.
TEST_F(ServerBillTest, PeopleCountChangedFromTheBillFetchesItAgain)
{
    openAnswered();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnChangePeopQty")));
    auto* dialog = qobject_cast<Server_Change_PeopQty*>(top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->presentationContainer()->size(), Server_Bill::PeopQtySheetSize);
    ASSERT_TRUE(ui.type(QStringLiteral("edtPeopQty"), QStringLiteral("7")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(QStringLiteral("XGTT"), 1));
    // The success message is closed before the refetch is awaited.
    EXPECT_TRUE(dismissAnswer());
    ASSERT_TRUE(answered(QStringLiteral("CXZD"), 2));
    EXPECT_EQ(bill->lblPeopQty()->text(), QStringLiteral("7"));
    // Left with its back button: no fetch.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnChangePeopQty")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CXZD")), 2);
}

// ---- whole-bill remark ----------------------------------------------------------------------

struct RemarkDelegate : DFullRemarkDelegate {
    // Records each call with its argument, so one list comparison covers both how often the
    // delegate was called and with which popover.
    void DFullRemarkSuccess(kova::PopoverController* popover) override { calls << popover; }
    QList<kova::PopoverController*> calls;
};

// Follows a remark all the way: ticks and text in the popover, the KHYQ document, the simulator's
// stored bill, and the label after the refetch.
TEST_F(ServerBillTest, TheRemarkReachesTheBillAsTickedThenTyped)
{
    openAnswered();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnFullRemark")));
    ASSERT_NE(bill->popover(), nullptr);
    auto* remark = qobject_cast<DFullRemark*>(bill->popover()->contentViewController());
    ASSERT_NE(remark, nullptr);
    // The remark screen passes its container to the delegate, so it must be the very popover the
    // bill has opened.
    EXPECT_EQ(remark->container(), bill->popover());
    EXPECT_EQ(bill->popover()->popoverContentSize(), DFullRemark::ContentSize);
    EXPECT_EQ(remark->tvRemark()->numberOfRowsInSection(0), 6);
    // 02, 05, untick 02, tick it again: 0502.
    for (int row : {1, 4, 1, 1})
        ASSERT_TRUE(remark->tvRemark()->tapRowAtIndexPath(kova::IndexPath::forRow(row, 0)));
    // The codes keep the order of ticking, not of the rows. Rows 1, 4, 1, 1 give 02, then 02 05,
    // then 05, then 05 02, since unticking removes a code and ticking again appends it.
    EXPECT_EQ(remark->arrayCode(), (QStringList{QStringLiteral("05"), QStringLiteral("02")}));
    auto* c = static_cast<DFullRemarkCell*>(remark->tvRemark()->cellForRowAtIndexPath(kova::IndexPath::forRow(1, 0)));
    EXPECT_EQ(c->accessoryType(), kova::TableViewCell::AccessoryCheckmark);
    ASSERT_TRUE(ui.type(QStringLiteral("tfRemark"), QStringLiteral("少放盐")));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("remark")).isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(answered(QStringLiteral("KHYQ"), 1));
    // Ticked codes come first and the typed text last, joined without a separator: 05, 02 and 少放盐
    // become 0502少放盐.
    EXPECT_TRUE(lastDocument(QStringLiteral("KHYQ")).contains(QStringLiteral("<PointCode>A02</PointCode><RemarkContent>0502少放盐</RemarkContent>")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("整单备注已保存"));
    EXPECT_TRUE(dismissAnswer());
    EXPECT_EQ(bill->popover(), nullptr);
    ASSERT_TRUE(answered(QStringLiteral("CXZD"), 2));
    // Checks what was stored; the next line checks what the refetched bill shows, with its prefix.
    EXPECT_EQ(openBill(QStringLiteral("A02"), QStringLiteral("full_remark")).toString(), QStringLiteral("0502少放盐"));
    EXPECT_EQ(bill->lblFullRemark()->text(), QStringLiteral("整单备注: 0502少放盐"));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("bill_with_remark")).isEmpty());
}

// None of the three cases may send KHYQ, yet each must call the delegate once, so OK ends the
// remark even when there is nothing to send.
TEST_F(ServerBillTest, RemarkOkSendsOnlyInWaiterModeAndOnlyWithContent)
{
    struct Case {
        const char* what;
        int mode;
        QString text;
    } cases[] = {
        {"waiter, nothing", KOVASystem::LoginWaiter, ""},
        {"demo, text", KOVASystem::LoginDemo, "快"},
        {"admin, text", KOVASystem::LoginAdmin, "快"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys()->setLoginMode(c.mode);
        RemarkDelegate delegate;
        // Never shown; it only gives the delegate call a pointer that can be recognised.
        kova::PopoverController holder(nullptr);
        auto* remark = new DFullRemark();
        remark->setFullRemarkdelegate(&delegate);
        remark->setContainer(&holder);
        root()->presentViewController(remark, false);
        settle();
        ASSERT_TRUE(ui.type(QStringLiteral("tfRemark"), c.text));
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        EXPECT_EQ(delegate.calls, QList<kova::PopoverController*>{&holder});
        // The remark screen holds pointers to delegate and holder, which end with this pass of the
        // loop, so it is dismissed before they go.
        root()->dismissViewControllerAnimated(false);
        settle();
    }
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("KHYQ")), 0);
}

// An insertion is accepted or refused as a whole. A paste with one separator adds nothing, and 10
// characters plus a paste of 11 stay 10 instead of being cut at 20.
TEST_F(ServerBillTest, RemarkTextRefusesSeparatorsTypedOrPastedAndTheTwentyFirstCharacter)
{
    auto* remark = new DFullRemark();
    root()->presentViewController(remark, false);
    settle();
    QLineEdit* field = remark->tfRemark();
    struct Case {
        const char* what;
        QString before;
        QString paste;
        QString after;
    } cases[] = {
        {"plain text", "", "少辣", "少辣"},
        {"an at sign", "少辣", "@", "少辣"},
        {"a blank", "少辣", " ", "少辣"},
        {"separators mixed into a paste", "少辣", "不要葱,*多放醋", "少辣"},
        {"a caret inside a paste", "", "ab^cd", ""},
        {"up to twenty", "一二三四五六七八九十一二三四五六七八九", "十", "一二三四五六七八九十一二三四五六七八九十"},
        {"the twenty-first", "一二三四五六七八九十一二三四五六七八九十", "多", "一二三四五六七八九十一二三四五六七八九十"},
        {"a paste past twenty", "一二三四五六七八九十", "一二三四五六七八九十多", "一二三四五六七八九十"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(c.before);
        field->setFocus();
        // Puts the cursor at the end without a selection, so the paste appends and the backspace
        // below removes the last character.
        field->end(false);
        QApplication::clipboard()->setText(c.paste);
        // A real key press, so the text takes the path of user input; setText above only puts the
        // starting value in place.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(field->text(), c.after);
        // Deleting is always accepted.
        if (!field->text().isEmpty()) {
            // Also covers the field filled to twenty characters, where the limit must not block
            // deletion.
            const QString was = field->text();
            QTest::keyClick(field, Qt::Key_Backspace);
            EXPECT_EQ(field->text(), was.left(was.size() - 1));
        }
    }
    // Typed characters go through the same rule.
    ASSERT_TRUE(ui.type(QStringLiteral("tfRemark"), QStringLiteral("a@b|c d~e")));
    // Here the characters arrive one by one, so only @, |, the blank and ~ are lost, unlike the
    // paste ab^cd, which was refused entirely.
    EXPECT_EQ(field->text(), QStringLiteral("abcde"));
}

// After a refused KHYQ the user can try again: the popover stays visible with its ticks, and the
// bill is not fetched anew.
TEST_F(ServerBillTest, AFailedRemarkKeepsThePopoverWithItsTicks)
{
    openAnswered();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnFullRemark")));
    auto* remark = qobject_cast<DFullRemark*>(bill->popover()->contentViewController());
    ASSERT_NE(remark, nullptr);
    ASSERT_TRUE(remark->tvRemark()->tapRowAtIndexPath(kova::IndexPath::forRow(0, 0)));
    server->commands().refuse(QStringLiteral("KHYQ"), QStringLiteral("备注保存失败"), 1);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(answered(QStringLiteral("KHYQ"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("备注保存失败"));
    // Has to be read before dismissAnswer, while the alert is still on top.
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), -1);
    EXPECT_TRUE(dismissAnswer());
    ASSERT_NE(bill->popover(), nullptr);
    EXPECT_TRUE(bill->popover()->isPopoverVisible());
    EXPECT_EQ(remark->arrayCode(), QStringList{QStringLiteral("01")});
    // Only the opening fetch; a refetch belongs to a saved remark.
    EXPECT_EQ(sent(QStringLiteral("CXZD")), 1);
}

} // namespace
