#include "circularstatemachine.h"

#include <chrono>
#include <cmath>

CircularStateMachine::CircularStateMachine(QObject *parent)
    : QObject(parent)
    , m_timeSource(&CircularStateMachine::monotonicMilliseconds)
    , m_lastTime(monotonicMilliseconds())
{
}

namespace {

int floorDivide(int a, int n)
{
    return (a - CircularStateMachine::modulus(a, n)) / n;
}

} // namespace

int CircularStateMachine::modulus(int a, int n)
{
    if (n == 0)
        return 0;
    return ((a % n) + n) % n;
}

qint64 CircularStateMachine::monotonicMilliseconds()
{
    // A steady clock: a change of the time of day (midnight, a clock adjustment) never makes
    // the elapsed time negative.
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CircularStateMachine::setTimeSource(TimeSource source)
{
    m_timeSource = source ? std::move(source) : TimeSource(&monotonicMilliseconds);
    m_lastTime = m_timeSource();
}

void CircularStateMachine::setNumStates(int numStates)
{
    if (numStates < 0 || numStates == m_numStates)
        return;
    m_numStates = numStates;
    emit numStatesChanged();
}

void CircularStateMachine::setStateRate(float stateRate)
{
    if (stateRate < 0 || stateRate == m_stateRate)
        return;
    m_stateRate = stateRate;
    emit stateRateChanged();
}

void CircularStateMachine::setLoops(int loops)
{
    if (loops < -1 || loops == m_loops)
        return;
    m_loops = loops;
    emit loopsChanged();
}

void CircularStateMachine::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    if (running)
        m_lastTime = m_timeSource();
    emit runningChanged();
}

void CircularStateMachine::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    emit pausedChanged();
}

void CircularStateMachine::setReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    emit reverseChanged();
}

void CircularStateMachine::setCurrentState(int state)
{
    if (m_paused)
        setCurrentStateInternal(state);
}

void CircularStateMachine::setCurrentStateInternal(int state)
{
    if (state < 0 || state >= m_numStates || state == m_currentState)
        return;
    m_currentState = state;
    emit currentStateChanged();
}

float CircularStateMachine::getCurrentProgress() const
{
    if (m_stateRate == 0)
        return 0;
    return qBound(0.0f, m_accumulated * m_stateRate, 1.0f);
}

int CircularStateMachine::getNextState() const
{
    return modulus(m_reverse ? m_currentState - 1 : m_currentState + 1, m_numStates);
}

void CircularStateMachine::start()
{
    setCurrentStateInternal(0);
    m_lastTime = m_timeSource();
    m_accumulated = 0;
    setRunning(true);
}

void CircularStateMachine::advance()
{
    if (m_paused && m_running)
        advanceInternal(1);
}

void CircularStateMachine::advanceInternal(int steps)
{
    if (m_numStates == 0) {
        emit loopFinished();
        return;
    }
    const int target = m_reverse ? m_currentState - steps : m_currentState + steps;
    // Forwards a loop ends at each pass from the last state to state 0. Backwards it ends at
    // each arrival at state 0, so that a finite number of reverse loops runs out as well:
    // the states target ... currentState - 1 that are multiples of numStates.
    const int wraps = m_reverse
            ? floorDivide(m_currentState - 1, m_numStates) - floorDivide(target - 1, m_numStates)
            : target / m_numStates;
    const int newState = modulus(target, m_numStates);
    if (wraps != 0) {
        if (m_loops != -1) {
            int remaining = m_loops - wraps;
            if (remaining <= 0) {
                setRunning(false);
                remaining = 0;
            }
            setLoops(remaining);
        }
        for (int i = 0; i < wraps; ++i)
            emit loopFinished();
    }
    setCurrentStateInternal(newState);
}

void CircularStateMachine::updateState()
{
    const qint64 now = m_timeSource();
    // A source that steps back (only one that tests inject can) passes no time.
    const qint64 elapsed = qMax<qint64>(0, now - m_lastTime);
    m_lastTime = now;
    float dt = elapsed / 1000.0f;
    if (dt > 5)
        dt = 1; // a stall of more than five seconds counts as one second
    if (m_stateRate == 0 || !m_running || m_paused)
        return;
    const float period = 1.0f / m_stateRate;
    m_accumulated += dt;
    const int steps = int(std::floor(m_accumulated / period));
    m_accumulated -= period * steps;
    if (steps > 0)
        advanceInternal(steps);
}
