/*
 * Points the inherited making-method pane at the reservation tables: storedDetails() looks up the
 * pane's own row id through rvStoredDetails().
 */
#include "reservations/panes/Server_RVAddOrder_MakeMethods.h"
#include "reservations/panes/RVPaneDetails.h"

Server_RVAddOrder_MakeMethods::Server_RVAddOrder_MakeMethods(QWidget* parent) : AddOrder_MakeMeth(parent) { setObjectName(QStringLiteral("Server_RVAddOrder_MakeMethods")); }

QList<QPair<QString, QString>> Server_RVAddOrder_MakeMethods::storedDetails(int type) const { return rvStoredDetails(db(), IRVItemID(), type); }
