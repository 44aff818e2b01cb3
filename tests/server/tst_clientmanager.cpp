/*
 * Drives a real Server, FileWatcher and ClientManager inside the test process, with fake clients
 * over loopback web sockets and hand-written discovery datagrams. A connection or datagram reaches
 * the server, the manager lets it through or queues a question, and the test answers that question
 * and looks at what the client received, what the manager lists and what QSettings holds. init()
 * prepares an empty store and a project folder, and makeManager() builds the rest, so stored
 * clients have to be written between the two. Results that cross a socket arrive through the event
 * loop and are waited for.
 */
#include <broadcast.h>
#include <clientmanager.h>
#include <fakeliveclient.h>
#include <filewatcher.h>
#include <server.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qnetworkdatagram.h>
#include <QtNetwork/qudpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

class tst_ClientManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unknownDeviceIsAskedFirst();
    void declinedDeviceIsDisconnected();
    void knownDeviceReconnects();
    void discoveryRequests();
    void discoveryAcceptanceIsBoundToTheAddress();
    void sameUdidFromAnotherAddressIsAsked();
    void removedDeviceIsAskedAgain();
    void switchesAreStoredAndSentBack();
    void gameProjectsStartWithHotReloadOff();
    void changedFoldersGoToEveryClient();
    void saveWarnsOnlyOfDevicesThatWentAway();
    void logIsBounded();
    void logIsCleared();
    void newDeviceNamesAndIcons_data();
    void newDeviceNamesAndIcons();
    void requestsWaitInTurn();
    void storedValueBeatsTheGameDefault();
    void removingARunningClient();
    void switchesFollowTheProjectFolder();
    void firstStartLeavesTheDesktopClientToTheWindow_data();
    void firstStartLeavesTheDesktopClientToTheWindow();
    void storedDevicesAreBounded();
    void waitingRequestsAreBounded();

private:
    // Kept apart from init() so that a test can first fill QSettings with stored clients, or
    // choose a game project through gameWindow.
    void makeManager(bool gameWindow = false);
    // Connects from the loopback address host ("127.0.0.1" or "::1").
    FakeLiveClient *connectClient(const QString &udid, const QString &name = "Pad",
                                  const QString &host = "127.0.0.1");
    static QStringList methods(const FakeLiveClient *client);

    QTemporaryDir *m_project = nullptr;
    // Plays the devices' common answer port: the server is told this socket's port and sends its
    // discovery answers there.
    QUdpSocket *m_discoveryReplies = nullptr;
    Server *m_server = nullptr;
    FileWatcher *m_watcher = nullptr;
    ClientManager *m_manager = nullptr;
    // Owns the fake clients, including those whose connection attempt timed out; cleanup() deletes
    // them.
    QList<FakeLiveClient *> m_clients;
};

