/*
 * Runs the WebSocket side of the live server: it takes in client sockets, decides which of them
 * may have the project, sends them files and switches, and turns their messages into signals. A
 * new socket is anonymous until its Connect message, which either adopts it under its udid or
 * leaves it waiting for acceptConnection() or refuseConnection(). Project files pass
 * mayReceiveProject() and isInsideProject() before they are sent, and need a watcher to be set.
 * Accepted addresses are kept apart from the connections, so an accepted client can reconnect from
 * the same address without asking again.
 */
#include "server.h"

#include "broadcast.h"
#include "connection.h"
#include "filewatcher.h"
#include "localclientprocess.h"
#include "networkinfo.h"

#include <livemessage.h>
#include <tracker.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qregularexpression.h>
#include <QtNetwork/qnetworkinterface.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtWebSockets/qwebsocket.h>
#include <QtWebSockets/qwebsocketserver.h>

#include <algorithm>

// Clients with one of these two ids skip the user's approval, but count only when they connect
// from this machine.
const char Server::DesktopClientUdid[] = "OrvixLiveClientDesktop";
const char Server::WebClientUdid[] = "ZentoLiveClientWeb";

namespace {
// Matched anywhere in a path that must begin with a slash: "/src/a.qml" is left out,
// "/mysrc/a.qml" is not. Callers holding a relative path put the slash in front.
const char *const ExcludedParts[]
        = {"/android/", "/ios/", "/macx/", "/win/", "/debug/", "/release/", "/src/"};
// Compared with the end of the whole path and case-sensitively, so an entry without a dot, such as
// Makefile, also matches a longer name that ends in it.
const char *const ExcludedEndings[]
        = {".qmlc", ".cpp",      ".h",       ".rc",    ".pro",   ".pri",     ".qrc",
           ".o",    ".autosave", "Makefile", ".qmake", ".Debug", ".Release", ".gitignore"};
// Compared with the beginning of the text as it was sent, before any decoding, so an entry has to
// be written the way the client escapes it.
const char *const DroppedLogLines[]
        = {"QQmlVMEMetaObject: Internal error - attempted to evaluate a function in an invalid "
           "context",
           "TypeError: Property 'dp' of object [object Object] is not a function",
           "Empty filename passed to function"};

// A log line's text as the client logged it: clients send it HTML-escaped.
QString unescapedLogText(const QString &escapedText)
{
    // The ampersand is decoded last. The client's text "&lt;" arrives as "&amp;lt;" and becomes
    // "&lt;" again; decoding the ampersand first would turn it into "<".
    QString text = escapedText;
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// A log line's text as rich text that shows exactly the text. Decoding the client's references
// and escaping again keeps such text as it is, while markup from a peer that did not escape is
// shown as text instead of being interpreted.
QString logTextAsHtml(const QString &escapedText)
{
    return unescapedLogText(escapedText).toHtmlEscaped();
}

// A client whose log is not cleared on a reload logs a marker before it: "--- HOT RELOAD ---"
// or "--- FULL RELOAD ---" between line breaks of its own. The view shows it as what it is, a
// separator on a line of its own, set apart from the lines of the runs before and after it.
// The empty string when the text is no marker.
QString reloadSeparatorHtml(const QString &text)
{
    // The anchors demand that the marker is the whole text, so a log line that merely mentions it
    // stays a log line. Only the captured words are put into the result, never the client's own
    // tags.
    static const QRegularExpression marker(
            QStringLiteral("^\\s*<br\\s*/?>\\s*(--- (?:HOT|FULL) RELOAD ---)\\s*<br\\s*/?>\\s*$"));
    const QRegularExpressionMatch found = marker.match(text);
    if (!found.hasMatch())
        return QString();
    return QStringLiteral("<br><span style=\"color: gray;\">") + found.captured(1)
            + QStringLiteral("</span><br>");
}

} // namespace

bool Server::isExcludedFromSending(const QString &relativePath)
{
    for (const char *part : ExcludedParts) {
        if (relativePath.contains(QLatin1String(part)))
            return true;
    }
    // Build folders ("build", "build-<kit>", "build_<x>"), not every name beginning "build".
    QStringList folders = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The last component is the file's name and is not tested: "/qml/build-info.qml" is sent,
    // while "/build-arm/Main.qml" is not.
    if (!folders.isEmpty())
        folders.removeLast();
    for (const QString &folder : folders) {
        if (folder == QLatin1String("build") || folder.startsWith(QLatin1String("build-"))
            || folder.startsWith(QLatin1String("build_")))
            return true;
    }
    for (const char *ending : ExcludedEndings) {
        if (relativePath.endsWith(QLatin1String(ending)))
            return true;
    }
    return false;
}

namespace {
QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void track(const QString &name, const QVariantMap &properties = {})
{
    Tracker::instance()->trackEvent(name, properties);
}
} // namespace

Server::Server(QObject *parent)
    : Server(6789, 6790, parent)
{
}

Server::Server(quint16 discoveryPort, quint16 discoveryReplyPort, QObject *parent)
    : QObject(parent)
    , m_webSocketServer(new QWebSocketServer(QStringLiteral("Live Server"),
                                             QWebSocketServer::NonSecureMode, this))
    , m_broadcast(new Broadcast(discoveryPort, discoveryReplyPort, this))
    , m_networkInfo(new NetworkInfo(this))
    , m_maxUnsentBytes(Connection::MaxUnsentBytes)
{
    connect(m_broadcast, &Broadcast::clientConnectionRequest, this,
            &Server::clientConnectionRequest);
    listen();

    // The version comes from the "system" context property of a QML engine. With any other parent
    // this step is skipped and the tracker is given no version.
    if (auto *engine = qobject_cast<QQmlApplicationEngine *>(parent)) {
        QObject *system = engine->rootContext()
                                  ->contextProperty(QStringLiteral("system"))
                                  .value<QObject *>();
        if (system)
            m_orvixVersion = system->property("orvixVersion").toString();
        Tracker::instance()->setOrvixVersion(m_orvixVersion);
    }
}

Server::~Server()
{
    // The process object is a child of this server and goes with it, so the client is ended first
    // and given up to a second to finish; destroying a QProcess that still runs makes Qt warn and
    // block.
    if (m_localClient) {
        m_localClient->kill();
        m_localClient->waitForFinished(1000);
    }
}

void Server::listen()
{
    // Port 0 lets the system pick a free port, which liveServerPort() reports afterwards. If
    // listening fails, no connection handler is installed and that method returns 0.
    if (!m_webSocketServer->listen(QHostAddress::Any, 0))
        return;
    qInfo().noquote() << "Live Server listening on port" << m_webSocketServer->serverPort();
    connect(m_webSocketServer, &QWebSocketServer::newConnection, this, &Server::onConnected);
}

void Server::setWatcher(FileWatcher *watcher)
{
    m_watcher = watcher;
}

int Server::liveServerPort() const
{
    return m_webSocketServer->isListening() ? m_webSocketServer->serverPort() : 0;
}

void Server::acceptClient(const QString &udid, const QString &address)
{
    QHostAddress host(address);
    // The ids of local clients are not stored, because mayReceiveProject() judges them by where
    // they connect from. A text that is no address gives a null host and is ignored.
    if (udid.isEmpty() || isLocalClientUdid(udid) || host.isNull())
        return;
    // Kept in its plain IPv4 form when it is one seen through a dual-stack socket.
    bool isIPv4 = false;
    const quint32 ipv4 = host.toIPv4Address(&isIPv4);
    if (isIPv4)
        host = QHostAddress(ipv4);
    m_acceptedAddresses.insert(udid, host);
}

bool Server::isFromThisMachine(const QHostAddress &address)
{
    // A client on this machine that found the server by discovery connects to one of the
    // machine's own addresses, and comes from there.
    if (address.isLoopback())
        return true;
    // The addresses are asked for at each call, so a network that came up after the server started
    // counts too. The conversion makes an IPv4 address equal to its IPv6-mapped form.
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    return std::any_of(own.cbegin(), own.cend(), [&address](const QHostAddress &ownAddress) {
        return ownAddress.isEqual(address, QHostAddress::ConvertV4MappedToIPv4);
    });
}

bool Server::isLocalClientUdid(const QString &udid)
{
    return udid == QLatin1String(DesktopClientUdid) || udid == QLatin1String(WebClientUdid);
}

bool Server::isClientAccepted(const QString &udid, const QString &address) const
{
    // Approval belongs to the pair of udid and address: a known udid that connects from another
    // address has to be approved again.
    const QHostAddress host(address);
    // An IPv4 address and its IPv6-mapped form (a dual-stack socket's view) are the same.
    return !udid.isEmpty() && !isLocalClientUdid(udid) && !host.isNull()
            && m_acceptedAddresses.contains(udid)
            && m_acceptedAddresses.value(udid).isEqual(host, QHostAddress::ConvertV4MappedToIPv4);
}

QString Server::acceptedAddress(const QString &udid) const
{
    return m_acceptedAddresses.value(udid).toString();
}

void Server::forgetClient(const QString &udid)
{
    // An open connection is not closed by this, but it gets no more files, because the acceptance
    // is looked up again for each file.
    m_acceptedAddresses.remove(udid);
}

bool Server::mayReceiveProject(Connection *connection) const
{
    // The udid is empty until the connection is adopted, and an empty one is not accepted, so a
    // waiting client gets nothing here even when it has named its udid.
    const QString udid = connection->udid();
    if (isLocalClientUdid(udid))
        return isFromThisMachine(connection->peerAddress());
    return isClientAccepted(udid, connection->peerAddress().toString());
}

Connection *Server::awaitingConnection(const QString &udid) const
{
    // Connections that ask for nothing have an empty requested udid, so an empty argument must not
    // reach the comparison below.
    if (udid.isEmpty())
        return nullptr;
    // New connections are appended, so searching from the back finds the newest socket when a
    // client asked more than once.
    for (auto it = m_connections.crbegin(); it != m_connections.crend(); ++it) {
        if ((*it)->requestedUdid() == udid)
            return *it;
    }
    return nullptr;
}

bool Server::isAwaitingApproval(const QString &udid) const
{
    return awaitingConnection(udid);
}

void Server::adoptConnection(Connection *connection, const QString &udid)
{
    // A reconnecting client replaces its older socket, which may be dead already; the older
    // one leaves anonymously, so its end does not mark the client as gone. A client that still
    // runs there (a second desktop client, which has the same device id) is told why it goes.
    for (Connection *older : qAsConst(m_connections)) {
        if (older != connection && older->udid() == udid) {
            qInfo().noquote() << "Let go of the older connection of client with udid [" + udid
                            + "] from"
                              << older->peerAddress().toString() << "for the new one from"
                              << connection->peerAddress().toString();
            older->setUdid(QString());
            older->sendLastAndClose(QString::fromUtf8(LiveMessage::refuseConnect(
                    QLatin1String(LiveProtocol::ReplacedByAnotherClientReason))));
        }
    }
    // The request ends here, so awaitingConnection() no longer finds this connection. The older
    // ones had to lose the udid first, because connectionForUdid() returns the first match in the
    // list.
    connection->setRequestedUdid(QString());
    connection->setUdid(udid);
}

bool Server::acceptConnection(const QString &udid)
{
    Connection *connection = awaitingConnection(udid);
    if (!connection)
        return false;
    // The address is stored before the connection takes the udid, so that mayReceiveProject()
    // already agrees when the client first becomes findable. No connected signal is sent on this
    // path; the caller learns of the success from the return value.
    acceptClient(udid, connection->peerAddress().toString());
    adoptConnection(connection, udid);
    qInfo().noquote() << "Accepted client with udid [" + udid + "] from"
                      << connection->peerAddress().toString();
    return true;
}

void Server::refuseConnection(const QString &udid)
{
    Connection *connection = awaitingConnection(udid);
    if (!connection)
        return;
    // With the request cleared, a later approval cannot pick up this closing socket. Nothing is
    // remembered about the refusal, so the client may ask again with a new connection.
    connection->setRequestedUdid(QString());
    connection->sendLastAndClose(
            messageForMethod(QLatin1String(LiveProtocol::DisconnectMethod), {}));
}

QString Server::messageForMethod(const QString &method,
                                 const QMap<QString, QString> &properties) const
{
    // All values travel as JSON strings, switches included, which is why callers pass them through
    // boolText().
    QJsonObject parameters;
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        parameters.insert(it.key(), it.value());
    return QString::fromUtf8(LiveMessage::serverMethod(method.toUtf8().constData(), parameters));
}

bool Server::send(Connection *connection, const QString &message)
{
    // Callers go on using a connection after it was dropped: sendFile() asks isDropped(), and
    // sendProject() keeps calling this method, whose later calls end here without another warning.
    if (connection->isDropped())
        return false;
    // A peer that reads takes what it was sent, and what waits for it moves on to the socket
    // as it does; one still over its bound after the network took what it could is not
    // reading, and is dropped instead of growing the server without end.
    if (connection->unsentBytes() > m_maxUnsentBytes)
        connection->flush();
    // The bound is tested before the new message is added and without its size. One message larger
    // than the bound can therefore still go out, and it is the next call that finds the client too
    // far behind.
    if (connection->unsentBytes() > m_maxUnsentBytes) {
        // A client still waiting for approval has only a requested udid, so the log falls back to
        // that.
        const QString udid
                = connection->udid().isEmpty() ? connection->requestedUdid() : connection->udid();
        qWarning().noquote() << "Dropped the client with udid [" + udid + "] from"
                             << connection->peerAddress().toString() + ": it left"
                             << connection->unsentBytes() << "bytes unread";
        connection->drop();
        return false;
    }
    return connection->sendTextMessage(message);
}

Connection *Server::connectionForSocket(QWebSocket *socket) const
{
    for (Connection *connection : m_connections) {
        if (connection->socket() == socket)
            return connection;
    }
    return nullptr;
}

Connection *Server::connectionForUdid(const QString &udid) const
{
    // An anonymous socket (no "Connect" yet) is never the connection of a client.
    if (udid.isEmpty())
        return nullptr;
    for (Connection *connection : m_connections) {
        if (connection->udid() == udid)
            return connection;
    }
    return nullptr;
}

void Server::sendFile(const QString &udid, const QString &path)
{
    // An empty relative path stands for a file outside the project, and also for having no watcher
    // yet.
    const QString documentPath = m_watcher ? m_watcher->relativeFilePath(path) : QString();
    if (documentPath.isEmpty()) {
        qWarning().noquote() << "Not sending a file outside the project:" << path;
        return;
    }
    if (isExcludedFromSending(QLatin1Char('/') + documentPath))
        return;
    Connection *connection = connectionForUdid(udid);
    if (!connection) {
        qWarning().noquote() << "Tried to send file without connection. udid: " + udid;
        return;
    }
    if (!mayReceiveProject(connection)) {
        qWarning().noquote() << "Refused to send a file to a client that was not accepted. udid: "
                        + udid;
        return;
    }
    // A file is skipped when the version sent is at least as new as the one on disk: sent with
    // 10:00:05 and still at 10:00:05, it stays here; saved at 10:00:06, it goes out again.
    const QDateTime lastSent = connection->getLastChangeTime(path);
    if (lastSent.isValid() && !(lastSent < QFileInfo(path).lastModified()))
        return;
    QDateTime modified;
    const QByteArray message = documentMessage(documentPath, path, &modified);
    if (message.isEmpty())
        return;
    if (!send(connection, QString::fromUtf8(message))) {
        if (!connection->isDropped())
            qWarning().noquote() << "Could not send file to client:" << path;
        return;
    }
    // Recorded only after the send succeeded, so a file that failed is not taken for sent and goes
    // out with the next request for it.
    connection->setLastChangeTime(path, modified);
}

QByteArray Server::documentMessage(const QString &documentPath, const QString &path,
                                   QDateTime *modified) const
{
    if (!isInsideProject(path)) {
        qWarning().noquote() << "Not sending a file that leads outside the project:" << path;
        return QByteArray();
    }
    *modified = QFileInfo(path).lastModified();
    // The modification time is taken before the content is read. If the file is saved in between,
    // the newer content is recorded under the older time and is merely sent once more; the other
    // order could mark a version as sent that was never read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ERROR: can't open file: " + path;
        return QByteArray();
    }
    return LiveMessage::sendDocument(documentPath, file.readAll());
}

