/*
 * Draws and drives a row of wheels, each with a row count, a settled selection and a fractional
 * position. Drags, taps, the mouse wheel, keys and pickRow() all end in spinTo(), which moves the
 * position and changes the selection only when the wheel comes to rest, telling the delegate then.
 * Each wheel's spin counter keeps these apart: raising it turns the callbacks of an older spin
 * into no-ops. The data source is asked on first use, through ensureLoaded(), and again on a
 * reload.
 */
#include "platform/PickerView.h"
#include "platform/Animation.h"
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <utility>

namespace kova {
namespace {
// A press that moves less than this is a tap, not a drag.
constexpr int kDragSlop = 4;
// Wheel notches of the mouse (angle units per row).
constexpr int kWheelStep = 120;

// Starts fast and slows towards the end: t = 0.5 already gives 0.75 of the way.
qreal easeOut(qreal t) { return 1 - (1 - t) * (1 - t); }
} // namespace

PickerView::PickerView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents, false); // touches arrive as mouse events
}

PickerView::~PickerView() = default;

void PickerView::setRowHeight(int height)
{
    m_rowHeight = qMax(1, height);
    update();
}

// Const, with a cast inside, so that the const getters can trigger the first load.
void PickerView::ensureLoaded() const
{
    if (!m_loaded)
        const_cast<PickerView*>(this)->reloadAllComponents();
}

void PickerView::reloadAllComponents()
{
    // Set before the data source is asked, so a source that queries the picker from its callbacks
    // does not start another load.
    m_loaded = true;
    const int count = m_dataSource ? qMax(0, m_dataSource->numberOfComponentsInPickerView(this)) : 0;
    // Only the tail is cut or extended, so the wheels that remain keep their selection.
    while (m_wheels.size() > count)
        m_wheels.removeLast();
    while (m_wheels.size() < count)
        m_wheels.append(Wheel{});
    for (int c = 0; c < count; ++c)
        loadComponent(c);
    update();
}

void PickerView::reloadComponent(int component)
{
    ensureLoaded();
    if (component < 0 || component >= m_wheels.size())
        return;
    loadComponent(component);
    update();
}

void PickerView::loadComponent(int component)
{
    Wheel& w = m_wheels[component];
    ++w.spin;   // a reload ends any spin
    w.rows = m_dataSource ? qMax(0, m_dataSource->numberOfRowsInComponent(this, component)) : 0;
    // Row 8 of 10 becomes row 3 when only 4 rows are left; the -1 of an empty wheel becomes 0 once
    // it has rows.
    if (w.rows == 0)
        w.selected = -1;
    else
        w.selected = qBound(0, w.selected, w.rows - 1);
    w.position = qMax(0, w.selected);
}

int PickerView::numberOfComponents() const
{
    ensureLoaded();
    return m_wheels.size();
}

int PickerView::numberOfRowsInComponent(int component) const
{
    ensureLoaded();
    return component >= 0 && component < m_wheels.size() ? m_wheels[component].rows : 0;
}

int PickerView::selectedRowInComponent(int component) const
{
    ensureLoaded();
    return component >= 0 && component < m_wheels.size() ? m_wheels[component].selected : -1;
}

QString PickerView::titleForRow(int row, int component) const
{
    return m_delegate ? m_delegate->titleForRow(const_cast<PickerView*>(this), row, component) : QString();
}

void PickerView::selectRow(int row, int component, bool animated)
{
    ensureLoaded();
    if (component < 0 || component >= m_wheels.size() || m_wheels[component].rows == 0)
        return;
    Wheel& w = m_wheels[component];
    // Stored at once, so selectedRowInComponent() gives the new row even while the wheel is still
    // spinning.
    w.selected = qBound(0, row, w.rows - 1);
    spinTo(component, w.selected, animated, false);
}

bool PickerView::pickRow(int row, int component)
{
    ensureLoaded();
    if (component < 0 || component >= m_wheels.size() || row < 0 || row >= m_wheels[component].rows)
        return false;
    // The selection is left alone here, so that spinTo() can compare the old row with the new one
    // on arrival.
    spinTo(component, row, true, true);
    return true;
}

QRect PickerView::componentRect(int component) const
{
    const int count = qMax(1, int(m_wheels.size()));
    const int w = width() / count;
    const int x = component * w;
    // The last column takes the rounding remainder: a width of 320 with 3 columns gives 106, 106
    // and 108.
    return QRect(x, 0, component == count - 1 ? width() - x : w, height());
}

