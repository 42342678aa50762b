#pragma once
#include "ordering/styles/OrderStyleDish.h"
#include "platform/TableView.h"
#include "system/DBHelper.h"
#include <QLabel>
#include <QList>
#include <QSize>

class ItemOrder;
class OrderStyleDelegate;

// A row of a dish grid: tiles made once and refilled from the row's dishes every time it shows.
class DishTileRowCell : public kova::TableViewCell {
    Q_OBJECT
public:
    int margin = 5;
    OrderStyleDelegate* delegate = nullptr;
    ItemOrder* itemOrder = nullptr;
    QSize itemViewSize;
    int subViewCount;
    kova::IndexPath indexPath;
    int row = 0;

    // Fills the tiles from the row's result set (one dish per tile, the rest hidden).
    void refreshCellView(DBResultSet& rs) { refrshViewInTherad(rs); }
    virtual void refrshViewInTherad(DBResultSet& rs) = 0;

protected:
    DishTileRowCell(const QString& reuseIdentifier, QSize itemViewSize, int subViewCount, QWidget* parent);

    // `count` hidden tiles in the row.
    template <class Tile>
    QList<Tile*> makeTiles(int count)
    {
        QList<Tile*> tiles;
        for (int i = 0; i < count; ++i) {
            auto* tile = new Tile(contentView());
            tile->hide();
            tiles.append(tile);
        }
        return tiles;
    }

    // Places every tile, gives each of the first subViewCount the next dish of `rs` (`fill` shows
    // what only its kind of tile shows) and hides the tiles no dish comes for.
    template <class Tile, class Fill>
    void fillTiles(const QList<Tile*>& tiles, DBResultSet& rs, Fill fill)
    {
        bool more = true;
        for (int k = 0; k < tiles.size(); ++k) {
            Tile* tile = tiles.at(k);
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
            fill(tile, dish);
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
};
