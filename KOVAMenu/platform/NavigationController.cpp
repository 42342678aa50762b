/*
 * Keeps a stack of screens and slides between them inside one content area below a bar. Push, pop
 * and replace change m_stack first and then call showTop(), which reads the new top from the
 * stack, updates the bar, runs the begin and end appearance calls and moves both views. Before the
 * view is loaded the bar and content area do not exist, so only the stack changes; loadView()
 * later builds them and attaches whichever screen is then on top.
 */
#include "platform/NavigationController.h"
#include "platform/Animation.h"
#include "platform/NavigationBar.h"
#include <QEvent>
#include <QResizeEvent>

namespace kova {
namespace {
// A child of the widget it watches, so it is deleted with it; returning false lets the widget
// still handle the event.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QWidget* w, std::function<void()> fn) : QObject(w), m_fn(std::move(fn)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            m_fn();
        return false;
    }

private:
    std::function<void()> m_fn;
};
} // namespace

NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent)
{
    if (root)
        pushViewController(root, false);
}

NavigationController::~NavigationController()
{
    // Works on a copy with m_stack already empty, so code that runs while a screen is deleted
    // finds no dying entries there.
    const QList<ViewController*> stack = m_stack;
    m_stack.clear();
    for (ViewController* vc : stack) {
        vc->m_parent = nullptr;
        delete vc;
    }
}

void NavigationController::loadView()
{
    auto* v = new QWidget();
    v->setObjectName("NavigationController");
    v->setAutoFillBackground(true);
    m_bar = new NavigationBar(v);
    m_content = new QWidget(v);
    m_content->setObjectName("navigationContent");
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewControllerAnimated(true); });
    new ResizeWatcher(v, [this] { relayout(); });
    // Must come before relayout(), which returns at once until the view counts as loaded.
    setView(v);
    if (ViewController* top = topViewController()) {
        QWidget* cv = top->view();
        cv->setParent(m_content);
        cv->show();
    }
    relayout();
    refreshBar();
}

NavigationBar* NavigationController::navigationBar()
{
    // Called for its side effect: loadView() creates m_bar, which is null before that.
    view();
    return m_bar;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_barHidden = hidden;
    relayout();
}

void NavigationController::relayout()
{
    if (!isViewLoaded())
        return;
    QWidget* v = view();
    const int barH = m_barHidden ? 0 : NavigationBar::kHeight;
    m_bar->setVisible(!m_barHidden);
    m_bar->setGeometry(0, 0, v->width(), barH);
    m_content->setGeometry(0, barH, v->width(), qMax(0, v->height() - barH));
    // isViewLoaded() is tested first so that a resize does not create views for screens that were
    // never shown.
    for (ViewController* vc : m_stack)
        if (vc->isViewLoaded() && vc->view()->parentWidget() == m_content)
            vc->view()->setGeometry(m_content->rect());
}

void NavigationController::refreshBar()
{
    if (!m_bar)
        return;
    ViewController* top = topViewController();
    m_bar->setItem(top ? top->navigationItem() : nullptr);
    QString backTitle;
    if (m_stack.size() > 1) {
        // The back button names the screen it leads to, so its text comes from the one below the
        // top.
        ViewController* below = m_stack[m_stack.size() - 2];
        NavigationItem* item = below->navigationItem();
        backTitle = item->backTitle().isEmpty() ? item->title() : item->backTitle();
    }
    m_bar->setBackButton(backTitle, m_stack.size() > 1);
}

ViewController* NavigationController::visibleViewController() const
{
    if (ViewController* p = presentedViewController())
        return p;
    return topViewController();
}

