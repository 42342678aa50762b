// The flight of an added dish on the manual clock: its paced curve, its scale, its end report,
// and several flights at once.
#include "support/UiTest.h"
#include "ordering/screens/AddOrderAnimationView.h"
#include "ordering/screens/OrderClassDelegate.h"
#include "platform/ViewController.h"
#include <QLabel>
#include <QPointer>
#include <cmath>

namespace kova::test {
namespace {

// Counts end reports, so a missing report and a doubled one both show.
struct Landing : AddOrderAnimationDelegate {
    int stops = 0;
    void animationDidStop() override { ++stops; }
};

qreal distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// The flight ends at (100, 700) whatever its origin. With the start's y of 300 held by both
// control points, the middle of the cubic lies at 300 * 7/8 + 700 * 1/8 = 350.
TEST(AddOrderAnimationPath, CurveIsPacedAndEased)
{
    const QPointF origin(600, 300);
    EXPECT_EQ(AddOrderAnimationView::pacedPoint(origin, 0), origin);
    EXPECT_LT(distance(AddOrderAnimationView::pacedPoint(origin, 1), QPointF(100, 700)), 0.01);
    // Slides to x 100 at its own height first: the control points hold the start's y.
    EXPECT_DOUBLE_EQ(AddOrderAnimationView::curvePoint(origin, 0.5).y(), 350);
    // Even pace: ten equal steps cover equal stretches of the curve.
    QList<qreal> steps;
    for (int i = 0; i < 10; ++i)
        steps << distance(AddOrderAnimationView::pacedPoint(origin, i / 10.0), AddOrderAnimationView::pacedPoint(origin, (i + 1) / 10.0));
    // Straight distances between points fall slightly short of the curve between them, more so
    // where it bends, hence the 5 percent.
    for (qreal s : steps)
        EXPECT_NEAR(s, steps.first(), steps.first() * 0.05);
    // Ease in and out.
    EXPECT_NEAR(AddOrderAnimationView::easeInOut(0), 0, 1e-9);
    EXPECT_NEAR(AddOrderAnimationView::easeInOut(0.5), 0.5, 1e-6);
    EXPECT_NEAR(AddOrderAnimationView::easeInOut(1), 1, 1e-6);
    EXPECT_LT(AddOrderAnimationView::easeInOut(0.2), 0.2);
    EXPECT_GT(AddOrderAnimationView::easeInOut(0.8), 0.8);
}

class AddOrderAnimationTest : public UiTest {
protected:
    // The view removes itself after landing, so callers keep the result in a QPointer and never
    // delete it.
    AddOrderAnimationView* fly(const QRect& from)
    {
        auto* v = new AddOrderAnimationView(window->rootViewController()->view());
        v->setDelegate(&landing);
        QPixmap pm(from.size());
        pm.fill(Qt::red);
        v->startAnimation(from, pm);
        return v;
    }
    Landing landing;
};

TEST_F(AddOrderAnimationTest, FollowsTheClockAndRemovesItself)
{
    const QRect from(600, 300, 120, 90);
    QPointer<AddOrderAnimationView> v = fly(from);
    EXPECT_TRUE(v->isFlying());
    EXPECT_EQ(v->currentPosition(), QPointF(from.topLeft()));
    EXPECT_DOUBLE_EQ(v->currentScale(), 1.0);
    // Half of the 600 ms flight. Easing maps 0.5 to 0.5, so the position can be compared with the
    // path's own midpoint.
    clock->advance(300);
    EXPECT_LT(distance(v->currentPosition(), AddOrderAnimationView::pacedPoint(from.topLeft(), 0.5)), 0.5);
    EXPECT_NEAR(v->currentScale(), 0.6, 1e-3);
    // The picture shrinks with the scale: 120 * 0.6 = 72.
    EXPECT_NEAR(v->img()->width(), 72, 6);
    saveScreenshot("flight-halfway");
    EXPECT_EQ(landing.stops, 0);
    clock->advance(300);
    EXPECT_EQ(landing.stops, 1);
    // Lets the view's removal take place; the end report has already come by then.
    settle();
    EXPECT_TRUE(v.isNull());
    clock->advance(1000);
    EXPECT_EQ(landing.stops, 1);
}

// The flights start at 0 and 200 ms, so they land at 600 and 800 ms. One landing must neither stop
// the other flight nor be reported for it.
TEST_F(AddOrderAnimationTest, SeveralFlightsAtOnceEachReportOnce)
{
    QPointer<AddOrderAnimationView> a = fly(QRect(700, 200, 100, 80));
    clock->advance(200);
    QPointer<AddOrderAnimationView> b = fly(QRect(500, 740, 100, 80)); // near the bottom
    clock->advance(200);
    EXPECT_TRUE(a->isFlying());
    EXPECT_TRUE(b->isFlying());
    clock->advance(200);
    EXPECT_EQ(landing.stops, 1);
    // Holds whether the first view is already deleted or merely finished.
    EXPECT_FALSE(a && a->isFlying());
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isFlying());
    // The second flight is now at 500 of 600 ms, slowing down close to its end.
    clock->advance(100);
    EXPECT_LT(distance(b->currentPosition(), QPointF(100, 700)), 60);
    clock->advance(100);
    EXPECT_EQ(landing.stops, 2);
    settle();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

} // namespace
} // namespace kova::test
