/*
 * Feeds physics scenes extreme values and badly timed calls, in two ways. badInput() loads each
 * scene in the test process, announces the expected warning beforehand and steps on.
 * refusedInChildProcess() starts this same program again with an option and the QML text; main()
 * then runs runScene() instead of the tests, so a process that stops takes no other row with it.
 * Parent and child share only the two arguments, the exit code and the printed output, so a change
 * to one side's format has to be made on the other too.
 */
#include "box2dworld.h"
#include "physicsscene.h"
#include "processrunner.h"

#include <QtCore/qregularexpression.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <cstdio>

namespace {
// The first argument of a child process; the QML text is the second.
const char childOption[] = "--scene";

// A ground, a dynamic probe box falling onto it, and the given items; the probe's final
// position is printed as "probe: x y".
QByteArray sceneWith(const QByteArray &qml)
{
    // The given QML becomes a sibling of the ground and the probe, so it can use the ids theWorld,
    // ground, probe and probeBox. The world does not run by itself, which leaves the number of
    // steps to runScene().
    return R"(Item { width: 400; height: 400
    World { id: theWorld; objectName: "world"; running: false }
    Item { id: ground; x: 0; y: 300; width: 400; height: 20
        Body { world: theWorld; target: ground; Box { width: 400; height: 20 } } }
    Item { id: probe; objectName: "probe"; x: 190; y: 200; width: 20; height: 20
        Body { world: theWorld; target: probe; bodyType: Body.Dynamic
               Box { id: probeBox; width: 20; height: 20; density: 1 } } }
    )" + qml + "\n}";
}

// The child's side: loads the scene, steps it and reports where the probe came to rest.
int runScene(int argc, char *argv[])
{
    // Created before the scene, so the scene's items are destroyed while the application still
    // exists.
    QGuiApplication app(argc, argv);
    PhysicsScene scene;
    // argv[2] exists because main() checks the argument count first. The exit code 2 fails the
    // parent's check for 0, which then shows the child's standard error.
    if (!scene.load(sceneWith(QByteArray(argv[2]))))
        return 2;
    // One and a half seconds in all. The probe's lower edge starts at 220 and has 80 pixels to
    // fall to the ground at 300, and it has to be at rest by the end.
    for (int i = 0; i < 90; ++i)
        scene.world()->step(1.0f / 60.0f);
    QObject *probe = scene.find("probe");
    // The parent splits this line at its spaces and expects exactly three parts.
    std::printf("probe: %g %g\n", probe->property("x").toDouble(), probe->property("y").toDouble());
    return 0;
}
} // namespace

// Values a project can give from QML that the physics library would stop the process on:
// each one must warn (where it is refused) and leave the program running.
class tst_Box2DCrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void badInput_data();
    void badInput();
    void refusedInChildProcess_data();
    void refusedInChildProcess();
};

