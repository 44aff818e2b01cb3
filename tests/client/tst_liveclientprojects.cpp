/*
 * Writes two small projects into the live client's data folder, loads them in turn into one
 * running client and compares what each reads about itself with its own configuration. The
 * application, the QML engine and the client are built once and shared by the tests, so what an
 * earlier project leaves behind is part of what is tested. Tests switch projects through run(),
 * which hands back the root object whose properties carry what the QML side saw. A timer set up at
 * the start answers message boxes while a test is blocked in one, and notes their texts for
 * comparison.
 */
#include <system.h>
#include <zentoapplication.h>
#include <zentoliveclient.h>
#include <zentoliveengine.h>

#include <QtCore/qdir.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmessagebox.h>

namespace {
// Two projects with configurations of their own; the client's own configuration has other
// values for every key (its identifier, its build's version code 4114, portrait).
struct ProjectSetup
{
    // Used as the folder name, and in lower case as the end of the identifier run() waits for:
    // "Shop" needs "com.example.shop" in its configuration, or its load times out.
    const char *name;
    const char *configuration;
};

// The shop leaves out the orientation on purpose, to cover a missing key. The version codes 4 and
// 5 lie below and at the version 5 that VersionCheckDialog is given in ProjectMain, so one project
// is asked to update and the other is not.
const ProjectSetup Projects[] = {
        {"Shop",
         "{\"title\": \"Shop\", \"identifier\": \"com.example.shop\", \"versioncode\": 4, "
         "\"versionname\": \"0.4\"}"},
        {"Game",
         "{\"title\": \"Game\", \"identifier\": \"com.example.game\", \"versioncode\": 5, "
         "\"versionname\": \"1.5\", \"orientation\": \"landscape\"}"},
};

// What a project sees of System, of its configuration and of its keychain.
const char ProjectMain[]
        = "import QtQuick 2.12\n"
          "import QtQuick.Window 2.12\n"
          "import Zento 3.0\n"
          "Window {\n"
          "    objectName: \"project\"; width: 100; height: 100; visible: true\n"
          "    property var identifier: system.getConfigValue(\"identifier\")\n"
          "    property var constants: ({ appIdentifier: system.appIdentifier,\n"
          "                               appVersionCode: system.appVersionCode,\n"
          "                               appVersionName: system.appVersionName,\n"
          "                               screenOrientation: system.screenOrientation })\n"
          "    property var configuration: ({ identifier: system.getConfigValue(\"identifier\"),\n"
          "                                   versioncode: "
          "system.getConfigValue(\"versioncode\"),\n"
          "                                   versionname: "
          "system.getConfigValue(\"versionname\"),\n"
          "                                   orientation: system.getConfigValue(\"orientation\") "
          "})\n"
          "    property string token: nativeUtils.getKeychainValue(\"token\")\n"
          "    function storeToken(value) { nativeUtils.setKeychainValue(\"token\", value) }\n"
          "    function checkVersion() { versionCheck.createObject(this) }\n"
          "    Component {\n"
          "        id: versionCheck\n"
          "        VersionCheckDialog {\n"
          "            latestVersionCodeLinux: 5\n"
          "            updateUrlLinux: \"https://example.invalid/update\"\n"
          "        }\n"
          "    }\n"
          "}\n";

// What System reads of a configuration value for the constant of that key.
QVariant constantOf(const QString &key, const QVariant &value)
{
    // A missing version code has to give -1; toInt() on the invalid value would give 0, which
    // looks like a real code.
    if (key == QLatin1String("versioncode"))
        return value.isValid() ? value.toInt() : -1;
    if (key == QLatin1String("orientation")) {
        const QString text = value.toString();
        if (text == QLatin1String("landscape"))
            return int(System::ScreenOrientationLandscape);
        if (text == QLatin1String("portrait"))
            return int(System::ScreenOrientationPortrait);
        if (text == QLatin1String("sensorLandscape"))
            return int(System::ScreenOrientationSensorLandscape);
        if (text == QLatin1String("sensorPortrait"))
            return int(System::ScreenOrientationSensorPortrait);
        // A missing key ends here too: its text is empty and matches none of the names, which is
        // the shop's case.
        return int(System::ScreenOrientationAuto);
    }
    return value.toString();
}
} // namespace

// Projects run one after the other in one live client, each with its own qml/config.json:
// System's constants and the keychain belong to the project that runs.
class tst_LiveClientProjects : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the test slots in the order of declaration, between initTestCase() and
    // cleanupTestCase().
    void initTestCase();
    void cleanupTestCase();
    void systemConstantsFollowTheProject_data();
    void systemConstantsFollowTheProject();
    void versionCheckUsesTheProjectsVersion_data();
    void versionCheckUsesTheProjectsVersion();
    void keychainBelongsToTheProject();