int PickerView::componentAt(int x) const
{
    ensureLoaded();
    for (int c = 0; c < m_wheels.size(); ++c)
        if (x >= componentRect(c).left() && x <= componentRect(c).right())
            return c;
    return -1;
}

QRect PickerView::selectionBand() const
{
    return QRect(0, (height() - m_rowHeight) / 2, width(), m_rowHeight);
}

QRect PickerView::rectForRow(int row, int component) const
{
    ensureLoaded();
    if (component < 0 || component >= m_wheels.size())
        return QRect();
    const QRect col = componentRect(component);
    // With height 216 and row height 44 the band starts at 86, so at position 0 row 2 starts at 86
    // + 2 * 44 = 174.
    const qreal top = selectionBand().top() + (row - m_wheels[component].position) * m_rowHeight;
    return QRect(col.left(), int(std::lround(top)), col.width(), m_rowHeight);
}

void PickerView::spinTo(int component, int row, bool animated, bool byUser)
{
    Wheel& w = m_wheels[component];
    const int spin = ++w.spin;
    const qreal from = w.position;
    const qreal to = row;
    // Three rows take 150 + 120 = 270; from 6.25 rows on the cap of 400 holds.
    const int duration = int(qMin<qreal>(400, 150 + 40 * std::abs(to - from)));
    animate(this, duration, animated && from != to,
            [this, component, spin, from, to](qreal t) {
                // A reload may have removed the wheel, and a newer spin, a press or a reload
                // changes the counter; in either case this spin must not touch the wheel.
                if (component >= m_wheels.size() || m_wheels[component].spin != spin)
                    return;
                m_wheels[component].position = from + (to - from) * easeOut(t);
                update();
            },
            [this, component, spin, row, byUser] {
                if (component >= m_wheels.size() || m_wheels[component].spin != spin)
                    return;
                Wheel& wheel = m_wheels[component];
                wheel.position = row;
                // The old row is read before it is overwritten, and the wheel is fully updated
                // before the delegate is told, so a delegate that queries the picker sees the new
                // row. The wheel reference is not used after that call, which may reload the
                // picker.
                const int before = wheel.selected;
                wheel.selected = row;
                update();
                if (byUser && before != row && m_delegate)
                    m_delegate->didSelectRow(this, row, component);
            });
}

void PickerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragComponent = componentAt(event->position().toPoint().x());
    m_dragged = false;
    m_pressY = event->position().toPoint().y();
    if (m_dragComponent >= 0) {
        Wheel& w = m_wheels[m_dragComponent];
        ++w.spin;   // a finger on the wheel stops it
        // Moves are measured from the position at the press, not from the previous move, so
        // rounding does not add up.
        m_pressPosition = w.position;
    }
    event->accept();
}

void PickerView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragComponent < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const int dy = event->position().toPoint().y() - m_pressY;
    // Once past the threshold the gesture stays a drag, even if the pointer returns to where it
    // started.
    if (!m_dragged && std::abs(dy) < kDragSlop)
        return;
    m_dragged = true;
    // From position 5, dragging down by 88 at row height 44 gives 5 - 2 = 3.
    Wheel& w = m_wheels[m_dragComponent];
    // Dragging down brings the rows above into the band; a little play past the ends.
    w.position = qBound<qreal>(-0.5, m_pressPosition - qreal(dy) / m_rowHeight, qMax(0, w.rows - 1) + 0.5);
    update();
    event->accept();
}

void PickerView::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the early returns, so later moves no longer turn the wheel.
    const int component = std::exchange(m_dragComponent, -1);
    if (component < 0 || component >= m_wheels.size() || event->button() != Qt::LeftButton)
        return;
    Wheel& w = m_wheels[component];
    if (w.rows == 0)
        return;
    int row;
    if (m_dragged) {
        row = int(std::lround(w.position));
    } else {
        // Distance of the tap from the band's centre, in rows: with the centre at 108 and row
        // height 44, a tap at y = 150 gives 0.95, which from position 2 rounds to row 3.
        const qreal offset = (event->position().y() - (selectionBand().top() + m_rowHeight / 2.0)) / m_rowHeight;
        row = int(std::lround(w.position + offset));
    }
    // The clamp takes back the play past the ends: with 10 rows, position 9.5 rounds to 10 and
    // becomes 9.
    spinTo(component, qBound(0, row, w.rows - 1), true, true);
    event->accept();
}

