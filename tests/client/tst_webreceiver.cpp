/*
 * Connects a real WebReceiver and ZentoLiveEngine to a fake server in the same process and checks
 * both ends: the messages the server records, and the signals, settings and files on the client.
 * Each test starts from new objects made in init(), with the start screen active and a temporary
 * folder as cache. As sockets and the storing thread work asynchronously, the tests bring both
 * sides in step with syncFromServer() and syncToServer() before they assert that something did or
 * did not happen. The Qt message handler is global state that the receiver replaces, so it is
 * saved before each test and put back after it.
 */
#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsettings.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qsslcertificate.h>
#include <QtNetwork/qsslconfiguration.h>
#include <QtNetwork/qsslkey.h>
#include <QtNetwork/qsslsocket.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "fakeliveserver.h"
#include "loopbackhttpserver.h"
#include "webreceiver.h"
#include "backgroundworker.h"
#include "zentoliveengine.h"

using namespace LiveProtocol;

namespace {

// The engine counts as being on the start screen while this is its active document; tests compare
// against it after a disconnect.
const QString WelcomeView = QStringLiteral("qrc:/qml/Main.qml");

// Qt hands out the installed handler only when another one is installed, so this swaps in the
// default one for a moment and puts the old one back.
QtMessageHandler currentHandler()
{
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
}

// Drops what it gets and passes nothing on, so a message that reaches it cannot find its way to
// the receiver.
void foreignHandler(QtMsgType, const QMessageLogContext &, const QString &) { }

// Shared by the whole program because a message handler is a plain function without an object; the
// test that records clears the list first.
QStringList messagesSeen;
QtMessageHandler handlerBeforeRecording = nullptr;
void recordingHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    messagesSeen.append(msg);
    // Passes messages on, so the receiver's capture and the test log keep working while a test
    // records.
    if (handlerBeforeRecording)
        handlerBeforeRecording(type, context, msg);
}

// The names come back in alphabetical order, so the lists they are compared with have to be sorted
// too.
QStringList keysOf(const LiveMessage &message)
{
    return message.object().keys();
}

QList<LiveMessage> logLinesContaining(const FakeLiveServer &server, const QString &text)
{
    QList<LiveMessage> result;
    for (const LiveMessage &line : server.receivedMethods(QmlLogMethod)) {
        // Searches the text as it was sent, which is HTML-escaped: a line logged as a<b is found
        // under a&lt;b.
        if (line.text(LogMsgKey).contains(text))
            result.append(line);
    }
    return result;
}

// A stored file's bytes; QML files without the auto ids the engine gives their objects.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A marker instead of an empty result keeps a file that was never stored apart from one that
    // was stored empty.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    QByteArray bytes = file.readAll();
    if (path.endsWith(QLatin1String(".qml"))) {
        QString text = QString::fromUtf8(bytes);
        // Takes out each id together with the declaration or the single space before it. Item
        // {property string __zento_live_id_element: "7";} becomes Item {} again and compares equal
        // to what the server sent.
        text.remove(QRegularExpression(QStringLiteral(
                " (property string | )__zento_live_id_(element|component): \"[^\"]*\";")));
        bytes = text.toUtf8();
    }
    return bytes;
}

} // namespace

class tst_WebReceiver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void connectMessage_data();
    void connectMessage();
    void keepAlive();
    void switchReports_data();
    void switchReports();
    void nothingIsQueuedWhileDisconnected();

    void bulkSendStoresProject();
    void documentContent_data();
    void documentContent();
    void switchesFromServer_data();
    void switchesFromServer();
    void extraKeysAreIgnored();
    void activateDocument();
    void triggerFullReload();
    void triggerClearCache();
    void disconnectFromServer();
    void ignoredMessages();

    void logLineReachesServer();
    void logForwardingOffAndOn();
    void logCaptureInstalledAgainAfterReplacement();
    void startScreenSendsNoLogs();
    void qmlErrors_data();
    void qmlErrors();
    void clearLogRequest();

    void localConnectReplacesServer();
    void relayConnectKeepsConnection();
    void reconnectAfterClose();
    void newMatchId();
    void refusedConnection();
    void pendingProjectOnRelay();

    void unsafePathsAreRefused_data();
    void unsafePathsAreRefused();
    void badFramesLoseNothing();
    void serverDropsConnectionMidSession();
    void tlsErrorsAreNotIgnored();

private:
    // Without a server the helpers use m_server. The local flag is passed on to connectToServer()
    // and tells a local server from the relay.
    void connectClient(FakeLiveServer *server = nullptr, bool local = true);
    void runProject();
    void syncFromServer(FakeLiveServer *server = nullptr);
    void syncToServer(FakeLiveServer *server = nullptr);
    QString projectFile(const QString &path) const;

    // The handler that was active before the receiver was created; cleanup() puts it back.
    QtMessageHandler m_testHandler = nullptr;
    QTemporaryDir *m_cache = nullptr;
    FakeLiveServer *m_server = nullptr;
    ZentoLiveEngine *m_engine = nullptr;
    WebReceiver *m_receiver = nullptr;
    // Not reset between tests: Qt Test runs them all on one object, so each sync id stays unique
    // for the whole run.
    int m_syncs = 0;
};

void tst_WebReceiver::init()
{
    // Has to come before the receiver is created, since a later look could find the receiver's own
    // handler.
    m_testHandler = currentHandler();
    m_cache = new QTemporaryDir;
    QVERIFY(m_cache->isValid());
    m_server = new FakeLiveServer;
    QVERIFY(m_server->listen());

    m_engine = new ZentoLiveEngine;
    m_engine->setWelcomeView(WelcomeView);
    m_engine->loadDocument(QUrl(WelcomeView));
    m_engine->setBasePath(m_cache->path());

    m_receiver = new WebReceiver;
    m_receiver->setUdid(QStringLiteral("OrvixLiveClientDesktop"));
    m_receiver->setUserId(QStringLiteral("Desktop"));
    m_receiver->setDeviceId(QStringLiteral("Desktop"));
    // From here on the receiver works on this engine, which already has its start screen and its
    // base path.
    m_receiver->registerNode(m_engine);
}

