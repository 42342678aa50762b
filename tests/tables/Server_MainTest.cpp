// The template menu's waiter panel against the simulator, and the table list view and early
// main screen as components.
#include "TablesTestSupport.h"
#include "tables/TablesScreens.h"
#include "tables/cells/PointView_Cell.h"
#include "tables/models/Server_RVTips.h"
#include "tables/panes/PointView.h"
#include "tables/screens/ServerMain.h"
#include "tables/screens/Server_Cancel_Order.h"
#include "tables/screens/Server_Main.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/Server_Open_Table_Booked.h"
#include "tables/screens/Server_RushUp_Food.h"
#include "update/DB_Update.h"
#include "update/Server_Update.h"
#include "ui/base/LauncherScreenFactory.h"
#include "platform/ImageButton.h"
#include "platform/ScrollView.h"
#include "platform/TabBar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace kova::test;

namespace {

// Stands for a screen of a later layer; remembers how it was asked for.
class StandIn : public BaseViewController {
public:
    explicit StandIn(const QString& name) : name(name) {}
    QString name;
};

class ServerPanelTest : public TablesTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the registration below and the tests build on its
        // root controller, simulator and system object.
        TablesTest::SetUp();
        TablesScreens::registerScreens();
        for (const char* name : {"Server_Change_PeopQty", "Server_TransAccounts", "Server_Change_Table", "Server_Bill",
                                 "Server_AddOrder", "Server_NewTempItem", "Server_RVItem", "Settings", "About"}) {
            const QString n = QString::fromLatin1(name);
            // The factory function keeps its own copy of n, because the loop variable is gone by
            // the time a button is tapped. It also holds this, so it must not outlive the fixture.
            LauncherScreenFactory::registerScreen(n, [this, n](const LauncherScreenRequest& r) {
                asked << qMakePair(n, r);
                return new StandIn(n);
            });
        }
    }
    void TearDown() override
    {
        for (const QString& n : LauncherScreenFactory::registeredNames())
            LauncherScreenFactory::unregisterScreen(n);
        // The base is torn down last, in the reverse order of SetUp.
        TablesTest::TearDown();
    }
    // Makes the panel by name through the factory and presents it without animation. Login mode,
    // current table and chime setting have to be set before the call if the test wants the panel
    // to start with them.
    Server_Main* open()
    {
        kova::ViewController* made = LauncherScreenFactory::make(QStringLiteral("Server_Main"));
        panel = qobject_cast<Server_Main*>(made);
        // EXPECT rather than ASSERT, because ASSERT_* needs a function returning void and this one
        // returns the panel.
        EXPECT_NE(panel.data(), nullptr);
        root()->presentViewController(panel, false);
        settle();
        return panel;
    }
    // Gives the size of the container a screen is presented in, which for a sheet is the sheet's
    // size. A null controller or one without a container gives an invalid QSize, which equals none
    // of the sheet sizes in the table.
    QSize sheetSize(kova::ViewController* vc) const
    {
        QWidget* c = vc ? vc->presentationContainer() : nullptr;
        return c ? c->size() : QSize();
    }
    // Closes whatever the panel has presented, by asking the panel as its presenter; the panel
    // itself stays open.
    void back()
    {
        panel->dismissViewControllerAnimated(false);
        settle();
    }

    // A QPointer turns null when the panel is destroyed, so a test that dismisses it and opens
    // another doesn't keep a stale pointer.
    QPointer<Server_Main> panel;
    QList<QPair<QString, LauncherScreenRequest>> asked;
};

TEST_F(ServerPanelTest, TheUserButtonShowsTheWaiterOrTheDemoAndThePollRunsWithTheChime)
{
    // The chime is off before the panel opens, which is why tip() is expected to be null below: no
    // poll object exists in that case.
    sys()->w_OnlineOrderVoice(false);
    sys()->w_PointCode(QStringLiteral("B02"));
    sys()->w_PointName(QStringLiteral("芙蓉厅"));
    open();
    // Code and name are joined by two spaces.
    EXPECT_EQ(panel->lblCurrentTable()->text(), QStringLiteral("B02  芙蓉厅"));
    EXPECT_EQ(panel->btnUser()->text(), QStringLiteral("李明"));
    EXPECT_FALSE(panel->btnUser()->isChecked());
    EXPECT_FALSE(panel->lblDemo()->isVisible());
    EXPECT_EQ(panel->tip(), nullptr);
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("server_main")).isEmpty());
    // The first panel has to leave the root before a second can be presented there with other
    // settings.
    root()->dismissViewControllerAnimated(false);
    settle();

    // Login mode and chime are both changed before the second open(), so the new panel starts with
    // them.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    sys()->w_OnlineOrderVoice(true);
    open();
    EXPECT_TRUE(panel->btnUser()->isChecked());
    // The caption for demo mode is left open here; it just must not be the waiter's name.
    EXPECT_NE(panel->btnUser()->text(), QStringLiteral("李明"));
    EXPECT_TRUE(panel->lblDemo()->isVisible());
    ASSERT_NE(panel->tip(), nullptr);
    // Demo mode doesn't hold back the poll object: the chime setting alone makes the difference
    // between the two halves of this test.
    EXPECT_TRUE(panel->tip()->isRunning());
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("server_main_demo")).isEmpty());
}

