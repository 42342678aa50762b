/*
 * Runs a screen's life: making its view on first use, pairing its appear and disappear calls, and
 * showing other screens over it. Presentations hang on the outermost container found by host(),
 * linked upwards through m_presented and back through m_presenting. presentViewController() puts
 * the new view in a window layer, with beginAppearance() before the transition and endAppearance()
 * after it; dismissPresented() does the reverse and then deletes the screen. The presenter's
 * m_presented changes before the transition starts, so a query during the animation already sees
 * the new state.
 */
#include "platform/ViewController.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>

namespace kova {
namespace {

// The dimmed backdrop behind a form sheet; swallows taps so nothing below reacts.
class Backdrop : public QWidget {
public:
    explicit Backdrop(bool dim) : m_dim(dim) { setAttribute(Qt::WA_NoMousePropagation); }
    qreal dimLevel = 1.0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_dim)
            return;
        QPainter p(this);
        // dimLevel scales the alpha: 1.0 gives 110 of 255, and 0.5 gives 55.
        p.fillRect(rect(), QColor(0, 0, 0, int(110 * dimLevel)));
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

private:
    bool m_dim;
};

// Keeps the screen's view filling its container when the container is resized.
class FillFilter : public QObject {
public:
    FillFilter(QWidget* container, QPointer<QWidget> view) : QObject(container), m_view(view) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_view && m_view->parentWidget() == watched)
            m_view->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QPointer<QWidget> m_view;
};

void runTransition(QWidget* layer, ViewController::ModalTransitionStyle style, bool in, bool animated,
                   std::function<void()> done)
{
    QPointer<QWidget> guard(layer);
    // Without a layer or an animation the end state is set at once and done() runs before this
    // returns, so the callers' clean-up does not depend on there being a layer.
    if (!animated || !layer) {
        if (layer && !in)
            layer->hide();
        if (done)
            done();
        return;
    }
    if (style == ViewController::CoverVertical) {
        const int h = layer->parentWidget() ? layer->parentWidget()->height() : layer->height();
        animate(layer, kTransitionMs, true,
                [guard, h, in](qreal t) {
                    // With h at 400 and t at 0.25, an entering layer sits at 300 and a leaving one
                    // at 100.
                    if (guard)
                        guard->move(0, int(h * (in ? 1.0 - t : t)));
                },
                [guard, in, done] {
                    if (guard) {
                        guard->move(0, 0);
                        if (!in)
                            guard->hide();
                    }
                    if (done)
                        done();
                });
        return;
    }
    // Styles other than CoverVertical all fade. The layer owns the effect, so guard stands for
    // both in the callbacks.
    auto* effect = new QGraphicsOpacityEffect(layer);
    effect->setOpacity(in ? 0.0 : 1.0);
    layer->setGraphicsEffect(effect);
    animate(layer, kTransitionMs, true,
            [guard, effect, in](qreal t) {
                if (guard)
                    effect->setOpacity(in ? t : 1.0 - t);
            },
            [guard, in, done] {
                if (guard) {
                    guard->setGraphicsEffect(nullptr);
                    if (!in)
                        guard->hide();
                }
                if (done)
                    done();
            });
}

} // namespace

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController()
{
    destroyPresentedChain();
    // Only a link that still points here is cleared, since the presenter may have put up another
    // screen while this one was being dismissed.
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    if (Window* w = Window::current(); w && w->rootViewController() == this)
        w->m_root = nullptr;
    delete m_view.data();
    if (m_layer) {
        if (Window* w = Window::current())
            w->removeLayer(m_layer);
        delete m_layer.data();
    }
}

void ViewController::destroyPresentedChain()
{
    if (ViewController* p = m_presented) {
        // Both links are cut first, so the destructor of p does not reach back into this object;
        // it then destroys the screens above p in the same way.
        m_presented = nullptr;
        p->m_presenting = nullptr;
        delete p;
    }
}

