// The whole road of a waiter: launcher, login, the main screen with the simulator's states,
// a refresh, a table picked and opened, the simulator showing it open; and the demo road.
#include "TablesTestSupport.h"
#include "tables/TablesScreens.h"
#include "tables/cells/DTableStateCell.h"
#include "tables/cells/DTableStateView.h"
#include "tables/screens/ServerMainViewController.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSheets.h"
#include "launcher/KOVAMenuMain.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include "platform/ImageButton.h"
#include <QLabel>
#include <QPointer>

using namespace kova::test;

namespace {

// Puts the launcher on the root screen before each test, so a test starts where a user does and
// reaches the main screen only through the login sheet.
class WaiterRoadTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        server->state().setSetting(QStringLiteral("new_device_pending"), QStringLiteral("none"));
        // Registration is static state that outlives the fixture, which is why TearDown takes the
        // screen's name out again.
        TablesScreens::registerScreens();
        launcher = new KOVAMenuMain();
        root()->presentViewController(launcher, false);
        settle();
    }
    void TearDown() override
    {
        LauncherScreenFactory::unregisterScreen(QStringLiteral("ServerMainViewController"));
        TablesTest::TearDown();
    }
    // Taps btnLogin twice on purpose: the first is the launcher's button and brings up the sheet,
    // the second is the sheet's own and submits it. A function that returns a value can't use
    // ASSERT, so a failed step is only recorded and the result may be null. Callers must check it
    // before going on.
    ServerMainViewController* login(const QString& user, const QString& password)
    {
        EXPECT_TRUE(ui.tap(QStringLiteral("btnLogin")));
        EXPECT_NE(qobject_cast<Login*>(top()), nullptr);
        EXPECT_TRUE(ui.type(QStringLiteral("edtUserCode"), user));
        EXPECT_TRUE(ui.type(QStringLiteral("edtPWD"), password));
        EXPECT_TRUE(ui.tap(QStringLiteral("btnLogin")));
        EXPECT_TRUE(spinUntil([&] { return qobject_cast<ServerMainViewController*>(top()) != nullptr; }));
        settle();
        return qobject_cast<ServerMainViewController*>(top());
    }
    // Scrolls to each row before asking for its cell, then compares the codes of the tiles in it.
    // Hidden tiles are skipped, as one may still carry a code. The grid stays scrolled at the row
    // where the search ended, and a code that isn't found gives null.
    DTableStateView* tile(ServerMainViewController* main, const QString& code)
    {
        kova::TableView* grid = main->tvTableState();
        for (int r = 0; r < grid->numberOfRowsInSection(0); ++r) {
            grid->scrollToRowAtIndexPath(kova::IndexPath::forRow(r, 0), kova::TableView::ScrollPositionNone, false);
            if (auto* cell = qobject_cast<DTableStateCell*>(grid->cellForRowAtIndexPath(kova::IndexPath::forRow(r, 0))))
                for (DTableStateView* t : cell->views())
                    if (!t->isHidden() && t->cCode() == code)
                        return t;
        }
        return nullptr;
    }
    // Turns null if the launcher is deleted, so the comparison at the end of the road can't be
    // made with a dangling pointer.
    QPointer<KOVAMenuMain> launcher;
};

