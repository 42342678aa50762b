/*
 * Paints icons and a backdrop in code. barIcon picks one set of strokes by kind, and backdrop
 * layers gradient, glow, rule, name and greeting from back to front. Neither keeps its result, so
 * each call paints anew and a caller that needs a picture often should hold on to it.
 */
#include "ui/art/LauncherArt.h"
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace LauncherArt {

QIcon barIcon(const QString& kind)
{
    QPixmap pm(80, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below use a 40 x 40 grid; doubling fills the 80 pixel pixmap and makes the 2.6
    // pen 5.2 pixels wide.
    p.scale(2, 2);
    QPen pen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (kind == QLatin1String("call")) {
        QPainterPath bell;
        bell.moveTo(9, 29);
        bell.cubicTo(12, 26, 11, 20, 12, 16);
        bell.cubicTo(13, 10, 17, 8, 20, 8);
        bell.cubicTo(23, 8, 27, 10, 28, 16);
        bell.cubicTo(29, 20, 28, 26, 31, 29);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawLine(QPointF(20, 5), QPointF(20, 8));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 180 degrees from 180 draws the lower half of the ellipse.
        p.drawArc(QRectF(16, 29, 8, 6), 180 * 16, 180 * 16);
    } else if (kind == QLatin1String("login")) {
        p.drawEllipse(QPointF(20, 14), 6.5, 6.5);
        QPainterPath body;
        body.moveTo(8, 34);
        body.cubicTo(8, 24, 14, 22, 20, 22);
        body.cubicTo(26, 22, 32, 24, 32, 34);
        p.drawPath(body);
    } else if (kind == QLatin1String("order")) {
        p.drawEllipse(QPointF(21, 21), 11, 11);
        p.drawEllipse(QPointF(21, 21), 6, 6);
        p.drawLine(QPointF(5, 7), QPointF(5, 34));
        p.drawLine(QPointF(3, 7), QPointF(3, 14));
        p.drawLine(QPointF(7, 7), QPointF(7, 14));
        p.drawLine(QPointF(36, 7), QPointF(36, 34));
    } else if (kind == QLatin1String("corp")) {
        p.drawRect(QRectF(9, 9, 15, 25));
        p.drawRect(QRectF(24, 17, 8, 17));
        // Two columns at x 13.5 and 19.5 and three rows at y 14, 20 and 26; the round pen cap
        // turns each point into a dot.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawPoint(QPointF(13.5 + c * 6, 14 + r * 6));
        p.drawLine(QPointF(5, 34), QPointF(35, 34));
    } else if (kind == QLatin1String("discount")) {
        QPainterPath tag;
        tag.moveTo(6, 8);
        tag.lineTo(20, 8);
        tag.lineTo(34, 22);
        tag.lineTo(22, 34);
        tag.lineTo(8, 20);
        tag.closeSubpath();
        p.drawPath(tag);
        p.drawEllipse(QPointF(13, 15), 2.2, 2.2);
        p.drawLine(QPointF(17, 26), QPointF(25, 18));
    } else if (kind == QLatin1String("myorder")) {
        p.drawRoundedRect(QRectF(9, 7, 22, 28), 3, 3);
        // The rows fall at y 15, 21.5 and 28, inside the sheet that spans 7 to 35.
        for (int i = 0; i < 3; ++i) {
            p.drawPoint(QPointF(14, 15 + i * 6.5));
            p.drawLine(QPointF(18, 15 + i * 6.5), QPointF(26, 15 + i * 6.5));
        }
    }
    // For an unknown kind the pixmap is still fully transparent, so the icon is blank.
    return QIcon(pm);
}

QPixmap backdrop(const QString& name)
{
    QPixmap pm(1024, 768);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 768);
    g.setColorAt(0.0, QColor(0x5a, 0x1e, 0x16));
    g.setColorAt(0.55, QColor(0x3a, 0x16, 0x10));
    g.setColorAt(1.0, QColor(0x1c, 0x0e, 0x0a));
    // The opaque gradient covers the whole pixmap, which is why no fill is needed beforehand.
    p.fillRect(pm.rect(), g);
    QRadialGradient glow(QPointF(512, 300), 420);
    glow.setColorAt(0.0, QColor(255, 200, 120, 70));
    // Same colour with alpha 0, so the glow fades out without a visible rim at radius 420.
    glow.setColorAt(1.0, QColor(255, 200, 120, 0));
    p.fillRect(pm.rect(), glow);
    p.setPen(QPen(QColor(230, 190, 120, 150), 1.5));
    p.drawLine(QPointF(332, 372), QPointF(692, 372));
    QFont title = p.font();
    title.setPixelSize(64);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    // A long name is set smaller rather than cut at the edges.
    while (title.pixelSize() > 28 && QFontMetrics(title).horizontalAdvance(name) > 820)
        title.setPixelSize(title.pixelSize() - 2);
    // The size is now 64 or a smaller even number down to 28, where the loop stops whatever the
    // width.
    p.setFont(title);
    p.setPen(QColor(0xf6, 0xe7, 0xc8));
    p.drawText(QRect(0, 220, 1024, 120), Qt::AlignCenter, name);
    // This starts as a copy of the title font, so size, weight and spacing all have to be set
    // again.
    QFont sub = p.font();
    sub.setPixelSize(22);
    sub.setBold(false);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(sub);
    p.setPen(QColor(0xe6, 0xc9, 0x94));
    p.drawText(QRect(0, 390, 1024, 40), Qt::AlignCenter, QStringLiteral("欢迎光临"));
    return pm;
}

} // namespace LauncherArt
