/*
 * Checks the distance and angle arithmetic of AIOperations on plain numbers, then a steering
 * helper inside a small QML scene. A helper test loads its own scene, places the items, calls
 * update() and reads the two output axes. X is the turn, 1 for clockwise on screen and -1 for
 * counter-clockwise; Y is the drive, 1 for forward and -1 for backward. Tests of a reset first
 * steer to a nonzero value, so that the 0 they expect can't be mistaken for the initial state.
 */
#include "aioperations.h"
#include "gameitemscene.h"
#include "steertopointbehavior.h"

#include <QtCore/qmath.h>
#include <QtCore/qtimer.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <cmath>

namespace {
// Nesting the helper inside the owner item is what gives it an owner; ownerIsRequired() loads it
// without one. Both items start at (0, 0) with rotation 0, so the owner faces right and the
// target's position is also its offset from the owner.
const QByteArray Scene = R"(
    Item {
        Item { id: owner; objectName: "owner"
               MoveToPointHelper { objectName: "steer"; targetObject: target } }
        Item { id: target; objectName: "target" }
    })";
} // namespace

class tst_Steering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void operations_data();
    void operations();
    void operationsRecomputeOnlyOnChange();
    void geometry_data();
    void geometry();
    void backwardSettingsBehindTheOwner_data();
    void backwardSettingsBehindTheOwner();
    void targetReachedOnce();
    void samePlaceGivesNoTurn();
    void targetPointSteers();
    void destroyedTargetResetsOutputs();
    void enabledStartsAndStopsTheTimer();
    void ownerIsRequired();
};

// The heading for rotation r is (cos r, -sin r) here, so 90 points to negative y and an end at (0,
// -10) has a difference of 0. The difference is unsigned; the side is told by rotateRight alone.
// Directions start to count as different somewhere between 53.13 and 90 degrees, with 90 itself
// included.
void tst_Steering::operations_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<float>("rotation");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<float>("distance");
    QTest::addColumn<float>("difference");
    QTest::addColumn<bool>("different");
    QTest::addColumn<bool>("rotateRight");

    QTest::newRow("ahead") << QPointF(0, 0) << 0.0f << QPointF(100, 0) << 100.0f << 0.0f << false
                           << true;
    QTest::newRow("counter-clockwise of the heading")
            << QPointF(0, 0) << 0.0f << QPointF(100, 100) << 141.42136f << 45.0f << false << true;
    QTest::newRow("clockwise of the heading")
            << QPointF(0, 0) << 0.0f << QPointF(100, -100) << 141.42136f << 45.0f << false << false;
    QTest::newRow("behind") << QPointF(0, 0) << 0.0f << QPointF(-50, 0) << 50.0f << 180.0f << true
                            << true;
    QTest::newRow("beside") << QPointF(0, 0) << 0.0f << QPointF(0, 30) << 30.0f << 90.0f << true
                            << true;
    QTest::newRow("turned on screen")
            << QPointF(0, 0) << 90.0f << QPointF(0, -10) << 10.0f << 0.0f << false << true;
    // The offset is (3, 4), so the distance is 5 and the angle atan(4 / 3) = 53.13 degrees. A
    // start away from the origin exposes a calculation that uses the end point alone.
    QTest::newRow("pythagoras") << QPointF(1, 2) << 0.0f << QPointF(4, 6) << 5.0f << 53.130104f
                                << false << true;
}

void tst_Steering::operations()
{
    QFETCH(QPointF, start);
    QFETCH(float, rotation);
    QFETCH(QPointF, end);
    QFETCH(float, distance);
    QFETCH(float, difference);
    QFETCH(bool, different);
    QFETCH(bool, rotateRight);

    AIOperations operations;
    operations.setStartPosition(float(start.x()), float(start.y()), rotation);
    operations.setEndPosition(float(end.x()), float(end.y()), 0);
    operations.updateInformations();
    QVERIFY(qAbs(operations.getDistanceBetween2Points() - distance) < 1e-3f);
    QVERIFY2(qAbs(operations.getRotationDifferenceBetween2Points() - difference) < 1e-2f,
             qPrintable(QString::number(operations.getRotationDifferenceBetween2Points())));
    QCOMPARE(operations.hasDifferentDirections(), different);
    QCOMPARE(operations.shouldAttackerRotateRight(), rotateRight);
}

