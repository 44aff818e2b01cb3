// Twenty particle effects of 200 particles each and a camera following a physics body, in an
// OpenGL window (run it under xvfb-run): the frame time, beside the same scene without the
// effects measured in this run, and the draw calls per frame, whose goal is one draw per
// effect (its particles batched) plus at most five for the rest of the scene.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/game/particlebench [frames]

#include "drawcount.h"
#include "procfigures.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickwindow.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int EmitterCount = 20;
constexpr int ParticlesPerEmitter = 200;
constexpr int WarmUpFrames = 30;

const QByteArray Scene = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
import Zento 3.0

Window {
    width: 800
    height: 600
    visible: true
    color: "black"

    World {
        id: physicsWorld
        gravity: Qt.point(0, 0)
    }

    Item {
        id: level
        width: 4000
        height: 600

        Rectangle {
            id: ball
            x: 100
            y: 290
            width: 20
            height: 20
            color: "red"
            Body {
                world: physicsWorld
                target: ball
                bodyType: Body.Dynamic
                linearVelocity: Qt.point(4, 0)
                Circle {
                    radius: 10
                    density: 1
                }
            }
        }

        Repeater {
            model: emitterCount
            Particle {
                x: 60 + (index % 5) * 160
                y: 80 + Math.floor(index / 5) * 140
                maxParticles: particlesPerEmitter
                particleLifespan: 1
                speed: 60
                angleVariance: 180
                startParticleSize: 8
                finishParticleSize: 2
                startColor: "white"
                finishColor: "#00ffffff"
                autoStart: true
            }
        }
    }

    Camera {
        gameWindowSize: Qt.point(800, 600)
        entityContainer: level
        focusedObject: ball
        limitLeft: 0
        limitRight: 4000
        limitTop: 0
        limitBottom: 600
    }
}
)";

// The median frame in milliseconds, from the start of the synchronisation to the end of the
// buffer swap.
double medianFrame(int emitters, int frames)
{
    std::vector<double> times;
    std::unique_ptr<ZentoApplication> application;
    QQmlApplicationEngine engine;
    application.reset(initializeSdkEngine(&engine));
    engine.rootContext()->setContextProperty(QStringLiteral("emitterCount"), emitters);
    engine.rootContext()->setContextProperty(QStringLiteral("particlesPerEmitter"),
                                             ParticlesPerEmitter);
    engine.loadData(Scene);
    if (engine.rootObjects().isEmpty())
        return -1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QElapsedTimer clock;
    clock.start();
    qint64 syncStart = 0;
    int seen = 0;
    QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] { syncStart = clock.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (++seen > WarmUpFrames && int(times.size()) < frames)
                    times.push_back((clock.nsecsElapsed() - syncStart) / 1e6);
            },
            Qt::DirectConnection);
    while (int(times.size()) < frames && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window->close();
    if (times.empty())
        return -1;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int childCountDraws()
{
    DrawCount::start();
    // Enough frames that the first ones, before the effects fill up, weigh little.
    const bool rendered = medianFrame(EmitterCount, 200) >= 0;
    DrawCount::finish();
    return rendered ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // One thread: the synchronisation, the draws and the swap follow each other in order.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args.at(1) == QLatin1String("--count-draws"))
        return childCountDraws();
    const int frames = args.size() > 1 ? qMax(30, args.at(1).toInt()) : 300;

    const QByteArray loadBefore = loadAverage();
    // The two scenes take turns, so that a change in the machine's load meets both alike.
    std::vector<double> withEffects, without;
    for (int round = 0; round < 3; ++round) {
        withEffects.push_back(medianFrame(EmitterCount, frames / 3));
        without.push_back(medianFrame(0, frames / 3));
    }
    std::sort(withEffects.begin(), withEffects.end());
    std::sort(without.begin(), without.end());
    const double frame = withEffects[1];
    const double baseline = without[1];
    if (frame < 0 || baseline < 0) {
        std::fprintf(stderr, "no frames were rendered (is there an X display?)\n");
        return 1;
    }
    const double draws = DrawCount::perFrame({QStringLiteral("--count-draws")});
    const double drawGoal = EmitterCount + 5;

    std::printf("%d effects of %d particles, a camera following a physics body; %d frames\n",
                EmitterCount, ParticlesPerEmitter, frames);
    std::printf("load average before: %s, after: %s\n", loadBefore.constData(),
                loadAverage().constData());
    std::printf("%-46s %9.2f ms\n", "frame, the scene without the effects", baseline);
    std::printf("%-46s %9.2f ms  (%.2f x the scene without them)\n", "frame, with the effects",
                frame, frame / baseline);
    std::printf("%-46s %9.2f     (goal: at most %.0f, effects + 5) %s\n", "draw calls per frame",
                draws, drawGoal, draws >= 0 && draws <= drawGoal ? "met" : "NOT met");
    return 0;
}
