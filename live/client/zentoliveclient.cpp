/*
 * Ties the QML engine, the live engine and the web receiver together into the client application.
 * The constructor publishes the objects as context properties, shows the welcome view and then
 * links the signals. Projects arrive over a connection or through loadProject(), are recorded in a
 * history kept in the settings, and get an overlay once loaded. Leaving a project runs through
 * shakeDetected(), whether a shake, the overlay or the server's request to clear the cache asks
 * for it. That history also decides which cached folders are deleted.
 */
#include "zentoliveclient.h"

#include "broadcast.h"
#include "cachefolder.h"
#include "componentcachemanager.h"
#include "kept/livetoolsmarker.h"
#include "kept/madevalues.h"
#include "networkinfo.h"
#include "tracker.h"
#include "webreceiver.h"
#include "zentoliveengine.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qsettings.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmllist.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtWebView/qtwebviewfunctions.h>

#ifndef ZENTO_BUILD_PLATFORM
// Used when the build does not name a platform; the constructor then takes the branch for windowed
// platforms.
#define ZENTO_BUILD_PLATFORM "xcb"
#endif

// Q_INIT_RESOURCE must not be used inside a namespace, so this is a static function outside the
// one below.
static void initClientResources()
{
    Q_INIT_RESOURCE(resources_liveclient);
    Q_INIT_RESOURCE(resources_devapp);
}

const char ZentoLiveClient::StartAsDevAppProperty[] = "PROP_ZENTO_LIVECLIENT_START_AS_DEVAPP";
const char ZentoLiveClient::DesktopClientUdid[] = "OrvixLiveClientDesktop";

namespace {
// The identifier in the client's own qml/config.json; another value means a custom build.
const char OwnAppIdentifier[] = "net.zento.liveclient";
// Settings entry holding one JSON object as text, keyed by project name.
const char HistoryKey[] = "projectHistory";

// Prefers the writable location and falls back to the first standard one. The result is empty when
// the platform offers neither, which removeProjectFolder() has to expect.
QString appDataLocation()
{
    const QStringList locations
            = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    const QString writable = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return writable.isEmpty() && !locations.isEmpty() ? locations.first() : writable;
}

// Tells whether a name stands for a direct subfolder: "Demo" passes, while "", "..", "a/b" and
// "a\b" do not. Project names can come from a server and end up in a path that is deleted.
bool isPlainFolderName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
            && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool isWelcome(const QUrl &document, const QString &welcome)
{
    return document.toString() == welcome;
}
} // namespace

void ZentoLiveClient::prepareProcess()
{
    // The hooks on the making of objects go in before Qt starts a thread of its own: no thread
    // sees Qt's table of hooks change.
    MadeValues::watch();
    QtWebView::initialize();
}