void tst_ClientManager::init()
{
    // The store is shared by the tests of this program, so clients and switches left by one test
    // would change the defaults and list sizes that the next one expects.
    QSettings().clear();
    m_project = new QTemporaryDir;
    QDir(m_project->path()).mkpath("qml");
    QFile main(m_project->filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("App {}");
    // Closing flushes the text to disk before a watcher is set on the folder, so that this first
    // write is not taken for a change.
    main.close();
    m_discoveryReplies = new QUdpSocket;
    // Port 0 lets the system choose a free port, which keeps parallel runs apart. makeManager()
    // passes the chosen number on to the server.
    QVERIFY(m_discoveryReplies->bind(QHostAddress(QHostAddress::LocalHost), 0));
}

void tst_ClientManager::makeManager(bool gameWindow)
{
    // The request port is 0 as well, so tests have to ask broadcast()->localPort() where to send
    // their datagrams.
    m_server = new Server(0, m_discoveryReplies->localPort());
    m_server->setPathProject(m_project->path());
    m_server->setProjectName("Demo");
    m_server->setPathMainQmlFile("/qml/Main.qml");
    // A program that ends at once with success, so the test that lets the manager launch the
    // desktop client needs no real one and opens no window.
    m_server->setLocalClientProgram("/bin/true");
    m_watcher = new FileWatcher;
    m_watcher->watch(m_project->path());
    m_server->setWatcher(m_watcher);
    m_manager = new ClientManager(m_server, m_watcher, gameWindow);
    // Has to be stored before start(), which decides from it whether the desktop client is
    // launched.
    QSettings().setValue("autoStartClient", false);
    m_manager->start();
}

void tst_ClientManager::cleanup()
{
    // Users go before what they use: the clients close while the server still exists, and the
    // manager is deleted before the server and watcher whose pointers it was given.
    qDeleteAll(m_clients);
    m_clients.clear();
    delete m_manager;
    delete m_server;
    delete m_watcher;
    delete m_discoveryReplies;
    delete m_project;
    m_manager = nullptr;
}

// Returns null when the client is neither let in nor asked about within 5 seconds, so callers
// check the result before using it. The object stays owned by m_clients in both cases.
FakeLiveClient *tst_ClientManager::connectClient(const QString &udid, const QString &name,
                                                 const QString &host)
{
    auto *client = new FakeLiveClient;
    m_clients << client;
    client->setIdentity({"user", name, udid});
    QUrl url;
    url.setScheme("ws");
    url.setHost(host);
    url.setPort(m_server->liveServerPort());
    client->open(url);
    // Let in, or waiting for the user's answer.
    if (!QTest::qWaitFor(
                [&] {
                    // With a udid that is already connected this holds at once, through the older
                    // connection. Tests that use a udid twice therefore wait for the pending
                    // request themselves.
                    return m_server->connectionForUdid(udid)
                            || m_manager->pendingRequest().value("udid") == udid;
                },
                5000))
        return nullptr;
    return client;
}

// Keeps the order of arrival and any repeats, so comparing the whole list also fails on a message
// that should not have been sent.
QStringList tst_ClientManager::methods(const FakeLiveClient *client)
{
    QStringList list;
    for (const LiveMessage &message : client->received())
        list << message.method();
    return list;
}

void tst_ClientManager::unknownDeviceIsAskedFirst()
{
    makeManager();
    QSignalSpy requests(m_manager, &ClientManager::pendingRequestChanged);
    FakeLiveClient *client = connectClient("u1", "Android Pixel");
    QVERIFY(client);
    QTRY_COMPARE(requests.count(), 1);
    QCOMPARE(m_manager->pendingRequest().value("kind").toString(), QStringLiteral("connection"));
    // That nothing is sent cannot be waited for, so the event loop gets 200 ms in which a wrongly
    // sent message could arrive.
    QTest::qWait(200);
    QVERIFY(client->received().isEmpty());
    // The two built-in entries, desktop and web; a device gets its entry only after it is
    // accepted.
    QCOMPARE(m_manager->clients().size(), 2);

    m_manager->acceptPendingRequest();
    // One finished bulk send is the sign that the client was let in and has received the project.
    QTRY_COMPARE(client->completedBulkSends(), 1);
    QCOMPARE(m_manager->clients().size(), 3);
    const QVariantMap entry = m_manager->getClient("u1").toMap();
    QCOMPARE(entry.value("displayName").toString(), QStringLiteral("Pixel"));
    QCOMPARE(entry.value("icon").toString(), QStringLiteral("android"));
    QCOMPARE(entry.value("running").toBool(), true);
    // The new entry follows the built-in ones at 0 and 1 and becomes the selected one.
    QCOMPARE(m_manager->currentIndex(), 2);

    // The list is kept as JSON text inside a single string setting, so it is parsed here rather
    // than read as a QSettings array.
    const QJsonArray stored
            = QJsonDocument::fromJson(QSettings().value("clients").toString().toUtf8()).array();
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.at(2).toObject().value("udid").toString(), QStringLiteral("u1"));
}

void tst_ClientManager::declinedDeviceIsDisconnected()
{
    makeManager();
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QTRY_VERIFY(!m_manager->pendingRequest().isEmpty());
    m_manager->declinePendingRequest();
    // Disconnect has to be the whole list: a declined device gets no project data before it is
    // sent away.
    QTRY_COMPARE(methods(client), QStringList {LiveProtocol::DisconnectMethod});
    QCOMPARE(m_manager->clients().size(), 2);
}

void tst_ClientManager::knownDeviceReconnects()
{
    // The stored address matters as much as the udid, since the device is let in without a
    // question when it connects from this same address.
    QJsonArray stored {QJsonObject {{"udid", "OrvixLiveClientDesktop"}},
                       QJsonObject {{"name", "iOS Pad"},
                                    {"displayName", "Pad"},
                                    {"udid", "u1"},
                                    {"icon", "apple"},
                                    {"isMobileClient", true},
                                    {"address", "127.0.0.1"}}};
    QSettings().setValue("clients", QJsonDocument(stored).toJson(QJsonDocument::Compact));
    makeManager();
    // Two entries were stored and three are listed: the built-in one that was absent from the
    // store is added on loading.
    QCOMPARE(m_manager->clients().size(), 3);

    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QTRY_COMPARE(client->completedBulkSends(), 1);
    QVERIFY(m_manager->pendingRequest().isEmpty());
    QCOMPARE(m_manager->clients().size(), 3);
    QVERIFY(m_manager->getClient("u1").toMap().value("running").toBool());

    QSignalSpy changed(m_manager, &ClientManager::clientsChanged);
    client->close();
    // The server learns of the closed socket through the event loop, so the entry still counts as
    // running for a moment.
    QTRY_VERIFY(!m_manager->getClient("u1").toMap().value("running").toBool());
    QVERIFY(m_manager->getClient("u1").isValid()); // the entry stays
}

