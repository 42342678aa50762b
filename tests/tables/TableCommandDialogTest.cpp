// The change-table, bill-transfer and people-count dialogs against the simulator.
#include "TableOpsTestSupport.h"
#include "tables/screens/Server_Change_PeopQty.h"
#include "tables/screens/Server_Change_Table.h"
#include "tables/screens/Server_TransAccounts.h"
#include "tables/screens/TableSelector.h"
#include "ui/widgets/UITextField_RightInfo.h"
#include "platform/PopoverController.h"
#include <QLineEdit>
#include <QPointer>

using namespace kova::test;

namespace {

// Drives three two-field dialogs through one set of helpers, with Kind choosing the dialog, the
// name of its second field and its command code. A test prepares table states and orders on the
// simulator, presents a dialog with open, and lets run type, press OK and wait for the command and
// its alert. It then answers the alert and compares the simulator's bills with what opener
// recorded. Input that the dialog refuses by itself goes through expectRefusal instead, and no
// command may leave. Opener hears of a success after the alert is answered, so its records are
// checked last.
enum Kind { Change, Transfer, People };

class TableCommandDialogTest : public TableOpsTest {
protected:
    // The first constructor argument is the request code that comes back in opener.returns: 3 for
    // the two table moves, 1 for the people count. People leaves the switch and is built after it,
    // so each path returns a dialog.
    TableCommandDialog* open(Kind kind)
    {
        switch (kind) {
        case Change:
            return presentSheet(new Server_Change_Table(3, &opener), Server_Change_Table::SheetSize);
        case Transfer:
            return presentSheet(new Server_TransAccounts(3, &opener), Server_TransAccounts::SheetSize);
        case People:
            break;
        }
        return presentSheet(new Server_Change_PeopQty(1, &opener), Server_Change_PeopQty::SheetSize);
    }
    static QString secondName(Kind kind) { return kind == People ? QStringLiteral("edtPeopQty") : QStringLiteral("edtDestPointCode"); }
    // These codes must match the CMD attribute of the sent document, because sent, answered and
    // lastDocument find a command by that text.
    static QString command(Kind kind) { return kind == Change ? QStringLiteral("HT") : kind == Transfer ? QStringLiteral("BT") : QStringLiteral("XGTT"); }
    // Fills both fields, presses OK and answers the success alert.
    void run(Kind kind, const QString& table, const QString& second)
    {
        ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), table));
        ASSERT_TRUE(ui.type(secondName(kind), second));
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
        // The count must be exactly 1 since the simulator started, so run works once per kind in a
        // test; a second run of the same kind would stop here.
        ASSERT_TRUE(answered(command(kind), 1));
        ASSERT_TRUE(waitAlert());
        // The title is the same for a success and for a server refusal. The alert stays open on
        // return, so the caller can read its message and tag before answering it.
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    }
    // The dialogs hold a pointer to this recorder. As a fixture member it lives past TearDown,
    // which destroys the window first.
    RecordingOpener opener;
};

// Rows with several faults at once show which check comes first. Change with both fields empty in
// demo mode reports the missing source; A02 to A02 in demo mode reports the equal tables, so that
// check precedes the demo one. Transfer with the same input reaches the demo notice, so it has no
// local check for equal tables. The count " 4" also reaches the demo notice, so a leading space
// passes, while "abc" is refused like 0.
TEST_F(TableCommandDialogTest, ChecksComeInTheirOrderWithTheirTextsAndSendNothing)
{
    struct Case {
        const char* what;
        Kind kind;
        QString table, second;
        bool demo;
        QString message;
    } cases[] = {
        {"change: no source", Change, "", "A01", false, "原台号不能为空！"},
        {"change: no source in demo", Change, "", "", true, "原台号不能为空！"},
        {"change: no destination", Change, "A02", "", false, "目标台号不能为空!"},
        {"change: same table", Change, "A02", "A02", true, "目标台号不能和原台号相同为空!"},
        {"change: demo", Change, "A02", "A01", true, "当前为演示模式,不能发送请求!"},
        {"transfer: no source", Transfer, "", "A03", false, "原台号不能为空！"},
        {"transfer: no destination", Transfer, "A02", "", true, "目标台号不能为空"},
        {"transfer: same table in demo", Transfer, "A02", "A02", true, "当前为演示模式,不能发送请求!"},
        {"people: no table", People, "", "4", false, "餐台号不能为空!"},
        {"people: no count", People, "A02", "", true, "人数不能为空!"},
        {"people: zero", People, "A02", "0", false, "人数必须大于0!"},
        {"people: negative", People, "A02", "-2", false, "人数必须大于0!"},
        {"people: letters", People, "A02", "abc", true, "人数必须大于0!"},
        {"people: demo", People, "A02", " 4", true, "当前为演示模式,不能发送请求!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Demo and waiter rows alternate, so the mode is set anew for each row, before its dialog
        // opens.
        sys()->setLoginMode(c.demo ? KOVASystem::LoginDemo : KOVASystem::LoginWaiter);
        TableCommandDialog* dialog = open(c.kind);
        // The helper dismisses the dialog, so the next row starts from the bare root. The macro is
        // needed because a failed ASSERT inside a helper leaves only the helper, not the test.
        ASSERT_NO_FATAL_FAILURE(expectRefusal(dialog, {{QStringLiteral("edtTableCode"), c.table}, {secondName(c.kind), c.second}}, QStringLiteral("btnOk"), c.message));
    }
    // Gives a request that was wrongly sent time to arrive; without the wait the zero below could
    // be read too early.
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), 0);
    EXPECT_TRUE(opener.returns.isEmpty());
}

