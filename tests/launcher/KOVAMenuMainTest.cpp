/*
 * Drives the launcher screen through its buttons, its update poll and its reports, against
 * simulated servers on loopback addresses and fake screens registered by name. A test prepares the
 * menu file and the stored settings, calls launch(), taps a button or moves the manual clock,
 * waits until the server has received the expected command, and then checks the top screen, the
 * poll timer and the stored state. Two times run side by side: timers follow the manual clock,
 * network traffic needs real waiting. The KOVASystem of the app holds state that outlives a
 * launcher, so loops that launch repeatedly have to reset it.
 */
#include "launcher/KOVAMenuMain.h"
#include "app/KOVAMenuAppDelegate.h"
#include "start/KOVAMenuVC.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include "settings/screens/RootSettingViewController.h"
#include "settings/screens/SystemSettingStoryboard.h"
#include "support/SystemFixture.h"
#include "link/commands/BusinessRequest.h"
#include "link/transfer/WebClient.h"
#include "update/ZzDbUpDate.h"
#include "platform/AlertView.h"
#include "platform/KeyChain.h"
#include "platform/NavigationController.h"
#include "platform/Paths.h"
#include "support/Loopback.h"
#include "support/Simulator.h"
#include "support/UiTest.h"
#include "support/Wait.h"
#include "PosSim.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

using namespace kova::test;

namespace {

const QString kSeededDevice = QStringLiteral("00000000-0000-0000-0000-000000000007");

// Every screen the launcher opens by name; the tests stand in for the later subsystems.
const QStringList kScreens = {
    "ServerMainViewController", "Server_AddOrder", "Server_Add_Order_Details", "Customer_Main",
    "Customer_Template_Auto", "Customer_SystemStyle", "CorpInfo", "DiscountInfo", "Customer_Call",
    "SystemSettingViewController", "SettingMain",
};

// A stand-in screen: remembers what the launcher handed it.
class FakeScreen : public BaseViewController {
public:
    // The request code and the delegate go to the base class, through which a closing screen
    // reports. The whole request is kept too, so that tests can look at the opener and the inputs.
    FakeScreen(const QString& name, const LauncherScreenRequest& request)
        : BaseViewController(request.requestCode, request.controllerReturnDelegate), request(request)
    {
        // onTop() and lastMade() recognise a screen by this name.
        setObjectName(name);
    }
    LauncherScreenRequest request;
};

// Waits in real time with deferred deletions run, so closed screens really go. The manual clock
// stands still meanwhile: the poll timer cannot fire during a wait, and the remaining time can be
// compared exactly afterwards.
bool spinUntil(const std::function<bool()>& cond, int realMs = 5000) { return waitUntil(cond, realMs, DeferredDeletes::Run); }
// Gives something unwanted the time to happen before a test checks that it did not.
void spinBriefly(int realMs = 150) { waitFor(realMs, DeferredDeletes::Run); }

class LauncherTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The terminal is the simulator's seeded device "07", with the shipped initial data
        // file and a menu file whose contents each test chooses.
        kova::KeyChain::setPassword(QStringLiteral("KOVAService"), QStringLiteral("DeviceID"), kSeededDevice);
        // The stored device id and both database files have to be in place before createSystem()
        // below, which sets up the system that works with them.
        const QString docs = kova::Paths::documents();
        QFile::copy(kova::Paths::bundleFile(QStringLiteral("KOVAData.db")), docs + QStringLiteral("/KOVAData.db"));
        // QFile::copy takes over the permissions of its source, so a read-only bundle file would
        // leave a data file that cannot be written.
        QFile::setPermissions(docs + QStringLiteral("/KOVAData.db"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        makeDatabase(docs + QStringLiteral("/KOVAMenu.db"),
                     QStringLiteral("create table KMK_ConfInfo (CName text, CValue text);"
                                    "create table KMK_Page (cGuid text, iType int);"));
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();

        server = startServer(0);
        // With an address stored, launch() shows the bare launcher. Tests about the first settings
        // sheet remove the address again.
        sys()->w_ServerIP(server->options().address);
        sys()->w_ServerPort(QStringLiteral("8009"));

        // The registration is global and its function captures this fixture, so TearDown has to
        // take every name out again.
        for (const QString& name : kScreens) {
            LauncherScreenFactory::registerScreen(name, [this, name](const LauncherScreenRequest& request) {
                auto* screen = new FakeScreen(name, request);
                // The caller gets the screen as a plain pointer and decides how long it lives;
                // made watches it without owning it.
                made.push_back(screen);
                madeNames << name;
                return screen;
            });
        }
    }

    void TearDown() override
    {
        // The picture is taken first, while the window still shows the state that failed.
        if (HasFailure())
            saveScreenshot();
        for (const QString& name : kScreens)
            LauncherScreenFactory::unregisterScreen(name);
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            delete a;
        // The window goes first, with the launcher and its screens, because they use the app's
        // system; then the app, and the servers after the last client. The settle() calls let
        // pending events run out in between.
        window.reset();
        settle();
        app.reset();
        servers.clear();
        settle();
        UiTest::TearDown();
    }

    // Returns a plain pointer that stays valid while more servers are added: the vector moves its
    // unique_ptrs when it grows, not the servers. A different slot gives a second server beside
    // the first.
    possim::Server* startServer(int slot)
    {
        std::unique_ptr<possim::Server> s = startSimulator(slot);
        s->state().setSetting(QStringLiteral("new_device_pending"), QStringLiteral("none"));
        servers.push_back(std::move(s));
        return servers.back().get();
    }

    KOVASystem* sys() const { return app->kvSystem(); }

    // The menu file: the display mode of KMK_ConfInfo (none: no version row) and the pages.
    void setMenu(std::optional<int> displayMode, bool corpPages = false, bool discountPages = false)
    {
        // Both tables are emptied first, so a call describes the complete menu and nothing is left
        // from the row before. The tables themselves come from SetUp.
        QString sql = QStringLiteral("delete from KMK_ConfInfo; delete from KMK_Page;");
        // The two keys mean "database version number" and "current display mode". Without a value
        // the table stays empty, which is how an old menu file looks.
        if (displayMode) {
            sql += QStringLiteral("insert into KMK_ConfInfo values ('数据库版本号', '3');"
                                  "insert into KMK_ConfInfo values ('当前显示模式', '%1');").arg(*displayMode);
        }
        if (corpPages)
            sql += QStringLiteral("insert into KMK_Page values ('p0', 0);");
        if (discountPages)
            sql += QStringLiteral("insert into KMK_Page values ('p1', 1);");
        // The system is told to read the file again, but a launcher already on screen keeps its
        // layout until refreshView() is called.
        makeDatabase(kova::Paths::documents() + QStringLiteral("/KOVAMenu.db"), sql);
        sys()->refreshDB();
    }

    // The launcher over the root screen, as the start screen presents it.
    KOVAMenuMain* launch()
    {
        // The presentation takes the launcher over, and dismissing it destroys it. The member is
        // therefore good until the dismissal; loops call launch() again for a new one.
        launcher = new KOVAMenuMain();
        window->rootViewController()->presentViewController(launcher, false);
        settle();
        return launcher;
    }

    kova::ViewController* top() const { return ui.topScreen(); }
    ZzDbUpDate* downloadScreen() const { return qobject_cast<ZzDbUpDate*>(top()); }
    bool onTop(const QString& name) const { return top() && top()->objectName() == name; }
    // Looks from the newest screen backwards and skips those already destroyed, whose QPointer has
    // become null. Returns null when no screen of that name is alive.
    FakeScreen* lastMade(const QString& name) const
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (*it && (*it)->objectName() == name)
                return *it;
        return nullptr;
    }
    // Screens of that name made so far (closed ones included).
    int madeCount(const QString& name) const { return int(madeNames.count(name)); }

