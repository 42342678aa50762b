/*
 * Drives the login sheet through its fields and buttons against a simulator and checks what its
 * delegate hears. An empty user code is settled on the device: the administrator code leads to the
 * admin call, any other password to the demo call. A user code without a password brings an alert,
 * and with one a DL command goes to the server. When the server accepts, the identity is stored in
 * the system first and the delegate is told second, so a delegate can rely on it. The
 * administrator code lives in the keychain, which is shared state that a test has to put back.
 */
#include "ui/login/Login.h"
#include "app/KOVAMenuAppDelegate.h"
#include "system/KOVASystem.h"
#include "ui/login/LoginDelegate.h"
#include "platform/AlertView.h"
#include "platform/KeyChain.h"
#include "platform/Paths.h"
#include "platform/TextField.h"
#include "support/Simulator.h"
#include "support/UiTest.h"
#include "support/Wait.h"
#include "PosSim.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using namespace kova::test;

namespace {

// Keeps the calls in order, with heard and from filled in step, so the same index in both belongs
// to one call.
struct Outcome : LoginDelegate {
    QStringList heard;
    QList<Login*> from;
    void ServerLoginSucess(Login* login) override { note("server", login); }
    void DemoLoginSucess(Login* login) override { note("demo", login); }
    void AdminLoginSucess(Login* login) override { note("admin", login); }
    void note(const char* what, Login* login)
    {
        heard << QString::fromLatin1(what);
        from << login;
    }
};

// A guest menu answers the server login only.
struct ServerOnly : LoginDelegate {
    int logins = 0;
    // The demo and admin calls are not overridden here and fall to the versions in LoginDelegate.
    void ServerLoginSucess(Login*) override { ++logins; }
};

// Returns as soon as the condition holds and gives false when the time runs out, so callers wrap
// it in ASSERT_TRUE.
bool spinUntil(const std::function<bool()>& cond, int realMs = 5000) { return waitUntil(cond, realMs); }
// A fixed wait, for checks that something did not happen.
void spinBriefly(int realMs = 150) { waitFor(realMs); }

class LoginTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Stored before the system is created, so that DevID() has a known value for the masking
        // test.
        kova::KeyChain::setPassword(QStringLiteral("KOVAService"), QStringLiteral("DeviceID"),
                                    QStringLiteral("00000000-0000-0000-0000-000000000007"));
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
        server = startSimulator(0);
        ASSERT_FALSE(HasFailure());
        sys()->w_ServerIP(server->options().address);
        sys()->w_ServerPort(QStringLiteral("8009"));
    }

    // Works from the screen inwards. The screenshot needs the window, and settle() lets deletions
    // put off by the window finish while the system still exists. The simulator goes after
    // everything that might still talk to it.
    void TearDown() override
    {
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            delete a;
        if (HasFailure())
            saveScreenshot();
        window.reset();
        settle();
        app.reset();
        server.reset();
        UiTest::TearDown();
    }

    KOVASystem* sys() const { return app->kvSystem(); }

    // The sheet as an opener shows it: plain creation, a form sheet of 460 x 280.
    Login* open(LoginDelegate* delegate)
    {
        auto* login = new Login();
        login->setDelegate(delegate);
        login->setModalPresentationStyle(kova::ViewController::FormSheet);
        window->rootViewController()->presentViewController(login, false);
        settle();
        return login;
    }

    // A failed ASSERT in here leaves only this helper, and the calling test carries on with its
    // next line.
    void fill(const QString& userCode, const QString& password)
    {
        ASSERT_TRUE(ui.type(QStringLiteral("edtUserCode"), userCode));
        ASSERT_TRUE(ui.type(QStringLiteral("edtPWD"), password));
    }

    // Searches every command since the simulator started, so a test with several logins has to
    // compare with an earlier count.
    int logins() const
    {
        int n = 0;
        for (const QString& d : server->commandDocuments())
            if (d.contains(QLatin1String("CMD=\"DL\"")))
                ++n;
        return n;
    }

    std::unique_ptr<KOVAMenuAppDelegate> app;
    std::unique_ptr<possim::Server> server;
};

