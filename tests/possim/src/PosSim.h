#pragma once
#include "CommandProcessor.h"
#include "Faults.h"
#include "PosState.h"
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace possim {

struct Options {
    QString address = QStringLiteral("127.0.0.2");
    QString stateDir;          // empty: state in memory
    QString dataDir;           // served database files; empty: the built-in default
    quint16 soapPort = 8009;
    quint16 httpPort = 9000;
    quint16 discoveryPort = 9001;
    quint16 statisticsPort = 9002;
    quint16 controlPort = 9099; // the control interface (JSON over HTTP, loopback only); 0: none
    bool allowNonLoopback = false;
    bool verbose = false;      // print one line per exchange

    QString advertisedAddress;                        // discovery answer; empty: the bind address
    QString offeredVersion = QStringLiteral("2.4.1"); // "info.xml" version offer
    int partSize = 65536;                             // GetDBFileInfo / DownloadDBPart
    int partBase = 1;                                 // number of the first part
};

// One exchange of the log: what was asked on which channel, what was answered, which fault applied.
struct ExchangeEntry {
    qint64 seq = 0;          // 1, 2, ... for the life of the server
    QDateTime at;
    QString channel;         // "soap", "http", "stats", "udp"; "sim" for the simulator's own lines
    QString operation;       // SOAP operation
    QString command;         // "CMD" of the command document
    QString path;            // request path
    QString peer;
    QString devId, devCode;  // of the command document
    QString request;         // the decoded command document, or the request body (cut)
    QString reply;           // the reply document, or a text body (cut); empty for files
    int status = 0;          // HTTP status; 0: no reply was sent
    int delayMs = 0;
    QString fault;           // the fault applied ("rule 2: ...", "standing fault"), empty when none
    QString line;            // as printed
};

// True for a dotted IPv4 address in 127.0.0.0/8.
bool isLoopbackAddress(const QString& address);

// The whole simulator on one address: UDP discovery, HTTP 9000, SOAP, statistics.
// Runs on the thread that starts it (tests: the main thread, alongside the terminal).
class Server : public QObject {
    Q_OBJECT
public:
    explicit Server(const Options& options, QObject* parent = nullptr);
    ~Server() override;

    // Binds every service to options().address; refuses addresses outside 127.0.0.0/8 unless
    // allowNonLoopback. False (and nothing bound) when any service cannot start.
    bool start(QString* error = nullptr);
    void stop();
    bool isRunning() const;

    const Options& options() const { return m_options; }
    PosState& state();
    CommandProcessor& commands();
    Faults& faults() { return m_faults; }

    // Counters for tests.
    int soapRequests() const;
    int discoveryRequests() const;
    int statisticsReports() const;
    // The last statistics report body received.
    QByteArray lastStatisticsReport() const;
    // Requests on HTTP 9000 for this path ("/info.xml", "/db/KOVAData.db"); empty: all of them.
    int httpRequests(const QString& path = QString()) const;
    // Decoded command documents of "Request" calls, oldest first (the last 1000).
    QStringList commandDocuments() const;
    // One line per exchange, oldest first (the last 1000).
    QStringList exchangeLog() const;
    // The same as entries, filtered by channel and command code when those are not empty.
    QList<ExchangeEntry> exchangeEntries(const QString& channel = QString(), const QString& command = QString()) const;
    // Forgets the exchange log and the command documents.
    void clearLog();
    // Back to the start: the fixture and the served files reloaded, logs, caches, faults, rules
    // and refusals cleared, the real clock.
    bool reset();
    // The port the control interface listens on, 0 when it does not run.
    quint16 controlPort() const;

signals:
    void exchange(const QString& line);

private:
    struct Impl;
    Options m_options;
    Faults m_faults;
    std::unique_ptr<Impl> d;
};

} // namespace possim
