/*
 * Ties screen names to small factory functions in LauncherScreenFactory, so that a screen can be
 * opened by its name alone. Each function makes a new screen for a request and returns the bare
 * pointer, with no parent given here. Three table dialogs take the request code and the return
 * delegate out of the request; the other screens ignore it.
 */
#include "tables/TablesScreens.h"
#include "tables/screens/DFullRemark.h"
#include "tables/screens/ServerMainViewController.h"
#include "tables/screens/Server_Bill.h"
#include "tables/screens/Server_Change_PeopQty.h"
#include "tables/screens/Server_Change_Table.h"
#include "tables/screens/Server_TransAccounts.h"
#include "tables/screens/Server_Cancel_Order.h"
#include "tables/screens/Server_Main.h"
#include "tables/screens/Server_RushUp_Food.h"
#include "ui/base/LauncherScreenFactory.h"

namespace TablesScreens {

// Has to run before one of these names is requested. The names are plain texts the compiler cannot
// check, so a renamed screen needs the same change wherever it is opened.
void registerScreens()
{
    // Made plainly: the main screen reports to nobody.
    LauncherScreenFactory::registerScreen(QStringLiteral("ServerMainViewController"),
                                          [](const LauncherScreenRequest&) { return new ServerMainViewController(); });
    // The table dialogs report to the opener's delegate with its request code.
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_Change_Table"), [](const LauncherScreenRequest& r) {
        return new Server_Change_Table(r.requestCode, r.controllerReturnDelegate);
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_TransAccounts"), [](const LauncherScreenRequest& r) {
        return new Server_TransAccounts(r.requestCode, r.controllerReturnDelegate);
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_Change_PeopQty"), [](const LauncherScreenRequest& r) {
        return new Server_Change_PeopQty(r.requestCode, r.controllerReturnDelegate);
    });
    // The request is dropped here, so an opener that passes a delegate hears nothing through it.
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_Bill"), [](const LauncherScreenRequest&) { return new Server_Bill(); });
    // The template menu's waiter panel.
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_Main"), [](const LauncherScreenRequest&) { return new Server_Main(); });
    // The bill-line screens act on the current table and report to nobody.
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_Cancel_Order"),
                                          [](const LauncherScreenRequest&) { return new Server_Cancel_Order(); });
    // One class serves two names. The kind is captured by value because the function outlives the
    // loop variable, and the name comes from the same kind, so the two cannot drift apart.
    for (const Server_RushUp_Food::Kind kind : {Server_RushUp_Food::RushFood, Server_RushUp_Food::UpFood})
        LauncherScreenFactory::registerScreen(Server_RushUp_Food::screenName(kind),
                                              [kind](const LauncherScreenRequest&) { return new Server_RushUp_Food(kind); });
}

} // namespace TablesScreens
