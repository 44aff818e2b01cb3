// The RUBE scene loader: loading a scene of 500 bodies (boxes, circles and triangles, each a
// dynamic body with one fixture) until the world has made its first step, against building
// the same world from QML items directly (an item with a body and its fixture for each body
// of the file, the file already parsed). Each round builds both in fresh levels; the medians of
// the rounds are printed. Goal: the loader takes at most 1.5 times the direct build.
//
//   rubebench [rounds]      (QT_QPA_PLATFORM=offscreen needs no display)
#include "procfigures.h"
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qapplication.h>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Builds the same generated scene three ways and compares the times: through the RUBE loader, as
// entities with colliders, and as bare items with a body. The scene text is made once, written to
// a temporary file for the loader and passed as a string to the direct builds. Each build gets a
// fresh level from the embedded QML, is measured by one timed() call and is torn down before the
// next level is made. A build counts only when it reports the expected number of bodies; otherwise
// main() stops with an error.
const int bodyCount = 500;

const char level[] = R"(
import QtQuick 2.12
import Zento 3.0

Item {
    id: level
    width: 960
    height: 640

    property var scene

    PhysicsWorld {
        id: world
        running: false
    }

    Item {
        id: container
    }

    RubeParser {
        id: parser
    }

    Component {
        id: polygonBody
        Item {
            id: item
            property alias bodyType: body.bodyType
            property alias vertices: polygon.vertices
            property alias density: polygon.density
            property alias friction: polygon.friction
            Body {
                id: body
                target: item
                world: world
                Polygon {
                    id: polygon
                }
            }
        }
    }

    Component {
        id: circleBody
        Item {
            id: item
            property alias bodyType: body.bodyType
            property alias radius: circle.radius
            property alias circleX: circle.x
            property alias circleY: circle.y
            property alias density: circle.density
            property alias friction: circle.friction
            Body {
                id: body
                target: item
                world: world
                Circle {
                    id: circle
                }
            }
        }
    }

    Component {
        id: polygonEntity
        EntityBase {
            id: entity
            property alias bodyType: collider.bodyType
            property alias vertices: collider.vertices
            property alias density: collider.density
            property alias friction: collider.friction
            PolygonCollider {
                id: collider
                world: world
            }
        }
    }

    Component {
        id: circleEntity
        EntityBase {
            id: entity
            property alias bodyType: collider.bodyType
            property alias radius: collider.radius
            property alias circleX: collider.x
            property alias circleY: collider.y
            property alias density: collider.density
            property alias friction: collider.friction
            CircleCollider {
                id: collider
                world: world
            }
        }
    }

    function loadRube(path) {
        parser.setupLevelFromJSON(path, world, container)
        world.step(1 / 60)
        return parser.bodies.length
    }

    function prepareDirect(text) {
        scene = JSON.parse(text)
    }

    // The same bodies as the loader makes them, written as a game would in QML: entities with
    // colliders, or bare items with a body and a fixture.
    function buildDirect(entities) {
        var ppm = world.pixelsPerMeter
        world.gravity = Qt.point(scene.gravity.x, -scene.gravity.y)
        var count = 0
        for (var i = 0; i < scene.body.length; ++i) {
            var b = scene.body[i]
            var f = b.fixture[0]
            var properties = { x: ppm * b.position.x, y: -ppm * b.position.y,
                               rotation: -b.angle * 180 / Math.PI, bodyType: b.type,
                               density: f.density / (ppm * ppm), friction: f.friction }
            var item
            if (f.polygon) {
                var vertices = []
                for (var v = 0; v < f.polygon.vertices.x.length; ++v)
                    vertices.push(Qt.point(ppm * f.polygon.vertices.x[v],
                                           -ppm * f.polygon.vertices.y[v]))
                properties.vertices = vertices
                item = (entities ? polygonEntity : polygonBody).createObject(container,
                                                                             properties)
            } else {
                var r = ppm * f.circle.radius
                properties.radius = r
                properties.circleX = -r
                properties.circleY = -r
                item = (entities ? circleEntity : circleBody).createObject(container, properties)
            }
            if (item)
                ++count
        }
        world.step(1 / 60)
        return count
    }
}
)";

