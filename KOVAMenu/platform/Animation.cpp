/*
 * Steps an animation from a repeating 16 ms Timer, taking progress from the Clock time since the
 * start, so a late tick jumps ahead and the total duration holds. The timer has no parent and
 * frees itself at the end or once the context is gone.
 */
#include "platform/Animation.h"
#include "platform/Clock.h"
#include <QEasingCurve>
#include <QPointer>

namespace kova {

void animate(QObject* context, int durationMs, bool animated, std::function<void(qreal)> step,
             std::function<void()> done)
{
    if (!animated || durationMs <= 0 || Clock::manual()) {
        if (step)
            step(1.0);
        if (done)
            done();
        return;
    }
    auto* timer = new Timer();
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    const qint64 start = Clock::elapsedMs();
    QObject::connect(timer, &Timer::timeout, timer,
                     [=, step = std::move(step), done = std::move(done)] {
                         // A null context leaves nothing to watch; one that was given and has died
                         // ends the run without done().
                         if (hadContext && !guard) {
                             timer->stop();
                             timer->deleteLater();
                             return;
                         }
                         // With 300 ms, a tick at 75 ms gives t = 0.25, eased to 0.125.
                         const qreal t = qBound<qreal>(0.0, qreal(Clock::elapsedMs() - start) / durationMs, 1.0);
                         if (step)
                             step(QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t));
                         if (t >= 1.0) {
                             timer->stop();
                             timer->deleteLater();
                             if (done)
                                 done();
                         }
                     });
    timer->start(16, true);
}

} // namespace kova
