// The open-table and open-booked-table dialogs against the simulator, and the member search.
#include "TableOpsTestSupport.h"
#include "tables/screens/ChoiceCustomerDelegate.h"
#include "tables/screens/Server_Choice_Customer.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/Server_Open_Table_Booked.h"
#include "tables/screens/TableSelector.h"
#include "tables/screens/TableSheets.h"
#include "tables/cells/Server_Choice_Customer_Cell.h"
#include "ui/widgets/UITextField_RightInfo.h"
#include "platform/PopoverController.h"
#include "platform/TextField.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace kova::test;

namespace {

// Takes the opening dialogs and the member search through whole operations against the simulator.
// A dialog is presented as a sheet, filled and sent; the test then checks the request, dismisses
// the answer, and compares the current table, local state, server bill and the result reported to
// the opener. Those changes come after the dismissal, so the alert must be answered before they
// are checked. The member search is also tested alone with a recording delegate, and the
// orientation test needs no server.
class OpenTableTest : public TableOpsTest {
protected:
    // Without an opener the dialog has neither request code nor result delegate. Tests that look
    // at the dialog after it closes should hold the result in a QPointer, because closing may
    // delete it.
    Server_Open_Table* openTable(bool withOpener = true)
    {
        return presentSheet(withOpener ? new Server_Open_Table(1, &opener) : new Server_Open_Table(), Server_Open_Table::SheetSize);
    }
    Server_Open_Table_Booked* openBooked()
    {
        return presentSheet(new Server_Open_Table_Booked(1, &opener), Server_Open_Table_Booked::SheetSize);
    }
    // Asks the simulator which of these tables is in state 1 instead of assuming its starting
    // data. The result is an empty string if none is free, so callers that depend on it assert
    // that first.
    QString freeTable() const
    {
        for (const char* code : {"A01", "A04", "A06", "A09", "A11", "A12"})
            if (server->state().tableState(QString::fromLatin1(code)) == 1)
                return QString::fromLatin1(code);
        return QString();
    }
    // The dialogs receive its address, so it belongs to the fixture and not to a helper's local
    // scope. Its returns hold pairs of request code and result code.
    RecordingOpener opener;
};

TEST_F(OpenTableTest, RefusalsComeInTheirOrderAndSendNothing)
{
    // Some cases break several conditions at once to show which message wins. With table and
    // guests missing in demo mode the table is named; with A01 filled in, the guests; the demo
    // refusal comes when both are present.
    struct Case {
        const char* what;
        bool booked;
        QString table, guests;
        bool demo;
        QString message;
    } cases[] = {
        {"open: no table", false, "", "4", false, "请选择餐台"},
        {"open: no table in demo", false, "", "", true, "请选择餐台"},
        {"open: no guests in demo", false, "A01", "", true, "人数不能为空"},
        {"open: demo", false, "A01", "4", true, "当前为演示模式,不能发送请求!"},
        {"booked: no table", true, "", "4", false, "台号不能为空"},
        {"booked: no guests in demo", true, "A07", "", true, "人数不能为空"},
        {"booked: demo", true, "A07", "4", true, "当前为演示模式,不能发送请求!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in each round, before the dialog is built, because the cases switch between demo and
        // normal login.
        sys()->setLoginMode(c.demo ? KOVASystem::LoginDemo : KOVASystem::LoginWaiter);
        // The two dialog types have no common pointer type for the conditional, so one side is
        // cast to their shared base and the other converts to it.
        OpenTableDialog* dialog = c.booked ? static_cast<OpenTableDialog*>(openBooked()) : openTable();
        // A fatal assertion inside the helper returns from the helper alone; this wrapper makes it
        // end the test too.
        ASSERT_NO_FATAL_FAILURE(expectRefusal(dialog, {{QStringLiteral("edtTableCode"), c.table}, {QStringLiteral("edtPersonCount"), c.guests}}, QStringLiteral("btnOpenTable"), c.message));
    }
    // Gives a wrongly sent request time to reach the simulator before the count is read.
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), 0);
    EXPECT_TRUE(opener.returns.isEmpty());
}

