#include "ordering/OrderingScreens.h"
#include "ui/base/LauncherScreenFactory.h"

void OrderingScreens::registerScreens()
{
}
