/*
 * Runs whole starts of the terminal against simulated servers on loopback addresses and checks
 * which address, port and device code get stored, which alert appears and which screen ends on
 * top. A typical test starts simulators, calls launch(), waits for discovered(n) and then calls
 * endWindow(), since the manual clock decides when the window closes. Discovery leaves a list in
 * the system object and documents numbered by list position, such as "0_info.xml", and the
 * configuration step reads both. Other tests call the reply handler, the configuration or the data
 * check directly. The plain TEST cases at the end check static parsing helpers without the
 * fixture.
 */
#include "start/ServerList.h"
#include "start/StartupFixture.h"
#include "system/KOVAEnvironment.h"
#include "system/ServerEndpoints.h"
#include "platform/KeyChain.h"
#include "platform/NavigationBar.h"
#include "platform/TableView.h"
#include "platform/UdpSocket.h"
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QUdpSocket>
#include <sqlite3.h>

using namespace kova::test;

namespace {

class DiscoveryTest : public StartupTest {
protected:
    // Waits until the terminal listed n servers and stored the documents it could fetch.
    bool discovered(int n)
    {
        // Only the list length is polled, and a surplus entry also satisfies it, so tests that
        // care about the exact content compare the list afterwards. After the default 5000 ms the
        // result is false, which is why callers wrap it in ASSERT_TRUE.
        return spinUntil([&] { return sys()->arrayServerList().size() >= n; });
    }
};

} // namespace

TEST_F(DiscoveryTest, OneServerConfiguresTheTerminalAndShowsTheAddress)
{
    // Port 8011 differs from the default 8009, so finding it stored later proves that it came from
    // this server's document.
    possim::Server* server = startServer(SlotServer, [](possim::Options& o) { o.soapPort = 8011; });
    // The registration has to precede the launch, because the document with the device codes is
    // fetched as soon as the server's reply is listed.
    server->state().registerDevice(sys()->DevID(), QStringLiteral("07"));
    ASSERT_TRUE(sys()->r_ServerIP().isEmpty());

    launch();
    ASSERT_TRUE(discovered(1));
    EXPECT_TRUE(vc()->bFirstRun());
    EXPECT_EQ(server->discoveryRequests(), 1);
    EXPECT_EQ(sys()->arrayServerList(), QStringList{loopback(SlotServer)});
    EXPECT_TRUE(QFile::exists(doc("0_info.xml")));
    // Nothing is configured before the window ends.
    EXPECT_TRUE(sys()->r_ServerIP().isEmpty());
    EXPECT_FALSE(launcherOnTop());

    endWindow();
    EXPECT_EQ(sys()->r_ServerIP(), loopback(SlotServer));
    EXPECT_EQ(sys()->r_ServerPort(), "8011");
    EXPECT_EQ(sys()->r_DevCode(), "07");
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("已设置服务器地址：http://%1:8011/").arg(loopback(SlotServer))});
    EXPECT_EQ(kova::AlertView::topAlert()->title(), "提示");
    EXPECT_EQ(kova::AlertView::topAlert()->buttonTitles(), QStringList{"确定"});
    EXPECT_TRUE(launcherOnTop());
    // A first run sends no usage report.
    EXPECT_EQ(server->statisticsReports(), 0);
}

TEST_F(DiscoveryTest, UnlistedTerminalKeepsItsDeviceCodeAndStillShowsTheAlert)
{
    startServer(SlotServer);
    // The server has no entry for this terminal, so the code stored here must survive, while the
    // address is still taken from the server.
    sys()->w_DevCode(QStringLiteral("05"));
    launch();
    ASSERT_TRUE(discovered(1));
    endWindow();
    EXPECT_EQ(sys()->r_ServerIP(), loopback(SlotServer));
    EXPECT_EQ(sys()->r_DevCode(), "05");
    EXPECT_EQ(alertMessages().size(), 1);
    EXPECT_TRUE(launcherOnTop());
}

