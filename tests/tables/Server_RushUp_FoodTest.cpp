// Rushing and calling up dishes against the simulator: marks by dish code, select-all, the
// command's items, closing after a success.
#include "BillScreensTestSupport.h"
#include "tables/cells/Server_RushUp_Food_Cell.h"
#include "tables/screens/Server_RushUp_Food.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace kova::test;

namespace {

// Tests one screen in its two kinds, rushing and calling up dishes, by running each test once per
// kind. The parameter picks the command, texts and simulator column to expect, so the test bodies
// stay the same. A test first prepares a bill for the current table, then openAndFetch() presents
// the screen and waits for the bill. It then marks rows by tapping their buttons, sends with btnOk
// and compares the command's document with the state at the simulator. Marks are kept as a list of
// dish codes in arrayList(), while marks() reads what the rows show, so the two can be checked
// against each other.
class RushUpFoodTest : public BillScreensTest, public ::testing::WithParamInterface<Server_RushUp_Food::Kind> {
protected:
    Server_RushUp_Food::Kind kind() const { return GetParam(); }
    // The command the simulator should receive: CC for rushing, QC for calling up.
    QString command() const { return kind() == Server_RushUp_Food::RushFood ? QStringLiteral("CC") : QStringLiteral("QC"); }
    Server_RushUp_Food* openAndFetch()
    {
        // The count is taken before the screen opens, since preparing the bill may already have
        // used the same command.
        const int before = exchanges(QStringLiteral("CXZD"));
        // Made by name, as the function list and the waiter panel make it.
        kova::ViewController* made = LauncherScreenFactory::make(Server_RushUp_Food::screenName(kind()));
        screen = qobject_cast<Server_RushUp_Food*>(made);
        EXPECT_NE(screen.data(), nullptr);
        // EXPECT doesn't leave the function, so a failed cast has to return here before the screen
        // is used.
        if (!screen)
            return nullptr;
        EXPECT_EQ(screen->kind(), kind());
        show(screen.data());
        // The rows come from the bill's reply; cell() and mark() are of use only after this
        // exchange.
        EXPECT_TRUE(exchanged(QStringLiteral("CXZD"), before + 1));
        settle();
        return screen;
    }
    Server_RushUp_Food_Cell* cell(int row) const
    {
        return qobject_cast<Server_RushUp_Food_Cell*>(screen->tvfoodList()->cellForRowAtIndexPath(kova::IndexPath::forRow(row, 0)));
    }
    // Taps the row's own button, as a waiter would. It gives false when there is no cell for the
    // row, so ASSERT_TRUE stops the test there.
    bool mark(int row) { return cell(row) && ui.tapWidget(cell(row)->btnSelected()); }
    // Reads the check state row by row from the cells, not from the list of codes. Needs a cell
    // for every row of the list.
    QList<bool> marks() const
    {
        QList<bool> m;
        for (int r = 0; r < screen->foodList().size(); ++r)
            m << cell(r)->btnSelected()->isChecked();
        return m;
    }
    // Kitchen state of the dish's lines at the simulator.
    int rushes(const QString& table, const QString& code) const
    {
        // The highest count among the dish's lines on the open bill, and 0 if it has none.
        return server->state()
            .scalar(QStringLiteral("select coalesce(max(rush_count), 0) from bill_lines where bill_no = '%1' and code = '%2'")
                        .arg(server->state().openBillNo(table), code))
            .toInt();
    }
    int calledUp(const QString& table, const QString& code) const
    {
        // The lowest value among the lines, so the dish counts as called up only when all its
        // lines are: values 1 and 0 give 0.
        return server->state()
            .scalar(QStringLiteral("select coalesce(min(called_up), 0) from bill_lines where bill_no = '%1' and code = '%2'")
                        .arg(server->state().openBillNo(table), code))
            .toInt();
    }
    // Puts both kinds into one question: did the command reach this dish on this table's bill?
    bool touched(const QString& table, const QString& code) const
    {
        return kind() == Server_RushUp_Food::RushFood ? rushes(table, code) > 0 : calledUp(table, code) > 0;
    }

