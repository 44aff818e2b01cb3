/*
 * Checks how MovementAnimation moves a number or point property of its target, with limits,
 * wrapping, start, stop and the warnings for an incomplete setup. All tests but the one without a
 * context create their QML from one template. They drive the animation in one of two ways: by
 * calling scheduledUpdate directly with an exact time step, or by passing time to the scene's
 * scheduler, which needs the animation to be scheduled. Results are read back from the target
 * item, from signal counts and from the scheduler.
 */
#include "gameitemscene.h"
#include "messagecollector.h"
#include "movementanimation.h"
#include "orvixscheduler.h"

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {
// RUNNING stands bare in the object body, so this is no valid QML until scene() has filled it in.
// startedCount counts from creation on and so catches a started signal sent during loading, which
// a later QSignalSpy would miss.
const QByteArray Scene = R"(
    Item {
        Item { id: box; objectName: "box"; width: 10; height: 10
               property real value: 0; property point spot: Qt.point(0, 0) }
        Item { id: other; objectName: "other"; property point spot: Qt.point(100, 200) }
        MovementAnimation { objectName: "anim"; target: box; property: "PROPERTY"
                            RUNNING
                            property int startedCount: 0; onStarted: startedCount++ }
    })";

QByteArray scene(const char *property, bool running = false)
{
    // replace() changes the array in place, so it works on a copy and the template keeps its
    // placeholders for the next call.
    return QByteArray(Scene)
            .replace("PROPERTY", property)
            .replace("RUNNING", running ? "running: true" : "");
}

// Steps the animation by hand, as the scheduler would.
void step(MovementAnimation *animation, int count, double dt)
{
    // Going past the scheduler gives every step exactly dt seconds, so the update interval plays
    // no part in the expected values.
    for (int i = 0; i < count; ++i)
        animation->scheduledUpdate(dt);
}
} // namespace

class tst_MovementAnimation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numberSteps_data();
    void numberSteps();
    void pointSteps_data();
    void pointSteps();
    void accumulatedSchedulerStepsPerInterval();
    void runningAtCompletionSchedulesWithoutStarted();
    void startReadsTheValueAgain();
    void updateIntervalBelowOneIsRefused_data();
    void updateIntervalBelowOneIsRefused();
    void slowPropertyWarnsOnce();
    void propertyChangeAfterCompletionTakesEffect_data();
    void propertyChangeAfterCompletionTakesEffect();
    void targetChangeAfterCompletionReadsTheNewTarget();
    void missingPropertyDoesNothing();
    void missingSchedulerWarns();
    void missingContextWarns();
    void destructionUnschedules();
};

