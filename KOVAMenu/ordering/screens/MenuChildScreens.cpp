#include "ordering/screens/MenuChildScreens.h"
#include "ordering/screens/ItemBigPic.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_NewTempItem.h"
#include "ui/base/LauncherScreenFactory.h"

namespace MenuChildScreens {

void registerScreens()
{
    // Inputs: "requestCode" (103). The opener presents it as a form sheet and reloads its dishes on result 1.
    Server_AddOrder::registerChild(QStringLiteral("Server_NewTempItem"),
                                   [](Server_AddOrder& opener, const QVariantMap& inputs) -> kova::ViewController* {
        return new Server_NewTempItem(inputs.value(QStringLiteral("requestCode"), int(Server_AddOrder::ReqNewTempItem)).toInt(),
                                      &opener);
    });
    // Inputs: "requestCode" (1), "cWhere", "cOrderBy", "index". The list is read here, before it is shown.
    Server_AddOrder::registerChild(QStringLiteral("ItemBigPic"),
                                   [](Server_AddOrder& opener, const QVariantMap& inputs) -> kova::ViewController* {
        auto* pictures = new ItemBigPic(inputs.value(QStringLiteral("requestCode"), int(Server_AddOrder::ReqItemBigPic)).toInt(),
                                        &opener);
        pictures->setKvSystem(opener.kvSystem());
        pictures->cWhere() = inputs.value(QStringLiteral("cWhere")).toString();
        pictures->cOrderBy() = inputs.value(QStringLiteral("cOrderBy")).toString();
        pictures->initView(inputs.value(QStringLiteral("index")).toInt());
        return pictures;
    });
    // The function lists open it without a result delegate (a delegate given is told).
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_NewTempItem"), [](const LauncherScreenRequest& r) {
        return r.controllerReturnDelegate ? new Server_NewTempItem(r.requestCode, r.controllerReturnDelegate) : new Server_NewTempItem();
    });
}

} // namespace MenuChildScreens
