/*
 * Checks timers and delayed calls against a ManualClock, whose time the tests move with advance(),
 * so nothing waits for real.
 */
#include "platform/Clock.h"
#include <gtest/gtest.h>

using kova::ManualClock;
using kova::Timer;

TEST(ManualClock, FiresTimersInDueOrderAndRepeats)
{
    ManualClock clock;
    QStringList fired;
    Timer a, b, r;
    QObject::connect(&a, &Timer::timeout, [&] { fired << "a"; });
    QObject::connect(&b, &Timer::timeout, [&] { fired << "b"; });
    QObject::connect(&r, &Timer::timeout, [&] { fired << "r"; });
    a.start(3000);
    b.start(1000);
    r.start(1500, true);
    clock.advance(2999);
    // By 2999 ms b (1000) and r (1500) have fired; r is due again at 3000, together with a.
    EXPECT_EQ(fired, QStringList({"b", "r"}));
    clock.advance(1);
    // Timers due at the same moment fire in the order they were started.
    EXPECT_EQ(fired, QStringList({"b", "r", "a", "r"}));
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(r.isActive());
}

TEST(ManualClock, CallLaterIsDroppedWhenItsContextDies)
{
    ManualClock clock;
    int calls = 0;
    auto* context = new QObject;
    kova::callLater(400, context, [&] { ++calls; });
    // A null context has no lifetime to follow, so this call still runs and calls ends at 1.
    kova::callLater(400, nullptr, [&] { ++calls; });
    delete context;
    clock.advance(500);
    EXPECT_EQ(calls, 1);
    const QDateTime before = clock.now();
    clock.advance(60000);
    EXPECT_EQ(before.secsTo(clock.now()), 60);
}
