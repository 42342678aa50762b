// Dish cancellation against the simulator: steppers, marks, select-all, the reason popover,
// the authorisation, and what the simulator's bill holds afterwards.
#include "BillScreensTestSupport.h"
#include "tables/cells/Server_Cancel_Order_Cell.h"
#include "tables/screens/Server_Cancel_Order.h"
#include "tables/screens/Server_Cancel_Order_Reason.h"
#include "ui/base/LauncherScreenFactory.h"
#include "platform/PopoverController.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kova::test;

namespace {

// Fixture shared by the tests below. One of the two open helpers must run first, because the row
// helpers dereference the screen without a check. They also read its state afresh on each call, so
// they stay right after a step or a new bill.
class CancelOrderTest : public BillScreensTest {
protected:
    Server_Cancel_Order* open()
    {
        screen = show(new Server_Cancel_Order());
        return screen;
    }
    // Takes the number of finished bill queries before opening and waits for one more. The wait
    // therefore also holds when a test opens the screen a second time and earlier queries are
    // already counted.
    Server_Cancel_Order* openAndFetch()
    {
        const int before = exchanges(QStringLiteral("CXZD"));
        open();
        EXPECT_TRUE(exchanged(QStringLiteral("CXZD"), before + 1));
        settle();
        return screen;
    }
    // Gives null when the table has no such cell or a cell of another type. Tests that use the
    // result directly rely on the row being present; tapRow checks for null itself.
    Server_Cancel_Order_Cell* cell(int row) const
    {
        return qobject_cast<Server_Cancel_Order_Cell*>(screen->tvfoodList()->cellForRowAtIndexPath(kova::IndexPath::forRow(row, 0)));
    }
    // Finds the first line with this dish code, so a test need not assume the order in which the
    // bill lists its dishes. The answer is -1 when none matches, which callers must rule out
    // before using it as an index.
    int rowOf(const QString& code) const
    {
        for (int r = 0; r < screen->foodList().size(); ++r)
            if (screen->foodList()[r].value(QStringLiteral("Code")) == code)
                return r;
        return -1;
    }
    // The quantity marked for cancelling, not the quantity ordered: it starts at "0" on a fresh
    // bill, while the ordered amount is read from the cell's lblItemCount.
    QString count(int row) const { return screen->foodList()[row].value(QStringLiteral("Count")); }
    QString csqty(int row) const { return screen->foodList()[row].value(QStringLiteral("CSQty")); }
    // Takes the button as a pointer to a cell accessor, so the cell is looked up anew for each
    // tap. A missing cell gives false instead of a crash.
    bool tapRow(int row, QPushButton* (Server_Cancel_Order_Cell::*button)() const)
    {
        Server_Cancel_Order_Cell* c = cell(row);
        return c && ui.tapWidget((c->*button)());
    }
    // Returns void because the ASSERT macros need it. A fatal failure in here leaves only this
    // helper, not the test that called it.
    void pickReason(int row)
    {
        ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectCancelOrderReason")));
        auto* picker = qobject_cast<Server_Cancel_Order_Reason*>(screen->currentPopver()->contentViewController());
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->tableView()->tapRowAtIndexPath(kova::IndexPath::forRow(row, 0)));
        settle();
    }

    // A QPointer turns null once the screen is destroyed, so a dismissed screen does not leave a
    // dangling pointer before the next open.
    QPointer<Server_Cancel_Order> screen;
};

