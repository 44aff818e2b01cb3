/*
 * Moves a number or point property of a target object by velocity and acceleration. activate()
 * first resolves the property, which fixes the mode and the access path, then looks up the
 * scheduler and registers the animation if it is running. From then on scheduledUpdate() performs
 * the steps: velocity is advanced and limited, the change is limited, the value is clamped or
 * wrapped and written back. Each setting is kept both as number and as point, and the mode decides
 * which one a step reads.
 */
#include "movementanimation.h"

#include "orvixscheduler.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

#include <cmath>

namespace {
// Limits a step's change to the largest allowed difference, keeping its direction.
qreal limitDifference(qreal delta, const MovementAnimation::Value &limit, qreal maxDifference)
{
    // A change of -8 with a maximum of 5 becomes -5.
    if (limit.isSet() && delta != 0 && qAbs(delta) > maxDifference)
        return std::copysign(maxDifference, delta);
    return delta;
}

// The limits apply to the signed velocity: a maximum of 100 leaves -300 untouched, which takes a
// minimum to stop. If the two contradict each other, the maximum wins.
qreal limitVelocity(qreal velocity, const MovementAnimation::Value &min, qreal minVelocity,
                    const MovementAnimation::Value &max, qreal maxVelocity)
{
    if (min.isSet() && velocity < minVelocity)
        velocity = minVelocity;
    if (max.isSet() && velocity > maxVelocity)
        velocity = maxVelocity;
    return velocity;
}

// Clamps or wraps a value into its limits; returns whether a limit was reached. A value
// wrapped to the maximum is not tested against the maximum again.
bool limitValue(qreal &value, const MovementAnimation::Value &min, qreal minValue,
                const MovementAnimation::Value &max, qreal maxValue, bool wrapping)
{
    bool reached = false;
    // Only a value beyond the limit counts as reached, not one equal to it. Wrapping needs both
    // limits; with one missing the value is clamped.
    if (min.isSet() && value < minValue) {
        reached = true;
        if (wrapping && max.isSet()) {
            value = maxValue;
            return true;
        }
        value = minValue;
    }
    if (max.isSet() && value > maxValue) {
        reached = true;
        // Wrapping lands exactly on the opposite limit and drops the overshoot: within 0 to 100,
        // 103 becomes 0, not 3.
        value = (wrapping && min.isSet()) ? minValue : maxValue;
    }
    return reached;
}
} // namespace

MovementAnimation::MovementAnimation(QQuickItem *parent)
    : QQuickItem(parent)
{
}

MovementAnimation::~MovementAnimation()
{
    // The scheduler was given this object, so it has to be taken out before it is gone.
    if (m_scheduler && m_scheduler->isScheduled(this))
        m_scheduler->unschedule(this);
}

void MovementAnimation::componentComplete()
{
    QQuickItem::componentComplete();
    // Until this is set, the setters for target, property and running only store their values,
    // because QML may assign them in any order.
    m_completed = true;
    activate();
}

// Decides the mode and the property kind from the target's current property, finds the
// scheduler and schedules a running animation. Runs at completion and again whenever the
// target or the property name changes afterwards, so that the animation always moves the
// property it names.
void MovementAnimation::activate()
{
    if (!resolveProperty())
        return;
    if (!m_schedulerLookedUp)
        findScheduler();
    if (!m_running)
        return;
    if (!m_scheduler)
        qWarning("WARNING: No scheduler found! MovementAnimation will not work correctly!");
    else if (!m_scheduler->isScheduled(this))
        m_scheduler->schedule(this, period());
}

bool MovementAnimation::resolveProperty()
{
    // Cleared first, so that a failed resolve leaves a still scheduled animation idle.
    m_resolved = false;
    if (m_property.isEmpty() || !m_target) {
        qWarning("WARNING: MovementAnimation: no property or target defined, nothing to do");
        return false;
    }
    bool isNumber = false;
    // Whatever does not convert to a number selects point mode, including a property the target
    // does not have.
    m_target->property(m_property.toUtf8().constData()).toDouble(&isNumber);
    m_pointMode = !isNumber;
    if (m_property == QLatin1String("x"))
        m_kind = Kind::X;
    else if (m_property == QLatin1String("y"))
        m_kind = Kind::Y;
    else if (m_property == QLatin1String("pos"))
        m_kind = Kind::Pos;
    else if (m_property == QLatin1String("rotation"))
        m_kind = Kind::Rotation;
    else
        m_kind = Kind::Other;
    // Null for a target that is no QQuickItem; needsMissingItem() then blocks the kinds that need
    // direct item access.
    m_targetItem = qobject_cast<QQuickItem *>(m_target.data());
    m_slowReadReported = false;
    m_resolved = true;
    readCurrentValue();
    return true;
}

