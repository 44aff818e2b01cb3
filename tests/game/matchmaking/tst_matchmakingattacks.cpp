// The matchmaking server program under attack from scripts on 127.0.0.1, one attack per row:
// while it runs, two honest players of another application ping each other in their room, and
// halfway through a newcomer of a third application greets the server and opens a room. The
// server's memory (VmHWM, read from /proc) may grow by at most MemoryBoundKb over what it held
// before the attack, the honest round trips keep a median under 50 ms, and nothing honest is
// refused or lost. An attack that makes the server grow far past the bound is cut short.
#include <matchmakingattack.h>
#include <matchmakingprobe.h>

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtTest/qtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const qint64 MemoryBoundKb = 64 * 1024;
const int AttackMs = 5000;

} // namespace

class tst_MatchmakingAttacks : public QObject
{
    Q_OBJECT
private slots:
    void underAttack_data();
    void underAttack();
};

void tst_MatchmakingAttacks::underAttack_data()
{
    QTest::addColumn<QString>("attack");
    // Items of the server's hardening: lobby updates and output caps, room quotas, time-outs
    // for silent sockets, and the size of properties.
    QTest::newRow("lobby churn") << "lobby";
    QTest::newRow("slow readers in a room") << "slow";
    QTest::newRow("room flood") << "rooms";
    QTest::newRow("socket flood") << "sockets";
    QTest::newRow("property flood") << "props";
}

void tst_MatchmakingAttacks::underAttack()
{
    QFETCH(QString, attack);
    MatchmakingServerProcess server;
    QVERIFY(server.start(QStringLiteral(MATCHMAKING_SERVER_PROGRAM),
                         MatchmakingAttack::serverOptions(attack),
                         MatchmakingAttack::descriptorLimit(attack)));
    HonestPair pair;
    QVERIFY(pair.setUp(server.url()));

    MatchmakingAttack a;
    QVERIFY2(a.setUp(attack, server), "the attack could not be set up");
    const auto step = [&a]() { a.step(); };

    runFor(200);
    const qint64 before = server.residentKilobytes();
    QVERIFY(before > 0);
    bool cutShort = false;
    QElapsedTimer guardClock;
    guardClock.start();
    const auto guarded = [&]() {
        if (cutShort)
            return;
        if (guardClock.elapsed() > 100) {
            guardClock.restart();
            if (server.residentKilobytes() > before + 4 * MemoryBoundKb) {
                cutShort = true;
                return;
            }
        }
        step();
    };
    pair.start();
    runFor(AttackMs / 2, guarded);

    // A newcomer of another application is served in the middle of the attack.
    MatchmakingProbe newcomer;
    QElapsedTimer newcomerClock;
    newcomerClock.start();
    QVERIFY2(newcomer.greet(server.url(), QStringLiteral("N"), 700, QStringLiteral("late-app")),
             "the newcomer was not greeted");
    newcomer.send(createRequest(2, {}, 0, QStringLiteral("late")));
    QVERIFY2(!newcomer.take(QStringLiteral("joined"), 8000).isEmpty(),
             qPrintable(QStringLiteral("the newcomer got no room: %1")
                                .arg(QString::fromUtf8(
                                        QJsonDocument(newcomer.take(QStringLiteral("result"), 10))
                                                .toJson()))));
    const qint64 newcomerMs = newcomerClock.elapsed();

    runFor(AttackMs / 2, guarded);
    pair.stop();
    runFor(100);

    if (attack == QLatin1String("props")) {
        // A player joining the room gets it whole, within the server's own message limit.
        MatchmakingProbe joiner;
        QVERIFY(joiner.greet(server.url(), QStringLiteral("J"), 2, QStringLiteral("attack-app")));
        QJsonObject joined;
        connect(&joiner, &MatchmakingProbe::received, this, [&joined](const QJsonObject &m) {
            if (m.value(QStringLiteral("op")) == QLatin1String("joined"))
                joined = m;
        });
        joiner.send(op("join", {{QStringLiteral("name"), QStringLiteral("props")}}));
        QVERIFY(!joiner.take(QStringLiteral("joined")).isEmpty());
        const int size = QJsonDocument(joined).toJson(QJsonDocument::Compact).size();
        QVERIFY2(size < 64 * 1024, qPrintable(QStringLiteral("joined is %1 bytes").arg(size)));
    }

    const qint64 grown = server.peakKilobytes() - before;
    const double median = percentileOf(pair.roundTrips(), 0.5);
    qInfo("%s: server memory +%lld kB (bound %lld kB), honest round trips: %zu, median %.2f ms, "
          "p99 %.2f ms, missed %d; newcomer served in %lld ms",
          qPrintable(attack), grown, MemoryBoundKb, pair.roundTrips().size(), median,
          percentileOf(pair.roundTrips(), 0.99), pair.missed(), newcomerMs);
    QVERIFY2(!cutShort, "the server's memory passed four times the bound: the attack was cut");
    QVERIFY2(grown < MemoryBoundKb, qPrintable(QStringLiteral("grew by %1 kB").arg(grown)));
    QVERIFY(pair.bothOpen());
    QCOMPARE(pair.missed(), 0);
    QVERIFY(pair.roundTrips().size() > 50);
    QVERIFY2(median < 50, qPrintable(QStringLiteral("median %1 ms").arg(median)));
}

QTEST_GUILESS_MAIN(tst_MatchmakingAttacks)
#include "tst_matchmakingattacks.moc"
