// EntityManager: creating and removing entities from a component, with pooling off and on.
// Every round runs on fresh managers and gives its own ratios; the medians of the rounds are
// printed, since the figures of one round move with the machine's load. A removal counts until
// the removed entities are deleted. Goals:
//   - re-creating 2,000 entities from the pool takes at most 1/5 of creating them fresh;
//   - removing all of 4,000 entities takes at most 2.3 times removing all of 2,000.
// Two entities are measured: a game's typical one (a body, a label and a component of its
// own, with bindings) against the goals, and a bare one (a single rectangle) for comparison.
// The manager's per-entity debug lines are switched off, so that the figures are the
// manager's own work rather than the message output's.
//
//   entitymanagerbench [rounds]      (QT_QPA_PLATFORM=offscreen needs no display)
//
// The figures are the main thread's processor time, on which all of this work runs: on a loaded
// machine the wall-clock times, and ratios of them, move from run to run with the time the
// thread waits for a processor (they are printed beside, for reference). Instruction counts do
// not move at all. Under callgrind each measured call is counted and dumped on its own, named after
// what it measures ("fresh-2000", "remove-all-4000", ...; the warm-up rounds come first):
//   valgrind --tool=callgrind --collect-atstart=no entitymanagerbench 1
//   grep -H -e '^desc: Trigger' -e '^summary' callgrind.out.*.*
#include "procfigures.h"
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qloggingcategory.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qapplication.h>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char game[] = R"(
import QtQuick 2.12
import Zento 3.0

Item {
    width: 960
    height: 640

    EntityManager {
        id: entityManager
        entityContainer: container
    }

    Item {
        id: container
        anchors.fill: parent
    }

    property Component entity: typical ? typicalComponent : bareComponent
    property bool typical: true

    Component {
        id: typicalComponent
        EntityBase {
            id: box
            entityType: "box"
            poolingEnabled: true
            width: 24
            height: 24
            property int hits: 0
            onMovedToPool: hits = 0
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: box.hits > 0 ? "#c04040" : "#40a040"
                border.color: Qt.darker(color)
            }
            Text {
                anchors.centerIn: parent
                font.pixelSize: 10
                text: box.hits
            }
            ComponentBase {
                objectName: "collider"
                anchors.fill: parent
                property bool active: box.collidersActive
            }
        }
    }

    Component {
        id: bareComponent
        EntityBase {
            entityType: "box"
            poolingEnabled: true
            width: 12
            height: 12
            Rectangle { anchors.fill: parent; color: "#c04040" }
        }
    }

    function setPooling(on) { entityManager.poolingEnabled = on }
    function setTypical(on) { typical = on }

    function create(count) {
        for (var i = 0; i < count; ++i)
            entityManager.createEntityFromComponentWithProperties(entity,
                                                                  { x: i % 80 * 12, y: i / 80 })
    }

    function removeAll() { entityManager.removeAllEntities() }

    function removeEachById() {
        var ids = entityManager.getEntityArrayByType("box").map(function (e) { return e.entityId })
        for (var i = 0; i < ids.length; ++i)
            entityManager.removeEntityById(ids[i])
    }

    function liveCount() { return entityManager.getEntityArrayByType("box").length }
    function pooledCount() { return entityManager.getPooledEntityArrayByType("box").length }
}
)";

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

class Game
{
public:
    Game(QQmlEngine *engine, bool typical)
    {
        QQmlComponent component(engine);
        component.setData(game, QUrl(QStringLiteral("qrc:/entitymanagerbench.qml")));
        m_root.reset(component.create());
        if (!m_root)
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        else
            call("setTypical", typical);
    }

    bool isValid() const { return m_root != nullptr; }

