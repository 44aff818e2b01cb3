// What the live client's watch on the values that objects are made with costs a running game:
// writes to objects made with values against the same objects given those values after they
// were made and against objects made with values by a component the watch does not see, and
// entities made with values against entities given them after, in one process; the growth of
// the cost of those writes once 4,000 objects made with values live; and objects made with
// values by incubateObject and by createObject under churn, made, destroyed and collected, in a
// process with the live tools' watch against the same work in a process of plain Qt, which has
// no hooks installed. Run by hand; prints each figure as a ratio beside its goal.
//
//   bench_madevalues [runs]
//
// 15 runs unless a count is given, after one that warms the caches up; the cost of a phase is
// the processor time of the thread. The two sides of a ratio run side by side in each run, and
// the ratio printed is the median of the runs' ratios: a machine whose other load comes and
// goes slows both sides of a run alike, and the runs it disturbed most fall at the ends. The
// churn runs as many pairs of processes as runs, at most 7, each side first in every other.
// One side of the churn runs on its own, so that its instructions can be counted where the
// machine's load makes the times move:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*runChurn*lambda*'
//       bench_madevalues --churn watched|plain incubate|create       (one line)
#include "procfigures.h"
#include "sdkengine.h"

#include <kept/livetoolsmarker.h>
#include <kept/madevalues.h>
#include <zentoapplication.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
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
    property bool pooled: false
    Item { id: holder }
    EntityManager { id: entityManager; entityContainer: holder; poolingEnabled: root.pooled }
    property var components: []
    function component() {
        var c = Qt.createComponent("Box.qml")
        components.push(c) // kept from the collector
        return c
    }
    // Sets of objects that live side by side: made with values, or given them after.
    property var sets: []
    function makeOne(c, i, withValues) {
        if (withValues)
            return c.createObject(holder, { x: i, y: i, z: 1 })
        var o = c.createObject(holder); o.x = i; o.y = i; o.z = 1
        return o
    }
    function makeSet(c, n, withValues) {
        var list = []
        for (var i = 0; i < n; ++i) list.push(makeOne(c, i, withValues))
        var all = sets
        all.push(list)
        sets = all
    }
    // Three sets made in turns, one object of each at a time, so that they share the memory
    // they stand in: made with values by the watched component, made with values by the one
    // the watch does not see, and given the values after; which of the three comes first in a
    // turn changes with first.
    function makeSetsInTurns(watched, unwatched, n, first) {
        var makers = [watched, unwatched, watched]
        var lists = [[], [], []]
        for (var i = 0; i < n; ++i)
            for (var k = 0; k < 3; ++k) {
                var kind = (k + first) % 3
                lists[kind].push(makeOne(makers[kind], i, kind !== 2))
            }
        sets = sets.concat(lists)
    }
    function writeSet(index, ticks) {
        var list = sets[index]
        for (var t = 0; t < ticks; ++t)
            for (var i = 0; i < list.length; ++i) list[i].x = t + i
    }
    function clear() {
        for (var s = 0; s < sets.length; ++s)
            for (var j = 0; j < sets[s].length; ++j) sets[s][j].destroy()
        sets = []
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
    case 3:
        return QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, a[0]),
                                         Q_ARG(QVariant, a[1]), Q_ARG(QVariant, a[2]));
    default:
        return QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, a[0]),
                                         Q_ARG(QVariant, a[1]), Q_ARG(QVariant, a[2]),
                                         Q_ARG(QVariant, a[3]));
    }
}

// The churn of a game that makes objects with values in batches and lets each batch go: made,
// destroyed and collected, all of it timed.
const char churnBox[] = "import QtQuick 2.12\n"
                        "Item { property int a; property int b; property string c }\n";

