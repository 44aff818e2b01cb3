#ifndef MATCHMAKINGATTACK_H
#define MATCHMAKINGATTACK_H

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtimer.h>
#include <QtNetwork/qtcpsocket.h>

#include <functional>
#include <memory>
#include <vector>

class MatchmakingProbe;

// Tools to attack the matchmaking server on 127.0.0.1 from tests and benchmarks, and to
// measure what honest players see meanwhile.

// The matchmaking server program in a process of its own, so that its memory can be read.
class MatchmakingServerProcess
{
public:
    ~MatchmakingServerProcess();
    // Starts the program with the options; with a descriptor limit above 0 it runs under that
    // limit.
    bool start(const QString &program, const QStringList &options, int descriptorLimit = 0);
    QString url() const { return m_url; }
    quint16 port() const;
    qint64 pid() const { return m_process.processId(); }
    // VmHWM and VmRSS of the server in kB, -1 when they cannot be read.
    qint64 peakKilobytes() const;
    qint64 residentKilobytes() const;

private:
    QProcess m_process;
    QString m_url;
};

// A WebSocket client written by hand on a TCP socket: it can stop half-way through the
// handshake, and after it either reads and throws away what it gets or reads nothing at all,
// so that the server's output to it piles up.
class RawWebSocket : public QObject
{
    Q_OBJECT
public:
    enum Reading { Discards, NeverReads };
    explicit RawWebSocket(Reading reading, QObject *parent = nullptr);

    bool connectTo(quint16 port, int timeoutMs = 5000);
    // Sends the upgrade request and waits for the server's answer.
    bool handshake(int timeoutMs = 5000);
    // The hello of the multiplayer component under an application key.
    void greet(const QString &appKey, int userId);
    void send(const QJsonObject &message);
    void sendText(const QByteArray &text);
    void writeRaw(const QByteArray &bytes);
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    Reading m_reading;
    bool m_upgraded = false;
};

// Two honest players of another application in a room of their own: the first sends a ping
// event every interval, the second answers it at once, and the first keeps the round trip.
class HonestPair : public QObject
{
    Q_OBJECT
public:
    explicit HonestPair(QObject *parent = nullptr);
    ~HonestPair() override;

    bool setUp(const QString &url, const QString &appKey = QStringLiteral("honest-app"));
    void start(int intervalMs = 20);
    void stop();
    // Round trips in ms, in the order measured.
    const std::vector<double> &roundTrips() const { return m_roundTrips; }
    // Pings without an answer when the next one was due, and lost connections.
    int missed() const { return m_missed; }
    bool bothOpen() const;

private:
    void ping();

    std::unique_ptr<MatchmakingProbe> m_first;
    std::unique_ptr<MatchmakingProbe> m_second;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::vector<double> m_roundTrips;
    bool m_waiting = false;
    qint64 m_lastPing = 0;
    int m_missed = 0;
};

// The attacks on the server, by name: "lobby" (300 rooms kept, 100 lobby members that never
// read, rooms made and left without pause), "slow" (one sender and 15 room members that never
// read), "rooms" (one connection makes rooms and leaves them suspended, a thousand times),
// "sockets" (230 bare connections, handshakes never finished and header lines that never end,
// against a server with 64 descriptors), "props" (room and player properties merged without
// end). Each is set up first, then `step` is called every millisecond.
class MatchmakingAttack
{
public:
    MatchmakingAttack();
    ~MatchmakingAttack();
    // The options the attacked server starts with (some attacks need room to work in).
    static QStringList serverOptions(const QString &kind);
    static int descriptorLimit(const QString &kind);
    bool setUp(const QString &kind, const MatchmakingServerProcess &server);
    void step();

private:
    QString m_kind;
    std::vector<std::unique_ptr<RawWebSocket>> m_sockets;
    std::vector<std::unique_ptr<QTcpSocket>> m_bare;
    std::unique_ptr<MatchmakingProbe> m_probe;
    QJsonObject m_event;
    long m_tick = 0;
};

// Requests of the server's protocol: "create" with the component's lobby-listed "C0" and "C1",
// and any request by its kind.
QJsonObject createRequest(int maxPlayers, const QJsonObject &props = {}, int playerTtl = 10000,
                          const QString &name = QString());
QJsonObject op(const char *name, const QJsonObject &fields = {});

// The value at a fraction (0.5 the median) of the sorted values; -1 when there are none.
double percentileOf(std::vector<double> values, double fraction);

// Runs the event loop for the time, calling `step` every millisecond.
void runFor(int ms, const std::function<void()> &step = {});

#endif // MATCHMAKINGATTACK_H
