/*
 * Names the controller in both constructors and accepts every orientation; the second constructor
 * also passes the request code and the return delegate on to the base class.
 */
#include "ordering/screens/Server_MyOrder_Setting.h"

Server_MyOrder_Setting::Server_MyOrder_Setting(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_MyOrder_Setting"));
}

Server_MyOrder_Setting::Server_MyOrder_Setting(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("Server_MyOrder_Setting"));
}

bool Server_MyOrder_Setting::shouldAutorotateToInterfaceOrientation(int) const { return true; }
