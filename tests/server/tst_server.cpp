/*
 * Runs a Server against WebSocket clients living in the same process and checks what reaches each
 * side. Before a test, a small project is written to a temporary folder and a server and file
 * watcher are set up on it; clients then connect over the network and identify themselves by udid.
 * Tests act from one side, through a server call or a client message, and wait on signals or on
 * the messages the other side recorded. Waiting runs the event loop, without which neither end
 * makes progress. The last test starts the actual client program instead and judges it by its log
 * lines and its cache folder.
 */
#include <connection.h>
#include <fakeliveclient.h>
#include <filewatcher.h>
#include <server.h>

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qnetworkinterface.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <utime.h>

// Qt Test calls init() before and cleanup() after each test function, and for the data-driven ones
// around each row, so no accepted client, sent-file state or project file carries over from one
// row to the next.
class tst_Server : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void connectMessage();
    void methodsBeforeConnect();
    void logLines_data();
    void logLines();
    void logLinesFromAPeerThatDoesNotEscape_data();
    void logLinesFromAPeerThatDoesNotEscape();
    void switchReports();
    void oneShots();
    void malformedMessagesKeepTheConnection();
    void projectOnlyForAcceptedClients();
    void bulkSend();
    void emptyProjectBulkSend();
    void everyBulkSendCarriesTheWholeProject();
    void fileIsSentOncePerModificationTime();
    void filters_data();
    void filters();
    void symlinksStayInsideTheProject();
    void projectArgumentForms_data();
    void projectArgumentForms();
    void unreadableFileIsSkipped();
    void reconnectReplacesOlderSocket();
    void secondDesktopClientIsToldWhy();
    void desktopClientFromThisMachinesOwnAddress();
    void localClientProcess();
    void deletedFileIsGoneWhenTheClientConnectsAgain_data();
    void deletedFileIsGoneWhenTheClientConnectsAgain();

private:
    // Returns null when the socket or the identification does not come through in time, so callers
    // check the result before use. With sendConnect false the socket is open but anonymous, and
    // the test sends the connect message itself when it wants to.
    FakeLiveClient *connectClient(const QString &udid, bool sendConnect = true);
    static void write(const QString &path, const QByteArray &content);
    static void setModified(const QString &path, qint64 secondsSinceEpoch);
    QString projectFile(const QString &relative) const { return m_project->filePath(relative); }

    QTemporaryDir *m_project = nullptr;
    Server *m_server = nullptr;
    FileWatcher *m_watcher = nullptr;
    // Owns the clients. A test that creates one without connectClient() has to add it here too, or
    // cleanup() will not delete it.
    QList<FakeLiveClient *> m_clients;
};

void tst_Server::write(const QString &path, const QByteArray &content)
{
    // Creates the missing parent folders, so tests can name a file in a folder that does not exist
    // yet, as "qml/pages/Page.qml" in init().
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failing QVERIFY in a helper records the failure and returns from the helper only; the
    // calling test function runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

void tst_Server::setModified(const QString &path, qint64 secondsSinceEpoch)
{
    struct utimbuf times;
    // Takes whole seconds and sets access and modification time alike. Tests use explicit times
    // because two quick writes could otherwise end up with the same time stamp.
    times.actime = times.modtime = time_t(secondsSinceEpoch);
    QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
}

void tst_Server::init()
{
    m_project = new QTemporaryDir;
    write(projectFile("qml/Main.qml"), "App {}");
    write(projectFile("qml/pages/Page.qml"), "Page {}");
    // The length is given because the content has a zero byte in it: built from the literal alone,
    // the array would end after the four bytes before the zero instead of holding all 7.
    write(projectFile("assets/logo.png"), QByteArray("\x89PNG\0\1\2", 7));
    m_server = new Server(0, 0);
    m_server->setPathProject(m_project->path());
    m_server->setProjectName("Demo");
    // This path starts with a slash and reaches the client in that form, while the documents of a
    // bulk send arrive under paths without one, such as "qml/Main.qml".
    m_server->setPathMainQmlFile("/qml/Main.qml");
    m_watcher = new FileWatcher;
    m_watcher->watch(m_project->path());
    m_server->setWatcher(m_watcher);
    // The test clients connect from this machine.
    m_server->acceptClient("u1", "127.0.0.1");
    m_server->acceptClient("u2", "127.0.0.1");
    // The server is created without a fixed port number, so the one it listens on has to be asked
    // for; connectClient() builds its URL from it.
    QVERIFY(m_server->liveServerPort() > 0);
}

void tst_Server::cleanup()
{
    // The clients go first, while the server they are connected to still exists, and the server
    // goes before the watcher it was given. Deleting the QTemporaryDir last removes the project
    // folder from disk.
    qDeleteAll(m_clients);
    // The same test object serves the following tests, so deleted clients must not stay in the
    // list.
    m_clients.clear();
    delete m_server;
    delete m_watcher;
    delete m_project;
}

FakeLiveClient *tst_Server::connectClient(const QString &udid, bool sendConnect)
{
    auto *client = new FakeLiveClient;
    m_clients << client;
    client->setIdentity({"user", "Pad", udid});
    client->setSendConnectOnOpen(sendConnect);
    // The client's own state only shows that its end is open. Comparing with the earlier count
    // waits until the server has registered the socket as well, which assumes that no other
    // connection closes meanwhile.
    const int before = m_server->connections().size();
    client->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->liveServerPort())));
    if (!QTest::qWaitFor(
                [&] { return client->isConnected() && m_server->connections().size() > before; },
                5000))
        return nullptr;
    if (sendConnect
        && !QTest::qWaitFor(
                [&] {
                    // An accepted udid ends up as a connection, an unknown one among those
                    // awaiting approval; either means the connect message was handled. If the udid
                    // already has a connection this holds at once and proves nothing about the new
                    // socket, which is why the tests that replace a client pass false and call
                    // sendConnect() themselves.
                    return m_server->connectionForUdid(udid) || m_server->isAwaitingApproval(udid);
                },
                5000))
        return nullptr;
    return client;
}

