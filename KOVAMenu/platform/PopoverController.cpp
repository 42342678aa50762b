/*
 * Shows a content screen in a panel beside an anchor rectangle. Presenting stores the anchor and
 * the allowed arrows, puts the layer on the window, moves the content's view into the panel and
 * calls place(), which works out all geometry from that stored state; a later change of size or
 * content reruns it while the popover is visible. A press outside the panel goes through
 * tapOutside(), which asks the delegate, closes and then reports, while dismissal in code goes
 * straight to close(). Closing keeps the layer and panel for the next presentation, and the
 * destructor disposes of them.
 */
#include "platform/PopoverController.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/NavigationBar.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kova {
namespace {

// Depth of the arrow and also half the width of its base. The panel is this much larger than the
// content on the arrow's side.
constexpr int kArrow = 12;

// Transparent layer over the window; a press outside the panel is a tap outside.
class OutsideLayer : public QWidget {
public:
    OutsideLayer(PopoverController* owner) : m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QWidget* panel = m_owner ? m_owner->panel() : nullptr;
        // The panel is a child of the layer, so its geometry and the event position share
        // coordinates. The test is needed because a press that the panel's widgets leave unhandled
        // propagates up to the layer.
        if (panel && panel->geometry().contains(event->position().toPoint()))
            return;
        if (m_owner)
            m_owner->tapOutside();   // may delete the popover; touch nothing afterwards
    }

private:
    // Turns null when the controller is destroyed. The layer is deleted later than its controller,
    // so it can still receive a press in between.
    QPointer<PopoverController> m_owner;
};

class Panel : public QWidget {
public:
    int arrow = 0;
    QPoint tip;   // in panel coordinates
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2b, 0x2f, 0x36));
        p.setPen(Qt::NoPen);
        // The body leaves a strip free on the arrow's side, where the triangle is drawn.
        QRect body = rect().adjusted(arrow == PopoverArrowDirectionLeft ? kArrow : 0,
                                     arrow == PopoverArrowDirectionUp ? kArrow : 0,
                                     arrow == PopoverArrowDirectionRight ? -kArrow : 0,
                                     arrow == PopoverArrowDirectionDown ? -kArrow : 0);
        p.drawRoundedRect(body, 8, 8);
        QPolygon tri;
        // The tip touches the panel's edge and the base lies on the body. For an up arrow with its
        // tip at (100, 0), the base runs from (88, 12) to (112, 12).
        switch (arrow) {
        case PopoverArrowDirectionUp: tri << tip << tip + QPoint(-kArrow, kArrow) << tip + QPoint(kArrow, kArrow); break;
        case PopoverArrowDirectionDown: tri << tip << tip + QPoint(-kArrow, -kArrow) << tip + QPoint(kArrow, -kArrow); break;
        case PopoverArrowDirectionLeft: tri << tip << tip + QPoint(kArrow, -kArrow) << tip + QPoint(kArrow, kArrow); break;
        case PopoverArrowDirectionRight: tri << tip << tip + QPoint(-kArrow, -kArrow) << tip + QPoint(-kArrow, kArrow); break;
        default: break;
        }
        if (!tri.isEmpty())
            p.drawPolygon(tri);
    }
};

} // namespace

PopoverController::PopoverController(ViewController* content, QObject* parent) : QObject(parent)
{
    setContentViewController(content);
}

PopoverController::~PopoverController()
{
    // Uses deleteLater() because the destructor can run inside the layer's own mouse handler, when
    // a delegate drops the popover after a tap outside. The panel goes with the layer as its
    // child.
    if (m_layer) {
        if (Window* w = Window::current())
            w->removeLayer(m_layer);
        m_layer->hide();
        m_layer->deleteLater();
    }
    if (m_content) {
        m_content->m_popover = nullptr;
        m_content->deleteLater();
    }
}

void PopoverController::setContentViewController(ViewController* content)
{
    // Without this check, setting the same content again would schedule it for deletion while
    // still in use.
    if (content == m_content)
        return;
    if (m_content) {
        m_content->m_popover = nullptr;
        if (m_content->isViewLoaded())
            m_content->view()->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        // The popover deletes the content itself, so no QObject parent may own it as well.
        content->setParent(nullptr);
        content->m_popover = this;
        // The content's preferred size counts only while no usable size is set; a replacement
        // content therefore inherits the size already in force.
        if (m_size.isEmpty())
            m_size = content->contentSizeForViewInPopover();
    }
    if (isPopoverVisible())
        place();
}

