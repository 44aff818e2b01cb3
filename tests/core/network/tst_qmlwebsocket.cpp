/*
 * Tests the QML WebSocket element against servers on the loopback address, all in one process and
 * one event loop. Before each test, init() sets up a fresh engine, SDK application and echo
 * server. create() then builds the element from a snippet of QML, and the test drives it through
 * its C++ interface. Connections, replies and closes arrive through the event loop, so the tests
 * wait for them with QTRY macros, a signal spy or qWait(). SilentPeer stands in for the echo
 * server where the peer has to open a connection and then leave pings unanswered.
 */
#include "orvixwebsocket.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qregularexpression.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWebSockets/qwebsocket.h>
#include <QtWebSockets/qwebsocketserver.h>

#include <memory>

// Completes the opening handshake of every connection and then reads and ignores all frames,
// pings included.
class SilentPeer : public QTcpServer
{
public:
    SilentPeer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray data = socket->readAll();
                const QRegularExpressionMatch key
                        = QRegularExpression("Sec-WebSocket-Key: *([^\\r\\n]+)")
                                  .match(QString::fromLatin1(data));
                // Frames that follow the handshake end up here too; they carry no key line, so
                // they are dropped without an answer. Nothing is buffered between reads, so the
                // key line has to arrive whole in one of them.
                if (!key.hasMatch())
                    return;
                // The WebSocket protocol derives the accept value from the key text as sent, not
                // base64-decoded, with this fixed GUID appended. A client gives up the connection
                // if the value does not match its key.
                const QByteArray accept
                        = QCryptographicHash::hash(key.captured(1).toLatin1()
                                                           + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                   QCryptographicHash::Sha1)
                                  .toBase64();
                socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                              "Connection: Upgrade\r\nSec-WebSocket-Accept: "
                              + accept + "\r\n\r\n");
            });
        });
    }
};

class tst_QmlWebSocket : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openSendReceiveCloseReopen();
    void inactiveDoesNotConnect();
    void silentPeerIsDropped();
    void answeringPeerIsKept();
    void sendWhileNotOpen();

private:
    QQmlWebSocket *create(const QString &properties);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_application;
    std::unique_ptr<QWebSocketServer> m_server;
    // The server's ends of the connections, in order of arrival. They are children of m_server and
    // die with it, and closed ones stay listed, so the size counts every connection since init().
    QList<QWebSocket *> m_peers;
};

void tst_QmlWebSocket::init()
{
    m_engine.reset(new QQmlEngine);
    m_application.reset(initializeSdkEngine(m_engine.get()));
    m_server.reset(new QWebSocketServer("test", QWebSocketServer::NonSecureMode));
    // No port is given, so the system picks a free one; the tests read it back with serverPort().
    QVERIFY(m_server->listen(QHostAddress::LocalHost));
    m_peers.clear();
    connect(m_server.get(), &QWebSocketServer::newConnection, this, [this] {
        QWebSocket *peer = m_server->nextPendingConnection();
        m_peers.append(peer);
        // Echoes every text message back in capitals.
        connect(peer, &QWebSocket::textMessageReceived, peer,
                [peer](const QString &text) { peer->sendTextMessage(text.toUpper()); });
    });
}

void tst_QmlWebSocket::cleanup()
{
    // The engine goes before the application object that was set up for it. Left to the member
    // destructors the order would be the reverse, as m_application is declared after m_engine.
    m_server.reset();
    m_engine.reset();
    m_application.reset();
}

// Returns a new element that the caller owns, or null after printing the component's errors. The
// properties are pasted in as QML source, so several of them need semicolons between them.
QQmlWebSocket *tst_QmlWebSocket::create(const QString &properties)
{
    QQmlComponent component(m_engine.get());
    component.setData(("import Zento 3.0\nWebSocket { " + properties + " }").toUtf8(), QUrl());
    auto *socket = qobject_cast<QQmlWebSocket *>(component.create());
    if (!socket)
        qWarning() << component.errors();
    return socket;
}