QWidget* ViewController::view()
{
    if (!m_view && !m_loading) {
        // While this is set, a view() call from inside loadView() returns the view as it stands,
        // possibly null, instead of loading again.
        m_loading = true;
        loadView();
        if (!m_view)
            setView(new QWidget());
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto* v = new QWidget();
    v->setObjectName(metaObject()->className());
    v->setAutoFillBackground(true);
    // Runs before setView(), so view() still returns null inside setupLayout(); layouts must use
    // the widget they are given.
    setupLayout(v);
    setView(v);
}

void ViewController::setView(QWidget* view)
{
    if (m_view == view)
        return;
    QWidget* parent = m_view ? m_view->parentWidget() : nullptr;
    const QRect geometry = m_view ? m_view->geometry() : QRect();
    // The old view is deleted with its children before the new one takes its place, so the new one
    // must not be among them.
    delete m_view.data();
    m_view = view;
    if (view && parent) {
        view->setParent(parent);
        view->setGeometry(geometry);
        view->show();
    }
}

QWidget* ViewController::superview() const { return m_view ? m_view->parentWidget() : nullptr; }

void ViewController::setTitle(const QString& title)
{
    m_title = title;
    navigationItem()->setTitle(title);
}

NavigationItem* ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(m_title, this);
    return m_navigationItem;
}

NavigationController* ViewController::navigationController() const
{
    // Starts at the parent, so a navigation screen does not find itself, and the nearest one wins.
    for (ViewController* p = m_parent; p; p = p->m_parent)
        if (auto* nav = qobject_cast<NavigationController*>(p))
            return nav;
    return nullptr;
}

bool ViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == InterfaceOrientationPortrait;
}

ViewController* ViewController::host()
{
    ViewController* h = this;
    while (h->m_parent)
        h = h->m_parent;
    return h;
}

const ViewController* ViewController::host() const
{
    const ViewController* h = this;
    while (h->m_parent)
        h = h->m_parent;
    return h;
}

ViewController* ViewController::presentingViewController() const { return host()->m_presenting; }
ViewController* ViewController::presentedViewController() const { return host()->m_presented; }
QWidget* ViewController::presentationContainer() const { return host()->m_container; }

