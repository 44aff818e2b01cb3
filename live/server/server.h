#ifndef SERVER_H
#define SERVER_H

#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qhash.h>
#include <QtNetwork/qhostaddress.h>
#include <QtCore/qvector.h>

class QDateTime;
class QWebSocket;
class QWebSocketServer;
class Broadcast;
class Connection;
class FileWatcher;
class NetworkInfo;

// The live server: the WebSocket endpoint for live clients, one Connection per client socket,
// the server side of the live protocol, project sending and local client processes.
//
// A client receives project files only once its udid is accepted for the address it connects
// from (acceptClient, acceptConnection); the same udid from another address waits for the
// user's answer again. The desktop and web clients are accepted when they connect from this
// machine (over loopback or to one of its own addresses). One desktop client is served at a
// time: another one that connects takes its place, and the first is told why it goes.
class Server : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString projectName READ projectName CONSTANT)
    Q_PROPERTY(QString projectPath READ pathProject CONSTANT)
public:
    static const char DesktopClientUdid[];
    static const char WebClientUdid[];
    // The built-in desktop and web clients, trusted only from this machine.
    static bool isLocalClientUdid(const QString &udid);
    // Loopback, or one of this machine's own addresses.
    static bool isFromThisMachine(const QHostAddress &address);

    explicit Server(QObject *parent = nullptr);
    // Tests give the discovery responder other ports.
    Server(quint16 discoveryPort, quint16 discoveryReplyPort, QObject *parent = nullptr);
    ~Server() override;

    void setPathProject(const QString &path) { m_pathProject = path; }
    QString pathProject() const { return m_pathProject; }
    void setProjectName(const QString &name) { m_projectName = name; }
    QString projectName() const { return m_projectName; }
    void setPathMainQmlFile(const QString &path) { m_pathMainQmlFile = path; }
    QString pathMainQmlFile() const { return m_pathMainQmlFile; }
    void setWatcher(FileWatcher *watcher);
    FileWatcher *watcher() const { return m_watcher; }
    Broadcast *broadcast() const { return m_broadcast; }
    NetworkInfo *networkInfo() const { return m_networkInfo; }
    QVector<Connection *> connections() const { return m_connections; }
    // What one peer may leave unread before it is dropped (Connection::MaxUnsentBytes);
    // tests make it smaller.
    void setMaxUnsentBytes(qint64 bytes) { m_maxUnsentBytes = bytes; }

    // The local client's start script; tests point it elsewhere.
    void setLocalClientProgram(const QString &program) { m_localClientProgram = program; }
    QString localClientProgram() const;
    QProcess *localClient() const { return m_localClient; }

    // Whether a file, by its path relative to the project folder (with a leading "/"), is never
    // sent to clients: platform, build and source folders and build artefacts.
    static bool isExcludedFromSending(const QString &relativePath);

    Q_INVOKABLE int liveServerPort() const;
    // Lets the udid in from this address (it replaces an address accepted earlier).
    Q_INVOKABLE void acceptClient(const QString &udid, const QString &address);
    Q_INVOKABLE bool isClientAccepted(const QString &udid, const QString &address) const;
    // The address the udid is accepted from; empty when it is not accepted.
    Q_INVOKABLE QString acceptedAddress(const QString &udid) const;
    Q_INVOKABLE void forgetClient(const QString &udid);
    // Answers the newest connection whose "Connect" with this udid waits for the user: accepting
    // lets the udid in from its address and makes it the udid's connection (an older connection
    // of the udid is closed); refusing sends it "disconnect()" and closes it.
    Q_INVOKABLE bool acceptConnection(const QString &udid);
    Q_INVOKABLE void refuseConnection(const QString &udid);
    Q_INVOKABLE bool isAwaitingApproval(const QString &udid) const;

public Q_SLOTS:
    void sendProject(const QString &udid, bool onTop = true, bool enableHotReload = true,
                     bool enableSendLogs = true, bool enableAutoClear = true);
    void sendDirectory(const QString &udid, const QString &path);
    // The files the watcher reported, in their order; one warning when not connected.
    void sendFiles(const QString &udid, const QStringList &paths);
    void sendFile(const QString &udid, const QString &path);
    // requestPort: the port the discovery request came from (0: none known).
    void sendClientConnectDetails(const QString &clientIp, quint16 requestPort = 0);
    void disconnectClient(const QString &udid);
    void sendTriggerFullReload(const QString &udid);
    void sendTriggerClearCache(const QString &udid);
    void sendOnTop(const QString &udid, bool onTop);
    void sendEnableHotReload(const QString &udid, bool enableHotReload);
    void sendEnableSendLogs(const QString &udid, bool enableSendLogs);
    void sendEnableAutoClear(const QString &udid, bool enableAutoClear);
    bool startLocalClient();
    bool stopLocalClient();
    bool startDevApp();
    bool startWebLiveClient(const QString &targetUrl);
    void onConnected();
    void onDisconnected();
    void processTextMessage(const QString &message);
    Connection *connectionForSocket(QWebSocket *socket) const;
    Connection *connectionForUdid(const QString &udid) const;
    QString messageForMethod(const QString &method, const QMap<QString, QString> &properties) const;

Q_SIGNALS:
    void connected(const QString &udid, const QString &name, bool isMobileClient);
    void disconnected(const QString &udid);
    void logMessage(const QString &udid, const QString &message);
    void hotReloadEnabledChanged(const QString &udid, bool hotReloadEnabled);
    void sendLogsEnabledChanged(const QString &udid, bool sendLogsEnabled);
    void autoClearEnabledChanged(const QString &udid, bool autoClearEnabled);
    void windowOnTopChanged(const QString &udid, bool onTop);
    void clearLog(const QString &udid);
    void clientConnectionRequest(bool compatible, const QString &ip, const QString &name,
                                 const QString &versionCode, const QString &udid,
                                 quint16 requestPort);
    // A "Connect" whose udid is not accepted from the address it came from.
    void connectionRequest(const QString &udid, const QString &name, bool isMobileClient);

private:
    void listen();
    bool send(Connection *connection, const QString &message);
    bool sendOneShot(const QString &udid, const QString &method, const QString &key,
                     const QString &value, const char *warning);
    bool mayReceiveProject(Connection *connection) const;
    Connection *awaitingConnection(const QString &udid) const;
    void adoptConnection(Connection *connection, const QString &udid);
    bool isInsideProject(const QString &path) const;
    // The message carrying the file as it is now (and when it was modified); empty, with a
    // warning, when the file leads outside the project or cannot be read.
    QByteArray documentMessage(const QString &documentPath, const QString &path,
                               QDateTime *modified) const;
    // A file of a project send in its turn: what documentMessage makes, the file counting as sent.
    QByteArray projectFileMessage(Connection *connection, const QString &path);
    // Puts the folder's files (not those of its subfolders) in line for the connection.
    void sendProjectFolder(Connection *connection, const QString &path);
    void handleLogLine(Connection *connection, const class LiveMessage &message);
    QString projectFileForLog(const QString &url) const;
    QStringList localClientArguments(int port) const;

    QWebSocketServer *m_webSocketServer;
    QVector<Connection *> m_connections;
    Broadcast *m_broadcast;
    NetworkInfo *m_networkInfo;
    QString m_pathProject;
    QString m_pathMainQmlFile;
    QString m_projectName;
    QString m_orvixVersion;
    QPointer<QProcess> m_localClient;
    QPointer<FileWatcher> m_watcher;
    QString m_localClientProgram;
    QHash<QString, QHostAddress> m_acceptedAddresses;
    qint64 m_maxUnsentBytes;
};

#endif // SERVER_H
