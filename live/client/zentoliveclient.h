#ifndef ZENTOLIVECLIENT_H
#define ZENTOLIVECLIENT_H

#include <QtCore/qjsonobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>

#include <QtQml/qqmlengine.h>
#include "broadcast.h"
#include "webreceiver.h"
#include "zentoliveengine.h"

// The live client's application shell: owns the live engine, the connection and discovery
// objects, publishes them to QML and offers the client's screens their operations.
class ZentoLiveClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString clientName READ clientName WRITE setClientName NOTIFY clientNameChanged)
    Q_PROPERTY(QString cacheDirectory READ cacheDirectory WRITE setCacheDirectory NOTIFY
                       cacheDirectoryChanged)
    Q_PROPERTY(bool isDevApp READ isDevApp NOTIFY isDevAppChanged)
    Q_PROPERTY(bool isLiveClientModule READ isLiveClientModule NOTIFY isLiveClientModuleChanged)
    Q_PROPERTY(QVariant currentDemoExample READ currentDemoExample WRITE setCurrentDemoExample
                       NOTIFY currentDemoExampleChanges)
    Q_PROPERTY(QVariant devAppInput READ devAppInput NOTIFY devAppInputChanged)
    // Why the server closed the last connection (it let this client go, or refused it); empty
    // once a connection is made.
    Q_PROPERTY(QString connectionNote READ connectionNote NOTIFY connectionNoteChanged)
public:
    // Engine property that carries the start mode: 1 dev app, 0 live-client mode.
    static const char StartAsDevAppProperty[];
    // The udid a desktop client started by a local server uses for the rest of the process.
    static const char DesktopClientUdid[];

    // What the process needs before its application object exists: the web view back end,
    // for projects and catalogue examples that show web views.
    static void prepareProcess();

    explicit ZentoLiveClient(QQmlEngine *engine, QObject *parent = nullptr);
    ~ZentoLiveClient() override;

    QString clientName() const { return m_clientName; }
    void setClientName(const QString &clientName);
    QString cacheDirectory() const { return m_cacheDirectory; }
    void setCacheDirectory(const QString &cacheDirectory);
    bool isDevApp() const;
    bool isLiveClientModule() const { return m_liveClientModule; }
    QVariant currentDemoExample() const { return m_currentDemoExample; }
    QVariant devAppInput() const { return m_devAppInput; }
    QString connectionNote() const { return m_connectionNote; }

    void setWelcomeQmlFile(const QString &file) { m_welcomeQmlFile = file; }
    QString welcomeQmlFile() const { return m_welcomeQmlFile; }
    void setQmlEngine(QQmlEngine *engine) { m_engine = engine; }
    QQmlEngine *qmlEngine() const { return m_engine; }
    bool setDevAppInput(const QString &json);
    void setDisplaySleepEnabled(bool enabled);
    bool sendLogsEnabled() const;
    bool autoClearEnabled() const;

    ZentoLiveEngine *liveEngine() const { return m_liveEngine; }
    WebReceiver *receiver() const { return m_receiver; }
    Broadcast *discovery() const { return m_broadcast; }

    // The relay's WebSocket URL: the "cloudRelayUrl" setting, empty (no relay) by default.
    static QUrl cloudRelayUrl();
    // Whether a relay is set up: the start screen stays off the relay until one is.
    Q_INVOKABLE bool isCloudRelayConfigured() const;

    // Creates the shake detector; a shake leaves the running project.
    void addShakeDetection();

public Q_SLOTS:
    void loadProject(const QString &projectName, const QString &projectMainFile,
                     const QString &path = QString(), bool keepWebReceiver = false);
    void clearProjects();
    void clearProject(const QString &projectName);
    void connectAsLocalDesktopClient(const QUrl &serverUrl);
    void connectToLocalServer(const QUrl &serverUrl, const QString &userId,
                              const QString &deviceId);
    void connectToWebServer(const QString &userId, const QString &deviceId);
    void triggerFullReload();
    void toggleHotReloadEnabled();
    void toggleSendLogsEnabled();
    void toggleStayOnTop();
    void toggleAutoClearEnabled();
    void disconnectWebReceiver();
    void setCurrentDemoExample(const QVariant &currentDemoExample);

Q_SIGNALS:
    void webReceiverConnectionRefused(const QString &reason);
    void webReceiverConnected();
    void receivedMatchId(const QString &matchId);
    void pendingProject(const QString &projectName, const QString &projectMainFile);
    void projectClosed();
    void clientNameChanged(const QString &clientName);
    void cacheDirectoryChanged(const QString &cacheDirectory);
    void isDevAppChanged(bool isDevApp);
    void isLiveClientModuleChanged(bool isLiveClientModule);
    void currentDemoExampleChanges(const QVariant &currentDemoExample);
    void devAppInputChanged(const QVariant &devAppInput);
    void connectionNoteChanged();

private Q_SLOTS:
    void connectWebReceiver(const QUrl &serverUrl, const QString &userId, const QString &deviceId,
                            bool local);
    void onProjectChanged(const QString &projectName, const QString &projectMainFile);
    void shakeDetected();
    void prepareLoadingDocument();
    void modifyLoadedDocument();
    void clearProjectsAndDisconnect();

private:
    QJsonObject readHistory() const;
    void writeHistory(const QJsonObject &history);
    void removeProjectFolder(const QString &projectName);
    void leaveConnection();
    void trackEvent(const QString &name, const QVariantMap &properties = {});
    void setConnectionNote(const QString &note);

    QString m_welcomeQmlFile;
    QPointer<QQmlEngine> m_engine;
    QPointer<ZentoLiveEngine> m_liveEngine;
    QPointer<WebReceiver> m_receiver;
    QPointer<Broadcast> m_broadcast;
    QString m_udid;
    QString m_appIdentifier;
    QString m_orvixVersion;
    QString m_clientName;
    QString m_cacheDirectory;
    QVariant m_currentDemoExample;
    QString m_connectionNote;
    QVariant m_devAppInput;
    QPointer<QObject> m_shakeDetection;
    bool m_liveClientModule = false;
};

#endif // ZENTOLIVECLIENT_H
