// Converted-skeleton bones: world position, rotation and scale through the hierarchy, the
// change signals, and two-bone inverse kinematics.
#include "bonetransform.h"
#include "ikjoint.h"
#include "processrunner.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

// Most tests build bones on the stack, change them through setters and compare the derived world
// values with results worked out by hand. Slots ending in _data fill a table, and Qt Test runs the
// slot of the same name once per row. The cycle tests differ: they start this same executable
// again, and main() sends that child process to runScene() instead of to the tests.
class tst_BoneTransform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void world_data();
    void world();
    void resetKeepsSetupPose();
    void changeSignals();
    void parentChangeMarksChildren();
    void reverseInvertsTheLocalMatrix();
    void zeroScaleInReverse();
    void pointTo();
    void ikJoint_data();
    void ikJoint();
    void ikJointFollowsTarget();
    void cycleIsRefused_data();
    void cycleIsRefused();
};

namespace {

// The tolerance is absolute because many expected values are 0, where a relative comparison such
// as qFuzzyCompare is of no use. It also absorbs the rounding in the tables, such as 10.6066 for
// 15 * cos 45.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-3;
}

// Shared by cycleIsRefused(), which passes it to the child, and main(), which looks for it.
const char childOption[] = "--scene";

// The child's side: loads bones a, b and c with the given links and an item carrying bone a,
// and prints where the item's origin lands in the scene.
int runScene(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    // The engine has to be set up before the component is compiled, since the scene imports the
    // SDK's module.
    std::unique_ptr<ZentoApplication> application(initializeSdkEngine(&engine));
    QQmlComponent component(&engine);
    // The links from argv[2] are spliced in before the closing brace of the root item. There they
    // can be a Component.onCompleted handler or Binding objects, and the ids a, b and c are in
    // scope.
    component.setData("import QtQuick 2.15\nimport Zento 3.0\n"
                      "Item { width: 200; height: 200\n"
                      " BoneTransform { id: a; x: 10 }\n"
                      " BoneTransform { id: b; x: 20 }\n"
                      " BoneTransform { id: c; x: 40 }\n"
                      " Item { objectName: \"probe\"; transform: [a] }\n"
                              + QByteArray(argv[2]) + "\n}",
                      QUrl());
    // create() runs the Component.onCompleted handlers before it returns, so links made there are
    // in place when the probe is mapped below.
    std::unique_ptr<QObject> root(component.create());
    // The parent process expects exit code 0, so a scene that does not compile shows up there as a
    // failure, along with the engine's messages on standard error.
    if (!root)
        return 2;
    auto *probe = root->findChild<QQuickItem *>(QStringLiteral("probe"));
    // The probe's only displacement comes from bone a, so its mapped origin is a's world position:
    // 10 0 for a bone without a parent.
    const QPointF at = probe->mapToItem(qobject_cast<QQuickItem *>(root.get()), QPointF());
    // cycleIsRefused() splits this line at spaces and expects exactly three parts: the label, x
    // and y.
    std::printf("probe: %g %g\n", at.x(), at.y());
    return 0;
}

} // namespace

void tst_BoneTransform::world_data()
{
    QTest::addColumn<double>("parentAngle");
    QTest::addColumn<double>("parentXScale");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("inheritRotation");
    QTest::addColumn<bool>("inheritScale");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("length");

    // The bone: x 10, dx 5, angle 30, dangle 5, length 4.
    QTest::newRow("no parent") << 0.0 << 1.0 << false << true << true << QPointF(15, 0) << 35.0
                               << 4.0;
    // The offset of 15 turns with the parent: 15 * cos 45 = 15 * sin 45 = 10.6066. The angles add
    // up to 45 + 35 = 80.
    QTest::newRow("turned parent")
            << 45.0 << 1.0 << true << true << true << QPointF(10.6066, 10.6066) << 80.0 << 4.0;
    // Dropping the parent's rotation affects only the bone's own direction, which stays at 35; its
    // position is still carried around by the parent.
    QTest::newRow("rotation not inherited")
            << 45.0 << 1.0 << true << false << true << QPointF(10.6066, 10.6066) << 35.0 << 4.0;
    // The parent's x scale doubles both the offset, 15 to 30, and the length, 4 to 8.
    QTest::newRow("scaled parent")
            << 0.0 << 2.0 << true << true << true << QPointF(30, 0) << 35.0 << 8.0;
    // As with rotation, the position still follows the parent's scale, giving 30, while the length
    // keeps its own 4.
    QTest::newRow("scale not inherited")
            << 0.0 << 2.0 << true << true << false << QPointF(30, 0) << 35.0 << 4.0;
}

