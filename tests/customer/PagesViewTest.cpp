// The paging view without a screen: placement of the three page views, the index that a
// scroll computes, their rotation, the reload guard, the buttons and the queued controls; and
// the page picture, whose late arrival for a page the view has left is dropped.
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "customer/panes/PagesViewDataSource.h"
#include "link/transfer/ImageCaches.h"
#include "support/UiTest.h"
#include "support/Wait.h"
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QWheelEvent>

namespace kova::test {
namespace {

// The view is built at this size and a page is as wide as the view, so page n starts at x = n *
// 1024: page 2 at 2048.
constexpr int W = 1024;
constexpr int H = 748;

// Pages "P0".."Pn-1"; records what the view asks and tells.
class FakePages : public PagesViewDataSource {
public:
    // The source's own number of pages, separate from the count handed to the view; a test sets
    // both. It starts at 0, so a view built by SetUp finds no page until then.
    int count = 0;
    QList<int> askedIds;
    QList<int> indexChanges;
    QList<MenuView*> eventViews;
    QString pageIDAtIndex(int index) override
    {
        // The index is noted before the range check, so requests beyond the ends show up as well:
        // the view at page 0 asks for -1 and gets a null string back.
        askedIds << index;
        return index >= 0 && index < count ? QStringLiteral("P%1").arg(index) : QString();
    }
    void pageIndexChanged(int index) override { indexChanges << index; }
    void setupEventView(MenuView* view) override { eventViews << view; }
    // Forgets what was recorded but keeps count, so that a test can put the view in place first
    // and then check just what the next action caused.
    void clear()
    {
        askedIds.clear();
        indexChanges.clear();
        eventViews.clear();
    }
};

class PagesViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The source comes first because the view's constructor takes its raw pointer; TearDown
        // drops the view while the source is still there.
        pages = std::make_unique<FakePages>();
        view = std::make_unique<PagesView>(QRect(0, 0, W, H), pages.get());
    }
    void TearDown() override
    {
        view.reset();
        UiTest::TearDown();
    }
    // Sets the offset directly, without a drag. The cast cuts towards zero: 2.49 pages give 2549
    // and 2.51 give 2570, on either side of the half-way point 2560, and -0.8 gives -819.
    void scrollTo(double pageFraction) { view->pageScrollView()->setContentOffset(QPoint(int(pageFraction * W), 0)); }
    QStringList ids() const
    {
        return {view->prevMenuView()->menuID(), view->currentMenuView()->menuID(), view->nextMenuView()->menuID()};
    }
    // Declared before view, so the source is destroyed after the view that points to it.
    std::unique_ptr<FakePages> pages;
    std::unique_ptr<PagesView> view;
};