// Makes the message for a file queued by sendProjectFolder(), through the callback installed in
// onConnected(). Permission and content are those of the moment it is called, not of the moment
// the file was queued.
QByteArray Server::projectFileMessage(Connection *connection, const QString &path)
{
    // The client may have been forgotten, or the project closed, while the file waited.
    if (!m_watcher || !mayReceiveProject(connection))
        return QByteArray();
    QDateTime modified;
    const QByteArray message = documentMessage(m_watcher->relativeFilePath(path), path, &modified);
    if (!message.isEmpty())
        connection->setLastChangeTime(path, modified);
    return message;
}

void Server::sendProjectFolder(Connection *connection, const QString &path)
{
    // The folder is tested itself, since it may be a link that leads elsewhere; documentMessage()
    // tests each file again for the same reason. The watcher is used here without a check, so
    // callers must have one, as sendProject() makes sure.
    if (!isInsideProject(path))
        return;
    const QFileInfoList files = QDir(path).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo &file : files) {
        const QString documentPath = m_watcher->relativeFilePath(file.absoluteFilePath());
        if (!documentPath.isEmpty() && !isExcludedFromSending(QLatin1Char('/') + documentPath))
            connection->sendFileInTurn(file.absoluteFilePath());
    }
}

bool Server::isInsideProject(const QString &path) const
{
    // Symbolic links are not followed out of the project folder.
    const QString root = QFileInfo(m_watcher ? m_watcher->root().absolutePath() : m_pathProject)
                                 .canonicalFilePath();
    // A path that does not exist has an empty canonical form and so counts as outside. The added
    // slash keeps /home/u/Game2/a.qml from passing as a part of /home/u/Game.
    const QString target = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && (target == root || target.startsWith(root + QLatin1Char('/')));
}

