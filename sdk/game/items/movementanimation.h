/*
 * Gives QML an item that takes its time steps through the ISchedulable interface. Velocity,
 * acceleration and the limits arrive as variants, because the same properties serve numbers and
 * points; a Value keeps the variant for reading back beside the plain forms for arithmetic. The
 * target, the property name, the resolved kind and the current value are state shared by the
 * private helpers. The target and the scheduler are held through QPointer, so their destruction
 * shows up as null.
 */
#ifndef MOVEMENTANIMATION_H
#define MOVEMENTANIMATION_H

#include "ischedulable.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQuick/qquickitem.h>

// A forward declaration is enough for the QPointer field; code that calls the scheduler needs its
// full type.
class OrvixScheduler;

// Moves one property of a target by a velocity and an acceleration, stepped by the frame
// scheduler. A number property moves in one dimension; a point property moves per coordinate,
// with every limit applied to x and y separately.
class MovementAnimation : public QQuickItem, public ISchedulable
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString property READ property WRITE setProperty NOTIFY propertyChanged)
    Q_PROPERTY(QVariant velocity READ velocity WRITE setVelocity NOTIFY velocityChanged)
    Q_PROPERTY(QVariant acceleration READ acceleration WRITE setAcceleration NOTIFY
                       accelerationChanged)
    Q_PROPERTY(QVariant maxVelocity READ maxVelocity WRITE setMaxVelocity NOTIFY maxVelocityChanged)
    Q_PROPERTY(QVariant minVelocity READ minVelocity WRITE setMinVelocity NOTIFY minVelocityChanged)
    Q_PROPERTY(QVariant maxPropertyValue READ maxPropertyValue WRITE setMaxPropertyValue NOTIFY
                       maxPropertyValueChanged)
    Q_PROPERTY(QVariant minPropertyValue READ minPropertyValue WRITE setMinPropertyValue NOTIFY
                       minPropertyValueChanged)
    Q_PROPERTY(QVariant maxPropertyValueDifference READ maxPropertyValueDifference WRITE
                       setMaxPropertyValueDifference NOTIFY maxPropertyValueDifferenceChanged)
    Q_PROPERTY(bool wrapping READ wrapping WRITE setWrapping NOTIFY wrappingChanged)
    Q_PROPERTY(int updateInterval READ updateInterval WRITE setUpdateInterval NOTIFY
                       updateIntervalChanged)
public:
    // A velocity, acceleration or limit as given, with its number and point forms. A limit
    // counts as set when the given value is valid.
    struct Value
    {
        // The getters hand out this variant unchanged, so QML reads back what is stored here and
        // not a converted number or point. A default-constructed QVariant is invalid, which makes
        // an untouched limit count as not set.
        QVariant given;
        qreal number = 0;
        QPointF point;

        // Validity, not the number, tells a limit of 0 from no limit: number is 0 in both cases,
        // but QVariant(0) is valid and QVariant() is not.
        bool isSet() const { return given.isValid(); }
    };

    explicit MovementAnimation(QQuickItem *parent = nullptr);
    ~MovementAnimation() override;

    void scheduledUpdate(double seconds) override;

    // The animated property's name shares its accessors' names with QObject's dynamic
    // property access, which stays available.
    using QQuickItem::property;
    using QQuickItem::setProperty;

    bool running() const { return m_running; }
    void setRunning(bool running);
    QObject *target() const { return m_target; }
    void setTarget(QObject *target);
    QString property() const { return m_property; }
    void setProperty(const QString &property);
    QVariant velocity() const { return m_velocity.given; }
    void setVelocity(const QVariant &velocity);
    QVariant acceleration() const { return m_acceleration.given; }
    void setAcceleration(const QVariant &acceleration);
    QVariant maxVelocity() const { return m_maxVelocity.given; }
    void setMaxVelocity(const QVariant &maxVelocity);
    QVariant minVelocity() const { return m_minVelocity.given; }
    void setMinVelocity(const QVariant &minVelocity);
    QVariant maxPropertyValue() const { return m_maxValue.given; }
    void setMaxPropertyValue(const QVariant &maxPropertyValue);
    QVariant minPropertyValue() const { return m_minValue.given; }
    void setMinPropertyValue(const QVariant &minPropertyValue);
    QVariant maxPropertyValueDifference() const { return m_maxDifference.given; }
    void setMaxPropertyValueDifference(const QVariant &maxPropertyValueDifference);
    bool wrapping() const { return m_wrapping; }
    void setWrapping(bool wrapping);
    int updateInterval() const { return m_updateInterval; }
    void setUpdateInterval(int updateInterval);

public Q_SLOTS:
    // start and stop only forward to setRunning, so they act just as a write of the running
    // property does.
    void start() { setRunning(true); }
    void stop() { setRunning(false); }

Q_SIGNALS:
    void runningChanged(bool running);
    void targetChanged();
    void propertyChanged();
    void velocityChanged();
    void accelerationChanged();
    void maxVelocityChanged();
    void minVelocityChanged();
    void maxPropertyValueChanged();
    void minPropertyValueChanged();
    void maxPropertyValueDifferenceChanged();
    void wrappingChanged();
    void updateIntervalChanged();
    void started();
    void stopped();
    void limitReached();

protected:
    void componentComplete() override;

private:
    enum class Kind { X, Y, Pos, Rotation, Other };

    // The change signal comes in as a member pointer, so one helper can serve several Value
    // fields, each with its own signal. Such a signal must take no arguments.
    bool assign(Value &value, const QVariant &given, void (MovementAnimation::*signal)());
    void activate();
    bool resolveProperty();
    void findScheduler();
    void readCurrentValue();
    bool needsMissingItem() const;
    qreal readNumber();
    void writeNumber(qreal value);
    void stepNumber(qreal dt);
    void stepPoint(qreal dt);
    double period() const;

    // Turns null when the target is destroyed, so target() then returns null and not a dangling
    // pointer. Code that uses it has to test it first.
    QPointer<QObject> m_target;
    QPointer<QQuickItem> m_targetItem;
    QString m_property;
    bool m_running = false;
    bool m_completed = false;
    bool m_resolved = false;
    bool m_pointMode = false;
    bool m_slowReadReported = false;
    Kind m_kind = Kind::Other;
    qreal m_currentNumber = 0;
    QPointF m_currentPoint;
    // The Value fields start with an invalid variant, number 0 and point (0, 0), so velocity and
    // acceleration begin at rest and the limits begin unset.
    Value m_velocity;
    Value m_acceleration;
    Value m_maxVelocity;
    Value m_minVelocity;
    Value m_maxValue;
    Value m_minValue;
    Value m_maxDifference;
    bool m_wrapping = false;
    int m_updateInterval = 60;
    bool m_schedulerLookedUp = false;
    QPointer<OrvixScheduler> m_scheduler;
};

#endif // MOVEMENTANIMATION_H