void tst_Server::connectMessage()
{
    // The spy has to exist before the client connects, since it records only signals emitted after
    // its creation.
    QSignalSpy connected(m_server, &Server::connected);
    QVERIFY(connectClient("u1"));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first(), (QVariantList {"u1", "Pad", false}));

    FakeLiveClient *mobile = connectClient("u2", false);
    QVERIFY(mobile);
    // The argument comes out as the third value of the connected signal: false for the first
    // client, true for this one.
    mobile->sendConnect(true);
    QTRY_COMPARE(connected.count(), 2);
    QCOMPARE(connected.last().at(2).toBool(), true);

    QSignalSpy disconnected(m_server, &Server::disconnected);
    mobile->close();
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(disconnected.first().first().toString(), QStringLiteral("u2"));
    // Only the client that closed is dropped; "u1" is still connected.
    QCOMPARE(m_server->connections().size(), 1);
}

void tst_Server::methodsBeforeConnect()
{
    FakeLiveClient *client = connectClient("u1", false);
    QVERIFY(client);
    QSignalSpy onTop(m_server, &Server::windowOnTopChanged);
    client->sendSwitch(LiveProtocol::WindowOnTopMethod, LiveProtocol::WindowOnTopKey, true);
    QTRY_COMPARE(onTop.count(), 1);
    // A switch reported before the connect message is still passed on, with a null udid in place
    // of the sender's.
    QCOMPARE(onTop.first(), (QVariantList {QString(), true}));
    // An anonymous socket is nobody's connection.
    QCOMPARE(m_server->connectionForUdid(QString()), nullptr);
}

void tst_Server::logLines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("html"); // empty: dropped

    QTest::newRow("warning") << 1 << "text"
                             << "qrc:/x.qml" << 12
                             << "<span style=\"color: yellow;\">qrc:/x.qml:12: text</span>";
    // A line of -1 leaves the number out, giving "qrc:/x.qml: text", whereas the info row further
    // down shows that 0 is printed like any other number.
    QTest::newRow("warning, no line")
            << 1 << "text"
            << "qrc:/x.qml" << -1 << "<span style=\"color: yellow;\">qrc:/x.qml: text</span>";
    // Without a url there is no location prefix at all, so the line number 3 does not show either.
    QTest::newRow("critical") << 2 << "boom"
                              << "" << 3
                              << "<span style=\"color: #ff4444;\"><strong>boom</strong></span>";
    QTest::newRow("info") << 4 << "note"
                          << "qrc:/y.qml" << 0 << "<span>qrc:/y.qml:0: note</span>";
    QTest::newRow("dropped") << 1 << "Empty filename passed to function"
                             << "" << -1 << "";
    // The client's text and file name show as text, never as markup.
    QTest::newRow("image and link")
            << 1 << "<img src=\"file:///etc/x.png\"> & <a href=\"http://x/\">go</a>"
            << "qrc:/<b>.qml" << 2
            << "<span style=\"color: yellow;\">qrc:/&lt;b&gt;.qml:2: &lt;img "
               "src=&quot;file:///etc/x.png&quot;&gt; &amp; &lt;a "
               "href=&quot;http://x/&quot;&gt;go&lt;/a&gt;</span>";
    QTest::newRow("markup in a critical line")
            << 2 << "</strong></span><span style=\"color: green;\">fake"
            << "" << -1
            << "<span style=\"color: #ff4444;\"><strong>&lt;/strong&gt;&lt;/span&gt;&lt;span "
               "style=&quot;color: green;&quot;&gt;fake</strong></span>";
    QTest::newRow("line feeds stay") << 0 << "a\nb"
                                     << "" << -1 << "<span>a\nb</span>";
    // A file of the project, named by the client's cache folder, shows as the file in the
    // project folder ("%project"); other names stay as the client sent them.
    QTest::newRow("project file")
            << 1 << "text"
            << "file:Demo/qml/Main.qml" << 55
            << "<span style=\"color: yellow;\">%project/qml/Main.qml:55: text</span>";
    QTest::newRow("file of another project")
            << 1 << "text"
            << "file:Other/qml/Main.qml" << 5
            << "<span style=\"color: yellow;\">file:Other/qml/Main.qml:5: text</span>";
    // The name begins with the project's name, but its ".." parts lead out of the project folder,
    // so it is not rewritten to a path on this machine.
    QTest::newRow("path out of the project") << 0 << "text"
                                             << "file:Demo/../../etc/passwd" << 1
                                             << "<span>file:Demo/../../etc/passwd:1: text</span>";
    QTest::newRow("absolute file url")
            << 0 << "text"
            << "file:///usr/lib/x.qml" << 1 << "<span>file:///usr/lib/x.qml:1: text</span>";
    // The client's reload markers show as separators on lines of their own; the same text
    // anywhere else is text.
    QTest::newRow("hot reload marker")
            << 0 << "<br/>--- HOT RELOAD --- <br/>"
            << "" << -1 << "<br><span style=\"color: gray;\">--- HOT RELOAD ---</span><br>";
    QTest::newRow("full reload marker")
            << 0 << "<br/>--- FULL RELOAD ---<br/>"
            << "" << -1 << "<br><span style=\"color: gray;\">--- FULL RELOAD ---</span><br>";
    QTest::newRow("marker text in a warning")
            << 1 << "<br/>--- HOT RELOAD --- <br/>"
            << "" << -1
            << "<span style=\"color: yellow;\">&lt;br/&gt;--- HOT RELOAD --- &lt;br/&gt;</span>";
    QTest::newRow("marker text without its line breaks")
            << 0 << "--- HOT RELOAD ---"
            << "" << -1 << "<span>--- HOT RELOAD ---</span>";
    QTest::newRow("marker text within a line")
            << 0 << "saved <br/>--- FULL RELOAD ---<br/>"
            << "" << -1 << "<span>saved &lt;br/&gt;--- FULL RELOAD ---&lt;br/&gt;</span>";
}

