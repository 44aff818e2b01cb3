#ifndef CLIENTMANAGER_H
#define CLIENTMANAGER_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvector.h>

class FileWatcher;
class Server;

// The server's list of known clients and the glue between the server objects: sends the project
// to a client that connects, sends every changed folder to every client, keeps the per-client
// switches in the settings and relays them, keeps each client's log, and decides which discovery
// requests and connections need the user's approval.
class ClientManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList clients READ clients NOTIFY clientsChanged)
    Q_PROPERTY(
            int currentIndex READ currentIndex WRITE changeActiveClient NOTIFY currentIndexChanged)
    // The request the user answers now; later requests wait behind it.
    Q_PROPERTY(QVariantMap pendingRequest READ pendingRequest NOTIFY pendingRequestChanged)
    Q_PROPERTY(int pendingRequestCount READ pendingRequestCount NOTIFY pendingRequestChanged)
    Q_PROPERTY(bool autoStartClient READ autoStartClient WRITE setAutoStartClient NOTIFY
                       autoStartClientChanged)
public:
    struct Client
    {
        QString name;
        QString displayName;
        QString udid;
        QString icon; // name of the tab icon: "desktop", "globe", "android", "apple", ...
        bool isMobileClient = false;
        bool running = false;
        QString log;
        bool updateLog = false;
    };

    static constexpr int MaxLogLength = 50000;
    // The most device entries kept in the "clients" setting; the oldest that are not connected
    // are dropped from it first.
    static constexpr int MaxStoredDevices = 64;

    ClientManager(Server *server, FileWatcher *watcher, bool projectHasGameWindow,
                  QObject *parent = nullptr);

    // Loads the stored clients and starts the desktop client when it should start; on the first
    // start the window's first-start sequence starts it instead.
    void start();

    QVariantList clients() const;
    QVector<Client> clientEntries() const { return m_clients; }
    int currentIndex() const { return m_currentIndex; }
    QVariantMap pendingRequest() const { return m_pendingRequests.value(0); }
    int pendingRequestCount() const { return m_pendingRequests.size(); }
    // The folder the per-project switches are stored under: the project's canonical path.
    QString settingsCategory() const;
    bool autoStartClient() const;
    void setAutoStartClient(bool autoStart);

    // The project's main file was found after the start: the hot reload default follows the new
    // main file, and every connected client receives the project again.
    void projectFound(bool projectHasGameWindow);

    Q_INVOKABLE void changeActiveClient(int index);
    Q_INVOKABLE QVariant getClient(const QString &udid) const;
    Q_INVOKABLE int getClientIndex(const QString &udid) const;
    Q_INVOKABLE void disconnectClient(const QString &udid);
    Q_INVOKABLE void triggerFullReload(const QString &udid);
    Q_INVOKABLE void triggerClearCache(const QString &udid);
    Q_INVOKABLE void toggleOnTop(const QString &udid);
    Q_INVOKABLE bool isOnTop(const QString &udid) const;
    Q_INVOKABLE void setOnTop(const QString &udid, bool onTop);
    Q_INVOKABLE void toggleEnableSendLogs(const QString &udid);
    Q_INVOKABLE bool isSendLogsEnabled(const QString &udid) const;
    Q_INVOKABLE void setSendLogsEnabled(const QString &udid, bool enabled);
    Q_INVOKABLE void toggleEnableAutoClear(const QString &udid);
    Q_INVOKABLE bool isAutoClearEnabled(const QString &udid) const;
    Q_INVOKABLE void setAutoClearEnabled(const QString &udid, bool enabled);
    Q_INVOKABLE void toggleEnableHotReload(const QString &udid);
    Q_INVOKABLE bool isHotReloadEnabled(const QString &udid) const;
    Q_INVOKABLE void setHotReloadEnabled(const QString &udid, bool enabled);
    Q_INVOKABLE void removeClient(const QString &udid);
    Q_INVOKABLE void clearLog(const QString &udid);
    // The client's log as rich text; empty for an unknown udid.
    Q_INVOKABLE QString clientLog(const QString &udid) const;
    Q_INVOKABLE void startLocalClient();
    Q_INVOKABLE void stopLocalClient();
    Q_INVOKABLE void startWebClient(const QString &url);
    Q_INVOKABLE void stopWebClient();
    // Answers the pending request (a discovery request or a connection of an unknown device).
    Q_INVOKABLE void acceptPendingRequest();
    Q_INVOKABLE void declinePendingRequest();

Q_SIGNALS:
    void clientsChanged();
    void currentIndexChanged();
    void pendingRequestChanged();
    void autoStartClientChanged();
    void logChanged(const QString &udid);
    // The log was emptied; logChanged follows.
    void logCleared(const QString &udid);

private Q_SLOTS:
    void onConnected(const QString &udid, const QString &name, bool isMobileClient);
    void onConnectionRequest(const QString &udid, const QString &name, bool isMobileClient);
    void onDisconnected(const QString &udid);
    void onLogMessage(const QString &udid, const QString &message);
    void onFilesChanged(const QStringList &files);
    void onClientConnectionRequest(bool compatible, const QString &ip, const QString &name,
                                   const QString &versionCode, const QString &udid,
                                   quint16 requestPort);

private:
    enum Switch { OnTop, SendLogs, AutoClear, HotReload };
    bool switchValue(Switch which, const QString &udid) const;
    void setSwitch(Switch which, const QString &udid, bool value);
    QString switchKey(Switch which) const;
    Client *client(const QString &udid);
    void addClient(const QString &udid, const QString &name, bool isMobileClient);
    void saveClients();
    void sendProject(const QString &udid);
    void queueRequest(const QVariantMap &request);
    QVariantMap takePendingRequest();

    QPointer<Server> m_server;
    QPointer<FileWatcher> m_watcher;
    bool m_projectHasGameWindow;
    QVector<Client> m_clients;
    int m_currentIndex = 0;
    // Discovery requests come in datagrams anyone can send: the queue of requests waiting for
    // the user is bounded, later ones are dropped until it has room again.
    static const int MaxPendingRequests = 32;
    QList<QVariantMap> m_pendingRequests;
};

#endif // CLIENTMANAGER_H
