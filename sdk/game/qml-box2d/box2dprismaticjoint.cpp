/*
 * Lets body B slide along an axis fixed in body A, with optional limits and a motor. createJoint
 * converts the stored properties when the base class builds the library joint. Limit and motor
 * setters also update a live joint, whereas anchors, axis and reference angle are only stored and
 * signalled, because the library has no setters for them, and so count from the next createJoint.
 * Translation and speed are read back from the library joint and scaled to pixels.
 */
#include "box2dprismaticjoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DPrismaticJoint::Box2DPrismaticJoint(QObject *parent)
    : Box2DJoint(PrismaticJoint, parent)
{
}

void Box2DPrismaticJoint::setLocalAnchorA(const QPointF &value)
{
    // A write ends the default even when it equals the stored (0, 0); otherwise an anchor
    // deliberately put at the origin would be treated as unset.
    m_localAnchorADefault = false;
    if (m_localAnchorA == value)
        return;
    if (!acceptFinite("localAnchorA", float(value.x()))
        || !acceptFinite("localAnchorA", float(value.y())))
        return;
    m_localAnchorA = value;
    emit localAnchorAChanged();
}

void Box2DPrismaticJoint::setLocalAnchorB(const QPointF &value)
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

void Box2DPrismaticJoint::setLocalAxisA(const QPointF &value)
{
    if (m_localAxisA == value)
        return;
    if (!acceptFinite("localAxisA", float(value.x()))
        || !acceptFinite("localAxisA", float(value.y())))
        return;
    m_localAxisA = value;
    emit localAxisAChanged();
}

void Box2DPrismaticJoint::setReferenceAngle(float value)
{
    m_referenceAngleDefault = false;
    if (m_referenceAngle == value)
        return;
    if (!acceptFinite("referenceAngle", value))
        return;
    m_referenceAngle = value;
    emit referenceAngleChanged();
}

void Box2DPrismaticJoint::setEnableLimit(bool value)
{
    if (m_enableLimit == value)
        return;
    m_enableLimit = value;
    if (b2PrismaticJoint *j = libraryJoint()) {
        j->EnableLimit(value);
    }
    emit enableLimitChanged();
}

void Box2DPrismaticJoint::setLowerTranslation(float value)
{
    if (m_lowerTranslation == value)
        return;
    if (!acceptFinite("lowerTranslation", value))
        return;
    m_lowerTranslation = value;
    if (b2PrismaticJoint *j = libraryJoint()) {
        // Both ends are sent together, since limits() may swap them. With scale 10 and upper still
        // 0, lower = 50 gives {0, 5} and a warning; upper = 100 then gives {5, 10}.
        const Limits l = limits();
        j->SetLimits(l.lower, l.upper);
    }
    emit lowerTranslationChanged();
}

void Box2DPrismaticJoint::setUpperTranslation(float value)
{
    if (m_upperTranslation == value)
        return;
    if (!acceptFinite("upperTranslation", value))
        return;
    m_upperTranslation = value;
    if (b2PrismaticJoint *j = libraryJoint()) {
        const Limits l = limits();
        j->SetLimits(l.lower, l.upper);
    }
    emit upperTranslationChanged();
}

void Box2DPrismaticJoint::setEnableMotor(bool value)
{
    if (m_enableMotor == value)
        return;
    m_enableMotor = value;
    if (b2PrismaticJoint *j = libraryJoint()) {
        j->EnableMotor(value);
    }
    emit enableMotorChanged();
}

void Box2DPrismaticJoint::setMaxMotorForce(float value)
{
    if (m_maxMotorForce == value)
        return;
    if (!acceptNonNegative("maxMotorForce", value))
        return;
    m_maxMotorForce = value;
    if (b2PrismaticJoint *j = libraryJoint()) {
        // Force holds length once, so one division is enough: 50 at scale 10 becomes 5.
        j->SetMaxMotorForce(value / scale());
    }
    emit maxMotorForceChanged();
}

void Box2DPrismaticJoint::setMotorSpeed(float value)
{
    if (m_motorSpeed == value)
        return;
    if (!acceptFinite("motorSpeed", value))
        return;
    m_motorSpeed = value;
    if (b2PrismaticJoint *j = libraryJoint()) {
        j->SetMotorSpeed(value / scale());
    }
    emit motorSpeedChanged();
}

b2Joint *Box2DPrismaticJoint::createJoint()
{
    b2PrismaticJointDef def;
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    // anchorB takes A's finished anchor as input, so localAnchorA has to be filled in first.
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Coincident);
    // QML's y axis points down and the library's up, so y changes sign; only the direction counts,
    // so the length is normalised away: (3, 4) becomes (3, -4), then (0.6, -0.8).
    def.localAxisA = b2Vec2(float(m_localAxisA.x()), float(-m_localAxisA.y()));
    def.localAxisA.Normalize();
    def.referenceAngle = initialReferenceAngle(m_referenceAngle, m_referenceAngleDefault);
    def.enableLimit = m_enableLimit;
    const Limits l = limits();
    def.lowerTranslation = l.lower;
    def.upperTranslation = l.upper;
    def.enableMotor = m_enableMotor;
    def.maxMotorForce = m_maxMotorForce / scale();
    // A linear speed along the axis, in pixels per second.
    def.motorSpeed = m_motorSpeed / scale();
    // The qualified name is needed: the override without arguments hides the base overload that
    // takes a definition.
    return Box2DJoint::createJoint(def);
}

float Box2DPrismaticJoint::getJointTranslation() const
{
    // Without a library joint the answer is 0, the same as for a joint with no displacement along
    // its axis.
    return libraryJoint() ? libraryJoint()->GetJointTranslation() * scale() : 0.0f;
}

float Box2DPrismaticJoint::getJointSpeed() const
{
    return libraryJoint() ? libraryJoint()->GetJointSpeed() * scale() : 0.0f;
}

// The library needs lower <= upper; reversed limits are used the right way round.
Box2DPrismaticJoint::Limits Box2DPrismaticJoint::limits() const
{
    const float a = m_lowerTranslation / scale();
    const float b = m_upperTranslation / scale();
    if (a > b)
        qWarning("PrismaticJoint: lowerTranslation is above upperTranslation; using them swapped");
    return a <= b ? Limits {a, b} : Limits {b, a};
}
