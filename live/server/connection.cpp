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
    // The socket reports frame headers (and the opening handshake) too, which are not counted
    // on the way in: the count never goes below nothing.
    connect(socket, &QWebSocket::bytesWritten, this,
            [this](qint64 written) { m_unsentBytes = qMax<qint64>(0, m_unsentBytes - written); });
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

bool Connection::sendTextMessage(const QString &message)
{
    if (m_dropped || !m_socket)
        return false;
    const qint64 queued = m_socket->sendTextMessage(message);
    m_unsentBytes += queued;
    return queued > 0;
}

void Connection::flush()
{
    if (m_socket && !m_dropped)
        m_socket->flush();
}

void Connection::drop()
{
    if (m_dropped || !m_socket)
        return;
    m_dropped = true;
    // Aborted once the caller is done with this connection: the abort reports the disconnect,
    // and the server forgets the connection then.
    QMetaObject::invokeMethod(m_socket, &QWebSocket::abort, Qt::QueuedConnection);
}
