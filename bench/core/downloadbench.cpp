// Download of a 100 MB file from a loopback server: FileDownloader against curl to the same
// server, and the process's memory while the downloader runs.

#include "filedownloader.h"
#include "loopbackhttpserver.h"
#include "procfigures.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>

#include <cstdio>

// The product is computed as int before it widens; 104857600 fits, but 2048 * 1024 * 1024 would
// overflow.
static const qint64 FileSize = 100 * 1024 * 1024;

// Resident memory of this process in kB.
static qint64 residentKb()
{
    return statusKilobytes("VmRSS");
}

// Returns the seconds from starting the download to its finished signal, or -1 on failure; the
// memory growth is written in both cases.
static double downloaderSeconds(const QString &url, const QString &target, qint64 *peakGrowthKb)
{
    // Both downloaders write to this path, so a file left from an earlier run could otherwise pass
    // the size check below.
    QFile::remove(target);
    FileDownloader downloader(url, target);
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&downloader, &FileDownloader::downloadFinished, &loop,
                     [&](FileDownloader::DownloadStatus status) {
                         ok = status == FileDownloader::Downloaded;
                         loop.quit();
                     });
    // Taken before the transfer starts, so what the process already holds is not counted; starting
    // the peak here keeps the growth from going negative.
    const qint64 baseline = residentKb();
    qint64 peak = baseline;
    QTimer sampler;
    // Fires only while the loop below runs, and a spike shorter than the 20 ms interval can go
    // unseen.
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = qMax(peak, residentKb()); });
    sampler.start(20);
    QElapsedTimer timer;
    timer.start();
    downloader.download();
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    *peakGrowthKb = peak - baseline;
    if (!ok || QFileInfo(target).size() != FileSize) {
        std::fprintf(stderr, "download failed\n");
        return -1;
    }
    return seconds;
}

static double curlSeconds(const QString &curl, const QString &url, const QString &target)
{
    QFile::remove(target);
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    // Started before the process is launched, so curl's figure includes its startup time.
    QElapsedTimer timer;
    timer.start();
    process.start(curl, {QStringLiteral("-s"), QStringLiteral("-o"), target, url});
    // Waiting in an event loop lets this thread go on handling events while curl runs, which a
    // blocking wait would not.
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (process.exitCode() != 0 || QFileInfo(target).size() != FileSize) {
        std::fprintf(stderr, "curl failed\n");
        return -1;
    }
    return seconds;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The request is ignored: whatever path is asked for, the answer is FileSize bytes, so the
    // name in the URL is arbitrary.
    LoopbackHttpServer server([](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::streamBody(socket, FileSize);
    });
    if (!server.listen())
        return 1;
    const QString url = server.url() + QStringLiteral("/big.bin");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.bin"));

    // Best of three for each side, alternating.
    double best = 1e9, bestCurl = 1e9;
    qint64 growthKb = 0;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    for (int round = 0; round < 3; ++round) {
        qint64 growth = 0;
        const double seconds = downloaderSeconds(url, target, &growth);
        if (seconds < 0)
            return 1;
        best = qMin(best, seconds);
        // Times keep the fastest round but memory keeps the worst, so one round with high growth
        // is enough to miss the goal.
        growthKb = qMax(growthKb, growth);
        if (!curl.isEmpty()) {
            const double curlTime = curlSeconds(curl, url, target);
            if (curlTime < 0)
                return 1;
            bestCurl = qMin(bestCurl, curlTime);
        }
    }

    // Dividing by 1048576 gives units of 1024 * 1024 bytes: a best time of 0.05 s prints as 2000
    // MB/s.
    const double mbPerSecond = FileSize / 1048576.0 / best;
    std::printf("FileDownloader: 100 MB in %.3f s (%.0f MB/s)\n", best, mbPerSecond);
    if (curl.isEmpty()) {
        std::printf("curl: not installed, no comparison (goal: within 2x of curl)\n");
    } else {
        std::printf("curl:           100 MB in %.3f s (%.0f MB/s)\n", bestCurl,
                    FileSize / 1048576.0 / bestCurl);
        std::printf("time ratio FileDownloader/curl: %.2f (goal: at most 2.00) %s\n",
                    best / bestCurl, best / bestCurl <= 2.0 ? "met" : "MISSED");
    }
    // The limit is 20480 kB, a fifth of the file, so holding the whole body in memory would exceed
    // it.
    std::printf("resident memory growth while downloading: %lld kB (goal: flat, far below the "
                "102400 kB file) %s\n",
                growthKb, growthKb < 20 * 1024 ? "met" : "MISSED");
    // Missed goals are only printed; a non-zero exit means the server could not listen or a
    // transfer failed.
    return 0;
}
