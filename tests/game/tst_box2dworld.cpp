/*
 * Checks the world as a whole: conversion between item and library units, the exchange of
 * positions in a step, contact events, filtering, queries, the default world and timing. A typical
 * test builds QML text from a ground and one or more falling boxes, loads it and drives the steps
 * itself, since the world is set not to run. Items use pixels with y down and clockwise degrees;
 * the library has metres with y up and counter-clockwise radians, so the signs of y and of angles
 * flip. Item changes made between steps reach the body only with the next step.
 */
#include "box2dbody.h"
#include "box2dfixture.h"
#include "box2dprofile.h"
#include "box2draycast.h"
#include "box2dworld.h"
#include "orvixscheduler.h"
#include "physicsscene.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtQuick/qquickitem.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qtest.h>

namespace {
// The top edge lies at y 300, so a 20 pixel box at rest on it has y 280. filterMatrix() puts its
// settings in by replacing the text 'height: 20 }', which must therefore occur just once, in the
// Box.
const QByteArray Ground = R"(
    Item {
        id: ground; objectName: "ground"; x: 0; y: 300; width: 400; height: 20
        Body { objectName: "groundBody"; world: theWorld; target: ground
               Box { objectName: "groundBox"; width: 400; height: 20 } }
    })";

// EXTRA must be filled in before X, since that word contains an X and would be torn apart. The
// extra text itself then passes through the later replacements, so it must hold no capital X or Y.
// It follows 'density: 1' directly, which is why callers start it with a semicolon.
QByteArray fallingBox(const char *name, int x, int y, const char *extra = "")
{
    return QByteArray(R"(
    Item {
        id: NAME; objectName: "NAME"; x: X; y: Y; width: 20; height: 20
        Body { objectName: "NAMEBody"; world: theWorld; target: NAME; bodyType: Body.Dynamic
               Box { objectName: "NAMEBox"; width: 20; height: 20; density: 1 EXTRA } }
    })")
            .replace("NAME", name)
            .replace("EXTRA", extra)
            .replace("X", QByteArray::number(x))
            .replace("Y", QByteArray::number(y));
}

QByteArray scene(const QByteArray &content, const char *worldProperties = "")
{
    return "Item { width: 400; height: 400\n World { id: theWorld; objectName: \"world\"; "
           "running: false; "
            + QByteArray(worldProperties) + " }\n" + content + "\n}";
}
} // namespace

class tst_Box2DWorld : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conversions_data();
    void conversions();
    void gravityIgnoresScale();
    void rotatedCentredItemKeepsItsPlace();
    void itemMovesReachTheBodyAtTheNextStep();
    void contactNormalsAndOrder();
    void eventsOfDestroyedFixturesAreDropped();
    void preSolveCanDisableContacts();
    void changesInsidePreSolveWaitForTheStep();
    void filterMatrix_data();
    void filterMatrix();
    void rayCastFindsNearestWithUnitNormal();
    void bodyAtPrefersLastCreated();
    void defaultWorldLifecycle();
    void runningSchedulesAndPauses();
    void pixelsPerMeterRefusesZero();
    void profileIsFilled();
    void forcesInItemUnits();
};

void tst_Box2DWorld::conversions_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<QPointF>("itemPoint");
    QTest::addColumn<qreal>("itemDegrees");
    QTest::addColumn<QPointF>("physicsPoint");
    QTest::addColumn<float>("physicsRadians");
    QTest::newRow("origin") << 32.0f << QPointF(0, 0) << 0.0 << QPointF(0, 0) << 0.0f;
    // 32 and 64 pixels at 32 per metre are 1 and 2 m; y changes sign, and 90 degrees clockwise
    // become -pi / 2.
    QTest::newRow("down is negative y")
            << 32.0f << QPointF(32, 64) << 90.0 << QPointF(1, -2) << float(-M_PI / 2);
    QTest::newRow("counter-clockwise")
            << 32.0f << QPointF(-16, -32) << -45.0 << QPointF(-0.5, 1) << float(M_PI / 4);
    QTest::newRow("other scale") << 10.0f << QPointF(100, 50) << 180.0 << QPointF(10, -5)
                                 << float(-M_PI);
}

