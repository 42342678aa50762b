#pragma once
#include <QString>
#include <functional>

namespace kova {

// The one diagnostic channel: a plain line, no levels, no file.
void log(const QString& line);

// Tests capture lines by installing a sink; an empty function restores stderr.
using LogSink = std::function<void(const QString&)>;
void setLogSink(LogSink sink);

} // namespace kova
