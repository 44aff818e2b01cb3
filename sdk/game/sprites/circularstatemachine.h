#ifndef CIRCULARSTATEMACHINE_H
#define CIRCULARSTATEMACHINE_H

#include <QtCore/qobject.h>

#include <functional>

// The frame clock of the sprite item: a counter over a number of states that advances at a rate
// in states per second, wraps around at both ends, counts completed loops down to a stop, runs
// forwards or backwards and can be paused and stepped by hand. It measures the time between
// two updateState() calls itself, from a monotonic clock, so it needs no timer of its own.
class CircularStateMachine : public QObject
{
    Q_OBJECT
public:
    // Milliseconds from a monotonic clock; tests give the clock a source they control.
    using TimeSource = std::function<qint64()>;

    explicit CircularStateMachine(QObject *parent = nullptr);

    static int modulus(int a, int n);
    static qint64 monotonicMilliseconds();

    // Replaces the clock's time source and takes the time anew from it.
    void setTimeSource(TimeSource source);

    void setNumStates(int numStates);
    void setStateRate(float stateRate);
    void setLoops(int loops);
    void setRunning(bool running);
    void setPaused(bool paused);
    void setReverse(bool reverse);
    void setCurrentState(int state);

    int getNumStates() const { return m_numStates; }
    float getStateRate() const { return m_stateRate; }
    int getLoops() const { return m_loops; }
    bool getRunning() const { return m_running; }
    bool getPaused() const { return m_paused; }
    bool getReverse() const { return m_reverse; }
    int getCurrentState() const { return m_currentState; }

    float getCurrentProgress() const;
    int getNextState() const;

    void start();
    void restart() { start(); }
    void stop() { setRunning(false); }
    void pause() { setPaused(true); }
    void resume() { setPaused(false); }
    void advance();
    void updateState();

Q_SIGNALS:
    void numStatesChanged();
    void stateRateChanged();
    void loopsChanged();
    void runningChanged();
    void pausedChanged();
    void reverseChanged();
    void currentStateChanged();
    void loopFinished();

private:
    void setCurrentStateInternal(int state);
    void advanceInternal(int steps);

    TimeSource m_timeSource;
    int m_numStates = 0;
    float m_stateRate = 0.0f;
    int m_loops = -1;
    bool m_running = true;
    bool m_paused = false;
    bool m_reverse = false;
    int m_currentState = 0;
    qint64 m_lastTime = 0;
    float m_accumulated = 0.0f;
};

#endif // CIRCULARSTATEMACHINE_H