ZentoLiveClient::ZentoLiveClient(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_cacheDirectory(appDataLocation())
{
    m_liveEngine = new ZentoLiveEngine(this);
    m_receiver = new WebReceiver;
    m_broadcast = new Broadcast;

    initClientResources();
    qInfo().noquote() << "QML live cache directory:" << m_cacheDirectory;

    m_welcomeQmlFile = QStringLiteral("qrc:/qml/Main.qml");
    // Has to be set before isDevApp() is called further down, because that reads a property of
    // this engine.
    m_engine = engine;

    qmlRegisterType<NetworkInfo>("NetworkInfo", 1, 0, "NetworkInfo");
    qmlRegisterUncreatableType<ZentoLiveEngine>(
            "Zento", 3, 0, "ZentoLiveEngine",
            QStringLiteral("ZentoLiveEngine is instantiated by ZentoLiveClient and provided as QML "
                           "context property \"zentoLiveEngine\"."));

    QQmlContext *root = engine->rootContext();
    // The "system" object is optional and must be in the root context before the client is
    // created. Without it the three values keep their initial state.
    if (auto *system = root->contextProperty(QStringLiteral("system")).value<QObject *>()) {
        m_udid = system->property("UDID").toString();
        m_appIdentifier = system->property("appIdentifier").toString();
        m_orvixVersion = system->property("orvixVersion").toString();
    }
    m_broadcast->setUdid(m_udid);
    m_receiver->setUdid(m_udid);

    // The context properties are set before the first document is loaded, so the welcome view
    // finds them from its first binding on.
    root->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"),
                             new LiveToolsMarker(engine));
    root->setContextProperty(QStringLiteral("componentCacheManager"),
                             new ComponentCacheManager(engine));
    root->setContextProperty(QStringLiteral("broadcast"), m_broadcast.data());
    root->setContextProperty(QStringLiteral("zentoLiveClient"), this);
    root->setContextProperty(QStringLiteral("zentoLiveEngine"), m_liveEngine.data());
    Tracker *tracker = Tracker::instance();
    // The version and the dev app flag are copied into each event, so they are set ahead of the
    // start event below.
    tracker->setOrvixVersion(m_orvixVersion);
    tracker->setDevApp(isDevApp());
    root->setContextProperty(QStringLiteral("oxTracking"), tracker);

    // "custom" is true when the identifier differs from the client's own one.
    trackEvent(QStringLiteral("LC: Start Live Client"),
               {{QStringLiteral("custom"), m_appIdentifier != QLatin1String(OwnAppIdentifier)}});

    // The live engine needs the QML engine and the welcome address before it can load something or
    // recognise the welcome view.
    m_liveEngine->setQmlEngine(engine);
    m_liveEngine->setWelcomeView(m_welcomeQmlFile);

    const QLatin1String platform(ZENTO_BUILD_PLATFORM);
    // The persistent welcome window is for the dev app and the live client module, and not on
    // eglfs or linuxfb. In the other cases the welcome view is loaded like an ordinary document.
    if ((isDevApp() || m_liveClientModule) && platform != QLatin1String("eglfs")
        && platform != QLatin1String("linuxfb"))
        m_liveEngine->loadPersistentWelcomeWindow();
    else
        m_liveEngine->loadDocument(QUrl(m_welcomeQmlFile));

    m_receiver->registerNode(m_liveEngine);

    // Connected after the welcome view was requested, so signals emitted during the calls above do
    // not reach these slots.
    connect(m_liveEngine, &ZentoLiveEngine::beforeLoadingDocument, this,
            &ZentoLiveClient::prepareLoadingDocument);
    connect(m_liveEngine, &ZentoLiveEngine::documentLoaded, this,
            &ZentoLiveClient::modifyLoadedDocument);
    connect(m_liveEngine, &ZentoLiveEngine::projectChanged, this,
            &ZentoLiveClient::onProjectChanged);
    connect(m_liveEngine, &ZentoLiveEngine::documentClosed, this, &ZentoLiveClient::projectClosed);
    connect(m_receiver, &WebReceiver::connected, this, &ZentoLiveClient::webReceiverConnected);
    // A refusal stores the server's reason as the note, and the next successful connection clears
    // it.
    connect(m_receiver, &WebReceiver::connected, this, [this] { setConnectionNote(QString()); });
    connect(m_receiver, &WebReceiver::refusedConnection, this, &ZentoLiveClient::setConnectionNote);
    connect(m_receiver, &WebReceiver::receivedMatchId, this, &ZentoLiveClient::receivedMatchId);
    connect(m_receiver, &WebReceiver::pendingProject, this, &ZentoLiveClient::pendingProject);
    connect(m_receiver, &WebReceiver::clearCache, this,
            &ZentoLiveClient::clearProjectsAndDisconnect);

    addShakeDetection();
}

ZentoLiveClient::~ZentoLiveClient() = default;

void ZentoLiveClient::setConnectionNote(const QString &note)
{
    if (m_connectionNote == note)
        return;
    m_connectionNote = note;
    emit connectionNoteChanged();
}

void ZentoLiveClient::setClientName(const QString &clientName)
{
    if (m_clientName == clientName)
        return;
    m_clientName = clientName;
    emit clientNameChanged(m_clientName);
}

