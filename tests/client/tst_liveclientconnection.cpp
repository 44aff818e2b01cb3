#include <QtCore/qdir.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtCore/qfile.h>
#include <QtCore/qmutex.h>
#include <QtCore/qpointer.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qsettings.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "fakeliveserver.h"
#include "loopbackhttpserver.h"
#include "sdkengine.h"
#include "zentoapplication.h"
#include "zentoliveclient.h"

#include <algorithm>

using namespace LiveProtocol;

namespace {

// The project "Proj" with its main file qml/Main.qml.
FakeLiveServer::Project projectWithMain(const QByteArray &main)
{
    FakeLiveServer::Project project;
    project.name = QStringLiteral("Proj");
    project.mainFile = QStringLiteral("qml/Main.qml");
    project.files = {{project.mainFile, main}};
    return project;
}

// What the server's log holds once the client is through: the lines since the last clear.
QList<LiveMessage> linesSinceClear(const FakeLiveServer &server)
{
    QList<LiveMessage> lines;
    for (const LiveMessage &message : server.received()) {
        if (message.method() == QLatin1String(ClearLogMethod))
            lines.clear();
        else if (message.method() == QLatin1String(QmlLogMethod))
            lines << message;
    }
    return lines;
}

// A main file whose window a save can give another width.
const QByteArray windowOfWidth50 = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                                   "Window {\n    objectName: \"running\"\n    width: 50\n}\n";

QStringList texts(const QList<LiveMessage> &lines)
{
    QStringList result;
    for (const LiveMessage &message : lines)
        result << message.text(LogMsgKey);
    return result;
}

// The client program's engine and controller, connected to a fake server that sends the
// project "Proj" when the client connects.
struct ClientSession
{
    QQmlApplicationEngine engine;
    // The SDK's engine setup, as the client program has it: what the client does around a
    // load (the theme's reset) logs nothing of its own.
    const QScopedPointer<ZentoApplication> application {initializeSdkEngine(&engine)};
    ZentoLiveClient client {&engine};
    FakeLiveServer server;

    ~ClientSession() { delete client.receiver(); }

    // Whether the project's window, named "running", runs once the client connected.
    bool start(const FakeLiveServer::Project &project)
    {
        QDir(client.cacheDirectory() + QStringLiteral("/Proj")).removeRecursively();
        if (!server.listen())
            return false;
        server.setProjectOnConnect(project);
        client.connectAsLocalDesktopClient(server.url());
        return QTest::qWaitFor([this] {
            QObject *live = client.liveEngine()->liveObject();
            return live && live->objectName() == QLatin1String("running");
        });
    }
};

// The lines the process writes to its console: what reaches the handler installed before the
// client's log capture.
QMutex consoleMutex;
QStringList consoleLines;
void recordConsole(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QMutexLocker locker(&consoleMutex);
    consoleLines << text;
}

QStringList console()
{
    QMutexLocker locker(&consoleMutex);
    return consoleLines;
}

} // namespace

// The client controller with its receiver and live engine against a fake server: the path of
// a desktop client that a local server started.
class tst_LiveClientConnection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void desktopClientSession();
    void saveThatStopsTheProject_data();
    void saveThatStopsTheProject();
    void saveThatMendsTheProjectSaysWhy();
    void projectSentWithoutAFileSaysWhy();
    void saveWithHotReloadOffSaysSo_data();
    void saveWithHotReloadOffSaysSo();
    void consoleSaysWhatTheLogSays();
    void openRequestAcrossASave_data();
    void openRequestAcrossASave();
};