void tst_Steering::operationsRecomputeOnlyOnChange()
{
    QCOMPARE(AIOperations::getSquare(3, 4), 25.0f);
    QCOMPARE(AIOperations::getPythagoras(3, 4), 5.0f);
    AIOperations operations;
    operations.setStartPosition(0, 0, 0);
    operations.setEndPosition(10, 0, 0);
    operations.updateInformations();
    QCOMPARE(operations.getDistanceBetween2Points(), 10.0f);
    operations.setEndPosition(20, 0, 0);
    // A result kept from the first update would still say 10 here.
    operations.updateInformations();
    QCOMPARE(operations.getDistanceBetween2Points(), 20.0f);
    // A target straight behind has an angle, even where rounding leaves the cosine below -1.
    for (float rotation : {30.0f, 45.0f, 60.0f, 135.0f, 210.0f, 330.0f}) {
        const float radians = rotation * 3.1415927f / 180.0f;
        operations.setStartPosition(1, 1, rotation);
        // The end lies 70 units against the heading: for rotation 30 the offset is about (-60.6,
        // 35). If a cosine just below -1 reached acos, the result would be NaN, and the check
        // below would fail because NaN is not less than 0.1.
        operations.setEndPosition(1 - 70 * std::cos(radians), 1 + 70 * std::sin(radians), 0);
        operations.updateInformations();
        QVERIFY2(qAbs(operations.getRotationDifferenceBetween2Points() - 180.0f) < 0.1f,
                 qPrintable(QString::number(rotation)));
    }
}

void tst_Steering::geometry_data()
{
    QTest::addColumn<QPointF>("owner");
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<qreal>("outputX");
    QTest::addColumn<qreal>("outputY");

    // Item space: y down, rotation clockwise on screen.
    QTest::newRow("ahead, facing the target")
            << QPointF(100, 0) << 180.0 << QPointF(0, 0) << 0.0 << 1.0;
    // The offset is about (99.86, -5.23), and negative y is up, hence left of an owner facing
    // right. X is 0 at 3 degrees and -1 at 10, so the turn threshold lies between the two.
    QTest::newRow("3 degrees left is within the threshold")
            << QPointF(0, 0) << 0.0
            << QPointF(100 * std::cos(qDegreesToRadians(3.0)),
                       -100 * std::sin(qDegreesToRadians(3.0)))
            << 0.0 << 1.0;
    QTest::newRow("10 degrees left turns counter-clockwise")
            << QPointF(0, 0) << 0.0
            << QPointF(100 * std::cos(qDegreesToRadians(10.0)),
                       -100 * std::sin(qDegreesToRadians(10.0)))
            << -1.0 << 1.0;
    QTest::newRow("10 degrees right turns clockwise")
            << QPointF(0, 0) << 0.0
            << QPointF(100 * std::cos(qDegreesToRadians(10.0)),
                       100 * std::sin(qDegreesToRadians(10.0)))
            << 1.0 << 1.0;
    // Rotation 90 faces (0, 1), down the screen, the opposite sense to the rows of operations().
    // The offset (-100, 100) is 45 degrees clockwise of that, so the owner turns right and still
    // drives forward.
    QTest::newRow("right of an owner facing down")
            << QPointF(0, 0) << 90.0 << QPointF(-100, 100) << 1.0 << 1.0;
    QTest::newRow("behind drives backward")
            << QPointF(0, 0) << 0.0 << QPointF(-100, 0) << -1.0 << -1.0;
}

