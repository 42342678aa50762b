#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QTimer;

namespace kova {

class ManualClock;

// Every delay, timer and "now" goes through here so that tests can replace real time
// with a ManualClock and advance it instead of sleeping.
namespace Clock {
QDateTime now();
// Milliseconds on a monotonic scale (real or manual).
qint64 elapsedMs();
// The manual clock in force, or nullptr under real time.
ManualClock* manual();
}

// A one-shot or repeating timer of the scheduler. Under real time it runs on a QTimer;
// under a ManualClock it fires only when the clock is advanced past its due time.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    void start(int milliseconds, bool repeating = false);
    void stop();
    bool isActive() const { return m_active; }
    int interval() const { return m_interval; }
    bool isRepeating() const { return m_repeating; }
    // Milliseconds until it fires (0 when not active).
    qint64 remaining() const;

signals:
    void timeout();

private:
    friend class ManualClock;
    void fire();

    bool m_active = false;
    bool m_repeating = false;
    int m_interval = 0;
    qint64 m_due = 0;
    std::unique_ptr<QTimer> m_real;
};

// Runs fn once after the delay, unless the context object is destroyed first.
void callLater(int milliseconds, QObject* context, std::function<void()> fn);

// Replaces real time while it lives (tests). Starts at the given date.
class ManualClock {
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2026, 12, 18), QTime(12, 0, 0)));
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves time forward, firing every due timer in order of due time; posted events
    // are processed before and after each firing.
    void advance(qint64 milliseconds);
    // Advances to the next due timer, if any; returns whether one fired.
    bool advanceToNextTimer();
    // Number of active timers.
    int pendingTimers() const;

    QDateTime now() const;
    qint64 elapsedMs() const { return m_elapsed; }
    void setNow(const QDateTime& when);

private:
    friend class Timer;
    void add(Timer* t);
    void remove(Timer* t);
    Timer* nextDue(qint64 limit) const;

    QDateTime m_start;
    qint64 m_elapsed = 0;
    QList<QPointer<Timer>> m_timers;
};

} // namespace kova