TEST_F(ServerPanelTest, EveryButtonOpensItsScreenWithItsSheet)
{
    sys()->w_PointCode(QStringLiteral("A02"));
    sys()->w_PointName(QStringLiteral("大厅02"));
    // One row per button: what it opens, in which size, and what the request carries. The sheet
    // also decides the style check, and rows run in order on the same panel, so each must leave it
    // on top again.
    const struct Case {
        const char* button;
        const char* screen; // the stand-in's name, or the class made here
        QSize sheet;        // empty: full screen
        int requestCode;
        bool reportsHere;
    } cases[] = {
        {"btnOpentable", "Server_Open_Table", {500, 420}, 1, true},
        {"btnOpenTableBook", "Server_Open_Table_Booked", {500, 420}, 1, true},
        {"btnChangePeopQty", "Server_Change_PeopQty", {400, 260}, 0, false},
        {"btnTransAccounts", "Server_TransAccounts", {400, 270}, 0, false},
        {"btnChangeTable", "Server_Change_Table", {400, 270}, 0, false},
        {"btnAddOrder", "Server_AddOrder", {}, 0, false},
        {"btnRushFood", "Server_Rush_Food", {}, 0, false},
        {"btnUpFood", "Server_Up_Food", {}, 0, false},
        {"btnQueryBill", "Server_Bill", {}, 0, false},
        {"btnCancelOrder", "Server_Cancel_Order", {}, 0, false},
        {"btnNewTempItem", "Server_NewTempItem", {430, 460}, 0, false},
        {"btnRVItem", "Server_RVItem", {}, 0, false},
        {"btnSettings", "Settings", {}, 0, false},
        {"btnAbout", "About", {540, 350}, 0, false},
        {"btnDBRefresh", "Server_Update", {480, 540}, 0, false},
        {"btnDBUpdate", "DB_Update", {540, 360}, 2, true},
    };
    sys()->setLoginMode(KOVASystem::LoginDemo); // the screens' own fetches refuse quietly enough
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Emptied for each row, so that a size of 1 below means exactly one request from this tap.
        asked.clear();
        ASSERT_TRUE(ui.tap(QString::fromLatin1(c.button)));
        settle();
        // A real screen may raise a notice as soon as it appears, for example when its fetch is
        // refused in demo mode. The notices are closed here so they don't cover the next tap.
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(0, false);
        settle();
        kova::ViewController* shown = top();
        // Stops the test if nothing was opened, since the checks below would otherwise examine the
        // panel itself.
        ASSERT_NE(shown, panel.data());
        const QString name = QString::fromLatin1(c.screen);
        // StandIn has no Q_OBJECT macro, so qobject_cast can't single it out; dynamic_cast works
        // on the C++ type. Real screens fall through to the else branch.
        if (auto* stand = dynamic_cast<StandIn*>(shown)) {
            EXPECT_EQ(stand->name, name);
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].second.requestCode, c.requestCode);
            EXPECT_EQ(asked[0].second.controllerReturnDelegate != nullptr, c.reportsHere);
            // Adding dishes is the one case with an input to check: mode has to arrive as 1.
            if (name == QLatin1String("Server_AddOrder")) {
                EXPECT_EQ(asked[0].second.inputs.value(QStringLiteral("mode")).toInt(), 1);
            }
        } else {
            auto* base = qobject_cast<BaseViewController*>(shown);
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->_requestCode(), c.requestCode);
            // Rushing and calling up share one class, so the cast alone can't tell them apart. The
            // screen name derived from kind() must match too; the other screens are recognised by
            // class.
            const bool isNamed = (name == QLatin1String("Server_Open_Table") && qobject_cast<Server_Open_Table*>(shown))
                                 || (name == QLatin1String("Server_Open_Table_Booked") && qobject_cast<Server_Open_Table_Booked*>(shown))
                                 || (name == QLatin1String("Server_Cancel_Order") && qobject_cast<Server_Cancel_Order*>(shown))
                                 || (name == QLatin1String("Server_Update") && qobject_cast<Server_Update*>(shown))
                                 || (name == QLatin1String("DB_Update") && qobject_cast<DB_Update*>(shown))
                                 || (qobject_cast<Server_RushUp_Food*>(shown)
                                     && Server_RushUp_Food::screenName(qobject_cast<Server_RushUp_Food*>(shown)->kind()) == name);
            EXPECT_TRUE(isNamed) << shown->metaObject()->className();
        }
        // A row written with {} holds a default QSize of -1 by -1, which counts as empty and
        // therefore means full screen. {500, 420} goes to the size comparison instead.
        if (c.sheet.isEmpty())
            EXPECT_EQ(shown->modalPresentationStyle(), kova::ViewController::FullScreen);
        else
            EXPECT_EQ(sheetSize(shown), c.sheet);
        back();
        // The next row taps a button of the panel, so the loop can't go on with another screen on
        // top.
        ASSERT_EQ(top(), panel.data());
    }
}

