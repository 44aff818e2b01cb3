/*
 * Keeps one WebSocket to a live server or the cloud relay and translates between its JSON messages
 * and the live engine. An incoming text frame is parsed in onTextMessageReceived(), sorted by kind
 * in processMessage() and, for method calls, by name in processMethod(), which calls the engine or
 * emits a signal. Outgoing messages pass through send(), which drops them while there is no
 * connection. The engine is attached with registerNode() and may be absent, so each use checks it.
 * The logger is created at the first connection and kept for later ones.
 */
#include "webreceiver.h"

#include "logger.h"
#include "zentoliveclient.h"
#include "zentoliveengine.h"

#include <QtCore/qdebug.h>
#include <QtCore/qloggingcategory.h>

using namespace LiveProtocol;

Q_LOGGING_CATEGORY(lcWebReceiver, "zento.webreceiver")

WebReceiver::WebReceiver(QObject *parent)
    : QObject(parent)
    , m_socket(QString(), QWebSocketProtocol::Version13)
{
    m_keepAliveTimer.setInterval(m_keepAliveInterval);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &WebReceiver::sendKeepAlive);

    // Connected before the public signal: Qt calls slots in connection order, so onConnected() has
    // sent the client's identity by the time outside listeners hear of the connection.
    connect(&m_socket, &QWebSocket::connected, this, &WebReceiver::onConnected);
    connect(&m_socket, &QWebSocket::connected, this, &WebReceiver::connected);
    connect(&m_socket, &QWebSocket::disconnected, this, &WebReceiver::onDisconnected);
    connect(&m_socket, &QWebSocket::textMessageReceived, this, &WebReceiver::onTextMessageReceived);
    connect(&m_socket, &QWebSocket::binaryMessageReceived, this,
            &WebReceiver::onBinaryMessageReceived);
    connect(&m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &WebReceiver::onError);
    connect(&m_socket, &QWebSocket::sslErrors, this, &WebReceiver::onSslErrors);
}

WebReceiver::~WebReceiver()
{
    // No engine calls or log lines while the socket goes down with the receiver.
    m_socket.disconnect(this);
    // Deleted here and not left to the QObject destructor, which runs after the members that
    // sendLog() reads are gone. Before the first connection the pointer is null and nothing is
    // deleted.
    delete m_logger.data();
}

// A local connection replaces a current one, so the client can move from one server to another. A
// relay connection leaves an established one alone and ignores the new URL.
void WebReceiver::connectToServer(const QUrl &serverUrl, bool local)
{
    const QAbstractSocket::SocketState state = m_socket.state();
    if (local) {
        if (state == QAbstractSocket::ConnectedState || state == QAbstractSocket::ConnectingState) {
            m_socket.close(QWebSocketProtocol::CloseCodeNormal, QString());
            // The close frame leaves before the socket is reused for the new server.
            m_socket.flush();
        }
    } else if (state == QAbstractSocket::ConnectedState) {
        return;
    }
    m_socket.open(serverUrl);
}

void WebReceiver::closeConnection()
{
    m_socket.close(QWebSocketProtocol::CloseCodeNormal, QString());
}

bool WebReceiver::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

// Moves the receiver to another engine, or detaches it when given null. The old links are cut
// first; registering the same engine twice would otherwise load each document and send each error
// twice.
void WebReceiver::registerNode(ZentoLiveEngine *engine)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_engineConnections))
        disconnect(connection);
    m_engineConnections.clear();

    m_engine = engine;
    if (!engine)
        return;
    // The handles are kept because the links run both ways, from the engine's signals to this
    // object and from this object's signals to the engine, and all of them have to be undone
    // together.
    m_engineConnections << connect(engine, &ZentoLiveEngine::logErrors, this,
                                   QOverload<const QList<QQmlError> &>::of(&WebReceiver::sendLog))
                        << connect(engine, &ZentoLiveEngine::clearLog, this, &WebReceiver::clearLog)
                        << connect(this, &WebReceiver::activateDocument, engine,
                                   &ZentoLiveEngine::setActiveDocument)
                        << connect(this, &WebReceiver::updateDocument, engine,
                                   &ZentoLiveEngine::updateDocument);
}

