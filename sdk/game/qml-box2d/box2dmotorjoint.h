/*
 * Keeps a motor joint's settings as QML properties, separate from the library joint, which may not
 * exist yet. Getters answer from the stored values, so they work without a joint and do not report
 * the offsets that createJoint measures for the defaults. Two flags tell a written offset from an
 * untouched one.
 */
#ifndef BOX2DMOTORJOINT_H
#define BOX2DMOTORJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DMotorJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF linearOffset READ linearOffset WRITE setLinearOffset NOTIFY linearOffsetChanged)
    Q_PROPERTY(float angularOffset READ angularOffset WRITE setAngularOffset NOTIFY
                       angularOffsetChanged)
    Q_PROPERTY(float maxForce READ maxForce WRITE setMaxForce NOTIFY maxForceChanged)
    Q_PROPERTY(float maxTorque READ maxTorque WRITE setMaxTorque NOTIFY maxTorqueChanged)
    Q_PROPERTY(float correctionFactor READ correctionFactor WRITE setCorrectionFactor NOTIFY
                       correctionFactorChanged)
public:
    explicit Box2DMotorJoint(QObject *parent = nullptr);

    QPointF linearOffset() const { return m_linearOffset; }
    void setLinearOffset(const QPointF &value);
    float angularOffset() const { return m_angularOffset; }
    void setAngularOffset(float value);
    float maxForce() const { return m_maxForce; }
    void setMaxForce(float value);
    float maxTorque() const { return m_maxTorque; }
    void setMaxTorque(float value);
    float correctionFactor() const { return m_correctionFactor; }
    void setCorrectionFactor(float value);

Q_SIGNALS:
    void linearOffsetChanged();
    void angularOffsetChanged();
    void maxForceChanged();
    void maxTorqueChanged();
    void correctionFactorChanged();

protected:
    b2Joint *createJoint() override;

private:
    // Null until the library joint exists, which the setters test for. The cast holds because
    // createJoint builds from a b2MotorJointDef.
    b2MotorJoint *libraryJoint() const { return static_cast<b2MotorJoint *>(joint()); }

    QPointF m_linearOffset = QPointF();
    // While true, createJoint measures the offset from the bodies and ignores m_linearOffset.
    bool m_linearOffsetDefault = true;
    float m_angularOffset = 0;
    bool m_angularOffsetDefault = true;
    float m_maxForce = 1;
    float m_maxTorque = 1;
    // Share of the position error to correct, kept within 0 to 1 by the setter.
    float m_correctionFactor = 0.3f;
};

#endif // BOX2DMOTORJOINT_H