void tst_BoneTransform::world()
{
    QFETCH(double, parentAngle);
    QFETCH(double, parentXScale);
    QFETCH(bool, withParent);
    QFETCH(bool, inheritRotation);
    QFETCH(bool, inheritScale);
    QFETCH(QPointF, position);
    QFETCH(double, rotation);
    QFETCH(double, length);
    BoneTransform parent;
    parent.setAngle(parentAngle);
    parent.setXScale(parentXScale);
    BoneTransform bone;
    bone.setX(10);
    bone.setDx(5);
    bone.setAngle(30);
    bone.setDangle(5);
    bone.setLength(4);
    bone.setInheritRotation(inheritRotation);
    bone.setInheritScale(inheritScale);
    if (withParent)
        bone.setParentBone(&parent);
    const QPointF world = bone.worldPosition();
    QVERIFY2(near(world.x(), position.x()) && near(world.y(), position.y()),
             qPrintable(QStringLiteral("%1, %2").arg(world.x()).arg(world.y())));
    QVERIFY2(near(bone.worldRotation(), rotation),
             qPrintable(QString::number(bone.worldRotation())));
    QVERIFY(near(bone.worldLength(), length));
    // The matrix carries the bone's own origin to its world position.
    const QPointF origin = bone.matrix().map(QPointF(0, 0));
    QVERIFY(near(origin.x(), position.x()) && near(origin.y(), position.y()));
    // A point one unit along the bone lies in the direction of the world rotation (when the
    // parent scale is uniform).
    if (qFuzzyCompare(parentXScale, 1.0)) {
        // Subtracting the mapped origin removes the translation and leaves a pure direction, whose
        // angle atan2 gives in radians.
        const QPointF along = bone.matrix().map(QPointF(1, 0)) - origin;
        QVERIFY(near(std::atan2(along.y(), along.x()) * 180 / M_PI, rotation));
    }
}

// Setup values and animated offsets get distinct numbers, so that a mix-up between two members
// would show. reset() returns the offsets to their neutral values, which is 0 for the added ones
// but 1 for the scales, since a scale offset of 0 would collapse the bone.
void tst_BoneTransform::resetKeepsSetupPose()
{
    BoneTransform bone;
    bone.setX(1);
    bone.setY(2);
    bone.setAngle(3);
    bone.setXScale(4);
    bone.setYScale(5);
    bone.setDx(6);
    bone.setDy(7);
    bone.setDangle(8);
    bone.setDxScale(9);
    bone.setDyScale(10);
    bone.reset();
    QCOMPARE(bone.x(), 1.0);
    QCOMPARE(bone.y(), 2.0);
    QCOMPARE(bone.angle(), 3.0);
    QCOMPARE(bone.xScale(), 4.0);
    QCOMPARE(bone.yScale(), 5.0);
    QCOMPARE(bone.dx(), 0.0);
    QCOMPARE(bone.dy(), 0.0);
    QCOMPARE(bone.dangle(), 0.0);
    QCOMPARE(bone.dxScale(), 1.0);
    QCOMPARE(bone.dyScale(), 1.0);
}

// A setter given the value already held must emit nothing; otherwise bindings and dependent bones
// would be updated for no reason.
void tst_BoneTransform::changeSignals()
{
    BoneTransform bone;
    QSignalSpy yScale(&bone, &BoneTransform::yScaleChanged);
    QSignalSpy transform(&bone, &BoneTransform::transformChanged);
    bone.setYScale(2);
    QCOMPARE(yScale.count(), 1);
    QCOMPARE(yScale.at(0).at(0).toDouble(), 2.0);
    QCOMPARE(transform.count(), 1);
    bone.setYScale(2);
    QCOMPARE(yScale.count(), 1);
    QCOMPARE(transform.count(), 1);

    BoneTransform parent;
    QSignalSpy parentChanged(&bone, &BoneTransform::parentBoneChanged);
    bone.setParentBone(&parent);
    bone.setParentBone(&parent);
    QCOMPARE(parentChanged.count(), 1);
    // The new parent link counts as one transform change on top of the one from setYScale(2).
    // Setting the same parent again adds none.
    QCOMPARE(transform.count(), 2);
}

