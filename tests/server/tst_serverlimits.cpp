// What one socket can make the live server hold: a huge message is refused before it is read
// whole, a socket that never says "Connect" is closed, and a client that never reads what it is
// sent is dropped once it left too much unread; real clients are not affected.
#include <connection.h>
#include <fakeliveclient.h>
#include <filewatcher.h>
#include <server.h>

#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qpointer.h>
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

// A client that opens the endpoint and says "Connect" over a plain socket, then reads nothing:
// the socket's own buffer is kept tiny, so what the server sends stays with the server once
// the network's buffers are full.
class NeverReadingPeer
{
public:
    bool open(quint16 port, const QString &udid)
    {
        m_socket.setReadBufferSize(1024);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(5000))
            return false;
        m_socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                       "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                       "Sec-WebSocket-Version: 13\r\n\r\n");
        QByteArray answer;
        if (!QTest::qWaitFor([&] { return (answer += m_socket.read(512)).contains("\r\n\r\n"); }))
            return false;
        const QByteArray payload = LiveMessage::connect({"user", "Never reads", udid}, false);
        QByteArray frame;
        frame.append(char(0x81));
        // The shortest form of the length, as the protocol asks.
        if (payload.size() < 126)
            frame.append(char(0x80 | payload.size()));
        else
            frame.append(char(0x80 | 126))
                    .append(char(payload.size() >> 8))
                    .append(char(payload.size() & 0xff));
        frame.append(4, '\0'); // the mask: the payload goes as it is
        frame.append(payload);
        m_socket.write(frame);
        return answer.startsWith("HTTP/1.1 101");
    }

private:
    QTcpSocket m_socket;
};

// The lines the program logs while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        s_lines.append(text);
        s_previous(type, context, text);
    }
    static QStringList s_lines;
    static QtMessageHandler s_previous;
};
QStringList LogCapture::s_lines;
QtMessageHandler LogCapture::s_previous = nullptr;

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
    void peerThatNeverReadsIsDropped();
    void readingClientGetsAProjectLargerThanTheBound();

private:
    // A client that reads, as "u1", and a peer that never reads, as "lazy", both connected.
    bool connectReaderAndLazyPeer(FakeLiveClient *reader, NeverReadingPeer *lazy);

    QTemporaryDir *m_project = nullptr;
    Server *m_server = nullptr;
    FileWatcher *m_watcher = nullptr;
};

bool tst_ServerLimits::connectReaderAndLazyPeer(FakeLiveClient *reader, NeverReadingPeer *lazy)
{
    const quint16 port = quint16(m_server->liveServerPort());
    reader->setIdentity({"user", "Pad", "u1"});
    reader->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    return lazy->open(port, "lazy") && QTest::qWaitFor([this] {
               return m_server->connectionForUdid("u1") && m_server->connectionForUdid("lazy");
           });
}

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

