// The live server's window while a client streams its log: 1,000 lines a second for 10 s from a
// client in a child process (the protocol test peer, accepted as the desktop client) into the
// real server on loopback and its window on the SDK's engine setup. Prints the frame times and
// the GUI thread's lateness (percentiles beside the goal of under 50 ms), and the process's
// memory and the log's length each second (flat, and the log under its cap).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/server/logbench [seconds]

#include <clientmanager.h>
#include <fakeliveclient.h>
#include <filewatcher.h>
#include <networkinfo.h>
#include <procfigures.h>
#include <server.h>
#include <system.h>
#include <tracker.h>
#include <visualtree.h>
#include <zentoapplication.h>

#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qmutex.h>
#include <QtCore/qprocess.h>
#include <QtCore/qrandom.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuickControls2/qquickstyle.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

static void initServerResources()
{
    Q_INIT_RESOURCE(resources_liveserver);
}

namespace {

const int LinesPerSecond = 1000;
const double GoalMs = 50;
// The GUI thread's probe: a frame is asked for at this interval, and the probe's lateness is
// how long the thread could not run it.
const int ProbeIntervalMs = 16;
// Memory counts as flat when the peak of the last five seconds (half of a shorter run) is less
// than this above the peak of the same time before.
const double FlatMarginMiB = 2;

// ---- The client --------------------------------------------------------------------------------

// Log lines of the lengths and kinds an application prints, some with markup characters.
class LineMaker
{
public:
    struct Line
    {
        int type;
        QString message;
        QString url;
        int line;
    };

    Line make(int number)
    {
        const int kind = int(m_random.bounded(20));
        const QString n = QString::number(number);
        const int a = int(m_random.bounded(1000));
        const int b = int(m_random.bounded(1000));
        switch (kind) {
        case 0:
        case 1:
            return {QtWarningMsg,
                    QStringLiteral("QML Text: Binding loop detected for property \"width\" on "
                                   "<Rectangle id=card%1> & its <Text> child (line %2)")
                            .arg(n)
                            .arg(a),
                    QStringLiteral("qrc:/qml/pages/CardsPage.qml"), 40 + b % 200};
        case 2:
            return {QtCriticalMsg,
                    QStringLiteral("TypeError: Cannot read property 'contentItem' of null in "
                                   "onCompleted of ListPage #%1, model count %2 <b>not bold</b>")
                            .arg(n)
                            .arg(b),
                    QStringLiteral("qrc:/qml/pages/ListPage.qml"), 120};
        case 3:
        case 4:
        case 5:
            return {QtInfoMsg,
                    QStringLiteral("Request http://127.0.0.1:8080/api/items?page=%1&limit=50&"
                                   "sort=\"name\" finished with 200 OK in %2 ms (%3 bytes)")
                            .arg(n)
                            .arg(a)
                            .arg(b * 37),
                    QString(), -1};
        case 6:
            return {QtDebugMsg,
                    QStringLiteral("qml: user text <img src=\"x.png\"> <a href=\"#\">link</a> "
                                   "&amp; entities &lt;kept&gt; in message %1")
                            .arg(n),
                    QString(), -1};
        case 7:
            return {QtDebugMsg,
                    QStringLiteral("qml: frame %1 done\nsecond line of the same message, "
                                   "%2 items")
                            .arg(n)
                            .arg(a),
                    QString(), -1};
        default:
            return {QtDebugMsg,
                    QStringLiteral("qml: Player position updated: x=%1 y=%2 velocity=(%3, %4) "
                                   "state=\"running\" line %5")
                            .arg(a)
                            .arg(b)
                            .arg(a % 17 - 8)
                            .arg(b % 13 - 6)
                            .arg(n),
                    QString(), -1};
        }
    }

private:
    QRandomGenerator m_random {27};
};

// Connects as the desktop client, waits for the project, then sends the lines at an even rate
// and reports on stdout when the stream starts and ends.
int runClient(quint16 port, int seconds)
{
    FakeLiveClient client;
    client.setIdentity({"user", "Desktop", Server::DesktopClientUdid});
    LineMaker maker;
    QElapsedTimer clock;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.setInterval(5);
    const int total = LinesPerSecond * seconds;
    int sent = 0;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        const int due = std::min<qint64>(total, clock.elapsed() * LinesPerSecond / 1000);
        for (; sent < due; ++sent) {
            const LineMaker::Line line = maker.make(sent);
            client.sendLogLine(line.type, line.message, line.url, line.line, -1);
        }
        if (sent == total) {
            pace.stop();
            std::printf("done\n");
            std::fflush(stdout);
            QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
        }
    });
    QObject::connect(&client, &FakeLiveClient::messageReceived, [&] {
        if (client.completedBulkSends() == 1 && !pace.isActive() && sent == 0) {
            std::printf("sending\n");
            std::fflush(stdout);
            clock.start();
            pace.start();
        }
    });
    QObject::connect(&client, &FakeLiveClient::disconnected, qApp, [&] {
        if (sent == total)
            return;
        std::fprintf(stderr, "the server closed the connection\n");
        QCoreApplication::exit(1);
    });
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    return QCoreApplication::exec();
}