// The warning is a regular expression, so brackets in it need escaping, as in the last row. An
// empty one means the row announces no warning and asks only that the scene loads and steps.
void tst_Box2DCrash::badInput_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("warning");
    const auto row = [](const char *name, const char *qml, const char *warning) {
        QTest::newRow(name) << QByteArray(qml) << QString::fromLatin1(warning);
    };
    // The three points lie on one line, so the area is 0.
    row("collinear polygon",
        "Body { world: theWorld; Polygon { vertices: [Qt.point(0,0), Qt.point(1,1), Qt.point(2,2)] "
        "} }",
        "Polygon: vertices do not enclose an area");
    // This triangle does have an area, 0.01 square pixels, but its corners are only 0.1 to 0.22
    // pixels apart, so it is refused for closeness instead.
    row("tiny polygon",
        "Body { world: theWorld; Polygon { vertices: [Qt.point(0,0), Qt.point(0.1,0), "
        "Qt.point(0,0.2)] } }",
        "Polygon: vertices are too close together");
    row("polygon with NaN",
        "Body { world: theWorld; Polygon { vertices: [Qt.point(0,0), "
        "Qt.point(NaN,0), Qt.point(0,10)] } }",
        "Polygon: Invalid vertex");
    row("chain with NaN",
        "Body { world: theWorld; Chain { vertices: [Qt.point(0,0), "
        "Qt.point(Infinity,0)] } }",
        "Chain: Invalid vertex");
    // A closed loop needs at least three points.
    row("loop of two",
        "Body { world: theWorld; Chain { loop: true; vertices: [Qt.point(0,0), "
        "Qt.point(10,0)] } }",
        "Chain: Invalid number of vertices: 2");
    row("negative linear damping", "Body { world: theWorld; linearDamping: -1 }",
        "Body: Invalid linearDamping: -1");
    row("NaN angular damping", "Body { world: theWorld; angularDamping: NaN }",
        "Body: Invalid angularDamping: nan");
    // Component.onCompleted belongs to the root item here, so the value is set on a finished body
    // and not while the body is being created. The property a.body is the alias declared in
    // badInput().
    row("NaN force", "Component.onCompleted: a.body.force = Qt.point(NaN, 0)",
        "Body: Invalid force");
    row("infinite torque", "Component.onCompleted: a.body.torque = Infinity",
        "Body: Invalid torque");
    row("NaN impulse",
        "Component.onCompleted: a.body.applyLinearImpulse(Qt.point(NaN, 1), Qt.point(0, 0))",
        "Body: Invalid impulse");
    row("NaN velocity", "Component.onCompleted: a.body.linearVelocity = Qt.point(0, NaN)",
        "Body: Invalid linearVelocity");
    row("negative density", "Body { world: theWorld; Box { width: 5; height: 5; density: -1 } }",
        "Fixture: Invalid density: -1");
    row("NaN friction", "Body { world: theWorld; Box { width: 5; height: 5; friction: NaN } }",
        "Fixture: Invalid friction: nan");
    row("NaN gravity", "Component.onCompleted: theWorld.gravity = Qt.point(NaN, 1)",
        "World: Invalid gravity");
    row("NaN scale", "Component.onCompleted: theWorld.pixelsPerMeter = NaN",
        "World: pixelsPerMeter must be > 0.0f");
    row("NaN step", "Component.onCompleted: theWorld.step(NaN)", "World: Invalid step time: nan");
    row("zero time step", "Component.onCompleted: theWorld.timeStep = 0",
        "World: timeStep must be > 0.0f");
    // Both ends are the same point, which gives the ray no direction.
    row("ray of zero length",
        "RayCast { id: ray; Component.onCompleted: "
        "theWorld.rayCast(ray, Qt.point(3, 3), Qt.point(3, 3)) }",
        "World: rayCast needs two different points");
    row("same body twice", "RevoluteJoint { bodyA: a.body; bodyB: a.body }",
        "Joint: bodyA and bodyB cannot be the same body");
    row("natural revolute limits",
        "RevoluteJoint { bodyA: ground.body; bodyB: a.body; "
        "enableLimit: true; lowerAngle: -45; upperAngle: 45 }",
        "");
    // Setting one limit after the other passes through half-changed states and ends with 60 as the
    // lower and -60 as the upper limit. No warning is expected, unlike for the reversed prismatic
    // limits below.
    row("revolute limits changed live",
        "RevoluteJoint { bodyA: ground.body; bodyB: a.body; "
        "enableLimit: true; Component.onCompleted: { "
        "lowerAngle = 60; upperAngle = -60 } }",
        "");
    row("reversed prismatic limits",
        "PrismaticJoint { bodyA: ground.body; bodyB: a.body; "
        "enableLimit: true; lowerTranslation: 10; upperTranslation: -10 }",
        "PrismaticJoint: lowerTranslation is above upperTranslation");
    row("negative friction force", "FrictionJoint { bodyA: a.body; bodyB: b.body; maxForce: -1 }",
        "FrictionJoint: Invalid maxForce: -1");
    row("NaN friction torque", "FrictionJoint { bodyA: a.body; bodyB: b.body; maxTorque: NaN }",
        "FrictionJoint: Invalid maxTorque: nan");
    // Box2D takes a correction factor from 0 to 1 only.
    row("motor correction factor",
        "MotorJoint { bodyA: a.body; bodyB: b.body; correctionFactor: 2 }",
        "MotorJoint: Invalid correctionFactor: 2");
    row("negative motor force", "MotorJoint { bodyA: a.body; bodyB: b.body; maxForce: -1 }",
        "MotorJoint: Invalid maxForce: -1");
    // Both ground anchors are given and lie well away from the boxes, so the ratio is the only
    // thing wrong.
    row("pulley ratio zero",
        "PulleyJoint { bodyA: a.body; bodyB: b.body; ratio: 0; "
        "groundAnchorA: Qt.point(0, 0); groundAnchorB: Qt.point(300, 0) }",
        "PulleyJoint: Invalid ratio: 0");
    // (110, 280) is the centre of box a: 100 + 10 and 270 + 10.
    row("pulley of zero length",
        "PulleyJoint { bodyA: a.body; bodyB: b.body; "
        "groundAnchorA: Qt.point(110, 280) }",
        "PulleyJoint: the joint length cannot be zero");
    row("negative mouse force", "MouseJoint { bodyB: a.body; maxForce: -5 }",
        "MouseJoint: Invalid maxForce: -5");
    row("negative mouse damping", "MouseJoint { bodyB: a.body; dampingRatio: -1 }",
        "MouseJoint: Invalid dampingRatio: -1");
    row("NaN mouse target", "MouseJoint { bodyB: a.body; target: Qt.point(NaN, 0) }",
        "MouseJoint: Invalid target: nan");
    // The joint names no other joints, so the ratio has to be checked when it is set and not when
    // the joint is built.
    row("NaN gear ratio", "GearJoint { ratio: NaN }", "GearJoint: Invalid ratio: nan");
    row("negative distance", "DistanceJoint { bodyA: a.body; bodyB: b.body; length: -5 }",
        "DistanceJoint: Invalid length: -5");
    row("negative weld frequency", "WeldJoint { bodyA: a.body; bodyB: b.body; frequencyHz: -1 }",
        "WeldJoint: Invalid frequencyHz: -1");
    row("negative wheel damping", "WheelJoint { bodyA: a.body; bodyB: b.body; dampingRatio: -1 }",
        "WheelJoint: Invalid dampingRatio: -1");
    row("rope too short", "RopeJoint { bodyA: a.body; bodyB: b.body; maxLength: 0 }",
        "RopeJoint: maxLength too small");
    // Box2D locks its world during a step, and creating a body in it then is not allowed. The
    // counter ends this after three bodies, as preSolve can come again in each step while a
    // contact lasts.
    row("body made in preSolve",
        "Connections { target: theWorld; property int made: 0; function onPreSolve(contact) { "
        "if (made++ < 3) Qt.createQmlObject('import Zento 3.0; Body { bodyType: Body.Dynamic; "
        "Box { width: 3; height: 3; density: 1 } }', theWorld).world = theWorld } }",
        "");
    // Takes away a body that the running step is still working with.
    row("body removed in preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { "
        "contact.fixtureB.getBody().world = null } }",
        "");
    // Each of these changes reaches into the body, its fixture or the whole world while the
    // contact is being solved.
    row("changes in preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { "
        "var body = contact.fixtureB.getBody(); body.active = false; body.bodyType = Body.Static; "
        "contact.fixtureB.density = 3; theWorld.pixelsPerMeter = 40 } }",
        "");
    // With only bodyA set the joint cannot be built yet. Setting bodyB completes it in the middle
    // of a step.
    row("joint made in postSolve",
        "WeldJoint { id: late; bodyA: a.body } Connections { target: theWorld; "
        "function onPostSolve(contact) { late.bodyB = b.body } }",
        "");
    // destroy() deletes the item later and not at once; badInput() sends that deletion itself. The
    // test of b covers calls that come after the item is gone.
    row("item destroyed in preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { if (b) b.destroy() } }",
        "");
    // The handler runs inside a step, so this call would nest a second one in it.
    row("step inside preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { theWorld.step(0.1) } }",
        "World: step\\(\\) cannot run inside a step");
}

