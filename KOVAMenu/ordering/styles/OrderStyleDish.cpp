/*
 * Turns a row of the dish view into an OrderStyleDish and derives its name, price, flag and limit
 * from the stored columns. columns() and read() are two halves of one contract: the first fixes
 * the column order, the second reads by those positions. The DishArt half loads dish pictures from
 * files, falls back to a default, and draws marks, badge and tip with QPainter. Defaults, marks
 * and the badge are kept in function-level statics without a lock, so their callers have to stay
 * on the GUI thread.
 */
#include "ordering/styles/OrderStyleDish.h"
#include "link/transfer/ImageCaches.h"
#include "platform/Paths.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

// read() depends on this order: mStdPr is column 7, mCurPr 19 and the optional cDesp 20. A column
// inserted in the middle shifts every later index there.
QString OrderStyleDish::columns(bool withDescription)
{
    QString c = QStringLiteral("cItemID,cCode,cName,cKeyWD,cItemClasID,cItemClasName,cUnitName,mStdPr,iSetMealFlg,"
                               "iSetMealPrType,iCurPrFlg,iNewFlg,iRecmdFlg,iPromPrFlg,iSelloutFlg,iStopFlg,"
                               "iSaleLimitFlg,iTempItemFlg,mCurrSaleQty,mCurPr");
    if (withDescription)
        c += QStringLiteral(",cDesp");
    return c;
}

// The result set must already stand on a row, and withDescription must match the value given to
// columns(), since column 20 exists only then.
OrderStyleDish OrderStyleDish::read(const DBResultSet& rs, bool withDescription)
{
    // Columns by position: the row queries select exactly columns().
    OrderStyleDish d;
    d.cItemID = rs.stringValue(0);
    d.cCode = rs.stringValue(1);
    d.cName = rs.stringValue(2);
    d.cKeyWD = rs.stringValue(3);
    d.cItemClasID = rs.stringValue(4);
    d.cItemClasName = rs.stringValue(5);
    d.cUnitName = rs.stringValue(6);
    d.mStdPr = rs.doubleValue(7);
    d.iSetMealFlg = rs.intValue(8);
    d.iSetMealPrType = rs.intValue(9);
    d.iCurPrFlg = rs.intValue(10);
    d.iNewFlg = rs.intValue(11);
    d.iRecmdFlg = rs.intValue(12);
    d.iPromPrFlg = rs.intValue(13);
    d.iSelloutFlg = rs.intValue(14);
    d.iStopFlg = rs.intValue(15);
    d.iSaleLimitFlg = rs.intValue(16);
    d.iTempItemFlg = rs.intValue(17);
    // NULL is remembered separately because tileSoldOut() treats a missing quantity differently
    // from a stored zero.
    d.mCurrSaleQtyNull = rs.isNull(18);
    d.mCurrSaleQty = d.mCurrSaleQtyNull ? QString() : rs.stringValue(18);
    d.mCurPr = rs.stringValue(19);
    if (withDescription)
        d.cDesp = rs.stringValue(20);
    return d;
}

QString OrderStyleDish::nameWithMarks() const
{
    QString name = cName;
    // The quantity appears as stored, so a limited and sold-out dish "A" with "20.0" left reads "A
    // (限20.0) (沽清)". Passing both strings to one arg() call keeps a "%2" inside a dish name from
    // being replaced.
    if (iSaleLimitFlg == 1)
        name = QStringLiteral("%1 (限%2)").arg(name, mCurrSaleQty);
    if (iSelloutFlg == 1)
        name += QStringLiteral(" (沽清)");
    if (iTempItemFlg == 1)
        name += QStringLiteral(" (临时)");
    if (iCurPrFlg == 1)
        name += QStringLiteral(" (时价)");
    return name;
}

QString OrderStyleDish::priceText() const
{
    // With mStdPr 12.5 and unit "份" this gives "￥12.50/份".
    return QStringLiteral("￥%1/%2").arg(QString::number(mStdPr, 'f', 2), cUnitName);
}

QString OrderStyleDish::flagImageName() const
{
    // The table runs from weakest to strongest, as the loop lets a later match overwrite an
    // earlier one. A dish that is both new and sold out gets "ItemFlg/沽". Reordering the entries
    // changes which mark wins.
    const struct { int flag; const char* name; } order[] = {
        {iNewFlg, "ItemFlg/新"}, {iRecmdFlg, "ItemFlg/推"}, {iPromPrFlg, "ItemFlg/促"}, {iCurPrFlg, "ItemFlg/时"},
        {iSetMealFlg, "ItemFlg/套"}, {iSelloutFlg, "ItemFlg/沽"}, {iSaleLimitFlg, "ItemFlg/限"}, {iTempItemFlg, "ItemFlg/临"},
    };
    QString last;
    for (const auto& f : order)
        if (f.flag == 1)
            last = QString::fromUtf8(f.name);
    return last;
}

int OrderStyleDish::limit() const
{
    if (iSaleLimitFlg != 1)
        return -1;
    // Read as a double first, because toInt() on a text like "20.0" fails and gives 0. Fractions
    // are cut, so "2.7" becomes 2, and a NULL quantity gives 0 rather than -1.
    return int(mCurrSaleQty.toDouble());
}

bool OrderStyleDish::tileSoldOut() const
{
    return iSelloutFlg == 1 || (iSaleLimitFlg == 1 && mCurrSaleQtyNull);
}