void tst_ClientManager::discoveryRequests()
{
    QJsonArray stored {
            QJsonObject {},
            QJsonObject {{"name", "Known"}, {"udid", "known"}, {"address", "127.0.0.1"}}};
    QSettings().setValue("clients", QJsonDocument(stored).toJson(QJsonDocument::Compact));
    makeManager();
    QUdpSocket device;
    // Sending from one socket keeps one source port, and the system assigns it on the first send.
    // The socket has to live on, as an answer may come back to that port.
    auto request = [&](const QByteArray &datagram) {
        device.writeDatagram(datagram, QHostAddress::LocalHost, m_server->broadcast()->localPort());
    };

    // A known device is answered at once.
    request(R"({"ip":"127.0.0.1","name":"Known","role":"LiveClient","udid":"known"})");
    QTRY_VERIFY(m_discoveryReplies->hasPendingDatagrams());
    const QJsonObject answer
            = QJsonDocument::fromJson(m_discoveryReplies->receiveDatagram().data()).object();
    // The text after the last colon is the port: a URL ending in ":4711" gives 4711.
    QCOMPARE(answer.value("serverUrl").toString().section(':', -1).toInt(),
             m_server->liveServerPort());

    // An outdated one only gets the notice.
    request("OrvixLiveClient;127.0.0.1;Old;1");
    QTRY_COMPARE(m_manager->pendingRequest().value("kind").toString(), QStringLiteral("outdated"));
    // Clears the notice out of the queue, so that the next request becomes the pending one.
    m_manager->declinePendingRequest();

    // A new one waits for the user; accepting answers it and lets its connection in.
    request(R"({"ip":"127.0.0.1","name":"New","role":"LiveClient","udid":"fresh"})");
    QTRY_COMPARE(m_manager->pendingRequest().value("kind").toString(), QStringLiteral("discovery"));
    QTest::qWait(100);
    // The known device's answer was already read from this socket, so a datagram found here would
    // have been sent before the user decided.
    QVERIFY(!m_discoveryReplies->hasPendingDatagrams());
    m_manager->acceptPendingRequest();
    QTRY_VERIFY(m_discoveryReplies->hasPendingDatagrams());
    // Also to the port the request came from, where a client that shares the client port on
    // its machine waits for it.
    QTRY_VERIFY(device.hasPendingDatagrams());
    QCOMPARE(QJsonDocument::fromJson(device.receiveDatagram().data())
                     .object()
                     .value("serverUrl")
                     .toString()
                     .section(':', -1)
                     .toInt(),
             m_server->liveServerPort());
    // Connects with the udid and address that were just accepted, so it has to get in without a
    // second question.
    FakeLiveClient *client = connectClient("fresh", "New");
    QVERIFY(client);
    QTRY_COMPARE(client->completedBulkSends(), 1);
    QVERIFY(m_manager->pendingRequest().isEmpty());
}

// A device accepted through its discovery request is let in from the address the request
// named; anyone else using its udid (heard in a broadcast) is asked about again.
void tst_ClientManager::discoveryAcceptanceIsBoundToTheAddress()
{
    makeManager();
    QUdpSocket device;
    device.writeDatagram(R"({"ip":"127.0.0.2","name":"Phone","role":"LiveClient","udid":"phone"})",
                         QHostAddress::LocalHost, m_server->broadcast()->localPort());
    QTRY_COMPARE(m_manager->pendingRequest().value("kind").toString(), QStringLiteral("discovery"));
    m_manager->acceptPendingRequest();
    QVERIFY(m_server->isClientAccepted("phone", "127.0.0.2"));

    FakeLiveClient *other = connectClient("phone", "Phone", "127.0.0.1");
    QVERIFY(other);
    QTRY_COMPARE(m_manager->pendingRequest().value("kind").toString(),
                 QStringLiteral("connection"));
    QTest::qWait(200);
    QVERIFY(other->received().isEmpty());
    QCOMPARE(m_manager->clients().size(), 2);

    // Its next discovery request from there is not answered at once either.
    m_manager->declinePendingRequest();
    QTRY_COMPARE(methods(other), QStringList {LiveProtocol::DisconnectMethod});
    device.writeDatagram(R"({"ip":"127.0.0.1","name":"Phone","role":"LiveClient","udid":"phone"})",
                         QHostAddress::LocalHost, m_server->broadcast()->localPort());
    QTRY_COMPARE(m_manager->pendingRequest().value("kind").toString(), QStringLiteral("discovery"));
    QTest::qWait(100);
    QVERIFY(!m_discoveryReplies->hasPendingDatagrams());
}

