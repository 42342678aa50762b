#pragma once
#include "ordering/panes/AddOrder_Request.h"

// Taste (iType 1) or request (iType 2) pane of a reservation dish row.
// It writes nothing: the reservation settings sheet writes the details from its choices.
class Server_RVAddOrder_Request : public AddOrder_Request {
    Q_OBJECT
public:
    explicit Server_RVAddOrder_Request(QWidget* parent = nullptr);

protected:
    QList<QPair<QString, QString>> storedDetails(int type) const override;
    bool sectionsStartOpen() const override { return false; }
};