void Server::sendDirectory(const QString &udid, const QString &path)
{
    // One warning for the folder, not one per file, when the client is not connected.
    if (!connectionForUdid(udid)) {
        qWarning().noquote() << "Tried to send folder without connection. udid: " + udid;
        return;
    }
    if (!isInsideProject(path))
        return;
    // Takes only the files directly in this folder, not those in its subfolders. sendFile() then
    // leaves out excluded files and those the client already has in their present version.
    const QFileInfoList files = QDir(path).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo &file : files)
        sendFile(udid, file.absoluteFilePath());
}

void Server::sendFiles(const QString &udid, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (!connectionForUdid(udid)) {
        qWarning().noquote() << "Tried to send files without connection. udid: " + udid;
        return;
    }
    for (const QString &path : paths)
        sendFile(udid, path);
}

void Server::sendProject(const QString &udid, bool onTop, bool enableHotReload, bool enableSendLogs,
                         bool enableAutoClear)
{
    Connection *connection = connectionForUdid(udid);
    if (!connection) {
        qWarning().noquote() << "Tried to send project without connection. udid: " + udid;
        return;
    }
    if (!mayReceiveProject(connection)) {
        qWarning().noquote() << "Refused to send the project to a client that was not accepted. "
                                "udid: "
                        + udid;
        return;
    }

    // The steps are requested in a fixed order: begin, project name and main file, the files, the
    // switches, activation of the main file, end. The begin and end messages frame the rest, so a
    // new step belongs between them.
    send(connection, messageForMethod(QLatin1String(LiveProtocol::BeginBulkSendMethod), {}));
    send(connection,
         messageForMethod(QLatin1String(LiveProtocol::SetProjectNameMethod),
                          {{QLatin1String(LiveProtocol::ProjectNameKey), m_projectName},
                           {QLatin1String(LiveProtocol::ProjectMainFileKey), m_pathMainQmlFile}}));

    // The client's copy becomes what the bulk send carries: every file, also those sent before.
    // Each file is read in its turn, when the client has taken the files before it.
    connection->forgetSentFiles();
    if (m_watcher) {
        // The iterator lists the folders below the root but not the root, which is therefore
        // handled first. It lists a linked folder without descending into it, and
        // sendProjectFolder() decides whether that folder's own files may go.
        const QString root = m_watcher->root().absolutePath();
        sendProjectFolder(connection, root);
        QDirIterator folders(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (folders.hasNext())
            sendProjectFolder(connection, folders.next());
    }

    // The map is never emptied, so each message repeats the switches before it: the first carries
    // the log switch alone, the fourth all four, and the activation message all four plus the path
    // of the main file.
    QMap<QString, QString> switches;
    const struct
    {
        const char *method;
        const char *key;
        bool value;
    } reports[] = {
            {LiveProtocol::EnableSendLogsMethod, LiveProtocol::EnableSendLogsKey, enableSendLogs},
            {LiveProtocol::EnableHotReloadMethod, LiveProtocol::EnableHotReloadKey,
             enableHotReload},
            {LiveProtocol::EnableAutoClearMethod, LiveProtocol::EnableAutoClearKey,
             enableAutoClear},
            {LiveProtocol::SetOnTopMethod, LiveProtocol::OnTopKey, onTop}};
    for (const auto &report : reports) {
        switches.insert(QLatin1String(report.key), boolText(report.value));
        send(connection, messageForMethod(QLatin1String(report.method), switches));
    }
    switches.insert(QLatin1String(LiveProtocol::PathKey), m_pathMainQmlFile);
    send(connection,
         messageForMethod(QLatin1String(LiveProtocol::ActivateDocumentMethod), switches));
    send(connection, messageForMethod(QLatin1String(LiveProtocol::EndBulkSendMethod), {}));

    track(QStringLiteral("LS: Send Project to Live Client"),
          {{QStringLiteral("projectName"), m_projectName},
           {QStringLiteral("projectMainFile"), m_pathMainQmlFile}});
}

void Server::sendClientConnectDetails(const QString &clientIp, quint16 requestPort)
{
    const QString port = QString::number(liveServerPort());
    qInfo().noquote() << "Live Server URL:" << m_webSocketServer->serverUrl().toString();
    const QString address = m_networkInfo->ip();
    qInfo().noquote() << "sendClientConnectDetails with ip " + address;
    m_broadcast->unicastDatagram(clientIp, address,
                                 QStringLiteral("ws://") + address + QLatin1Char(':') + port,
                                 requestPort);
}

bool Server::sendOneShot(const QString &udid, const QString &method, const QString &key,
                         const QString &value, const char *warning)
{
    // Only adopted connections are found by udid, so a client that waits for approval is reported
    // as not connected. The warning text must end ready for the udid, which is appended to it.
    Connection *connection = connectionForUdid(udid);
    if (!connection) {
        qWarning().noquote() << QLatin1String(warning) + udid;
        return false;
    }
    QMap<QString, QString> properties;
    if (!key.isEmpty())
        properties.insert(key, value);
    return send(connection, messageForMethod(method, properties));
}

void Server::disconnectClient(const QString &udid)
{
    // This only tells the client to leave. The socket is not closed here, and the connection stays
    // in the list until onDisconnected() runs; refuseConnection(), in contrast, also has the
    // connection closed.
    sendOneShot(udid, QLatin1String(LiveProtocol::DisconnectMethod), {}, {},
                "Tried to disconnect without connection. udid: ");
}

void Server::sendTriggerFullReload(const QString &udid)
{
    sendOneShot(udid, QLatin1String(LiveProtocol::TriggerFullReloadMethod), {}, {},
                "Tried to set triggerFullReload without connection. udid: ");
}

void Server::sendTriggerClearCache(const QString &udid)
{
    sendOneShot(udid, QLatin1String(LiveProtocol::TriggerClearCacheMethod), {}, {},
                "Tried to set triggerClearCache without connection. udid: ");
}

void Server::sendOnTop(const QString &udid, bool onTop)
{
    sendOneShot(udid, QLatin1String(LiveProtocol::SetOnTopMethod),
                QLatin1String(LiveProtocol::OnTopKey), boolText(onTop),
                "Tried to set onTop without connection. udid: ");
}

void Server::sendEnableHotReload(const QString &udid, bool enableHotReload)
{
    sendOneShot(udid, QLatin1String(LiveProtocol::EnableHotReloadMethod),
                QLatin1String(LiveProtocol::EnableHotReloadKey), boolText(enableHotReload),
                "Tried to set enableHotReload without connection. udid: ");
}

void Server::sendEnableSendLogs(const QString &udid, bool enableSendLogs)
{
    sendOneShot(udid, QLatin1String(LiveProtocol::EnableSendLogsMethod),
                QLatin1String(LiveProtocol::EnableSendLogsKey), boolText(enableSendLogs),
                "Tried to set enableSendLogs without connection. udid: ");
}

void Server::sendEnableAutoClear(const QString &udid, bool enableAutoClear)
{
    sendOneShot(udid, QLatin1String(LiveProtocol::EnableAutoClearMethod),
                QLatin1String(LiveProtocol::EnableAutoClearKey), boolText(enableAutoClear),
                "Tried to set enableAutoClear without connection. udid: ");
}

QString Server::localClientProgram() const
{
    // A program that was set takes precedence; otherwise the script beside the server's own
    // executable is used.
    if (!m_localClientProgram.isEmpty())
        return m_localClientProgram;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ZentoLiveClient.sh");
}

QStringList Server::localClientArguments(int port) const
{
    QStringList arguments;
    if (port > 0)
        arguments << QStringLiteral("--liveclient-mode")
                  << QStringLiteral("ws://localhost:") + QString::number(port);
    qInfo().noquote() << "About to execute: "
                    + (QStringList {localClientProgram()} + arguments).join(QLatin1Char(' '));
    return arguments;
}

bool Server::startLocalClient()
{
    qInfo("Starting local ZentoLive Client");
    const QStringList arguments = localClientArguments(liveServerPort());
    auto *process = new LocalClientProcess(this);
    // The client's output goes on to the server's console; nothing piles up unread.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_localClient = process;
    // start() does not wait for the process, so the returned true means that the start was
    // requested, not that the client is running.
    process->start(localClientProgram(), arguments);
    track(QStringLiteral("LS: Start Local Live Client"));
    return true;
}

bool Server::stopLocalClient()
{
    qInfo("Server::stopLocalClient()");
    if (!m_localClient)
        return false;
    m_localClient->kill();
    // Blocks the caller for up to a second. The object is then deleted from the event loop, and
    // clearing the member makes a second call return false.
    m_localClient->waitForFinished(1000);
    m_localClient->deleteLater();
    m_localClient = nullptr;
    return true;
}

bool Server::startDevApp()
{
    qInfo("Starting Zento Dev App");
    // Runs the same program as the local client, but without arguments and detached: no process
    // object is kept, so stopLocalClient() does not affect it and it can outlive the server.
    return QProcess::startDetached(localClientProgram(), {});
}

bool Server::startWebLiveClient(const QString &targetUrl)
{
    // An argument list: the URL is never read by a shell.
    const QString program = QStringLiteral("xdg-open");
    qInfo().noquote() << "Starting " + program + QLatin1Char(' ') + targetUrl;
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
            &QObject::deleteLater);
    process->start(program, {targetUrl});
    // Blocks for up to five seconds. True means that xdg-open itself was started and says nothing
    // about whether the page opened.
    return process->waitForStarted(5000);
}

