/*
 * Paints two small row pictures on transparent pixmaps with QPainter. Each function keeps its
 * pixmap in a static and paints only while that is null, so later calls skip the drawing.
 */
#include "customer/styles/ClassPickerArt.h"
#include <QPainter>
#include <QPainterPath>

namespace ClassPickerArt {
QPixmap classPicture()
{
    static QPixmap pm;
    if (!pm.isNull())
        return pm;
    pm = QPixmap(56, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x6a, 0x2b));
    p.drawEllipse(QRectF(4, 4, 48, 48));
    QPainterPath bowl;
    bowl.moveTo(14, 28);
    bowl.lineTo(42, 28);
    // Angle 0 is the right end of the rim, (42, 28). The negative sweep runs clockwise through the
    // bottom, (28, 42), to (14, 28), which gives a bowl open at the top.
    bowl.arcTo(QRectF(14, 14, 28, 28), 0, -180);
    p.setBrush(QColor(0xfb, 0xef, 0xd9));
    p.drawPath(bowl);
    p.setPen(QPen(QColor(0xfb, 0xef, 0xd9), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int x : {22, 28, 34}) {
        QPainterPath steam;
        steam.moveTo(x, 24);
        steam.cubicTo(x - 3, 20, x + 3, 17, x, 12);
        p.drawPath(steam);
    }
    return pm;
}

QPixmap morePicture()
{
    static QPixmap pm;
    if (!pm.isNull())
        return pm;
    pm = QPixmap(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0x9a, 0x86), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(21, 16), QPointF(12, 24)}));
    return pm;
}
} // namespace ClassPickerArt