TEST_F(TableCommandDialogTest, FieldsStartOnTheCurrentTableAndPicksFillTheTaggedField)
{
    // Must come before open, since the test expects the first field to be filled already when the
    // dialog appears.
    setCurrent(QStringLiteral("A02"), QStringLiteral("大厅02"));
    for (Kind kind : {Change, Transfer, People}) {
        SCOPED_TRACE(int(kind));
        QPointer<TableCommandDialog> dialog = open(kind);
        EXPECT_EQ(dialog->edtTableCode()->text(), QStringLiteral("A02"));
        EXPECT_EQ(getRightInfo(dialog->edtTableCode()), QStringLiteral("大厅02"));
        EXPECT_TRUE(dialog->secondField()->text().isEmpty());
        // A pick fills the destination for the tag-1 button; the people count takes the table.
        const QString button = kind == People ? QStringLiteral("btnTableSelector") : QStringLiteral("btnDestTableSelector");
        ASSERT_TRUE(ui.tap(button));
        ASSERT_NE(dialog->popover(), nullptr);
        auto* picker = qobject_cast<TableSelector*>(dialog->popover()->contentViewController());
        ASSERT_NE(picker, nullptr);
        // Calls the delegate as the picker would, without tapping a row, so this checks how the
        // dialog routes a pick and not the picker's list.
        picker->delegate()->SelectTable(QStringLiteral("A04"), QStringLiteral("大厅04"));
        settle();
        QLineEdit* filled = kind == People ? dialog->edtTableCode() : dialog->secondField();
        EXPECT_EQ(filled->text(), QStringLiteral("A04"));
        EXPECT_EQ(getRightInfo(filled), QStringLiteral("大厅04"));
        // A pick fills the field but does not close the popover; the test closes it below and
        // checks that the text survives.
        EXPECT_TRUE(dialog->popover()->isPopoverVisible());
        if (kind == Change) {
            EXPECT_EQ(dialog->selectTableFlage(), 1);
            EXPECT_FALSE(saveScreenshot(QStringLiteral("change_table_picker")).isEmpty());
        }
        dialog->popover()->dismissPopoverAnimated(false);
        settle();
        EXPECT_EQ(filled->text(), QStringLiteral("A04"));
        EXPECT_FALSE(saveScreenshot(QStringLiteral("dialog_%1").arg(int(kind))).isEmpty());
        // The dialog is removed before the next kind is presented on the same root.
        root()->dismissViewControllerAnimated(false);
        settle();
    }
}

// The source is in use (3) with an open bill and the destination is free (1). After the change the
// same bill number and line count must be found on A04, with no open bill left on A02.
TEST_F(TableCommandDialogTest, ChangingTableMovesTheBillAndLeavesTheCurrentTableOnTheSource)
{
    server->state().setTableState(QStringLiteral("A02"), 3);
    server->state().setTableState(QStringLiteral("A04"), 1);
    placeOrder(QStringLiteral("A02"), {{dish(0), QStringLiteral("2")}});
    const QString bill = server->state().openBillNo(QStringLiteral("A02"));
    ASSERT_FALSE(bill.isEmpty());
    const int lines = lineCount(QStringLiteral("A02"));
    setCurrent(QStringLiteral("A02"), QStringLiteral("大厅02"));
    // QPointer turns null when the dialog is deleted, so the last check can accept either a
    // deleted dialog or one that is merely no longer on top.
    QPointer<TableCommandDialog> dialog = open(Change);
    run(Change, QStringLiteral("A02"), QStringLiteral("A04"));
    const QString doc = lastDocument(QStringLiteral("HT"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<PointCode>A02</PointCode><DestPointCode>A04</DestPointCode>"))) << doc.toStdString();
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("换台成功"));
    // Tag 1 marks the success alert; the refused commands in this file show -1.
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), 1);
    // While the alert is still up the opener has not been told; the pair of request code 3 and
    // result code 0 arrives once it is answered.
    EXPECT_TRUE(opener.returns.isEmpty());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(server->state().openBillNo(QStringLiteral("A04")), bill);
    EXPECT_TRUE(server->state().openBillNo(QStringLiteral("A02")).isEmpty());
    EXPECT_EQ(server->state().tableState(QStringLiteral("A04")), 3);
    EXPECT_EQ(lineCount(QStringLiteral("A04")), lines);
    // The terminal's current table stays on the source although the bill has moved to A04.
    EXPECT_EQ(sys()->r_PointCode(), QStringLiteral("A02"));
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{3, 0}}));
    EXPECT_TRUE(dialog.isNull() || top() != dialog.data());
}