void tst_Steering::geometry()
{
    QFETCH(QPointF, owner);
    QFETCH(qreal, rotation);
    QFETCH(QPointF, target);
    QFETCH(qreal, outputX);
    QFETCH(qreal, outputY);

    GameItemScene s;
    QVERIFY(s.load(Scene));
    s.find<QQuickItem>("owner")->setPosition(owner);
    s.find<QQuickItem>("owner")->setRotation(rotation);
    s.find<QQuickItem>("target")->setPosition(target);
    auto *steer = s.find<SteerToPointBehavior>("steer");
    steer->update();
    QCOMPARE(steer->outputXAxis(), outputX);
    QCOMPARE(steer->outputYAxis(), outputY);
    QVERIFY(qAbs(steer->distanceToTarget() - QLineF(owner, target).length()) < 1e-3);
}

void tst_Steering::backwardSettingsBehindTheOwner_data()
{
    QTest::addColumn<bool>("allowBackward");
    QTest::addColumn<bool>("stopForward");
    QTest::addColumn<qreal>("outputY");
    QTest::newRow("backward allowed") << true << false << -1.0;
    QTest::newRow("forward movement stops") << false << true << 0.0;
    // With both settings off, update() leaves Y alone, so the 1 expected here is left over from
    // the earlier target ahead.
    QTest::newRow("output stays as it was") << false << false << 1.0;
}

void tst_Steering::backwardSettingsBehindTheOwner()
{
    QFETCH(bool, allowBackward);
    QFETCH(bool, stopForward);
    QFETCH(qreal, outputY);

    GameItemScene s;
    QVERIFY(s.load(Scene));
    auto *steer = s.find<SteerToPointBehavior>("steer");
    steer->setAllowSteerBackward(allowBackward);
    steer->setStopForwardMovementAtDifferentDirections(stopForward);
    // Steering ahead first sets Y to 1, so that the target behind can show three distinct
    // outcomes: -1, 0 or the old 1.
    s.find<QQuickItem>("target")->setPosition(QPointF(100, 0));
    steer->update();
    QCOMPARE(steer->outputYAxis(), 1.0);
    s.find<QQuickItem>("target")->setPosition(QPointF(-100, 0));
    steer->update();
    QCOMPARE(steer->outputYAxis(), outputY);
}

void tst_Steering::targetReachedOnce()
{
    GameItemScene s;
    QVERIFY(s.load(Scene));
    auto *steer = s.find<SteerToPointBehavior>("steer");
    auto *target = s.find<QQuickItem>("target");
    QSignalSpy reached(steer, &SteerToPointBehavior::targetReached);
    QSignalSpy distance(steer, &SteerToPointBehavior::distanceToTargetChanged);
    target->setPosition(QPointF(100, 0));
    steer->update();
    QCOMPARE(steer->outputYAxis(), 1.0);
    // (12, 12) is 16.97 units away and already counts as reached, which stops the drive and emits
    // the signal.
    target->setPosition(QPointF(12, 12));
    steer->update();
    QCOMPARE(reached.count(), 1);
    QCOMPARE(steer->outputYAxis(), 0.0);
    target->setPosition(QPointF(10, 5));
    steer->update();
    target->setPosition(QPointF(100, 0)); // leaves the threshold: steers again, no new signal
    steer->update();
    QCOMPARE(steer->outputYAxis(), 1.0);
    // The target is reached again after the gap, yet the count stays at 1: moving the same item
    // away does not arm the signal again.
    target->setPosition(QPointF(5, 0));
    steer->update();
    QCOMPARE(reached.count(), 1);
    // Five updates gave five distances, each unlike the one before: 100, 16.97, 11.18, 100 and 5.
    QCOMPARE(distance.count(), 5);
}

void tst_Steering::samePlaceGivesNoTurn()
{
    GameItemScene s;
    QVERIFY(s.load(Scene));
    auto *steer = s.find<SteerToPointBehavior>("steer");
    s.find<QQuickItem>("owner")->setPosition(QPointF(50, 50));
    s.find<QQuickItem>("target")->setPosition(QPointF(50, 100));
    steer->update();
    QCOMPARE(steer->outputXAxis(), 1.0);
    // With the target on the owner the offset is (0, 0), which has no direction; dividing by its
    // length would give NaN. The earlier turn of 1 must drop to 0.
    s.find<QQuickItem>("target")->setPosition(QPointF(50, 50));
    steer->update();
    QCOMPARE(steer->distanceToTarget(), 0.0);
    QCOMPARE(steer->outputXAxis(), 0.0);
}

