#include "ordering/cells/OrderStyle_6_Cell.h"
#include "ordering/cells/OrderStyle_6_Cell_View.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>

const QString& OrderStyle_6_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("OrderStyle_6_CellIdentifier");
    return id;
}

OrderStyle_6_Cell::OrderStyle_6_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(QColor(0xf6, 0xf1, 0xe8));
    for (int i = 0; i < 5; ++i) {
        auto* tile = new OrderStyle_6_Cell_View(contentView());
        tile->hide();
        viewArray.append(tile);
    }
}

void OrderStyle_6_Cell::refreshCellView(DBResultSet& rs)
{
    refrshViewInTherad(rs);
}

int OrderStyle_6_Cell::orderedCount(const QString& code) const
{
    KOVASystem* system = KOVASystem::shared();
    DBHelper* db = system ? system->getDataHelper() : nullptr;
    if (!db || !itemOrder)
        return 0;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT IFNULL(SUM(mQty), 0) AS iItemCount FROM KVB_SOLDItem WHERE cCode=? AND cOrderNO=?"),
                                   {code, itemOrder->OrderNO()});
    if (!rs.next())
        return 0;
    // Read as text, cut to its whole part ("1.5" -> 1).
    return int(rs.stringValue(0).toDouble());
}

void OrderStyle_6_Cell::refrshViewInTherad(DBResultSet& rs)
{
    bool more = true;
    for (int k = 0; k < viewArray.size(); ++k) {
        OrderStyle_6_Cell_View* tile = viewArray.at(k);
        tile->delegate = delegate;
        tile->row = row;
        tile->index = k + row * subViewCount;
        tile->setGeometry(margin + k * (itemViewSize.width() + margin), 0, itemViewSize.width(), itemViewSize.height());
        // Hidden unless a dish comes for it (set once, at the end, so a refilled tile does not flicker).
        if (!more || k >= subViewCount || !(more = rs.next())) {
            tile->hide();
            continue;
        }
        const OrderStyleDish dish = OrderStyleDish::read(rs);
        tile->bSelloutFlg = dish.iSelloutFlg == 1;
        tile->cItemCode = dish.cCode;
        const int count = orderedCount(dish.cCode);
        tile->myImageCount->setVisible(count != 0);
        tile->lblAddCount->setVisible(count != 0);
        tile->lblAddCount->setText(QString::number(count));
        tile->setOrdered(count != 0);
        tile->lblName->setText(dish.cName);
        tile->lblPrice->setText(dish.priceText());
        tile->flagImage->setPixmap(DishArt::flagPicture(dish.flagImageName()));
        if (dish.iSaleLimitFlg == 1) {
            tile->iLimit = dish.limit();
            tile->lblLimit->setText(QStringLiteral("限 %1").arg(dish.mCurrSaleQty));
            if (dish.mCurrSaleQtyNull)
                tile->bSelloutFlg = true;
        } else {
            tile->iLimit = -1;
            tile->lblLimit->setText(QString());
        }
        tile->refreshView(dish.cCode);
        if (tile->isHidden())
            tile->show();
    }
}
