#include "connection.h"

Connection::Connection(QWebSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_peerAddress(socket ? socket->peerAddress() : QHostAddress())
{
}

QDateTime Connection::getLastChangeTime(const QString &filePath) const
{
    return m_lastSent.value(filePath);
}

void Connection::setLastChangeTime(const QString &filePath, const QDateTime &time)
{
    m_lastSent.insert(filePath, time);
}
