/*
 * Exercises UdpSocket against a plain QUdpSocket peer on a second loopback address. A Recorder
 * delegate keeps what the socket reports, and the tests compare its lists after letting the event
 * loop run. Two kinds of time are in play: datagrams travel in real time, so tests wait for them,
 * while receive time-outs follow the ManualClock and fire only when a test advances it.
 */
#include "platform/Clock.h"
#include "platform/UdpSocket.h"
#include "support/Loopback.h"
#include "support/Wait.h"
#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

using kova::UdpSocket;

namespace {

constexpr quint16 Port = 9001;

bool spinUntil(const std::function<bool()>& cond, int realMs = 2000) { return kova::test::waitUntil(cond, realMs); }

// Used where a test asserts that nothing further happens, since there is no condition to wait for.
void spinBriefly() { kova::test::waitFor(100); }

struct Recorder : kova::UdpSocketDelegate {
    struct Got { QByteArray data; long tag; QString host; quint16 port; };
    QList<Got> got;
    QList<long> timedOut, sent, notSent;
    int closed = 0;
    // The handler's answer: true uses up the armed receive, false leaves it armed for the next
    // datagram.
    bool take = true;
    bool rearm = false;
    bool insideCall = false;

    bool onUdpSocket(UdpSocket* sock, const QByteArray& data, long tag, const QString& host, quint16 port) override
    {
        got.append({data, tag, host, port});
        if (rearm)
            sock->receiveWithTimeout(-1, tag + 1);
        return take;
    }
    void onUdpSocketDidNotReceiveDataWithTag(UdpSocket*, long tag, const QString&) override { timedOut << tag; }
    void onUdpSocketDidSendDataWithTag(UdpSocket*, long tag) override { sent << tag; }
    void onUdpSocketDidNotSendDataWithTag(UdpSocket*, long tag, const QString&) override { notSent << tag; }
    void onUdpSocketDidClose(UdpSocket*) override { ++closed; }
};

class UdpSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both ends can use the same port because their addresses differ, so the sender port the
        // delegate sees is Port as well.
        ASSERT_TRUE(peer.bind(QHostAddress(peerHost), Port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        ASSERT_TRUE(socket.bindToPort(Port, ownHost));
    }
    void peerSends(const QByteArray& bytes)
    {
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // a failed send.
        ASSERT_GT(peer.writeDatagram(bytes, QHostAddress(ownHost), Port), 0);
    }

    kova::ManualClock clock;
    const QString peerHost = kova::test::uniqueLoopbackAddress(0);
    const QString ownHost = kova::test::uniqueLoopbackAddress(1);
    QUdpSocket peer;
    Recorder rec;
    // Declared last so that it is destroyed first, while its delegate and the clock still exist.
    UdpSocket socket{&rec};
};

} // namespace

TEST_F(UdpSocketTest, OneDatagramPerArmedReceiveOthersWaitInTheSocket)
{
    peerSends("first");
    peerSends("second");
    spinBriefly();
    EXPECT_TRUE(rec.got.isEmpty()); // nothing is read while no receive is armed
    ASSERT_TRUE(socket.receiveWithTimeout(3000, 7));
    // Delivery comes from the event loop, never from inside the arming call.
    EXPECT_TRUE(rec.got.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return !rec.got.isEmpty(); }));
    // The second datagram is already waiting, so this extra time would reveal a receive that
    // delivers more than once.
    spinBriefly();
    ASSERT_EQ(rec.got.size(), 1);
    EXPECT_EQ(rec.got[0].data, "first");
    EXPECT_EQ(rec.got[0].tag, 7);
    EXPECT_EQ(rec.got[0].host, peerHost);
    EXPECT_EQ(rec.got[0].port, Port);
    EXPECT_FALSE(socket.isReceiving());
    // The taken receive's time-out no longer fires.
    clock.advance(5000);
    EXPECT_TRUE(rec.timedOut.isEmpty());

    socket.receiveWithTimeout(-1, 8);
    ASSERT_TRUE(spinUntil([&] { return rec.got.size() == 2; }));
    EXPECT_EQ(rec.got[1].data, "second");
    EXPECT_EQ(rec.got[1].tag, 8);
}

