#pragma once
#include <QImage>
#include <QPixmap>
#include <QString>

class DBResultSet;
class KOVASystem;

// One dish as the display styles read it (the columns of their row queries), with the
// texts and pictures every style derives from it the same way.
struct OrderStyleDish {
    QString cItemID, cCode, cName, cKeyWD, cItemClasID, cItemClasName, cUnitName;
    double mStdPr = 0;
    int iSetMealFlg = 0, iSetMealPrType = 0, iCurPrFlg = 0, iNewFlg = 0, iRecmdFlg = 0, iPromPrFlg = 0;
    int iSelloutFlg = 0, iStopFlg = 0, iSaleLimitFlg = 0, iTempItemFlg = 0;
    QString mCurrSaleQty;        // as stored ("20.0"); empty when NULL
    bool mCurrSaleQtyNull = true;
    QString mCurPr;
    QString cDesp;

    // "cItemID,cCode,...,mCurPr" (the picture list adds ",cDesp").
    static QString columns(bool withDescription = false);
    static OrderStyleDish read(const DBResultSet& rs, bool withDescription = false);

    // Name with the state marks: " (限<left>)", " (沽清)", " (临时)", " (时价)" in that order.
    QString nameWithMarks() const;
    // "￥%.2f/%@" of mStdPr and cUnitName.
    QString priceText() const;
    // The flag whose picture a tile shows: the last flag set in the order 新 推 促 时 套 沽 限 临
    // ("ItemFlg/临"); empty when none.
    QString flagImageName() const;
    // Sale limit left, -1 without a limit.
    int limit() const;
    // Sold out, or sale-limited without a stored quantity.
    bool tileSoldOut() const;
};

// Pictures of the display styles: dish pictures through the picture cache's file names,
// the flag marks and the empty-list tip, drawn in code.
namespace DishArt {
// The small picture of a dish: the demo bundle's in demo mode (login mode 1), else the
// cache's; "item_def_small" when there is no file. Grey when `grey`.
QImage smallPicture(KOVASystem* system, const QString& cCode, bool grey);
// The same for the big picture ("item_def_big").
QImage bigPicture(KOVASystem* system, const QString& cCode, bool grey);
// "ItemFlg/新" ... "ItemFlg/临" (and "ItemFlg/停" for a stopped dish): a round mark with the
// character; null for other names.
QPixmap flagPicture(const QString& name);
// The count badge behind a tile's ordered quantity.
QPixmap countBadge();
// A picture fitted into `size`, its corners rounded with `radius`.
QPixmap rounded(const QImage& image, const QSize& size, int radius);
// The small picture of a dish ready for a row or tile: smallPicture() fitted and rounded. The
// default picture is made once per size and shade; dish pictures are read each time (nothing
// of the menu is held in memory).
QPixmap smallTile(KOVASystem* system, const QString& cCode, bool grey, const QSize& size, int radius);
// What a list shows when no dish matches.
QPixmap tipPicture(const QSize& size);
}
