// What the live client's watch on the values that objects are made with costs a running game,
// in one process: writes to objects made with values against the same objects given those
// values after they were made, entities likewise, incubateObject and createObject with values
// on a watched component against the same calls on a component the watch does not see, and the
// cost of writes to 2,000 objects while 4,000 made objects live against while 2,000 do. Run by
// hand; prints each figure as a ratio beside its goal.
//
//   bench_madevalues [runs]
//
// 7 runs unless a count is given, after one that warms the caches up; the cost of a phase is the
// processor time of the thread, and each side's least cost is used.
#include "procfigures.h"
#include "sdkengine.h"

#include <livetoolsmarker.h>
#include <madevalues.h>
#include <zentoapplication.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qapplication.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
const char box[] = "import QtQuick 2.12\n"
                   "Rectangle { property int level: 1; property string kind: \"red\"; "
                   "width: 10; height: 10 }\n";

const char entity[] = "import QtQuick 2.12\nimport Zento 3.0\n"
                      "EntityBase { entityType: \"tile\"; poolingEnabled: true; "
                      "property string kind: \"red\"; width: 10; height: 10 }\n";

const char scene[] = R"(import QtQuick 2.12
import Zento 3.0
Item {
    id: root
    property var made: []
    property bool pooled: false
    Item { id: holder }
    EntityManager { id: entityManager; entityContainer: holder; poolingEnabled: root.pooled }
    property var components: []
    function component() {
        var c = Qt.createComponent("Box.qml")
        components.push(c) // kept from the collector
        return c
    }
    function makeWith(c, n) {
        var list = []
        for (var i = 0; i < n; ++i) list.push(c.createObject(holder, { x: i, y: i, z: 1 }))
        made = list
    }
    function makeThenGive(c, n) {
        var list = []
        for (var i = 0; i < n; ++i) { var o = c.createObject(holder); o.x = i; o.y = i; o.z = 1; list.push(o) }
        made = list
    }
    function write(ticks, count) {
        var list = made
        for (var t = 0; t < ticks; ++t)
            for (var i = 0; i < count; ++i) list[i].x = t + i
    }
    function incubate(c, n) {
        var incubators = []
        for (var i = 0; i < n; ++i) incubators.push(c.incubateObject(holder, { level: i }))
        var list = []
        for (var j = 0; j < n; ++j) { incubators[j].forceCompletion(); list.push(incubators[j].object) }
        made = list
    }
    function clear() {
        for (var i = 0; i < made.length; ++i) made[i].destroy()
        made = []
    }
    function entities(n, moves, withValues) {
        var url = Qt.resolvedUrl("Entity.qml")
        var ids = []
        for (var i = 0; i < n; ++i) {
            if (withValues) {
                ids.push(entityManager.createEntityFromUrlWithProperties(url, { x: i, y: i, kind: "blue" }))
            } else {
                var id = entityManager.createEntityFromUrl(url)
                var e = entityManager.getEntityById(id)
                e.x = i; e.y = i; e.kind = "blue"
                ids.push(id)
            }
        }
        for (var m = 0; m < moves; ++m)
            for (var k = 0; k < n; ++k) entityManager.getEntityById(ids[k]).x += 1
        for (var r = 0; r < n; ++r) entityManager.removeEntityById(ids[r])
    }
}
)";

void write(const QString &path, const char *text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// Deletes what was let go and collects the garbage, so that no timed phase pays for another's.
void settle(QQmlEngine *engine)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    engine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The least cost of the runs: what the work costs when the machine's other load disturbs it
// least.
double least(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// The thread processor time of one call, in milliseconds.
double timed(const std::function<void()> &work)
{
    const double start = threadCpuMilliseconds();
    work();
    return threadCpuMilliseconds() - start;
}

// Calls a function of the scene with as many arguments as it takes.
bool call(QObject *root, const char *function, const QVariantList &arguments = {})
{
    const QVariantList &a = arguments;
    switch (arguments.size()) {
    case 0:
        return QMetaObject::invokeMethod(root, function);
    case 1:
        return QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, a[0]));
    case 2:
        return QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, a[0]),
                                         Q_ARG(QVariant, a[1]));
    default:
        return QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, a[0]),
                                         Q_ARG(QVariant, a[1]), Q_ARG(QVariant, a[2]));
    }
}

int failures = 0;

