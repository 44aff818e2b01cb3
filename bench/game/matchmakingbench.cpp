// The matchmaking server under a game's load: 100 simulated players in 25 rooms of four, each
// sending 20 events a second to his room for 10 s through zento-matchmaking-server on
// 127.0.0.1, the server in a process of its own. Every event carries its send time; its
// latency is measured where the other players receive it (send, server relay, receive).
// Goal: p99 below 20 ms on loopback. Printed: p50/p99/max latency, events sent and delivered,
// and the server process's CPU use over the run.
//
//   matchmakingbench [seconds]      (default 10)
#include "matchmakingprobe.h"
#include "procfigures.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtimer.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const int Players = 100;
const int RoomSize = 4;
const int EventsPerSecond = 20;

// User and system CPU seconds of a process so far, from /proc.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name in parentheses; utime and stime are the 14th and 15th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double percentile(std::vector<double> &sorted, double fraction)
{
    if (sorted.empty())
        return -1;
    const size_t index = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    return sorted[index];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationDirPath()
                         + QStringLiteral("/../../tools/matchmaking/zento-matchmaking-server"),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--max-rooms"),
                  QStringLiteral("100")});
    if (!server.waitForStarted(5000) || !server.waitForReadyRead(5000)) {
        std::fprintf(stderr, "the matchmaking server did not start\n");
        return 1;
    }
    const QString url
            = QString::fromUtf8(server.readLine()).trimmed().section(QLatin1Char(' '), -1);

    QElapsedTimer clock;
    clock.start();
    std::vector<double> latencies;
    latencies.reserve(size_t(Players) * EventsPerSecond * (RoomSize - 1) * seconds);
    bool measuring = false;
    std::vector<std::unique_ptr<MatchmakingProbe>> players;
    for (int i = 0; i < Players; ++i) {
        auto player = std::make_unique<MatchmakingProbe>();
        if (!player->greet(url, QStringLiteral("P%1").arg(i), i + 1, QStringLiteral("bench-app"))) {
            std::fprintf(stderr, "player %d could not connect\n", i);
            return 1;
        }
        QObject::connect(player.get(), &MatchmakingProbe::received, player.get(),
                         [&](const QJsonObject &message) {
                             if (!measuring
                                 || message.value(QStringLiteral("op")) != QLatin1String("event"))
                                 return;
                             const double sent = message.value(QStringLiteral("data")).toDouble();
                             latencies.push_back((clock.nsecsElapsed() - sent) / 1e6);
                         });
        players.push_back(std::move(player));
    }
    for (int i = 0; i < Players; ++i) {
        MatchmakingProbe &player = *players[size_t(i)];
        const QString room = QStringLiteral("bench-%1").arg(i / RoomSize);
        if (i % RoomSize == 0) {
            player.send({{QStringLiteral("op"), QStringLiteral("create")},
                         {QStringLiteral("name"), room},
                         {QStringLiteral("maxPlayers"), RoomSize},
                         {QStringLiteral("lobby"), QStringLiteral("LOBBY")},
                         {QStringLiteral("props"), QJsonObject()},
                         {QStringLiteral("lobbyProps"), QJsonArray()},
                         {QStringLiteral("playerTtl"), 10000}});
        } else {
            player.send({{QStringLiteral("op"), QStringLiteral("join")},
                         {QStringLiteral("name"), room}});
        }
        if (player.take(QStringLiteral("joined")).isEmpty()) {
            std::fprintf(stderr, "player %d did not get into room %s\n", i, qPrintable(room));
            return 1;
        }
    }
    for (auto &player : players)
        player->clear();

    // Each player sends every 50 ms, the players spread evenly over the period.
    const qint64 periodNs = 1000000000LL / EventsPerSecond;
    std::vector<qint64> due(Players);
    const qint64 start = clock.nsecsElapsed();
    for (int i = 0; i < Players; ++i)
        due[size_t(i)] = start + periodNs * i / Players;
    const qint64 end = start + qint64(seconds) * 1000000000LL;
    long sent = 0;
    const double cpuBefore = processCpuSeconds(server.processId());
    measuring = true;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&]() {
        const qint64 now = clock.nsecsElapsed();
        for (int i = 0; i < Players; ++i) {
            if (due[size_t(i)] > now || now >= end)
                continue;
            const qint64 stamp = clock.nsecsElapsed();
            players[size_t(i)]->send({{QStringLiteral("op"), QStringLiteral("event")},
                                      {QStringLiteral("code"), 1},
                                      {QStringLiteral("data"), double(stamp)}});
            ++sent;
            due[size_t(i)] += periodNs;
        }
        for (auto &player : players)
            player->clear();
    });
    tick.start();
    while (clock.nsecsElapsed() < end + 500000000LL)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    tick.stop();
    measuring = false;
    const double cpuSeconds = processCpuSeconds(server.processId()) - cpuBefore;
    const double wallSeconds = (clock.nsecsElapsed() - start) / 1e9;

    std::sort(latencies.begin(), latencies.end());
    const double p50 = percentile(latencies, 0.50);
    const double p99 = percentile(latencies, 0.99);
    const long expected = sent * (RoomSize - 1);
    std::printf("matchmaking server: %d players in %d rooms, %d events/s each for %d s on "
                "loopback (load average %s)\n",
                Players, Players / RoomSize, EventsPerSecond, seconds, loadAverage().constData());
    std::printf("  events sent:              %8ld\n", sent);
    std::printf("  deliveries received:      %8zu   (of %ld expected)\n", latencies.size(),
                expected);
    std::printf("  latency p50:              %8.2f ms\n", p50);
    std::printf("  latency p99:              %8.2f ms   (goal < 20 ms: %s)\n", p99,
                p99 >= 0 && p99 < 20 ? "met" : "MISSED");
    std::printf("  latency max:              %8.2f ms\n",
                latencies.empty() ? -1.0 : latencies.back());
    std::printf("  server CPU:               %8.1f %% of one core (%.2f s in %.1f s)\n",
                100.0 * cpuSeconds / wallSeconds, cpuSeconds, wallSeconds);

    players.clear();
    server.terminate();
    server.waitForFinished(3000);
    return latencies.size() == size_t(expected) ? 0 : 1;
}