TEST_F(LoginTest, EmptyUserCodeDecidesWithoutTheServer)
{
    struct Case {
        const char* what;
        QString userCode, password;
        QString outcome; // empty: an alert instead
        // How many DL commands the case adds. Only the case with a user code adds one, even though
        // its password is the administrator code.
        int commands;
    } cases[] = {
        {"nothing typed", "", "", "demo", 0},
        {"any password", "", "1234", "demo", 0},
        {"administrator code", "", "/417", "admin", 0},
        {"administrator code with spaces is not it", "", " /417", "demo", 0},
        {"part of the administrator code", "", "/41", "demo", 0},
        {"administrator code with a user code goes to the server", "001", "/417", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome;
        Login* login = open(&outcome);
        // The simulator is shared by all the cases, so the expected count is this one plus the
        // commands of the case.
        const int before = logins();
        fill(c.userCode, c.password);
        ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
        // Only a server answer needs waiting for. The other cases are decided inside the tap, and
        // their results are checked straight away.
        if (c.commands) {
            ASSERT_TRUE(spinUntil([&] { return ui.alertTitle() == "提示"; }));
        }
        EXPECT_EQ(logins(), before + c.commands);
        if (c.outcome.isEmpty()) {
            EXPECT_TRUE(outcome.heard.isEmpty());
            EXPECT_EQ(ui.alertMessage(), QStringLiteral("密码错误,请重新输入"));
            ui.answerAlert("确定");
        } else {
            EXPECT_EQ(outcome.heard, QStringList{c.outcome});
            // value(0) gives null on an empty list, so a missing call fails the check instead of
            // crashing the test.
            EXPECT_EQ(outcome.from.value(0), login);
            EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
        }
        // The sheet never closes itself.
        EXPECT_EQ(ui.topScreen(), login);
        // Since the sheet stays up after each outcome, it has to be dismissed here for the next
        // case to present its own.
        login->dismissViewControllerAnimated(false);
        settle();
    }
}

TEST_F(LoginTest, UserCodeWithoutPasswordAsksForOne)
{
    Outcome outcome;
    open(&outcome);
    fill("001", "");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("登陆失败"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("请输入有效密码!"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("取消"), QStringLiteral("好的")}));
    // Gives a request sent by mistake time to arrive before the simulator's count is read.
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), 0);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("好的")));
    EXPECT_TRUE(outcome.heard.isEmpty());
}

TEST_F(LoginTest, AcceptedLoginStoresTheIdentityThenTellsTheDelegate)
{
    Outcome outcome;
    bool storedWhenTold = false;
    // Runs check before noting the call, so the system is looked at in the very moment the
    // delegate is told. Looking after the wait would also pass if the identity were stored too
    // late.
    struct Checking : Outcome {
        std::function<void()> check;
        void ServerLoginSucess(Login* login) override
        {
            check();
            Outcome::ServerLoginSucess(login);
        }
    } checking;
    checking.check = [&] {
        // All three parts must be in place together: the name and the device code come with the
        // reply, and 001 is the code typed in.
        storedWhenTold = sys()->userName() == QStringLiteral("李明") && sys()->userCode() == "001" && sys()->r_DevCode() == "07";
    };
    open(&checking);
    fill("001", "1234");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(spinUntil([&] { return !checking.heard.isEmpty(); }));
    EXPECT_EQ(checking.heard, QStringList{"server"});
    EXPECT_TRUE(storedWhenTold);
    // Typed in clear only to the server: the document carries the fields as given.
    const QString doc = server->commandDocuments().last();
    EXPECT_TRUE(doc.contains(QLatin1String("<UserCode>001</UserCode>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("DevID=\"%1\"").arg(sys()->DevID())));
}

TEST_F(LoginTest, ReplyWithoutValuesEmptiesNameAndKeepsDeviceCode)
{
    // Old values are set first to make the difference visible. The reply below has neither field:
    // the name is overwritten with nothing, so the previous waiter's name can't linger, while
    // device code 05 stays.
    sys()->w_DevCode(QStringLiteral("05"));
    sys()->setUserName(QStringLiteral("旧名字"));
    // The simulator sends this text in place of its own answer, so the password x is never judged
    // and Result 1 makes the login count as accepted.
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapReply = QStringLiteral("<Response Result=\"1\"><Msg>登录成功</Msg><UserCode>009</UserCode></Response>");
    Outcome outcome;
    open(&outcome);
    fill("009", "x");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(spinUntil([&] { return !outcome.heard.isEmpty(); }));
    EXPECT_EQ(sys()->userName(), QString());
    EXPECT_EQ(sys()->userCode(), "009");
    EXPECT_EQ(sys()->r_DevCode(), "05");
}

