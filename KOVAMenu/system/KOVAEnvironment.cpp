/*
 * Reads the KOVA_ variables from the process environment at each call, so nothing is cached here
 * and a changed value takes effect at the next call.
 */
#include "system/KOVAEnvironment.h"
#include <QtGlobal>

namespace {

QString envText(const char* name) { return QString::fromLocal8Bit(qgetenv(name)).trimmed(); }

} // namespace

QStringList KOVAEnvironment::discoveryTargets()
{
    QStringList targets;
    // A value of only commas and blanks, such as " , ", leaves no target, so the default below
    // applies as if the variable were unset.
    for (const QString& t : envText("KOVA_DISCOVERY_HOST").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString host = t.trimmed();
        if (!host.isEmpty())
            targets << host;
    }
    if (targets.isEmpty())
        targets << QStringLiteral("255.255.255.255");
    return targets;
}

QString KOVAEnvironment::discoveryBindAddress() { return envText("KOVA_DISCOVERY_BIND"); }

QString KOVAEnvironment::statisticsHost() { return envText("KOVA_STATISTICS_HOST"); }

QString KOVAEnvironment::downloadHost()
{
    const QString host = qEnvironmentVariable("KOVA_DOWNLOAD_HOST");
    return host.isEmpty() ? QStringLiteral("download.kovamenu.example") : host;
}