TEST_F(DiscoveryTest, TwoServersOpenTheChooserWithTheFirstRowMarked)
{
    startServer(SlotServer);
    // The second server gets a port of its own so that the stored port tells whose document was
    // used.
    startServer(SlotSecondServer, [](possim::Options& o) { o.soapPort = 8012; });
    setEnv("KOVA_DISCOVERY_HOST", loopback(SlotServer) + QStringLiteral(", ") + loopback(SlotSecondServer));

    launch();
    // Rows follow the list order. Picking row 1 below counts on the second server being listed
    // second, as it is in the target list.
    ASSERT_TRUE(discovered(2));
    EXPECT_TRUE(QFile::exists(doc("0_info.xml")));
    EXPECT_TRUE(QFile::exists(doc("1_info.xml")));
    endWindow();

    // Two entries lead to the chooser instead of the configuration. endWindow() returns normally
    // here, because presenting the chooser counts as routed too.
    auto* chooser = qobject_cast<ServerList*>(top());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->_requestCode(), 1);
    EXPECT_EQ(chooser->modalPresentationStyle(), kova::ViewController::FormSheet);
    ASSERT_NE(chooser->presentationContainer(), nullptr);
    // Moved from the form sheet's place by 125, 185 and sized 290 by 250.
    EXPECT_EQ(chooser->presentationContainer()->geometry(),
              QRect((kova::Window::kWidth - kova::ViewController::kFormSheetWidth) / 2 + 125,
                    (kova::Window::kHeight - kova::ViewController::kFormSheetHeight) / 2 + 185, 290, 250));
    kova::TableView* table = chooser->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->accessoryType(), kova::TableViewCell::AccessoryCheckmark);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->accessoryType(), kova::TableViewCell::AccessoryNone);
    // Ending the window stores nothing while the choice is still open; the address and the alert
    // come only with "完成".
    EXPECT_TRUE(sys()->r_ServerIP().isEmpty());
    EXPECT_TRUE(alertMessages().isEmpty());

    // The second server is picked: the mark moves, "完成" configures from it.
    ASSERT_TRUE(table->tapRowAtIndexPath({0, 1}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->accessoryType(), kova::TableViewCell::AccessoryCheckmark);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->accessoryType(), kova::TableViewCell::AccessoryNone);
    chooser->navTitle()->rightBarButtonItem()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(sys()->r_ServerIP(), loopback(SlotSecondServer));
    EXPECT_EQ(sys()->r_ServerPort(), "8012");
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("已设置服务器地址：http://%1:8012/").arg(loopback(SlotSecondServer))});
    EXPECT_TRUE(launcherOnTop());
}

TEST_F(DiscoveryTest, ChooserDoneWithoutTouchingTakesTheFirstServer)
{
    startServer(SlotServer);
    startServer(SlotSecondServer);
    setEnv("KOVA_DISCOVERY_HOST", loopback(SlotServer) + QLatin1Char(',') + loopback(SlotSecondServer));
    launch();
    ASSERT_TRUE(discovered(2));
    endWindow();
    auto* chooser = qobject_cast<ServerList*>(top());
    ASSERT_NE(chooser, nullptr);
    // The button's handler runs without any tap before it, so the mark that row 0 has from the
    // start decides.
    chooser->btnOK();
    QCoreApplication::processEvents();
    // Comparing with entry 0 of the list, not with SlotServer, keeps the test valid whichever
    // reply came in first.
    EXPECT_EQ(sys()->r_ServerIP(), sys()->arrayServerList().at(0));
    EXPECT_TRUE(launcherOnTop());
}

TEST_F(DiscoveryTest, NoAnswerGoesToTheLauncherWithTheStoredSettings)
{
    // The simulator runs but leaves the datagram unanswered, so the list is still empty when the
    // window ends. That path goes straight to the launcher, with no alert and no change to the
    // address.
    startServer(SlotServer)->faults().discoverySilent = true;
    launch();
    endWindow();
    EXPECT_TRUE(sys()->arrayServerList().isEmpty());
    EXPECT_TRUE(sys()->r_ServerIP().isEmpty());
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_TRUE(launcherOnTop());
}

TEST_F(DiscoveryTest, StoredAddressSendsTheReportInsteadOfTheDatagram)
{
    possim::Server* server = startServer(SlotServer);
    // A stored address must be in place before the launch, as it decides the first step: report
    // and "info.xml" instead of discovery.
    sys()->w_ServerIP(loopback(SlotServer));
    launch();
    ASSERT_TRUE(spinUntil([&] { return server->statisticsReports() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return server->httpRequests("/info.xml") == 1; }));
    EXPECT_FALSE(vc()->bFirstRun());
    endWindow();
    // Checked only after the window has ended, so a datagram sent late would be counted as well.
    EXPECT_EQ(server->discoveryRequests(), 0);
    EXPECT_TRUE(sys()->arrayServerList().isEmpty());
    EXPECT_TRUE(launcherOnTop());
    EXPECT_TRUE(alertMessages().isEmpty());
    // The corporation picture of the stored server is kept.
    EXPECT_TRUE(QFile::exists(doc("CorpInfo.jpg")));
}