// Hands the switch to the logger and the engine without telling the server. Before the first
// connection there is no logger; onConnected() then applies the stored value.
void WebReceiver::setSendLogsEnabled(bool enabled)
{
    m_sendLogsEnabled = enabled;
    if (m_logger)
        m_logger->setEnabled(enabled);
    if (m_engine)
        m_engine->setSendLogsEnabled(enabled);
}

void WebReceiver::setAutoClearEnabled(bool enabled)
{
    m_autoClearEnabled = enabled;
    if (m_engine)
        m_engine->setAutoClearEnabled(enabled);
}

// Reports a state to the server and changes nothing here; the caller has already flipped the
// switch, as ZentoLiveClient::toggleHotReloadEnabled() does. The three methods after it work the
// same way.
void WebReceiver::sendHotReloadEnabled(bool enabled)
{
    send(LiveMessage::switchReport(m_identity, HotReloadEnabledMethod, HotReloadEnabledKey,
                                   enabled));
}

void WebReceiver::sendSendLogsEnabled(bool enabled)
{
    send(LiveMessage::switchReport(m_identity, SendLogsEnabledMethod, SendLogsEnabledKey, enabled));
}

void WebReceiver::sendAutoClearEnabled(bool enabled)
{
    send(LiveMessage::switchReport(m_identity, AutoClearEnabledMethod, AutoClearEnabledKey,
                                   enabled));
}

void WebReceiver::sendWindowOnTop(bool onTop)
{
    send(LiveMessage::switchReport(m_identity, WindowOnTopMethod, WindowOnTopKey, onTop));
}

// Receives the logger's captured messages. Output of the welcome view is held back, so the server
// sees that of projects. Without a place the defaults apply: an empty URL and -1 for line and
// column.
void WebReceiver::sendLog(int type, const QString &msg, const QUrl &url, int line, int column)
{
    if (isStartScreenRunning() || !m_sendLogsEnabled || !isConnected())
        return;
    // What the running project prints about its files (an error a model reports with the
    // place of its expression) names them in the project, not in the client's copy.
    send(LiveMessage::logLine(m_identity, type, m_engine ? m_engine->inProject(msg) : msg,
                              url.isEmpty() ? QString() : url.toString(), line, column));
}

// Sorts the engine's QML errors by severity, prints each on the console and then forwards it. The
// console part does not depend on a connection or on the log switch.
void WebReceiver::sendLog(const QList<QQmlError> &errors)
{
    if (isStartScreenRunning())
        return;
    const QString cacheDirectory = m_engine ? m_engine->cacheDirectory() : QString();
    for (const QQmlError &error : errors) {
        if (!error.isValid())
            continue;
        const QString description = error.description();
        // The engine's note about implicit handlers in Connections objects.
        if (description.contains(QLatin1String("Connections"))
            && description.contains(QLatin1String(" onFoo")))
            continue;

        // Errors that stopped the project come marked as such; the engine's warnings are
        // told apart by their text.
        int type = QtDebugMsg;
        // The critical test comes first, so a text holding both "error" and "warning" is critical.
        // "Foo is not a type" is critical too, and a text with none of these words stays a debug
        // message.
        if (error.messageType() == QtCriticalMsg
            || description.contains(QLatin1String("error"), Qt::CaseInsensitive)
            || description.contains(QLatin1String("is not installed"), Qt::CaseInsensitive)
            || description.contains(QLatin1String("is not a type"), Qt::CaseInsensitive))
            type = QtCriticalMsg;
        else if (description.contains(QLatin1String("warning"), Qt::CaseInsensitive))
            type = QtWarningMsg;

        QString url = error.url().toString();
        // The console shows the error as the log view does, at its place in the project.
        QString place = m_engine ? m_engine->inProject(url) : url;
        if (!place.isEmpty() && error.line() > 0)
            place += QLatin1Char(':') + QString::number(error.line());
        // The console knows two levels here: what goes to the server as a debug message is printed
        // as a warning.
        Logger::writeToConsole(type == QtCriticalMsg ? QtCriticalMsg : QtWarningMsg,
                               place.isEmpty() ? description
                                               : place + QStringLiteral(": ") + description);
        if (!cacheDirectory.isEmpty())
            url.remove(cacheDirectory);
        url.replace(QLatin1String("file:///"), QLatin1String("file:"));

        // Tested inside the loop and after the console output, so the remaining errors are still
        // printed when they cannot be sent.
        if (!m_sendLogsEnabled || !isConnected())
            continue;
        send(LiveMessage::logLine(m_identity, type, description, url, error.line(),
                                  error.column()));
    }
}

