/*
 * Ties screen names to functions that make the guest screens, so that a caller needs the name and
 * not the class. CustomerPanelScreens adds its own screens at the end.
 */
#include "customer/CustomerScreens.h"
#include "customer/screens/CustomerPanelScreens.h"
#include "customer/screens/Customer_Main.h"
#include "customer/screens/Customer_SystemStyle.h"
#include "customer/screens/Customer_Template_Auto.h"
#include "ui/base/LauncherScreenFactory.h"

void CustomerScreens::registerScreens()
{
    // A request with a return delegate hands it to the screen together with the request code;
    // without one the code is dropped and the plain constructor is used. The function captures
    // nothing, so it can be called at any later time.
    LauncherScreenFactory::registerScreen(QStringLiteral("Customer_Main"), [](const LauncherScreenRequest& r) {
        return r.controllerReturnDelegate ? new Customer_Main(r.requestCode, r.controllerReturnDelegate) : new Customer_Main();
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Customer_Template_Auto"), [](const LauncherScreenRequest& r) {
        return r.controllerReturnDelegate ? new Customer_Template_Auto(r.requestCode, r.controllerReturnDelegate)
                                          : new Customer_Template_Auto();
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Customer_SystemStyle"), [](const LauncherScreenRequest& r) {
        return r.controllerReturnDelegate ? new Customer_SystemStyle(r.requestCode, r.controllerReturnDelegate)
                                          : new Customer_SystemStyle();
    });
    CustomerPanelScreens::registerScreens();
}
