// The function list inside the waiter main screen: its rows, the screens they open, closing a
// table and the refreshes after the table operations, against the simulator.
#include "TableOpsTestSupport.h"
#include "tables/panes/FunListView.h"
#include "tables/screens/ServerMainViewController.h"
#include "tables/screens/Server_Bill.h"
#include "tables/screens/Server_Change_Table.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/Server_Open_Table_Booked.h"
#include "tables/screens/Server_TransAccounts.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QLabel>
#include <QPointer>

using namespace kova::test;

namespace {

const QStringList kByName = {QStringLiteral("Server_AddOrder"), QStringLiteral("Server_Cancel_Order"), QStringLiteral("Server_Rush_Food"),
                             QStringLiteral("Server_Up_Food"),  QStringLiteral("Server_NewTempItem"),  QStringLiteral("Server_RVItem")};

// The list is a raw pointer into the main screen's object tree, so it is valid only while main
// lives; main itself is a QPointer and turns null if the screen is deleted.
class FunListViewTest : public TableOpsTest {
protected:
    // The current table is set before the main screen exists, so the screen starts with A02
    // already chosen.
    void SetUp() override
    {
        TableOpsTest::SetUp();
        setCurrent(QStringLiteral("A02"), QStringLiteral("大厅02"));
        main = new ServerMainViewController();
        root()->presentViewController(main, false);
        settle();
        // Let the appearance refresh run, so later refreshes are counted from here.
        advance(ServerMainViewController::AutoRefreshDelayMs);
        // Waiting here fixes the baseline of one CTCX; without it a late first refresh could be
        // mistaken for one caused by a row.
        EXPECT_TRUE(answered(QStringLiteral("CTCX"), 1));
        list = main->vFunList()->findChild<FunListView*>();
    }
    void TearDown() override
    {
        for (const QString& name : kByName)
            LauncherScreenFactory::unregisterScreen(name);
        TableOpsTest::TearDown();
    }
    // Screens of other subsystems stand in as plain screens that remember how they were asked for.
    void registerStandIns()
    {
        for (const QString& name : kByName)
            LauncherScreenFactory::registerScreen(name, [this, name](const LauncherScreenRequest& r) {
                made << qMakePair(name, r.inputs);
                auto* vc = new kova::ViewController();
                // A plain controller has no class name of its own to recognise, so the tests find
                // it by object name.
                vc->setObjectName(name);
                return vc;
            });
    }
    // Takes the section first, while IndexPath::forRow takes the row first; the arguments are
    // swapped here on purpose.
    bool tapRow(int section, int row) { return ui.pickRow(QStringLiteral("tvFunList"), kova::IndexPath::forRow(row, section)); }
    // A refresh started by the list runs after its pause.
    bool refreshedAgain(int n)
    {
        // The refresh is delayed, so time is moved past the pause before waiting. n is the total
        // since SetUp: the first refresh in a test is 2, the next 3.
        advance(ServerMainViewController::AutoRefreshDelayMs);
        return answered(QStringLiteral("CTCX"), n);
    }
    void back()
    {
        // Dismisses what the main screen presents.
        main->dismissViewControllerAnimated(false);
        settle();
    }
    QPointer<ServerMainViewController> main;
    FunListView* list = nullptr;
    QList<QPair<QString, QVariantMap>> made;
};

TEST_F(FunListViewTest, FourTitledSectionsOfOperations)
{
    // findChild gives null when the list is not in the main screen, and the next line would
    // dereference it.
    ASSERT_NE(list, nullptr);
    kova::TableView* t = list->tvFunList();
    const QList<QStringList> rows = {{"开台", "点菜", "退菜", "查账单"}, {"预定开台", "关台", "换台", "转账"}, {"催菜", "起菜"}, {"新建临时菜", "线上点餐"}};
    const QStringList headers = {"常用操作", "客位操作", "催起菜操作", "其他单操作"};
    ASSERT_EQ(t->numberOfSections(), 4);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(list->titleForHeaderInSection(t, s), headers[s]);
        // A wrong row count stops the test here, before cells are requested for paths that may not
        // exist.
        ASSERT_EQ(t->numberOfRowsInSection(s), rows[s].size());
        for (int r = 0; r < rows[s].size(); ++r) {
            // The list's own cell method is called directly, so the check does not depend on which
            // rows are scrolled into view.
            kova::TableViewCell* cell = list->cellForRowAtIndexPath(t, kova::IndexPath::forRow(r, s));
            EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("FunListViewCell"));
            EXPECT_EQ(cell->textLabel()->text(), rows[s][r]);
        }
    }
    EXPECT_FALSE(saveScreenshot(QStringLiteral("function_list")).isEmpty());
}