// ---- The server's measurements -----------------------------------------------------------------

double residentMiB()
{
    return statusKilobytes("VmRSS") / 1024.0;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * values.size()));
    return values[at];
}

void printTimes(const char *what, const std::vector<double> &ms)
{
    const double max = percentile(ms, 1);
    std::printf("%-44s n=%5zu  p50 %6.1f  p90 %6.1f  p99 %6.1f  max %6.1f ms  (goal: < %.0f ms) "
                "%s\n",
                what, ms.size(), percentile(ms, 0.5), percentile(ms, 0.9), percentile(ms, 0.99),
                max, GoalMs, !ms.empty() && max < GoalMs ? "met" : "MISSED");
}

// The frames the window renders, timed on the thread that renders them.
class FrameClock
{
public:
    struct Frame
    {
        qint64 previousSwap;
        qint64 syncStart;
        qint64 syncEnd;
        qint64 renderEnd;
        qint64 swap;
    };

    explicit FrameClock(QQuickWindow *window)
    {
        m_clock.start();
        noteTime(window, &QQuickWindow::beforeSynchronizing, &m_syncStart);
        noteTime(window, &QQuickWindow::afterSynchronizing, &m_syncEnd);
        noteTime(window, &QQuickWindow::afterRendering, &m_renderEnd);
        QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [this] {
                    QMutexLocker lock(&m_mutex);
                    const qint64 now = m_clock.nsecsElapsed();
                    if (m_lastSwap > 0)
                        m_frames.push_back({m_lastSwap, m_syncStart, m_syncEnd, m_renderEnd, now});
                    m_lastSwap = now;
                },
                Qt::DirectConnection);
    }

    qint64 now() const { return m_clock.nsecsElapsed(); }
    std::vector<Frame> frames()
    {
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }

private:
    void noteTime(QQuickWindow *window, void (QQuickWindow::*signal)(), qint64 *time)
    {
        QObject::connect(
                window, signal, window,
                [this, time] {
                    QMutexLocker lock(&m_mutex);
                    *time = m_clock.nsecsElapsed();
                },
                Qt::DirectConnection);
    }

    QElapsedTimer m_clock;
    QMutex m_mutex;
    qint64 m_syncStart = 0;
    qint64 m_syncEnd = 0;
    qint64 m_renderEnd = 0;
    qint64 m_lastSwap = 0;
    std::vector<Frame> m_frames;
};

// Calls a function on a signal given by its name (the refresh timer is a private type).
class SignalHook : public QObject
{
    Q_OBJECT
public:
    SignalHook(QObject *sender, const char *signal, std::function<void()> function)
        : m_function(std::move(function))
    {
        connect(sender, signal, this, SLOT(call()));
    }

public Q_SLOTS:
    void call() { m_function(); }

private:
    std::function<void()> m_function;
};

struct Span
{
    qint64 from = 0;
    qint64 to = 0;
    bool contains(qint64 t) const { return t >= from && t < to; }
};

struct Sample
{
    double seconds;
    double rssMiB;
    int logLength;
};

