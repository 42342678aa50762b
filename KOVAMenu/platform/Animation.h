#pragma once
#include <QObject>
#include <functional>

namespace kova {

// Runs a short animation on the scheduler: step(t) with t rising from 0 to 1, then done().
// Without animation, under a ManualClock, or with a duration of 0, step(1) and done() run at
// once (synchronously), so tests never wait for an animation. Nothing runs once the context
// object has gone.
void animate(QObject* context, int durationMs, bool animated, std::function<void(qreal)> step,
             std::function<void()> done = {});

// Standard duration of screen transitions.
constexpr int kTransitionMs = 300;

} // namespace kova