void ZentoLiveClient::setCacheDirectory(const QString &cacheDirectory)
{
    if (m_cacheDirectory == cacheDirectory)
        return;
    m_cacheDirectory = cacheDirectory;
    emit cacheDirectoryChanged(m_cacheDirectory);
}

// The answer is cached for the whole process at the first call that has an engine; -1 means not
// yet known. A missing property reads as 0 and so means no, and changing the property later has no
// effect.
bool ZentoLiveClient::isDevApp() const
{
    static int startAsDevApp = -1;
    if (startAsDevApp == -1 && m_engine)
        startAsDevApp = m_engine->property(StartAsDevAppProperty).toInt();
    return startAsDevApp == 1;
}

void ZentoLiveClient::setCurrentDemoExample(const QVariant &currentDemoExample)
{
    if (m_currentDemoExample == currentDemoExample)
        return;
    m_currentDemoExample = currentDemoExample;
    emit currentDemoExampleChanges(m_currentDemoExample);
}

// On a parse error the previous input stays and false is returned. Valid input is announced even
// if it equals the old one.
bool ZentoLiveClient::setDevAppInput(const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    m_devAppInput = document.toVariant();
    emit devAppInputChanged(m_devAppInput);
    return true;
}

// Does nothing when the application provides no "nativeUtils" object.
void ZentoLiveClient::setDisplaySleepEnabled(bool enabled)
{
    if (!m_engine)
        return;
    QObject *nativeUtils = m_engine->rootContext()
                                   ->contextProperty(QStringLiteral("nativeUtils"))
                                   .value<QObject *>();
    if (nativeUtils)
        nativeUtils->setProperty("displaySleepEnabled", enabled);
}

bool ZentoLiveClient::sendLogsEnabled() const
{
    return m_receiver && m_receiver->sendLogsEnabled();
}

bool ZentoLiveClient::autoClearEnabled() const
{
    return m_receiver && m_receiver->autoClearEnabled();
}

// Read from the settings at each call, so a change applies without a restart. Without the setting
// the URL is empty.
QUrl ZentoLiveClient::cloudRelayUrl()
{
    return QUrl(QSettings().value(QStringLiteral("cloudRelayUrl")).toString());
}

// Accepts the encrypted "wss" scheme alone; a "ws" address counts as not configured.
bool ZentoLiveClient::isCloudRelayConfigured() const
{
    const QUrl relay = cloudRelayUrl();
    return relay.isValid() && relay.scheme() == QLatin1String("wss");
}

// Creates the detector once. After a failure m_shakeDetection stays null, so a further call tries
// again.
void ZentoLiveClient::addShakeDetection()
{
    if (!m_engine || m_shakeDetection)
        return;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/src/ShakeDetection.qml")));
    QObject *detector = component.isReady() ? component.create() : nullptr;
    if (!detector) {
        qWarning().noquote() << "ZentoLiveClient: no shake detection:" << component.errorString();
        return;
    }
    // Parent and C++ ownership keep the JavaScript garbage collector from deleting the detector,
    // which no QML code refers to.
    QQmlEngine::setObjectOwnership(detector, QQmlEngine::CppOwnership);
    detector->setParent(this);
    m_shakeDetection = detector;
    // shake() is declared in QML and has no C++ member to point to, hence the connection by name.
    connect(detector, SIGNAL(shake()), this, SLOT(shakeDetected()));
}

// Opens a project from the given folder, or from the app data location when the path is empty. The
// connection is closed first unless the caller keeps it or the client runs as a module.
void ZentoLiveClient::loadProject(const QString &projectName, const QString &projectMainFile,
                                  const QString &path, bool keepWebReceiver)
{
    if (!keepWebReceiver && !m_liveClientModule)
        disconnectWebReceiver();
    const QString basePath = path.isEmpty() ? appDataLocation() : path;
    // The delay gives the closing connection time to be handled: onDisconnected() resets the
    // engine and returns to the welcome view, which would displace a project opened before it.
    // With this object as context the call is dropped if the client is destroyed meanwhile.
    QTimer::singleShot(100, this, [this, basePath, projectName, projectMainFile] {
        if (!m_liveEngine)
            return;
        // Base path and name come first because activating the document is what starts the
        // loading.
        m_liveEngine->setBasePath(basePath);
        m_liveEngine->setProjectName(projectName);
        m_liveEngine->setActiveDocument(projectMainFile);
    });
}