TEST_F(DiscoveryTest, DuplicatesAndTheOwnBroadcastAreListedNoMore)
{
    possim::Server* server = startServer(SlotServer);
    // One request is answered twice with the same address. Both the list and the number of
    // "info.xml" fetches must stay at one.
    server->faults().discoveryReplies = QStringList{loopback(SlotServer), loopback(SlotServer)};
    // The datagram also goes to the terminal itself, as a broadcast comes back to its sender;
    // with the own address unknown only its text gives it away.
    kova::NetworkInterfaces::setAddressesForTesting(QStringList{});
    setEnv("KOVA_DISCOVERY_HOST", loopback(SlotServer) + QLatin1Char(',') + loopback(SlotTerminal));
    launch();
    ASSERT_TRUE(discovered(1));
    // discovered(1) is already true at the first entry. The pause lets the second reply and the
    // terminal's own datagram arrive, otherwise the exact comparison below could pass too early.
    spinBriefly();
    EXPECT_EQ(sys()->arrayServerList(), QStringList{loopback(SlotServer)});
    EXPECT_EQ(server->httpRequests("/info.xml"), 1);
    endWindow();
    EXPECT_EQ(sys()->r_ServerIP(), loopback(SlotServer));
}

TEST_F(DiscoveryTest, RepliesAfterTheWindowAreNotRead)
{
    launch();
    endWindow();
    ASSERT_TRUE(launcherOnTop());
    // The sender is not an own address and the text is a valid one, so the end of the window is
    // the only reason left for not listing it.
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(loopback(SlotStranger)), 0));
    stranger.writeDatagram(loopback(SlotStranger).toUtf8(), QHostAddress(loopback(SlotTerminal)), KOVAMenuVC::DiscoveryPort);
    spinBriefly();
    EXPECT_TRUE(sys()->arrayServerList().isEmpty());
}

TEST_F(DiscoveryTest, DatagramsArrivingAfterTheWindowDuringAFetchAreIgnored)
{
    possim::Server* server = startServer(SlotServer);
    // With the simulator silent, the handler call below is the only source of the first entry.
    server->faults().discoverySilent = true;
    // The slow answer keeps the fetch open for 300 ms, long enough for the 60 ms timer to fire in
    // the middle of it.
    server->faults().slowMs = 300;
    launch();
    // The window ends while the first server's "info.xml" is still being fetched; a reply that
    // arrives meanwhile is too late.
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(loopback(SlotStranger)), 0));
    // The timer can fire before the handler returns only because the fetch serves events while it
    // waits. Advancing the clock comes first, so the window is over when the datagram is sent.
    QTimer::singleShot(60, [&] {
        clock.advance(KOVAMenuVC::DiscoveryWindowMs);
        stranger.writeDatagram(loopback(SlotSecondServer).toUtf8(), QHostAddress(loopback(SlotTerminal)), KOVAMenuVC::DiscoveryPort);
    });
    EXPECT_TRUE(vc()->onUdpSocket(vc()->udpSocket(), loopback(SlotServer).toUtf8(), 0, loopback(SlotServer), KOVAMenuVC::DiscoveryPort));
    // The clock was already advanced inside the timer, so the test waits for the route itself and
    // does not call endWindow().
    EXPECT_TRUE(spinUntil([&] { return vc()->routed(); }));
    spinBriefly();
    EXPECT_EQ(sys()->arrayServerList(), QStringList{loopback(SlotServer)});
    EXPECT_EQ(server->httpRequests("/info.xml"), 1);
}