    // Command documents of one code that a server received.
    static int sent(possim::Server* s, const QString& cmd)
    {
        // Counts what the server has received since it was started, by the literal text CMD="..."
        // in the document, whether or not the reply has reached the launcher.
        int n = 0;
        for (const QString& d : s->commandDocuments())
            if (d.contains(QStringLiteral("CMD=\"%1\"").arg(cmd)))
                ++n;
        return n;
    }
    int sent(const QString& cmd) const { return sent(server, cmd); }
    // Waits until the server has answered n commands of that code and the reply was read.
    bool answered(const QString& cmd, int n, possim::Server* s = nullptr)
    {
        possim::Server* target = s ? s : server;
        // n is the total since the server started, not an increase. The wait ends at n or more,
        // the short spin lets the reply be read and a surplus command arrive, and the last
        // comparison is exact: with n = 1 a doubled command makes this false.
        const bool ok = spinUntil([&] { return sent(target, cmd) >= n; });
        spinBriefly(100);
        return ok && sent(target, cmd) == n;
    }
    // Seconds of manual time, fired timers included.
    void advanceSeconds(double s) { clock->advance(qint64(s * 1000)); }

    // Closes a fake screen the way a finished screen does (dismissal first, then the report).
    void closeReporting(FakeScreen* screen)
    {
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_NE(screen, nullptr);
        screen->popupViewClose(false);
        settle();
    }

    std::unique_ptr<KOVAMenuAppDelegate> app;
    std::vector<std::unique_ptr<possim::Server>> servers;
    possim::Server* server = nullptr;
    KOVAMenuMain* launcher = nullptr;
    // Weak pointers, because closed screens are destroyed while the list lives on. madeNames
    // beside it still counts them.
    std::vector<QPointer<FakeScreen>> made;
    QStringList madeNames;
};

// ---- start ------------------------------------------------------------------------------

TEST(LauncherStart, TheStartScreenPresentsTheLauncher)
{
    // This test does without the fixture and goes through the app's own start, so it needs its own
    // home, clock and log capture. They are declared outside the block below and so outlive the
    // app.
    TempHome home;
    kova::ManualClock clock;
    LogCapture logs;
    const QString terminal = uniqueLoopbackAddress(1);
    // Discovery is pointed at an address of this machine where no simulator was started, so the
    // start finds no server and no address is stored.
    qputenv("KOVA_DISCOVERY_HOST", terminal.toUtf8()); // nobody answers there
    qputenv("KOVA_DISCOVERY_BIND", terminal.toUtf8());
    {
        KOVAMenuAppDelegate app;
        app.createSystem();
        app.application();
        QCoreApplication::processEvents();
        // Lets the whole discovery window pass on the manual clock, so that the search gives up
        // without a real wait.
        clock.advance(KOVAMenuVC::DiscoveryWindowMs);
        // The picture cache runs in the background before the route is taken.
        ASSERT_TRUE(spinUntil([&] { return app.viewController()->routed(); }, 20000));
        spinBriefly(50);
        auto* launcher = qobject_cast<KOVAMenuMain*>(app.viewController()->presentedViewController());
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(launcher->presentingViewController(), app.viewController());
        // No address stored yet: the first-settings sheet comes up over it.
        EXPECT_EQ(launcher->presentedViewController(), app.window()->topViewController());
        EXPECT_NE(launcher->presentedViewController(), nullptr);
        EXPECT_EQ(launcher->lblVersion()->text(), QStringLiteral("V%1").arg(KOVAMenuVC::bundleVersion()));
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            delete a;
    }
    qunsetenv("KOVA_DISCOVERY_HOST");
    qunsetenv("KOVA_DISCOVERY_BIND");
}

// ---- layout -----------------------------------------------------------------------------

TEST_F(LauncherTest, ButtonBarFollowsThePagesThatExist)
{
    // An optional button takes 95 in the bar: with n of them "call" starts at 95 * n and the bar
    // is 370 + 95 * n wide, centred on 1024. For one button that is (1024 - 465) / 2 = 279.5, cut
    // to 279; for two it is 232.
    struct Case {
        const char* what;
        bool corp, discount;
        int call, barX, barWidth;
    } cases[] = {
        {"neither", false, false, 0, 327, 370},
        {"corporation pages only", true, false, 95, 279, 465},
        {"discount pages only", false, true, 95, 279, 465},
        {"both", true, true, 190, 232, 560},
    };
    // Launched once: the rows change the menu under the same launcher, so refreshView() also has
    // to take buttons away and move the bar back.
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMenu(std::nullopt, c.corp, c.discount);
        launcher->refreshView();
        // isVisibleTo asks whether the button itself is hidden below the launcher's view and does
        // not depend on the window being on screen.
        EXPECT_EQ(launcher->btnCorpInfo()->isVisibleTo(launcher->view()), c.corp);
        EXPECT_EQ(launcher->btnDiscountInfo()->isVisibleTo(launcher->view()), c.discount);
        if (c.corp) {
            EXPECT_EQ(launcher->btnCorpInfo()->x(), 0);
        }
        if (c.discount) {
            // The buttons close up from the left: this one moves to 0 when the corporation button
            // before it is missing.
            EXPECT_EQ(launcher->btnDiscountInfo()->x(), c.corp ? 95 : 0);
        }
        EXPECT_EQ(launcher->btnCall()->x(), c.call);
        EXPECT_EQ(launcher->btnAddOrder()->x(), c.call + 95);
        EXPECT_EQ(launcher->btnMyOrder()->x(), c.call + 190);
        EXPECT_EQ(launcher->btnLogin()->x(), c.call + 285);
        EXPECT_TRUE(launcher->btnLogin()->isVisibleTo(launcher->view()));
        EXPECT_EQ(launcher->bgView()->x(), c.barX);
        EXPECT_EQ(launcher->bgView()->width(), c.barWidth);
        // Every button lies inside the bar.
        EXPECT_LE(launcher->btnLogin()->geometry().right(), launcher->bgView()->width());
    }
}

TEST_F(LauncherTest, LabelsShowDeviceCodeVersionAndDemoNotice)
{
    // The settings are stored before launch(), since the labels take their values when the
    // launcher comes up.
    sys()->w_DevCode(QStringLiteral("07"));
    sys()->w_OpenDemo(true);
    launch();
    EXPECT_EQ(launcher->lblDevCode()->text(), "07");
    EXPECT_EQ(launcher->lblVersion()->text(), QStringLiteral("V%1").arg(KOVAMenuVC::bundleVersion()));
    EXPECT_TRUE(launcher->lblDemo()->isVisibleTo(launcher->view()));
    EXPECT_FALSE(launcher->bgImage()->pixmap().isNull());
    // The settings turn the demo switch off: the notice goes when they report closing.
    sys()->w_OpenDemo(false);
    launcher->rootDelegateMethods();
    EXPECT_FALSE(launcher->lblDemo()->isVisibleTo(launcher->view()));
}

