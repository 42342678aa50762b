// Builds the shipped databases and their pictures from the SQL sources beside this tool.
//
//   kova_demo_tool <source folder> <bundle folder>
//
// Output (inside the bundle folder):
//   KOVAData.db                                   initial data file: schema, version row
//   KOVAMenu.db                                   initial menu file: schema only
//   DemoData/KOVAData/KOVAData.db                 demo data, picture columns empty
//   DemoData/KOVAData/BigImages/<cCode>.jpg       demo dish pictures (names: kova::safeFileName)
//   DemoData/KOVAData/SmallImages/<cCode>.jpg
//   DemoData/KOVAMenu/KOVAMenu.db                 demo menu design, picture columns empty
//   DemoData/KOVAMenu/MenuImages/<cGuid>.jpg|png  page backgrounds and touch images
//   possim/KOVAData.db, possim/KOVAMenu.db        the same rows with the pictures as BLOBs
//   possim/CorpInfo.jpg                           the corporation picture the server offers
//   images/item_def_big.png, item_def_small.png   default dish pictures
//
// Pictures are drawn here, from the rows: nothing binary is kept in the sources.

// Picture names as the terminal reads them.
#include "platform/SafeFileName.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QThreadPool>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

const char* kFontFamily = "WenQuanYi Micro Hei";

// Ends the whole tool with exit code 1. Since it does not return, callers go on without checking
// for errors.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "kova_demo_tool: %s\n", qPrintable(what));
    std::exit(1);
}

// ---------------------------------------------------------------- SQLite

class Db {
public:
    // Each database is built in memory and reaches the disk only through saveTo, so a script that
    // fails leaves the existing output file as it was.
    Db()
    {
        if (sqlite3_open(":memory:", &m_db) != SQLITE_OK)
            fail("cannot open an in-memory database");
    }
    ~Db() { sqlite3_close(m_db); }
    // Copying is forbidden because two objects would close the same SQLite handle.
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // The file is run as one text, which may hold many statements; its path is passed along so
    // that an SQL error names the script.
    void execScript(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            fail("cannot read " + path);
        exec(QString::fromUtf8(f.readAll()), path);
    }

    void exec(const QString& sql, const QString& where = QString())
    {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            // The message is copied before sqlite3_free releases the buffer that SQLite allocated
            // for it.
            QString msg = QString::fromUtf8(err ? err : "?");
            sqlite3_free(err);
            fail((where.isEmpty() ? QString("SQL") : where) + ": " + msg);
        }
    }

    // Runs a query; the callback gets each row's columns as text.
    void query(const QString& sql, const std::function<void(const QStringList&)>& row)
    {
        // The statement stays open while the callback runs. Callers that update the table they are
        // reading therefore collect the rows first and write afterwards.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            fail("prepare: " + QString::fromUtf8(sqlite3_errmsg(m_db)) + " in " + sql);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
                // The pointer is valid only until the next step, so the text is copied at once. A
                // NULL column becomes a null QString, which differs from the empty string of an
                // empty text column.
                const unsigned char* t = sqlite3_column_text(st, i);
                cols << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
            }
            row(cols);
        }
        sqlite3_finalize(st);
    }

    // First non-NULL value in the first column, or a null string when there is none. Later rows
    // are still stepped through but ignored, so it suits small queries.
    QString value(const QString& sql)
    {
        QString v;
        query(sql, [&](const QStringList& c) { if (v.isNull() && !c.isEmpty()) v = c[0]; });
        return v;
    }

    // The statement must take the blob as ?1 and the key as ?2. An update that matches no row also
    // ends in SQLITE_DONE, so an unknown key raises no error.
    void setBlob(const QString& sql, const QByteArray& blob, const QString& key)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            fail("prepare: " + QString::fromUtf8(sqlite3_errmsg(m_db)));
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how
        // long the caller's bytes live.
        sqlite3_bind_blob(st, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
        QByteArray k = key.toUtf8();
        sqlite3_bind_text(st, 2, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            fail("update: " + QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_finalize(st);
    }

    // Writes the database to a file, compacted; replaces the file as a whole.
    void saveTo(const QString& path)
    {
        // Must be called outside a transaction, because VACUUM refuses to run inside one; callers
        // commit first. It also creates the target folder, which later writeFile calls rely on.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString tmp = path + ".part";
        // VACUUM INTO fails if its target already has content, so a part file left by an
        // interrupted run is removed first.
        QFile::remove(tmp);
        // The path is placed in an SQL string literal, where a quote must be doubled: a'b becomes
        // a''b.
        QString sql = "VACUUM INTO '" + QString(tmp).replace("'", "''") + "'";
        exec(sql, path);
        // QFile::rename does not overwrite, so the old file has to go first. By then the new one
        // is complete on disk.
        QFile::remove(path);
        if (!QFile::rename(tmp, path))
            fail("cannot move " + tmp + " to " + path);
    }

private:
    sqlite3* m_db = nullptr;
};

// ---------------------------------------------------------------- drawing helpers

QByteArray encode(const QImage& img, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, format, quality))
        fail(QString("cannot encode a %1 picture").arg(format));
    return bytes;
}

