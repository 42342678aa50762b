/*
 * Shows a row of covers as a carousel around m_position, a fractional index that drags and
 * animations move, while m_selected is the whole index chosen. placements() turns the position
 * into transforms and outlines that painting and hit tests share. Clicks, released drags, the
 * wheel and the arrow keys go through moveTo(), which changes the selection at once and lets
 * animate() bring the position after it. Each change of position asks the data source for nearby
 * pictures, which come back through setImage(). Raising m_animation makes the callbacks of an
 * earlier animation do nothing.
 */
#include "platform/CoverFlowView.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kova {

namespace {
constexpr qreal kSideAngle = 58.0;      // degrees a side cover is turned
constexpr qreal kSideShrink = 0.16;     // side covers are this much smaller
constexpr qreal kReflection = 0.32;     // reflection height as a part of the cover
constexpr int kDragThreshold = 8;       // pixels before a press becomes a drag
constexpr qreal kOverscroll = 0.35;     // covers a drag may pull past either end
constexpr qreal kFlickMs = 140;         // how far a flick carries on
constexpr int kFlickLimit = 3;          // covers at most
}

CoverFlowView::CoverFlowView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() fills the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMinimumSize(200, 150);
}

CoverFlowView::~CoverFlowView() = default;

void CoverFlowView::reloadData(int selectedIndex)
{
    // Disowns a running animation, which would otherwise go on moving the position over the new
    // data.
    ++m_animation;
    m_animating = false;
    m_images.clear();
    m_reflections.clear();
    m_silhouettes.clear();
    m_requested.clear();
    m_defaultLoaded = false;
    m_count = m_dataSource ? qMax(0, m_dataSource->numberOfCovers(this)) : 0;
    // A selection beyond the new end falls back to the last cover, and the position jumps there
    // without animation.
    m_selected = m_count == 0 ? 0 : qBound(0, selectedIndex, m_count - 1);
    m_position = m_selected;
    requestNearbyImages();
    update();
}

void CoverFlowView::setSelectedIndex(int index, bool animated)
{
    moveTo(index, animated, false);
}

void CoverFlowView::setImage(int index, const QImage& image)
{
    // Drops a picture for a cover that does not exist, such as one that arrives after a reload has
    // shortened the row.
    if (index < 0 || index >= m_count)
        return;
    // A null image brings the default picture back. The index stays in m_requested, so it is not
    // asked for again while it remains near.
    if (image.isNull())
        m_images.remove(index);
    else
        m_images.insert(index, image);
    // Both were made from the previous picture; the next paint makes them anew.
    m_reflections.remove(index);
    m_silhouettes.remove(index);
    update();
}

void CoverFlowView::setCoverSize(const QSize& size)
{
    // An empty size would make scale() divide by zero.
    if (size.isEmpty())
        return;
    m_coverSize = size;
    update();
}

void CoverFlowView::setSideCovers(int n)
{
    m_sideCovers = qBound(1, n, 12);
    requestNearbyImages();
    update();
}

// Takes the tighter of the two limits and never enlarges. A 300 x 300 cover in a 600 x 400 view
// gives 320 / 396 = 0.81 by height and 264 / 300 = 0.88 by width, so 0.81 is used. The floor of
// 0.05 keeps the result positive in a tiny widget.
qreal CoverFlowView::scale() const
{
    // The centred cover with its reflection takes at most about 80% of the height and
    // a little less than half the width.
    const qreal byHeight = height() * 0.80 / (m_coverSize.height() * (1 + kReflection));
    const qreal byWidth = width() * 0.44 / m_coverSize.width();
    return qMax<qreal>(0.05, qMin<qreal>(1.0, qMin(byHeight, byWidth)));
}

qreal CoverFlowView::spacing() const
{
    // Pixels of drag per cover.
    return qMax<qreal>(20.0, m_coverSize.width() * scale() * 0.32);
}

