/*
 * Fills one row of the picture grid from a result set. fillTiles() pairs the tiles with dishes,
 * and the callback here sets the tick, title, flag and limit mark of the tile it is given.
 */
#include "ordering/cells/OrderStyle_3_Cell.h"
#include "ordering/cells/OrderStyle_3_Cell_View.h"
#include "ordering/models/ItemOrder.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

const QString& OrderStyle_3_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("OrderStyle_3_CellIdentifier");
    return id;
}

OrderStyle_3_Cell::OrderStyle_3_Cell(const QString& reuseIdentifier, QWidget* parent)
    : DishTileRowCell(reuseIdentifier, QSize(195, 146), 4, parent), viewArray(makeTiles<OrderStyle_3_Cell_View>(4))
{
}

void OrderStyle_3_Cell::refrshViewInTherad(DBResultSet& rs)
{
    KOVASystem* system = KOVASystem::shared();
    // Rows of three tiles have their own font size setting; without a system object the size is
    // 14.
    const int fontSize = system ? (subViewCount == 3 ? system->r_Col3FontSize() : system->r_Col4FontSize()) : 14;
    fillTiles(viewArray, rs, [&](OrderStyle_3_Cell_View* tile, const OrderStyleDish& dish) {
        tile->imgSelected->setVisible(itemOrder && itemOrder->existsItemByCode(dish.cCode));
        // The three values go into one arg() call, so a "%2" inside a dish name is not replaced in
        // turn. A price of 12.5 shows as 12.50.
        tile->btnItemName->setText(QStringLiteral("%1 ￥%2/%3").arg(dish.cName, QString::number(dish.mStdPr, 'f', 2), dish.cUnitName));
        // The tile's own style sheet gives the button no font size, so it is set here, and just
        // when it differs.
        if (tile->btnItemName->font().pixelSize() != fontSize) {
            QFont f = tile->btnItemName->font();
            f.setPixelSize(fontSize);
            tile->btnItemName->setFont(f);
        }
        tile->imgFlg->setPixmap(DishArt::flagPicture(dish.flagImageName()));
        tile->lblLimit->setVisible(dish.iSaleLimitFlg == 1);
    });
}