TEST_F(ServerPanelTest, PrintingAsksFirstAndDemoModeRefuses)
{
    sys()->w_PointCode(QStringLiteral("A02"));
    open();
    // Taps the print button and checks the question, leaving it open for the caller to answer. It
    // is used three times: to decline, to confirm and to confirm in demo mode.
    const auto ask = [&] {
        ASSERT_TRUE(ui.tap(QStringLiteral("btnPrintBill")));
        ASSERT_TRUE(alertShown());
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
        EXPECT_EQ(ui.alertMessage(), QStringLiteral("打印账单"));
        EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("确定"), QStringLiteral("返回")}));
    };
    ask();
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("返回")));
    spinBriefly();
    // Declining must not send the print command; the wait before it gives a wrongly sent request
    // time to arrive.
    EXPECT_EQ(sent(QStringLiteral("DYDC")), 0);
    ask();
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(answered(QStringLiteral("DYDC"), 1));
    EXPECT_TRUE(lastDocument(QStringLiteral("DYDC")).contains(QStringLiteral("<PointCode>A02</PointCode>")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("账单已发送到打印机"));
    // The success message alone wouldn't prove a print, so the simulator's job table is checked as
    // well.
    EXPECT_EQ(server->state().scalar(QStringLiteral("select count(*) from print_jobs")).toInt(), 1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));

    // The mode changes while the panel is open. The question still comes as before, and the
    // refusal follows the confirmation, so the mode is looked at when sending.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    ask();
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("当前为演示模式,不能发送请求!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    spinBriefly();
    // Still the one command and the one job from the confirmed print above.
    EXPECT_EQ(sent(QStringLiteral("DYDC")), 1);
    EXPECT_EQ(server->state().scalar(QStringLiteral("select count(*) from print_jobs")).toInt(), 1);
}

TEST_F(ServerPanelTest, ClosingTheCurrentTableAsksAndFreesItAtTheServer)
{
    // State 3 is a table in use. Without this starting point the check after closing would pass
    // for a table that was never occupied.
    ASSERT_EQ(server->state().tableState(QStringLiteral("A02")), 3);
    sys()->w_PointCode(QStringLiteral("A02"));
    open();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnCloseTabel")));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("确定要关台吗？"));
    // Here the cancelling button comes first, the other way round from the print question.
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("取消")));
    spinBriefly();
    // Cancelling leaves the table alone: no CT command has gone out.
    EXPECT_EQ(sent(QStringLiteral("CT")), 0);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnCloseTabel")));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(answered(QStringLiteral("CT"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    // Checks that the table left state 3, without fixing which state the simulator gives it.
    EXPECT_NE(server->state().tableState(QStringLiteral("A02")), 3);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));

    sys()->setLoginMode(KOVASystem::LoginDemo);
    // A02 is closed by now, so the demo half needs another table in use. Setting it with the panel
    // open shows that the current table isn't fixed when the panel is made.
    sys()->w_PointCode(QStringLiteral("A03"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnCloseTabel")));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // The refusal is there right after the answer, with no waitAlert(), because no exchange with
    // the server comes before it.
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("当前为演示模式,不能发送请求!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CT")), 1);
    EXPECT_EQ(server->state().tableState(QStringLiteral("A03")), 3);
}