namespace DishArt {
namespace {
QString picturePath(KOVASystem* system, const QString& cCode, bool big)
{
    // A null system counts as not in demo mode and leads to the ordinary cache paths.
    const bool demo = system && system->LoginMode() == 1;
    return demo ? (big ? ImageCaches::demoBigImagePath(cCode) : ImageCaches::demoSmallImagePath(cCode))
                : (big ? ImageCaches::bigImagePath(cCode) : ImageCaches::smallImagePath(cCode));
}

QImage loadPicture(KOVASystem* system, const QString& cCode, bool big, bool grey, bool* isDefault = nullptr)
{
    const QString path = picturePath(system, cCode, big);
    QImage image;
    if (QFile::exists(path))
        image.load(path);
    if (isDefault)
        *isDefault = image.isNull();
    if (image.isNull()) {
        // Holds at most two pictures, keyed by big or small, so the default file is read once per
        // kind however many dishes lack a picture.
        static QHash<bool, QImage> defaults;
        auto it = defaults.find(big);
        if (it == defaults.end()) {
            QImage def(kova::Paths::bundleFile(big ? QStringLiteral("images/item_def_big.png")
                                                   : QStringLiteral("images/item_def_small.png")));
            if (def.isNull()) {
                def = QImage(big ? QSize(640, 480) : QSize(240, 180), QImage::Format_RGB32);
                def.fill(QColor(0xd8, 0xd2, 0xc8));
            }
            it = defaults.insert(big, def);
        }
        image = *it;
    }
    // Greying comes after the lookup and its result is not stored, so one cached default serves
    // both shades.
    return grey ? KOVASystem::grayscaleImage(image) : image;
}
}

QImage smallPicture(KOVASystem* system, const QString& cCode, bool grey) { return loadPicture(system, cCode, false, grey); }

// Only dishes without a file use the cache, under a key such as "120x90/6/1" for size, radius and
// grey. A file that exists but cannot be decoded takes the last line instead, and its default
// picture is rounded anew on each call.
QPixmap smallTile(KOVASystem* system, const QString& cCode, bool grey, const QSize& size, int radius)
{
    if (!QFile::exists(picturePath(system, cCode, false))) {
        static QHash<QString, QPixmap> defaults;
        const QString key = QStringLiteral("%1x%2/%3/%4").arg(size.width()).arg(size.height()).arg(radius).arg(grey);
        auto it = defaults.find(key);
        if (it == defaults.end())
            it = defaults.insert(key, rounded(loadPicture(system, cCode, false, grey), size, radius));
        return *it;
    }
    return rounded(loadPicture(system, cCode, false, grey), size, radius);
}
QImage bigPicture(KOVASystem* system, const QString& cCode, bool grey) { return loadPicture(system, cCode, true, grey); }

QPixmap flagPicture(const QString& name)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("新"), QColor(0x2e, 0x9c, 0x4f)}, {QStringLiteral("推"), QColor(0xd9, 0x3a, 0x2b)},
        {QStringLiteral("促"), QColor(0xe8, 0x7d, 0x10)}, {QStringLiteral("时"), QColor(0x7b, 0x4f, 0xb0)},
        {QStringLiteral("套"), QColor(0x1f, 0x6f, 0xc0)}, {QStringLiteral("沽"), QColor(0x60, 0x60, 0x60)},
        {QStringLiteral("限"), QColor(0xb8, 0x1d, 0x5a)}, {QStringLiteral("临"), QColor(0x0f, 0x8a, 0x8a)},
        {QStringLiteral("停"), QColor(0x3c, 0x4a, 0x5c)},
    };
    static QHash<QString, QPixmap> cache;
    if (!name.startsWith(QStringLiteral("ItemFlg/")))
        return QPixmap();
    // "ItemFlg/" is eight characters long, so what remains is the mark itself.
    const QString mark = name.mid(8);
    if (!colours.contains(mark))
        return QPixmap();
    auto it = cache.find(mark);
    if (it != cache.end())
        return *it;
    const int side = 30;
    QPixmap pm(side * 2, side * 2);
    // The pixmap is 60x60 pixels at ratio 2, so all drawing below is in a 30x30 space and stays
    // sharp on dense screens.
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colours.value(mark));
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    QFont f = p.font();
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, mark);
    // The painter has to let go of the pixmap before it is copied into the cache.
    p.end();
    return *cache.insert(mark, pm);
}

QPixmap countBadge()
{
    static QPixmap badge;
    // Drawn on the first call only; 64 pixels at ratio 2 make a 32-unit circle.
    if (badge.isNull()) {
        badge = QPixmap(64, 64);
        badge.setDevicePixelRatio(2);
        badge.fill(Qt::transparent);
        QPainter p(&badge);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd1, 0x49, 0x4e));
        p.drawEllipse(QRectF(0, 0, 32, 32));
    }
    return badge;
}

QPixmap rounded(const QImage& image, const QSize& size, int radius)
{
    // A painter cannot begin on an empty pixmap, so this case ends early with a null one.
    if (size.isEmpty() || image.isNull())
        return QPixmap();
    // Fitted, not cropped: the pictures carry the dish name along their lower edge.
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the fitted picture: 640x480 into 200x100 scales to 133x100 and starts at x = 33.5.
    // The clip follows this rectangle, so the picture's own corners are rounded, not those of the
    // transparent area around it.
    const QRectF target((size.width() - scaled.width()) / 2.0, (size.height() - scaled.height()) / 2.0,
                        scaled.width(), scaled.height());
    QPainterPath clip;
    clip.addRoundedRect(target, radius, radius);
    p.setClipPath(clip);
    p.drawImage(target.topLeft(), scaled);
    return pm;
}

QPixmap tipPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0xa8, 0x9c), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The inset of 4 keeps the 2-wide dashed line from being cut off at the edge.
    p.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 12, 12);
    QFont f = p.font();
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(QColor(0x8a, 0x80, 0x74));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("没有符合条件的菜品"));
    return pm;
}
}
