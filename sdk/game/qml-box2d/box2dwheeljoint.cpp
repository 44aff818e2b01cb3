/*
 * Turns wheel settings made in QML into a Box2D wheel joint: body B slides on a sprung axis fixed
 * to body A and can be turned by a motor. Anchors and axis are only stored until createJoint,
 * while motor and spring settings also reach a joint that already exists. Both paths use the same
 * conversions, so a change to one has to be made in the other.
 */
#include "box2dwheeljoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DWheelJoint::Box2DWheelJoint(QObject *parent)
    : Box2DJoint(WheelJoint, parent)
{
}

void Box2DWheelJoint::setLocalAnchorA(const QPointF &value)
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

void Box2DWheelJoint::setLocalAnchorB(const QPointF &value)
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

void Box2DWheelJoint::setLocalAxisA(const QPointF &value)
{
    // The stored axis stays (0, 0) while unset, although createJoint then uses (1, 0). Only this
    // flag tells the cases apart.
    m_localAxisADefault = false;
    if (m_localAxisA == value)
        return;
    if (!acceptFinite("localAxisA", float(value.x()))
        || !acceptFinite("localAxisA", float(value.y())))
        return;
    m_localAxisA = value;
    emit localAxisAChanged();
}

void Box2DWheelJoint::setEnableMotor(bool value)
{
    if (m_enableMotor == value)
        return;
    m_enableMotor = value;
    if (b2WheelJoint *j = libraryJoint()) {
        j->EnableMotor(value);
    }
    emit enableMotorChanged();
}

void Box2DWheelJoint::setMaxMotorTorque(float value)
{
    if (m_maxMotorTorque == value)
        return;
    if (!acceptNonNegative("maxMotorTorque", value))
        return;
    m_maxMotorTorque = value;
    if (b2WheelJoint *j = libraryJoint()) {
        // Torque carries length squared: at a scale of 32, 1024 becomes 1.
        j->SetMaxMotorTorque(value / (scale() * scale()));
    }
    emit maxMotorTorqueChanged();
}

void Box2DWheelJoint::setMotorSpeed(float value)
{
    if (m_motorSpeed == value)
        return;
    if (!acceptFinite("motorSpeed", value))
        return;
    m_motorSpeed = value;
    if (b2WheelJoint *j = libraryJoint()) {
        // The conversion also flips the sign, since angles run the other way in the library.
        j->SetMotorSpeed(Box2DWorld::toRadians(value));
    }
    emit motorSpeedChanged();
}

void Box2DWheelJoint::setFrequencyHz(float value)
{
    if (m_frequencyHz == value)
        return;
    if (!acceptNonNegative("frequencyHz", value))
        return;
    m_frequencyHz = value;
    // The new value must be stored first, because updateSprings reads the members.
    updateSprings();
    emit frequencyHzChanged();
}

void Box2DWheelJoint::setDampingRatio(float value)
{
    if (m_dampingRatio == value)
        return;
    if (!acceptNonNegative("dampingRatio", value))
        return;
    m_dampingRatio = value;
    updateSprings();
    emit dampingRatioChanged();
}

b2Joint *Box2DWheelJoint::createJoint()
{
    b2WheelJointDef def;
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Coincident);
    // With no axis chosen the wheel travels along body A's x axis.
    if (m_localAxisADefault) {
        def.localAxisA = b2Vec2(1.0f, 0.0f);
    } else {
        // The y axis points down in items and up in the library. An axis of (3, 4) becomes (3,
        // -4), has length 5 and ends as (0.6, -0.8).
        b2Vec2 axis(float(m_localAxisA.x()), float(-m_localAxisA.y()));
        const float length = axis.Length();
        // The library joint uses the axis as given, so it is made a unit vector here. One too
        // short to divide by keeps its length.
        if (length >= b2_epsilon)
            axis *= 1.0f / length;
        def.localAxisA = axis;
    }
    def.enableMotor = m_enableMotor;
    def.maxMotorTorque = m_maxMotorTorque / (scale() * scale());
    def.motorSpeed = Box2DWorld::toRadians(m_motorSpeed);
    // The spring acts along the axis, hence the linear conversion where the weld joint uses the
    // angular one. Both library bodies must exist.
    Box2DCompat::linearSpring(def.stiffness, def.damping, m_frequencyHz, m_dampingRatio,
                              bodyA()->body(), bodyB()->body());
    return Box2DJoint::createJoint(def);
}

void Box2DWheelJoint::updateSprings()
{
    // Runs before each step too, so having no joint yet is an ordinary case.
    b2WheelJoint *j = libraryJoint();
    if (!j)
        return;
    float stiffness = 0.0f;
    float damping = 0.0f;
    // Worked out from the bodies the library joint holds, so a change of their mass is taken up at
    // the next step.
    Box2DCompat::linearSpring(stiffness, damping, m_frequencyHz, m_dampingRatio, j->GetBodyA(),
                              j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

float Box2DWheelJoint::getJointTranslation() const
{
    // Converted from metres to pixels; 0 while there is no joint.
    return libraryJoint() ? libraryJoint()->GetJointTranslation() * scale() : 0.0f;
}

float Box2DWheelJoint::getJointSpeed() const
{
    return libraryJoint() ? libraryJoint()->GetJointAngularSpeed() * scale() : 0.0f;
}