TEST_F(UdpSocketTest, RefusedDatagramKeepsTheReceiveAndRearmingFromTheCallHolds)
{
    // Both datagrams are refused, so one receive delivers twice under the same tag 1.
    rec.take = false;
    socket.receiveWithTimeout(3000, 1);
    peerSends("a");
    peerSends("b");
    ASSERT_TRUE(spinUntil([&] { return rec.got.size() == 2; }));
    EXPECT_TRUE(socket.isReceiving());
    EXPECT_EQ(rec.got[1].tag, 1);

    // A taken datagram whose handler arms a new receive leaves that one armed, without time-out.
    rec.take = true;
    rec.rearm = true;
    // Taken under tag 1, after which the handler arms tag 2 without a time-out. Advancing by 10000
    // must therefore trigger neither the old limit of 3000 nor a new one, and the next datagram
    // arrives under tag 2.
    peerSends("c");
    ASSERT_TRUE(spinUntil([&] { return rec.got.size() == 3; }));
    EXPECT_TRUE(socket.isReceiving());
    clock.advance(10000);
    EXPECT_TRUE(rec.timedOut.isEmpty());
    peerSends("d");
    ASSERT_TRUE(spinUntil([&] { return rec.got.size() == 4; }));
    EXPECT_EQ(rec.got[3].tag, 2);
}

TEST_F(UdpSocketTest, ReceiveTimesOutOnTheSchedulerClock)
{
    socket.receiveWithTimeout(3000, 5);
    // One step short of the limit; the single step after it makes exactly 3000, which already
    // counts as timed out.
    clock.advance(2999);
    EXPECT_TRUE(rec.timedOut.isEmpty());
    clock.advance(1);
    EXPECT_EQ(rec.timedOut, QList<long>{5});
    EXPECT_FALSE(socket.isReceiving());
    // A datagram after the time-out waits for the next receive.
    peerSends("late");
    spinBriefly();
    EXPECT_TRUE(rec.got.isEmpty());
}

TEST_F(UdpSocketTest, SendsReachThePeerAndAreReported)
{
    EXPECT_TRUE(socket.enableBroadcast(true));
    ASSERT_TRUE(socket.sendData("getServiceIP", peerHost, Port, 3000, 11));
    // The report comes later from the event loop, not from inside sendData.
    EXPECT_TRUE(rec.sent.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return peer.hasPendingDatagrams(); }));
    const QNetworkDatagram d = peer.receiveDatagram();
    EXPECT_EQ(d.data(), "getServiceIP");
    EXPECT_EQ(d.senderAddress().toString(), ownHost);
    EXPECT_EQ(d.senderPort(), Port);
    ASSERT_TRUE(spinUntil([&] { return !rec.sent.isEmpty(); }));
    EXPECT_EQ(rec.sent, QList<long>{11});
    EXPECT_TRUE(rec.notSent.isEmpty());

    // A host that cannot be used is refused through the return value of the call.
    EXPECT_FALSE(socket.sendData("x", "no-such-host", Port, 3000, 12));
}

TEST_F(UdpSocketTest, ClosedSocketReadsNothingMoreAndTellsItsDelegate)
{
    socket.receiveWithTimeout(3000, 1);
    // Closing drops the armed receive without reporting a time-out for it, even once the clock has
    // passed 3000.
    socket.close();
    peerSends("after");
    spinBriefly();
    EXPECT_TRUE(rec.got.isEmpty());
    EXPECT_EQ(rec.closed, 1);
    EXPECT_TRUE(socket.isClosed());
    EXPECT_FALSE(socket.receiveWithTimeout(-1, 2));
    EXPECT_FALSE(socket.sendData("x", peerHost, Port, 3000, 3));
    clock.advance(5000);
    EXPECT_TRUE(rec.timedOut.isEmpty());
}

TEST(UdpSocketBind, RefusesSomethingThatIsNoAddress)
{
    UdpSocket socket;
    QString error;
    // A host name is not accepted in place of an address; the socket stays unbound and the error
    // text is filled.
    EXPECT_FALSE(socket.bindToPort(Port, "server.example", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(socket.isBound());
}