void tst_Box2DWorld::conversions()
{
    QFETCH(float, scale);
    QFETCH(QPointF, itemPoint);
    QFETCH(qreal, itemDegrees);
    QFETCH(QPointF, physicsPoint);
    QFETCH(float, physicsRadians);
    PhysicsScene s;
    // With the top-left corner as transform origin the rotation leaves that corner in place, so
    // the body's position is the item's point whatever the angle.
    QVERIFY(s.load(scene(R"(
        Item { id: box; objectName: "box"; x: )"
                                 + QByteArray::number(itemPoint.x())
                                 + "; y: " + QByteArray::number(itemPoint.y())
                                 + "; rotation: " + QByteArray::number(itemDegrees)
                                 + R"(; transformOrigin: Item.TopLeft
            Body { objectName: "body"; world: theWorld; target: box } })",
                         QByteArray("pixelsPerMeter: ") + QByteArray::number(scale))));
    auto *body = qobject_cast<Box2DBody *>(s.find("body"));
    QVERIFY(body && body->body());
    QCOMPARE(body->body()->GetPosition().x, float(physicsPoint.x()));
    QCOMPARE(body->body()->GetPosition().y, float(physicsPoint.y()));
    QVERIFY(qAbs(body->body()->GetAngle() - physicsRadians) < 1e-6f);
    Box2DWorld *w = s.world();
    QCOMPARE(w->toPixels(w->toMeters(itemPoint)), itemPoint);
    QVERIFY(qAbs(Box2DWorld::toDegrees(Box2DWorld::toRadians(itemDegrees)) - itemDegrees) < 1e-4);
    // Velocities convert like points, angular speeds like angles.
    body->setLinearVelocity(QPointF(scale, 2 * scale));
    QCOMPARE(body->body()->GetLinearVelocity().x, 0.0f); // static bodies keep still
    body->setBodyType(Box2DBody::Dynamic);
    // At scale 32 this is (96, 64) pixels per second, which has to arrive as (3, -2) m/s; the
    // factor cancels, so the same numbers hold in each row.
    body->setLinearVelocity(QPointF(scale * 3, scale * 2));
    QCOMPARE(body->body()->GetLinearVelocity(), b2Vec2(3, -2));
    body->setAngularVelocity(180);
    QVERIFY(qAbs(body->body()->GetAngularVelocity() + float(M_PI)) < 1e-5f);
    QCOMPARE(body->linearVelocity(), QPointF(scale * 3, scale * 2));
}

void tst_Box2DWorld::gravityIgnoresScale()
{
    PhysicsScene s;
    QVERIFY(s.load(scene("", "gravity: Qt.point(0, 10); pixelsPerMeter: 64")));
    // Gravity is in metres per second squared on both sides: y changes sign, but the scale of 64
    // has no part in it.
    QCOMPARE(s.world()->world().GetGravity(), b2Vec2(0, -10));
    QCOMPARE(s.world()->gravity(), QPointF(0, 10));
}

