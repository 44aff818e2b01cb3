// The sprite's frame clock, stepped by a time source the test moves by hand.
#include <circularstatemachine.h>

#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// Tests that need a clock build their own, so no state passes from one to the next. Those that
// measure time attach a FakeTime, move it and call updateState() themselves; the others use only
// setters, advance() or static functions.
class tst_CircularStateMachine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modulus_data();
    void modulus();
    void stepping_data();
    void stepping();
    void progressCarriesOver();
    void lastLoopSignalOrder();
    void ignoredValues();
    void currentStateOnlyWhilePaused();
    void pauseCountsTheGapStartLosesIt();
    void advanceOnlyWhilePausedAndRunning();
    void defaultSourceIsMonotonic();
};

namespace {

// A clock whose time moves only when the test says so.
struct FakeTime
{
    qint64 now = 1000000;
    // The lambda keeps a pointer to this object, so a FakeTime must stay in place while its clock
    // can still read the time.
    void attach(CircularStateMachine &clock)
    {
        clock.setTimeSource([this] { return now; });
    }
};

} // namespace

// The result lies in 0 to n - 1 even for a negative a, where % alone gives a negative remainder:
// -9 % 4 is -1, and adding 4 gives 3. With n = 0 there is nothing to divide by, and the result is
// 0.
void tst_CircularStateMachine::modulus_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    QTest::newRow("negative wraps") << -1 << 4 << 3;
    QTest::newRow("beyond wraps") << 5 << 4 << 1;
    QTest::newRow("no states") << 7 << 0 << 0;
    QTest::newRow("far below") << -9 << 4 << 3;
    QTest::newRow("in range") << 2 << 4 << 2;
}

void tst_CircularStateMachine::modulus()
{
    QFETCH(int, a);
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(CircularStateMachine::modulus(a, n), expected);
}

// A row's gaps are added to the time one by one, with an updateState() after each, so gapsMs and
// states must have the same length. A loop ends when a forward step wraps to state 0 or a reverse
// step arrives there. With loops at -1 the count stays as it is.
void tst_CircularStateMachine::stepping_data()
{
    QTest::addColumn<int>("numStates");
    QTest::addColumn<float>("rate");
    QTest::addColumn<int>("loops");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("startState");
    QTest::addColumn<QList<int>>("gapsMs");
    QTest::addColumn<QList<int>>("states"); // the current state after each update
    QTest::addColumn<int>("loopsFinished");
    QTest::addColumn<int>("loopsLeft");
    QTest::addColumn<bool>("running");

    const QList<int> seconds6 = {1000, 1000, 1000, 1000, 1000, 1000};
    QTest::newRow("forward, 0.6 s at rate 4") << 4 << 4.0f << -1 << false << 0 << QList<int> {600}
                                              << QList<int> {2} << 0 << -1 << true;
    // An overlong gap counts as one second: 7 s at rate 2 gives 2 states, not 14. The next two
    // rows bracket the limit, as 6 s is cut and 5 s is not.
    QTest::newRow("7 s at rate 2 counts as 1 s")
            << 8 << 2.0f << -1 << false << 0 << QList<int> {7000} << QList<int> {2} << 0 << -1
            << true;
    QTest::newRow("6 s at rate 1 counts as 1 s")
            << 8 << 1.0f << -1 << false << 0 << QList<int> {6000} << QList<int> {1} << 0 << -1
            << true;
    QTest::newRow("5 s counts in full") << 8 << 1.0f << -1 << false << 0 << QList<int> {5000}
                                        << QList<int> {5} << 0 << -1 << true;
    QTest::newRow("endless forward wraps")
            << 3 << 1.0f << -1 << false << 0 << QList<int> {1000, 1000, 1000, 1000}
            << QList<int> {1, 2, 0, 1} << 1 << -1 << true;
    QTest::newRow("three states, two loops, forward")
            << 3 << 1.0f << 2 << false << 0 << seconds6 << QList<int> {1, 2, 0, 1, 2, 0} << 2 << 0
            << false;
    QTest::newRow("stopped clock passes nothing")
            << 3 << 1.0f << 1 << false << 2 << QList<int> {1000, 1000, 1000} << QList<int> {0, 0, 0}
            << 1 << 0 << false;
    QTest::newRow("reverse from state 0 to the last state is no loop")
            << 4 << 1.0f << -1 << true << 0 << QList<int> {1000} << QList<int> {3} << 0 << -1
            << true;
    QTest::newRow("reverse, two states, two loops")
            << 2 << 1.0f << 2 << true << 0 << QList<int> {1000, 1000, 1000, 1000, 1000}
            << QList<int> {1, 0, 1, 0, 0} << 2 << 0 << false;
    QTest::newRow("finite reverse loop over state 0 ends")
            << 3 << 1.0f << 1 << true << 0 << QList<int> {1000, 1000, 1000, 1000}
            << QList<int> {2, 1, 0, 0} << 1 << 0 << false;
    // Three steps back from state 1 visit 0, 3 and 2, so the loop counts although the update does
    // not end on state 0.
    QTest::newRow("reverse, several states in one update")
            << 4 << 1.0f << -1 << true << 1 << QList<int> {3000} << QList<int> {2} << 1 << -1
            << true;
    QTest::newRow("reverse, two arrivals at state 0 in one update")
            << 4 << 1.0f << -1 << true << 1 << QList<int> {5000} << QList<int> {0} << 2 << -1
            << true;
    QTest::newRow("reverse, one state: every step a loop")
            << 1 << 1.0f << 2 << true << 0 << QList<int> {1000, 1000} << QList<int> {0, 0} << 2 << 0
            << false;
    QTest::newRow("one state: every step a loop")
            << 1 << 1.0f << 3 << false << 0 << QList<int> {1000, 1000, 1000} << QList<int> {0, 0, 0}
            << 3 << 0 << false;
    // Without states loopFinished is still emitted for a step, but loops stays at 2 and the clock
    // keeps running.
    QTest::newRow("no states: every step only finishes a loop")
            << 0 << 1.0f << 2 << false << 0 << QList<int> {1000, 1000, 1000} << QList<int> {0, 0, 0}
            << 3 << 2 << true;
    QTest::newRow("rate 0 stands still") << 4 << 0.0f << -1 << false << 0 << QList<int> {1000}
                                         << QList<int> {0} << 0 << -1 << true;
    // The jump back passes nothing but becomes the new reference, so the next 1000 ms count as one
    // step. Measured from the old time, the clock would stand still for a day.
    QTest::newRow("a source stepping back passes nothing")
            << 4 << 1.0f << -1 << false << 0 << QList<int> {-86400000, 1000} << QList<int> {0, 1}
            << 0 << -1 << true;
}