TEST_F(FunListViewTest, EveryRowOpensItsScreenTheWayItShould)
{
    registerStandIns();
    // Row 1 of section 1 is left out because it closes a table through an alert instead of opening
    // a screen. An expected request code of 1 belongs to the opening dialogs and 3 to changing
    // tables and transferring.
    struct Case {
        int section, row;
        QString screen; // class or object name of the top screen
        QSize sheet;    // empty: full screen
        int requestCode;
    } cases[] = {
        {0, 0, "Server_Open_Table", Server_Open_Table::SheetSize, 1},
        {0, 1, "Server_AddOrder", {}, 0},
        {0, 2, "Server_Cancel_Order", {}, 0},
        {0, 3, "Server_Bill", {}, 0},
        {1, 0, "Server_Open_Table_Booked", Server_Open_Table_Booked::SheetSize, 1},
        {1, 2, "Server_Change_Table", {400, 270}, 3},
        {1, 3, "Server_TransAccounts", {400, 270}, 3},
        {2, 0, "Server_Rush_Food", {}, 0},
        {2, 1, "Server_Up_Food", {}, 0},
        {3, 0, "Server_NewTempItem", {430, 460}, 0},
        {3, 1, "Server_RVItem", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        ASSERT_TRUE(tapRow(c.section, c.row));
        settle();
        kova::ViewController* shown = top();
        ASSERT_NE(shown, main.data());
        const QString name = QString::fromLatin1(shown->metaObject()->className());
        EXPECT_TRUE(name == c.screen || shown->objectName() == c.screen) << name.toStdString();
        if (c.sheet.isEmpty()) {
            EXPECT_NE(shown->modalPresentationStyle(), kova::ViewController::FormSheet);
        } else {
            EXPECT_EQ(shown->modalPresentationStyle(), kova::ViewController::FormSheet);
            // The size and position are read from the container below, so a missing one must end
            // the test first.
            ASSERT_NE(shown->presentationContainer(), nullptr);
            EXPECT_EQ(shown->presentationContainer()->size(), c.sheet);
            // Centred where the standard sheet stood.
            const QRect r = shown->presentationContainer()->geometry();
            // One pixel is allowed because QRect::center rounds down: a 400 wide sheet at x 312
            // spans 312 to 711 and gives 511, while half of a 1024 wide window is 512.
            EXPECT_LE(std::abs(r.center().x() - window->width() / 2), 1);
        }
        if (auto* b = qobject_cast<BaseViewController*>(shown)) {
            EXPECT_EQ(b->_requestCode(), c.requestCode);
        }
        if (c.section == 1 && c.row == 2) {
            settle();
            EXPECT_FALSE(saveScreenshot(QStringLiteral("change_table_from_list")).isEmpty());
        }
        back();
        // An alert raised by the screen just closed would otherwise remain over the list when the
        // next case taps its row.
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(0, false);
        settle();
    }
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(made.first().first, QStringLiteral("Server_AddOrder"));
    EXPECT_EQ(made.first().second.value(QStringLiteral("mode")).toInt(), 1);
}

TEST_F(FunListViewTest, ScreensOfLaterWorkThatAreNotThereAreLoggedAndNothingOpens)
{
    for (auto [section, row] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{2, 0}, std::pair{2, 1}, std::pair{3, 0}}) {
        SCOPED_TRACE(section * 10 + row);
        ASSERT_TRUE(tapRow(section, row));
        settle();
        EXPECT_EQ(top(), main.data());
    }
    EXPECT_TRUE(logs->contains(QStringLiteral("Server_AddOrder")));
    EXPECT_TRUE(logs->contains(QStringLiteral("not available")));
}

TEST_F(FunListViewTest, ClosingATableAsksThenSendsCTAndRefreshesAfterTheSuccess)
{
    // State 3 is a table in use; after a successful close the server holds 1.
    server->state().setTableState(QStringLiteral("A02"), 3);
    ASSERT_TRUE(tapRow(1, 1));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("确定要关台吗？"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("取消")));
    spinBriefly();
    // Declining the question must send nothing, and the next tap has to ask again.
    EXPECT_EQ(sent(QStringLiteral("CT")), 0);

    ASSERT_TRUE(tapRow(1, 1));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(answered(QStringLiteral("CT"), 1));
    EXPECT_TRUE(lastDocument(QStringLiteral("CT")).contains(QStringLiteral("<PointCode>A02</PointCode>")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("关台成功"));
    // The success alert carries ClosedTag while a refused close carries 0, which tells the two
    // answers apart when they are dismissed.
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), FunListView::ClosedTag);
    EXPECT_EQ(server->state().tableState(QStringLiteral("A02")), 1);
    spinBriefly();
    // The count is still the baseline: the refresh waits until the waiter dismisses the success
    // message.
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(refreshedAgain(2));
    EXPECT_EQ(localState(QStringLiteral("A02")), 1);
}