void tst_Server::logLines()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, url);
    QFETCH(int, line);
    QFETCH(QString, html);
    // The temporary folder has a new name in each run, so the expected text can only be completed
    // here. The watcher's root is used because it may spell the path differently from the
    // QTemporaryDir.
    html.replace("%project", m_watcher->root().absolutePath());

    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QSignalSpy logs(m_server, &Server::logMessage);
    client->sendLogLine(type, message, url, line);
    // Messages on one socket arrive in order, so once this second line is reported the first has
    // been dealt with. That makes a dropped line provable without a fixed wait: one signal means
    // it was dropped, two mean it came through ahead of the marker.
    client->sendLogLine(0, "marker");
    QTRY_VERIFY(!logs.isEmpty() && logs.last().at(1).toString() == "<span>marker</span>");
    if (html.isEmpty()) {
        QCOMPARE(logs.count(), 1);
    } else {
        QCOMPARE(logs.count(), 2);
        QCOMPARE(logs.first(), (QVariantList {"u1", html}));
    }
}

void tst_Server::logLinesFromAPeerThatDoesNotEscape_data()
{
    QTest::addColumn<QString>("message"); // as sent, without double quotes or backslashes
    QTest::addColumn<QString>("html");

    QTest::newRow("image and link") << "<img src=file:///etc/x.png> & <a href=http://x/>go</a>"
                                    << "<span>&lt;img src=file:///etc/x.png&gt; &amp; &lt;a "
                                       "href=http://x/&gt;go&lt;/a&gt;</span>";
    QTest::newRow("closing the line's markup")
            << "</span><span style=color:green>fake"
            << "<span>&lt;/span&gt;&lt;span style=color:green&gt;fake</span>";
    // Named references come out as they went in, as if one level of escaping were undone and
    // applied again: "&lt;" becomes "<" and then "&lt;". The numeric "&#60;" is not taken as a
    // reference, so its ampersand is escaped to "&amp;#60;", and the bare ">" turns into "&gt;".
    QTest::newRow("references stay text") << "&lt;b&gt; &amp;amp; &#60;i>"
                                          << "<span>&lt;b&gt; &amp;amp; &amp;#60;i&gt;</span>";
}

void tst_Server::logLinesFromAPeerThatDoesNotEscape()
{
    QFETCH(QString, message);
    QFETCH(QString, html);

    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QSignalSpy logs(m_server, &Server::logMessage);
    // Builds a regular log message and then swaps the text inside the finished JSON, which gets
    // past whatever the message builder does to its text. The replacement goes in unescaped, so a
    // double quote or backslash in the column would break the JSON.
    const QString frame = QString::fromUtf8(
            LiveMessage::logLine({"user", "Pad", "u1"}, 0, "placeholder", QString(), -1, -1));
    // Were the placeholder written differently, the replacement below would change nothing and the
    // test would send the wrong text.
    QVERIFY(frame.contains("\"placeholder\""));
    client->sendText(QString(frame).replace("\"placeholder\"", '"' + message + '"'));
    QTRY_COMPARE(logs.count(), 1);
    QCOMPARE(logs.first(), (QVariantList {"u1", html}));
}

void tst_Server::switchReports()
{
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QSignalSpy hotReload(m_server, &Server::hotReloadEnabledChanged);
    QSignalSpy sendLogs(m_server, &Server::sendLogsEnabledChanged);
    QSignalSpy autoClear(m_server, &Server::autoClearEnabledChanged);
    QSignalSpy clearLog(m_server, &Server::clearLog);
    client->sendSwitch(LiveProtocol::HotReloadEnabledMethod, LiveProtocol::HotReloadEnabledKey,
                       false);
    client->sendSwitch(LiveProtocol::SendLogsEnabledMethod, LiveProtocol::SendLogsEnabledKey, true);
    client->sendSwitch(LiveProtocol::AutoClearEnabledMethod, LiveProtocol::AutoClearEnabledKey,
                       true);
    // Sent last on purpose: when clearLog arrives, the three switch messages sent before it have
    // been handled, so calling first() on their spies does not hit an empty list.
    client->sendClearLog();
    QTRY_COMPARE(clearLog.count(), 1);
    QCOMPARE(hotReload.first(), (QVariantList {"u1", false}));
    QCOMPARE(sendLogs.first(), (QVariantList {"u1", true}));
    QCOMPARE(autoClear.first(), (QVariantList {"u1", true}));
}