TEST_F(WaiterRoadTest, AWaiterSeesTheStatesRefreshesAndOpensATable)
{
    setAllLocal(1);
    QPointer<ServerMainViewController> main = login(QStringLiteral("001"), QStringLiteral("1234"));
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginWaiter);
    EXPECT_EQ(main->modalPresentationStyle(), kova::ViewController::FullScreen);
    EXPECT_EQ(main->lblUserName()->text(), QStringLiteral("李明"));
    advance(ServerMainViewController::AutoRefreshDelayMs);
    // The number counts CTCX answers since the start of the test: the automatic refresh is the
    // first, the pull further down the second.
    ASSERT_TRUE(answered(QStringLiteral("CTCX"), 1));
    settle();
    const QString code = QStringLiteral("C02");
    // The table must start at 1, or the 3 expected after opening would prove nothing.
    ASSERT_EQ(server->state().tableState(code), 1);
    ASSERT_EQ(localState(QStringLiteral("A02")), server->state().tableState(QStringLiteral("A02")));

    // The front desk books a table meanwhile; a pull shows it.
    server->state().setTableState(QStringLiteral("C01"), 4);
    main->tvTableState()->setContentOffset(QPoint(0, 0));
    main->tvTableState()->beginDrag();
    // Drags one pixel at a time until the offset is 70 or more above the top, so -69 still goes on
    // and -70 stops. The grid may move less than the finger, hence a limit well above 70 steps.
    // The limit also ends the loop if the grid doesn't move at all.
    for (int n = 0; n < 4000 && main->tvTableState()->contentOffset().y() > -70; ++n)
        main->tvTableState()->dragBy(QPoint(0, 1));
    main->tvTableState()->endDrag();
    ASSERT_TRUE(answered(QStringLiteral("CTCX"), 2));
    settle();
    ASSERT_NE(tile(main, QStringLiteral("C01")), nullptr);
    EXPECT_EQ(tile(main, QStringLiteral("C01"))->state(), 4);

    // The waiter picks a table and opens it, as the function list does.
    ASSERT_TRUE(ui.tapWidget(tile(main, code)->btnTable()));
    // The dialog below is never given a table code. The tap leaves it in the shared system, and
    // the dialog's edtTableCode must show that same C02.
    EXPECT_EQ(sys()->r_PointCode(), code);
    auto* dialog = new Server_Open_Table(1, main.data());
    dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
    main->presentViewController(dialog, false);
    TableSheets::centre(dialog, Server_Open_Table::SheetSize.width(), Server_Open_Table::SheetSize.height());
    settle();
    EXPECT_EQ(dialog->edtTableCode()->text(), code);
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("8")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(answered(QStringLiteral("KT"), 1));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), main.data());
    EXPECT_EQ(server->state().tableState(code), 3);
    // Follows the typed 8 into the open bill on the server, which the table state alone would not
    // show.
    EXPECT_EQ(server->state().scalar(QStringLiteral("select people from bills where table_code = 'C02' and status = 'open'")).toInt(), 8);
    main->tvTableState()->reloadData();
    // The tile is looked up again after the reload rather than kept from before, since cells may
    // be refilled with other tables.
    ASSERT_NE(tile(main, code), nullptr);
    EXPECT_EQ(tile(main, code)->state(), 3);
    EXPECT_TRUE(tile(main, code)->isHighlighted());
    // tile() has moved the grid, so it goes back to the top for the screenshot.
    main->tvTableState()->setContentOffset(QPoint(0, 0));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("after_opening")).isEmpty());

    // Leaving brings the launcher back.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnClose")));
    settle();
    EXPECT_EQ(top(), launcher.data());
}

TEST_F(WaiterRoadTest, TheDemoRoadShowsTheDemoDataAndRefusesToSend)
{
    // Empty fields choose the demo mode on the device, without asking the server.
    QPointer<ServerMainViewController> main = login(QString(), QString());
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginDemo);
    EXPECT_EQ(main->naItemTitle()->text(), QStringLiteral("[ 演示模式 ]"));
    // Goes past both the refresh delay and the loading time, then lets real events run. Without
    // that, a count of zero could just mean that the request was not due yet.
    advance(ServerMainViewController::AutoRefreshDelayMs + ServerMainViewController::LoadingMs);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 0);
    DTableStateView* t = tile(main, QStringLiteral("A01"));
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(ui.tapWidget(t->btnTable()));
    auto* dialog = new Server_Open_Table(1, main.data());
    dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
    main->presentViewController(dialog, false);
    settle();
    EXPECT_EQ(dialog->edtTableCode()->text(), QStringLiteral("A01"));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPersonCount"), QStringLiteral("2")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOpenTable")));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("当前为演示模式,不能发送请求!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // Leaves time for a late KT to reach the simulator before the zero is checked.
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("KT")), 0);
}

} // namespace