TEST_F(LauncherTest, StoredCorporationPictureIsShown)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(kova::Paths::documents() + QStringLiteral("/CorpInfo.jpg"), "JPG"));
    launch();
    const QImage shown = launcher->bgImage()->pixmap().toImage();
    // The pixmap keeps the size of the file; it is not scaled to the screen beforehand.
    ASSERT_EQ(shown.size(), QSize(64, 48));
    const QColor c = shown.pixelColor(32, 24);
    // JPEG is lossy, so the colour is compared with a tolerance, and in the middle of the picture.
    EXPECT_NEAR(c.green(), 200, 12);
    EXPECT_NEAR(c.red(), 10, 12);
}

TEST_F(LauncherTest, Screenshot)
{
    setMenu(std::nullopt, true, true);
    sys()->w_DevCode(QStringLiteral("07"));
    launch();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("launcher-drawn")).isEmpty());
    // With the corporation picture the server hands out, as the start screen stores it.
    QFile::copy(kova::Paths::bundleFile(QStringLiteral("possim/CorpInfo.jpg")), kova::Paths::documents() + QStringLiteral("/CorpInfo.jpg"));
    // The file was copied after the launch, so the launcher has to be told to read it.
    launcher->refreshView();
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("launcher")).isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    ASSERT_NE(qobject_cast<Login*>(top()), nullptr);
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("login")).isEmpty());
}

// ---- routing ----------------------------------------------------------------------------

TEST_F(LauncherTest, LoginOutcomes)
{
    // An empty user code is settled on the terminal: those rows expect 0 commands. With a user
    // code one "DL" goes to the server, and its answer decides between the waiter screen and an
    // alert.
    struct Case {
        const char* what;
        QString userCode, password;
        QString screen;  // what follows the login sheet; empty: the sheet stays
        int loginMode;
        int commands;    // "DL" documents the server received
        QString alert;
    } cases[] = {
        {"waiter", "001", "1234", "ServerMainViewController", KOVASystem::LoginWaiter, 1, ""},
        {"demo", "", "", "ServerMainViewController", KOVASystem::LoginDemo, 0, ""},
        {"demo with any password", "", "999", "ServerMainViewController", KOVASystem::LoginDemo, 0, ""},
        {"administrator", "", "/417", "SystemSettingViewController", KOVASystem::LoginAdmin, 0, ""},
        {"refused", "001", "0000", "", KOVASystem::LoginWaiter, 1, QStringLiteral("密码错误,请重新输入")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The system keeps the mode and user of the row before. After the administrator row the
        // poll would not be armed at launch, and the check further down would fail.
        sys()->setLoginMode(KOVASystem::LoginWaiter);
        sys()->setUserName(QString());
        sys()->setUserCode(QString());
        launch();
        // The server's count runs on over the rows, so the expectation is relative: the refused
        // row starts at 1 and ends at 2.
        const int before = sent(QStringLiteral("DL"));
        EXPECT_TRUE(launcher->isPollArmed());
        ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
        auto* login = qobject_cast<Login*>(top());
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->_requestCode(), KOVAMenuMain::LoginRequestCode);
        EXPECT_EQ(login->delegate(), static_cast<LoginDelegate*>(launcher));
        EXPECT_EQ(login->modalPresentationStyle(), kova::ViewController::FormSheet);
        ASSERT_NE(login->presentationContainer(), nullptr);
        // The sheet of 460 x 280 lies in the middle of a 1024 x 768 screen: (1024 - 460) / 2 = 282
        // and (768 - 280) / 2 = 244.
        EXPECT_EQ(login->presentationContainer()->geometry(), QRect(282, 244, 460, 280));
        EXPECT_FALSE(launcher->isPollArmed());
        EXPECT_TRUE(sys()->r_AddOrderMode());

        ASSERT_TRUE(ui.type(QStringLiteral("edtUserCode"), c.userCode));
        ASSERT_TRUE(ui.type(QStringLiteral("edtPWD"), c.password));
        // The sheet's button has the same object name as the launcher's; this second tap is meant
        // for the sheet, which is now on top.
        ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
        if (c.commands > 0) {
            ASSERT_TRUE(answered(QStringLiteral("DL"), before + c.commands));
        }
        settle();
        EXPECT_EQ(sent(QStringLiteral("DL")), before + c.commands);
        EXPECT_EQ(sys()->LoginMode(), c.loginMode);
        if (c.screen.isEmpty()) {
            // After a refusal the sheet stays open for another try and no user is stored. The
            // alert has to be answered before the launcher is dismissed at the end of the row.
            EXPECT_EQ(top(), login);
            EXPECT_EQ(ui.alertTitle(), "提示");
            EXPECT_EQ(ui.alertMessage(), c.alert);
            EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
            EXPECT_TRUE(sys()->userCode().isEmpty());
            ASSERT_TRUE(ui.answerAlert("确定"));
        } else {
            ASSERT_TRUE(onTop(c.screen)) << (top() ? top()->objectName().toStdString() : "none");
            FakeScreen* next = lastMade(c.screen);
            EXPECT_EQ(next->request.opener, launcher);
            // No delegate is handed over, so this screen's closing reaches the launcher just
            // through its coming back on screen.
            EXPECT_EQ(next->request.controllerReturnDelegate, nullptr);
            EXPECT_EQ(next->modalPresentationStyle(), c.screen == "SystemSettingViewController"
                                                          ? kova::ViewController::FormSheet
                                                          : kova::ViewController::FullScreen);
            EXPECT_EQ(next->presentingViewController(), launcher);
            EXPECT_FALSE(launcher->isPollArmed());
            EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
        }
        // The refused row has the waiter mode too, left from the reset above; the screen name
        // tells a successful login from it.
        if (c.loginMode == KOVASystem::LoginWaiter && c.screen.size()) {
            EXPECT_EQ(sys()->userName(), QStringLiteral("李明"));
            EXPECT_EQ(sys()->userCode(), "001");
            EXPECT_EQ(sys()->r_DevCode(), "07");
        }
        // Dismissing from the root takes the launcher away with whatever it has opened, so the
        // next row starts from an empty root.
        window->rootViewController()->dismissViewControllerAnimated(false);
        settle();
    }
}

TEST_F(LauncherTest, WaiterScreenClosingBringsThePollBackInWaiterModeOnly)
{
    for (const bool waiter : {true, false}) {
        SCOPED_TRACE(waiter ? "waiter" : "demo");
        // The login outcome is called directly, without the sheet; the launcher does not need the
        // login screen that normally comes as the argument.
        launch();
        if (waiter)
            launcher->ServerLoginSucess(nullptr);
        else
            launcher->DemoLoginSucess(nullptr);
        FakeScreen* main = lastMade("ServerMainViewController");
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(launcher->isPollArmed());
        // It closes through the screen base and reports to nobody; the launcher comes back.
        main->CloseView();
        settle();
        EXPECT_EQ(top(), launcher);
        // Coming back on screen arms the poll for 15 seconds, and just in waiter mode. That
        // differs from the 20 seconds after a guest screen that reports back.
        EXPECT_EQ(launcher->isPollArmed(), waiter);
        if (waiter) {
            EXPECT_EQ(launcher->pollRemainingMs(), 15000);
        }
        window->rootViewController()->dismissViewControllerAnimated(false);
        settle();
    }
}