void WebReceiver::clearLog()
{
    if (isStartScreenRunning())
        return;
    send(LiveMessage::clientMethod(m_identity, ClearLogMethod, SwitchProtocolVersion));
}

void WebReceiver::sendKeepAlive()
{
    send(LiveMessage::keepAlive());
}

void WebReceiver::onConnected()
{
    // Sent first, so the server learns who is connecting before the logger is set up below. User
    // and device id must therefore be set before connecting. Without an engine the client reports
    // itself as not mobile.
    send(LiveMessage::connect(m_identity, m_engine && m_engine->isMobileClient()));

    // The interval is applied here and not in its setter, which is why a change waits for the next
    // connection.
    m_keepAliveTimer.setInterval(m_keepAliveInterval);
    m_keepAliveTimer.start();

    // Created once; a second logger or a repeated connect() on a later connection would send each
    // line twice.
    if (!m_logger) {
        m_logger = new Logger(this);
        connect(m_logger, &Logger::message, this,
                QOverload<int, const QString &, const QUrl &, int, int>::of(&WebReceiver::sendLog));
    }
    // Also installs the capture again when another message handler replaced it meanwhile.
    m_logger->setEnabled(m_sendLogsEnabled);
    if (m_engine)
        m_logger->setProjectFolder(m_engine->projectFolder());
}

// Takes the client back to its start state, whichever side closed the connection.
void WebReceiver::onDisconnected()
{
    qDebug("WebReceiver::onDisconnected()");
    // The message that ends a bulk send can no longer arrive over this connection, so the engine
    // is told to give it up before it is reset.
    if (m_engine)
        m_engine->abandonBulkSend();
    // When the welcome view is already active there is nothing to leave. isStartScreenRunning() is
    // also false without an engine, so the null check is still needed.
    if (m_engine && !isStartScreenRunning()) {
        m_engine->reset();
        // With a persistent window it is enough to unload the project; otherwise the welcome view
        // has to be loaded again.
        if (m_engine->keepPersistentWindow())
            m_engine->unload();
        else
            m_engine->loadDocument(QUrl(m_engine->welcomeView()));
    }
    m_keepAliveTimer.stop();
}

// Logs the size and the parse error of a bad frame but not its content, and keeps the connection
// open.
void WebReceiver::onTextMessageReceived(const QString &frame)
{
    QString error;
    const LiveMessage message = LiveMessage::fromText(frame, &error);
    if (!message.isValid()) {
        qCDebug(lcWebReceiver).noquote().nospace() << "Dropped a frame that is not JSON ("
                                                   << frame.size() << " characters): " << error;
        return;
    }
    processMessage(message);
}

void WebReceiver::onBinaryMessageReceived(const QByteArray &frame)
{
    qCDebug(lcWebReceiver).nospace() << "Dropped a binary frame (" << frame.size() << " bytes)";
}

void WebReceiver::onError(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
    qCDebug(lcWebReceiver).noquote() << "Connection error:" << m_socket.errorString();
}

void WebReceiver::onSslErrors(const QList<QSslError> &errors)
{
    // Not ignored: the handshake is aborted and nothing is sent.
    for (const QSslError &error : errors)
        qCWarning(lcWebReceiver).noquote()
                << "TLS error on" << m_socket.requestUrl().toString() << ":" << error.errorString();
}