void tst_MovementAnimation::numberSteps_data()
{
    // The settings are written to the animation by property name. The two signal columns count
    // from start() on, so changes made while the settings are written are not included.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<qreal>("start");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("dt");
    QTest::addColumn<qreal>("expected");
    QTest::addColumn<qreal>("velocity");
    QTest::addColumn<int>("limitSignals");
    QTest::addColumn<int>("velocitySignals");

    const double frame = 1.0 / 60;
    QTest::newRow("velocity per step") << QByteArray("x") << 0.0 << QVariantMap {{"velocity", 100}}
                                       << 1 << frame << 100.0 / 60 << 100.0 << 0 << 0;
    // -190 - 100 * 0.2 = -210 passes the minimum, so the value jumps to the maximum, 0. The
    // overshoot of 10 is dropped.
    QTest::newRow("wraps to the maximum below the minimum")
            << QByteArray("x") << -190.0
            << QVariantMap {{"velocity", -100},
                            {"minPropertyValue", -200},
                            {"maxPropertyValue", 0},
                            {"wrapping", true}}
            << 1 << 0.2 << 0.0 << -100.0 << 1 << 0;
    // The first step reaches -210, the next two -220, and each is clamped to -200. limitReached is
    // sent every time, and the velocity stays at -100.
    QTest::newRow("clamps at the minimum on every step")
            << QByteArray("x") << -190.0
            << QVariantMap {{"velocity", -100}, {"minPropertyValue", -200}, {"maxPropertyValue", 0}}
            << 3 << 0.2 << -200.0 << -100.0 << 3 << 0;
    QTest::newRow("wraps to the minimum above the maximum")
            << QByteArray("x") << 40.0
            << QVariantMap {{"velocity", 100},
                            {"minPropertyValue", 0},
                            {"maxPropertyValue", 50},
                            {"wrapping", true}}
            << 1 << 0.2 << 0.0 << 100.0 << 1 << 0;
    // Wrapping needs an opposite limit to jump to. Without a maximum, -210 is clamped to -200.
    QTest::newRow("wrapping without the other limit clamps")
            << QByteArray("x") << -190.0
            << QVariantMap {{"velocity", -100}, {"minPropertyValue", -200}, {"wrapping", true}} << 1
            << 0.2 << -200.0 << -100.0 << 1 << 0;
    // The first step raises the velocity to 50, capped to 30, and moves by 30 * 0.5 = 15. The
    // second leaves it at 30 and moves to 30, so velocityChanged is sent once.
    QTest::newRow("acceleration capped by maxVelocity")
            << QByteArray("x") << 0.0 << QVariantMap {{"acceleration", 100}, {"maxVelocity", 30}}
            << 2 << 0.5 << 30.0 << 30.0 << 0 << 1;
    QTest::newRow("deceleration floored by minVelocity")
            << QByteArray("x") << 0.0 << QVariantMap {{"acceleration", -100}, {"minVelocity", -10}}
            << 2 << 0.5 << -10.0 << -10.0 << 0 << 1;
    // The velocity is updated before the value: it becomes 10, 20, 30 and the value 10, 30, 60.
    // Moving first would end at 30.
    QTest::newRow("acceleration changes the velocity every step")
            << QByteArray("x") << 0.0 << QVariantMap {{"acceleration", 10}} << 3 << 1.0 << 60.0
            << 30.0 << 0 << 3;
    // Each step would cover 1000 * 0.1 = 100 but is cut to 5. The cap acts on the distance alone:
    // the velocity still reads 1000 and limitReached is not sent.
    QTest::newRow("maxPropertyValueDifference limits each step")
            << QByteArray("x") << 0.0
            << QVariantMap {{"velocity", 1000}, {"maxPropertyValueDifference", 5}} << 3 << 0.1
            << 15.0 << 1000.0 << 0 << 0;
    QTest::newRow("maxPropertyValueDifference keeps the direction")
            << QByteArray("x") << 0.0
            << QVariantMap {{"velocity", -1000}, {"maxPropertyValueDifference", 5}} << 3 << 0.1
            << -15.0 << -1000.0 << 0 << 0;
    QTest::newRow("rotation") << QByteArray("rotation") << 10.0 << QVariantMap {{"velocity", 90}}
                              << 2 << 0.5 << 100.0 << 90.0 << 0 << 0;
    QTest::newRow("y") << QByteArray("y") << 5.0 << QVariantMap {{"velocity", -10}} << 2 << 0.5
                       << -5.0 << -10.0 << 0 << 0;
    QTest::newRow("property by name")
            << QByteArray("value") << 1.0 << QVariantMap {{"velocity", 10}} << 2 << 1.0 << 21.0
            << 10.0 << 0 << 0;
}

void tst_MovementAnimation::numberSteps()
{
    QFETCH(QByteArray, property);
    QFETCH(qreal, start);
    QFETCH(QVariantMap, settings);
    QFETCH(int, steps);
    QFETCH(double, dt);
    QFETCH(qreal, expected);
    QFETCH(qreal, velocity);
    QFETCH(int, limitSignals);
    QFETCH(int, velocitySignals);

    GameItemScene s;
    QVERIFY(s.load(scene(property.constData())));
    auto *box = s.find<QQuickItem>("box");
    auto *animation = s.find<MovementAnimation>("anim");
    QVERIFY(box && animation);
    box->QObject::setProperty(property.constData(), start);
    // MovementAnimation has its own setProperty(QString), which hides the one in QObject, so the
    // call is qualified. It returns false for an undeclared name, so a misspelt key fails the row
    // instead of adding a dynamic property.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        QVERIFY(animation->QObject::setProperty(it.key().toUtf8().constData(), it.value()));
    QSignalSpy limits(animation, &MovementAnimation::limitReached);
    QSignalSpy velocities(animation, &MovementAnimation::velocityChanged);
    animation->start();

    step(animation, steps, dt);
    // The tolerance is absolute because QCOMPARE compares doubles relative to their size, which is
    // too strict where 0 is expected.
    QVERIFY2(qAbs(box->property(property.constData()).toReal() - expected) < 1e-9,
             qPrintable(box->property(property.constData()).toString()));
    QCOMPARE(animation->velocity().toReal(), velocity);
    QCOMPARE(limits.count(), limitSignals);
    QCOMPARE(velocities.count(), velocitySignals);
}

