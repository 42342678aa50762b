#include "ordering/cells/Server_AddOrder_SmallClassCell.h"
#include <QLabel>

const QString& Server_AddOrder_SmallClassCell::reuseIdentifier()
{
    static const QString id = QStringLiteral("SmallClassCellIdentifier");
    return id;
}

Server_AddOrder_SmallClassCell::Server_AddOrder_SmallClassCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    QWidget* c = contentView();
    imgbg = new QLabel(c);
    imgbg->setObjectName(QStringLiteral("imgbg"));
    imgbg->setGeometry(0, kHeight - 1, 216, 1);
    imgbg->setStyleSheet(QStringLiteral("background: #e4d8c4;"));
    imgSelected = new QLabel(c);
    imgSelected->setObjectName(QStringLiteral("imgSelected"));
    imgSelected->setGeometry(0, 0, 216, kHeight - 1);
    imgSelected->setStyleSheet(QStringLiteral("background: #f3dcc0; border-left: 6px solid #c0392b;"));
    imgSelected->hide();
    lblName = new QLabel(c);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setGeometry(30, 0, 180, kHeight);
    lblName->setStyleSheet(QStringLiteral("color: #3b2f25; font-size: 17px; background: transparent;"));
}
