/*
 * Connects the server's signals to the client entries in m_clients and answers with calls back
 * into the server. A client reported as connected is marked running, added if unknown, and sent
 * the project with its switches; changed files follow later. A client that needs approval becomes
 * a map in m_pendingRequests and goes on only through acceptPendingRequest. Entries and switches
 * are kept in QSettings, and start() must run before stored devices are known. The constructor
 * puts the desktop entry at index 0 and the web entry at index 1, an order that start() and
 * saveClients() count on.
 */
#include "clientmanager.h"
#include "clientlog.h"

#include "filewatcher.h"
#include "server.h"

#include <QtCore/qdebug.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qsettings.h>
#include <QtGui/qdesktopservices.h>

namespace {
const char ClientsKey[] = "clients";
const char AutoStartKey[] = "autoStartClient";
// Only read here. A missing value counts as true, so start() leaves the desktop client alone until
// something has stored false.
const char FirstStartKey[] = "firstStart";

// The first match wins, and the platform word is cut from the shown name: "Android Tablet" gives
// the icon "android" and the display name "Tablet". The trailing space is part of the match, so a
// plain "Android" falls through to the icon chosen by isMobileClient and keeps its full name.
QString iconForName(const QString &name, bool isMobileClient, QString *displayName)
{
    *displayName = name;
    if (name.contains(QLatin1String("Android "))) {
        displayName->remove(QStringLiteral("Android "));
        return QStringLiteral("android");
    }
    if (name.contains(QLatin1String("iOS "))) {
        displayName->remove(QStringLiteral("iOS "));
        return QStringLiteral("apple");
    }
    if (name.contains(QLatin1String("Embedded")) || name.contains(QLatin1String("QNX")))
        return QStringLiteral("trello");
    return isMobileClient ? QStringLiteral("mobilephone") : QStringLiteral("desktop");
}
// Leaves running false and the log empty, as the struct's defaults have it; addClient sets running
// itself for a device that is already connected.
ClientManager::Client makeClient(const QString &name, const QString &displayName,
                                 const QString &udid, const QString &icon, bool isMobileClient)
{
    ClientManager::Client entry;
    entry.name = name;
    entry.displayName = displayName;
    entry.udid = udid;
    entry.icon = icon;
    entry.isMobileClient = isMobileClient;
    return entry;
}
} // namespace

