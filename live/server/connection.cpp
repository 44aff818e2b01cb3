/*
 * Queues what is bound for one client and feeds its socket a limited amount at a time.
 * sendTextMessage and sendFileInTurn append to m_waiting and call writeWaiting, which hands
 * messages over until the socket holds WriteWindowBytes; the socket's bytesWritten signal calls it
 * again, so the queue drains at the peer's pace. m_unsentBytes changes together with the queue,
 * and the send methods turn work away once m_dropped is set.
 */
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
    connect(socket, &QWebSocket::bytesWritten, this, &Connection::writeWaiting);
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
    // The user's answer may take longer than ConnectTimeoutMs, so a pending request already ends
    // the wait.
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

qint64 Connection::bytesOf(const Waiting &waiting)
{
    // A path counts two bytes per UTF-16 unit, so 40 units add 80 bytes; the file's content is not
    // counted.
    return waiting.message.size() + qint64(waiting.filePath.size()) * qint64(sizeof(QChar));
}

bool Connection::sendTextMessage(const QString &message)
{
    if (m_dropped || !m_socket || message.isEmpty())
        return false;
    m_waiting.enqueue({message.toUtf8(), QString()});
    m_unsentBytes += bytesOf(m_waiting.last());
    writeWaiting();
    return true;
}

void Connection::sendFileInTurn(const QString &path)
{
    if (m_dropped || !m_socket)
        return;
    m_waiting.enqueue({QByteArray(), path});
    m_unsentBytes += bytesOf(m_waiting.last());
    writeWaiting();
}

void Connection::writeWaiting()
{
    // Making a file's message or handing one to the socket may report written bytes again.
    if (m_writing)
        return;
    m_writing = true;
    // The window is checked before a message, not against its size: with 1,000,000 bytes left to
    // write, a 3 MiB message still goes out whole.
    while (!m_waiting.isEmpty() && m_socket && !m_dropped
           && m_socket->bytesToWrite() < WriteWindowBytes) {
        const Waiting next = m_waiting.dequeue();
        // Uncounted before the maker runs, so a queue cleared meanwhile can reset the count to
        // zero without this entry being subtracted afterwards.
        m_unsentBytes -= bytesOf(next);
        const QByteArray message = next.filePath.isEmpty() || !m_fileMessageMaker
                ? next.message
                : m_fileMessageMaker(next.filePath);
        if (!message.isEmpty())
            m_socket->sendTextMessage(QString::fromUtf8(message));
    }
    m_writing = false;
}

void Connection::flush()
{
    if (!m_socket || m_dropped)
        return;
    m_socket->flush();
    writeWaiting();
}

void Connection::sendLastAndClose(const QString &message)
{
    if (m_dropped || !m_socket)
        return;
    // Cleared first, or the next bytesWritten would let writeWaiting send these behind the last
    // message.
    m_waiting.clear();
    m_unsentBytes = 0;
    m_socket->sendTextMessage(message);
    m_socket->close();
}

void Connection::drop()
{
    if (m_dropped || !m_socket)
        return;
    m_dropped = true;
    m_waiting.clear();
    m_unsentBytes = 0;
    // Aborted once the caller is done with this connection: the abort reports the disconnect,
    // and the server forgets the connection then.
    QMetaObject::invokeMethod(m_socket, &QWebSocket::abort, Qt::QueuedConnection);
}
