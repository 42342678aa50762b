/*
 * Builds the parts shared by sub-class rows: background, hairline, hidden chosen mark and name
 * label. The mark and name get no geometry here.
 */
#include "ordering/cells/ClassRowCell.h"
#include <QLabel>

const QString& ClassRowCell::reuseIdentifier()
{
    // Made once on the first call, so the returned reference stays valid.
    static const QString id = QStringLiteral("SmallClassCellIdentifier");
    return id;
}

ClassRowCell::ClassRowCell(const QString& reuseIdentifier, int height, int width, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    QWidget* c = contentView();
    imgbg = new QLabel(c);
    imgbg->setObjectName(QStringLiteral("imgbg"));
    // The last pixel line of the row: a height of 44 puts it at y = 43.
    imgbg->setGeometry(0, height - 1, width, 1);
    imgbg->setStyleSheet(QStringLiteral("background: #e4d8c4;"));
    imgSelected = new QLabel(c);
    imgSelected->setObjectName(QStringLiteral("imgSelected"));
    imgSelected->hide();
    lblName = new QLabel(c);
    lblName->setObjectName(QStringLiteral("lblName"));
}
