/*
 * Lays a 50-pixel class row over ClassRowCell: the selection mark fills all but the bottom pixel,
 * and the name's transparent background lets it show through.
 */
#include "ordering/cells/Server_AddOrder_SmallClassCell.h"
#include <QLabel>

Server_AddOrder_SmallClassCell::Server_AddOrder_SmallClassCell(const QString& reuseIdentifier, QWidget* parent)
    : ClassRowCell(reuseIdentifier, kHeight, 216, parent)
{
    imgSelected->setGeometry(0, 0, 216, kHeight - 1);
    imgSelected->setStyleSheet(QStringLiteral("background: #f3dcc0; border-left: 6px solid #c0392b;"));
    lblName->setGeometry(30, 0, 180, kHeight);
    lblName->setStyleSheet(QStringLiteral("color: #3b2f25; font-size: 17px; background: transparent;"));
}
