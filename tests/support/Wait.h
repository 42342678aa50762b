#pragma once
// Bounded waits for tests: loopback I/O, background work and queued main-thread work need
// the event loop, and a wait with a real-time cap fails instead of hanging when an answer
// is lost. Time the app sees still comes from the manual clock; these only serve events.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace kova::test {

// Whether a wait also runs the deletions queued with deleteLater, which event processing
// called from a test body leaves queued.
enum class DeferredDeletes { Keep, Run };

// Serves events until cond holds (true) or realMs real milliseconds have passed (false).
inline bool waitUntil(const std::function<bool()>& cond, int realMs, DeferredDeletes deletes = DeferredDeletes::Keep)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > realMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (deletes == DeferredDeletes::Run)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Serves events for realMs real milliseconds, so that what is in flight arrives before a
// test asserts that nothing more came.
inline void waitFor(int realMs, DeferredDeletes deletes = DeferredDeletes::Keep)
{
    waitUntil([] { return false; }, realMs, deletes);
}

} // namespace kova::test
