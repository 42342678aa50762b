/*
 * Maps screen names to functions that build them, in one table shared by the whole process. Makers
 * must be registered before make() is called for their name; an unknown name or a maker answering
 * nullptr is logged and gives nullptr.
 */
#include "ui/base/LauncherScreenFactory.h"
#include "platform/Log.h"
#include "platform/ViewController.h"
#include <QHash>

namespace {
QHash<QString, LauncherScreenFactory::Maker>& makers()
{
    // Built on first use, so it exists even when a maker is registered during static
    // initialisation.
    static QHash<QString, LauncherScreenFactory::Maker> table;
    return table;
}
} // namespace

void LauncherScreenFactory::registerScreen(const QString& name, Maker maker)
{
    if (!maker) {
        unregisterScreen(name);
        return;
    }
    makers().insert(name, std::move(maker));
}

void LauncherScreenFactory::unregisterScreen(const QString& name) { makers().remove(name); }

bool LauncherScreenFactory::isRegistered(const QString& name) { return makers().contains(name); }

QStringList LauncherScreenFactory::registeredNames()
{
    QStringList names = makers().keys();
    // QHash keys come in no fixed order.
    names.sort();
    return names;
}

kova::ViewController* LauncherScreenFactory::make(const QString& name, const LauncherScreenRequest& request)
{
    const auto it = makers().constFind(name);
    if (it == makers().constEnd()) {
        kova::log(QStringLiteral("screen %1 is not available").arg(name));
        return nullptr;
    }
    // A copy: the maker may register or remove makers while it runs.
    const Maker maker = it.value();
    kova::ViewController* vc = maker(request);
    if (!vc)
        kova::log(QStringLiteral("screen %1 could not be made").arg(name));
    return vc;
}