// A change at the top has to reach bones further down than the direct children. The leaf is two
// links away from the root and is the only bone spied on.
void tst_BoneTransform::parentChangeMarksChildren()
{
    BoneTransform root, middle, leaf;
    middle.setParentBone(&root);
    leaf.setParentBone(&middle);
    leaf.setX(1);
    QSignalSpy leafChanged(&leaf, &BoneTransform::transformChanged);
    root.setX(10);
    QCOMPARE(leafChanged.count(), 1);
    // The offsets along x add up through the chain: 10 + 0 + 1 = 11.
    QCOMPARE(leaf.worldPosition(), QPointF(11, 0));
    // After the parent is replaced, the old one no longer moves the bone.
    BoneTransform other;
    middle.setParentBone(&other);
    // Replacing the parent may itself have signalled the leaf, so the count starts afresh before
    // the old root is moved.
    leafChanged.clear();
    root.setX(20);
    QCOMPARE(leafChanged.count(), 0);
    QCOMPARE(leaf.worldPosition(), QPointF(1, 0));
}

void tst_BoneTransform::reverseInvertsTheLocalMatrix()
{
    BoneTransform forward, backward;
    // Both bones get the same pose, with a translation, a rotation and unequal scales. These do
    // not commute, so an inverse that undid them in the wrong order would miss the point checked
    // below.
    for (BoneTransform *bone : {&forward, &backward}) {
        bone->setX(3);
        bone->setDy(-2);
        bone->setAngle(25);
        bone->setXScale(2);
        bone->setDyScale(0.5);
    }
    backward.setReverse(true);
    // With one bone reversed, the product must be the identity, which leaves the arbitrary point
    // (7, -4) where it was.
    const QMatrix4x4 product = forward.matrix() * backward.matrix();
    const QPointF mapped = product.map(QPointF(7, -4));
    QVERIFY(near(mapped.x(), 7) && near(mapped.y(), -4));
}

// Undoing a scale means dividing by it, so a zero scale yields infinity or NaN in floating point.
// The matrix must still be returned.
void tst_BoneTransform::zeroScaleInReverse()
{
    BoneTransform bone;
    bone.setXScale(0);
    bone.setReverse(true);
    const QMatrix4x4 matrix = bone.matrix(); // no crash: infinite values
    QVERIFY(std::isinf(matrix(0, 0)) || std::isnan(matrix(0, 0)));
    // Here the zero belongs to the parent and the child opts out of inheriting it, so cancelling
    // the parent's scale meets a zero as well.
    BoneTransform parent, child;
    parent.setXScale(0);
    child.setParentBone(&parent);
    child.setInheritScale(false);
    child.setX(1);
    (void)child.matrix();
    QCOMPARE(child.worldLength(), 0.0);
}

void tst_BoneTransform::pointTo()
{
    BoneTransform root, bone, target;
    bone.setParentBone(&root);
    target.setParentBone(&root);
    bone.setX(10);
    target.setX(20);
    target.setY(10);
    bone.setPointTo(&target);
    (void)bone.matrix();
    // From the bone at (10, 0) to the target at (20, 10) the direction is (10, 10), hence 45
    // degrees. The matrix is requested before the rotation is read.
    QVERIFY(near(bone.worldRotation(), 45));
    const QPointF along = bone.matrix().map(QPointF(1, 0)) - bone.matrix().map(QPointF(0, 0));
    QVERIFY(near(along.x(), std::sqrt(0.5)) && near(along.y(), std::sqrt(0.5)));
    // Moving the target turns the bone.
    target.setY(-10);
    (void)bone.matrix();
    // The target is now at (20, -10), so the direction (10, -10) gives -45.
    QVERIFY(near(bone.worldRotation(), -45));
}

