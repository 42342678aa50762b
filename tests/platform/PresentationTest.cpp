/*
 * Checks how one view controller presents another, full screen or as a form sheet, and how
 * dismissals unwind the resulting chain. Recorder controllers write "name.event" entries to one
 * journal, so the order of calls across presenter and presented can be compared as a single list.
 * A test links screens with presentViewController, reads the links, the container and
 * ui.topScreen(), then dismisses. A dismissal clears the links at once, but whether the controller
 * is gone is checked only after settle().
 */
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/UiTest.h"
#include <QLabel>
#include <QPointer>

using namespace kova;
using kova::test::UiTest;

namespace {

// Writes its life-cycle calls into a shared journal.
class Recorder : public ViewController {
public:
    // The journal is borrowed. A null one turns recording off, for tests that look at links and
    // ownership only.
    Recorder(const QString& name, QStringList* journal) : m_name(name), m_journal(journal) {}
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

protected:
    // The fixed object name lets ui.text("lblName") tell which screen is showing, since the text
    // is the recorder's own name.
    void setupLayout(QWidget* view) override
    {
        auto* label = new QLabel(m_name, view);
        label->setObjectName("lblName");
    }

private:
    void note(const QString& what) { if (m_journal) m_journal->append(m_name + "." + what); }
    QString m_name;
    QStringList* m_journal;
};

class PresentationTest : public UiTest {
protected:
    // Asks the window on each call, so it follows a root that a test has replaced.
    ViewController* root() { return window->rootViewController(); }
    QStringList journal;
};

// The controller is never put in a window, so the journal holds the load and no appearance calls.
// Nothing else takes ownership either, hence the delete at the end.
TEST_F(PresentationTest, ViewLoadsOnceOnFirstUse)
{
    auto* a = new Recorder("A", &journal);
    EXPECT_FALSE(a->isViewLoaded());
    QWidget* v = a->view();
    EXPECT_EQ(a->view(), v);
    EXPECT_EQ(journal, QStringList({"A.load"}));
    delete a;
}

TEST_F(PresentationTest, FullScreenPresentationCoversThePresenterAndCallsAppearanceInOrder)
{
    auto* root = new Recorder("R", &journal);
    window->setRootViewController(root);
    // Drops what installing the root has recorded, so the list below holds the presentation alone.
    journal.clear();
    auto* a = new Recorder("A", &journal);
    bool completed = false;
    root->presentViewController(a, true, [&] { completed = true; });
    EXPECT_TRUE(completed);   // transitions end at once under the manual clock
    EXPECT_EQ(root->presentedViewController(), a);
    EXPECT_EQ(a->presentingViewController(), root);
    EXPECT_EQ(ui.topScreen(), a);
    EXPECT_EQ(ui.text("lblName"), "A");
    // The incoming view is loaded before any appearance call, and both "will" calls come before
    // either "did" call, the incoming screen first.
    EXPECT_EQ(journal, QStringList({"A.load", "A.willAppear", "R.willDisappear", "A.didAppear", "R.didDisappear"}));
    EXPECT_EQ(a->presentationContainer()->geometry(), QRect(0, 0, 1024, 768));

    journal.clear();
    // Has to be taken while the controller is alive; it turns null when the object is destroyed.
    QPointer<ViewController> gone(a);
    a->dismissViewControllerAnimated(true);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // On the way back the leaving screen comes first in each pair. There is no second "R.load",
    // because the root kept its view while covered.
    EXPECT_EQ(journal, QStringList({"A.willDisappear", "R.willAppear", "A.didDisappear", "R.didAppear"}));
    settle();
    EXPECT_TRUE(gone.isNull());   // the presentation owned it
    EXPECT_EQ(ui.topScreen(), root);
}

TEST_F(PresentationTest, FormSheetIsACentredPanelWhoseContainerTheCallerMayResize)
{
    auto* sheet = new Recorder("S", &journal);
    sheet->setModalPresentationStyle(ViewController::FormSheet);
    root()->presentViewController(sheet, false);
    QWidget* container = sheet->presentationContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(sheet->superview(), container);
    // Centred in the 1024x768 window: (1024 - 540) / 2 = 242 and (768 - 620) / 2 = 74.
    EXPECT_EQ(container->geometry(), QRect(242, 74, 540, 620));
    // The container sits on the dimmed backdrop, not directly on the window.
    EXPECT_NE(container->parentWidget(), window.get());
    EXPECT_EQ(container->parentWidget()->geometry(), window->rect());

    const QRect g = container->geometry();
    // The offsets are half of what the size loses, (540 - 290) / 2 = 125 and (620 - 250) / 2 =
    // 185, so the smaller sheet keeps its centre at 512, 384. The screen's view must follow the
    // new size by itself, from the container's own origin.
    container->setGeometry(g.x() + 125, g.y() + 185, 290, 250);
    EXPECT_EQ(sheet->view()->geometry(), QRect(0, 0, 290, 250));
    // A form sheet does not take the presenter off screen.
    EXPECT_FALSE(journal.contains("R.willDisappear"));
}

TEST_F(PresentationTest, DismissalRemovesThePresentedScreenAndEverythingAbove)
{
    auto* a = new Recorder("A", &journal);
    auto* b = new Recorder("B", &journal);
    auto* c = new Recorder("C", &journal);
    b->setModalPresentationStyle(ViewController::FormSheet);
    root()->presentViewController(a, false);
    a->presentViewController(b, false);
    b->presentViewController(c, false);
    EXPECT_EQ(ui.topScreen(), c);
    // Only b and c are watched here: the first dismissal must leave a alive, as it is used again
    // below.
    QPointer<ViewController> pb(b), pc(c);

    // Asked of a screen that presents: what it presents goes, with everything above.
    a->dismissViewControllerAnimated(false);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(ui.topScreen(), a);
    settle();
    EXPECT_TRUE(pb.isNull());
    EXPECT_TRUE(pc.isNull());

    // Asked of a screen that presents nothing: its presenter removes it.
    QPointer<ViewController> pa(a);
    // The same call on the same screen now means something else: a no longer presents anything, so
    // the request passes down to the root, which drops a.
    a->dismissViewControllerAnimated(false);
    EXPECT_EQ(root()->presentedViewController(), nullptr);
    settle();
    EXPECT_TRUE(pa.isNull());
}

TEST_F(PresentationTest, TopScreenAskedToDismissGoesAloneAndCompletionRuns)
{
    auto* a = new Recorder("A", &journal);
    auto* b = new Recorder("B", &journal);
    root()->presentViewController(a, false);
    a->presentViewController(b, false);
    // A counter instead of a flag, so a completion that ran twice would fail too.
    int done = 0;
    b->dismissViewControllerAnimated(true, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(root()->presentedViewController(), a);
}

TEST_F(PresentationTest, PresentingFromAScreenThatAlreadyPresentsGoesOnTop)
{
    auto* a = new Recorder("A", &journal);
    auto* b = new Recorder("B", &journal);
    root()->presentViewController(a, false);
    root()->presentViewController(b, false);
    // The root is already covered by a, so its second request is handed to the top of the chain
    // and a becomes the presenter of b.
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(ui.topScreen(), b);
    EXPECT_TRUE(logs->contains("goes on top"));
}

TEST_F(PresentationTest, CrossDissolveAndCoverVerticalBothEndInPlace)
{
    for (auto style : {ViewController::CrossDissolve, ViewController::CoverVertical}) {
        auto* a = new Recorder("A", nullptr);
        a->setModalTransitionStyle(style);
        a->setModalPresentationStyle(ViewController::FormSheet);
        root()->presentViewController(a, true);
        // The layer is the backdrop that holds the container. An offset or a graphics effect left
        // on it after the transition would keep the sheet displaced or faded.
        QWidget* layer = a->presentationContainer()->parentWidget();
        EXPECT_EQ(layer->pos(), QPoint(0, 0));
        EXPECT_EQ(layer->graphicsEffect(), nullptr);
        a->dismissViewControllerAnimated(true);
        // The layer is a raw pointer, so it is checked before settle() lets deferred deletions
        // run.
        EXPECT_FALSE(layer->isVisible());
        settle();
    }
}

TEST_F(PresentationTest, DeletingAPresenterTakesItsPresentedScreensWithIt)
{
    auto* a = new Recorder("A", nullptr);
    auto* b = new Recorder("B", nullptr);
    root()->presentViewController(a, false);
    a->presentViewController(b, false);
    QPointer<ViewController> pb(b);
    delete a;
    // No settle() here: deleting the presenter directly takes the presented screen along at once
    // and clears the root's link as well.
    EXPECT_TRUE(pb.isNull());
    EXPECT_EQ(root()->presentedViewController(), nullptr);
    EXPECT_EQ(ui.topScreen(), root());
}

TEST_F(PresentationTest, AScreenInsideANavigationScreenPresentsAndDismissesForIt)
{
    auto* page = new Recorder("P", nullptr);
    auto* nav = new NavigationController(page);
    nav->setModalPresentationStyle(ViewController::FormSheet);
    root()->presentViewController(nav, false);
    // The page was never presented itself; it answers with the presenter and container of the
    // navigation screen around it.
    EXPECT_EQ(page->presentingViewController(), root());
    EXPECT_EQ(page->presentationContainer(), nav->presentationContainer());

    auto* over = new Recorder("O", nullptr);
    page->presentViewController(over, false);
    // The page asked, but the enclosing navigation screen becomes the presenter, so the link has
    // to be looked up on nav.
    EXPECT_EQ(over->presentingViewController(), nav);
    over->dismissViewControllerAnimated(false);
    EXPECT_EQ(nav->presentedViewController(), nullptr);

    // A page closing itself closes the whole navigation screen.
    QPointer<ViewController> pnav(nav);
    page->dismissViewControllerAnimated(false);
    EXPECT_EQ(root()->presentedViewController(), nullptr);
    settle();
    EXPECT_TRUE(pnav.isNull());
}

TEST_F(PresentationTest, OrientationRuleIsAnsweredWhileTheWindowStaysLandscape)
{
    ViewController plain;
    // By default a controller accepts portrait and refuses landscape left. The answer turns
    // nothing: the reported orientation stays landscape right and the window keeps its size.
    EXPECT_TRUE(plain.shouldAutorotateToInterfaceOrientation(InterfaceOrientationPortrait));
    EXPECT_FALSE(plain.shouldAutorotateToInterfaceOrientation(InterfaceOrientationLandscapeLeft));
    EXPECT_EQ(plain.interfaceOrientation(), InterfaceOrientationLandscapeRight);
    EXPECT_EQ(window->size(), QSize(1024, 768));
}

} // namespace
