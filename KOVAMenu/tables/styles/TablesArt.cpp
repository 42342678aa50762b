/*
 * Draws the table pictures on demand. picture looks a name up in a static cache and on a miss lets
 * draw match it to a button, tile face or marker, each painted on a transparent pixmap. stateColor
 * supplies the hue for both tile faces and button dots. The cache has no lock and QPixmap belongs
 * to the GUI thread, so calls should stay there.
 */
#include "tables/styles/TablesArt.h"
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace TablesArt {
namespace {

constexpr int kTileW = 232; // drawn at twice the tile face for sharp scaling
constexpr int kTileH = 128;

QPixmap tileFace(int state)
{
    QPixmap pm(kTileW, kTileH);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = stateColor(state);
    // The body is 226 x 120 and ends at y 123; the shadow, shifted down by 4, ends at 127 and so
    // still fits in the height of 128.
    const QRectF body(3, 3, kTileW - 6, kTileH - 8);
    // Shadow, then the face with a soft top light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(body.translated(0, 4), 18, 18);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(125));
    p.setBrush(g);
    p.setPen(QPen(base.darker(150), 2));
    p.drawRoundedRect(body, 18, 18);
    // A small table with four chairs in the top left corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    // Chairs of radius 5 sit 20 from the centre of a table of radius 13, which leaves a gap of 2
    // between them.
    const QPointF c(34, 34);
    p.drawEllipse(c, 13, 13);
    for (const QPointF d : {QPointF(0, -20), QPointF(0, 20), QPointF(-20, 0), QPointF(20, 0)})
        p.drawEllipse(c + d, 5, 5);
    // Gloss line.
    p.setBrush(QColor(255, 255, 255, 40));
    // Covers y 8 to 50, 35 percent of the body's height, and is painted last so that it also lies
    // over the table drawing.
    p.drawRoundedRect(QRectF(body.left() + 8, body.top() + 5, body.width() - 16, body.height() * 0.35), 12, 12);
    return pm;
}

QPixmap areaButton(bool selected)
{
    QPixmap pm(214, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2 wide outline straddles the rectangle's edge, so without this inset its outer half
    // would touch the pixmap's border.
    const QRectF r(2, 2, 210, 76);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (selected) {
        g.setColorAt(0, QColor(0xf0, 0x8a, 0x3c));
        g.setColorAt(1, QColor(0xc8, 0x5a, 0x12));
        p.setPen(QPen(QColor(0xa8, 0x48, 0x0c), 2));
    } else {
        g.setColorAt(0, QColor(0xfb, 0xfb, 0xfc));
        g.setColorAt(1, QColor(0xdc, 0xdf, 0xe4));
        p.setPen(QPen(QColor(0xb4, 0xb9, 0xc2), 2));
    }
    p.setBrush(g);
    p.drawRoundedRect(r, 16, 16);
    return pm;
}

QPixmap marker(bool background)
{
    QPixmap pm(240, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background ? QColor(0xd9, 0xdc, 0xe1) : QColor(0xe6, 0x73, 0x22));
    // A radius of half the height turns both ends into semicircles.
    p.drawRoundedRect(QRectF(0, 0, 240, 12), 6, 6);
    return pm;
}

// A state button: a light face with the state's colour as a dot (none for "all").
QPixmap stateButton(int state, bool selected)
{
    QPixmap pm(192, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, 188, 76);
    p.setPen(QPen(selected ? QColor(0xe6, 0x73, 0x22) : QColor(0xd4, 0xd7, 0xdc), selected ? 3 : 2));
    p.setBrush(selected ? QColor(0xff, 0xf4, 0xec) : QColor(0xfb, 0xfb, 0xfc));
    p.drawRoundedRect(r, 16, 16);
    if (state >= 1 && state <= 5) {
        p.setPen(Qt::NoPen);
        p.setBrush(stateColor(state));
        p.drawEllipse(QPointF(30, 40), 9, 9);
    }
    return pm;
}

QPixmap draw(const QString& name)
{
    // Compares against each name that can exist: state_button_3 gives stateButton(3, false), while
    // a number above 5 matches nothing.
    for (int s = 0; s <= 5; ++s) {
        if (name == QStringLiteral("state_button_%1").arg(s))
            return stateButton(s, false);
        if (name == QStringLiteral("state_button_selected_%1").arg(s))
            return stateButton(s, true);
    }
    for (int s = 1; s <= 5; ++s) {
        // The empty first entry makes the index equal the state number; the loop starts at 1 and
        // does not compare with it.
        static const char* const names[] = {"", "tablestate_free", "tablestate_cleaning", "tablestate_inuse",
                                            "tablestate_booked", "tablestate_buybill"};
        if (name == QLatin1String(names[s]))
            return tileFace(s);
    }
    if (name == QLatin1String("btn_area_ipad"))
        return areaButton(false);
    if (name == QLatin1String("btn_area_selected_ipad"))
        return areaButton(true);
    if (name == QLatin1String("state_marker"))
        return marker(false);
    if (name == QLatin1String("state_marker_bg"))
        return marker(true);
    return {};
}

} // namespace

QColor stateColor(int state)
{
    switch (state) {
    case 1: return QColor(0x3d, 0xa8, 0x5a);  // free: green
    case 2: return QColor(0x4a, 0x90, 0xc8);  // being cleaned: blue
    case 3: return QColor(0xd6, 0x45, 0x3d);  // in use: red
    case 4: return QColor(0x8e, 0x5c, 0xc2);  // booked: violet
    case 5: return QColor(0xe0, 0x9b, 0x1f);  // paying: amber
    default: return QColor(0x9a, 0x9a, 0x9a);
    }
}

QPixmap picture(const QString& name)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    // A null picture is stored too, so an unknown name goes through draw only once.
    if (it == cache.end())
        it = cache.insert(name, draw(name));
    // Returned by value: QPixmap shares its data, so the copy is cheap and later insertions into
    // the hash cannot affect it.
    return it.value();
}

} // namespace TablesArt