TEST_F(CancelOrderTest, ReasonAndAuthorisationCancelExactlyTheMarkedQuantities)
{
    server->state().setSetting(QStringLiteral("cancel_auth_required"), QStringLiteral("1"));
    // Each entry is a dish code, its quantity and an optional second quantity: 100102 is ordered
    // as 2 and 1, which the cell shows in lblItemCount and lblItemCSQty.
    openWithOrder(QStringLiteral("A01"), {{"100101", "3"}, {"100102", "2", "1"}, {"100103", "1"}});
    ASSERT_TRUE(LauncherScreenFactory::isRegistered(QStringLiteral("Server_Cancel_Order")));
    openAndFetch();
    EXPECT_EQ(screen->naItemTitle()->text(), QStringLiteral("退单 <A01-大厅01>"));
    EXPECT_TRUE(lastDocument(QStringLiteral("CXZD")).contains(QStringLiteral("<BillType>0</BillType>")));
    ASSERT_EQ(screen->foodList().size(), 3);
    const int a = rowOf(QStringLiteral("100101")), b = rowOf(QStringLiteral("100102")), c = rowOf(QStringLiteral("100103"));
    ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
    EXPECT_EQ(cell(b)->lblName()->text(), QStringLiteral("西湖醋鱼"));
    EXPECT_EQ(cell(b)->lblItemCount()->text(), QStringLiteral("2"));
    EXPECT_EQ(cell(b)->lblItemCSQty()->text(), QStringLiteral("1"));

    // Two of the first dish by steps, the whole second line by its mark, nothing of the third.
    ASSERT_TRUE(tapRow(a, &Server_Cancel_Order_Cell::btnincCount));
    ASSERT_TRUE(tapRow(a, &Server_Cancel_Order_Cell::btnincCount));
    ASSERT_TRUE(tapRow(b, &Server_Cancel_Order_Cell::btnSelected));
    // A stepped quantity is written with two decimals, so two taps from "0" give "2.00". Any step
    // above zero also sets the mark.
    EXPECT_EQ(cell(a)->btnChangeCount()->text(), QStringLiteral("2.00"));
    EXPECT_TRUE(cell(a)->btnSelected()->isChecked());
    // The mark copies the server's own text for both quantities, hence "2" and not "2.00". The
    // same difference shows up in the document sent later.
    EXPECT_EQ(count(b), QStringLiteral("2"));
    EXPECT_EQ(csqty(b), QStringLiteral("1"));
    EXPECT_FALSE(cell(c)->btnSelected()->isChecked());
    EXPECT_FALSE(screen->btnSelectAll()->isChecked());

    // Goes through the popover by hand instead of using pickReason, because its list, container
    // and size are checked while it is still open.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectCancelOrderReason")));
    ASSERT_NE(screen->currentPopver(), nullptr);
    auto* picker = qobject_cast<Server_Cancel_Order_Reason*>(screen->currentPopver()->contentViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->reasonList().size(), 5);
    EXPECT_EQ(picker->reasonList()[1].value(QStringLiteral("Name")), QStringLiteral("点错菜品"));
    EXPECT_EQ(picker->container(), screen->currentPopver());
    EXPECT_EQ(screen->currentPopver()->popoverContentSize(), QSize(150, 300));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("cancel_reason_popover")).isEmpty());
    ASSERT_TRUE(picker->tableView()->tapRowAtIndexPath(kova::IndexPath::forRow(1, 0)));
    settle();
    // Choosing a row closes the popover and clears the screen's pointer to it; nothing else has to
    // dismiss it.
    EXPECT_EQ(screen->currentPopver(), nullptr);
    EXPECT_EQ(screen->reasonCode(), QStringLiteral("02"));
    EXPECT_EQ(screen->edtCancelOrderReason()->text(), QStringLiteral("点错菜品"));
    ASSERT_TRUE(ui.type(QStringLiteral("edtAuthNo"), QStringLiteral("8002")));
    EXPECT_EQ(screen->edtAuthNo()->echoMode(), QLineEdit::Password); // guests may be looking on
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("cancel_marked")).isEmpty());

    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(QStringLiteral("TC"), 1));
    const QString doc = lastDocument(QStringLiteral("TC"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<PointCode>A01</PointCode>"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<AuthNO>8002</AuthNO>")));
    // Quantities go out as they stand in the list: "2.00" from the steps, and "0" for the second
    // quantity that was never touched. Each item carries the chosen reason code.
    EXPECT_TRUE(doc.contains(QStringLiteral("ItemCode=\"100101\" Quantity=\"2.00\" SgQuantity=\"0\" CancReasCode=\"02\"")));
    EXPECT_TRUE(doc.contains(QStringLiteral("ItemCode=\"100102\" Quantity=\"2\" SgQuantity=\"1\" CancReasCode=\"02\"")));
    // An unmarked line is left out altogether, not sent with a zero quantity.
    EXPECT_FALSE(doc.contains(QStringLiteral("100103")));
    ASSERT_EQ(screen->arrayList().size(), 2);
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("退菜成功"));
    // The tag tells the outcomes apart: 1 after success, where confirming fetches the bill again,
    // and -1 after a refusal, where it does not.
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), 1);
    EXPECT_TRUE(screen->edtAuthNo()->text().isEmpty());
    EXPECT_EQ(sent(QStringLiteral("CXZD")), 1); // the bill comes again only after the waiter read it

    // The simulator took exactly that.
    EXPECT_EQ(remaining(QStringLiteral("A01"), QStringLiteral("100101")), qMakePair(1.0, 0.0));
    // Both quantities of this line were cancelled, 2 - 2 and 1 - 1, so nothing remains. The first
    // dish keeps 3 - 2 = 1.
    EXPECT_EQ(remaining(QStringLiteral("A01"), QStringLiteral("100102")), qMakePair(0.0, 0.0));
    EXPECT_EQ(remaining(QStringLiteral("A01"), QStringLiteral("100103")), qMakePair(1.0, 0.0));

    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(answered(QStringLiteral("CXZD"), 2));
    settle();
    // The fully cancelled 100102 is gone from the new bill, which leaves two of the three lines.
    ASSERT_EQ(screen->foodList().size(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(count(r), QStringLiteral("0"));
        EXPECT_EQ(csqty(r), QStringLiteral("0"));
    }
    // The new lines bring no marks from the old rows; the reason stays.
    EXPECT_TRUE(screen->itemSelectedIndex().isEmpty());
    EXPECT_FALSE(screen->btnSelectAll()->isChecked());
    EXPECT_EQ(screen->edtCancelOrderReason()->text(), QStringLiteral("点错菜品"));
    // With nothing marked, the button neither sends nor complains. The short spin gives a wrongly
    // sent request time to appear before the count is read.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("TC")), 1);
    EXPECT_FALSE(alertShown());
}