ClientManager::ClientManager(Server *server, FileWatcher *watcher, bool projectHasGameWindow,
                             QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_watcher(watcher)
    , m_projectHasGameWindow(projectHasGameWindow)
{
    // These two entries are appended before any stored device, which fixes them at indexes 0 and
    // 1.
    m_clients.append(makeClient(QStringLiteral("Desktop Client"), QStringLiteral("Desktop Client"),
                                QLatin1String(Server::DesktopClientUdid), QStringLiteral("desktop"),
                                false));
    m_clients.append(makeClient(QStringLiteral("Web Client"), QStringLiteral("Web Client"),
                                QLatin1String(Server::WebClientUdid), QStringLiteral("globe"),
                                false));

    connect(server, &Server::connected, this, &ClientManager::onConnected);
    connect(server, &Server::connectionRequest, this, &ClientManager::onConnectionRequest);
    connect(server, &Server::disconnected, this, &ClientManager::onDisconnected);
    connect(server, &Server::logMessage, this, &ClientManager::onLogMessage);
    connect(server, &Server::clientConnectionRequest, this,
            &ClientManager::onClientConnectionRequest);
    // A switch changed on the client's side takes the same path as one changed in the window:
    // setSwitch stores it, notifies the views and hands it to the server's send call.
    connect(server, &Server::hotReloadEnabledChanged, this,
            [this](const QString &udid, bool value) { setHotReloadEnabled(udid, value); });
    connect(server, &Server::sendLogsEnabledChanged, this,
            [this](const QString &udid, bool value) { setSendLogsEnabled(udid, value); });
    connect(server, &Server::autoClearEnabledChanged, this,
            [this](const QString &udid, bool value) { setAutoClearEnabled(udid, value); });
    connect(server, &Server::windowOnTopChanged, this,
            [this](const QString &udid, bool value) { setOnTop(udid, value); });
    connect(server, &Server::clearLog, this, &ClientManager::clearLog);
    // The watcher may be null; then no file changes are reported and the rest works as usual.
    if (watcher)
        connect(watcher, &FileWatcher::changedFilesReported, this, &ClientManager::onFilesChanged);
}

void ClientManager::start()
{
    QSettings settings;
    // A missing or unreadable setting parses to an empty array, so the loop below does not run and
    // only the built-in entries remain.
    const QJsonArray stored
            = QJsonDocument::fromJson(settings.value(QLatin1String(ClientsKey)).toString().toUtf8())
                      .array();
    // saveClients() writes the desktop entry first, so index 0 is skipped. The stored web entry is
    // recognised by its udid, and client() finds a udid that is already in the list, so a
    // duplicate is not added twice.
    for (int i = 1; i < stored.size(); ++i) {
        const QJsonObject entry = stored.at(i).toObject();
        const QString udid = entry.value(QLatin1String("udid")).toString();
        if (udid.isEmpty() || udid == QLatin1String(Server::WebClientUdid) || client(udid))
            continue;
        m_clients.append(makeClient(entry.value(QLatin1String("name")).toString(),
                                    entry.value(QLatin1String("displayName")).toString(), udid,
                                    entry.value(QLatin1String("icon")).toString(),
                                    entry.value(QLatin1String("isMobileClient")).toBool()));
        // Devices the user let in before may receive the project again, from the same address.
        m_server->acceptClient(udid, entry.value(QLatin1String("address")).toString());
    }
    emit clientsChanged();

    // Comes after the stored devices are loaded and accepted, so the list is complete before a
    // local client can connect.
    if (autoStartClient() && !settings.value(QLatin1String(FirstStartKey), true).toBool())
        startLocalClient();
}

// Builds a fresh copy in the order of m_clients, so an index from getClientIndex() fits this list
// too. Changing a returned map does not change the entry. New log text emits logChanged and not
// clientsChanged; clientLog() reads the log without building the whole list.
QVariantList ClientManager::clients() const
{
    QVariantList list;
    for (const Client &entry : m_clients) {
        list.append(QVariantMap {{QStringLiteral("name"), entry.name},
                                 {QStringLiteral("displayName"), entry.displayName},
                                 {QStringLiteral("udid"), entry.udid},
                                 {QStringLiteral("icon"), entry.icon},
                                 {QStringLiteral("isMobileClient"), entry.isMobileClient},
                                 {QStringLiteral("running"), entry.running},
                                 {QStringLiteral("log"), entry.log}});
    }
    return list;
}

bool ClientManager::autoStartClient() const
{
    return QSettings().value(QLatin1String(AutoStartKey), true).toBool();
}

void ClientManager::setAutoStartClient(bool autoStart)
{
    // Compares with the effective value: with nothing stored, setting true changes nothing and is
    // not written.
    if (autoStart == autoStartClient())
        return;
    QSettings().setValue(QLatin1String(AutoStartKey), autoStart);
    emit autoStartClientChanged();
}

// The pointer leads into m_clients and is valid only until an entry is added or removed. It is
// null for an unknown udid, unlike the result of getClientIndex().
ClientManager::Client *ClientManager::client(const QString &udid)
{
    for (Client &entry : m_clients) {
        if (entry.udid == udid)
            return &entry;
    }
    return nullptr;
}

QVariant ClientManager::getClient(const QString &udid) const
{
    const int index = getClientIndex(udid);
    // getClientIndex() answers 0 for an unknown udid as well as for the first entry, so the udid
    // has to be compared before the entry is returned.
    if (m_clients.value(index).udid != udid)
        return QVariant();
    return clients().at(index);
}

// The fallback of 0 selects the first entry, which suits a view that needs some valid tab. A
// caller that must tell a known client from an unknown one checks the udid itself.
int ClientManager::getClientIndex(const QString &udid) const
{
    for (int i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).udid == udid)
            return i;
    }
    return 0;
}

void ClientManager::changeActiveClient(int index)
{
    // An index outside the list is ignored and the current one stays. Setting the same index again
    // emits nothing.
    if (index == m_currentIndex || index < 0 || index >= m_clients.size())
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}

