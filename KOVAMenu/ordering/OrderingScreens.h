#pragma once

// The ordering subsystem's screens opened by name through LauncherScreenFactory:
//   "Server_AddOrder"  input "mode" (int): 1 waiter, 2 guest (default 1)
class OrderingScreens {
public:
    // Call once at start-up; calling again is harmless.
    static void registerScreens();
};