// Lists the visible covers in painting order, farthest first. Each is laid out around its own
// centre and then moved into the widget.
QList<CoverFlowView::Placement> CoverFlowView::placements() const
{
    QList<Placement> out;
    if (m_count == 0)
        return out;
    const qreal s = scale();
    const qreal w = m_coverSize.width() * s;
    const qreal centreGap = w * 0.66;  // centre to the first side cover
    const qreal sideGap = w * 0.24;    // between side covers
    const qreal cx = width() / 2.0;
    const qreal cy = height() * 0.44;
    // Rounded outwards, so that between two covers both ends of the row are considered; the
    // distance test below trims the excess.
    const int first = qMax(0, int(std::floor(m_position)) - m_sideCovers);
    const int last = qMin(m_count - 1, int(std::ceil(m_position)) + m_sideCovers);
    const QRectF cover(-m_coverSize.width() / 2.0, -m_coverSize.height() / 2.0, m_coverSize.width(), m_coverSize.height());
    for (int i = first; i <= last; ++i) {
        const qreal d = i - m_position;
        const qreal ad = std::abs(d);
        if (ad > m_sideCovers + 0.5)
            continue;
        const qreal sign = d < 0 ? -1.0 : 1.0;
        // Turn and shrink grow over the first step only. Every cover one or more steps away has
        // the full angle and 84% of the centre size.
        const qreal near = qMin<qreal>(ad, 1.0);
        // Two straight pieces that meet at distance 1. With w = 200 the gaps are 132 and 48, so
        // distances 0.5, 1 and 3 give offsets of 66, 132 and 228.
        const qreal x = ad <= 1 ? d * centreGap : sign * (centreGap + (ad - 1) * sideGap);
        Placement p;
        p.index = i;
        p.distance = ad;
        QTransform t;
        // Qt applies these to a point in reverse: scale, turn, then move. The cover rectangle is
        // centred on the origin, so it turns about its own middle.
        t.translate(cx + x, cy);
        // Side covers turn their inner edge towards the viewer.
        t.rotate(-sign * near * kSideAngle, Qt::YAxis);
        const qreal k = s * (1.0 - near * kSideShrink);
        t.scale(k, k);
        p.transform = t;
        // The tilted shape in widget coordinates, which coverAt() tests against.
        p.outline = t.map(QPolygonF(cover));
        out << p;
    }
    // Far covers first, so the nearer ones are painted over them.
    std::stable_sort(out.begin(), out.end(), [](const Placement& a, const Placement& b) { return a.distance > b.distance; });
    return out;
}

// Gives the bounding box of the tilted outline, or an empty rectangle for a cover outside the
// visible range.
QRect CoverFlowView::coverRect(int index) const
{
    for (const Placement& p : placements())
        if (p.index == index)
            return p.outline.boundingRect().toAlignedRect();
    return QRect();
}

int CoverFlowView::coverAt(const QPoint& point) const
{
    const QList<Placement> all = placements();
    // Front to back.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->outline.containsPoint(QPointF(point), Qt::OddEvenFill))
            return it->index;
    return -1;
}

QImage CoverFlowView::pictureFor(int index) const
{
    auto it = m_images.constFind(index);
    if (it != m_images.constEnd())
        return *it;
    if (!m_defaultLoaded) {
        // Set whatever the answer is, so a missing default image is asked for only once per
        // reload.
        m_defaultLoaded = true;
        m_default = m_dataSource ? m_dataSource->defaultImage(const_cast<CoverFlowView*>(this)) : QImage();
        // Both derive from the default image and have to follow it.
        m_defaultReflection = QImage();
        m_defaultSilhouette = QImage();
    }
    return m_default;
}

QImage CoverFlowView::silhouetteOf(const QImage& picture) const
{
    QImage mask = picture.scaled(m_coverSize, Qt::IgnoreAspectRatio).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&mask);
    // SourceIn takes the black fill but keeps the picture's alpha, so transparent parts are not
    // darkened.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mask.rect(), Qt::black);
    return mask;
}

QImage CoverFlowView::reflectionOf(const QImage& picture) const
{
    if (picture.isNull())
        return QImage();
    const int w = m_coverSize.width();
    const int h = qMax(1, int(m_coverSize.height() * kReflection));
    const QImage full = picture.scaled(m_coverSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // After the vertical flip, the top rows are the bottom of the picture, the part that touches
    // the floor.
    QImage r = full.mirrored(false, true).copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&r);
    // DestinationIn keeps the colours and multiplies the alpha by the gradient's, fading from 110
    // / 255, about 43%, to nothing.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, 0, h);
    fade.setColorAt(0, QColor(0, 0, 0, 110));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(r.rect(), fade);
    return r;
}