// A known device connected from its address; the same udid from another address waits for the
// user, gets nothing, speaks for nobody and does not push the device out, unless accepted.
void tst_ClientManager::sameUdidFromAnotherAddressIsAsked()
{
    QJsonArray stored {QJsonObject {},
                       QJsonObject {{"name", "Pad"}, {"udid", "u1"}, {"address", "127.0.0.1"}}};
    QSettings().setValue("clients", QJsonDocument(stored).toJson(QJsonDocument::Compact));
    makeManager();
    FakeLiveClient *device = connectClient("u1");
    QVERIFY(device);
    QTRY_COMPARE(device->completedBulkSends(), 1);
    // Emptied so that the later check for no messages covers just the time since the second client
    // appeared.
    device->clearReceived();
    QVERIFY(m_manager->pendingRequest().isEmpty());

    // The IPv6 loopback address gives the second client another address than the stored one while
    // it runs on the same machine.
    FakeLiveClient *impostor = connectClient("u1", "Pad", "::1");
    if (!impostor)
        QSKIP("no IPv6 loopback");
    QTRY_COMPARE(m_manager->pendingRequest().value("kind").toString(),
                 QStringLiteral("connection"));
    // Sent before the device's own line, so that once that line shows up in the log this one has
    // had its chance to arrive too.
    impostor->sendLogLine(1, "impostor line");
    device->sendLogLine(1, "device line");
    QTRY_VERIFY(m_manager->clientLog("u1").contains("device line"));
    QVERIFY(!m_manager->clientLog("u1").contains("impostor line"));
    QVERIFY(impostor->received().isEmpty());

    m_manager->declinePendingRequest();
    QTRY_COMPARE(methods(impostor), QStringList {LiveProtocol::DisconnectMethod});
    QTRY_VERIFY(!impostor->isConnected());
    QVERIFY(device->isConnected());
    QVERIFY(device->received().isEmpty());
    QVERIFY(m_manager->getClient("u1").toMap().value("running").toBool());

    // Accepted, the device at its new address takes over from the old connection.
    FakeLiveClient *moved = connectClient("u1", "Pad", "::1");
    QVERIFY(moved);
    // The old connection under this udid is still open, so connectClient may return before the
    // question is there.
    QTRY_VERIFY(!m_manager->pendingRequest().isEmpty());
    m_manager->acceptPendingRequest();
    QTRY_COMPARE(moved->completedBulkSends(), 1);
    QTRY_VERIFY(!device->isConnected());
    QVERIFY(m_manager->getClient("u1").toMap().value("running").toBool());
    // Still three: the entry is taken over by the new connection instead of a second one being
    // added for the same udid.
    QCOMPARE(m_manager->clients().size(), 3);
    const QJsonArray saved
            = QJsonDocument::fromJson(QSettings().value("clients").toString().toUtf8()).array();
    // The new address replaces the old one in the store, and it is the address that a later
    // reconnect is compared with.
    QCOMPARE(saved.at(2).toObject().value("address").toString(), QStringLiteral("::1"));
}

void tst_ClientManager::removedDeviceIsAskedAgain()
{
    makeManager();
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QTRY_VERIFY(!m_manager->pendingRequest().isEmpty());
    m_manager->acceptPendingRequest();
    QTRY_COMPARE(client->completedBulkSends(), 1);
    // Removal has to withdraw the acceptance as well as the entry; otherwise the second connection
    // below would be let in unasked.
    m_manager->removeClient("u1");
    QTRY_VERIFY(!client->isConnected());

    FakeLiveClient *again = connectClient("u1");
    QVERIFY(again);
    QTRY_COMPARE(m_manager->pendingRequest().value("kind").toString(),
                 QStringLiteral("connection"));
    QTest::qWait(200);
    QVERIFY(again->received().isEmpty());
}

void tst_ClientManager::switchesAreStoredAndSentBack()
{
    makeManager();
    // Accepting on the server directly skips the question, which is not what this test is about.
    m_server->acceptClient("u1", "127.0.0.1");
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QTRY_COMPARE(client->completedBulkSends(), 1);
    client->clearReceived();

    client->sendSwitch(LiveProtocol::HotReloadEnabledMethod, LiveProtocol::HotReloadEnabledKey,
                       false);
    // The server answers a switch sent by the client with one message that carries the new state,
    // and nothing else.
    QTRY_COMPARE(client->received().size(), 1);
    QCOMPARE(client->received().first().method(),
             QLatin1String(LiveProtocol::EnableHotReloadMethod));
    // The value travels as the text "false". A JSON boolean would make toString() return an empty
    // string and fail here.
    QCOMPARE(client->received().first().object().value("enableHotReload").toString(),
             QStringLiteral("false"));
    QVERIFY(!m_manager->isHotReloadEnabled("u1"));

    m_manager->toggleOnTop("u1");
    // Stay-on-top starts switched on, so one toggle turns it off, and the client is told with a
    // second message.
    QTRY_COMPARE(client->received().size(), 2);
    QVERIFY(!m_manager->isOnTop("u1"));

    // Hot reload is kept per project, stay-on-top for all projects.
    QTemporaryDir other;
    m_server->setPathProject(other.path());
    QVERIFY(m_manager->isHotReloadEnabled("u1"));
    QVERIFY(!m_manager->isOnTop("u1"));
}

