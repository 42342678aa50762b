#include "ordering/cells/Server_AddOrder_Pad_SmallClassCell.h"
#include "ordering/styles/OrderStyleDish.h"
#include <QLabel>

const QString& Server_AddOrder_Pad_SmallClassCell::reuseIdentifier()
{
    static const QString id = QStringLiteral("SmallClassCellIdentifier");
    return id;
}

Server_AddOrder_Pad_SmallClassCell::Server_AddOrder_Pad_SmallClassCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    QWidget* c = contentView();
    imgbg = new QLabel(c);
    imgbg->setObjectName(QStringLiteral("imgbg"));
    imgbg->setGeometry(0, kHeight - 1, 210, 1);
    imgbg->setStyleSheet(QStringLiteral("background: #e4d8c4;"));
    imgSelected = new QLabel(c);
    imgSelected->setObjectName(QStringLiteral("imgSelected"));
    imgSelected->hide();
    lblName = new QLabel(c);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setGeometry(18, 0, 140, kHeight);
    imgCount = new QLabel(c);
    imgCount->setObjectName(QStringLiteral("imgCount"));
    imgCount->setGeometry(164, (kHeight - 32) / 2, 32, 32);
    imgCount->setPixmap(DishArt::countBadge());
    lblCount = new QLabel(c);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setGeometry(164, (kHeight - 32) / 2, 32, 32);
    lblCount->setAlignment(Qt::AlignCenter);
    lblCount->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: bold; background: transparent;"));
    setChosen(false);
}

void Server_AddOrder_Pad_SmallClassCell::setChosen(bool chosen)
{
    lblName->setStyleSheet(chosen ? QStringLiteral("color: rgb(128,0,0); font-size: 18px; font-weight: bold;")
                                  : QStringLiteral("color: #404040; font-size: 18px;"));
}
