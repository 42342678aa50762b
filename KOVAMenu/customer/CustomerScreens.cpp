#include "customer/CustomerScreens.h"
#include "customer/screens/CustomerPanelScreens.h"
#include "customer/screens/Customer_Main.h"
#include "ui/base/LauncherScreenFactory.h"

void CustomerScreens::registerScreens()
{
    LauncherScreenFactory::registerScreen(QStringLiteral("Customer_Main"), [](const LauncherScreenRequest& r) {
        return r.controllerReturnDelegate ? new Customer_Main(r.requestCode, r.controllerReturnDelegate) : new Customer_Main();
    });
    CustomerPanelScreens::registerScreens();
}