// Missing or malformed text gives an empty object, so callers need no error handling.
QJsonObject ZentoLiveClient::readHistory() const
{
    const QByteArray text = QSettings()
                                    .value(QLatin1String(HistoryKey), QStringLiteral("{}"))
                                    .toString()
                                    .toUtf8();
    return QJsonDocument::fromJson(text).object();
}

void ZentoLiveClient::writeHistory(const QJsonObject &history)
{
    QSettings().setValue(QLatin1String(HistoryKey),
                         QString::fromUtf8(QJsonDocument(history).toJson(QJsonDocument::Compact)));
}

// Names that fail the check are skipped silently. An empty cache directory is refused too, since
// the path would then be relative to the working directory.
void ZentoLiveClient::removeProjectFolder(const QString &projectName)
{
    // Only ever a folder directly inside the cache directory.
    if (!isPlainFolderName(projectName) || m_cacheDirectory.isEmpty())
        return;
    CacheFolder::remove(QDir(m_cacheDirectory).filePath(projectName));
}

// Entries are keyed by name, so opening "Demo" again with another main file replaces its entry
// instead of adding a second one.
void ZentoLiveClient::onProjectChanged(const QString &projectName, const QString &projectMainFile)
{
    QJsonObject history = readHistory();
    history.insert(projectName,
                   QJsonObject {{QStringLiteral("projectName"), projectName},
                                {QStringLiteral("projectMainFile"), projectMainFile}});
    writeHistory(history);
}

// Works from the history: folders in the cache directory that are not listed there stay. The
// history is emptied afterwards, because its keys are needed for the removal.
void ZentoLiveClient::clearProjects()
{
    const QJsonObject history = readHistory();
    for (auto it = history.constBegin(); it != history.constEnd(); ++it)
        removeProjectFolder(it.key());
    QSettings().setValue(QLatin1String(HistoryKey), QStringLiteral("{}"));
}

void ZentoLiveClient::clearProject(const QString &projectName)
{
    removeProjectFolder(projectName);
    QJsonObject history = readHistory();
    history.remove(projectName);
    writeHistory(history);
}

void ZentoLiveClient::clearProjectsAndDisconnect()
{
    clearProjects();
    shakeDetected();
}

void ZentoLiveClient::connectWebReceiver(const QUrl &serverUrl, const QString &userId,
                                         const QString &deviceId, bool local)
{
    if (!m_receiver)
        return;
    // The link is unique because this method runs for each connection attempt; otherwise one
    // refusal would be announced several times.
    connect(m_receiver, &WebReceiver::refusedConnection, this,
            &ZentoLiveClient::webReceiverConnectionRefused, Qt::UniqueConnection);
    // Both ids are set before connecting, since the receiver sends them as soon as the connection
    // stands.
    m_receiver->setUserId(userId);
    m_receiver->setDeviceId(deviceId);
    m_receiver->connectToServer(serverUrl, local);
}

// The fixed device id replaces the real one in the receiver and stays in place for later
// connections.
void ZentoLiveClient::connectAsLocalDesktopClient(const QUrl &serverUrl)
{
    if (m_receiver)
        m_receiver->setUdid(QLatin1String(DesktopClientUdid));
    connectWebReceiver(serverUrl, QStringLiteral("Desktop"), QStringLiteral("Desktop"), true);
}

void ZentoLiveClient::connectToLocalServer(const QUrl &serverUrl, const QString &userId,
                                           const QString &deviceId)
{
    trackEvent(QStringLiteral("LC: Connect Local Server"));
    connectWebReceiver(serverUrl, userId, deviceId, true);
}

