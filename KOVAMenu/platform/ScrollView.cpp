/*
 * Scrolls by moving child widgets inside a viewport: a table holds the content rectangle of each
 * placed subview, and a subview sits at that rectangle minus the offset. Drags, wheel, animations
 * and zooming all pass through applyOffset(), which moves the subviews, lets subclasses lay out
 * and then reports movement. An event filter on the viewport and the widgets below it turns mouse
 * events into drags, taps and swipes. The end of a drag leads to settle(), which returns to the
 * valid range or to a page. A shared animation number lets a newer move or a drag cancel an older
 * animation.
 */
#include "platform/ScrollView.h"
#include "platform/Animation.h"
#include <QAbstractButton>
#include <QChildEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtMath>

namespace kova {
namespace {
// Compared with the sum of both axes: a move of (5, 3) starts a drag, (4, 3) is still a tap.
constexpr int kDragThreshold = 8;

// Halves the overshoot when bouncing: with a range of 0 to 300, -40 becomes -20 and 360 becomes
// 330. Otherwise the value stops at the edge.
int rubber(int value, int lo, int hi, bool bounces)
{
    if (value < lo)
        return bounces ? lo - (lo - value) / 2 : lo;
    if (value > hi)
        return bounces ? hi + (value - hi) / 2 : hi;
    return value;
}
} // namespace

ScrollView::ScrollView(QWidget* parent) : QWidget(parent)
{
    m_viewport = new QWidget(this);
    m_viewport->setObjectName("scrollViewport");
    watch(m_viewport);
}

ScrollView::~ScrollView()
{
    // The subviews go while the frame table still exists (they report their destruction).
    m_frames.clear();
    delete m_viewport;
    m_viewport = nullptr;
}

// Recursive, because an event filter sees only the events of the object it is installed on.
// Watching an object twice is harmless, as Qt keeps one entry per filter.
void ScrollView::watch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

void ScrollView::setContentSize(const QSize& size)
{
    // The offset is not clamped here, even when the new size no longer reaches it.
    m_contentSize = size;
    layoutContent();
}

void ScrollView::setContentInset(const QMargins& inset)
{
    m_inset = inset;
    layoutContent();
}

QPoint ScrollView::minimumContentOffset() const { return QPoint(-m_inset.left(), -m_inset.top()); }

QPoint ScrollView::maximumContentOffset() const
{
    const QPoint lo = minimumContentOffset();
    // Content 1000 high with a bottom inset of 20 in a view 400 high gives 620. For short content
    // qMax() makes both limits equal, which also keeps the range valid for qBound().
    return QPoint(qMax(lo.x(), m_contentSize.width() + m_inset.right() - width()),
                  qMax(lo.y(), m_contentSize.height() + m_inset.bottom() - height()));
}

QPoint ScrollView::clamped(const QPoint& o) const
{
    const QPoint lo = minimumContentOffset();
    const QPoint hi = maximumContentOffset();
    return QPoint(qBound(lo.x(), o.x(), hi.x()), qBound(lo.y(), o.y(), hi.y()));
}

QRect ScrollView::visibleContentRect() const { return QRect(m_offset, size()); }

void ScrollView::addSubview(QWidget* view, const QRect& frame)
{
    // Reparenting re-polishes the whole subtree: a view that is already ours stays put.
    if (view->parentWidget() != m_viewport)
        view->setParent(m_viewport);
    m_frames.insert(view, frame);
    view->setGeometry(frame.translated(-m_offset));
    watch(view);
    view->show();
    // A view can be added again after being pooled; the unique connection keeps a single link for
    // it.
    connect(view, &QObject::destroyed, this, &ScrollView::forgetSubview, Qt::UniqueConnection);
}

void ScrollView::forgetSubview(QObject* object)
{
    // At this point only the QObject part of the widget is left, so entries are matched by address
    // and the widget is not touched.
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (static_cast<QObject*>(it.key()) == object)
            it = m_frames.erase(it);
        else
            ++it;
    }
}

void ScrollView::setSubviewFrame(QWidget* view, const QRect& frame)
{
    if (!m_frames.contains(view)) {
        addSubview(view, frame);
        return;
    }
    m_frames[view] = frame;
    view->setGeometry(frame.translated(-m_offset));
}

QRect ScrollView::subviewFrame(QWidget* view) const { return m_frames.value(view); }

void ScrollView::removeSubview(QWidget* view)
{
    m_frames.remove(view);
    // The view ends up hidden and without a parent, so the caller has to keep or delete it.
    if (view && view->parentWidget() == m_viewport)
        view->setParent(nullptr);
}

void ScrollView::keepHiddenSubview(QWidget* view)
{
    m_frames.remove(view);
    view->hide();
}

