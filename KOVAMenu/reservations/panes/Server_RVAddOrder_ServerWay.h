#pragma once
#include "ordering/panes/AddOrder_Serveway.h"

// Serve-way pane of a reservation dish row; its switch applies the choice to every dish of the reservation.
// It writes nothing: the reservation settings sheet writes the details from its choices.
class Server_RVAddOrder_ServerWay : public AddOrder_Serveway {
    Q_OBJECT
public:
    explicit Server_RVAddOrder_ServerWay(QWidget* parent = nullptr);

protected:
    QList<QPair<QString, QString>> storedDetails(int type) const override;
};
