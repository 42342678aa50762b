#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace kova {

class Timer;

// Recognises a gesture from the mouse (or touch delivered as mouse) on a widget it watches;
// the widget still gets its events. recognized() fires for discrete gestures (tap, swipe)
// and on every state change of continuous ones (long press, pan, pinch). Tests drive them
// with QTest mouse events, or call the simulate functions.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum State { Possible, Began, Changed, Ended, Cancelled, Failed };
    // Attaches to view (the recognizer becomes its child).
    explicit GestureRecognizer(QWidget* view);

    QWidget* view() const { return m_view; }
    State state() const { return m_state; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    // Where the gesture is, in the view's coordinates.
    QPoint locationInView() const { return m_location; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void recognized(kova::GestureRecognizer* recognizer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void pressed(const QPoint& p) { Q_UNUSED(p); }
    virtual void moved(const QPoint& p) { Q_UNUSED(p); }
    virtual void released(const QPoint& p) { Q_UNUSED(p); }
    virtual void wheel(const QPoint& p, int angle, Qt::KeyboardModifiers mods) { Q_UNUSED(p); Q_UNUSED(angle); Q_UNUSED(mods); }
    void setState(State s, const QPoint& p);
    QPoint m_start;

private:
    QPointer<QWidget> m_view;
    State m_state = Possible;
    bool m_enabled = true;
    QPoint m_location;
    int m_tag = 0;
};

class TapGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired() const { return m_taps; }
    void setNumberOfTapsRequired(int n) { m_taps = qMax(1, n); }
    void simulateTap(const QPoint& p);

protected:
    void pressed(const QPoint& p) override;
    void released(const QPoint& p) override;

private:
    int m_taps = 1;
    int m_count = 0;
    qint64 m_lastTap = -1;
    bool m_moved = false;
};

class LongPressGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit LongPressGestureRecognizer(QWidget* view);
    int minimumPressDuration() const { return m_duration; }
    void setMinimumPressDuration(int ms) { m_duration = ms; }

protected:
    void pressed(const QPoint& p) override;
    void moved(const QPoint& p) override;
    void released(const QPoint& p) override;

private:
    Timer* m_timer;
    int m_duration = 500;
};

class SwipeGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    enum Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
    using GestureRecognizer::GestureRecognizer;
    int direction() const { return m_direction; }
    void setDirection(int mask) { m_direction = mask; }
    // The direction of the last recognised swipe.
    int lastDirection() const { return m_last; }
    // The direction a finger moved by delta counts as (0: not a swipe).
    static int directionOf(const QPoint& delta);

protected:
    void released(const QPoint& p) override;

private:
    int m_direction = Right;
    int m_last = 0;
};

class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    QPoint translation() const { return m_translation; }
    void setTranslation(const QPoint& t) { m_translation = t; m_start = m_current - t; }

protected:
    void pressed(const QPoint& p) override;
    void moved(const QPoint& p) override;
    void released(const QPoint& p) override;

private:
    QPoint m_translation;
    QPoint m_current;
    bool m_pressed = false;
};

// Pinch from Ctrl + wheel (and native zoom gestures): scale grows past 1 when zooming in.
class PinchGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    qreal scale() const { return m_scale; }
    void setScale(qreal s) { m_scale = s; }
    void simulatePinch(const QPoint& center, qreal scale);

protected:
    void wheel(const QPoint& p, int angle, Qt::KeyboardModifiers mods) override;

private:
    qreal m_scale = 1.0;
};

} // namespace kova
