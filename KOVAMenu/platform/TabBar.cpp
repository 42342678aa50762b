/*
 * Shows a row of tab buttons, one for each item, over a dark gradient. Items and buttons sit in
 * two parallel lists, so index i in one belongs to index i in the other, and code that adds or
 * removes must change both. A tap goes through tapped(), which moves the selection, then emits the
 * signal, then calls the delegate. A change to an item's badge or picture comes back through its
 * changed() signal and restyles the whole row in refreshButtons().
 */
#include "platform/TabBar.h"
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace kova {
namespace {

// A tab button that draws its item's badge over its top right corner.
class TabButton : public QToolButton {
public:
    TabButton(TabBarItem* item, QWidget* parent) : QToolButton(parent), m_item(item)
    {
        setObjectName(QStringLiteral("tab_%1").arg(item->tag()));
        // A click toggles a checkable button by itself; refreshButtons() then sets it back to
        // match m_selected, so tapping the selected tab leaves it checked.
        setCheckable(true);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        const QString badge = m_item->badgeValue();
        if (badge.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        const int textW = QFontMetrics(f).horizontalAdvance(badge);
        const int h = 18;
        // Never narrower than it is high, so one digit gives a circle: text 7 wide gives 18, text
        // 20 wide gives 30.
        const int w = qMax(h, textW + 10);
        // Starts just right of the middle, but is pulled left on a narrow tab: with an 18 wide
        // badge, a tab 80 wide puts it at 44, one 40 wide at 20.
        const QRect r(qMin(width() / 2 + 4, width() - w - 2), 2, w, h);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0xe0, 0x25, 0x25));
        p.drawRoundedRect(r, h / 2.0, h / 2.0);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, badge);
    }

private:
    TabBarItem* m_item;
};

} // namespace

void TabBarItem::setBadgeValue(const QString& value)
{
    if (value == m_badge)
        return;
    m_badge = value;
    emit changed();
}

void TabBarItem::setImage(const QPixmap& image)
{
    m_image = image;
    emit changed();
}

TabBar::TabBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

TabBar::~TabBar() = default;

void TabBar::addItem(const QString& title, int tag)
{
    auto* item = new TabBarItem(title, tag, this);
    auto* button = new TabButton(item, this);
    button->setText(title);
    connect(button, &QToolButton::clicked, this, [this, item] { tapped(item); });
    connect(item, &TabBarItem::changed, this, [this] { refreshButtons(); });
    m_items.append(item);
    m_buttons.append(button);
    button->show();
    relayout();
    refreshButtons();
}

void TabBar::clearItems()
{
    // Buttons go before the items, because each button reads its item's badge when it paints.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    qDeleteAll(m_items);
    m_items.clear();
    m_selected = nullptr;
}

QStringList TabBar::itemSpecs() const
{
    QStringList specs;
    for (const TabBarItem* item : m_items)
        specs << QStringLiteral("%1=%2").arg(item->title()).arg(item->tag());
    return specs;
}

void TabBar::setItemSpecs(const QStringList& specs)
{
    clearItems();
    for (const QString& spec : specs) {
        // Splitting at the last '=' lets a title contain one: "a=b=3" gives title "a=b" and tag 3.
        const int eq = spec.lastIndexOf(QLatin1Char('='));
        bool ok = false;
        const int tag = eq >= 0 ? spec.mid(eq + 1).toInt(&ok) : 0;
        // Without a readable number the tag is the item's position: "Home=x" in third place
        // becomes "Home" with tag 2.
        addItem(eq >= 0 ? spec.left(eq) : spec, ok ? tag : int(m_items.size()));
    }
}

void TabBar::setSelectedItem(TabBarItem* item)
{
    // A null pointer or an item of another bar clears the selection.
    m_selected = m_items.contains(item) ? item : nullptr;
    refreshButtons();
}

QToolButton* TabBar::buttonFor(const TabBarItem* item) const
{
    const int i = int(m_items.indexOf(const_cast<TabBarItem*>(item)));
    return i >= 0 ? m_buttons[i] : nullptr;
}

void TabBar::tapped(TabBarItem* item)
{
    // Selected first, so that both listeners already see the new item in selectedItem().
    setSelectedItem(item);
    emit didSelectItem(item);
    if (m_delegate)
        m_delegate->tabBarDidSelectItem(this, item);
}

void TabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TabBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x3a, 0x3a, 0x3a));
    g.setColorAt(1, QColor(0x14, 0x14, 0x14));
    p.fillRect(rect(), g);
}

void TabBar::relayout()
{
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    const int w = width() / n;
    // The last button takes the rounding remainder: 320 over three tabs gives 106, 106 and 108.
    for (int i = 0; i < n; ++i)
        m_buttons[i]->setGeometry(i * w, 0, i == n - 1 ? width() - i * w : w, height());
}

void TabBar::refreshButtons()
{
    for (int i = 0; i < m_items.size(); ++i) {
        QToolButton* b = m_buttons[i];
        b->setChecked(m_items[i] == m_selected);
        if (!m_items[i]->image().isNull()) {
            b->setIcon(QIcon(m_items[i]->image()));
            b->setIconSize(QSize(26, 26));
        }
        b->setStyleSheet(QStringLiteral("QToolButton { color: #b0b0b0; border: none; font-size: 13px; padding-top: 14px; }"
                                        "QToolButton:checked { color: #ffffff; background-color: rgba(255,255,255,38);"
                                        " border-radius: 4px; font-weight: bold; }"));
        b->update();
    }
}

} // namespace kova
