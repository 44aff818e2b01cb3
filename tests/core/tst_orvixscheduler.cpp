/*
 * Drives OrvixScheduler by hand with chosen elapsed times and checks which steps the registered
 * objects receive. A Recorder collects the step lengths in its steps list, and its onUpdate
 * callback lets a test change the schedule from inside a running pass. Two scheduling methods are
 * covered: None hands over the elapsed time up to a cap, while Accumulated cuts it into steps of
 * the registered rate and keeps the rest. Further tests cover misuse, pausing, the freeing of
 * OrvixTask children and the driver that feeds elapsed time to the scheduler.
 */
#include <orvixscheduler.h>
#include <orvixtask.h>
#include <oxstepdriver.h>

#include "recordingschedulable.h"

#include <QtCore/qregularexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <functional>

namespace {
using Recorder = RecordingSchedulable;

// Counts warnings while alive, so a test can assert that nothing was logged.
class WarningCounter
{
public:
    // Takes over message handling for its lifetime and does not pass messages on.
    // QTest::ignoreMessage() therefore has no effect while a counter is alive. The count starts at
    // 0 for each new counter.
    WarningCounter()
    {
        previous = qInstallMessageHandler(handler);
        count = 0;
    }
    ~WarningCounter() { qInstallMessageHandler(previous); }
    // Static because a Qt message handler is a plain function without an object to refer to. All
    // counters would share it, so one should be alive at a time.
    static int count;

private:
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type == QtWarningMsg)
            ++count;
    }
    // The handler that was active before, put back by the destructor even when a failed check
    // leaves the test early.
    QtMessageHandler previous;
};
int WarningCounter::count = 0;
} // namespace

class tst_OrvixScheduler : public QObject
{
    Q_OBJECT
private slots:
    void methodNoneCapsTheStep_data();
    void methodNoneCapsTheStep();
    void accumulatedCarriesTheRemainder();
    void scheduleTwiceKeepsFirstRate();
    void misuseWarnings();
    void emptyRegistryIsSilent();
    void nonPositiveRateIsRefused_data();
    void nonPositiveRateIsRefused();
    void unscheduleDuringPass();
    void destroyDuringPass();
    void pausedTaskDoesNotRun();
    void methodChangeAppliesToExistingTasks();
    void unscheduledTasksAreFreed();
    void stepDriverHandsElapsedTime();
};

void tst_OrvixScheduler::methodNoneCapsTheStep_data()
{
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("expected");
    QTest::newRow("frame") << 0.016 << 0.016;
    QTest::newRow("exactly the cap") << 0.1 << 0.1;
    QTest::newRow("long frame") << 0.5 << 0.1;
}

// None is the method a new scheduler starts with. The two rates differ widely, 1/60 and 0.5, and
// still both objects get one step of the same length, so the rate plays no part here.
void tst_OrvixScheduler::methodNoneCapsTheStep()
{
    QFETCH(double, elapsed);
    QFETCH(double, expected);
    OrvixScheduler scheduler;
    QCOMPARE(scheduler.schedulingMethod(), int(OrvixScheduler::None));
    Recorder a, b;
    scheduler.schedule(&a, 1.0 / 60);
    scheduler.schedule(&b, 0.5);
    scheduler.scheduleUpdates(elapsed);
    QCOMPARE(a.steps, QVector<double> {expected});
    QCOMPARE(b.steps, QVector<double> {expected});
}