TEST_F(CancelOrderTest, RefusedCancellationKeepsEverythingForAnotherTry)
{
    server->state().setSetting(QStringLiteral("cancel_auth_required"), QStringLiteral("1"));
    openWithOrder(QStringLiteral("A04"), {{"100101", "2"}});
    openAndFetch();
    ASSERT_TRUE(tapRow(0, &Server_Cancel_Order_Cell::btnincCount));
    // A valid reason is chosen so that the authorisation number is the only thing left to refuse.
    pickReason(0);
    ASSERT_TRUE(ui.type(QStringLiteral("edtAuthNo"), QStringLiteral("1234")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(QStringLiteral("TC"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("退菜授权码错误"));
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), -1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CXZD")), 1);
    // A refusal keeps the number typed, whereas success clears it. The marks and quantities stay
    // too, so the waiter can correct one field and send again.
    EXPECT_EQ(screen->edtAuthNo()->text(), QStringLiteral("1234"));
    EXPECT_EQ(count(0), QStringLiteral("1.00"));
    // Marks are held as row numbers in text form, so row 0 appears as "0".
    EXPECT_EQ(screen->itemSelectedIndex(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(remaining(QStringLiteral("A04"), QStringLiteral("100101")), qMakePair(2.0, 0.0));
    // No reason: the simulator insists on one, the terminal still sends an empty code.
    server->state().setSetting(QStringLiteral("cancel_auth_required"), QStringLiteral("0"));
    QPointer<Server_Cancel_Order> first = screen;
    // A new screen is needed because the old one keeps its chosen reason. With authorisation
    // switched off as well, the missing reason is the only ground for refusal.
    root()->dismissViewControllerAnimated(false);
    settle();
    openAndFetch();
    ASSERT_TRUE(tapRow(0, &Server_Cancel_Order_Cell::btnSelected));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(QStringLiteral("TC"), 2));
    EXPECT_TRUE(lastDocument(QStringLiteral("TC")).contains(QStringLiteral("CancReasCode=\"\"")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("请选择退菜原因"));
}

TEST_F(CancelOrderTest, OnlyAPickedReasonIsKeptAndOnePopoverAtATime)
{
    openWithOrder(QStringLiteral("A11"), {{"100101", "1"}});
    openAndFetch();
    pickReason(3);
    // Row 3 is the fourth reason and carries code 04, just as row 1 gave 02 in the first test.
    EXPECT_EQ(screen->reasonCode(), QStringLiteral("04"));
    EXPECT_EQ(screen->edtCancelOrderReason()->text(), QStringLiteral("菜品质量问题"));
    // Opening it twice keeps one popover; a touch outside forgets it and changes nothing.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectCancelOrderReason")));
    QPointer<kova::PopoverController> first = screen->currentPopver();
    // Calls the handler directly while the first popover is still open, passing the button it
    // would normally receive from a tap.
    screen->btnSelectCancelOrderReason(screen->view()->findChild<QPushButton*>(QStringLiteral("btnSelectCancelOrderReason")));
    settle();
    ASSERT_NE(screen->currentPopver(), nullptr);
    EXPECT_NE(screen->currentPopver(), first.data());
    // The replaced popover may already be deleted or merely hidden; either is accepted, as long as
    // it is no longer visible.
    EXPECT_TRUE(first.isNull() || !first->isPopoverVisible());
    screen->currentPopver()->tapOutside();
    settle();
    EXPECT_EQ(screen->currentPopver(), nullptr);
    EXPECT_EQ(screen->reasonCode(), QStringLiteral("04"));
    EXPECT_EQ(screen->edtCancelOrderReason()->text(), QStringLiteral("菜品质量问题"));
}

TEST_F(CancelOrderTest, SteppersStayWithinTheLineAndMarksFollowTheQuantities)
{
    openWithOrder(QStringLiteral("A06"), {{"100101", "2.5", "1.5"}, {"100102", "1"}});
    openAndFetch();
    const int a = rowOf(QStringLiteral("100101")), b = rowOf(QStringLiteral("100102"));
    ASSERT_TRUE(a >= 0 && b >= 0);
    EXPECT_EQ(cell(a)->lblItemCount()->text(), QStringLiteral("2.5"));
    using Button = QPushButton* (Server_Cancel_Order_Cell::*)() const;
    // Each entry is one tap and the state expected after it. The order matters, since every step
    // starts from the result of the one before. Up from "2.00" stops at the ordered 2.5; down goes
    // 1.50, 0.50, then stops at 0.00. The second quantity's up button stays at 1.00 although the
    // line holds 1.5. The mark holds while either quantity is above zero.
    const struct Step {
        Button button;
        const char* count;
        const char* csqty;
        bool marked;
    } steps[] = {
        {&Server_Cancel_Order_Cell::btnincCount, "1.00", "0", true},
        {&Server_Cancel_Order_Cell::btnincCount, "2.00", "0", true},
        {&Server_Cancel_Order_Cell::btnincCount, "2.50", "0", true},
        {&Server_Cancel_Order_Cell::btnincCount, "2.50", "0", true},
        {&Server_Cancel_Order_Cell::btndecCount, "1.50", "0", true},
        {&Server_Cancel_Order_Cell::btndecCount, "0.50", "0", true},
        {&Server_Cancel_Order_Cell::btndecCount, "0.00", "0", false},
        {&Server_Cancel_Order_Cell::btndecCount, "0.00", "0", false},
        {&Server_Cancel_Order_Cell::btnincCSQty, "0.00", "1.00", true},
        {&Server_Cancel_Order_Cell::btnincCSQty, "0.00", "1.00", true},
        {&Server_Cancel_Order_Cell::btndecCSQty, "0.00", "0.00", false},
        {&Server_Cancel_Order_Cell::btndecCSQty, "0.00", "0.00", false},
    };
    int i = 0;
    for (const Step& s : steps) {
        // Adds the step's index, counted from 0, to any failure in the loop, since all steps share
        // the same checks.
        SCOPED_TRACE(i++);
        ASSERT_TRUE(tapRow(a, s.button));
        EXPECT_EQ(count(a), QLatin1String(s.count));
        EXPECT_EQ(csqty(a), QLatin1String(s.csqty));
        EXPECT_EQ(cell(a)->btnChangeCount()->text(), QLatin1String(s.count));
        EXPECT_EQ(cell(a)->btnSelected()->isChecked(), s.marked);
        // The cell's check mark and the screen's list of marked rows must agree after each step.
        EXPECT_EQ(screen->itemSelectedIndex().contains(QString::number(a)), s.marked);
    }
    // The mark takes the whole line as the server wrote it, and gives it back.
    ASSERT_TRUE(tapRow(a, &Server_Cancel_Order_Cell::btnSelected));
    EXPECT_EQ(count(a), QStringLiteral("2.5"));
    EXPECT_EQ(csqty(a), QStringLiteral("1.5"));
    EXPECT_FALSE(screen->btnSelectAll()->isChecked());
    // The second dish is marked by a step and not by its mark button: select-all follows the
    // marks, however they were made.
    ASSERT_TRUE(tapRow(b, &Server_Cancel_Order_Cell::btnincCount));
    EXPECT_TRUE(screen->btnSelectAll()->isChecked()); // every line marked
    ASSERT_TRUE(tapRow(b, &Server_Cancel_Order_Cell::btndecCount));
    EXPECT_FALSE(screen->btnSelectAll()->isChecked());
    ASSERT_TRUE(tapRow(a, &Server_Cancel_Order_Cell::btnSelected));
    // Taking the mark off writes a plain "0", unlike stepping down, which ends at "0.00".
    EXPECT_EQ(count(a), QStringLiteral("0"));
    EXPECT_FALSE(cell(a)->btnSelected()->isChecked());
    EXPECT_TRUE(screen->itemSelectedIndex().isEmpty());

    // Select-all takes every line whole; again gives everything back.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectAll")));
    EXPECT_TRUE(screen->btnSelectAll()->isChecked());
    EXPECT_EQ(screen->itemSelectedIndex().size(), 2);
    EXPECT_EQ(count(b), QStringLiteral("1"));
    EXPECT_EQ(csqty(a), QStringLiteral("1.5"));
    // Less of a marked line: still marked, so still every line.
    ASSERT_TRUE(tapRow(a, &Server_Cancel_Order_Cell::btndecCSQty));
    // One tap down from 1.5 gives 0.00. The line stays marked because its first quantity is still
    // 2.5.
    EXPECT_EQ(csqty(a), QStringLiteral("0.00"));
    EXPECT_TRUE(screen->btnSelectAll()->isChecked());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectAll")));
    EXPECT_FALSE(screen->btnSelectAll()->isChecked());
    EXPECT_TRUE(screen->itemSelectedIndex().isEmpty());
    EXPECT_EQ(count(a), QStringLiteral("0"));
    EXPECT_EQ(csqty(b), QStringLiteral("0"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    spinBriefly();
    // No cancellation was sent during the whole test: stepping and marking change only the screen
    // until the button is pressed with something marked.
    EXPECT_EQ(sent(QStringLiteral("TC")), 0);
}

TEST_F(CancelOrderTest, ALineWithoutCodeCannotBeMarkedOrSent)
{
    sys()->w_PointCode(QStringLiteral("A02"));
    // The first item has no Code attribute and the second has one, so rows 0 and 1 below mean the
    // uncoded and the coded line.
    answerBillWith(QStringLiteral("<Item Name=\"无编码菜\" Count=\"2\" CSQty=\"0\"/><Item Code=\"100101\" Name=\"东坡肉\" Count=\"1\" CSQty=\"0\"/>"));
    openAndFetch();
    ASSERT_EQ(screen->foodList().size(), 2);
    EXPECT_EQ(cell(0)->lblName()->text(), QStringLiteral("无编码菜"));
    EXPECT_FALSE(cell(0)->btnSelected()->isEnabled());
    EXPECT_FALSE(cell(0)->btnincCount()->isEnabled());
    // Calls the handlers directly, past the disabled buttons, to show that they refuse such a row
    // themselves.
    screen->btnCellSelectClicked(0);
    screen->btnincCountClicked(0);
    EXPECT_EQ(count(0), QStringLiteral("0"));
    // Select-all marks the coded line only, and is all there is to mark.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectAll")));
    EXPECT_EQ(screen->itemSelectedIndex(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(count(0), QStringLiteral("0"));
    // This tap removes the mark that select-all set; the step after it marks the line again with
    // 1.00, and select-all comes back on.
    ASSERT_TRUE(tapRow(1, &Server_Cancel_Order_Cell::btnSelected));
    EXPECT_FALSE(screen->btnSelectAll()->isChecked());
    ASSERT_TRUE(tapRow(1, &Server_Cancel_Order_Cell::btnincCount));
    EXPECT_TRUE(screen->btnSelectAll()->isChecked());
    answerNormally();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(QStringLiteral("TC"), 1));
    const QString doc = lastDocument(QStringLiteral("TC"));
    // The trailing space in the search text keeps longer element names that begin with Item out of
    // the count.
    EXPECT_EQ(doc.count(QStringLiteral("<Item ")), 1) << doc.toStdString();
    EXPECT_FALSE(doc.contains(QStringLiteral("ItemCode=\"\"")));
}

TEST_F(CancelOrderTest, FailedAnswersKeepTheLinesAndDemoModeSendsNothing)
{
    openWithOrder(QStringLiteral("A09"), {{"100101", "2"}});
    openAndFetch();
    ASSERT_EQ(screen->foodList().size(), 1);
    ASSERT_TRUE(tapRow(0, &Server_Cancel_Order_Cell::btnincCount));
    // Settles the bill at the simulator while the screen still shows its lines, so both the
    // cancellation and the later query fail.
    server->state().settleBill(QStringLiteral("A09"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(QStringLiteral("TC"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), -1);
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("台位[A09]没有未结账单"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(screen->foodList().size(), 1);
    EXPECT_EQ(count(0), QStringLiteral("1.00"));
    // The query is started by hand because confirming a refusal does not start one.
    screen->refreshBillView();
    ASSERT_TRUE(answered(QStringLiteral("CXZD"), 2));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("台位[A09]没有未结账单"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // A failed query does not empty the list: the old line and its quantity of 1.00 remain, as
    // they did after the failed cancellation.
    EXPECT_EQ(screen->foodList().size(), 1);
    EXPECT_EQ(count(0), QStringLiteral("1.00"));
    root()->dismissViewControllerAnimated(false);
    settle();

    // Demo mode must be set before opening, since opening the screen is what starts the bill
    // query.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    // Counts requests of every kind, so the final comparison covers both the query on opening and
    // the cancellation.
    const int before = server->soapRequests();
    // Uses open() and not openAndFetch(), which would wait for an exchange that never comes in
    // demo mode.
    open();
    ASSERT_NO_FATAL_FAILURE(answerNotice(QStringLiteral("当前为演示模式,不能发送请求!")));
    EXPECT_TRUE(screen->foodList().isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), before);
}

} // namespace