void ClientManager::saveClients()
{
    // The built-in entries and at most MaxStoredDevices devices; the oldest that are not
    // connected go first.
    int surplus = m_clients.size() - 2 - MaxStoredDevices;
    // New devices are appended, so the front of the list holds the oldest. With 70 devices,
    // surplus is 72 - 2 - 64 = 6 and the first six that are not running are left out; if only four
    // are not running, 68 are stored. A surplus of zero or less drops nothing. The list in memory
    // keeps its entries either way.
    QJsonArray stored;
    for (int i = 0; i < m_clients.size(); ++i) {
        const Client &entry = m_clients.at(i);
        if (surplus > 0 && i >= 2 && !entry.running) {
            --surplus;
            continue;
        }
        // The address comes from the server, and start() hands it back to acceptClient() so that
        // the approval outlasts a restart.
        stored.append(
                QJsonObject {{QStringLiteral("name"), entry.name},
                             {QStringLiteral("displayName"), entry.displayName},
                             {QStringLiteral("udid"), entry.udid},
                             {QStringLiteral("icon"), entry.icon},
                             {QStringLiteral("isMobileClient"), entry.isMobileClient},
                             {QStringLiteral("address"), m_server->acceptedAddress(entry.udid)}});
    }
    QSettings().setValue(QLatin1String(ClientsKey),
                         QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

QString ClientManager::settingsCategory() const
{
    // "." and "../demo" name different projects depending on the working folder.
    const QFileInfo project(m_server->pathProject());
    const QString canonical = project.canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; the absolute path then keeps
    // the switches from landing in a nameless group.
    return canonical.isEmpty() ? project.absoluteFilePath() : canonical;
}

// OnTop is stored once for all projects. The other three are kept under the project's path, so the
// same client can have different values in two projects.
QString ClientManager::switchKey(Switch which) const
{
    switch (which) {
    case OnTop:
        return QStringLiteral("onTopPerClient");
    case SendLogs:
        return settingsCategory() + QStringLiteral("/enableSendLogsPerClient");
    case AutoClear:
        return settingsCategory() + QStringLiteral("/enableAutoClearPerClient");
    case HotReload:
        return settingsCategory() + QStringLiteral("/enableHotReloadPerClient");
    }
    return QString();
}

// Each switch is one stored map from udid to bool, and a stored value wins over the default.
// Without one a switch is on, except hot reload, which is off when the project has a game window.
bool ClientManager::switchValue(Switch which, const QString &udid) const
{
    const QVariantMap map = QSettings().value(switchKey(which)).toMap();
    if (map.contains(udid))
        return map.value(udid).toBool();
    return which == HotReload ? !m_projectHasGameWindow : true;
}

// Reads the whole map, changes one udid and writes it back, which keeps the other clients' values.
// Storing comes before the signal and the send, so a slot that reads the switch on clientsChanged
// gets the new value.
void ClientManager::setSwitch(Switch which, const QString &udid, bool value)
{
    QSettings settings;
    QVariantMap map = settings.value(switchKey(which)).toMap();
    map.insert(udid, value);
    settings.setValue(switchKey(which), map);
    emit clientsChanged();
    switch (which) {
    case OnTop:
        m_server->sendOnTop(udid, value);
        break;
    case SendLogs:
        m_server->sendEnableSendLogs(udid, value);
        break;
    case AutoClear:
        m_server->sendEnableAutoClear(udid, value);
        break;
    case HotReload:
        m_server->sendEnableHotReload(udid, value);
        break;
    }
}

bool ClientManager::isOnTop(const QString &udid) const
{
    return switchValue(OnTop, udid);
}
void ClientManager::setOnTop(const QString &udid, bool onTop)
{
    setSwitch(OnTop, udid, onTop);
}
// The toggles start from the effective value, default included. A client with nothing stored is on
// top by default, so its first toggle stores false.
void ClientManager::toggleOnTop(const QString &udid)
{
    setOnTop(udid, !isOnTop(udid));
}

bool ClientManager::isSendLogsEnabled(const QString &udid) const
{
    return switchValue(SendLogs, udid);
}
void ClientManager::setSendLogsEnabled(const QString &udid, bool enabled)
{
    setSwitch(SendLogs, udid, enabled);
}
void ClientManager::toggleEnableSendLogs(const QString &udid)
{
    setSendLogsEnabled(udid, !isSendLogsEnabled(udid));
}

bool ClientManager::isAutoClearEnabled(const QString &udid) const
{
    return switchValue(AutoClear, udid);
}
void ClientManager::setAutoClearEnabled(const QString &udid, bool enabled)
{
    setSwitch(AutoClear, udid, enabled);
}
void ClientManager::toggleEnableAutoClear(const QString &udid)
{
    setAutoClearEnabled(udid, !isAutoClearEnabled(udid));
}

bool ClientManager::isHotReloadEnabled(const QString &udid) const
{
    return switchValue(HotReload, udid);
}
void ClientManager::setHotReloadEnabled(const QString &udid, bool enabled)
{
    setSwitch(HotReload, udid, enabled);
}
// With a game window and nothing stored the default is off, so the first toggle stores true;
// without a game window it stores false.
void ClientManager::toggleEnableHotReload(const QString &udid)
{
    setHotReloadEnabled(udid, !isHotReloadEnabled(udid));
}

void ClientManager::disconnectClient(const QString &udid)
{
    m_server->disconnectClient(udid);
}
void ClientManager::triggerFullReload(const QString &udid)
{
    m_server->sendTriggerFullReload(udid);
}
void ClientManager::triggerClearCache(const QString &udid)
{
    m_server->sendTriggerClearCache(udid);
}
void ClientManager::startLocalClient()
{
    m_server->startLocalClient();
}
void ClientManager::stopLocalClient()
{
    m_server->stopLocalClient();
}

void ClientManager::startWebClient(const QString &url)
{
    // False from the server means it did not start a web client itself, and the system's default
    // browser opens the URL instead.
    if (!m_server->startWebLiveClient(url)) {
        qInfo("Using default browser");
        QDesktopServices::openUrl(QUrl(url));
    }
}

void ClientManager::stopWebClient()
{
    m_server->disconnectClient(QLatin1String(Server::WebClientUdid));
}

void ClientManager::removeClient(const QString &udid)
{
    const int index = getClientIndex(udid);
    // The selection moves to the first entry while the index still points at the client being
    // removed. An unknown udid yields index 0, for which this changes nothing.
    if (index == m_currentIndex)
        changeActiveClient(0);
    Client *entry = client(udid);
    if (!entry)
        return;
    // The connection is closed while the entry still exists, so a disconnected signal arriving
    // during the call finds it and can clear running.
    if (entry->running)
        disconnectClient(udid);
    // A removed device asks again.
    m_server->forgetClient(udid);
    // Removed before saving, otherwise the device would be stored again and accepted at the next
    // start.
    m_clients.removeAt(getClientIndex(udid));
    saveClients();
    emit clientsChanged();
}

// Does nothing for an unknown udid. Both signals are sent after the log is empty, so a slot that
// calls clientLog() reads an empty string.
void ClientManager::clearLog(const QString &udid)
{
    if (Client *entry = client(udid)) {
        entry->log.clear();
        entry->updateLog = true;
        emit logCleared(udid);
        emit logChanged(udid);
    }
}

QString ClientManager::clientLog(const QString &udid) const
{
    for (const Client &entry : m_clients) {
        if (entry.udid == udid)
            return entry.log;
    }
    return QString();
}

void ClientManager::onLogMessage(const QString &udid, const QString &message)
{
    Client *entry = client(udid);
    if (!entry)
        return;
    // With 49990 characters in the log and a message of 26, the added line is 30 long with its
    // "<br>". That is 20 over the limit of 50000, so the old log is cut at the first line break
    // from position 20 on.
    ClientLog::append(&entry->log, message, MaxLogLength);
    entry->updateLog = true;
    emit logChanged(udid);
}

void ClientManager::addClient(const QString &udid, const QString &name, bool isMobileClient)
{
    QString displayName;
    const QString icon = iconForName(name, isMobileClient, &displayName);
    Client entry = makeClient(name, displayName, udid, icon, isMobileClient);
    // Must be set before saveClients(), which may leave out entries that are not running when
    // there are too many.
    entry.running = true;
    m_clients.append(entry);
    saveClients();
    emit clientsChanged();
    // Comes last, because the index is valid only once the entry is appended and views have been
    // told of the new list.
    changeActiveClient(m_clients.size() - 1);
}

// Reads the switches at the moment of sending, so a client that connects again gets what was set
// while it was away.
void ClientManager::sendProject(const QString &udid)
{
    m_server->sendProject(udid, isOnTop(udid), isHotReloadEnabled(udid), isSendLogsEnabled(udid),
                          isAutoClearEnabled(udid));
}

void ClientManager::projectFound(bool projectHasGameWindow)
{
    // Set before the loop, since sendProject() reads the hot reload default from it. Clients with
    // a stored hot reload value keep that value.
    m_projectHasGameWindow = projectHasGameWindow;
    for (const Client &entry : qAsConst(m_clients)) {
        if (entry.running)
            sendProject(entry.udid);
    }
}

void ClientManager::onConnected(const QString &udid, const QString &name, bool isMobileClient)
{
    // Three cases: a local client keeps its log from the last run, a known device starts with an
    // emptied log, and an unknown one is added, saved and selected. In each case running is set
    // before the project is sent.
    if (Server::isLocalClientUdid(udid)) {
        client(udid)->running = true;
    } else if (client(udid)) {
        for (Client &entry : m_clients) {
            if (entry.udid == udid) {
                entry.running = true;
                entry.log.clear();
                entry.updateLog = true;
            }
        }
        emit logCleared(udid);
        emit logChanged(udid);
    } else {
        addClient(udid, name, isMobileClient);
    }
    emit clientsChanged();
    sendProject(udid);
}

// The map holds the three values onConnected() takes, so acceptPendingRequest() can continue the
// connection as if it had just been reported.
void ClientManager::onConnectionRequest(const QString &udid, const QString &name,
                                        bool isMobileClient)
{
    // A device nobody let in from where it connects: ask first, send nothing until the answer.
    queueRequest({{QStringLiteral("kind"), QStringLiteral("connection")},
                  {QStringLiteral("udid"), udid},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("isMobileClient"), isMobileClient}});
}

void ClientManager::onDisconnected(const QString &udid)
{
    // A connection that was still waiting for approval may have no entry here; its request is
    // dealt with below all the same.
    if (Client *entry = client(udid)) {
        entry->running = false;
        emit clientsChanged();
    }
    // A connection that waited for the user and went away needs no answer any more.
    const QVariantMap shown = pendingRequest();
    // Walks backwards so that a removal does not shift the entries still to be checked. Only
    // "connection" requests depend on an open connection; "discovery" and "outdated" ones stay
    // queued.
    for (int i = m_pendingRequests.size() - 1; i >= 0; --i) {
        const QVariantMap &request = m_pendingRequests.at(i);
        if (request.value(QStringLiteral("kind")) == QLatin1String("connection")
            && !m_server->isAwaitingApproval(request.value(QStringLiteral("udid")).toString()))
            m_pendingRequests.removeAt(i);
    }
    if (pendingRequest() != shown)
        emit pendingRequestChanged();
}

void ClientManager::onFilesChanged(const QStringList &files)
{
    if (files.isEmpty())
        return;
    for (const Client &entry : qAsConst(m_clients)) {
        // The desktop and web clients this server starts get the project when they connect;
        // while nobody started them there is nothing to warn about.
        if (!entry.running && Server::isLocalClientUdid(entry.udid))
            continue;
        const QString udid = entry.udid;
        // The log is cleared before the files go out, so messages caused by the reload land in the
        // emptied log.
        if (isAutoClearEnabled(udid))
            clearLog(udid);
        m_server->sendFiles(udid, files);
    }
}

// Sorts a discovery request into three outcomes: an outdated client only produces a notice, an
// accepted one gets the connection details at once, and any other waits for the user.
void ClientManager::onClientConnectionRequest(bool compatible, const QString &ip,
                                              const QString &name, const QString &versionCode,
                                              const QString &udid, quint16 requestPort)
{
    Q_UNUSED(versionCode)
    if (!compatible) {
        qInfo("Client outdated");
        // Old clients send no udid, so the request carries only the name, which is what
        // queueRequest() compares for this kind.
        queueRequest({{QStringLiteral("kind"), QStringLiteral("outdated")},
                      {QStringLiteral("name"), name}});
        return;
    }
    // The udid is checked together with the address, so a known device that asks from elsewhere
    // can be put before the user again.
    if (m_server->isClientAccepted(udid, ip)) {
        m_server->sendClientConnectDetails(ip, requestPort);
        return;
    }
    // The answer goes to the port the request came from: several clients on one machine share
    // the client port, and only the one that asked waits for it.
    queueRequest({{QStringLiteral("kind"), QStringLiteral("discovery")},
                  {QStringLiteral("ip"), ip},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("udid"), udid},
                  {QStringLiteral("requestPort"), requestPort}});
}