void tst_Server::oneShots()
{
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    m_server->sendOnTop("u1", false);
    m_server->sendEnableHotReload("u1", true);
    m_server->sendTriggerFullReload("u1");
    QTRY_COMPARE(client->received().size(), 3);
    const LiveMessage onTop = client->received().at(0);
    QCOMPARE(onTop.method(), QLatin1String(LiveProtocol::SetOnTopMethod));
    // Switch values travel as the strings "true" and "false", not as JSON booleans, so the
    // comparison is with text.
    QCOMPARE(onTop.object().value("onTop").toString(), QStringLiteral("false"));
    QCOMPARE(onTop.role(), QStringLiteral("LiveServer"));
    QCOMPARE(client->received().at(1).object().value("enableHotReload").toString(),
             QStringLiteral("true"));
    QCOMPARE(client->received().at(2).method(),
             QLatin1String(LiveProtocol::TriggerFullReloadMethod));

    // Has to be registered before the call that logs it. It also makes the warning a requirement:
    // the test fails if the message does not appear.
    QTest::ignoreMessage(QtWarningMsg, "Tried to disconnect without connection. udid: nobody");
    m_server->disconnectClient("nobody");

    // The exact bytes of a message.
    QCOMPARE(m_server->messageForMethod("setOnTop(bool)", {{"onTop", "true"}}),
             QStringLiteral("{\"method\":\"setOnTop(bool)\",\"onTop\":\"true\","
                            "\"protocolVersion\":10,\"role\":\"LiveServer\",\"type\":\"Method\"}"));
}

void tst_Server::malformedMessagesKeepTheConnection()
{
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QSignalSpy clearLog(m_server, &Server::clearLog);
    // Covers text that is not JSON, JSON that is not an object, and an object without a type. The
    // valid clearLog at the end shows that the server still reads from this socket after them.
    client->sendText("not json");
    client->sendText("[1,2,3]");
    client->sendText("{\"no\":\"type\"}");
    client->sendKeepAlive();
    client->sendClearLog();
    QTRY_COMPARE(clearLog.count(), 1);
    QVERIFY(client->isConnected());
}

void tst_Server::projectOnlyForAcceptedClients()
{
    QSignalSpy connected(m_server, &Server::connected);
    QSignalSpy requests(m_server, &Server::connectionRequest);
    // This udid was not accepted in init(), so connecting leads to a connectionRequest with the
    // same three values that connected would carry, and connected stays silent.
    FakeLiveClient *stranger = connectClient("stranger");
    QVERIFY(stranger);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first(), (QVariantList {"stranger", "Pad", false}));
    QCOMPARE(connected.count(), 0);
    // One registration covers one warning, so it is repeated for the second refused send.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("without connection"));
    m_server->sendProject("stranger");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("without connection"));
    m_server->sendFile("stranger", projectFile("qml/Main.qml"));
    // Its log lines speak for nobody.
    QSignalSpy logs(m_server, &Server::logMessage);
    // The line is still reported, but with an empty udid, so it cannot be taken for output of an
    // accepted client.
    stranger->sendLogLine(1, "from a stranger");
    QTRY_COMPARE(logs.count(), 1);
    QCOMPARE(logs.first().first().toString(), QString());
    QVERIFY(stranger->received().isEmpty());

    // Accepted, it is let in from the address it connected from.
    QVERIFY(m_server->acceptConnection("stranger"));
    QVERIFY(!m_server->isAwaitingApproval("stranger"));
    QCOMPARE(m_server->acceptedAddress("stranger"), QStringLiteral("127.0.0.1"));
    QVERIFY(m_server->isClientAccepted("stranger", "127.0.0.1"));
    // The IPv4-mapped IPv6 form counts as the same address, since a socket listening for both
    // protocols may report an IPv4 peer that way. "::1" does not match although it is also this
    // machine: acceptance goes by the address, not by the host.
    QVERIFY(m_server->isClientAccepted("stranger", "::ffff:127.0.0.1"));
    QVERIFY(!m_server->isClientAccepted("stranger", "::1"));
    QVERIFY(!m_server->isClientAccepted("stranger", "192.0.2.7"));
    m_server->sendProject("stranger");
    QTRY_COMPARE(stranger->completedBulkSends(), 1);
    QCOMPARE(stranger->documents().size(), 3);

    // The desktop client's udid is trusted from this machine without asking.
    FakeLiveClient *desktop = connectClient(Server::DesktopClientUdid);
    QVERIFY(desktop);
    // The desktop client is not on the accepted list, yet the bulk send below reaches it; being on
    // this machine is what lets it in.
    QVERIFY(!m_server->isClientAccepted(Server::DesktopClientUdid, "127.0.0.1"));
    m_server->sendProject(Server::DesktopClientUdid);
    QTRY_COMPARE(desktop->completedBulkSends(), 1);
}

