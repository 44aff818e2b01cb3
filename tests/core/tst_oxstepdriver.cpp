#include <orvixscheduler.h>
#include <oxstepdriver.h>
#include <zentoapplication.h>

#include "recordingschedulable.h"
#include "sdktestengine.h"

#include <QtCore/qabstractanimation.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {
using Recorder = RecordingSchedulable;

// The application's animation clock, advanced by hand; installed while alive. It runs while
// any running animation asks for frames.
class ManualClock : public QAnimationDriver
{
public:
    ManualClock()
    {
        connect(this, &QAnimationDriver::started, [this] { m_elapsed = 0; });
        install();
    }
    ~ManualClock() override { uninstall(); }
    qint64 elapsed() const override { return m_elapsed; }
    void tick(int ms)
    {
        m_elapsed += ms;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};

// The queued start and stop requests of the animation timers.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
} // namespace

class tst_OXStepDriver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void framesOnlyWhileSomethingIsScheduled();
    void lastTaskReplacedWithinAPass();
    void registryChangedWhilePaused_data();
    void registryChangedWhilePaused();
    void projectAnimationRunsTheClock();
};

void tst_OXStepDriver::initTestCase()
{
    qRegisterMetaType<QAbstractAnimation::State>();
}

void tst_OXStepDriver::framesOnlyWhileSomethingIsScheduled()
{
    ManualClock clock;
    OrvixScheduler scheduler;
    auto *driver = new OXStepDriver(&scheduler);
    driver->start();
    QSignalSpy stateChanges(driver, &QAbstractAnimation::stateChanged);
    settle();
    QCOMPARE(driver->state(), QAbstractAnimation::Running);
    QVERIFY(!clock.isRunning());

    Recorder r;
    scheduler.schedule(&r, 0.1);
    settle();
    QVERIFY(clock.isRunning());
    clock.tick(16);
    clock.tick(20);
    QCOMPARE(r.steps, (QVector<double> {0.016, 0.02}));

    scheduler.unschedule(&r);
    settle();
    QVERIFY(!clock.isRunning());
    QCOMPARE(driver->state(), QAbstractAnimation::Running);

    // Once more, with two tasks: the clock runs until the last one goes.
    Recorder other;
    scheduler.schedule(&r, 0.1);
    scheduler.schedule(&other, 0.1);
    scheduler.unschedule(&r);
    settle();
    QVERIFY(clock.isRunning());
    clock.tick(16);
    QCOMPARE(other.steps, QVector<double> {0.016});
    scheduler.unschedule(&other);
    settle();
    QVERIFY(!clock.isRunning());
    QCOMPARE(stateChanges.count(), 0);
}

void tst_OXStepDriver::lastTaskReplacedWithinAPass()
{
    ManualClock clock;
    OrvixScheduler scheduler;
    auto *driver = new OXStepDriver(&scheduler);
    driver->start();
    Recorder first;
    Recorder second;
    first.onUpdate = [&] {
        scheduler.unschedule(&first);
        scheduler.schedule(&second, 0.1);
    };
    scheduler.schedule(&first, 0.1);
    settle();
    clock.tick(16);
    settle();
    QVERIFY(clock.isRunning());
    clock.tick(16);
    QCOMPARE(first.steps, QVector<double> {0.016});
    QCOMPARE(second.steps, QVector<double> {0.016});
}

void tst_OXStepDriver::registryChangedWhilePaused_data()
{
    QTest::addColumn<bool>("scheduledBefore");
    QTest::addColumn<bool>("scheduledAfter");
    QTest::newRow("first task while paused") << false << true;
    QTest::newRow("last task removed while paused") << true << false;
}

// The game pause stops the passes; on resume the driver goes at the pace of what is scheduled
// by then.
void tst_OXStepDriver::registryChangedWhilePaused()
{
    QFETCH(bool, scheduledBefore);
    QFETCH(bool, scheduledAfter);
    ManualClock clock;
    OrvixScheduler scheduler;
    auto *driver = new OXStepDriver(&scheduler);
    driver->start();
    Recorder r;
    if (scheduledBefore)
        scheduler.schedule(&r, 0.1);
    settle();
    QCOMPARE(clock.isRunning(), scheduledBefore);

    QSignalSpy stateChanges(driver, &QAbstractAnimation::stateChanged);
    driver->pause();
    if (scheduledAfter)
        scheduler.schedule(&r, 0.1);
    else
        scheduler.unschedule(&r);
    settle();
    QVERIFY(!clock.isRunning());
    QCOMPARE(driver->state(), QAbstractAnimation::Paused);

    driver->resume();
    settle();
    QCOMPARE(clock.isRunning(), scheduledAfter);
    QCOMPARE(stateChanges.count(), 2);
    if (scheduledAfter) {
        clock.tick(16);
        QCOMPARE(r.steps, QVector<double> {0.016});
    }
}

// A project's movement animation, on the SDK's engine setup: the clock asks for frames while
// the animation runs and stops asking when it stops, while the step driver keeps running.
void tst_OXStepDriver::projectAnimationRunsTheClock()
{
    ManualClock clock;
    SdkTestEngine sdk;
    sdk.engine.loadData("import QtQuick 2.15\nimport Zento 3.0\n"
                        "Item {\n"
                        "    id: root; property real value: 0\n"
                        "    MovementAnimation { objectName: \"movement\"; target: root\n"
                        "                        property: \"value\"; velocity: 100 }\n"
                        "}\n");
    QCOMPARE(sdk.engine.rootObjects().size(), 1);
    QObject *root = sdk.engine.rootObjects().first();
    QObject *movement = root->findChild<QObject *>(QStringLiteral("movement"));
    QVERIFY(movement);
    QAbstractAnimation *driver = sdk.application.stepDriver();
    QSignalSpy stateChanges(driver, &QAbstractAnimation::stateChanged);
    settle();
    QCOMPARE(driver->state(), QAbstractAnimation::Running);
    QVERIFY(!clock.isRunning());

    QVERIFY(movement->setProperty("running", true));
    settle();
    QVERIFY(clock.isRunning());
    // The first tick after the clock starts carries the real time since the animation timer's
    // last tick (a busy machine makes that a millisecond or more); from then on only the
    // clock's own time counts.
    clock.tick(0);
    const qreal start = root->property("value").toReal();
    for (int i = 0; i < 5; ++i)
        clock.tick(20);
    QCOMPARE(root->property("value").toReal() - start, 10.0);

    QVERIFY(movement->setProperty("running", false));
    settle();
    QVERIFY(!clock.isRunning());
    QCOMPARE(driver->state(), QAbstractAnimation::Running);
    QCOMPARE(stateChanges.count(), 0);
}

QTEST_MAIN(tst_OXStepDriver)
#include "tst_oxstepdriver.moc"