TEST_F(DiscoveryTest, AnAddressWithLeadingZerosCountsAsItsCanonicalForm)
{
    possim::Server* server = startServer(SlotServer);
    server->faults().discoverySilent = true;
    launch();
    const QString plain = loopback(SlotServer);
    QStringList padded;
    for (const QString& part : plain.split(QLatin1Char('.')))
        padded << part.rightJustified(3, QLatin1Char('0'));
    // If each part already had three digits, padding would change nothing and the test would prove
    // nothing.
    ASSERT_NE(padded.join(QLatin1Char('.')), plain);
    // The padded form goes first. The list must therefore hold the canonical form from the start,
    // and the plain text that follows must be recognised as its duplicate, without a second fetch.
    for (const QString& text : {padded.join(QLatin1Char('.')), plain})
        EXPECT_TRUE(vc()->onUdpSocket(vc()->udpSocket(), text.toUtf8(), 0, plain, KOVAMenuVC::DiscoveryPort));
    EXPECT_EQ(sys()->arrayServerList(), QStringList{plain});
    EXPECT_EQ(server->httpRequests("/info.xml"), 1);
    endWindow();
    EXPECT_EQ(sys()->r_ServerIP(), plain);
}

// The reply handler's filters, datagram by datagram, with the own address known.
TEST_F(DiscoveryTest, ReplyFilters)
{
    possim::Server* server = startServer(SlotServer);
    server->faults().discoverySilent = true;
    // The stranger's slot plays the terminal's own address here. Replacing the address list makes
    // the filter compare senders with it.
    const QString own = loopback(SlotStranger);
    kova::NetworkInterfaces::setAddressesForTesting(QStringList{QStringLiteral("127.0.0.1"), own});
    launch();
    const QString serverText = loopback(SlotServer);

    struct Case {
        const char* what;
        QString sender;
        QByteArray data;
        bool listed;
    };
    // The cases share one list, so their order matters. Nothing may be listed before "server", and
    // the last case is refused only because its text is already there: duplicates are judged by
    // the text, not by the sender. The mapped IPv6 form of an own address must be recognised like
    // the plain one. The explicit length 9 covers the eight characters of "127.0.0." and the
    // invalid byte.
    const QList<Case> cases = {
        {"own sender", own, serverText.toUtf8(), false},
        {"own sender in IPv6 form", "::ffff:" + own, serverText.toUtf8(), false},
        {"own broadcast", serverText, "getServiceIP", false},
        {"not UTF-8", serverText, QByteArray("127.0.0.\xff", 9), false},
        {"not an address", serverText, "pos-server", false},
        {"part above 255", serverText, "127.0.0.256", false},
        {"line feed", serverText, (serverText + "\n").toUtf8(), false},
        {"five parts", serverText, "127.0.0.1.5", false},
        {"web address", serverText, "127.0.0.1/evil", false},
        {"server", serverText, serverText.toUtf8(), true},
        {"same text from another sender", loopback(SlotSecondServer), serverText.toUtf8(), false},
    };
    // Counts the accepted cases so far, which is the expected list size after each datagram: 0 up
    // to "five parts" and "web address", then 1 to the end.
    int listed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(vc()->onUdpSocket(vc()->udpSocket(), c.data, 0, c.sender, KOVAMenuVC::DiscoveryPort));
        // Every datagram re-arms the receive, without time-out.
        EXPECT_TRUE(vc()->udpSocket()->isReceiving());
        if (c.listed)
            ++listed;
        EXPECT_EQ(sys()->arrayServerList().size(), listed);
    }
    EXPECT_EQ(sys()->arrayServerList(), QStringList{serverText});
    // Refused datagrams must not cause a fetch either: eleven datagrams, one request.
    EXPECT_EQ(server->httpRequests("/info.xml"), 1);
    EXPECT_TRUE(QFile::exists(doc("0_info.xml")));
}