QList<QWidget*> ScrollView::subviews() const { return m_frames.keys(); }

void ScrollView::applyOffset(const QPoint& offset)
{
    const bool moved = offset != m_offset;
    m_offset = offset;
    for (auto it = m_frames.cbegin(); it != m_frames.cend(); ++it)
        it.key()->move(it.value().topLeft() - m_offset);
    // Runs after the loop, since subclasses may add or drop subviews here and so change the table.
    // It runs even when the offset is unchanged; only the notices below depend on movement.
    layoutContent();
    if (moved) {
        if (m_delegate)
            m_delegate->scrollViewDidScroll(this);
        emit didScroll();
    }
}

void ScrollView::setContentOffset(const QPoint& offset, bool animated)
{
    // Each call takes a new number, animated or not. Callbacks of an earlier animation then find a
    // different number and do nothing.
    const int id = ++m_animationId;
    if (!animated) {
        applyOffset(offset);
        return;
    }
    const QPoint from = m_offset;
    QPointer<ScrollView> self(this);
    animate(this, 250, true,
            [self, id, from, offset](qreal t) {
                if (self && self->m_animationId == id)
                    self->applyOffset(from + (offset - from) * t);
            },
            [self, id, offset] {
                if (!self || self->m_animationId != id)
                    return;
                // Sets the exact end position before the delegate hears of the end.
                self->applyOffset(offset);
                if (self->m_delegate)
                    self->m_delegate->scrollViewDidEndScrollingAnimation(self);
            });
}

void ScrollView::setZoomScale(qreal scale, bool animated)
{
    Q_UNUSED(animated);
    QWidget* target = m_delegate ? m_delegate->viewForZoomingInScrollView(this) : nullptr;
    // If the maximum is below the minimum, the minimum wins and the bounds stay in order.
    scale = qBound(m_minZoom, scale, qMax(m_minZoom, m_maxZoom));
    if (!target || qFuzzyCompare(scale, m_zoom))
        return;
    // The base is taken afresh at scale 1, picking up changes made while unzoomed. At other scales
    // the stored base is reused, so rounding does not add up from step to step.
    if (qFuzzyCompare(m_zoom, 1.0) || m_zoomBase.isNull()) {
        m_zoomBase = QRect(subviewFrame(target).topLeft(), subviewFrame(target).size() / m_zoom);
        m_contentBase = m_contentSize / m_zoom;
    }
    // Keep the centre of the view where it is.
    const QPointF centre = QPointF(m_offset + QPoint(width() / 2, height() / 2)) / m_zoom;
    m_zoom = scale;
    setSubviewFrame(target, QRect(m_zoomBase.topLeft() * scale, m_zoomBase.size() * scale));
    // Set before clamped() reads it, and directly, as applyOffset() runs the layout anyway.
    m_contentSize = m_contentBase * scale;
    // In a view 400 wide at offset 100, going from scale 1 to 2 moves the centre from 300 to 600,
    // so the offset becomes 400 before clamping.
    applyOffset(clamped((centre * scale).toPoint() - QPoint(width() / 2, height() / 2)));
    m_delegate->scrollViewDidZoom(this);
}

void ScrollView::scrollRectToVisible(const QRect& rect, bool animated)
{
    QPoint o = m_offset;
    if (rect.bottom() >= o.y() + height())
        o.setY(rect.bottom() + 1 - height());
    // Checked after the bottom edge, so a rectangle taller than the view shows its top. With
    // height 400 and offset 0, a rectangle from 100 to 699 first gives 300, then 100.
    if (rect.top() < o.y())
        o.setY(rect.top());
    if (rect.right() >= o.x() + width())
        o.setX(rect.right() + 1 - width());
    if (rect.left() < o.x())
        o.setX(rect.left());
    o = clamped(o);
    if (o != m_offset)
        setContentOffset(o, animated);
}

void ScrollView::beginDrag()
{
    ++m_animationId;   // a finger stops any scrolling animation
    m_dragging = true;
    m_dragStartOffset = m_offset;
    m_dragTotal = QPoint();
    if (m_delegate)
        m_delegate->scrollViewWillBeginDragging(this);
}

void ScrollView::dragBy(const QPoint& delta)
{
    if (!m_dragging)
        beginDrag();
    m_dragTotal += delta;
    const QPoint lo = minimumContentOffset();
    const QPoint hi = maximumContentOffset();
    const bool canX = m_contentSize.width() > width();
    const bool canY = m_contentSize.height() + m_inset.top() + m_inset.bottom() > height() || m_alwaysBounceV;
    // Computed from the start of the drag, not from the current offset, which may already be
    // halved by the rubber band. Pulling 40 past the edge shows 20, and moving back 40 returns
    // exactly to the start.
    QPoint o = m_dragStartOffset - m_dragTotal;
    o.setX(canX ? rubber(o.x(), lo.x(), hi.x(), m_bounces) : m_offset.x());
    o.setY(canY ? rubber(o.y(), lo.y(), hi.y(), m_bounces) : m_offset.y());
    applyOffset(o);
}

