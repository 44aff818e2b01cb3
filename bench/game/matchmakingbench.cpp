// The matchmaking server under a game's load: 100 simulated players in 25 rooms of four, each
// sending 20 events a second to his room for 10 s through zento-matchmaking-server on
// 127.0.0.1, the server in a process of its own. Every event carries its send time; its
// latency is measured where the other players receive it (send, server relay, receive). The
// players run on five threads of five rooms each, so that their own work delays the figures
// little. Goal: p99 below 20 ms on loopback. Printed: p50/p99/max latency, events sent and
// delivered, and the CPU use of the server process and of the players' process over the run.
// The figures depend on the machine's load: the load average is printed with them.
//
// Then two attacks, each on a fresh server: fifteen room members that never read while one
// player sends them events without pause ("slow readers"), and a lobby of 100 members that
// never read while rooms are made and left without pause beside 300 kept ones ("lobby
// churn"). Two honest players of another application ping each other meanwhile. Printed: the
// server's peak memory (VmHWM) and its growth over the run (goal: at most 64 MB, the bound the
// server's output cap and coalesced lobby lists give), and the honest round trips' p50 and p99
// (goal: p99 under 20 ms).
//
//   matchmakingbench [seconds]      (default 10)
#include "matchmakingattack.h"
#include "matchmakingprobe.h"
#include "procfigures.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qprocess.h>
#include <QtCore/qthread.h>
#include <QtCore/qtimer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const int Players = 100;
const int RoomSize = 4;
const int EventsPerSecond = 20;
const int Threads = 5;
const qint64 PeriodNs = 1000000000LL / EventsPerSecond;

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

double percentile(const std::vector<double> &sorted, double fraction)
{
    if (sorted.empty())
        return -1;
    const size_t index = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    return sorted[index];
}

} // namespace

// The players of some whole rooms, living on one thread.
class PlayerGroup : public QObject
{
    Q_OBJECT
public:
    PlayerGroup(const QString &url, int first, int count, const QElapsedTimer &clock)
        : m_url(url)
        , m_first(first)
        , m_count(count)
        , m_clock(clock)
        , m_tick(this)
    {
    }

    std::vector<double> latencies;
    long sent = 0;
    std::atomic<int> stage {0}; // 1 ready, 2 done, -1 failed

public slots:
    void setUp()
    {
        for (int i = m_first; i < m_first + m_count; ++i) {
            auto player = std::make_unique<MatchmakingProbe>();
            if (!player->greet(m_url, QStringLiteral("P%1").arg(i), i + 1,
                               QStringLiteral("bench-app"))) {
                stage = -1;
                return;
            }
            const QString room = QStringLiteral("bench-%1").arg(i / RoomSize);
            if (i % RoomSize == 0) {
                player->send({{QStringLiteral("op"), QStringLiteral("create")},
                              {QStringLiteral("name"), room},
                              {QStringLiteral("maxPlayers"), RoomSize},
                              {QStringLiteral("lobby"), QStringLiteral("LOBBY")},
                              {QStringLiteral("props"), QJsonObject()},
                              {QStringLiteral("lobbyProps"), QJsonArray()},
                              {QStringLiteral("playerTtl"), 10000}});
            } else {
                player->send({{QStringLiteral("op"), QStringLiteral("join")},
                              {QStringLiteral("name"), room}});
            }
            if (player->take(QStringLiteral("joined")).isEmpty()) {
                stage = -1;
                return;
            }
            connect(player.get(), &MatchmakingProbe::received, this,
                    [this](const QJsonObject &message) {
                        if (!m_measuring
                            || message.value(QStringLiteral("op")) != QLatin1String("event"))
                            return;
                        const double sentAt = message.value(QStringLiteral("data")).toDouble();
                        latencies.push_back((m_clock.nsecsElapsed() - sentAt) / 1e6);
                    });
            m_players.push_back(std::move(player));
        }
        for (auto &player : m_players)
            player->clear();
        stage = 1;
    }

    // Each player sends every period from `start` on, the players spread over the period.
    void run(qint64 start, qint64 end)
    {
        for (int i = 0; i < m_count; ++i)
            m_due.push_back(start + PeriodNs * (m_first + i) / Players);
        m_end = end;
        m_measuring = true;
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        connect(&m_tick, &QTimer::timeout, this, &PlayerGroup::tick);
        m_tick.start();
    }

    void tearDown()
    {
        m_tick.stop();
        m_players.clear();
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        for (int i = 0; i < m_count; ++i) {
            if (m_due[size_t(i)] > now || now >= m_end)
                continue;
            m_players[size_t(i)]->send({{QStringLiteral("op"), QStringLiteral("event")},
                                        {QStringLiteral("code"), 1},
                                        {QStringLiteral("data"), double(m_clock.nsecsElapsed())}});
            ++sent;
            m_due[size_t(i)] += PeriodNs;
        }
        for (auto &player : m_players)
            player->clear();
        // The last deliveries have half a second to arrive.
        if (now >= m_end + 500000000LL) {
            m_tick.stop();
            m_measuring = false;
            stage = 2;
        }
    }

    QString m_url;
    int m_first;
    int m_count;
    const QElapsedTimer &m_clock;
    std::vector<std::unique_ptr<MatchmakingProbe>> m_players;
    std::vector<qint64> m_due;
    qint64 m_end = 0;
    bool m_measuring = false;
    QTimer m_tick;
};