void report(const char *what, double ratio, double goal)
{
    const bool met = ratio <= goal;
    failures += met ? 0 : 1;
    std::printf("  %-62s %.3f (goal <= %.2f) %s\n", what, ratio, goal, met ? "met" : "NOT met");
}
} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QLoggingCategory::setFilterRules(QStringLiteral("qml.debug=false"));
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("Box.qml")), box);
    write(dir.filePath(QStringLiteral("Entity.qml")), entity);
    write(dir.filePath(QStringLiteral("Scene.qml")), scene);

    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> zento(initializeSdkEngine(&engine));
    engine.rootContext()->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"),
                                             new LiveToolsMarker(&engine));
    QQmlComponent sceneComponent(&engine, QUrl::fromLocalFile(dir.filePath("Scene.qml")));
    std::unique_ptr<QObject> root(sceneComponent.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(sceneComponent.errorString()));
        return 2;
    }
    const auto component = [&root] {
        QVariant made;
        QMetaObject::invokeMethod(root.get(), "component", Q_RETURN_ARG(QVariant, made));
        return made;
    };
    // A component made before the watch is one it does not see, as in the client without it.
    const QVariant unwatched = component();
    MadeValues::watch();
    const QVariant watched = component();

    std::vector<double> withValues, givenAfter, writes2000, writes4000, entitiesWith, entitiesAfter,
            pooledWith, pooledAfter, pooledUnmarked, incubateOn, incubateOff, createOn, createOff;
    const int ticks = 50;
    for (int run = 0; run <= runs; ++run) {
        const bool counted = run > 0; // the first run warms the caches up
        const auto keep = [counted](std::vector<double> &into, double ms) {
            if (counted)
                into.push_back(ms);
        };
        // Writes.
        call(root.get(), "makeWith", {watched, 2000});
        settle(&engine);
        keep(withValues, timed([&] { call(root.get(), "write", {ticks, 2000}); }));
        keep(writes2000, withValues.empty() ? 0 : withValues.back());
        call(root.get(), "clear");
        settle(&engine);
        call(root.get(), "makeThenGive", {watched, 2000});
        settle(&engine);
        keep(givenAfter, timed([&] { call(root.get(), "write", {ticks, 2000}); }));
        call(root.get(), "clear");
        settle(&engine);
        call(root.get(), "makeWith", {watched, 4000});
        settle(&engine);
        keep(writes4000, timed([&] { call(root.get(), "write", {ticks, 2000}); }));
        call(root.get(), "clear");
        settle(&engine);
        // Entities, without and with pooling.
        for (const bool pooled : {false, true}) {
            root->setProperty("pooled", pooled);
            // Switching pooling on starts with an empty pool: it is filled before the timing.
            if (pooled)
                call(root.get(), "entities", {2000, 0, true});
            settle(&engine);
            keep(pooled ? pooledWith : entitiesWith, timed([&] {
                     call(root.get(), "entities", {2000, ticks, true});
                 }));
            settle(&engine);
            keep(pooled ? pooledAfter : entitiesAfter, timed([&] {
                     call(root.get(), "entities", {2000, ticks, false});
                 }));
            settle(&engine);
        }
        // Pooled, where the SDK does not know of the live tools: what telling them costs.
        QQmlContext *context = engine.rootContext();
        const QVariant marker
                = context->contextProperty(QStringLiteral("orvixQmlLifeContextProperty"));
        context->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"), QVariant());
        settle(&engine);
        keep(pooledUnmarked, timed([&] { call(root.get(), "entities", {2000, ticks, true}); }));
        context->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"), marker);
        root->setProperty("pooled", false);
        settle(&engine);
        // Incubation and createObject with values, watched and not.
        // Each side goes first in every other run.
        for (const bool on : {run % 2 == 0, run % 2 != 0}) {
            const QVariant &c = on ? watched : unwatched;
            keep(on ? incubateOn : incubateOff, timed([&] {
                     call(root.get(), "incubate", {c, 1000});
                 }));
            call(root.get(), "clear");
            settle(&engine);
            keep(on ? createOn : createOff, timed([&] {
                     call(root.get(), "makeWith", {c, 1000});
                 }));
            call(root.get(), "clear");
            settle(&engine);
        }
    }

    std::printf("made values: %d runs, least processor times, load %s\n", runs,
                loadAverage().constData());
    std::printf("  writes, made with values: %.2f ms, given after: %.2f ms (2,000 objects, %d "
                "ticks)\n",
                least(withValues), least(givenAfter), ticks);
    report("writes: made with values / given after", least(withValues) / least(givenAfter), 1.1);
    report("entities: made with values / given after", least(entitiesWith) / least(entitiesAfter),
           1.1);
    report("pooled entities: made with values / given after",
           least(pooledWith) / least(pooledAfter), 1.1);
    report("pooled entities with values: live tools told / not told",
           least(pooledWith) / least(pooledUnmarked), 1.1);
    report("incubateObject with values: watched / not watched",
           least(incubateOn) / least(incubateOff), 1.2);
    report("createObject with values: watched / not watched", least(createOn) / least(createOff),
           1.2);
    report("writes to 2,000 objects: 4,000 live / 2,000 live",
           least(writes4000) / least(writes2000), 1.1);
    return failures ? 1 : 0;
}