void tst_LiveClientConnection::desktopClientSession()
{
    QQmlApplicationEngine engine;
    ZentoLiveClient client(&engine);
    // The program's receiver lives as long as the process; the next session of this test
    // program captures the log with a receiver of its own.
    const auto endSession = qScopeGuard([&client] { delete client.receiver(); });
    // Nothing left from an earlier run.
    QSettings().remove(QStringLiteral("projectHistory"));
    QDir(client.cacheDirectory() + QStringLiteral("/Proj")).removeRecursively();
    QCOMPARE(client.liveEngine()->activeDocument(), QUrl(client.welcomeQmlFile()));

    FakeLiveServer server;
    QVERIFY(server.listen());
    server.setProjectOnConnect(projectWithMain("import QtQuick 2.12\nimport QtQuick.Window "
                                               "2.12\nWindow { width: 10; height: 10 }\n"));

    QSignalSpy connected(&client, &ZentoLiveClient::webReceiverConnected);
    client.connectAsLocalDesktopClient(server.url());
    QTRY_COMPARE(connected.count(), 1);
    QTRY_VERIFY(client.liveEngine()->liveObject() != nullptr);

    const LiveMessage connect = server.received().constFirst();
    QCOMPARE(connect.kind(), LiveMessage::Connect);
    QCOMPARE(connect.text(UserIdKey), QStringLiteral("Desktop"));
    QCOMPARE(connect.text(DeviceIdKey), QStringLiteral("Desktop"));
    QCOMPARE(connect.text(UdidKey), QStringLiteral("OrvixLiveClientDesktop"));

    // The project is stored in the cache, running, and in the history.
    const QString main = client.cacheDirectory() + QStringLiteral("/Proj/qml/Main.qml");
    // Stored on the engine's worker thread, then loaded after it.
    QTRY_VERIFY(QFile::exists(main));
    QTRY_COMPARE(client.liveEngine()->activeDocument(), QUrl::fromLocalFile(main));
    QVERIFY(QSettings().value(QStringLiteral("projectHistory")).toString().contains("Proj"));

    // Each toggle reports the value that now holds.
    client.toggleSendLogsEnabled();
    client.toggleAutoClearEnabled();
    client.toggleHotReloadEnabled();
    client.toggleStayOnTop();
    QTRY_COMPARE(server.receivedMethods(WindowOnTopMethod).size(), 1);
    QCOMPARE(server.receivedMethods(SendLogsEnabledMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(SendLogsEnabledKey)),
             QJsonValue(false));
    QCOMPARE(server.receivedMethods(AutoClearEnabledMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(AutoClearEnabledKey)),
             QJsonValue(true));
    QCOMPARE(server.receivedMethods(HotReloadEnabledMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(HotReloadEnabledKey)),
             QJsonValue(false));
    QCOMPARE(server.receivedMethods(WindowOnTopMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(WindowOnTopKey)),
             QJsonValue(false));

    // Clearing the cache from the server removes the project and ends the session.
    server.triggerClearCache();
    QTRY_COMPARE(server.closeCodes(), QList<int> {1000});
    QTRY_VERIFY(!QFile::exists(main));
    QCOMPARE(client.liveEngine()->activeDocument(), QUrl(client.welcomeQmlFile()));
}

void tst_LiveClientConnection::saveThatStopsTheProject_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QStringList>("logged"); // after the clear, as sent
    QTest::addColumn<int>("line");

    const QByteArray head = "import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow {\n";
    const QByteArray missingComma
            = "    property list<QtObject> parts: [QtObject {} QtObject {}]\n";
    QTest::newRow("syntax error") << head + missingComma + "}\n"
                                  << QStringList {"Expected token `,'"} << 4;
    // Hot reload tries first and says why it could not, with the place in the project.
    QTest::newRow("unknown property")
            << head + "    noSuchProperty: 1\n}\n"
            << QStringList {"Cannot use hot reload: Cannot assign to non-existent property "
                            "&quot;noSuchProperty&quot; (qml/Main.qml:4)",
                            "Cannot assign to non-existent property &quot;noSuchProperty&quot;"}
            << 4;
}