// A short write counts as a failure too. Missing folders are not created, so the caller must have
// made them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write " + path);
}

// FNV-1a taken over UTF-16 units instead of bytes. Qt's own qHash may be seeded per process; this
// value depends on the text alone, so a dish keeps its colours from one build to the next.
quint32 hashOf(const QString& s)
{
    quint32 h = 2166136261u;
    for (QChar c : s) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// Sizes are in pixels, not points, so the layout does not change with the screen resolution Qt
// reports.
QFont font(int pixelSize, bool bold = false)
{
    QFont f(kFontFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Largest font (down to a floor) at which the text fits the width.
QFont fittingFont(const QString& text, int width, int maxPx, bool bold = false)
{
    // Tries sizes in steps of two, so a maximum of 46 tests 46, 44 and so on down to 12.
    int px = maxPx;
    while (px > 10) {
        QFont f = font(px, bold);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return f;
        px -= 2;
    }
    // The floor is returned without measuring, so a very long text can still be wider than asked.
    // A maximum of 10 or less also ends here.
    return font(10, bold);
}

// The shadow goes first, two pixels right and down, so the real text covers it. The caller sets
// the font beforehand, and the pen is left in the text colour.
void drawTextShadowed(QPainter& p, const QRect& r, int flags, const QString& text, const QColor& fg)
{
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(r.translated(2, 2), flags, text);
    p.setPen(fg);
    p.drawText(r, flags, text);
}

// A dish on a plate: tablecloth in the class colour, a white plate, the food in the dish's own
// colour, the name on a band at the bottom.
// A plate with the food in the dish's own colour.
void drawPlate(QPainter& p, const QPointF& c, qreal rx, qreal ry, int w, const QString& name, quint32 dh)
{
    // Painted from back to front: shadow, plate, gold ring, food, garnish. Changing the order
    // would hide the earlier layers.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(c + QPointF(w * 0.012, ry * 0.06), rx, ry);
    QRadialGradient plate(c, rx);
    plate.setColorAt(0, QColor(255, 255, 255));
    plate.setColorAt(0.85, QColor(236, 236, 230));
    plate.setColorAt(1, QColor(200, 200, 192));
    p.setBrush(plate);
    p.drawEllipse(c, rx, ry);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 150, 60), qMax(1.0, w / 200.0)));
    p.drawEllipse(c, rx * 0.86, ry * 0.86);

    // the food: a few overlapping blobs, warm sauces for most dishes, green for vegetables
    static const QString greens = "蔬菜瓜兰豆笋藕荠茶青";
    // The hash picks the shade within a range: a hash of 123 gives hue 3 for a warm dish and 83
    // for a green one. A single character from the list anywhere in the name is enough to switch
    // to green.
    int hue = int(dh % 40);
    for (QChar ch : name)
        if (greens.contains(ch))
            hue = 80 + int(dh % 30);
    // Saturation stays within 170 to 229 and brightness within 190 to 239, below the limit of 255
    // that fromHsv accepts.
    const QColor food = QColor::fromHsv(hue, 170 + int(dh % 60), 190 + int(dh % 50));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // Each blob reads the hash three bits further along, so one number yields seven positions.
        // For k = 12345 the x part is 45 and the y part 23, which gives offsets of -0.035 rx and
        // -0.162 ry. Offset and radius together stay inside the gold ring at 0.86.
        const quint32 k = dh >> (i * 3);
        const qreal ox = (qreal(k % 100) / 100.0 - 0.5) * rx * 0.7;
        const qreal oy = (qreal((k / 100) % 100) / 100.0 - 0.5) * ry * 0.6;
        QRadialGradient g(c + QPointF(ox, oy), rx * 0.35);
        g.setColorAt(0, food.lighter(125 + i * 4));
        g.setColorAt(1, food.darker(115));
        p.setBrush(g);
        p.drawEllipse(c + QPointF(ox, oy), rx * (0.28 + 0.03 * (i % 3)), ry * (0.26 + 0.03 * (i % 2)));
    }
    // garnish
    p.setBrush(QColor(70, 160, 70));
    // Three small dots from upper right towards the left, at x offsets of 0.35, 0.05 and -0.25 of
    // the plate radius.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(c + QPointF(rx * (0.35 - 0.3 * i), -ry * (0.42 - 0.1 * i)), rx * 0.07, ry * 0.05);
}

