#pragma once

namespace kova {
class ViewController;
}

// Sizing of the table dialogs' form sheets right after they are presented.
namespace TableSheets {
// Centred on the place of the standard 540 x 620 form sheet.
void centre(kova::ViewController* sheet, int width, int height);
// Moved by (dx, dy) from where the sheet was placed, then sized.
void offset(kova::ViewController* sheet, int dx, int dy, int width, int height);
}