void tst_WebReceiver::cleanup()
{
    // The receiver goes before the engine it was registered with, and the cache folder goes last
    // because the engine stores files in it. Tests that delete the receiver or the engine
    // themselves set the pointer to null, which makes the delete here do nothing.
    delete m_receiver;
    delete m_engine;
    delete m_server;
    delete m_cache;
    m_receiver = nullptr;
    m_engine = nullptr;
    m_server = nullptr;
    m_cache = nullptr;
    // The relay tests store this setting outside the process's memory; left in place it would
    // still be there for later tests.
    QSettings().remove(QStringLiteral("cloudRelayUrl"));
    qInstallMessageHandler(m_testHandler);
}

void tst_WebReceiver::connectClient(FakeLiveServer *server, bool local)
{
    if (!server)
        server = m_server;
    // The count is taken before connecting and then compared with one more, so the helper also
    // works for a second connection to the same server.
    const int connects = server->receivedCount(LiveMessage::Connect);
    m_receiver->connectToServer(server->url(), local);
    QTRY_COMPARE(server->receivedCount(LiveMessage::Connect), connects + 1);
}

void tst_WebReceiver::runProject()
{
    // A project document is running instead of the start screen.
    m_engine->setProjectName(QStringLiteral("Proj"));
    m_engine->setActiveDocument(QStringLiteral("qml/Main.qml"));
    QVERIFY(m_engine->activeDocument().toString() != WelcomeView);
    // The load goes through the engine's worker and back; let it finish here.
    QAtomicInt through = 0;
    // Jobs run in the order they were queued, so when this one has run, the load queued before it
    // has been through the worker too.
    m_engine->worker()->invokeDoWork([&through] { through = 1; });
    QTRY_VERIFY(through.loadAcquire() == 1);
    // The worker's reply waits in the event queue of the engine; delivering it now keeps it from
    // arriving in the middle of the test.
    QCoreApplication::sendPostedEvents(m_engine, QEvent::MetaCall);
}

void tst_WebReceiver::syncFromServer(FakeLiveServer *server)
{
    // Messages are read in order: once this one is handled, all sent before it are.
    if (!server)
        server = m_server;
    // The spy is set up before the id is sent. Comparing the last id, not just counting, makes
    // sure that an older match id does not end the wait.
    QSignalSpy spy(m_receiver, &WebReceiver::receivedMatchId);
    const QString id = QStringLiteral("sync-%1").arg(++m_syncs);
    server->sendNewMatchId(id);
    QTRY_VERIFY(!spy.isEmpty() && spy.last().at(0).toString() == id);
    // Files are stored on the engine's worker thread, in order: wait until it is through.
    QAtomicInt stored = 0;
    m_engine->worker()->invokeDoWork([&stored] { stored = 1; });
    QTRY_VERIFY(stored.loadAcquire() == 1);
}

// The server reads messages in order as well, so once it has this Keep-Alive it has all that the
// receiver sent earlier. Tests use this to prove that something was not sent.
void tst_WebReceiver::syncToServer(FakeLiveServer *server)
{
    if (!server)
        server = m_server;
    const int keepAlives = server->receivedCount(LiveMessage::KeepAlive);
    m_receiver->sendKeepAlive();
    QTRY_COMPARE(server->receivedCount(LiveMessage::KeepAlive), keepAlives + 1);
}

// Files lie under the cache folder in a folder named after the project; this helper fits projects
// named Proj only.
QString tst_WebReceiver::projectFile(const QString &path) const
{
    return m_cache->path() + QStringLiteral("/Proj/") + path;
}

void tst_WebReceiver::connectMessage_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("deviceId");
    QTest::addColumn<QString>("udid");
    QTest::addColumn<int>("desktopPlatform"); // -1: no System service
    QTest::addColumn<bool>("isMobileClient");

    // The number becomes the desktopPlatform property: 1 is true and gives isMobileClient false, 0
    // is false and gives true, and -1 leaves the service out, which also counts as not mobile.
    QTest::newRow("desktop client started by the server") << "Desktop"
                                                          << "Desktop"
                                                          << "OrvixLiveClientDesktop" << 1 << false;
    QTest::newRow("discovered server, board") << "test"
                                              << "Embedded"
                                              << "8812" << 0 << true;
    QTest::newRow("typed-in server, no System service") << "Test"
                                                        << "Live Client"
                                                        << "8812" << -1 << false;
}

void tst_WebReceiver::connectMessage()
{
    QFETCH(QString, userId);
    QFETCH(QString, deviceId);
    QFETCH(QString, udid);
    QFETCH(int, desktopPlatform);
    QFETCH(bool, isMobileClient);

    QQmlEngine qmlEngine;
    QObject system;
    if (desktopPlatform >= 0) {
        system.setProperty("desktopPlatform", desktopPlatform == 1);
        // Has to be in the context before connecting, because the Connect message already carries
        // the answer.
        qmlEngine.rootContext()->setContextProperty(QStringLiteral("system"), &system);
    }
    m_engine->setQmlEngine(&qmlEngine);
    m_receiver->setUserId(userId);
    m_receiver->setDeviceId(deviceId);
    m_receiver->setUdid(udid);

    QSignalSpy connected(m_receiver, &WebReceiver::connected);
    connectClient();
    QCOMPARE(connected.count(), 1);
    QVERIFY(m_receiver->isConnected());

    // Connect has to be the very first message the server gets.
    const LiveMessage connect = m_server->received().constFirst();
    QCOMPARE(connect.kind(), LiveMessage::Connect);
    QCOMPARE(keysOf(connect),
             (QStringList {"deviceId", "isMobileClient", "protocolVersion", "role", "type", "udid",
                           "userId"}));
    QCOMPARE(connect.role(), QStringLiteral("LiveClient"));
    // Connect and log lines carry version 10, while the switch reports and the clear-log request
    // carry 11.
    QCOMPARE(connect.integer(ProtocolVersionKey), 10);
    QCOMPARE(connect.text(UserIdKey), userId);
    QCOMPARE(connect.text(DeviceIdKey), deviceId);
    QCOMPARE(connect.text(UdidKey), udid);
    // Compares JSON values, so the text "true" in place of the boolean would fail.
    QCOMPARE(connect.object().value(QLatin1String(IsMobileClientKey)), QJsonValue(isMobileClient));

    delete m_receiver; // before the QML engine goes
    m_receiver = nullptr;
}