    // The screen closes itself after a success, and the QPointer then turns null if it is deleted.
    QPointer<Server_RushUp_Food> screen;
};

TEST_P(RushUpFoodTest, MarksBelongToDishCodesAndOnlyTheChosenCodesAreSent)
{
    // Four dishes with different codes, so each row has its own mark here.
    openWithOrder(QStringLiteral("A01"), {{"100101", "1"}, {"100102", "2"}, {"100103", "1"}, {"100106", "1"}});
    openAndFetch();
    const QString title = kind() == Server_RushUp_Food::RushFood ? QStringLiteral("催菜 <A01-大厅01>") : QStringLiteral("起菜 <A01-大厅01>");
    EXPECT_EQ(screen->naItemTitle()->text(), title);
    ASSERT_EQ(screen->foodList().size(), 4);
    EXPECT_EQ(screen->tmpCount(), 4);
    EXPECT_EQ(cell(1)->lblName()->text(), QStringLiteral("西湖醋鱼"));
    EXPECT_EQ(cell(1)->lblPrice()->text(), QStringLiteral("68.00"));
    EXPECT_EQ(cell(1)->lblCount()->text(), QStringLiteral("2"));
    // The amount is price times count: 68.00 times 2 gives 136.00.
    EXPECT_EQ(cell(1)->lblAlMoney()->text(), QStringLiteral("136.00"));
    EXPECT_EQ(cell(1)->btnSelected()->text(), QStringLiteral("100102"));

    // Row 2 is marked before row 0 on purpose: the codes are kept in the order of marking, while
    // the rows show their marks in bill order.
    ASSERT_TRUE(mark(2));
    ASSERT_TRUE(mark(0));
    EXPECT_EQ(screen->arrayList(), (QStringList{QStringLiteral("100103"), QStringLiteral("100101")}));
    EXPECT_EQ(marks(), (QList<bool>{true, false, true, false}));
    // A second tap on a marked row takes its code out again and leaves the others.
    ASSERT_TRUE(mark(2));
    EXPECT_EQ(screen->arrayList(), QStringList{QStringLiteral("100101")});
    ASSERT_TRUE(mark(3));
    settle();
    EXPECT_FALSE(saveScreenshot(kind() == Server_RushUp_Food::RushFood ? QStringLiteral("rush_food") : QStringLiteral("up_food")).isEmpty());

    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(command(), 1));
    const QString doc = lastDocument(command());
    EXPECT_TRUE(doc.contains(QStringLiteral("<PointCode>A01</PointCode>"))) << doc.toStdString();
    // The items follow arrayList(): 100101 stayed from before and 100106 was added last. The
    // unmarked 100103 must not appear.
    EXPECT_TRUE(doc.contains(QStringLiteral("<ItemList><Item Code=\"100101\"/><Item Code=\"100106\"/></ItemList>"))) << doc.toStdString();
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(ui.alertMessage(), kind() == Server_RushUp_Food::RushFood ? QStringLiteral("催菜成功") : QStringLiteral("起菜成功"));
    // Tag 1 goes with the success message; a failed answer carries -1 in the test below.
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), 1);
    for (const char* code : {"100101", "100106"})
        EXPECT_TRUE(touched(QStringLiteral("A01"), QLatin1String(code))) << code;
    // The other dishes on the same bill must be untouched at the simulator as well.
    for (const char* code : {"100102", "100103"})
        EXPECT_FALSE(touched(QStringLiteral("A01"), QLatin1String(code))) << code;
    // The screen stays until the message is answered, and only then returns to the root.
    EXPECT_EQ(top(), screen.data());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), root());
}

