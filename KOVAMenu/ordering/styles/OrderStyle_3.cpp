/*
 * Sizes the picture grid from the system's column setting and leaves cell making to the shared
 * grid code.
 */
#include "ordering/styles/OrderStyle_3.h"
#include "ordering/cells/OrderStyle_3_Cell.h"
#include "system/KOVASystem.h"

OrderStyle_3::OrderStyle_3(QObject* parent) : OrderStyle_Grid(4, parent) {}

void OrderStyle_3::refreshColCount()
{
    m_colCount = kvSystem() ? kvSystem()->r_ColCount() : 4;
    // Both layouts are 780 across: 4 x 195 or 3 x 260.
    m_itemViewSize = m_colCount == 4 ? QSize(195, 146) : QSize(260, 195);
}

kova::TableViewCell* OrderStyle_3::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    return gridCell<OrderStyle_3_Cell>(tableView, indexPath);
}
