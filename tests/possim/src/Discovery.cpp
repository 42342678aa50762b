/*
 * Answers UDP datagrams holding exactly "getServiceIP" on one socket. A pending datagram passes a
 * fixed order of gates: payload, sender address, silence fault, then a reply at once or after a
 * delay. The fault settings are held by reference and read when a datagram is handled, so a change
 * applies from the next one. listen() must succeed before anything is answered.
 */
#include "Discovery.h"
#include "Faults.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>

namespace possim {

Discovery::Discovery(const Faults& faults, QObject* parent) : QObject(parent), m_faults(faults) {}

Discovery::~Discovery() { close(); }

bool Discovery::listen(const QHostAddress& address, quint16 port, const QString& advertised, bool allowNonLoopback,
                       QString* error)
{
    // Drops an earlier socket, so listen() can be called again to rebind.
    close();
    m_advertised = advertised;
    m_allowNonLoopback = allowNonLoopback;
    m_socket = new QUdpSocket(this);
    // Shared, so a terminal bound to the same port on another address coexists with us.
    if (!m_socket->bind(address, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        if (error)
            *error = QStringLiteral("discovery: cannot bind %1:%2: %3").arg(address.toString()).arg(port).arg(m_socket->errorString());
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &Discovery::onReadyRead);
    return true;
}

void Discovery::close()
{
    delete m_socket;
    m_socket = nullptr;
}

void Discovery::onReadyRead()
{
    // A slot on exchange() may call close(), so the socket is tested again on each pass.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram(2048);
        if (d.data() != "getServiceIP") continue;
        // Counted before the checks below, so ignored and silenced requests are included.
        ++m_requests;
        const QHostAddress sender = d.senderAddress();
        // Replies go to loopback askers only, unless the operator allowed otherwise.
        bool isV4 = false;
        // An IPv4 sender mapped into IPv6 is unwrapped here too; loopback 0x7F000001 shifted by 24
        // gives 127.
        const quint32 v4 = sender.toIPv4Address(&isV4);
        const bool loopback = sender.isLoopback() || (isV4 && (v4 >> 24) == 127);
        if (!loopback && !m_allowNonLoopback) {
            emit exchange(QStringLiteral("udp %1 getServiceIP ignored (not loopback)").arg(sender.toString()));
            continue;
        }
        if (m_faults.discoverySilent) {
            emit exchange(QStringLiteral("udp %1 getServiceIP silent (fault)").arg(sender.toString()));
            continue;
        }
        const QStringList texts = m_faults.discoveryReplies.isEmpty() ? QStringList{m_advertised} : m_faults.discoveryReplies;
        const quint16 port = d.senderPort();
        if (m_faults.discoveryDelayMs > 0) {
            // close() or a new listen() may delete the socket before the timer fires. The texts
            // are those in force when the request came.
            QPointer<QUdpSocket> socket(m_socket);
            QTimer::singleShot(m_faults.discoveryDelayMs, this, [socket, texts, sender, port] {
                if (!socket) return;
                for (const QString& text : texts) socket->writeDatagram(text.toUtf8(), sender, port);
            });
        } else {
            for (const QString& text : texts) m_socket->writeDatagram(text.toUtf8(), sender, port);
        }
        emit exchange(QStringLiteral("udp %1:%2 getServiceIP -> %3").arg(sender.toString()).arg(d.senderPort()).arg(texts.join(QLatin1Char(','))));
    }
}

} // namespace possim
