/*
 * Declares the revolute joint as a QML type: two bodies turn about a shared point, with an
 * optional angle limit and motor. Properties hold item units, meaning pixels and degrees, and the
 * conversion to library units happens on the way out, in the setters or in createJoint. Reading a
 * property therefore returns what was set, not what the library holds.
 */
#ifndef BOX2DREVOLUTEJOINT_H
#define BOX2DREVOLUTEJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DRevoluteJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(float referenceAngle READ referenceAngle WRITE setReferenceAngle NOTIFY
                       referenceAngleChanged)
    Q_PROPERTY(bool enableLimit READ enableLimit WRITE setEnableLimit NOTIFY enableLimitChanged)
    Q_PROPERTY(float lowerAngle READ lowerAngle WRITE setLowerAngle NOTIFY lowerAngleChanged)
    Q_PROPERTY(float upperAngle READ upperAngle WRITE setUpperAngle NOTIFY upperAngleChanged)
    Q_PROPERTY(bool enableMotor READ enableMotor WRITE setEnableMotor NOTIFY enableMotorChanged)
    Q_PROPERTY(float motorSpeed READ motorSpeed WRITE setMotorSpeed NOTIFY motorSpeedChanged)
    Q_PROPERTY(float maxMotorTorque READ maxMotorTorque WRITE setMaxMotorTorque NOTIFY
                       maxMotorTorqueChanged)
public:
    explicit Box2DRevoluteJoint(QObject *parent = nullptr);

    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    float referenceAngle() const { return m_referenceAngle; }
    void setReferenceAngle(float value);
    bool enableLimit() const { return m_enableLimit; }
    void setEnableLimit(bool value);
    float lowerAngle() const { return m_lowerAngle; }
    void setLowerAngle(float value);
    float upperAngle() const { return m_upperAngle; }
    void setUpperAngle(float value);
    bool enableMotor() const { return m_enableMotor; }
    void setEnableMotor(bool value);
    float motorSpeed() const { return m_motorSpeed; }
    void setMotorSpeed(float value);
    float maxMotorTorque() const { return m_maxMotorTorque; }
    void setMaxMotorTorque(float value);
    // Measured on the live joint relative to the reference angle.
    Q_INVOKABLE float getJointAngle() const;
    Q_INVOKABLE float getJointSpeed() const;

Q_SIGNALS:
    void localAnchorAChanged();
    void localAnchorBChanged();
    void referenceAngleChanged();
    void enableLimitChanged();
    void lowerAngleChanged();
    void upperAngleChanged();
    void enableMotorChanged();
    void motorSpeedChanged();
    void maxMotorTorqueChanged();

protected:
    // Builds the joint from all the stored properties, so anything set earlier without a joint is
    // picked up here.
    b2Joint *createJoint() override;

private:
    // The downcast holds because createJoint here builds only revolute joints. It gives null while
    // no joint exists, which the setters use as their test.
    b2RevoluteJoint *libraryJoint() const { return static_cast<b2RevoluteJoint *>(joint()); }
    // A pair in radians, ready for the library, with lower <= upper.
    struct Limits
    {
        float lower;
        float upper;
    };
    Limits limits() const;

    QPointF m_localAnchorA = QPointF();
    // True until the setter is first called; tells an anchor nobody chose from an explicit (0, 0).
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    float m_referenceAngle = 0;
    // Works like the anchor flags: false as soon as an angle is assigned, even 0.
    bool m_referenceAngleDefault = true;
    bool m_enableLimit = false;
    // In degrees and kept as assigned, with no check against the upper angle; limits() does the
    // ordering.
    float m_lowerAngle = 0;
    float m_upperAngle = 0;
    bool m_enableMotor = false;
    // In degrees per second. It may be set while the motor is off and takes effect once it is
    // enabled.
    float m_motorSpeed = 0;
    // At the initial 0 an enabled motor has no torque to turn anything with.
    float m_maxMotorTorque = 0;
};

#endif // BOX2DREVOLUTEJOINT_H
