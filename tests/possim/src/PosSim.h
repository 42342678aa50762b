#pragma once
#include "CommandProcessor.h"
#include "Faults.h"
#include "PosState.h"
#include <QObject>
#include <QString>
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
    bool allowNonLoopback = false;
    bool verbose = false;      // print one line per exchange
};

// The whole simulator on one address: UDP discovery, HTTP 9000, SOAP, statistics.
// Runs on the thread that starts it (tests: the main thread, alongside the terminal).
class Server : public QObject {
    Q_OBJECT
public:
    explicit Server(const Options& options, QObject* parent = nullptr);
    ~Server() override;

    bool start(QString* error = nullptr);
    void stop();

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

private:
    struct Impl;
    Options m_options;
    Faults m_faults;
    std::unique_ptr<Impl> d;
};

} // namespace possim
