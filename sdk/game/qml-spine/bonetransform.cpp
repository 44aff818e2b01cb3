/*
 * Computes a bone's matrix lazily from its own pose, its parent bone and an optional target bone
 * or IK joint. Setters store a value, mark the matrix dirty and emit transformChanged, which
 * dirties the bones that follow this one. The next matrix() call rebuilds, first pulling fresh
 * matrices from the parent and target. That recursion ends only because setParentBone and
 * setPointTo refuse links that would form a cycle.
 */
#include "bonetransform.h"

#include "ikjoint.h"

#include <QtCore/qmath.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>

#include <cmath>

namespace {
constexpr double radiansToDegrees = 57.29577951308232;

// qFuzzyCompare is relative and fails when one side is exactly zero, so values near zero need the
// second test: 0 and 1e-13 count as equal only through it.
bool same(double a, double b)
{
    return qFuzzyCompare(a, b) || (qFuzzyIsNull(a) && qFuzzyIsNull(b));
}
bool same(bool a, bool b)
{
    return a == b;
}
} // namespace

BoneTransform::BoneTransform(QObject *parent)
    : QQuickTransform(parent)
{
}

// Shared body of the value setters. The member is stored and the matrix marked dirty before either
// signal goes out, so a handler that reads matrix() already gets the new pose. An unchanged value
// emits nothing, which also stops binding loops from repeating.
template<typename T, typename Signal>
void BoneTransform::assign(T &member, T value, Signal signal)
{
    if (same(member, value))
        return;
    member = value;
    setTransformChanged();
    emit(this->*signal)(value);
}

void BoneTransform::setX(double x)
{
    assign(m_x, x, &BoneTransform::xChanged);
}
void BoneTransform::setY(double y)
{
    assign(m_y, y, &BoneTransform::yChanged);
}
void BoneTransform::setDx(double dx)
{
    assign(m_dx, dx, &BoneTransform::dxChanged);
}
void BoneTransform::setDy(double dy)
{
    assign(m_dy, dy, &BoneTransform::dyChanged);
}
void BoneTransform::setXScale(double s)
{
    assign(m_xScale, s, &BoneTransform::xScaleChanged);
}
void BoneTransform::setYScale(double s)
{
    assign(m_yScale, s, &BoneTransform::yScaleChanged);
}
void BoneTransform::setDxScale(double s)
{
    assign(m_dxScale, s, &BoneTransform::dxScaleChanged);
}
void BoneTransform::setDyScale(double s)
{
    assign(m_dyScale, s, &BoneTransform::dyScaleChanged);
}
void BoneTransform::setAngle(double a)
{
    assign(m_angle, a, &BoneTransform::angleChanged);
}
void BoneTransform::setDangle(double a)
{
    assign(m_dangle, a, &BoneTransform::dangleChanged);
}
void BoneTransform::setLength(double l)
{
    assign(m_length, l, &BoneTransform::lengthChanged);
}
void BoneTransform::setInheritScale(bool on)
{
    assign(m_inheritScale, on, &BoneTransform::inheritScaleChanged);
}
void BoneTransform::setInheritRotation(bool on)
{
    assign(m_inheritRotation, on, &BoneTransform::inheritRotationChanged);
}
void BoneTransform::setReverse(bool on)
{
    assign(m_reverse, on, &BoneTransform::reverseChanged);
}

// Moves the subscription from the old bone to the new one, so that a change in a followed bone
// dirties this one too. The member must still hold the old bone when disconnect runs, so it is
// assigned last. A null bone just ends the link.
void BoneTransform::followBone(QPointer<BoneTransform> &member, BoneTransform *bone)
{
    if (member)
        disconnect(member, &BoneTransform::transformChanged, this,
                   &BoneTransform::setTransformChanged);
    if (bone)
        connect(bone, &BoneTransform::transformChanged, this, &BoneTransform::setTransformChanged);
    member = bone;
    setTransformChanged();
}

bool BoneTransform::dependsOn(const BoneTransform *bone) const
{
    // The bones whose matrices this one's is computed from: its parent and the bone it points
    // at, and theirs in turn.
    QVector<const BoneTransform *> pending {this};
    // Two paths can lead to the same bone, for example when the parent and the target share an
    // ancestor; the set keeps each bone from being expanded twice.
    QSet<const BoneTransform *> seen;
    while (!pending.isEmpty()) {
        const BoneTransform *next = pending.takeLast();
        if (next == bone)
            return true;
        if (seen.contains(next))
            continue;
        seen.insert(next);
        if (next->m_parentBone)
            pending.append(next->m_parentBone);
        if (next->m_pointTo)
            pending.append(next->m_pointTo);
    }
    return false;
}

// Asks whether the candidate already depends on this bone. If B has A as its parent, making B the
// target of A is refused, since B reaches A. A bone linked to itself is refused as well, because
// the search starts with the bone it is called on. Null is accepted and clears the link.
bool BoneTransform::closesCycle(const char *property, const BoneTransform *bone) const
{
    if (!bone || !bone->dependsOn(this))
        return false;
    qWarning("BoneTransform: %s would make the bone depend on itself and is ignored", property);
    return true;
}

void BoneTransform::setParentBone(BoneTransform *parentBone)
{
    if (m_parentBone == parentBone || closesCycle("parentBone", parentBone))
        return;
    followBone(m_parentBone, parentBone);
    emit parentBoneChanged(parentBone);
}