// The attempt is tracked before the configuration is checked, so it counts even without a relay.
// In that case listeners get the same signal as for a refusal by the server.
void ZentoLiveClient::connectToWebServer(const QString &userId, const QString &deviceId)
{
    qDebug().noquote() << "OrvixLiveClient::connectToWebServer " << userId;
    trackEvent(QStringLiteral("LC: Connect Web Server"));
    const QUrl relay = cloudRelayUrl();
    if (!isCloudRelayConfigured()) {
        qWarning("ZentoLiveClient: no cloud relay configured (setting \"cloudRelayUrl\")");
        emit webReceiverConnectionRefused(QStringLiteral("No cloud relay is configured."));
        return;
    }
    connectWebReceiver(relay, userId, deviceId, false);
}

// The refusal link is cut before closing, and connectWebReceiver() makes it again. The one that
// sets the connection note is separate and stays.
void ZentoLiveClient::disconnectWebReceiver()
{
    if (!m_receiver)
        return;
    disconnect(m_receiver, &WebReceiver::refusedConnection, this,
               &ZentoLiveClient::webReceiverConnectionRefused);
    m_receiver->closeConnection();
}

// Queued, so the call returns before the reload starts and QML code that triggered it is not torn
// down while still running.
void ZentoLiveClient::triggerFullReload()
{
    if (m_liveEngine)
        QMetaObject::invokeMethod(m_liveEngine, "reload", Qt::QueuedConnection, Q_ARG(bool, true));
}

void ZentoLiveClient::toggleHotReloadEnabled()
{
    if (!m_liveEngine)
        return;
    // The new state is read back from the engine for the report, so the server hears what the
    // engine actually took over.
    m_liveEngine->enableHotReload(!m_liveEngine->isHotReloadEnabled(), false);
    if (m_receiver)
        m_receiver->sendHotReloadEnabled(m_liveEngine->isHotReloadEnabled());
}

void ZentoLiveClient::toggleSendLogsEnabled()
{
    if (!m_receiver)
        return;
    m_receiver->setSendLogsEnabled(!m_receiver->sendLogsEnabled());
    // The report still goes out after logs were switched off, because send() looks at the
    // connection and not at this switch.
    m_receiver->sendSendLogsEnabled(m_receiver->sendLogsEnabled());
}

void ZentoLiveClient::toggleStayOnTop()
{
    if (!m_liveEngine)
        return;
    m_liveEngine->setOnTop(!m_liveEngine->isOnTop());
    if (m_receiver)
        m_receiver->sendWindowOnTop(m_liveEngine->isOnTop());
}

void ZentoLiveClient::toggleAutoClearEnabled()
{
    if (!m_receiver)
        return;
    m_receiver->setAutoClearEnabled(!m_receiver->autoClearEnabled());
    m_receiver->sendAutoClearEnabled(m_receiver->autoClearEnabled());
}

// Runs before each load. Afterwards the example is empty if the welcome view is the active
// document; otherwise it keeps its value or becomes the default type "project".
void ZentoLiveClient::prepareLoadingDocument()
{
    if (!m_currentDemoExample.isValid() || m_currentDemoExample.isNull()) {
        m_currentDemoExample = QVariantMap {{QStringLiteral("type"), QStringLiteral("project")}};
        emit currentDemoExampleChanges(m_currentDemoExample);
    }
    // Undoes the default set just above when the welcome view is what gets loaded, so listeners
    // see two changes in that case.
    if (m_liveEngine && isWelcome(m_liveEngine->activeDocument(), m_liveEngine->welcomeView()))
        setCurrentDemoExample(QVariant());
    if (m_liveEngine)
        m_liveEngine->resetTheme();
}

