/*
 * Solves a two-bone chain in closed form and hands each bone its world angle on request. Once
 * first, second and target are all set, the joint registers itself with the two turning bones and
 * listens for transform changes. A change marks the solution stale and asks both bones to update;
 * the next getAngle() call recomputes the two angles together and caches them.
 */
#include "ikjoint.h"

#include <QtCore/qmath.h>

#include <cmath>

namespace {
constexpr double radiansToDegrees = 57.29577951308232;
}

IKJoint::IKJoint(QObject *parent)
    : QObject(parent)
{
}

void IKJoint::setFirst(BoneTransform *first)
{
    if (m_first == first)
        return;
    m_first = first;
    takeControlOfBones();
    emit firstChanged(first);
}

void IKJoint::setSecond(BoneTransform *second)
{
    if (m_second == second)
        return;
    m_second = second;
    takeControlOfBones();
    emit secondChanged(second);
}

void IKJoint::setTarget(BoneTransform *target)
{
    if (m_target == target)
        return;
    m_target = target;
    takeControlOfBones();
    emit targetChanged(target);
}

void IKJoint::setBendPositive(bool bendPositive)
{
    if (m_bendPositive == bendPositive)
        return;
    m_bendPositive = bendPositive;
    emit bendPositiveChanged(bendPositive);
}

void IKJoint::setMix(double mix)
{
    if (qFuzzyCompare(m_mix, mix))
        return;
    m_mix = mix;
    emit mixChanged(mix);
}

void IKJoint::takeControlOfBones()
{
    // The three setters may run in any order; nothing is hooked up until the last one has supplied
    // its bone.
    if (!m_first || !m_second || !m_target)
        return;
    connect(m_first, &BoneTransform::transformChanged, this, &IKJoint::setUpdateTransforms);
    connect(m_target, &BoneTransform::transformChanged, this, &IKJoint::setUpdateTransforms);
    m_first->setJoint(this);
    m_second->setJoint(this);
    setUpdateTransforms();
}

void IKJoint::setUpdateTransforms()
{
    m_dirty = true;
    if (m_first)
        m_first->updateTransform();
    if (m_second)
        m_second->updateTransform();
}

double IKJoint::getAngle(BoneTransform *bone)
{
    if (m_dirty) {
        m_dirty = false; // before solving: the solution reads bones that may ask again
        solveAngles();
    }
    // The null test matters because a null bone would equal an unset or destroyed m_first.
    if (bone && bone == m_first)
        return m_firstAngle;
    if (bone && bone == m_second)
        return m_secondAngle;
    return 0;
}

void IKJoint::solveAngles()
{
    if (!m_first || !m_second || !m_target)
        return;
    double sx = 1, sy = 1;
    m_first->worldScale(&sx, &sy);
    const double l1 = std::hypot(m_second->x() * sx, m_second->y() * sy);
    const double l2 = m_second->worldLength();
    const QPointF delta = m_target->worldPosition() - m_first->worldPosition();
    const double dx = delta.x(), dy = delta.y();
    double a2 = 0, s = 0, k = l2;
    // Keeps the division below away from zero when a bone has almost no length; the chain then
    // stays straight, with a2 at 0.
    if (2 * l1 * l2 > 0.0001) {
        // Law of cosines: lengths 3 and 4 with the target 5 away give q = 0, a bend of 90 degrees.
        // At distance 10, q would be 3.125; the clamp to 1 straightens the chain towards the
        // target.
        const double q = qBound(-1.0, (dx * dx + dy * dy - l1 * l1 - l2 * l2) / (2 * l1 * l2), 1.0);
        a2 = std::acos(q);
        if (!m_bendPositive)
            a2 = -a2;
        s = std::sin(a2);
        k = q * l2;
    }
    // For that 3-4-5 case with the target at (5, 0) and a positive bend, s = 1 and k = 0 give
    // atan2(-20, 15), about -53 degrees; the second bone's world angle is then about 37.
    const double a1 = std::atan2(dy * (l1 + k) - s * l2 * dx, dx * (l1 + k) + dy * s * l2);
    m_firstAngle = a1 * radiansToDegrees;
    m_secondAngle = (a1 + a2) * radiansToDegrees;
}
