/*
 * Runs one live client, built in initTestCase and shared by the test functions, and checks what
 * its calls leave in the live engine, in the settings and on disk. Qt Test calls the private slots
 * in declaration order within one process, so state carries over from one test to the next. That
 * state is the "projectHistory" setting, the cache directory, the offline storage path and the
 * document now loaded. Tests that load a project therefore go back to the welcome screen, and
 * those that move a directory put the previous one back. Loading a project is delayed and has to
 * be polled for, while most other calls are checked as soon as they return.
 */
#include <system.h>
#include <zentoapplication.h>
#include <zentoliveclient.h>
#include "log/hotreloadlogging.h"

#include <QtCore/qdir.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsettings.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// The controller in live-client mode (the start mode is fixed once per process).
class tst_ZentoLiveClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void publishesItsObjects();
    void welcomeIsLoadedAsDocument();
    void desktopClientIdentity();
    void projectHistory();
    void clearProjectTouchesOnlyCacheFolders_data();
    void clearProjectTouchesOnlyCacheFolders();
    void clearProjectsWithBrokenHistory();
    void clearProjectsFollowsNoLinks();
    void devAppInput();
    void loadProjectAndGoBack();
    void devMenuAndShakeLeaveTheProject();
    void projectsKeepTheirOwnStores();
    void cloudRelayConfigured_data();
    void cloudRelayConfigured();
    void sdkLogRulesStand();

private:
    // Parses the stored setting afresh on each call. A missing or unparsable value gives an empty
    // object, so contains() is then false and size() is 0.
    QJsonObject history() const
    {
        return QJsonDocument::fromJson(QSettings().value("projectHistory").toString().toUtf8())
                .object();
    }
    void writeProject(const QString &name) const;

    // Raw pointers owned by the test: created in initTestCase and deleted in cleanupTestCase.
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    ZentoLiveClient *m_client = nullptr;
};

void tst_ZentoLiveClient::initTestCase()
{
    // Installing a handler is the way to learn the current one: the first call returns it and
    // switches to the default, the second puts it back at once.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    // Both QSettings and the app data location are derived from the application name. It is set
    // before the application object exists and again after initialize(), so the test works on its
    // own settings and folders whatever name was set in between.
    QCoreApplication::setApplicationName("tst_zentoliveclient");
    m_app = new ZentoApplication;
    m_app->setPreservePlatformFonts(true);
    m_engine = new QQmlApplicationEngine;
    m_app->initialize(m_engine);
    QCoreApplication::setApplicationName("tst_zentoliveclient");
    // Has to be on the engine before the client is constructed from it. publishesItsObjects
    // expects isDevApp() to be false afterwards.
    m_engine->setProperty(ZentoLiveClient::StartAsDevAppProperty, 0);
    m_client = new ZentoLiveClient(m_engine);
    // System installs the default message handler; give the test framework its own back.
    qInstallMessageHandler(testHandler);
}

void tst_ZentoLiveClient::cleanupTestCase()
{
    // Reverse order of creation: the client was built on the engine, so it goes while the engine
    // is still alive.
    delete m_client;
    delete m_engine;
    delete m_app;
}