TEST_F(ServerPanelTest, OpeningATableOpensTheDishScreenAfterTheDialogClosed)
{
    open();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpentable")));
    ASSERT_NE(qobject_cast<Server_Open_Table*>(top()), nullptr);
    // Leaving the dialog without opening a table must not lead on to the dish screen.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    EXPECT_EQ(top(), panel.data());
    EXPECT_TRUE(asked.isEmpty());

    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpentable")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtTableCode"), QStringLiteral("A04")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("3")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    ASSERT_TRUE(waitAlert());
    // The table is open at the server, but the success message is still up. The dish screen has to
    // wait until that is answered and the dialog has gone.
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    // The opened table became the current one, and the panel's label followed without the panel
    // being opened again.
    EXPECT_EQ(sys()->r_PointCode(), QStringLiteral("A04"));
    EXPECT_EQ(panel->lblCurrentTable()->text(), QStringLiteral("A04  大厅04"));
    EXPECT_EQ(server->state().tableState(QStringLiteral("A04")), 3);
    // One request, not two: the return from the dialog may start the dish screen just once.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].first, QStringLiteral("Server_AddOrder"));
    EXPECT_EQ(asked[0].second.inputs.value(QStringLiteral("mode")).toInt(), 1);
    auto* dish = dynamic_cast<StandIn*>(top());
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->modalPresentationStyle(), kova::ViewController::FullScreen);
    // The database update's end always reopens the files and checks the version.
    panel->controllerReturn(Server_Main::RequestDBUpdate, 0, {});
    EXPECT_NE(sys()->getDataHelper(), nullptr);
}

TEST_F(ServerPanelTest, TheTableStatesButtonShowsTheTableListAndTheSkinsStripSlides)
{
    open();
    // The list is created on the first tap, not together with the panel.
    EXPECT_EQ(panel->pointView(), nullptr);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnTabelState")));
    PointView* list = panel->pointView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), panel->pointViewContainer());
    // The list fills its container from the container's own origin.
    EXPECT_EQ(list->geometry(), QRect(QPoint(0, 0), panel->pointViewContainer()->size()));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("server_main_tables")).isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnTabelState")));
    // A second tap keeps the same list object instead of stacking another on top.
    EXPECT_EQ(panel->pointView(), list);

    panel->initSkins();
    EXPECT_EQ(panel->scrollViewSkins()->contentSize().width(), 1080);
    // Skin buttons are found by object name, counted from 1, and carry the same number as their
    // tag.
    for (int i = 1; i <= Server_Main::SkinCount; ++i) {
        auto* skin = panel->scrollViewSkins()->findChild<QPushButton*>(QStringLiteral("btnSkin%1").arg(i));
        ASSERT_NE(skin, nullptr) << i;
        EXPECT_EQ(skin->property("tag").toInt(), i);
        EXPECT_EQ(skin->size(), QSize(155, 110));
    }
    EXPECT_FALSE(panel->viewSkins()->isVisible());
    // Remembered to show that the strip moves vertically only.
    const int x = panel->scrollViewSkins()->x();
    // The first call shows the surrounding view at once, while the strip waits at 748 and then
    // slides up 130 to 618. The second call slides it back, and the view is hidden once that has
    // ended.
    panel->btnShowOrHideSkines();
    EXPECT_TRUE(panel->viewSkins()->isVisible());
    EXPECT_EQ(panel->scrollViewSkins()->y(), 748); // not before the delay
    advance(300);
    settle();
    EXPECT_EQ(panel->scrollViewSkins()->y(), 618);
    EXPECT_EQ(panel->scrollViewSkins()->x(), x);
    panel->btnShowOrHideSkines();
    advance(300);
    settle();
    EXPECT_FALSE(panel->viewSkins()->isVisible());
    EXPECT_EQ(panel->scrollViewSkins()->y(), 748);
}

class PointViewTest : public TablesTest {};