const char churnScene[] = R"(import QtQuick 2.12
Item {
    id: root
    property var box: Qt.createComponent("ChurnBox.qml")
    function batch(incubate, n) {
        var made = []
        if (incubate) {
            var incubators = []
            for (var i = 0; i < n; ++i)
                incubators.push(box.incubateObject(root, { a: i, b: 2 * i, c: "c" }))
            for (var j = 0; j < n; ++j) { incubators[j].forceCompletion(); made.push(incubators[j].object) }
        } else {
            for (var k = 0; k < n; ++k) made.push(box.createObject(root, { a: k, b: 2 * k, c: "c" }))
        }
        for (var m = 0; m < n; ++m) made[m].destroy()
    }
}
)";

const int churnBatch = 1000;
const int churnObjects = 200000;

// One side of the churn, in a process of its own: plain Qt, or Qt with the live tools' watch.
// The scene runs in a window, as in the live client and in Qt's own scene viewer: its engine
// incubates through the window's incubation controller, so that incubateObject returns before
// the object is made and forceCompletion makes it. Prints the processor time of the thread in
// milliseconds.
int runChurn(bool watched, bool incubate)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("ChurnBox.qml")), churnBox);
    write(dir.filePath(QStringLiteral("Churn.qml")), churnScene);
    if (watched)
        MadeValues::watch();
    QQmlEngine engine;
    QQuickWindow window;
    engine.setIncubationController(window.incubationController());
    QQmlComponent component(&engine, QUrl::fromLocalFile(dir.filePath("Churn.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    item->setParentItem(window.contentItem());
    window.show();
    const auto batches = [&root, &engine, incubate](int objects) {
        for (int made = 0; made < objects; made += churnBatch) {
            QMetaObject::invokeMethod(root.get(), "batch", Q_ARG(QVariant, incubate),
                                      Q_ARG(QVariant, churnBatch));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if ((made / churnBatch) % 10 == 9)
                engine.collectGarbage();
        }
        engine.collectGarbage();
    };
    batches(5 * churnBatch); // warms the caches up
    std::printf("%.3f\n", timed([&] { batches(churnObjects); }));
    return 0;
}

// The processor time of one side of the churn, run in a child process; negative when it failed.
double churnInChild(bool watched, bool incubate)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--churn"),
                 watched ? QStringLiteral("watched") : QStringLiteral("plain"),
                 incubate ? QStringLiteral("incubate") : QStringLiteral("create")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

int failures = 0;

// The median of the runs' ratios of one side to the other.
double medianRatio(const std::vector<double> &side, const std::vector<double> &baseline)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < side.size() && i < baseline.size(); ++i)
        ratios.push_back(baseline[i] > 0 ? side[i] / baseline[i] : 0);
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    return ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
}