TEST_F(TableCommandDialogTest, TransferAppendsTheLinesToAnotherOpenTable)
{
    server->state().setTableState(QStringLiteral("A02"), 3);
    server->state().setTableState(QStringLiteral("A03"), 3);
    placeOrder(QStringLiteral("A02"), {{dish(0), QStringLiteral("1")}, {dish(1), QStringLiteral("2")}});
    placeOrder(QStringLiteral("A03"), {{dish(2), QStringLiteral("1")}});
    const int before = lineCount(QStringLiteral("A03"));
    const int moved = lineCount(QStringLiteral("A02"));
    // Keeps the sum below meaningful: with no lines on A02 it would hold even if nothing moved.
    ASSERT_GE(moved, 2);
    open(Transfer);
    run(Transfer, QStringLiteral("A02"), QStringLiteral("A03"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("转账成功"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    // Lines are added to the bill already open on A03. If A02 had 2 lines and A03 had 1, A03 must
    // end with 3.
    EXPECT_EQ(lineCount(QStringLiteral("A03")), before + moved);
    EXPECT_TRUE(server->state().openBillNo(QStringLiteral("A02")).isEmpty());
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{3, 0}}));
}

// Equal codes pass the dialog's own checks, so the command is sent and the refusal comes from the
// server. The dialog must then stay on top with its input kept, and the opener must hear nothing.
TEST_F(TableCommandDialogTest, TransferOntoTheSameTableIsLeftToTheServerAndAFailureKeepsTheDialog)
{
    server->state().setTableState(QStringLiteral("A02"), 3);
    QPointer<TableCommandDialog> dialog = open(Transfer);
    run(Transfer, QStringLiteral("A02"), QStringLiteral("A02"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("原台号和目标台号不能相同"));
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), -1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), dialog.data());
    EXPECT_EQ(dialog->secondField()->text(), QStringLiteral("A02"));
    EXPECT_TRUE(opener.returns.isEmpty());
}

// The leading space is kept in the document, yet the stored count reads as 4. Success returns
// result code 1 here, where the table moves return 0.
TEST_F(TableCommandDialogTest, PeopleCountIsSentAsTypedAndReportsOne)
{
    server->state().setTableState(QStringLiteral("A02"), 3);
    open(People);
    run(People, QStringLiteral("A02"), QStringLiteral(" 4"));
    EXPECT_TRUE(lastDocument(QStringLiteral("XGTT")).contains(QStringLiteral("<PeopQty> 4</PeopQty>")));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("修改人数成功"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(openBill(QStringLiteral("A02"), QStringLiteral("people")).toInt(), 4);
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{1, 1}}));
}

TEST_F(TableCommandDialogTest, ATypedCodeWithQuotesIsSentAsTypedAndHarmsNothing)
{
    server->state().setTableState(QStringLiteral("A02"), 3);
    // Taken before the command, to show afterwards that the local table list kept its row count.
    const int tables = localCount();
    open(Change);
    // Pasted unquoted into an SQL condition, this text would be true for each row; as a plain code
    // it names no table, and the reply is a refusal.
    run(Change, QStringLiteral("A02"), QStringLiteral("A0' or '1'='1"));
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), -1);
    // An apostrophe in XML text may be written plainly or as an entity, so both spellings are
    // accepted.
    EXPECT_TRUE(lastDocument(QStringLiteral("HT")).contains(QStringLiteral("A0&apos; or &apos;1&apos;=&apos;1"))
                || lastDocument(QStringLiteral("HT")).contains(QStringLiteral("A0' or '1'='1")));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(localCount(), tables);
    EXPECT_EQ(server->state().tableState(QStringLiteral("A02")), 3);
}

TEST_F(TableCommandDialogTest, DoneOnTheSecondFieldSendsAndReturnOnTheFirstMovesOn)
{
    server->state().setTableState(QStringLiteral("A02"), 3);
    QPointer<TableCommandDialog> dialog = open(People);
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), QStringLiteral("A02")));
    // Calls the return handler directly. On the first field it must not send, which the zero count
    // after settling confirms; on the second field it acts like OK.
    EXPECT_TRUE(dialog->textFieldShouldReturn(dialog->edtTableCode()));
    settle();
    EXPECT_EQ(sent(QStringLiteral("XGTT")), 0);
    ASSERT_TRUE(ui.type(QStringLiteral("edtPeopQty"), QStringLiteral("6")));
    EXPECT_TRUE(dialog->textFieldShouldReturn(dialog->secondField()));
    ASSERT_TRUE(answered(QStringLiteral("XGTT"), 1));
    EXPECT_TRUE(dismissAnswer());
    EXPECT_EQ(openBill(QStringLiteral("A02"), QStringLiteral("people")).toInt(), 6);
}

} // namespace
