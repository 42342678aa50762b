#pragma once

// The screens of the table operations that other subsystems open by name.
namespace TablesScreens {
// Registers "ServerMainViewController" with the launcher's screen factory.
void registerScreens();
}