// A save whose document no longer loads stops the project: after the clear of the log the
// server receives the user's error, sent as an error, with its place in the project.
void tst_LiveClientConnection::saveThatStopsTheProject()
{
    QFETCH(QByteArray, saved);
    QFETCH(QStringList, logged);
    QFETCH(int, line);

    ClientSession session;
    ZentoLiveClient &client = session.client;
    FakeLiveServer &server = session.server;
    FakeLiveServer::Project project
            = projectWithMain("import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                              "Window {\n    objectName: \"running\"\n"
                              // Logs until the save stops it.
                              "    Timer { running: true; repeat: true; interval: 1; "
                              "onTriggered: console.log(\"tick\") }\n}\n");
    project.autoClear = true;
    QVERIFY(session.start(project));

    QTRY_VERIFY(!server.receivedMethods(QmlLogMethod).isEmpty());
    server.sendDocument(project.mainFile, saved);
    QTRY_VERIFY(!client.liveEngine()->liveObject());
    QTRY_COMPARE(texts(linesSinceClear(server)), logged);
    QVERIFY(!server.receivedMethods(ClearLogMethod).isEmpty());
    const LiveMessage error = linesSinceClear(server).constLast();
    QCOMPARE(error.integer(LogTypeKey), int(QtCriticalMsg));
    QCOMPARE(error.text(LogUrlKey), QStringLiteral("file:Proj/qml/Main.qml"));
    QCOMPARE(error.integer(LogLineKey), line);
}

// The save that mends a project that no longer loads reloads it in full; with the log cleared
// at each reload, the reason is what the server's log shows after the clear.
void tst_LiveClientConnection::saveThatMendsTheProjectSaysWhy()
{
    ClientSession session;
    ZentoLiveClient &client = session.client;
    FakeLiveServer &server = session.server;
    const QByteArray main = windowOfWidth50;
    FakeLiveServer::Project project = projectWithMain(main);
    project.autoClear = true;
    QVERIFY(session.start(project));

    server.sendDocument(project.mainFile, QByteArray(main).replace("50\n}", "50\n]"));
    QTRY_VERIFY(!client.liveEngine()->liveObject());
    QTRY_VERIFY(!linesSinceClear(server).isEmpty());

    server.sendDocument(project.mainFile, QByteArray(main).replace("50", "60"));
    QTRY_VERIFY(client.liveEngine()->liveObject()
                && client.liveEngine()->liveObject()->property("width").toInt() == 60);
    QTRY_COMPARE(texts(linesSinceClear(server)),
                 QStringList {"Cannot use hot reload: the last load of the project failed, so "
                              "nothing runs that the save of qml/Main.qml could change; "
                              "reloading in full"});
}

// The project sent again without a file that it had (deleted from the project folder) reloads
// in full, as a file that is gone cannot be applied to the running objects, and says so.
void tst_LiveClientConnection::projectSentWithoutAFileSaysWhy()
{
    ClientSession session;
    ZentoLiveClient &client = session.client;
    FakeLiveServer &server = session.server;
    FakeLiveServer::Project project
            = projectWithMain("import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                              "Window {\n    objectName: \"running\"\n    Tag {}\n}\n");
    project.files.append(
            qMakePair(QStringLiteral("qml/Tag.qml"), QByteArray("import QtQuick 2.12\nItem {}\n")));
    project.files.append(
            qMakePair(QStringLiteral("qml/Old.qml"), QByteArray("import QtQuick 2.12\nItem {}\n")));
    project.autoClear = true;
    QVERIFY(session.start(project));
    const QString old = client.cacheDirectory() + QStringLiteral("/Proj/qml/Old.qml");
    QVERIFY(QFile::exists(old));
    QPointer<QObject> running = client.liveEngine()->liveObject();

    project.files.removeLast();
    server.sendProject(project);
    QTRY_VERIFY(!QFile::exists(old));
    QTRY_VERIFY(!running && client.liveEngine()->liveObject());
    QTRY_COMPARE(texts(linesSinceClear(server)),
                 QStringList {"Cannot use hot reload: the project no longer has qml/Old.qml; "
                              "reloading in full"});
}

// With hot reload off (a game's default, or switched off on the client's tab), each save
// reloads in full and the log says so once for that save, whether or not it is cleared at each
// reload. The first load is no save and says nothing of it.
void tst_LiveClientConnection::saveWithHotReloadOffSaysSo_data()
{
    QTest::addColumn<bool>("autoClear");
    QTest::newRow("log kept") << false;
    QTest::newRow("log cleared at each reload") << true;
}

void tst_LiveClientConnection::saveWithHotReloadOffSaysSo()
{
    QFETCH(bool, autoClear);
    ClientSession session;
    ZentoLiveClient &client = session.client;
    FakeLiveServer &server = session.server;
    const QByteArray main = windowOfWidth50;
    FakeLiveServer::Project project = projectWithMain(main);
    project.hotReload = false;
    project.autoClear = autoClear;
    QVERIFY(session.start(project));
    const auto saidOff = [&server] {
        QStringList said;
        for (const LiveMessage &message : server.receivedMethods(QmlLogMethod)) {
            if (message.text(LogMsgKey).startsWith(QLatin1String("Hot reload is off")))
                said << message.text(LogMsgKey);
        }
        return said;
    };
    QVERIFY(saidOff().isEmpty());

    const QString line = QStringLiteral("Hot reload is off: the save of qml/Main.qml reloads the "
                                        "project in full (the Hot Reload button switches it on)");
    for (int width : {60, 70}) {
        QPointer<QObject> running = client.liveEngine()->liveObject();
        server.sendDocument(project.mainFile,
                            QByteArray(main).replace("50", QByteArray::number(width)));
        QTRY_VERIFY(!running && client.liveEngine()->liveObject()
                    && client.liveEngine()->liveObject()->property("width").toInt() == width);
        QTRY_COMPARE(saidOff().size(), width == 60 ? 1 : 2);
        if (autoClear)
            QTRY_COMPARE(texts(linesSinceClear(server)), QStringList {line});
    }
    QCOMPARE(saidOff(), QStringList({line, line}));
}

QTEST_MAIN(tst_LiveClientConnection)
#include "tst_liveclientconnection.moc"

// What the client writes to its console, which the server's terminal shows, is what the
// server's log view shows: the reload markers without markup, in the order the log has them,
// the project's files by their place in the project, and the script errors of the project too.
void tst_LiveClientConnection::consoleSaysWhatTheLogSays()
{
    consoleLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordConsole);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    ClientSession session;
    ZentoLiveClient &client = session.client;
    FakeLiveServer &server = session.server;
    const QByteArray main = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                            "Window {\n    objectName: \"running\"\n"
                            "    Text { id: label; text: \"a\" }\n"
                            "    Text { text: \"Size \" + label.width }\n}\n";
    FakeLiveServer::Project project = projectWithMain(main);
    project.autoClear = false;
    QVERIFY(session.start(project));
    QPointer<QObject> running = client.liveEngine()->liveObject();

    // A typo in a binding: the save reloads in full, and the binding's error is the project's.
    const int saveAt = console().size();
    server.sendDocument(project.mainFile, QByteArray(main).replace("label.width", "labl.width"));
    QTRY_VERIFY(!running && client.liveEngine()->liveObject());
    const QString error = QStringLiteral("qml/Main.qml:6: ReferenceError: labl is not defined");
    QTRY_VERIFY2(console().mid(saveAt).contains(error),
                 qPrintable(console().mid(saveAt).join('\n')));
    // The server's log has the same error.
    QTRY_VERIFY(texts(server.receivedMethods(QmlLogMethod))
                        .contains("ReferenceError: labl is not defined"));

    const QStringList lines = console().mid(saveAt);
    const QString shown = lines.join('\n');
    const int hot = lines.indexOf(QStringLiteral("--- HOT RELOAD ---"));
    const int full = lines.indexOf(QStringLiteral("--- FULL RELOAD ---"));
    QVERIFY2(hot >= 0 && full > hot, qPrintable(shown));
    const QStringList reasons = lines.filter(QStringLiteral("Cannot use hot reload:"));
    QCOMPARE(reasons.size(), 1);
    QVERIFY2(lines.indexOf(reasons.constFirst()) > hot
                     && lines.indexOf(reasons.constFirst()) < full,
             qPrintable(shown));
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(QLatin1String("<br")), qPrintable(shown));
        QVERIFY2(!line.contains(client.cacheDirectory()), qPrintable(shown));
    }
}

