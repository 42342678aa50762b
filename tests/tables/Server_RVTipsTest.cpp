// The new-reservation poll: every 60 s through its own binding, the sound only for Result 1
// with Msg exactly "1", silent failures, a changed server address, nothing after stop.
#include "TablesTestSupport.h"
#include "tables/models/Server_RVTips.h"
#include "link/commands/Business_RVTip.h"

using namespace kova::test;

namespace {

// Drives a poll object on the test's clock against the simulator and checks what was sent and what
// was played. Time on that clock moves with advance(), while the exchange itself runs in real time
// and has to be waited for by spinning the event loop. Both steps are joined in poll(), so a test
// first chooses the reply or fault, then makes the poll object, then polls. Played sounds, visible
// alerts and the simulator's request counter are the evidence. The counter runs on within a test,
// so expected numbers are totals.
class RVTipsTest : public TablesTest {
protected:
    // Replaces the simulator's answer to RVCount with the given text. The setting stays in force
    // for later polls until it is changed or cleared.
    void replyWith(const QString& document)
    {
        server->faults().soap = possim::Faults::Soap::ReplaceReply;
        server->faults().soapCommand = QStringLiteral("RVCount");
        server->faults().soapReply = document;
    }
    // One poll: the minute passes, the request goes out and its exchange ends.
    // (Advancing past the poll would also pass its 5 s time-out.)
    void poll(int expectedRequests, int ms = Server_RVTips::PollIntervalMs)
    {
        advance(ms);
        EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty()) << "no progress dialog";
        EXPECT_TRUE(spinUntil([&] { return server->soapRequests() >= expectedRequests; }));
        // The request has been counted, but its reply may still be on the way; this leaves time
        // for it to be handled.
        spinBriefly(150);
    }
};

TEST_F(RVTipsTest, OnlyResultOneWithMessageExactlyOneSounds)
{
    struct Case {
        const char* what;
        QString reply;
        int sounds;
    } cases[] = {
        {"new reservations", "<Response Result=\"1\"><Msg>1</Msg></Response>", 1},
        {"none", "<Response Result=\"1\"><Msg>0</Msg></Response>", 0},
        {"two", "<Response Result=\"1\"><Msg>2</Msg></Response>", 0},
        {"leading zero", "<Response Result=\"1\"><Msg>01</Msg></Response>", 0},
        {"empty message", "<Response Result=\"1\"><Msg/></Response>", 0},
        {"failed reply", "<Response Result=\"0\"><Msg>1</Msg></Response>", 0},
        {"not a reply", "garbage", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        played.clear();
        server->clearLog();
        // Read after the log is cleared and before the poll, so the expected total is right
        // whatever the counter stands at.
        const int before = server->soapRequests();
        replyWith(c.reply);
        // A new object for each case starts its interval afresh and is gone before the next case.
        Server_RVTips tips(sys());
        poll(before + 1);
        EXPECT_EQ(server->soapRequests(), before + 1);
        // Waits for the sound where one is due. The spin that follows catches one that shouldn't
        // have come, which a wait for zero sounds couldn't do.
        if (c.sounds) {
            EXPECT_TRUE(spinUntil([&] { return played.size() == c.sounds; }));
        }
        spinBriefly();
        EXPECT_EQ(played.size(), c.sounds);
        for (const QString& p : played)
            EXPECT_TRUE(p.endsWith(QStringLiteral("Sound/tips.mp3"))) << p.toStdString();
        EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    }
}

TEST_F(RVTipsTest, TheFirstPollComesAfterAMinuteWithTheTerminalDocument)
{
    sys()->w_DevCode(QStringLiteral("07"));
    Server_RVTips tips(sys());
    // One millisecond short of the interval nothing may be sent; poll(1, 1) then adds the missing
    // millisecond.
    advance(Server_RVTips::PollIntervalMs - 1);
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), 0);
    poll(1, 1);
    EXPECT_EQ(tips.requestsSent(), 1);
    const QString doc = lastDocument(QStringLiteral("RVCount"));
    EXPECT_TRUE(doc.contains(QStringLiteral("DevCode=\"07\""))) << doc.toStdString();
    EXPECT_FALSE(doc.contains(QStringLiteral("DevID")));
    poll(2);
    EXPECT_EQ(tips.requestsSent(), 2);
}

