/*
 * Checks how a screen closes and reports to its opener, how it keeps a single popover, and how it
 * pairs a command with the handler for its reply. The first tests run on a window without a
 * server, with an opener that records what it is told and when. The last three add a system and a
 * simulator to the same fixture and follow a command from request() to the handler. Closing has
 * two stages: the presenter lets go of the screen at once, while the object is deleted later, so
 * tests call settle() before they look for the deletion.
 */
#include "link/commands/BusinessRequest.h"
#include "link/transfer/WebClient.h"
#include "ui/base/BaseViewController.h"
#include "app/KOVAMenuAppDelegate.h"
#include "platform/PopoverController.h"
#include "support/Simulator.h"
#include "support/UiTest.h"
#include "support/Wait.h"
#include <QPointer>
#include <QTest>
#include <functional>

using kova::test::UiTest;

namespace {

// Opens up the inherited currentPopover, which the tests could not reach from outside.
class Screen : public BaseViewController {
public:
    using BaseViewController::BaseViewController;
    kova::PopoverController* popover() const { return currentPopover.get(); }
    // Dismisses the popover and then hands it to the handler, as a screen does when it closes its
    // own popover. There must be a current popover, because it is dereferenced without a check.
    void dropPopoverInCode()
    {
        currentPopover->dismissPopoverAnimated(true);
        handleDismissedPopoverController(currentPopover.get());
    }
};

// An opener that records each report and what was on screen at that moment.
class Opener : public ControllerReturnDelegate {
public:
    struct Report {
        int request;
        int result;
        QVariantMap data;
        // Read during the report itself, so it tells a report made before the dismissal from one
        // made after it. It is also false when no presenter is set.
        bool childStillPresented;
    };
    // Stores the report before running onReport, so a callback that goes on to present another
    // screen already finds it in the list.
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override
    {
        reports.append({requestCode, resultCode, data, presenter && presenter->presentedViewController() != nullptr});
        if (onReport)
            onReport();
    }
    kova::ViewController* presenter = nullptr;
    QList<Report> reports;
    // Empty unless a test sets it. It runs inside the closing call of the child, not afterwards.
    std::function<void()> onReport;
};

class BaseViewControllerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        root = new Screen;
        window->setRootViewController(root);
        opener.presenter = root;
    }
    Screen* root = nullptr;
    Opener opener;
};

// Without an opener both codes stay 0 and the close has nobody to report to.
TEST_F(BaseViewControllerTest, PlainScreenClosesSilently)
{
    auto* child = new Screen;
    root->popupView(child);
    EXPECT_EQ(child->_requestCode(), 0);
    EXPECT_EQ(child->_returnCode(), 0);
    QPointer<Screen> gone(child);
    child->popupViewClose();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(opener.reports.isEmpty());
    settle();
    EXPECT_TRUE(gone.isNull());
}

// An opener hears of the close even if the screen never set a result. The report comes within
// CloseView itself, with no events run in between.
TEST_F(BaseViewControllerTest, UnsetResultIsZeroWithAnEmptyDictionary)
{
    auto* child = new Screen(19, &opener);
    root->popupView(child, false);
    child->CloseView();
    ASSERT_EQ(opener.reports.size(), 1);
    EXPECT_EQ(opener.reports[0].request, 19);
    EXPECT_EQ(opener.reports[0].result, 0);
    EXPECT_TRUE(opener.reports[0].data.isEmpty());
}