// A request still open when a save arrives: across a hot save the request and its callback
// stay with the running app, which the answer reaches; a save that reloads in full throws the
// app away, and its callback with it: only the new app's own request is answered into it.
void tst_LiveClientConnection::openRequestAcrossASave_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("hot save") << "qml/Main.qml" << QByteArray("\"b\"") << true
                              << QStringList {"ANSWER b 1"};
    QTest::newRow("data file saved, reloading in full")
            << "qml/config.json" << QByteArray("{\"title\": \"Second\"}\n") << false
            << QStringList {"ANSWER a 2"};
}

void tst_LiveClientConnection::openRequestAcrossASave()
{
    QFETCH(QString, document);
    QFETCH(QByteArray, saved);
    QFETCH(bool, hot);
    QFETCH(QStringList, answers);

    // Answers nothing until told; each answer's body is the request's number.
    QList<QTcpSocket *> open;
    LoopbackHttpServer http(
            [&open](QTcpSocket *socket, const LoopbackHttpServer::Request &) { open << socket; });
    QVERIFY(http.listen());
    ClientSession session;
    ZentoLiveClient &client = session.client;
    FakeLiveServer &server = session.server;
    const QByteArray main = "import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport Zento 3.0\n"
                            "Window {\n    objectName: \"running\"\n"
                            "    Text { id: label; text: \"a\" }\n"
                            "    Component.onCompleted: HttpRequest.get(\""
            + http.url().toUtf8()
            + "/slow\").end(function(err, res) {\n"
              "        console.log(\"ANSWER \" + label.text + \" \" + res.text) })\n}\n";
    FakeLiveServer::Project project = projectWithMain(main);
    project.files.append(
            qMakePair(QStringLiteral("qml/config.json"), QByteArray("{\"title\": \"First\"}\n")));
    QVERIFY(session.start(project));
    QTRY_COMPARE(open.size(), 1);
    QPointer<QObject> running = client.liveEngine()->liveObject();

    server.sendDocument(
            document, document.endsWith(".qml") ? QByteArray(main).replace("\"a\"", saved) : saved);
    if (hot) {
        const auto showsB = [&running] {
            const QList<QObject *> objects = running->findChildren<QObject *>();
            return std::any_of(objects.cbegin(), objects.cend(), [](QObject *object) {
                return object->property("text").toString() == QLatin1String("b");
            });
        };
        QTRY_VERIFY(running && showsB());
    } else {
        QTRY_VERIFY(!running && client.liveEngine()->liveObject());
        // The new app sends its own request.
        QTRY_COMPARE(open.size(), 2);
    }
    QTest::qWait(500);
    QCOMPARE(bool(running), hot);
    for (int i = 0; i < open.size(); ++i)
        LoopbackHttpServer::respond(open.at(i), "200 OK", "text/plain", QByteArray::number(i + 1));

    const auto logged = [&server] {
        QStringList lines;
        for (const QString &text : texts(server.receivedMethods(QmlLogMethod))) {
            if (text.startsWith(QLatin1String("ANSWER"))
                || text.contains(QLatin1String("HttpRequest")))
                lines << text;
        }
        return lines;
    };
    QTRY_COMPARE(logged(), answers);
    // Nothing later: no callback into the app that is gone.
    QTest::qWait(500);
    QCOMPARE(logged(), answers);
}
