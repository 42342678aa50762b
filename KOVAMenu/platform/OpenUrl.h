#pragma once
#include <QUrl>
#include <functional>

namespace kova {

// Hands an address to the system's handler for its scheme (browser, installer, ...).
// Nothing is fetched or run by the terminal itself.
bool openUrl(const QUrl& url);

// Tests (and the demo) replace the system handler: the hook gets the address instead and its
// answer is openUrl's result. An empty function restores the system handler.
using OpenUrlHook = std::function<bool(const QUrl&)>;
void setOpenUrlHook(OpenUrlHook hook);

} // namespace kova
