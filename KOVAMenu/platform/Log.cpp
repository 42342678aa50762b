/*
 * Sends each line to the installed sink, or else to stderr, holding one mutex throughout, so a
 * sink must not call log() itself.
 */
#include "platform/Log.h"
#include <QMutex>
#include <cstdio>

namespace kova {
namespace {
QMutex g_mutex;
LogSink g_sink;
}

void log(const QString& line)
{
    QMutexLocker lock(&g_mutex);
    if (g_sink) {
        g_sink(line);
        return;
    }
    const QByteArray text = line.toUtf8();
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
}

void setLogSink(LogSink sink)
{
    QMutexLocker lock(&g_mutex);
    g_sink = std::move(sink);
}

} // namespace kova
