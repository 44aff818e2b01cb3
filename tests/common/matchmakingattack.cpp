#include "matchmakingattack.h"

#include "matchmakingprobe.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qurl.h>

#include <algorithm>

namespace {

qint64 statusField(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

std::unique_ptr<RawWebSocket> rawClient(quint16 port, RawWebSocket::Reading reading, int userId)
{
    auto socket = std::make_unique<RawWebSocket>(reading);
    if (!socket->connectTo(port) || !socket->handshake())
        return nullptr;
    socket->greet(QStringLiteral("attack-app"), userId);
    return socket;
}

} // namespace

QJsonObject createRequest(int maxPlayers, const QJsonObject &props, int playerTtl,
                          const QString &name)
{
    return {{QStringLiteral("op"), QStringLiteral("create")},
            {QStringLiteral("name"), name},
            {QStringLiteral("maxPlayers"), maxPlayers},
            {QStringLiteral("lobby"), QStringLiteral("LOBBY")},
            {QStringLiteral("props"), props},
            {QStringLiteral("lobbyProps"), QJsonArray {QStringLiteral("C0"), QStringLiteral("C1")}},
            {QStringLiteral("playerTtl"), playerTtl}};
}

QJsonObject op(const char *name, const QJsonObject &fields)
{
    QJsonObject message = fields;
    message.insert(QStringLiteral("op"), QLatin1String(name));
    return message;
}

MatchmakingServerProcess::~MatchmakingServerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool MatchmakingServerProcess::start(const QString &program, const QStringList &options,
                                     int descriptorLimit)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (descriptorLimit > 0) {
        // The shell lowers its limit and becomes the server.
        m_process.start(
                QStringLiteral("/bin/sh"),
                QStringList {
                        QStringLiteral("-c"),
                        QStringLiteral("ulimit -n %1 && exec \"$0\" \"$@\"").arg(descriptorLimit),
                        program}
                        + options);
    } else {
        m_process.start(program, options);
    }
    if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(5000))
        return false;
    m_url = QString::fromUtf8(m_process.readLine()).trimmed().section(QLatin1Char(' '), -1);
    return m_url.startsWith(QLatin1String("ws://"));
}

quint16 MatchmakingServerProcess::port() const
{
    return quint16(QUrl(m_url).port());
}

qint64 MatchmakingServerProcess::peakKilobytes() const
{
    return statusField(m_process.processId(), "VmHWM");
}

qint64 MatchmakingServerProcess::residentKilobytes() const
{
    return statusField(m_process.processId(), "VmRSS");
}

RawWebSocket::RawWebSocket(Reading reading, QObject *parent)
    : QObject(parent)
    , m_reading(reading)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, [this]() {
        if (m_upgraded && m_reading == Discards)
            m_socket.readAll();
    });
}

bool RawWebSocket::connectTo(quint16 port, int timeoutMs)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    QElapsedTimer clock;
    clock.start();
    while (m_socket.state() != QAbstractSocket::ConnectedState && clock.elapsed() < timeoutMs) {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return isOpen();
}

bool RawWebSocket::handshake(int timeoutMs)
{
    writeRaw("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer.contains("\r\n\r\n") && clock.elapsed() < timeoutMs && isOpen()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        answer += m_socket.read(1024 - answer.size());
    }
    m_upgraded = answer.startsWith("HTTP/1.1 101");
    if (m_upgraded && m_reading == NeverReads) {
        // Nothing more is taken from the network: what the server sends waits in its own
        // buffers once the few kernel buffers between are full.
        m_socket.setReadBufferSize(1024);
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    }
    return m_upgraded;
}

void RawWebSocket::greet(const QString &appKey, int userId)
{
    send({{QStringLiteral("op"), QStringLiteral("hello")},
          {QStringLiteral("appKey"), appKey},
          {QStringLiteral("appVersion"), QStringLiteral("1.0.0")},
          {QStringLiteral("region"), QStringLiteral("eu")},
          {QStringLiteral("name"), QStringLiteral("X")},
          {QStringLiteral("props"), QJsonObject {{QStringLiteral("oxgn"), userId}}}});
}

