/*
 * Drives body B towards a chosen position and angle relative to body A, with limited force and
 * torque. Setters check a value, store it in QML units, pass it converted to a live library joint
 * and then signal; before the joint exists the stored value simply waits. createJoint reads the
 * stored values when the base class builds the joint, and needs both library bodies by then.
 */
#include "box2dmotorjoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DMotorJoint::Box2DMotorJoint(QObject *parent)
    : Box2DJoint(MotorJoint, parent)
{
}

void Box2DMotorJoint::setLinearOffset(const QPointF &value)
{
    // Cleared before the equality test, so writing (0, 0) over the initial (0, 0) still counts as
    // a chosen offset in createJoint.
    m_linearOffsetDefault = false;
    if (m_linearOffset == value)
        return;
    if (!acceptFinite("linearOffset", float(value.x()))
        || !acceptFinite("linearOffset", float(value.y())))
        return;
    m_linearOffset = value;
    if (b2MotorJoint *j = libraryJoint()) {
        j->SetLinearOffset(toMeters(value));
    }
    emit linearOffsetChanged();
}

void Box2DMotorJoint::setAngularOffset(float value)
{
    m_angularOffsetDefault = false;
    if (m_angularOffset == value)
        return;
    if (!acceptFinite("angularOffset", value))
        return;
    m_angularOffset = value;
    if (b2MotorJoint *j = libraryJoint()) {
        j->SetAngularOffset(Box2DWorld::toRadians(value));
    }
    emit angularOffsetChanged();
}

void Box2DMotorJoint::setMaxForce(float value)
{
    if (m_maxForce == value)
        return;
    if (!acceptNonNegative("maxForce", value))
        return;
    m_maxForce = value;
    if (b2MotorJoint *j = libraryJoint()) {
        j->SetMaxForce(value / scale());
    }
    emit maxForceChanged();
}

void Box2DMotorJoint::setMaxTorque(float value)
{
    if (m_maxTorque == value)
        return;
    if (!acceptNonNegative("maxTorque", value))
        return;
    m_maxTorque = value;
    if (b2MotorJoint *j = libraryJoint()) {
        // Torque holds length squared, so the scale divides twice: at scale 32, 1024 becomes 1.
        j->SetMaxTorque(value / (scale() * scale()));
    }
    emit maxTorqueChanged();
}

void Box2DMotorJoint::setCorrectionFactor(float value)
{
    if (m_correctionFactor == value)
        return;
    // Written as a negated range so that NaN, for which comparisons are false, is refused too.
    if (!(value >= 0.0f && value <= 1.0f)) {
        qWarning() << "MotorJoint: Invalid correctionFactor:" << value;
        return;
    }
    m_correctionFactor = value;
    if (b2MotorJoint *j = libraryJoint()) {
        j->SetCorrectionFactor(value);
    }
    emit correctionFactorChanged();
}

b2Joint *Box2DMotorJoint::createJoint()
{
    b2MotorJointDef def;
    b2Body *a = bodyA()->body();
    b2Body *b = bodyB()->body();
    // With no chosen offset the joint holds the pose found now: A at (1, 0) unrotated and B at (3,
    // 1) give (2, 1) in A's frame.
    def.linearOffset
            = m_linearOffsetDefault ? a->GetLocalPoint(b->GetPosition()) : toMeters(m_linearOffset);
    def.angularOffset = m_angularOffsetDefault ? b->GetAngle() - a->GetAngle()
                                               : Box2DWorld::toRadians(m_angularOffset);
    def.maxForce = m_maxForce / scale();
    def.maxTorque = m_maxTorque / (scale() * scale());
    def.correctionFactor = m_correctionFactor;
    return Box2DJoint::createJoint(def);
}
