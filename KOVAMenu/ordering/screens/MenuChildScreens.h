#pragma once

// Makes the add-dishes screen's temporary dish ("Server_NewTempItem") and zoomable pictures
// ("ItemBigPic"); the temporary dish is also opened by name from the waiter's function lists.
namespace MenuChildScreens {
void registerScreens();
}
