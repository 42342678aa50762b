// The cover-flow carousel: what it asks its data source (count, pictures near the selection,
// nearest first, again after a reload or a long trip), how drags, keys, the wheel and taps move
// the selection and what reaches the delegate, and where late pictures land.
#include "platform/CoverFlowView.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QPainter>
#include <QTest>

using namespace kova;
using kova::test::UiTest;

namespace {

QImage solid(QColor colour, QSize size = QSize(400, 300))
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(colour);
    return img;
}

// Numbered covers; answers nothing by itself, so each test decides when pictures arrive.
struct Covers : CoverFlowDataSource, CoverFlowDelegate {
    int count = 30;
    int countQueries = 0;
    QList<int> requested;
    QList<int> selections;
    QList<int> taps;
    int numberOfCovers(CoverFlowView*) override { ++countQueries; return count; }
    void requestImage(CoverFlowView*, int index) override { requested << index; }
    QImage defaultImage(CoverFlowView*) override { return solid(QColor(0x80, 0x80, 0x80)); }
    void selectionDidChange(CoverFlowView*, int index) override { selections << index; }
    void coverTapped(CoverFlowView*, int index) override { taps << index; }
};

class CoverFlowViewTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        flow = new CoverFlowView(window->rootViewController()->view());
        flow->setGeometry(0, 100, 1024, 560);
        flow->setDataSource(&covers);
        flow->setDelegate(&covers);
        flow->show();
    }
    void TearDown() override
    {
        delete flow;
        UiTest::TearDown();
    }
    void drag(int dx, int steps = 4)
    {
        const QPoint from(flow->width() / 2, flow->height() / 2);
        QTest::mousePress(flow, Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(flow, from + QPoint(dx * i / steps, 3 * i));
        QTest::mouseRelease(flow, Qt::LeftButton, {}, from + QPoint(dx, 3 * steps));
    }
    void wheel(int angle)
    {
        const QPointF at(flow->width() / 2.0, flow->height() / 2.0);
        QWheelEvent ev(at, flow->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(flow, &ev);
    }
    QRgb pixelAt(QPoint p) { return flow->grab().toImage().pixel(p); }

    Covers covers;
    CoverFlowView* flow = nullptr;
};

TEST_F(CoverFlowViewTest, AsksForTheCountAndForPicturesNearTheSelectionNearestFirst)
{
    flow->reloadData();
    EXPECT_EQ(covers.countQueries, 1);
    EXPECT_EQ(flow->numberOfCovers(), 30);
    EXPECT_EQ(flow->selectedIndex(), 0);
    // The selection first, then outwards, as far as one past the covers drawn.
    const int reach = flow->sideCovers() + 1;
    QList<int> expected;
    for (int i = 0; i <= reach; ++i)
        expected << i;
    EXPECT_EQ(covers.requested, expected);
    // The centred cover is in the middle and the biggest; covers beyond the side ones are not drawn.
    const QRect centre = flow->coverRect(0);
    EXPECT_NEAR(centre.center().x(), flow->width() / 2, 2);
    EXPECT_GT(centre.height(), flow->coverRect(1).height());
    EXPECT_GT(flow->coverRect(1).center().x(), centre.center().x());
    EXPECT_TRUE(flow->coverRect(reach).isEmpty());

    // In the middle of the list both sides are asked for, alternating.
    covers.requested.clear();
    flow->setSelectedIndex(15, false);
    ASSERT_GE(covers.requested.size(), 3);
    EXPECT_EQ(covers.requested.mid(0, 3), (QList<int>{15, 14, 16}));
    EXPECT_TRUE(covers.selections.isEmpty()) << "changes made in code are not reported";

    // A reload asks for the count again and for every picture again; a shorter list keeps
    // the selection inside it.
    covers.count = 10;
    covers.requested.clear();
    flow->reloadData();
    EXPECT_EQ(covers.countQueries, 2);
    EXPECT_EQ(flow->selectedIndex(), 9);
    EXPECT_EQ(covers.requested.first(), 9);
    flow->reloadData(0);
    EXPECT_EQ(flow->selectedIndex(), 0);
}

TEST_F(CoverFlowViewTest, DragsKeysAndTheWheelMoveTheSelection)
{
    flow->reloadData();
    const int per = int(flow->dragDistancePerCover());
    struct Case {
        const char* what;
        int start;
        std::function<void()> act;
        int selected;
        bool reported;
    } cases[] = {
        {"drag left by three covers", 0, [&] { drag(-3 * per); }, 3, true},
        {"drag right by two covers", 5, [&] { drag(2 * per); }, 3, true},
        {"drag right at the first cover springs back", 0, [&] { drag(3 * per); }, 0, false},
        {"drag left past the end stops at the last", 27, [&] { drag(-8 * per); }, 29, true},
        {"a drag shorter than half a cover settles back", 4, [&] { drag(-per / 3); }, 4, false},
        {"right arrow", 4, [&] { QTest::keyClick(flow, Qt::Key_Right); }, 5, true},
        {"left arrow at the first cover", 0, [&] { QTest::keyClick(flow, Qt::Key_Left); }, 0, false},
        {"end", 4, [&] { QTest::keyClick(flow, Qt::Key_End); }, 29, true},
        {"home", 4, [&] { QTest::keyClick(flow, Qt::Key_Home); }, 0, true},
        {"page down", 4, [&] { QTest::keyClick(flow, Qt::Key_PageDown); }, 8, true},
        {"wheel down one notch", 4, [&] { wheel(-120); }, 5, true},
        {"wheel up two notches", 4, [&] { wheel(240); }, 2, true},
        {"two half notches make one", 4, [&] { wheel(-60); wheel(-60); }, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flow->setSelectedIndex(c.start, false);
        covers.selections.clear();
        c.act();
        EXPECT_EQ(flow->selectedIndex(), c.selected);
        // Under the manual clock the carousel is at rest right after the move.
        EXPECT_FALSE(flow->isMoving());
        EXPECT_DOUBLE_EQ(flow->position(), c.selected);
        if (c.reported)
            EXPECT_EQ(covers.selections, QList<int>{c.selected});
        else
            EXPECT_TRUE(covers.selections.isEmpty());
        EXPECT_TRUE(covers.taps.isEmpty());
    }
}

TEST_F(CoverFlowViewTest, TapsReportTheCentredCoverAndBringSideCoversToTheCentre)
{
    flow->reloadData();
    flow->setSelectedIndex(6, false);
    // The centred cover.
    QTest::mouseClick(flow, Qt::LeftButton, {}, flow->coverRect(6).center());
    EXPECT_EQ(covers.taps, QList<int>{6});
    EXPECT_TRUE(covers.selections.isEmpty());
    // The visible edge of a side cover: it comes to the centre, no tap.
    const QRect right = flow->coverRect(7);
    QTest::mouseClick(flow, Qt::LeftButton, {}, QPoint(right.right() - 6, right.center().y()));
    EXPECT_EQ(flow->selectedIndex(), 7);
    EXPECT_EQ(covers.selections, QList<int>{7});
    const QRect left = flow->coverRect(6);
    QTest::mouseClick(flow, Qt::LeftButton, {}, QPoint(left.left() + 6, left.center().y()));
    EXPECT_EQ(flow->selectedIndex(), 6);
    EXPECT_EQ(covers.taps, QList<int>{6});
    // The backdrop is no cover; Return taps the centred one.
    QTest::mouseClick(flow, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(covers.taps, QList<int>{6});
    QTest::keyClick(flow, Qt::Key_Return);
    EXPECT_EQ(covers.taps, (QList<int>{6, 6}));

    // An empty list: nothing to move, tap or report.
    covers.count = 0;
    flow->reloadData();
    covers.selections.clear();
    covers.taps.clear();
    drag(-300);
    QTest::keyClick(flow, Qt::Key_Right);
    QTest::keyClick(flow, Qt::Key_Return);
    QTest::mouseClick(flow, Qt::LeftButton, {}, flow->rect().center());
    EXPECT_TRUE(covers.selections.isEmpty());
    EXPECT_TRUE(covers.taps.isEmpty());
    EXPECT_TRUE(flow->coverRect(0).isEmpty());
}

TEST_F(CoverFlowViewTest, LatePicturesLandOnTheirCovers)
{
    flow->reloadData();
    const QPoint centre0 = flow->coverRect(0).center();
    // Until its picture comes, a cover shows the default.
    EXPECT_EQ(QColor(pixelAt(centre0)), QColor(0x80, 0x80, 0x80));
    flow->setImage(2, solid(Qt::red));
    flow->setImage(0, solid(Qt::blue));
    flow->setImage(30, solid(Qt::green)); // no such cover
    flow->setImage(-1, solid(Qt::green));
    EXPECT_TRUE(flow->hasImage(0));
    EXPECT_TRUE(flow->hasImage(2));
    EXPECT_FALSE(flow->hasImage(1));
    EXPECT_FALSE(flow->hasImage(30));
    EXPECT_EQ(QColor(pixelAt(centre0)), QColor(Qt::blue));
    // Cover 2 comes to the centre with its own picture.
    flow->setSelectedIndex(2, false);
    EXPECT_EQ(QColor(pixelAt(flow->coverRect(2).center())), QColor(Qt::red));

    // A long trip drops the pictures left behind; coming back asks for them again.
    flow->setSelectedIndex(29, false);
    EXPECT_FALSE(flow->hasImage(0));
    covers.requested.clear();
    flow->setSelectedIndex(0, false);
    EXPECT_TRUE(covers.requested.contains(0));
    EXPECT_TRUE(covers.requested.contains(2));
    // A reload forgets pictures.
    flow->setImage(0, solid(Qt::blue));
    flow->reloadData();
    EXPECT_FALSE(flow->hasImage(0));
}

TEST_F(CoverFlowViewTest, LooksLikeACarousel)
{
    covers.count = 12;
    flow->reloadData();
    const QColor colours[] = {QColor(0xc0, 0x39, 0x2b), QColor(0xd3, 0x54, 0x00), QColor(0xf3, 0x9c, 0x12),
                              QColor(0x27, 0xae, 0x60), QColor(0x29, 0x80, 0xb9), QColor(0x8e, 0x44, 0xad)};
    for (int i : covers.requested) {
        QImage img = solid(colours[i % 6]);
        QPainter p(&img);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(120);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, QString::number(i + 1));
        p.end();
        flow->setImage(i, img);
    }
    flow->setSelectedIndex(3, false);
    for (int i : covers.requested)
        if (!flow->hasImage(i))
            flow->setImage(i, solid(colours[i % 6]));
    kova::test::saveScreenshot(QStringLiteral("cover-flow"));
    // Neighbours stand on both sides, in order, inside the view.
    for (int i = 0; i + 1 < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(flow->coverRect(i).center().x(), flow->coverRect(i + 1).center().x());
        EXPECT_TRUE(flow->rect().contains(flow->coverRect(i).center()));
    }
}

} // namespace
