#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QUdpSocket;

namespace kova {

class Timer;
class UdpSocket;

// Told what became of sends and receives. Every call arrives on the main thread, from the
// event loop (never from inside the UdpSocket call that armed it).
class UdpSocketDelegate {
public:
    virtual ~UdpSocketDelegate() = default;
    // One datagram for the armed receive. Answer true when it is taken: the receive is then
    // done. Answer false to drop it and keep the same receive (and its time-out) armed.
    virtual bool onUdpSocket(UdpSocket* sock, const QByteArray& didReceiveData, long withTag,
                             const QString& fromHost, quint16 port)
    {
        (void)sock; (void)didReceiveData; (void)withTag; (void)fromHost; (void)port;
        return true;
    }
    virtual void onUdpSocketDidNotReceiveDataWithTag(UdpSocket* sock, long tag, const QString& error)
    {
        (void)sock; (void)tag; (void)error;
    }
    virtual void onUdpSocketDidSendDataWithTag(UdpSocket* sock, long tag) { (void)sock; (void)tag; }
    virtual void onUdpSocketDidNotSendDataWithTag(UdpSocket* sock, long tag, const QString& error)
    {
        (void)sock; (void)tag; (void)error;
    }
    virtual void onUdpSocketDidClose(UdpSocket* sock) { (void)sock; }
};

// A datagram socket in the shape the screens expect: one receive armed at a time (with or
// without a time-out), sends with a time-out, datagrams that arrive while no receive is armed
// wait in the socket for the next one. Time-outs are scheduler timers (kova::Timer).
// Lives on the main thread.
class UdpSocket : public QObject {
    Q_OBJECT
public:
    explicit UdpSocket(UdpSocketDelegate* delegate = nullptr, QObject* parent = nullptr);
    ~UdpSocket() override;

    void setDelegate(UdpSocketDelegate* delegate) { m_delegate = delegate; }
    UdpSocketDelegate* delegate() const { return m_delegate; }

    // Binds to address:port; an empty address means any IPv4 address. The address may be
    // shared with other sockets on the same port (the server and the terminal on one host).
    bool bindToPort(quint16 port, const QString& address = {}, QString* error = nullptr);
    bool enableBroadcast(bool on, QString* error = nullptr);
    bool isBound() const;
    bool isClosed() const { return m_closed; }
    QString localHost() const;
    quint16 localPort() const;

    // Sends one datagram. A time-out below 0 waits for ever; the outcome reaches the delegate.
    // Returns false (and tells nothing) when the socket is closed or the host is no address.
    bool sendData(const QByteArray& data, const QString& toHost, quint16 port, int withTimeout, long tag);
    // Arms one receive. A time-out below 0 waits for ever. A receive already armed is replaced.
    bool receiveWithTimeout(int timeout, long tag);
    bool isReceiving() const { return m_receiving; }

    // Closes at once: pending sends and the armed receive end without telling the delegate.
    void close();
    // Closes after the pending sends went out (or failed).
    void closeAfterSending();

private:
    struct PendingSend {
        QByteArray data;
        QHostAddress host;
        quint16 port = 0;
        long tag = 0;
        qint64 deadline = -1; // scheduler ms; -1 none
    };

    void drain();
    void deliverPending();
    void trySends();
    void onReceiveTimeout();
    void scheduleDeliver();
    void finishClose(bool tell);

    UdpSocketDelegate* m_delegate = nullptr;
    std::unique_ptr<QUdpSocket> m_socket;
    std::unique_ptr<Timer> m_receiveTimer;
    std::unique_ptr<Timer> m_sendRetry;
    QList<PendingSend> m_sends;
    QList<QNetworkDatagram> m_inbox;
    bool m_receiving = false;
    long m_receiveTag = 0;
    bool m_deliverQueued = false;
    bool m_sendQueued = false;
    bool m_closed = false;
    bool m_closeAfterSends = false;
    bool m_bound = false;
    int m_broadcast = -1; // -1: left as the system has it
    quint64 m_armGeneration = 0;
};

} // namespace kova
