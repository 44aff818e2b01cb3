/*
 * Holds two anchor points at a set distance, rigidly when the frequency is 0 and as a spring when
 * it is higher. The setters check and store values in pixels, hertz and ratios. Length, frequency
 * and damping are also passed to a joint that already exists, while the anchors are read when
 * createJoint() runs. Lengths are divided by the scale on their way to the library.
 */
#include "box2ddistancejoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DDistanceJoint::Box2DDistanceJoint(QObject *parent)
    : Box2DJoint(DistanceJoint, parent)
{
}

void Box2DDistanceJoint::setLocalAnchorA(const QPointF &value)
{
    // Cleared before the comparison, so that assigning the (0, 0) already stored still counts as a
    // chosen anchor.
    m_localAnchorADefault = false;
    if (m_localAnchorA == value)
        return;
    if (!acceptFinite("localAnchorA", float(value.x()))
        || !acceptFinite("localAnchorA", float(value.y())))
        return;
    m_localAnchorA = value;
    emit localAnchorAChanged();
}

void Box2DDistanceJoint::setLocalAnchorB(const QPointF &value)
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

void Box2DDistanceJoint::setLength(float value)
{
    // Also ahead of the comparison: assigning 1, the initial value, must switch off the measured
    // length in createJoint().
    m_lengthDefault = false;
    if (m_length == value)
        return;
    if (!acceptNonNegative("length", value))
        return;
    m_length = value;
    if (b2DistanceJoint *j = libraryJoint()) {
        Box2DCompat::setDistanceLimits(j, value / scale(), m_frequencyHz > 0.0f);
    }
    emit lengthChanged();
}

void Box2DDistanceJoint::setFrequencyHz(float value)
{
    if (m_frequencyHz == value)
        return;
    if (!acceptNonNegative("frequencyHz", value))
        return;
    m_frequencyHz = value;
    if (b2DistanceJoint *j = libraryJoint()) {
        // Passes the joint's own length back, already in meters, so a length measured at creation
        // survives the change between rigid and soft. The limits change when the frequency crosses
        // 0.
        Box2DCompat::setDistanceLimits(j, j->GetLength(), value > 0.0f);
        updateSprings();
    }
    emit frequencyHzChanged();
}

void Box2DDistanceJoint::setDampingRatio(float value)
{
    if (m_dampingRatio == value)
        return;
    if (!acceptNonNegative("dampingRatio", value))
        return;
    m_dampingRatio = value;
    updateSprings();
    emit dampingRatioChanged();
}

b2Joint *Box2DDistanceJoint::createJoint()
{
    b2DistanceJointDef def;
    def.localAnchorA = anchorA(m_localAnchorA, m_localAnchorADefault);
    // Needs anchor A in its final form, so A must be worked out first.
    def.localAnchorB = anchorB(def.localAnchorA, m_localAnchorB, m_localAnchorBDefault, Centre);
    float length = m_length / scale();
    // With no length assigned, the joint takes the distance between the anchors as the bodies
    // stand now, in meters. Anchors at (0, 0) and (3, 4) give 5, and the stored m_length is not
    // used.
    if (m_lengthDefault) {
        const b2Vec2 a = bodyA()->body()->GetWorldPoint(def.localAnchorA);
        const b2Vec2 b = bodyB()->body()->GetWorldPoint(def.localAnchorB);
        length = b2Distance(a, b);
    }
    Box2DCompat::setDistanceLimits(def, length, m_frequencyHz > 0.0f);
    Box2DCompat::linearSpring(def.stiffness, def.damping, m_frequencyHz, m_dampingRatio,
                              bodyA()->body(), bodyB()->body());
    return Box2DJoint::createJoint(def);
}

void Box2DDistanceJoint::updateSprings()
{
    b2DistanceJoint *j = libraryJoint();
    if (!j)
        return;
    float stiffness = 0.0f;
    float damping = 0.0f;
    // The result depends on the masses of both bodies as well as on frequency and ratio, so it
    // goes stale when a mass changes. A frequency of 0 gives zero stiffness and damping.
    Box2DCompat::linearSpring(stiffness, damping, m_frequencyHz, m_dampingRatio, j->GetBodyA(),
                              j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}
