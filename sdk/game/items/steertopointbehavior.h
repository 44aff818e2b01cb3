/*
 * Declares a steering component that is configured with an owner, a target and limits, and is read
 * through its output properties. The outputs have no public setters: update() and reset() change
 * them through private setters that signal only real changes. The objects it refers to are held by
 * guarded pointers and are not owned, so they may be destroyed while steering runs.
 */
#ifndef STEERTOPOINTBEHAVIOR_H
#define STEERTOPOINTBEHAVIOR_H

#include "aioperations.h"

#include <QtCore/qpointer.h>
#include <QtQuick/qquickitem.h>

class QTimer;

// Steers an owning entity towards a target item or point like a two-axis controller would:
// outputXAxis turns (-1, 0, +1; +1 clockwise on screen), outputYAxis drives (-1, 0, +1).
// Samples both positions on its own timer and reports reaching the target once.
class SteerToPointBehavior : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *targetObject READ targetObject WRITE setTargetObject NOTIFY
                       targetObjectChanged)
    Q_PROPERTY(QPointF targetPoint READ targetPoint WRITE setTargetPoint NOTIFY targetPointChanged)
    Q_PROPERTY(QQuickItem *owningEntity READ owningEntity WRITE setOwningEntity)
    Q_PROPERTY(bool allowSteerForward READ allowSteerForward WRITE setAllowSteerForward)
    Q_PROPERTY(bool allowSteerBackward READ allowSteerBackward WRITE setAllowSteerBackward)
    Q_PROPERTY(bool stopForwardMovementAtDifferentDirections READ
                       stopForwardMovementAtDifferentDirections WRITE
                               setStopForwardMovementAtDifferentDirections)
    Q_PROPERTY(qreal rotationThreshold READ rotationThreshold WRITE setRotationThreshold NOTIFY
                       rotationThresholdChanged)
    Q_PROPERTY(qreal distanceToTargetThreshold READ distanceToTargetThreshold WRITE
                       setDistanceToTargetThreshold)
    Q_PROPERTY(qreal distanceToTarget READ distanceToTarget NOTIFY distanceToTargetChanged)
    Q_PROPERTY(qreal absoluteRotationDifference READ absoluteRotationDifference NOTIFY
                       absoluteRotationDifferenceChanged)
    Q_PROPERTY(qreal outputXAxis READ outputXAxis NOTIFY outputXAxisChanged)
    Q_PROPERTY(qreal outputYAxis READ outputYAxis NOTIFY outputYAxisChanged)
    Q_PROPERTY(int updateInterval READ updateInterval WRITE setUpdateInterval)
public:
    explicit SteerToPointBehavior(QQuickItem *parent = nullptr);

    QObject *targetObject() const { return m_targetObject; }
    void setTargetObject(QObject *targetObject);
    QQuickItem *targetItem() const { return m_targetItem; }
    // Not exposed as a property; QML gets here through targetObject. A direct call leaves
    // targetObject unchanged.
    void setTargetItem(QQuickItem *targetItem);
    QPointF targetPoint() const { return m_targetPoint; }
    void setTargetPoint(const QPointF &targetPoint);
    QQuickItem *owningEntity() const { return m_owningEntity; }
    // Sends no signal; a running timer uses the new owner from its next update.
    void setOwningEntity(QQuickItem *owningEntity) { m_owningEntity = owningEntity; }
    bool allowSteerForward() const { return m_allowSteerForward; }
    void setAllowSteerForward(bool allow) { m_allowSteerForward = allow; }
    bool allowSteerBackward() const { return m_allowSteerBackward; }
    void setAllowSteerBackward(bool allow) { m_allowSteerBackward = allow; }
    bool stopForwardMovementAtDifferentDirections() const { return m_stopForwardAtDifferent; }
    // Has an effect only while steering backward is not allowed.
    void setStopForwardMovementAtDifferentDirections(bool stop) { m_stopForwardAtDifferent = stop; }
    qreal rotationThreshold() const { return m_rotationThreshold; }
    void setRotationThreshold(qreal threshold);
    qreal distanceToTargetThreshold() const { return m_distanceThreshold; }
    void setDistanceToTargetThreshold(qreal threshold) { m_distanceThreshold = threshold; }
    qreal distanceToTarget() const { return m_distanceToTarget; }
    // Returns the angle of the latest update, not one computed from the current positions.
    qreal absoluteRotationDifference() const;
    qreal outputXAxis() const { return m_outputXAxis; }
    qreal outputYAxis() const { return m_outputYAxis; }
    int updateInterval() const;
    void setUpdateInterval(int interval);

public Q_SLOTS:
    // One call takes one sample, so it can also be called directly between timeouts. It does
    // nothing while the item is disabled or has no owner.
    void update();
    // Forgets a target point but keeps a target item, so the next update steers towards that item
    // again.
    void reset();
    void enabledHasChanged();
    void targetItemDestroyed();

Q_SIGNALS:
    void targetObjectChanged();
    void targetItemChanged();
    void targetPointChanged();
    void rotationThresholdChanged();
    void distanceToTargetChanged();
    void absoluteRotationDifferenceChanged();
    void outputXAxisChanged();
    void outputYAxisChanged();
    // Emitted when the distance first falls below the threshold. A new target point, reset(), or
    // an update without a target arms it again.
    void targetReached();

protected:
    void componentComplete() override;

private:
    void setOutputXAxis(qreal value);
    void setOutputYAxis(qreal value);

    QPointer<QQuickItem> m_targetItem;
    QPointer<QObject> m_targetObject;
    QPointF m_targetPoint;
    // update() uses m_targetPoint only while this is true, because a QPointF has no value that
    // means unset; reset() clears it and leaves the coordinates.
    bool m_hasTargetPoint = false;
    QPointer<QQuickItem> m_owningEntity;
    // Keeps the inputs and results of the latest sample, which update() compares with the next
    // one.
    AIOperations m_operations;
    // Smallest angle left uncorrected; a lower value follows the target more closely but switches
    // the turn output more often.
    qreal m_rotationThreshold = 5;
    qreal m_distanceThreshold = 20;
    bool m_allowSteerForward = true;
    bool m_allowSteerBackward = true;
    bool m_stopForwardAtDifferent = false;
    qreal m_distanceToTarget = 0;
    // Remembers that the arrival was reported, so that further updates inside the threshold stay
    // silent.
    bool m_targetReached = false;
    qreal m_outputXAxis = 0;
    qreal m_outputYAxis = 0;
    // Created in the constructor as a child of this object, so it is valid for the whole lifetime
    // and needs no delete.
    QTimer *m_timer;
};

#endif // STEERTOPOINTBEHAVIOR_H