TEST_F(FunListViewTest, AFailedCloseShowsTheMessageAndRefreshesNothing)
{
    // A table in state 1 is not open, so the server refuses to close it.
    server->state().setTableState(QStringLiteral("A02"), 1);
    ASSERT_TRUE(tapRow(1, 1));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(answered(QStringLiteral("CT"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("台位[A02]未开台"));
    EXPECT_EQ(kova::AlertView::topAlert()->tag(), 0);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // Time is moved past the refresh delay so that a wrongly scheduled refresh would show up in
    // the count.
    advance(ServerMainViewController::AutoRefreshDelayMs);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 1);
}

TEST_F(FunListViewTest, DemoModeRefusesToCloseATable)
{
    // Switched after SetUp, whose refresh has already been counted. In demo mode the refusal takes
    // the place of the question, hence the single button.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    ASSERT_TRUE(tapRow(1, 1));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("当前为演示模式,不能发送请求!"));
    EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("确定")});
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CT")), 0);
}

TEST_F(FunListViewTest, ChangeTableClosingRefreshesWhateverTheOutcome)
{
    server->state().setTableState(QStringLiteral("A02"), 3);
    server->state().setTableState(QStringLiteral("A04"), 1);
    // Left with its back button.
    ASSERT_TRUE(tapRow(1, 2));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    // Leaving without a change still refreshes, so the successful change below is refresh 3.
    ASSERT_TRUE(refreshedAgain(2));
    // Done: the new states come from the server.
    ASSERT_TRUE(tapRow(1, 2));
    ASSERT_TRUE(ui.type(QStringLiteral("edtDestPointCode"), QStringLiteral("A04")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOk")));
    ASSERT_TRUE(answered(QStringLiteral("HT"), 1));
    EXPECT_TRUE(dismissAnswer());
    ASSERT_TRUE(refreshedAgain(3));
    EXPECT_EQ(localState(QStringLiteral("A04")), 3);
    // Compared with the simulator's own value, so the test does not fix which state the vacated
    // table gets.
    EXPECT_EQ(localState(QStringLiteral("A02")), server->state().tableState(QStringLiteral("A02")));
    // Moving the guests to A04 does not move the terminal's current table.
    EXPECT_EQ(sys()->r_PointCode(), QStringLiteral("A02"));
}

TEST_F(FunListViewTest, OpeningATableRefreshesThenOpensTheDishScreen)
{
    registerStandIns();
    server->state().setTableState(QStringLiteral("A04"), 1);
    // Back: nothing.
    ASSERT_TRUE(tapRow(0, 0));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    // The delay is passed before counting, since an unwanted refresh would not be sent earlier.
    advance(ServerMainViewController::AutoRefreshDelayMs);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 1);
    EXPECT_TRUE(made.isEmpty());

    ASSERT_TRUE(tapRow(0, 0));
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), QStringLiteral("A04")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("3")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    EXPECT_TRUE(dismissAnswer());
    // The dish screen is requested once the answer is dismissed, before the refresh delay has
    // passed.
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().first, QStringLiteral("Server_AddOrder"));
    EXPECT_EQ(made.first().second.value(QStringLiteral("mode")).toInt(), 1);
    EXPECT_EQ(top()->objectName(), QStringLiteral("Server_AddOrder"));
    // The delayed refresh still runs although the dish screen now covers the main screen.
    ASSERT_TRUE(refreshedAgain(2));
}

TEST_F(FunListViewTest, OnlineOrdersNeedBothReservationTables)
{
    registerStandIns();
    EXPECT_TRUE(list->haveDiscountInfo(QStringLiteral("Online_RV")));
    // Joined into a query text, this argument would make its condition true; taken as a plain name
    // it matches no table.
    EXPECT_FALSE(list->haveDiscountInfo(QStringLiteral("Online_RV' or '1'='1")));
    // Online_RV stays in place, so the refusal shows that one of the two tables is not enough.
    sys()->getDataHelper()->execSql(QStringLiteral("drop table Online_RVItem"));
    ASSERT_TRUE(tapRow(3, 1));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提 示"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("未找到菜品档案,请您先更新菜品档案后操作!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), main.data());
}

} // namespace
