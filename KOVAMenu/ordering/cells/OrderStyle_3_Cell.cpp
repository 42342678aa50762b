#include "ordering/cells/OrderStyle_3_Cell.h"
#include "ordering/cells/OrderStyle_3_Cell_View.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

const QString& OrderStyle_3_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("OrderStyle_3_CellIdentifier");
    return id;
}

OrderStyle_3_Cell::OrderStyle_3_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(QColor(0xf6, 0xf1, 0xe8));
    for (int i = 0; i < 4; ++i) {
        auto* tile = new OrderStyle_3_Cell_View(contentView());
        tile->hide();
        viewArray.append(tile);
    }
}

void OrderStyle_3_Cell::refreshCellView(DBResultSet& rs)
{
    refrshViewInTherad(rs);
}

void OrderStyle_3_Cell::refrshViewInTherad(DBResultSet& rs)
{
    KOVASystem* system = KOVASystem::shared();
    const int fontSize = system ? (subViewCount == 3 ? system->r_Col3FontSize() : system->r_Col4FontSize()) : 14;
    bool more = true;
    for (int k = 0; k < viewArray.size(); ++k) {
        OrderStyle_3_Cell_View* tile = viewArray.at(k);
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
        tile->imgSelected->setVisible(itemOrder && itemOrder->existsItemByCode(dish.cCode));
        tile->btnItemName->setText(QStringLiteral("%1 ￥%2/%3").arg(dish.cName, QString::number(dish.mStdPr, 'f', 2), dish.cUnitName));
        if (tile->btnItemName->font().pixelSize() != fontSize) {
            QFont f = tile->btnItemName->font();
            f.setPixelSize(fontSize);
            tile->btnItemName->setFont(f);
        }
        tile->imgFlg->setPixmap(DishArt::flagPicture(dish.flagImageName()));
        if (dish.iSaleLimitFlg == 1) {
            tile->iLimit = dish.limit();
            tile->lblLimit->setText(QStringLiteral("限 %1").arg(dish.mCurrSaleQty));
            tile->lblLimit->show();
            if (dish.mCurrSaleQtyNull)
                tile->bSelloutFlg = true;
        } else {
            tile->iLimit = -1;
            tile->lblLimit->setText(QString());
            tile->lblLimit->hide();
        }
        tile->refreshView(dish.cCode);
        if (tile->isHidden())
            tile->show();
    }
}