void Server::onConnected()
{
    qInfo("Server::onConnected()");
    // One signal may stand for several waiting sockets, so they are taken until none is left.
    while (QWebSocket *socket = m_webSocketServer->nextPendingConnection()) {
        connect(socket, &QWebSocket::textMessageReceived, this, &Server::processTextMessage);
        connect(socket, &QWebSocket::disconnected, this, &Server::onDisconnected);
        auto *connection = new Connection(socket, this);
        // The callback holds a plain pointer to the connection it is set on, so it must not be
        // called after that connection is deleted.
        connection->setFileMessageMaker([this, connection](const QString &path) {
            return projectFileMessage(connection, path);
        });
        m_connections.append(connection);
    }
}

void Server::onDisconnected()
{
    qInfo("Server::onDisconnected()");
    // The socket is known only through sender(), so this works only as a slot of the socket's own
    // signal and must not be called directly.
    auto *socket = qobject_cast<QWebSocket *>(sender());
    Connection *connection = connectionForSocket(socket);
    if (!connection)
        return;
    const QString udid = connection->udid();
    qInfo().noquote() << "Disconnected client with udid [" + udid + "]";
    // The connection leaves the list before the signal, so that receivers looking up the udid no
    // longer find the ended one. The udid was copied earlier because the connection is deleted
    // right after. It is empty for a client that was never adopted or was replaced by a newer
    // connection.
    m_connections.removeOne(connection);
    emit disconnected(udid);
    delete connection;
    // The socket is the sender of the signal being handled, so it may be deleted only after
    // control has returned to the event loop.
    socket->deleteLater();
}

