/*
 * Checks joints through their effect on bodies, and the rules for when a library joint exists. The
 * table gives joint QML, the type of body a, a number of steps and an expression that must be true
 * afterwards; the scene around it holds bodies a, b and c in a row. The other tests take objects
 * from such a scene and set or delete bodies and joints in turn, watching whether joint() becomes
 * null or returns.
 */
#include "box2dbody.h"
#include "box2djoint.h"
#include "box2dworld.h"
#include "physicsscene.h"

#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {
// Fills the capital placeholders one after the other, so a name must not contain X or TYPE, which
// the later passes would replace. The alias and center() let check expressions write b.body and
// b.center().
QByteArray bodyItem(const char *name, int x, const char *type)
{
    return QByteArray(R"(
    Item { id: NAME; objectName: "NAME"; x: X; y: 100; width: 20; height: 20
        property alias body: NAMEBody
        function center() { return NAMEBody.getWorldCenter() }
        Body { id: NAMEBody; objectName: "NAMEBody"; world: theWorld; target: NAME; bodyType: TYPE
               Box { width: 20; height: 20; density: 1 } } })")
            .replace("NAME", name)
            .replace("X", QByteArray::number(x))
            .replace("TYPE", type);
}

// The joints stand before the bodies they refer to. The bodies are 20 pixels wide at x 100, 160
// and 220, which puts the middles of their boxes at (110, 110), (170, 110) and (230, 110).
QByteArray scene(const QByteArray &joints, const char *aType = "Body.Static")
{
    return "Item { width: 400; height: 400\n"
           " function dist(p, q) { return Math.hypot(p.x - q.x, p.y - q.y) }\n"
           " World { id: theWorld; objectName: \"world\"; running: false }\n"
            + joints + bodyItem("a", 100, aType) + bodyItem("b", 160, "Body.Dynamic")
            + bodyItem("c", 220, "Body.Dynamic") + "\n}";
}

// Runs in the root's context, so the ids of the scene can be used. On an error the result is an
// invalid variant, whose toBool() is false, so the calling check fails and the printed error says
// why.
QVariant evaluate(PhysicsScene &s, const QString &expression)
{
    QQmlExpression e(s.engine()->contextForObject(s.root()), s.root(), expression);
    const QVariant result = e.evaluate();
    if (e.hasError())
        qWarning() << e.error();
    return result;
}
} // namespace

class tst_Box2DJoints : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void joints_data();
    void joints();
    void jointDeclaredBeforeItsBodies();
    void bodySetLater();
    void gearWhoseJointsArriveLater();
    void destroyingABodyDeletesItsJoints();
    void gearSurvivesItsJointGoingFirst();
    void liveChanges();
};

