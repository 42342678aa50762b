// The waiter settings form: what it shows, the checks and the order of the save, the return
// button, and the connection test against the simulator.
#include "support/SettingsFixture.h"
#include "settings/screens/Settings.h"
#include "platform/AlertView.h"
#include "platform/Controls.h"
#include <QLineEdit>
#include <QPushButton>

namespace kova::test {
namespace {

// Each test first stores a known baseline through sys(), then opens the form and drives it by
// widget object name, and finally compares what is stored with that baseline. The baseline must be
// in place before open(), because the form is expected to show the stored values.
class WaiterSettingsTest : public SettingsUiTest {
protected:
    // Presents a new form full screen and remembers it in screen. The returned raw pointer is good
    // only while the form lives; after a close, ask screen instead.
    Settings* open()
    {
        auto* s = new Settings();
        present(s, ViewController::FullScreen);
        screen = s;
        return s;
    }
    // Reads the Settings table directly rather than through the r_ accessors, so a test sees what
    // really reached the database. Column and id are pasted into the SQL text, so pass only fixed
    // names and numbers.
    QString row(int id, const char* column) const
    {
        return scalar(sys()->SettingDB(), QStringLiteral("select %1 from Settings where ID=%2").arg(QLatin1String(column)).arg(id));
    }
    // Address, port and code differ from what the tests type, so an unwanted write shows up. Two
    // switches start off and two on, which lets a test that flips all four see a change in both
    // directions.
    void storeKnownValues()
    {
        sys()->w_ServerIP(QStringLiteral("127.0.0.5"));
        sys()->w_ServerPort(QStringLiteral("8009"));
        sys()->w_DevCode(QStringLiteral("003"));
        sys()->w_AutuPointCode(false);
        sys()->w_AutuRefreshPoint(false);
        sys()->w_ShowTitleBar(true);
        sys()->w_ShowPointCode(true);
    }
    // Turns null by itself when the form is destroyed, which is how a test can tell a closed form
    // from one that is merely hidden.
    QPointer<Settings> screen;
};

TEST_F(WaiterSettingsTest, ShowsTheStoredValues)
{
    storeKnownValues();
    // Turned on over the baseline so that the first two switches differ; with both off, a mix-up
    // between them would go unnoticed.
    sys()->w_AutuPointCode(true);
    Settings* s = open();
    EXPECT_EQ(ui.text(QStringLiteral("edtServerIP")), QStringLiteral("127.0.0.5"));
    EXPECT_EQ(ui.text(QStringLiteral("edtServerPort")), QStringLiteral("8009"));
    EXPECT_EQ(ui.text(QStringLiteral("edtDevCode")), QStringLiteral("003"));
    EXPECT_TRUE(s->swiAutoPoint()->isOn());
    EXPECT_FALSE(s->swiRefreshPointState()->isOn());
    EXPECT_TRUE(s->swiShowTitleBar()->isOn());
    EXPECT_TRUE(s->swiShowPointCode()->isOn());
    EXPECT_TRUE(s->shouldAutorotateToInterfaceOrientation(InterfaceOrientationLandscapeRight));
    EXPECT_FALSE(s->shouldAutorotateToInterfaceOrientation(InterfaceOrientationPortrait));
    saveScreenshot(QStringLiteral("waiter-settings"));
}

TEST_F(WaiterSettingsTest, SaveChecksAddressThenPortThenCodeAndStoresNothingUntilAllPass)
{
    struct Case { const char* ip; const char* port; const char* code; const char* message; };
    // Each row leaves a later field empty too, or fills all later ones, so the message proves the
    // order: with an address but neither port nor code, the port is the one reported.
    const Case cases[] = {
        {"", "", "", "接收服务IP地址不能为空!"},
        {"", "8010", "009", "接收服务IP地址不能为空!"},
        {"127.0.0.9", "", "", "接收服务端口号不能为空!"},
        {"127.0.0.9", "8010", "", "设备编号不能为空!"},
    };
    // Stored once for all rounds: every rejected save has to leave it intact for the next round to
    // start from the same values.
    storeKnownValues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Settings* s = open();
        ASSERT_TRUE(ui.type(QStringLiteral("edtServerIP"), QString::fromUtf8(c.ip)));
        ASSERT_TRUE(ui.type(QStringLiteral("edtServerPort"), QString::fromUtf8(c.port)));
        ASSERT_TRUE(ui.type(QStringLiteral("edtDevCode"), QString::fromUtf8(c.code)));
        // Moves the switch away from its stored on state, so the later check that it still reads
        // true shows that a refused save keeps switches back as well.
        ui.tapWidget(s->swiShowPointCode());
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
        EXPECT_EQ(ui.alertMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("确定")});
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
        // Still open with the typed values; nothing stored, not even the address.
        EXPECT_FALSE(nothingPresented());
        EXPECT_EQ(ui.text(QStringLiteral("edtServerIP")), QString::fromUtf8(c.ip));
        EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0.5"));
        EXPECT_EQ(sys()->r_ServerPort(), QStringLiteral("8009"));
        EXPECT_EQ(sys()->r_DevCode(), QStringLiteral("003"));
        EXPECT_TRUE(sys()->r_ShowPointCode());
        // The refused save left the form open, so it is closed here before the next round presents
        // a new one.
        ASSERT_TRUE(ui.tap(QStringLiteral("btnRerurn")));
        settle();
        EXPECT_TRUE(nothingPresented());
    }
}

