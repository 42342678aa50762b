/*
 * Moves and sizes a presented sheet's container; centre works out the shift and offset applies it.
 */
#include "tables/screens/TableSheets.h"
#include "platform/ViewController.h"

namespace TableSheets {

void centre(kova::ViewController* sheet, int width, int height)
{
    // Half the spare room on each axis: a 400 x 270 sheet in 540 x 620 shifts by (70, 175).
    offset(sheet, (kova::ViewController::kFormSheetWidth - width) / 2, (kova::ViewController::kFormSheetHeight - height) / 2,
           width, height);
}

void offset(kova::ViewController* sheet, int dx, int dy, int width, int height)
{
    QWidget* container = sheet ? sheet->presentationContainer() : nullptr;
    if (!container)
        return;
    const QPoint at = container->pos();
    // Relative to the current position, so a second call shifts the sheet again.
    container->setGeometry(at.x() + dx, at.y() + dy, width, height);
}

} // namespace TableSheets