void tst_Box2DCrash::badInput()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, warning);
    PhysicsScene s;
    // Must come before loading, since many rows warn while the scene is created. A warning
    // announced here that never arrives fails the row.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // Box a starts 10 pixels above the ground and box b 10 pixels above box a, so contacts arise
    // during the steps below and the contact handlers of the rows get called.
    const QByteArray body = R"(
    function box(name) { return null }
    World { id: theWorld; objectName: "world"; running: false }
    Item { id: ground; x: 0; y: 300; width: 400; height: 20
        property alias body: groundBody
        Body { id: groundBody; world: theWorld; target: ground; Box { width: 400; height: 20 } } }
    Item { id: a; x: 100; y: 270; width: 20; height: 20
        property alias body: aBody
        Body { id: aBody; world: theWorld; target: a; bodyType: Body.Dynamic
               Box { width: 20; height: 20; density: 1 } } }
    Item { id: b; x: 100; y: 240; width: 20; height: 20
        property alias body: bBody
        Body { id: bBody; world: theWorld; target: b; bodyType: Body.Dynamic
               Box { width: 20; height: 20; density: 1 } } }
    )";
    QVERIFY(s.load("Item { width: 400; height: 400\n" + body + qml + "\n}"));
    s.step(60);
    // No event loop runs inside the test function, so objects given up with destroy() would stay
    // until it returns. Deleting them here lets the next steps run without them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.step(10);
}