    int call(const char *function, const QVariant &argument = QVariant())
    {
        QVariant result;
        if (argument.isValid())
            QMetaObject::invokeMethod(m_root.get(), function, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(m_root.get(), function, Q_RETURN_ARG(QVariant, result));
        return result.toInt();
    }

    // Milliseconds of the call, together with the deletions it caused; the garbage of what
    // came before is collected first.
    // Under callgrind (--collect-atstart=no), only the measured calls are counted, and each one
    // is dumped on its own under the name given, so that their instruction counts can be compared
    // where the machine's load makes the times move.
    // The processor time of the call is returned; its wall-clock time is added to *wall.
    double timed(const char *name, const char *function, const QVariant &argument,
                 QVector<double> *wall)
    {
        qmlEngine(m_root.get())->collectGarbage();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMilliseconds();
        CALLGRIND_TOGGLE_COLLECT;
        call(function, argument);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CALLGRIND_TOGGLE_COLLECT;
        const double cpu = threadCpuMilliseconds() - cpuStart;
        *wall << timer.nsecsElapsed() / 1e6;
        CALLGRIND_DUMP_STATS_AT(name);
        return cpu;
    }

private:
    std::unique_ptr<QObject> m_root;
};

struct Figures
{
    QVector<double> fresh, pooled, removeAll2000, removeAll4000, removeEach2000, removeToPool;
    QVector<double> pooledRatio, removalRatio;
    // The same calls' wall-clock times.
    QVector<double> wallFresh, wallPooled, wallRemoveAll2000, wallRemoveAll4000, wallRemoveEach2000,
            wallRemoveToPool;
};

bool round(QQmlEngine *engine, bool typical, Figures *figures)
{
    double fresh, removeAll2000, removeAll4000, pooled;
    {
        Game game(engine, typical);
        if (!game.isValid())
            return false;
        fresh = game.timed("fresh-2000", "create", 2000, &figures->wallFresh);
        removeAll2000 = game.timed("remove-all-2000", "removeAll", {}, &figures->wallRemoveAll2000);
        game.call("create", 2000);
        figures->removeEach2000 << game.timed("remove-each-2000", "removeEachById", {},
                                              &figures->wallRemoveEach2000);
        game.call("create", 4000);
        removeAll4000 = game.timed("remove-all-4000", "removeAll", {}, &figures->wallRemoveAll4000);
        if (game.call("liveCount") != 0)
            return false;
    }
    {
        Game game(engine, typical);
        game.call("setPooling", true);
        game.call("create", 2000);
        figures->removeToPool << game.timed("remove-to-pool-2000", "removeAll", {},
                                            &figures->wallRemoveToPool);
        if (game.call("pooledCount") != 2000)
            return false;
        pooled = game.timed("pooled-2000", "create", 2000, &figures->wallPooled);
        if (game.call("pooledCount") != 0 || game.call("liveCount") != 2000)
            return false;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    figures->fresh << fresh;
    figures->pooled << pooled;
    figures->removeAll2000 << removeAll2000;
    figures->removeAll4000 << removeAll4000;
    figures->pooledRatio << pooled / fresh;
    figures->removalRatio << removeAll4000 / removeAll2000;
    return true;
}

void print(const char *title, const Figures &figures, bool goals)
{
    std::printf("%s, median of %d rounds (ms)         processor     wall\n", title,
                figures.fresh.size());
    const auto line
            = [](const char *what, const QVector<double> &cpu, const QVector<double> &wall) {
                  std::printf("  %-38s %8.2f %8.2f\n", what, median(cpu), median(wall));
              };
    line("create 2000 fresh (pooling off)", figures.fresh, figures.wallFresh);
    line("remove all 2000 (pooling off)", figures.removeAll2000, figures.wallRemoveAll2000);
    line("remove 2000 one by one by id", figures.removeEach2000, figures.wallRemoveEach2000);
    line("remove all 4000 (pooling off)", figures.removeAll4000, figures.wallRemoveAll4000);
    line("remove all 2000 into the pool", figures.removeToPool, figures.wallRemoveToPool);
    line("re-create 2000 from the pool", figures.pooled, figures.wallPooled);
    const double pooledRatio = median(figures.pooledRatio);
    const double removalRatio = median(figures.removalRatio);
    if (goals) {
        std::printf("  pooled re-creation / fresh creation: %.3f (goal <= 0.200) %s\n", pooledRatio,
                    pooledRatio <= 0.2 ? "met" : "NOT met");
        std::printf("  remove all 4000 / remove all 2000:   %.2f (goal <= 2.30) %s\n", removalRatio,
                    removalRatio <= 2.3 ? "met" : "NOT met");
    } else {
        std::printf("  pooled re-creation / fresh creation: %.3f\n", pooledRatio);
        std::printf("  remove all 4000 / remove all 2000:   %.2f\n", removalRatio);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> zento(initializeSdkEngine(&engine));
    QLoggingCategory::setFilterRules(QStringLiteral("qml.debug=false"));

    Figures typical, bare;
    // A first round of each compiles the documents and warms the caches; it is not counted.
    Figures warmUp;
    bool ran = round(&engine, true, &warmUp) && round(&engine, false, &warmUp);
    for (int i = 0; ran && i < rounds; ++i)
        ran = round(&engine, true, &typical) && round(&engine, false, &bare);
    if (!ran) {
        std::fprintf(stderr, "the bench game did not run as expected\n");
        return 1;
    }
    std::printf("machine load: %s\n", loadAverage().constData());
    print("EntityManager, typical entity", typical, true);
    print("EntityManager, bare entity", bare, false);
    return 0;
}
