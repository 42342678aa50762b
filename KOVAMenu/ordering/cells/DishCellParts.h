#pragma once
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QObject;
class QWidget;

// Pieces the dish rows and tiles of the display styles are built from.
namespace DishCellParts {

// A label at a fixed place, named so that tests find it.
QLabel* label(QWidget* parent, const char* name, const QRect& frame, const QString& css,
              Qt::Alignment align = Qt::AlignVCenter | Qt::AlignLeft);

// A tap on the picture calls `tapped`; the start of a pinch calls `pinched` (both while
// `context` lives).
void watchPicture(QWidget* picture, QObject* context, std::function<void()> tapped, std::function<void()> pinched);

} // namespace DishCellParts
