// 2,000 sprites of one sheet animating at once in an OpenGL window (run it under xvfb-run):
// the frame time and the draw calls per frame with the sprite materials compared by texture and
// frame (sprites of one sheet showing the same frame share a draw) against compared by address
// (one draw per sprite), both measured in this run.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/game/spritebench [frames]

#include "sdkengine.h"
#include "spritesheetfixture.h"
#include "zentoapplication.h"

#include <texturepackerspritematerial_p.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickwindow.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int SpriteCount = 2000;
const int SpriteSize = 16;
const int WarmUpFrames = 30;
const int Rounds = 3;

const char *const Scene = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import Zento 3.0

Window {
    width: 640; height: 480; visible: true; color: "black"
    Repeater {
        model: spriteCount
        TexturePackerSpriteInternal {
            x: (index * 37) % (640 - spriteSize); y: (index * 53) % (480 - spriteSize)
            width: spriteSize; height: spriteSize
            source: sheetUrl
            frameNames: ["f0", "f1", "f2"]
            frameRate: 10
        }
    }
}
)";

// One rendered frame: from the start of the synchronisation to the end of the buffer swap,
// and the part before the swap (synchronising and issuing the draws). With Mesa's software
// rasteriser the pixels are made during the swap.
struct Frame
{
    double full = 0;
    double beforeSwap = 0;
};

std::vector<Frame> renderFrames(const QString &sheet, int frames)
{
    std::vector<Frame> times;
    std::unique_ptr<ZentoApplication> application;
    QQmlApplicationEngine engine;
    application.reset(initializeSdkEngine(&engine));
    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("sheetUrl"), QUrl::fromLocalFile(sheet));
    context->setContextProperty(QStringLiteral("spriteCount"), SpriteCount);
    context->setContextProperty(QStringLiteral("spriteSize"), SpriteSize);
    engine.loadData(Scene);
    if (engine.rootObjects().isEmpty())
        return times;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QElapsedTimer clock;
    clock.start();
    qint64 syncStart = 0, renderEnd = 0;
    int seen = 0;
    QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] { syncStart = clock.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(
            window, &QQuickWindow::afterRendering, window,
            [&] { renderEnd = clock.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (++seen > WarmUpFrames && int(times.size()) < frames)
                    times.push_back({(clock.nsecsElapsed() - syncStart) / 1e6,
                                     (renderEnd - syncStart) / 1e6});
            },
            Qt::DirectConnection);
    while (int(times.size()) < frames && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window->close();
    return times;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures
{
    double fullMs = 0;
    double beforeSwapMs = 0;
    double draws = -1;
};

Figures summarise(const std::vector<Frame> &frames)
{
    std::vector<double> full, beforeSwap;
    for (const Frame &frame : frames) {
        full.push_back(frame.full);
        beforeSwap.push_back(frame.beforeSwap);
    }
    return {median(full), median(beforeSwap), -1};
}

// The renderer's own account of its batches (QSG_RENDERER_DEBUG=render), read in a child
// process because the account itself costs time: a merged batch is one draw, an unmerged one
// draws each of its nodes.
int s_draws = 0;
int s_frames = 0;

void countDraws(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        return;
    if (message.startsWith(QLatin1String("Renderer::render()"))) {
        ++s_frames;
    } else if (message.contains(QLatin1String("[  merged]"))) {
        ++s_draws;
    } else if (message.contains(QLatin1String("[unmerged]"))) {
        const int at = message.indexOf(QLatin1String("Nodes:"));
        s_draws += at < 0 ? 1
                          : message.mid(at + 6).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
    }
}

int childCountDraws(const QString &sheet)
{
    qInstallMessageHandler(countDraws);
    const bool rendered = !renderFrames(sheet, 20).empty();
    qInstallMessageHandler(nullptr);
    std::printf("%d %d\n", s_draws, s_frames);
    return rendered ? 0 : 1;
}

double drawsPerFrame(const QString &sheet, const char *mode)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QSG_RENDERER_DEBUG"), QStringLiteral("render"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--count-draws"), QLatin1String(mode), sheet});
    if (!child.waitForFinished(180000) || child.exitCode() != 0)
        return -1;
    const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
    if (numbers.size() != 2 || numbers.at(1).toInt() == 0)
        return -1;
    return numbers.at(0).toDouble() / numbers.at(1).toDouble();
}

void setMode(const QString &mode)
{
    TexturePackerSpriteMaterial::setCompareMode(
            mode == QLatin1String("address") ? TexturePackerSpriteMaterial::CompareByAddress
                                             : TexturePackerSpriteMaterial::CompareByState);
}

void printGoal(const char *what, double ratio, double goal)
{
    std::printf("%-34s %8.3f  (goal: at most %.3f) %s\n", what, ratio, goal,
                ratio >= 0 && ratio <= goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char **argv)
{
    // One thread: the synchronisation, the draws and the swap follow each other in order.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--count-draws")) {
        setMode(args.at(2));
        return childCountDraws(args.at(3));
    }
    const int frames = args.size() > 1 ? qMax(30, args.at(1).toInt()) : 300;

    QTemporaryDir dir;
    const QString sheet = SpriteSheetFixture::write(dir.path());
    if (sheet.isEmpty()) {
        std::fprintf(stderr, "could not write the sprite sheet\n");
        return 1;
    }

    // The two forms take turns, so that a change in the machine's load meets both alike.
    std::vector<Frame> unbatchedFrames, batchedFrames;
    for (int round = 0; round < Rounds; ++round) {
        setMode(QStringLiteral("address"));
        const std::vector<Frame> u = renderFrames(sheet, frames / Rounds);
        unbatchedFrames.insert(unbatchedFrames.end(), u.begin(), u.end());
        setMode(QStringLiteral("state"));
        const std::vector<Frame> b = renderFrames(sheet, frames / Rounds);
        batchedFrames.insert(batchedFrames.end(), b.begin(), b.end());
    }
    Figures unbatched = summarise(unbatchedFrames);
    Figures batched = summarise(batchedFrames);
    unbatched.draws = drawsPerFrame(sheet, "address");
    batched.draws = drawsPerFrame(sheet, "state");
    if (unbatched.fullMs <= 0 || batched.fullMs <= 0) {
        std::fprintf(stderr, "no frames were rendered (is there an X display?)\n");
        return 1;
    }

    std::printf("%d sprites of %d x %d px from one sheet, 3 frames at 10 per second, "
                "%d frames per form (medians)\n",
                SpriteCount, SpriteSize, SpriteSize, int(batchedFrames.size()));
    std::printf("%-34s %12s %18s %12s\n", "form", "frame ms", "before swap ms", "draws/frame");
    std::printf("%-34s %12.2f %18.2f %12.1f\n", "unbatched (compared by address)", unbatched.fullMs,
                unbatched.beforeSwapMs, unbatched.draws);
    std::printf("%-34s %12.2f %18.2f %12.1f\n", "batched (by texture and frame)", batched.fullMs,
                batched.beforeSwapMs, batched.draws);
    printGoal("frame time, batched / unbatched", batched.fullMs / unbatched.fullMs, 1.0 / 3);
    printGoal("before swap, batched / unbatched", batched.beforeSwapMs / unbatched.beforeSwapMs,
              1.0 / 3);
    printGoal("draws, batched / unbatched",
              unbatched.draws > 0 && batched.draws >= 0 ? batched.draws / unbatched.draws : -1,
              0.01);
    return 0;
}