void tst_Box2DWorld::rotatedCentredItemKeepsItsPlace()
{
    PhysicsScene s;
    QVERIFY(s.load(scene(R"(
        Item { id: box; objectName: "box"; x: 100; y: 80; width: 40; height: 20; rotation: 30
            Body { objectName: "body"; world: theWorld; target: box; bodyType: Body.Dynamic
                   Box { width: 40; height: 20; density: 1 } } })",
                         "gravity: Qt.point(0, 0)")));
    auto *item = qobject_cast<QQuickItem *>(s.find("box"));
    auto *body = qobject_cast<Box2DBody *>(s.find("body"));
    QVERIFY(body->body());
    // The library body sits at the rotated top-left corner of the item.
    const qreal r = 30 * M_PI / 180;
    const QPointF o(20, 10);
    // Turns the offset between the top-left corner and the centre: the centre is (120, 90), the
    // turned offset about (12.32, 18.66), so the corner is near (107.68, 71.34).
    const QPointF corner = QPointF(100, 80) + o
            - QPointF(o.x() * cos(r) - o.y() * sin(r), o.x() * sin(r) + o.y() * cos(r));
    QVERIFY(qAbs(body->body()->GetPosition().x * 32 - corner.x()) < 1e-3);
    QVERIFY(qAbs(-body->body()->GetPosition().y * 32 - corner.y()) < 1e-3);
    // Without gravity nothing should move, so any difference afterwards would come from converting
    // the position to the body and back.
    s.step(5);
    QVERIFY(qAbs(item->x() - 100) < 1e-3);
    QVERIFY(qAbs(item->y() - 80) < 1e-3);
    QVERIFY(qAbs(item->rotation() - 30) < 1e-3);
    // Writing the result back to the item must not count as a move from outside, or the body would
    // be placed anew at each step.
    QVERIFY(!body->isTransformDirty());
}

void tst_Box2DWorld::itemMovesReachTheBodyAtTheNextStep()
{
    PhysicsScene s;
    QVERIFY(s.load(scene(fallingBox("box", 100, 0))));
    auto *item = qobject_cast<QQuickItem *>(s.find("box"));
    auto *body = qobject_cast<Box2DBody *>(s.find("boxBody"));
    s.step(30);
    QVERIFY(item->y() > 10); // gravity pulls down the screen
    // Sets x from outside the simulation. The body is only marked; its position is still 100 / 32
    // until the next step copies the item's place, 200 / 32 = 6.25 m.
    item->setX(200);
    QVERIFY(body->isTransformDirty());
    QCOMPARE(body->body()->GetPosition().x, 100.0f / 32); // not moved before the step
    s.step(1);
    QCOMPARE(item->x(), 200.0);
    QVERIFY(qAbs(body->body()->GetPosition().x - 200.0f / 32) < 1e-5f);
}

void tst_Box2DWorld::contactNormalsAndOrder()
{
    PhysicsScene s;
    QVERIFY(s.load(scene(Ground + fallingBox("box", 100, 260))));
    auto *groundBox = qobject_cast<Box2DFixture *>(s.find("groundBox"));
    auto *box = qobject_cast<Box2DFixture *>(s.find("boxBox"));
    QStringList log;
    QPointF boxNormal, groundNormal;
    connect(box, &Box2DFixture::beginContact, this, [&](Box2DFixture *other, QPointF n) {
        QCOMPARE(other, groundBox);
        boxNormal = n;
        log << "box begin";
    });
    connect(groundBox, &Box2DFixture::beginContact, this, [&](Box2DFixture *other, QPointF n) {
        QCOMPARE(other, box);
        groundNormal = n;
        log << "ground begin";
    });
    connect(box, &Box2DFixture::endContact, this, [&](Box2DFixture *) { log << "box end"; });
    connect(groundBox, &Box2DFixture::endContact, this,
            [&](Box2DFixture *) { log << "ground end"; });
    int touching = 0;
    connect(box, &Box2DFixture::contactChanged, this, [&](Box2DFixture *) { ++touching; });
    // Stops at the step that delivers the first event; both fixtures must have been told in that
    // same step.
    for (int i = 0; i < 120 && log.isEmpty(); ++i)
        s.step(1);
    QCOMPARE(log.size(), 2);
    // Each fixture's normal points towards the other one, in item axes.
    QVERIFY(qAbs(boxNormal.x()) < 1e-4 && qAbs(boxNormal.y() - 1) < 1e-4);
    QVERIFY(qAbs(groundNormal.x()) < 1e-4 && qAbs(groundNormal.y() + 1) < 1e-4);
    s.step(3);
    QVERIFY(touching >= 3);
    // Lift the box away: the end is delivered to both, after the begin.
    qobject_cast<QQuickItem *>(s.find("box"))->setY(0);
    s.step(1);
    QCOMPARE(log.size(), 4);
    // Which of the two hears of the end first is left open.
    QVERIFY(log.at(2).endsWith("end") && log.at(3).endsWith("end"));
}