// A glass of the drink: amber for wine and beer, orange for juice, green for tea.
void drawDrink(QPainter& p, int w, int h, const QString& name, quint32 dh)
{
    // The first matching test decides, so a name with both 红 and 茶 gets the tea colour. The dark
    // red range runs from 355 across 0 to 4, hence the modulo 360: fromHsv does not accept a hue
    // of 360 or more.
    QColor liquid = QColor::fromHsv(int(30 + dh % 15), 200, 220);
    if (name.contains(QStringLiteral("茶")) || name.contains(QStringLiteral("春")))
        liquid = QColor::fromHsv(int(75 + dh % 20), 150, 200);
    else if (name.contains(QStringLiteral("乐")) || name.contains(QStringLiteral("吉")) || name.contains(QStringLiteral("梅")) || name.contains(QStringLiteral("红")))
        liquid = QColor::fromHsv(int(355 + dh % 10) % 360, 200, 120);
    else if (name.contains(QStringLiteral("水")) || name.contains(QStringLiteral("碧")) || name.contains(QStringLiteral("白")) || name.contains(QStringLiteral("椰")))
        liquid = QColor(235, 240, 230);
    // gw is half the glass width at the rim; the base narrows to 0.78 of it.
    const qreal top = h * 0.10, bottom = h * 0.74, gw = w * 0.22;
    QPainterPath glass;
    glass.moveTo(w * 0.5 - gw, top);
    glass.lineTo(w * 0.5 + gw, top);
    glass.lineTo(w * 0.5 + gw * 0.78, bottom);
    glass.lineTo(w * 0.5 - gw * 0.78, bottom);
    glass.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(w * 0.5 + w * 0.01, bottom + h * 0.01), gw * 0.95, h * 0.04);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPath(glass);
    QPainterPath fill;
    const qreal level = top + (bottom - top) * 0.25;
    // Width of the glass at the liquid's surface, interpolated between 1 at the rim and 0.78 at
    // the base. The surface lies a quarter of the way down, so the factor is 1 - 0.22 * 0.25 =
    // 0.945 and the liquid's sides follow the glass walls.
    const qreal kTop = 1.0 - 0.22 * (level - top) / (bottom - top);
    fill.moveTo(w * 0.5 - gw * kTop, level);
    fill.lineTo(w * 0.5 + gw * kTop, level);
    fill.lineTo(w * 0.5 + gw * 0.78, bottom);
    fill.lineTo(w * 0.5 - gw * 0.78, bottom);
    fill.closeSubpath();
    QLinearGradient g(w * 0.5 - gw, 0, w * 0.5 + gw, 0);
    g.setColorAt(0, liquid.darker(120));
    g.setColorAt(0.4, liquid.lighter(125));
    g.setColorAt(1, liquid.darker(135));
    p.setBrush(g);
    p.drawPath(fill);
    // The outline and the highlight come after the liquid, which would otherwise cover them.
    p.setPen(QPen(QColor(255, 255, 255, 200), qMax(1.0, w / 160.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
    p.drawLine(QPointF(w * 0.5 - gw * 0.7, top + h * 0.06), QPointF(w * 0.5 - gw * 0.6, bottom - h * 0.08));
}

// The same arguments give the same picture, and measurements scale with w and h, so one routine
// serves both dish sizes. It draws on its own image and touches no shared state that changes,
// which lets main run it on pool threads.
QImage dishPicture(int w, int h, const QString& name, const QString& code, const QString& classKey, bool drink, bool withCode)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The class key alone decides the cloth, so dishes of one class share a background. Name and
    // code together decide the food, so two dishes of the same name can still look different.
    const quint32 ch = hashOf(classKey);
    const quint32 dh = hashOf(name + code);
    const QColor cloth = QColor::fromHsv(int(ch % 360), 110, 150);
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, cloth.lighter(130));
    bg.setColorAt(1, cloth.darker(140));
    p.fillRect(img.rect(), bg);
    // diagonal weave of the cloth
    p.setPen(QPen(QColor(255, 255, 255, 22), qMax(1, w / 160)));
    // Each line runs down and to the right by the full height. Starting at -h is what covers the
    // lower left corner; at 640 wide the lines are 26 pixels apart.
    for (int x = -h; x < w; x += qMax(8, w / 24))
        p.drawLine(x, 0, x + h, h);

    const QPointF c(w * 0.5, h * 0.43);
    const qreal rx = w * 0.36, ry = h * 0.34;
    if (drink)
        drawDrink(p, w, h, name, dh);
    else
        drawPlate(p, c, rx, ry, w, name, dh);

    // The height is what remains below the rounded top edge, so the band reaches the last row: for
    // 480 it starts at 384 and is 96 high.
    const QRect band(0, int(h * 0.80), w, h - int(h * 0.80));
    p.fillRect(band, QColor(0, 0, 0, 120));
    p.setFont(fittingFont(name, int(w * 0.9), int(band.height() * 0.7), true));
    drawTextShadowed(p, band, Qt::AlignCenter, name, QColor(255, 250, 235));
    // The code is drawn after the name, with a font set again because the fitted name font is much
    // larger.
    if (withCode) {
        p.setFont(font(qMax(10, h / 24)));
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(QRect(0, 0, w - w / 40, h / 12), Qt::AlignRight | Qt::AlignVCenter, code);
    }
    return img;
}