void Server::processTextMessage(const QString &text)
{
    Connection *connection = connectionForSocket(qobject_cast<QWebSocket *>(sender()));
    if (!connection) {
        qDebug("No connection found for message, possibly disconnected with pending messages");
        return;
    }
    const LiveMessage message = LiveMessage::fromText(text);
    if (message.kind() == LiveMessage::Invalid) {
        qDebug("Unknown message format");
        return;
    }
    if (message.kind() == LiveMessage::Untyped) {
        qDebug("Unknown message");
        return;
    }

    if (message.kind() == LiveMessage::Connect) {
        const QString udid = message.text(LiveProtocol::UdidKey);
        const QString deviceId = message.text(LiveProtocol::DeviceIdKey);
        const bool isMobileClient = message.boolean(LiveProtocol::IsMobileClientKey);
        const QHostAddress address = connection->peerAddress();
        const QVariantMap event {{QStringLiteral("deviceModel"), deviceId}};
        // A local id passes without approval, so where it comes from has to be tested first. From
        // another machine the socket is closed and the user is not asked.
        if (isLocalClientUdid(udid) && !isFromThisMachine(address)) {
            qWarning().noquote() << "Refused a local client's udid [" + udid + "] from"
                                 << address.toString();
            if (connection->socket())
                connection->socket()->close();
            return;
        }
        if (!isLocalClientUdid(udid) && !isClientAccepted(udid, address.toString())) {
            // Nothing reaches it, and it speaks for nobody, until the user lets it in.
            connection->setRequestedUdid(udid);
            qInfo().noquote() << "Client with udid [" + udid + "] from" << address.toString()
                              << "waits for approval";
            emit connectionRequest(udid, deviceId, isMobileClient);
            track(QStringLiteral("LS: Connect Live Client"), event);
            return;
        }
        // Adoption comes before the signal, because a receiver may send the project at once and
        // sendProject() finds the client by its udid.
        adoptConnection(connection, udid);
        emit connected(udid, deviceId, isMobileClient);
        qInfo().noquote() << "Connected client with udid [" + udid + "]";
        track(QStringLiteral("LS: Connect Live Client"), event);
        return;
    }
    if (message.kind() != LiveMessage::Method)
        return;

    // The signals below name the client by the udid its connection was adopted under, not by
    // anything in the message. It is empty as long as the client waits for approval.
    const QString udid = connection->udid();
    const QString method = message.method();
    // The method's name includes its parameter list, so the log call is recognised by its
    // beginning and the others by their full text.
    if (method.startsWith(QLatin1String("qmlLog("))) {
        handleLogLine(connection, message);
    } else if (method == QLatin1String(LiveProtocol::HotReloadEnabledMethod)) {
        const bool enabled = message.boolean(LiveProtocol::HotReloadEnabledKey);
        // The event reports the state before the change, worked out as the opposite of the new
        // one: a client that turns hot reload on is tracked with the old value false.
        track(QStringLiteral("LS: Client Enable HotReload"),
              {{QStringLiteral("projectName"), m_projectName},
               {QStringLiteral("oldEnableHotReload"), !enabled}});
        emit hotReloadEnabledChanged(udid, enabled);
    } else if (method == QLatin1String(LiveProtocol::SendLogsEnabledMethod)) {
        emit sendLogsEnabledChanged(udid, message.boolean(LiveProtocol::SendLogsEnabledKey));
    } else if (method == QLatin1String(LiveProtocol::AutoClearEnabledMethod)) {
        emit autoClearEnabledChanged(udid, message.boolean(LiveProtocol::AutoClearEnabledKey));
    } else if (method == QLatin1String(LiveProtocol::WindowOnTopMethod)) {
        const bool onTop = message.boolean(LiveProtocol::WindowOnTopKey);
        qInfo().noquote() << "window on top method" << boolText(onTop);
        emit windowOnTopChanged(udid, onTop);
    } else if (method == QLatin1String(LiveProtocol::ClearLogMethod)) {
        emit clearLog(udid);
    }
}

