/*
 * Queues datagrams in both directions and reports their outcome to a delegate from the event loop.
 * Outgoing ones wait in m_sends until trySends() writes them in order; incoming ones are read at
 * once into m_inbox, and deliverPending() hands them over while a receive is armed. m_sendQueued
 * and m_deliverQueued keep at most one posted call of each kind outstanding. Delegate calls may
 * close or destroy the socket, so the loops recheck a QPointer and m_closed before going on.
 */
#include "platform/UdpSocket.h"
#include "platform/Clock.h"
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <sys/socket.h>

namespace kova {
namespace {
constexpr int SendRetryMs = 5;
constexpr int MaxQueued = 256;

bool setBroadcast(QUdpSocket* socket, bool on, QString* error)
{
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0)
        return true; // applied at bind time
    const int value = on ? 1 : 0;
    if (::setsockopt(static_cast<int>(fd), SOL_SOCKET, SO_BROADCAST, &value, sizeof value) != 0) {
        if (error)
            *error = QStringLiteral("broadcast switch failed");
        return false;
    }
    return true;
}
} // namespace

UdpSocket::UdpSocket(UdpSocketDelegate* delegate, QObject* parent)
    : QObject(parent), m_delegate(delegate), m_socket(std::make_unique<QUdpSocket>()),
      m_receiveTimer(std::make_unique<Timer>()), m_sendRetry(std::make_unique<Timer>())
{
    // Read everything at once (Qt re-arms its notifier only after a read) and keep it
    // for the next armed receive.
    connect(m_socket.get(), &QUdpSocket::readyRead, this, [this] { drain(); });
    connect(m_receiveTimer.get(), &Timer::timeout, this, [this] { onReceiveTimeout(); });
    connect(m_sendRetry.get(), &Timer::timeout, this, [this] { trySends(); });
}

UdpSocket::~UdpSocket()
{
    m_closed = true;
    m_socket->close();
}

bool UdpSocket::bindToPort(quint16 port, const QString& address, QString* error)
{
    if (m_closed || m_bound) {
        if (error)
            *error = m_closed ? QStringLiteral("socket closed") : QStringLiteral("already bound");
        return false;
    }
    // QHostAddress parses numeric addresses and looks up no names, so a host name ends as a null
    // address and is refused below.
    QHostAddress host = address.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(address);
    if (host.isNull()) {
        if (error)
            *error = QStringLiteral("not an address: %1").arg(address);
        return false;
    }
    if (!m_socket->bind(host, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        if (error)
            *error = m_socket->errorString();
        return false;
    }
    m_bound = true;
    // m_broadcast is still -1 when enableBroadcast() was not called, and the option is then left
    // alone. An earlier choice of 0 or 1 is applied now; its failure does not undo the bind.
    if (m_broadcast >= 0)
        setBroadcast(m_socket.get(), m_broadcast == 1, nullptr);
    return true;
}

bool UdpSocket::enableBroadcast(bool on, QString* error)
{
    if (m_closed) {
        if (error)
            *error = QStringLiteral("socket closed");
        return false;
    }
    // Remembered first, because a socket without a descriptor has nothing to set yet and
    // bindToPort() reads this value.
    m_broadcast = on ? 1 : 0;
    return setBroadcast(m_socket.get(), on, error);
}

bool UdpSocket::isBound() const { return m_bound && !m_closed; }

QString UdpSocket::localHost() const { return m_socket->localAddress().toString(); }

quint16 UdpSocket::localPort() const { return m_socket->localPort(); }

bool UdpSocket::sendData(const QByteArray& data, const QString& toHost, quint16 port, int withTimeout, long tag)
{
    if (m_closed || m_closeAfterSends)
        return false;
    const QHostAddress host(toHost);
    if (host.isNull())
        return false;
    PendingSend send;
    send.data = data;
    send.host = host;
    send.port = port;
    send.tag = tag;
    // A time-out of 20 asked for at 1000 gives a deadline of 1020; -1 marks a send that does not
    // expire.
    send.deadline = withTimeout < 0 ? -1 : Clock::elapsedMs() + withTimeout;
    m_sends.append(send);
    // The write is posted, so the caller has its result before the delegate hears anything, and
    // several sends in one turn share a single trySends().
    if (!m_sendQueued) {
        m_sendQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_sendQueued = false;
            trySends();
        }, Qt::QueuedConnection);
    }
    return true;
}