void tst_OrvixScheduler::accumulatedCarriesTheRemainder()
{
    OrvixScheduler scheduler;
    scheduler.setSchedulingMethod(OrvixScheduler::Accumulated);
    Recorder r;
    // Both this rate and the 0.09375 per pass are exact in binary, so the step counts do not
    // depend on rounding.
    scheduler.schedule(&r, 0.0625);

    // A step runs while the saved time is greater than the rate, not equal to it. Pass 1: 0.09375
    // gives one step and leaves 0.03125. Pass 2: 0.125 gives one step and leaves 0.0625, which
    // equals the rate and waits. Pass 3: 0.15625 gives two steps and leaves 0.03125.
    const QVector<int> expectedSteps {1, 1, 2};
    int total = 0;
    for (int pass = 0; pass < expectedSteps.size(); ++pass) {
        scheduler.scheduleUpdates(0.09375);
        total += expectedSteps.at(pass);
        QCOMPARE(r.steps.size(), total);
    }
    for (double step : qAsConst(r.steps))
        QCOMPARE(step, 0.0625);

    // A rate changed during a step applies to the next step of the same pass.
    Recorder changing;
    OrvixScheduler other;
    other.setSchedulingMethod(OrvixScheduler::Accumulated);
    other.schedule(&changing, 0.01);
    // The first step uses 0.01 and leaves 0.09. The callback then sets 0.04, so two steps of 0.04
    // follow and 0.01 remains.
    changing.onUpdate = [&] { other.setUpdateRate(&changing, 0.04); };
    other.scheduleUpdates(0.1);
    QCOMPARE(changing.steps, (QVector<double> {0.01, 0.04, 0.04}));
}

// A second schedule() for the same object is refused with a warning and leaves the first entry
// alone. A pass of 0.06 tells the rates apart: 0.05 gives one step, 0.01 would give several short
// ones.
void tst_OrvixScheduler::scheduleTwiceKeepsFirstRate()
{
    OrvixScheduler scheduler;
    scheduler.setSchedulingMethod(OrvixScheduler::Accumulated);
    Recorder r;
    scheduler.schedule(&r, 0.05);
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: Schedulable element already sheduling! "
                         "Schedulable element not added!");
    scheduler.schedule(&r, 0.01);
    QCOMPARE(scheduler.taskCount(), 1);
    scheduler.scheduleUpdates(0.06);
    QCOMPARE(r.steps, QVector<double> {0.05});
}

// One object is registered before the other calls because an empty scheduler stays silent, as
// emptyRegistryIsSilent() shows. The texts must match letter for letter, spelling included. At the
// end the registered object is still there and the unknown one was not added.
void tst_OrvixScheduler::misuseWarnings()
{
    OrvixScheduler scheduler;
    Recorder registered, stranger;
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: No schedulable element found! Schedulable element not added!");
    scheduler.schedule(nullptr, 0.1);
    scheduler.schedule(&registered, 0.1);

    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: No shedulable element found! Schedulable element not removed!");
    scheduler.unschedule(nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: Schedulable element not found! Schedulable "
                         "element not removed!");
    scheduler.unschedule(&stranger);
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: No shedulable element found! UpdateRate of "
                         "Schedulable element not removed!");
    scheduler.setUpdateRate(&stranger, 0.2);
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: No shedulable element found! Pause state of "
                         "Schedulable element not changed!");
    scheduler.setPauseState(nullptr, true);
    QVERIFY(scheduler.isScheduled(&registered));
    QVERIFY(!scheduler.isScheduled(&stranger));
}

// The same kinds of calls that warn in misuseWarnings() must log nothing when no object is
// registered, whether the pointer is null or merely unknown.
void tst_OrvixScheduler::emptyRegistryIsSilent()
{
    OrvixScheduler scheduler;
    Recorder r;
    WarningCounter counter;
    scheduler.unschedule(&r);
    scheduler.unschedule(nullptr);
    scheduler.setUpdateRate(&r, 0.5);
    scheduler.setPauseState(&r, true);
    scheduler.scheduleUpdates(0.016);
    QCOMPARE(WarningCounter::count, 0);
}

void tst_OrvixScheduler::nonPositiveRateIsRefused_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -0.016;
    // Comparisons with NaN are false, so a check written as "rate <= 0" would let it through. This
    // row keeps that case refused.
    QTest::newRow("nan") << qQNaN();
}