void tst_ClientManager::gameProjectsStartWithHotReloadOff()
{
    makeManager(true);
    // No client with this udid exists: switches can be asked for an unknown one and give the
    // defaults, of which a game project changes hot reload alone.
    QVERIFY(!m_manager->isHotReloadEnabled("someone"));
    QVERIFY(m_manager->isSendLogsEnabled("someone"));
    QVERIFY(m_manager->isAutoClearEnabled("someone"));
    QVERIFY(m_manager->isOnTop("someone"));
    // A value set by hand wins over the default of the game project.
    m_manager->setHotReloadEnabled("u1", true);
    QVERIFY(m_manager->isHotReloadEnabled("u1"));
}

void tst_ClientManager::changedFoldersGoToEveryClient()
{
    makeManager();
    m_server->acceptClient("u1", "127.0.0.1");
    m_server->acceptClient("u2", "127.0.0.1");
    FakeLiveClient *one = connectClient("u1");
    FakeLiveClient *two = connectClient("u2");
    QVERIFY(one && two);
    // The first bulk sends have to be over, or the documents checked later could stem from the
    // connection instead of the save.
    QTRY_VERIFY(one->completedBulkSends() == 1 && two->completedBulkSends() == 1);
    // Puts something into the log, without which the check that it was cleared would prove
    // nothing.
    one->sendLogLine(1, "old line");
    QTRY_VERIFY(m_manager->getClient("u1").toMap().value("log").toString().contains("old line"));
    one->clearReceived();
    two->clearReceived();

    QFile main(m_project->filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("App { id: changed }");
    main.close();
    // Documents are keyed by the path relative to the project, without a leading slash. The longer
    // timeout leaves room for the watcher to notice the save.
    QTRY_VERIFY_WITH_TIMEOUT(one->documents().value("qml/Main.qml") == "App { id: changed }"
                                     && two->documents().value("qml/Main.qml")
                                             == "App { id: changed }",
                             5000);
    // Auto clear is on by default: the log is cleared before the folder goes out.
    QVERIFY(m_manager->getClient("u1").toMap().value("log").toString().isEmpty());
}

namespace {
// A Qt message handler is a plain function and cannot capture anything, so the list and the
// earlier handler are reached through these two variables.
QStringList *recordedWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && recordedWarnings)
        *recordedWarnings << message;
    // Passing the message on keeps the output and the message handling that were in place before.
    previousHandler(type, context, message);
}
} // namespace