TEST_F(LoginTest, RefusedLoginStoresNothingAndTheSheetStays)
{
    // Another code is put in beforehand, so that a refused 001 written to the system by mistake
    // would be noticed.
    sys()->setUserCode(QStringLiteral("002"));
    Outcome outcome;
    Login* login = open(&outcome);
    fill("001", "9999");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(spinUntil([&] { return ui.alertTitle() == "提示"; }));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("密码错误,请重新输入"));
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
    ASSERT_TRUE(ui.answerAlert("确定"));
    EXPECT_TRUE(outcome.heard.isEmpty());
    EXPECT_EQ(sys()->userCode(), "002");
    EXPECT_EQ(ui.topScreen(), login);
    // Another try with the right password goes through.
    fill("001", "1234");
    // The retry uses the same sheet, which shows that a refusal leaves it ready for a new attempt.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    ASSERT_TRUE(spinUntil([&] { return !outcome.heard.isEmpty(); }));
    EXPECT_EQ(sys()->userCode(), "001");
}

TEST_F(LoginTest, DelegateAnsweringOnlyTheServerLoginHearsNothingElse)
{
    ServerOnly guest;
    Login* login = open(&guest);
    // The two passwords take the two local branches, demo for the empty one and admin for the
    // other. The delegate overrides neither, so the tap must pass without an alert.
    for (const QString& password : {QString(), QStringLiteral("/417")}) {
        fill("", password);
        ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
        settle();
        EXPECT_EQ(guest.logins, 0);
        EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(ui.topScreen(), login);
    }
    // Without any delegate nothing happens either.
    login->setDelegate(nullptr);
    // The fields still hold the last round's input, so this takes the admin branch with nobody to
    // tell, and the sheet has to cope with a null delegate.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    EXPECT_EQ(ui.topScreen(), login);
}

TEST_F(LoginTest, DeviceIdentifierIsMasked)
{
    Outcome outcome;
    // Leaves only the lines written from the opening of the sheet on, as those are the ones
    // searched for the identifier below.
    logs->clear();
    Login* login = open(&outcome);
    const QString id = sys()->DevID();
    ASSERT_EQ(id.size(), 36);
    EXPECT_EQ(login->devID()->text(), QStringLiteral("本机设备ID:0000*********************************0007"));
    EXPECT_TRUE(logs->contains(QStringLiteral("设备ID的长度为:36")));
    // The sheet logs the length, never the identifier itself.
    EXPECT_FALSE(logs->contains(id));
    // The first and last four characters stay and a fixed run of stars replaces the rest. These 10
    // characters get as many stars as the 36 above, so the masked text doesn't give away the
    // length.
    EXPECT_EQ(Login::maskedDeviceID(QStringLiteral("ABCDEFGHIJ")), QStringLiteral("ABCD*********************************GHIJ"));
    // The sheet is drawn at its size without clipping the identifier line.
    login->presentationContainer()->setGeometry(282, 244, Login::SheetWidth, Login::SheetHeight);
    settle();
    QLabel* label = login->devID();
    // The size hint is the width the text needs; a label narrower than that would cut it off.
    EXPECT_LE(label->sizeHint().width(), label->width());
}

TEST_F(LoginTest, ReturnKeysMoveOnThenLogIn)
{
    Outcome outcome;
    Login* login = open(&outcome);
    EXPECT_EQ(kova::TextField::returnKeyType(login->edtUserCode()), kova::TextField::ReturnKeyNext);
    EXPECT_EQ(kova::TextField::returnKeyType(login->edtPWD()), kova::TextField::ReturnKeyDone);
    // Asks the handler directly, without a key press. Return in the user code field must only move
    // on, which the empty list on the next line confirms.
    EXPECT_TRUE(login->textFieldShouldReturn(login->edtUserCode()));
    EXPECT_TRUE(outcome.heard.isEmpty());
    login->edtPWD()->setText(QStringLiteral("/417"));
    EXPECT_TRUE(login->textFieldShouldReturn(login->edtPWD()));
    EXPECT_EQ(outcome.heard, QStringList{"admin"});
}

