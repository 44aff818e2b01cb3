// Throughput and peak memory of the live client's message reader and Base64 decoding.
//
// Scenarios: one file of 20 MB, and 2000 files of 10 KB, each sent as "sendDocument" messages.
// For each it measures
//  - loopback: a sender process pushes the messages over a WebSocket on 127.0.0.1 to a
//    WebReceiver in this process, which reads, decodes and dispatches them;
//  - reader: the same frames handed straight to the reader and decoder in this process.
// It prints MB/s of Base64 text and the growth of this process's peak resident memory.

#include "procfigures.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtextstream.h>
#include <QtNetwork/qhostaddress.h>
#include <QtWebSockets/qwebsocket.h>
#include <QtWebSockets/qwebsocketserver.h>

#include <cstdio>
#include <ctime>
#include <malloc.h>

#include "livemessage.h"
#include "webreceiver.h"

namespace {

// One row of the table below. The loopback run names a row by its index, because that index is all
// that passes to the sender process.
struct Scenario
{
    const char *name;
    int fileCount;
    // A multiple of 4, since makeFrames fills the content in whole 32-bit words; a remainder would
    // stay uninitialized.
    int fileSize;
};

// Sender and receiver are the same executable, so an index means the same row in both.
const Scenario scenarios[]
        = {{"one file of 20 MB", 1, 20 * 1024 * 1024}, {"2000 files of 10 KB", 2000, 10 * 1024}};

// Builds the messages and sets base64Bytes to the padded length of their Base64 text: a file of
// 10240 bytes gives (10240 + 2) / 3 = 3414 groups of 4, so 13656 characters, and 2000 of them
// 27,312,000.
QStringList makeFrames(const Scenario &scenario, qint64 *base64Bytes)
{
    // The fixed seed gives the same content on each run, so that figures of different runs
    // compare.
    QRandomGenerator random(4711);
    QStringList frames;
    *base64Bytes = 0;
    for (int i = 0; i < scenario.fileCount; ++i) {
        QByteArray content(scenario.fileSize, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(content.data()), content.size() / 4);
        const QByteArray frame
                = LiveMessage::sendDocument(QStringLiteral("assets/file%1.bin").arg(i), content);
        *base64Bytes += (qint64(content.size()) + 2) / 3 * 4;
        frames.append(QString::fromUtf8(frame));
    }
    return frames;
}

// Covers all threads of this process but not the sender, which is a process of its own.
double cpuSeconds()
{
    timespec time;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// Starts a new peak measurement; returns the resident size it starts from, in KB.
qint64 resetPeak()
{
    // Hand freed memory back first, so that the peak shows what the scenario itself needs.
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here sets the peak (VmHWM) back to the current resident size. The file
    // closes when the function returns, so the write has taken effect before the caller goes on.
    // If it can't be opened, the earlier peak stays and the growth is counted from an old high
    // mark.
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    return statusKilobytes("VmRSS");
}

// Reads the peak itself, so it has to run before other work raises it. Speed is based on the
// Base64 text, not the decoded bytes: the 2000 small files count as 26.0 MB. The last figure is
// the growth divided by the largest message, so 2.00x means memory for two copies of it.
void report(const char *path, const Scenario &scenario, qint64 base64Bytes, qint64 nsecs,
            double cpu, qint64 startKb, qint64 largestMessage)
{
    const double mb = double(base64Bytes) / (1024.0 * 1024.0);
    const double seconds = double(nsecs) / 1e9;
    const qint64 peakGrowthKb = statusKilobytes("VmHWM") - startKb;
    std::printf("%-9s %-20s %6.1f MB Base64 in %6.3f s (%.3f s CPU here): %7.1f MB/s; "
                "peak memory +%.1f MB, largest message %.3f MB (%.2fx)\n",
                path, scenario.name, mb, seconds, cpu, mb / seconds, peakGrowthKb / 1024.0,
                double(largestMessage) / (1024.0 * 1024.0),
                double(peakGrowthKb) * 1024.0 / double(largestMessage));
    std::fflush(stdout);
}

// Sender process: listens on 127.0.0.1, prints the port, and pushes the scenario's messages to
// the first client that sends Connect, followed by a New-MatchId that marks the end.
int serve(int scenarioIndex)
{
    qint64 base64Bytes = 0;
    // The messages are ready before the port is printed, so building them falls outside the
    // measured time.
    const QStringList frames = makeFrames(scenarios[scenarioIndex], &base64Bytes);
    QWebSocketServer server(QStringLiteral("bench"), QWebSocketServer::NonSecureMode);
    // Port 0 lets the system pick a free one, which the parent learns from the PORT line.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    // The lambdas refer to locals of this function, which stay alive because exec() below runs
    // inside it.
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
        QWebSocket *client = server.nextPendingConnection();
        QObject::connect(client, &QWebSocket::textMessageReceived, client,
                         [client, &frames](const QString &text) {
                             if (LiveMessage::fromText(text).kind() != LiveMessage::Connect)
                                 return;
                             client->sendTextMessage(QString::fromUtf8(
                                     LiveMessage::serverMethod(LiveProtocol::BeginBulkSendMethod)));
                             // The loop does not wait for the receiver, so a backlog builds up in
                             // this process and not in the one whose memory is measured.
                             for (const QString &frame : frames)
                                 client->sendTextMessage(frame);
                             client->sendTextMessage(QString::fromUtf8(
                                     LiveMessage::serverMethod(LiveProtocol::EndBulkSendMethod)));
                             // Has to go last: runLoopback stops its clock and its event loop on
                             // this message.
                             client->sendTextMessage(QString::fromUtf8(
                                     LiveMessage::newMatchId(QStringLiteral("done"))));
                         });
        QObject::connect(client, &QWebSocket::disconnected, qApp, &QCoreApplication::quit);
    });
    std::printf("PORT %d\n", server.serverPort());
    // Standard output is a pipe here and therefore buffered; without the flush the parent would
    // wait for the port while this process sits in exec().
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Returns false if the sender does not start or report a port, or if the files received differ in
// number or total size from the scenario.
bool runLoopback(int scenarioIndex)
{
    const Scenario &scenario = scenarios[scenarioIndex];
    QProcess sender;
    // Errors of the sender reach the console, while its standard output stays readable here for
    // the port.
    sender.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--serve"), QString::number(scenarioIndex)});
    // The two minutes also cover the time the sender needs to build its messages.
    if (!sender.waitForReadyRead(120000))
        return false;
    const QByteArray line = sender.readLine().trimmed();
    if (!line.startsWith("PORT "))
        return false;
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(QString::fromLatin1(line.mid(5))));

