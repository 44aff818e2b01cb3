/*
 * Declares the wheel joint as a QML type, with a suspension axis, a spring along it and a motor.
 * Property values stay in item units and are converted when passed to the library. The spring is
 * given as frequency and damping ratio, from which updateSprings derives the stiffness and damping
 * for the bodies at hand.
 */
#ifndef BOX2DWHEELJOINT_H
#define BOX2DWHEELJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DWheelJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(QPointF localAxisA READ localAxisA WRITE setLocalAxisA NOTIFY localAxisAChanged)
    Q_PROPERTY(bool enableMotor READ enableMotor WRITE setEnableMotor NOTIFY enableMotorChanged)
    Q_PROPERTY(float maxMotorTorque READ maxMotorTorque WRITE setMaxMotorTorque NOTIFY
                       maxMotorTorqueChanged)
    Q_PROPERTY(float motorSpeed READ motorSpeed WRITE setMotorSpeed NOTIFY motorSpeedChanged)
    Q_PROPERTY(float frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    Q_PROPERTY(
            float dampingRatio READ dampingRatio WRITE setDampingRatio NOTIFY dampingRatioChanged)
public:
    explicit Box2DWheelJoint(QObject *parent = nullptr);

    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    QPointF localAxisA() const { return m_localAxisA; }
    // Takes a direction of any length, since createJoint scales it to 1.
    void setLocalAxisA(const QPointF &value);
    bool enableMotor() const { return m_enableMotor; }
    void setEnableMotor(bool value);
    float maxMotorTorque() const { return m_maxMotorTorque; }
    void setMaxMotorTorque(float value);
    float motorSpeed() const { return m_motorSpeed; }
    void setMotorSpeed(float value);
    float frequencyHz() const { return m_frequencyHz; }
    void setFrequencyHz(float value);
    float dampingRatio() const { return m_dampingRatio; }
    void setDampingRatio(float value);
    // Called by the world before each step, and by the two spring setters.
    void updateSprings() override;
    // How far the wheel has moved along the axis, measured on the live joint.
    Q_INVOKABLE float getJointTranslation() const;
    Q_INVOKABLE float getJointSpeed() const;

Q_SIGNALS:
    void localAnchorAChanged();
    void localAnchorBChanged();
    void localAxisAChanged();
    void enableMotorChanged();
    void maxMotorTorqueChanged();
    void motorSpeedChanged();
    void frequencyHzChanged();
    void dampingRatioChanged();

protected:
    b2Joint *createJoint() override;

private:
    // The downcast holds because createJoint here builds only wheel joints. Null while there is
    // none, so callers test it.
    b2WheelJoint *libraryJoint() const { return static_cast<b2WheelJoint *>(joint()); }

    QPointF m_localAnchorA = QPointF();
    // False from the first assignment on, even of an equal value.
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    QPointF m_localAxisA = QPointF();
    // While true, createJoint ignores m_localAxisA and takes the x axis.
    bool m_localAxisADefault = true;
    bool m_enableMotor = false;
    // In item units, never negative. With the initial 0 the motor has no strength even when
    // enabled.
    float m_maxMotorTorque = 0;
    // Degrees per second, in the item's sense of rotation.
    float m_motorSpeed = 0;
    // Unlike the weld joint, a wheel starts out sprung: 2 Hz here, with the damping ratio below 1
    // so that it settles after a little swing.
    float m_frequencyHz = 2;
    float m_dampingRatio = 0.7f;
};

#endif // BOX2DWHEELJOINT_H