// A scene of bodyCount bodies on a grid: boxes, circles and triangles in turn.
QByteArray sceneText()
{
    QJsonArray bodies;
    for (int i = 0; i < bodyCount; ++i) {
        // Density and friction are the same for the three shapes; only the geometry is added
        // below.
        QJsonObject fixture {{"density", 1}, {"friction", 0.3}};
        // The shapes alternate with the index, so 500 bodies give 167 boxes, 167 circles and 166
        // triangles.
        switch (i % 3) {
        case 0:
            // A box with sides of 0.8. The x and y lists run in parallel: entry v of both makes
            // one vertex, which is how buildDirect() reads them back.
            fixture["polygon"]
                    = QJsonObject {{"vertices",
                                    QJsonObject {{"x", QJsonArray {-0.4, 0.4, 0.4, -0.4}},
                                                 {"y", QJsonArray {-0.4, -0.4, 0.4, 0.4}}}}};
            break;
        case 1:
            // buildDirect() does not read the centre; it places the circle from the radius alone.
            fixture["circle"] = QJsonObject {{"center", 0}, {"radius", 0.4}};
            break;
        default:
            fixture["polygon"] = QJsonObject {{"vertices",
                                               QJsonObject {{"x", QJsonArray {-0.4, 0.4, 0}},
                                                            {"y", QJsonArray {-0.3, -0.3, 0.4}}}}};
        }
        // The grid has 25 columns and 20 rows, one unit apart: body 26 is at (1, 1) and body 499
        // at (24, 19). The second division is an integer one, which keeps a row level. Angles
        // cycle through 0 to 0.6 radians, and as 3 and 7 share no factor, each shape meets each
        // angle. The type is passed on unchanged as bodyType by buildDirect(), which also reads
        // just the first entry of the fixture list.
        bodies.append(QJsonObject {
                {"name", QStringLiteral("body%1").arg(i)},
                {"type", 2},
                {"position", QJsonObject {{"x", (i % 25) * 1.0}, {"y", (i / 25) * 1.0}}},
                {"angle", 0.1 * (i % 7)},
                {"fixture", QJsonArray {fixture}}});
    }
    // Gravity points down as a negative y here; buildDirect() negates it to +10 for the y-down
    // world.
    const QJsonObject scene {{"gravity", QJsonObject {{"x", 0}, {"y", -10}}},
                             {"stepsPerSecond", 60},
                             {"body", bodies}};
    return QJsonDocument(scene).toJson(QJsonDocument::Compact);
}

// Sorts its own copy, so the caller's rounds keep their order. With an even count it takes the
// upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Creates a level that the caller owns and must destroy before the engine. The component is local,
// since the created object does not depend on it afterwards. If the QML fails to load, the errors
// are printed and the result is null.
std::unique_ptr<QObject> makeLevel(QQmlEngine *engine)
{
    QQmlComponent component(engine);
    component.setData(level, QUrl(QStringLiteral("qrc:/rubebench.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root)
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return root;
}

// Starts out as failed; timed() fills in both values together, so testing cpu alone is enough to
// know whether the build succeeded.
struct Timing
{
    double cpu = -1; // processor milliseconds; -1 when the call did not build every body
    double wall = -1;
};

// One call that builds the level, counted under callgrind under the name given.
Timing timed(const char *name, QObject *root, const char *function,
             const QVariant &argument = QVariant())
{
    // Clears the JavaScript garbage of earlier levels first, so that collecting it is less likely
    // to fall inside the measured call.
    qmlEngine(root)->collectGarbage();
    // Stays invalid if the call cannot be made; it then converts to 0, which does not match
    // bodyCount, and the timing remains -1.
    QVariant result;
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadCpuMilliseconds();
    // Toggling flips the current state, so callgrind has to be started with collection off for the
    // profile to cover the call alone. Outside valgrind the request has no effect.
    CALLGRIND_TOGGLE_COLLECT;
    // A QVariant holding false is still valid, so buildDirect(false) takes this branch with its
    // argument.
    if (argument.isValid())
        QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result));
    CALLGRIND_TOGGLE_COLLECT;
    Timing timing;
    // A partial build would look fast, so its time is dropped rather than reported.
    if (result.toInt() == bodyCount) {
        timing.cpu = threadCpuMilliseconds() - cpuStart;
        timing.wall = timer.nsecsElapsed() / 1e6;
    }
    // Writing a dump resets callgrind's counters, so each dump holds the cost of one call. It
    // comes after the times are read, which keeps its own cost out of them.
    CALLGRIND_DUMP_STATS_AT(name);
    return timing;
}

} // namespace

