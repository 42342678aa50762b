#pragma once

// Makes the add-dishes screen's dish settings sheet ("AddOrder_Info") and quick count popup
// ("Server_Change_Count") on the opener's order book.
namespace DishSettingsScreens {
void registerScreens();
}