void tst_MovementAnimation::pointSteps_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<int>("limitSignals");

    QTest::newRow("pos moves both coordinates")
            << QByteArray("pos") << QPointF(0, 0) << QVariantMap {{"velocity", QPointF(10, -5)}}
            << 2 << QPointF(20, -10) << 0;
    // The first step ends at (10, -5), inside the limits. The second would reach (20, -10) and is
    // cut to (15, -7); both coordinates hit a limit, yet one signal is sent.
    QTest::newRow("limits apply per coordinate, one signal per step")
            << QByteArray("pos") << QPointF(0, 0)
            << QVariantMap {{"velocity", QPointF(10, -5)},
                            {"maxPropertyValue", QPointF(15, 100)},
                            {"minPropertyValue", QPointF(-100, -7)}}
            << 2 << QPointF(15, -7) << 1;
    QTest::newRow("wrapping per coordinate") << QByteArray("pos") << QPointF(20, 5)
                                             << QVariantMap {{"velocity", QPointF(10, 0)},
                                                             {"maxPropertyValue", QPointF(25, 100)},
                                                             {"minPropertyValue", QPointF(0, -100)},
                                                             {"wrapping", true}}
                                             << 1 << QPointF(0, 5) << 1;
    // The velocity is (10, -5) in the first step and (15, -5) in the second, after limiting (10,
    // -10) and (20, -15). The position goes to (10, -5), then (25, -10).
    QTest::newRow("acceleration and velocity limits per coordinate")
            << QByteArray("pos") << QPointF(0, 0)
            << QVariantMap {{"acceleration", QPointF(10, -10)},
                            {"maxVelocity", QPointF(15, 100)},
                            {"minVelocity", QPointF(-100, -5)}}
            << 2 << QPointF(25, -10) << 0;
    QTest::newRow("difference limit per coordinate")
            << QByteArray("pos") << QPointF(0, 0)
            << QVariantMap {{"velocity", QPointF(100, -100)},
                            {"maxPropertyValueDifference", QPointF(3, 4)}}
            << 2 << QPointF(6, -8) << 0;
    QTest::newRow("point property by name")
            << QByteArray("spot") << QPointF(1, 1) << QVariantMap {{"velocity", QPointF(1, 2)}} << 3
            << QPointF(4, 7) << 0;
}

void tst_MovementAnimation::pointSteps()
{
    QFETCH(QByteArray, property);
    QFETCH(QPointF, start);
    QFETCH(QVariantMap, settings);
    QFETCH(int, steps);
    QFETCH(QPointF, expected);
    QFETCH(int, limitSignals);

    GameItemScene s;
    QVERIFY(s.load(scene(property.constData())));
    auto *box = s.find<QQuickItem>("box");
    auto *animation = s.find<MovementAnimation>("anim");
    // pos is set and read through the item's position accessors, the other names through the
    // property system.
    if (property == "pos")
        box->setPosition(start);
    else
        box->QObject::setProperty(property.constData(), start);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        QVERIFY(animation->QObject::setProperty(it.key().toUtf8().constData(), it.value()));
    QSignalSpy limits(animation, &MovementAnimation::limitReached);
    animation->start();

    step(animation, steps, 1.0);
    const QPointF value
            = property == "pos" ? box->position() : box->property(property.constData()).toPointF();
    QCOMPARE(value, expected);
    QCOMPARE(limits.count(), limitSignals);
}

// At the default of 60 steps a second, the 0.02 s passed in hold one step of 1/60 s, so x becomes
// 1.667. Passing the whole time on would give 2.
void tst_MovementAnimation::accumulatedSchedulerStepsPerInterval()
{
    GameItemScene s;
    QVERIFY(s.load(scene("x", true)));
    auto *animation = s.find<MovementAnimation>("anim");
    animation->setVelocity(100);
    OrvixScheduler *scheduler = s.scheduler();
    QVERIFY(scheduler->isScheduled(animation));
    scheduler->setSchedulingMethod(OrvixScheduler::Accumulated);
    scheduler->scheduleUpdates(0.02);
    QVERIFY(qAbs(s.find<QQuickItem>("box")->x() - 100.0 / 60) < 1e-5);
}

