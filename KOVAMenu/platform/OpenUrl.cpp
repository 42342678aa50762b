/*
 * Passes valid addresses to the installed hook, or else to the desktop's handler.
 */
#include "platform/OpenUrl.h"
#include "platform/Log.h"
#include <QDesktopServices>

namespace kova {
namespace {
// A function-local static is constructed on first use, whatever the start-up order.
OpenUrlHook& hook()
{
    static OpenUrlHook h;
    return h;
}
} // namespace

bool openUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (hook())
        return hook()(url);
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        log(QStringLiteral("no handler for %1").arg(url.toString()));
    return opened;
}

void setOpenUrlHook(OpenUrlHook h) { hook() = std::move(h); }

} // namespace kova
