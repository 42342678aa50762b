/*
 * Two hand-made controls that separate user input from changes in code. Switch paints itself from
 * the checked state of its button base and reports clicks only. SegmentedControl keeps a list of
 * child buttons whose order defines the indexes; a click goes through picked(), which stores the
 * index, has refresh() bring the buttons into line and then emits.
 */
#include "platform/Controls.h"
#include <QPainter>
#include <QPushButton>

namespace kova {

Switch::Switch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // clicked() comes from the user, while setChecked() raises only toggled(); that keeps setOn()
    // quiet.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) { emit valueChanged(on); });
}

void Switch::setOn(bool on, bool animated)
{
    Q_UNUSED(animated);
    setChecked(on);
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = r.height() / 2;
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    p.setBrush(isChecked() ? QColor(0x2a, 0x7c, 0xe6) : QColor(0xee, 0xee, 0xee));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(isChecked() ? Qt::white : QColor(0x80, 0x80, 0x80));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    // The knob is a circle as wide as the track is high. At 79 x 27 the track is 77 x 25 from x =
    // 1, so the knob starts at 53 when on and at 1 when off; the text gets the rest.
    const QRectF knob(isChecked() ? r.right() - r.height() : r.left(), r.top(), r.height(), r.height());
    p.drawText(isChecked() ? r.adjusted(0, 0, -r.height(), 0) : r.adjusted(r.height(), 0, 0, 0), Qt::AlignCenter,
               isChecked() ? "ON" : "OFF");
    p.setPen(QColor(0xa0, 0xa0, 0xa0));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}

SegmentedControl::SegmentedControl(const QStringList& items, QWidget* parent) : QWidget(parent)
{
    for (int i = 0; i < items.size(); ++i)
        insertSegmentWithTitle(items[i], i);
}

void SegmentedControl::insertSegmentWithTitle(const QString& title, int index)
{
    index = qBound(0, index, int(m_buttons.size()));
    auto* b = new QPushButton(title, this);
    b->setCheckable(true);
    b->show();
    m_buttons.insert(index, b);
    // Keeps the same segment selected when one is put in before it: with 1 selected, an insert at
    // 0 makes it 2. A selection of -1 stays.
    if (m_selected >= index)
        ++m_selected;
    // The index is looked up at click time, as later inserts may have moved the button.
    connect(b, &QPushButton::clicked, this, [this, b] { picked(int(m_buttons.indexOf(b))); });
    refresh();
    relayout();
}

void SegmentedControl::removeAllSegments()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_selected = -1;
}

QString SegmentedControl::titleForSegmentAtIndex(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index]->text() : QString();
}

void SegmentedControl::setTitleForSegmentAtIndex(const QString& title, int index)
{
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index]->setText(title);
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int index) const
{
    return index >= 0 && index < m_buttons.size() && m_buttons[index]->isEnabled();
}

void SegmentedControl::setEnabledForSegmentAtIndex(bool enabled, int index)
{
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index]->setEnabled(enabled);
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // An index out of range clears the selection.
    m_selected = index >= 0 && index < m_buttons.size() ? index : -1;
    refresh();
}

void SegmentedControl::picked(int index)
{
    if (index < 0)
        return;
    m_selected = index;
    refresh();
    // Emitted while m_selected still holds the pick, so a listener on a momentary control can read
    // it; it is forgotten just after.
    emit valueChanged(index);
    if (m_momentary)
        m_selected = -1;
}

void SegmentedControl::refresh()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        // Names follow the position, so they are given again after an insert.
        m_buttons[i]->setObjectName(QString("segment%1").arg(i));
        // A checkable button flips itself when clicked; setting every state here keeps a second
        // click on the selected segment from unchecking it.
        m_buttons[i]->setChecked(!m_momentary && i == m_selected);
    }
}

QSize SegmentedControl::sizeHint() const
{
    int w = 0, h = 30;
    for (QPushButton* b : m_buttons) {
        w += qMax(60, b->sizeHint().width());
        h = qMax(h, b->sizeHint().height());
    }
    return QSize(qMax(w, 60), h);
}

void SegmentedControl::relayout()
{
    if (m_buttons.isEmpty())
        return;
    const int n = m_buttons.size();
    for (int i = 0; i < n; ++i) {
        // Edges come from the full width, so rounding leaves no gap: 100 pixels in 3 segments
        // gives edges 0, 33, 66 and 100.
        const int x0 = width() * i / n;
        const int x1 = width() * (i + 1) / n;
        m_buttons[i]->setGeometry(x0, 0, x1 - x0, height());
    }
}

void SegmentedControl::resizeEvent(QResizeEvent*) { relayout(); }

} // namespace kova