TEST_F(OpenTableTest, OpeningAPickedTableMakesItCurrentAndInUseOnBothSides)
{
    const QString code = freeTable();
    ASSERT_FALSE(code.isEmpty());
    // Starts on another table, so that the change of code and name after opening can be seen.
    setCurrent(QStringLiteral("B02"), QStringLiteral("芙蓉厅"));
    // Sets the local states to free, so the 3 expected at the end must come from this opening.
    setAllLocal(1);
    QPointer<Server_Open_Table> dialog = openTable();
    EXPECT_EQ(dialog->edtTableCode()->text(), QStringLiteral("B02"));
    EXPECT_EQ(getRightInfo(dialog->edtTableCode()), QStringLiteral("芙蓉厅"));
    EXPECT_EQ(dialog->edtServCode()->text(), QStringLiteral("001"));
    // Picked in the picker: the field and its name change, the popover stays.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnTableSelector")));
    auto* picker = qobject_cast<TableSelector*>(dialog->popover()->contentViewController());
    ASSERT_NE(picker, nullptr);
    // Finds the row to tap by reading the codes in code order: limit r, 1 skips r rows and returns
    // one, so r = 2 reads the third code. The loop ends at the first match and leaves -1 when
    // there is none.
    int row = -1;
    for (int r = 0; r < picker->rowCount() && row < 0; ++r) {
        DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select cCode from KVB_Point order by cCode limit ?, 1"), {r});
        if (rs.next() && rs.stringValue(0) == code)
            row = r;
    }
    // Row -1 would not be a valid path to tap.
    ASSERT_GE(row, 0);
    ASSERT_TRUE(picker->tabView()->tapRowAtIndexPath(kova::IndexPath::forRow(row, 0)));
    settle();
    EXPECT_TRUE(dialog->popover()->isPopoverVisible());
    // Also confirms that the picker lists tables in the order the query assumed.
    EXPECT_EQ(dialog->edtTableCode()->text(), code);
    // Kept for later: after the opening the current table must carry this same name.
    const QString name = getRightInfo(dialog->edtTableCode());
    EXPECT_FALSE(name.isEmpty());
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("picker_in_dialog")).isEmpty());
    // A pick leaves the popover open, so it is closed here before typing goes on in the dialog.
    dialog->popover()->dismissPopoverAnimated(false);

    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("4")));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("open_table")).isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    const QString doc = lastDocument(QStringLiteral("KT"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<PointCode>%1</PointCode>").arg(code))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<PeopQty>4</PeopQty>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<UserCode>001</UserCode>")));
    // With no member chosen the field is sent as the text (null), not left empty.
    EXPECT_TRUE(doc.contains(QStringLiteral("<CustomerID>(null)</CustomerID>")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("开台成功"));
    // Success is marked with tag 1 and a refused opening with -1; both use the same kind of alert.
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), 1);
    // Nothing changes before the waiter dismisses the answer.
    EXPECT_EQ(sys()->r_PointCode(), QStringLiteral("B02"));
    EXPECT_EQ(localState(code), 1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(sys()->r_PointCode(), code);
    EXPECT_EQ(sys()->r_PointName(), name);
    EXPECT_EQ(localState(code), 3);
    EXPECT_EQ(server->state().tableState(code), 3);
    // Read from the simulator's open bill, so it proves that the guest count arrived and not just
    // that it was sent.
    EXPECT_EQ(openBill(code, QStringLiteral("people")).toInt(), 4);
    EXPECT_EQ(openBill(code, QStringLiteral("waiter_code")).toString(), QStringLiteral("001"));
    // Closing may delete the dialog, which makes the QPointer null, or merely take it off the top;
    // both count as closed.
    EXPECT_TRUE(dialog.isNull() || top() != dialog.data());
    // Request code 1 from openTable comes back with result code 1, and just once.
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{1, 1}}));
}

