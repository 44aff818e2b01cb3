// 50 instances of the fixture skeleton animating in one window, against 50 static images of
// the same size in the same window, redrawn every frame: the mean frame time of each, their
// ratio, and the skeleton draw calls per frame. Needs an X screen with OpenGL (run it under
// xvfb-run on a machine without a display).

#include "rendercmdscache.h"
#include "sdkengine.h"
#include "skeletonanimationfbo.h"
#include "skeletonrenderer.h"
#include "zentoapplication.h"

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qopenglcontext.h>
#include <QtGui/qsurfaceformat.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <cstdio>
#include <memory>

namespace {
// Measures one window twice with the same frame loop, first filled with animated skeletons and
// then, after a property switch, with images. The loop feeds itself: each buffer swap steps the
// skeletons and asks for the next frame, until enough frames have passed. Between the two runs the
// first skeleton is recorded to count its draw calls and reset to give the images their size, so
// this must happen before the switch removes the skeletons.
const int Instances = 50;
const int WarmUpFrames = 30;
const int MeasuredFrames = 300;

// The markers %1 and %2 become the instance count and the fixture folder. The space in "index % 2"
// matters, as "%2" would be replaced by the folder. Ten items fill a row, so skeleton 49 sits at x
// = 80 + 9 * 90 = 890 and y = 80 + 4 * 100 = 480, inside the window.
const char scene[] = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
import Zento 3.0
Window {
    width: 1000
    height: 600
    visible: true
    color: "white"
    property bool skeletons: true
    property size itemSize: Qt.size(120, 40)
    Repeater {
        model: skeletons ? %1 : 0
        Item {
            x: 80 + (index % 10) * 90
            y: 80 + Math.floor(index / 10) * 100
            SkeletonAnimationFbo {
                atlasFile: "%2/fixture.atlas"
                skeletonDataFile: "%2/fixture.json"
                Component.onCompleted: setAnimation(0, index % 2 ? "walk" : "jump", true)
            }
        }
    }
    Repeater {
        model: skeletons ? 0 : %1
        Image {
            x: 20 + (index % 10) * 90
            y: 40 + Math.floor(index / 10) * 100
            width: itemSize.width
            height: itemSize.height
            source: "%2/fixture.png"
        }
    }
}
)";

// Walks the item tree depth first and appends matches in the order met; the items stay owned by
// the scene.
void collect(QQuickItem *item, QList<SkeletonAnimationFbo *> *skeletons)
{
    if (auto *skeleton = qobject_cast<SkeletonAnimationFbo *>(item))
        skeletons->append(skeleton);
    for (QQuickItem *child : item->childItems())
        collect(child, skeletons);
}

QList<SkeletonAnimationFbo *> skeletonsOf(QQuickWindow *window)
{
    QList<SkeletonAnimationFbo *> skeletons;
    collect(window->contentItem(), &skeletons);
    return skeletons;
}

// Mean milliseconds per frame over MeasuredFrames frames, stepping every skeleton each frame.
double measure(QQuickWindow *window)
{
    // Gathered once per run, so the tree walk is not part of the frame time.
    const QList<SkeletonAnimationFbo *> skeletons = skeletonsOf(window);
    int frames = 0;
    QElapsedTimer timer;
    QEventLoop loop;
    // The lambda refers to locals of this function and has no context object to end the
    // connection, so it must be disconnected before returning.
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        ++frames;
        // The clock starts at swap 30 and the loop ends at swap 330, so exactly 300 frame
        // intervals lie between them.
        if (frames == WarmUpFrames)
            timer.start();
        if (frames == WarmUpFrames + MeasuredFrames) {
            loop.quit();
            return;
        }
        for (SkeletonAnimationFbo *skeleton : qAsConst(skeletons))
            skeleton->updateSkeletonAnimation();
        // A scene without changes would not be redrawn, so the next frame is requested here. The
        // images depend on this too.
        window->update();
    });
    // Requests the first frame; without a swap the handler would not run and the loop would not
    // end.
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    // Nanoseconds to milliseconds, then per frame: 600,000,000 ns is 600 ms, or 2 ms for each of
    // 300 frames.
    return double(timer.nsecsElapsed()) / 1e6 / MeasuredFrames;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QSG_RENDER_LOOP", "basic"); // frames as fast as they render, one thread
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // Asks for swaps that do not wait for the display's refresh, which would otherwise hide the
    // difference between the two scenes. The default format must be set before the window is
    // created.
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    std::unique_ptr<ZentoApplication> application(initializeSdkEngine(&engine));
    const QString dir = QUrl::fromLocalFile(QStringLiteral(SPINE_FIXTURE_DIR)).toString();
    engine.loadData(QString::fromLatin1(scene).arg(Instances).arg(dir).toUtf8());
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());

    const double skeletonMs = measure(window);
    // Draw calls of one skeleton's frame, recorded by a renderer of our own.
    const QList<SkeletonAnimationFbo *> skeletons = skeletonsOf(window);
    // Ensures that the figures stand for the full number of instances, and that first() below has
    // an element.
    if (skeletons.size() != Instances)
        return 1;
    SkeletonAnimationFbo *first = skeletons.first();
    // The renderer below works outside the window's own rendering, so the context has to be made
    // current by hand.
    window->openglContext()->makeCurrent(window);
    int drawCalls = 0;
    QSize size;
    {
        // Limited to this block, so it is destroyed while the context is still current.
        SkeletonRenderer renderer;
        renderer.synchronize(first);
        drawCalls = renderer.cache()->drawCallCount();
        // The tracks are cleared and the pose reset before the size is read, so that it does not
        // depend on where the animation had got to.
        first->setToSetupPose();
        first->clearTracks();
        first->updateSkeletonAnimation();
        size = first->sourceSize();
    }
    // The size is set before the switch, so the images are created with it. The skeleton pointers
    // held above must not be used once the property is false.
    window->setProperty("itemSize", size);
    window->setProperty("skeletons", false);
    const double imageMs = measure(window);

    std::printf("%d animated skeletons: %.3f ms per frame\n", Instances, skeletonMs);
    std::printf("%d static images of %dx%d: %.3f ms per frame\n", Instances, size.width(),
                size.height(), imageMs);
    std::printf("ratio skeletons / images: %.2f\n", imageMs > 0 ? skeletonMs / imageMs : 0.0);
    // The total is the first skeleton's count times the instances: 2 calls recorded would print
    // 100.
    std::printf("skeleton draw calls per frame: %d (%d per skeleton into its framebuffer), "
                "plus one textured quad per item in the window\n",
                drawCalls * Instances, drawCalls);
    return 0;
}