// Neutral placeholder built from fractions of the size, so the big and small versions share one
// layout. The smaller ellipse is painted over the larger one and forms the plate's inner rim.
QImage defaultPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(232, 232, 228));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(w * 0.5, h * 0.42);
    p.setPen(QPen(QColor(190, 190, 184), qMax(2, w / 100)));
    p.setBrush(QColor(248, 248, 246));
    p.drawEllipse(c, w * 0.3, h * 0.28);
    p.drawEllipse(c, w * 0.22, h * 0.2);
    p.setFont(fittingFont("暂无图片", int(w * 0.8), h / 9, true));
    p.setPen(QColor(150, 150, 144));
    p.drawText(QRect(0, int(h * 0.76), w, h / 6), Qt::AlignCenter, "暂无图片");
    return img;
}

// Touch images of the image library (PNG with transparency).
QImage libraryPicture(const QString& kind, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn on
    // transparency.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Shared base of the round marks. It changes the painter's pen and brush, so each kind sets
    // its own again before drawing its symbol.
    auto disc = [&](const QColor& c) {
        p.setPen(QPen(Qt::white, s / 14));
        p.setBrush(c);
        p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    };
    if (kind == "ordered") {
        disc(QColor(46, 160, 67));
        QPainterPath tick;
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.69);
        tick.lineTo(s * 0.74, s * 0.34);
        p.setPen(QPen(Qt::white, s / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else if (kind == "video") {
        disc(QColor(200, 40, 40, 230));
        QPainterPath tri;
        tri.moveTo(s * 0.40, s * 0.30);
        tri.lineTo(s * 0.72, s * 0.50);
        tri.lineTo(s * 0.40, s * 0.70);
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(tri);
    } else if (kind == "class") {
        disc(QColor(210, 140, 30, 235));
        p.setPen(QPen(Qt::white, s / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(s * 0.30, s * (0.34 + 0.16 * i)), QPointF(s * 0.70, s * (0.34 + 0.16 * i)));
    } else { // "heart": the template menus' ordered mark
        // Starts at the lower tip and returns to it with two curves. The second uses the mirrored
        // control points in reverse order, 0.05 against 0.95 and 0.10 against 0.90, so both halves
        // match.
        QPainterPath heart;
        heart.moveTo(s * 0.5, s * 0.86);
        heart.cubicTo(s * 0.05, s * 0.55, s * 0.10, s * 0.12, s * 0.5, s * 0.30);
        heart.cubicTo(s * 0.90, s * 0.12, s * 0.95, s * 0.55, s * 0.5, s * 0.86);
        p.setPen(QPen(Qt::white, s / 16));
        p.setBrush(QColor(220, 40, 60));
        p.drawPath(heart);
    }
    return img;
}

// Covers the whole area, so it must be the first thing drawn on a page. The two gold frames are
// inset by 12 and 20 pixels, and the brush is left empty.
void pageBackground(QPainter& p, int w, int h, const QColor& base)
{
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, base.lighter(115));
    bg.setColorAt(1, base.darker(170));
    p.fillRect(0, 0, w, h, bg);
    // a faint lattice, in the manner of a carved window frame
    p.setPen(QPen(QColor(255, 255, 255, 16), 2));
    for (int x = 0; x < w; x += 64)
        p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 64)
        p.drawLine(0, y, w, y);
    p.setPen(QPen(QColor(214, 176, 92), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 12, w - 24, h - 24));
    p.setPen(QPen(QColor(214, 176, 92, 160), 1.5));
    p.drawRect(QRectF(20, 20, w - 40, h - 40));
}

// The shape is inset by two pixels so that its outline stays inside r. The text may be at most
// half the button's height and no more than 30 pixels: a button 40 high starts fitting at 20.
void button(QPainter& p, const QRect& r, const QString& text, const QColor& c)
{
    p.setPen(QPen(QColor(255, 230, 170), 2));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(130));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 10, 10);
    p.setFont(fittingFont(text, r.width() - 16, qMin(30, r.height() / 2), true));
    drawTextShadowed(p, r, Qt::AlignCenter, text, QColor(255, 248, 225));
}

// ---------------------------------------------------------------- the build

struct Texts { // titles and lines of pages that are not drawn from rows
    QString title;
    QStringList lines;
};