TEST_F(OpenTableTest, ATypedCodeIsStoredWithItsOwnNameNotTheOneShownBefore)
{
    const QString code = freeTable();
    ASSERT_FALSE(code.isEmpty());
    // The field starts with the name of B02 beside it. Typing a code bypasses the picker, which
    // would have supplied the matching name.
    setCurrent(QStringLiteral("B02"), QStringLiteral("芙蓉厅"));
    openTable(false);
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), code));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("2")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    // The expected name is looked up by the typed code in the local table list, independently of
    // what the dialog shows.
    DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select cName from KVB_Point where cCode = ?"), {code});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(sys()->r_PointCode(), code);
    EXPECT_EQ(sys()->r_PointName(), rs.stringValue(0));
    // Guards against storing the new code together with the name left over from B02.
    EXPECT_NE(sys()->r_PointName(), QStringLiteral("芙蓉厅"));
    // Without a result delegate the close only dismisses.
    EXPECT_EQ(top(), root());
}

TEST_F(OpenTableTest, AFailedOpeningShowsTheMessageAndChangesNothing)
{
    // State 3 means the table is already in use, so the server refuses to open it.
    server->state().setTableState(QStringLiteral("A02"), 3);
    sys()->w_PointCode(QStringLiteral("B02"));
    QPointer<Server_Open_Table> dialog = openTable();
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), QStringLiteral("A02")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("3")));
    // Taken just before sending, so any change found afterwards was made by the failed attempt.
    const int before = localState(QStringLiteral("A02"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("台位[A02]已开台"));
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), -1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    // The dialog stays open with its input, so the waiter can correct the table without typing the
    // guests again.
    EXPECT_EQ(top(), dialog.data());
    EXPECT_EQ(dialog->edtPersonCount()->text(), QStringLiteral("3"));
    EXPECT_EQ(sys()->r_PointCode(), QStringLiteral("B02"));
    EXPECT_EQ(localState(QStringLiteral("A02")), before);
    // A failure is not reported as a result; the opener hears nothing until the dialog is left.
    EXPECT_TRUE(opener.returns.isEmpty());
    // Back reports result code 0.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{1, 0}}));
}

TEST_F(OpenTableTest, APresetTableWinsOverTheCurrentOne)
{
    setCurrent(QStringLiteral("B02"), QStringLiteral("芙蓉厅"));
    auto* dialog = new Server_Open_Table();
    // Both accessors return references, so these lines store the preset in the dialog. They must
    // come before the presentation, where the fields get their first texts.
    dialog->pointCode() = QStringLiteral("C01");
    dialog->pointName() = QStringLiteral("露台01");
    presentSheet(dialog, Server_Open_Table::SheetSize);
    EXPECT_EQ(dialog->edtTableCode()->text(), QStringLiteral("C01"));
    EXPECT_EQ(getRightInfo(dialog->edtTableCode()), QStringLiteral("露台01"));
    // The left edge is 317, so the 390 wide sheet has its middle at 317 + 195 = 512.
    EXPECT_EQ(dialog->presentationContainer()->geometry(), QRect(242 + 75, 74 + 100, 390, 420));
}

TEST_F(OpenTableTest, ReturnWalksTheFieldsAndTheLastOneSends)
{
    auto* dialog = openTable();
    // The walk needs a known starting point, as each step is checked by where the focus goes next.
    kova::TextField::becomeFirstResponder(dialog->edtTableCode());
    QList<QLineEdit*> order{dialog->edtTableCode(), dialog->edtPersonCount(), dialog->edtServCode(), dialog->edtMarketerCode()};
    // Four fields make three moves: Return in field i must put the focus in field i + 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(dialog->textFieldShouldReturn(order[i]));
        EXPECT_EQ(dialog->view()->focusWidget(), order[i + 1]) << i;
    }
    // With the table emptied, sending stops at the first refusal. Its message proves that Return
    // in the last field started the opening, without needing an answer from the server.
    dialog->edtTableCode()->clear();
    EXPECT_TRUE(dialog->textFieldShouldReturn(dialog->edtMarketerCode()));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("请选择餐台"));
}