// A save is sent to every client in the list; only a device that was connected and went away
// is warned of, not the desktop and web clients this server starts while nobody started them.
void tst_ClientManager::saveWarnsOnlyOfDevicesThatWentAway()
{
    makeManager();
    m_server->acceptClient("u1", "127.0.0.1");
    m_server->acceptClient("u2", "127.0.0.1");
    FakeLiveClient *one = connectClient("u1");
    FakeLiveClient *two = connectClient("u2");
    QVERIFY(one && two);
    QTRY_VERIFY(one->completedBulkSends() == 1 && two->completedBulkSends() == 1);
    two->close();
    // The save must come after the server has noticed the closed connection, or the client would
    // still count as connected.
    QTRY_VERIFY(!m_manager->getClient("u2").toMap().value("running").toBool());

    QStringList warnings;
    recordedWarnings = &warnings;
    previousHandler = qInstallMessageHandler(recordWarnings);
    QFile main(m_project->filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("App { id: saved }");
    main.close();
    // The result is kept and checked further down, after the earlier handler is back, because a
    // failing QVERIFY leaves the test function at once.
    const bool sent = QTest::qWaitFor(
            [&] { return one->documents().value("qml/Main.qml") == "App { id: saved }"; }, 5000);
    // The changed file has reached the first client, but warnings about the others may still
    // follow, so recording goes on a little longer.
    QTest::qWait(100);
    qInstallMessageHandler(previousHandler);
    // The list is a local variable, so the pointer to it must not outlive this function.
    recordedWarnings = nullptr;
    QVERIFY(sent);
    const QString all = warnings.join('\n');
    QVERIFY2(all.contains("without connection. udid: u2"), qPrintable(all));
    QVERIFY2(!all.contains(Server::WebClientUdid), qPrintable(all));
    QVERIFY2(!all.contains(Server::DesktopClientUdid), qPrintable(all));
}

void tst_ClientManager::logIsBounded()
{
    makeManager();
    const QString line(1000, QLatin1Char('x'));
    QSignalSpy logChanged(m_manager, &ClientManager::logChanged);
    // Each message is stored as 4 + 1000 + 4 + 4 = 1012 characters, so 60 of them come to 60720
    // before anything is dropped. Calling by name within one thread runs directly, so the log can
    // be read right after the loop without waiting.
    for (int i = 0; i < 60; ++i)
        QMetaObject::invokeMethod(m_server, "logMessage", Q_ARG(QString, Server::DesktopClientUdid),
                                  Q_ARG(QString, line + "\nnext"));
    const QString log
            = m_manager->getClient(Server::DesktopClientUdid).toMap().value("log").toString();
    // Whole lines are dropped from the front: the log stays within the cap and starts at a line
    // break, never inside a line's markup.
    QVERIFY(log.size() <= ClientManager::MaxLogLength);
    // Dropping whole lines may leave the log short of the cap, but by less than one message, so no
    // more is thrown away than needed.
    QVERIFY(log.size() > ClientManager::MaxLogLength - 1012);
    QVERIFY(log.startsWith("<br>"));
    QVERIFY(log.endsWith("<br>" + line + "<br>next"));
    // One signal for each message, also for those that made older lines fall out.
    QCOMPARE(logChanged.count(), 60);
}

void tst_ClientManager::logIsCleared()
{
    makeManager();
    QSignalSpy logChanged(m_manager, &ClientManager::logChanged);
    QMetaObject::invokeMethod(m_server, "logMessage", Q_ARG(QString, Server::DesktopClientUdid),
                              Q_ARG(QString, "<span>one</span>"));
    QCOMPARE(m_manager->clientLog(Server::DesktopClientUdid), "<br><span>one</span>");
    QMetaObject::invokeMethod(m_server, "clearLog", Q_ARG(QString, Server::DesktopClientUdid));
    QVERIFY(m_manager->clientLog(Server::DesktopClientUdid).isEmpty());
    // Clearing also marks the entry as having a log to refresh.
    QVERIFY(m_manager->clientEntries()
                    .at(m_manager->getClientIndex(Server::DesktopClientUdid))
                    .updateLog);
    // One signal came from the added line and one from the clearing.
    QCOMPARE(logChanged.count(), 2);
    // Lines for an unknown client are dropped.
    QMetaObject::invokeMethod(m_server, "logMessage", Q_ARG(QString, "stranger"),
                              Q_ARG(QString, "<span>two</span>"));
    QCOMPARE(logChanged.count(), 2);
    QVERIFY(m_manager->clientLog("stranger").isEmpty());
}

void tst_ClientManager::newDeviceNamesAndIcons_data()
{
    // The two inputs come first: the name the device connects with and its mobile flag. The other
    // two columns are the tab's expected text and icon.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isMobileClient");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("icon");
    QTest::newRow("Android") << "Android Pixel 7" << true << "Pixel 7"
                             << "android";
    QTest::newRow("iOS") << "iOS iPad" << true << "iPad"
                         << "apple";
    // Only the leading platform word is taken off and it settles the icon, so "iOS" further on in
    // the name stays part of it.
    QTest::newRow("Android before iOS") << "Android iOS x" << true << "iOS x"
                                        << "android";
    QTest::newRow("Embedded") << "Embedded Board" << false << "Embedded Board"
                              << "trello";
    // The QNX name is kept whole, and its icon does not depend on the mobile flag.
    QTest::newRow("QNX") << "QNX car" << true << "QNX car"
                         << "trello";
    // For names without a known platform word the mobile flag alone chooses between phone and
    // desktop icon.
    QTest::newRow("other phone") << "Phone" << true << "Phone"
                                 << "mobilephone";
    QTest::newRow("other desktop") << "Laptop" << false << "Laptop"
                                   << "desktop";
}

// A new device's tab is named and drawn after the name it connects with.
void tst_ClientManager::newDeviceNamesAndIcons()
{
    QFETCH(QString, name);
    QFETCH(bool, isMobileClient);
    makeManager();
    m_server->acceptClient("u1", "127.0.0.1");
    // Set up by hand instead of through connectClient(), because the test has to choose the mobile
    // flag that goes out with the connect message.
    auto *client = new FakeLiveClient;
    m_clients << client;
    client->setIdentity({"user", name, "u1"});
    // Holds back the automatic connect message; it is sent below once the socket is open.
    client->setSendConnectOnOpen(false);
    client->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->liveServerPort())));
    QTRY_VERIFY(client->isConnected());
    client->sendConnect(isMobileClient);
    QTRY_COMPARE(client->completedBulkSends(), 1);
    const QVariantMap entry = m_manager->getClient("u1").toMap();
    QTEST(entry.value("displayName").toString(), "displayName");
    QTEST(entry.value("icon").toString(), "icon");
    QCOMPARE(entry.value("isMobileClient").toBool(), isMobileClient);
    // The new tab is selected.
    QCOMPARE(m_manager->currentIndex(), 2);
}

