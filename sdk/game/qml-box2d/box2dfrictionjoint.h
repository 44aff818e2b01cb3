/*
 * Declares the friction joint for QML: an anchor on each body and the limits of the force and
 * torque it may apply. The base class decides when to call createJoint and keeps the resulting
 * library joint; this class adds the values and a typed view of that joint.
 */
#ifndef BOX2DFRICTIONJOINT_H
#define BOX2DFRICTIONJOINT_H

#include "box2djoint.h"

#include <QtCore/qpoint.h>

class Box2DFrictionJoint : public Box2DJoint
{
    Q_OBJECT
    Q_PROPERTY(
            QPointF localAnchorA READ localAnchorA WRITE setLocalAnchorA NOTIFY localAnchorAChanged)
    Q_PROPERTY(
            QPointF localAnchorB READ localAnchorB WRITE setLocalAnchorB NOTIFY localAnchorBChanged)
    Q_PROPERTY(float maxForce READ maxForce WRITE setMaxForce NOTIFY maxForceChanged)
    Q_PROPERTY(float maxTorque READ maxTorque WRITE setMaxTorque NOTIFY maxTorqueChanged)
public:
    explicit Box2DFrictionJoint(QObject *parent = nullptr);

    QPointF localAnchorA() const { return m_localAnchorA; }
    void setLocalAnchorA(const QPointF &value);
    QPointF localAnchorB() const { return m_localAnchorB; }
    void setLocalAnchorB(const QPointF &value);
    float maxForce() const { return m_maxForce; }
    void setMaxForce(float value);
    float maxTorque() const { return m_maxTorque; }
    void setMaxTorque(float value);

Q_SIGNALS:
    void localAnchorAChanged();
    void localAnchorBChanged();
    void maxForceChanged();
    void maxTorqueChanged();

protected:
    b2Joint *createJoint() override;

private:
    // Null while no library joint exists, so callers test it. The cast holds because createJoint
    // builds from a b2FrictionJointDef.
    b2FrictionJoint *libraryJoint() const { return static_cast<b2FrictionJoint *>(joint()); }

    QPointF m_localAnchorA = QPointF();
    // While true, createJoint computes the anchor and the getter still returns (0, 0).
    bool m_localAnchorADefault = true;
    QPointF m_localAnchorB = QPointF();
    bool m_localAnchorBDefault = true;
    float m_maxForce = 0;
    float m_maxTorque = 0;
};

#endif // BOX2DFRICTIONJOINT_H