// Expected angles are world rotations, not angles relative to the previous bone. This shows in the
// negative bend, where the second bone is at 0 although it is bent by -90 against the first.
void tst_BoneTransform::ikJoint_data()
{
    QTest::addColumn<double>("l1");
    QTest::addColumn<double>("l2");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<bool>("bendPositive");
    QTest::addColumn<double>("firstScale");
    QTest::addColumn<double>("firstAngle");
    QTest::addColumn<double>("secondAngle");
    QTest::addColumn<bool>("reaches");

    QTest::newRow("straight") << 10.0 << 10.0 << QPointF(20, 0) << true << 1.0 << 0.0 << 0.0
                              << true;
    // The first bone runs along x to (10, 0) and the second goes straight up from there to (10,
    // 10).
    QTest::newRow("bent positive")
            << 10.0 << 10.0 << QPointF(10, 10) << true << 1.0 << 0.0 << 90.0 << true;
    // The same target reached from the other side: up to (0, 10), then along x to (10, 10).
    QTest::newRow("bent negative")
            << 10.0 << 10.0 << QPointF(10, 10) << false << 1.0 << 90.0 << 0.0 << true;
    // The chain is 20 long and the target 30 away, so it stretches straight towards it and stops
    // short.
    QTest::newRow("too far") << 10.0 << 10.0 << QPointF(30, 0) << true << 1.0 << 0.0 << 0.0
                             << false;
    // With lengths 10 and 5 the end cannot come closer than 5 to the start. For a target at 2 the
    // second bone folds right back, at 180.
    QTest::newRow("too near") << 10.0 << 5.0 << QPointF(2, 0) << true << 1.0 << 0.0 << 180.0
                              << false;
    // Both lengths vanish: no division by zero, the chain stays unturned.
    QTest::newRow("zero scale") << 10.0 << 10.0 << QPointF(0, 10) << true << 0.0 << 0.0 << 0.0
                                << false;
}

void tst_BoneTransform::ikJoint()
{
    QFETCH(double, l1);
    QFETCH(double, l2);
    QFETCH(QPointF, target);
    QFETCH(bool, bendPositive);
    QFETCH(double, firstScale);
    QFETCH(double, firstAngle);
    QFETCH(double, secondAngle);
    QFETCH(bool, reaches);
    BoneTransform root, first, second, goal;
    first.setParentBone(&root);
    first.setXScale(firstScale);
    first.setYScale(firstScale);
    second.setParentBone(&first);
    // The first bone's length is never set: the distance between the two joints, l1, comes from
    // the second bone's offset.
    second.setX(l1);
    second.setLength(l2);
    goal.setParentBone(&root);
    goal.setX(target.x());
    goal.setY(target.y());
    IKJoint joint;
    joint.setBendPositive(bendPositive);
    joint.setFirst(&first);
    joint.setSecond(&second);
    QVERIFY(!first.joint()); // no control before all three bones are set
    joint.setTarget(&goal);
    QCOMPARE(first.joint(), &joint);
    QCOMPARE(second.joint(), &joint);
    QVERIFY2(near(joint.getAngle(&first), firstAngle),
             qPrintable(QString::number(joint.getAngle(&first))));
    QVERIFY2(near(joint.getAngle(&second), secondAngle),
             qPrintable(QString::number(joint.getAngle(&second))));
    // A bone that the joint does not turn gets the neutral angle 0, even when it is the joint's
    // own target.
    QCOMPARE(joint.getAngle(&goal), 0.0);
    QVERIFY(near(first.worldRotation(), firstAngle));
    // Targets out of range have no end point to compare. In the "too far" row the end stops at 20
    // while the target is at 30.
    if (reaches) {
        // The end of the second bone lies on the target.
        const QPointF end = second.matrix().map(QPointF(l2, 0));
        QVERIFY2(near(end.x(), target.x()) && near(end.y(), target.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(end.x()).arg(end.y())));
    }
}

void tst_BoneTransform::ikJointFollowsTarget()
{
    BoneTransform root, first, second, goal;
    first.setParentBone(&root);
    second.setParentBone(&first);
    second.setX(10);
    second.setLength(10);
    goal.setParentBone(&root);
    goal.setX(20);
    IKJoint joint;
    joint.setFirst(&first);
    joint.setSecond(&second);
    joint.setTarget(&goal);
    QVERIFY(near(joint.getAngle(&second), 0));
    QSignalSpy bendChanged(&joint, &IKJoint::bendPositiveChanged);
    joint.setBendPositive(true);
    // Bending positively is already the default, so setting it again is no change.
    QCOMPARE(bendChanged.count(), 0);
    goal.setX(10);
    goal.setY(10);
    // The goal moved from (20, 0) to (10, 10) after the joint was complete, and no bone was
    // touched since. The angles must be worked out from its new place.
    QVERIFY(near(joint.getAngle(&first), 0));
    QVERIFY(near(joint.getAngle(&second), 90));
    const QPointF end = second.matrix().map(QPointF(10, 0));
    QVERIFY(near(end.x(), 10) && near(end.y(), 10));
}

