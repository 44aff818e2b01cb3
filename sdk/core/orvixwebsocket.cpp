/*
 * Runs a QWebSocket under the control of QML properties. The socket is created in
 * componentComplete, once the initial property values are set, and open() connects only if the
 * item is complete and active and has a valid URL. Socket state changes are mapped to m_status,
 * which gates sending and pinging. A connection that opens with a positive timeout starts a ping
 * cycle, and a cycle that ends without a pong deactivates the item.
 */
#include "orvixwebsocket.h"

#include <QtCore/qdebug.h>
#include <QtWebSockets/qwebsocket.h>

QQmlWebSocket::QQmlWebSocket(QObject *parent)
    : QObject(parent)
{
    m_pongTimer.setSingleShot(true);
    connect(&m_pongTimer, &QTimer::timeout, this, &QQmlWebSocket::pongTimeout);
}

QQmlWebSocket::~QQmlWebSocket()
{
    // The socket is the first member and so is destroyed last, after the timer and strings that
    // the slots use; a signal it emits while closing must no longer arrive here.
    if (m_socket)
        m_socket->disconnect(this);
}

void QQmlWebSocket::classBegin()
{
    m_completed = false;
    // Set directly, without a signal; it stays readable until an error replaces it or a status
    // change clears it.
    m_errorString = tr("QQmlWebSocket is not ready.");
    m_status = Closed;
}

void QQmlWebSocket::componentComplete()
{
    m_socket.reset(new QWebSocket(QString(), QWebSocketProtocol::Version13));
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this,
            &QQmlWebSocket::textMessageReceived);
    // QWebSocket::error names both a getter and a signal, so the overload has to be chosen.
    connect(m_socket.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            &QQmlWebSocket::onError);
    connect(m_socket.get(), &QWebSocket::stateChanged, this, &QQmlWebSocket::onStateChanged);
    connect(m_socket.get(), &QWebSocket::pong, this, &QQmlWebSocket::pongReceived);
    // Must precede open(), which does nothing while this is false.
    m_completed = true;
    open();
}

void QQmlWebSocket::open()
{
    if (m_completed && m_active && m_url.isValid() && m_socket)
        m_socket->open(m_url);
}

void QQmlWebSocket::close()
{
    if (m_completed && m_socket)
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

void QQmlWebSocket::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged(active);
    if (!m_completed)
        return;
    if (active)
        open();
    else
        close();
}

void QQmlWebSocket::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    if (m_status == Open)
        close();
    m_url = url;
    emit urlChanged();
    // An inactive item only stores the address; it connects when it becomes active.
    open();
}

void QQmlWebSocket::setTimeoutMs(int timeoutMs)
{
    if (m_timeoutMs == timeoutMs)
        return;
    m_timeoutMs = timeoutMs;
    emit timeoutMsChanged();
    // Starts the cycle on an open connection. If a cycle is already running, its timer keeps the
    // old length and the new value applies from the next ping.
    sendPing();
}

qint64 QQmlWebSocket::sendTextMessage(const QString &message)
{
    // Open is only ever set from the socket's own state signal, so m_socket exists beyond this
    // check.
    if (m_status != Open) {
        setErrorString(tr("Messages can only be sent when the socket is open."));
        setStatus(Error);
        return 0;
    }
    return m_socket->sendTextMessage(message);
}

int QQmlWebSocket::closeCode() const
{
    return m_socket ? int(m_socket->closeCode()) : int(QWebSocketProtocol::CloseCodeNormal);
}

QString QQmlWebSocket::closeReason() const
{
    return m_socket ? m_socket->closeReason() : QString();
}

void QQmlWebSocket::onError(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    setErrorString(m_socket->errorString());
    // Set after the text, so that handlers of statusChanged already find the reason.
    setStatus(Error);
}

void QQmlWebSocket::onStateChanged(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        // A closed connection has no pong to wait for: a quick reopen starts afresh.
        m_pongTimer.stop();
        setStatus(Closed);
        break;
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
    case QAbstractSocket::BoundState:
    case QAbstractSocket::ListeningState:
        setStatus(Connecting);
        break;
    case QAbstractSocket::ConnectedState:
        setStatus(Open);
        sendPing();
        break;
    case QAbstractSocket::ClosingState:
        setStatus(Closing);
        break;
    }
}

void QQmlWebSocket::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    // Clears an old message before statusChanged is emitted; Error keeps the text its caller has
    // just set.
    if (status != Error)
        setErrorString(QString());
    emit statusChanged(status);
}

void QQmlWebSocket::setErrorString(const QString &text)
{
    if (m_errorString == text)
        return;
    m_errorString = text;
    emit errorStringChanged(text);
}

void QQmlWebSocket::sendPing()
{
    // The timer is both the pong deadline and the ping interval, so an active timer means that a
    // cycle is still running.
    if (m_status != Open || m_timeoutMs <= 0 || m_pongTimer.isActive())
        return;
    m_pongReceived = false;
    m_pongTimer.start(m_timeoutMs);
    m_socket->ping(QByteArray());
}

void QQmlWebSocket::pongReceived()
{
    m_pongReceived = true;
}

// With a timeout of 5000, a pong after 40 ms only sets the flag; the timer still runs to 5000 ms,
// and then the next ping goes out. If the flag is still false by then, the connection is dropped.
void QQmlWebSocket::pongTimeout()
{
    if (m_pongReceived) {
        sendPing();
        return;
    }
    qWarning().noquote() << "WebSocket: Timeout of" << m_timeoutMs << "ms reached. Disconnecting.";
    // Going through setActive turns the property off as well as closing, so the item stays
    // disconnected until it is activated again.
    setActive(false);
}
