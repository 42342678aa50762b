#pragma once
#include "ordering/cells/DishTileRowCell.h"

class OrderStyle_3_Cell_View;

// A row of the picture grid: four tiles made once and refilled for every row it shows.
class OrderStyle_3_Cell : public DishTileRowCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "OrderStyle_3_CellIdentifier"

    explicit OrderStyle_3_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QList<OrderStyle_3_Cell_View*> viewArray;

    void refrshViewInTherad(DBResultSet& rs) override;
};