void tst_WebReceiver::keepAlive()
{
    QCOMPARE(m_receiver->keepAliveInterval(), 20000);
    // Ten milliseconds in place of the default 20 seconds lets the test see repeated messages
    // without a long wait.
    m_receiver->setKeepAliveInterval(10);
    connectClient();
    QTRY_VERIFY(m_server->receivedCount(LiveMessage::KeepAlive) >= 2);

    const QStringList frames = m_server->receivedFrames();
    QCOMPARE(m_server->received().constFirst().kind(), LiveMessage::Connect);
    // Frames and parsed messages share their index. A Keep-Alive has its type and nothing else, so
    // the frame is compared character by character.
    for (int i = 0; i < frames.size(); ++i) {
        if (m_server->received().at(i).kind() == LiveMessage::KeepAlive)
            QCOMPARE(frames.at(i), QStringLiteral("{\"type\":\"Keep-Alive\"}"));
    }
}

void tst_WebReceiver::switchReports_data()
{
    // Selects the method to call in the switch of switchReports(); the other columns describe the
    // message it has to produce.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("value");

    QTest::newRow("hot reload on") << 0 << HotReloadEnabledMethod << HotReloadEnabledKey << true;
    QTest::newRow("hot reload off") << 0 << HotReloadEnabledMethod << HotReloadEnabledKey << false;
    QTest::newRow("send logs off") << 1 << SendLogsEnabledMethod << SendLogsEnabledKey << false;
    QTest::newRow("auto-clear on") << 2 << AutoClearEnabledMethod << AutoClearEnabledKey << true;
    QTest::newRow("window on top off") << 3 << WindowOnTopMethod << WindowOnTopKey << false;
}

void tst_WebReceiver::switchReports()
{
    QFETCH(int, which);
    QFETCH(QString, method);
    QFETCH(QString, key);
    QFETCH(bool, value);

    connectClient();
    // Drops the Connect message, so that the report is the one message counted below.
    m_server->clearReceived();
    switch (which) {
    case 0:
        m_receiver->sendHotReloadEnabled(value);
        break;
    case 1:
        m_receiver->sendSendLogsEnabled(value);
        break;
    case 2:
        m_receiver->sendAutoClearEnabled(value);
        break;
    default:
        m_receiver->sendWindowOnTop(value);
        break;
    }
    QTRY_COMPARE(m_server->received().size(), 1);

    const LiveMessage report = m_server->received().constFirst();
    QCOMPARE(report.kind(), LiveMessage::Method);
    QCOMPARE(report.method(), method);
    QCOMPARE(report.integer(ProtocolVersionKey), 11);
    QCOMPARE(report.role(), QStringLiteral("LiveClient"));
    QCOMPARE(report.text(UdidKey), QStringLiteral("OrvixLiveClientDesktop"));
    QCOMPARE(report.object().value(key), QJsonValue(value));
    QStringList expectedKeys {"deviceId", "method", "protocolVersion", "role",
                              "type",     "udid",   "userId",          key};
    // The name of the switch differs from row to row and was added at the end, so the list is
    // sorted to match the order of keys().
    expectedKeys.sort();
    QCOMPARE(keysOf(report), expectedKeys);
}

void tst_WebReceiver::nothingIsQueuedWhileDisconnected()
{
    // On the start screen logs are not sent in any case. With a project running, a missing
    // connection is the one thing left to hold them back.
    runProject();
    m_receiver->sendHotReloadEnabled(true);
    m_receiver->sendLog(QtWarningMsg, QStringLiteral("early"));
    m_receiver->clearLog();
    m_receiver->sendKeepAlive();
    connectClient();
    syncToServer();
    QCOMPARE(m_server->received().size(), 2); // Connect and the sync
}

void tst_WebReceiver::bulkSendStoresProject()
{
    QSignalSpy projectChanged(m_engine, &ZentoLiveEngine::projectChanged);
    QSignalSpy documents(m_receiver, &WebReceiver::updateDocument);
    connectClient();

    QByteArray binary;
    // All 256 byte values, zero included, show that the content is neither cut at a zero nor
    // treated as text on its way.
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    m_server->beginBulkSend();
    m_server->setProjectName(QStringLiteral("Proj"), QStringLiteral("qml/Main.qml"));
    m_server->sendDocument(QStringLiteral("qml/Main.qml"), "import QtQuick 2.0\nItem {}\n");
    m_server->sendDocument(QStringLiteral("assets/all.bin"), binary);
    syncFromServer();

    // The bulk send is still open here, yet the files are checked below: storing does not wait for
    // its end.
    QVERIFY(m_engine->isBulkRunning());
    QCOMPARE(projectChanged.count(), 1);
    QCOMPARE(projectChanged.at(0).at(0).toString(), QStringLiteral("Proj"));
    QCOMPARE(projectChanged.at(0).at(1).toString(), QStringLiteral("qml/Main.qml"));
    QCOMPARE(m_engine->projectName(), QStringLiteral("Proj"));
    QCOMPARE(documents.count(), 2);
    QCOMPARE(documents.at(1).at(0).toString(), QStringLiteral("assets/all.bin"));
    QCOMPARE(documents.at(1).at(1).toByteArray(), binary);
    QCOMPARE(readFile(projectFile(QStringLiteral("qml/Main.qml"))),
             QByteArray("import QtQuick 2.0\nItem {}\n"));
    QCOMPARE(readFile(projectFile(QStringLiteral("assets/all.bin"))), binary);

    m_server->endBulkSend();
    syncFromServer();
    QVERIFY(!m_engine->isBulkRunning());
}

void tst_WebReceiver::documentContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("aGk=") << "aGk=" << QByteArray("hi");
    // Characters outside the Base64 alphabet are skipped: without the space, the line break and
    // the star, aGk= is left, which decodes to hi.
    QTest::newRow("junk characters") << "a G\n*k=" << QByteArray("hi");
    // Empty content has to create an empty file; no file at all would read as <missing> and fail.
    QTest::newRow("empty") << "" << QByteArray("");
}