TEST_F(PagesViewTest, PlacementAsksThreeIdsHidesMissingNeighboursAndReportsTheIndex)
{
    struct Case {
        int count, index;
        bool prevHidden, nextHidden;
        QStringList ids; // previous, current, next
    } cases[] = {
        {1, 0, true, true, {"", "P0", ""}},
        {5, 0, true, false, {"", "P0", "P1"}},
        {5, 2, false, false, {"P1", "P2", "P3"}},
        {5, 4, false, true, {"P3", "P4", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 pages at %2").arg(c.count).arg(c.index).toStdString());
        // A new source and view for each row start with empty records, so the lists below can be
        // compared as a whole. The source's count must be set before the reload asks for ids.
        pages = std::make_unique<FakePages>();
        view = std::make_unique<PagesView>(QRect(0, 0, W, H), pages.get());
        pages->count = c.count;
        view->reloadViewWithParameters(c.count, c.index);
        // Three requests in the order previous, current, next, also at the ends: one page at index
        // 0 gives -1, 0, 1.
        EXPECT_EQ(pages->askedIds, QList<int>({c.index - 1, c.index, c.index + 1}));
        EXPECT_EQ(pages->indexChanges, QList<int>({c.index}));
        EXPECT_EQ(view->prevMenuView()->isHidden(), c.prevHidden);
        EXPECT_EQ(view->nextMenuView()->isHidden(), c.nextHidden);
        // A neighbour without a page has a null id, which compares equal to the "" in the table.
        EXPECT_EQ(ids(), c.ids);
        EXPECT_EQ(view->pageIndex(), c.index);
        EXPECT_EQ(view->pageScrollView()->contentSize(), QSize(W * c.count, H));
        EXPECT_EQ(view->pageScrollView()->contentOffset(), QPoint(W * c.index, 0));
        EXPECT_EQ(view->pageScrollView()->subviewFrame(view->currentMenuView()), QRect(W * c.index, 0, W, H));
        EXPECT_FALSE(view->bReloadView()); // only reloadView arms the guard
        // The controls come at once on a reload, current first.
        EXPECT_EQ(pages->eventViews,
                  QList<MenuView*>({view->currentMenuView(), view->prevMenuView(), view->nextMenuView()}));
    }
}

TEST_F(PagesViewTest, ScrollComputesTheNearestPageAndRotatesOnlyOnOneStep)
{
    // Unchanged means that the index stays and nothing is reported. None means that the index does
    // move, but by more than one page, so the three views keep their roles and take new ids.
    enum Rot { None, Forward, Backward, Unchanged };
    struct Case {
        const char* name;
        int count, start;
        double offset; // in pages
        int index;
        Rot rot;
    } cases[] = {
        {"less than half way stays", 5, 2, 2.49, 2, Unchanged},
        {"past half way forward", 5, 2, 2.51, 3, Forward},
        {"past half way back", 5, 2, 1.49, 1, Backward},
        {"fast swipe skipping a page", 5, 1, 3.0, 3, None},
        {"rubber band before the first page", 5, 0, -0.8, 0, Unchanged},
        {"rubber band after the last page", 5, 4, 4.9, 4, Unchanged},
        {"one page cannot move", 1, 0, 0.7, 0, Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages->count = c.count;
        view->reloadViewWithParameters(c.count, c.start);
        // The objects are remembered before the scroll because a rotation swaps roles between the
        // same three views; ids alone could not tell a rotation from a fresh load.
        MenuView* prev = view->prevMenuView();
        MenuView* cur = view->currentMenuView();
        MenuView* next = view->nextMenuView();
        // The reload has reported its own index; without this the list checked after the scroll
        // would start with that entry.
        pages->clear();
        scrollTo(c.offset);
        EXPECT_EQ(view->pageIndex(), c.index);
        switch (c.rot) {
        case Unchanged:
            EXPECT_TRUE(pages->indexChanges.isEmpty());
            EXPECT_EQ(view->currentMenuView(), cur);
            break;
        // All three shift one place: the old next view is shown, the old current one becomes its
        // predecessor, and the old previous view is reused for the page that comes into reach.
        case Forward:
            EXPECT_EQ(view->currentMenuView(), next);
            EXPECT_EQ(view->prevMenuView(), cur);
            EXPECT_EQ(view->nextMenuView(), prev);
            break;
        case Backward:
            EXPECT_EQ(view->currentMenuView(), prev);
            EXPECT_EQ(view->nextMenuView(), cur);
            EXPECT_EQ(view->prevMenuView(), next);
            break;
        case None:
            EXPECT_EQ(view->currentMenuView(), cur);
            EXPECT_EQ(view->prevMenuView(), prev);
            EXPECT_EQ(view->nextMenuView(), next);
            break;
        }
        if (c.rot != Unchanged) {
            EXPECT_EQ(pages->indexChanges, QList<int>({c.index}));
            EXPECT_EQ(view->currentMenuView()->menuID(), QStringLiteral("P%1").arg(c.index));
        }
    }
}

TEST_F(PagesViewTest, OneStepSwipeLoadsOnlyTheNewNeighbour)
{
    pages->count = 6;
    view->reloadViewWithParameters(6, 2);
    // The counter belongs to a view, and the views change roles in the swipe. The sum over the
    // three is the same whichever view has which role.
    const int before = view->prevMenuView()->loadsStarted() + view->currentMenuView()->loadsStarted()
                       + view->nextMenuView()->loadsStarted();
    scrollTo(3.0);
    const int after = view->prevMenuView()->loadsStarted() + view->currentMenuView()->loadsStarted()
                      + view->nextMenuView()->loadsStarted();
    // From P1, P2, P3 to P2, P3, P4: two views bring their page along and the recycled one loads
    // P4, hence one load.
    EXPECT_EQ(after - before, 1);
    EXPECT_EQ(ids(), QStringList({"P2", "P3", "P4"}));
}

TEST_F(PagesViewTest, ReloadGuardSwallowsTheFirstCallbackThatWouldMove)
{
    struct Case {
        const char* name;
        QList<double> offsets;
        QList<int> indexes; // pageIndex after each callback
        bool guardLeft;
    } cases[] = {
        {"first move ignored, second acts", {0.6, 0.7}, {0, 1}, false},
        {"callbacks on the same page keep the guard", {0.2, 0.3}, {0, 0}, true},
        {"out of range keeps the guard", {-0.9}, {0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages->count = 4;
        view->setPageCount(4);
        // Back to page 0 before the guard is armed. The first row ends on page 1 with the guard
        // spent, so this move is still obeyed.
        view->pageScrollView()->setContentOffset(QPoint(0, 0));
        view->reloadView();
        EXPECT_TRUE(view->bReloadView());
        EXPECT_EQ(view->pageIndex(), 0);
        for (int i = 0; i < c.offsets.size(); ++i) {
            // In the first row 0.6 pages is offset 614, past the middle at 512, so page 1 would be
            // due; the guard swallows that and is used up, and 716 then acts. Offsets that leave
            // the page at 0 do not use it up.
            scrollTo(c.offsets[i]);
            EXPECT_EQ(view->pageIndex(), c.indexes[i]) << "callback " << i;
        }
        EXPECT_EQ(view->bReloadView(), c.guardLeft);
    }
}

TEST_F(PagesViewTest, ButtonsStopAtTheEndsAndJumpsAreNeverAnimated)
{
    pages->count = 0;
    view->nextView();
    view->prevView();
    // Without pages both buttons return before they ask the source for an id.
    EXPECT_TRUE(pages->askedIds.isEmpty());
    pages->count = 3;
    view->reloadViewWithParameters(3, 0);
    view->prevView();
    EXPECT_EQ(view->pageIndex(), 0);
    view->nextView();
    view->nextView();
    EXPECT_EQ(view->pageIndex(), 2);
    EXPECT_EQ(view->pageScrollView()->contentOffset(), QPoint(2 * W, 0));
    pages->clear();
    view->nextView();
    EXPECT_EQ(view->pageIndex(), 2);
    EXPECT_TRUE(pages->indexChanges.isEmpty());
    // The second argument asks for an animation. The offset is read right after the call, with no
    // settle(), so it must have jumped at once.
    view->selectPage(1, true);
    EXPECT_EQ(view->pageScrollView()->contentOffset(), QPoint(W, 0));
    EXPECT_EQ(ids(), QStringList({"P0", "P1", "P2"}));
}

TEST_F(PagesViewTest, ControlsComeOnceAfterTheDragHasSettled)
{
    pages->count = 4;
    view->reloadViewWithParameters(4, 0);
    // The reload has set up the controls inline for all three views; these entries must go, or the
    // list could not be empty after the drag.
    pages->clear();
    ScrollView* sv = view->pageScrollView();
    sv->beginDrag();
    // A finger moving 700 to the left makes the offset 700, past the middle at 512, so the index
    // is 1 before the drag has ended.
    sv->dragBy(QPoint(-700, 0));
    EXPECT_EQ(view->pageIndex(), 1); // the index follows the finger
    sv->endDrag();
    EXPECT_TRUE(pages->eventViews.isEmpty()); // queued, not inline
    settle();
    EXPECT_EQ(pages->eventViews, QList<MenuView*>({view->currentMenuView(), view->prevMenuView(), view->nextMenuView()}));
    EXPECT_EQ(sv->contentOffset(), QPoint(W, 0)); // snapped to the page
}

TEST_F(PagesViewTest, WheelTurnsOnePageAndReportsRest)
{
    pages->count = 3;
    view->reloadViewWithParameters(3, 0);
    view->resize(W, H);
    pages->clear();
    // One notch of a plain mouse wheel: an angle of -120, no pixel delta and no scroll phase.
    // sendEvent delivers it before returning, so the index can be checked at once.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->pageScrollView(), &down);
    EXPECT_EQ(view->pageIndex(), 1);
    settle();
    EXPECT_EQ(pages->eventViews.size(), 3);
}

// ---- the page picture ----------------------------------------------------------------------

class MenuViewTest : public UiTest {};

TEST_F(MenuViewTest, SameOrEmptyIdKeepsPictureAndOverlayANewIdDropsTheOverlay)
{
    MenuView v;
    v.resize(W, H);
    v.reloadView(QStringLiteral("A"));
    // The view finds its overlay as a child with this object name. The view owns it as parent, and
    // after the change to "B" the pointer must not be used any more.
    auto* overlay = new QWidget(&v);
    overlay->setObjectName(MenuView::OverlayName());
    const int loads = v.loadsStarted();
    v.reloadView(QStringLiteral("A"));
    v.reloadView(QString());
    EXPECT_EQ(v.overlay(), overlay);
    EXPECT_EQ(v.loadsStarted(), loads);
    v.reloadView(QStringLiteral("B"));
    EXPECT_EQ(v.overlay(), nullptr);
    EXPECT_EQ(v.menuID(), QStringLiteral("B"));
    EXPECT_EQ(v.loadsStarted(), loads + 1);
}

TEST_F(MenuViewTest, LatePictureForAPageTheViewHasLeftIsDropped)
{
    MenuView v;
    v.resize(W, H);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    v.reloadView(QStringLiteral("A"));
    v.reloadView(QStringLiteral("B"));
    // The results are handed in by hand, so their order is fixed: the one for "A" comes after the
    // view has moved on to "B" and is told apart by its id.
    v.pictureLoaded(QStringLiteral("A"), red);
    EXPECT_TRUE(v.picture().isNull());
    v.pictureLoaded(QStringLiteral("B"), red);
    EXPECT_FALSE(v.picture().isNull());
}

TEST_F(MenuViewTest, PictureIsReadOffTheMainThreadScaledAndMissingFilesShowNothing)
{
    // QImage::save creates no folders, so the picture's folder must exist first.
    QDir().mkpath(ImageCaches::cacheFolder() + QStringLiteral("/MenuImages"));
    QImage page(W, H, QImage::Format_RGB32);
    page.fill(QColor(0x40, 0x80, 0xc0));
    ASSERT_TRUE(page.save(ImageCaches::menuImagePath(QStringLiteral("PAGE1")), "JPG"));
    MenuView v;
    // Half the page in both directions, so the picture has to come out at exactly this size, with
    // the same proportions.
    v.resize(512, 374);
    v.reloadView(QStringLiteral("PAGE1"));
    EXPECT_TRUE(v.picture().isNull()); // not inline
    ASSERT_TRUE(waitUntil([&] { return !v.picture().isNull(); }, 5000));
    EXPECT_EQ(v.picture().size(), QSize(512, 374));
    v.reloadView(QStringLiteral("NOPE"));
    ASSERT_TRUE(waitUntil([&] { return v.picture().isNull(); }, 5000));
    // A value that tries to leave the folder stays inside it.
    EXPECT_TRUE(MenuView::picturePath(nullptr, QStringLiteral("../../x")).startsWith(ImageCaches::cacheFolder() + "/MenuImages/"));
    // The prefix check alone is not enough: a path that continues with "/../" after the folder
    // would pass it and still lead out.
    EXPECT_FALSE(MenuView::picturePath(nullptr, QStringLiteral("../../x")).contains(QStringLiteral("/../")));
}

} // namespace
} // namespace kova::test
