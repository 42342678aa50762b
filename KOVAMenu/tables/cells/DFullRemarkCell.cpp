/*
 * Prepares a remark row: only the pixel size of the label's font is changed, so its family stays.
 */
#include "tables/cells/DFullRemarkCell.h"
#include <QLabel>

DFullRemarkCell::DFullRemarkCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    QFont f = textLabel()->font();
    f.setPixelSize(17);
    textLabel()->setFont(f);
}