// A 4 MB file saved again and again: the client that reads gets every save, while what the one
// that never reads leaves with the server stays within the bound until the server drops it,
// naming it, and goes on serving the other.
void tst_ServerLimits::peerThatNeverReadsIsDropped()
{
    const qint64 bound = 16 * 1024 * 1024;
    m_server->setMaxUnsentBytes(bound);
    m_server->acceptClient("lazy", "127.0.0.1");
    const QString path = m_project->filePath("assets/movie.bin");
    QVERIFY(QDir().mkpath(m_project->filePath("assets")));
    auto save = [&](int round) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray content(4 * 1024 * 1024, char('a' + round % 26));
        file.write(content);
        // Every save is newer than the one sent before, however coarse the file system's clock.
        return file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(round),
                                QFileDevice::FileModificationTime);
    };
    QVERIFY(save(0));

    LogCapture log;
    FakeLiveClient reader;
    NeverReadingPeer lazy;
    QVERIFY(connectReaderAndLazyPeer(&reader, &lazy));
    m_server->sendProject("u1");
    m_server->sendProject("lazy");
    QTRY_COMPARE(reader.completedBulkSends(), 1);

    const qint64 message
            = LiveMessage::sendDocument("assets/movie.bin", QByteArray(4 << 20, 'a')).size();
    qint64 mostHeld = 0;
    int rounds = 0;
    for (int round = 1; round <= 20 && m_server->connectionForUdid("lazy"); ++round, ++rounds) {
        QVERIFY(save(round));
        const QStringList saved {path};
        m_server->sendFiles("u1", saved);
        if (Connection *connection = m_server->connectionForUdid("lazy")) {
            m_server->sendFiles("lazy", saved);
            mostHeld = qMax(mostHeld, connection->unsentBytes());
        }
        // The reader takes each save before the next.
        QTRY_COMPARE(reader.documents().value("assets/movie.bin").at(0), char('a' + round % 26));
        QTest::qWait(50);
    }
    QTRY_VERIFY(!m_server->connectionForUdid("lazy"));
    QTRY_COMPARE(m_server->connections().size(), 1);
    QVERIFY2(mostHeld > bound / 2, qPrintable(QString::number(mostHeld)));
    // Within the bound, with at most the one message that found the peer over it.
    QVERIFY2(mostHeld <= bound + message, qPrintable(QString::number(mostHeld)));
    QVERIFY(rounds < 20);
    const QStringList dropped = log.lines().filter("Dropped the client with udid [lazy] from");
    QCOMPARE(dropped.size(), 1);
    QVERIFY2(dropped.constFirst().contains("127.0.0.1"), qPrintable(dropped.constFirst()));

    // The reader got every save and stays.
    QCOMPARE(reader.receivedMethods(LiveProtocol::SendDocumentMethod).size(), rounds + 2);
    QVERIFY(reader.isConnected());
    QVERIFY(m_server->connectionForUdid("u1"));
    QVERIFY(save(rounds + 1));
    m_server->sendFiles("u1", {path});
    QTRY_COMPARE(reader.receivedMethods(LiveProtocol::SendDocumentMethod).size(), rounds + 3);
}

// A project four times the bound: the client that reads gets all of it, byte for byte, and stays;
// the one that never reads is sent the same project, and what the server holds for it stays
// within the bound while it goes on serving the other.
void tst_ServerLimits::readingClientGetsAProjectLargerThanTheBound()
{
    const qint64 bound = 4 * 1024 * 1024;
    m_server->setMaxUnsentBytes(bound);
    m_server->acceptClient("lazy", "127.0.0.1");
    QVERIFY(QDir().mkpath(m_project->filePath("assets")));
    QMap<QString, QByteArray> assets;
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("assets/clip%1.bin").arg(i);
        QByteArray content(2 * 1024 * 1024, char('a' + i));
        content.replace(0, name.size(), name.toUtf8());
        QFile file(m_project->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
        assets.insert(name, content);
    }

    LogCapture log;
    FakeLiveClient reader;
    NeverReadingPeer lazy;
    QVERIFY(connectReaderAndLazyPeer(&reader, &lazy));
    m_server->sendProject("lazy");
    m_server->sendProject("u1");

    const QPointer<Connection> lazyConnection = m_server->connectionForUdid("lazy");
    const qint64 message = LiveMessage::sendDocument("assets/clip0.bin", assets.first()).size();
    qint64 mostHeld = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (lazyConnection && lazyConnection->socket())
                    mostHeld = qMax(mostHeld,
                                    lazyConnection->unsentBytes()
                                            + lazyConnection->socket()->bytesToWrite());
                return reader.completedBulkSends() == 1 || !reader.isConnected();
            }(),
            60000);
    for (auto it = assets.cbegin(); it != assets.cend(); ++it)
        QVERIFY2(reader.documents().value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(reader.documents().value("qml/Main.qml"), QByteArray("App {}"));
    QCOMPARE(reader.activeDocument(), QStringLiteral("/qml/Main.qml"));
    QVERIFY(reader.isConnected());
    QVERIFY(m_server->connectionForUdid("u1"));
    QVERIFY2(log.lines().filter("Dropped the client").isEmpty(),
             qPrintable(log.lines().filter("Dropped the client").join('\n')));

    // The project alone never puts the peer that does not read over its bound: it waits as the
    // files' names, read when the peer has taken what came before.
    QVERIFY(lazyConnection);
    QCOMPARE(m_server->connectionForUdid("lazy"), lazyConnection.data());
    QVERIFY2(mostHeld <= Connection::WriteWindowBytes + message,
             qPrintable(QString::number(mostHeld)));
    QVERIFY(lazyConnection->unsentBytes() < bound);
}

QTEST_GUILESS_MAIN(tst_ServerLimits)
#include "tst_serverlimits.moc"
