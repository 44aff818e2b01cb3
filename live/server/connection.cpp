#include "connection.h"

#include <QtCore/qdebug.h>

Connection::Connection(QWebSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_peerAddress(socket ? socket->peerAddress() : QHostAddress())
{
    if (!socket)
        return;
    socket->setMaxAllowedIncomingMessageSize(MaxMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(MaxMessageBytes);
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this]() {
        if (!m_udid.isEmpty() || !m_requestedUdid.isEmpty() || !m_socket)
            return;
        qInfo().noquote() << "Closing a connection from" << m_peerAddress.toString()
                          << "that sent no Connect in time";
        m_socket->abort();
    });
    m_connectTimer.start(ConnectTimeoutMs);
}

void Connection::setUdid(const QString &udid)
{
    m_udid = udid;
    m_connectTimer.stop();
}

void Connection::setRequestedUdid(const QString &udid)
{
    m_requestedUdid = udid;
    m_connectTimer.stop();
}

QDateTime Connection::getLastChangeTime(const QString &filePath) const
{
    return m_lastSent.value(filePath);
}

void Connection::setLastChangeTime(const QString &filePath, const QDateTime &time)
{
    m_lastSent.insert(filePath, time);
}
