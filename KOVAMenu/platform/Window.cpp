/*
 * Keeps a list of the living windows, newest last, from which current() and shared() pick, and
 * manages what is stacked inside each window. The root controller's view lies at the bottom;
 * layers are raised above it in the order they were added, with the flagged ones last. Layers are
 * held through guarded pointers, so a deleted widget or owner is skipped by the lookups, and
 * entries of deleted widgets go at the next removeLayer().
 */
#include "platform/Window.h"
#include "platform/ViewController.h"
#include <QApplication>
#include <QFontDatabase>
#include <QPainter>

namespace kova {
namespace {
QList<QPointer<Window>>& windows()
{
    static QList<QPointer<Window>> list;
    return list;
}
} // namespace

Window::Window(QWidget* parent) : QWidget(parent)
{
    installDefaultFont();
    setObjectName("window");
    setFixedSize(kWidth, kHeight);
    setWindowTitle("KOVAMenu");
    windows().append(QPointer<Window>(this));
}

Window::~Window()
{
    windows().removeAll(QPointer<Window>(this));
    windows().removeAll(QPointer<Window>());
    // setRootViewController() leaves the controller without a parent, so no one else deletes it
    // with the window.
    delete m_root;
    m_root = nullptr;
}

Window* Window::current()
{
    auto& list = windows();
    list.removeAll(QPointer<Window>());
    return list.isEmpty() ? nullptr : list.last().data();
}

Window* Window::shared()
{
    if (Window* w = current())
        return w;
    // Made when nobody made one; it goes with the application.
    static QPointer<Window> made;
    static bool cleanupAdded = false;
    // The routine is registered once but reads the pointer when the application ends, so it
    // deletes whichever window was made last, or nothing if that one is already gone.
    if (!cleanupAdded) {
        cleanupAdded = true;
        qAddPostRoutine([] { delete made.data(); });
    }
    made = new Window();
    return made.data();
}

void Window::installDefaultFont()
{
    static bool done = false;
    // Without an application the flag stays unset, so a later call can still do the work.
    if (done || !qApp)
        return;
    done = true;
    const QStringList wanted = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Droid Sans Fallback"};
    const QStringList families = QFontDatabase::families();
    for (const QString& name : wanted) {
        if (families.contains(name)) {
            QFont f = QApplication::font();
            QStringList fam = {name};
            f.setFamilies(fam);
            QApplication::setFont(f);
            return;
        }
    }
    // Try the usual file when fontconfig did not list it.
    const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    if (id >= 0) {
        const QStringList fam = QFontDatabase::applicationFontFamilies(id);
        if (!fam.isEmpty()) {
            QFont f = QApplication::font();
            f.setFamilies({fam.first()});
            QApplication::setFont(f);
        }
    }
}

void Window::setRootViewController(ViewController* vc)
{
    if (vc == m_root)
        return;
    ViewController* old = m_root;
    // Set before the old root gets its appearance calls, so code run by them already finds the new
    // root.
    m_root = vc;
    if (old) {
        old->beginAppearance(false, false);
        if (old->isViewLoaded())
            old->view()->hide();
        old->endAppearance(false, false);
        // Deferred, because the swap may have been started from code of the old screen that is
        // still running.
        old->deleteLater();
    }
    if (vc) {
        vc->setParent(nullptr);
        QWidget* v = vc->view();
        v->setParent(this);
        v->setGeometry(rect());
        vc->beginAppearance(true, false);
        v->show();
        // Layers that are already open stay above the new root.
        v->lower();
        vc->endAppearance(true, false);
    }
}

ViewController* Window::topViewController() const
{
    // Searches from the newest layer down and passes over those without an owner. isVisibleTo()
    // ignores whether the window itself is shown, so the answer also holds before the window
    // appears.
    for (int i = m_layers.size() - 1; i >= 0; --i) {
        const Layer& l = m_layers[i];
        if (l.widget && l.owner && l.widget->isVisibleTo(const_cast<Window*>(this)))
            return l.owner;
    }
    return m_root;
}

QWidget* Window::topLayerWidget() const
{
    for (int i = m_layers.size() - 1; i >= 0; --i) {
        const Layer& l = m_layers[i];
        if (l.widget && l.owner && l.widget->isVisibleTo(const_cast<Window*>(this)))
            return l.widget;
    }
    // Asks isViewLoaded() first, so a mere query does not call view() on an unloaded root.
    return m_root && m_root->isViewLoaded() ? m_root->view() : nullptr;
}

void Window::addLayer(QWidget* layer, ViewController* owner, bool onTop)
{
    // Adding a layer again moves it to the newest place instead of listing it twice.
    removeLayer(layer);
    layer->setParent(this);
    layer->setGeometry(rect());
    m_layers.append(Layer{layer, owner, onTop});
    layer->show();
    restack();
}

// Only forgets the layer; the widget is neither hidden nor deleted and stays a child of the
// window.
void Window::removeLayer(QWidget* layer)
{
    m_layers.removeIf([layer](const Layer& l) { return l.widget.isNull() || l.widget.data() == layer; });
}

void Window::restack()
{
    // Two passes keep flagged layers above later plain ones: A, B (on top), C end up as A, C, B.
    for (const Layer& l : m_layers)
        if (l.widget && !l.onTop)
            l.widget->raise();
    for (const Layer& l : m_layers)
        if (l.widget && l.onTop)
            l.widget->raise();
}

void Window::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void Window::resizeEvent(QResizeEvent*)
{
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
}

} // namespace kova