// The form without an argument reports while the child is still presented. The form with a bool
// dismisses first, and the bool does not alter that order. This matters to an opener that wants to
// present something from within the report.
TEST_F(BaseViewControllerTest, CloseOrders)
{
    struct Case {
        const char* name;
        std::function<void(Screen*)> close;
        bool childPresentedAtReport;
    };
    const QList<Case> cases = {
        {"popupViewClose reports first", [](Screen* s) { s->popupViewClose(); }, true},
        {"CloseView is popupViewClose", [](Screen* s) { s->CloseView(); }, true},
        {"popupViewClose(NO) dismisses first", [](Screen* s) { s->popupViewClose(false); }, false},
        {"popupViewClose(YES) dismisses first", [](Screen* s) { s->popupViewClose(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One opener serves all the cases, so the reports of the previous one must go before the
        // size is checked against 1.
        opener.reports.clear();
        auto* child = new Screen(7, &opener);
        root->popupView(child);
        child->set_returnCode(1);
        // Filled in after the child is shown, since loading a view starts a new dictionary and
        // would drop anything put in earlier.
        child->_data().insert("OrderNO", "A0001");
        c.close(child);
        ASSERT_EQ(opener.reports.size(), 1);
        EXPECT_EQ(opener.reports[0].childStillPresented, c.childPresentedAtReport);
        EXPECT_EQ(opener.reports[0].request, 7);
        EXPECT_EQ(opener.reports[0].result, 1);
        EXPECT_EQ(opener.reports[0].data.value("OrderNO").toString(), "A0001");
        EXPECT_EQ(root->presentedViewController(), nullptr);
        settle();
    }
}

// Uses the closing form that dismisses first: root has let go of the chooser by the time it
// reports, so it can take the next screen right there. The chooser is still running its own close
// at that moment and must not be deleted until that call has returned.
TEST_F(BaseViewControllerTest, OpenerPresentsTheNextScreenFromTheResultCall)
{
    auto* chooser = new Screen(1, &opener);
    chooser->setModalPresentationStyle(kova::ViewController::FormSheet);
    root->popupView(chooser, false);
    QPointer<Screen> alive(chooser);
    auto* launcher = new Screen;
    opener.onReport = [&] {
        EXPECT_FALSE(alive.isNull());   // still alive while it reports
        root->popupView(launcher, false);
    };
    chooser->popupViewClose(false);
    EXPECT_EQ(root->presentedViewController(), launcher);
    EXPECT_EQ(ui.topScreen(), launcher);
    settle();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(BaseViewControllerTest, ViewLoadTakesTheSystemAndMakesANewDictionary)
{
    KOVAMenuAppDelegate app;
    // The system has to exist before the view loads, because loading is when the screen picks it
    // up.
    ASSERT_NE(app.createSystem(), nullptr);
    auto* screen = new Screen(3, &opener);
    screen->_data().insert("stale", 1);
    // The first call loads the view; the checks below concern what that load set up.
    screen->view();
    EXPECT_EQ(screen->kvSystem(), app.kvSystem());
    EXPECT_NE(screen->kvSystem(), nullptr);
    EXPECT_TRUE(screen->_data().isEmpty());
    ASSERT_NE(screen->business_Request(), nullptr);
    // The screen has several bases, so it is cast to the delegate base to compare like with like.
    // Being the delegate is how replies get back to the screen.
    EXPECT_EQ(screen->business_Request()->webClient()->delegate(), static_cast<NetWorkTransDelegate*>(screen));
    // This screen was never presented, so the test still owns it. It goes before app, whose system
    // it refers to.
    delete screen;
}

TEST_F(BaseViewControllerTest, BaseAllowsPortraitOnly)
{
    EXPECT_TRUE(root->shouldAutorotateToInterfaceOrientation(kova::InterfaceOrientationPortrait));
    for (int o : {kova::InterfaceOrientationPortraitUpsideDown, kova::InterfaceOrientationLandscapeLeft, kova::InterfaceOrientationLandscapeRight})
        EXPECT_FALSE(root->shouldAutorotateToInterfaceOrientation(o));
}

TEST_F(BaseViewControllerTest, TwoPopoversInARowLeaveOne)
{
    auto* firstContent = new kova::ViewController;
    QPointer<kova::ViewController> firstAlive(firstContent);
    // Only creates the popover and sets its delegate; showing it is a separate step.
    root->setupNewPopoverControllerForViewController(firstContent);
    kova::PopoverController* first = root->popover();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->delegate(), root);
    first->presentPopoverFromRect(QRect(10, 10, 10, 10), root->view(), kova::PopoverArrowDirectionLeft, false);
    QPointer<kova::PopoverController> firstGuard(first);

    root->setupNewPopoverControllerForViewController(new kova::ViewController);
    // Checked before any events run: the old controller is gone as soon as the new one is set up,
    // though it was on screen. Its content follows after settle().
    EXPECT_TRUE(firstGuard.isNull());
    ASSERT_NE(root->popover(), nullptr);
    EXPECT_NE(root->popover()->contentViewController(), firstContent);
    settle();
    EXPECT_TRUE(firstAlive.isNull());
    // Only the new popover's layer can be on screen.
    root->popover()->presentPopoverFromRect(QRect(10, 10, 10, 10), root->view(), kova::PopoverArrowDirectionAny, false);
    EXPECT_EQ(window->findChildren<QWidget*>("popoverLayer").size(), 1);
}

TEST_F(BaseViewControllerTest, TapOutsideClearsTheCurrentPopover)
{
    root->setupNewPopoverControllerForViewController(new kova::ViewController);
    root->popover()->setPopoverContentSize(QSize(300, 500));
    root->popover()->presentPopoverFromRect(QRect(10, 10, 10, 10), root->view(), kova::PopoverArrowDirectionLeft, true);
    QWidget* layer = root->popover()->panel()->parentWidget();
    // The popover starts near the top left corner and holds 300 x 500, so a click at 1000, 700
    // lies well outside it in both directions.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(1000, 700));
    // Cleared within the click, before settle(), so code that runs next already sees no popover.
    EXPECT_EQ(root->popover(), nullptr);
    settle();
    EXPECT_EQ(ui.topScreen(), root);
}

TEST_F(BaseViewControllerTest, HandleDismissedWithNoPopoverDoesNothing)
{
    // Null is tried twice, here with a popover never set and below with one set and dropped, as
    // both leave currentPopover empty.
    root->handleDismissedPopoverController(nullptr);
    EXPECT_EQ(root->popover(), nullptr);
    root->setupNewPopoverControllerForViewController(new kova::ViewController);
    root->dropPopoverInCode();
    EXPECT_EQ(root->popover(), nullptr);
    root->handleDismissedPopoverController(nullptr);
    EXPECT_EQ(root->popover(), nullptr);
}

} // namespace

namespace {

// A screen with its façade bound to a simulator.
class RequestTest : public BaseViewControllerTest {
protected:
    // The order counts: the system must exist before its address can be set, and the view loads
    // last because that is when the screen takes the system and gets its façade.
    void SetUp() override
    {
        BaseViewControllerTest::SetUp();
        ASSERT_NE(app.createSystem(), nullptr);
        server = kova::test::startSimulator(0);
        // Stops if the helper recorded a failure, before server is dereferenced.
        ASSERT_FALSE(HasFailure());
        app.kvSystem()->w_ServerIP(server->options().address);
        app.kvSystem()->w_ServerPort(QStringLiteral("8009"));
        screen = std::make_unique<Screen>();
        screen->view();
        ASSERT_NE(screen->business_Request(), nullptr);
    }
    void TearDown() override
    {
        // Deletes the screen before the base tears down the window. Left to the destructor, it
        // would last beyond that.
        screen.reset();
        BaseViewControllerTest::TearDown();
    }
    static bool waitUntil(const std::function<bool()>& cond) { return kova::test::waitUntil(cond, 3000); }
    // Waits the full time whatever happens, so that an unwanted second call has the chance to
    // show. The 400 ms is longer than the 300 ms by which one test slows the replies.
    static void drain() { kova::test::waitFor(400); }

    KOVAMenuAppDelegate app;
    std::unique_ptr<possim::Server> server;
    std::unique_ptr<Screen> screen;
};

} // namespace

TEST_F(RequestTest, TheHandlerRunsOnceForItsOwnCommand)
{
    QStringList heard;
    screen->request([](BusinessRequest& b) { b.RefreshTable(); },
                    [&](BusinessRequest& reply) { heard << reply.business()->CMD() + (reply.Sucess() ? "+" : "-"); });
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    drain();
    // Another reply call for the same command does not run it again.
    screen->netWorkTransOnSuccess();
    EXPECT_EQ(heard, QStringList({"CTCX+"}));
    EXPECT_EQ(server->soapRequests(), 1);
}

TEST_F(RequestTest, ANewerCommandReplacesThePendingHandler)
{
    QStringList heard;
    // Holds the replies back, so the second command is sent while the first is still waiting for
    // its own.
    server->faults().slowMs = 300;
    screen->request([](BusinessRequest& b) { b.CheckOpenTable("A01"); }, [&](BusinessRequest&) { heard << "first"; });
    screen->request([](BusinessRequest& b) { b.RefreshTable(); }, [&](BusinessRequest& reply) { heard << "second " + reply.business()->CMD(); });
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    drain();
    EXPECT_EQ(heard, QStringList({"second CTCX"}));

    // A command sent directly through the façade replaces it as well.
    heard.clear();
    screen->request([](BusinessRequest& b) { b.CheckOpenTable("A01"); }, [&](BusinessRequest&) { heard << "handler"; });
    // Goes round request(), so no handler comes with this command, yet the one waiting for the
    // earlier command must not take its reply.
    screen->business_Request()->RefreshTable();
    // Counts since the start of the test: two commands above and two here. Waiting for the fourth
    // shows that the later command really went out before the silence is judged.
    ASSERT_TRUE(waitUntil([&] { return server->soapRequests() == 4; }));
    drain();
    EXPECT_TRUE(heard.isEmpty());
}

// The inner request is made while the first handler is still running. The screen must therefore
// let go of the old handler without also losing the one just set. The drain afterwards would
// reveal a third call.
TEST_F(RequestTest, AHandlerMaySendTheNextCommand)
{
    QStringList heard;
    screen->request([](BusinessRequest& b) { b.CheckOpenTable("A01"); }, [&](BusinessRequest& reply) {
        heard << reply.business()->CMD();
        screen->request([](BusinessRequest& b) { b.RefreshTable(); }, [&](BusinessRequest& next) { heard << next.business()->CMD(); });
    });
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    drain();
    EXPECT_EQ(heard, QStringList({"THKX", "CTCX"}));
}
