/*
 * Flies a picture along a cubic curve while shrinking it, deriving each frame from the time
 * elapsed since startAnimation rather than from a frame count. Late or skipped ticks therefore do
 * not lengthen the flight. progressNow eases the elapsed time, pacedPoint turns that into a point
 * by length along the curve, and step draws it and sets the timer for the next frame. The step
 * that finds the time used up calls finish, which releases the view and then tells the delegate.
 */
#include "ordering/screens/AddOrderAnimationView.h"
#include "ordering/screens/OrderClassDelegate.h"
#include "platform/Clock.h"
#include <QLabel>
#include <QPointer>
#include <cmath>

const QPointF AddOrderAnimationView::kEnd(100, 700);

namespace {
constexpr int kFrameMs = 16;
constexpr int kSamples = 64;

// Cubic Bezier in one coordinate: a at u = 0, d at u = 1, with b and c pulling the curve between
// them.
qreal cubic(qreal a, qreal b, qreal c, qreal d, qreal u)
{
    const qreal v = 1 - u;
    return v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + u * u * u * d;
}
}

AddOrderAnimationView::AddOrderAnimationView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddOrderAnimationView"));
    // Taps pass through to the widgets underneath while the picture flies over them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent)
        setGeometry(parent->rect());
    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("img"));
    // Lets step shrink the picture by just resizing the label.
    m_img->setScaledContents(true);
    m_timer = new kova::Timer(this);
    connect(m_timer, &kova::Timer::timeout, this, [this] { step(); });
}

AddOrderAnimationView::~AddOrderAnimationView() = default;

QPointF AddOrderAnimationView::curvePoint(const QPointF& origin, qreal u)
{
    const QPointF c1(100, origin.y()), c2(100, origin.y());
    return QPointF(cubic(origin.x(), c1.x(), c2.x(), kEnd.x(), u), cubic(origin.y(), c1.y(), c2.y(), kEnd.y(), u));
}

// Equal steps of u are not equal distances on the curve, so u is looked up from the wanted length.
// If lengths[3] is 30 and lengths[4] is 50, a wanted 35 gives i = 4, local = 0.25 and u = 3.25 /
// 64.
QPointF AddOrderAnimationView::pacedPoint(const QPointF& origin, qreal fraction)
{
    fraction = qBound<qreal>(0, fraction, 1);
    // Arc length by samples; the point at the wanted length by linear steps between them.
    QVector<qreal> lengths(kSamples + 1, 0);
    QPointF last = curvePoint(origin, 0);
    for (int i = 1; i <= kSamples; ++i) {
        const QPointF p = curvePoint(origin, qreal(i) / kSamples);
        lengths[i] = lengths[i - 1] + std::hypot(p.x() - last.x(), p.y() - last.y());
        last = p;
    }
    const qreal total = lengths.last();
    // All samples coincide when the origin is kEnd itself, and there is no length to divide.
    if (total <= 0)
        return curvePoint(origin, fraction);
    const qreal want = fraction * total;
    int i = 1;
    while (i < kSamples && lengths[i] < want)
        ++i;
    const qreal span = lengths[i] - lengths[i - 1];
    const qreal local = span > 0 ? (want - lengths[i - 1]) / span : 0;
    return curvePoint(origin, (i - 1 + local) / kSamples);
}

qreal AddOrderAnimationView::easeInOut(qreal t)
{
    t = qBound<qreal>(0, t, 1);
    // x(s) = t for the timing curve, solved by bisection; then y(s).
    const qreal x1 = 0.42, x2 = 0.58, y1 = 0, y2 = 1;
    qreal lo = 0, hi = 1, s = t;
    // x grows steadily with s, so 40 halvings close in on the one s that matches t. For t = 0.5
    // both s and the result are 0.5.
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        if (cubic(0, x1, x2, 1, s) < t)
            lo = s;
        else
            hi = s;
    }
    return cubic(0, y1, y2, 1, s);
}

void AddOrderAnimationView::startAnimation(const QRect& rect, const QPixmap& image)
{
    m_image = image;
    m_size = rect.size();
    m_origin = rect.topLeft();
    m_img->setPixmap(image);
    m_img->setGeometry(rect);
    m_position = m_origin;
    m_scale = 1.0;
    // The start time must be set before step, which measures the elapsed time from it.
    m_startMs = kova::Clock::elapsedMs();
    m_flying = true;
    show();
    raise();
    step();
}

qreal AddOrderAnimationView::progressNow() const
{
    const qint64 elapsed = kova::Clock::elapsedMs() - m_startMs;
    return easeInOut(qMin<qreal>(1, qreal(elapsed) / kDurationMs));
}

QPointF AddOrderAnimationView::currentPosition() const
{
    return m_flying ? pacedPoint(m_origin, progressNow()) : m_position;
}

qreal AddOrderAnimationView::currentScale() const
{
    // Halfway through the eased progress the scale is 1 - 0.8 * 0.5 = 0.6.
    return m_flying ? 1.0 + (kEndScale - 1.0) * progressNow() : m_scale;
}

void AddOrderAnimationView::step()
{
    if (!m_flying)
        return;
    // Read before the position is computed: once this reading reaches 600 ms, the later one in
    // progressNow has too, and the closing frame is drawn at full progress. At 592 ms the next
    // tick is set for 8 ms instead of 16.
    const qint64 elapsed = kova::Clock::elapsedMs() - m_startMs;
    m_position = currentPosition();
    m_scale = currentScale();
    const QSizeF size(m_size.width() * m_scale, m_size.height() * m_scale);
    m_img->setGeometry(QRectF(m_position - QPointF(size.width() / 2, size.height() / 2), size).toRect());
    if (elapsed >= kDurationMs) {
        finish();
        return;
    }
    // The last frame lands on the end exactly.
    m_timer->start(int(qMin<qint64>(kFrameMs, kDurationMs - elapsed)));
}

void AddOrderAnimationView::finish()
{
    // Cleared first, so currentPosition and currentScale answer with the last drawn values from
    // here on.
    m_flying = false;
    m_timer->stop();
    hide();
    // Detached at once, so the old parent no longer owns the view. deleteLater waits for the event
    // loop, which keeps the object valid through the delegate call and the return into step.
    setParent(nullptr);
    deleteLater();
    if (m_delegate)
        m_delegate->animationDidStop();
}
