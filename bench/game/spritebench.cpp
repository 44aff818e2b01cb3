// 2,000 sprites of one sheet animating at once in an OpenGL window (run it under xvfb-run):
// the frame time and the draw calls per frame with the sprite materials compared by texture and
// frame (sprites of one sheet showing the same frame share a draw) against compared by address
// (one draw per sprite), both measured in this run.
//
// Two reference scenes in the same window show what no way of drawing sprites can save: the
// empty window (clearing and showing the frame) and the same 2,000 quads drawn in one draw with
// a flat, half-transparent colour (the rasteriser filling and blending the sprites' pixels).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/game/spritebench [frames]

#include "drawcount.h"
#include "procfigures.h"
#include "sdkengine.h"
#include "spritesheetfixture.h"
#include "zentoapplication.h"

#include <texturepackerspritematerial_p.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qopenglcontext.h>
#include <QtGui/qopenglfunctions.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgflatcolormaterial.h>
#include <QtQuick/qsggeometry.h>
#include <QtQuick/qsgnode.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int SpriteCount = 2000;
const int SpriteSize = 16;
const int WindowWidth = 640;
const int WindowHeight = 480;
const int WarmUpFrames = 30;
const int Rounds = 3;

// Where sprite number index lies: spread over the window, overlapping.
QPoint spritePlace(int index)
{
    return {(index * 37) % (WindowWidth - SpriteSize), (index * 53) % (WindowHeight - SpriteSize)};
}

// The sprites' places for the QML scene.
class Layout : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE int x(int index) const { return spritePlace(index).x(); }
    Q_INVOKABLE int y(int index) const { return spritePlace(index).y(); }
};

// The sprites' quads in one geometry node with a flat colour: the pixels of the sprite scene
// filled and blended with the cheapest shader, in one draw. With no quads: the empty window.
// It asks for the next frame every frame, as running sprites do.
class FillProbe : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int count MEMBER m_count)
public:
    FillProbe() { setFlag(ItemHasContents, true); }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        update();
        if (old || m_count == 0)
            return old;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 6 * m_count);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        QSGGeometry::Point2D *v = geometry->vertexDataAsPoint2D();
        for (int i = 0; i < m_count; ++i, v += 6) {
            const QPoint at = spritePlace(i);
            const float l = at.x(), t = at.y(), r = l + SpriteSize, b = t + SpriteSize;
            v[0].set(l, t), v[1].set(r, t), v[2].set(l, b);
            v[3].set(r, t), v[4].set(r, b), v[5].set(l, b);
        }
        auto *material = new QSGFlatColorMaterial;
        material->setColor(QColor(255, 255, 255, 128)); // half transparent: blended
        auto *node = new QSGGeometryNode;
        node->setGeometry(geometry);
        node->setMaterial(material);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
        return node;
    }

private:
    int m_count = 0;
};

const char *const SpriteScene = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import Zento 3.0

Window {
    width: windowWidth; height: windowHeight; visible: true; color: "black"
    Repeater {
        model: spriteCount
        TexturePackerSpriteInternal {
            x: spritePlaces.x(index); y: spritePlaces.y(index)
            width: spriteSize; height: spriteSize
            source: sheetUrl
            frameNames: ["f0", "f1", "f2"]
            frameRate: 10
        }
    }
}
)";

const char *const FillScene = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import SpriteBench 1.0

Window {
    width: windowWidth; height: windowHeight; visible: true; color: "black"
    FillProbe { anchors.fill: parent; count: quadCount }
}
)";

enum Form { Unbatched, Batched, EmptyWindow, FlatFill, FormCount };

const char *const FormNames[FormCount] = {
        "unbatched (compared by address)",
        "batched (by texture and frame)",
        "empty window (clear and show)",
        "same quads, one draw, flat colour",
};

void setMode(Form form)
{
    TexturePackerSpriteMaterial::setCompareMode(
            form == Unbatched ? TexturePackerSpriteMaterial::CompareByAddress
                              : TexturePackerSpriteMaterial::CompareByState);
}