TEST_F(DiscoveryTest, ServerWithoutDocumentStaysListedButConfiguresNothing)
{
    possim::Server* server = startServer(SlotServer);
    // Only "/info.xml" answers 404; the datagram is still answered, so the server gets listed
    // without a document.
    server->faults().http = possim::Faults::Http::Http404;
    server->faults().httpPath = QStringLiteral("/info.xml");
    // An earlier start left the document of another server under the same number.
    {
        // The old document names this very terminal with code 09 and port 8077. If it outlived the
        // failed fetch, the configuration would take these values for the new server.
        QFile stale(doc("0_info.xml"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QStringLiteral("<S port=\"8077\"><devlist><dev id=\"%1\" code=\"09\"/></devlist></S>").arg(sys()->DevID()).toUtf8());
    }
    sys()->w_DevCode(QStringLiteral("05"));
    launch();
    ASSERT_TRUE(discovered(1));
    endWindow();
    EXPECT_FALSE(QFile::exists(doc("0_info.xml")));
    // Without a document not even the address is stored, although the server is in the list.
    EXPECT_TRUE(sys()->r_ServerIP().isEmpty());
    EXPECT_EQ(sys()->r_ServerPort(), "8009");
    EXPECT_EQ(sys()->r_DevCode(), "05");
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_TRUE(launcherOnTop());
}

// ---- automatic configuration from a stored document ---------------------------------------

TEST_F(DiscoveryTest, AutoSettingFromStoredDocuments)
{
    struct Case {
        const char* what;
        QString document; // empty: no file
        QString ip, port, devCode, alert;
    };
    const QString dev = sys()->DevID();
    const QString addr = QStringLiteral("127.0.0.77");
    const QList<Case> cases = {
        {"port and two matching entries: the last wins",
         QStringLiteral("<S port=\"8010\"><devlist><dev id=\"%1\" code=\"03\"/><dev id=\"X\" code=\"09\"/><d id=\"%1\" code=\"04\"/></devlist></S>").arg(dev),
         addr, "8010", "04", QStringLiteral("已设置服务器地址：http://%1:8010/").arg(addr)},
        {"no devlist", "<S port=\"8020\"/>", addr, "8020", "01", QStringLiteral("已设置服务器地址：http://%1:8020/").arg(addr)},
        {"no port: the default port", QStringLiteral("<S><devlist><dev id=\"%1\" code=\"06\"/></devlist></S>").arg(dev),
         addr, "8009", "06", QStringLiteral("已设置服务器地址：http://%1:8009/").arg(addr)},
        {"port that would change the host: the port is kept",
         QStringLiteral("<S port=\"80@127.0.0.66\"><devlist><dev id=\"%1\" code=\"06\"/></devlist></S>").arg(dev),
         addr, "8099", "06", QStringLiteral("已设置服务器地址：http://%1:8099/").arg(addr)},
        {"port out of range: the port is kept", "<S port=\"65536\"/>", addr, "8099", "01",
         QStringLiteral("已设置服务器地址：http://%1:8099/").arg(addr)},
        {"unreadable document", "<S port=\"8030\"><devlist>", "", "8099", "01", ""},
        {"no document", "", "", "8099", "01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins without an address, with port 8099 and code 01. These differ from the
        // default port and from the codes in the documents, so a kept value can be told from a
        // newly stored one.
        kova::KeyChain::removePassword("KOVAService", "ServerIP");
        sys()->w_ServerPort(QStringLiteral("8099"));
        sys()->w_DevCode(QStringLiteral("01"));
        QFile::remove(doc("0_info.xml"));
        if (!c.document.isEmpty()) {
            QFile f(doc("0_info.xml"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.document.toUtf8());
        }
        // Index 0 selects both the address in this list and the document "0_info.xml".
        sys()->setArrayServerList({addr});
        auto* start = new KOVAMenuVC();
        kova::Window window;
        window.setRootViewController(start);
        start->view();
        start->AutoSetting(0);
        EXPECT_EQ(sys()->r_ServerIP(), c.ip);
        EXPECT_EQ(sys()->r_ServerPort(), c.port);
        EXPECT_EQ(sys()->r_DevCode(), c.devCode);
        EXPECT_EQ(alertMessages(), c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
        // The launcher follows in every case.
        EXPECT_EQ(window.topViewController()->objectName(), kLauncherName);
        // Alerts outlive the start screen, and alertMessages() would report them again in the next
        // case.
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            delete a;
    }
}

// ---- data check at the end of the window --------------------------------------------------

TEST_F(DiscoveryTest, DataCheckResetsOnlyWhenTheDishTableIsMissing)
{
    struct Case {
        const char* what;
        QByteArray liveData; // bytes of KOVAData.db before the check
        bool reset;
        bool movedAside = false; // kept as "KOVAData.db.damaged"
    };
    QByteArray withDishes;
    {
        const QString path = home.path() + "/with-dishes.db";
        // The order row stands for data that exists only on the terminal. Comparing the file's
        // bytes later shows whether it was preserved.
        makeDatabase(path, "create table KVB_Item (cItemID text); create table KVB_Order (cOrderNO text);"
                           "insert into KVB_Order values ('local order');");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        withDishes = f.readAll();
    }
    // A database whose header is intact but whose schema page is overwritten.
    QByteArray corrupted = withDishes;
    // An SQLite file starts with a 100-byte header, which stays intact here, so a look at the
    // header alone would not notice the damage. The bound keeps the loop inside a file shorter
    // than 4096 bytes.
    for (qsizetype i = 100; i < qMin<qsizetype>(corrupted.size(), 4096); ++i)
        corrupted[i] = char(0xA5);
    // SQLite takes a file of zero length as an empty database. The first case is therefore reset
    // for its missing table but not treated as damaged, and nothing is moved aside.
    const QList<Case> cases = {
        {"no dish table", QByteArray(), true},
        {"dish table present", withDishes, false},
        {"not a database: moved aside, reset", QByteArray("this is no database file at all, but orders may be in it").repeated(100), true, true},
        {"damaged database: moved aside, reset", corrupted, true, true},
    };
    bool started = false;
    // The replacement only notes that it was called. The start must reach the picture cache
    // whether or not the data was reset.
    KOVAMenuVC::setPictureCacheStarter([&](KOVAMenuVC*) { started = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The connection has to be closed before its file is replaced, or it could go on working
        // with the old one. refreshDB() below opens the new file.
        sys()->DataDBHelper()->close();
        QFile::remove(sys()->DataDB());
        {
            QFile f(sys()->DataDB());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.liveData);
        }
        // Gives the reset something to remove. The table may already exist, because a case without
        // a reset leaves the menu database in place.
        makeDatabase(sys()->MenuDB(), "create table if not exists KMK_Page (iType integer);");
        // A copy left by an earlier case would make a plain reset look as if it had moved a file
        // aside.
        QFile::remove(sys()->DataDB() + ".damaged");
        sys()->refreshDB();
        log.clear();
        started = false;

        // This screen is built without the delegate, so it must be given the system object before
        // initSys() runs.
        KOVAMenuVC start;
        start.setKvSystem(sys());
        start.initSys();
        EXPECT_TRUE(started);
        if (c.reset) {
            // The table comes from the initial data that the fixture adds in its SetUp.
            EXPECT_EQ(scalar(sys()->DataDB(), "select count(*) from sqlite_master where name='KVB_Item'"), "1");
            // After a reset the menu database may be missing or be an empty file; only one with
            // content fails.
            EXPECT_FALSE(QFile::exists(sys()->MenuDB()) && QFileInfo(sys()->MenuDB()).size() > 0);
            QFile aside(sys()->DataDB() + ".damaged");
            // When nothing was moved aside, the open fails and both sides are empty. Otherwise the
            // copy must equal the damaged file byte for byte.
            EXPECT_EQ(aside.open(QIODevice::ReadOnly) ? aside.readAll() : QByteArray(), c.movedAside ? c.liveData : QByteArray());
            if (c.movedAside) {
                EXPECT_TRUE(log.lines().join('\n').contains("KOVAData.db.damaged")) << log.lines().join('\n').toStdString();
            }
        } else {
            QFile f(sys()->DataDB());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The whole file is compared, so even a harmless-looking write by the check would
            // show.
            EXPECT_EQ(f.readAll(), c.liveData);
            EXPECT_TRUE(QFile::exists(sys()->MenuDB()));
        }
        // The reopened connection reads the file now in place.
        DBResultSet rs = sys()->getDataHelper()->queryData(
            "select count(*) from sqlite_master where type='table' and name='KVB_Item'");
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.intValue(0), 1);
        dismissAllAlerts();
    }
}

TEST_F(DiscoveryTest, ALockedDataFileIsKeptAsItIs)
{
    // A check that fails for a passing reason keeps the file (and the local orders in it).
    EXPECT_FALSE(KOVASystem::isDamagedDatabase(sys()->DataDB()));
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(sys()->DataDB().toUtf8().constData(), &holder), SQLITE_OK);
    // The open exclusive transaction lets the check meet a locked database. That error must not
    // count as damage, since a damaged file is moved aside and reset.
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(KOVASystem::isDamagedDatabase(sys()->DataDB()));
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    QFile junk(sys()->DataDB() + ".x");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Eleven characters times 200 give 2200 bytes, more than a full SQLite header, so the file is
    // refused for its content and not for being short.
    junk.write(QByteArray("no database").repeated(200));
    // Closing writes the buffered bytes out before SQLite opens the file by its name.
    junk.close();
    EXPECT_TRUE(KOVASystem::isDamagedDatabase(junk.fileName()));
}

TEST_F(DiscoveryTest, ProgressLineCountsUp)
{
    // 0.404 is 40.4 percent, shown as a whole number.
    EXPECT_EQ(KOVAMenuVC::progressText(QStringLiteral("菜品图片"), 0.404), "菜品图片 40%");
    EXPECT_EQ(KOVAMenuVC::progressText(QStringLiteral("x"), 1.0), "x 100%");
    EXPECT_EQ(KOVAMenuVC::progressText(QStringLiteral("x"), 0.0), "x 0%");

    // This starter reports progress once and never reports the finish, which holds the start in
    // the state the test wants to look at.
    KOVAMenuVC::setPictureCacheStarter([](KOVAMenuVC* start) { start->ImageCaches(QStringLiteral("菜品图片"), 0.404); });
    launch();
    // Waiting for the route would fail here, because it cannot come before ImageCachesFinish().
    endWindow(false);
    EXPECT_EQ(vc()->lblInfo()->text(), "菜品图片 40%");
    EXPECT_FALSE(launcherOnTop()); // the route waits for the cache's finish
    vc()->ImageCachesFinish();
    EXPECT_TRUE(launcherOnTop());
}

TEST(DottedIPv4, OnlyFourNumbersUpTo255)
{
    // The last entry shows that padded parts of up to three digits are accepted. Read as octal,
    // 010 would be 8; the canonical form must give 10.
    for (const char* ok : {"0.0.0.0", "127.0.0.2", "255.255.255.255", "192.168.001.010"})
        EXPECT_TRUE(KOVAMenuVC::isDottedIPv4(ok)) << ok;
    // Leading zeros are decimal, as the waiter means them, never octal.
    EXPECT_EQ(KOVAMenuVC::canonicalAddress("192.168.001.010"), "192.168.1.10");
    // "1.2.3.0004" is refused for its four digits although the value is 4. The last entry begins
    // with a full-width digit, which a Unicode digit test would accept, so only ASCII digits may
    // count.
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.-4", "1..2.3", " 1.2.3.4", "1.2.3.4 ",
                            "1.2.3.4:80", "a.b.c.d", "1.2.3.0004", "getServiceIP", "１.2.3.4"})
        EXPECT_FALSE(KOVAMenuVC::isDottedIPv4(QString::fromUtf8(bad))) << bad;
}