void tst_WebReceiver::documentContent()
{
    QFETCH(QString, content);
    QFETCH(QByteArray, stored);

    connectClient();
    m_server->setProjectName(QStringLiteral("Proj"), QStringLiteral("qml/Main.qml"));
    // Sends the content column as it stands. sendDocument() takes the plain bytes instead and
    // could not produce the junk characters.
    m_server->sendMethod(SendDocumentMethod,
                         {{QLatin1String(PathKey), QStringLiteral("notes/a.txt")},
                          {QLatin1String(ContentKey), content}});
    syncFromServer();
    QCOMPARE(readFile(projectFile(QStringLiteral("notes/a.txt"))), stored);
}

void tst_WebReceiver::switchesFromServer_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("key");
    // Raw JSON for the value, with quotes where it is a string, so that a row can also send a
    // boolean or a number.
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("value");

    QTest::newRow("send logs \"true\"")
            << 0 << EnableSendLogsMethod << EnableSendLogsKey << "\"true\"" << true;
    // Only the lower-case string true switches on. Other spellings, a JSON boolean, a number or a
    // missing key all switch off, even where true was plainly meant.
    QTest::newRow("send logs \"TRUE\"")
            << 0 << EnableSendLogsMethod << EnableSendLogsKey << "\"TRUE\"" << false;
    QTest::newRow("send logs JSON true")
            << 0 << EnableSendLogsMethod << EnableSendLogsKey << "true" << false;
    QTest::newRow("send logs \"false\"")
            << 0 << EnableSendLogsMethod << EnableSendLogsKey << "\"false\"" << false;
    QTest::newRow("hot reload \"true\"")
            << 1 << EnableHotReloadMethod << EnableHotReloadKey << "\"true\"" << true;
    QTest::newRow("hot reload missing") << 1 << EnableHotReloadMethod << "other"
                                        << "\"true\"" << false;
    QTest::newRow("auto-clear \"true\"")
            << 2 << EnableAutoClearMethod << EnableAutoClearKey << "\"true\"" << true;
    QTest::newRow("auto-clear \"false\"")
            << 2 << EnableAutoClearMethod << EnableAutoClearKey << "\"false\"" << false;
    QTest::newRow("on top \"true\"") << 3 << SetOnTopMethod << OnTopKey << "\"true\"" << true;
    QTest::newRow("on top 1") << 3 << SetOnTopMethod << OnTopKey << "1" << false;
}

void tst_WebReceiver::switchesFromServer()
{
    QFETCH(int, which);
    QFETCH(QString, method);
    QFETCH(QString, key);
    QFETCH(QString, json);
    QFETCH(bool, value);

    // Reads the switch under test; two of them live in the receiver and two in the engine.
    const auto current = [this, which] {
        switch (which) {
        case 0:
            return m_receiver->sendLogsEnabled();
        case 1:
            return m_engine->isHotReloadEnabled();
        case 2:
            return m_receiver->autoClearEnabled();
        default:
            return m_engine->isOnTop();
        }
    };
    // Start from the opposite so that every row shows a change.
    switch (which) {
    case 0:
        m_receiver->setSendLogsEnabled(!value);
        break;
    case 1:
        m_engine->enableHotReload(!value, false);
        break;
    case 2:
        m_receiver->setAutoClearEnabled(!value);
        break;
    default:
        m_engine->setOnTop(!value);
        break;
    }
    QCOMPARE(current(), !value);

    connectClient();
    // Built by hand because the value may be something other than a string. The three texts go in
    // with one arg() call, so a percent sign in one of them is not replaced by the next.
    m_server->sendText(QStringLiteral("{\"method\":\"%1\",\"%2\":%3,\"protocolVersion\":10,"
                                      "\"role\":\"LiveServer\",\"type\":\"Method\"}")
                               .arg(method, key, json));
    syncFromServer();
    QCOMPARE(current(), value);
    // The logger has to follow the send-logs switch, not just the receiver's own flag.
    if (which == 0)
        QCOMPARE(m_receiver->logger()->isEnabled(), value);
}

void tst_WebReceiver::extraKeysAreIgnored()
{
    connectClient();
    // One message with the keys of three switches: the method's own key is read and the other two
    // leave their switches at the starting values, hot reload on and auto-clear off.
    m_server->sendMethod(SetOnTopMethod,
                         {{QLatin1String(OnTopKey), QStringLiteral("false")},
                          {QLatin1String(EnableHotReloadKey), QStringLiteral("false")},
                          {QLatin1String(EnableAutoClearKey), QStringLiteral("true")}});
    syncFromServer();
    QVERIFY(!m_engine->isOnTop());
    QVERIFY(m_engine->isHotReloadEnabled());
    QVERIFY(!m_receiver->autoClearEnabled());
}

void tst_WebReceiver::activateDocument()
{
    QSignalSpy activated(m_receiver, &WebReceiver::activateDocument);
    QSignalSpy pending(m_receiver, &WebReceiver::pendingProject);
    connectClient();
    m_server->setProjectName(QStringLiteral("Proj"), QStringLiteral("qml/Main.qml"));
    m_server->activateDocument(QStringLiteral("qml/Main.qml"));
    syncFromServer();

    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("qml/Main.qml"));
    // A local server may activate a document directly; the signal for a pending project is for the
    // relay.
    QCOMPARE(pending.count(), 0);
    // The URL is made from base path, project name and relative path. No file was sent in this
    // test, so its existence is not needed for this.
    QCOMPARE(m_engine->activeDocument(),
             QUrl::fromLocalFile(projectFile(QStringLiteral("qml/Main.qml"))));
}

void tst_WebReceiver::triggerFullReload()
{
    // The file is written straight to the project folder because a reload reads from disk and the
    // server sends no document here.
    QDir().mkpath(projectFile(QStringLiteral("qml")));
    QFile main(projectFile(QStringLiteral("qml/Main.qml")));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("import QtQuick 2.0\nItem {}\n");
    main.close();
    runProject();

    QQmlEngine qmlEngine;
    m_engine->setQmlEngine(&qmlEngine);
    // Set up after runProject(), so the load done there is not counted and the one expected signal
    // belongs to the reload.
    QSignalSpy loaded(m_engine, &ZentoLiveEngine::documentLoaded);
    connectClient();
    m_server->triggerFullReload();
    QTRY_COMPARE(loaded.count(), 1);

    // The QML engine is a local and ends with this function, before cleanup() runs, so the objects
    // that use it have to go first.
    delete m_receiver;
    m_receiver = nullptr;
    delete m_engine;
    m_engine = nullptr;
}