TEST_P(RushUpFoodTest, SelectAllAppendsOnlyTheMissingCodesAndTwoLinesShareOneMark)
{
    // Same code, two lines: one ordered plainly, one given free of charge in another order.
    sys()->w_PointCode(QStringLiteral("A04")); // a free table: the simulator has no bill for it
    // Five lines with three different codes: 100101 stands in rows 0 and 2, and row 3 has no code.
    answerBillWith(QStringLiteral("<Item Code=\"100101\" Name=\"东坡肉\" Count=\"1\" CSQty=\"0\" ProfMode=\"\"/>"
                                  "<Item Code=\"100102\" Name=\"西湖醋鱼\" Count=\"1\" CSQty=\"0\"/>"
                                  "<Item Code=\"100101\" Name=\"东坡肉\" Count=\"1\" CSQty=\"0\" ProfMode=\"赠送\"/>"
                                  "<Item Name=\"无编码菜\" Count=\"1\"/>"
                                  "<Item Code=\"100103\" Name=\"龙井虾仁\" Count=\"1\" CSQty=\"0\"/>"));
    openAndFetch();
    ASSERT_EQ(screen->foodList().size(), 5);
    // Counts the different codes, not the lines: the second 100101 and the line without a code are
    // left out.
    EXPECT_EQ(screen->tmpCount(), 3);
    EXPECT_EQ(cell(2)->lblProfMode()->text(), QStringLiteral("赠送"));
    // The line without a code can be neither marked nor sent.
    EXPECT_FALSE(cell(3)->btnSelected()->isEnabled());
    EXPECT_TRUE(cell(3)->btnSelected()->text().isEmpty());
    EXPECT_EQ(cell(3)->lblUnitName()->text(), QString());

    // Tapping row 2 marks row 0 too, because both carry 100101.
    ASSERT_TRUE(mark(2));
    EXPECT_EQ(marks(), (QList<bool>{true, false, true, false, false}));
    ASSERT_TRUE(mark(4));
    EXPECT_FALSE(screen->btnSelected()->isChecked());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelected")));
    EXPECT_TRUE(screen->btnSelected()->isChecked());
    // The two codes already marked keep their places and the missing 100102 goes to the end;
    // 100101 isn't entered a second time.
    EXPECT_EQ(screen->arrayList(), (QStringList{QStringLiteral("100101"), QStringLiteral("100103"), QStringLiteral("100102")}));
    // Row 3 stays unmarked even with select-all, as it has no code to enter.
    EXPECT_EQ(marks(), (QList<bool>{true, true, true, false, true}));
    // Unmarking one dish turns select-all off; marking it again turns it on.
    ASSERT_TRUE(mark(0));
    EXPECT_FALSE(screen->btnSelected()->isChecked());
    EXPECT_EQ(marks(), (QList<bool>{false, true, false, false, true}));
    // Marks through the other line of the same dish. With 100101 back, all three codes are present
    // and select-all is on again.
    ASSERT_TRUE(mark(2));
    EXPECT_TRUE(screen->btnSelected()->isChecked());
    // With everything marked, the same button clears the list.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelected")));
    EXPECT_TRUE(screen->arrayList().isEmpty());
    EXPECT_EQ(marks(), (QList<bool>{false, false, false, false, false}));
    // Nothing marked: nothing sent.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    spinBriefly();
    EXPECT_EQ(sent(command()), 0);
    // A failed answer keeps the marks and the screen.
    answerNormally();
    ASSERT_TRUE(mark(0));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(command(), 1));
    // Row 0 shares its code with row 2, yet one item is sent. The space after Item keeps the
    // enclosing ItemList from being counted.
    EXPECT_EQ(lastDocument(command()).count(QStringLiteral("<Item ")), 1);
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("台位[A04]没有未结账单"));
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), -1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), screen.data());
    // The mark is still there after the failure, so the waiter can send again without choosing
    // anew.
    EXPECT_EQ(screen->arrayList(), QStringList{QStringLiteral("100101")});
}

TEST_P(RushUpFoodTest, DemoModeRefusesTheBillAndSendsNothing)
{
    sys()->setLoginMode(KOVASystem::LoginDemo);
    sys()->w_PointCode(QStringLiteral("A02"));
    // Made directly instead of through openAndFetch(), which waits for a bill exchange that never
    // takes place in demo mode.
    screen = static_cast<Server_RushUp_Food*>(show(new Server_RushUp_Food(kind())));
    ASSERT_NO_FATAL_FAILURE(answerNotice(QStringLiteral("当前为演示模式,不能发送请求!")));
    EXPECT_TRUE(screen->foodList().isEmpty());
    // With an empty list there is nothing to select, so the confirmation after it has nothing to
    // send.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelected")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    spinBriefly();
    // Looks at all requests and not just this command, so the bill fetch is covered too.
    EXPECT_EQ(server->soapRequests(), 0);
}

// Runs each TEST_P above once per kind.
INSTANTIATE_TEST_SUITE_P(Kinds, RushUpFoodTest, ::testing::Values(Server_RushUp_Food::RushFood, Server_RushUp_Food::UpFood),
                         [](const ::testing::TestParamInfo<Server_RushUp_Food::Kind>& info) {
                             // The returned text becomes part of the test's name, so it has to
                             // differ between the kinds and be free of spaces.
                             return info.param == Server_RushUp_Food::RushFood ? std::string("Rush") : std::string("Up");
                         });

} // namespace
