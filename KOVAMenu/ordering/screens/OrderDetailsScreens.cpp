/*
 * Connects the order details screen to its neighbours by handing over three makers: a named one
 * for the launcher, a child maker for the add-dishes screen, and one with which the details screen
 * builds its submit dialog. Control then passes along that chain, each screen made with its opener
 * as the receiver of its result.
 */
#include "ordering/screens/OrderDetailsScreens.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_Add_Order_Details.h"
#include "ordering/screens/Server_Add_Order_Submit.h"
#include "ui/base/LauncherScreenFactory.h"

namespace OrderDetailsScreens {

void registerScreens()
{
    // "mode": 1 waiter, 2 guest. Made without a result delegate it reports to nobody.
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_Add_Order_Details"), [](const LauncherScreenRequest& r) {
        auto* vc = r.controllerReturnDelegate ? new Server_Add_Order_Details(r.requestCode, r.controllerReturnDelegate)
                                              : new Server_Add_Order_Details();
        // A launcher request without a mode opens the screen as guest.
        vc->setMode(r.inputs.value(QStringLiteral("mode"), 2).toInt());
        vc->setOrderNO(r.inputs.value(QStringLiteral("OrderNO")).toString());
        return vc;
    });
    Server_AddOrder::registerChild(QStringLiteral("Server_Add_Order_Details"), [](Server_AddOrder& opener, const QVariantMap& inputs) -> kova::ViewController* {
        auto* vc = new Server_Add_Order_Details(inputs.value(QStringLiteral("requestCode"), int(Server_AddOrder::ReqOrderDetails)).toInt(), &opener);
        // Without a mode of its own the child takes the opener's, so both screens agree.
        vc->setMode(inputs.value(QStringLiteral("mode"), opener.mode()).toInt());
        vc->setOrderNO(inputs.value(QStringLiteral("OrderNO")).toString());
        return vc;
    });
    Server_Add_Order_Details::registerSubmit([](Server_Add_Order_Details& opener) -> kova::ViewController* {
        auto* submit = new Server_Add_Order_Submit(Server_Add_Order_Details::ReqSubmit, &opener);
        submit->setItemOrder(opener.itemOrder());
        return submit;
    });
}

} // namespace OrderDetailsScreens
