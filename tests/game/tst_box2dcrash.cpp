#include "box2dworld.h"
#include "physicsscene.h"

#include <QtCore/qregularexpression.h>
#include <QtTest/qtest.h>

// Values a project can give from QML that the physics library would stop the process on:
// each one must warn (where it is refused) and leave the program running.
class tst_Box2DCrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void badInput_data();
    void badInput();
};

void tst_Box2DCrash::badInput_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("warning");
    const auto row = [](const char *name, const char *qml, const char *warning) {
        QTest::newRow(name) << QByteArray(qml) << QString::fromLatin1(warning);
    };
    row("collinear polygon",
        "Body { world: theWorld; Polygon { vertices: [Qt.point(0,0), Qt.point(1,1), Qt.point(2,2)] "
        "} }",
        "Polygon: vertices do not enclose an area");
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
    row("loop of two",
        "Body { world: theWorld; Chain { loop: true; vertices: [Qt.point(0,0), "
        "Qt.point(10,0)] } }",
        "Chain: Invalid number of vertices: 2");
    row("negative linear damping", "Body { world: theWorld; linearDamping: -1 }",
        "Body: Invalid linearDamping: -1");
    row("NaN angular damping", "Body { world: theWorld; angularDamping: NaN }",
        "Body: Invalid angularDamping: nan");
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
    row("motor correction factor",
        "MotorJoint { bodyA: a.body; bodyB: b.body; correctionFactor: 2 }",
        "MotorJoint: Invalid correctionFactor: 2");
    row("negative motor force", "MotorJoint { bodyA: a.body; bodyB: b.body; maxForce: -1 }",
        "MotorJoint: Invalid maxForce: -1");
    row("pulley ratio zero",
        "PulleyJoint { bodyA: a.body; bodyB: b.body; ratio: 0; "
        "groundAnchorA: Qt.point(0, 0); groundAnchorB: Qt.point(300, 0) }",
        "PulleyJoint: Invalid ratio: 0");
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
    row("NaN gear ratio", "GearJoint { ratio: NaN }", "GearJoint: Invalid ratio: nan");
    row("negative distance", "DistanceJoint { bodyA: a.body; bodyB: b.body; length: -5 }",
        "DistanceJoint: Invalid length: -5");
    row("negative weld frequency", "WeldJoint { bodyA: a.body; bodyB: b.body; frequencyHz: -1 }",
        "WeldJoint: Invalid frequencyHz: -1");
    row("negative wheel damping", "WheelJoint { bodyA: a.body; bodyB: b.body; dampingRatio: -1 }",
        "WheelJoint: Invalid dampingRatio: -1");
    row("rope too short", "RopeJoint { bodyA: a.body; bodyB: b.body; maxLength: 0 }",
        "RopeJoint: maxLength too small");
    row("body made in preSolve",
        "Connections { target: theWorld; property int made: 0; function onPreSolve(contact) { "
        "if (made++ < 3) Qt.createQmlObject('import Zento 3.0; Body { bodyType: Body.Dynamic; "
        "Box { width: 3; height: 3; density: 1 } }', theWorld).world = theWorld } }",
        "");
    row("body removed in preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { "
        "contact.fixtureB.getBody().world = null } }",
        "");
    row("changes in preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { "
        "var body = contact.fixtureB.getBody(); body.active = false; body.bodyType = Body.Static; "
        "contact.fixtureB.density = 3; theWorld.pixelsPerMeter = 40 } }",
        "");
    row("joint made in postSolve",
        "WeldJoint { id: late; bodyA: a.body } Connections { target: theWorld; "
        "function onPostSolve(contact) { late.bodyB = b.body } }",
        "");
    row("item destroyed in preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { if (b) b.destroy() } }",
        "");
    row("step inside preSolve",
        "Connections { target: theWorld; function onPreSolve(contact) { theWorld.step(0.1) } }",
        "World: step\\(\\) cannot run inside a step");
}

void tst_Box2DCrash::badInput()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, warning);
    PhysicsScene s;
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.step(10);
}

QTEST_MAIN(tst_Box2DCrash)
#include "tst_box2dcrash.moc"