void tst_OrvixScheduler::nonPositiveRateIsRefused()
{
    // A rate of 0 or less would never consume the accumulated time and hang the frame.
    QFETCH(double, rate);
    OrvixScheduler scheduler;
    scheduler.setSchedulingMethod(OrvixScheduler::Accumulated);
    Recorder refused, running;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Update rate must be greater than 0"));
    scheduler.schedule(&refused, rate);
    QVERIFY(!scheduler.isScheduled(&refused));

    // A refused new rate must leave the old one in force: 0.05 at a rate of 0.02 gives two steps
    // and leaves 0.01.
    scheduler.schedule(&running, 0.02);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Update rate must be greater than 0"));
    scheduler.setUpdateRate(&running, rate);
    scheduler.scheduleUpdates(0.05);
    QCOMPARE(running.steps, (QVector<double> {0.02, 0.02}));
}

// Changes made from inside a step take effect at different times. A removed object is skipped in
// the running pass even though its turn had not come yet, while an added one waits for the next
// pass.
void tst_OrvixScheduler::unscheduleDuringPass()
{
    OrvixScheduler scheduler;
    Recorder pair[2]; // pair[0] has the lower address and runs first
    scheduler.schedule(&pair[0], 0.1);
    scheduler.schedule(&pair[1], 0.1);
    pair[0].onUpdate = [&] { scheduler.unschedule(&pair[1]); };
    scheduler.scheduleUpdates(0.016);
    QCOMPARE(pair[0].steps.size(), 1);
    QCOMPARE(pair[1].steps.size(), 0);
    QVERIFY(!scheduler.isScheduled(&pair[1]));

    // An object scheduled during a pass first runs in the next pass.
    Recorder late;
    pair[0].onUpdate = [&] {
        // Without this check the second pass would schedule the object again and log the warning
        // for a duplicate.
        if (!scheduler.isScheduled(&late))
            scheduler.schedule(&late, 0.1);
    };
    scheduler.scheduleUpdates(0.016);
    QCOMPARE(late.steps.size(), 0);
    scheduler.scheduleUpdates(0.016);
    QCOMPARE(late.steps.size(), 1);
}

void tst_OrvixScheduler::destroyDuringPass()
{
    // A schedulable that unschedules itself in its destructor may be destroyed by another's step.
    struct SelfRemoving : Recorder
    {
        OrvixScheduler *scheduler = nullptr;
        // Runs before the Recorder part is destroyed, so the scheduler still receives a pointer to
        // a complete schedulable.
        ~SelfRemoving() override { scheduler->unschedule(this); }
    };
    OrvixScheduler scheduler;
    QVector<SelfRemoving *> objects;
    for (int i = 0; i < 3; ++i) {
        objects.append(new SelfRemoving);
        objects.last()->scheduler = &scheduler;
        scheduler.schedule(objects.last(), 0.1);
    }
    // The lowest address runs first and destroys the other two.
    std::sort(objects.begin(), objects.end());
    // Taken out of the list so that the callback does not delete the object whose step is running.
    SelfRemoving *killer = objects.takeFirst();
    killer->onUpdate = [&] {
        qDeleteAll(objects);
        objects.clear();
    };
    scheduler.scheduleUpdates(0.016); // must not touch the destroyed objects
    QVERIFY(objects.isEmpty());
    QCOMPARE(scheduler.taskCount(), 1);
    // The tasks of the two destroyed objects must be gone once the pass is over, not just dropped
    // from the count.
    QCOMPARE(scheduler.findChildren<OrvixTask *>().size(), 1);
    delete killer;
    QCOMPARE(scheduler.taskCount(), 0);
}