void tst_CircularStateMachine::stepping()
{
    QFETCH(int, numStates);
    QFETCH(float, rate);
    QFETCH(int, loops);
    QFETCH(bool, reverse);
    QFETCH(int, startState);
    QFETCH(QList<int>, gapsMs);
    QFETCH(QList<int>, states);
    QFETCH(int, loopsFinished);
    QFETCH(int, loopsLeft);
    QFETCH(bool, running);

    CircularStateMachine clock;
    FakeTime time;
    time.attach(clock);
    clock.setNumStates(numStates);
    clock.setStateRate(rate);
    clock.setLoops(loops);
    clock.setReverse(reverse);
    // setCurrentState() is ignored unless the clock is paused, and its range depends on the number
    // of states, so the start state is set last, between pause() and resume().
    clock.pause();
    clock.setCurrentState(startState);
    clock.resume();
    QSignalSpy finished(&clock, &CircularStateMachine::loopFinished);

    QList<int> seen;
    for (int gap : qAsConst(gapsMs)) {
        time.now += gap;
        clock.updateState();
        seen << clock.getCurrentState();
    }
    QCOMPARE(seen, states);
    QCOMPARE(finished.count(), loopsFinished);
    QCOMPARE(clock.getLoops(), loopsLeft);
    QCOMPARE(clock.getRunning(), running);
}

void tst_CircularStateMachine::progressCarriesOver()
{
    CircularStateMachine clock;
    FakeTime time;
    time.attach(clock);
    clock.setNumStates(8);
    clock.setStateRate(4);
    time.now += 600;
    clock.updateState();
    QCOMPARE(clock.getCurrentState(), 2);
    // 0.6 s at rate 4 are 2.4 steps: two states pass and 0.4 stays as progress. Float rounding
    // calls for the tolerance.
    QVERIFY(qAbs(clock.getCurrentProgress() - 0.4f) < 1e-4f);
    QCOMPARE(clock.getNextState(), 3);
    clock.setReverse(true);
    QCOMPARE(clock.getNextState(), 1);
    // A clock that steps back changes neither the state nor the progress.
    time.now -= 100000;
    clock.updateState();
    QVERIFY(qAbs(clock.getCurrentProgress() - 0.4f) < 1e-4f);
    clock.setStateRate(0);
    QCOMPARE(clock.getCurrentProgress(), 0.0f);
}

