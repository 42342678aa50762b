#pragma once
#include <QPixmap>

// Pictures of the class pickers' rows, drawn in code (made once).
namespace ClassPickerArt {
// A small bowl with steam: the class picture of every row.
QPixmap classPicture();
// The chevron of a big-class row that opens its small classes.
QPixmap morePicture();
} // namespace ClassPickerArt