void tst_WebReceiver::triggerClearCache()
{
    QSignalSpy clearCache(m_receiver, &WebReceiver::clearCache);
    connectClient();
    m_server->triggerClearCache();
    QTRY_COMPARE(clearCache.count(), 1);
}

void tst_WebReceiver::disconnectFromServer()
{
    runProject();
    connectClient();
    m_server->requestDisconnect();
    // 1000 is the WebSocket code for a normal closure: the client closes properly on request and
    // does not just drop the socket.
    QTRY_COMPARE(m_server->closeCodes(), QList<int> {1000});
    QTRY_VERIFY(!m_receiver->isConnected());
    // Back on the start screen.
    QCOMPARE(m_engine->activeDocument(), QUrl(WelcomeView));
}

void tst_WebReceiver::ignoredMessages()
{
    QSignalSpy documents(m_receiver, &WebReceiver::updateDocument);
    QSignalSpy activated(m_receiver, &WebReceiver::activateDocument);
    QSignalSpy clearCache(m_receiver, &WebReceiver::clearCache);
    connectClient();

    // The first three frames are near misses: a space after the comma in the signature, an
    // argument the method does not have, and the type in lower case. None of them may have an
    // effect.
    m_server->sendText(QStringLiteral("{\"content\":\"aGk=\",\"method\":\"sendDocument(QString, "
                                      "QByteArray)\",\"path\":\"a.txt\",\"type\":\"Method\"}"));
    m_server->sendMethod("triggerClearCache(bool)");
    m_server->sendText(QStringLiteral("{\"method\":\"disconnect()\",\"type\":\"method\"}"));
    m_server->sendText(QStringLiteral("{\"type\":\"Keep-Alive\"}"));
    m_server->sendText(QStringLiteral("{\"role\":\"LiveServer\",\"type\":\"Connect\"}"));
    // Each call covers one message, so it is repeated before each frame that is expected to print
    // this text.
    QTest::ignoreMessage(QtDebugMsg, "Unknown message");
    m_server->sendText(QStringLiteral("[{\"type\":\"Method\",\"method\":\"disconnect()\"}]"));
    QTest::ignoreMessage(QtDebugMsg, "Unknown message");
    m_server->sendText(QStringLiteral("{}"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("not JSON")));
    m_server->sendText(QStringLiteral("{"));
    // The sync message comes after the bad frames, so they have all been handled when the zero
    // counts are checked.
    syncFromServer();

    QCOMPARE(documents.count(), 0);
    QCOMPARE(activated.count(), 0);
    QCOMPARE(clearCache.count(), 0);
    QVERIFY(m_receiver->isConnected());
    QVERIFY(!QFile::exists(projectFile(QStringLiteral("a.txt"))));
}

void tst_WebReceiver::logLineReachesServer()
{
    runProject();
    connectClient();
    // This line goes through the captured Qt message handler, the next one straight to sendLog();
    // both have to arrive as the same kind of message.
    qWarning("a<b \"quoted\" & more");
    m_receiver->sendLog(QtInfoMsg, QStringLiteral("with location"),
                        QUrl(QStringLiteral("file:///x/Main.qml")), 3, 4);
    QTRY_COMPARE(logLinesContaining(*m_server, QStringLiteral("a&lt;b")).size(), 1);

    const LiveMessage line = logLinesContaining(*m_server, QStringLiteral("a&lt;b")).constFirst();
    // The angle bracket, the quotes and the ampersand arrive escaped, so the server gets text it
    // can show as HTML.
    QCOMPARE(line.text(LogMsgKey), QStringLiteral("a&lt;b &quot;quoted&quot; &amp; more"));
    QCOMPARE(line.integer(LogTypeKey), int(QtWarningMsg));
    // A line without a location still carries all three members: an empty string for the URL and
    // -1 for line and column.
    QCOMPARE(line.object().value(QLatin1String(LogUrlKey)), QJsonValue(QString()));
    QCOMPARE(line.integer(LogLineKey, 0), -1);
    QCOMPARE(line.integer(LogColumnKey, 0), -1);
    QCOMPARE(line.integer(ProtocolVersionKey), 10);
    QCOMPARE(line.text(UserIdKey), QStringLiteral("Desktop"));

    QTRY_COMPARE(logLinesContaining(*m_server, QStringLiteral("with location")).size(), 1);
    const LiveMessage located
            = logLinesContaining(*m_server, QStringLiteral("with location")).constFirst();
    QCOMPARE(located.integer(LogTypeKey), int(QtInfoMsg));
    QCOMPARE(located.text(LogUrlKey), QStringLiteral("file:///x/Main.qml"));
    QCOMPARE(located.integer(LogLineKey), 3);
    QCOMPARE(located.integer(LogColumnKey), 4);
}

void tst_WebReceiver::logForwardingOffAndOn()
{
    runProject();
    connectClient();
    // While logs are forwarded the receiver's handler is installed in place of the one the test
    // started with.
    QVERIFY(currentHandler() != m_testHandler);

    m_server->enableSendLogs(false);
    syncFromServer();
    QVERIFY(!m_receiver->sendLogsEnabled());
    // The console handler is back.
    QVERIFY(currentHandler() == m_testHandler);
    qWarning("while off");
    m_receiver->sendLog(QtWarningMsg, QStringLiteral("direct while off"));
    syncToServer();
    // Both texts contain this part, so one search covers the captured line and the direct one.
    QCOMPARE(logLinesContaining(*m_server, QStringLiteral("while off")).size(), 0);

    m_server->enableSendLogs(true);
    syncFromServer();
    qWarning("while on");
    QTRY_COMPARE(logLinesContaining(*m_server, QStringLiteral("while on")).size(), 1);
}