TEST_F(LauncherTest, GuestMenuByDisplayModeAfterLink)
{
    // The display mode of the menu file leads to the order style: 0 to 1, 1 to 2, 2 to 3, and 7 to
    // 5. Without a version row the pages decide: a guest page gives style 1, none gives style 5.
    struct Case {
        const char* what;
        std::optional<int> displayMode; // KMK_ConfInfo; none: no version row
        bool guestPages;
        int style;
        QString screen;
        bool addOrderMode;
    } cases[] = {
        {"designed pages", 0, false, 1, "Customer_Main", false},
        {"style 2 opens nothing", 1, false, 2, "", false},
        {"template pages", 2, false, 3, "Customer_Template_Auto", false},
        {"waiter-style menu in guest mode", 7, false, 5, "Server_AddOrder", true},
        {"old menu file with guest pages", std::nullopt, true, 1, "Customer_Main", false},
        {"old menu file without guest pages", std::nullopt, false, 5, "Server_AddOrder", true},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMenu(c.displayMode);
        // setMenu() writes page types 0 and 1 but no guest page, type 2, so that row is added
        // afterwards and the system has to read the file once more.
        if (c.guestPages)
            makeDatabase(kova::Paths::documents() + QStringLiteral("/KOVAMenu.db"), QStringLiteral("insert into KMK_Page values ('g', 2);"));
        sys()->refreshDB();
        // An ASSERT, because with another style the row would test a different route from the one
        // it names.
        ASSERT_EQ(sys()->checkOrderStyle(), c.style);
        // Set to the opposite of what is expected, so that the check after the reply proves that
        // the launcher has written it.
        sys()->w_ShowAddOrderMode(!c.addOrderMode);
        const int links = sent(QStringLiteral("LINK"));
        const size_t before = made.size();
        ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
        EXPECT_EQ(launcher->Bus_Type(), KOVAMenuMain::BusLink);
        // Nothing opens before the server answered.
        EXPECT_EQ(made.size(), before);
        ASSERT_TRUE(answered(QStringLiteral("LINK"), links + 1));
        EXPECT_EQ(sys()->r_AddOrderMode(), c.addOrderMode);
        EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginWaiter);
        // Style 2 has no screen: the link check succeeds and the launcher simply stays on top.
        // There is nothing to close, so the rest of the row is skipped.
        if (c.screen.isEmpty()) {
            EXPECT_EQ(made.size(), before);
            EXPECT_EQ(top(), launcher);
            continue;
        }
        ASSERT_TRUE(onTop(c.screen));
        FakeScreen* guest = lastMade(c.screen);
        EXPECT_EQ(guest->_requestCode(), 0);
        EXPECT_EQ(guest->request.controllerReturnDelegate, static_cast<ControllerReturnDelegate*>(launcher));
        EXPECT_EQ(guest->modalPresentationStyle(), kova::ViewController::FullScreen);
        // The waiter's order screen is used for guests as well and is told so by its input: mode
        // 2.
        if (c.screen == "Server_AddOrder") {
            EXPECT_EQ(guest->request.inputs.value("mode").toInt(), 2);
        }
        // The guest leaves: the screen reports back and the poll is armed for 20 seconds.
        closeReporting(guest);
        EXPECT_EQ(top(), launcher);
        EXPECT_TRUE(launcher->isPollArmed());
        EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    }
}

TEST_F(LauncherTest, DemoSwitchOpensTheGuestMenuWithoutAskingTheServer)
{
    sys()->w_OpenDemo(true);
    launch();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    settle();
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginDemo);
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), 0);
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    // The demo menu file decides which guest menu opens.
    const int style = sys()->checkOrderStyle();
    // The test does not fix the style of the demo file but reads it and derives the screen. For a
    // style without a screen the name is empty, and both the check and the closing below are
    // skipped.
    const QString expected = style == 1 ? "Customer_Main" : style == 3 ? "Customer_Template_Auto" : style == 5 ? "Server_AddOrder" : "";
    if (!expected.isEmpty()) {
        EXPECT_TRUE(onTop(expected));
    }
    // The mode stays demo after the menu closes, until a login changes it.
    if (FakeScreen* guest = lastMade(expected))
        closeReporting(guest);
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginDemo);
    // A waiter login is what ends the demo mode; closing the guest menu was not enough.
    launcher->ServerLoginSucess(nullptr);
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginWaiter);
}

TEST_F(LauncherTest, RefusedLinkShowsTheMessageAndOpensNothing)
{
    setMenu(0);
    // The simulator refuses this command with the given text ("terminal not authorised"), which
    // must reach the alert unchanged.
    server->commands().refuse(QStringLiteral("LINK"), QStringLiteral("终端未授权"));
    launch();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    ASSERT_TRUE(answered(QStringLiteral("LINK"), 1));
    ASSERT_TRUE(spinUntil([&] { return ui.alertTitle() == "提示"; }));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("终端未授权"));
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
    EXPECT_EQ(madeCount("Customer_Main"), 0);
    EXPECT_EQ(top(), launcher);
    // Nothing re-arms the poll after a refused link check.
    EXPECT_FALSE(launcher->isPollArmed());
    ASSERT_TRUE(ui.answerAlert("确定"));
    EXPECT_FALSE(launcher->isPollArmed());
}

