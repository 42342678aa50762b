#pragma once
#include "ordering/panes/AddOrder_Count.h"
#include "system/DBHelper.h"

// Count pane of a reservation dish row: quantity, given quantity and unit with its price. The
// stored numbers show as their stored text, and the quantity is saved as typed (a reservation
// has no set meals).
class Server_RVAddOrder_Count : public AddOrder_Count {
    Q_OBJECT
public:
    explicit Server_RVAddOrder_Count(QWidget* parent = nullptr);

    void refreshView() override;
    void save() override;
    // The statement that save() runs, for an owner that writes everything in one transaction;
    // empty when the row is not there.
    QList<DBStatement> saveStatements();
};