void tst_Steering::targetPointSteers()
{
    GameItemScene s;
    QVERIFY(s.load(Scene));
    auto *steer = s.find<SteerToPointBehavior>("steer");
    steer->setTargetObject(nullptr);
    steer->update();
    QCOMPARE(steer->outputYAxis(), 0.0);
    QSignalSpy pointChanges(steer, &SteerToPointBehavior::targetPointChanged);
    // The helper already holds (0, 0), so this call emits nothing and the one counted signal
    // belongs to (0, 200).
    steer->setTargetPoint(QPointF(0, 0));
    steer->setTargetPoint(QPointF(0, 200));
    QCOMPARE(pointChanges.count(), 1);
    steer->update();
    QCOMPARE(steer->outputXAxis(), 1.0); // below on screen is clockwise of an owner facing right
    QCOMPARE(steer->distanceToTarget(), 200.0);
}

void tst_Steering::destroyedTargetResetsOutputs()
{
    GameItemScene s;
    QVERIFY(s.load(Scene));
    auto *steer = s.find<SteerToPointBehavior>("steer");
    // A target behind and below makes both axes nonzero before the deletion.
    s.find<QQuickItem>("target")->setPosition(QPointF(-100, 100));
    steer->update();
    QCOMPARE(steer->outputXAxis(), 1.0);
    QCOMPARE(steer->outputYAxis(), -1.0);
    QSignalSpy itemChanges(steer, &SteerToPointBehavior::targetItemChanged);
    // Deleting a QObject detaches it from its parent, so the scene does not delete it again. The
    // helper has to react during the deletion itself, since the outputs are read before another
    // update().
    delete s.find<QQuickItem>("target");
    QCOMPARE(itemChanges.count(), 1);
    QCOMPARE(steer->outputXAxis(), 0.0);
    QCOMPARE(steer->outputYAxis(), 0.0);
    // This call would use a dangling pointer if the helper had kept the deleted item.
    steer->update();
    QCOMPARE(steer->outputYAxis(), 0.0);
}

void tst_Steering::enabledStartsAndStopsTheTimer()
{
    GameItemScene s;
    QVERIFY(s.load(Scene));
    auto *steer = s.find<SteerToPointBehavior>("steer");
    auto *timer = steer->findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 16);
    steer->setEnabled(false);
    QVERIFY(!timer->isActive());
    s.find<QQuickItem>("target")->setPosition(QPointF(100, 0));
    steer->update();
    QCOMPARE(steer->outputYAxis(), 0.0);
    // The interval changes while the timer is stopped and has to be picked up on the restart.
    steer->setUpdateInterval(5);
    steer->setEnabled(true);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 5);
    // QTRY_COMPARE runs the event loop until the value fits, so this 1 comes from a timer tick and
    // not from a direct call.
    QTRY_COMPARE(steer->outputYAxis(), 1.0);
}

void tst_Steering::ownerIsRequired()
{
    GameItemScene s;
    // The warning has to be registered before load(), which triggers it. The text must match
    // exactly, and a registered message that fails to arrive fails the test.
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: SteerToPointBehavior: no owningEntity was set, but an owner is "
                         "required for retrieving the position! Thus it will not be activated!");
    QVERIFY(s.load("MoveToPointHelper { objectName: \"steer\"; targetPoint: Qt.point(100, 0) }"));
    auto *steer = s.find<SteerToPointBehavior>("steer");
    QVERIFY(!steer->findChild<QTimer *>()->isActive());
    // A target point is set, so the missing owner is what keeps Y at 0.
    steer->update();
    QCOMPARE(steer->outputYAxis(), 0.0);
}

QTEST_MAIN(tst_Steering)
#include "tst_steering.moc"
