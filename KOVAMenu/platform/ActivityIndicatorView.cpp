/*
 * Draws a wheel of fading spokes whose bright spoke moves on with a timer. The timer callback
 * advances m_step and asks for a repaint, and paintEvent() derives the opacity of the spokes from
 * m_step alone. Starting and stopping also drive visibility, depending on m_hidesWhenStopped.
 */
#include "platform/ActivityIndicatorView.h"
#include "platform/Clock.h"
#include <QPainter>
#include <QtMath>

namespace kova {

namespace {
constexpr int kSpokes = 12;
constexpr int kStepMs = 80;
} // namespace

ActivityIndicatorView::ActivityIndicatorView(QWidget* parent) : ActivityIndicatorView(White, parent) {}

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setActivityIndicatorViewStyle(style);
    // With the default setting a new wheel stays hidden until startAnimating() shows it.
    setVisible(!m_hidesWhenStopped);
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

void ActivityIndicatorView::setActivityIndicatorViewStyle(Style style)
{
    m_style = style;
    // Replaces a colour given earlier through setColor(), so set the style first. White and
    // WhiteLarge share a colour and differ in sizeHint().
    m_color = style == Gray ? QColor(128, 128, 128) : QColor(Qt::white);
    update();
}

void ActivityIndicatorView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // A running wheel keeps its visibility; stopAnimating() applies the new setting later.
    if (!m_animating)
        setVisible(!hides);
}

void ActivityIndicatorView::startAnimating()
{
    // The timer is made and connected once, then reused, so repeated starts don't add a second
    // callback that would double the speed.
    if (!m_timer) {
        m_timer = new Timer(this);
        connect(m_timer, &Timer::timeout, this, [this] {
            m_step = (m_step + 1) % kSpokes;
            update();
        });
    }
    m_animating = true;
    // Twelve steps of 80 ms make one turn in 960 ms.
    m_timer->start(kStepMs, true);
    show();
    update();
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    if (m_timer)
        m_timer->stop();
    if (m_hidesWhenStopped)
        hide();
    update();
}

QSize ActivityIndicatorView::sizeHint() const { return m_style == WhiteLarge ? QSize(37, 37) : QSize(20, 20); }

void ActivityIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.45;
    const qreal thickness = qMax<qreal>(1.5, side / 10.0);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is the brightest; the ones behind it fade out.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor c = m_color;
        // With m_step 2, spoke 11 has age 3 and opacity 0.75; spoke 3 has age 11, whose 0.08 is
        // raised to 0.15 so it stays visible. A stopped wheel paints all spokes alike at 0.35.
        c.setAlphaF(m_animating ? qMax(0.15, 1.0 - age / qreal(kSpokes)) : 0.35);
        QPen pen(c, thickness, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // Taking off 90 degrees puts spoke 0 at the top; as y grows downwards, rising indexes run
        // clockwise.
        const qreal a = qDegreesToRadians(i * 360.0 / kSpokes - 90.0);
        // The round cap reaches half a pen width past the end point, so the line stops short by
        // that much to stay inside the widget.
        p.drawLine(QPointF(qCos(a) * inner, qSin(a) * inner), QPointF(qCos(a) * (outer - thickness / 2), qSin(a) * (outer - thickness / 2)));
    }
}

} // namespace kova
