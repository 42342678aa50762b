#pragma once
#include <QStringView>

namespace kova {

// The number at the start of a text from outside (reply attributes, version parts):
// leading blanks skipped, an optional sign, then the ASCII digits up to the first other
// character. 0 when there are none; a value beyond int is clamped to INT_MAX or INT_MIN.
int leadingInt(QStringView text);

} // namespace kova