// A client names a project file by the project's folder in its cache ("file:Proj/qml/Main.qml");
// the log shows the file in the project folder here, as a path the user can open.
QString Server::projectFileForLog(const QString &url) const
{
    const QLatin1String scheme("file:");
    if (!url.startsWith(scheme) || url.startsWith(QLatin1String("file://")) || !m_watcher)
        return url;
    const QString cached = url.mid(scheme.size());
    // For the project Proj in /home/u/Game, "file:Proj/qml/Main.qml" becomes
    // /home/u/Game/qml/Main.qml. The slash in the prefix keeps a folder named Proj2 from matching.
    const QString projectPrefix = m_projectName + QLatin1Char('/');
    if (m_projectName.isEmpty() || !cached.startsWith(projectPrefix))
        return url;
    const QString path = m_watcher->root().absoluteFilePath(cached.mid(projectPrefix.size()));
    // A path that climbs out of the project, or names a file that does not exist here, fails this
    // test and the URL is shown as the client sent it.
    return isInsideProject(path) ? QDir::cleanPath(path) : url;
}

void Server::handleLogLine(Connection *connection, const LiveMessage &message)
{
    const QString sentText = message.text(LiveProtocol::LogMsgKey);
    for (const char *dropped : DroppedLogLines) {
        if (sentText.startsWith(QLatin1String(dropped)))
            return;
    }
    // What the client sends goes into the log view's rich text as text: its own markup, images
    // and links are never interpreted.
    const QString text = logTextAsHtml(sentText);
    // A missing type becomes 0, which is QtDebugMsg, so such a line is shown without a colour.
    const int type = message.integer(LiveProtocol::LogTypeKey, 0);
    const int line = message.integer(LiveProtocol::LogLineKey, 0);
    // The URL is the client's text as well, so it is escaped like the message before it joins the
    // rich text.
    const QString url = projectFileForLog(message.text(LiveProtocol::LogUrlKey)).toHtmlEscaped();
    if (type == QtDebugMsg && url.isEmpty()) {
        // The line breaks around the marker arrive escaped, so the test needs the decoded text.
        // Only debug lines without a URL are tried, which leaves messages tied to a source file
        // out of it.
        const QString separator = reloadSeparatorHtml(unescapedLogText(sentText));
        if (!separator.isEmpty()) {
            emit logMessage(connection->udid(), separator);
            return;
        }
    }
    const QString linePart = line == -1 ? QString() : QString::number(line) + QLatin1Char(':');
    const QString prefix
            = url.isEmpty() ? QString() : url + QLatin1Char(':') + linePart + QLatin1Char(' ');

    QString html;
    // Prefix and text are already escaped, so the tags added here are the only markup in the line.
    // Types other than critical and warning share the plain form at the end.
    if (type == QtCriticalMsg)
        html = QStringLiteral("<span style=\"color: #ff4444;\">") + prefix
                + QStringLiteral("<strong>") + text + QStringLiteral("</strong></span>");
    else if (type == QtWarningMsg)
        html = QStringLiteral("<span style=\"color: yellow;\">") + prefix + text
                + QStringLiteral("</span>");
    else
        html = QStringLiteral("<span>") + prefix + text + QStringLiteral("</span>");
    emit logMessage(connection->udid(), html);
}