void tst_WebReceiver::logCaptureInstalledAgainAfterReplacement()
{
    runProject();
    connectClient();
    // Another part of the program installs a handler of its own, as the System service does.
    qInstallMessageHandler(foreignHandler);
    // Goes to the foreign handler, which passes nothing on, so the receiver never sees it.
    qWarning("not captured");
    syncToServer();
    QCOMPARE(logLinesContaining(*m_server, QStringLiteral("not captured")).size(), 0);

    // Switching log sending on again, although it is on, captures again.
    m_server->enableSendLogs(true);
    syncFromServer();
    qWarning("captured again");
    QTRY_COMPARE(logLinesContaining(*m_server, QStringLiteral("captured again")).size(), 1);
}

void tst_WebReceiver::startScreenSendsNoLogs()
{
    connectClient();
    QCOMPARE(m_engine->activeDocument(), QUrl(WelcomeView));
    // Tries the three ways a log message can start: a captured Qt message, errors reported by the
    // engine, and a request to clear the log. None may be sent from the start screen.
    qWarning("from the start screen");
    QQmlError error;
    error.setDescription(QStringLiteral("an error on the start screen"));
    error.setUrl(QUrl(WelcomeView));
    emit m_engine->logErrors({error});
    emit m_engine->clearLog();
    syncToServer();
    QCOMPARE(m_server->receivedMethods(QmlLogMethod).size(), 0);
    QCOMPARE(m_server->receivedMethods(ClearLogMethod).size(), 0);
}

void tst_WebReceiver::qmlErrors_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("url"); // relative to the cache directory when not a URL
    // The numbers are Qt message types: 0 is debug, 1 is warning and 2 is critical.
    QTest::addColumn<int>("type"); // -1: not sent
    QTest::addColumn<QString>("sentUrl");

    const QString main = QStringLiteral("Proj/qml/Main.qml");
    // A path below the cache folder is sent relative to it, so <cache>/Proj/qml/Main.qml turns
    // into file:Proj/qml/Main.qml.
    const QString sentMain = QStringLiteral("file:Proj/qml/Main.qml");
    QTest::newRow("not installed") << "module \"Foo\" is not installed" << main << 2 << sentMain;
    // The phrase is found whatever its case, and it makes the line an error without containing
    // that word.
    QTest::newRow("not a type") << "Bar Is Not A Type" << main << 2 << sentMain;
    QTest::newRow("error word") << "TypeError: Cannot read property 'x' of null" << main << 2
                                << sentMain;
    // Both words occur; the error is looked at first and decides.
    QTest::newRow("error beats warning") << "a warning about an Error" << main << 2 << sentMain;
    QTest::newRow("warning with a capital W") << "Warning: deprecated" << main << 1 << sentMain;
    QTest::newRow("anything else")
            << "Binding loop detected for property \"width\"" << main << 0 << sentMain;
    // This note is dropped altogether. The row with lower-case connections shows that a similar
    // text is still sent, as a debug line.
    QTest::newRow("Connections note")
            << "QML Connections: Implicitly defined onFoo properties in Connections are "
               "deprecated. Use this syntax instead: function onFoo(<arguments>) { ... }"
            << main << -1 << "";
    QTest::newRow("lower-case connections is sent")
            << "connections with onFoo handlers" << main << 0 << sentMain;
    // Outside the cache folder the path stays whole but for its leading slash: /opt/app/Other.qml
    // becomes file:opt/app/Other.qml.
    QTest::newRow("file outside the cache")
            << "warning"
            << "file:///opt/app/Other.qml" << 1 << "file:opt/app/Other.qml";
    QTest::newRow("resource URL") << "warning"
                                  << "qrc:/qml/Main.qml" << 1 << "qrc:/qml/Main.qml";
}

void tst_WebReceiver::qmlErrors()
{
    QFETCH(QString, description);
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(QString, sentUrl);

    QQmlEngine qmlEngine;
    QObject client;
    // Offers the cache folder through the QML context; it is the same folder that the row's
    // relative paths are placed in below.
    client.setProperty("cacheDirectory", m_cache->path());
    qmlEngine.rootContext()->setContextProperty(QStringLiteral("zentoLiveClient"), &client);
    runProject();
    m_engine->setQmlEngine(&qmlEngine);
    connectClient();

    QQmlError error;
    // The description is plain text here; the expected message is escaped with escapeHtml()
    // further down.
    error.setDescription(description);
    error.setUrl(url.contains(QLatin1Char(':')) ? QUrl(url)
                                                : QUrl::fromLocalFile(m_cache->path() + '/' + url));
    error.setLine(5);
    error.setColumn(7);
    // Marks the end of the batch. Once it has arrived, an error listed before it would have
    // arrived too, so a dropped one can be told from a late one.
    QQmlError last;
    last.setDescription(QStringLiteral("last"));
    last.setLine(1);
    // An invalid error in between is skipped.
    emit m_engine->logErrors({error, QQmlError(), last});
    QTRY_COMPARE(logLinesContaining(*m_server, QStringLiteral("last")).size(), 1);

    const QList<LiveMessage> lines = m_server->receivedMethods(QmlLogMethod);
    // A row with type -1 leaves just the marker; the others leave their own line in front of it.
    QCOMPARE(lines.size(), type < 0 ? 1 : 2);
    if (type >= 0) {
        const LiveMessage line = lines.constFirst();
        QCOMPARE(line.integer(LogTypeKey), type);
        QCOMPARE(line.text(LogMsgKey), LiveMessage::escapeHtml(description));
        QCOMPARE(line.text(LogUrlKey), sentUrl);
        QCOMPARE(line.integer(LogLineKey), 5);
        QCOMPARE(line.integer(LogColumnKey), 7);
    }

    delete m_receiver;
    m_receiver = nullptr;
    delete m_engine;
    m_engine = nullptr;
}

void tst_WebReceiver::clearLogRequest()
{
    runProject();
    connectClient();
    emit m_engine->clearLog();
    QTRY_COMPARE(m_server->receivedMethods(ClearLogMethod).size(), 1);
    const LiveMessage clear = m_server->receivedMethods(ClearLogMethod).constFirst();
    QCOMPARE(clear.integer(ProtocolVersionKey), 11);
    // The request has the common members only, without a payload of its own.
    QCOMPARE(keysOf(clear),
             (QStringList {"deviceId", "method", "protocolVersion", "role", "type", "udid",
                           "userId"}));
}

