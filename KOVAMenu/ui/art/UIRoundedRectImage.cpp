/*
 * Draws a picture stretched into a given size through a rounded clip path.
 */
#include "ui/art/UIRoundedRectImage.h"
#include <QPainter>
#include <QPainterPath>

QImage UIRoundedRectImage::createRoundedRectImage(const QImage& image, const QSize& size)
{
    if (image.isNull() || size.width() <= 0 || size.height() <= 0)
        return QImage();
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the clip leaves the corners undrawn, so they must
    // be cleared first.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size.width(), size.height()), CornerRadius, CornerRadius);
    p.setClipPath(clip);
    p.drawImage(QRectF(0, 0, size.width(), size.height()), image);
    p.end();
    return out;
}
