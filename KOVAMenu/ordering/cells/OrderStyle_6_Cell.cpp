/*
 * Fills one row of the text grid and marks the dishes already in the current order. For the dish
 * given to a tile, the callback asks the database for the ordered quantity, and that one count
 * decides the badge, its number and the tint.
 */
#include "ordering/cells/OrderStyle_6_Cell.h"
#include "ordering/cells/OrderStyle_6_Cell_View.h"
#include "ordering/models/ItemOrder.h"
#include "system/KOVASystem.h"
#include <QLabel>

const QString& OrderStyle_6_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("OrderStyle_6_CellIdentifier");
    return id;
}

OrderStyle_6_Cell::OrderStyle_6_Cell(const QString& reuseIdentifier, QWidget* parent)
    : DishTileRowCell(reuseIdentifier, QSize(155, 100), 5, parent), viewArray(makeTiles<OrderStyle_6_Cell_View>(5))
{
}

int OrderStyle_6_Cell::orderedCount(const QString& code) const
{
    KOVASystem* system = KOVASystem::shared();
    DBHelper* db = system ? system->getDataHelper() : nullptr;
    // Without a database or a current order nothing counts as ordered.
    if (!db || !itemOrder)
        return 0;
    // IFNULL turns the NULL sum of a dish with no lines into 0. Lines are added up before the
    // fraction is cut, so two lines of 0.5 count as 1.
    DBResultSet rs = db->queryData(QStringLiteral("SELECT IFNULL(SUM(mQty), 0) AS iItemCount FROM KVB_SOLDItem WHERE cCode=? AND cOrderNO=?"),
                                   {code, itemOrder->OrderNO()});
    if (!rs.next())
        return 0;
    // Read as text, cut to its whole part ("1.5" -> 1).
    return int(rs.stringValue(0).toDouble());
}

void OrderStyle_6_Cell::refrshViewInTherad(DBResultSet& rs)
{
    fillTiles(viewArray, rs, [this](OrderStyle_6_Cell_View* tile, const OrderStyleDish& dish) {
        tile->cItemCode = dish.cCode;
        const int count = orderedCount(dish.cCode);
        // Tiles are reused, so the badge and tint must be set for a zero count too, or the
        // previous dish's marks would stay.
        tile->myImageCount->setVisible(count != 0);
        tile->lblAddCount->setVisible(count != 0);
        tile->lblAddCount->setText(QString::number(count));
        tile->setOrdered(count != 0);
        tile->lblName->setText(dish.cName);
        tile->lblPrice->setText(dish.priceText());
        tile->flagImage->setPixmap(DishArt::flagPicture(dish.flagImageName()));
    });
}