// Reads one page per line as id, title and optional text lines, parted by tabs, with | between the
// text lines: a third field "a|b" gives two lines. A file that cannot be opened yields an empty
// map instead of an error, and pages then take their titles from the database. A repeated id
// replaces the earlier entry.
QHash<QString, Texts> readPageTexts(const QString& path)
{
    QHash<QString, Texts> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines and lines starting with # are ignored, as are lines without a tab further
        // down.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split('\t');
        if (parts.size() < 2)
            continue;
        Texts t;
        t.title = parts[1];
        if (parts.size() > 2)
            t.lines = parts[2].split('|');
        out.insert(parts[0], t);
    }
    return out;
}

// Emptied as well as created, so pictures of dishes or pages that have left the sources do not
// linger in the bundle.
void resetFolder(const QString& path)
{
    QDir d(path);
    if (d.exists())
        d.removeRecursively();
    if (!QDir().mkpath(path))
        fail("cannot create " + path);
}

// Runs job(i) for i in [0, n) on the global thread pool. Inside pool threads Qt's own image
// routines stay single-threaded, which is much faster than letting each of them fan out.
void parallelFor(int n, const std::function<void(int)>& job)
{
    // The job is captured by reference, which holds only because waitForDone blocks until the last
    // task has ended; the index is copied because it changes. Jobs run in no fixed order, so each
    // may write only to its own slot.
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int i = 0; i < n; ++i)
        pool->start([&job, i] { job(i); });
    pool->waitForDone();
}

} // namespace

// An ordering channel's badge: a rounded square in the channel's colour with its mark.
QImage channelIcon(const QColor& colour, const QString& mark)
{
    // Drawn on a cleared image so that the corners outside the rounded square stay transparent.
    // The mark starts at 44 pixels and shrinks if it is wider than 72, which leaves a margin
    // inside the 88 pixel badge.
    QImage img(88, 88, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(2, 2, 84, 84), 18, 18);
    p.setPen(Qt::white);
    p.setFont(fittingFont(mark, 72, 44, true));
    p.drawText(QRect(0, 0, 88, 88), Qt::AlignCenter, mark);
    return img;
}