void tst_Box2DWorld::eventsOfDestroyedFixturesAreDropped()
{
    PhysicsScene s;
    // Both boxes start at the same height, so they land in the same step and two events for the
    // ground wait together.
    QVERIFY(s.load(scene(Ground + fallingBox("left", 50, 270) + fallingBox("right", 250, 270))));
    auto *groundBox = qobject_cast<Box2DFixture *>(s.find("groundBox"));
    QPointer<QObject> left = s.find("left");
    QPointer<QObject> right = s.find("right");
    int groundBegins = 0;
    // The first handler destroys both boxes at once: their queued events must not arrive.
    connect(groundBox, &Box2DFixture::beginContact, this, [&](Box2DFixture *, QPointF) {
        // The count stays at 1 only if the second box's event is dropped, although it was already
        // due when the first handler ran.
        ++groundBegins;
        delete left.data();
        delete right.data();
    });
    for (int i = 0; i < 120 && groundBegins == 0; ++i)
        s.step(1);
    QCOMPARE(groundBegins, 1);
    QVERIFY(!left && !right);
    s.step(5);
    QCOMPARE(groundBegins, 1);
}

void tst_Box2DWorld::preSolveCanDisableContacts()
{
    PhysicsScene s;
    // The library enables a contact again for each step, so the handler has to disable it each
    // time.
    QVERIFY(s.load(
            scene(Ground + fallingBox("box", 100, 200), "onPreSolve: contact.enabled = false")));
    s.step(120);
    // The ground ends at y 320, so beyond 330 the box has fallen right through it.
    QVERIFY(qobject_cast<QQuickItem *>(s.find("box"))->y() > 330);
}

