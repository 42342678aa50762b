/*
 * Blocks the caller until a condition holds by checking it over and over: the application's thread
 * serves events between checks, while other threads sleep 5 ms.
 */
#include "platform/RunLoop.h"
#include "platform/Clock.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace kova::RunLoop {

bool runUntil(const std::function<bool()>& cond, int timeoutMs)
{
    bool timedOut = false;
    Timer guard;
    QObject::connect(&guard, &Timer::timeout, [&timedOut] { timedOut = true; });
    guard.start(timeoutMs);

    QElapsedTimer idle;
    idle.start();
    while (!cond() && !timedOut) {
        const bool busy = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (busy)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        else
            QThread::msleep(5);
        if (ManualClock* manual = Clock::manual()) {
            // Real sockets on loopback answer well within this slice; after it, let due
            // timers (time-outs, delayed calls) run.
            if (idle.elapsed() >= 200) {
                manual->advanceToNextTimer();
                idle.restart();
            }
        }
    }
    // Asks once more instead of returning !timedOut, so a condition that came true in the same
    // pass as the timeout still counts as success.
    return cond();
}

} // namespace kova::RunLoop