// Values that stopped the process inside the physics library: each scene runs in a process of
// its own, which must end normally, print the warning the given number of times and leave the
// probe box resting on the ground.
void tst_Box2DCrash::refusedInChildProcess_data()
{
    // The last column is the exact number of times the warning must appear, so one that repeats in
    // each step fails the row too.
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QByteArray>("warning");
    QTest::addColumn<int>("warnings");
    const auto row = [](const char *name, const char *qml, const char *warning, int count) {
        QTest::newRow(name) << QByteArray(qml) << QByteArray(warning) << count;
    };
    // A ring whose first corner a dropped box lands on.
    const auto ring = [](const char *vertices) {
        // The ring's first corner is at (50, 50) in the scene. The dropped box spans x 40 to 60
        // with its lower edge at 20, so its middle is right above that corner and it falls 30
        // pixels to reach it.
        return "Item { id: ring; x: 50; y: 50\n Body { world: theWorld; target: ring; "
               "Chain { loop: true; vertices: ["
                + QByteArray(vertices)
                + "] } } }\n"
                  "Item { id: drop; x: 40; y: 0; width: 20; height: 20\n Body { world: theWorld; "
                  "target: drop; bodyType: Body.Dynamic; Box { width: 20; height: 20; density: 1 "
                  "} } }";
    };
    // The loop closes by itself, so the repeated point would add an edge of length 0. Four
    // different corners remain, and the ring has to work without a warning.
    QTest::newRow("ring repeats its first vertex")
            << ring("Qt.point(0,0), Qt.point(300,0), Qt.point(300,100), Qt.point(0,100), "
                    "Qt.point(0,0)")
            << QByteArray() << 0;
    // As above, with a closing edge of 0.1 pixel in place of 0.
    QTest::newRow("ring ends next to its first vertex")
            << ring("Qt.point(0,0), Qt.point(300,0), Qt.point(300,100), Qt.point(0,100), "
                    "Qt.point(0.1,0)")
            << QByteArray() << 0;
    // Here the third point lies next to the first. Without it only two corners are left, too few
    // for a loop, so this ring is refused.
    QTest::newRow("three-point ring repeats its first vertex")
            << ring("Qt.point(0,0), Qt.point(300,100), Qt.point(0.05,0.05)")
            << QByteArray("Chain: vertices are too close together") << 1;
    // The radius itself fits in a float, which ends near 3.4e38, but the inertia of a circle grows
    // with the fourth power of the radius and does not fit.
    row("huge circle",
        "Item { id: big; x: 0; y: -500\n Body { world: theWorld; target: big; bodyType: "
        "Body.Dynamic; Circle { radius: 1e20; density: 1 } } }",
        "Circle: the shape is too large or too far from its body", 1);
    // The box has an ordinary size; it is the distance from its body that is too large, since
    // squaring 1e22 already leaves the range of a float.
    row("far box",
        "Item { id: far; x: 0; y: -500\n Body { world: theWorld; target: far; bodyType: "
        "Body.Dynamic; Box { x: 1e22; width: 20; height: 20; density: 1 } } }",
        "Box: the shape is too large or too far from its body", 1);
    row("huge box",
        "Item { id: wide; x: 0; y: -500\n Body { world: theWorld; target: wide; bodyType: "
        "Body.Dynamic; Box { width: 1e30; height: 20; density: 1 } } }",
        "Box: the shape is too large or too far from its body", 1);
    // The probe itself is changed here and must still come to rest on the ground, so refusing the
    // width must not leave it without a shape to land on.
    row("box made huge after loading", "Component.onCompleted: probeBox.width = 1e30",
        "Box: the shape is too large or too far from its body", 1);
}