// Puts the overlay control on top of a loaded project. The welcome view and a load that produced
// no object get none.
void ZentoLiveClient::modifyLoadedDocument()
{
    if (m_currentDemoExample.toMap().value(QStringLiteral("type")).toString()
        == QLatin1String("project"))
        setDisplaySleepEnabled(false);
    if (!m_liveEngine || !m_engine || isWelcome(m_liveEngine->activeDocument(), m_welcomeQmlFile)
        || !m_liveEngine->liveObject())
        return;

    QQuickWindow *window = m_liveEngine->activeWindow();
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/src/ExampleOverlayControl.qml")));
    // A broken overlay is reported, while a project without a window is simply left without one.
    if (!component.isReady() || !window) {
        if (component.isError())
            qWarning().noquote() << "No project overlay:" << component.errorString();
        return;
    }
    // Created in the context of the loaded document, so the overlay can reach the names visible
    // there.
    QObject *overlay = component.create(qmlContext(m_liveEngine->liveObject()));
    auto *item = qobject_cast<QQuickItem *>(overlay);
    if (!item) {
        delete overlay;
        return;
    }
    // The parent item makes the overlay visible in the window, and the object parent makes it go
    // away together with the window's content.
    item->setParentItem(window->contentItem());
    item->setParent(window->contentItem());
    connect(item, SIGNAL(closeExample()), this, SLOT(shakeDetected()));
    // Escape in a catalogue entry goes back to the dev app instead of quitting it.
    static const char EscapeQuits[] = "shutdownAppWithEscapeKeyEnabled";
    // The property is looked up first because setProperty() on a window without it would quietly
    // add a dynamic one.
    if (item->property("leavesOnEscape").toBool()
        && window->metaObject()->indexOfProperty(EscapeQuits) >= 0)
        window->setProperty(EscapeQuits, false);
}

// Resets the engine in both modes, but as a module the client keeps its connection.
void ZentoLiveClient::leaveConnection()
{
    if (!m_liveClientModule)
        disconnectWebReceiver();
    if (m_liveEngine)
        m_liveEngine->reset();
}

// Goes back to the welcome view. The plain client loads it again, the dev app with a persistent
// window just unloads the project, and the dev app without one first removes its menu and then
// loads the view.
void ZentoLiveClient::shakeDetected()
{
    if (!m_liveEngine)
        return;
    const QString welcome = m_liveEngine->welcomeView();
    if (!isDevApp()) {
        if (isWelcome(m_liveEngine->activeDocument(), m_welcomeQmlFile))
            return;
        // The connection is left and the engine reset before the welcome view is loaded, so the
        // reset does not hit the new document.
        leaveConnection();
        m_liveEngine->loadDocument(QUrl(welcome));
        trackEvent(QStringLiteral("LC: Shake to Back"));
        return;
    }

    // Cleared even when the welcome view turns out to be active already and the method returns
    // below.
    setCurrentDemoExample(QVariant());
    if (m_liveEngine->keepPersistentWindow()) {
        leaveConnection();
        m_liveEngine->unload();
        trackEvent(QStringLiteral("LC: Shake to Back"));
        return;
    }
    if (isWelcome(m_liveEngine->activeDocument(), welcome))
        return;
    leaveConnection();
    if (QObject *root = m_liveEngine->liveObject()) {
        if (auto *menuBar = root->property("menuBar").value<QObject *>()) {
            // Without a "menus" list the count is 0 and the loop does not run.
            QQmlListReference menus(menuBar, "menus");
            for (int i = 0; i < menus.count(); ++i) {
                QObject *menu = menus.at(i);
                if (menu && menu->objectName() == QLatin1String("devAppMenu")) {
                    // The index goes in as a QVariant, the parameter type of functions written in
                    // QML. The loop stops right after, because the removal shifts the positions it
                    // counts by.
                    QMetaObject::invokeMethod(menuBar, "removeMenu", Q_ARG(QVariant, i));
                    break;
                }
            }
        }
    }
    m_liveEngine->loadDocument(QUrl(welcome));
    trackEvent(QStringLiteral("LC: Shake to Back"));
}

void ZentoLiveClient::trackEvent(const QString &name, const QVariantMap &properties)
{
    Tracker::instance()->trackEvent(name, properties);
}
