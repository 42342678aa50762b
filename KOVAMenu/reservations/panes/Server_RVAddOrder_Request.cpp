/*
 * Supplies the inherited request pane with reservation details; the type argument passes straight
 * through, so one class serves both lists.
 */
#include "reservations/panes/Server_RVAddOrder_Request.h"
#include "reservations/panes/RVPaneDetails.h"

Server_RVAddOrder_Request::Server_RVAddOrder_Request(QWidget* parent) : AddOrder_Request(parent) { setObjectName(QStringLiteral("Server_RVAddOrder_Request")); }

QList<QPair<QString, QString>> Server_RVAddOrder_Request::storedDetails(int type) const { return rvStoredDetails(db(), IRVItemID(), type); }
