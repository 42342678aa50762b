/*
 * Checks that a navigation controller keeps its page stack, the bar and the pages' appearance
 * callbacks in step. A test presents the controller over the window's root, pushes and pops pages,
 * and reads the bar's widgets by object name. Pages given a journal write their callbacks into it,
 * so the order across pages can be compared as one list. The last test uses a bar with no
 * controller at all.
 */
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "support/UiTest.h"
#include <QPointer>
#include <QPushButton>

using namespace kova;
using kova::test::UiTest;

namespace {

class Page : public ViewController {
public:
    Page(const QString& title, QStringList* journal = nullptr) : m_journal(journal) { setTitle(title); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

private:
    // The title goes in front so that entries of several pages can share one list, as in
    // "B.didDisappear". Pages without a journal stay silent.
    void note(const QString& what) { if (m_journal) m_journal->append(title() + "." + what); }
    QStringList* m_journal;
};

class NavigationTest : public UiTest {
protected:
    NavigationController* presentNav(ViewController* rootPage)
    {
        auto* nav = new NavigationController(rootPage);
        window->rootViewController()->presentViewController(nav, false);
        return nav;
    }
    QStringList journal;
};

TEST_F(NavigationTest, PushAndPopMoveTheStackAndTheBar)
{
    auto* first = new Page("常用设置", &journal);
    NavigationController* nav = presentNav(first);
    EXPECT_EQ(ui.text("navigationTitle"), "常用设置");
    // The button exists on the root page too but is hidden; there is nothing to go back to.
    EXPECT_FALSE(ui.find("backButton")->isVisibleTo(ui.topLayer()));

    auto* second = new Page("其他设置", &journal);
    // Presenting the first page has already written to the journal; those entries are not part of
    // this check.
    journal.clear();
    nav->pushViewController(second, true);
    EXPECT_EQ(nav->topViewController(), second);
    EXPECT_EQ(second->navigationController(), nav);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    EXPECT_EQ(ui.text("navigationTitle"), "其他设置");
    EXPECT_TRUE(ui.find("backButton")->isVisibleTo(ui.topLayer()));
    EXPECT_TRUE(ui.text("backButton").contains("常用设置"));
    // The incoming page is told before the outgoing one, and both have been told when the push
    // returns, even an animated one.
    EXPECT_EQ(journal, QStringList({"其他设置.willAppear", "常用设置.didDisappear"}));
}

TEST_F(NavigationTest, BackButtonPopsAndThePoppedPageIsDeleted)
{
    auto* first = new Page("A", &journal);
    NavigationController* nav = presentNav(first);
    auto* second = new Page("B", &journal);
    nav->pushViewController(second, false);
    // Turns null once the page is deleted, so the test can look without touching a dead object.
    QPointer<ViewController> gone(second);
    journal.clear();
    ASSERT_TRUE(ui.tap("backButton"));
    EXPECT_EQ(nav->topViewController(), first);
    EXPECT_EQ(journal, QStringList({"A.willAppear", "B.didDisappear"}));
    settle();
    // Checked after settle(), so the page need not be gone by the time the tap returns.
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);   // never pops the root
}

TEST_F(NavigationTest, BarButtonsOfTheTopPageAreShownAndTapped)
{
    auto* page = new Page("档案更新");
    int done = 0;
    auto* right = new BarButtonItem("完成", BarButtonItem::Plain);
    QObject::connect(right, &BarButtonItem::triggered, [&] { ++done; });
    // Set before the page is presented; the bar picks it up when the page becomes the top one.
    page->navigationItem()->setRightBarButtonItem(right);
    NavigationController* nav = presentNav(page);
    EXPECT_EQ(ui.text("rightBarButton"), "完成");
    ASSERT_TRUE(ui.tapButtonTitled("完成"));
    EXPECT_EQ(done, 1);

    // A left button replaces the back button.
    auto* next = new Page("关于");
    next->navigationItem()->setLeftBarButtonItem(new BarButtonItem("返回"));
    nav->pushViewController(next, false);
    EXPECT_FALSE(ui.find("backButton")->isVisibleTo(ui.topLayer()));
    EXPECT_EQ(ui.text("leftBarButton"), "返回");
    right->setTitle("x");   // the hidden page's item does not disturb the bar
    EXPECT_EQ(ui.text("navigationTitle"), "关于");
}

TEST_F(NavigationTest, PopToRootLeavesOnlyTheFirstPage)
{
    auto* first = new Page("A");
    NavigationController* nav = presentNav(first);
    nav->pushViewController(new Page("B"), false);
    nav->pushViewController(new Page("C"), false);
    nav->pushViewController(new Page("D"), true);
    nav->popToRootViewControllerAnimated(true);
    // Comparing the whole list shows that B, C and D all left in one step and that A is still the
    // same object.
    EXPECT_EQ(nav->viewControllers(), QList<ViewController*>({first}));
    EXPECT_EQ(ui.text("navigationTitle"), "A");
    settle();
}

TEST_F(NavigationTest, ABarPlacedByALayoutHasAnItemOfItsOwn)
{
    NavigationBar bar;
    bar.resize(290, 44);
    ASSERT_NE(bar.topItem(), nullptr);
    bar.topItem()->setTitle("选择服务器");
    auto* ok = new BarButtonItem("完成");
    bar.topItem()->setRightBarButtonItem(ok);
    int taps = 0;
    QObject::connect(ok, &BarButtonItem::triggered, [&] { ++taps; });
    // click() works on a button that was never shown, so the bar needs no window.
    bar.findChild<QPushButton*>("rightBarButton")->click();
    EXPECT_EQ(taps, 1);
    // The navigation item becomes the parent of the button item and deletes it, which is why the
    // test does not.
    EXPECT_EQ(ok->parent(), bar.topItem());
}

} // namespace