int runServer(int seconds)
{
    QTemporaryDir project;
    QDir(project.path()).mkpath(QStringLiteral("qml"));
    QFile main(project.filePath(QStringLiteral("qml/Main.qml")));
    main.open(QIODevice::WriteOnly);
    main.write("import Zento 3.0\nApp {}\n");
    main.close();

    // As the server's program sets itself up, with the settings of this run only.
    System::setConfigurationFile(QStringLiteral(":/qml/config.json"));
    ZentoApplication zentoApplication;
    zentoApplication.setPreservePlatformFonts(true);
    auto engine = std::make_unique<QQmlApplicationEngine>();
    zentoApplication.initialize(engine.get());
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QSettings().setValue(QStringLiteral("firstStart"), false);
    QSettings().setValue(QStringLiteral("autoStartClient"), false);

    Server server(0, 0);
    server.setPathProject(project.path());
    server.setProjectName(QStringLiteral("Bench"));
    server.setPathMainQmlFile(QStringLiteral("/qml/Main.qml"));
    server.setLocalClientProgram(QStringLiteral("/bin/true"));
    FileWatcher watcher;
    watcher.watch(project.path());
    server.setWatcher(&watcher);
    ClientManager manager(&server, &watcher, false);
    NetworkInfo networkInfo;
    Tracker::instance()->setProgram(Tracker::LiveServer);
    QQmlContext *root = engine->rootContext();
    root->setContextProperty(QStringLiteral("server"), &server);
    root->setContextProperty(QStringLiteral("watcher"), &watcher);
    root->setContextProperty(QStringLiteral("networkInfo"), &networkInfo);
    root->setContextProperty(QStringLiteral("projectHasGameWindow"), false);
    root->setContextProperty(QStringLiteral("clientManager"), &manager);
    root->setContextProperty(QStringLiteral("oxTracking"), Tracker::instance());
    engine->load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    manager.start();
    if (engine->rootObjects().isEmpty()) {
        std::fprintf(stderr, "the window did not load\n");
        return 1;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    const QString udid = Server::DesktopClientUdid;
    QQuickItem *page = findVisualItem(window->contentItem(), QStringLiteral("page_") + udid);
    QQuickItem *logView = page ? findVisualItem(page, QStringLiteral("logView")) : nullptr;
    if (!logView || !page->isVisible()) {
        std::fprintf(stderr, "the desktop client's log is not shown\n");
        return 1;
    }

    FrameClock frames(window);
    Span idle, stream;
    std::vector<qint64> refreshes;
    // The refresh timer's own handler runs first: the hook notes the end of each refresh.
    auto *refreshTimer = page->property("logRefresh").value<QObject *>();
    if (!refreshTimer) {
        std::fprintf(stderr, "the log's refresh timer is not found\n");
        return 1;
    }
    const SignalHook refreshHook(refreshTimer, SIGNAL(triggered()),
                                 [&] { refreshes.push_back(frames.now()); });
    int received = 0;
    QObject::connect(&server, &Server::logMessage,
                     [&](const QString &from) { received += from == udid; });

    // Asks for a frame every 16 ms, as an animation would, and notes how late the GUI thread
    // ran the probe.
    std::vector<std::pair<qint64, double>> lateness;
    QElapsedTimer probeClock;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(ProbeIntervalMs);
    QObject::connect(&probe, &QTimer::timeout, window, [&] {
        const double elapsed = probeClock.nsecsElapsed() / 1e6;
        probeClock.start();
        lateness.emplace_back(frames.now(), std::max(0.0, elapsed - ProbeIntervalMs));
        window->update();
    });
    probeClock.start();
    probe.start();

    std::vector<Sample> samples;
    QElapsedTimer streamClock;
    QTimer sampler;
    sampler.setInterval(1000);
    auto sample = [&] {
        samples.push_back(
                {streamClock.elapsed() / 1000.0, residentMiB(), manager.clientLog(udid).size()});
    };
    QObject::connect(&sampler, &QTimer::timeout, sample);

    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bool failed = false;
    QObject::connect(&client, &QProcess::readyReadStandardOutput, [&] {
        while (client.canReadLine()) {
            const QByteArray line = client.readLine().trimmed();
            if (line == "sending") {
                stream.from = frames.now();
                streamClock.start();
                sample();
                sampler.start();
            } else if (line == "done") {
                // The last lines show with the refresh after them.
                QTimer::singleShot(500, qApp, [&] {
                    stream.to = frames.now();
                    sample();
                    QCoreApplication::quit();
                });
            }
        }
    });
    QObject::connect(&client, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     [&](int code, QProcess::ExitStatus status) {
                         if (stream.to == 0 && (code != 0 || status != QProcess::NormalExit)) {
                             failed = true;
                             QCoreApplication::quit();
                         }
                     });
    // Two seconds of the idle window after its first second: its frames are the baseline.
    QTimer::singleShot(1000, qApp, [&] { idle.from = frames.now(); });
    QTimer::singleShot(3000, qApp, [&] {
        idle.to = frames.now();
        client.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--client"), QString::number(server.liveServerPort()),
                      QString::number(seconds)});
    });
    QTimer::singleShot((seconds + 30) * 1000, qApp, [&] {
        std::fprintf(stderr, "timed out\n");
        failed = true;
        QCoreApplication::quit();
    });
    const QByteArray loadBefore = loadAverage();
    QCoreApplication::exec();
    probe.stop();
    sampler.stop();
    client.waitForFinished(3000);
    // The window goes before the objects it binds to.
    engine.reset();
    if (failed)
        return 1;

    // Frame intervals (swap to swap) by phase; a refresh shows in the first frame synchronised
    // after it. The parts of a refresh's frame: synchronising (the GUI thread waits), drawing
    // and the swap.
    const std::vector<FrameClock::Frame> all = frames.frames();
    const qint64 steady = stream.from + 1000000000LL;
    std::vector<double> idleIntervals, streamIntervals, refreshIntervals, steadyRefreshIntervals;
    std::vector<double> firstSecondRefreshIntervals, syncTimes, drawTimes, swapTimes;
    std::vector<double> idleRenderTimes;
    FrameClock::Frame slowest {};
    size_t nextRefresh = 0;
    for (const FrameClock::Frame &frame : all) {
        const double interval = (frame.swap - frame.previousSwap) / 1e6;
        if (idle.contains(frame.swap)) {
            idleIntervals.push_back(interval);
            idleRenderTimes.push_back((frame.swap - frame.syncStart) / 1e6);
        }
        if (!stream.contains(frame.swap))
            continue;
        streamIntervals.push_back(interval);
        bool showsRefresh = false;
        while (nextRefresh < refreshes.size() && refreshes[nextRefresh] <= frame.syncStart) {
            showsRefresh |= stream.contains(refreshes[nextRefresh]);
            ++nextRefresh;
        }
        if (!showsRefresh)
            continue;
        refreshIntervals.push_back(interval);
        (frame.swap < steady ? firstSecondRefreshIntervals : steadyRefreshIntervals)
                .push_back(interval);
        if (frame.swap >= steady
            && frame.swap - frame.previousSwap > slowest.swap - slowest.previousSwap)
            slowest = frame;
        syncTimes.push_back((frame.syncEnd - frame.syncStart) / 1e6);
        drawTimes.push_back((frame.renderEnd - frame.syncEnd) / 1e6);
        swapTimes.push_back((frame.swap - frame.renderEnd) / 1e6);
    }
    std::vector<double> idleLateness, streamLateness;
    for (const auto &[at, ms] : lateness) {
        if (idle.contains(at))
            idleLateness.push_back(ms);
        else if (stream.contains(at))
            streamLateness.push_back(ms);
    }
    const auto refreshCount = std::count_if(refreshes.begin(), refreshes.end(),
                                            [&](qint64 at) { return stream.contains(at); });

    const double streamed = (stream.to - stream.from) / 1e9 - 0.5;
    std::printf("A client streaming %d log lines a second for %d s into the server's window\n"
                "  load average %s before, %s after\n",
                LinesPerSecond, seconds, loadBefore.constData(), loadAverage().constData());
    // With frames drawn without pause and no real vertical sync (Xvfb), the window's timers run
    // on the animation clock, which the frames advance a little faster than the wall clock.
    std::printf("  received %d of %d lines in %.1f s; %d refreshes of the log view (one per "
                "%.0f ms; its timer: 250 ms on the window's animation clock)\n",
                received, LinesPerSecond * seconds, streamed, int(refreshCount),
                refreshCount ? streamed * 1000 / refreshCount : 0.0);
    std::printf("  baseline, the idle window asked for a frame every %d ms: frame interval p50 "
                "%.1f, max %.1f ms; timer lateness p50 %.1f, max %.1f ms\n",
                ProbeIntervalMs, percentile(idleIntervals, 0.5), percentile(idleIntervals, 1),
                percentile(idleLateness, 0.5), percentile(idleLateness, 1));
    // What the renderer alone takes for a frame of the idle window: synchronising, drawing
    // and the swap (the window's size in software rendering, no text changes).
    std::printf("  the renderer's part of an idle frame (synchronise to swap): p50 %.1f, max %.1f "
                "ms\n",
                percentile(idleRenderTimes, 0.5), percentile(idleRenderTimes, 1));
    printTimes("frame interval, all frames", streamIntervals);
    printTimes("frame interval, frames showing a refresh", refreshIntervals);
    printTimes("  the same from the stream's second second", steadyRefreshIntervals);
    // The GUI thread lays the log's text out between two frames; the frame that shows it is
    // synchronised at the frame tick after that.
    if (slowest.swap > 0)
        std::printf("  the slowest of them, %.1f ms: from the swap before to its synchronisation "
                    "%.1f (the refresh's text layout and the frame tick), synchronise %.1f, "
                    "draw %.1f, swap %.1f ms\n",
                    (slowest.swap - slowest.previousSwap) / 1e6,
                    (slowest.syncStart - slowest.previousSwap) / 1e6,
                    (slowest.syncEnd - slowest.syncStart) / 1e6,
                    (slowest.renderEnd - slowest.syncEnd) / 1e6,
                    (slowest.swap - slowest.renderEnd) / 1e6);
    std::printf("  in its first second (the log's first glyphs): max %.1f ms; medians of a "
                "refresh frame's parts: synchronise %.1f, draw %.1f, swap %.1f ms\n",
                percentile(firstSecondRefreshIntervals, 1), percentile(syncTimes, 0.5),
                percentile(drawTimes, 0.5), percentile(swapTimes, 0.5));
    printTimes("GUI thread: lateness of a 16 ms timer", streamLateness);

    std::printf("  memory each second (resident MiB / log characters):");
    for (const Sample &s : samples)
        std::printf(" %.0fs %.1f/%d", s.seconds, s.rssMiB, s.logLength);
    std::printf("\n");
    // Flat: the peak of the last five seconds (half of a shorter run) is hardly above the peak
    // of the same time before (single samples swing with the allocator's returns).
    const double end = samples.back().seconds;
    const double flatWindow = std::min(5.0, end / 2);
    double earlierPeak = 0, laterPeak = 0;
    for (const Sample &s : samples) {
        double &peak = s.seconds > end - flatWindow ? laterPeak : earlierPeak;
        peak = std::max(peak, s.rssMiB);
    }
    const double growth = laterPeak - earlierPeak;
    const QByteArray what = QByteArray("memory: last ") + QByteArray::number(flatWindow, 'g', 2)
            + " s peak over the time before";
    std::printf("%-44s %+.2f MiB (goal: < %.0f MiB) %s\n", what.constData(), growth, FlatMarginMiB,
                growth < FlatMarginMiB ? "met" : "MISSED");
    int longest = 0;
    for (const Sample &s : samples)
        longest = std::max(longest, s.logLength);
    std::printf("%-44s %d characters (goal: at most %d) %s\n", "longest log sampled", longest,
                ClientManager::MaxLogLength,
                longest <= ClientManager::MaxLogLength ? "met" : "MISSED");
    return received == LinesPerSecond * seconds ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--client") == 0) {
        QCoreApplication app(argc, argv);
        return runClient(quint16(QByteArray(argv[2]).toUInt()), QByteArray(argv[3]).toInt());
    }
    // The window's settings and the application's files go to a folder of this run.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME",
            QDir(home.path()).filePath(QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral(".cache")).toLocal8Bit());
    QGuiApplication app(argc, argv);
    initServerResources();
    const int seconds = argc > 1 ? std::max(2, QByteArray(argv[1]).toInt()) : 10;
    return runServer(seconds);
}

#include "logbench.moc"
