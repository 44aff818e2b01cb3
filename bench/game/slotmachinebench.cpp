// Five reels of 40 symbols spinning for five seconds in an OpenGL window (run it under
// xvfb-run): the time between frames (median and 99th percentile) and the items alive in the
// window, counted before the spin and all through it. Goals: the reels reuse their symbol
// items, so the count of items stays what it was before the spin, and the 99th percentile
// frame time stays below twice the median.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/game/slotmachinebench [seconds]

#include "procfigures.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Spins a slot machine in a real window and watches two things at once: a handler on the buffer
// swap records the gaps between frames, while the main loop pumps events and counts the items at
// intervals. The order matters: the window settles, the items are counted, the spin starts, its
// first frames are left out, then both measurements run until the time is up. The machine is then
// stopped and the items counted once more. The handler and main() share the clock and a flag that
// says when gaps are recorded.
const QByteArray Scene = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
import Zento 3.0

Window {
    width: 640
    height: 480
    visible: true
    color: "black"
    property alias machine: machine

    SlotMachine {
        id: machine
        objectName: "machine"
        anchors.centerIn: parent
        reelCount: 5
        rowCount: 3
        spinVelocity: 1500
        model: SlotMachineModel {
            randomSeed: 5
            symbols: { "cherry": 8, "lemon": 8, "bell": 6, "bar": 6, "plum": 6, "seven": 4,
                       "star": 2 }
        }
        delegate: Rectangle {
            width: 90
            height: 90
            color: Qt.hsla((modelData.type.charCodeAt(0) % 7) / 7, 0.6, 0.5, 1)
            border.color: "white"
            Text {
                anchors.centerIn: parent
                text: modelData.type
                color: "white"
                font.pixelSize: 16
            }
        }
    }
}
)";

// Counts the item itself and everything below it, so a symbol's Rectangle with its Text counts as
// 2.
int countItems(const QQuickItem *item)
{
    int count = 1;
    for (const QQuickItem *child : item->childItems())
        count += countItems(child);
    return count;
}

// Takes the value at the nearest rank, without interpolating. With 200 values and 0.99 the
// position is 0.99 * 199 + 0.5 = 197.51, so index 197 of the sorted copy is returned. An empty
// list gives 0.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(fraction * (values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char **argv)
{
    // One thread: the animation, the synchronisation and the swap follow each other in order.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to one second.
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    // Declared before the engine but filled in after it, since creating it needs the engine; the
    // engine is thus destroyed first.
    std::unique_ptr<ZentoApplication> application;
    QQmlApplicationEngine engine;
    application.reset(initializeSdkEngine(&engine));
    engine.loadData(Scene);
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "the scene did not load\n");
        return 1;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject *machine = window->findChild<QObject *>(QStringLiteral("machine"));
    if (!window || !machine) {
        std::fprintf(stderr, "no slot machine in the scene\n");
        return 1;
    }

    // Let the window show and settle before counting.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const int itemsBefore = countItems(window->contentItem());

    std::vector<double> frameTimes;
    // -1 means that no swap has been seen yet, so there is no gap to record.
    qint64 lastSwap = -1;
    bool measuring = false;
    QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                const qint64 now = clock.nsecsElapsed();
                if (measuring && lastSwap >= 0)
                    frameTimes.push_back((now - lastSwap) / 1e6);
                // Updated outside the measurement as well, so that the first recorded gap starts
                // at the swap just before it and not at some older one.
                lastSwap = now;
            },
            Qt::DirectConnection);

    QMetaObject::invokeMethod(machine, "spin", Q_ARG(QVariant, QVariant(0)));
    // The first frames of the spin are warm-up.
    const qint64 warmUpEnd = clock.elapsed() + 300;
    while (clock.elapsed() < warmUpEnd)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    measuring = true;
    // Both start from the count before the spin, so they still equal it at the end only if no
    // sample was lower or higher.
    int itemsMin = itemsBefore, itemsMax = itemsBefore;
    const qint64 end = clock.elapsed() + seconds * 1000;
    // Zero makes the first pass count at once; later counts are at least 100 ms apart, to keep the
    // tree walk from weighing on the frame times.
    qint64 nextCount = 0;
    while (clock.elapsed() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (clock.elapsed() >= nextCount) {
            const int items = countItems(window->contentItem());
            itemsMin = std::min(itemsMin, items);
            itemsMax = std::max(itemsMax, items);
            nextCount = clock.elapsed() + 100;
        }
    }
    // Ends the recording before the stop, so frames of the reels slowing down are left out.
    measuring = false;
    // Read before stop() is called, to show that the reels were still turning when the measurement
    // ended.
    const bool spinning = machine->property("spinning").toBool();
    QMetaObject::invokeMethod(machine, "stop");
    const qint64 stopEnd = clock.elapsed() + 5000;
    // The machine may need time to come to rest, so events are handled until it reports that it
    // has, for at most five seconds.
    while (machine->property("spinning").toBool() && clock.elapsed() < stopEnd)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const int itemsAfter = countItems(window->contentItem());

    const double p50 = percentile(frameTimes, 0.5);
    const double p99 = percentile(frameTimes, 0.99);
    std::printf("slot machine: 5 reels x 40 symbols spinning for %d s, %zu frames (load %s)\n",
                seconds, frameTimes.size(), loadAverage().constData());
    std::printf("%-40s %8.2f ms\n", "frame time p50", p50);
    std::printf("%-40s %8.2f ms\n", "frame time p99", p99);
    // Without a usable median the ratio is -1, which the test below reports as not met.
    const double ratio = p50 > 0 ? p99 / p50 : -1;
    std::printf("%-40s %8.2f   (goal: below 2.00) %s\n", "p99 / p50", ratio,
                ratio >= 0 && ratio < 2 ? "met" : "NOT met");
    std::printf("%-40s %8d\n", "items alive before the spin", itemsBefore);
    std::printf("%-40s %8d .. %d\n", "items alive while spinning (min .. max)", itemsMin, itemsMax);
    std::printf("%-40s %8d\n", "items alive after the stop", itemsAfter);
    // Requires equality, not just an upper limit: 60 items before and a single sample of 59 or 61
    // would fail.
    const bool bounded
            = itemsMin == itemsBefore && itemsMax == itemsBefore && itemsAfter == itemsBefore;
    std::printf("%-40s %8s   (goal: the count before the spin) %s\n", "items alive bounded",
                bounded ? "yes" : "no", bounded ? "met" : "NOT met");
    // Checked after the printing, so the figures can still be seen. This decides the exit code; a
    // missed goal does not.
    if (!spinning || frameTimes.empty()) {
        std::fprintf(stderr, "the machine did not spin\n");
        return 1;
    }
    window->close();
    return 0;
}
