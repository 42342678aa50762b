#pragma once
#include <QString>
#include <QStringList>

// The environment overrides of the terminal, read in one place (the platform keeps its own
// KOVA_HOME and KOVA_BUNDLE). They point discovery, the usage report and the download page
// elsewhere, so that tests and trial runs stay on loopback.
class KOVAEnvironment {
public:
    // KOVA_DISCOVERY_HOST (comma-separated targets), default the limited broadcast address.
    static QStringList discoveryTargets();
    // KOVA_DISCOVERY_BIND, default any address ("").
    static QString discoveryBindAddress();
    // KOVA_STATISTICS_HOST ("" when unset: the server's own address is used).
    static QString statisticsHost();
    // KOVA_DOWNLOAD_HOST, default the maker's download server.
    static QString downloadHost();
};
