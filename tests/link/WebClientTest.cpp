/*
 * Sends business commands from a WebClient to a served terminal's SOAP service and checks what its
 * user and its delegate get to see. Request puts up a progress dialog unless the document is a
 * silent one; a good reply then fills the command's XML and reaches the delegate once. Three
 * failed attempts end in a retry dialog, whose buttons start a new series or give the command up.
 * The server's faults shape the replies and must be set before the request they are meant for. The
 * tests that need time-outs drive them through a ManualClock, while waiting for network traffic
 * takes real time.
 */
#include "support/ServedTerminalTest.h"
#include "link/commands/Business_CloseTable.h"
#include "link/commands/Business_DbState.h"
#include "link/commands/Business_FullRemark.h"
#include "link/commands/Business_Link.h"
#include "link/commands/NetWorkTransDelegate.h"
#include "link/transfer/WebClient.h"
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "support/Wait.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>

using kova::AlertView;

namespace {

// Counts the outcomes reported by the client. The optional onSuccess hook lets a test look at the
// dialogs, or send another command, at the very moment the reply is reported.
struct Receiver : NetWorkTransDelegate {
    int successes = 0;
    int failures = 0;
    std::function<void()> onSuccess;
    void netWorkTransOnSuccess() override
    {
        // Counted before the hook runs, so a handler reads its own number: 1 during the first
        // reply, 2 during the second.
        ++successes;
        if (onSuccess)
            onSuccess();
    }
    void netWorkTransOnFailure() override { ++failures; }
};

// Returns whether the condition came true within the time limit, so a test can stop at once with
// ASSERT_TRUE instead of checking a state that was never reached.
bool spin(const std::function<bool()>& cond, int ms = 3000) { return kova::test::waitUntil(cond, ms); }

// Waits a fixed time with no condition. Tests call it before checking that nothing more happened,
// so that a second reply, a resend or a late failure has had its chance to show.
void drain(int ms = 200) { kova::test::waitFor(ms); }

class WebClientTest : public kova::test::ServedTerminalTest {
protected:
    // The extra 20 ms come after the base teardown, so that events it leaves behind are handled
    // before the next test starts.
    void TearDown() override
    {
        ServedTerminalTest::TearDown();
        drain(20);
    }

    AlertView* top() const { return AlertView::topAlert(); }
    // Waits until the server has seen n SOAP requests.
    bool requests(int n) { return spin([&] { return server->soapRequests() >= n; }) && server->soapRequests() == n; }
};

} // namespace

// The progress dialog must be up as soon as Request returns, and gone by the time the delegate
// hears of the reply.
TEST_F(WebClientTest, ReplyReachesCommandAndReceiverOnceAfterTheProgressDialog)
{
    Receiver receiver;
    WebClient client;
    client.setDelegate(&receiver);
    EXPECT_EQ(client.url(), QStringLiteral("http://%1:8009/SOAP?service=KOVAService").arg(server->options().address));
    Business_Link link;
    bool dialogGoneWhenTold = false;
    // Read inside the callback, because a check after the wait could not tell whether the dialog
    // closed before or after the receiver was told.
    receiver.onSuccess = [&] { dialogGoneWhenTold = AlertView::visibleAlerts().isEmpty(); };
    client.Request(&link);
    // No event loop has run since Request, so this proves that the dialog is put up within the
    // call itself.
    ASSERT_TRUE(top());
    EXPECT_TRUE(top()->hasSpinner());
    EXPECT_EQ(top()->title(), QStringLiteral("\n"));
    EXPECT_EQ(top()->message(), QStringLiteral("正在连接服务器,请稍等..."));
    ASSERT_TRUE(spin([&] { return receiver.successes > 0; }));
    // Waiting on after the first success is what gives the count of exactly one below its meaning.
    drain();
    EXPECT_EQ(receiver.successes, 1);
    EXPECT_TRUE(dialogGoneWhenTold);
    EXPECT_TRUE(link.isSucess()) << link.XML().toStdString();
    EXPECT_TRUE(link.XML().contains(QLatin1String("Result=\"1\"")));
    EXPECT_EQ(server->soapRequests(), 1);
}

