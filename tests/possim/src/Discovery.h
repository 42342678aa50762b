#pragma once
#include <QHostAddress>
#include <QObject>
#include <QStringList>

class QUdpSocket;

namespace possim {

struct Faults;

// UDP discovery: answers the datagram "getServiceIP" with the advertised address as text,
// sent to the asker alone.
class Discovery : public QObject {
    Q_OBJECT
public:
    Discovery(const Faults& faults, QObject* parent = nullptr);
    ~Discovery() override;

    bool listen(const QHostAddress& address, quint16 port, const QString& advertised, bool allowNonLoopback,
                QString* error = nullptr);
    void close();
    int requests() const { return m_requests; }

signals:
    void exchange(const QString& line);

private:
    void onReadyRead();

    const Faults& m_faults;
    QUdpSocket* m_socket = nullptr;
    QString m_advertised;
    bool m_allowNonLoopback = false;
    int m_requests = 0;
};

} // namespace possim
