// The game network's transport: 1,000 queued score reports sent through the service double on
// 127.0.0.1, one request at a time as the service requires, each encrypted, posted, answered,
// decrypted and handed to its callback. Goals:
//   - the queue sends at least 200 requests per second on loopback;
//   - our cipher takes at most 2 times openssl's time for the same bytes.
// The cipher is compared on the request texts of the run: ours encrypting each text as the
// transport does, against the openssl command encrypting the same bytes (one run, its start
// included); OpenSSL's library in this process is printed beside it for reference. The
// medians of the rounds are printed.
//
//   gamenetworkbench [rounds]      (QT_QPA_PLATFORM=offscreen needs no display)
#include "gamenetworkservicedouble.h"
#include "memorynativeutils.h"
#include "sdkengine.h"

#include <saltedaes.h>
#include <zentoapplication.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qapplication.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Both the number queued in each round and the total that the answers must reach before the round
// ends.
const int Requests = 1000;
// One secret for both ends of the connection, for the two in-process ciphers and, as its
// passphrase, for the openssl command, so all of them work with the same key material.
const QByteArray Secret = "bench-secret";

// queueScores() pauses the queue before its loop, so nothing is sent while requests are still
// being added; lifting the pause is left to the caller. Each callback raises exactly one of the
// two counters, so their sum tells how many requests are settled.
const char network[] = R"(
import QtQuick 2.12
import Orvix 2.0

OrvixGameNetwork {
    errorReportingLevel: 0
    autoLogin: false
    clearAllUserDataAtStartup: true
    autoLoadUserScoresAndAchievemenstWhenAuthenticated: false
    property int answered: 0
    property int failed: 0

    function queueScores(count) {
        pauseRequests = true
        for (var i = 0; i < count; ++i) {
            api.sendRequest({action: "submit_score", key: "bench", value: i,
                             callback: function (request, response) {
                                 if (response.status === "success")
                                     ++answered
                                 else
                                     ++failed
                             }})
        }
    }
}
)";

// Runs the event loop of the calling thread while it waits, because the service, the requests and
// their callbacks need it to make progress. The condition is tested before the time limit, so one
// that already holds returns true at once.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Takes a copy, so the caller's list keeps its order. The list must not be empty, which main()
// ensures by running at least one round. For an even count it is the upper middle value: of 1, 2,
// 3, 4 it gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The request texts as the transport sends them.
QVector<QByteArray> requestTexts()
{
    QVector<QByteArray> texts;
    for (int i = 0; i < Requests; ++i) {
        // Only the value and the timestamp change from text to text: the first has value 0 and
        // timestamp 1, the last 999 and 1000. The rest is fixed, so every round and each cipher
        // gets the same bytes.
        texts << QByteArray("{\"action\":\"submit_score\",\"key\":\"bench\",\"value\":")
                        + QByteArray::number(i) + ",\"token\":\"token-1\",\"timestamp\":"
                        + QByteArray::number(i + 1) + ",\"requestTimeStamp\":1797327762973}";
    }
    return texts;
}

// Encrypts each text as a request, with `encrypt` (ours or OpenSSL's library).
double cipherSeconds(const QVector<QByteArray> &texts,
                     QByteArray (*encrypt)(const QByteArray &, const QByteArray &))
{
    QElapsedTimer timer;
    timer.start();
    // Adding up the output sizes uses every result, and gives -1 instead of a time when nothing at
    // all was encrypted.
    qint64 size = 0;
    for (const QByteArray &text : texts)
        size += encrypt(text, Secret).size();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return size > 0 ? seconds : -1;
}