TEST_F(LoginTest, ReturnKeyOfThePasswordFieldLogsIn)
{
    Outcome outcome;
    Login* login = open(&outcome);
    Login::fitSheet(login);
    // The sheet is centred: 282 + 460 + 282 makes 1024 across, and 244 + 280 + 244 makes 768 down.
    EXPECT_EQ(login->presentationContainer()->geometry(), QRect(282, 244, 460, 280));
    fill("", "/417");
    // Sends a real key event, so the link from the field to the handler is tested too, which the
    // direct calls in the test above leave out.
    QTest::keyClick(login->edtPWD(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome.heard, QStringList{"admin"});
}

TEST_F(LoginTest, BackButtonClosesAndReportsToAnOpenerWithARequestCode)
{
    struct Opener : ControllerReturnDelegate {
        QList<int> codes;
        void controllerReturn(int requestCode, int, const QVariantMap&) override { codes << requestCode; }
    } opener;
    // Uses the constructor with a request code and an opener, unlike open(), because the report
    // goes to the opener and not to a LoginDelegate.
    auto* login = new Login(19, &opener);
    login->setModalPresentationStyle(kova::ViewController::FormSheet);
    window->rootViewController()->presentViewController(login, false);
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnBack")));
    settle();
    EXPECT_EQ(opener.codes, QList<int>{19});
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(LoginTest, AdministratorCodeIsAKeychainSettingNeverKeptInClear)
{
    EXPECT_TRUE(Login::isAdminCode(QStringLiteral("/417")));
    // A new code takes the place of the default rather than joining it, so /417 stops working at
    // once.
    ASSERT_TRUE(Login::setAdminCode(QStringLiteral("zeta/99")));
    EXPECT_FALSE(Login::isAdminCode(QStringLiteral("/417")));
    EXPECT_TRUE(Login::isAdminCode(QStringLiteral("zeta/99")));
    // The whole text has to match; the right code with one more character is refused.
    EXPECT_FALSE(Login::isAdminCode(QStringLiteral("zeta/991")));
    EXPECT_FALSE(Login::isAdminCode(QString()));
    // An empty code is turned down and the current one stays. If it were accepted, empty fields
    // would log in as administrator instead of starting the demo.
    EXPECT_FALSE(Login::setAdminCode(QString()));
    EXPECT_TRUE(Login::isAdminCode(QStringLiteral("zeta/99")));

    // Not in clear in any file of the home, nor in the log.
    QDirIterator it(kova::Paths::home(), QDir::Files, QDirIterator::Subdirectories);
    // Reads every file below the home directory as raw bytes, so the code would be found in
    // whatever file it had been written to.
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("zeta/99")) << f.fileName().toStdString();
    }

    Outcome outcome;
    open(&outcome);
    fill("", "zeta/99");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    fill("", "/417");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    // The sheet follows the changed setting: the new code gives admin, and the old default is now
    // a password like any other and gives demo.
    EXPECT_EQ(outcome.heard, (QStringList{"admin", "demo"}));
    for (const QString& line : logs->lines()) {
        EXPECT_FALSE(line.contains(QLatin1String("zeta/99")));
        EXPECT_FALSE(line.contains(QLatin1String("/417")));
    }

    // A damaged entry opens nothing, not even with the default code.
    kova::KeyChain::setPassword(QStringLiteral("KOVAService"), QStringLiteral("AdminCode"), QStringLiteral("garbage"));
    EXPECT_FALSE(Login::isAdminCode(QStringLiteral("/417")));
    EXPECT_FALSE(Login::isAdminCode(QStringLiteral("garbage")));
    // Brings the default back after the damaged entry, which also keeps this test's setting from
    // reaching others that rely on /417.
    Login::resetAdminCode();
    EXPECT_TRUE(Login::isAdminCode(QStringLiteral("/417")));
}

} // namespace