private:
    // Returns null when the project does not come up in time, so callers check the result before
    // using it.
    QObject *run(const char *name);

    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    ZentoLiveClient *m_client = nullptr;
    QTemporaryDir m_storage;
    QTimer m_dialogCloser;
    // Texts of the message boxes closed so far, oldest first. A test that compares them clears the
    // list beforehand.
    QStringList m_dialogs;
};

void tst_LiveClientProjects::initTestCase()
{
    // Never the session's secret service: the keychain lives in files under the test's home.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Tokens stored by an earlier run would otherwise still be there, and
    // keychainBelongsToTheProject() expects the first load of each project to find none.
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zento-keychain")
            .removeRecursively();
    QVERIFY(m_storage.isValid());

    // Installing a handler returns the one before it, so this pair of calls reads the test
    // framework's handler and puts it straight back.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    QCoreApplication::setApplicationName("tst_liveclientprojects");
    m_app = new ZentoApplication;
    m_app->setPreservePlatformFonts(true);
    m_engine = new QQmlApplicationEngine;
    m_app->initialize(m_engine);
    // Set again after initialize(), since the application name is part of AppDataLocation, where
    // the projects are written below.
    QCoreApplication::setApplicationName("tst_liveclientprojects");
    m_engine->setOfflineStoragePath(m_storage.path());
    m_engine->setProperty(ZentoLiveClient::StartAsDevAppProperty, 0);
    m_client = new ZentoLiveClient(m_engine);
    // System installs the default message handler; give the test framework its own back.
    qInstallMessageHandler(testHandler);

    // The projects are written where loadProject() finds them by name, so the test needs no
    // server.
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    for (const ProjectSetup &project : Projects) {
        const QString name = QString::fromLatin1(project.name);
        QVERIFY(dir.mkpath(name + "/qml"));
        // Both files are closed, and so flushed, when they go out of scope at the end of the loop
        // pass, before a test loads them.
        QFile main(dir.filePath(name + "/qml/Main.qml"));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write(ProjectMain);
        QFile config(dir.filePath(name + "/qml/config.json"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(project.configuration);
    }

    // A question a project asks is answered with Cancel and noted.
    m_dialogCloser.setInterval(20);
    // A modal box runs an event loop of its own while the test's call waits inside it. The timer
    // still fires in that loop, so it can close the box; without it the test would hang there. A
    // box that has no Cancel button is rejected instead.
    connect(&m_dialogCloser, &QTimer::timeout, this, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            m_dialogs << box->text();
            if (QAbstractButton *cancel = box->button(QMessageBox::Cancel))
                cancel->click();
            else
                box->reject();
        }
    });
    m_dialogCloser.start();
}

void tst_LiveClientProjects::cleanupTestCase()
{
    // Deleted in the reverse order of creation: the client was built on the engine, and the engine
    // was set up by the application.
    delete m_client;
    delete m_engine;
    delete m_app;
}

// Loads the project and waits for its root object.
QObject *tst_LiveClientProjects::run(const char *name)
{
    ZentoLiveEngine *engine = m_client->liveEngine();
    m_client->loadProject(QLatin1String(name), "qml/Main.qml");
    // The project before may still be the live object when the wait begins, so a non-null root is
    // not enough. Going from Shop to Game, the wait goes on until the root reports
    // "com.example.game".
    const QString identifier = QStringLiteral("com.example.") + QString::fromLatin1(name).toLower();
    if (!QTest::qWaitFor([&] {
            return engine->liveObject()
                    && engine->liveObject()->property("identifier").toString() == identifier;
        }))
        return nullptr;
    return engine->liveObject();
}

void tst_LiveClientProjects::systemConstantsFollowTheProject_data()
{
    QTest::addColumn<QByteArray>("project");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    // The expected values stand here as literals, apart from the JSON in Projects, so a change to
    // a configuration there has to be made here as well.
    const struct
    {
        const char *constant;
        const char *key;
        QVariant shop;
        QVariant game;
    } rows[] = {
            {"appIdentifier", "identifier", "com.example.shop", "com.example.game"},
            {"appVersionCode", "versioncode", 4, 5},
            {"appVersionName", "versionname", "0.4", "1.5"},
            {"screenOrientation", "orientation", int(System::ScreenOrientationAuto),
             int(System::ScreenOrientationLandscape)},
    };
    // The shop runs first, the game after it, then the shop again.
    for (const char *project : {"Shop", "Game", "Shop"}) {
        // Three runs with four constants give twelve rows. The rows of one run stay together, so
        // that the project changes just at the fifth and the ninth row.
        for (const auto &row : rows) {
            const bool shop = qstrcmp(project, "Shop") == 0;
            QTest::addRow("%s %s", project, row.constant)
                    << QByteArray(project) << row.constant << row.key
                    << (shop ? row.shop : row.game);
        }
    }
}

