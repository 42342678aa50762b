#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace kova {

class PopoverController;
class ViewController;
class BarButtonItem;

class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;
    // Asked before a tap outside closes the popover.
    virtual bool popoverControllerShouldDismissPopover(PopoverController* popover) { Q_UNUSED(popover); return true; }
    // Told after the user closed the popover by a tap outside it (never for dismissal in code).
    virtual void popoverControllerDidDismissPopover(PopoverController* popover) { Q_UNUSED(popover); }
};

enum PopoverArrowDirection {
    PopoverArrowDirectionUp = 1 << 0,
    PopoverArrowDirectionDown = 1 << 1,
    PopoverArrowDirectionLeft = 1 << 2,
    PopoverArrowDirectionRight = 1 << 3,
    PopoverArrowDirectionAny = 0xf,
};

// A content screen shown in a small panel beside a rectangle of a view, over a transparent
// layer that catches taps outside the panel. Owns its content screen (deleted later, so a
// choice made inside the content may drop the popover safely).
class PopoverController : public QObject {
    Q_OBJECT
public:
    explicit PopoverController(ViewController* content, QObject* parent = nullptr);
    ~PopoverController() override;

    ViewController* contentViewController() const { return m_content; }
    void setContentViewController(ViewController* content);
    // Gives the content back to the caller (unparented; its view moves, hidden, out of the
    // panel to viewParent), for a content that its presenter keeps from one popover to the next.
    ViewController* takeContentViewController(QWidget* viewParent);
    QSize popoverContentSize() const { return m_size; }
    void setPopoverContentSize(const QSize& size, bool animated = false);
    PopoverControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PopoverControllerDelegate* delegate) { m_delegate = delegate; }

    // rect is in inView's coordinates; arrows is a mask of PopoverArrowDirection.
    void presentPopoverFromRect(const QRect& rect, QWidget* inView, int arrows, bool animated);
    void presentPopoverFromBarButtonItem(BarButtonItem* item, int arrows, bool animated);
    // Closes without telling the delegate.
    void dismissPopoverAnimated(bool animated);
    bool isPopoverVisible() const;
    // The direction the arrow points to, once shown (one PopoverArrowDirection value).
    int popoverArrowDirection() const { return m_arrow; }
    // The panel holding the content (window coordinates through its parent layer).
    QWidget* panel() const { return m_panel; }

    // A tap at a point of the window, as the outside layer receives it (tests and input).
    void tapOutside();

private:
    void place();
    void close();

    ViewController* m_content = nullptr;   // owned
    PopoverControllerDelegate* m_delegate = nullptr;
    QSize m_size;
    QPointer<QWidget> m_layer;
    QPointer<QWidget> m_panel;
    QRect m_anchor;      // window coordinates
    int m_arrows = PopoverArrowDirectionAny;
    int m_arrow = 0;
};

} // namespace kova