TEST_F(LauncherTest, InformationButtons)
{
    setMenu(std::nullopt, true, true);
    struct Case {
        const char* button;
        QString screen;
        const char* input;
        int value;
        kova::ViewController::ModalPresentationStyle style;
    } cases[] = {
        {"btnCorpInfo", "CorpInfo", "pageType", 0, kova::ViewController::FullScreen},
        {"btnDiscountInfo", "DiscountInfo", "pageType", 1, kova::ViewController::FullScreen},
        {"btnMyOrder", "Server_Add_Order_Details", "mode", 2, kova::ViewController::FullScreen},
        {"btnCall", "Customer_Call", nullptr, 0, kova::ViewController::FormSheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new launcher for each button, so that the poll is armed at the start of the row and
        // its stopping can be seen.
        launch();
        ASSERT_TRUE(launcher->isPollArmed());
        ASSERT_TRUE(ui.tap(QString::fromLatin1(c.button)));
        EXPECT_FALSE(launcher->isPollArmed());
        ASSERT_TRUE(onTop(c.screen));
        FakeScreen* screen = lastMade(c.screen);
        EXPECT_EQ(screen->_requestCode(), 0);
        EXPECT_EQ(screen->request.controllerReturnDelegate, nullptr);
        EXPECT_EQ(screen->modalPresentationStyle(), c.style);
        // The call sheet takes no input, so its row has a null name here, which must not be turned
        // into a string.
        if (c.input) {
            EXPECT_EQ(screen->request.inputs.value(QString::fromLatin1(c.input)).toInt(), c.value);
        }
        if (c.screen == "Customer_Call") {
            // Centred like the login sheet: (1024 - 370) / 2 = 327 and (768 - 500) / 2 = 134.
            EXPECT_EQ(screen->presentationContainer()->geometry(), QRect(327, 134, 370, 500));
        }
        // Plain screens report to nobody: the poll stays stopped after a form sheet closes.
        screen->CloseView();
        settle();
        EXPECT_EQ(top(), launcher);
        // The launcher stays visible behind a form sheet, so no return to the screen arms the
        // poll. After a full-screen one it does come back, as the test with the waiter screen
        // shows, so those rows are left out here.
        if (c.style == kova::ViewController::FormSheet) {
            EXPECT_FALSE(launcher->isPollArmed());
        }
        window->rootViewController()->dismissViewControllerAnimated(false);
        settle();
    }
    // Over all four rows: none of these buttons asks the server, and no poll went out in between.
    EXPECT_EQ(server->soapRequests(), 0);
}

TEST_F(LauncherTest, MissingScreensAreLoggedAndNothingChanges)
{
    setMenu(0, true, true);
    for (const QString& name : kScreens)
        LauncherScreenFactory::unregisterScreen(name);
    launch();
    for (const char* button : {"btnCorpInfo", "btnDiscountInfo", "btnCall", "btnMyOrder"})
        ASSERT_TRUE(ui.tap(QString::fromLatin1(button)));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    // The missing guest screen does not keep the link check from going out: its name is looked up
    // after the server has agreed.
    ASSERT_TRUE(answered(QStringLiteral("LINK"), 1));
    launcher->ServerLoginSucess(nullptr);
    launcher->AdminLoginSucess(nullptr);
    settle();
    // Every attempt must leave the launcher on top. That is also what lets the taps above follow
    // one another without closing anything.
    EXPECT_EQ(top(), launcher);
    for (const char* name : {"CorpInfo", "DiscountInfo", "Customer_Call", "Server_Add_Order_Details", "Customer_Main",
                                "ServerMainViewController", "SystemSettingViewController"})
        EXPECT_TRUE(logs->contains(QStringLiteral("screen %1 is not available").arg(QLatin1String(name)))) << name;
}

TEST_F(LauncherTest, NoStoredAddressOpensTheFirstSettingsSheetOnce)
{
    // SetUp has stored an address; the sheet comes up when there is none.
    kova::KeyChain::removePassword(QStringLiteral("KOVAService"), QStringLiteral("ServerIP"));
    ASSERT_TRUE(sys()->r_ServerIP().isEmpty());
    launch();
    settle();
    ASSERT_TRUE(onTop("SettingMain"));
    EXPECT_EQ(lastMade("SettingMain")->modalPresentationStyle(), kova::ViewController::FormSheet);
    // Refreshed again while the sheet is up: still one sheet.
    launcher->refreshView();
    settle();
    EXPECT_EQ(madeCount("SettingMain"), 1);
    // Closed without an address: the next refresh opens it again.
    lastMade("SettingMain")->CloseView();
    settle();
    launcher->refreshView();
    settle();
    // The count includes the closed sheet, so 2 means that a second one was made and not that the
    // first was found again.
    EXPECT_EQ(madeCount("SettingMain"), 2);
}

// ---- poll -------------------------------------------------------------------------------

TEST_F(LauncherTest, PollRunsEvery15Then20SecondsWithoutDialog)
{
    // Different from the "07" that the server gives this terminal, so that the change by the reply
    // can be seen.
    sys()->w_DevCode(QStringLiteral("00"));
    launch();
    ASSERT_TRUE(launcher->isPollArmed());
    EXPECT_EQ(launcher->pollRemainingMs(), 15000);
    // The timer is checked from both sides: at 14900 ms nothing may have gone out, and the
    // remaining 100 ms must fire it.
    advanceSeconds(14.9);
    spinBriefly(50);
    EXPECT_EQ(sent("CXGX"), 0);
    advanceSeconds(0.1);
    // The timer fires inside the clock's advance, so the command is already under way here, before
    // any waiting. The timer is armed again when the reply has been read.
    EXPECT_EQ(launcher->Bus_Type(), KOVAMenuMain::BusDBState);
    EXPECT_FALSE(launcher->isPollArmed());
    // Silent: no progress dialog while it is under way.
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    ASSERT_TRUE(answered("CXGX", 1));
    // Nothing to fetch: the device code of the reply is kept and the poll comes back in 20 s.
    EXPECT_EQ(sys()->r_DevCode(), "07");
    ASSERT_TRUE(launcher->isPollArmed());
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    advanceSeconds(20);
    ASSERT_TRUE(answered("CXGX", 2));
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    EXPECT_EQ(downloadScreen(), nullptr);
}

TEST_F(LauncherTest, PollWaitsWhileNoServerIsStored)
{
    kova::KeyChain::removePassword(QStringLiteral("KOVAService"), QStringLiteral("ServerIP"));
    launch();
    settle();
    ASSERT_TRUE(onTop("SettingMain"));
    advanceSeconds(15);
    spinBriefly(50);
    // Nothing goes out, no dialog comes up, and it asks again later.
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    // The timer did fire, but without an address no command was begun; the poll is just put off by
    // another 15 seconds.
    EXPECT_EQ(launcher->Bus_Type(), KOVAMenuMain::BusNone);
    EXPECT_EQ(launcher->pollRemainingMs(), 15000);
    // Once an address is stored the next round asks that server.
    sys()->w_ServerIP(server->options().address);
    advanceSeconds(15);
    // Storing the address was enough: no refresh and no closing of the sheet came in between, so
    // the poll looks the address up when it is due.
    ASSERT_TRUE(answered("CXGX", 1));
}

TEST_F(LauncherTest, PollNotArmedOutsideWaiterMode)
{
    for (const int mode : {KOVASystem::LoginDemo, KOVASystem::LoginAdmin}) {
        // Set before launch(), because the launcher decides on the poll by the mode when it
        // appears.
        sys()->setLoginMode(mode);
        launch();
        EXPECT_FALSE(launcher->isPollArmed());
        window->rootViewController()->dismissViewControllerAnimated(false);
        settle();
    }
}

TEST_F(LauncherTest, EveryButtonStopsThePoll)
{
    // The guest button still sends its "LINK", but the reply opens no screen, so this row stays on
    // the launcher.
    setMenu(1, true, true); // style 2: the guest button opens nothing
    launch();
    for (const char* button : {"btnLogin", "btnAddOrder", "btnCorpInfo", "btnDiscountInfo", "btnCall", "btnMyOrder"}) {
        SCOPED_TRACE(button);
        // Arms explicitly, so that each button finds a running timer whatever the row before has
        // left.
        launcher->activeTimer(15);
        ASSERT_TRUE(launcher->isPollArmed());
        ASSERT_TRUE(ui.tap(QString::fromLatin1(button)));
        EXPECT_FALSE(launcher->isPollArmed());
        // Nothing fires later either, while what the button opened is up.
        spinBriefly(100);
        // Twice the armed time: a timer that had merely been hidden, not stopped, would have sent
        // its command by now.
        advanceSeconds(30);
        spinBriefly(50);
        EXPECT_EQ(sent("CXGX"), 0);
        // The guest button leaves the launcher itself on top, and that must not be dismissed.
        if (top() != launcher) {
            top()->dismissViewControllerAnimated(false);
            settle();
        }
        // Coming back on screen in waiter mode arms it again.
        launcher->stopTimer();
    }
}

TEST_F(LauncherTest, ReArmingReplacesTheArmedTimer)
{
    launch();
    advanceSeconds(10);
    launcher->activeTimer(20);
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    // 29 seconds after the launch: the first timer would have fired at 15. One second later the
    // new one is due, and answered() also makes sure that it was a single command.
    advanceSeconds(19);
    spinBriefly(50);
    EXPECT_EQ(sent("CXGX"), 0);
    advanceSeconds(1);
    ASSERT_TRUE(answered("CXGX", 1));
}

TEST_F(LauncherTest, SettingsClosingArmsFor15AndAdministratorModeStays)
{
    launch();
    launcher->AdminLoginSucess(nullptr);
    EXPECT_FALSE(launcher->isPollArmed());
    ASSERT_TRUE(onTop("SystemSettingViewController"));
    top()->dismissViewControllerAnimated(false);
    // Called by hand, as the settings screen does after its dismissal. This call arms the poll
    // even in administrator mode, where appearing on screen does not.
    launcher->rootDelegateMethods();
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginAdmin);
    ASSERT_TRUE(launcher->isPollArmed());
    EXPECT_EQ(launcher->pollRemainingMs(), 15000);
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", 1));
}

