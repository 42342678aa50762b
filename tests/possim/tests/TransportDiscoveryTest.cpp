// UDP discovery and the statistics stand-in.
#include "TransportSupport.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace transport_test;

namespace {

// Sends UDP datagrams and raw HTTP requests to a running simulator and checks both what comes back
// and what the server object counted. The discovery tests go through ask(), which gathers replies
// for a fixed time, so silence, one reply and several replies are checked the same way. The
// statistics tests go through report(), which posts a body to one path. Faults are switched by
// writing to server->faults() between requests, while the request counters run on through a test,
// so expected counts include the requests made earlier in it.
class DiscoveryTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // Port 0 lets the system pick a free port. The socket has to be bound before the first
        // question, since answers return to the address and port it was sent from.
        ASSERT_TRUE(asker.bind(QHostAddress(kova::test::uniqueLoopbackAddress(1)), 0));
    }
    // Lasts the whole of waitMs even when an answer comes at once, so a surplus second answer is
    // collected too and a size check of 1 means exactly one.
    QList<QByteArray> ask(const QByteArray& payload, int waitMs = 300)
    {
        asker.writeDatagram(payload, QHostAddress(address()), options.discoveryPort);
        QList<QByteArray> got;
        waitUntil([&] {
            while (asker.hasPendingDatagrams()) {
                const QNetworkDatagram d = asker.receiveDatagram();
                // The answer has to leave from the discovery port itself, not from some other
                // socket of the server.
                EXPECT_EQ(d.senderAddress(), QHostAddress(address()));
                EXPECT_EQ(d.senderPort(), options.discoveryPort);
                got << d.data();
            }
            // Never reports success, which keeps the wait going until the time is up.
            return false;
        }, waitMs);
        return got;
    }
    QUdpSocket asker;
};

TEST_F(DiscoveryTest, AnswersGetServiceIPWithItsAddressToTheAsker)
{
    const QList<QByteArray> got = ask("getServiceIP");
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first(), address().toLatin1()); // no terminator, nothing else
    EXPECT_EQ(server->discoveryRequests(), 1);
}

TEST_F(DiscoveryTest, OtherPayloadsGetNoAnswer)
{
    // The match is on exact bytes: a trailing newline, another letter case and an empty datagram
    // all count as something else.
    for (const QByteArray& payload : {QByteArray("getServiceIP\n"), QByteArray("getserviceip"), QByteArray("hello"), QByteArray()})
        EXPECT_TRUE(ask(payload, 150).isEmpty()) << payload.toStdString();
    // Only recognised questions are counted, unlike the silent fault below, where the question is
    // counted but not answered.
    EXPECT_EQ(server->discoveryRequests(), 0);
}

TEST_F(DiscoveryTest, SilentUnderTheFaultAndScriptedReplies)
{
    server->faults().discoverySilent = true;
    EXPECT_TRUE(ask("getServiceIP").isEmpty());
    EXPECT_EQ(server->discoveryRequests(), 1); // heard, not answered

    server->faults().discoverySilent = false;
    // Each entry goes out as its own datagram, in list order, in place of the server's address.
    server->faults().discoveryReplies = QStringList{QStringLiteral("127.0.0.8"), QStringLiteral("127.0.0.9")};
    EXPECT_EQ(ask("getServiceIP"), (QList<QByteArray>{"127.0.0.8", "127.0.0.9"}));
}

TEST(DiscoveryAdvertised, TheAdvertisedAddressCanDifferFromTheBoundOne)
{
    // Declared before the simulator so that it is destroyed after it; the served directory
    // outlives the server.
    QTemporaryDir dir;
    const auto s = kova::test::startSimulator(2, [&](possim::Options& o) {
        o.dataDir = dir.path();
        o.advertisedAddress = QStringLiteral("127.0.0.77");
    });
    // Stops here if the start failed, before the pointer is dereferenced.
    ASSERT_FALSE(HasFailure());
    const possim::Options& o = s->options();
    QUdpSocket asker;
    ASSERT_TRUE(asker.bind(QHostAddress(kova::test::uniqueLoopbackAddress(1)), 0));
    asker.writeDatagram("getServiceIP", QHostAddress(o.address), o.discoveryPort);
    ASSERT_TRUE(waitUntil([&] { return asker.hasPendingDatagrams(); }));
    EXPECT_EQ(asker.receiveDatagram().data(), QByteArray("127.0.0.77"));
}

class StatisticsTest : public ServerFixture {
protected:
    Reply report(const QByteArray& body)
    {
        return exchange(options.statisticsPort, "POST /mq7server/ipad/insertmachineid HTTP/1.1\r\nHost: x\r\n"
                                                "Content-Type: application/json\r\nContent-Length: " +
                                                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
};

TEST_F(StatisticsTest, AcceptsTheReportAndKeepsIt)
{
    // The Chinese text takes several bytes per character in UTF-8, so this also shows that the
    // length is counted in bytes and the report is kept unchanged.
    const QByteArray body = QStringLiteral("{\"machineId\":\"6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F+2026-12\","
                                           "\"canal\":\"标准版 186及以上版本20160501a\",\"shop\":\"标准版 186及以上版本20160501a\","
                                           "\"version\":\"2.4.1\"}").toUtf8();
    const Reply r = report(body);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.body, QByteArray(R"({"returnCode":"0","errorCode":200,"msg":"ok"})"));
    EXPECT_EQ(server->statisticsReports(), 1);
    EXPECT_EQ(server->lastStatisticsReport(), body);

    // A known path with the wrong method gives 405, an unknown path 404, and neither adds to the
    // count.
    EXPECT_EQ(exchange(options.statisticsPort, "GET /mq7server/ipad/insertmachineid HTTP/1.1\r\n\r\n").status, 405);
    EXPECT_EQ(exchange(options.statisticsPort, "POST /other HTTP/1.1\r\nContent-Length: 0\r\n\r\n").status, 404);
    EXPECT_EQ(server->statisticsReports(), 1);
}

TEST_F(StatisticsTest, FaultsChangeTheReply)
{
    using S = possim::Faults::Stats;
    server->faults().stats = S::ErrorCode;
    server->faults().statsErrorCode = 500;
    Reply r = report("{}");
    EXPECT_TRUE(r.body.contains("returnCode"));
    EXPECT_TRUE(r.body.contains("\"errorCode\":500"));

    server->faults().stats = S::NoReturnCode;
    EXPECT_FALSE(report("{}").body.contains("returnCode"));

    server->faults().stats = S::NonJson;
    r = report("{}");
    EXPECT_FALSE(r.body.startsWith('{'));

    server->faults().stats = S::NoAnswer;
    // A client of its own, because the test must see that the connection is still open after the
    // silence.
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.statisticsPort));
    c.send("POST /mq7server/ipad/insertmachineid HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
    serveFor(300);
    EXPECT_TRUE(c.buffer().isEmpty());
    EXPECT_FALSE(c.closed());
    // Three reports through report() plus the unanswered one: a report is counted whatever reply
    // the fault makes of it.
    EXPECT_EQ(server->statisticsReports(), 4);
}

} // namespace
