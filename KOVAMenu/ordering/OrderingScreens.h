#pragma once

// The ordering subsystem's screens opened by name through LauncherScreenFactory:
//   "Server_AddOrder"  input "mode" (int): 0 server ordering, 1 custom (guest) ordering
class OrderingScreens {
public:
    // Call once at start-up; calling again is harmless.
    static void registerScreens();
};