void CoverFlowView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(0x3a, 0x31, 0x2b));
    bg.setColorAt(0.62, QColor(0x1d, 0x18, 0x15));
    bg.setColorAt(1, QColor(0x12, 0x0f, 0x0d));
    p.fillRect(rect(), bg);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF cover(-m_coverSize.width() / 2.0, -m_coverSize.height() / 2.0, m_coverSize.width(), m_coverSize.height());
    // In the cover's own coordinates, 2 units below it, so the same transform tilts the reflection
    // with the cover.
    const QRectF mirror(cover.left(), cover.bottom() + 2, cover.width(), cover.height() * kReflection);
    for (const Placement& pl : placements()) {
        const QImage picture = pictureFor(pl.index);
        p.setTransform(pl.transform);
        if (!picture.isNull()) {
            p.drawImage(cover, picture);
            QImage* reflection = nullptr;
            // A cover with its own picture has a cached reflection under its index; the others
            // share that of the default image.
            if (m_images.contains(pl.index)) {
                auto it = m_reflections.find(pl.index);
                if (it == m_reflections.end())
                    it = m_reflections.insert(pl.index, reflectionOf(picture));
                reflection = &*it;
            } else {
                if (m_defaultReflection.isNull())
                    m_defaultReflection = reflectionOf(picture);
                reflection = &m_defaultReflection;
            }
            if (reflection && !reflection->isNull()) {
                // The floor under a reflection hides the reflections of the covers behind.
                QLinearGradient floor(mirror.topLeft(), mirror.bottomLeft());
                floor.setColorAt(0, QColor(0x1d, 0x18, 0x15));
                floor.setColorAt(1, QColor(0x1d, 0x18, 0x15, 0));
                p.fillRect(mirror, floor);
                // Distance 1 gives 0.7 and 2 gives 0.4; from 2.5 on it stays at 0.25.
                p.setOpacity(1.0 - qMin<qreal>(0.75, pl.distance * 0.3));
                p.drawImage(mirror, *reflection);
                p.setOpacity(1.0);
            }
        } else {
            // Reached when neither a picture nor a default image exists: a plain rounded card
            // takes its place.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x55, 0x4b, 0x43));
            p.drawRoundedRect(cover, 25, 25);
        }
        // Side covers step back into the dark: their silhouette in black over them.
        const qreal shade = qMin<qreal>(0.7, qMin<qreal>(pl.distance, 1.0) * 0.38 + qMax<qreal>(0, pl.distance - 1) * 0.06);
        if (shade > 0.01 && !picture.isNull()) {
            const bool own = m_images.contains(pl.index);
            // The lookup adds an empty entry when there is none, which is filled just below.
            QImage* dark = own ? &m_silhouettes[pl.index] : &m_defaultSilhouette;
            if (dark->isNull())
                *dark = silhouetteOf(picture);
            p.setOpacity(shade);
            p.drawImage(cover, *dark);
            p.setOpacity(1.0);
        }
    }
    p.resetTransform();
}

void CoverFlowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    ++m_animation; // a finger stops the carousel where it is
    m_animating = false;
    m_pressed = true;
    m_dragging = false;
    m_pressPoint = m_lastPoint = event->position().toPoint();
    // Drags are measured from this fixed start, not from move to move, so rounding does not build
    // up.
    m_pressPosition = m_position;
    m_lastTime = Clock::elapsedMs();
    m_velocity = 0;
}

void CoverFlowView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // Only sideways movement counts. Below the threshold the release is handled as a click.
    if (!m_dragging && std::abs(at.x() - m_pressPoint.x()) < kDragThreshold)
        return;
    m_dragging = true;
    const qint64 now = Clock::elapsedMs();
    const qreal before = m_position;
    // Dragging left moves on to higher indexes: with a spacing of 80, 160 pixels left from
    // position 4 gives 6.
    const qreal next = m_pressPosition - (at.x() - m_pressPoint.x()) / spacing();
    setPosition(qBound<qreal>(-kOverscroll, next, m_count - 1 + kOverscroll));
    // Covers per millisecond over the latest move alone. It uses the bounded position, so pulling
    // on against the end limit adds no speed.
    if (now > m_lastTime)
        m_velocity = (m_position - before) / qreal(now - m_lastTime);
    else
        m_velocity = 0; // no time passed (a manual clock): no flick
    m_lastPoint = at;
    m_lastTime = now;
}

void CoverFlowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        // Adds the flick to the resting place: 0.01 covers per ms carries 1.4, so from 5.2 the row
        // heads for 6.6 and settles on 7.
        const qreal carry = qBound<qreal>(-kFlickLimit, m_velocity * kFlickMs, kFlickLimit);
        moveTo(qRound(m_position + carry), true, true);
        return;
    }
    const int hit = coverAt(event->position().toPoint());
    if (hit < 0) {
        // The press may have stopped an animation halfway; this finishes the way to the selected
        // cover.
        moveTo(m_selected, true, false);
        return;
    }
    if (hit == m_selected) {
        // Without animation this runs at once, so the cover is centred before the delegate hears
        // of the tap.
        moveTo(m_selected, false, false);
        if (m_delegate)
            m_delegate->coverTapped(this, hit);
    } else {
        moveTo(hit, true, true);
    }
}