void MovementAnimation::findScheduler()
{
    // Set before the search, so a failed lookup is not repeated.
    m_schedulerLookedUp = true;
    QQmlContext *context = qmlContext(this);
    if (!context) {
        qWarning("MovementAnimation: WARNING: Context was not found in Context Property!");
        return;
    }
    const QVariant value
            = context->engine()->rootContext()->contextProperty(QStringLiteral("orvixScheduler"));
    m_scheduler = qobject_cast<OrvixScheduler *>(value.value<QObject *>());
    if (!m_scheduler)
        qWarning("MovementAnimation: WARNING: Orvix Scheduler was not found in Context Property!");
}

double MovementAnimation::period() const
{
    // Despite its name the interval is a rate: 50 gives a period of 0.02. It must not be 0, which
    // setUpdateInterval() ensures.
    return double(1.0f / float(m_updateInterval));
}

void MovementAnimation::readCurrentValue()
{
    if (!m_resolved || !m_target)
        return;
    const QByteArray name = m_property.toUtf8();
    if (m_pointMode) {
        if (m_kind == Kind::Pos && m_targetItem)
            m_currentPoint = m_targetItem->position();
        else
            m_currentPoint = m_target->property(name.constData()).toPointF();
    } else {
        m_currentNumber = m_target->property(name.constData()).toReal();
    }
}

bool MovementAnimation::needsMissingItem() const
{
    // The named kinds call QQuickItem methods directly, so without an item the step has to be
    // skipped.
    return m_kind != Kind::Other && !m_targetItem;
}

qreal MovementAnimation::readNumber()
{
    switch (m_kind) {
    case Kind::X:
        return m_targetItem->x();
    case Kind::Y:
        return m_targetItem->y();
    case Kind::Rotation:
        return m_targetItem->rotation();
    case Kind::Pos:
    case Kind::Other:
        break;
    }
    // Warns once per resolved property instead of on each step.
    if (!m_slowReadReported) {
        m_slowReadReported = true;
        qWarning("WARNING: MovementAnimation: reading this property value is slow!");
    }
    return m_target->property(m_property.toUtf8().constData()).toReal();
}

void MovementAnimation::writeNumber(qreal value)
{
    switch (m_kind) {
    case Kind::X:
        m_targetItem->setX(value);
        return;
    case Kind::Y:
        m_targetItem->setY(value);
        return;
    case Kind::Rotation:
        m_targetItem->setRotation(value);
        return;
    case Kind::Pos:
    case Kind::Other:
        break;
    }
    m_target->setProperty(m_property.toUtf8().constData(), value);
}

void MovementAnimation::scheduledUpdate(double seconds)
{
    if (!m_running || !m_resolved || !m_target || needsMissingItem())
        return;
    if (m_pointMode)
        stepPoint(seconds);
    else
        stepNumber(seconds);
}

// The velocity is updated before it is used: 100 with acceleration 50 and a step of 0.1 becomes
// 105 and moves the value by 10.5.
void MovementAnimation::stepNumber(qreal dt)
{
    const qreal velocity
            = limitVelocity(m_velocity.number + m_acceleration.number * dt, m_minVelocity,
                            m_minVelocity.number, m_maxVelocity, m_maxVelocity.number);
    // Storing the limited velocity keeps acceleration from building up beyond the limit.
    setVelocity(velocity);

    const qreal delta = limitDifference(dt * velocity, m_maxDifference, m_maxDifference.number);
    qreal value = readNumber() + delta;
    const bool reached = limitValue(value, m_minValue, m_minValue.number, m_maxValue,
                                    m_maxValue.number, m_wrapping);
    writeNumber(value);
    // Handlers of limitReached() run after the write and so find the limited value in place. When
    // clamping, the signal repeats on each step that pushes past the limit again.
    m_currentNumber = value;
    if (reached)
        emit limitReached();
}