void tst_Box2DWorld::changesInsidePreSolveWaitForTheStep()
{
    PhysicsScene s;
    // Handlers of preSolve run in the middle of a library step, when the world is locked against
    // creating or destroying bodies and fixtures. This one creates a body, changes a body type and
    // a fixture's width and switches the contact events off; the changes have to be held back
    // until the step is over. The guard on made lets it act just once.
    QVERIFY(s.load(scene(Ground + fallingBox("box", 100, 270), R"(
        property var made: null
        onPreSolve: {
            if (made)
                return
            made = Qt.createQmlObject('import Zento 3.0; Body { bodyType: Body.Dynamic; '
                + 'Circle { radius: 5; density: 1 } }', theWorld)
            made.world = theWorld
            contact.fixtureA.getBody().bodyType = Body.Kinematic
            contact.fixtureB.width = 30
            theWorld.enableContactEvents = false
        })")));
    s.step(60);
    QObject *made = s.world()->property("made").value<QObject *>();
    auto *body = qobject_cast<Box2DBody *>(made);
    QVERIFY(body);
    QVERIFY(body->body());
    QVERIFY(!s.world()->enableContactEvents());
}

// Masks are asked in both directions, and both must agree. An equal group index other than 0 goes
// before them: a positive one lets the pair collide, a negative one keeps it apart.
void tst_Box2DWorld::filterMatrix_data()
{
    QTest::addColumn<QByteArray>("groundFilter");
    QTest::addColumn<QByteArray>("boxFilter");
    QTest::addColumn<bool>("collide");
    QTest::newRow("defaults") << QByteArray() << QByteArray() << true;
    QTest::newRow("category 2 with mask 1") << QByteArray()
                                            << QByteArray("; categories: Fixture.Category2; "
                                                          "collidesWith: Fixture.Category1")
                                            << true;
    QTest::newRow("mask none") << QByteArray() << QByteArray("; collidesWith: Fixture.None")
                               << false;
    QTest::newRow("other side masks it out")
            << QByteArray("; collidesWith: Fixture.Category1")
            << QByteArray("; categories: Fixture.Category2") << false;
    QTest::newRow("same negative group")
            << QByteArray("; groupIndex: -1") << QByteArray("; groupIndex: -1") << false;
    QTest::newRow("same positive group overrides masks")
            << QByteArray("; groupIndex: 2; collidesWith: Fixture.None")
            << QByteArray("; groupIndex: 2") << true;
    QTest::newRow("sensor") << QByteArray() << QByteArray("; sensor: true") << false;
}

void tst_Box2DWorld::filterMatrix()
{
    QFETCH(QByteArray, groundFilter);
    QFETCH(QByteArray, boxFilter);
    QFETCH(bool, collide);
    PhysicsScene s;
    QByteArray ground = Ground;
    // Adds the row's settings to the ground's Box, for example turning 'height: 20 }' into
    // 'height: 20 ; groupIndex: -1 }'.
    ground.replace("height: 20 }", "height: 20 " + groundFilter + " }");
    QVERIFY(s.load(scene(ground + fallingBox("box", 100, 200, boxFilter))));
    s.step(120);
    const qreal y = qobject_cast<QQuickItem *>(s.find("box"))->y();
    // A held box rests near y 280; a free one has fallen far below 300 after 120 steps.
    QCOMPARE(y < 300, collide);
}

void tst_Box2DWorld::rayCastFindsNearestWithUnitNormal()
{
    PhysicsScene s;
    QVERIFY(s.load(scene(fallingBox("near", 100, 100) + fallingBox("far", 200, 100) + R"(
        RayCast { id: ray; objectName: "ray"
            property var hits: []
            onFixtureReported: hits.push({ fixture: fixture, point: point, normal: normal,
                                           fraction: fraction }) })",
                         "gravity: Qt.point(0, 0)")));
    // The library reports fixtures in no fixed order, so the script picks the hit with the
    // smallest fraction of the ray. The ray runs along y 110 and crosses both boxes.
    QQmlExpression cast(s.engine()->contextForObject(s.find("ray")), s.find("ray"),
                        "theWorld.rayCast(ray, Qt.point(0, 110), Qt.point(400, 110)); "
                        "var best = hits[0]; for (var i = 1; i < hits.length; ++i) "
                        "if (hits[i].fraction < best.fraction) best = hits[i]; "
                        "[hits.length, best.fixture.objectName, best.point.x, "
                        "Math.hypot(best.normal.x, best.normal.y), best.normal.x]");
    const QVariantList r = cast.evaluate().toList();
    QVERIFY2(!cast.hasError(), qPrintable(cast.error().toString()));
    QCOMPARE(r.at(0).toInt(), 2);
    QCOMPARE(r.at(1).toString(), QStringLiteral("nearBox"));
    QVERIFY(qAbs(r.at(2).toDouble() - 100) < 0.5);
    QVERIFY(qAbs(r.at(3).toDouble() - 1) < 1e-5);
    // The near box is met on its left side, at x 100, where the normal points back to the ray's
    // start, (-1, 0).
    QVERIFY(qAbs(r.at(4).toDouble() + 1) < 1e-5);
    // The same point twice is refused with a warning instead of reaching the library.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rayCast needs two different points"));
    s.world()->rayCast(qobject_cast<Box2DRayCast *>(s.find("ray")), QPointF(5, 5), QPointF(5, 5));
}

void tst_Box2DWorld::bodyAtPrefersLastCreated()
{
    PhysicsScene s;
    QByteArray second = fallingBox("second", 105, 105);
    // Declared without a world, the second body gets its library body only from setWorld() below,
    // which makes it the last created whatever the order of completion in QML.
    second.replace("world: theWorld", "world: null");
    QVERIFY(s.load(scene(fallingBox("first", 100, 100) + second)));
    auto *secondBody = qobject_cast<Box2DBody *>(s.find("secondBody"));
    QVERIFY(!secondBody->body());
    secondBody->setWorld(s.world());
    QVERIFY(secondBody->body());
    // (110, 110) lies in both boxes, which cover 100 to 120 and 105 to 125; (102, 102) lies in the
    // first alone.
    QCOMPARE(s.world()->bodyAt(QPointF(110, 110)), s.find("secondBody"));
    QCOMPARE(s.world()->bodyAt(QPointF(102, 102)), s.find("firstBody"));
    QCOMPARE(s.world()->bodyAt(QPointF(300, 300)), nullptr);
}

void tst_Box2DWorld::defaultWorldLifecycle()
{
    // Holds only while no world of another scene is alive, so the scenes of earlier tests must be
    // gone by now.
    QCOMPARE(Box2DWorld::defaultWorld(), Box2DWorld::emptyWorld());
    {
        PhysicsScene s;
        QVERIFY(s.load("Item { World { objectName: \"one\"; running: false }\n"
                       "World { objectName: \"two\"; running: false }\n"
                       "Item { id: box; objectName: \"box\"; Body { objectName: \"body\"; "
                       "target: box; bodyType: Body.Dynamic; Box { width: 5; height: 5; "
                       "density: 1 } } } }"));
        // The second world does not take over from the first.
        QCOMPARE(Box2DWorld::defaultWorld(), s.world("one"));
        // A body without a world joins the world that is the default at its completion.
        QCOMPARE(qobject_cast<Box2DBody *>(s.find("body"))->world(), s.world("one"));
        delete s.find("one");
        // The default falls back to the empty world, not to the remaining second one; the body
        // loses its library body with its world.
        QCOMPARE(Box2DWorld::defaultWorld(), Box2DWorld::emptyWorld());
        QVERIFY(!qobject_cast<Box2DBody *>(s.find("body"))->body());
    }
    PhysicsScene s;
    QVERIFY(s.load("Item { id: box; objectName: \"box\"; Body { objectName: \"body\"; target: "
                   "box; bodyType: Body.Dynamic; Box { width: 5; height: 5; density: 1 } } }"));
    auto *body = qobject_cast<Box2DBody *>(s.find("body"));
    QCOMPARE(body->world(), Box2DWorld::emptyWorld());
    QVERIFY(body->body());
    QCOMPARE(qobject_cast<QQuickItem *>(s.find("box"))->y(), 0.0);
}

void tst_Box2DWorld::runningSchedulesAndPauses()
{
    PhysicsScene s;
    QVERIFY(s.load(scene("")));
    auto *scheduler = qobject_cast<OrvixScheduler *>(
            s.engine()->rootContext()->contextProperty("orvixScheduler").value<QObject *>());
    QVERIFY(scheduler);
    Box2DWorld *w = s.world();
    QVERIFY(!scheduler->isScheduled(w));
    w->setRunning(true);
    QVERIFY(scheduler->isScheduled(w));
    w->setRunning(false);
    QVERIFY(scheduler->isScheduled(w)); // paused, not removed
    int steps = 0;
    connect(w, &Box2DWorld::stepped, this, [&] { ++steps; });
    // Drives the scheduler by hand with a time of 0.02 s. A paused world stays registered but
    // takes no step; after it is set running again the same call gives one.
    scheduler->scheduleUpdates(0.02);
    QCOMPARE(steps, 0);
    w->setRunning(true);
    scheduler->scheduleUpdates(0.02);
    QCOMPARE(steps, 1);
}

void tst_Box2DWorld::pixelsPerMeterRefusesZero()
{
    PhysicsScene s;
    QVERIFY(s.load(scene(fallingBox("box", 64, 64))));
    QTest::ignoreMessage(QtWarningMsg, "World: pixelsPerMeter must be > 0.0f");
    s.world()->setPixelsPerMeter(0);
    QCOMPARE(s.world()->pixelsPerMeter(), 32.0f);
    auto *box = qobject_cast<Box2DFixture *>(s.find("boxBox"));
    QVERIFY(qAbs(box->density() - 1) < 1e-6f);
    // A new scale rebuilds the fixtures and places the body at its item again.
    s.world()->setPixelsPerMeter(64);
    auto *body = qobject_cast<Box2DBody *>(s.find("boxBody"));
    QCOMPARE(body->body()->GetPosition(), b2Vec2(1, -1));
    auto *shape = static_cast<b2PolygonShape *>(box->fixture()->GetShape());
    QVERIFY(qAbs(shape->m_vertices[2].x - 20.0f / 64) < 1e-5f);
    // 0.25 is the old library density, 1 * 32 * 32 = 1024 per square metre, expressed at the new
    // scale: 1024 / (64 * 64).
    QVERIFY(qAbs(box->density() - 0.25f) < 1e-6f);
}

void tst_Box2DWorld::profileIsFilled()
{
    // Handlers that take at least 3 ms: one on the item moves of the synchronisation, one on the
    // contact signals; each shows in its own figure of the step that ran it.
    PhysicsScene s;
    // busy() waits for the clock to advance by 4 ms; as Date.now() counts whole milliseconds, the
    // real wait can be just over 3. Once touched is set, the y handler no longer waits, so the
    // contact handler's time can be seen on its own.
    QVERIFY(s.load(scene(
            Ground + fallingBox("box", 100, 270, "; onBeginContact: { touched = true; busy() }")
            + R"(
        function busy() { var end = Date.now() + 4; while (Date.now() < end) {} }
        property bool touched: false
        Connections { target: box; function onYChanged() { if (!touched) busy() } })")));
    Box2DProfile *p = s.world()->profile();
    // The very first step already moves the falling box, so its y handler runs within this step.
    s.step(1);
    QVERIFY(p->step() > 0);
    QVERIFY2(p->synchronize() >= 3, qPrintable(QString::number(p->synchronize())));
    // The profile describes the latest step, so the loop has to stop right at the one with the
    // contact.
    for (int i = 0; i < 60 && !s.root()->property("touched").toBool(); ++i)
        s.step(1);
    QVERIFY(s.root()->property("touched").toBool());
    QVERIFY2(p->emitSignals() >= 3, qPrintable(QString::number(p->emitSignals())));
    QCOMPARE(s.world()->property("profile").value<QObject *>(), p);
}

void tst_Box2DWorld::forcesInItemUnits()
{
    PhysicsScene s;
    // The turn is fixed, so the force, given along the body's own x axis, keeps one direction on
    // the screen; without gravity it is the only thing that moves the box.
    QVERIFY(s.load(scene(R"(
        Item { id: box; objectName: "box"; x: 100; y: 100; width: 20; height: 20; rotation: 90
               transformOrigin: Item.TopLeft
            Body { objectName: "body"; world: theWorld; target: box; bodyType: Body.Dynamic
                   fixedRotation: true; force: Qt.point(100000, 0)
                   Box { width: 20; height: 20; density: 1 } } })",
                         "gravity: Qt.point(0, 0)")));
    auto *item = qobject_cast<QQuickItem *>(s.find("box"));
    s.step(30);
    // Turned by 90 degrees clockwise, the body's own x axis points down the screen.
    QVERIFY(item->y() > 100.5);
    QVERIFY(qAbs(item->x() - 100) < 1e-3);
    auto *body = qobject_cast<Box2DBody *>(s.find("body"));
    // Density is a mass per square pixel: 20 x 20 pixels of density 1.
    QVERIFY(qAbs(body->getMass() - 400.0f) < 1e-2f);
}

QTEST_MAIN(tst_Box2DWorld)
#include "tst_box2dworld.moc"