void tst_Server::bulkSend()
{
    // None of these three may go out: one sits in a source folder, one in a hidden folder and one
    // is a hidden file in a folder that is otherwise sent. That leaves the three documents from
    // init().
    write(projectFile("src/main.cpp"), "int main() {}");
    write(projectFile(".git/config"), "secret");
    write(projectFile("qml/.hidden.qml"), "Item {}");
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    m_server->sendProject("u1", false, true, false, true);
    QTRY_COMPARE(client->completedBulkSends(), 1);

    QStringList methods;
    for (const LiveMessage &message : client->received())
        methods << message.method();
    const int documents = methods.count(LiveProtocol::SendDocumentMethod);
    QCOMPARE(documents, 3);
    QCOMPARE(methods.mid(0, 2),
             (QStringList {"beginBulkSend()", "setProjectName(QString,QString)"}));
    // The documents lie between a fixed head and a fixed tail. With 3 documents the tail starts at
    // index 2 + 3 = 5: the four switches, then the activation, and endBulkSend() to close. The
    // order among the documents themselves is left open.
    QCOMPARE(methods.mid(2 + documents),
             (QStringList {"enableSendLogs(bool)", "enableHotReload(bool)", "enableAutoClear(bool)",
                           "setOnTop(bool)", "activateDocument(QString)", "endBulkSend()"}));

    const QMap<QString, QByteArray> received = client->documents();
    // QMap returns its keys sorted, so this checks which files arrived and not the order they were
    // sent in.
    QCOMPARE(received.keys(),
             (QStringList {"assets/logo.png", "qml/Main.qml", "qml/pages/Page.qml"}));
    QCOMPARE(received.value("assets/logo.png"), QByteArray("\x89PNG\0\1\2", 7));
    QCOMPARE(client->projectName(), QStringLiteral("Demo"));
    QCOMPARE(client->projectMainFile(), QStringLiteral("/qml/Main.qml"));

    // The switch messages carry a growing set of members; activate carries all four.
    const LiveMessage activate
            = client->receivedMethods(LiveProtocol::ActivateDocumentMethod).first();
    QCOMPARE(activate.object().value("path").toString(), QStringLiteral("/qml/Main.qml"));
    QCOMPARE(activate.object().value("enableSendLogs").toString(), QStringLiteral("false"));
    QCOMPARE(activate.object().value("onTop").toString(), QStringLiteral("false"));
    const LiveMessage first = client->receivedMethods(LiveProtocol::EnableSendLogsMethod).first();
    // The first switch message knows nothing of the later ones; hot reload is added only once its
    // own message is due.
    QVERIFY(!first.object().contains("enableHotReload"));
}

void tst_Server::emptyProjectBulkSend()
{
    QTemporaryDir empty;
    m_server->setPathProject(empty.path());
    m_server->setPathMainQmlFile(QString());
    FileWatcher watcher;
    watcher.watch(empty.path());
    m_server->setWatcher(&watcher);
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    m_server->sendProject("u1");
    QTRY_COMPARE(client->completedBulkSends(), 1);
    // With no documents the frame of a bulk send remains: begin, project name, four switches,
    // activation and end, 8 messages in all. The activation is sent even without a main file and
    // then carries an empty path.
    QCOMPARE(client->received().size(), 8);
    QCOMPARE(client->activeDocument(), QString());
    // The local watcher is destroyed when this function returns, so the server is pointed back to
    // the one that lives until cleanup().
    m_server->setWatcher(m_watcher);
}

// A client makes its copy of the project exactly what a bulk send carries, so a second bulk send
// to the same connection (the main file was found later, say) carries files already sent too.
void tst_Server::everyBulkSendCarriesTheWholeProject()
{
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    m_server->sendProject("u1");
    QTRY_COMPARE(client->completedBulkSends(), 1);
    // Empties the recorded messages but not the count of completed bulk sends, which is why the
    // next wait is for 2.
    client->clearReceived();

    m_server->sendProject("u1");
    QTRY_COMPARE(client->completedBulkSends(), 2);
    QStringList paths;
    for (const LiveMessage &message : client->receivedMethods(LiveProtocol::SendDocumentMethod))
        paths << message.text(LiveProtocol::PathKey);
    paths.sort();
    QCOMPARE(paths, (QStringList {"assets/logo.png", "qml/Main.qml", "qml/pages/Page.qml"}));

    // Single saves after it still go out once per modification time.
    client->clearReceived();
    m_server->sendDirectory("u1", projectFile("qml"));
    // There is no event to wait for when nothing should arrive, so the event loop runs for a short
    // while to give an unwanted message time to show up.
    QTest::qWait(100);
    QCOMPARE(client->received().size(), 0);
}

void tst_Server::fileIsSentOncePerModificationTime()
{
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    const QString file = projectFile("qml/Main.qml");
    setModified(file, 1700000000);
    m_server->sendFile("u1", file);
    m_server->sendFile("u1", file);
    QTRY_COMPARE(client->received().size(), 1);

    // Two sends at 1700000000 gave one message. The sends at 1600000000 and 1800000000 may add
    // only one more between them, for a total of 2; the wait further down catches a late third.
    setModified(file, 1600000000); // restored from an older backup
    m_server->sendFile("u1", file);
    setModified(file, 1800000000); // touched
    m_server->sendFile("u1", file);
    QTRY_COMPARE(client->received().size(), 2);
    QTest::qWait(100);
    QCOMPARE(client->received().size(), 2);

    // A folder send covers only the files directly in it.
    client->clearReceived();
    // Main.qml in this folder has already gone out with its present time, and Page.qml one level
    // below is not looked at, so nothing is sent. Naming "qml/pages" itself then sends Page.qml.
    m_server->sendDirectory("u1", projectFile("qml"));
    QTest::qWait(100);
    QCOMPARE(client->received().size(), 0);
    m_server->sendDirectory("u1", projectFile("qml/pages"));
    QTRY_COMPARE(client->received().size(), 1);
}