void tst_Box2DCrash::refusedInChildProcess()
{
    QFETCH(QByteArray, qml);
    QFETCH(QByteArray, warning);
    QFETCH(int, warnings);
    // Runs this same program. The order of the arguments is the one main() and runScene() read.
    const ProcessResult result
            = ProcessRunner::run(QCoreApplication::applicationFilePath(),
                                 {QLatin1String(childOption), QString::fromUtf8(qml)});
    QVERIFY(result.started);
    QVERIFY(result.finished);
    // A child that was stopped by the physics library fails here, and its standard error is shown
    // as the reason.
    QVERIFY2(result.exitCode == 0, result.standardError.constData());
    if (!warning.isEmpty())
        QCOMPARE(result.standardError.count(warning), warnings);
    // Catches QML messages, so a row whose text has an error cannot pass just because the probe
    // lands as usual.
    QVERIFY2(!result.standardError.contains("QML"), result.standardError.constData());
    // trimmed() removes the line end. "probe: 190 280" then splits into the label, x and y.
    const QList<QByteArray> probe = result.standardOutput.trimmed().split(' ');
    QCOMPARE(probe.size(), 3);
    QCOMPARE(probe.at(0), QByteArray("probe:"));
    const double y = probe.at(2).toDouble();
    // A box 20 high resting on the ground at 300 has its top at 280. The 2 pixels allow for the
    // small gap or overlap that Box2D leaves between touching shapes. A probe that fell through,
    // hung in the air or got a NaN position fails.
    QVERIFY2(std::isfinite(y) && std::abs(y - 280) < 2, result.standardOutput.constData());
}

// Written out in place of QTEST_MAIN, because the child's arguments have to be recognised before
// Qt Test reads the command line.
int main(int argc, char *argv[])
{
    // Asking for more than two arguments also makes sure that argv[2], which runScene() reads
    // unchecked, is there.
    if (argc > 2 && qstrcmp(argv[1], childOption) == 0)
        return runScene(argc, argv);
    QGuiApplication app(argc, argv);
    tst_Box2DCrash test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_box2dcrash.moc"
