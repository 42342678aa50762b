/*
 * Shows the title and buttons of one navigation item at a time. Changes travel upwards: a bar
 * button emits changed(), its navigation item passes that on, and the bar rebuilds all it shows in
 * refresh(), which ends with a new layout. Taps travel the other way, from the push button to the
 * bar button item's trigger(). The back button has no item and only emits backTapped().
 */
#include "platform/NavigationBar.h"
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace kova {

BarButtonItem::BarButtonItem(const QString& title, Style style, QObject* parent)
    : QObject(parent), m_title(title), m_style(style)
{
}

void BarButtonItem::setTitle(const QString& title)
{
    m_title = title;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::setCustomView(QWidget* view)
{
    m_customView = view;
    emit changed();
}

NavigationItem::NavigationItem(const QString& title, QObject* parent) : QObject(parent), m_title(title) {}

void NavigationItem::setTitle(const QString& title)
{
    m_title = title;
    emit changed();
}

// Takes ownership and forwards the button's changes. The unique connection keeps an item that is
// set twice, or on both sides, from announcing each change twice.
void NavigationItem::adopt(BarButtonItem* item)
{
    if (!item)
        return;
    item->setParent(this);
    connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item)
{
    // The replaced button is deleted unless it is the same one or still serves the other side.
    // deleteLater() matters because the replacement may happen inside that button's own
    // triggered() handler.
    if (m_left && m_left != item && m_left != m_right)
        m_left->deleteLater();
    m_left = item;
    adopt(item);
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item)
{
    if (m_right && m_right != item && m_right != m_left)
        m_right->deleteLater();
    m_right = item;
    adopt(item);
    emit changed();
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    m_title = new QLabel(this);
    m_title->setObjectName("navigationTitle");
    m_title->setAlignment(Qt::AlignCenter);
    QFont f = m_title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_title->setFont(f);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_left = new QPushButton(this);
    m_left->setObjectName("leftBarButton");
    m_right = new QPushButton(this);
    m_right->setObjectName("rightBarButton");
    m_back = new QPushButton(this);
    m_back->setObjectName("backButton");
    for (QPushButton* b : {m_left, m_right, m_back}) {
        b->setFlat(true);
        b->hide();
        b->setCursor(Qt::PointingHandCursor);
    }
    // The item is looked up at the time of the click, so setItem() need not reconnect the buttons.
    connect(m_left, &QPushButton::clicked, this, [this] {
        if (m_item && m_item->leftBarButtonItem())
            m_item->leftBarButtonItem()->trigger();
    });
    connect(m_right, &QPushButton::clicked, this, [this] {
        if (m_item && m_item->rightBarButtonItem())
            m_item->rightBarButtonItem()->trigger();
    });
    connect(m_back, &QPushButton::clicked, this, &NavigationBar::backTapped);
    setMinimumHeight(kHeight);
    m_ownItem = new NavigationItem(QString(), this);
    setItem(m_ownItem);
}

NavigationBar::~NavigationBar() = default;

void NavigationBar::setItem(NavigationItem* item)
{
    // Without this, changes to the item shown before would still refresh the bar. On the first
    // call the connection is empty and nothing happens.
    disconnect(m_itemConn);
    m_item = item;
    if (item)
        m_itemConn = connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    refresh();
}

void NavigationBar::setBackButton(const QString& title, bool shown)
{
    m_backTitle = title;
    m_backShown = shown;
    refresh();
}

void NavigationBar::placeButton(QPushButton* button, BarButtonItem* item)
{
    // A custom view takes the place of the plain button, which then stays hidden.
    button->setVisible(item && !item->customView());
    if (!item)
        return;
    button->setText(item->title());
    button->setEnabled(item->isEnabled());
    // Starts from the bar's own font each time, so the bold of a Done item does not stick when
    // another item follows.
    QFont f = font();
    f.setBold(item->style() == BarButtonItem::Done);
    button->setFont(f);
}

void NavigationBar::refresh()
{
    NavigationItem* item = m_item;
    m_title->setText(item ? item->title() : QString());
    BarButtonItem* left = item ? item->leftBarButtonItem() : nullptr;
    BarButtonItem* right = item ? item->rightBarButtonItem() : nullptr;
    placeButton(m_left, left);
    placeButton(m_right, right);
    // The old custom views are hidden before the new ones are shown, so a view that is in both
    // sets ends up visible.
    for (auto* custom : {&m_leftCustom, &m_rightCustom}) {
        if (*custom)
            (*custom)->hide();
    }
    m_leftCustom = left ? left->customView() : nullptr;
    m_rightCustom = right ? right->customView() : nullptr;
    for (QWidget* custom : {m_leftCustom.data(), m_rightCustom.data()}) {
        if (custom) {
            // setParent() takes the view into this bar, and a widget given a new parent is hidden
            // until show() is called.
            custom->setParent(this);
            custom->show();
        }
    }
    // A left button takes the back button's place, as both stand at the same left edge.
    const bool back = m_backShown && !left && !(item && item->hidesBackButton());
    m_back->setText(QStringLiteral("< ") + (m_backTitle.isEmpty() ? tr("Back") : m_backTitle));
    m_back->setVisible(back);
    relayout();
}

void NavigationBar::relayout()
{
    const int h = height();
    const int margin = 8;
    auto place = [&](QWidget* w, bool leftSide) {
        // isVisibleTo() asks whether the widget would show with the bar, so the layout is also
        // right before the bar itself is on screen.
        if (!w || !w->isVisibleTo(this))
            return 0;
        QSize s = w->sizeHint();
        s.setWidth(qMax(s.width(), 60));
        // Heights run from 30 up to the bar's height less 8: in a 44-pixel bar a hint of 24
        // becomes 30 and a hint of 50 becomes 36.
        s.setHeight(qMin(h - 8, qMax(30, s.height())));
        const int x = leftSide ? margin : width() - margin - s.width();
        w->setGeometry(x, (h - s.height()) / 2, s.width(), s.height());
        return s.width() + margin;
    };
    int leftWidth = 0;
    leftWidth = qMax(leftWidth, place(m_left, true));
    leftWidth = qMax(leftWidth, place(m_back, true));
    leftWidth = qMax(leftWidth, place(m_leftCustom, true));
    int rightWidth = qMax(place(m_right, false), place(m_rightCustom, false));
    // The wider side is reserved on both sides, which keeps the title centred in the bar. With one
    // 60-pixel button in a 320-pixel bar, place() returns 68, side is 76 and the title gets 168. A
    // bar too narrow for that gives the title width 0.
    const int side = qMax(leftWidth, rightWidth) + margin;
    m_title->setGeometry(side, 0, qMax(0, width() - 2 * side), h);
}

void NavigationBar::resizeEvent(QResizeEvent*) { relayout(); }

void NavigationBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xf7, 0xf7, 0xf7));
    g.setColorAt(1, QColor(0xdc, 0xdc, 0xdc));
    p.fillRect(rect(), g);
    p.setPen(QColor(0xa0, 0xa0, 0xa0));
    // The last pixel row is height() - 1; one lower would fall outside the widget.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace kova