// Links that would make a bone's matrix depend on itself are refused with a warning, so that
// loading such a skeleton neither recurses without end nor leaves a bone without a value. Each
// scene runs in a process of its own.
void tst_BoneTransform::cycleIsRefused_data()
{
    QTest::addColumn<QByteArray>("links");
    QTest::addColumn<QByteArray>("warning");
    QTest::addColumn<QPointF>("probe");
    const QByteArray parent = "BoneTransform: parentBone would make the bone depend on itself";
    const QByteArray pointTo = "BoneTransform: pointTo would make the bone depend on itself";
    // The first link of each scene is made; the one closing the cycle is not.
    QTest::newRow("two parents of each other")
            << QByteArray("Component.onCompleted: { a.parentBone = b; b.parentBone = a }") << parent
            << QPointF(30, 0);
    // The very first link is refused here, so a keeps its own x of 10.
    QTest::newRow("own parent") << QByteArray("Component.onCompleted: a.parentBone = a") << parent
                                << QPointF(10, 0);
    // Two links hold, a to b and b to c, so a lies at 10 + 20 + 40 = 70. Only c to a closes the
    // ring.
    QTest::newRow("three in a ring")
            << QByteArray("Component.onCompleted: { a.parentBone = b; b.parentBone = c; "
                          "c.parentBone = a }")
            << parent << QPointF(70, 0);
    QTest::newRow("pointing at each other")
            << QByteArray("Component.onCompleted: { a.pointTo = b; b.pointTo = a }") << pointTo
            << QPointF(10, 0);
    // Child b's position depends on a, so turning a towards b would need a's matrix to find
    // itself.
    QTest::newRow("pointing at its own child")
            << QByteArray("Component.onCompleted: { b.parentBone = a; a.pointTo = b }") << pointTo
            << QPointF(10, 0);
    // Which binding is applied first is left open. It decides which link is refused and whether a
    // ends at 30 or 10, so the null point leaves the position unchecked.
    QTest::newRow("declared as bindings")
            << QByteArray("Binding { target: a; property: 'parentBone'; value: b }\n"
                          "Binding { target: b; property: 'parentBone'; value: a }")
            << parent << QPointF();
}

void tst_BoneTransform::cycleIsRefused()
{
    QFETCH(QByteArray, links);
    QFETCH(QByteArray, warning);
    QFETCH(QPointF, probe);
    // The offscreen platform lets the child create its application without a display.
    const ProcessResult result
            = ProcessRunner::run(QCoreApplication::applicationFilePath(),
                                 {QLatin1String(childOption), QString::fromUtf8(links)},
                                 {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    QVERIFY(result.started);
    QVERIFY(result.finished);
    QVERIFY2(result.exitCode == 0, result.standardError.right(2000).constData());
    // Exactly one warning: the links before the closing one are accepted silently, and the refusal
    // is not repeated.
    QCOMPARE(result.standardError.count(warning), 1);
    const QList<QByteArray> at = result.standardOutput.trimmed().split(' ');
    QCOMPARE(at.size(), 3);
    // QPointF counts as null when both coordinates are 0, so a row expecting the probe at the
    // origin would not be checked either.
    if (!probe.isNull()) {
        QCOMPARE(at.at(1).toDouble(), probe.x());
        QCOMPARE(at.at(2).toDouble(), probe.y());
    }
}

int main(int argc, char *argv[])
{
    // This comes before any application object is made, because a process may have only one and
    // runScene() makes its own. Requiring more than two arguments guarantees that argv[2], the
    // links, exists.
    if (argc > 2 && qstrcmp(argv[1], childOption) == 0)
        return runScene(argc, argv);
    QCoreApplication app(argc, argv);
    tst_BoneTransform test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_bonetransform.moc"
