#pragma once
#include "platform/TableView.h"
#include <QList>
#include <QSize>

class DBResultSet;
class ItemOrder;
class OrderStyle_6_Cell_View;
class OrderStyleDelegate;

// A row of the text grid: five tiles made once and refilled for every row it shows.
class OrderStyle_6_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "OrderStyle_6_CellIdentifier"

    explicit OrderStyle_6_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QList<OrderStyle_6_Cell_View*> viewArray;
    int margin = 5;
    OrderStyleDelegate* delegate = nullptr;
    ItemOrder* itemOrder = nullptr;
    QSize itemViewSize = QSize(155, 100);
    int subViewCount = 5;
    kova::IndexPath indexPath;
    int row = 0;

    void refreshCellView(DBResultSet& rs);
    void refrshViewInTherad(DBResultSet& rs);

private:
    // Whole part of the dish's quantity in the current order.
    int orderedCount(const QString& code) const;
};