// One rendered frame in milliseconds: from the start of the synchronisation to the end of the
// buffer swap, and its parts. With Mesa's software rasteriser the pixels are made during the
// swap, after the draws were issued.
struct Frame
{
    double full = 0;
    double sync = 0;
    double draws = 0;
    double swap = 0;
};

QString s_renderer;

void noteRenderer()
{
    if (!s_renderer.isEmpty())
        return;
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    const auto text = [gl](GLenum name) {
        return QString::fromLatin1(reinterpret_cast<const char *>(gl->glGetString(name)));
    };
    s_renderer = text(GL_RENDERER) + QLatin1String(", OpenGL ") + text(GL_VERSION);
}

std::vector<Frame> renderFrames(const QString &sheet, Form form, int frames)
{
    setMode(form);
    std::vector<Frame> times;
    Layout layout; // outlives the engine
    std::unique_ptr<ZentoApplication> application;
    QQmlApplicationEngine engine;
    application.reset(initializeSdkEngine(&engine));
    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("sheetUrl"), QUrl::fromLocalFile(sheet));
    context->setContextProperty(QStringLiteral("spriteCount"), SpriteCount);
    context->setContextProperty(QStringLiteral("spriteSize"), SpriteSize);
    context->setContextProperty(QStringLiteral("windowWidth"), WindowWidth);
    context->setContextProperty(QStringLiteral("windowHeight"), WindowHeight);
    context->setContextProperty(QStringLiteral("spritePlaces"), &layout);
    context->setContextProperty(QStringLiteral("quadCount"), form == FlatFill ? SpriteCount : 0);
    engine.loadData(form == Unbatched || form == Batched ? SpriteScene : FillScene);
    if (engine.rootObjects().isEmpty())
        return times;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QElapsedTimer clock;
    clock.start();
    qint64 syncStart = 0, syncEnd = 0, renderStart = 0, renderEnd = 0;
    int seen = 0;
    const auto stamp = [&](void (QQuickWindow::*signal)(), qint64 *at) {
        QObject::connect(
                window, signal, window, [&clock, at] { *at = clock.nsecsElapsed(); },
                Qt::DirectConnection);
    };
    QObject::connect(window, &QQuickWindow::sceneGraphInitialized, window, noteRenderer,
                     Qt::DirectConnection);
    stamp(&QQuickWindow::beforeSynchronizing, &syncStart);
    stamp(&QQuickWindow::afterSynchronizing, &syncEnd);
    stamp(&QQuickWindow::beforeRendering, &renderStart);
    stamp(&QQuickWindow::afterRendering, &renderEnd);
    QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                const qint64 now = clock.nsecsElapsed();
                if (++seen > WarmUpFrames && int(times.size()) < frames)
                    times.push_back({(now - syncStart) / 1e6, (syncEnd - syncStart) / 1e6,
                                     (renderEnd - renderStart) / 1e6, (now - renderEnd) / 1e6});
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

// The median of each column on its own.
Frame summarise(const std::vector<Frame> &frames)
{
    const auto column = [&frames](double Frame::*field) {
        std::vector<double> values;
        for (const Frame &frame : frames)
            values.push_back(frame.*field);
        return median(values);
    };
    return {column(&Frame::full), column(&Frame::sync), column(&Frame::draws),
            column(&Frame::swap)};
}

int childCountDraws(const QString &sheet, Form form)
{
    DrawCount::start();
    const bool rendered = !renderFrames(sheet, form, 20).empty();
    DrawCount::finish();
    return rendered ? 0 : 1;
}

double drawsPerFrame(const QString &sheet, Form form)
{
    return DrawCount::perFrame({QStringLiteral("--count-draws"), QString::number(form), sheet});
}