void tst_ZentoLiveClient::publishesItsObjects()
{
    QQmlContext *root = m_engine->rootContext();
    // An unknown name gives an invalid variant and so a null pointer. The name doubles as the
    // failure message, which tells which object is missing.
    for (const char *name : {"orvixQmlLifeContextProperty", "componentCacheManager", "broadcast",
                             "zentoLiveClient", "zentoLiveEngine", "oxTracking"})
        QVERIFY2(root->contextProperty(QLatin1String(name)).value<QObject *>(), name);
    QCOMPARE(root->contextProperty("zentoLiveClient").value<QObject *>(), m_client);
    QCOMPARE(root->contextProperty("zentoLiveEngine").value<QObject *>(), m_client->liveEngine());
    QVERIFY(!m_client->isDevApp());
    QVERIFY(!m_client->isLiveClientModule());
    // Later tests build on this default: writeProject writes to the app data location, and
    // loadProject is expected to find the project there.
    QCOMPARE(m_client->cacheDirectory(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Loads nothing itself: the welcome document has to be in place from the client's construction in
// initTestCase.
void tst_ZentoLiveClient::welcomeIsLoadedAsDocument()
{
    ZentoLiveEngine *engine = m_client->liveEngine();
    QCOMPARE(engine->activeDocument(), QUrl("qrc:/qml/Main.qml"));
    QVERIFY(!engine->keepPersistentWindow());
    QVERIFY(engine->liveObject());
    QCOMPARE(engine->liveObject()->objectName(), QStringLiteral("welcomeWindow"));
}

void tst_ZentoLiveClient::desktopClientIdentity()
{
    QObject *system = m_engine->rootContext()->contextProperty("system").value<QObject *>();
    const QString udid = system->property("UDID").toString();
    QVERIFY(!udid.isEmpty());
    QCOMPARE(m_client->receiver()->udid(), udid);
    QCOMPARE(m_client->discovery()->udid(), udid);

    // The id is compared right after the call, so no server has to answer on port 1. Only the
    // receiver takes the fixed desktop id; the discovery keeps the device's own, as checked below.
    m_client->connectAsLocalDesktopClient(QUrl("ws://localhost:1"));
    QCOMPARE(m_client->receiver()->udid(), QStringLiteral("OrvixLiveClientDesktop"));
    m_client->connectToLocalServer(QUrl("ws://127.0.0.1:1"), "user", "device");
    QCOMPARE(m_client->receiver()->udid(), QStringLiteral("OrvixLiveClientDesktop"));
    QCOMPARE(m_client->discovery()->udid(), udid);

    // Refusals are forwarded once, however many connections were started.
    QSignalSpy refused(m_client, &ZentoLiveClient::webReceiverConnectionRefused);
    // Two connections were started above. If each had added its own forwarding, this single signal
    // would be counted twice.
    emit m_client->receiver()->refusedConnection("full");
    QCOMPARE(refused.count(), 1);
    m_client->disconnectWebReceiver();
}

void tst_ZentoLiveClient::projectHistory()
{
    // Settings outlive the process, so entries from an earlier run would spoil the size check
    // below.
    QSettings().remove("projectHistory");
    QVERIFY(QMetaObject::invokeMethod(m_client, "onProjectChanged", Q_ARG(QString, "P"),
                                      Q_ARG(QString, "qml/Old.qml")));
    QVERIFY(QMetaObject::invokeMethod(m_client, "onProjectChanged", Q_ARG(QString, "P"),
                                      Q_ARG(QString, "qml/Main.qml")));
    QVERIFY(QMetaObject::invokeMethod(m_client, "onProjectChanged", Q_ARG(QString, "Q"),
                                      Q_ARG(QString, "main.qml")));
    // Three changes leave two entries, because the history is keyed by project name: the second
    // "P" replaces "qml/Old.qml" with "qml/Main.qml".
    const QJsonObject stored = history();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.value("P").toObject(),
             (QJsonObject {{"projectName", "P"}, {"projectMainFile", "qml/Main.qml"}}));
    // Stored compact.
    QVERIFY(!QSettings().value("projectHistory").toString().contains(' '));

    QDir cache(m_client->cacheDirectory());
    QVERIFY(cache.mkpath("P/qml") && cache.mkpath("Q"));
    m_client->clearProject("P");
    QVERIFY(!cache.exists("P"));
    QVERIFY(cache.exists("Q"));
    QCOMPARE(history().keys(), QStringList {"Q"});

    // Removes the folder of the remaining entry, "Q", and then stores an empty object rather than
    // dropping the key.
    m_client->clearProjects();
    QVERIFY(!cache.exists("Q"));
    QCOMPARE(QSettings().value("projectHistory").toString(), QStringLiteral("{}"));
}

// Names that do not denote a direct subfolder of the cache. With the cache at outer/cache, "" and
// "." mean the cache itself, ".." means outer, "inner/victim" lies one level too deep and
// "../victim" is outer/victim. A backslash separates folders on Windows but is an ordinary
// character elsewhere.
void tst_ZentoLiveClient::clearProjectTouchesOnlyCacheFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("nested") << "inner/victim";
    QTest::newRow("escaping") << "../victim";
    QTest::newRow("backslash") << "..\\victim";
}

void tst_ZentoLiveClient::clearProjectTouchesOnlyCacheFolders()
{
    QFETCH(QString, name);
    QTemporaryDir outer;
    const QString cacheDir = outer.filePath("cache");
    // Both victims lie inside the temporary directory, so even a deletion that leaves the cache
    // stays within the test's own folders.
    QDir(outer.path()).mkpath("cache/inner/victim");
    QDir(outer.path()).mkpath("victim");
    const QString previous = m_client->cacheDirectory();
    m_client->setCacheDirectory(cacheDir);

    QJsonObject entries {{name, QJsonObject {{"projectName", name}}}};
    // toJson() gives a byte array; history() still reads it, since the variant converts it to a
    // string.
    QSettings().setValue("projectHistory", QJsonDocument(entries).toJson(QJsonDocument::Compact));
    m_client->clearProject(name);
    QVERIFY(QDir(cacheDir).exists("inner/victim"));
    QVERIFY(QDir(outer.path()).exists("victim"));
    QVERIFY(QDir(cacheDir).exists());
    QVERIFY(!history().contains(name)); // the entry goes all the same

    // clearProject has just removed the entry, so it is stored again. clearProjects takes no name
    // and finds its folders through the history, which makes this a second way for the same name
    // to reach the deletion.
    QSettings().setValue("projectHistory", QJsonDocument(entries).toJson(QJsonDocument::Compact));
    m_client->clearProjects();
    QVERIFY(QDir(cacheDir).exists("inner/victim"));
    QVERIFY(QDir(outer.path()).exists("victim"));
    m_client->setCacheDirectory(previous);
}

// Text that does not parse names no project, so no folder is deleted and "Kept" survives, yet the
// setting is still reset to an empty object.
void tst_ZentoLiveClient::clearProjectsWithBrokenHistory()
{
    QDir cache(m_client->cacheDirectory());
    QVERIFY(cache.mkpath("Kept"));
    QSettings().setValue("projectHistory", "not json");
    m_client->clearProjects();
    QCOMPARE(QSettings().value("projectHistory").toString(), QStringLiteral("{}"));
    QVERIFY(cache.exists("Kept"));
}

// A server's clear-cache command removes links planted in the cache, never what they point to.
void tst_ZentoLiveClient::clearProjectsFollowsNoLinks()
{
    QTemporaryDir outer;
    QDir root(outer.path());
    QVERIFY(root.mkpath("cache/Q") && root.mkpath("victim/inner"));
    QFile victim(root.filePath("victim/inner/file.txt"));
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.close();
    // Two cases: "cache/P" is itself a link in place of a project folder, while "cache/Q/linked"
    // sits inside a real one and is met only while deleting recursively. Following either would
    // delete victim/inner/file.txt.
    QVERIFY(QFile::link(root.filePath("victim"), root.filePath("cache/P")));
    QVERIFY(QFile::link(root.filePath("victim"), root.filePath("cache/Q/linked")));
    const QString previous = m_client->cacheDirectory();
    m_client->setCacheDirectory(root.filePath("cache"));

    QJsonObject entries {{"P", QJsonObject {{"projectName", "P"}}},
                         {"Q", QJsonObject {{"projectName", "Q"}}}};
    QSettings().setValue("projectHistory", QJsonDocument(entries).toJson(QJsonDocument::Compact));
    m_client->clearProjects();
    // Put back before the checks, because a failing QVERIFY returns at once and would leave later
    // tests on the temporary folder.
    m_client->setCacheDirectory(previous);
    QVERIFY(QFile::exists(root.filePath("victim/inner/file.txt")));
    // isSymLink() looks at the link itself, whereas exists() would answer for its target.
    QVERIFY(!QFileInfo(root.filePath("cache/P")).isSymLink());
    QVERIFY(!QFileInfo::exists(root.filePath("cache/Q")));
}

// Input that does not parse is refused as a whole: the call returns false, the signal count stays
// at 1 and the earlier map with "m1" remains.
void tst_ZentoLiveClient::devAppInput()
{
    QSignalSpy changed(m_client, &ZentoLiveClient::devAppInputChanged);
    QVERIFY(m_client->setDevAppInput(R"({"matchId": "m1", "tags": ["a"]})"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_client->devAppInput().toMap().value("matchId").toString(), QStringLiteral("m1"));
    QVERIFY(!m_client->setDevAppInput("{broken"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_client->devAppInput().toMap().value("matchId").toString(), QStringLiteral("m1"));
}

// Writes a minimal project whose window is named "project", the name by which tests tell it from
// "welcomeWindow". The file is flushed and closed when the function returns, before the caller
// loads it. QVERIFY leaves only this helper, not the calling test.
void tst_ZentoLiveClient::writeProject(const QString &name) const
{
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QVERIFY(dir.mkpath(name + "/qml"));
    QFile file(dir.filePath(name + "/qml/Main.qml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
               "Window { objectName: \"project\"; width: 100; height: 100; visible: true }\n");
}

void tst_ZentoLiveClient::loadProjectAndGoBack()
{
    writeProject("Demo");
    QObject *nativeUtils
            = m_engine->rootContext()->contextProperty("nativeUtils").value<QObject *>();
    // Set to true first, so that the false read after loading shows a change made by the load.
    nativeUtils->setProperty("displaySleepEnabled", true);
    ZentoLiveEngine *engine = m_client->liveEngine();

    m_client->loadProject("Demo", "qml/Main.qml");
    QCOMPARE(engine->activeDocument(), QUrl("qrc:/qml/Main.qml")); // not yet: 100 ms later
    const QUrl expected
            = QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                  + "/Demo/qml/Main.qml");
    // Polling runs the event loop, which the delayed load needs in order to happen.
    QTRY_COMPARE(engine->activeDocument(), expected);
    // A cached project loads through the store's worker, after the files posted before.
    QTRY_VERIFY(engine->liveObject() && engine->liveObject()->objectName() == "project");
    QCOMPARE(m_client->currentDemoExample().toMap(), (QVariantMap {{"type", "project"}}));
    QCOMPARE(nativeUtils->property("displaySleepEnabled").toBool(), false);

    QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
    // Unlike loading, going back takes effect within the call, so no polling is needed here.
    QCOMPARE(engine->activeDocument(), QUrl("qrc:/qml/Main.qml"));
    QCOMPARE(engine->liveObject()->objectName(), QStringLiteral("welcomeWindow"));
    QVERIFY(!m_client->currentDemoExample().isValid());

    // Shaking on the start screen does nothing.
    QObject *welcome = engine->liveObject();
    QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
    QCOMPARE(engine->liveObject(), welcome);
}

void tst_ZentoLiveClient::devMenuAndShakeLeaveTheProject()
{
    writeProject("Shaken");
    ZentoLiveEngine *engine = m_client->liveEngine();
    auto *detector = m_client->findChild<QObject *>("shakeDetection");
    QVERIFY(detector);
    // Each pass loads the project again, since the way out tested before has returned to the
    // welcome screen.
    for (const char *way : {"menu", "shake"}) {
        m_client->loadProject("Shaken", "qml/Main.qml");
        QTRY_VERIFY(engine->liveObject() && engine->liveObject()->objectName() == "project");
        if (qstrcmp(way, "menu") == 0) {
            // The "Dev Menu" laid over the project: its "Exit Preview" leaves it.
            QQuickWindow *window = engine->activeWindow();
            QVERIFY(window);
            auto *overlay = window->contentItem()->findChild<QQuickItem *>("exampleOverlayControl");
            QVERIFY(overlay);
            QVERIFY(QMetaObject::invokeMethod(overlay, "closeExample"));
        } else {
            // Four strong sideways readings within the recording window.
            for (const double x : {12.0, -12.0, 12.0, -12.0})
                QVERIFY(QMetaObject::invokeMethod(detector, "processReading", Q_ARG(QVariant, x),
                                                  Q_ARG(QVariant, 0.0)));
        }
        QCOMPARE(engine->activeDocument(), QUrl("qrc:/qml/Main.qml"));
        QTRY_COMPARE(engine->liveObject()->objectName(), QStringLiteral("welcomeWindow"));
    }
}

// Each project reads its own qml/config.json: its identifier names its stores, so a value that
// one project stores is not seen by another. The client's own screens read the client's.
void tst_ZentoLiveClient::projectsKeepTheirOwnStores()
{
    QTemporaryDir storage;
    QVERIFY(storage.isValid());
    const QString previousStorage = m_engine->offlineStoragePath();
    // A fresh folder makes both stores start empty, which the checks for an invalid "found" depend
    // on.
    m_engine->setOfflineStoragePath(storage.path());
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    for (const char *name : {"StoreA", "StoreB"}) {
        QVERIFY(dir.mkpath(QStringLiteral("%1/qml").arg(name)));
        QFile main(dir.filePath(QStringLiteral("%1/qml/Main.qml").arg(name)));
        QVERIFY(main.open(QIODevice::WriteOnly));
        // Both projects get the same document, database name and key, so only the identifier in
        // config.json can keep their values apart. "found" is evaluated when the window is
        // created, so a saved value is checked by loading the project again.
        main.write("import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport Zento 3.0\n"
                   "Window {\n"
                   "    objectName: \"project\"; width: 100; height: 100; visible: true\n"
                   "    property var identifier: system.getConfigValue(\"identifier\")\n"
                   "    property var found: storage.getValue(\"level\")\n"
                   "    function save(value) { storage.setValue(\"level\", value) }\n"
                   "    Storage { id: storage; databaseName: \"levels\" }\n"
                   "}\n");
        QFile config(dir.filePath(QStringLiteral("%1/qml/config.json").arg(name)));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Both places take the lower-case name: "StoreA" becomes title "storea" and identifier
        // "com.example.storea".
        config.write(QStringLiteral(R"({"title": "%1", "identifier": "com.example.%1"})")
                             .arg(QString::fromLatin1(name).toLower())
                             .toUtf8());
    }
    ZentoLiveEngine *engine = m_client->liveEngine();
    // Loads a project and returns its root object, or null on timeout. It waits for the identifier
    // because both windows are named "project", so the name could match the one loaded before. The
    // QTRY macros return without a value and cannot be used in a lambda that returns a pointer.
    // Use the result only until the next run, which replaces the live object.
    const auto run = [&](const char *name) -> QObject * {
        m_client->loadProject(QLatin1String(name), "qml/Main.qml");
        const QString identifier
                = QStringLiteral("com.example.") + QString::fromLatin1(name).toLower();
        if (!QTest::qWaitFor([&] {
                return engine->liveObject()
                        && engine->liveObject()->property("identifier").toString() == identifier;
            }))
            return nullptr;
        return engine->liveObject();
    };

    QObject *first = run("StoreA");
    QVERIFY(first);
    QVERIFY(!first->property("found").isValid());
    // Parameters of a QML function without declared types are passed as QVariant, so the argument
    // has to be wrapped as one.
    QVERIFY(QMetaObject::invokeMethod(first, "save", Q_ARG(QVariant, "level of A")));

    QObject *second = run("StoreB");
    QVERIFY(second);
    QVERIFY(!second->property("found").isValid());

    QObject *again = run("StoreA");
    QVERIFY(again);
    QCOMPARE(again->property("found").toString(), QStringLiteral("level of A"));

    // Leaves the project first, as the identifier is expected to be the client's own again once
    // the welcome screen is back.
    QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
    QTRY_COMPARE(engine->liveObject()->objectName(), QStringLiteral("welcomeWindow"));
    QCOMPARE(System::getConfigValue("identifier").toString(),
             QStringLiteral("net.zento.liveclient"));
    m_engine->setOfflineStoragePath(previousStorage);
}

// Only the wss scheme counts as configured; an empty setting, plain ws and https do not.
void tst_ZentoLiveClient::cloudRelayConfigured_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("configured");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("plain websocket") << "ws://127.0.0.1:9000" << false;
    QTest::newRow("secure websocket") << "wss://127.0.0.1:9000/relay" << true;
    QTest::newRow("web page") << "https://127.0.0.1/" << false;
}

void tst_ZentoLiveClient::cloudRelayConfigured()
{
    QFETCH(QString, setting);
    QFETCH(bool, configured);
    // Written long after the client was built, so the answer has to follow the current setting and
    // not one read at construction.
    QSettings().setValue("cloudRelayUrl", setting);
    QCOMPARE(m_client->isCloudRelayConfigured(), configured);
    QSettings().remove("cloudRelayUrl");
}

// The client's live engine is made after the SDK set its logging rules: the SDK's rules stand
// (Qt's lines the SDK keeps out of the user's log stay out) and the hot reload engine's debug
// and info lines are off.
void tst_ZentoLiveClient::sdkLogRulesStand()
{
    // A category gets the rules in force when it is constructed, so these local objects show the
    // present state. Warnings are on by default, hence a disabled one must come from a rule.
    const QLoggingCategory connections("qt.qml.connections");
    QVERIFY(!connections.isWarningEnabled());
    const QLoggingCategory ssl("qt.network.ssl");
    QVERIFY(!ssl.isWarningEnabled());
    QVERIFY(!logHR().isDebugEnabled());
    QVERIFY(!logHR().isInfoEnabled());
    QVERIFY(logHR().isWarningEnabled());
}

// Creates the application object and runs the slots. The generated meta-object code is included
// below because the Q_OBJECT class is defined in this source file, and it needs the full class
// before it.
QTEST_MAIN(tst_ZentoLiveClient)
#include "tst_zentoliveclient.moc"
