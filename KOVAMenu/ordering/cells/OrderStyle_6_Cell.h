#pragma once
#include "ordering/cells/DishTileRowCell.h"

class OrderStyle_6_Cell_View;

// A row of the text grid: five tiles made once and refilled for every row it shows.
class OrderStyle_6_Cell : public DishTileRowCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "OrderStyle_6_CellIdentifier"

    explicit OrderStyle_6_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QList<OrderStyle_6_Cell_View*> viewArray;

    void refrshViewInTherad(DBResultSet& rs) override;

private:
    // Whole part of the dish's quantity in the current order.
    int orderedCount(const QString& code) const;
};
