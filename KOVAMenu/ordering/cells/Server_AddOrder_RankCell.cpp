/*
 * Lays out one 46-pixel row of three labels: a round badge, a name and a right-aligned count. The
 * constructor sets only geometry and style. The texts and cItemID are filled in from outside, so a
 * reused row keeps its old values until they are overwritten.
 */
#include "ordering/cells/Server_AddOrder_RankCell.h"
#include <QLabel>

const QString& Server_AddOrder_RankCell::reuseIdentifier()
{
    static const QString id = QStringLiteral("Server_AddOrder_RankCell");
    return id;
}

Server_AddOrder_RankCell::Server_AddOrder_RankCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleGray);
    setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    QWidget* c = contentView();
    lblRow = new QLabel(c);
    lblRow->setObjectName(QStringLiteral("lblRow"));
    lblRow->setGeometry(8, 9, 28, 28);
    lblRow->setAlignment(Qt::AlignCenter);
    // A radius of 14 is half of the 28-pixel side, which turns the square label into a circle.
    lblRow->setStyleSheet(QStringLiteral("color: white; background: #c0392b; border-radius: 14px; font-size: 14px; font-weight: bold;"));
    lblName = new QLabel(c);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setGeometry(44, 0, 110, kHeight);
    lblName->setStyleSheet(QStringLiteral("color: #2b211a; font-size: 16px; background: transparent;"));
    lblCount = new QLabel(c);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setGeometry(150, 0, 52, kHeight);
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCount->setStyleSheet(QStringLiteral("color: #8a7b69; font-size: 14px; background: transparent;"));
}
