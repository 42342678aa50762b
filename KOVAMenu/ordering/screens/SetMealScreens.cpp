/*
 * Registers, under one name, a builder that turns a map of inputs into a full-screen set-meal
 * choice bound to its opener's order book.
 */
#include "ordering/screens/SetMealScreens.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"

namespace SetMealScreens {

void registerScreens()
{
    // Inputs: "requestCode", "cSetMealCode", "bModify", "iSOLDID".
    Server_AddOrder::registerChild(QStringLiteral("Server_AddOrder_SelMeal"),
                                   [](Server_AddOrder& opener, const QVariantMap& inputs) -> kova::ViewController* {
        auto* choice = new Server_AddOrder_SelMeal(inputs.value(QStringLiteral("requestCode"), int(Server_AddOrder::ReqSelMeal)).toInt(),
                                                   &opener);
        // A missing code arrives as an empty string.
        choice->setCSetMealCode(inputs.value(QStringLiteral("cSetMealCode")).toString());
        choice->setBModify(inputs.value(QStringLiteral("bModify"), false).toBool());
        // A missing iSOLDID becomes -1, while a present value that is no number becomes 0, as
        // QVariant::toInt() gives on failure.
        choice->setISOLDID(inputs.value(QStringLiteral("iSOLDID"), -1).toInt());
        choice->setItemOrder(opener.itemOrder());
        choice->setModalPresentationStyle(kova::ViewController::FullScreen);
        return choice;
    });
}

} // namespace SetMealScreens