// A request waits behind the one the user sees. Devices repeat their discovery requests, so a
// request of the same kind from the same device replaces its waiting one instead of queueing
// again.
void ClientManager::queueRequest(const QVariantMap &request)
{
    const QString kind = request.value(QStringLiteral("kind")).toString();
    const QString key
            = kind == QLatin1String("outdated") ? QStringLiteral("name") : QStringLiteral("udid");
    for (int i = 0; i < m_pendingRequests.size(); ++i) {
        QVariantMap &waiting = m_pendingRequests[i];
        if (waiting.value(QStringLiteral("kind")) == kind
            && waiting.value(key) == request.value(key)) {
            if (waiting == request)
                return;
            // The newer request takes over the place in the queue. If a device asks from port
            // 50000 and then from 50001, the answer goes to 50001 without the device losing its
            // turn. An identical repeat returned above, so it does not disturb the views.
            waiting = request;
            if (i == 0)
                emit pendingRequestChanged();
            return;
        }
    }
    // Checked after the search, so a full queue still takes updates of requests it already holds.
    // With 32 waiting, a request from one more device is dropped and has to be repeated.
    if (m_pendingRequests.size() >= MaxPendingRequests) {
        qWarning("Live Server: too many requests wait for an answer; one more was dropped");
        return;
    }
    m_pendingRequests.append(request);
    // Emitted even when the new request is not the first, because pendingRequestCount shares this
    // signal.
    emit pendingRequestChanged();
}

