#pragma once
#include "ordering/panes/AddOrder_MakeMeth.h"

// Making-method pane of a reservation dish row: the ordering pane over the row's stored details.
// It writes nothing: the reservation settings sheet writes the details from its choices.
class Server_RVAddOrder_MakeMethods : public AddOrder_MakeMeth {
    Q_OBJECT
public:
    explicit Server_RVAddOrder_MakeMethods(QWidget* parent = nullptr);

protected:
    QList<QPair<QString, QString>> storedDetails(int type) const override;
};