void tst_Server::filters_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("excluded");
    QTest::newRow("qml") << "/qml/Main.qml" << false;
    QTest::newRow("image") << "/assets/a.png" << false;
    QTest::newRow("android") << "/android/AndroidManifest.xml" << true;
    // Folder names are matched with their case: "/android/" is kept out, "/Android/" is not.
    QTest::newRow("Android capitalised") << "/Android/x.qml" << false;
    QTest::newRow("src") << "/src/x.qml" << true;
    QTest::newRow("build folder") << "/build-desktop/x.qml" << true;
    QTest::newRow("build folder, plain") << "/build/x.qml" << true;
    // The build rule is about folders such as "build" and "build-desktop". This row and the next
    // two hold names that merely begin with the same letters and must still be sent.
    QTest::newRow("file named build...") << "/buildings.qml" << false;
    QTest::newRow("folder named build...") << "/qml/buildings/x.qml" << false;
    QTest::newRow("script named build...") << "/js/builder.js" << false;
    QTest::newRow("cpp") << "/x.cpp" << true;
    QTest::newRow("header") << "/include/x.h" << true;
    QTest::newRow("makefile") << "/Makefile.Release" << true;
    QTest::newRow("compiled qml") << "/qml/Main.qmlc" << true;
    QTest::newRow("pro") << "/Demo.pro" << true;
    QTest::newRow("gitignore") << "/.gitignore" << true;
    QTest::newRow("autosave") << "/qml/Main.qml.autosave" << true;
    QTest::newRow("release folder") << "/release/x.qml" << true;
    QTest::newRow("html") << "/web/index.html" << false;
}

void tst_Server::filters()
{
    QFETCH(QString, path);
    QFETCH(bool, excluded);
    QCOMPARE(Server::isExcludedFromSending(path), excluded);
}

void tst_Server::symlinksStayInsideTheProject()
{
    QTemporaryDir outside;
    write(outside.filePath("secret.txt"), "secret");
    QVERIFY(QFile::link(outside.path(), projectFile("linkedfolder")));
    // The link has a name that the filters let through, so only where it points can keep it out.
    QVERIFY(QFile::link(outside.filePath("secret.txt"), projectFile("qml/secret.qml")));
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    m_server->sendProject("u1");
    QTRY_COMPARE(client->completedBulkSends(), 1);
    for (const QByteArray &content : client->documents())
        QVERIFY(content != "secret");
    // Comparing contents alone would miss a link sent under its own name with other content; the
    // count shows that only the files from init() went out.
    QCOMPARE(client->documents().size(), 3);
}

void tst_Server::projectArgumentForms_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("absolute") << "absolute";
    QTest::newRow("trailing slash") << "trailing slash";
    QTest::newRow("relative") << "relative";
    QTest::newRow("dot") << "dot";
    QTest::newRow("symbolic link") << "link";
}

// However the project folder is given on the command line, the same files go out under the same
// paths, in the bulk send and after a save, and platform, build and source folders stay out.
void tst_Server::projectArgumentForms()
{
    QFETCH(QString, form);
    QTemporaryDir base;
    const QString folder = base.filePath("MyGame");
    write(folder + "/qml/Main.qml", "App {}");
    write(folder + "/assets/a.png", "png");
    write(folder + "/src/Secret.qml", "secret");
    write(folder + "/android/Manifest.qml", "secret");
    write(folder + "/build-desktop/Out.qml", "secret");
    write(folder + "/qml/x.cpp", "secret");

    const QString previous = QDir::currentPath();
    // Runs on early returns from failed checks too. The current folder belongs to the whole
    // process, so leaving it changed would affect later tests. Since base is declared earlier it
    // is destroyed later, and the folder is left before it is removed.
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(previous);
        m_server->setWatcher(m_watcher);
    });
    QString argument = folder;
    if (form == "trailing slash") {
        argument = folder + "/";
    } else if (form == "relative") {
        QVERIFY(QDir::setCurrent(base.path()));
        argument = "MyGame";
    } else if (form == "dot") {
        QVERIFY(QDir::setCurrent(folder));
        argument = ".";
    } else if (form == "link") {
        QVERIFY(QFile::link(folder, base.filePath("link")));
        argument = base.filePath("link");
    }
    m_server->setPathProject(argument);
    FileWatcher watcher;
    watcher.watch(argument);
    m_server->setWatcher(&watcher);

    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    m_server->sendProject("u1");
    QTRY_COMPARE(client->completedBulkSends(), 1);
    QCOMPARE(client->documents().keys(), (QStringList {"assets/a.png", "qml/Main.qml"}));

    // A save in a source folder and one in the qml folder, sent as the watcher reports them.
    QSignalSpy reports(&watcher, &FileWatcher::filesChanged);
    // Both folders are saved to, and both are expected among the watcher's reports. The file in
    // "/src" must therefore be held back by sendDirectory() and not by the watcher keeping quiet.
    write(folder + "/src/Later.qml", "secret");
    write(folder + "/qml/Later.qml", "Item {}");
    QStringList reported;
    auto reportedFolder = [&](const QString &name) {
        for (const QString &path : qAsConst(reported)) {
            // Reports may spell a folder differently from the test, for instance through the
            // symbolic link or relative to the current folder, so both sides are resolved to their
            // canonical path before comparing.
            if (QFileInfo(path).canonicalFilePath() == QFileInfo(folder + name).canonicalFilePath())
                return true;
        }
        return false;
    };
    // The two saves may be reported in one signal or in several, so each poll moves the new
    // reports into the list and the condition looks at everything gathered so far.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 while (!reports.isEmpty())
                                     reported << reports.takeFirst().first().toStringList();
                                 return reportedFolder("/src") && reportedFolder("/qml");
                             }()),
                             5000);
    for (const QString &path : qAsConst(reported))
        m_server->sendDirectory("u1", path);
    QTRY_VERIFY(client->documents().contains("qml/Later.qml"));
    QTest::qWait(100);
    QCOMPARE(client->documents().keys(),
             (QStringList {"assets/a.png", "qml/Later.qml", "qml/Main.qml"}));
}

