/*
 * Checks the monthly usage report that a start sends once a server address is stored: its exact
 * text, when it is due, and which answers count as accepted. The month of the last accepted report
 * is kept under "Statistics" in the user defaults, and a start sends a report only when that month
 * is not the current one. Most tests run startOnce(), with restart() before another start, and
 * compare the simulator's counters, the stored month and the log. A few pass a prepared answer
 * straight to requestFinished().
 */
#include "start/StartupFixture.h"
#include "platform/KeyChain.h"
#include "platform/VendorIdentifier.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace kova::test;

namespace {

class UsageReportTest : public StartupTest {
protected:
    // The base set-up must run first because it creates the system object. Storing the address
    // then makes each start take the report path, and the fixed date makes the current month
    // "2026-12".
    void SetUp() override
    {
        StartupTest::SetUp();
        server = startServer(SlotServer);
        sys()->w_ServerIP(loopback(SlotServer));
        clock.setNow(QDateTime(QDate(2026, 12, 18), QTime(12, 0)));
    }
    // A start with the address stored: the report (if due) goes out with the screen's set-up.
    void startOnce()
    {
        launch();
        // The simulator goes on counting across restarts, so the wait is for more fetches than
        // last time. The report itself cannot be awaited here, as it may not be due.
        spinUntil([&] { return server->httpRequests("/info.xml") > infoFetches; });
        infoFetches = server->httpRequests("/info.xml");
        spinBriefly();
    }
    // The second start of the process: a new delegate and start screen on the same home.
    void restart()
    {
        for (kova::AlertView* a : kova::AlertView::visibleAlerts())
            delete a;
        // The old delegate goes before the new one is built, and the reset makes the new start
        // read the defaults from their file, as a new process would.
        app.reset();
        kova::UserDefaults::standard().reset();
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
    }
    static QString stored() { return kova::UserDefaults::standard().stringForKey("Statistics"); }

    possim::Server* server = nullptr;
    int infoFetches = 0;
};

} // namespace

TEST_F(UsageReportTest, DueReportIsTheExactDocumentAndItsAcceptanceIsStored)
{
    startOnce();
    // The month is stored only after the answer has been read, so this wait covers the whole
    // exchange.
    ASSERT_TRUE(spinUntil([&] { return !stored().isEmpty(); }));
    ASSERT_EQ(server->statisticsReports(), 1);
    const QString vendor = vc()->UUID();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$").match(vendor).hasMatch()) << vendor.toStdString();
    // The comparison is byte for byte, so the order of the keys and the absence of spaces matter
    // too. The machineId joins identifier and month with a plus sign.
    const QByteArray expected = QStringLiteral("{\"machineId\":\"%1+2026-12\",\"canal\":\"标准版 186及以上版本20160501a\","
                                               "\"shop\":\"标准版 186及以上版本20160501a\",\"version\":\"2.4.1\"}")
                                    .arg(vendor)
                                    .toUtf8();
    EXPECT_EQ(server->lastStatisticsReport(), expected);
    EXPECT_EQ(KOVAMenuVC::reportDocument(vendor, "2026-12"), expected);

    // Written out at once: a fresh read of the file has it.
    kova::UserDefaults::standard().reset();
    EXPECT_EQ(stored(), "2026-12");

    // Not due again this month.
    restart();
    startOnce();
    EXPECT_EQ(server->statisticsReports(), 1);
}

TEST_F(UsageReportTest, EarlierMonthMakesItDue)
{
    // Any month other than the current one makes the report due; synchronize() puts it into the
    // file before the start.
    kova::UserDefaults::standard().setValue("Statistics", "2026-11");
    kova::UserDefaults::standard().synchronize();
    startOnce();
    ASSERT_TRUE(spinUntil([&] { return stored() == "2026-12"; }));
    EXPECT_EQ(server->statisticsReports(), 1);
}

TEST_F(UsageReportTest, MonthIsTakenWhenTheAnswerArrives)
{
    // The report is built one second before the new year and its answer is read one second after
    // it. The text therefore says 2026-12 while 2027-01 is stored.
    clock.setNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    app->application(); // the post is on its way; no answer is read before the events are served
    QCoreApplication::processEvents(); // the queued report request goes out
    clock.setNow(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)));
    ASSERT_TRUE(spinUntil([&] { return !stored().isEmpty(); }));
    EXPECT_TRUE(server->lastStatisticsReport().contains("+2026-12\""));
    EXPECT_EQ(stored(), "2027-01");
}

