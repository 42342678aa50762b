/*
 * Supplies the inherited serve-way pane with the details stored for its own reservation row, read
 * afresh on each storedDetails() call.
 */
#include "reservations/panes/Server_RVAddOrder_ServerWay.h"
#include "reservations/panes/RVPaneDetails.h"

Server_RVAddOrder_ServerWay::Server_RVAddOrder_ServerWay(QWidget* parent) : AddOrder_Serveway(parent) { setObjectName(QStringLiteral("Server_RVAddOrder_ServerWay")); }

QList<QPair<QString, QString>> Server_RVAddOrder_ServerWay::storedDetails(int type) const { return rvStoredDetails(db(), IRVItemID(), type); }