void tst_Server::unreadableFileIsSkipped()
{
    const QString file = projectFile("qml/Locked.qml");
    write(file, "Item {}");
    QFile::setPermissions(file, QFileDevice::Permissions());
    // Root can read a file whatever its permissions, and then there would be nothing to skip.
    if (QFile(file).open(QIODevice::ReadOnly))
        QSKIP("running with permissions that read any file (root)");
    FakeLiveClient *client = connectClient("u1");
    QVERIFY(client);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("can't open file"));
    m_server->sendProject("u1");
    QTRY_COMPARE(client->completedBulkSends(), 1);
    // The locked file costs only itself: the bulk send still runs to its end with the three files
    // from init().
    QCOMPARE(client->documents().size(), 3);
}

void tst_Server::reconnectReplacesOlderSocket()
{
    FakeLiveClient *old = connectClient("u1");
    QVERIFY(old);
    // Opened without the connect message, so both sockets exist side by side until sendConnect()
    // claims "u1" for the new one and the server closes the old.
    FakeLiveClient *fresh = connectClient("u1", false);
    QVERIFY(fresh);
    fresh->sendConnect();
    QTRY_VERIFY(!old->isConnected());
    QTRY_COMPARE(m_server->connections().size(), 1);
    m_server->sendTriggerFullReload("u1");
    QTRY_COMPARE(fresh->received().size(), 1);
}

// A second desktop client takes the first one's place (they share the desktop client's fixed
// udid); the first is told why before its socket closes.
void tst_Server::secondDesktopClientIsToldWhy()
{
    FakeLiveClient *first = connectClient(Server::DesktopClientUdid);
    QVERIFY(first);
    FakeLiveClient *second = connectClient(Server::DesktopClientUdid, false);
    QVERIFY(second);
    second->sendConnect();
    QTRY_VERIFY(!first->isConnected());
    // The refusal is the only message the first client gets. The reload sent afterwards goes to
    // the second, which shows that the udid now stands for the newer socket.
    QCOMPARE(first->received().size(), 1);
    const LiveMessage told = first->received().first();
    QCOMPARE(told.kind(), LiveMessage::RefuseConnect);
    QCOMPARE(told.text(LiveProtocol::ReasonKey),
             QLatin1String(LiveProtocol::ReplacedByAnotherClientReason));
    QTRY_COMPARE(m_server->connections().size(), 1);
    m_server->sendTriggerFullReload(Server::DesktopClientUdid);
    QTRY_COMPARE(second->received().size(), 1);
    QVERIFY(second->received().first().kind() != LiveMessage::RefuseConnect);
}

// A desktop client that found the server by discovery connects to one of this machine's own
// addresses rather than over loopback; it is on this machine all the same.
void tst_Server::desktopClientFromThisMachinesOwnAddress()
{
    QHostAddress own;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            own = address;
    }
    if (own.isNull())
        QSKIP("This machine has no address but loopback");
    // Set up by hand because connectClient() uses the loopback address, the very thing this test
    // has to avoid.
    auto *desktop = new FakeLiveClient;
    m_clients << desktop;
    desktop->setIdentity({"Desktop", "Desktop", Server::DesktopClientUdid});
    desktop->open(
            QUrl(QStringLiteral("ws://%1:%2").arg(own.toString()).arg(m_server->liveServerPort())));
    QTRY_VERIFY(m_server->connectionForUdid(Server::DesktopClientUdid));
    // Makes sure the server saw a non-loopback peer; otherwise the bulk send below would only
    // repeat the loopback case.
    QCOMPARE(m_server->connectionForUdid(Server::DesktopClientUdid)->peerAddress().isLoopback(),
             false);
    m_server->sendProject(Server::DesktopClientUdid);
    QTRY_COMPARE(desktop->completedBulkSends(), 1);
}

