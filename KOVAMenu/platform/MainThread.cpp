/*
 * Hands work to the main thread through the application's event queue, or to the global thread
 * pool; without an application object, main-thread work is dropped.
 */
#include "platform/MainThread.h"
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

namespace kova {

void runOnMain(std::function<void()> fn, QObject* context)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QPointer<QObject> guard(context);
    // A null guard alone could mean "no context given" or "context destroyed"; this flag tells the
    // two apart.
    const bool hadContext = context != nullptr;
    QMetaObject::invokeMethod(app, [guard, hadContext, fn = std::move(fn)] {
        if (hadContext && !guard)
            return;
        fn();
    }, Qt::QueuedConnection);
}

bool isMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runInBackground(std::function<void()> fn)
{
    QThreadPool::globalInstance()->start(std::move(fn));
}

} // namespace kova
