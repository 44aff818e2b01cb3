/*
 * Turns the positions of an owner and a target into two steering outputs, sampled by a timer. Each
 * timeout runs update(), which picks the target, hands both positions to m_operations, and derives
 * the outputs from the resulting distance and angle. Setting a target mostly just stores it, and
 * the next update acts on it; losing the target item goes through reset(), which zeroes the
 * outputs at once. A target item takes precedence over a target point.
 */
#include "steertopointbehavior.h"

#include <QtCore/qdebug.h>
#include <QtCore/qtimer.h>

#include <cmath>

namespace {
// Not-a-number is unequal to itself, so a plain comparison would report a changed angle on every
// update while owner and target coincide.
bool sameAngle(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

SteerToPointBehavior::SteerToPointBehavior(QQuickItem *parent)
    : QQuickItem(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, &SteerToPointBehavior::update);
    connect(this, &QQuickItem::enabledChanged, this, &SteerToPointBehavior::enabledHasChanged);
}

void SteerToPointBehavior::componentComplete()
{
    QQuickItem::componentComplete();
    // The parent item is the default owner; an owner set before completion is kept.
    if (!m_owningEntity)
        m_owningEntity = parentItem();
    if (!m_owningEntity) {
        qWarning("WARNING: SteerToPointBehavior: no owningEntity was set, but an owner is "
                 "required for retrieving the position! Thus it will not be activated!");
        return;
    }
    if (isEnabled())
        m_timer->start();
}

void SteerToPointBehavior::enabledHasChanged()
{
    if (isEnabled())
        m_timer->start();
    else
        m_timer->stop();
}

void SteerToPointBehavior::setTargetObject(QObject *targetObject)
{
    if (m_targetObject == targetObject)
        return;
    m_targetObject = targetObject;
    // The cast gives null for an object that is not a QQuickItem, which drops an earlier target
    // item.
    setTargetItem(qobject_cast<QQuickItem *>(targetObject));
    emit targetObjectChanged();
}

void SteerToPointBehavior::setTargetItem(QQuickItem *targetItem)
{
    if (m_targetItem == targetItem)
        return;
    // Without this, the destruction of the previous item would later clear the new target.
    if (m_targetItem)
        disconnect(m_targetItem, &QObject::destroyed, this,
                   &SteerToPointBehavior::targetItemDestroyed);
    m_targetItem = targetItem;
    if (targetItem)
        connect(targetItem, &QObject::destroyed, this, &SteerToPointBehavior::targetItemDestroyed);
    else
        reset();
    emit targetItemChanged();
}

void SteerToPointBehavior::targetItemDestroyed()
{
    // The guarded reference is already empty while the item is destroyed.
    m_targetItem = nullptr;
    reset();
    emit targetItemChanged();
}

void SteerToPointBehavior::setTargetPoint(const QPointF &targetPoint)
{
    // Compared by coordinate because the == of QPointF is fuzzy and could swallow a tiny move.
    if (m_targetPoint.x() == targetPoint.x() && m_targetPoint.y() == targetPoint.y())
        return;
    m_targetPoint = targetPoint;
    m_distanceToTarget = 0;
    // Lets targetReached() be emitted again for the new point.
    m_targetReached = false;
    m_hasTargetPoint = true;
    emit targetPointChanged();
}

void SteerToPointBehavior::setRotationThreshold(qreal threshold)
{
    if (m_rotationThreshold == threshold)
        return;
    m_rotationThreshold = threshold;
    emit rotationThresholdChanged();
}

qreal SteerToPointBehavior::absoluteRotationDifference() const
{
    return m_operations.getRotationDifferenceBetween2Points();
}

int SteerToPointBehavior::updateInterval() const
{
    return m_timer->interval();
}

void SteerToPointBehavior::setUpdateInterval(int interval)
{
    m_timer->setInterval(interval);
}

void SteerToPointBehavior::reset()
{
    m_targetReached = false;
    m_distanceToTarget = 0;
    setOutputXAxis(0);
    setOutputYAxis(0);
    m_hasTargetPoint = false;
}

void SteerToPointBehavior::setOutputXAxis(qreal value)
{
    if (m_outputXAxis == value)
        return;
    m_outputXAxis = value;
    emit outputXAxisChanged();
}

void SteerToPointBehavior::setOutputYAxis(qreal value)
{
    if (m_outputYAxis == value)
        return;
    m_outputYAxis = value;
    emit outputYAxisChanged();
}

void SteerToPointBehavior::update()
{
    // Enabling starts the timer even without an owner, and the guarded owner reference turns null
    // when the owner is destroyed, so both are checked on each update.
    if (!isEnabled() || !m_owningEntity)
        return;
    QPointF target;
    if (m_targetItem) {
        // The position is relative to the item's parent, as are the owner's x and y. The distance
        // is only meaningful if both share one coordinate system.
        target = m_targetItem->position();
    } else if (m_hasTargetPoint) {
        target = m_targetPoint;
    } else {
        m_targetReached = false;
        m_distanceToTarget = 0;
        return;
    }

    // The old values must be read before updateInformations() replaces them, since they decide
    // below which change signals are sent.
    const float previousDifference = m_operations.getRotationDifferenceBetween2Points();
    const float previousDistance = float(m_distanceToTarget);
    // In Qt Quick y grows downwards, so y is negated for both points: an item at y 40 is passed as
    // -40. Negating only one would falsify distance and angle.
    m_operations.setStartPosition(float(m_owningEntity->x()), float(-m_owningEntity->y()),
                                  float(m_owningEntity->rotation()));
    m_operations.setEndPosition(float(target.x()), float(-target.y()), 0);
    m_operations.updateInformations();
    m_distanceToTarget = m_operations.getDistanceBetween2Points();

    // The limit itself is outside: with a threshold of 20, a distance of 19.9 counts as reached
    // and 20 does not.
    if (m_distanceToTarget < m_distanceThreshold) {
        if (!m_targetReached) {
            m_targetReached = true;
            setOutputYAxis(0);
            emit targetReached();
        }
    } else if (m_operations.hasDifferentDirections()) {
        // Reversing wins over stopping. With neither flag set, outputYAxis keeps the value of the
        // previous update.
        if (m_allowSteerBackward)
            setOutputYAxis(-1);
        else if (m_stopForwardAtDifferent)
            setOutputYAxis(0);
    } else {
        setOutputYAxis(m_allowSteerForward ? 1 : 0);
    }
    if (float(m_distanceToTarget) != previousDistance)
        emit distanceToTargetChanged();

    // Owner and target at the same place have no angle between them (not a number): no turn.
    const float difference = m_operations.getRotationDifferenceBetween2Points();
    // Turning needs a difference above the threshold: with 5, a difference of 12 turns and exactly
    // 5 does not. This also runs after the target is reached, so the owner can still turn on the
    // spot.
    if (difference > m_rotationThreshold)
        setOutputXAxis(m_operations.shouldAttackerRotateRight() ? -1 : 1);
    else
        setOutputXAxis(0);
    if (!sameAngle(difference, previousDifference))
        emit absoluteRotationDifferenceChanged();
}