// Prints the two sides' least costs and the median of their ratios beside its goal.
void report(const char *what, const std::vector<double> &side, const std::vector<double> &baseline,
            double goal)
{
    const double ratio = medianRatio(side, baseline);
    const bool met = ratio <= goal;
    failures += met ? 0 : 1;
    std::printf("  %-56s %8.2f / %8.2f ms = %.3f (goal <= %.2f) %s\n", what, least(side),
                least(baseline), ratio, goal, met ? "met" : "NOT met");
}
} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qml.debug=false"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--churn"))
        return runChurn(arguments.at(2) == QLatin1String("watched"),
                        arguments.at(3) == QLatin1String("incubate"));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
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

    std::vector<double> withValues, unwatchedValues, givenAfter, withValuesMore,
            unwatchedValuesMore, entitiesWith, entitiesAfter, pooledWith, pooledAfter,
            pooledUnmarked;
    const int ticks = 50;
    for (int run = 0; run <= runs; ++run) {
        const bool counted = run > 0; // the first run warms the caches up
        const auto keep = [counted](std::vector<double> &into, double ms) {
            if (counted)
                into.push_back(ms);
        };
        // Writes: to 2,000 objects made with values by a watched component, 2,000 made so by
        // one the watch does not see, and 2,000 given those values after they were made, made in
        // turns and written in another order each run; then again once 2,000 more made with
        // values live.
        call(root.get(), "makeSetsInTurns", {watched, unwatched, 2000, run % 3});
        settle(&engine);
        // Each set is written once before the timing, so that none pays for being the first
        // written since the collector ran.
        for (int set = 0; set < 3; ++set)
            call(root.get(), "writeSet", {set, 1});
        std::vector<double> *const costs[] = {&withValues, &unwatchedValues, &givenAfter};
        for (int i = 0; i < 3; ++i) {
            const int set = (2 * i + run) % 3;
            keep(*costs[set], timed([&] { call(root.get(), "writeSet", {set, ticks}); }));
        }
        call(root.get(), "makeSet", {watched, 2000, true});
        settle(&engine);
        for (int set = 0; set < 2; ++set)
            call(root.get(), "writeSet", {set, 1});
        std::vector<double> *const more[] = {&withValuesMore, &unwatchedValuesMore};
        for (int i = 0; i < 2; ++i) {
            const int set = (i + run) % 2;
            keep(*more[set], timed([&] { call(root.get(), "writeSet", {set, ticks}); }));
        }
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
    }

    // Incubation and createObject with values under churn: the live tools' process against one
    // of plain Qt.
    std::vector<double> incubateOn, incubateOff, createOn, createOff;
    const int pairs = std::min(runs, 7);
    for (int pair = 0; pair < pairs; ++pair) {
        for (const bool incubate : {true, false}) {
            for (const bool on : {pair % 2 == 0, pair % 2 != 0}) {
                const double ms = churnInChild(on, incubate);
                if (ms < 0) {
                    std::fprintf(stderr, "a churn process failed\n");
                    return 2;
                }
                (incubate ? (on ? incubateOn : incubateOff) : (on ? createOn : createOff))
                        .push_back(ms);
            }
        }
    }

    std::printf("made values: %d runs, least processor times and the median of the runs' ratios, "
                "load %s\n",
                runs, loadAverage().constData());
    std::printf("  (writes: 2,000 objects, %d ticks; entities: 2,000, moved %d times; churn: %d "
                "objects in batches of %d, made, destroyed and collected, %d pairs of "
                "processes)\n",
                ticks, ticks, churnObjects, churnBatch, pairs);
    report("writes: made with values / given after", withValues, givenAfter, 1.1);
    report("writes: made with values, watched / not watched", withValues, unwatchedValues, 1.1);
    report("entities: made with values / given after", entitiesWith, entitiesAfter, 1.1);
    report("pooled entities: made with values / given after", pooledWith, pooledAfter, 1.1);
    report("pooled entities with values: live tools told / not told", pooledWith, pooledUnmarked,
           1.1);
    report("incubateObject with values, churn: watched / plain Qt", incubateOn, incubateOff, 1.3);
    report("createObject with values, churn: watched / plain Qt", createOn, createOff, 1.2);
    // The same objects are written once 2,000 more made with values live: the machine's caches
    // make that cost more whatever made the objects; the watch must add nothing to it.
    std::vector<double> growthOfWatched, growthOfUnwatched;
    for (size_t i = 0; i < withValues.size(); ++i) {
        growthOfWatched.push_back(withValuesMore[i] / withValues[i]);
        growthOfUnwatched.push_back(unwatchedValuesMore[i] / unwatchedValues[i]);
    }
    const double growthWatched = medianRatio(withValuesMore, withValues);
    const double growthUnwatched = medianRatio(unwatchedValuesMore, unwatchedValues);
    const double growth = medianRatio(growthOfWatched, growthOfUnwatched);
    const bool growthMet = growth <= 1.1;
    failures += growthMet ? 0 : 1;
    std::printf("  %-56s %8.3f / %8.3f    = %.3f (goal <= 1.10) %s\n",
                "writes with 2,000 more made: watched / not watched", growthWatched,
                growthUnwatched, growth, growthMet ? "met" : "NOT met");
    return failures ? 1 : 0;
}