void tst_WebReceiver::localConnectReplacesServer()
{
    FakeLiveServer other;
    QVERIFY(other.listen());
    connectClient();
    connectClient(&other, true);
    // The old connection is closed with the normal code, not left open beside the new one.
    QTRY_COMPARE(m_server->closeCodes(), QList<int> {1000});
    // Shows that messages now go to the new server; the client counts below are read after that.
    syncToServer(&other);
    QCOMPARE(m_server->clientCount(), 0);
    QCOMPARE(other.clientCount(), 1);
}

void tst_WebReceiver::relayConnectKeepsConnection()
{
    FakeLiveServer relay;
    QVERIFY(relay.listen());
    connectClient();
    // Called directly because connectClient() would wait for a Connect message, and this server
    // must not get one.
    m_receiver->connectToServer(relay.url(), false);
    // A full round trip on the old connection proves that it still works in both directions and
    // gives an unwanted second connection time to show up.
    syncToServer();
    syncFromServer();
    QCOMPARE(m_server->clientCount(), 1);
    QCOMPARE(relay.clientCount(), 0);
    QVERIFY(m_server->closeCodes().isEmpty());
}

void tst_WebReceiver::reconnectAfterClose()
{
    runProject();
    connectClient();
    m_receiver->closeConnection();
    QTRY_COMPARE(m_server->closeCodes(), QList<int> {1000});
    QTRY_VERIFY(!m_receiver->isConnected());
    QCOMPARE(m_engine->activeDocument(), QUrl(WelcomeView));

    m_receiver->setKeepAliveInterval(10);
    connectClient();
    // The server's records span both connections, so this is the second Connect and not two new
    // ones.
    QCOMPARE(m_server->receivedCount(LiveMessage::Connect), 2);
    // The Keep-Alive timer has to start again with the second connection.
    QTRY_VERIFY(m_server->receivedCount(LiveMessage::KeepAlive) >= 1);
    // This time the server closes. The list of codes keeps the first entry, hence two of them at
    // the end.
    m_server->closeClients();
    QTRY_VERIFY(!m_receiver->isConnected());
    QCOMPARE(m_server->closeCodes(), (QList<int> {1000, 1000}));
}

void tst_WebReceiver::newMatchId()
{
    QSignalSpy spy(m_receiver, &WebReceiver::receivedMatchId);
    connectClient();
    // syncFromServer() is built on this message, so a fault here would make many other tests time
    // out.
    m_server->sendNewMatchId(QStringLiteral("4711"));
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("4711"));
}

void tst_WebReceiver::refusedConnection()
{
    QSignalSpy spy(m_receiver, &WebReceiver::refusedConnection);
    connectClient();
    m_server->refuseConnect(QStringLiteral("No free slot"));
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("No free slot"));
    // After passing the reason on, the client closes the connection by itself.
    QTRY_COMPARE(m_server->closeCodes(), QList<int> {1000});
}

void tst_WebReceiver::pendingProjectOnRelay()
{
    // Makes the fake server's address the stored relay address, so that the connection counts as
    // one to the relay.
    QSettings().setValue(QStringLiteral("cloudRelayUrl"), m_server->url().toString());
    QSignalSpy activated(m_receiver, &WebReceiver::activateDocument);
    QSignalSpy pending(m_receiver, &WebReceiver::pendingProject);
    connectClient(m_server, false);

    m_server->setProjectName(QStringLiteral("Proj"), QStringLiteral("qml/Main.qml"));
    m_server->activateDocument(QStringLiteral("qml/App.qml"));
    syncFromServer();
    QCOMPARE(activated.count(), 0);
    // Over the relay a project is first announced, not started: the signal has the project's name
    // and the path from the activate message, not the main file named before, and the start screen
    // stays.
    QCOMPARE(pending.count(), 1);
    QCOMPARE(pending.at(0).at(0).toString(), QStringLiteral("Proj"));
    QCOMPARE(pending.at(0).at(1).toString(), QStringLiteral("qml/App.qml"));
    QCOMPARE(m_engine->activeDocument(), QUrl(WelcomeView));

    // Once the project runs, the relay activates documents as a server does.
    runProject();
    m_server->activateDocument(QStringLiteral("qml/App.qml"));
    syncFromServer();
    QCOMPARE(activated.count(), 1);
    // The count is unchanged, so the second activation went through without another announcement.
    QCOMPARE(pending.count(), 1);
}

void tst_WebReceiver::unsafePathsAreRefused_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("path");

    QTest::newRow("parent folder") << "Proj"
                                   << "../outside.txt";
    // Goes up one step more than down: from Proj into qml, back to Proj and on to the cache
    // folder, which is outside the project. Checking just the start of the path would miss it.
    QTest::newRow("parent inside the path") << "Proj"
                                            << "qml/../../outside.txt";
    // The backslash has to be treated as a separator on every platform, also where the file system
    // allows it in names.
    QTest::newRow("backslash parent") << "Proj"
                                      << "..\\outside.txt";
    // Here the path is harmless and the project name is not: one step up from the cache folder is
    // the outer folder.
    QTest::newRow("project ..") << ".."
                                << "outside.txt";
    QTest::newRow("project .") << "."
                               << "outside.txt";
    QTest::newRow("project with a slash") << "a/b"
                                          << "outside.txt";
    QTest::newRow("empty project") << ""
                                   << "outside.txt";
}