void tst_Box2DJoints::joints_data()
{
    QTest::addColumn<QByteArray>("joint");
    QTest::addColumn<QByteArray>("aType");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("check");
    const QByteArray st("Body.Static");
    // Both anchors start at (110, 110): 100 + 10 on a and 160 - 50 on b. The body swings down
    // clockwise, which is a positive angle here, and rests against the limit of 30 degrees; the
    // force on it points up, which is negative y.
    QTest::newRow("revolute") << QByteArray(
            "RevoluteJoint { id: j; bodyA: a.body; bodyB: b.body; localAnchorA: Qt.point(10, 10); "
            "localAnchorB: Qt.point(-50, 10); enableLimit: true; lowerAngle: -30; upperAngle: 30 }")
                              << st << 120
                              << "j.jointType === Joint.RevoluteJoint && "
                                 "dist(a.body.toWorldPoint(Qt.point(10, 10)), "
                                 "b.body.toWorldPoint(Qt.point(-50, 10))) < 1 && "
                                 "j.getJointAngle() > 25 && j.getJointAngle() < 31 && "
                                 "j.getReactionForce(60).y < 0";
    QTest::newRow("distance")
            << QByteArray("DistanceJoint { id: j; bodyA: a.body; bodyB: b.body }") << st << 120
            << "j.jointType === Joint.DistanceJoint && "
               // a static body's centre of mass is its origin
               "Math.abs(dist(Qt.point(100, 100), b.center()) - Math.hypot(70, 10)) "
               "< 0.5 && b.y > 110";
    QTest::newRow("soft distance") << QByteArray("DistanceJoint { id: j; bodyA: a.body; bodyB: "
                                                 "b.body; frequencyHz: 4; dampingRatio: 0.5 }")
                                   << st << 120
                                   << "dist(a.center(), b.center()) > 60.5 && "
                                      "dist(a.center(), b.center()) < 120";
    // A speed of 32 pixels per second over 60 steps, one second, moves the body 32 pixels; the
    // horizontal axis keeps gravity from moving it down.
    QTest::newRow("prismatic") << QByteArray(
            "PrismaticJoint { id: j; bodyA: a.body; bodyB: b.body; localAxisA: Qt.point(1, 0); "
            "enableMotor: true; motorSpeed: 32; maxMotorForce: 1000000 }")
                               << st << 60
                               << "Math.abs(b.y - 100) < 0.1 && "
                                  "Math.abs(j.getJointSpeed() - 32) < 0.5 && "
                                  "Math.abs(j.getJointTranslation() - 32) < 2";
    QTest::newRow("prismatic limits") << QByteArray(
            "PrismaticJoint { id: j; bodyA: a.body; bodyB: b.body; localAxisA: Qt.point(0, 1); "
            "enableLimit: true; lowerTranslation: 0; upperTranslation: 10 }")
                                      << st << 120
                                      << "Math.abs(j.getJointTranslation() - 10) < 0.5 && "
                                         "Math.abs(b.x - 160) < 0.1";
    QTest::newRow("motor") << QByteArray(
            "MotorJoint { id: j; bodyA: a.body; bodyB: b.body; linearOffset: Qt.point(100, 0); "
            "maxForce: 10000000; maxTorque: 10000000 }")
                           << st << 180 << "Math.abs(b.x - 200) < 2 && Math.abs(b.y - 100) < 2";
    QTest::newRow("weld") << QByteArray("WeldJoint { id: j; bodyA: a.body; bodyB: b.body }") << st
                          << 120 << "Math.abs(b.x - 160) < 0.5 && Math.abs(b.y - 100) < 0.5";
    // Both bodies are dynamic here, so either side can move. Each side hangs from y 0 to a centre
    // at 110, so with ratio 1 the lengths keep the sum 220.
    QTest::newRow("pulley") << QByteArray(
            "PulleyJoint { id: j; bodyA: a.body; bodyB: b.body; groundAnchorA: Qt.point(110, 0); "
            "groundAnchorB: Qt.point(170, 0); ratio: 1 }")
                            << QByteArray("Body.Dynamic") << 60
                            << "Math.abs(j.getCurrentLengthA() + j.getCurrentLengthB() - 220) < 1 "
                               "&& j.collideConnected";
    QTest::newRow("friction") << QByteArray(
            "FrictionJoint { id: j; bodyA: a.body; bodyB: b.body; maxForce: 100000000; "
            "maxTorque: 100000000 }")
                              << st << 60
                              << "Math.abs(b.y - 100) < 2"; // it would fall 160 pixels unheld
    // Both anchors are at (170, 110), b's centre. The body can move along the vertical axis only,
    // so x stays while the suspension gives way by more than a pixel.
    QTest::newRow("wheel") << QByteArray(
            "WheelJoint { id: j; bodyA: a.body; bodyB: b.body; "
            "localAxisA: Qt.point(0, 1); localAnchorA: Qt.point(70, 10); "
            "localAnchorB: Qt.point(10, 10) }")
                           << st << 120
                           << "Math.abs(b.center().x - 170) < 0.1 && j.getJointTranslation() > 1 "
                              "&& b.center().y < 200";
    // The first target is b's centre, so the body is held there; moving the target on completion
    // then drags it to (300, 200). No bodyA is given, yet the joint has to report one.
    QTest::newRow("mouse") << QByteArray(
            "MouseJoint { id: j; bodyB: b.body; target: Qt.point(170, 110); maxForce: 10000000; "
            "Component.onCompleted: target = Qt.point(300, 200) }")
                           << st << 180
                           << "dist(b.center(), Qt.point(300, 200)) < 5 && j.bodyA !== null";
    // The hinges sit at the centres of b and c, so these bodies turn in place. With ratio 1 the
    // two angles must cancel; the last condition rules out the case where nothing turned.
    QTest::newRow("gear") << QByteArray(
            "RevoluteJoint { id: r1; bodyA: a.body; bodyB: b.body; localAnchorA: Qt.point(70, 10) }"
            "RevoluteJoint { id: r2; bodyA: a.body; bodyB: c.body; localAnchorA: Qt.point(130, 10) "
            "}"
            "GearJoint { id: j; bodyA: b.body; bodyB: c.body; joint1: r1; joint2: r2; ratio: 1 }"
            "Component.onCompleted: b.body.angularVelocity = 90")
                          << st << 60
                          << "Math.abs(r1.getJointAngle() + r2.getJointAngle()) < 1 && "
                             "Math.abs(r1.getJointAngle()) > 10";
    // The rope is slack at first, about 70.7 of 80 pixels, so b falls until it is taut; the lower
    // bound of 75 shows that it did.
    QTest::newRow("rope") << QByteArray(
            "RopeJoint { id: j; bodyA: a.body; bodyB: b.body; maxLength: 80 }")
                          << st << 120
                          << "j.jointType === 10 && dist(a.center(), b.center()) < 81 && "
                             "dist(a.center(), b.center()) > 75 && j.getReactionForce(60).y < 0";
}

