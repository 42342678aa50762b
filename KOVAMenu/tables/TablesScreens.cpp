#include "tables/TablesScreens.h"
#include "tables/screens/ServerMainViewController.h"
#include "ui/base/LauncherScreenFactory.h"

namespace TablesScreens {

void registerScreens()
{
    // Made plainly: the main screen reports to nobody.
    LauncherScreenFactory::registerScreen(QStringLiteral("ServerMainViewController"),
                                          [](const LauncherScreenRequest&) { return new ServerMainViewController(); });
}

} // namespace TablesScreens