void printGoal(const char *what, double ratio, double goal)
{
    std::printf("%-46s %7.3f  (goal: at most %.3f) %s\n", what, ratio, goal,
                ratio >= 0 && ratio <= goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char **argv)
{
    // One thread: the synchronisation, the draws and the swap follow each other in order.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    qmlRegisterType<FillProbe>("SpriteBench", 1, 0, "FillProbe");
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--count-draws"))
        return childCountDraws(args.at(3), Form(qBound(0, args.at(2).toInt(), FormCount - 1)));
    const int frames = args.size() > 1 ? qMax(30, args.at(1).toInt()) : 300;

    QTemporaryDir dir;
    const QString sheet = SpriteSheetFixture::write(dir.path());
    if (sheet.isEmpty()) {
        std::fprintf(stderr, "could not write the sprite sheet\n");
        return 1;
    }

    // The forms take turns, so that a change in the machine's load meets all alike.
    const QByteArray loadBefore = loadAverage();
    std::vector<Frame> measured[FormCount];
    for (int round = 0; round < Rounds; ++round) {
        for (int form = 0; form < FormCount; ++form) {
            const std::vector<Frame> some = renderFrames(sheet, Form(form), frames / Rounds);
            measured[form].insert(measured[form].end(), some.begin(), some.end());
        }
    }
    Frame figures[FormCount];
    for (int form = 0; form < FormCount; ++form) {
        if (measured[form].empty()) {
            std::fprintf(stderr, "no frames were rendered (is there an X display?)\n");
            return 1;
        }
        figures[form] = summarise(measured[form]);
    }
    const double unbatchedDraws = drawsPerFrame(sheet, Unbatched);
    const double batchedDraws = drawsPerFrame(sheet, Batched);
    const QByteArray loadAfter = loadAverage();

    std::printf("renderer: %s\n", qPrintable(s_renderer));
    std::printf("load average: %s before, %s after\n", loadBefore.constData(),
                loadAfter.constData());
    std::printf("%d sprites of %d x %d px from one sheet in a %d x %d window, 3 frames at 10 per "
                "second, %d frames per form (medians of each column)\n",
                SpriteCount, SpriteSize, SpriteSize, WindowWidth, WindowHeight,
                int(measured[Batched].size()));
    std::printf("%-36s %9s %8s %9s %8s %12s\n", "form", "frame ms", "sync ms", "draws ms",
                "swap ms", "draws/frame");
    for (int form = 0; form < FormCount; ++form) {
        const Frame &f = figures[form];
        std::printf("%-36s %9.2f %8.2f %9.2f %8.2f", FormNames[form], f.full, f.sync, f.draws,
                    f.swap);
        if (form == Unbatched || form == Batched)
            std::printf(" %12.1f", form == Unbatched ? unbatchedDraws : batchedDraws);
        std::printf("\n");
    }
    const Frame &unbatched = figures[Unbatched];
    const Frame &batched = figures[Batched];
    const double floor = figures[FlatFill].full;
    std::printf("filling the sprites' pixels (flat colour less empty window): %.2f ms a frame; "
                "no form of sprite drawing goes below the flat-colour frame, %.2f ms\n",
                floor - figures[EmptyWindow].full, floor);
    printGoal("frame time, batched / unbatched", batched.full / unbatched.full, 1.0 / 3);
    std::printf("%-46s %7.3f  (the lowest frame time ratio any sprite drawing can reach here)\n",
                "flat-colour frame / unbatched", floor / unbatched.full);
    printGoal("frame time above the flat-colour frame, b / u",
              unbatched.full > floor ? qMax(0.0, batched.full - floor) / (unbatched.full - floor)
                                     : -1,
              1.0 / 3);
    printGoal("sync and draws, batched / unbatched",
              (batched.sync + batched.draws) / (unbatched.sync + unbatched.draws), 1.0 / 3);
    printGoal("draws, batched / unbatched",
              unbatchedDraws > 0 && batchedDraws >= 0 ? batchedDraws / unbatchedDraws : -1, 0.01);
    return 0;
}

#include "spritebench.moc"