TEST_F(OpenTableTest, AMemberFoundBySearchIsSentWithTheOpening)
{
    const QString code = freeTable();
    ASSERT_FALSE(code.isEmpty());
    QPointer<Server_Open_Table> dialog = openTable();
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), code));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("6")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectCustomer")));
    auto* search = qobject_cast<Server_Choice_Customer*>(top());
    ASSERT_NE(search, nullptr);
    // The cast compares both sides as the delegate interface, whose address can differ from that
    // of the dialog object.
    EXPECT_EQ(search->delegate(), static_cast<ChoiceCustomerDelegate*>(dialog.data()));
    // The middle is 262 + 250 = 512, the same as that of the dialog beneath.
    EXPECT_EQ(search->presentationContainer()->geometry(), QRect(242 + 20, 74 + 100, 500, 420));
    ASSERT_TRUE(ui.type(QStringLiteral("serCondition"), QStringLiteral("138")));
    // Typing goes in one character at a time and each change searches, so 138 causes three
    // requests.
    ASSERT_TRUE(answered(QStringLiteral("CXHY"), 3));
    // An answered request does not mean the list is filled yet, so the rows are awaited
    // separately.
    ASSERT_TRUE(spinUntil([&] { return !search->arrayList().isEmpty(); }));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("member_search")).isEmpty());
    // Copied now, because choosing a row closes the search and its list may go with it.
    const QString id = search->arrayList().first().ID;
    ASSERT_TRUE(ui.pickRow(QStringLiteral("tvCustomer"), kova::IndexPath::forRow(0, 0)));
    settle();
    EXPECT_EQ(top(), dialog.data());
    // The id is kept in the dialog as well as shown in the field; the request below must carry it.
    EXPECT_EQ(dialog->customerID(), id);
    EXPECT_EQ(dialog->edtCustomer()->text(), id);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    EXPECT_TRUE(lastDocument(QStringLiteral("KT")).contains(QStringLiteral("<CustomerID>%1</CustomerID>").arg(id)));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    // Shows that the server stored the member on the bill it opened.
    EXPECT_EQ(openBill(code, QStringLiteral("member_id")).toString(), id);
}

TEST_F(OpenTableTest, OpeningABookedTableUsesTheBookingAndShowsInUseAtOnce)
{
    const QString code = QStringLiteral("B03");
    // State 4 is a booked table, the one this dialog can open.
    server->state().setTableState(code, 4);
    ASSERT_EQ(server->state().tableState(code), 4);
    setCurrent(QStringLiteral("A01"), QStringLiteral("大厅01"));
    QPointer<Server_Open_Table_Booked> dialog = openBooked();
    EXPECT_EQ(dialog->edtTableCode()->text(), QStringLiteral("A01"));
    EXPECT_EQ(dialog->lblTableName()->text(), QStringLiteral("大厅01"));
    EXPECT_EQ(dialog->edtServCode()->text(), QStringLiteral("001"));
    // Calls the selection method directly with a code and name instead of going through the
    // picker; both must replace the texts of A01.
    dialog->SelectTable(code, QStringLiteral("荷花厅"));
    EXPECT_EQ(dialog->edtTableCode()->text(), code);
    EXPECT_EQ(dialog->lblTableName()->text(), QStringLiteral("荷花厅"));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("5")));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("open_booked")).isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("YDKT"), 1));
    // An empty marketer field is sent as (null), like a missing member in the ordinary opening.
    EXPECT_TRUE(lastDocument(QStringLiteral("YDKT")).contains(QStringLiteral("<SellEmpCode>(null)</SellEmpCode>")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("预定开台成功"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(sys()->r_PointCode(), code);
    EXPECT_EQ(sys()->r_PointName(), QStringLiteral("荷花厅"));
    EXPECT_EQ(localState(code), 3);
    EXPECT_EQ(server->state().tableState(code), 3);
    EXPECT_EQ(openBill(code, QStringLiteral("people")).toInt(), 5);
    // The booked dialog reports its result in the same way as the ordinary one.
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{1, 1}}));

    // A table that is not booked: the server's refusal, nothing changes.
    dialog = openBooked();
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), freeTable()));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("2")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("YDKT"), 2));
    ASSERT_TRUE(waitAlert());
    EXPECT_TRUE(ui.alertMessage().contains(QStringLiteral("没有预订")));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), dialog.data());
    // Still the table opened in the first half, so the refusal did not touch the current table.
    EXPECT_EQ(sys()->r_PointCode(), code);
    // Its close button reports result code 0.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    // The first opening already left a pair of 1 and 1 in the list, so the last entry is checked.
    EXPECT_EQ(opener.returns.last(), qMakePair(1, 0));
}