void PickerView::wheelEvent(QWheelEvent* event)
{
    const int component = componentAt(event->position().toPoint().x());
    if (component < 0 || m_wheels[component].rows == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // A positive delta goes towards row 0: 240 is two steps, from row 5 to row 3.
    const int steps = event->angleDelta().y() / kWheelStep;
    if (steps == 0)
        return;
    const Wheel& w = m_wheels[component];
    const int from = w.selected < 0 ? 0 : w.selected;
    spinTo(component, qBound(0, from - steps, w.rows - 1), true, true);
    event->accept();
}

void PickerView::keyPressEvent(QKeyEvent* event)
{
    ensureLoaded();
    const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
    // The keys turn the first wheel only; other keys, and an empty first wheel, are left to the
    // base class.
    if (step == 0 || m_wheels.isEmpty() || m_wheels[0].rows == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Wheel& w = m_wheels[0];
    spinTo(0, qBound(0, w.selected + step, w.rows - 1), true, true);
}

void PickerView::paintEvent(QPaintEvent*)
{
    ensureLoaded();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all = rect().adjusted(0, 0, -1, -1);
    p.setPen(QColor(0xb8, 0xbd, 0xc6));
    p.setBrush(QColor(0xf6, 0xf7, 0xf9));
    p.drawRoundedRect(all, 6, 6);

    const QRect band = selectionBand();
    QFont rowFont = font();
    rowFont.setPixelSize(qMax(12, m_rowHeight * 9 / 20));
    for (int c = 0; c < m_wheels.size(); ++c) {
        const Wheel& w = m_wheels[c];
        const QRect col = componentRect(c).adjusted(4, 1, -4, -1);
        p.save();
        p.setClipRect(col);
        p.fillRect(col, Qt::white);
        // Rows that can touch the view, with a spare one at each end: at position 0, with height
        // 216, the band at 86 and row height 44, this gives -3 to 4, and the loop then keeps to
        // existing rows.
        const int first = int(std::floor(w.position - qreal(band.top()) / m_rowHeight)) - 1;
        const int last = int(std::ceil(w.position + qreal(height() - band.top()) / m_rowHeight)) + 1;
        for (int r = qMax(0, first); r < w.rows && r <= last; ++r) {
            const QRect rowRect = rectForRow(r, c).adjusted(12, 0, -12, 0);
            const qreal distance = std::abs(r - w.position);
            const bool inBand = distance < 0.5;
            QFont f = rowFont;
            f.setBold(inBand);
            p.setFont(f);
            QColor color = inBand ? QColor(0x1b, 0x1e, 0x24) : QColor(0x5c, 0x62, 0x6d);
            // Rows fade by 0.22 per row of distance: three rows away gives 0.34, and four away
            // would give 0.12, so the floor of 0.25 applies.
            color.setAlphaF(qMax<qreal>(0.25, 1.0 - distance * 0.22));
            p.setPen(color);
            const QString text = p.fontMetrics().elidedText(titleForRow(r, c), Qt::ElideRight, rowRect.width());
            p.drawText(rowRect, Qt::AlignCenter, text);
        }
        // The wheel's curve: rows fade towards the top and bottom edges.
        QLinearGradient shade(0, col.top(), 0, col.bottom());
        shade.setColorAt(0, QColor(230, 232, 236, 235));
        shade.setColorAt(0.35, QColor(255, 255, 255, 0));
        shade.setColorAt(0.65, QColor(255, 255, 255, 0));
        shade.setColorAt(1, QColor(230, 232, 236, 235));
        // Drawn after the row texts, since the shade has to cover them, and still inside the
        // column's clip.
        p.fillRect(col, shade);
        p.restore();
        if (c > 0) {
            p.setPen(QColor(0xb8, 0xbd, 0xc6));
            p.drawLine(col.left() - 4, col.top(), col.left() - 4, col.bottom());
        }
    }
    // Painted last with a translucent fill, so the chosen rows stay readable beneath it.
    if (m_indicator && !m_wheels.isEmpty()) {
        p.setPen(QPen(QColor(0x7d, 0x9c, 0xcf), 1));
        p.setBrush(QColor(0x5a, 0x86, 0xd0, 38));
        p.drawRect(band.adjusted(2, 0, -3, 0));
    }
}

} // namespace kova
