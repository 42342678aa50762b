/*
 * Turns the mouse and wheel events of one watched widget into taps, long presses, swipes, pans and
 * pinches. A filter on the widget notes where the left button went down and passes presses, moves,
 * releases and wheel turns to hooks that the subclasses override. These judge distance, time or
 * direction and report through setState(), which stores state and location before it emits
 * recognized(). Handlers can therefore read both from the recognizer while the signal runs.
 */
#include "platform/GestureRecognizer.h"
#include "platform/Clock.h"
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtMath>

namespace kova {
namespace {
// Widget pixels, measured as |dx| + |dy|: a move of (6, 4) is still within the slop, (6, 5) is
// not.
constexpr int kSlop = 10;
constexpr int kSwipeDistance = 50;
constexpr int kDoubleTapMs = 350;
} // namespace

GestureRecognizer::GestureRecognizer(QWidget* view) : QObject(view), m_view(view)
{
    if (view)
        view->installEventFilter(this);
}

void GestureRecognizer::setState(State s, const QPoint& p)
{
    m_state = s;
    m_location = p;
    emit recognized(this);
    // Reset only after the signal, so handlers still see the final state while the next gesture
    // starts from Possible.
    if (s == Ended || s == Cancelled || s == Failed)
        m_state = Possible;
}

bool GestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view || !m_enabled)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            m_start = me->position().toPoint();
            pressed(m_start);
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A move event carries no button of its own, so the held buttons are tested instead.
        if (me->buttons() & Qt::LeftButton)
            moved(me->position().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton)
            released(me->position().toPoint());
        break;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        wheel(we->position().toPoint(), we->angleDelta().y(), we->modifiers());
        break;
    }
    default:
        break;
    }
    return false;
}

void TapGestureRecognizer::pressed(const QPoint&) { m_moved = false; }

void TapGestureRecognizer::released(const QPoint& p)
{
    if ((p - m_start).manhattanLength() > kSlop)
        return;
    simulateTap(p);
}

void TapGestureRecognizer::simulateTap(const QPoint& p)
{
    const qint64 now = Clock::elapsedMs();
    // With two taps required, taps at 1000 and 1300 ms fire at the second; a tap at 1400 ms
    // instead would come too late and count as a new first one.
    if (m_lastTap < 0 || now - m_lastTap > kDoubleTapMs)
        m_count = 0;
    m_lastTap = now;
    if (++m_count >= m_taps) {
        m_count = 0;
        m_lastTap = -1;
        setState(Ended, p);
    }
}

LongPressGestureRecognizer::LongPressGestureRecognizer(QWidget* view) : GestureRecognizer(view), m_timer(new Timer(this))
{
    connect(m_timer, &Timer::timeout, this, [this] { setState(Began, m_start); });
}

void LongPressGestureRecognizer::pressed(const QPoint&) { m_timer->start(m_duration); }

void LongPressGestureRecognizer::moved(const QPoint& p)
{
    if (state() == Began || state() == Changed) {
        setState(Changed, p);
    } else if ((p - m_start).manhattanLength() > kSlop) {
        // Moving beyond the slop before the timer fires gives up the long press until the next
        // press.
        m_timer->stop();
    }
}

void LongPressGestureRecognizer::released(const QPoint& p)
{
    m_timer->stop();
    if (state() == Began || state() == Changed)
        setState(Ended, p);
}

int SwipeGestureRecognizer::directionOf(const QPoint& d)
{
    // One axis must outweigh the other by more than two to one: (60, 20) is Right, while (60, 30)
    // is no swipe.
    if (qAbs(d.x()) >= kSwipeDistance && qAbs(d.x()) > 2 * qAbs(d.y()))
        return d.x() > 0 ? Right : Left;
    if (qAbs(d.y()) >= kSwipeDistance && qAbs(d.y()) > 2 * qAbs(d.x()))
        return d.y() > 0 ? Down : Up;
    return 0;
}

void SwipeGestureRecognizer::released(const QPoint& p)
{
    const int dir = directionOf(p - m_start);
    if (dir && (m_direction & dir)) {
        m_last = dir;
        setState(Ended, m_start);
    }
}

void PanGestureRecognizer::pressed(const QPoint& p)
{
    m_pressed = true;
    m_current = p;
    m_translation = QPoint();
}

void PanGestureRecognizer::moved(const QPoint& p)
{
    if (!m_pressed)
        return;
    m_current = p;
    // Counted from m_start, which setTranslation() shifts so that later moves go on from the value
    // it was given.
    m_translation = p - m_start;
    if (state() == Possible) {
        if (m_translation.manhattanLength() > kSlop)
            setState(Began, p);
    } else {
        setState(Changed, p);
    }
}

void PanGestureRecognizer::released(const QPoint& p)
{
    m_pressed = false;
    if (state() == Began || state() == Changed) {
        m_translation = p - m_start;
        setState(Ended, p);
    }
}

void PinchGestureRecognizer::wheel(const QPoint& p, int angle, Qt::KeyboardModifiers mods)
{
    if (!(mods & Qt::ControlModifier) || angle == 0)
        return;
    // Multiplying makes opposite turns cancel out: an angle of 120 scales by about 1.197, -120 by
    // about 0.835.
    simulatePinch(p, m_scale * qPow(1.0015, angle));
}

void PinchGestureRecognizer::simulatePinch(const QPoint& center, qreal scale)
{
    const bool first = state() == Possible;
    m_scale = scale;
    setState(first ? Began : Changed, center);
}

} // namespace kova