TEST(ServerPort, DigitsAloneFrom1To65535)
{
    // "08009" is 8009 with a leading zero and passes, while "080009" below is 80009 and lies above
    // the limit.
    for (const char* ok : {"1", "8009", "65535", "08009"})
        EXPECT_TRUE(ServerEndpoints::isServerPort(ok)) << ok;
    // Signs and spaces are listed because many number parsers accept them, and characters such as
    // / @ ? # because they would change the meaning of the address the port is put into.
    for (const char* bad : {"", "0", "65536", "080009", "-1", "+80", " 80", "80 ", "80/", "80@127.0.0.66",
                            "80?x=", "8009#", "１２"})
        EXPECT_FALSE(ServerEndpoints::isServerPort(QString::fromUtf8(bad))) << bad;
}

TEST(DiscoveryTargets, CommaSeparatedOrTheBroadcastAddress)
{
    // Only the parsed list is looked at; no datagram is sent to the broadcast address.
    qunsetenv("KOVA_DISCOVERY_HOST");
    EXPECT_EQ(KOVAEnvironment::discoveryTargets(), QStringList{"255.255.255.255"});
    // Splitting at the commas gives four items: two addresses with spaces around them, which are
    // trimmed, and two empty ones, which are dropped.
    qputenv("KOVA_DISCOVERY_HOST", " 127.0.0.2 , 127.0.0.3,,");
    EXPECT_EQ(KOVAEnvironment::discoveryTargets(), (QStringList{"127.0.0.2", "127.0.0.3"}));
    // The environment belongs to the whole process, so the loopback value is put back for the
    // tests that follow.
    qputenv("KOVA_DISCOVERY_HOST", "127.0.0.1");
}
