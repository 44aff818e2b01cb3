/*
 * Pulls a point of body B towards a target through a damped spring. Assigning body B starts the
 * chain: onBodyBChanged supplies an internal body A in B's world if none was given, and the base
 * class can then build the joint through createJoint. Later changes go to the live joint, with
 * frequency and damping ratio first turned into stiffness and damping for its two bodies.
 */
#include "box2dmousejoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DMouseJoint::Box2DMouseJoint(QObject *parent)
    : Box2DJoint(MouseJoint, parent)
{
    connect(this, &Box2DJoint::bodyBChanged, this, &Box2DMouseJoint::onBodyBChanged);
}

void Box2DMouseJoint::setTarget(const QPointF &value)
{
    if (m_target == value)
        return;
    if (!acceptFinite("target", float(value.x())) || !acceptFinite("target", float(value.y())))
        return;
    m_target = value;
    if (b2MouseJoint *j = libraryJoint()) {
        j->SetTarget(toMeters(value));
    }
    emit targetChanged();
}

void Box2DMouseJoint::setMaxForce(float value)
{
    if (m_maxForce == value)
        return;
    if (!acceptNonNegative("maxForce", value))
        return;
    m_maxForce = value;
    if (b2MouseJoint *j = libraryJoint()) {
        j->SetMaxForce(value / scale());
    }
    emit maxForceChanged();
}

void Box2DMouseJoint::setFrequencyHz(float value)
{
    if (m_frequencyHz == value)
        return;
    if (!acceptNonNegative("frequencyHz", value))
        return;
    m_frequencyHz = value;
    // The new value must be stored first, since updateSprings reads the fields; with no joint yet
    // it does nothing and createJoint converts later.
    updateSprings();
    emit frequencyHzChanged();
}

void Box2DMouseJoint::setDampingRatio(float value)
{
    if (m_dampingRatio == value)
        return;
    if (!acceptNonNegative("dampingRatio", value))
        return;
    m_dampingRatio = value;
    updateSprings();
    emit dampingRatioChanged();
}

b2Joint *Box2DMouseJoint::createJoint()
{
    b2MouseJointDef def;
    // The library takes the point of body B lying under this first target as the point to pull;
    // later SetTarget calls move only the goal.
    def.target = toMeters(m_target);
    def.maxForce = m_maxForce / scale();
    Box2DCompat::linearSpring(def.stiffness, def.damping, m_frequencyHz, m_dampingRatio,
                              bodyA()->body(), bodyB()->body());
    return Box2DJoint::createJoint(def);
}

void Box2DMouseJoint::updateSprings()
{
    b2MouseJoint *j = libraryJoint();
    if (!j)
        return;
    float stiffness = 0.0f;
    float damping = 0.0f;
    Box2DCompat::linearSpring(stiffness, damping, m_frequencyHz, m_dampingRatio, j->GetBodyA(),
                              j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

void Box2DMouseJoint::onBodyBChanged()
{
    Box2DBody *b = bodyB();
    if (!b)
        return;
    if (bodyA() && bodyA() != m_internalBody)
        return;
    if (!m_internalBody) {
        m_internalBody = new Box2DBody(this);
        // The world is set before completion, so the body already has it in componentComplete.
        m_internalBody->setWorld(b->world());
        m_internalBody->componentComplete();
    } else {
        m_internalBody->setWorld(b->world());
    }
    // With the internal body already in place only B has changed, so initialize is called
    // directly; the first time, or after A was cleared, setBodyA hands the body over.
    if (bodyA() == m_internalBody)
        initialize();
    else
        setBodyA(m_internalBody);
}
