#pragma once
#include <QImage>
#include <QSize>

// Rounded-corner copies of pictures (the cover-flow covers). Safe on any thread.
class UIRoundedRectImage {
public:
    // A new picture of exactly `size` pixels: `image` drawn stretched over the whole of it and
    // clipped to a rounded rectangle of corner radius 25 on both axes; the corners are
    // transparent. 32-bit ARGB, alpha premultiplied. A null picture or an empty size gives a
    // null picture.
    static QImage createRoundedRectImage(const QImage& image, const QSize& size);

    static constexpr int CornerRadius = 25;
};
