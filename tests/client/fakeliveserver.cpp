/*
 * Runs a WebSocket server on the loopback interface that plays the server end of the live protocol
 * for tests. Frames from clients are kept both raw and parsed, while the sending methods build a
 * message and broadcast it to the connected sockets in m_clients. One of the listen methods has to
 * run before url() gives an address to connect to. A project set beforehand is sent in answer to a
 * Connect message, not to the bare socket connection.
 */
#include "fakeliveserver.h"

#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qsslconfiguration.h>
#include <QtWebSockets/qwebsocket.h>
#include <QtWebSockets/qwebsocketserver.h>

using namespace LiveProtocol;

FakeLiveServer::FakeLiveServer(QObject *parent)
    : QObject(parent)
{
}

FakeLiveServer::~FakeLiveServer()
{
    for (QWebSocket *client : qAsConst(m_clients)) {
        // Cutting the connections first keeps abort() from running the disconnected handler, which
        // would remove entries from m_clients while this loop walks it.
        client->disconnect(this);
        client->abort();
    }
}

bool FakeLiveServer::listen()
{
    m_server = new QWebSocketServer(QStringLiteral("FakeLiveServer"),
                                    QWebSocketServer::NonSecureMode, this);
    connect(m_server, &QWebSocketServer::newConnection, this, &FakeLiveServer::onNewConnection);
    // Port 0 lets the system pick a free port, so parallel tests do not collide; url() reports the
    // chosen one.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool FakeLiveServer::listenSecure(const QSslConfiguration &configuration)
{
    m_server = new QWebSocketServer(QStringLiteral("FakeLiveServer"), QWebSocketServer::SecureMode,
                                    this);
    m_server->setSslConfiguration(configuration);
    connect(m_server, &QWebSocketServer::newConnection, this, &FakeLiveServer::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QUrl FakeLiveServer::url() const
{
    if (!m_server)
        return QUrl();
    const bool secure = m_server->secureMode() == QWebSocketServer::SecureMode;
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                        .arg(secure ? QStringLiteral("wss") : QStringLiteral("ws"))
                        .arg(m_server->serverPort()));
}

// Takes effect for Connect messages that arrive after this call; a client that has already sent
// its Connect gets nothing until sendProject() is called.
void FakeLiveServer::setProjectOnConnect(const Project &project)
{
    m_projectOnConnect = project;
    m_sendProjectOnConnect = true;
}

// Applies to the current clients and is remembered for later ones, which get it in
// onNewConnection().
void FakeLiveServer::setOutgoingFrameSize(quint64 size)
{
    m_outgoingFrameSize = size;
    for (QWebSocket *client : qAsConst(m_clients))
        client->setOutgoingFrameSize(size);
}

void FakeLiveServer::onNewConnection()
{
    // One signal may stand for several waiting sockets, so the queue is drained until it returns
    // null.
    while (QWebSocket *client = m_server->nextPendingConnection()) {
        client->setParent(this);
        if (m_outgoingFrameSize)
            client->setOutgoingFrameSize(m_outgoingFrameSize);
        m_clients.append(client);
        connect(client, &QWebSocket::textMessageReceived, this, [this](const QString &frame) {
            m_frames.append(frame);
            const LiveMessage message = LiveMessage::fromText(frame);
            m_messages.append(message);
            // The project is sent before messageReceived is emitted, so anything a slot sends in
            // reply to Connect follows the whole project.
            if (message.kind() == LiveMessage::Connect && m_sendProjectOnConnect)
                sendProject(m_projectOnConnect);
            emit messageReceived(message);
        });
        connect(client, &QWebSocket::disconnected, this, [this, client] {
            // The close code is read while the socket still exists. As the socket is the sender of
            // this signal, it is removed from the list and left to deleteLater() instead of being
            // deleted here.
            m_closeCodes.append(client->closeCode());
            m_clients.removeOne(client);
            client->deleteLater();
            emit clientDisconnected();
        });
        emit clientConnected();
    }
}

void FakeLiveServer::sendBytes(const QByteArray &message)
{
    sendText(QString::fromUtf8(message));
}

void FakeLiveServer::sendText(const QString &frame)
{
    // The frame goes to all connected clients, so with two of them a project sent for one Connect
    // reaches both. With none connected, nothing is sent or queued.
    for (QWebSocket *client : qAsConst(m_clients))
        client->sendTextMessage(frame);
}

void FakeLiveServer::sendBinary(const QByteArray &frame)
{
    for (QWebSocket *client : qAsConst(m_clients))
        client->sendBinaryMessage(frame);
}

void FakeLiveServer::sendMethod(const char *method, const QJsonObject &parameters)
{
    sendBytes(LiveMessage::serverMethod(method, parameters));
}

void FakeLiveServer::beginBulkSend()
{
    sendMethod(BeginBulkSendMethod);
}

void FakeLiveServer::endBulkSend()
{
    sendMethod(EndBulkSendMethod);
}

void FakeLiveServer::setProjectName(const QString &projectName, const QString &projectMainFile)
{
    sendMethod(SetProjectNameMethod,
               {{QLatin1String(ProjectNameKey), projectName},
                {QLatin1String(ProjectMainFileKey), projectMainFile}});
}

void FakeLiveServer::sendDocument(const QString &path, const QByteArray &content)
{
    sendBytes(LiveMessage::sendDocument(path, content));
}

void FakeLiveServer::activateDocument(const QString &path)
{
    sendMethod(ActivateDocumentMethod, {{QLatin1String(PathKey), path}});
}

void FakeLiveServer::enableHotReload(bool enabled)
{
    sendMethod(EnableHotReloadMethod,
               {{QLatin1String(EnableHotReloadKey), LiveMessage::boolText(enabled)}});
}

void FakeLiveServer::enableSendLogs(bool enabled)
{
    sendMethod(EnableSendLogsMethod,
               {{QLatin1String(EnableSendLogsKey), LiveMessage::boolText(enabled)}});
}

void FakeLiveServer::enableAutoClear(bool enabled)
{
    sendMethod(EnableAutoClearMethod,
               {{QLatin1String(EnableAutoClearKey), LiveMessage::boolText(enabled)}});
}

void FakeLiveServer::setOnTop(bool onTop)
{
    sendMethod(SetOnTopMethod, {{QLatin1String(OnTopKey), LiveMessage::boolText(onTop)}});
}

void FakeLiveServer::triggerFullReload()
{
    sendMethod(TriggerFullReloadMethod);
}

void FakeLiveServer::triggerClearCache()
{
    sendMethod(TriggerClearCacheMethod);
}

// Only asks: the socket stays open on this side until the client acts. FakeLiveClient answers by
// closing with the normal code.
void FakeLiveServer::requestDisconnect()
{
    sendMethod(DisconnectMethod);
}

void FakeLiveServer::sendNewMatchId(const QString &matchId)
{
    sendBytes(LiveMessage::newMatchId(matchId));
}

void FakeLiveServer::refuseConnect(const QString &reason)
{
    sendBytes(LiveMessage::refuseConnect(reason));
}

// Sends the whole project between the bulk markers, with the main file activated after the
// documents so that the client already holds its content. A project with two files makes ten
// messages: begin, name, two documents, four switches, activate and end.
void FakeLiveServer::sendProject(const Project &project)
{
    beginBulkSend();
    setProjectName(project.name, project.mainFile);
    for (const auto &file : project.files)
        sendDocument(file.first, file.second);
    enableHotReload(project.hotReload);
    enableSendLogs(project.sendLogs);
    enableAutoClear(project.autoClear);
    setOnTop(project.onTop);
    activateDocument(project.mainFile);
    endBulkSend();
}

void FakeLiveServer::closeClients(QWebSocketProtocol::CloseCode code)
{
    for (QWebSocket *client : qAsConst(m_clients))
        client->close(code);
}

void FakeLiveServer::abortClients()
{
    // abort() can emit disconnected at once, and that handler removes the socket from m_clients,
    // so the loop walks a copy.
    const QList<QWebSocket *> clients = m_clients;
    for (QWebSocket *client : clients)
        client->abort();
}

QList<LiveMessage> FakeLiveServer::receivedMethods(const char *method) const
{
    QList<LiveMessage> result;
    for (const LiveMessage &message : m_messages) {
        if (message.isMethod(method))
            result.append(message);
    }
    return result;
}

int FakeLiveServer::receivedCount(LiveMessage::Kind kind) const
{
    int count = 0;
    for (const LiveMessage &message : m_messages)
        count += message.kind() == kind ? 1 : 0;
    return count;
}

// Forgets frames and messages only; recorded close codes and connected clients stay.
void FakeLiveServer::clearReceived()
{
    m_frames.clear();
    m_messages.clear();
}