TEST_F(RVTipsTest, TheSimulatorsNewReservationsSoundAndTheSettingSilencesThem)
{
    // Uses the simulator's real answer instead of a prepared one: a new reservation makes it
    // report Msg 1.
    server->state().addReservation(1, QStringLiteral("A01"), 4, QStringLiteral("王先生"), {{QStringLiteral("100101"), 1.0}});
    Server_RVTips tips(sys());
    poll(1);
    ASSERT_TRUE(spinUntil([&] { return played.size() == 1; }));
    // Switched off after the start: still read, never sounds; the polls go on.
    sys()->w_OnlineOrderVoice(false);
    poll(2);
    // The second reply was read and would have called for a sound, so the silence comes from the
    // setting and not from a failed poll.
    EXPECT_EQ(tips.busRVTip()->Msg(), QStringLiteral("1"));
    EXPECT_TRUE(tips.busRVTip()->isSucess());
    EXPECT_EQ(played.size(), 1);
    EXPECT_TRUE(tips.isRunning());
}

TEST_F(RVTipsTest, TransportFailuresAreSilent)
{
    for (const auto fault : {possim::Faults::Soap::CutOffReply, possim::Faults::Soap::SoapFault, possim::Faults::Soap::Http500,
                             possim::Faults::Soap::NonXml}) {
        SCOPED_TRACE(int(fault));
        // Removes the previous fault before the next is set, so the cases don't add up.
        server->faults().clear();
        server->faults().soap = fault;
        const int before = server->soapRequests();
        Server_RVTips tips(sys());
        poll(before + 1);
        spinBriefly(100);
        EXPECT_TRUE(played.isEmpty());
        EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(server->soapRequests(), before + 1) << "no retry";
    }
    // An unreachable server: nothing shown either, and the poll goes on.
    sys()->w_ServerIP(uniqueLoopbackAddress(5));
    Server_RVTips tips(sys());
    advance(Server_RVTips::PollIntervalMs);
    spinBriefly(200);
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    EXPECT_TRUE(tips.isRunning());
}

TEST_F(RVTipsTest, TheNextPollGoesToAChangedAddress)
{
    auto other = startSimulator(1);
    // Msg 0 keeps the first server's reply silent, as this test is about where the request goes.
    replyWith(QStringLiteral("<Response Result=\"1\"><Msg>0</Msg></Response>"));
    Server_RVTips tips(sys());
    poll(1);
    EXPECT_EQ(other->soapRequests(), 0);
    sys()->w_ServerIP(other->options().address);
    advance(Server_RVTips::PollIntervalMs);
    ASSERT_TRUE(spinUntil([&] { return other->soapRequests() == 1; }));
    // The first server's total stays at 1, so the second poll went to the new address instead of
    // to both.
    EXPECT_EQ(server->soapRequests(), 1);
}

TEST_F(RVTipsTest, NothingIsSentAfterStopButAReplyOnItsWayStillSounds)
{
    replyWith(QStringLiteral("<Response Result=\"1\"><Msg>1</Msg></Response>"));
    // The delay keeps the reply on its way while stop() is called.
    server->faults().slowMs = 300;
    Server_RVTips tips(sys());
    advance(Server_RVTips::PollIntervalMs);
    tips.stop();
    EXPECT_FALSE(tips.isRunning());
    ASSERT_TRUE(spinUntil([&] { return played.size() == 1; }));
    // Three more intervals would bring three requests if the timer were still running; the total
    // must stay 1.
    advance(3 * Server_RVTips::PollIntervalMs);
    spinBriefly(150);
    EXPECT_EQ(server->soapRequests(), 1);
}

TEST_F(RVTipsTest, AnUnansweredPollTimesOutSilentlyAndTheNextOneComesOnTime)
{
    server->faults().soap = possim::Faults::Soap::NoAnswer;
    Server_RVTips tips(sys());
    poll(1);
    // Passes the time-out of the open request, which must end without a sound or an alert.
    advance(5000);
    spinBriefly(100);
    EXPECT_TRUE(played.isEmpty());
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    replyWith(QStringLiteral("<Response Result=\"1\"><Msg>1</Msg></Response>"));
    // The 5000 ms of the time-out already count towards the interval: with 60000 ms, 55000 remain.
    // The next poll is therefore timed from the previous one and not from its time-out.
    poll(2, Server_RVTips::PollIntervalMs - 5000);
    EXPECT_TRUE(spinUntil([&] { return played.size() == 1; }));
    EXPECT_EQ(tips.requestsSent(), 2);
}

} // namespace