ViewController* PopoverController::takeContentViewController(QWidget* viewParent)
{
    ViewController* content = m_content;
    // Forgetting the content here keeps the destructor from deleting it. Its view has to leave the
    // panel too, or it would be destroyed together with the layer.
    m_content = nullptr;
    if (content) {
        content->m_popover = nullptr;
        if (content->isViewLoaded()) {
            content->view()->hide();
            content->view()->setParent(viewParent);
        }
    }
    return content;
}

void PopoverController::setPopoverContentSize(const QSize& size, bool animated)
{
    Q_UNUSED(animated);
    m_size = size;
    if (isPopoverVisible())
        place();
}

// Asks relative to the parent, so the popover counts as visible even while the window itself is
// not on screen.
bool PopoverController::isPopoverVisible() const { return m_layer && m_layer->isVisibleTo(m_layer->parentWidget()); }

void PopoverController::presentPopoverFromRect(const QRect& rect, QWidget* inView, int arrows, bool animated)
{
    Window* window = Window::shared();
    // Without a view, the rectangle is taken as window coordinates already.
    m_anchor = inView ? QRect(inView->mapTo(window, rect.topLeft()), rect.size()) : rect;
    m_arrows = arrows ? arrows : PopoverArrowDirectionAny;
    if (!m_layer) {
        auto* layer = new OutsideLayer(this);
        layer->setObjectName("popoverLayer");
        auto* panel = new Panel();
        panel->setObjectName("popover");
        panel->setParent(layer);
        m_layer = layer;
        m_panel = panel;
    }
    // Must come before place(), which measures the layer's rectangle.
    window->addLayer(m_layer, m_content);
    if (m_content) {
        QWidget* v = m_content->view();
        // Moving a widget to a new parent hides it, hence the show() that follows.
        v->setParent(m_panel);
        v->show();
    }
    place();
    m_panel->show();
    if (m_content)
        m_content->beginAppearance(true, animated);
    // Guarded pointers, because the panel or the content may be gone when the animation callbacks
    // run.
    QPointer<QWidget> panel(m_panel);
    QPointer<ViewController> content(m_content);
    QGraphicsOpacityEffect* effect = nullptr;
    if (animated && !Clock::manual()) {
        effect = new QGraphicsOpacityEffect(m_panel);
        effect->setOpacity(0);
        m_panel->setGraphicsEffect(effect);
    }
    animate(m_panel, 200, animated,
            [panel, effect](qreal t) {
                if (panel && effect)
                    effect->setOpacity(t);
            },
            [panel, content, animated] {
                if (panel)
                    panel->setGraphicsEffect(nullptr);
                if (content)
                    content->endAppearance(true, animated);
            });
}

void PopoverController::presentPopoverFromBarButtonItem(BarButtonItem* item, int arrows, bool animated)
{
    Window* window = Window::shared();
    // Fallback anchor when no visible bar holds the item: the top right corner, for example x from
    // 964 to 1023 in a window 1024 wide.
    QRect anchor(window->width() - 60, 0, 60, NavigationBar::kHeight);
    for (NavigationBar* bar : window->findChildren<NavigationBar*>()) {
        NavigationItem* top = bar->topItem();
        if (!top || !bar->isVisibleTo(window))
            continue;
        const char* name = top->leftBarButtonItem() == item ? "leftBarButton"
                         : top->rightBarButtonItem() == item ? "rightBarButton" : nullptr;
        if (!name)
            continue;
        if (auto* b = bar->findChild<QPushButton*>(name)) {
            QWidget* w = item->customView() ? item->customView() : b;
            anchor = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
            break;
        }
    }
    presentPopoverFromRect(anchor, nullptr, arrows, animated);
}

