/*
 * Turns pulley settings made in QML into a Box2D pulley joint. The setters check and store values
 * in pixels, and createJoint later converts them to metres in a b2PulleyJointDef, which it hands
 * to the shared Box2DJoint::createJoint. No setter touches a library joint that already exists, so
 * what counts is what is stored when createJoint runs. Local anchors and lengths carry a flag for
 * never having been set, which lets createJoint derive them.
 */
#include "box2dpulleyjoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DPulleyJoint::Box2DPulleyJoint(QObject *parent)
    : Box2DJoint(PulleyJoint, parent)
{
    // The same starting value as in b2PulleyJointDef: the two joined bodies still collide with
    // each other.
    m_collideConnected = true;
}

void Box2DPulleyJoint::setGroundAnchorA(const QPointF &value)
{
    if (m_groundAnchorA == value)
        return;
    if (!acceptFinite("groundAnchorA", float(value.x()))
        || !acceptFinite("groundAnchorA", float(value.y())))
        return;
    m_groundAnchorA = value;
    emit groundAnchorAChanged();
}

void Box2DPulleyJoint::setGroundAnchorB(const QPointF &value)
{
    if (m_groundAnchorB == value)
        return;
    if (!acceptFinite("groundAnchorB", float(value.x()))
        || !acceptFinite("groundAnchorB", float(value.y())))
        return;
    m_groundAnchorB = value;
    emit groundAnchorBChanged();
}

void Box2DPulleyJoint::setLocalAnchorA(const QPointF &value)
{
    // Cleared before the comparison, so that assigning (0, 0), which equals the initial value,
    // still counts as an explicit anchor.
    m_localAnchorADefault = false;
    if (m_localAnchorA == value)
        return;
    if (!acceptFinite("localAnchorA", float(value.x()))
        || !acceptFinite("localAnchorA", float(value.y())))
        return;
    m_localAnchorA = value;
    emit localAnchorAChanged();
}

void Box2DPulleyJoint::setLocalAnchorB(const QPointF &value)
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

void Box2DPulleyJoint::setLengthA(float value)
{
    // An explicit 0 ends the default as well: createJoint then takes 0 instead of the measured
    // distance and refuses the joint.
    m_lengthADefault = false;
    if (m_lengthA == value)
        return;
    if (!acceptFinite("lengthA", value))
        return;
    m_lengthA = value;
    emit lengthAChanged();
}

void Box2DPulleyJoint::setLengthB(float value)
{
    m_lengthBDefault = false;
    if (m_lengthB == value)
        return;
    if (!acceptFinite("lengthB", value))
        return;
    m_lengthB = value;
    emit lengthBChanged();
}

void Box2DPulleyJoint::setRatio(float value)
{
    if (m_ratio == value)
        return;
    // The library asserts that the ratio is not zero; the joint keeps lengthA + ratio * lengthB
    // constant.
    if (!std::isfinite(value) || value == 0.0f) {
        qWarning() << "PulleyJoint: Invalid ratio:" << value;
        return;
    }
    m_ratio = value;
    emit ratioChanged();
}

b2Joint *Box2DPulleyJoint::createJoint()
{
    b2PulleyJointDef def;
    def.groundAnchorA = toMeters(m_groundAnchorA);
    def.groundAnchorB = toMeters(m_groundAnchorB);
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Centre);
    // An unset length is measured from where the body is now, so the body must already exist in
    // the library. A set one is only scaled: 64 at a scale of 32 gives 2 metres.
    def.lengthA = m_lengthADefault
            ? b2Distance(bodyA()->body()->GetWorldPoint(def.localAnchorA), def.groundAnchorA)
            : m_lengthA / scale();
    def.lengthB = m_lengthBDefault
            ? b2Distance(bodyB()->body()->GetWorldPoint(def.localAnchorB), def.groundAnchorB)
            : m_lengthB / scale();
    // Tested after both branches, so a local anchor that lies on its ground anchor is caught as
    // well as an explicit zero.
    if (std::abs(def.lengthA) <= 1e-5f || std::abs(def.lengthB) <= 1e-5f) {
        qWarning("PulleyJoint: the joint length cannot be zero");
        return nullptr;
    }
    def.ratio = m_ratio;
    return Box2DJoint::createJoint(def);
}

float Box2DPulleyJoint::getCurrentLengthA() const
{
    // Without a library joint this is the stored length, which stays 0 when unset because the
    // measured default is not written back.
    return libraryJoint() ? libraryJoint()->GetCurrentLengthA() * scale() : m_lengthA;
}

float Box2DPulleyJoint::getCurrentLengthB() const
{
    return libraryJoint() ? libraryJoint()->GetCurrentLengthB() * scale() : m_lengthB;
}