void CoverFlowView::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Small deltas add up until they make a whole notch of 120: three of 50 give one step and
    // leave 30. Sideways scrolling counts only when there is no vertical part.
    m_wheelRemainder += delta.y() != 0 ? delta.y() : delta.x();
    int steps = 0;
    while (m_wheelRemainder >= 120) {
        m_wheelRemainder -= 120;
        --steps;
    }
    while (m_wheelRemainder <= -120) {
        m_wheelRemainder += 120;
        ++steps;
    }
    if (steps != 0)
        moveTo(m_selected + steps, true, true);
    event->accept();
}

void CoverFlowView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveTo(m_selected - 1, true, true);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveTo(m_selected + 1, true, true);
        break;
    case Qt::Key_PageUp:
        moveTo(m_selected - m_sideCovers, true, true);
        break;
    case Qt::Key_PageDown:
        moveTo(m_selected + m_sideCovers, true, true);
        break;
    case Qt::Key_Home:
        moveTo(0, true, true);
        break;
    case Qt::Key_End:
        moveTo(m_count - 1, true, true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_count > 0 && m_delegate)
            m_delegate->coverTapped(this, m_selected);
        break;
    default:
        // Returns before accept(), leaving the base class to decide whether the key goes on to the
        // parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CoverFlowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

// Clamps the target, so callers may pass indexes beyond the ends. The delegate hears of it only
// when report is set and the index really changed.
void CoverFlowView::moveTo(int index, bool animated, bool report)
{
    if (m_count == 0)
        return;
    index = qBound(0, index, m_count - 1);
    const bool changed = index != m_selected;
    m_selected = index;
    // This animation's number: its callbacks act only while no later move, press or reload has
    // raised the counter.
    const int gen = ++m_animation;
    const qreal from = m_position;
    const qreal to = index;
    // One cover takes 290 ms and three take 430; the cap of 600 is reached at about five and a
    // half.
    const int ms = qMin(600, 220 + int(std::abs(to - from) * 70));
    // Must come before animate(), which may finish inside the call and clear the flag.
    m_animating = true;
    // The 1 is added because qFuzzyCompare() is unreliable near zero. With no way to go, the move
    // completes at once.
    animate(this, ms, animated && !qFuzzyCompare(from + 1, to + 1), [this, gen, from, to](qreal t) {
        if (gen == m_animation)
            setPosition(from + (to - from) * t);
    }, [this, gen] {
        if (gen == m_animation)
            m_animating = false;
    });
    requestNearbyImages();
    // Told last, when selection and requests are up to date, so the delegate may call back into
    // the view.
    if (report && changed && m_delegate)
        m_delegate->selectionDidChange(this, m_selected);
}

void CoverFlowView::setPosition(qreal position)
{
    m_position = position;
    requestNearbyImages();
    update();
}

// Holds pictures in a wide window and asks for them in a narrow one. With 4 side covers it keeps
// 15 either side but requests only 5, so small moves back and forth do not drop and reload.
void CoverFlowView::requestNearbyImages()
{
    if (!m_dataSource || m_count == 0)
        return;
    const int centre = qBound(0, int(std::lround(m_position)), m_count - 1);
    // Pictures far from the covers on screen are dropped (asked for again on return).
    const int keep = 3 * (m_sideCovers + 1);
    for (auto it = m_images.begin(); it != m_images.end();) {
        // The selected cover's surroundings are kept as well, so a long jump does not lose the
        // pictures at its target.
        if (std::abs(it.key() - centre) > keep && std::abs(it.key() - m_selected) > keep) {
            m_reflections.remove(it.key());
            m_silhouettes.remove(it.key());
            // Without this the cover would count as already asked for and stay on the default
            // image on return.
            m_requested.remove(it.key());
            it = m_images.erase(it);
        } else {
            ++it;
        }
    }
    // Forgets distant requests that were never answered, so they can be made again.
    for (auto it = m_requested.begin(); it != m_requested.end();) {
        if (std::abs(*it - centre) > keep && std::abs(*it - m_selected) > keep)
            it = m_requested.erase(it);
        else
            ++it;
    }
    // Nearest first, so the centred cover is asked for before its neighbours.
    const int reach = m_sideCovers + 1;
    for (int step = 0; step <= reach; ++step) {
        for (int i : {centre - step, centre + step}) {
            if (i < 0 || i >= m_count || m_requested.contains(i) || m_images.contains(i))
                continue;
            // Marked before the call, so a data source that calls back into the view does not get
            // the same request twice.
            m_requested.insert(i);
            m_dataSource->requestImage(this, i);
            // At step 0 both sides are the same cover.
            if (step == 0)
                break;
        }
    }
}

} // namespace kova
