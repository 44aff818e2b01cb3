/*
 * Connects a fake live server and a fake live client over the loopback address and checks what
 * each side recorded of the other. The traffic is asynchronous: the QTRY macros keep the event
 * loop running until a condition holds or the wait times out. Each test therefore waits for the
 * last thing it expects and then compares the rest directly.
 */
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "fakeliveclient.h"
#include "fakeliveserver.h"

using namespace LiveProtocol;

// The two test peers against each other: what one scripts, the other records.
class tst_LivePeers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sessionOnConnect();
    void clientMessagesAreRecorded();
    void disconnectRequest();
};

void tst_LivePeers::sessionOnConnect()
{
    FakeLiveServer server;
    QVERIFY(server.listen());
    QCOMPARE(server.url().host(), QStringLiteral("127.0.0.1"));
    FakeLiveServer::Project project;
    project.name = QStringLiteral("Proj");
    project.mainFile = QStringLiteral("qml/Main.qml");
    project.files = {{QStringLiteral("qml/Main.qml"), "import QtQuick 2.0"},
                     {QStringLiteral("img/a.png"), QByteArray("\\x89PNG\\0\\xff", 7)}};
    project.autoClear = true;
    // Set before the client opens its connection, because the server sends the project on connect.
    server.setProjectOnConnect(project);

    FakeLiveClient client;
    client.setIdentity(
            {QStringLiteral("test"), QStringLiteral("Live Client"), QStringLiteral("99")});
    client.open(server.url());
    // The end of the bulk send is the last message of the session, so once one is counted, the
    // name, files and switches checked below have all arrived.
    QTRY_COMPARE(client.completedBulkSends(), 1);

    QCOMPARE(client.projectName(), QStringLiteral("Proj"));
    QCOMPARE(client.projectMainFile(), QStringLiteral("qml/Main.qml"));
    QCOMPARE(client.activeDocument(), QStringLiteral("qml/Main.qml"));
    QCOMPARE(client.documents().value(QStringLiteral("img/a.png")),
             QByteArray("\\x89PNG\\0\\xff", 7));
    QCOMPARE(client.documents().size(), 2);

    // The order the client relies on: project name before its files, bulk around everything.
    const QList<LiveMessage> messages = client.received();
    QVERIFY(messages.constFirst().isMethod(BeginBulkSendMethod));
    QVERIFY(messages.at(1).isMethod(SetProjectNameMethod));
    QVERIFY(messages.constLast().isMethod(EndBulkSendMethod));
    // The main file is activated when the files are there but before the bulk send closes.
    QVERIFY(messages.at(messages.size() - 2).isMethod(ActivateDocumentMethod));
    QCOMPARE(client.receivedMethods(EnableAutoClearMethod).constFirst().text(EnableAutoClearKey),
             QStringLiteral("true"));
    for (const LiveMessage &message : messages) {
        QCOMPARE(message.role(), QStringLiteral("LiveServer"));
        QCOMPARE(message.integer(ProtocolVersionKey), 10);
    }

    const LiveMessage connect = server.received().constFirst();
    QCOMPARE(connect.kind(), LiveMessage::Connect);
    QCOMPARE(connect.text(UdidKey), QStringLiteral("99"));
}

void tst_LivePeers::clientMessagesAreRecorded()
{
    FakeLiveServer server;
    QVERIFY(server.listen());
    FakeLiveClient client;
    client.open(server.url());
    // Waiting here makes Connect entry 0 of the server's record, so the keep-alive can be looked
    // up as entry 1.
    QTRY_COMPARE(server.receivedCount(LiveMessage::Connect), 1);

    client.sendKeepAlive();
    client.sendSwitch(WindowOnTopMethod, WindowOnTopKey, true);
    client.sendLogLine(2, QStringLiteral("x<y"), QStringLiteral("file:P/qml/Main.qml"), 4, 2);
    client.sendClearLog();
    // Five messages: Connect, keep-alive, switch, log line and clear log.
    QTRY_COMPARE(server.received().size(), 5);

    QCOMPARE(server.receivedFrames().at(1), QStringLiteral("{\"type\":\"Keep-Alive\"}"));
    QVERIFY(server.receivedMethods(WindowOnTopMethod).constFirst().boolean(WindowOnTopKey));
    const LiveMessage line = server.receivedMethods(QmlLogMethod).constFirst();
    // The client escapes the text when it sends, and reading does not undo this.
    QCOMPARE(line.text(LogMsgKey), QStringLiteral("x&lt;y"));
    QCOMPARE(line.integer(LogLineKey), 4);
    QCOMPARE(server.receivedMethods(ClearLogMethod).size(), 1);
}

void tst_LivePeers::disconnectRequest()
{
    FakeLiveServer server;
    QVERIFY(server.listen());
    FakeLiveClient client;
    // The spy must exist before the connection is opened, or it could miss the signal.
    QSignalSpy disconnected(&client, &FakeLiveClient::disconnected);
    client.open(server.url());
    QTRY_COMPARE(server.clientCount(), 1);
    server.requestDisconnect();
    QTRY_COMPARE(disconnected.count(), 1);
    // The server may learn of the close later than the client does, so its record is awaited as
    // well; after that the client count needs no waiting.
    QTRY_COMPARE(server.closeCodes(), QList<int> {1000});
    QCOMPARE(server.clientCount(), 0);
}

QTEST_GUILESS_MAIN(tst_LivePeers)
#include "tst_livepeers.moc"
