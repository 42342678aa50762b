/*
 * Registers the ordering screens with the launcher factory by name. Two are registered here as
 * functions that build a new screen from each request; the others are left to the registration
 * functions of four screen groups.
 */
#include "ordering/OrderingScreens.h"
#include "ordering/screens/DishSettingsScreens.h"
#include "ordering/screens/MenuChildScreens.h"
#include "ordering/screens/OrderDetailsScreens.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_MyOrder.h"
#include "ordering/screens/SetMealScreens.h"
#include "ui/base/LauncherScreenFactory.h"

void OrderingScreens::registerScreens()
{
    // "mode": 1 waiter (no result reporting), 2 guest (reports to the opener).
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_AddOrder"), [](const LauncherScreenRequest& r) {
        // A request without "mode" gets 1; a value that cannot be converted to a number gives 0.
        const int mode = r.inputs.value(QStringLiteral("mode"), 1).toInt();
        // The delegate alone picks the constructor, not the mode: mode 2 without a delegate still
        // builds a screen with no one to report to.
        auto* vc = r.controllerReturnDelegate ? new Server_AddOrder(r.requestCode, r.controllerReturnDelegate)
                                              : new Server_AddOrder();
        vc->setMode(mode);
        return vc;
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_MyOrder"), [](const LauncherScreenRequest& r) {
        return r.controllerReturnDelegate ? new Server_MyOrder(r.requestCode, r.controllerReturnDelegate) : new Server_MyOrder();
    });
    DishSettingsScreens::registerScreens();
    SetMealScreens::registerScreens();
    MenuChildScreens::registerScreens();
    OrderDetailsScreens::registerScreens();
}