// Prepares the scene file, runs one uncounted round and then the counted ones, and prints medians.
// A missed goal is only printed; the exit code is 1 just when the file, a level or a build fails.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Text that is not a number converts to 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    // Declared before the levels, so it outlives them on every return path.
    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> zento(initializeSdkEngine(&engine));
    // Turns off debug messages of the qml category, whose printing would otherwise count in the
    // timings.
    QLoggingCategory::setFilterRules(QStringLiteral("qml.debug=false"));

    // The folder and the scene in it are removed when main() returns, early returns included.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scene.json"));
    const QByteArray text = sceneText();
    QFile file(path);
    // Comparing the size also catches a short write, which would leave the loader a truncated
    // scene.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    // Closing flushes the buffered text to disk; the loader opens the path on its own and could
    // otherwise read an incomplete file.
    file.close();

    // The ratios are taken within a round, where both builds meet similar machine load. Their
    // median can therefore differ from the quotient of the printed medians.
    QVector<double> rube, entities, bare, ratios, bareRatios;
    QVector<double> rubeWall, entitiesWall, bareWall, wallRatios;
    // The first round compiles the documents and warms the caches; it is not counted.
    for (int i = -1; i < rounds; ++i) {
        Timing rubeTime, entitiesTime, bareTime;
        {
            auto root = makeLevel(&engine);
            if (!root)
                return 1;
            rubeTime = timed("rube", root.get(), "loadRube", path);
        }
        // No event loop runs here, so objects waiting for deleteLater() would pile up from level
        // to level. The block above has already destroyed the level, and this deletes what it left
        // pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (bool asEntities : {true, false}) {
            auto root = makeLevel(&engine);
            // Parses the text into the level's scene property, which buildDirect() reads. It has
            // to come first, and stays outside the timed call.
            QMetaObject::invokeMethod(root.get(), "prepareDirect",
                                      Q_ARG(QVariant, QString::fromUtf8(text)));
            (asEntities ? entitiesTime : bareTime) = timed(asEntities ? "entities" : "bare",
                                                           root.get(), "buildDirect", asEntities);
            // Destroyed by hand, because the flush on the next line must come after the level is
            // gone and root's scope ends later.
            root.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Checked before the warm-up round is skipped, so a scene that cannot be built stops the
        // run at once.
        if (rubeTime.cpu < 0 || entitiesTime.cpu < 0 || bareTime.cpu < 0) {
            std::fprintf(stderr, "a level did not build all %d bodies\n", bodyCount);
            return 1;
        }
        // Round -1 is the warm-up: with 7 rounds the loop runs eight times and records seven.
        if (i < 0)
            continue;
        rube << rubeTime.cpu;
        entities << entitiesTime.cpu;
        bare << bareTime.cpu;
        ratios << rubeTime.cpu / entitiesTime.cpu;
        bareRatios << rubeTime.cpu / bareTime.cpu;
        rubeWall << rubeTime.wall;
        entitiesWall << entitiesTime.wall;
        bareWall << bareTime.wall;
        wallRatios << rubeTime.wall / entitiesTime.wall;
    }
    // The goal is judged on processor time against the entities build; the wall ratio is printed
    // for information.
    const double ratio = median(ratios);
    std::printf("machine load: %s\n", loadAverage().constData());
    std::printf("A RUBE scene of %d bodies until the first step, median of %d rounds (ms)"
                "   processor     wall\n",
                bodyCount, rounds);
    std::printf("  loaded from the RUBE file                      %8.2f %8.2f\n", median(rube),
                median(rubeWall));
    std::printf("  built directly as entities with colliders      %8.2f %8.2f\n", median(entities),
                median(entitiesWall));
    std::printf("  built directly as bare items with a body       %8.2f %8.2f\n", median(bare),
                median(bareWall));
    std::printf("  loader / entities with colliders: %.2f (goal <= 1.50) %s (wall: %.2f)\n", ratio,
                ratio <= 1.5 ? "met" : "NOT met", median(wallRatios));
    std::printf("  loader / bare items:              %.2f\n", median(bareRatios));
    return 0;
}