// The receiver sends a second command from within its success callback. Closing the first
// command's dialog must not take the second one's dialog with it.
TEST_F(WebClientTest, ACommandSentFromTheReplyHandlerShowsItsOwnDialog)
{
    Receiver receiver;
    WebClient client;
    client.setDelegate(&receiver);
    Business_Link link;
    Business_CloseTable close(QStringLiteral("A01"));
    bool dialogWhileChained = false;
    receiver.onSuccess = [&] {
        // The hook runs for the second reply too. Without this return each reply would send the
        // command again and the chain would not end.
        if (receiver.successes != 1)
            return;
        // Holds the second reply back for 300 ms, so the wait below sees a count of 1 and the
        // second dialog is still up when it is checked.
        server->faults().slowMs = 300;
        client.Request(&close);
        dialogWhileChained = top() && top()->hasSpinner() && top()->isVisible();
    };
    client.Request(&link);
    ASSERT_TRUE(spin([&] { return receiver.successes == 1; }));
    EXPECT_TRUE(dialogWhileChained);
    // Looked at again once the handler has returned, when whatever the client does after telling
    // its delegate has run as well.
    ASSERT_NE(client.progressAlertView(), nullptr);
    EXPECT_TRUE(client.progressAlertView()->isVisible());
    ASSERT_TRUE(spin([&] { return receiver.successes == 2; }));
    drain(50);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

// Silence depends on the letters CXGX standing in the document, in capitals. It is not tied to one
// command type: a remark the guest's order carries, such as xCXGXx, hides the dialog as well.
TEST_F(WebClientTest, SilentWhenTheDocumentHoldsCXGX)
{
    struct Case { const char* name; std::function<std::unique_ptr<Business_Base>()> make; bool silent; } cases[] = {
        {"database state", [] { return std::make_unique<Business_DbState>(); }, true},
        {"a remark holding the letters", [] { return std::make_unique<Business_FullRemark>(QStringLiteral("A01"), QStringLiteral("xCXGXx")); }, true},
        {"lower case is not enough", [] { return std::make_unique<Business_FullRemark>(QStringLiteral("A01"), QStringLiteral("cxgx")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver receiver;
        WebClient client;
        client.setDelegate(&receiver);
        auto command = c.make();
        client.Request(command.get());
        // Checked straight after Request, before a reply could have closed the dialog and made an
        // ordinary command look silent.
        EXPECT_EQ(AlertView::visibleAlerts().isEmpty(), c.silent);
        ASSERT_TRUE(spin([&] { return receiver.successes > 0; }));
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    }
}

// A reply that holds no reply message answers nothing: each such reply is a failed attempt,
// and the series ends in the one retry dialog, never in an outcome without a message.
TEST_F(WebClientTest, ARepliedSoapFaultIsAFailedAttempt)
{
    using Soap = possim::Faults::Soap;
    struct Case { const char* name; Soap fault; } cases[] = {
        {"SOAP fault", Soap::SoapFault},
        {"fault under another prefix", Soap::ForeignPrefixFault},
        {"envelope without Body", Soap::NoBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still: every attempt ends by its reply, none by a time-out.
        kova::ManualClock clock;
        server->faults().soap = c.fault;
        // Three bad replies use up one whole series of attempts, so the fourth request, sent by
        // the retry button, gets a proper answer.
        server->faults().soapFaultsLeft = 3;
        // The server's counter runs on through the cases, with four requests in each, so the
        // checks count from where this case began.
        const int base = server->soapRequests();
        Receiver receiver;
        WebClient client;
        client.setDelegate(&receiver);
        Business_Link command;
        client.Request(&command);
        ASSERT_TRUE(spin([&] { return top() && top()->title() == QStringLiteral("错  误"); }));
        drain(50);
        EXPECT_EQ(server->soapRequests(), base + 3);
        ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
        EXPECT_EQ(top()->message(), QStringLiteral("网络连接失败,是否重试?"));
        EXPECT_EQ(receiver.successes, 0);
        // A reply without a message must leave the command untouched; it is not handed over as an
        // empty or failed result.
        EXPECT_TRUE(command.XML().isEmpty());

        top()->clickButton(0);
        ASSERT_TRUE(spin([&] { return receiver.successes > 0; }));
        drain(50);
        EXPECT_EQ(receiver.successes, 1);
        EXPECT_EQ(server->soapRequests(), base + 4);
        EXPECT_TRUE(command.isSucess()) << command.XML().toStdString();
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        // The next case sets its own fault and must not inherit this one.
        server->faults().clear();
    }
}

// Runs the same series for an ordinary and a silent command. Progress dialogs differ between the
// two, but the retry dialog comes up for both.
TEST_F(WebClientTest, UnansweredSeriesThenRetryDialog)
{
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "database state" : "ordinary command");
        server->faults().soap = possim::Faults::Soap::NoAnswer;
        // Three held requests make up the first series and the fourth is the first attempt after
        // the retry button. The fifth finds no fault left and is answered.
        server->faults().soapFaultsLeft = 4;
        kova::ManualClock clock;
        Receiver receiver;
        WebClient client;
        client.setDelegate(&receiver);
        // The two branches build different unique_ptr types, which have no common type of their
        // own, so one is converted to the base pointer explicitly.
        std::unique_ptr<Business_Base> command = silent ? std::unique_ptr<Business_Base>(std::make_unique<Business_DbState>())
                                                        : std::make_unique<Business_CloseTable>(QStringLiteral("A01"));
        const int base = server->soapRequests();
        client.Request(command.get());
        const QStringList progress = {QStringLiteral("正在连接服务器,请稍等..."), QStringLiteral("连接失败，正在重试(1)..."),
                                      QStringLiteral("连接失败，正在重试(2)...")};
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The count must match exactly: attempt 0 waits for base + 1, attempt 1 for base + 2.
            // A request sent before its predecessor timed out would fail here.
            ASSERT_TRUE(requests(base + attempt + 1));
            if (silent) {
                EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
            } else {
                ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
                EXPECT_EQ(top()->message(), progress[attempt]);
            }
            // Ends the held attempt by its time-out. After the first two this leads to the next
            // request, after the third to the retry dialog, which is up when advance returns.
            clock.advance(5000);
        }
        ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
        AlertView* retry = top();
        EXPECT_EQ(retry->title(), QStringLiteral("错  误"));
        EXPECT_EQ(retry->message(), QStringLiteral("网络连接失败,是否重试?"));
        EXPECT_EQ(retry->buttonTitles(), (QStringList{QStringLiteral("重试"), QStringLiteral("取消")}));
        EXPECT_EQ(receiver.successes, 0);

        // "重试": a new series without the progress dialog; the fourth attempt is held too,
        // the fifth is answered.
        retry->clickButton(0);
        ASSERT_TRUE(requests(base + 4));
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        clock.advance(5000);
        ASSERT_TRUE(requests(base + 5));
        ASSERT_TRUE(spin([&] { return receiver.successes > 0; }));
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        // The index starts afresh with the new series: one held attempt and one answered make 2,
        // not 5.
        EXPECT_EQ(client.reTryIndex(), 2);
        EXPECT_FALSE(command->XML().isEmpty());
    }
}

// Giving up must send nothing more, report one failure and no success, and leave the client idle.
TEST_F(WebClientTest, CancelInTheRetryDialogTellsTheReceiverItWasGivenUp)
{
    server->faults().soap = possim::Faults::Soap::DropConnection;
    Receiver receiver;
    WebClient client;
    client.setDelegate(&receiver);
    Business_CloseTable command(QStringLiteral("A01"));
    client.Request(&command);
    ASSERT_TRUE(spin([&] { return top() && top()->title() == QStringLiteral("错  误"); }));
    // The network stack may resend once on a dropped keep-alive connection.
    const int seen = server->soapRequests();
    EXPECT_GE(seen, 3);
    top()->clickButton(1);
    // Gives a wrongly sent further request time to reach the server before the count is compared.
    drain();
    EXPECT_EQ(server->soapRequests(), seen);
    EXPECT_EQ(receiver.successes, 0);
    EXPECT_EQ(receiver.failures, 1);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    EXPECT_FALSE(client.isBusy());
}

// A client serves one exchange at a time: a second Request replaces the first, and whatever the
// first still brings in must reach neither command, delegate nor screen.
TEST_F(WebClientTest, AReplacedExchangesLateReplyOrFailureIsDropped)
{
    // Late reply: the first command is answered after the second.
    {
        Receiver receiver;
        WebClient client;
        client.setDelegate(&receiver);
        server->faults().slowMs = 400;
        Business_CloseTable first(QStringLiteral("A01"));
        client.Request(&first);
        // The first request must have reached the server before the delay is taken away, or it
        // could be answered without it.
        ASSERT_TRUE(requests(1));
        server->faults().slowMs = 0;
        Business_Link second;
        client.Request(&second);
        ASSERT_TRUE(spin([&] { return receiver.successes > 0; }));
        EXPECT_TRUE(second.isSucess());
        // 700 ms is longer than the 400 ms delay, so the old reply falls within the wait.
        drain(700); // the first reply arrives meanwhile
        EXPECT_EQ(receiver.successes, 1);
        EXPECT_TRUE(first.XML().isEmpty()) << "the replaced command never reads a reply";
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    }
    // Late failure: the replaced call times out after the newer one was answered.
    {
        kova::ManualClock clock;
        server->faults().soap = possim::Faults::Soap::NoAnswer;
        // One fault is enough to hold the first request; the second is answered normally.
        server->faults().soapFaultsLeft = 1;
        const int base = server->soapRequests();
        Receiver receiver;
        WebClient client;
        client.setDelegate(&receiver);
        Business_CloseTable first(QStringLiteral("A01"));
        client.Request(&first);
        ASSERT_TRUE(requests(base + 1));
        Business_Link second;
        client.Request(&second);
        ASSERT_TRUE(spin([&] { return receiver.successes > 0; }));
        // Passes the first call's time-out, which would lead to another attempt if that call still
        // counted.
        clock.advance(5000);
        drain();
        EXPECT_EQ(server->soapRequests(), base + 2) << "no retry for the replaced command";
        EXPECT_EQ(receiver.successes, 1);
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    }
}

TEST_F(WebClientTest, AClientThatGoesAwayTellsNobody)
{
    // While its call is pending.
    {
        server->faults().slowMs = 300;
        Receiver receiver;
        auto client = std::make_unique<WebClient>();
        client->setDelegate(&receiver);
        Business_CloseTable command(QStringLiteral("A01"));
        client->Request(&command);
        ASSERT_TRUE(requests(1));
        // Command and receiver outlive the client here, so a reply that was still delivered would
        // show up in them.
        client.reset();
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty()) << "its progress dialog goes with it";
        // Twice the server's delay, so the pending reply would have come by the end of it.
        drain(600);
        EXPECT_EQ(receiver.successes, 0);
        EXPECT_TRUE(command.XML().isEmpty());
        server->faults().slowMs = 0;
    }
    // While its retry dialog is up.
    {
        server->faults().soap = possim::Faults::Soap::DropConnection;
        Receiver receiver;
        auto client = std::make_unique<WebClient>();
        client->setDelegate(&receiver);
        Business_CloseTable command(QStringLiteral("A01"));
        client->Request(&command);
        ASSERT_TRUE(spin([&] { return top() && top()->title() == QStringLiteral("错  误"); }));
        client.reset();
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        drain();
        EXPECT_EQ(receiver.successes, 0);
    }
}

// The address is read from the terminal's settings at construction. Changing the setting affects
// clients made later, and the existing one keeps its url; no request is sent.
TEST_F(WebClientTest, KeepsTheAddressStoredWhenItWasMade)
{
    WebClient before;
    terminal.sys()->w_ServerIP(QStringLiteral("127.0.0.9"));
    WebClient after;
    EXPECT_EQ(before.url(), QStringLiteral("http://%1:8009/SOAP?service=KOVAService").arg(server->options().address));
    EXPECT_EQ(after.url(), QStringLiteral("http://127.0.0.9:8009/SOAP?service=KOVAService"));
}