namespace {

bool waitForStage(const std::vector<std::unique_ptr<PlayerGroup>> &groups, int stage, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        int reached = 0;
        for (const auto &group : groups) {
            if (group->stage == -1)
                return false;
            reached += group->stage >= stage ? 1 : 0;
        }
        if (reached == int(groups.size()))
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

// One attack on a server of its own, with the honest pair beside it; false when it could not
// be run.
bool attackRun(const char *title, const QString &kind, int seconds)
{
    MatchmakingServerProcess server;
    HonestPair pair;
    MatchmakingAttack attack;
    if (!server.start(QCoreApplication::applicationDirPath()
                              + QStringLiteral("/../../tools/matchmaking/zento-matchmaking-server"),
                      MatchmakingAttack::serverOptions(kind),
                      MatchmakingAttack::descriptorLimit(kind))
        || !pair.setUp(server.url()) || !attack.setUp(kind, server)) {
        std::fprintf(stderr, "the %s run could not be set up\n", title);
        return false;
    }
    runFor(200);
    const qint64 before = server.residentKilobytes();
    pair.start();
    runFor(seconds * 1000, [&attack]() { attack.step(); });
    pair.stop();
    const qint64 peak = server.peakKilobytes();
    const double p99 = percentileOf(pair.roundTrips(), 0.99);
    const qint64 grown = peak - before;
    std::printf("%s for %d s (load average %s)\n", title, seconds, loadAverage().constData());
    std::printf("  server peak memory:       %8.1f MB   (+%.1f MB over the run; goal at most "
                "+64 MB: %s)\n",
                peak / 1024.0, grown / 1024.0, grown <= 64 * 1024 ? "met" : "MISSED");
    std::printf("  honest round trips:       %8zu   (%d missed)\n", pair.roundTrips().size(),
                pair.missed());
    std::printf("  honest p50:               %8.2f ms\n", percentileOf(pair.roundTrips(), 0.5));
    std::printf("  honest p99:               %8.2f ms   (goal < 20 ms: %s)\n", p99,
                p99 >= 0 && p99 < 20 ? "met" : "MISSED");
    return true;
}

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
    const int perThread = Players / Threads;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::unique_ptr<PlayerGroup>> groups;
    for (int t = 0; t < Threads; ++t) {
        groups.push_back(std::make_unique<PlayerGroup>(url, t * perThread, perThread, clock));
        threads.push_back(std::make_unique<QThread>());
        groups.back()->moveToThread(threads.back().get());
        threads.back()->start();
        QMetaObject::invokeMethod(groups.back().get(), "setUp", Qt::QueuedConnection);
    }
    const auto stopThreads = [&]() {
        for (size_t t = 0; t < groups.size(); ++t) {
            QMetaObject::invokeMethod(groups[t].get(), "tearDown", Qt::BlockingQueuedConnection);
            threads[t]->quit();
            threads[t]->wait();
        }
        server.terminate();
        server.waitForFinished(3000);
    };
    if (!waitForStage(groups, 1, 30000)) {
        std::fprintf(stderr, "the players could not get into their rooms\n");
        stopThreads();
        return 1;
    }

    const qint64 start = clock.nsecsElapsed() + 100000000LL;
    const qint64 end = start + qint64(seconds) * 1000000000LL;
    const double cpuBefore = processCpuSeconds(server.processId());
    const double playersCpuBefore = processCpuSeconds(QCoreApplication::applicationPid());
    for (auto &group : groups)
        QMetaObject::invokeMethod(group.get(), "run", Qt::QueuedConnection, Q_ARG(qint64, start),
                                  Q_ARG(qint64, end));
    const bool finished = waitForStage(groups, 2, (seconds + 30) * 1000);
    const double cpuSeconds = processCpuSeconds(server.processId()) - cpuBefore;
    const double playersCpuSeconds
            = processCpuSeconds(QCoreApplication::applicationPid()) - playersCpuBefore;
    const double wallSeconds = (clock.nsecsElapsed() - start) / 1e9;
    stopThreads();
    if (!finished) {
        std::fprintf(stderr, "the run did not finish\n");
        return 1;
    }

    std::vector<double> latencies;
    long sent = 0;
    for (const auto &group : groups) {
        latencies.insert(latencies.end(), group->latencies.begin(), group->latencies.end());
        sent += group->sent;
    }
    std::sort(latencies.begin(), latencies.end());
    const double p99 = percentile(latencies, 0.99);
    const long expected = sent * (RoomSize - 1);
    std::printf("matchmaking server: %d players in %d rooms, %d events/s each for %d s on "
                "loopback (load average %s)\n",
                Players, Players / RoomSize, EventsPerSecond, seconds, loadAverage().constData());
    std::printf("  events sent:              %8ld\n", sent);
    std::printf("  deliveries received:      %8zu   (of %ld expected)\n", latencies.size(),
                expected);
    std::printf("  latency p50:              %8.2f ms\n", percentile(latencies, 0.50));
    std::printf("  latency p99:              %8.2f ms   (goal < 20 ms: %s)\n", p99,
                p99 >= 0 && p99 < 20 ? "met" : "MISSED");
    std::printf("  latency max:              %8.2f ms\n",
                latencies.empty() ? -1.0 : latencies.back());
    std::printf("  server CPU:               %8.1f %% of one core (%.2f s in %.1f s)\n",
                100.0 * cpuSeconds / wallSeconds, cpuSeconds, wallSeconds);
    std::printf("  simulated players' CPU:   %8.1f %% of one core (%d threads)\n",
                100.0 * playersCpuSeconds / wallSeconds, Threads);
    const bool attacksRan = attackRun("slow readers: 15 room members that never read",
                                      QStringLiteral("slow"), std::min(seconds, 5))
            && attackRun("lobby churn: 100 lobby members that never read, 300 rooms",
                         QStringLiteral("lobby"), std::min(seconds, 5));
    return latencies.size() == size_t(expected) && attacksRan ? 0 : 1;
}

#include "matchmakingbench.moc"