// Builds the data file before the menu file, because the menu layout is made from the saved dish
// rows and its pages draw the dish pictures kept in memory. Returns 2 for wrong arguments; a
// failed step exits with 1 through fail.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kova_demo_tool <source folder> <bundle folder>\n");
        return 2;
    }
    // Must be set before QGuiApplication is constructed, since that is when the platform plugin is
    // chosen. The offscreen plugin lets the tool draw text on a machine without a display; a value
    // already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString src = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString demoData = out + "/DemoData/KOVAData";
    const QString demoMenu = out + "/DemoData/KOVAMenu";
    QDir().mkpath(out);

    // Initial data file: the full schema, no menu rows, the version row.
    {
        Db init;
        init.execScript(src + "/schema_data.sql");
        init.execScript(src + "/initial_data.sql");
        init.saveTo(out + "/KOVAData.db");
    }

    // Initial menu file (named by the system, copied by no flow): the schema, no pages.
    {
        Db init;
        init.execScript(src + "/schema_menu.sql");
        init.saveTo(out + "/KOVAMenu.db");
    }

    // Data file: schema and content, then the dish pictures.
    Db data;
    data.execScript(src + "/schema_data.sql");
    data.execScript(src + "/content_data.sql");

    // The folders must exist before the parallel jobs start, because writeFile does not create
    // them.
    resetFolder(demoData + "/BigImages");
    resetFolder(demoData + "/SmallImages");
    std::map<QString, QImage> bigById; // the menu pages draw the dishes of their hot spots
    struct Dish { QString id, code, name, klass; bool drink; };
    std::vector<Dish> dishes;
    // A dish takes its parent class as colour key when there is one and its own class otherwise,
    // so sub-classes share one tablecloth. The LEFT JOIN keeps dishes whose class row is missing,
    // while picture rows without an item drop out.
    data.query("SELECT p.cItemID, i.cCode, i.cName, IFNULL(c.cPItemClasID, i.cItemClasID), "
               "IFNULL((SELECT b.cName FROM KVB_ItemClass b WHERE b.cItemClasID = c.cPItemClasID), '') "
               "FROM KVB_ItemPic p JOIN KVB_Item i ON i.cItemID = p.cItemID "
               "LEFT JOIN KVB_ItemClass c ON c.cItemClasID = i.cItemClasID "
               "ORDER BY i.rowid",
               [&](const QStringList& c) {
                   // The parent class name decides between glass and plate; without a parent the
                   // name is empty and the dish gets a plate.
                   dishes.push_back({c[0], c[1], c[2], c[3], c[4].contains(QStringLiteral("酒")) || c[4].contains(QStringLiteral("饮"))});
               });
    struct DishPics { QImage big; QByteArray bigJpg, smallJpg; };
    // Sized before the jobs start, so each one fills its own element without a lock and the vector
    // does not move under them.
    std::vector<DishPics> pics(dishes.size());
    parallelFor(int(dishes.size()), [&](int i) {
        const Dish& d = dishes[size_t(i)];
        DishPics& r = pics[size_t(i)];
        r.big = dishPicture(640, 480, d.name, d.code, d.klass, d.drink, true);
        r.bigJpg = encode(r.big, "JPG", 72);
        // Drawn again at the small size instead of scaling the big picture, so the name stays
        // readable, and without the code.
        r.smallJpg = encode(dishPicture(240, 180, d.name, d.code, d.klass, d.drink, false), "JPG", 78);
        writeFile(demoData + "/BigImages/" + kova::safeFileName(d.code) + ".jpg", r.bigJpg);
        writeFile(demoData + "/SmallImages/" + kova::safeFileName(d.code) + ".jpg", r.smallJpg);
    });
    // The blobs are stored on this thread after all jobs have ended, so the connection is not
    // shared between threads. bPic1 takes the small picture and bPic2 the big one.
    data.exec("BEGIN");
    for (size_t i = 0; i < dishes.size(); ++i) {
        data.setBlob("UPDATE KVB_ItemPic SET bPic1 = ?1 WHERE cItemID = ?2", pics[i].smallJpg, dishes[i].id);
        data.setBlob("UPDATE KVB_ItemPic SET bPic2 = ?1 WHERE cItemID = ?2", pics[i].bigJpg, dishes[i].id);
        // Copying a QImage shares its pixels, so the map costs little extra memory.
        bigById[dishes[i].id] = pics[i].big;
    }
    // The transaction has to end here because saveTo runs VACUUM.
    data.exec("COMMIT");
    data.saveTo(out + "/possim/KOVAData.db");
    // The demo copy: pictures as files only, plus the rows a running terminal would have made.
    data.exec("UPDATE KVB_ItemPic SET bPic1 = NULL, bPic2 = NULL");
    // Run after the possim copy was saved, so these rows reach only the demo file.
    data.execScript(src + "/demo_data.sql");
    data.saveTo(demoData + "/KOVAData.db");

    // Menu design file.
    Db menu;
    menu.execScript(src + "/schema_menu.sql");
    // The page layout is made from the dish rows: the finished data file is attached.
    menu.exec("ATTACH DATABASE '" + QString(out + "/possim/KOVAData.db").replace("'", "''") + "' AS data");
    // Relies on the attached data file, which must already have been saved with its final dish
    // rows.
    menu.execScript(src + "/content_menu.sql");
    menu.exec("DETACH DATABASE data");
    resetFolder(demoMenu + "/MenuImages");
    const QHash<QString, Texts> texts = readPageTexts(src + "/page_texts.txt");


    // This transaction stays open across the image library, pages and templates, and is committed
    // before the first saveTo.
    menu.exec("BEGIN");
    // Image library.
    std::vector<QStringList> lib;
    // The ids are collected before the loop, so the updates do not change the table while it is
    // being read.
    menu.query("SELECT cGuid FROM KMK_ImgLibrary ORDER BY rowid", [&](const QStringList& c) { lib.push_back(c); });
    for (const QStringList& c : lib) {
        const QString id = c[0];
        // The kind comes from words inside the id, whatever their case, and the first match
        // counts: an id with both "Ordered" and "Class" becomes a tick. An id with none of them
        // gets the heart.
        QString kind = "heart";
        if (id.contains("Ordered", Qt::CaseInsensitive)) kind = "ordered";
        else if (id.contains("Video", Qt::CaseInsensitive)) kind = "video";
        else if (id.contains("Class", Qt::CaseInsensitive)) kind = "class";
        const QByteArray png = encode(libraryPicture(kind, 64), "PNG", -1);
        writeFile(demoMenu + "/MenuImages/" + kova::safeFileName(id) + ".png", png);
        menu.setBlob("UPDATE KMK_ImgLibrary SET ImgLibPic = ?1 WHERE cGuid = ?2", png, id);
    }

    // Pages.
    struct Shape { int label, ope, x, y, w, h; QString data; };
    struct Page { QString id; int type; QString klass; int order; std::vector<Shape> shapes; };
    std::vector<Page> pages;
    // Row order matters later: the first page of type 0 in this list supplies the corporation
    // picture.
    menu.query("SELECT cGuid, iType, IFNULL(cItemClassId, ''), iPageOrder FROM KMK_Page ORDER BY rowid",
               [&](const QStringList& c) { pages.push_back({c[0], c[1].toInt(), c[2], c[3].toInt(), {}}); });
    const QString corp = data.value("SELECT cCorpName FROM DBI_Corp");
    QHash<QString, QString> classNames;
    data.query("SELECT cItemClasID, cName FROM KVB_ItemClass", [&](const QStringList& c) { classNames.insert(c[0], c[1]); });
    for (Page& pg : pages) {
        // Shapes are loaded here, before the parallel part, so that the drawing jobs need no
        // database access. Their order is also the drawing order, so a shape with a higher
        // iOpeType covers a lower one where they overlap.
        menu.query("SELECT iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, IFNULL(cData, '') "
                   "FROM KMK_ShapeInfo WHERE cPageGuid = '" + QString(pg.id).replace("'", "''") + "' ORDER BY iOpeType",
                   [&](const QStringList& c) {
                       pg.shapes.push_back({c[0].toInt(), c[1].toInt(), c[2].toInt(), c[3].toInt(), c[4].toInt(), c[5].toInt(), c[6]});
                   });
    }
    std::vector<QByteArray> pageJpg(pages.size());
    // Jobs only read the shared texts, class names and dish pictures, and each writes its own
    // pageJpg element and its own file.
    parallelFor(int(pages.size()), [&](int pi) {
        const Page& pg = pages[size_t(pi)];
        const int W = 1024, H = 748;
        QImage img(W, H, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        static const QColor typeColour[] = {QColor(120, 28, 30), QColor(170, 60, 20), QColor(92, 30, 26), QColor(40, 70, 60)};
        // The type is clamped to the four colours, so a type of 7 uses the last one instead of
        // reading past the array.
        pageBackground(p, W, H, typeColour[qBound(0, pg.type, 3)]);

        Texts t = texts.value(pg.id);
        // A title from the text file comes first. Otherwise a page with a class shows the class
        // name, and a page without one shows the corporation name.
        if (t.title.isEmpty())
            t.title = pg.klass.isEmpty() ? corp : classNames.value(pg.klass);
        p.setFont(fittingFont(t.title, W - 200, 46, true));
        drawTextShadowed(p, QRect(0, 34, W, 64), Qt::AlignCenter, t.title, QColor(246, 214, 140));
        p.setPen(QPen(QColor(214, 176, 92), 2));
        p.drawLine(W / 2 - 160, 104, W / 2 + 160, 104);
        if (!t.lines.isEmpty()) {
            // Types 0 and 1 hold a few large lines, the others small ones close under the title:
            // three lines start at 200, 280 and 360 in the first case and at 118, 148 and 178 in
            // the second.
            int y = pg.type <= 1 ? 200 : 118;
            for (const QString& line : t.lines) {
                p.setFont(fittingFont(line, W - 240, pg.type <= 1 ? 38 : 22, pg.type <= 1));
                drawTextShadowed(p, QRect(120, y, W - 240, 60), Qt::AlignCenter, line, QColor(255, 246, 226));
                y += pg.type <= 1 ? 80 : 30;
            }
        }
        if (pg.type <= 1) { // corporation and discount pages: a seal in the corner
            p.setPen(QPen(QColor(200, 40, 40), 5));
            p.setBrush(QColor(200, 40, 40, 40));
            p.drawRoundedRect(QRect(W - 210, H - 200, 140, 140), 16, 16);
            p.setFont(font(44, true));
            p.setPen(QColor(220, 60, 50));
            p.drawText(QRect(W - 210, H - 200, 140, 140), Qt::AlignCenter, pg.type == 0 ? "云栖" : "优惠");
        }

        for (const Shape& s : pg.shapes) {
            const QRect r(s.x, s.y, s.w, s.h);
            // Labels get at most a dark translucent backing here and skip the switch, which is for
            // actions only.
            if (s.label) {
                if (s.ope == 0 || s.ope == 1 || s.ope == 3) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(0, 0, 0, 110));
                    p.drawRoundedRect(r, 8, 8);
                }
                continue;
            }
            // The meaning of s.data depends on the action: a class id for 0 and 2, a dish id for
            // 1. Actions without a case leave the background as it is.
            switch (s.ope) {
            case 0: button(p, r, classNames.value(s.data), QColor(150, 60, 30)); break;
            case 1: {
                auto it = bigById.find(s.data);
                // A hot spot whose dish has no picture is left blank. The picture is scaled to the
                // spot, and the frame is drawn after it so that the picture does not cover the
                // line.
                if (it != bigById.end()) {
                    p.setPen(QPen(QColor(214, 176, 92), 3));
                    p.setBrush(Qt::NoBrush);
                    p.drawImage(r, it->second);
                    p.drawRect(r);
                }
                break;
            }
            // The button leaves the first 36 pixels of its area free.
            case 2: button(p, r.adjusted(36, 0, 0, 0), classNames.value(s.data), QColor(60, 100, 80)); break;
            case 3: button(p, r, "首页", QColor(120, 40, 30)); break;
            case 4: button(p, r, "我的菜单", QColor(120, 40, 30)); break;
            case 5: button(p, r, "返回", QColor(120, 40, 30)); break;
            case 6: button(p, r, "服务员", QColor(70, 70, 90)); break;
            case 8: button(p, r, "观看视频", QColor(150, 30, 30)); break;
            default: break;
            }
        }
        // Painting is finished before the image is read for encoding.
        p.end();
        pageJpg[size_t(pi)] = encode(img, "JPG", 80);
        writeFile(demoMenu + "/MenuImages/" + kova::safeFileName(pg.id) + ".jpg", pageJpg[size_t(pi)]);
    });
    for (size_t pi = 0; pi < pages.size(); ++pi)
        menu.setBlob("UPDATE KMK_Page SET bgPic = ?1 WHERE cGuid = ?2", pageJpg[pi], pages[pi].id);
    // The server's corporation picture: its first corporation page.
    for (size_t pi = 0; pi < pages.size(); ++pi) {
        // Only the first page of type 0 is used; without one no corporation picture is written.
        // The possim folder exists by now because saving the data file created it.
        if (pages[pi].type == 0) {
            writeFile(out + "/possim/CorpInfo.jpg", pageJpg[pi]);
            break;
        }
    }

    // Template backgrounds: frames where the slots and labels sit. They stay in every copy.
    std::vector<QString> templates;
    // The ids are gathered first because the loop updates this same table.
    menu.query("SELECT TPID FROM KMK_MenuTemplate ORDER BY rowid", [&](const QStringList& c) { templates.push_back(c[0]); });
    for (const QString& tp : templates) {
        const int W = 1024, H = 748;
        QImage img(W, H, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        pageBackground(p, W, H, QColor(70, 38, 30));
        // Templates are drawn one after another on this thread, so the query may run in the middle
        // of painting.
        menu.query("SELECT iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH FROM KMK_MenuTemplateInfo "
                   "WHERE TPID = '" + QString(tp).replace("'", "''") + "' ORDER BY iMarkGroup",
                   [&](const QStringList& c) {
                       const QRect r(c[2].toInt(), c[3].toInt(), c[4].toInt(), c[5].toInt());
                       const int label = c[0].toInt(), ope = c[1].toInt();
                       // Only actions 1 and 7 get a frame, widened by six pixels on each side so
                       // that it shows around whatever fills the slot. Labels get a dark backing,
                       // and other actions stay invisible.
                       if (label == 0 && (ope == 1 || ope == 7)) {
                           p.setPen(QPen(QColor(214, 176, 92), 4));
                           p.setBrush(QColor(0, 0, 0, 60));
                           p.drawRect(r.adjusted(-6, -6, 6, 6));
                       } else if (label != 0) {
                           p.setPen(Qt::NoPen);
                           p.setBrush(QColor(0, 0, 0, 90));
                           p.drawRoundedRect(r, 6, 6);
                       }
                   });
        p.end();
        menu.setBlob("UPDATE KMK_MenuTemplate SET BgPic = ?1 WHERE TPID = ?2", encode(img, "JPG", 80), tp);
    }
    // Ends the transaction opened before the image library, as saveTo cannot run inside one.
    menu.exec("COMMIT");
    menu.saveTo(out + "/possim/KOVAMenu.db");
    // Cleared only after the possim file was saved, so that copy keeps its blobs while the demo
    // copy relies on the files in MenuImages. The template backgrounds have no such files and are
    // not cleared.
    menu.exec("UPDATE KMK_Page SET bgPic = NULL, bgPicComplete = NULL");
    menu.exec("UPDATE KMK_ImgLibrary SET ImgLibPic = NULL");
    menu.saveTo(demoMenu + "/KOVAMenu.db");

    // Default dish pictures.
    QDir().mkpath(out + "/images");
    // Written as PNG with Qt's default compression, at the same two sizes as the dish pictures
    // they stand in for.
    writeFile(out + "/images/item_def_big.png", encode(defaultPicture(640, 480), "PNG", -1));
    writeFile(out + "/images/item_def_small.png", encode(defaultPicture(240, 180), "PNG", -1));
    // Badges of the online ordering channels.
    writeFile(out + "/images/tdd.png", encode(channelIcon(QColor(0xf0, 0x6e, 0x1e), QStringLiteral("淘")), "PNG", -1));
    writeFile(out + "/images/57-02.png", encode(channelIcon(QColor(0x2e, 0x8b, 0x57), QStringLiteral("禾")), "PNG", -1));
    writeFile(out + "/images/57-01.png", encode(channelIcon(QColor(0x1a, 0xad, 0x19), QStringLiteral("微")), "PNG", -1));
    writeFile(out + "/images/logo1.png", encode(channelIcon(QColor(0x6b, 0x72, 0x80), QStringLiteral("其")), "PNG", -1));

    std::printf("kova_demo_tool: %zu dish pictures, %zu pages, %zu library pictures, %zu templates\n",
                dishes.size(), pages.size(), lib.size(), templates.size());
    return 0;
}
