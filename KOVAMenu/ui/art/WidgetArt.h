#pragma once
#include <QIcon>
#include <QImage>

// Pictures of the shared widgets, drawn in code so that no picture files are needed.
namespace WidgetArt {
// The skin's small picture from the bundle, or a swatch with its number drawn in its place.
QIcon skinPicture(int skin);
// The pull-to-refresh arrow ("blueArrow.png"): 30 x 55 points at twice the resolution,
// pointing down.
QImage refreshArrow();
} // namespace WidgetArt