// The request leaves the queue before it is acted on, so views already show the next one. An empty
// queue gives an empty map whose kind matches nothing, and accepting or declining then has no
// effect.
QVariantMap ClientManager::takePendingRequest()
{
    if (m_pendingRequests.isEmpty())
        return {};
    const QVariantMap request = m_pendingRequests.takeFirst();
    emit pendingRequestChanged();
    return request;
}

void ClientManager::acceptPendingRequest()
{
    const QVariantMap request = takePendingRequest();
    const QString kind = request.value(QStringLiteral("kind")).toString();
    const QString udid = request.value(QStringLiteral("udid")).toString();
    if (kind == QLatin1String("discovery")) {
        const QString ip = request.value(QStringLiteral("ip")).toString();
        // The approval is recorded before the details go out, so it is in place when the device
        // connects. A device without an entry is not saved yet; addClient() does that once it
        // connects.
        m_server->acceptClient(udid, ip);
        if (client(udid))
            saveClients();
        m_server->sendClientConnectDetails(
                ip, quint16(request.value(QStringLiteral("requestPort")).toUInt()));
    } else if (kind == QLatin1String("connection") && m_server->acceptConnection(udid)) {
        onConnected(udid, request.value(QStringLiteral("name")).toString(),
                    request.value(QStringLiteral("isMobileClient")).toBool());
        // onConnected() saves only devices it adds. For a known device approved at another
        // address, this call stores the new address.
        saveClients();
    }
}

void ClientManager::declinePendingRequest()
{
    const QVariantMap request = takePendingRequest();
    // Only this kind has an open connection to refuse. A declined discovery request gets no reply,
    // and the device is queued again if it repeats the request.
    if (request.value(QStringLiteral("kind")) == QLatin1String("connection"))
        m_server->refuseConnection(request.value(QStringLiteral("udid")).toString());
}