// ---- member search ----------------------------------------------------------------------

struct Chosen : ChoiceCustomerDelegate {
    // Keeps the ids in call order, so a missing or repeated call shows in the list.
    void selectedOneCustomer(const QString& id) override { ids << id; }
    QStringList ids;
};

// Presents the search directly on the root screen, without an opening dialog. The delegate is a
// fixture member because the search is given its address.
class MemberSearchTest : public TablesTest {
protected:
    // The delegate and sheet style are set before presenting, so the search is complete when it
    // appears.
    Server_Choice_Customer* open()
    {
        search = new Server_Choice_Customer();
        search->setDelegate(&chosen);
        search->setModalPresentationStyle(kova::ViewController::FormSheet);
        root()->presentViewController(search, false);
        settle();
        return search;
    }
    // Replaces the whole text in one change and so causes one search, unlike typing through ui,
    // which causes one per character.
    void typeKey(const QString& text) { search->serCondition()->setText(text); }
    // Gives null when the table has no such cell, so callers first wait for the expected number of
    // rows.
    Server_Choice_Customer_Cell* cell(int r) const
    {
        return qobject_cast<Server_Choice_Customer_Cell*>(search->tvCustomer()->cellForRowAtIndexPath(kova::IndexPath::forRow(r, 0)));
    }
    Chosen chosen;
    QPointer<Server_Choice_Customer> search;
};