// Time that passes during a pause is not saved up. If the 0.1 had been added, the last pass would
// have 0.16 to spend and run three more steps. With the kept 0.02 plus 0.04 it has 0.06, enough
// for one.
void tst_OrvixScheduler::pausedTaskDoesNotRun()
{
    OrvixScheduler scheduler;
    scheduler.setSchedulingMethod(OrvixScheduler::Accumulated);
    Recorder r;
    scheduler.schedule(&r, 0.05);
    scheduler.scheduleUpdates(0.07); // one step, 0.02 left
    scheduler.setPauseState(&r, true);
    scheduler.scheduleUpdates(0.1);
    QCOMPARE(r.steps.size(), 1);
    scheduler.setPauseState(&r, false);
    scheduler.scheduleUpdates(0.04); // 0.02 kept while paused + 0.04
    QCOMPARE(r.steps.size(), 2);
}

// Tasks follow the scheduler's current method, not the one in force when they were registered.
// Setting the same method twice signals once. With a rate of 0.01, a pass of 0.035 gives three
// steps, and after switching back to None one step of 0.035, without the 0.005 left over before.
void tst_OrvixScheduler::methodChangeAppliesToExistingTasks()
{
    OrvixScheduler scheduler;
    QSignalSpy spy(&scheduler, &OrvixScheduler::schedulingMethodChanged);
    Recorder r;
    scheduler.schedule(&r, 0.01);
    scheduler.setSchedulingMethod(OrvixScheduler::Accumulated);
    scheduler.setSchedulingMethod(OrvixScheduler::Accumulated);
    QCOMPARE(spy.count(), 1);
    scheduler.scheduleUpdates(0.035);
    QCOMPARE(r.steps, (QVector<double> {0.01, 0.01, 0.01}));

    // The QML-facing property switches it back.
    QVERIFY(scheduler.setProperty("schedulingMethod", int(OrvixScheduler::None)));
    r.steps.clear();
    scheduler.scheduleUpdates(0.035);
    QCOMPARE(r.steps, QVector<double> {0.035});
}

// Tasks are children of the scheduler, so findChildren() shows whether they are really deleted. No
// event loop runs in between, so a deletion that waited for one would leave 1000 of them here.
void tst_OrvixScheduler::unscheduledTasksAreFreed()
{
    OrvixScheduler scheduler;
    Recorder r;
    for (int i = 0; i < 1000; ++i) {
        scheduler.schedule(&r, 0.1);
        scheduler.unschedule(&r);
    }
    QCOMPARE(scheduler.findChildren<OrvixTask *>().size(), 0);

    // Removed inside a pass: freed once the pass is over.
    Recorder a;
    scheduler.schedule(&a, 0.1);
    scheduler.schedule(&r, 0.1);
    a.onUpdate = [&] { scheduler.unschedule(&a); };
    scheduler.scheduleUpdates(0.016);
    // The task removed by its own step is gone, and the one left belongs to r.
    QCOMPARE(scheduler.findChildren<OrvixTask *>().size(), 1);
}

// The driver takes milliseconds and hands seconds to its parent scheduler: 16 becomes 0.016 and 40
// becomes 0.04, both under the cap of method None. Its time is back at 0 after a step, so each
// value set counts as time since the last one. Setting 0 produces no step, hence two steps in
// total.
void tst_OrvixScheduler::stepDriverHandsElapsedTime()
{
    OrvixScheduler scheduler;
    auto *driver = new OXStepDriver(&scheduler);
    QCOMPARE(driver->parent(), &scheduler);
    QCOMPARE(driver->duration(), 1000);
    QCOMPARE(driver->loopCount(), -1);

    Recorder r;
    scheduler.schedule(&r, 0.1);
    driver->setCurrentTime(16);
    QCOMPARE(driver->currentTime(), 0);
    driver->setCurrentTime(0);
    driver->setCurrentTime(40);
    QCOMPARE(r.steps.size(), 2);
    QVERIFY(qFuzzyCompare(r.steps.at(0), 0.016));
    QVERIFY(qFuzzyCompare(r.steps.at(1), 0.04));
}

// A core application without a GUI is enough, as no test here draws or opens a window.
QTEST_GUILESS_MAIN(tst_OrvixScheduler)
#include "tst_orvixscheduler.moc"