    qint64 decodedBytes = 0;
    int files = 0;
    QElapsedTimer timer;
    qint64 startKb = 0;
    qint64 nsecs = 0;
    double cpuStart = 0;
    double cpu = 0;
    {
        // The inner block destroys the receiver before the wait for the sender, which quits when
        // its client disconnects.
        WebReceiver receiver;
        QObject::connect(&receiver, &WebReceiver::updateDocument,
                         [&](const QString &, const QByteArray &content) {
                             // Only the size is kept, so that stored documents don't add to the
                             // peak.
                             decodedBytes += content.size();
                             ++files;
                         });
        QObject::connect(&receiver, &WebReceiver::connected, [&] {
            // The reset comes before both clocks start, so its own cost is not measured.
            startKb = resetPeak();
            cpuStart = cpuSeconds();
            timer.start();
        });
        QObject::connect(&receiver, &WebReceiver::receivedMatchId, [&] {
            nsecs = timer.nsecsElapsed();
            cpu = cpuSeconds() - cpuStart;
            QCoreApplication::quit();
        });
        receiver.connectToServer(url, true);
        QCoreApplication::exec();
        if (files != scenario.fileCount
            || decodedBytes != qint64(scenario.fileCount) * scenario.fileSize) {
            std::fprintf(stderr, "loopback: received %d files, %lld bytes\n", files, decodedBytes);
            return false;
        }
        // Computed from the scenario, because building the frames here would add them to this
        // process's memory.
        const qint64 base64Bytes = (qint64(scenario.fileSize) + 2) / 3 * 4 * scenario.fileCount;
        // An estimate from the Base64 length plus a flat 200 bytes; runReader takes the real size
        // of its frames.
        const qint64 largest = (qint64(scenario.fileSize) + 2) / 3 * 4 + 200;
        report("loopback", scenario, base64Bytes, nsecs, cpu, startKb, largest);
    }
    sender.waitForFinished(10000);
    return true;
}

// The frames exist before resetPeak, so they belong to the starting size and the growth shows what
// reading and decoding add.
bool runReader(int scenarioIndex)
{
    const Scenario &scenario = scenarios[scenarioIndex];
    qint64 base64Bytes = 0;
    const QStringList frames = makeFrames(scenario, &base64Bytes);
    qint64 largest = 0;
    for (const QString &frame : frames)
        largest = qMax(largest, qint64(frame.toUtf8().size()));

    const qint64 startKb = resetPeak();
    const double cpuStart = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    qint64 decodedBytes = 0;
    for (const QString &frame : frames) {
        // The message lives for one round only, so memory for one file is released before the next
        // is read.
        const LiveMessage message = LiveMessage::fromText(frame);
        if (message.isMethod(LiveProtocol::SendDocumentMethod))
            decodedBytes += message.base64(LiveProtocol::ContentKey).size();
    }
    const qint64 nsecs = timer.nsecsElapsed();
    const double cpu = cpuSeconds() - cpuStart;
    // A wrong total fails the run without printing a figure for it.
    if (decodedBytes != qint64(scenario.fileCount) * scenario.fileSize)
        return false;
    report("reader", scenario, base64Bytes, nsecs, cpu, startKb, largest);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Decided before the scenarios run, since a sender that went on would start senders of its
    // own.
    if (arguments.size() > 2 && arguments.at(1) == QLatin1String("--serve"))
        return serve(arguments.at(2).toInt());

    // Log lines of the receiver stay on the console.
    bool ok = true;
    // The call stands left of &&, so a failed scenario doesn't keep the later ones from running.
    for (int i = 0; i < int(sizeof(scenarios) / sizeof(scenarios[0])); ++i)
        ok = runLoopback(i) && ok;
    for (int i = 0; i < int(sizeof(scenarios) / sizeof(scenarios[0])); ++i)
        ok = runReader(i) && ok;
    return ok ? 0 : 1;
}