TEST_F(LauncherTest, RefusedPollComesBackIn15Seconds)
{
    server->commands().refuse(QStringLiteral("CXGX"), QStringLiteral("忙"));
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", 1));
    ASSERT_TRUE(launcher->isPollArmed());
    // A refusal shortens the pause to 15 seconds, against 20 after a normal reply, and shows no
    // alert.
    EXPECT_EQ(launcher->pollRemainingMs(), 15000);
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
}

TEST_F(LauncherTest, UnknownUpdateFlagEndsThePollAndKeepsTheDeviceCode)
{
    sys()->w_DevCode(QStringLiteral("05"));
    // The simulator's own reply to this one command is replaced by a fixed text; the other
    // commands are answered as usual.
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("CXGX");
    server->faults().soapReply = QStringLiteral("<Response Result=\"1\" UpdateFlg=\"3\"><Msg/></Response>");
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(spinUntil([&] { return server->soapRequests() == 1; }));
    spinBriefly(100);
    // The reply is successful, but 3 is none of the flags the launcher acts on: it fetches
    // nothing, does not touch the device code and does not arm the timer.
    EXPECT_FALSE(launcher->isPollArmed());
    EXPECT_EQ(sys()->r_DevCode(), "05");
    EXPECT_EQ(downloadScreen(), nullptr);
    advanceSeconds(60);
    spinBriefly(50);
    EXPECT_EQ(server->soapRequests(), 1);
    // Only an arming event starts it again.
    launcher->rootDelegateMethods();
    EXPECT_TRUE(launcher->isPollArmed());
}

// The update flag is read like every reply number: ASCII digits only, so a full-width "１"
// is no number (0, the data file) and not the menu file.
TEST_F(LauncherTest, UpdateFlagIsReadWithTheRepliesOwnNumberRule)
{
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("CXGX");
    server->faults().soapReply = QString::fromUtf8("<Response Result=\"1\" UpdateFlg=\"１\"><Msg/></Response>");
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(spinUntil([&] { return downloadScreen() != nullptr; }));
    EXPECT_EQ(launcher->arrFiles(), QStringList{"KOVAData.db"});
}

TEST_F(LauncherTest, PendingFilesAreFetchedThenReported)
{
    // Both files are marked as changed, so the reply to the first poll names both, in the order in
    // which they are expected below.
    server->state().setPendingUpdate(true);
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", 1));
    ZzDbUpDate* download = downloadScreen();
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(launcher->arrFiles(), (QStringList{"KOVAData.db", "KOVAMenu.db"}));
    EXPECT_EQ(download->zzDelegate(), static_cast<ZzDbUpDateDelegate*>(launcher));
    EXPECT_EQ(download->modalPresentationStyle(), kova::ViewController::FormSheet);
    EXPECT_EQ(download->presentationContainer()->geometry(), QRect(282, 244, 460, 280));
    EXPECT_FALSE(launcher->isPollArmed());
    // The screen fetches both files, closes itself and tells the launcher, which reports.
    ASSERT_TRUE(spinUntil([&] { return sent("GXZT") == 1; }, 30000)) << ui.alertMessage().toStdString();
    EXPECT_EQ(launcher->Bus_Type(), KOVAMenuMain::BusNotifySuccess);
    ASSERT_TRUE(answered("GXZT", 1));
    // State 1 reports a successful download. The last document is the report, because the poll
    // cannot fire again before the clock moves.
    EXPECT_TRUE(server->commandDocuments().last().contains("<State>1</State>"));
    EXPECT_EQ(top(), launcher);
    ASSERT_TRUE(launcher->isPollArmed());
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    EXPECT_TRUE(launcher->pendingReport().isEmpty());
    // Acknowledged: the next poll has nothing to fetch.
    advanceSeconds(20);
    ASSERT_TRUE(answered("CXGX", 2));
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    EXPECT_EQ(downloadScreen(), nullptr);
}

TEST_F(LauncherTest, FailedDownloadIsReportedAndOfferedAgain)
{
    struct Case {
        bool data, menu;
        QStringList files;
    } cases[] = {
        {true, false, {"KOVAData.db"}},
        {false, true, {"KOVAMenu.db"}},
    };
    // Just the file download fails; the commands go on working, so the launcher can still poll and
    // report.
    server->faults().http = possim::Faults::Http::Http404;
    launch();
    // The loop arms the timer itself; the one from the launch would fire in the middle of the
    // first row.
    launcher->stopTimer();
    int polls = 0;
    int reports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(',').toStdString());
        // Takes back what the row before has left unacknowledged, so that the reply names this
        // row's file alone.
        server->state().setPendingUpdate(false);
        server->state().publish(c.data, c.menu);
        launcher->activeTimer(20);
        // Not acknowledged after a failure: the same files are offered again.
        for (int offer = 0; offer < 2; ++offer) {
            SCOPED_TRACE(offer);
            advanceSeconds(20);
            // The totals run over both rows with two offers each, so polls and reports go from 1
            // to 4.
            ASSERT_TRUE(answered("CXGX", ++polls));
            ZzDbUpDate* download = downloadScreen();
            ASSERT_NE(download, nullptr);
            EXPECT_EQ(launcher->arrFiles(), c.files);
            ASSERT_TRUE(spinUntil([&] { return ui.alertTitle() == QStringLiteral("下载失败"); }));
            ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
            ASSERT_TRUE(answered("GXZT", ++reports));
            EXPECT_EQ(launcher->Bus_Type(), KOVAMenuMain::BusNotifyFailed);
            EXPECT_TRUE(server->commandDocuments().last().contains("<State>0</State>"));
            settle();
            EXPECT_EQ(top(), launcher);
            // The report of a failure is accepted as well and arms the normal 20 seconds, which is
            // exactly the step that the next offer takes.
            EXPECT_EQ(launcher->pollRemainingMs(), 20000);
        }
    }
}

TEST_F(LauncherTest, RefusedReportIsSentAgainAfter15SecondsUntilAccepted)
{
    // The first two reports are refused and the third is accepted, which gives the two rounds of
    // the loop below.
    server->commands().refuse(QStringLiteral("GXZT"), QStringLiteral("更新结果未记录"), 2);
    launch();
    launcher->stopTimer();
    // Called in place of the download screen, so the report can be tested without fetching a file.
    launcher->downLoadSuccess();
    ASSERT_TRUE(answered("GXZT", 1));
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        // Not at once: only after the short delay, and as the same report.
        spinBriefly(200);
        EXPECT_EQ(sent("GXZT"), refusal);
        ASSERT_TRUE(launcher->isPollArmed());
        EXPECT_EQ(launcher->pollRemainingMs(), 15000);
        // The refused state is kept as text until the server accepts it: "1" for success, the same
        // value that goes into the document.
        EXPECT_EQ(launcher->pendingReport(), "1");
        EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
        advanceSeconds(14.9);
        spinBriefly(50);
        EXPECT_EQ(sent("GXZT"), refusal);
        advanceSeconds(0.1);
        EXPECT_EQ(launcher->Bus_Type(), KOVAMenuMain::BusNotifySuccess);
        ASSERT_TRUE(answered("GXZT", refusal + 1));
    }
    EXPECT_TRUE(server->commandDocuments().last().contains("<State>1</State>"));
    EXPECT_TRUE(launcher->pendingReport().isEmpty());
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    // While a report is waiting the timer sends that instead of asking for updates. The first
    // "CXGX" comes 20 seconds after the report was accepted.
    EXPECT_EQ(sent("CXGX"), 0);
    advanceSeconds(20);
    ASSERT_TRUE(answered("CXGX", 1));
}

