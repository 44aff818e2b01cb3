// Start-up of an App against a plain ApplicationWindow showing the same page: each variant
// runs as a child process of this program, timed from its start to its first frame. The child
// reports the monotonic clock at its first frame, so the figure leaves out its shutdown. The App
// children share one offline storage, as the starts of an installed app do; a first start,
// which creates the settings database, runs once before the timed ones and is printed apart.
//
//   appstartupbench [runs]       (needs a display: QT_QPA_PLATFORM=offscreen or xvfb-run)
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtWidgets/qapplication.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

const char page[] = R"(
    Rectangle {
        anchors.fill: parent
        color: "#e8e8e8"
        Text { anchors.centerIn: parent; text: "Page"; font.pixelSize: 24 }
    }
)";

// The same clock in the parent and in the children.
qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

// Runs in the child: shows the window and quits after its first frame; prints the clock at
// that frame.
int showFirstFrame(int argc, char **argv, bool sdk, const QString &storagePath)
{
    QApplication application(argc, argv);
    std::unique_ptr<ZentoApplication> zento; // outlives the engine
    QQmlApplicationEngine engine;
    QByteArray source;
    QElapsedTimer phase;
    phase.start();
    if (sdk) {
        zento.reset(initializeSdkEngine(&engine));
        if (qEnvironmentVariableIsSet("ZENTO_BENCH_PHASES"))
            std::fprintf(stderr, "engine setup: %.1f ms\n", phase.nsecsElapsed() / 1e6);
        engine.setOfflineStoragePath(storagePath);
        source = QByteArray("import QtQuick 2.12\nimport Zento 3.0\nApp {\nstoreWindowGeometry: "
                            "false\n")
                + page + "}\n";
    } else {
        source = QByteArray("import QtQuick 2.12\nimport QtQuick.Controls 1.4\n"
                            "ApplicationWindow {\nvisible: true\nwidth: 480\nheight: 854\n")
                + page + "}\n";
    }
    phase.restart();
    engine.loadData(source);
    if (qEnvironmentVariableIsSet("ZENTO_BENCH_PHASES"))
        std::fprintf(stderr, "load: %.1f ms\n", phase.nsecsElapsed() / 1e6);
    if (engine.rootObjects().isEmpty())
        return 2;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 2;
    // The clock is read where the frame is swapped, which may be the render thread.
    std::atomic<qint64> firstFrame {0};
    QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&firstFrame, &application] {
                qint64 none = 0;
                if (firstFrame.compare_exchange_strong(none, monotonicNanoseconds()))
                    QMetaObject::invokeMethod(&application, &QCoreApplication::quit,
                                              Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    const int result = application.exec();
    std::printf("%lld\n", static_cast<long long>(firstFrame.load()));
    return result;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// From starting the child to the first frame it reports; -1 when it reports none.
double timeChild(const QString &program, const QString &mode, const QString &storagePath)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 start = monotonicNanoseconds();
    child.start(program, {mode, storagePath});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    // The last line of the child's output; anything else it prints comes before.
    const qint64 firstFrame
            = child.readAllStandardOutput().trimmed().split('\n').last().toLongLong(&ok);
    if (!ok || firstFrame <= start)
        return -1;
    return (firstFrame - start) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2
        && (qstrcmp(argv[1], "--child-app") == 0 || qstrcmp(argv[1], "--child-plain") == 0))
        return showFirstFrame(argc, argv, qstrcmp(argv[1], "--child-app") == 0,
                              QString::fromLocal8Bit(argv[2]));

    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 7;
    const QString program = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir storage;
    const double firstStartMs = timeChild(program, QStringLiteral("--child-app"), storage.path());
    QVector<double> plain, app;
    for (int i = 0; i < runs; ++i) {
        plain.append(timeChild(program, QStringLiteral("--child-plain"), storage.path()));
        app.append(timeChild(program, QStringLiteral("--child-app"), storage.path()));
        if (plain.last() < 0 || app.last() < 0) {
            std::fprintf(stderr, "a child failed to show its first frame\n");
            return 1;
        }
    }
    const double plainMs = median(plain), appMs = median(app);
    std::printf("process start to first frame, median of %d runs\n", runs);
    std::printf("  plain ApplicationWindow: %8.1f ms\n", plainMs);
    std::printf("  App (SDK setup, theme):  %8.1f ms\n", appMs);
    std::printf("  added by SDK and theme:  %8.1f ms   (goal: under 150 ms; ratio %.2f)\n",
                appMs - plainMs, plainMs > 0 ? appMs / plainMs : 0);
    std::printf("  App first start (creates the settings database): %.1f ms\n", firstStartMs);
    return 0;
}
