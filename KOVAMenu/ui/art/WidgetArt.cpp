/*
 * Supplies two widget pictures: a skin's thumbnail, read from the bundle or painted as a numbered
 * swatch when the file is missing, and a downward arrow painted from a path.
 */
#include "ui/art/WidgetArt.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace WidgetArt {

QIcon skinPicture(int skin)
{
    const QString path = kova::Paths::bundleFile(QStringLiteral("Skins/Skin%1/bg_small.png").arg(skin));
    if (QFileInfo::exists(path))
        return QIcon(path);
    static const QColor tones[] = {QColor(176, 58, 46), QColor(40, 116, 166), QColor(34, 153, 84),
                                   QColor(125, 60, 152), QColor(202, 111, 30), QColor(52, 73, 94)};
    QPixmap pm(155, 110);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 155, 110);
    // The six tones repeat: skin 1 takes index 0, skin 6 index 5, and skin 7 is back at index 0.
    const QColor base = tones[(skin - 1) % 6];
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base);
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("皮肤 %1").arg(skin));
    return QIcon(pm);
}

QImage refreshArrow()
{
    // 30 x 55 points at twice the resolution: a shaft with a head, pointing down.
    QImage img(60, 110, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Set before the painter opens, so drawing uses points: 60 x 110 pixels at ratio 2 give a 30 x
    // 55 area.
    img.setDevicePixelRatio(2.0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 55);
    g.setColorAt(0, QColor(120, 160, 205));
    g.setColorAt(1, QColor(40, 85, 150));
    QPainterPath path;
    // Symmetrical about x = 15: the shaft spans 11 to 19, the head 3 to 27.
    path.moveTo(11, 2);
    path.lineTo(19, 2);
    path.lineTo(19, 34);
    path.lineTo(27, 34);
    path.lineTo(15, 53);
    path.lineTo(3, 34);
    path.lineTo(11, 34);
    path.closeSubpath();
    p.setPen(QPen(QColor(30, 65, 120), 1));
    p.setBrush(g);
    p.drawPath(path);
    return img;
}

} // namespace WidgetArt
