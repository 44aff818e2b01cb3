/*
 * Keeps the settings of a sliding joint so that QML can read and write them whether or not the
 * library joint exists. Fields hold what was written, unscaled and unswapped, so a getter returns
 * the value QML set even when limits() turns a reversed pair round for the library. The anchors
 * and the reference angle each have a flag recording whether they were written, as zero is itself
 * a valid choice and cannot mean unset.
 */
#ifndef BOX2DPRISMATICJOINT_H
#define BOX2DPRISMATICJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DPrismaticJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(QPointF localAxisA READ localAxisA WRITE setLocalAxisA NOTIFY localAxisAChanged)
    Q_PROPERTY(float referenceAngle READ referenceAngle WRITE setReferenceAngle NOTIFY
                       referenceAngleChanged)
    Q_PROPERTY(bool enableLimit READ enableLimit WRITE setEnableLimit NOTIFY enableLimitChanged)
    Q_PROPERTY(float lowerTranslation READ lowerTranslation WRITE setLowerTranslation NOTIFY
                       lowerTranslationChanged)
    Q_PROPERTY(float upperTranslation READ upperTranslation WRITE setUpperTranslation NOTIFY
                       upperTranslationChanged)
    Q_PROPERTY(bool enableMotor READ enableMotor WRITE setEnableMotor NOTIFY enableMotorChanged)
    Q_PROPERTY(float maxMotorForce READ maxMotorForce WRITE setMaxMotorForce NOTIFY
                       maxMotorForceChanged)
    Q_PROPERTY(float motorSpeed READ motorSpeed WRITE setMotorSpeed NOTIFY motorSpeedChanged)
public:
    explicit Box2DPrismaticJoint(QObject *parent = nullptr);

    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    QPointF localAxisA() const { return m_localAxisA; }
    void setLocalAxisA(const QPointF &value);
    float referenceAngle() const { return m_referenceAngle; }
    void setReferenceAngle(float value);
    bool enableLimit() const { return m_enableLimit; }
    void setEnableLimit(bool value);
    float lowerTranslation() const { return m_lowerTranslation; }
    void setLowerTranslation(float value);
    float upperTranslation() const { return m_upperTranslation; }
    void setUpperTranslation(float value);
    bool enableMotor() const { return m_enableMotor; }
    void setEnableMotor(bool value);
    float maxMotorForce() const { return m_maxMotorForce; }
    void setMaxMotorForce(float value);
    float motorSpeed() const { return m_motorSpeed; }
    void setMotorSpeed(float value);
    Q_INVOKABLE float getJointTranslation() const;
    Q_INVOKABLE float getJointSpeed() const;

Q_SIGNALS:
    void localAnchorAChanged();
    void localAnchorBChanged();
    void localAxisAChanged();
    void referenceAngleChanged();
    void enableLimitChanged();
    void lowerTranslationChanged();
    void upperTranslationChanged();
    void enableMotorChanged();
    void maxMotorForceChanged();
    void motorSpeedChanged();

protected:
    b2Joint *createJoint() override;

private:
    // Null while there is no library joint. The cast holds because createJoint builds from a
    // b2PrismaticJointDef.
    b2PrismaticJoint *libraryJoint() const { return static_cast<b2PrismaticJoint *>(joint()); }
    // A pair in library units with lower <= upper, as limits() returns it.
    struct Limits
    {
        float lower;
        float upper;
    };
    Limits limits() const;

    QPointF m_localAnchorA = QPointF();
    // createJoint hands this to anchorA along with the stored point; the first write of
    // localAnchorA clears it for good.
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    // Along A's x axis until written.
    QPointF m_localAxisA = QPointF(1, 0);
    float m_referenceAngle = 0;
    bool m_referenceAngleDefault = true;
    bool m_enableLimit = false;
    float m_lowerTranslation = 0;
    // With both ends at 0, turning the limit on leaves no room to slide.
    float m_upperTranslation = 0;
    bool m_enableMotor = false;
    // The library caps the motor's force at this, so an enabled motor does nothing until it is
    // raised above 0.
    float m_maxMotorForce = 0;
    float m_motorSpeed = 0;
};

#endif // BOX2DPRISMATICJOINT_H
