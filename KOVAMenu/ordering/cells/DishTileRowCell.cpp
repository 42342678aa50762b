/*
 * Sets the look shared by dish grid rows and stores the tile size and tiles per row that fillTiles
 * uses.
 */
#include "ordering/cells/DishTileRowCell.h"

DishTileRowCell::DishTileRowCell(const QString& reuseIdentifier, QSize itemViewSize, int subViewCount, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), itemViewSize(itemViewSize), subViewCount(subViewCount)
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(QColor(0xf6, 0xf1, 0xe8));
}