void tst_Server::localClientProcess()
{
    QTemporaryDir dir;
    const QString record = dir.filePath("args.txt");
    const QString script = dir.filePath("ZentoLiveClient.sh");
    write(script,
          QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexec sleep 30\n")
                  .arg(record)
                  .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_server->setLocalClientProgram(script);

    QVERIFY(m_server->startLocalClient());
    QVERIFY(m_server->localClient());
    // The shell creates the file before printf writes to it, so existence alone could mean an
    // empty file.
    QTRY_VERIFY(QFile::exists(record) && QFileInfo(record).size() > 0);
    QFile args(record);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
             (QStringList {"--liveclient-mode",
                           QStringLiteral("ws://localhost:%1").arg(m_server->liveServerPort())}));

    QPointer<QProcess> process = m_server->localClient();
    QVERIFY(m_server->stopLocalClient());
    QVERIFY(!m_server->localClient());
    QVERIFY(!m_server->stopLocalClient()); // nothing the second time
}

void tst_Server::deletedFileIsGoneWhenTheClientConnectsAgain_data()
{
    QTest::addColumn<QString>("before"); // what ran before the file was deleted
    QTest::newRow("nothing: a fresh client") << "";
    QTest::newRow("the client, by the same server") << "same server";
    QTest::newRow("the client, by a server that ended since") << "ended server";
}

// The desktop client runs a project whose main file uses a component file of the project; the
// file is deleted and the client connects again. It logs what a client with an empty cache logs,
// with the project's own file, and its copy of the project holds the project's files only.
void tst_Server::deletedFileIsGoneWhenTheClientConnectsAgain()
{
    QFETCH(QString, before);
    QTemporaryDir project;
    QTemporaryDir clientHome;
    write(project.filePath("qml/Main.qml"),
          "import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow {\n    Helper {}\n"
          "    Component.onCompleted: console.log(\"MAIN loaded\")\n}\n");
    write(project.filePath("qml/Helper.qml"), "import QtQuick 2.12\nItem {}\n");
    // The real client, with settings and project cache of its own.
    const QString script = clientHome.filePath("client.sh");
    // Points the home, data and config folders at the temporary folder, so the run neither uses
    // nor changes the user's own settings and cache. Both values are filled in by one arg() call,
    // so a percent sign in the first path is not taken for a place marker.
    write(script,
          QStringLiteral("#!/bin/sh\nexport HOME='%1' XDG_DATA_HOME='%1/data' "
                         "XDG_CONFIG_HOME='%1/config'\nexec '%2' \"$@\"\n")
                  .arg(clientHome.path(), QStringLiteral(ZENTO_LIVE_CLIENT))
                  .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QStringList log;
    FileWatcher watcher;
    watcher.watch(project.path());
    auto startServer = [&] {
        auto *server = new Server(0, 0);
        server->setPathProject(project.path());
        server->setProjectName("Proj");
        server->setPathMainQmlFile("/qml/Main.qml");
        server->setWatcher(&watcher);
        server->setLocalClientProgram(script);
        // Connected before the client is started so that no signal is missed. Using the server as
        // context ends the connections with it; log and watcher are declared before the server
        // pointer and so outlive the server.
        connect(server, &Server::connected, server,
                [server](const QString &udid) { server->sendProject(udid); });
        connect(server, &Server::logMessage, server,
                [&log](const QString &, const QString &line) { log << line; });
        server->startLocalClient();
        return server;
    };
    // Ends on either outcome, success or the missing type, so a wrong result does not have to run
    // into the 30 second limit. True therefore says only that the client got as far as loading;
    // callers check which line it was.
    auto loaded = [&] {
        return QTest::qWaitFor(
                [&] {
                    return !log.filter("MAIN loaded").isEmpty()
                            || !log.filter("is not a type").isEmpty();
                },
                30000);
    };

    QScopedPointer<Server> server;
    if (!before.isEmpty()) {
        server.reset(startServer());
        QVERIFY2(loaded(), qPrintable(log.join('\n')));
        // Shows that the project works while Helper.qml exists, so the later error can only come
        // from its removal.
        QVERIFY2(!log.filter("MAIN loaded").isEmpty(), qPrintable(log.join('\n')));
    }
    QVERIFY(QFile::remove(project.filePath("qml/Helper.qml")));
    // Without this the "MAIN loaded" line of the first run would satisfy the next wait at once.
    log.clear();
    if (before == "same server") {
        // Only the client process is restarted; the server object stays, along with whatever it
        // remembers of files already sent to this udid.
        server->stopLocalClient();
        QVERIFY(server->startLocalClient());
    } else {
        server.reset(startServer());
    }

    QVERIFY2(loaded(), qPrintable(log.join('\n')));
    QVERIFY2(log.filter("MAIN loaded").isEmpty(), qPrintable(log.join('\n')));
    const QStringList errors = log.filter("is not a type");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(project.filePath("qml/Main.qml")
                                     + ":4: <strong>Helper is "
                                       "not a type</strong>"),
             qPrintable(errors.first()));
    QVERIFY2(!errors.first().contains(clientHome.path()), qPrintable(errors.first()));

    QStringList cached;
    const QString cache = clientHome.filePath("data/ZentoLiveClient/Proj");
    // Hidden files are listed too, so anything left over in the cache shows up in the comparison,
    // not just a stale Helper.qml.
    QDirIterator it(cache, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        cached << QDir(cache).relativeFilePath(it.next());
    QCOMPARE(cached, QStringList {"qml/Main.qml"});
    server->stopLocalClient();
}

// Runs the tests under a QCoreApplication, so this program needs no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Server)
#include "tst_server.moc"
