// What one socket can make the live server hold: a huge message is refused before it is read
// whole, and a socket that never says "Connect" is closed; real clients are not affected.
#include <connection.h>
#include <fakeliveclient.h>
#include <filewatcher.h>
#include <server.h>

#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {

// VmRSS of this process in kB.
qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class tst_ServerLimits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hugeMessageBeforeConnectIsRefused();
    void largestRealMessagePasses();
    void socketWithoutConnectIsClosed();

private:
    QTemporaryDir *m_project = nullptr;
    Server *m_server = nullptr;
    FileWatcher *m_watcher = nullptr;
};

void tst_ServerLimits::init()
{
    m_project = new QTemporaryDir;
    QFile main(m_project->filePath("qml/Main.qml"));
    QVERIFY(QDir().mkpath(m_project->filePath("qml")));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("App {}");
    main.close();
    m_server = new Server(0, 0);
    m_server->setPathProject(m_project->path());
    m_server->setProjectName("Demo");
    m_server->setPathMainQmlFile("/qml/Main.qml");
    m_watcher = new FileWatcher;
    m_watcher->watch(m_project->path());
    m_server->setWatcher(m_watcher);
    m_server->acceptClient("u1", "127.0.0.1");
    QVERIFY(m_server->liveServerPort() > 0);
}

void tst_ServerLimits::cleanup()
{
    delete m_server;
    delete m_watcher;
    delete m_project;
}

// A socket opens the endpoint and, without "Connect", sends the header of a 700 MB text frame
// and then its payload as fast as the server takes it: the server closes it after the header
// instead of reading the payload into memory.
void tst_ServerLimits::hugeMessageBeforeConnectIsRefused()
{
    QTcpSocket attacker;
    attacker.connectToHost(QHostAddress::LocalHost, quint16(m_server->liveServerPort()));
    QVERIFY(attacker.waitForConnected(5000));
    attacker.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n");
    QByteArray answer;
    QTRY_VERIFY((answer += attacker.readAll()).contains("\r\n\r\n"));
    QVERIFY(answer.startsWith("HTTP/1.1 101"));
    QTRY_COMPARE(m_server->connections().size(), 1);
    const qint64 before = residentKilobytes();

    QByteArray header;
    header.append(char(0x81)).append(char(0x80 | 127));
    const quint64 length = 700ull << 20;
    for (int i = 7; i >= 0; --i)
        header.append(char((length >> (8 * i)) & 0xff));
    header.append(4, '\0'); // the mask: the payload goes as it is
    attacker.write(header);
    const QByteArray chunk(1 << 20, 'x');
    qint64 sent = 0;
    QElapsedTimer clock;
    clock.start();
    while (attacker.state() == QAbstractSocket::ConnectedState && sent < (128 << 20)
           && clock.elapsed() < 20000) {
        if (attacker.bytesToWrite() < (2 << 20)) {
            attacker.write(chunk);
            sent += chunk.size();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const qint64 grown = residentKilobytes() - before;
    QVERIFY2(attacker.state() != QAbstractSocket::ConnectedState,
             qPrintable(QStringLiteral("still open after %1 MB").arg(sent >> 20)));
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(grown)));
    QTRY_COMPARE(m_server->connections().size(), 0);
}

// A log line as long as a real client's longest still arrives.
void tst_ServerLimits::largestRealMessagePasses()
{
    FakeLiveClient client;
    client.setIdentity({"user", "Pad", "u1"});
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->liveServerPort())));
    QTRY_VERIFY(m_server->connectionForUdid("u1"));
    QSignalSpy lines(m_server, &Server::logMessage);
    // Every character of this text is escaped: '<' becomes "&lt;".
    client.sendLogLine(0, QString(600000, QLatin1Char('<')));
    QTRY_COMPARE(lines.count(), 1);
    QVERIFY(client.isConnected());
}

void tst_ServerLimits::socketWithoutConnectIsClosed()
{
    FakeLiveClient silent;
    silent.setSendConnectOnOpen(false);
    FakeLiveClient honest;
    honest.setIdentity({"user", "Pad", "u1"});
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->liveServerPort()));
    // The server's time-out starts after the opening: a second before it ends counted from
    // here, however long the connecting took on a loaded machine, the socket is still open.
    QElapsedTimer sinceOpening;
    sinceOpening.start();
    silent.open(url);
    honest.open(url);
    QTRY_VERIFY(silent.isConnected());
    QTRY_VERIFY(m_server->connectionForUdid("u1"));
    QTest::qWait(qMax<qint64>(0, Connection::ConnectTimeoutMs - 1000 - sinceOpening.elapsed()));
    QVERIFY(silent.isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(!silent.isConnected(), 4 * Connection::ConnectTimeoutMs);
    // The client that said "Connect" stays, past its own time-out too.
    QTest::qWait(500);
    QCOMPARE(m_server->connections().size(), 1);
    QVERIFY(honest.isConnected());
    QVERIFY(m_server->connectionForUdid("u1"));
}

QTEST_GUILESS_MAIN(tst_ServerLimits)
#include "tst_serverlimits.moc"