void UdpSocket::trySends()
{
    QPointer<UdpSocket> self(this);
    while (self && !m_closed && !m_sends.isEmpty()) {
        // Copied, because the entry leaves the list before the delegate is told; the callback may
        // then add sends or close the socket without upsetting the loop.
        PendingSend send = m_sends.first();
        const qint64 written = m_socket->writeDatagram(send.data, send.host, send.port);
        // The deadline is looked at only after a failed write, so a time-out of 0 still gets one
        // attempt. Waiting here also holds back the sends behind this one, which keeps their
        // order.
        if (written < 0 && m_socket->error() == QAbstractSocket::TemporaryError
            && (send.deadline < 0 || Clock::elapsedMs() < send.deadline)) {
            // The socket's buffer is full: try again shortly, within the send's time-out.
            m_sendRetry->start(SendRetryMs);
            return;
        }
        m_sends.removeFirst();
        if (written >= 0) {
            if (m_delegate)
                m_delegate->onUdpSocketDidSendDataWithTag(this, send.tag);
        } else if (m_delegate) {
            const QString why = m_socket->error() == QAbstractSocket::TemporaryError
                ? QStringLiteral("send timed out") : m_socket->errorString();
            m_delegate->onUdpSocketDidNotSendDataWithTag(this, send.tag, why);
        }
    }
    if (self && m_closeAfterSends && m_sends.isEmpty() && !m_closed)
        finishClose(true);
}

bool UdpSocket::receiveWithTimeout(int timeout, long tag)
{
    if (m_closed)
        return false;
    m_receiving = true;
    m_receiveTag = tag;
    // Lets deliverPending() notice a receive that was armed during its delegate call.
    ++m_armGeneration;
    if (timeout >= 0)
        m_receiveTimer->start(timeout);
    else
        m_receiveTimer->stop();
    if (!m_inbox.isEmpty())
        scheduleDeliver();
    return true;
}

void UdpSocket::drain()
{
    while (m_socket->hasPendingDatagrams()) {
        QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        if (m_inbox.size() >= MaxQueued)
            m_inbox.removeFirst(); // a full buffer loses the oldest, as the system's would
        m_inbox.append(std::move(datagram));
    }
    if (m_receiving && !m_inbox.isEmpty())
        scheduleDeliver();
}

void UdpSocket::scheduleDeliver()
{
    if (m_deliverQueued)
        return;
    m_deliverQueued = true;
    QMetaObject::invokeMethod(this, [this] { deliverPending(); }, Qt::QueuedConnection);
}

void UdpSocket::deliverPending()
{
    m_deliverQueued = false;
    QPointer<UdpSocket> self(this);
    while (self && !m_closed && m_receiving && !m_inbox.isEmpty()) {
        const QNetworkDatagram datagram = m_inbox.takeFirst();
        const long tag = m_receiveTag;
        // Say the count is 3 here: if the delegate arms again it becomes 4, the test below fails
        // and the loop goes on with the new tag. A refusal without a new receive offers the next
        // waiting datagram under the old tag.
        const quint64 armedBefore = m_armGeneration;
        bool taken = true;
        if (m_delegate)
            taken = m_delegate->onUdpSocket(this, datagram.data(), tag, datagram.senderAddress().toString(),
                                            static_cast<quint16>(datagram.senderPort()));
        if (!self)
            return;
        // A delegate that armed a new receive from its call keeps that one.
        if (taken && m_armGeneration == armedBefore) {
            m_receiving = false;
            m_receiveTimer->stop();
        }
    }
}

void UdpSocket::onReceiveTimeout()
{
    if (!m_receiving || m_closed)
        return;
    // Cleared before the call so that the delegate may arm the next receive from inside it.
    m_receiving = false;
    if (m_delegate)
        m_delegate->onUdpSocketDidNotReceiveDataWithTag(this, m_receiveTag, QStringLiteral("receive timed out"));
}

void UdpSocket::close()
{
    if (m_closed)
        return;
    finishClose(true);
}

void UdpSocket::closeAfterSending()
{
    if (m_closed)
        return;
    m_closeAfterSends = true;
    m_receiving = false;
    m_receiveTimer->stop();
    // With sends still waiting, trySends() closes the socket once the list is empty.
    if (m_sends.isEmpty() && !m_sendQueued)
        finishClose(true);
}

void UdpSocket::finishClose(bool tell)
{
    m_closed = true;
    m_receiving = false;
    m_receiveTimer->stop();
    m_sendRetry->stop();
    m_sends.clear();
    m_inbox.clear();
    m_socket->close();
    if (tell && m_delegate) {
        // The socket may be destroyed before the posted call runs, hence the guarded pointer. The
        // delegate is read again then, so one cleared in the meantime is not called.
        QPointer<UdpSocket> self(this);
        QMetaObject::invokeMethod(this, [self] {
            if (self && self->m_delegate)
                self->m_delegate->onUdpSocketDidClose(self);
        }, Qt::QueuedConnection);
    }
}

} // namespace kova