void tst_Box2DJoints::joints()
{
    QFETCH(QByteArray, joint);
    QFETCH(QByteArray, aType);
    QFETCH(int, steps);
    QFETCH(QString, check);
    PhysicsScene s;
    QVERIFY(s.load(scene(joint, aType.constData())));
    QVERIFY(evaluate(s, "j !== null && j.bodyB !== null").toBool());
    s.step(steps);
    QVERIFY2(evaluate(s, check).toBool(),
             qPrintable(evaluate(s, "'b ' + b.x + ',' + b.y + ' ' + JSON.stringify(b.center())")
                                .toString()));
}

void tst_Box2DJoints::jointDeclaredBeforeItsBodies()
{
    PhysicsScene s;
    QVERIFY(s.load(scene("WeldJoint { id: j; objectName: \"j\"; property int made: 0; "
                         "onCreated: ++made; bodyA: a.body; bodyB: b.body }")));
    auto *j = qobject_cast<Box2DJoint *>(s.find("j"));
    QVERIFY(j->joint());
    // However the two ends arrive, created() must be emitted just once, when both are set.
    QCOMPARE(j->property("made").toInt(), 1);
}

void tst_Box2DJoints::bodySetLater()
{
    PhysicsScene s;
    QVERIFY(s.load(scene("DistanceJoint { id: j; objectName: \"j\"; bodyA: a.body }")));
    auto *j = qobject_cast<Box2DJoint *>(s.find("j"));
    QSignalSpy created(j, &Box2DJoint::created);
    QVERIFY(!j->joint());
    j->setBodyB(qobject_cast<Box2DBody *>(s.find("bBody")));
    QVERIFY(j->joint());
    QCOMPARE(created.count(), 1);
    QTest::ignoreMessage(QtWarningMsg, "Joint: bodyA and bodyB cannot be the same body");
    // b is swapped for the body already at the other end: the old joint goes and no new one is
    // made.
    j->setBodyB(qobject_cast<Box2DBody *>(s.find("aBody")));
    QVERIFY(!j->joint());
}

void tst_Box2DJoints::gearWhoseJointsArriveLater()
{
    PhysicsScene s;
    QVERIFY(s.load(
            scene("GearJoint { id: g; objectName: \"g\"; bodyA: b.body; bodyB: c.body; joint1: r1; "
                  "joint2: r2 }"
                  "RevoluteJoint { id: r1; objectName: \"r1\"; bodyA: a.body; localAnchorA: "
                  "Qt.point(70, 10) }"
                  "RevoluteJoint { id: r2; objectName: \"r2\"; bodyA: a.body; localAnchorA: "
                  "Qt.point(130, 10) }")));
    auto *g = qobject_cast<Box2DJoint *>(s.find("g"));
    QVERIFY(!g->joint());
    // The gear needs both of its joints to exist in the library, and each of those needs two
    // bodies. After r1 alone the gear still waits; completing r2 creates it without any call on
    // the gear.
    qobject_cast<Box2DJoint *>(s.find("r1"))->setBodyB(qobject_cast<Box2DBody *>(s.find("bBody")));
    QVERIFY(!g->joint());
    qobject_cast<Box2DJoint *>(s.find("r2"))->setBodyB(qobject_cast<Box2DBody *>(s.find("cBody")));
    QVERIFY(g->joint());
    QCOMPARE(g->joint()->GetType(), e_gearJoint);
    QTest::ignoreMessage(QtWarningMsg, "GearJoint.joint1: Invalid joint type");
    // A weld joint cannot drive a gear, so the assignment leaves joint1 null, and with one input
    // gone the gear is taken down.
    QVERIFY(evaluate(s,
                     "var w = Qt.createQmlObject('import Zento 3.0; WeldJoint {}', g); "
                     "g.joint1 = w; g.joint1 === null")
                    .toBool());
    QVERIFY(!g->joint());
}