TEST_F(PointViewTest, ListsEveryTableWithItsStateAndNarrowsByTheStateTabs)
{
    // The holder is a child of the root's view and the list a child of the holder, so Qt's parent
    // ownership deletes both.
    auto* holder = new QWidget(root()->view());
    holder->setGeometry(0, 0, 400, 600);
    auto* list = new PointView(holder);
    list->setGeometry(0, 0, 400, 600);
    holder->show();
    list->show();
    settle();
    EXPECT_EQ(list->kvSystem(), sys());
    EXPECT_EQ(list->rowCount(), localCount());
    // Badges by position: all, free, in use, being cleaned, booked, paying.
    const int states[] = {0, 1, 3, 2, 4, 5};
    for (int i = 0; i < 6; ++i) {
        // Entry 0 means no filter and counts all tables. The tabs don't follow the numeric order
        // of the states: for i = 2 the state is 3, so that badge must equal the rows with
        // iCurrStateFlg = 3.
        const int n = states[i] ? localCount(QStringLiteral("iCurrStateFlg = %1").arg(states[i])) : localCount();
        // A state without tables shows no badge rather than a 0.
        EXPECT_EQ(list->tabBar()->itemAt(i)->badgeValue(), n ? QString::number(n) : QString()) << i;
    }
    auto* first = qobject_cast<PointView_Cell*>(list->tabPoint()->cellForRowAtIndexPath(kova::IndexPath::forRow(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lblPointName()->text(), QStringLiteral("A01-大厅01"));
    EXPECT_EQ(first->cPointCode, QStringLiteral("A01"));
    EXPECT_FALSE(first->lblAreaName()->text().isEmpty());
    // The caption is compared with the label of the state in the local database, so the test
    // doesn't depend on A01 having a particular state.
    EXPECT_EQ(first->btnState()->text(), TableState::label(localState(QStringLiteral("A01"))));
    EXPECT_FALSE(saveScreenshot(QStringLiteral("point_view")).isEmpty());

    // Tab 2 stands for state 3, as in the array above.
    ASSERT_TRUE(ui.tapWidget(list->tabBar()->buttonFor(list->tabBar()->itemAt(2)))); // in use
    settle();
    EXPECT_EQ(list->rowCount(), localCount(QStringLiteral("iCurrStateFlg = 3")));
    auto* inUse = qobject_cast<PointView_Cell*>(list->tabPoint()->cellForRowAtIndexPath(kova::IndexPath::forRow(0, 0)));
    ASSERT_NE(inUse, nullptr);
    // Equal row counts could hide a wrong selection, so the first row's own state is looked up
    // too.
    EXPECT_EQ(localState(inUse->cPointCode), 3);
    // A tap only flips the row.
    const QString current = sys()->r_PointCode();
    // Cleared so that last() below can only be a transition caused by the tap.
    transitions.clear();
    ASSERT_TRUE(list->tabPoint()->tapRowAtIndexPath(kova::IndexPath::forRow(0, 0)));
    ASSERT_FALSE(transitions.isEmpty());
    EXPECT_EQ(transitions.last(), qMakePair(kova::TransitionType::FlipFromLeft, 500));
    // Tapping a row here does not make that table current, unlike selectTable() of the early main
    // screen below.
    EXPECT_EQ(sys()->r_PointCode(), current);
}

TEST_F(PointViewTest, TheEarlyMainScreenRefreshesOnlyInItsHeaderAndMakesATableCurrent)
{
    auto* early = new ServerMain();
    root()->presentViewController(early, false);
    settle();
    // An offset of minus the table's height means it is pulled down by one full height, so the
    // header fills the view while refreshing.
    EXPECT_EQ(early->pointTable()->contentOffset().y(), -early->pointTable()->height());
    EXPECT_FALSE(logs->contains(QStringLiteral("加载完成")));
    // The refresh ends after a delay on the test's clock; the finished message must be absent
    // before it and present after.
    advance(ServerMain::AutoRefreshDelayMs);
    settle();
    EXPECT_TRUE(logs->contains(QStringLiteral("加载完成")));
    EXPECT_FALSE(early->reloading());
    // The refresh brings no rows and asks the server for nothing; it runs in the header alone.
    EXPECT_EQ(early->pointTable()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(server->soapRequests(), 0);
    // Code and name are both stored, so the two settings describe the same table.
    early->selectTable(QStringLiteral("B01"), QStringLiteral("牡丹厅"));
    EXPECT_EQ(sys()->r_PointCode(), QStringLiteral("B01"));
    EXPECT_EQ(sys()->r_PointName(), QStringLiteral("牡丹厅"));
    root()->dismissViewControllerAnimated(false);
    settle();

    // In demo mode the header stays where it is.
    logs->clear();
    sys()->setLoginMode(KOVASystem::LoginDemo);
    auto* demo = new ServerMain();
    root()->presentViewController(demo, false);
    settle();
    advance(ServerMain::AutoRefreshDelayMs);
    settle();
    EXPECT_EQ(demo->pointTable()->contentOffset().y(), 0);
    EXPECT_FALSE(logs->contains(QStringLiteral("加载完成")));
}

} // namespace
