#pragma once

// Makes the add-dishes screen's set-meal choice ("Server_AddOrder_SelMeal") on the opener's
// order book, the opener hearing its result.
namespace SetMealScreens {
void registerScreens();
}