TEST_F(LauncherTest, RefusedReportWaitsThroughAStoppedPoll)
{
    server->commands().refuse(QStringLiteral("GXZT"), QStringLiteral("更新结果未记录"), 1);
    launch();
    launcher->stopTimer();
    // A failure this time, so the later check for State 0 shows that the kept report is sent and
    // not a new success.
    launcher->downLoadFailed();
    ASSERT_TRUE(answered("GXZT", 1));
    // A button stops the poll; the login sheet's back button reports to the launcher (20 s).
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    EXPECT_FALSE(launcher->isPollArmed());
    advanceSeconds(60);
    spinBriefly(50);
    // The waiting report hangs on the poll timer alone: while a button has stopped that, a minute
    // passes and nothing is sent.
    EXPECT_EQ(sent("GXZT"), 1);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnBack")));
    settle();
    EXPECT_EQ(top(), launcher);
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
    advanceSeconds(20);
    // The first timer after the stop delivers the old report, and no poll goes out in its place.
    ASSERT_TRUE(answered("GXZT", 2));
    EXPECT_TRUE(server->commandDocuments().last().contains("<State>0</State>"));
    EXPECT_EQ(sent("CXGX"), 0);
}

TEST_F(LauncherTest, DownloadClosedByTheUserReportsNothing)
{
    server->state().setPendingUpdate(true);
    // Slows the file transfer down, so that the download is still running when the screen is
    // closed.
    server->faults().throttleBytesPerSecond = 20000;
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", 1));
    ZzDbUpDate* download = downloadScreen();
    ASSERT_NE(download, nullptr);
    download->btnReturnClicked();
    settle();
    EXPECT_EQ(top(), launcher);
    // Closed by hand is neither success nor failure: no report is sent, and since nothing arms the
    // timer either, two minutes bring no further poll.
    advanceSeconds(120);
    spinBriefly(300);
    EXPECT_EQ(sent("GXZT"), 0);
    EXPECT_EQ(sent("CXGX"), 1);
    EXPECT_FALSE(launcher->isPollArmed());
}

// ---- the façade follows the stored address -------------------------------------------

TEST_F(LauncherTest, CommandsFollowAnAddressChangedInTheSettings)
{
    // Both servers run at the same time on their own addresses, so each command can be assigned to
    // the one that received it.
    possim::Server* second = startServer(2);
    setMenu(0);
    launch();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    ASSERT_TRUE(answered("LINK", 1));
    closeReporting(lastMade("Customer_Main"));

    // The administrator stores the second server in the settings and closes them.
    launcher->AdminLoginSucess(nullptr);
    ASSERT_TRUE(onTop("SystemSettingViewController"));
    sys()->w_ServerIP(second->options().address);
    top()->dismissViewControllerAnimated(false);
    // The report of the closed settings is what makes the launcher build its connection anew, as
    // the URL right after it shows.
    launcher->rootDelegateMethods();
    EXPECT_EQ(launcher->business_Request()->webClient()->url(),
              WebClient::serviceUrl(second->options().address, QStringLiteral("8009")));
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", 1, second));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    ASSERT_TRUE(answered("LINK", 1, second));
    // The first server keeps the single "LINK" from before the change and has received no poll.
    EXPECT_EQ(sent("CXGX"), 0);
    EXPECT_EQ(sent("LINK"), 1);
}

TEST_F(LauncherTest, CommandsFollowTheAddressOfTheFirstSettingsSheet)
{
    kova::KeyChain::removePassword(QStringLiteral("KOVAService"), QStringLiteral("ServerIP"));
    setMenu(0);
    launch();
    settle();
    ASSERT_TRUE(onTop("SettingMain"));
    sys()->w_ServerIP(server->options().address);
    sys()->w_ServerPort(QStringLiteral("8009"));
    // The sheet's closing alone must renew the connection; nobody calls rootDelegateMethods()
    // here.
    lastMade("SettingMain")->CloseView();
    settle();
    EXPECT_EQ(launcher->business_Request()->webClient()->url(),
              WebClient::serviceUrl(server->options().address, QStringLiteral("8009")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    ASSERT_TRUE(answered("LINK", 1));
    ASSERT_TRUE(onTop("Customer_Main"));
}

TEST_F(LauncherTest, ReportFollowsAnAddressStoredMeanwhile)
{
    possim::Server* second = startServer(2);
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", 1));
    // The address changes behind the launcher's back (another screen's settings).
    sys()->w_ServerIP(second->options().address);
    // No settings screen has reported a change, and the poll has just used the old address. The
    // report must compare the stored address itself before it is sent.
    launcher->downLoadSuccess();
    ASSERT_TRUE(answered("GXZT", 1, second));
    EXPECT_EQ(sent("GXZT"), 0);
}

// ---- with the settings screens themselves -------------------------------------------------

TEST_F(LauncherTest, AdministratorLoginOpensTheSettingsWhoseDoneRearmsThePoll)
{
    // The real screens take the place of the fakes registered under the same names by SetUp.
    SystemSettingStoryboard::registerScreens();
    launch();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPWD"), QStringLiteral("/417")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    settle();
    auto* settings = qobject_cast<kova::NavigationController*>(top());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->modalPresentationStyle(), kova::ViewController::FormSheet);
    // The settings come wrapped in a navigation controller, so the delegate has to be looked up on
    // the screen inside it.
    auto* root = qobject_cast<RootSettingViewController*>(settings->topViewController());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->rootDelegate(), static_cast<rootDelegate*>(launcher));
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginAdmin);
    EXPECT_FALSE(launcher->isPollArmed());
    saveScreenshot(QStringLiteral("settings"));

    // One call does both here: the settings close and report to the launcher, two steps that other
    // tests make by hand.
    root->btnDoneClicked();
    settle();
    EXPECT_EQ(top(), launcher);
    EXPECT_EQ(sys()->LoginMode(), KOVASystem::LoginAdmin);
    ASSERT_TRUE(launcher->isPollArmed());
    EXPECT_EQ(launcher->pollRemainingMs(), 15000);
}

TEST_F(LauncherTest, FirstSettingsSheetIsTheSettingsWithoutRootDelegate)
{
    SystemSettingStoryboard::registerScreens();
    kova::KeyChain::removePassword(QStringLiteral("KOVAService"), QStringLiteral("ServerIP"));
    launch();
    settle();
    auto* settings = qobject_cast<kova::NavigationController*>(top());
    ASSERT_NE(settings, nullptr);
    auto* root = qobject_cast<RootSettingViewController*>(settings->topViewController());
    ASSERT_NE(root, nullptr);
    // Without a delegate the screen cannot report its end by rootDelegateMethods(). The URL check
    // at the end shows that the launcher notices the closing all the same.
    EXPECT_EQ(root->rootDelegate(), nullptr);
    // The administrator stores the server there; the launcher's next command goes to it.
    sys()->w_ServerIP(server->options().address);
    root->btnDoneClicked();
    settle();
    EXPECT_EQ(top(), launcher);
    EXPECT_EQ(launcher->business_Request()->webClient()->url(),
              WebClient::serviceUrl(server->options().address, QStringLiteral("8009")));
}

// ---- alerts of the launcher ---------------------------------------------------------------

