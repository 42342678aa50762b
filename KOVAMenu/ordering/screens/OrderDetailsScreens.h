#pragma once

// Makers of the order details screen: by name for the launcher and as the add-dishes screen's child.
namespace OrderDetailsScreens {
void registerScreens();
}
