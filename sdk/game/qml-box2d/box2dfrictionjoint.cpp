/*
 * Holds the values of a friction joint in pixel units and builds the library joint from them. The
 * force and torque setters also update a live joint, while an anchor is read when createJoint next
 * runs.
 */
#include "box2dfrictionjoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DFrictionJoint::Box2DFrictionJoint(QObject *parent)
    : Box2DJoint(FrictionJoint, parent)
{
}

void Box2DFrictionJoint::setLocalAnchorA(const QPointF &value)
{
    // Cleared ahead of the comparison because an assigned (0, 0) equals the initial value, yet has
    // to mean the body's origin instead of its centre of mass.
    m_localAnchorADefault = false;
    if (m_localAnchorA == value)
        return;
    if (!acceptFinite("localAnchorA", float(value.x()))
        || !acceptFinite("localAnchorA", float(value.y())))
        return;
    m_localAnchorA = value;
    emit localAnchorAChanged();
}

void Box2DFrictionJoint::setLocalAnchorB(const QPointF &value)
{
    m_localAnchorBDefault = false;
    if (m_localAnchorB == value)
        return;
    if (!acceptFinite("localAnchorB", float(value.x()))
        || !acceptFinite("localAnchorB", float(value.y())))
        return;
    m_localAnchorB = value;
    emit localAnchorBChanged();
}

void Box2DFrictionJoint::setMaxForce(float value)
{
    if (m_maxForce == value)
        return;
    if (!std::isfinite(value) || value < 0.0f) {
        qWarning() << "FrictionJoint: Invalid maxForce:" << value;
        return;
    }
    m_maxForce = value;
    if (b2FrictionJoint *j = libraryJoint()) {
        j->SetMaxForce(value / scale());
    }
    emit maxForceChanged();
}

void Box2DFrictionJoint::setMaxTorque(float value)
{
    if (m_maxTorque == value)
        return;
    if (!std::isfinite(value) || value < 0.0f) {
        qWarning() << "FrictionJoint: Invalid maxTorque:" << value;
        return;
    }
    m_maxTorque = value;
    if (b2FrictionJoint *j = libraryJoint()) {
        // Torque is force times length, so the scale divides twice: at 32 pixels per metre 2048
        // becomes 2, whereas a force of 64 becomes 2 with one division.
        j->SetMaxTorque(value / (scale() * scale()));
    }
    emit maxTorqueChanged();
}

b2Joint *Box2DFrictionJoint::createJoint()
{
    b2FrictionJointDef def;
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    // Needs anchor A already in place: by default B's anchor is the same world point seen from
    // body B.
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Coincident);
    def.maxForce = m_maxForce / scale();
    def.maxTorque = m_maxTorque / (scale() * scale());
    return Box2DJoint::createJoint(def);
}
