/*
 * Feeds synthetic mouse input to widgets and checks what gesture recognizers, view transitions and
 * the page control report back. Each recognizer is built on the widget it watches, so a test
 * connects its handler first and then sends events to that widget. Holding times and pauses are
 * stepped with the fixture's clock, which lets a test land exactly on either side of a limit.
 */
#include "platform/GestureRecognizer.h"
#include "platform/ViewController.h"
#include "platform/ViewTransition.h"
#include "support/UiTest.h"
#include <QLabel>
#include <QTest>

using namespace kova;
using kova::test::UiTest;

namespace {

class GestureTest : public UiTest {
protected:
    QWidget* pad()
    {
        auto* w = new QWidget(window->rootViewController()->view());
        w->setGeometry(100, 100, 400, 300);
        // A child added to a parent that is already visible stays hidden until it is shown itself.
        w->show();
        return w;
    }
    static void drag(QWidget* w, QPoint from, QPoint to)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        // The stop halfway gives a recognizer travel to follow before the end point: (300,100) to
        // (100,110) passes (200,105).
        QTest::mouseMove(w, (from + to) / 2);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    }
};

TEST_F(GestureTest, TapAndDoubleTap)
{
    QWidget* w = pad();
    // Both watch the same widget and neither holds the other back, so two quick clicks make two
    // single taps and one double.
    TapGestureRecognizer single(w), twice(w);
    twice.setNumberOfTapsRequired(2);
    int singles = 0, doubles = 0;
    QObject::connect(&single, &GestureRecognizer::recognized, [&] { ++singles; });
    QObject::connect(&twice, &GestureRecognizer::recognized, [&] { ++doubles; });
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(52, 50));
    EXPECT_EQ(singles, 2);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(single.locationInView(), QPoint(52, 50));
    // Too slow for a double tap on the scheduler clock.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(50, 50));
    clock->advance(1000);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(50, 50));
    // The third click came at once after a finished double tap and did not pair with it, so
    // counting starts over after each double.
    EXPECT_EQ(doubles, 1);
    // A drag is no tap.
    drag(w, QPoint(10, 10), QPoint(200, 10));
    EXPECT_EQ(singles, 4);
}

TEST_F(GestureTest, LongPressFollowsTheClock)
{
    QWidget* w = pad();
    LongPressGestureRecognizer press(w);
    QList<GestureRecognizer::State> states;
    // The state is copied while the signal is being delivered, since the same signal reports both
    // the beginning and the end.
    QObject::connect(&press, &GestureRecognizer::recognized, [&](GestureRecognizer* g) { states.append(g->state()); });
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(30, 30));
    clock->advance(499);
    EXPECT_TRUE(states.isEmpty());
    // The hold needed is 500 ms: 499 gives nothing, one more fires.
    clock->advance(1);
    EXPECT_EQ(states, QList<GestureRecognizer::State>({GestureRecognizer::Began}));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(states.last(), GestureRecognizer::Ended);

    states.clear();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(30, 30));
    clock->advance(200);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(30, 30));
    // Runs well past the limit, so a timer left over from the early release would show up.
    clock->advance(1000);
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(GestureTest, SwipeDirectionsPanTranslationAndPinchScale)
{
    QWidget* w = pad();
    SwipeGestureRecognizer swipe(w);
    swipe.setDirection(SwipeGestureRecognizer::Left | SwipeGestureRecognizer::Right);
    int swipes = 0;
    QObject::connect(&swipe, &GestureRecognizer::recognized, [&] { ++swipes; });
    PanGestureRecognizer pan(w);
    QPoint lastPan;
    QObject::connect(&pan, &GestureRecognizer::recognized, [&](GestureRecognizer*) { lastPan = pan.translation(); });

    drag(w, QPoint(300, 100), QPoint(100, 110));
    EXPECT_EQ(swipes, 1);
    EXPECT_EQ(swipe.lastDirection(), int(SwipeGestureRecognizer::Left));
    // Translation is measured from the press: 100-300 and 110-100. The 10 pixels of drift do not
    // spoil the swipe.
    EXPECT_EQ(lastPan, QPoint(-200, 10));
    drag(w, QPoint(100, 50), QPoint(100, 250));   // downwards is not asked for
    EXPECT_EQ(swipes, 1);

    PinchGestureRecognizer pinch(w);
    pinch.simulatePinch(QPoint(200, 150), 2.0);
    EXPECT_EQ(pinch.state(), GestureRecognizer::Began);
    EXPECT_DOUBLE_EQ(pinch.scale(), 2.0);
}

TEST_F(GestureTest, TransitionsAndPageControl)
{
    QWidget* w = pad();
    auto* label = new QLabel("第1页", w);
    label->show();
    bool finished = false;
    for (auto type : {TransitionType::PushFromRight, TransitionType::PageCurl, TransitionType::PageUnCurl}) {
        finished = false;
        transitionView(w, type, 400, [&] { label->setText("第2页"); }, [&] { finished = true; });
        // Both callbacks have run by the time the call returns, so no clock step is needed here.
        EXPECT_TRUE(finished);
        EXPECT_EQ(label->text(), "第2页");
    }

    PageControl pages(w);
    pages.setGeometry(0, 270, 400, 20);
    pages.setNumberOfPages(3);
    pages.show();
    QList<int> moves;
    QObject::connect(&pages, &PageControl::valueChanged, [&](int p) { moves.append(p); });
    // At x 350 of 400 a click goes forward, at 20 it goes back: 0 to 1, 1 to 2, no signal, then 2
    // to 1.
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(350, 10));
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(350, 10));
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(350, 10));   // already on the last
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(moves, QList<int>({1, 2, 1}));
    pages.setHidesForSinglePage(true);
    pages.setNumberOfPages(1);
    EXPECT_FALSE(pages.isVisible());
}

} // namespace