TEST_F(LauncherTest, AlertAnswers)
{
    launch();
    // The tag of an alert decides what its first button does: 15 and 16 send the report of success
    // or failure again, 7 repeats the poll.
    struct Case {
        int tag;
        const char* cmd;
        int busType;
    } cases[] = {{15, "GXZT", KOVAMenuMain::BusNotifySuccess}, {16, "GXZT", KOVAMenuMain::BusNotifyFailed}, {7, "CXGX", KOVAMenuMain::BusDBState}};
    int gxzt = 0, cxgx = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The alert is not shown; it just carries the tag into the launcher's handler, which is
        // called directly and does not keep it.
        kova::AlertView alert("t", "m", launcher, QString(), {"a", "b"});
        alert.setTag(c.tag);
        launcher->alertView(&alert, 1); // not the first button: nothing
        spinBriefly(50);
        // The sum of both commands must not have changed, so neither a report nor a poll slipped
        // out.
        EXPECT_EQ(sent("GXZT") + sent("CXGX"), gxzt + cxgx);
        launcher->alertView(&alert, 0);
        EXPECT_EQ(launcher->Bus_Type(), c.busType);
        if (QString(c.cmd) == "GXZT") {
            ASSERT_TRUE(answered("GXZT", ++gxzt));
        } else {
            ASSERT_TRUE(answered("CXGX", ++cxgx));
        }
    }
    kova::AlertView later("t", "m", launcher, QString(), {"a"});
    later.setTag(18);
    launcher->alertView(&later, 0);
    // Tag 18 sends nothing and puts the poll off by 600000 ms, which is ten minutes.
    EXPECT_EQ(launcher->pollRemainingMs(), 600000);
}

// ---- a poll in flight ---------------------------------------------------------------------

TEST_F(LauncherTest, QuittingWithTheFirstSettingsSheetOpenTouchesNothingAfterwards)
{
    kova::KeyChain::removePassword(QStringLiteral("KOVAService"), QStringLiteral("ServerIP"));
    launch();
    settle();
    ASSERT_TRUE(onTop("SettingMain"));
    // A weak pointer, because the sheet is destroyed by the step under test and the check at the
    // end asks exactly that.
    QPointer<FakeScreen> sheet = lastMade("SettingMain");
    // The launcher goes first and takes the sheet with it; the sheet's end must not reach
    // the launcher being destroyed (the sanitizer build reports it otherwise).
    window->rootViewController()->dismissViewControllerAnimated(false);
    settle();
    // The launcher is gone, so the member would point to a destroyed object from here on.
    launcher = nullptr;
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(LauncherTest, ClosingTheFirstSettingsSheetDuringAPollArmsItAgain)
{
    kova::KeyChain::removePassword(QStringLiteral("KOVAService"), QStringLiteral("ServerIP"));
    // The server takes the request and stays silent, so the poll remains in flight: no reply arms
    // the timer again, and the closing sheet has to.
    server->faults().soap = possim::Faults::Soap::NoAnswer;
    server->faults().soapCommand = QStringLiteral("CXGX");
    launch();
    settle();
    ASSERT_TRUE(onTop("SettingMain"));
    // The address is stored in the sheet while the poll fires; its "CXGX" is still out
    // when the sheet closes and the launcher's façade is made anew.
    sys()->w_ServerIP(server->options().address);
    advanceSeconds(15);
    // Requests are counted here and not command documents, since an unanswered one has to be seen
    // as well.
    ASSERT_TRUE(spinUntil([&] { return server->soapRequests() == 1; }));
    EXPECT_FALSE(launcher->isPollArmed());
    lastMade("SettingMain")->CloseView();
    settle();
    ASSERT_TRUE(launcher->isPollArmed());
    EXPECT_EQ(launcher->pollRemainingMs(), 15000);
    server->faults().soap = possim::Faults::Soap::None;
    advanceSeconds(15);
    // A total of 1 although it is the second poll: the request that got no answer is not expected
    // among the command documents.
    ASSERT_TRUE(answered("CXGX", 1));
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
}

TEST_F(LauncherTest, AStoppedPollIgnoresItsLateReply)
{
    // The late reply would have files fetched: the download sheet must not come up.
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("CXGX");
    server->faults().soapReply = QStringLiteral("<root CMD=\"CXGX\" Result=\"1\" Msg=\"\" UpdateFlg=\"2\"/>");
    // The reply is held back for 400 ms, long enough to stop the poll by a button while it is on
    // its way.
    server->faults().slowMs = 400;
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(spinUntil([&] { return server->soapRequests() == 1; }));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnCorpInfo")));
    ASSERT_TRUE(onTop("CorpInfo"));
    // Longer than the delay of 400 ms, so the late reply has arrived, if it was still being
    // listened for, before the checks.
    spinBriefly(700);
    EXPECT_TRUE(onTop("CorpInfo"));
    EXPECT_EQ(downloadScreen(), nullptr);
    EXPECT_FALSE(launcher->isPollArmed());
}

TEST_F(LauncherTest, AStoppedPollTakesItsRetryDialogAlong)
{
    // A lost connection, unlike a refusal, does bring up a dialog even for the silent poll; its
    // text asks whether to try again.
    server->faults().soap = possim::Faults::Soap::DropConnection;
    server->faults().soapCommand = QStringLiteral("CXGX");
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(spinUntil([&] { return kova::AlertView::topAlert() != nullptr; }));
    ASSERT_EQ(kova::AlertView::topAlert()->message(), QStringLiteral("网络连接失败,是否重试?"));
    // A login outcome stops the poll: the dialog goes, and nothing asks again behind the screen.
    launcher->DemoLoginSucess(nullptr);
    settle();
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    EXPECT_FALSE(launcher->isPollArmed());
    EXPECT_TRUE(onTop("ServerMainViewController"));
}

TEST_F(LauncherTest, CancelledPollRetryArmsThePollAgainIn15Seconds)
{
    server->faults().soap = possim::Faults::Soap::DropConnection;
    server->faults().soapCommand = QStringLiteral("CXGX");
    launch();
    advanceSeconds(15);
    ASSERT_TRUE(spinUntil([&] { return kova::AlertView::topAlert() != nullptr; }));
    // Answers with "cancel". The command is given up, and the launcher treats that like a failed
    // poll, with the short pause.
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("取消")));
    settle();
    ASSERT_TRUE(launcher->isPollArmed());
    EXPECT_EQ(launcher->pollRemainingMs(), 15000);
    server->faults().soap = possim::Faults::Soap::None;
    // Taken now because the dropped attempt may or may not be among the documents; the check below
    // needs just one more than this.
    const int before = sent("CXGX");
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", before + 1));
    EXPECT_EQ(launcher->pollRemainingMs(), 20000);
}

TEST_F(LauncherTest, DeviceCodeLabelFollowsTheStoredCode)
{
    sys()->w_DevCode(QStringLiteral("00"));
    launch();
    EXPECT_EQ(launcher->lblDevCode()->text(), QStringLiteral("00"));
    // The poll's reply stores the server's code for this terminal.
    advanceSeconds(15);
    ASSERT_TRUE(answered("CXGX", 1));
    ASSERT_EQ(sys()->r_DevCode(), QStringLiteral("07"));
    // The label changes with the reply itself; no refreshView() was called in between.
    EXPECT_EQ(launcher->lblDevCode()->text(), QStringLiteral("07"));
    // The settings closed after the code changed there.
    sys()->w_DevCode(QStringLiteral("12"));
    launcher->rootDelegateMethods();
    EXPECT_EQ(launcher->lblDevCode()->text(), QStringLiteral("12"));
}

} // namespace