void ViewController::beginAppearance(bool appearing, bool animated)
{
    // Skipped only when the screen has settled in the asked state. A screen still on its way in
    // has m_appearing true and m_appeared false, so a call to hide it goes through.
    if (appearing == m_appearing && (appearing == m_appeared))
        return;
    m_appearing = appearing;
    if (appearing) {
        view();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
}

void ViewController::endAppearance(bool appearing, bool animated)
{
    // Compared with m_appeared alone: a screen told to leave before it had fully appeared gets no
    // viewDidDisappear().
    if (appearing == m_appeared)
        return;
    m_appeared = appearing;
    m_appearing = appearing;
    if (appearing)
        viewDidAppear(animated);
    else
        viewDidDisappear(animated);
}

void ViewController::presentViewController(ViewController* vc, bool animated, std::function<void()> completion)
{
    if (!vc)
        return;
    // A refused call neither takes ownership of vc nor runs completion.
    if (vc->m_presenting || vc->m_parent || vc == host()) {
        log(QString("%1 is already on screen; not presented again").arg(vc->metaObject()->className()));
        return;
    }
    ViewController* presenter = host();
    // New screens stack on the top-most one: if A shows B and A is asked to show C, the presenter
    // of C is B.
    while (presenter->m_presented && !presenter->m_presented->m_beingDismissed)
        presenter = presenter->m_presented;
    if (presenter != host())
        log(QString("%1 already presents a screen; %2 goes on top").arg(host()->metaObject()->className(), vc->metaObject()->className()));
    Window* window = Window::shared();

    // The presentation owns vc from here; a leftover QObject parent would delete it along with
    // itself.
    vc->setParent(nullptr);
    presenter->m_presented = vc;
    vc->m_presenting = presenter;
    vc->m_beingDismissed = false;

    const bool sheet = vc->m_presentationStyle == FormSheet || vc->m_presentationStyle == PageSheet;
    auto* layer = new Backdrop(sheet);
    layer->setObjectName("presentationLayer");
    QWidget* container = sheet ? new QWidget(layer) : static_cast<QWidget*>(layer);
    if (sheet) {
        container->setObjectName("formSheet");
        container->setAutoFillBackground(true);
        const int w = vc->m_presentationStyle == PageSheet ? 768 : kFormSheetWidth;
        const int h = vc->m_presentationStyle == PageSheet ? Window::kHeight : kFormSheetHeight;
        // A page sheet has the full window height, so its top is (kHeight - kHeight) / 2 = 0; a
        // form sheet of 540 by 620 is centred both ways.
        container->setGeometry((Window::kWidth - w) / 2, (Window::kHeight - h) / 2, w, h);
    }
    // Set before view() is asked for, so viewDidLoad() can already use presentationContainer().
    vc->m_layer = layer;
    vc->m_container = container;

    QWidget* v = vc->view();
    v->setParent(container);
    v->setGeometry(sheet ? container->rect() : window->rect());
    container->installEventFilter(new FillFilter(container, v));
    // Changing a widget's parent hides it, so it has to be shown again.
    v->show();
    window->addLayer(layer, vc);

    // A sheet leaves its presenter in sight, so the presenter is told to disappear only for the
    // other styles.
    const bool coversPresenter = !sheet;
    vc->beginAppearance(true, animated);
    if (coversPresenter)
        presenter->beginAppearance(false, animated);
    QPointer<ViewController> guardVc(vc);
    QPointer<ViewController> guardPresenter(presenter);
    runTransition(layer, vc->m_transitionStyle, true, animated,
                  [guardVc, guardPresenter, coversPresenter, animated, completion] {
                      if (guardVc)
                          guardVc->endAppearance(true, animated);
                      if (coversPresenter && guardPresenter)
                          guardPresenter->endAppearance(false, animated);
                      if (completion)
                          completion();
                  });
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    ViewController* h = host();
    if (h->m_presented) {
        h->dismissPresented(animated, std::move(completion));
        return;
    }
    if (h->m_presenting) {
        h->m_presenting->dismissPresented(animated, std::move(completion));
        return;
    }
    log(QString("%1: nothing to dismiss").arg(metaObject()->className()));
    // Having nothing to dismiss still counts as finished, so a caller waiting on completion goes
    // on.
    if (completion)
        completion();
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion)
{
    ViewController* target = m_presented;
    if (!target)
        return;
    // The chain from the screen asked to go up to the top-most one.
    QList<ViewController*> chain;
    for (ViewController* c = target; c; c = c->m_presented)
        chain.append(c);
    // Only this link is cut. Those between the removed screens stay, because deleting target
    // destroys the rest through them.
    m_presented = nullptr;
    bool reveals = false;
    for (ViewController* c : chain) {
        c->m_beingDismissed = true;
        // One full-screen member is enough. If A shows a sheet B and B shows a full-screen C, A
        // never disappeared, and beginAppearance() returns early for it.
        if (c->m_presentationStyle != FormSheet && c->m_presentationStyle != PageSheet)
            reveals = true;
    }
    for (int i = chain.size() - 1; i >= 0; --i)
        chain[i]->beginAppearance(false, animated);
    if (reveals)
        beginAppearance(true, animated);
    // Layers above the one asked go at once; the asked one runs its transition.
    for (int i = 1; i < chain.size(); ++i)
        if (chain[i]->m_layer)
            chain[i]->m_layer->hide();

    // Guarded, since appearance calls and completion may delete screens before the callback is
    // through.
    QList<QPointer<ViewController>> guarded;
    for (ViewController* c : chain)
        guarded.append(QPointer<ViewController>(c));
    QPointer<ViewController> self(this);
    runTransition(target->m_layer, target->m_transitionStyle, false, animated,
                  [guarded, self, reveals, animated, completion] {
                      for (int i = guarded.size() - 1; i >= 0; --i)
                          if (guarded[i])
                              guarded[i]->endAppearance(false, animated);
                      if (reveals && self)
                          self->endAppearance(true, animated);
                      if (completion)
                          completion();
                      // Only the asked one is deleted: it owns the ones above it.
                      if (!guarded.isEmpty() && guarded.first()) {
                          ViewController* t = guarded.first();
                          // Cut so that the destructor leaves the presenter alone. deleteLater()
                          // lets code of the dismissed screen that is still running return first.
                          t->m_presenting = nullptr;
                          t->deleteLater();
                      }
                  });
}

} // namespace kova