// With running: true the animation is scheduled on completion, but started is not sent. stop()
// must signal once and take it off the scheduler.
void tst_MovementAnimation::runningAtCompletionSchedulesWithoutStarted()
{
    GameItemScene s;
    QVERIFY(s.load(scene("x", true)));
    auto *animation = s.find<MovementAnimation>("anim");
    QVERIFY(s.scheduler()->isScheduled(animation));
    QCOMPARE(animation->property("startedCount").toInt(), 0);

    QSignalSpy stopped(animation, &MovementAnimation::stopped);
    QSignalSpy running(animation, &MovementAnimation::runningChanged);
    animation->stop();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(running.count(), 1);
    QCOMPARE(running.at(0).at(0).toBool(), false);
    QVERIFY(!s.scheduler()->isScheduled(animation));
}

// spot changes to (50, 60) after completion, and start() must pick that up. A value kept from
// loading would end at (1, 0).
void tst_MovementAnimation::startReadsTheValueAgain()
{
    GameItemScene s;
    QVERIFY(s.load(scene("spot")));
    auto *animation = s.find<MovementAnimation>("anim");
    auto *box = s.find<QQuickItem>("box");
    animation->setVelocity(QPointF(1, 0));
    box->QObject::setProperty("spot", QPointF(50, 60));
    animation->start();
    QCOMPARE(animation->property("startedCount").toInt(), 1);
    QVERIFY(s.scheduler()->isScheduled(animation));
    step(animation, 1, 1.0);
    QCOMPARE(box->property("spot").toPointF(), QPointF(51, 60));
}

void tst_MovementAnimation::updateIntervalBelowOneIsRefused_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -30;
}

void tst_MovementAnimation::updateIntervalBelowOneIsRefused()
{
    QFETCH(int, interval);
    GameItemScene s;
    QVERIFY(s.load(scene("x", true)));
    auto *animation = s.find<MovementAnimation>("anim");
    animation->setVelocity(100);
    QSignalSpy changes(animation, &MovementAnimation::updateIntervalChanged);
    // The message has to be announced before the call that warns. If it does not arrive word for
    // word, the test fails.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("WARNING: MovementAnimation: updateInterval "
                                                   "must be greater than 0, %1 ignored")
                                            .arg(interval)));
    animation->setUpdateInterval(interval);
    QCOMPARE(animation->updateInterval(), 60);
    QCOMPARE(changes.count(), 0);

    // The scheduler still steps at the old rate.
    s.scheduler()->setSchedulingMethod(OrvixScheduler::Accumulated);
    s.scheduler()->scheduleUpdates(0.02);
    QVERIFY(qAbs(s.find<QQuickItem>("box")->x() - 100.0 / 60) < 1e-5);

    animation->setUpdateInterval(10);
    QCOMPARE(changes.count(), 1);
    // At 10 steps a second a step lasts 0.1 s. Even with the 0.0033 s left from before, 0.11 s
    // hold one step, which adds 100 * 0.1 = 10.
    s.scheduler()->scheduleUpdates(0.11);
    QVERIFY(qAbs(s.find<QQuickItem>("box")->x() - (100.0 / 60 + 10)) < 1e-4);
}

void tst_MovementAnimation::slowPropertyWarnsOnce()
{
    GameItemScene s;
    QVERIFY(s.load(scene("value")));
    auto *animation = s.find<MovementAnimation>("anim");
    animation->setVelocity(1);
    animation->start();
    // Created after start() and before the steps, so that five steps in a row must yield one
    // message, not five.
    MessageCollector messages;
    step(animation, 5, 1.0);
    QCOMPARE(messages.count("reading this property value is slow"), 1);
    QCOMPARE(s.find<QQuickItem>("box")->property("value").toReal(), 5.0);
}

void tst_MovementAnimation::propertyChangeAfterCompletionTakesEffect_data()
{
    QTest::addColumn<QByteArray>("newProperty");
    QTest::addColumn<QVariant>("velocity");
    QTest::addColumn<QPointF>("expectedPosition");
    QTest::newRow("x to y") << QByteArray("y") << QVariant(10) << QPointF(0, 10);
    QTest::newRow("number to point")
            << QByteArray("pos") << QVariant(QPointF(3, 4)) << QPointF(3, 4);
}