void tst_Box2DJoints::destroyingABodyDeletesItsJoints()
{
    PhysicsScene s;
    QVERIFY(s.load(
            scene("RevoluteJoint { id: j; objectName: \"j\"; bodyA: a.body; bodyB: b.body }")));
    QPointer<QObject> j = s.find("j");
    QVERIFY(j);
    // Deleting the item deletes the Body inside it, and with the body goes the joint attached to
    // it, QML object included, although j is declared outside the item.
    delete s.find("b");
    QVERIFY(!j);
    s.step(5);
}

void tst_Box2DJoints::gearSurvivesItsJointGoingFirst()
{
    PhysicsScene s;
    QVERIFY(s.load(scene("RevoluteJoint { id: r1; objectName: \"r1\"; bodyA: a.body; bodyB: "
                         "b.body; localAnchorA: Qt.point(70, 10) }"
                         "RevoluteJoint { id: r2; objectName: \"r2\"; bodyA: a.body; bodyB: "
                         "c.body; localAnchorA: Qt.point(130, 10) }"
                         "GearJoint { id: g; objectName: \"g\"; bodyA: b.body; bodyB: c.body; "
                         "joint1: r1; joint2: r2 }")));
    auto *g = qobject_cast<Box2DJoint *>(s.find("g"));
    QVERIFY(g->joint());
    auto *r1 = qobject_cast<Box2DJoint *>(s.find("r1"));
    // Rebuilding a joint takes the gear down and brings it back.
    r1->setBodyA(nullptr);
    QVERIFY(!g->joint());
    r1->setBodyA(qobject_cast<Box2DBody *>(s.find("aBody")));
    QVERIFY(g->joint());
    // A library gear keeps pointers to its two joints, so it has to be destroyed before either of
    // them; the steps afterwards would otherwise use a deleted joint.
    delete r1;
    QVERIFY(!g->joint());
    s.step(10);
}

void tst_Box2DJoints::liveChanges()
{
    PhysicsScene s;
    QVERIFY(s.load(scene("DistanceJoint { id: j; objectName: \"j\"; bodyA: a.body; bodyB: b.body }"
                         "RevoluteJoint { id: r; objectName: \"r\"; bodyA: a.body; bodyB: c.body; "
                         "enableLimit: true; lowerAngle: -10; upperAngle: 20 }")));
    auto *j = s.find("j");
    // 80 pixels at 32 per metre are 2.5 m. Minimum and maximum have to follow the length, or the
    // joint would not hold that distance.
    j->setProperty("length", 80);
    auto *distance = static_cast<b2DistanceJoint *>(qobject_cast<Box2DJoint *>(j)->joint());
    QCOMPARE(distance->GetLength(), 2.5f);
    QCOMPARE(distance->GetMinLength(), 2.5f);
    QCOMPARE(distance->GetMaxLength(), 2.5f);
    auto *revolute
            = static_cast<b2RevoluteJoint *>(qobject_cast<Box2DJoint *>(s.find("r"))->joint());
    QVERIFY(revolute->GetLowerLimit() < revolute->GetUpperLimit());
    // Angles change sign between item and library, which swaps the limits: -10 to 20 degrees
    // becomes -20 to 10.
    QVERIFY(qAbs(revolute->GetLowerLimit() + 20 * b2_pi / 180) < 1e-5f);
    // This puts the lower angle above the upper one of 20. The library asserts that the limits are
    // in order, so they have to be passed on ordered; the pointer from above is used again, so the
    // joint must be changed in place.
    s.find("r")->setProperty("lowerAngle", 40);
    QVERIFY(revolute->GetLowerLimit() <= revolute->GetUpperLimit());
    s.step(30);
}

QTEST_MAIN(tst_Box2DJoints)
#include "tst_box2djoints.moc"