// from is the former top and may be null. push sets the slide direction; when it is false, from is
// deleted once the transition ends.
void NavigationController::showTop(ViewController* from, bool push, bool animated)
{
    ViewController* to = topViewController();
    refreshBar();
    if (!isViewLoaded()) {
        return;
    }
    const bool visible = isAppeared() || m_appearing;
    QWidget* tv = to ? to->view() : nullptr;
    if (tv) {
        tv->setParent(m_content);
        tv->setGeometry(m_content->rect());
    }
    if (visible) {
        if (from)
            from->beginAppearance(false, animated);
        if (to)
            to->beginAppearance(true, animated);
    }
    if (tv)
        tv->show();
    // The transition can outlive either screen or the content area, so its callbacks hold guarded
    // pointers and test them before use.
    QPointer<ViewController> fromGuard(from);
    QPointer<ViewController> toGuard(to);
    QPointer<QWidget> content(m_content);
    const int w = m_content->width();
    auto finish = [fromGuard, toGuard, visible, animated, push, content] {
        if (fromGuard && fromGuard->isViewLoaded())
            fromGuard->view()->hide();
        if (toGuard && toGuard->isViewLoaded() && content)
            toGuard->view()->move(0, 0);
        if (visible) {
            if (fromGuard)
                fromGuard->endAppearance(false, animated);
            if (toGuard)
                toGuard->endAppearance(true, animated);
        }
        if (!push && fromGuard)
            fromGuard->deleteLater();
    };
    // With w = 320, a push at t = 0.25 puts the new view at x = 240 and the old one at -80; a pop
    // mirrors the signs. Sliding needs both screens, so the first push is not animated.
    animate(m_content, kTransitionMs, animated && from && to,
            [fromGuard, toGuard, w, push](qreal t) {
                const int dir = push ? 1 : -1;
                if (toGuard && toGuard->isViewLoaded())
                    toGuard->view()->move(int(dir * w * (1.0 - t)), 0);
                if (fromGuard && fromGuard->isViewLoaded())
                    fromGuard->view()->move(int(-dir * w * t), 0);
            },
            finish);
}

void NavigationController::pushViewController(ViewController* vc, bool animated)
{
    if (!vc || m_stack.contains(vc))
        return;
    ViewController* from = topViewController();
    // Drops any QObject parent, so that no other object deletes a screen the stack owns.
    vc->setParent(nullptr);
    vc->m_parent = this;
    m_stack.append(vc);
    showTop(from, true, animated);
}

ViewController* NavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() <= 1)
        return nullptr;
    ViewController* from = m_stack.takeLast();
    showTop(from, false, animated);
    from->m_parent = nullptr;
    // Without a loaded view showTop() returns before it sets up the step that deletes the popped
    // screen, so that is done here.
    if (!isViewLoaded())
        from->deleteLater();
    return from;
}

void NavigationController::popToRootViewControllerAnimated(bool animated)
{
    // Takes out the screens between root and top first, so one transition leads straight to the
    // root: [R, A, B, C] loses B, then A, and [R, C] is popped once.
    while (m_stack.size() > 2) {
        ViewController* vc = m_stack.takeAt(m_stack.size() - 2);
        if (vc->isViewLoaded())
            vc->view()->hide();
        vc->m_parent = nullptr;
        vc->deleteLater();
    }
    popViewControllerAnimated(animated);
}

void NavigationController::setViewControllers(const QList<ViewController*>& list, bool animated)
{
    ViewController* from = topViewController();
    for (ViewController* old : m_stack) {
        // The current top is spared even when the new list lacks it, because showTop() still needs
        // it as the outgoing screen.
        if (!list.contains(old) && old != from) {
            old->m_parent = nullptr;
            old->deleteLater();
        }
    }
    m_stack.clear();
    for (ViewController* vc : list) {
        vc->setParent(nullptr);
        vc->m_parent = this;
        m_stack.append(vc);
    }
    if (from && !m_stack.contains(from)) {
        showTop(from, false, animated);
        from->m_parent = nullptr;
    } else if (from != topViewController()) {
        showTop(from, true, animated);
    } else {
        // The top is the same, but the screens below it may differ, which changes the back button.
        refreshBar();
    }
}

bool NavigationController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    ViewController* top = topViewController();
    return top ? top->shouldAutorotateToInterfaceOrientation(orientation)
               : ViewController::shouldAutorotateToInterfaceOrientation(orientation);
}

// This and the next three overrides pass the stack's own appearance on to the top screen;
// showTop() reports changes of the top in between.
void NavigationController::viewWillAppear(bool animated)
{
    if (ViewController* top = topViewController())
        top->beginAppearance(true, animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    if (ViewController* top = topViewController())
        top->endAppearance(true, animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (ViewController* top = topViewController())
        top->beginAppearance(false, animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    if (ViewController* top = topViewController())
        top->endAppearance(false, animated);
}

} // namespace kova