// A second request while the user answers the first waits behind it; a device repeating its
// request does not queue twice.
void tst_ClientManager::requestsWaitInTurn()
{
    makeManager();
    QUdpSocket device;
    auto request = [&](const QByteArray &datagram) {
        device.writeDatagram(datagram, QHostAddress::LocalHost, m_server->broadcast()->localPort());
    };
    request(R"({"ip":"127.0.0.2","name":"First","role":"LiveClient","udid":"first"})");
    // Waiting for the first request before sending the second fixes their order in the queue.
    QTRY_COMPARE(m_manager->pendingRequest().value("udid").toString(), QStringLiteral("first"));
    request(R"({"ip":"127.0.0.3","name":"Second","role":"LiveClient","udid":"second"})");
    QTRY_COMPARE(m_manager->pendingRequestCount(), 2);
    request(R"({"ip":"127.0.0.2","name":"First","role":"LiveClient","udid":"first"})");
    request(R"({"ip":"127.0.0.3","name":"Second","role":"LiveClient","udid":"second"})");
    // Gives the repeated datagrams time to be read, since the count is expected not to change.
    QTest::qWait(100);
    QCOMPARE(m_manager->pendingRequestCount(), 2);
    QCOMPARE(m_manager->pendingRequest().value("name").toString(), QStringLiteral("First"));

    // Each answer goes to the request it was given for.
    m_manager->acceptPendingRequest();
    QVERIFY(m_server->isClientAccepted("first", "127.0.0.2"));
    QVERIFY(!m_server->isClientAccepted("second", "127.0.0.3"));
    // The answered request has left the queue and the second one has moved up to be asked about.
    QCOMPARE(m_manager->pendingRequest().value("udid").toString(), QStringLiteral("second"));
    m_manager->declinePendingRequest();
    QVERIFY(!m_server->isClientAccepted("second", "127.0.0.3"));
    QVERIFY(m_manager->pendingRequest().isEmpty());
    QCOMPARE(m_manager->pendingRequestCount(), 0);
}

// In a game project a client whose hot reload was stored for the project keeps the stored
// value; others start with it off.
void tst_ClientManager::storedValueBeatsTheGameDefault()
{
    makeManager(true);
    m_manager->setHotReloadEnabled("u1", true);
    // A new manager on the same server and watcher acts as a restart, so the value it reports can
    // only come from the store.
    delete m_manager;
    m_manager = new ClientManager(m_server, m_watcher, true);
    m_manager->start();
    QVERIFY(m_manager->isHotReloadEnabled("u1"));
    QVERIFY(!m_manager->isHotReloadEnabled("u2"));

    m_server->acceptClient("u1", "127.0.0.1");
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QTRY_COMPARE(client->completedBulkSends(), 1);
    // Without this flag the loop would also pass if no hot reload message had been sent at all.
    bool sawHotReload = false;
    for (const LiveMessage &message : client->received()) {
        if (message.method() == QLatin1String(LiveProtocol::EnableHotReloadMethod)) {
            QCOMPARE(message.object().value("enableHotReload").toString(), QStringLiteral("true"));
            sawHotReload = true;
        }
    }
    QVERIFY(sawHotReload);
}

// Removing a running client disconnects it first; its switches stay stored.
void tst_ClientManager::removingARunningClient()
{
    makeManager();
    m_server->acceptClient("u1", "127.0.0.1");
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QTRY_COMPARE(client->completedBulkSends(), 1);
    // Auto clear is on by default, so finding it off after the removal proves that the stored
    // value was kept.
    m_manager->setAutoClearEnabled("u1", false);
    QCOMPARE(m_manager->currentIndex(), 2);
    client->clearReceived();

    m_manager->removeClient("u1");
    // The selected entry is gone, so the selection falls back to the first one.
    QCOMPARE(m_manager->currentIndex(), 0);
    QCOMPARE(m_manager->clients().size(), 2);
    QVERIFY(!m_manager->getClient("u1").isValid());
    QTRY_VERIFY(!client->isConnected());
    // The client keeps its received messages after the connection ends, so the farewell can still
    // be looked up here.
    QVERIFY(methods(client).contains(LiveProtocol::DisconnectMethod));
    QVERIFY(!m_manager->isAutoClearEnabled("u1"));
    const QJsonArray saved
            = QJsonDocument::fromJson(QSettings().value("clients").toString().toUtf8()).array();
    QCOMPARE(saved.size(), 2);
}

