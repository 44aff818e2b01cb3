/*
 * Drives one WebSocket as the client end of a test. Outgoing calls build a message with
 * LiveMessage and send it as a text frame; incoming text frames are parsed, stored and folded into
 * the current state of the project. The identity is read at each send, so it must be set before
 * the socket opens when Connect goes out automatically. Socket events arrive as signals, so
 * results appear only once the event loop has run.
 */
#include "fakeliveclient.h"

using namespace LiveProtocol;

FakeLiveClient::FakeLiveClient(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QWebSocket::connected, this, [this] {
        // Connect goes out before connected() is emitted, so anything a slot on that signal sends
        // comes after it. This Connect has isMobileClient false; to send true instead, turn the
        // automatic one off and call sendConnect(true).
        if (m_sendConnectOnOpen)
            sendConnect();
        emit connected();
    });
    connect(&m_socket, &QWebSocket::disconnected, this, &FakeLiveClient::disconnected);
    connect(&m_socket, &QWebSocket::textMessageReceived, this,
            &FakeLiveClient::onTextMessageReceived);
}

void FakeLiveClient::open(const QUrl &url)
{
    m_socket.open(url);
}

void FakeLiveClient::close(QWebSocketProtocol::CloseCode code)
{
    m_socket.close(code);
}

bool FakeLiveClient::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void FakeLiveClient::send(const QByteArray &message)
{
    sendText(QString::fromUtf8(message));
}

void FakeLiveClient::sendText(const QString &frame)
{
    m_socket.sendTextMessage(frame);
}

void FakeLiveClient::sendConnect(bool isMobileClient)
{
    send(LiveMessage::connect(m_identity, isMobileClient));
}

void FakeLiveClient::sendKeepAlive()
{
    send(LiveMessage::keepAlive());
}

void FakeLiveClient::sendLogLine(int type, const QString &message, const QString &url, int line,
                                 int column)
{
    send(LiveMessage::logLine(m_identity, type, message, url, line, column));
}

void FakeLiveClient::sendSwitch(const char *method, const char *key, bool value)
{
    send(LiveMessage::switchReport(m_identity, method, key, value));
}

void FakeLiveClient::sendClearLog()
{
    send(LiveMessage::clientMethod(m_identity, ClearLogMethod, SwitchProtocolVersion));
}

QList<LiveMessage> FakeLiveClient::receivedMethods(const char *method) const
{
    QList<LiveMessage> result;
    for (const LiveMessage &message : m_messages) {
        if (message.isMethod(method))
            result.append(message);
    }
    return result;
}

void FakeLiveClient::onTextMessageReceived(const QString &frame)
{
    const LiveMessage message = LiveMessage::fromText(frame);
    // Stored whatever its method, so messages without a branch below can still be inspected.
    m_messages.append(message);
    if (message.isMethod(SendDocumentMethod)) {
        // A path sent twice leaves one entry with the latest content, but two messages in
        // m_messages.
        m_documents.insert(message.text(PathKey), message.base64(ContentKey));
    } else if (message.isMethod(SetProjectNameMethod)) {
        m_projectName = message.text(ProjectNameKey);
        m_projectMainFile = message.text(ProjectMainFileKey);
    } else if (message.isMethod(ActivateDocumentMethod)) {
        m_activeDocument = message.text(PathKey);
    } else if (message.isMethod(BeginBulkSendMethod)) {
        m_bulkRunning = true;
    } else if (message.isMethod(EndBulkSendMethod)) {
        m_bulkRunning = false;
        ++m_completedBulkSends;
    } else if (message.isMethod(DisconnectMethod)) {
        m_socket.close(QWebSocketProtocol::CloseCodeNormal);
    }
    // Emitted last, so slots see the state this message has already changed.
    emit messageReceived(message);
}