void MovementAnimation::stepPoint(qreal dt)
{
    const QPointF given(m_velocity.point + m_acceleration.point * dt);
    // Each axis is limited by itself, so a maximum of (100, 100) still allows a diagonal speed of
    // about 141.
    const QPointF velocity(limitVelocity(given.x(), m_minVelocity, m_minVelocity.point.x(),
                                         m_maxVelocity, m_maxVelocity.point.x()),
                           limitVelocity(given.y(), m_minVelocity, m_minVelocity.point.y(),
                                         m_maxVelocity, m_maxVelocity.point.y()));
    setVelocity(velocity);

    const QPointF delta(
            limitDifference(dt * velocity.x(), m_maxDifference, m_maxDifference.point.x()),
            limitDifference(dt * velocity.y(), m_maxDifference, m_maxDifference.point.y()));
    // A position is read afresh, so moves made elsewhere are kept. Other point properties continue
    // from the cached point, which is reread only on resolving or starting.
    const QPointF current = m_kind == Kind::Pos ? m_targetItem->position() : m_currentPoint;
    qreal x = current.x() + delta.x();
    qreal y = current.y() + delta.y();
    bool reached = limitValue(x, m_minValue, m_minValue.point.x(), m_maxValue, m_maxValue.point.x(),
                              m_wrapping);
    // The call must run even if x has already reached its limit, or y would stay unlimited; a
    // short-circuiting operator would skip it.
    reached |= limitValue(y, m_minValue, m_minValue.point.y(), m_maxValue, m_maxValue.point.y(),
                          m_wrapping);
    m_currentPoint = QPointF(x, y);
    if (m_kind == Kind::Pos) {
        // Two separate writes: handlers reacting to x still see the old y.
        m_targetItem->setX(x);
        m_targetItem->setY(y);
    } else {
        m_target->setProperty(m_property.toUtf8().constData(), m_currentPoint);
    }
    if (reached)
        emit limitReached();
}

bool MovementAnimation::assign(Value &value, const QVariant &given,
                               void (MovementAnimation::*signal)())
{
    if (value.given == given)
        return false;
    value.given = given;
    // Both forms are converted here once, sparing the steps the conversion. The form that does not
    // fit becomes zero: a plain 5 gives the point (0, 0), so point properties need their limits as
    // points.
    value.number = given.toReal();
    value.point = given.toPointF();
    emit(this->*signal)();
    return true;
}

void MovementAnimation::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    if (running) {
        if (m_completed) {
            // The property may have changed while the animation stood still, and the cached value
            // would make a point jump back.
            readCurrentValue();
            if (m_scheduler && !m_scheduler->isScheduled(this))
                m_scheduler->schedule(this, period());
            emit started();
        }
    } else {
        if (m_scheduler && m_scheduler->isScheduled(this))
            m_scheduler->unschedule(this);
        emit stopped();
    }
    emit runningChanged(running);
}

void MovementAnimation::setTarget(QObject *target)
{
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
    // Resolves again, since the new target may need another mode. With a null target this fails
    // and the steps do nothing.
    if (m_completed)
        activate();
}

void MovementAnimation::setProperty(const QString &property)
{
    if (m_property == property)
        return;
    m_property = property;
    emit propertyChanged();
    if (m_completed)
        activate();
}

void MovementAnimation::setVelocity(const QVariant &velocity)
{
    assign(m_velocity, velocity, &MovementAnimation::velocityChanged);
}

void MovementAnimation::setAcceleration(const QVariant &acceleration)
{
    assign(m_acceleration, acceleration, &MovementAnimation::accelerationChanged);
}

void MovementAnimation::setMaxVelocity(const QVariant &maxVelocity)
{
    assign(m_maxVelocity, maxVelocity, &MovementAnimation::maxVelocityChanged);
}

void MovementAnimation::setMinVelocity(const QVariant &minVelocity)
{
    assign(m_minVelocity, minVelocity, &MovementAnimation::minVelocityChanged);
}

void MovementAnimation::setMaxPropertyValue(const QVariant &maxPropertyValue)
{
    assign(m_maxValue, maxPropertyValue, &MovementAnimation::maxPropertyValueChanged);
}

void MovementAnimation::setMinPropertyValue(const QVariant &minPropertyValue)
{
    assign(m_minValue, minPropertyValue, &MovementAnimation::minPropertyValueChanged);
}

void MovementAnimation::setMaxPropertyValueDifference(const QVariant &maxPropertyValueDifference)
{
    assign(m_maxDifference, maxPropertyValueDifference,
           &MovementAnimation::maxPropertyValueDifferenceChanged);
}

void MovementAnimation::setWrapping(bool wrapping)
{
    if (m_wrapping == wrapping)
        return;
    m_wrapping = wrapping;
    emit wrappingChanged();
}

void MovementAnimation::setUpdateInterval(int updateInterval)
{
    if (m_updateInterval == updateInterval)
        return;
    // The rejected value leaves the old interval in force and emits no signal.
    if (updateInterval <= 0) {
        qWarning("WARNING: MovementAnimation: updateInterval must be greater than 0, %d ignored",
                 updateInterval);
        return;
    }
    m_updateInterval = updateInterval;
    // A scheduled animation changes its rate in place; otherwise the new period is used at the
    // next scheduling.
    if (m_scheduler && m_scheduler->isScheduled(this))
        m_scheduler->setUpdateRate(this, period());
    emit updateIntervalChanged();
}