TEST_F(MemberSearchTest, EveryChangeSendsTheWholeTextAndTheListShowsTheLastAnswer)
{
    open();
    for (const QString& text : {QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("138")})
        typeKey(text);
    ASSERT_TRUE(answered(QStringLiteral("CXHY"), 3));
    QStringList filters;
    // The first section call takes what follows the opening tag, the second what stands before the
    // closing tag, leaving for example 13. The documents are read in the order received, so the
    // order of the searches is checked too.
    for (const QString& d : server->commandDocuments())
        if (d.contains(QStringLiteral("CMD=\"CXHY\"")))
            filters << d.section(QStringLiteral("<CustomerFilter>"), 1).section(QStringLiteral("</CustomerFilter>"), 0, 0);
    EXPECT_EQ(filters, (QStringList{"1", "13", "138"}));
    // Waits for the exact size, because the answers to 1 and 13 may already have filled the list.
    ASSERT_TRUE(spinUntil([&] { return search->arrayList().size() == 2; }));
    EXPECT_EQ(search->tvCustomer()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(cell(0)->lblName()->text(), QStringLiteral("刘洋"));
    EXPECT_EQ(cell(0)->lblMobile()->text(), QStringLiteral("13800138001"));
    EXPECT_EQ(cell(0)->lblSex()->text(), QStringLiteral("男"));
    EXPECT_EQ(cell(0)->lblType()->text(), QStringLiteral("金卡"));
    EXPECT_EQ(cell(0)->lblID()->text(), QStringLiteral("M0001"));
    // Clearing sends nothing and keeps the list.
    typeKey(QString());
    // Leaves time for an unwanted request before the count is compared with the three already
    // sent.
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CXHY")), 3);
    EXPECT_EQ(search->arrayList().size(), 2);
    // A member without a mobile number.
    typeKey(QStringLiteral("周杰"));
    ASSERT_TRUE(answered(QStringLiteral("CXHY"), 4));
    // The previous list had two rows, so a size of 1 shows that the new answer has replaced it.
    ASSERT_TRUE(spinUntil([&] { return search->arrayList().size() == 1; }));
    EXPECT_TRUE(cell(0)->lblMobile()->text().isEmpty());
    // Nothing found: an empty list.
    typeKey(QStringLiteral("无此人"));
    ASSERT_TRUE(answered(QStringLiteral("CXHY"), 5));
    ASSERT_TRUE(spinUntil([&] { return search->arrayList().isEmpty(); }));
    // Finding nobody is a valid answer and must not raise a message.
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
}

TEST_F(MemberSearchTest, AFailedAnswerKeepsThePreviousList)
{
    open();
    typeKey(QStringLiteral("VIP00"));
    ASSERT_TRUE(answered(QStringLiteral("CXHY"), 1));
    // Five rows are loaded first, so that keeping them can be told apart from an empty list.
    ASSERT_TRUE(spinUntil([&] { return search->arrayList().size() == 5; }));
    // From here on the simulator answers CXHY with a failure, while the earlier search was
    // answered normally.
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("CXHY");
    server->faults().soapReply = QStringLiteral("<Response Result=\"0\"><Msg>会员系统未启用</Msg></Response>");
    typeKey(QStringLiteral("VIP001"));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("会员系统未启用"));
    EXPECT_EQ(search->arrayList().size(), 5);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(top(), search.data());
    // A tap hands the id over and closes; back closes without a word.
    ASSERT_TRUE(ui.pickRow(QStringLiteral("tvCustomer"), kova::IndexPath::forRow(2, 0)));
    settle();
    EXPECT_EQ(chosen.ids, QStringList{QStringLiteral("M0003")});
    EXPECT_EQ(top(), root());
}

TEST_F(MemberSearchTest, DemoModeRefusesOnceAndSendsNothing)
{
    // Set before the search opens, so no change of the text can reach the server.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    open();
    for (const QString& text : {QStringLiteral("1"), QStringLiteral("13")})
        typeKey(text);
    ASSERT_TRUE(alertShown());
    // Two changes of the text must leave one alert on the screen, not a stack of them.
    EXPECT_EQ(kova::AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("当前为演示模式,不能发送请求!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), 0);
    EXPECT_TRUE(search->arrayList().isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    // Leaving with the back button must not call the delegate, not even with an empty id.
    EXPECT_TRUE(chosen.ids.isEmpty());
    EXPECT_EQ(top(), root());
}

} // namespace

namespace {

// Works on bare controllers that are never presented, so it needs neither a window nor the
// simulator.
TEST(TableDialogOrientations, AsEachScreenStands)
{
    struct Case {
        const char* what;
        // A function instead of a ready object, so each controller is built inside its own round
        // and deleted at the end of it.
        std::function<kova::ViewController*()> make;
        bool portrait, landscape;
    } cases[] = {
        {"open table", [] { return new Server_Open_Table(); }, false, true},
        {"open booked table", [] { return new Server_Open_Table_Booked(); }, true, true},
        {"member search", [] { return new Server_Choice_Customer(); }, false, true},
        {"table picker", [] { return new TableSelector(); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing presents this controller, so the test owns it and must delete it.
        std::unique_ptr<kova::ViewController> vc(c.make());
        EXPECT_EQ(vc->shouldAutorotateToInterfaceOrientation(kova::InterfaceOrientationPortrait), c.portrait);
        // Both landscape directions share one expected value; a screen that accepted just one of
        // them would fail here.
        EXPECT_EQ(vc->shouldAutorotateToInterfaceOrientation(kova::InterfaceOrientationLandscapeLeft), c.landscape);
        EXPECT_EQ(vc->shouldAutorotateToInterfaceOrientation(kova::InterfaceOrientationLandscapeRight), c.landscape);
    }
}

} // namespace
