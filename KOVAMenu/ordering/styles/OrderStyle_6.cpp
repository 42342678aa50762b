/*
 * Fixes the grid at 5 columns of 155 x 100 tiles, 775 across, and takes its cells from the shared
 * grid code.
 */
#include "ordering/styles/OrderStyle_6.h"
#include "ordering/cells/OrderStyle_6_Cell.h"

OrderStyle_6::OrderStyle_6(QObject* parent) : OrderStyle_Grid(5, parent) {}

void OrderStyle_6::refreshColCount()
{
    m_colCount = 5;
    m_itemViewSize = QSize(155, 100);
}

kova::TableViewCell* OrderStyle_6::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    return gridCell<OrderStyle_6_Cell>(tableView, indexPath);
}