// All texts go into one file and through one process, while cipherSeconds() makes a call per text.
// The file is written before the timer starts; starting the process, reading the input and writing
// the output are inside the measured time.
double opensslCommandSeconds(const QVector<QByteArray> &texts, const QTemporaryDir &dir)
{
    QFile input(dir.filePath(QStringLiteral("requests")));
    if (!input.open(QIODevice::WriteOnly))
        return -1;
    for (const QByteArray &text : texts)
        input.write(text);
    input.close();
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    // The options select AES-256 in CBC mode, a key derived from the passphrase with MD5, and
    // base64 output on a single line.
    process.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-md"),
                   QStringLiteral("md5"), QStringLiteral("-a"), QStringLiteral("-A"),
                   QStringLiteral("-pass"), QStringLiteral("pass:") + QString::fromLatin1(Secret),
                   QStringLiteral("-in"), input.fileName(), QStringLiteral("-out"),
                   dir.filePath(QStringLiteral("encrypted"))});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // atoi() gives 0 for text that is not a number, which is raised to one round.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    // Holds the engine's offline storage as well as the openssl files, so each run starts with
    // empty storage. Declared before the engine, it is removed only after the engine is gone.
    QTemporaryDir dir;

    GameNetworkServiceDouble service;
    service.setSecret(QString::fromLatin1(Secret));
    service.setProperty("recordRequests", false);

    QQmlEngine engine;
    engine.setOfflineStoragePath(dir.filePath(QStringLiteral("storage")));
    std::unique_ptr<ZentoApplication> sdk(initializeSdkEngine(&engine));
    MemoryNativeUtils nativeUtils;
    // Set before the item is created, so that its code finds the name from the first evaluation
    // on.
    engine.rootContext()->setContextProperty(QStringLiteral("nativeUtils"), &nativeUtils);

    QQmlComponent component(&engine);
    component.setData(network, QUrl(QStringLiteral("file:///gamenetworkbench.qml")));
    // Creation is split in two: the properties set below are in place before completeCreate() runs
    // the completion handlers. Declared after the engine and nativeUtils, the item is also
    // destroyed before them.
    std::unique_ptr<QObject> gameNetwork(component.beginCreate(engine.rootContext()));
    if (!gameNetwork) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    gameNetwork->setProperty("gameId", service.gameId());
    gameNetwork->setProperty("secret", service.secret());
    gameNetwork->setProperty("hostingUrl", service.hostingUrl());
    component.completeCreate();

    // A function declared in QML takes its arguments as QVariant; the empty one arrives as
    // undefined.
    QMetaObject::invokeMethod(gameNetwork.get(), "authenticateLocalPlayer",
                              Q_ARG(QVariant, QVariant()));
    // Being authenticated is not enough: a request still under way would share the first round's
    // measured time.
    if (!waitFor(
                [&] {
                    return gameNetwork->property("authenticated").toBool()
                            && !gameNetwork->property("waitingForResponse").toBool();
                },
                10000)) {
        std::fprintf(stderr, "the login through the service double failed\n");
        return 1;
    }

    const QVector<QByteArray> texts = requestTexts();
    std::vector<double> rates, ours, command, library, shares;
    for (int round = 0; round < rounds; ++round) {
        // Without the reset, the 1,000 answers of the round before would end the next wait at
        // once.
        gameNetwork->setProperty("answered", 0);
        gameNetwork->setProperty("failed", 0);
        QMetaObject::invokeMethod(gameNetwork.get(), "queueScores", Q_ARG(QVariant, Requests));
        QElapsedTimer timer;
        // Queueing is already done here, so it is not measured. The timer starts before the pause
        // is lifted, so that the work of the first request is included.
        timer.start();
        gameNetwork->setProperty("pauseRequests", false);
        if (!waitFor(
                    [&] {
                        // Failures count towards the total, so 998 answers and 2 failures end the
                        // wait without running into the time limit; the check after it then stops
                        // the bench.
                        return gameNetwork->property("answered").toInt()
                                + gameNetwork->property("failed").toInt()
                                == Requests;
                    },
                    60000)
            || gameNetwork->property("failed").toInt() > 0) {
            std::fprintf(stderr, "round %d: %d answered, %d failed\n", round,
                         gameNetwork->property("answered").toInt(),
                         gameNetwork->property("failed").toInt());
            return 1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        // 1,000 requests in 4 seconds give a rate of 250.
        rates.push_back(Requests / seconds);
        const double cipher = cipherSeconds(texts, &SaltedAes::encrypt);
        ours.push_back(cipher);
        command.push_back(opensslCommandSeconds(texts, dir));
        library.push_back(cipherSeconds(texts, &GameNetworkServiceDouble::encrypt));
        // The cipher is timed apart from the queue, on the prepared texts, so the share is an
        // estimate and covers encryption only: 0.05 s against a queue time of 4 s is 0.0125,
        // printed as 1.25 %.
        shares.push_back(cipher / seconds);
    }

    qint64 bytes = 0;
    for (const QByteArray &text : texts)
        bytes += text.size();
    const double rate = median(rates);
    // The ratio of two medians, whereas the share printed below is the median of ratios taken
    // round by round.
    const double commandRatio = median(ours) / median(command);
    std::printf("game network queue: %d score reports through the service double on loopback, "
                "median of %d rounds\n",
                Requests, rounds);
    std::printf("  requests per second:      %8.0f   (goal >= 200: %s)\n", rate,
                rate >= 200 ? "met" : "MISSED");
    std::printf("  request encryption share: %7.2f %% of the queue's time\n", 100 * median(shares));
    std::printf("  our cipher, %lld bytes in %d texts:     %8.3f ms\n", bytes, Requests,
                1000 * median(ours));
    std::printf("  openssl command, same bytes (one run):   %8.3f ms   ours / openssl = %.2f "
                "(goal <= 2: %s)\n",
                1000 * median(command), commandRatio, commandRatio <= 2 ? "met" : "MISSED");
    std::printf("  OpenSSL library in process, same texts:  %8.3f ms   ours / library = %.2f "
                "(reference)\n",
                1000 * median(library), median(ours) / median(library));
    // A missed goal shows only in the printed text; the exit code is 1 just for a failed setup,
    // login or round.
    return 0;
}
