/*
 * Turns hinge settings made in QML into a Box2D revolute joint. Anchors and the reference angle
 * are only stored and take effect in createJoint, while limits and motor settings are also passed
 * straight to a joint that already exists. Both paths must convert alike: angles go through
 * Box2DWorld::toRadians, which flips the sign, and torque is divided by the scale squared. Limits
 * have one shared helper, limits(), for this reason.
 */
#include "box2drevolutejoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DRevoluteJoint::Box2DRevoluteJoint(QObject *parent)
    : Box2DJoint(RevoluteJoint, parent)
{
}

void Box2DRevoluteJoint::setLocalAnchorA(const QPointF &value)
{
    // Cleared before the comparison, so that assigning (0, 0), the initial value, still counts as
    // an explicit anchor.
    m_localAnchorADefault = false;
    if (m_localAnchorA == value)
        return;
    if (!acceptFinite("localAnchorA", float(value.x()))
        || !acceptFinite("localAnchorA", float(value.y())))
        return;
    m_localAnchorA = value;
    emit localAnchorAChanged();
}

void Box2DRevoluteJoint::setLocalAnchorB(const QPointF &value)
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

void Box2DRevoluteJoint::setReferenceAngle(float value)
{
    // The same holds for an explicit angle of 0, which differs from leaving the angle to be
    // derived from the flag in initialReferenceAngle.
    m_referenceAngleDefault = false;
    if (m_referenceAngle == value)
        return;
    if (!acceptFinite("referenceAngle", value))
        return;
    m_referenceAngle = value;
    emit referenceAngleChanged();
}

void Box2DRevoluteJoint::setEnableLimit(bool value)
{
    if (m_enableLimit == value)
        return;
    m_enableLimit = value;
    // Without a library joint the stored flag is enough, as createJoint copies it into the
    // definition.
    if (b2RevoluteJoint *j = libraryJoint()) {
        j->EnableLimit(value);
    }
    emit enableLimitChanged();
}

void Box2DRevoluteJoint::setLowerAngle(float value)
{
    if (m_lowerAngle == value)
        return;
    if (!acceptFinite("lowerAngle", value))
        return;
    m_lowerAngle = value;
    if (b2RevoluteJoint *j = libraryJoint()) {
        // Both ends are sent again even though one changed, because the sign flip can make the
        // lower angle the library's upper limit.
        const Limits l = limits();
        j->SetLimits(l.lower, l.upper);
    }
    emit lowerAngleChanged();
}

void Box2DRevoluteJoint::setUpperAngle(float value)
{
    if (m_upperAngle == value)
        return;
    if (!acceptFinite("upperAngle", value))
        return;
    m_upperAngle = value;
    if (b2RevoluteJoint *j = libraryJoint()) {
        const Limits l = limits();
        j->SetLimits(l.lower, l.upper);
    }
    emit upperAngleChanged();
}

void Box2DRevoluteJoint::setEnableMotor(bool value)
{
    if (m_enableMotor == value)
        return;
    m_enableMotor = value;
    if (b2RevoluteJoint *j = libraryJoint()) {
        j->EnableMotor(value);
    }
    emit enableMotorChanged();
}

void Box2DRevoluteJoint::setMotorSpeed(float value)
{
    if (m_motorSpeed == value)
        return;
    if (!acceptFinite("motorSpeed", value))
        return;
    m_motorSpeed = value;
    if (b2RevoluteJoint *j = libraryJoint()) {
        // The stored speed stays in degrees with the item's sense of rotation; only the library
        // sees the negated radians.
        j->SetMotorSpeed(Box2DWorld::toRadians(value));
    }
    emit motorSpeedChanged();
}

void Box2DRevoluteJoint::setMaxMotorTorque(float value)
{
    if (m_maxMotorTorque == value)
        return;
    // The motor limit is a magnitude and its sign has no meaning; the direction comes from
    // motorSpeed.
    if (!acceptNonNegative("maxMotorTorque", value))
        return;
    m_maxMotorTorque = value;
    if (b2RevoluteJoint *j = libraryJoint()) {
        // Torque carries length squared, hence the scale twice: at a scale of 32, 2048 becomes 2.
        // createJoint must use the same division.
        j->SetMaxMotorTorque(value / (scale() * scale()));
    }
    emit maxMotorTorqueChanged();
}

b2Joint *Box2DRevoluteJoint::createJoint()
{
    b2RevoluteJointDef def;
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    // Takes the finished anchor of A as input, so the line above has to come first.
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Coincident);
    def.referenceAngle = initialReferenceAngle(m_referenceAngle, m_referenceAngleDefault);
    def.enableLimit = m_enableLimit;
    const Limits l = limits();
    def.lowerAngle = l.lower;
    def.upperAngle = l.upper;
    def.enableMotor = m_enableMotor;
    def.motorSpeed = Box2DWorld::toRadians(m_motorSpeed);
    def.maxMotorTorque = m_maxMotorTorque / (scale() * scale());
    return Box2DJoint::createJoint(def);
}

float Box2DRevoluteJoint::getJointAngle() const
{
    // Converted back to degrees in the item's sense of rotation; 0 while there is no joint.
    return libraryJoint() ? float(Box2DWorld::toDegrees(libraryJoint()->GetJointAngle())) : 0.0f;
}

float Box2DRevoluteJoint::getJointSpeed() const
{
    return libraryJoint() ? libraryJoint()->GetJointSpeed() : 0.0f;
}

// The angle conversion negates, so natural limits (lower below upper in degrees) come out
// reversed; the library needs lower <= upper.
Box2DRevoluteJoint::Limits Box2DRevoluteJoint::limits() const
{
    // Lower -45 and upper 90 degrees become about 0.785 and -1.571, so the pair is returned as
    // {-1.571, 0.785}. Limits given the wrong way round in degrees are put in order too.
    const float a = Box2DWorld::toRadians(m_lowerAngle);
    const float b = Box2DWorld::toRadians(m_upperAngle);
    return a <= b ? Limits {a, b} : Limits {b, a};
}