TEST_F(WaiterSettingsTest, SaveStoresTheFieldsAsTypedAndTheFourSwitchesThenCloses)
{
    storeKnownValues();
    Settings* s = open();
    ASSERT_TRUE(ui.type(QStringLiteral("edtServerIP"), QStringLiteral("127.0.0.7")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtServerPort"), QStringLiteral("8011")));
    // A code of blanks is no empty text: it is stored as typed.
    ASSERT_TRUE(ui.type(QStringLiteral("edtDevCode"), QStringLiteral("  ")));
    // From the baseline the switches go from off, off, on, on to on, on, off, off. The rows read
    // at the end must therefore be 1, 1, 0, 0.
    for (Switch* sw : {s->swiAutoPoint(), s->swiRefreshPointState(), s->swiShowTitleBar(), s->swiShowPointCode()})
        ASSERT_TRUE(ui.tapWidget(sw));
    // Nothing is stored while the form is being edited.
    EXPECT_EQ(row(6, "bValue"), QStringLiteral("0"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    settle();
    EXPECT_EQ(AlertView::topAlert(), nullptr);
    EXPECT_TRUE(nothingPresented());
    // Closing destroys the form, so s dangles from here on and only the stored values may be read.
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0.7"));
    EXPECT_EQ(sys()->r_ServerPort(), QStringLiteral("8011"));
    EXPECT_EQ(sys()->r_DevCode(), QStringLiteral("  "));
    EXPECT_EQ(row(6, "bValue"), QStringLiteral("1"));
    EXPECT_EQ(row(5, "bValue"), QStringLiteral("1"));
    EXPECT_EQ(row(9, "bValue"), QStringLiteral("0"));
    EXPECT_EQ(row(12, "bValue"), QStringLiteral("0"));
}

TEST_F(WaiterSettingsTest, ReturnAfterATestLeavesEverythingAsStored)
{
    storeKnownValues();
    possim::Server* server = startServer(0, [](possim::Options& o) { o.soapPort = 8013; });
    open();
    ASSERT_TRUE(ui.type(QStringLiteral("edtServerIP"), server->options().address));
    // The stored port is 8009 while the simulator is set to 8013, so success depends on the typed
    // port being used.
    ASSERT_TRUE(ui.type(QStringLiteral("edtServerPort"), QStringLiteral("8013")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnTest")));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("连接服务器成功!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnRerurn")));
    settle();
    EXPECT_TRUE(nothingPresented());
    EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0.5"));
    EXPECT_EQ(sys()->r_ServerPort(), QStringLiteral("8009"));
}

TEST_F(WaiterSettingsTest, ConnectionTestUsesTheTypedAddressAndReportsByTheCallsError)
{
    using Soap = possim::Faults::Soap;
    // reachable picks the port to type and success the expected message; they are separate because
    // a server can be reached and still give a failing reply.
    struct Case { const char* name; Soap fault; bool reachable; bool success; };
    const Case cases[] = {
        {"answering server", Soap::None, true, true},
        {"SOAP fault is an answer too", Soap::SoapFault, true, true},
        {"reply that is no XML", Soap::NonXml, true, false},
        {"HTTP 404", Soap::Http404, true, false},
        {"nobody listens", Soap::None, false, false},
    };
    storeKnownValues();
    possim::Server* server = startServer(0, [](possim::Options& o) { o.soapPort = 8014; });
    const QString ip = server->options().address;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One server serves all rounds, so the previous round's fault is cleared before the next
        // is set.
        server->faults().clear();
        server->faults().soap = c.fault;
        // The counter runs on across rounds, so only the difference counts: exactly one request
        // when reachable, none when the port is 8015.
        const int before = server->soapRequests();
        const QString port = c.reachable ? QStringLiteral("8014") : QStringLiteral("8015");
        open();
        ASSERT_TRUE(ui.type(QStringLiteral("edtServerIP"), ip));
        ASSERT_TRUE(ui.type(QStringLiteral("edtServerPort"), port));
        ASSERT_TRUE(ui.tap(QStringLiteral("btnTest")));
        // The test waited for its answer: the alert is there when the tap returns.
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
        EXPECT_EQ(ui.alertMessage(), c.success ? QStringLiteral("连接服务器成功!")
                                               : QStringLiteral("连接服务器失败! IP:%1,端口:%2").arg(ip, port));
        EXPECT_EQ(server->soapRequests() - before, c.reachable ? 1 : 0);
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
        EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0.5"));
        ASSERT_TRUE(ui.tap(QStringLiteral("btnRerurn")));
        settle();
    }
}

TEST_F(WaiterSettingsTest, AnAddressTypedWithLeadingZerosIsTestedAndStoredAsItsCanonicalForm)
{
    storeKnownValues();
    possim::Server* server = startServer(0, [](possim::Options& o) { o.soapPort = 8016; });
    const QString ip = server->options().address;
    QStringList padded;
    for (const QString& part : ip.split(QLatin1Char('.')))
        padded << part.rightJustified(3, QLatin1Char('0'));
    open();
    ASSERT_TRUE(ui.type(QStringLiteral("edtServerIP"), padded.join(QLatin1Char('.'))));
    ASSERT_TRUE(ui.type(QStringLiteral("edtServerPort"), QStringLiteral("8016")));
    // Read as decimal, the address the waiter means: the simulator answers.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnTest")));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("连接服务器成功!"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    settle();
    // The unpadded address is expected here, unlike the device code, which is kept exactly as
    // typed.
    EXPECT_EQ(sys()->r_ServerIP(), ip);
}

TEST_F(WaiterSettingsTest, ConnectionTestWithAnEmptyAddressFails)
{
    storeKnownValues();
    open();
    ASSERT_TRUE(ui.type(QStringLiteral("edtServerIP"), QString()));
    // The connection test does not apply the save's empty-field check: it reports a failed
    // connection with nothing after IP, and the port is the stored 8009 because that field was not
    // touched.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnTest")));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("连接服务器失败! IP:,端口:8009"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0.5"));
}

} // namespace
} // namespace kova::test
