#pragma once

// The guest screens that other subsystems open by name.
namespace CustomerScreens {
// Registers "Customer_Main" (and the other guest screens) with the launcher's screen factory.
void registerScreens();
}