void RawWebSocket::send(const QJsonObject &message)
{
    sendText(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// One final text frame with a zero mask, so that the payload goes unchanged.
void RawWebSocket::sendText(const QByteArray &text)
{
    QByteArray frame;
    frame.append(char(0x81));
    const quint64 size = quint64(text.size());
    if (size < 126) {
        frame.append(char(0x80 | size));
    } else if (size < 65536) {
        frame.append(char(0x80 | 126)).append(char(size >> 8)).append(char(size & 0xff));
    } else {
        frame.append(char(0x80 | 127));
        for (int i = 7; i >= 0; --i)
            frame.append(char((size >> (8 * i)) & 0xff));
    }
    frame.append(4, '\0');
    frame.append(text);
    writeRaw(frame);
}

void RawWebSocket::writeRaw(const QByteArray &bytes)
{
    if (isOpen())
        m_socket.write(bytes);
}

HonestPair::HonestPair(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &HonestPair::ping);
}

HonestPair::~HonestPair() = default;

bool HonestPair::setUp(const QString &url, const QString &appKey)
{
    m_first = std::make_unique<MatchmakingProbe>();
    m_second = std::make_unique<MatchmakingProbe>();
    if (!m_first->greet(url, QStringLiteral("Honest 1"), 901, appKey)
        || !m_second->greet(url, QStringLiteral("Honest 2"), 902, appKey))
        return false;
    m_first->send({{QStringLiteral("op"), QStringLiteral("create")},
                   {QStringLiteral("name"), QStringLiteral("honest-room")},
                   {QStringLiteral("maxPlayers"), 2},
                   {QStringLiteral("lobby"), QStringLiteral("LOBBY")},
                   {QStringLiteral("props"), QJsonObject()},
                   {QStringLiteral("lobbyProps"), QJsonArray()},
                   {QStringLiteral("playerTtl"), 10000}});
    if (m_first->take(QStringLiteral("joined")).isEmpty())
        return false;
    m_second->send({{QStringLiteral("op"), QStringLiteral("join")},
                    {QStringLiteral("name"), QStringLiteral("honest-room")}});
    if (m_second->take(QStringLiteral("joined")).isEmpty())
        return false;
    m_first->clear();
    connect(m_second.get(), &MatchmakingProbe::received, this, [this](const QJsonObject &message) {
        if (message.value(QStringLiteral("op")) == QLatin1String("event")
            && message.value(QStringLiteral("code")).toInt() == 1)
            m_second->send({{QStringLiteral("op"), QStringLiteral("event")},
                            {QStringLiteral("code"), 2},
                            {QStringLiteral("data"), message.value(QStringLiteral("data"))}});
        m_second->clear();
    });
    connect(m_first.get(), &MatchmakingProbe::received, this, [this](const QJsonObject &message) {
        if (message.value(QStringLiteral("op")) == QLatin1String("event")
            && message.value(QStringLiteral("code")).toInt() == 2) {
            m_roundTrips.push_back(
                    (m_clock.nsecsElapsed() - message.value(QStringLiteral("data")).toDouble())
                    / 1e6);
            m_waiting = false;
        }
        m_first->clear();
    });
    m_clock.start();
    return true;
}

void HonestPair::start(int intervalMs)
{
    m_roundTrips.clear();
    m_missed = 0;
    m_waiting = false;
    m_timer.start(intervalMs);
}

void HonestPair::stop()
{
    m_timer.stop();
}

bool HonestPair::bothOpen() const
{
    return m_first && m_second && m_first->isOpen() && m_second->isOpen();
}

void HonestPair::ping()
{
    const qint64 now = m_clock.nsecsElapsed();
    // An answer that has not come in a second is missed.
    if (m_waiting && now - m_lastPing < 1000000000LL)
        return;
    if (m_waiting)
        ++m_missed;
    if (!bothOpen()) {
        ++m_missed;
        return;
    }
    m_waiting = true;
    m_lastPing = now;
    m_first->send({{QStringLiteral("op"), QStringLiteral("event")},
                   {QStringLiteral("code"), 1},
                   {QStringLiteral("data"), double(m_clock.nsecsElapsed())}});
}

MatchmakingAttack::MatchmakingAttack() = default;
MatchmakingAttack::~MatchmakingAttack() = default;

QStringList MatchmakingAttack::serverOptions(const QString &kind)
{
    QStringList options {QStringLiteral("--port"), QStringLiteral("0")};
    if (kind == QLatin1String("lobby")) {
        // Many rooms make the lists long; the quotas are opened for that.
        options << QStringLiteral("--keep-ms") << QStringLiteral("60000")
                << QStringLiteral("--max-rooms-per-connection") << QStringLiteral("1000")
                << QStringLiteral("--max-rooms-per-address") << QStringLiteral("1000")
                << QStringLiteral("--max-rooms-per-app") << QStringLiteral("1000");
    } else if (kind == QLatin1String("sockets")) {
        options << QStringLiteral("--greeting-timeout-ms") << QStringLiteral("500");
    }
    return options;
}

int MatchmakingAttack::descriptorLimit(const QString &kind)
{
    return kind == QLatin1String("sockets") ? 64 : 0;
}

bool MatchmakingAttack::setUp(const QString &kind, const MatchmakingServerProcess &server)
{
    m_kind = kind;
    const quint16 port = server.port();
    if (kind == QLatin1String("lobby")) {
        m_probe = std::make_unique<MatchmakingProbe>();
        if (!m_probe->greet(server.url(), QStringLiteral("B"), 1, QStringLiteral("attack-app")))
            return false;
        for (int i = 0; i < 300; ++i) {
            m_probe->send(createRequest(4, {{QStringLiteral("C0"), i}, {QStringLiteral("C1"), 1}},
                                        60000, QStringLiteral("kept-%1").arg(i)));
            m_probe->send(op("leave", {{QStringLiteral("suspend"), true}}));
        }
        for (int i = 0; i < 300; ++i) {
            if (m_probe->take(QStringLiteral("result")).isEmpty())
                return false;
        }
        for (int i = 0; i < 100; ++i) {
            auto member = rawClient(port, RawWebSocket::NeverReads, 100 + i);
            if (!member)
                return false;
            member->send(op("joinLobby",
                            {{QStringLiteral("lobby"), QStringLiteral("LOBBY")},
                             {QStringLiteral("type"), QStringLiteral("sql")}}));
            m_sockets.push_back(std::move(member));
        }
        m_sockets.push_back(rawClient(port, RawWebSocket::Discards, 2));
    } else if (kind == QLatin1String("slow")) {
        m_sockets.push_back(rawClient(port, RawWebSocket::Discards, 1));
        if (!m_sockets.back())
            return false;
        m_sockets.back()->send(createRequest(16, {}, 10000, QStringLiteral("slow")));
        for (int i = 0; i < 15; ++i) {
            m_sockets.push_back(rawClient(port, RawWebSocket::NeverReads, 2 + i));
            if (!m_sockets.back())
                return false;
            m_sockets.back()->send(op("join", {{QStringLiteral("name"), QStringLiteral("slow")}}));
        }
        runFor(300);
        m_event = op("event",
                     {{QStringLiteral("code"), 5},
                      {QStringLiteral("data"), QString(1000, QLatin1Char('e'))}});
    } else if (kind == QLatin1String("rooms") || kind == QLatin1String("props")) {
        m_sockets.push_back(rawClient(port, RawWebSocket::Discards, 1));
        if (kind == QLatin1String("props") && m_sockets.back())
            m_sockets.back()->send(createRequest(4, {}, 10000, QStringLiteral("props")));
    } else if (kind == QLatin1String("sockets")) {
        for (int i = 0; i < 230; ++i) {
            m_bare.push_back(std::make_unique<QTcpSocket>());
            m_bare.back()->connectToHost(QHostAddress::LocalHost, port);
        }
    } else {
        return false;
    }
    return std::all_of(m_sockets.begin(), m_sockets.end(),
                       [](const std::unique_ptr<RawWebSocket> &socket) { return bool(socket); });
}

void MatchmakingAttack::step()
{
    if (m_kind == QLatin1String("lobby")) {
        m_sockets.back()->send(
                createRequest(4, {{QStringLiteral("C1"), 1}}, 0, QStringLiteral("churn")));
        m_sockets.back()->send(op("leave"));
    } else if (m_kind == QLatin1String("slow")) {
        for (int i = 0; i < 16; ++i)
            m_sockets.front()->send(m_event);
    } else if (m_kind == QLatin1String("rooms")) {
        for (int i = 0; i < 10 && m_tick < 1000; ++i, ++m_tick) {
            m_sockets.front()->send(createRequest(4));
            m_sockets.front()->send(op("leave", {{QStringLiteral("suspend"), true}}));
        }
    } else if (m_kind == QLatin1String("sockets")) {
        // 150 stay bare, 60 stop in the handshake, 20 send header lines every 10 ms.
        if (++m_tick % 10)
            return;
        for (size_t i = 150; i < m_bare.size(); ++i) {
            QTcpSocket &socket = *m_bare[i];
            if (socket.state() != QAbstractSocket::ConnectedState)
                continue;
            if (!socket.property("started").toBool()) {
                socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
                socket.setProperty("started", true);
            } else if (i >= 210) {
                socket.write("X-Pad: 1\r\n");
            }
        }
    } else if (m_kind == QLatin1String("props") && m_tick < 300) {
        // 300 updates of 1,000 room keys and 300 player keys each.
        QJsonObject room;
        QJsonObject player;
        for (int k = 0; k < 1000; ++k)
            room.insert(QStringLiteral("k%1_%2").arg(m_tick).arg(k), k);
        for (int k = 0; k < 300; ++k)
            player.insert(QStringLiteral("p%1_%2").arg(m_tick).arg(k), k);
        m_sockets.front()->send(op("setRoomProps", {{QStringLiteral("props"), room}}));
        m_sockets.front()->send(op("setActor", {{QStringLiteral("props"), player}}));
        ++m_tick;
    }
}

double percentileOf(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

void runFor(int ms, const std::function<void()> &step)
{
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    if (step) {
        QObject::connect(&ticker, &QTimer::timeout, step);
        ticker.start(1);
    }
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
