/*
 * Turns weld settings made in QML into a Box2D weld joint that holds two bodies together, stiffly
 * or with some spring. Anchors and the reference angle count only when createJoint runs. Frequency
 * and damping ratio are converted to stiffness and damping, at creation and again in updateSprings
 * for a joint that exists.
 */
#include "box2dweldjoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DWeldJoint::Box2DWeldJoint(QObject *parent)
    : Box2DJoint(WeldJoint, parent)
{
}

void Box2DWeldJoint::setLocalAnchorA(const QPointF &value)
{
    // Cleared before the comparison, so that assigning the initial (0, 0) still counts as an
    // explicit anchor.
    m_localAnchorADefault = false;
    if (m_localAnchorA == value)
        return;
    if (!acceptFinite("localAnchorA", float(value.x()))
        || !acceptFinite("localAnchorA", float(value.y())))
        return;
    m_localAnchorA = value;
    emit localAnchorAChanged();
}

void Box2DWeldJoint::setLocalAnchorB(const QPointF &value)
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

void Box2DWeldJoint::setReferenceAngle(float value)
{
    // Likewise, an explicit 0 must not be mistaken for an angle left unset.
    m_referenceAngleDefault = false;
    if (m_referenceAngle == value)
        return;
    if (!acceptFinite("referenceAngle", value))
        return;
    m_referenceAngle = value;
    emit referenceAngleChanged();
}

void Box2DWeldJoint::setFrequencyHz(float value)
{
    if (m_frequencyHz == value)
        return;
    if (!acceptNonNegative("frequencyHz", value))
        return;
    m_frequencyHz = value;
    // Stiffness and damping both depend on the frequency, so the pair is worked out again. Does
    // nothing before the joint exists.
    updateSprings();
    emit frequencyHzChanged();
}

void Box2DWeldJoint::setDampingRatio(float value)
{
    if (m_dampingRatio == value)
        return;
    if (!acceptNonNegative("dampingRatio", value))
        return;
    m_dampingRatio = value;
    updateSprings();
    emit dampingRatioChanged();
}

b2Joint *Box2DWeldJoint::createJoint()
{
    b2WeldJointDef def;
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    // Uses A's anchor from the line above, so the order matters.
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Coincident);
    def.referenceAngle = initialReferenceAngle(m_referenceAngle, m_referenceAngleDefault);
    // Reads the library bodies of both sides, so they must exist before this runs.
    Box2DCompat::angularSpring(def.stiffness, def.damping, m_frequencyHz, m_dampingRatio,
                               bodyA()->body(), bodyB()->body());
    return Box2DJoint::createJoint(def);
}

void Box2DWeldJoint::updateSprings()
{
    // Also called for every step, so a joint that is not there is a normal case and not worth a
    // warning.
    b2WeldJoint *j = libraryJoint();
    if (!j)
        return;
    float stiffness = 0.0f;
    float damping = 0.0f;
    // Takes the bodies from the library joint itself, so the result fits the bodies it really
    // connects, with their present mass data.
    Box2DCompat::angularSpring(stiffness, damping, m_frequencyHz, m_dampingRatio, j->GetBodyA(),
                               j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}