void BoneTransform::setPointTo(BoneTransform *pointTo)
{
    if (m_pointTo == pointTo || closesCycle("pointTo", pointTo))
        return;
    followBone(m_pointTo, pointTo);
    emit pointToChanged(pointTo);
}

void BoneTransform::setJoint(IKJoint *joint)
{
    if (m_joint == joint)
        return;
    m_joint = joint;
    setTransformChanged();
    emit jointChanged(joint);
}

IKJoint *BoneTransform::joint() const
{
    return m_joint;
}

// Returns the animated offsets to neutral, 0 for sums and 1 for factors, leaving the setup pose as
// it is. Going through the setters means only values that really change emit signals.
void BoneTransform::reset()
{
    setDx(0);
    setDy(0);
    setDangle(0);
    setDxScale(1);
    setDyScale(1);
}

// Asks the scene for an update once per dirty period; further changes before the next rebuild need
// no new request. The flag is cleared in updateMatrix.
void BoneTransform::updateTransform()
{
    if (m_dirty)
        return;
    m_dirty = true;
    update();
}

void BoneTransform::setTransformChanged()
{
    updateTransform();
    emit transformChanged();
}

QMatrix4x4 BoneTransform::matrix()
{
    if (m_dirty)
        updateMatrix();
    return m_matrix;
}

// The override must be const, yet matrix() may rebuild the cache, hence the cast.
void BoneTransform::applyTo(QMatrix4x4 *matrix) const
{
    *matrix *= const_cast<BoneTransform *>(this)->matrix();
}

// Uses only the parent's matrix, so updateMatrix can call it while this bone's own matrix is still
// being built.
QPointF BoneTransform::origin()
{
    const QPointF local(m_x + m_dx, m_y + m_dy);
    return m_parentBone ? m_parentBone->matrix().map(local) : local;
}

QPointF BoneTransform::worldPosition()
{
    return origin();
}

double BoneTransform::worldRotation()
{
    double rotation = 0;
    worldRotation(&rotation);
    return rotation;
}

// A target angle is the one stored by the last updateMatrix, so it is current only once the matrix
// has been rebuilt. Target and joint angles are taken as they are, without adding the parent's;
// otherwise angles add up along the chain, so 30 under a parent at 45 gives 75.
void BoneTransform::worldRotation(double *rotation)
{
    if (m_inheritRotation && m_parentBone) {
        if (m_pointTo)
            *rotation = m_lastPointToAngle;
        else if (m_joint)
            *rotation = m_joint->getAngle(this);
        else
            *rotation = m_parentBone->worldRotation() + m_angle + m_dangle;
        return;
    }
    *rotation = m_angle + m_dangle;
}

void BoneTransform::worldScale(double *sx, double *sy)
{
    *sx = m_xScale * m_dxScale;
    *sy = m_yScale * m_dyScale;
    if (m_inheritScale && m_parentBone) {
        double px = 1, py = 1;
        m_parentBone->worldScale(&px, &py);
        *sx *= px;
        *sy *= py;
    }
}

// Only the x scale counts: length 100 at a world x scale of 1.5 gives 150.
double BoneTransform::worldLength()
{
    double sx = 1, sy = 1;
    worldScale(&sx, &sy);
    return m_length * sx;
}

void BoneTransform::updateMatrix()
{
    double a = m_angle + m_dangle;
    if (m_pointTo) {
        const QPointF o = origin();
        const QMatrix4x4 target = m_pointTo->matrix();
        // Column 3 of the target matrix holds its translation. From an origin of (10, 10) to a
        // target at (10, 60), atan2(50, 0) gives 90 degrees, measured in world space rather than
        // relative to the parent.
        a = std::atan2(double(target(1, 3)) - o.y(), double(target(0, 3)) - o.x())
                * radiansToDegrees;
        m_lastPointToAngle = a;
    } else if (m_joint) {
        a = m_joint->getAngle(this);
    }
    const double x = m_x + m_dx, y = m_y + m_dy;
    const double sx = m_xScale * m_dxScale, sy = m_yScale * m_dyScale;
    QMatrix4x4 local;
    if (!m_reverse) {
        local.translate(float(x), float(y));
        local.rotate(float(a), 0, 0, 1);
        local.scale(float(sx), float(sy));
    } else {
        // The inverse of the forward branch: reciprocal and negated steps in the opposite order.
        // Both scales must be nonzero here.
        local.scale(float(1 / sx), float(1 / sy));
        local.rotate(float(-a), 0, 0, 1);
        local.translate(float(-x), float(-y));
    }
    // Fetching the parent's matrix first also refreshes its stored target angle, which the
    // worldRotation call below may read.
    m_matrix = m_parentBone ? m_parentBone->matrix() * local : local;
    if (m_parentBone) {
        // Divides the parent's scale back out: parent 2 and own 3 multiply to 6, and 6 / 2 leaves
        // 3.
        if (!m_inheritScale) {
            double px = 1, py = 1;
            m_parentBone->worldScale(&px, &py);
            m_matrix.scale(float(1 / px), float(1 / py));
        }
        // Target and joint angles are already absolute, so the parent's rotation is taken out
        // again for them too: with the parent at 30 and a target angle of 90, 30 + 90 - 30 leaves
        // 90.
        if (!m_inheritRotation || m_pointTo || m_joint)
            m_matrix.rotate(float(-m_parentBone->worldRotation()), 0, 0, 1);
    }
    m_dirty = false;
}