// One step from the last of three states ends the only loop. The recorded order is what a handler
// can rely on: the clock has reported its stop and the new loop count before loopFinished, and the
// state change comes last.
void tst_CircularStateMachine::lastLoopSignalOrder()
{
    CircularStateMachine clock;
    FakeTime time;
    time.attach(clock);
    clock.setNumStates(3);
    clock.setLoops(1);
    clock.setStateRate(1);
    clock.pause();
    clock.setCurrentState(2);
    clock.resume();

    QStringList order;
    connect(&clock, &CircularStateMachine::runningChanged, this, [&] { order << "running"; });
    connect(&clock, &CircularStateMachine::loopsChanged, this, [&] { order << "loops"; });
    connect(&clock, &CircularStateMachine::loopFinished, this, [&] { order << "finished"; });
    connect(&clock, &CircularStateMachine::currentStateChanged, this, [&] { order << "state"; });
    time.now += 1000;
    clock.updateState();
    QCOMPARE(order, QStringList({"running", "loops", "finished", "state"}));
    QCOMPARE(clock.getRunning(), false);
    QCOMPARE(clock.getLoops(), 0);
    QCOMPARE(clock.getCurrentState(), 0);
}

// A new clock has endless loops (-1) and rate 0, so setting these again emits nothing. Loops below
// -1, a negative rate and a negative number of states are dropped without a signal.
void tst_CircularStateMachine::ignoredValues()
{
    CircularStateMachine clock;
    QSignalSpy loops(&clock, &CircularStateMachine::loopsChanged);
    QSignalSpy rate(&clock, &CircularStateMachine::stateRateChanged);
    QSignalSpy states(&clock, &CircularStateMachine::numStatesChanged);
    clock.setLoops(-2);
    clock.setLoops(-1);
    clock.setStateRate(-1);
    clock.setStateRate(0);
    clock.setNumStates(-3);
    QCOMPARE(loops.count(), 0);
    QCOMPARE(rate.count(), 0);
    QCOMPARE(states.count(), 0);
    QCOMPARE(clock.getLoops(), -1);
    clock.setStateRate(2);
    QCOMPARE(rate.count(), 1);
}

// With four states, 2 is refused while the clock runs and taken once it is paused; 4 and -1 lie
// outside 0 to 3 and are refused even then. The one signal belongs to the one accepted value.
void tst_CircularStateMachine::currentStateOnlyWhilePaused()
{
    CircularStateMachine clock;
    clock.setNumStates(4);
    QSignalSpy changed(&clock, &CircularStateMachine::currentStateChanged);
    clock.setCurrentState(2);
    QCOMPARE(clock.getCurrentState(), 0);
    clock.pause();
    clock.setCurrentState(2);
    QCOMPARE(clock.getCurrentState(), 2);
    clock.setCurrentState(4);
    clock.setCurrentState(-1);
    QCOMPARE(clock.getCurrentState(), 2);
    QCOMPARE(changed.count(), 1);
}

// resume() keeps the time of the last update, so the 2 s since then count and give state 2.
// Setting a stopped clock running drops the 3 s that went by. start() drops its gap too and goes
// back to state 0, even though the clock is already running. Ten states keep a wrongly counted gap
// from wrapping round to the expected state.
void tst_CircularStateMachine::pauseCountsTheGapStartLosesIt()
{
    CircularStateMachine clock;
    FakeTime time;
    time.attach(clock);
    clock.setNumStates(10);
    clock.setStateRate(1);
    clock.pause();
    time.now += 2000;
    clock.updateState(); // takes the time while paused
    QCOMPARE(clock.getCurrentState(), 0);
    time.now += 2000;
    clock.resume();
    clock.updateState();
    QCOMPARE(clock.getCurrentState(), 2);

    clock.stop();
    time.now += 3000;
    clock.setRunning(true);
    clock.updateState();
    QCOMPARE(clock.getCurrentState(), 2);
    time.now += 3000;
    clock.start();
    clock.updateState();
    QCOMPARE(clock.getCurrentState(), 0);
}

// advance() steps only if the clock is both running and paused. In reverse the two steps go from 1
// to 0 and on to 2. After stop() the clock is no longer running, so the last call does nothing.
void tst_CircularStateMachine::advanceOnlyWhilePausedAndRunning()
{
    CircularStateMachine clock;
    clock.setNumStates(3);
    clock.advance();
    QCOMPARE(clock.getCurrentState(), 0);
    clock.pause();
    clock.advance();
    QCOMPARE(clock.getCurrentState(), 1);
    clock.setReverse(true);
    clock.advance();
    clock.advance();
    QCOMPARE(clock.getCurrentState(), 2);
    clock.stop();
    clock.advance();
    QCOMPARE(clock.getCurrentState(), 2);
}

void tst_CircularStateMachine::defaultSourceIsMonotonic()
{
    // The default source is the steady clock, which the time of day does not move.
    qint64 last = CircularStateMachine::monotonicMilliseconds();
    for (int i = 0; i < 1000; ++i) {
        const qint64 now = CircularStateMachine::monotonicMilliseconds();
        // Equal readings are allowed, as many calls fall into the same millisecond.
        QVERIFY(now >= last);
        last = now;
    }
}

QTEST_GUILESS_MAIN(tst_CircularStateMachine)
#include "tst_circularstatemachine.moc"