TEST_F(UsageReportTest, RefusedOrUnrecognisedAnswersAreLoggedAndSentAgainNextStart)
{
    struct Case {
        const char* what;
        possim::Faults::Stats fault;
    };
    for (const Case& c : {Case{"another errorCode", possim::Faults::Stats::ErrorCode},
                          Case{"no returnCode", possim::Faults::Stats::NoReturnCode},
                          Case{"not JSON", possim::Faults::Stats::NonJson}}) {
        SCOPED_TRACE(c.what);
        restart();
        server->faults().stats = c.fault;
        // The counter runs on through the cases, so each one is measured against its own starting
        // value.
        const int before = server->statisticsReports();
        // Without this, the failure line of the case before would end the wait at once.
        log.clear();
        startOnce();
        ASSERT_TRUE(spinUntil([&] { return log.lines().join('\n').contains("失败:"); }));
        EXPECT_EQ(server->statisticsReports(), before + 1);
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_TRUE(alertMessages().isEmpty());
    }
    // Once accepted, the month is stored.
    restart();
    // The refused answers stored no month, so the report is still due and this start sends it
    // again.
    server->faults().clear();
    startOnce();
    ASSERT_TRUE(spinUntil([&] { return stored() == "2026-12"; }));
}

TEST_F(UsageReportTest, AnswerWithoutTextIsNotAccepted)
{
    KOVAMenuVC start;
    start.setKvSystem(sys());
    kova::HttpResponse empty;
    // Status 200 alone is not acceptance. The log line ends at the colon because the answer has no
    // text to add.
    empty.status = 200;
    log.clear();
    start.requestFinished(empty, KOVAMenuVC::RequestKind::UsageReport);
    EXPECT_EQ(log.lines(), QStringList{"失败:"});
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(UsageReportTest, UnreachableEndpointIsLoggedWithoutAlert)
{
    // Only the report's host is changed; the stored server address still leads to the running
    // simulator.
    setEnv("KOVA_STATISTICS_HOST", loopback(SlotStranger)); // nothing listens there
    launch();
    ASSERT_TRUE(spinUntil([&] { return log.lines().join('\n').contains("失败:"); }));
    spinBriefly();
    EXPECT_EQ(server->statisticsReports(), 0);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(UsageReportTest, ReportAnswerCannotActAsServerInformation)
{
    KOVAMenuVC start;
    start.setKvSystem(sys());
    kova::HttpResponse reply;
    reply.status = 200;
    // Read as a server document, this body would set port 1234. The request kind passed along with
    // the answer must decide how it is read, not its content.
    reply.body = "<S port=\"1234\"><version><ios><KOVAMenu version=\"99.0\"/></ios></version></S>";
    start.requestFinished(reply, KOVAMenuVC::RequestKind::UsageReport);
    EXPECT_NE(sys()->r_ServerPort(), "1234");
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(UsageReportTest, VendorIdentifierIsKeptInItsOwnKeychainItem)
{
    launch();
    const QString group = KOVAMenuVC::vendorIdAccessGroup();
    EXPECT_FALSE(group.isEmpty());
    const QString first = vc()->UUID();
    EXPECT_EQ(first, kova::VendorIdentifier::identifierForVendor());
    EXPECT_EQ(kova::KeyChain::item("TalvenorAppID", group).value("ValueData").toString(), first);
    // A second call must return the stored identifier and not create another.
    EXPECT_EQ(vc()->UUID(), first);
    // A value already in the item is the one used.
    kova::KeyChain::setItem("TalvenorAppID", group, {{"ValueData", "0D1E2F30-4152-4637-8899-AABBCCDDEEFF"}});
    EXPECT_EQ(vc()->UUID(), "0D1E2F30-4152-4637-8899-AABBCCDDEEFF");
    EXPECT_TRUE(KOVAMenuVC::reportDocument(vc()->UUID(), "2026-12").startsWith(
        "{\"machineId\":\"0D1E2F30-4152-4637-8899-AABBCCDDEEFF+2026-12\","));
}
