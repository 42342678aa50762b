/*
 * Builds a 65-pixel class row on top of ClassRowCell, with the name on the left and a count badge
 * on the right. The row starts in the unchosen look; later setChosen calls restyle the name alone.
 */
#include "ordering/cells/Server_AddOrder_Pad_SmallClassCell.h"
#include "ordering/styles/OrderStyleDish.h"
#include <QLabel>

Server_AddOrder_Pad_SmallClassCell::Server_AddOrder_Pad_SmallClassCell(const QString& reuseIdentifier, QWidget* parent)
    : ClassRowCell(reuseIdentifier, kHeight, 210, parent)
{
    QWidget* c = contentView();
    lblName->setGeometry(18, 0, 140, kHeight);
    imgCount = new QLabel(c);
    imgCount->setObjectName(QStringLiteral("imgCount"));
    imgCount->setGeometry(164, (kHeight - 32) / 2, 32, 32);
    imgCount->setPixmap(DishArt::countBadge());
    lblCount = new QLabel(c);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    // Same rectangle as the badge, (65 - 32) / 2 = 16 from the top; created after it, so the
    // number is drawn over the picture.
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
