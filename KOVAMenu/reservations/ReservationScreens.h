#pragma once

// The online reservation screens that other subsystems open by name.
namespace ReservationScreens {
// Registers "Server_RVItem" with the launcher's screen factory and the reservation
// screen's own children.
void registerScreens();
}
