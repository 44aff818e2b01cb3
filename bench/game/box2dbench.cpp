// 1,000 dynamic boxes and circles falling into a pile, stepped 600 times through the QML
// physics items, against the same scene built directly on the physics library. Both scenes have
// the same floor and walls (in item pixels: a floor from x 0 to 700 at y 600 to 620, walls at
// x -5 to 5 and 635 to 645 from y -500 down to the floor's bottom), and the program checks that
// every body of both piles ends inside them, so that both do the same work.
//
// Goal: the items take at most 1.2 times the library alone. The ratio is of the main thread's
// processor time, on which both run (the wall-clock times, which a loaded machine moves, are
// printed beside). Under callgrind the two runs' instructions compare without any noise:
//   valgrind --tool=callgrind box2dbench
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep -e rawRun -e 'Box2DWorld::step'

#include "box2dworld.h"
#include "procfigures.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>

#include <box2d/box2d.h>

#include <cstdio>

namespace {
const int BodyCount = 1000;
const int Steps = 600;
const float Scale = 32.0f;

QPointF place(int i)
{
    return QPointF(20 + (i % 40) * 15, -float(i / 40) * 15);
}

struct Run
{
    double seconds = -1; // wall clock
    double cpuSeconds = -1; // the thread's processor time
    int contained = 0; // dynamic bodies that came to lie between the walls, above the floor
};

int containedBodies(b2World &world)
{
    int count = 0;
    for (b2Body *body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody)
            continue;
        // The centre of the body's 10-pixel shape, in item pixels.
        const b2Vec2 centre = body->GetWorldCenter();
        const float x = centre.x * Scale, y = -centre.y * Scale;
        if (x > 5 && x < 635 && y > -500 && y < 600)
            ++count;
    }
    return count;
}

Run rawRun()
{
    b2World world(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2Body *ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(700 / 2 / Scale, 10 / Scale, b2Vec2(350 / Scale, -610 / Scale), 0);
    ground->CreateFixture(&floor, 0);
    b2PolygonShape left, right;
    left.SetAsBox(5 / Scale, 560 / Scale, b2Vec2(0, -60 / Scale), 0);
    right.SetAsBox(5 / Scale, 560 / Scale, b2Vec2(640 / Scale, -60 / Scale), 0);
    ground->CreateFixture(&left, 0);
    ground->CreateFixture(&right, 0);
    for (int i = 0; i < BodyCount; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = b2Vec2(float(place(i).x()) / Scale, float(-place(i).y()) / Scale);
        b2Body *body = world.CreateBody(&def);
        if (i % 2) {
            b2CircleShape circle;
            circle.m_radius = 5 / Scale;
            circle.m_p = b2Vec2(5 / Scale, -5 / Scale);
            body->CreateFixture(&circle, 1 * Scale * Scale);
        } else {
            b2PolygonShape box;
            box.SetAsBox(5 / Scale, 5 / Scale, b2Vec2(5 / Scale, -5 / Scale), 0);
            body->CreateFixture(&box, 1 * Scale * Scale);
        }
    }
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadCpuMilliseconds();
    for (int i = 0; i < Steps; ++i)
        world.Step(1.0f / 60.0f, 8, 3);
    Run run;
    run.cpuSeconds = (threadCpuMilliseconds() - cpuStart) / 1e3;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.contained = containedBodies(world);
    return run;
}

Run itemRun(QQmlEngine *engine)
{
    QByteArray qml = "import QtQuick 2.15\nimport Zento 3.0\nItem {\n"
                     "World { id: w; objectName: \"world\"; running: false }\n"
                     "Item { id: g; Body { world: w; target: g\n"
                     "  Box { x: 0; y: 600; width: 700; height: 20 }\n"
                     "  Box { x: -5; y: -500; width: 10; height: 1120 }\n"
                     "  Box { x: 635; y: -500; width: 10; height: 1120 } } }\n"
                     "Repeater { model: "
            + QByteArray::number(BodyCount)
            + "\n"
              " delegate: Item { id: it; x: 20 + (index % 40) * 15; "
              "y: -Math.floor(index / 40) * 15; width: 10; height: 10\n"
              "  transformOrigin: Item.TopLeft\n"
              "  Body { id: body; world: w; target: it; bodyType: Body.Dynamic }\n"
              "  Component.onCompleted: body.addFixture(index % 2 ? circle : box)\n"
              "  Circle { id: circle; radius: 5; density: 1 }\n"
              "  Box { id: box; width: 10; height: 10; density: 1 } } } }";
    QQmlComponent component(engine);
    component.setData(qml, QUrl("qrc:/bench.qml"));
    QScopedPointer<QObject> root(component.create());
    if (!root) {
        fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return Run();
    }
    auto *world = root->findChild<Box2DWorld *>("world");
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadCpuMilliseconds();
    for (int i = 0; i < Steps; ++i)
        world->step(1.0f / 60.0f);
    Run run;
    run.cpuSeconds = (threadCpuMilliseconds() - cpuStart) / 1e3;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.contained = containedBodies(world->world());
    return run;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QScopedPointer<ZentoApplication> application(initializeSdkEngine(&engine));
    const Run rawPile = rawRun();
    const Run itemPile = itemRun(&engine);
    if (itemPile.seconds < 0)
        return 1;
    printf("physics pile: %d bodies, %d steps\n", BodyCount, Steps);
    printf("  bodies in the container at the end: raw %d, QML %d\n", rawPile.contained,
           itemPile.contained);
    if (rawPile.contained != BodyCount || itemPile.contained != BodyCount) {
        fprintf(stderr,
                "the two scenes did not keep all %d bodies in their containers; the "
                "timings would compare different work\n",
                BodyCount);
        return 1;
    }
    const double raw = rawPile.cpuSeconds;
    const double items = itemPile.cpuSeconds;
    printf("machine load: %s\n", loadAverage().constData());
    printf("                processor     wall\n");
    printf("  raw library:  %7.3f s  %7.3f s (%.0f steps/s)\n", raw, rawPile.seconds, Steps / raw);
    printf("  QML items:    %7.3f s  %7.3f s (%.0f steps/s)\n", items, itemPile.seconds,
           Steps / items);
    printf("  ratio %.2fx (goal <= 1.20x) %s (wall: %.2fx)\n", items / raw,
           items / raw <= 1.2 ? "met" : "NOT met", itemPile.seconds / rawPile.seconds);
    return 0;
}
