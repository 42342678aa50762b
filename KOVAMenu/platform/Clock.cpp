/*
 * Supplies the time and the timers, from the system or from the one ManualClock registered in
 * g_manual. A Timer works out its due time from Clock, then either starts a QTimer or joins the
 * manual clock's list. Both routes end in Timer::fire(), which updates the timer's state before
 * emitting timeout().
 */
#include "platform/Clock.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace kova {
namespace {
ManualClock* g_manual = nullptr;

QElapsedTimer& realElapsed()
{
    // Started on first use, so real elapsed times count from the first call.
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}
} // namespace

QDateTime Clock::now() { return g_manual ? g_manual->now() : QDateTime::currentDateTime(); }
qint64 Clock::elapsedMs() { return g_manual ? g_manual->elapsedMs() : realElapsed().elapsed(); }
ManualClock* Clock::manual() { return g_manual; }

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::~Timer()
{
    if (g_manual)
        g_manual->remove(this);
}

void Timer::start(int milliseconds, bool repeating)
{
    // Clears an earlier run, so a restart replaces the old due time.
    stop();
    m_interval = qMax(0, milliseconds);
    m_repeating = repeating;
    m_active = true;
    m_due = Clock::elapsedMs() + m_interval;
    if (g_manual) {
        g_manual->add(this);
        return;
    }
    if (!m_real) {
        m_real = std::make_unique<QTimer>();
        m_real->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_real.get(), &QTimer::timeout, this, [this] { fire(); });
    }
    m_real->setSingleShot(!repeating);
    m_real->start(m_interval);
}

void Timer::stop()
{
    m_active = false;
    if (m_real)
        m_real->stop();
    if (g_manual)
        g_manual->remove(this);
}

qint64 Timer::remaining() const
{
    if (!m_active)
        return 0;
    return qMax<qint64>(0, m_due - Clock::elapsedMs());
}

void Timer::fire()
{
    if (!m_active)
        return;
    // State is settled before the signal, so a slot may stop, restart or delete the timer.
    if (m_repeating) {
        // At least 1 ms ahead: a repeating timer of 0 ms would otherwise stay due at the same
        // moment and advance() would never leave its loop.
        m_due = Clock::elapsedMs() + qMax(1, m_interval);
    } else {
        m_active = false;
        if (g_manual)
            g_manual->remove(this);
    }
    emit timeout();
}

void callLater(int milliseconds, QObject* context, std::function<void()> fn)
{
    auto* timer = new Timer();
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    QObject::connect(timer, &Timer::timeout, timer, [timer, guard, hadContext, fn = std::move(fn)] {
        timer->deleteLater();
        if (hadContext && !guard)
            return;
        fn();
    });
    // Frees the timer as soon as the context dies instead of keeping it until the delay is over.
    if (context)
        QObject::connect(context, &QObject::destroyed, timer, [timer] { timer->stop(); timer->deleteLater(); });
    timer->start(milliseconds);
}

ManualClock::ManualClock(const QDateTime& start) : m_start(start)
{
    Q_ASSERT(!g_manual);
    g_manual = this;
}

ManualClock::~ManualClock()
{
    if (g_manual == this)
        g_manual = nullptr;
}

QDateTime ManualClock::now() const { return m_start.addMSecs(m_elapsed); }

// Shifts only the date. With 5000 ms elapsed, setting 12:00:00 stores a start of 11:59:55;
// elapsedMs() and due times stay as they were.
void ManualClock::setNow(const QDateTime& when) { m_start = when.addMSecs(-m_elapsed); }

void ManualClock::add(Timer* t)
{
    remove(t);
    m_timers.append(QPointer<Timer>(t));
}

void ManualClock::remove(Timer* t)
{
    // Also sweeps out entries whose timer has been deleted.
    m_timers.removeIf([t](const QPointer<Timer>& p) { return p.isNull() || p.data() == t; });
}

int ManualClock::pendingTimers() const
{
    int n = 0;
    for (const auto& p : m_timers)
        if (p && p->isActive())
            ++n;
    return n;
}

Timer* ManualClock::nextDue(qint64 limit) const
{
    Timer* best = nullptr;
    for (const auto& p : m_timers) {
        if (!p || !p->isActive() || p->m_due > limit)
            continue;
        // Strictly earlier wins, so of two timers due together the one added first fires first.
        if (!best || p->m_due < best->m_due)
            best = p.data();
    }
    return best;
}

void ManualClock::advance(qint64 milliseconds)
{
    const qint64 target = m_elapsed + qMax<qint64>(0, milliseconds);
    QCoreApplication::processEvents();
    // Searched afresh after each firing, since a slot may start, stop or delete timers; one
    // started for a time within the target still fires in this call.
    while (Timer* t = nextDue(target)) {
        // Time stands at the timer's due moment while its slot runs, and never goes back for one
        // already overdue.
        m_elapsed = qMax(m_elapsed, t->m_due);
        t->fire();
        // Deferred deletions are sent explicitly, because processEvents() alone may leave them
        // waiting when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    m_elapsed = target;
    QCoreApplication::processEvents();
}

bool ManualClock::advanceToNextTimer()
{
    Timer* t = nextDue(std::numeric_limits<qint64>::max());
    if (!t)
        return false;
    // Other timers due at the same moment fire too.
    advance(t->m_due - m_elapsed);
    return true;
}

} // namespace kova