void WebReceiver::processMessage(const LiveMessage &message)
{
    // Kinds without a case of their own are ignored and leave the connection as it is.
    switch (message.kind()) {
    case LiveMessage::Untyped:
        qDebug("Unknown message");
        break;
    case LiveMessage::NewMatchId:
        emit receivedMatchId(message.text(MatchIdKey));
        break;
    case LiveMessage::RefuseConnect:
        qWarning().noquote() << "The live server closed the connection:" << message.text(ReasonKey);
        // Emitted before the connection is closed, so listeners have the server's reason before
        // onDisconnected() changes the screen.
        emit refusedConnection(message.text(ReasonKey));
        closeConnection();
        break;
    case LiveMessage::Method:
        processMethod(message);
        break;
    default:
        break;
    }
}

// Compares the method name with each known one. An unknown name matches no branch and is ignored,
// and calls meant for the engine are skipped while none is registered.
void WebReceiver::processMethod(const LiveMessage &message)
{
    const QString method = message.method();
    const auto is = [&method](const char *name) { return method == QLatin1String(name); };

    if (is(SendDocumentMethod)) {
        // Reaches the engine through the connection made in registerNode(); the content travels as
        // Base64 and is decoded here.
        emit updateDocument(message.text(PathKey), message.base64(ContentKey));
    } else if (is(BeginBulkSendMethod)) {
        if (m_engine)
            m_engine->setBulkRunning(true);
    } else if (is(EndBulkSendMethod)) {
        if (m_engine)
            m_engine->setBulkRunning(false);
    } else if (is(SetProjectNameMethod)) {
        // Kept because the later activate message carries just a path, while pendingProject()
        // needs the name as well.
        m_projectName = message.text(ProjectNameKey);
        if (m_engine)
            m_engine->changeProject(m_projectName, message.text(ProjectMainFileKey));
        // Done after changeProject(), so that the logger gets the folder of the new project and
        // not that of the previous one.
        if (m_logger && m_engine)
            m_logger->setProjectFolder(m_engine->projectFolder());
    } else if (is(ActivateDocumentMethod)) {
        const QString path = message.text(PathKey);
        // A project arriving over the relay while the welcome view is showing is announced and not
        // opened; whoever listens to pendingProject() decides. On a local connection, or with a
        // project already running, the path goes straight to the engine.
        if (isCloudRelayConnection() && isStartScreenRunning())
            emit pendingProject(m_projectName, path);
        else
            emit activateDocument(path);
    } else if (is(EnableHotReloadMethod)) {
        if (m_engine)
            m_engine->enableHotReload(message.flag(EnableHotReloadKey), true);
    } else if (is(EnableSendLogsMethod)) {
        setSendLogsEnabled(message.flag(EnableSendLogsKey));
    } else if (is(EnableAutoClearMethod)) {
        setAutoClearEnabled(message.flag(EnableAutoClearKey));
    } else if (is(SetOnTopMethod)) {
        if (m_engine)
            m_engine->setOnTop(message.flag(OnTopKey));
    } else if (is(TriggerFullReloadMethod)) {
        if (m_engine)
            m_engine->reload(true);
    } else if (is(TriggerClearCacheMethod)) {
        // ZentoLiveClient answers this by deleting the stored projects and going back to the
        // welcome view.
        emit clearCache();
    } else if (is(DisconnectMethod)) {
        closeConnection();
    }
}

// Compares the addresses as text and is false when no engine is registered, so log output is not
// held back in that case.
bool WebReceiver::isStartScreenRunning() const
{
    return m_engine && m_engine->activeDocument().toString() == m_engine->welcomeView();
}

// The setting is read again at each call. The check for an empty one matters because a socket that
// has not been opened has an empty address too, and the two would compare equal.
bool WebReceiver::isCloudRelayConnection() const
{
    const QUrl relay = ZentoLiveClient::cloudRelayUrl();
    return !relay.isEmpty() && m_socket.requestUrl() == relay;
}

void WebReceiver::send(const QByteArray &message)
{
    // Nothing is sent or queued while not connected.
    if (isConnected())
        m_socket.sendTextMessage(QString::fromUtf8(message));
}