void PopoverController::place()
{
    if (!m_panel || !m_layer)
        return;
    auto* panel = static_cast<Panel*>(m_panel.data());
    // Keeps a margin of 4 pixels to the edges of the layer.
    const QRect bounds = m_layer->rect().adjusted(4, 4, -4, -4);
    const QSize s = m_size.isEmpty() ? QSize(320, 480) : m_size;
    // Try the allowed directions in the usual order; the arrow points at the anchor.
    const QList<int> order = {PopoverArrowDirectionUp, PopoverArrowDirectionDown, PopoverArrowDirectionLeft, PopoverArrowDirectionRight};
    QRect best;
    int chosen = 0;
    // The first allowed direction is kept as a fallback and the first one that fits wins. With a
    // 1024 x 768 layer, a 320 x 480 size and an anchor at (500, 600) of 40 x 40, up would end at
    // 1131, beyond 763, but down starts at 600 - 480 - 12 = 108 and is chosen.
    for (int dir : order) {
        if (!(m_arrows & dir))
            continue;
        QRect r;
        const QPoint c = m_anchor.center();
        switch (dir) {
        case PopoverArrowDirectionUp: r = QRect(c.x() - s.width() / 2, m_anchor.bottom() + 1, s.width(), s.height() + kArrow); break;
        case PopoverArrowDirectionDown: r = QRect(c.x() - s.width() / 2, m_anchor.top() - s.height() - kArrow, s.width(), s.height() + kArrow); break;
        case PopoverArrowDirectionLeft: r = QRect(m_anchor.right() + 1, c.y() - s.height() / 2, s.width() + kArrow, s.height()); break;
        case PopoverArrowDirectionRight: r = QRect(m_anchor.left() - s.width() - kArrow, c.y() - s.height() / 2, s.width() + kArrow, s.height()); break;
        }
        // Only the axis the arrow points along is tested here; an overrun to the side is cured by
        // sliding.
        const bool fitsMain = (dir == PopoverArrowDirectionUp) ? r.bottom() <= bounds.bottom()
                            : (dir == PopoverArrowDirectionDown) ? r.top() >= bounds.top()
                            : (dir == PopoverArrowDirectionLeft) ? r.right() <= bounds.right()
                                                                 : r.left() >= bounds.left();
        if (!chosen || fitsMain) {
            best = r;
            chosen = dir;
            if (fitsMain)
                break;
        }
    }
    // Slide along the side so it stays inside the window.
    if (best.right() > bounds.right())
        best.moveRight(bounds.right());
    // Left and top are corrected after right and bottom, so a panel larger than the bounds keeps
    // its top left corner in view.
    if (best.left() < bounds.left())
        best.moveLeft(bounds.left());
    if (best.bottom() > bounds.bottom())
        best.moveBottom(bounds.bottom());
    if (best.top() < bounds.top())
        best.moveTop(bounds.top());
    m_arrow = chosen;
    panel->arrow = chosen;
    // The anchor's centre in panel coordinates, taken after the slide so that the tip still
    // follows the anchor. It is held 12 pixels off the ends: at a width of 320, a centre at 315
    // puts the tip at 308.
    const QPoint c = m_anchor.center() - best.topLeft();
    switch (chosen) {
    case PopoverArrowDirectionUp: panel->tip = QPoint(qBound(kArrow, c.x(), best.width() - kArrow), 0); break;
    case PopoverArrowDirectionDown: panel->tip = QPoint(qBound(kArrow, c.x(), best.width() - kArrow), best.height()); break;
    case PopoverArrowDirectionLeft: panel->tip = QPoint(0, qBound(kArrow, c.y(), best.height() - kArrow)); break;
    default: panel->tip = QPoint(best.width(), qBound(kArrow, c.y(), best.height() - kArrow)); break;
    }
    panel->setGeometry(best);
    if (m_content && m_content->isViewLoaded()) {
        QRect inner(QPoint(0, 0), s);
        inner.moveTopLeft(QPoint(chosen == PopoverArrowDirectionLeft ? kArrow : 0, chosen == PopoverArrowDirectionUp ? kArrow : 0));
        // One pixel of the body stays visible around the content, so a 320 x 480 size gives the
        // view 318 x 478.
        m_content->view()->setGeometry(inner.adjusted(1, 1, -1, -1));
    }
    // Arrow and tip may change while the geometry stays the same, which alone would cause no
    // repaint.
    panel->update();
}

void PopoverController::close()
{
    if (!m_layer)
        return;
    if (m_content)
        m_content->beginAppearance(false, false);
    m_layer->hide();
    if (Window* w = Window::current())
        w->removeLayer(m_layer);
    if (m_content)
        m_content->endAppearance(false, false);
}

void PopoverController::dismissPopoverAnimated(bool animated)
{
    Q_UNUSED(animated);
    close();
}

void PopoverController::tapOutside()
{
    // A tap that arrives once the popover is hidden must not ask or tell the delegate again.
    if (!isPopoverVisible())
        return;
    if (m_delegate && !m_delegate->popoverControllerShouldDismissPopover(this))
        return;
    // Closes before reporting, so the delegate already finds the popover hidden.
    close();
    if (m_delegate)
        m_delegate->popoverControllerDidDismissPopover(this);   // may delete this
}

} // namespace kova