void tst_WebReceiver::unsafePathsAreRefused()
{
    QFETCH(QString, projectName);
    QFETCH(QString, path);

    // The cache folder sits inside a folder of its own, so that escapes one level up show.
    QTemporaryDir outer;
    const QString base = outer.filePath(QStringLiteral("cache"));
    // The project folder exists beforehand, so a path through it could really be resolved and a
    // file written.
    QVERIFY(QDir().mkpath(base + QStringLiteral("/Proj")));
    m_engine->setBasePath(base);
    connectClient();

    m_server->setProjectName(projectName, QStringLiteral("qml/Main.qml"));
    // The refusal has to be reported: without a warning that starts like this the row fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to store")));
    m_server->sendDocument(path, "escaped");
    syncFromServer();

    // Looks through the whole outer folder, hidden files included, since the file could turn up at
    // any level. Folders alone are no failure.
    QDirIterator it(outer.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files.append(it.next());
    QCOMPARE(files, QStringList());
}

void tst_WebReceiver::badFramesLoseNothing()
{
    connectClient();
    FakeLiveServer::Project project;
    project.name = QStringLiteral("Proj");
    project.mainFile = QStringLiteral("qml/Main.qml");
    project.files = {{QStringLiteral("qml/Main.qml"), "import QtQuick 2.0\nItem {}\n"},
                     {QStringLiteral("data/a.bin"), QByteArray(1000, '\x01')}};
    // A project stored before the bad frames shows later that they did no harm to files already on
    // disk.
    m_server->sendProject(project);
    syncFromServer();
    QCOMPARE(readFile(projectFile(QStringLiteral("data/a.bin"))), QByteArray(1000, '\x01'));

    // The long text below has 50 * 1024 * 1024 = 52,428,800 characters. The limit of 67,108,864 is
    // above that, so it goes out as a single frame.
    m_server->setOutgoingFrameSize(64 * 1024 * 1024);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("not JSON")));
    m_server->sendText(QStringLiteral("not json at all"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("binary frame")));
    m_server->sendBinary(QByteArray(100, 'b'));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("not JSON")));
    QString huge(50 * 1024 * 1024, QLatin1Char('x'));
    // Starts like a JSON object, so the text cannot be turned away by its first character and has
    // to fail in the parser.
    huge[0] = QLatin1Char('{');
    m_server->sendText(huge);
    // At two bytes a character this string takes about 100 MiB, which is given back before the
    // test goes on.
    huge.clear();
    // The hash sign and the accented letter are skipped when decoding, which leaves aGk= and so
    // the text hi. It also shows that a message after the bad frames is still handled.
    m_server->sendMethod(SendDocumentMethod,
                         {{QLatin1String(PathKey), QStringLiteral("data/b.txt")},
                          {QLatin1String(ContentKey), QStringLiteral("a#G\u00e9k=")}});
    syncFromServer();

    QVERIFY(m_receiver->isConnected());
    QCOMPARE(readFile(projectFile(QStringLiteral("qml/Main.qml"))),
             QByteArray("import QtQuick 2.0\nItem {}\n"));
    QCOMPARE(readFile(projectFile(QStringLiteral("data/a.bin"))), QByteArray(1000, '\x01'));
    QCOMPARE(readFile(projectFile(QStringLiteral("data/b.txt"))), QByteArray("hi"));
}

void tst_WebReceiver::serverDropsConnectionMidSession()
{
    FakeLiveServer::Project project;
    project.name = QStringLiteral("Proj");
    project.mainFile = QStringLiteral("qml/Main.qml");
    project.files = {{QStringLiteral("qml/Main.qml"), "import QtQuick 2.0\nItem {}\n"}};
    // The server sends this project on each connect, so the second connection below gets it again
    // without another call.
    m_server->setProjectOnConnect(project);
    connectClient();
    syncFromServer();
    QCOMPARE(m_engine->activeDocument(),
             QUrl::fromLocalFile(projectFile(QStringLiteral("qml/Main.qml"))));

    // The bulk send is left open on purpose, so that the connection breaks in the middle of it.
    m_server->beginBulkSend();
    m_server->sendDocument(QStringLiteral("qml/Part.qml"), "Item {}\n");
    syncFromServer();
    // Cuts the connection without a closing handshake, unlike closeClients().
    m_server->abortClients();
    QTRY_VERIFY(!m_receiver->isConnected());

    // Back on the start screen; the stored files are all there, and no bulk send is left
    // running to hold back later loads.
    QCOMPARE(m_engine->activeDocument(), QUrl(WelcomeView));
    QTRY_VERIFY(!m_engine->isBulkRunning());
    QCOMPARE(readFile(projectFile(QStringLiteral("qml/Main.qml"))),
             QByteArray("import QtQuick 2.0\nItem {}\n"));
    QCOMPARE(readFile(projectFile(QStringLiteral("qml/Part.qml"))), QByteArray("Item {}\n"));

    // The receiver connects again and gets the project anew, now into the cache directory.
    connectClient();
    syncFromServer();
    // Uses the engine's present base path instead of projectFile(), which would assume the folder
    // made in init().
    const QString cached = m_engine->basePath() + QStringLiteral("/Proj/qml/Main.qml");
    QCOMPARE(m_engine->activeDocument(), QUrl::fromLocalFile(cached));
    QCOMPARE(readFile(cached), QByteArray("import QtQuick 2.0\nItem {}\n"));
}

void tst_WebReceiver::tlsErrorsAreNotIgnored()
{
    // A self-signed certificate, made for this run only; the client does not trust it.
    QString reason;
    const QSslConfiguration configuration = throwawayServerTls(&reason);
    // Where no certificate can be made the test is skipped with the reason; it does not pass
    // without having checked anything.
    if (configuration.isNull())
        QSKIP(qPrintable(reason));

    FakeLiveServer secure;
    QVERIFY(secure.listenSecure(configuration));
    QCOMPARE(secure.url().scheme(), QStringLiteral("wss"));
    QSettings().setValue(QStringLiteral("cloudRelayUrl"), secure.url().toString());

    messagesSeen.clear();
    // Installed after init(), so it sits in front of the handler in place and passes messages on
    // to it.
    handlerBeforeRecording = qInstallMessageHandler(recordingHandler);
    // Not done with connectClient(), which would wait for a Connect message that must never arrive
    // here.
    m_receiver->connectToServer(secure.url(), false);
    // The error has to be reported first and the connection given up after it; both are seen
    // through their log messages.
    QTRY_VERIFY(!messagesSeen.filter(QStringLiteral("TLS error")).isEmpty());
    QTRY_VERIFY(!messagesSeen.filter(QStringLiteral("onDisconnected")).isEmpty());
    qInstallMessageHandler(handlerBeforeRecording);

    QVERIFY(!m_receiver->isConnected());
    // The handshake never completed, so the server has neither a client nor a message.
    QCOMPARE(secure.clientCount(), 0);
    QVERIFY(secure.received().isEmpty());
}

QTEST_MAIN(tst_WebReceiver)
#include "tst_webreceiver.moc"
