/*
 * Draws an arrow and an emblem and builds a button style sheet from one base colour. Both pictures
 * get twice the requested pixels and a device pixel ratio of 2, so they stay sharp on dense
 * displays while the drawing code works in logical units scaled from the height or side.
 */
#include "ui/art/SettingsArt.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace SettingsArt {

QPixmap disclosureArrow(int height)
{
    const qreal dpr = 2.0;
    // Integer division, with a floor of 8: height 20 gives 13, while height 9 gives 6 and is
    // raised to 8.
    const int w = qMax(8, height * 2 / 3);
    QPixmap pm(int(w * dpr), int(height * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 154, 162), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal m = height * 0.22;
    // For height 20 the points are (3.9, 4.4), (9.75, 10) and (3.9, 15.6), a chevron pointing
    // right.
    p.drawPolyline(QPolygonF({QPointF(w * 0.3, m), QPointF(w * 0.75, height / 2.0), QPointF(w * 0.3, height - m)}));
    return pm;
}

QPixmap appEmblem(int side)
{
    const qreal dpr = 2.0;
    QPixmap pm(int(side * dpr), int(side * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, side);
    g.setColorAt(0, QColor(240, 146, 52));
    g.setColorAt(1, QColor(204, 82, 20));
    QPainterPath square;
    square.addRoundedRect(QRectF(1, 1, side - 2, side - 2), side * 0.22, side * 0.22);
    p.fillPath(square, g);
    // A plate with a fork and a knife.
    const qreal c = side / 2.0;
    p.setPen(QPen(Qt::white, side * 0.045));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c, c), side * 0.26, side * 0.26);
    p.drawEllipse(QPointF(c, c), side * 0.17, side * 0.17);
    p.setPen(QPen(Qt::white, side * 0.05, Qt::SolidLine, Qt::RoundCap));
    // The plate spans 0.24 to 0.76 of the side, so strokes between 0.10 and 0.18 and at 0.86 stay
    // clear of it.
    p.drawLine(QPointF(side * 0.14, side * 0.22), QPointF(side * 0.14, side * 0.78));
    p.drawLine(QPointF(side * 0.86, side * 0.22), QPointF(side * 0.86, side * 0.78));
    p.drawLine(QPointF(side * 0.10, side * 0.22), QPointF(side * 0.10, side * 0.38));
    p.drawLine(QPointF(side * 0.18, side * 0.22), QPointF(side * 0.18, side * 0.38));
    return pm;
}

QString buttonStyle(const QColor& base)
{
    const QColor top = base.lighter(125);
    const QColor border = base.darker(125);
    // %1 appears twice, so the pressed background takes the border colour. name() yields #rrggbb,
    // which drops an alpha value in base.
    return QStringLiteral("QPushButton { color: white; font-size: 17px; border-radius: 8px; border: 1px solid %1;"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); padding: 0 14px; }"
                          " QPushButton:pressed { background: %1; }")
        .arg(border.name(), top.name(), base.name());
}

} // namespace SettingsArt