void ScrollView::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(this, false);
    settle();
}

void ScrollView::settle()
{
    QPoint target = clamped(m_offset);
    if (m_paging && width() > 0 && height() > 0) {
        // Rounds to the nearest page: at a width of 320, offset 500 is page 1.56 and settles at
        // 640, if the content reaches that far.
        const int px = qRound(double(target.x()) / width()) * width();
        const int py = m_contentSize.height() > height() ? qRound(double(target.y()) / height()) * height() : target.y();
        target = clamped(QPoint(px, py));
    }
    if (target != m_offset)
        setContentOffset(target, true);
    // Sent right after the return animation is started, not at its end, which
    // scrollViewDidEndScrollingAnimation() reports.
    if (m_delegate)
        m_delegate->scrollViewDidEndDecelerating(this);
}

void ScrollView::resizeEvent(QResizeEvent*)
{
    m_viewport->setGeometry(rect());
    layoutContent();
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) && m_maxZoom > m_minZoom) {
        // Exponential, so equal turns up and down cancel out within the limits; an angle of 120
        // scales by about 1.2.
        setZoomScale(m_zoom * qPow(1.0015, event->angleDelta().y()));
        event->accept();
        return;
    }
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    if (m_paging && width() > 0) {
        if (event->modifiers() & Qt::ControlModifier) {
            event->ignore(); // a pinch on the page, not a page turn
            return;
        }
        // One notch turns one page, as a swipe would, and the view reports coming to rest.
        const int dy = event->angleDelta().y() ? event->angleDelta().y() : event->angleDelta().x();
        if (dy == 0) {
            event->accept();
            return;
        }
        const int page = currentPage() + (dy < 0 ? 1 : -1);
        const QPoint o = clamped(QPoint(page * width(), m_offset.y()));
        if (o != m_offset)
            applyOffset(o);
        // Reported even on the first or last page, where the offset did not change.
        if (m_delegate)
            m_delegate->scrollViewDidEndDecelerating(this);
        event->accept();
        return;
    }
    QPoint step = event->pixelDelta();
    // Devices without pixel deltas scroll by half the angle, so 120 gives 60 pixels.
    if (step.isNull())
        step = event->angleDelta() / 2;
    const QPoint o = clamped(m_offset - step);
    if (o != m_offset)
        applyOffset(o);
    event->accept();
}

bool ScrollView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Children added later must be watched too, or drags starting on them would go unnoticed.
        watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_pressGlobal = m_lastGlobal = me->globalPosition().toPoint();
        m_pressTarget = qobject_cast<QWidget*>(watched);
        // Kept in content coordinates as of the press, because a drag moves the content before a
        // swipe is reported.
        if (m_pressTarget)
            m_pressContent = toContent(m_pressTarget->mapTo(m_viewport, me->position().toPoint()));
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!m_pressed || !(me->buttons() & Qt::LeftButton))
            break;
        const QPoint g = me->globalPosition().toPoint();
        if (!m_dragging) {
            if (!m_scrollEnabled || (g - m_pressGlobal).manhattanLength() < kDragThreshold)
                break;
            // Releasing the button's pressed state here, and swallowing the release later, keeps a
            // drag from clicking it.
            if (auto* b = qobject_cast<QAbstractButton*>(m_pressTarget.data()))
                b->setDown(false);
            beginDrag();
            // Passes the whole distance since the press, so the pixels spent on reaching the
            // threshold are not lost.
            dragBy(g - m_pressGlobal);
        } else {
            dragBy(g - m_lastGlobal);
        }
        m_lastGlobal = g;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton || !m_pressed)
            break;
        // Cleared at the first release seen, so the same release propagating to parent widgets
        // does not count as a second tap.
        m_pressed = false;
        if (m_dragging) {
            const QPoint total = me->globalPosition().toPoint() - m_pressGlobal;
            endDrag();
            // More than 50 pixels sideways and over twice the vertical movement: (-80, 30) is a
            // swipe, (-80, 45) is not.
            if (m_contentSize.width() <= width() && qAbs(total.x()) > 50 && qAbs(total.x()) > 2 * qAbs(total.y()))
                contentSwiped(m_pressContent, total.x());
            return true;
        }
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            const QPoint inViewport = w->mapTo(m_viewport, me->position().toPoint());
            contentTapped(toContent(inViewport), w);
        }
        // The release is not swallowed after a tap, so a button under it still gets its click.
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kova