// The animation is already running on x when its property changes. Comparing the whole position
// also shows that the old property stays at 0. The second row switches from number to point, so
// the velocity becomes a point too.
void tst_MovementAnimation::propertyChangeAfterCompletionTakesEffect()
{
    QFETCH(QByteArray, newProperty);
    QFETCH(QVariant, velocity);
    QFETCH(QPointF, expectedPosition);
    GameItemScene s;
    QVERIFY(s.load(scene("x", true)));
    auto *animation = s.find<MovementAnimation>("anim");
    animation->setProperty(QString::fromLatin1(newProperty));
    animation->setVelocity(velocity);
    step(animation, 1, 1.0);
    QCOMPARE(s.find<QQuickItem>("box")->position(), expectedPosition);
}

void tst_MovementAnimation::targetChangeAfterCompletionReadsTheNewTarget()
{
    GameItemScene s;
    QVERIFY(s.load(scene("spot", true)));
    auto *animation = s.find<MovementAnimation>("anim");
    animation->setVelocity(QPointF(1, 1));
    step(animation, 2, 1.0);
    QCOMPARE(s.find<QObject>("box")->property("spot").toPointF(), QPointF(2, 2));

    // other starts at (100, 200), so one step gives (101, 201). Going on from the box's value
    // would give (3, 3).
    animation->setTarget(s.find<QObject>("other"));
    step(animation, 1, 1.0);
    QCOMPARE(s.find<QObject>("other")->property("spot").toPointF(), QPointF(101, 201));
    QCOMPARE(s.find<QObject>("box")->property("spot").toPointF(), QPointF(2, 2));
}

// The empty name is reported during loading, so the warning is announced before load(). In spite
// of running: true nothing is scheduled, and a direct step leaves the box alone.
void tst_MovementAnimation::missingPropertyDoesNothing()
{
    GameItemScene s;
    QTest::ignoreMessage(
            QtWarningMsg,
            "WARNING: MovementAnimation: no property or target defined, nothing to do");
    QVERIFY(s.load(scene("", true)));
    auto *animation = s.find<MovementAnimation>("anim");
    QVERIFY(!s.scheduler()->isScheduled(animation));
    animation->setVelocity(10);
    step(animation, 1, 1.0);
    QCOMPARE(s.find<QQuickItem>("box")->position(), QPointF(0, 0));
}

// Uses an engine of its own without a scheduler as context property. Creation must still succeed,
// with two warnings.
void tst_MovementAnimation::missingSchedulerWarns()
{
    GameItemScene registration; // registers the types
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport Zento 3.0\n" + scene("x", true), QUrl());
    QTest::ignoreMessage(QtWarningMsg,
                         "MovementAnimation: WARNING: Orvix Scheduler was not found in Context "
                         "Property!");
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: No scheduler found! MovementAnimation will not work correctly!");
    // Declared after the engine, so it is destroyed first; an object must not outlive its engine.
    QScopedPointer<QObject> root(component.create());
    QVERIFY(root);
}

// An animation built in plain C++ has no QML context. Completion warns, yet after start() a step
// by hand still moves x by 10 * 1.
void tst_MovementAnimation::missingContextWarns()
{
    QQuickItem box;
    MovementAnimation animation;
    animation.setTarget(&box);
    animation.setProperty(QStringLiteral("x"));
    animation.setVelocity(10);
    QTest::ignoreMessage(QtWarningMsg,
                         "MovementAnimation: WARNING: Context was not found in Context Property!");
    // No QML engine completes this object, so the test does it through the parser status
    // interface.
    static_cast<QQmlParserStatus &>(animation).componentComplete();
    animation.scheduledUpdate(1); // not running: no step
    QCOMPARE(box.x(), 0.0);
    animation.start();
    animation.scheduledUpdate(1);
    QCOMPARE(box.x(), 10.0);
}

// Deleting the animation must remove its task. If the task stayed, the final scheduleUpdates()
// would call into a destroyed object.
void tst_MovementAnimation::destructionUnschedules()
{
    GameItemScene s;
    QVERIFY(s.load(scene("x", true)));
    auto *animation = s.find<MovementAnimation>("anim");
    const int tasks = s.scheduler()->taskCount();
    delete animation;
    QCOMPARE(s.scheduler()->taskCount(), tasks - 1);
    s.scheduler()->scheduleUpdates(0.02);
}

// The test class is declared in a .cpp file, so its moc file has to be included after it to define
// the meta-object.
QTEST_MAIN(tst_MovementAnimation)
#include "tst_movementanimation.moc"