void tst_LiveClientProjects::systemConstantsFollowTheProject()
{
    QFETCH(QByteArray, project);
    QFETCH(QString, constant);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    ZentoLiveEngine *engine = m_client->liveEngine();
    QObject *root = engine->liveObject();
    const QString identifier
            = QStringLiteral("com.example.") + QString::fromLatin1(project).toLower();
    // Loads the project unless it already runs, so the four rows of one run share a single load.
    if (!root || root->property("identifier").toString() != identifier)
        root = run(project.constData());
    QVERIFY(root);

    // Two checks, because the first alone would pass if the configuration and the constants both
    // came from the other project; the literal in expected rules that out. They compare as text,
    // since the same value can arrive in different types: for the game's orientation, constantOf()
    // turns "landscape" into the enum's number, and both sides become that number's digits.
    const QVariant configured = root->property("configuration").toMap().value(key);
    const QVariant seen = root->property("constants").toMap().value(constant);
    QCOMPARE(seen.toString(), constantOf(key, configured).toString());
    QCOMPARE(seen.toString(), expected.toString());
    // The System object itself, as C++ code of the project reads it.
    QObject *system = m_engine->rootContext()->contextProperty("system").value<QObject *>();
    QVERIFY(system);
    // The context property belongs to the engine that the projects share, so this catches a
    // constant that is right in the QML root but still the previous project's on the object.
    QCOMPARE(system->property(constant.toLatin1().constData()).toString(), expected.toString());
}

void tst_LiveClientProjects::versionCheckUsesTheProjectsVersion_data()
{
    QTest::addColumn<QByteArray>("project");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("asked");

    // Version 5 is known; the shop has 4 installed, the game 5.
    QTest::newRow("older installed") << QByteArray("Shop")
                                     << "Check version for com.example.shop: 5, currently "
                                        "installed: 4"
                                     << true;
    QTest::newRow("latest installed") << QByteArray("Game")
                                      << "Check version for com.example.game: 5, currently "
                                         "installed: 5"
                                      << false;
}

void tst_LiveClientProjects::versionCheckUsesTheProjectsVersion()
{
    QFETCH(QByteArray, project);
    QFETCH(QString, logged);
    QFETCH(bool, asked);

    QObject *root = run(project.constData());
    QVERIFY(root);
    // Cleared after the load, so that the list holds just the boxes the check itself brings up.
    m_dialogs.clear();
    // Has to come before the call that logs. It also makes the test fail if this exact text is not
    // logged, which proves that the project's own identifier and version code were used.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(logged));
    QVERIFY(QMetaObject::invokeMethod(root, "checkVersion"));
    // Compared without waiting: the test relies on the box having been opened and closed by the
    // timer before the call returns. Comparing the whole list also catches a second box.
    QCOMPARE(m_dialogs, asked ? QStringList {"Update Available"} : QStringList());
}

// A secret one project stores is not found by the next one; the project finds it again when it
// runs again.
void tst_LiveClientProjects::keychainBelongsToTheProject()
{
    QObject *shop = run("Shop");
    QVERIFY(shop);
    // The root reads its token while it loads, so a value stored afterwards shows up only in a
    // later load. That is why the shop is loaded again below.
    QCOMPARE(shop->property("token").toString(), QString());
    QVERIFY(QMetaObject::invokeMethod(shop, "storeToken", Q_ARG(QVariant, "token of the shop")));

    QObject *game = run("Game");
    QVERIFY(game);
    QCOMPARE(game->property("token").toString(), QString());
    // Stored under the same key as the shop's token, so a keychain shared by the two would
    // overwrite that one and the last load of the shop would show it.
    QVERIFY(QMetaObject::invokeMethod(game, "storeToken", Q_ARG(QVariant, "token of the game")));

    QObject *again = run("Shop");
    QVERIFY(again);
    QCOMPARE(again->property("token").toString(), QStringLiteral("token of the shop"));

    // The client's own screens keep the client's keychain.
    QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
    ZentoLiveEngine *engine = m_client->liveEngine();
    QTRY_COMPARE(engine->liveObject()->objectName(), QStringLiteral("welcomeWindow"));
    // The welcome window is not built from ProjectMain and has no token property to read, so the
    // shared object is asked directly.
    QObject *nativeUtils
            = m_engine->rootContext()->contextProperty("nativeUtils").value<QObject *>();
    QString clientToken;
    // The result starts out empty, which is also the expected answer, so the call's success has to
    // be checked for the comparison to mean anything.
    QVERIFY(QMetaObject::invokeMethod(nativeUtils, "getKeychainValue",
                                      Q_RETURN_ARG(QString, clientToken), Q_ARG(QString, "token")));
    QCOMPARE(clientToken, QString());
}

QTEST_MAIN(tst_LiveClientProjects)
#include "tst_liveclientprojects.moc"
