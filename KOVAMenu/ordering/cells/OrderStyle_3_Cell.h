#pragma once
#include "platform/TableView.h"
#include <QList>
#include <QSize>

class DBResultSet;
class ItemOrder;
class OrderStyle_3_Cell_View;
class OrderStyleDelegate;

// A row of the picture grid: four tiles made once and refilled for every row it shows.
class OrderStyle_3_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "OrderStyle_3_CellIdentifier"

    explicit OrderStyle_3_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QList<OrderStyle_3_Cell_View*> viewArray;
    int margin = 5;
    OrderStyleDelegate* delegate = nullptr;
    ItemOrder* itemOrder = nullptr;
    QSize itemViewSize = QSize(195, 146);
    int subViewCount = 4;
    kova::IndexPath indexPath;
    int row = 0;

    // Fills the tiles from the row's result set (one dish per tile, the rest hidden).
    void refreshCellView(DBResultSet& rs);
    void refrshViewInTherad(DBResultSet& rs);
};