void tst_QmlWebSocket::openSendReceiveCloseReopen()
{
    std::unique_ptr<QQmlWebSocket> socket(
            create(QStringLiteral("active: true; url: \"ws://127.0.0.1:%1\"")
                           .arg(m_server->serverPort())));
    QVERIFY(socket);
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Open);
    QVERIFY(socket->errorString().isEmpty());
    QSignalSpy received(socket.get(), &QQmlWebSocket::textMessageReceived);
    QVERIFY(socket->sendTextMessage("hello") > 0);
    QVERIFY(received.wait(5000));
    // The capitals show that the text went through the server and back.
    QCOMPARE(received.first().first().toString(), QStringLiteral("HELLO"));

    socket->setActive(false);
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Closed);
    // 1000 is the protocol's code for a normal closure.
    QCOMPARE(socket->closeCode(), 1000);
    socket->setActive(true);
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Open);
    // One peer for the first connection and one for the reopened one.
    QCOMPARE(m_peers.size(), 2);
}

void tst_QmlWebSocket::inactiveDoesNotConnect()
{
    std::unique_ptr<QQmlWebSocket> socket(
            create(QStringLiteral("url: \"ws://127.0.0.1:%1\"").arg(m_server->serverPort())));
    QVERIFY(socket);
    // A new address while inactive is stored only.
    socket->setUrl(QUrl(QStringLiteral("ws://127.0.0.1:%1/other").arg(m_server->serverPort())));
    // A connection that must not happen gives no signal to wait for, so the event loop gets 200 ms
    // in which a wrong one could show up.
    QTest::qWait(200);
    QCOMPARE(socket->status(), QQmlWebSocket::Closed);
    QVERIFY(m_peers.isEmpty());
    QVERIFY(!m_server->hasPendingConnections());
    socket->setActive(true);
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Open);
}

void tst_QmlWebSocket::silentPeerIsDropped()
{
    SilentPeer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    std::unique_ptr<QQmlWebSocket> socket(
            create(QStringLiteral("active: true; timeoutMs: 300; url: \"ws://127.0.0.1:%1\"")
                           .arg(peer.serverPort())));
    QVERIFY(socket);
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Open);
    // Has to be announced before the message is logged. The test also fails if the message never
    // comes, so this checks the reason for the drop as well.
    QTest::ignoreMessage(QtWarningMsg, "WebSocket: Timeout of 300 ms reached. Disconnecting.");
    QTRY_VERIFY_WITH_TIMEOUT(!socket->isActive(), 20000);
    QVERIFY(socket->status() != QQmlWebSocket::Open);
}

void tst_QmlWebSocket::answeringPeerIsKept()
{
    std::unique_ptr<QQmlWebSocket> socket(
            create(QStringLiteral("active: true; timeoutMs: 100; url: \"ws://127.0.0.1:%1\"")
                           .arg(m_server->serverPort())));
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Open);
    // Five times the timeout of 100 ms. The server's QWebSocket answers pings by itself, which
    // keeps the connection alive.
    QTest::qWait(500);
    QVERIFY(socket->isActive());
    QCOMPARE(socket->status(), QQmlWebSocket::Open);

    // A quick close and reopen is not dropped by the pong deadline of the old connection.
    socket->setActive(false);
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Closed);
    socket->setActive(true);
    QTRY_COMPARE(socket->status(), QQmlWebSocket::Open);
    // Three timeouts long, so a deadline left over from the first connection would fire within it.
    QTest::qWait(300);
    QVERIFY(socket->isActive());
}

void tst_QmlWebSocket::sendWhileNotOpen()
{
    std::unique_ptr<QQmlWebSocket> socket(create(QString()));
    // Without properties the element is neither active nor connected. The refused send reports 0
    // and also moves the status to Error.
    QCOMPARE(socket->sendTextMessage("x"), 0);
    QCOMPARE(socket->status(), QQmlWebSocket::Error);
    QCOMPARE(socket->errorString(),
             QStringLiteral("Messages can only be sent when the socket is open."));
}

QTEST_MAIN(tst_QmlWebSocket)
#include "tst_qmlwebsocket.moc"