// The per-project switches belong to the folder, however it was named on the command line.
void tst_ClientManager::switchesFollowTheProjectFolder()
{
    makeManager();
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(m_project->path());
    m_server->setPathProject(".");
    m_manager->setHotReloadEnabled("u1", false);
    // Another spelling of the folder that "." named above; it resolves because init() creates the
    // qml folder.
    m_server->setPathProject(m_project->path() + "/qml/..");
    QVERIFY(!m_manager->isHotReloadEnabled("u1"));

    // "." in another folder is another project.
    QTemporaryDir other;
    QDir::setCurrent(other.path());
    m_server->setPathProject(".");
    QVERIFY(m_manager->isHotReloadEnabled("u1"));
    QDir::setCurrent(saved);
}

void tst_ClientManager::firstStartLeavesTheDesktopClientToTheWindow_data()
{
    // The column is a QVariant so that an invalid value can mean that the setting is not stored at
    // all, which is different from a stored false.
    QTest::addColumn<QVariant>("firstStart");
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("started");
    QTest::newRow("first start") << QVariant() << true << false;
    QTest::newRow("later start") << QVariant(false) << true << true;
    QTest::newRow("auto start off") << QVariant(false) << false << false;
}

void tst_ClientManager::firstStartLeavesTheDesktopClientToTheWindow()
{
    QFETCH(QVariant, firstStart);
    QFETCH(bool, autoStart);
    makeManager();
    if (firstStart.isValid())
        QSettings().setValue("firstStart", firstStart);
    // Replaces the false that makeManager() stored, which is why it comes after that call.
    QSettings().setValue("autoStartClient", autoStart);
    // The settings are read by a second manager on the same server. For the first row this needs
    // the start() in makeManager() to have left the first start unmarked in the store.
    ClientManager manager(m_server, m_watcher, false);
    manager.start();
    QTEST(m_server->localClient() != nullptr, "started");
    m_server->stopLocalClient();
}

// The stored list keeps the built-in entries and the newest devices.
void tst_ClientManager::storedDevicesAreBounded()
{
    QJsonArray stored {QJsonObject {{"udid", "OrvixLiveClientDesktop"}}};
    // Five devices more than the limit are stored, numbered from the oldest, old0, upwards.
    for (int i = 0; i < ClientManager::MaxStoredDevices + 5; ++i)
        stored.append(QJsonObject {{"name", "Pad"}, {"udid", QStringLiteral("old%1").arg(i)}});
    QSettings().setValue("clients", QJsonDocument(stored).toJson(QJsonDocument::Compact));
    makeManager();
    m_server->acceptClient("new", "127.0.0.1");
    FakeLiveClient *client = connectClient("new");
    QVERIFY(client);
    QTRY_COMPARE(client->completedBulkSends(), 1);

    const QJsonArray saved
            = QJsonDocument::fromJson(QSettings().value("clients").toString().toUtf8()).array();
    // The two built-in entries come on top of the limit and do not use up places for devices.
    QCOMPARE(saved.size(), 2 + ClientManager::MaxStoredDevices);
    // Five stored devices too many plus the new one make six to drop, old0 to old5, so old6 is the
    // first one kept after the built-in entries.
    QCOMPARE(saved.at(2).toObject().value("udid").toString(), QStringLiteral("old6"));
    QCOMPARE(saved.last().toObject().value("udid").toString(), QStringLiteral("new"));
}

// Datagrams from many made-up devices do not make the queue of questions grow without end.
void tst_ClientManager::waitingRequestsAreBounded()
{
    makeManager();
    QUdpSocket device;
    for (int i = 0; i < 100; ++i) {
        // A different udid in each datagram makes it a new device; repeats of one udid would be
        // merged and would not reach the limit.
        const QByteArray datagram = QJsonDocument(QJsonObject {{"ip", "127.0.0.1"},
                                                               {"name", QString(2000, 'n')},
                                                               {"role", "LiveClient"},
                                                               {"udid", QString::number(i)}})
                                            .toJson(QJsonDocument::Compact);
        device.writeDatagram(datagram, QHostAddress::LocalHost, m_server->broadcast()->localPort());
        // A pause after ten datagrams lets the server read them, as UDP drops what no longer fits
        // into the receive buffer.
        if (i % 10 == 9)
            QTest::qWait(20);
    }
    QTRY_VERIFY(m_manager->pendingRequestCount() >= 32);
    // Reaching 32 is not enough: datagrams still on their way could push the count higher, so the
    // exact value is checked after a pause.
    QTest::qWait(200);
    QCOMPARE(m_manager->pendingRequestCount(), 32);
    // The first one is still the one asked about; answering it makes room for the next device.
    QCOMPARE(m_manager->pendingRequest().value("udid").toString(), QStringLiteral("0"));
    m_manager->declinePendingRequest();
    // Nothing was kept aside from the requests beyond the limit, so after one answer the count
    // goes down instead of being filled up again.
    QCOMPARE(m_manager->pendingRequestCount(), 31);
}

// Gives the tests a core application with an event loop, which the sockets and timed waits need,
// without asking for a display.
QTEST_GUILESS_MAIN(tst_ClientManager)
#include "tst_clientmanager.moc"
