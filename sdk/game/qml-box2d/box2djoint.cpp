/*
 * Ties a QML joint to its library joint. A change of body or the creation of one leads to
 * initialize, which waits until the component is complete and the world unlocked, drops the old
 * joint and calls the subclass's createJoint. That fills a definition and passes it to
 * createJoint(def), which adds the bodies and the user data. Teardown goes through
 * destroyLibraryJoint, which notifies dependents first. The other helpers check values and convert
 * between pixels with y down and metres with y up.
 */
#include "box2djoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qset.h>

#include <algorithm>

namespace {
// Every joint object. Kept for the whole run: joints may outlive the statics of the program.
QSet<Box2DJoint *> &allJoints()
{
    static auto *joints = new QSet<Box2DJoint *>;
    return *joints;
}

// Numbers the joints in order of construction, since the set iterates in no useful order.
quint64 s_jointsMade = 0;
} // namespace

Box2DJoint::Box2DJoint(JointType type, QObject *parent)
    : QObject(parent)
    , m_jointType(type)
    , m_serial(++s_jointsMade)
{
    allJoints().insert(this);
}

Box2DJoint::~Box2DJoint()
{
    allJoints().remove(this);
    destroyLibraryJoint();
}

QVector<QPointer<Box2DJoint>> Box2DJoint::releaseJointsOf(const QVector<Box2DBody *> &bodies)
{
    QVector<Box2DJoint *> found;
    for (Box2DJoint *joint : qAsConst(allJoints())) {
        if (bodies.contains(joint->m_bodyA) || bodies.contains(joint->m_bodyB))
            found.append(joint);
    }
    std::sort(found.begin(), found.end(), [](const Box2DJoint *a, const Box2DJoint *b) {
        const bool aGear = a->m_jointType == GearJoint;
        const bool bGear = b->m_jointType == GearJoint;
        // Puts gears last and sorts the rest by age: a gear with serial 1 and joints 2 and 3 come
        // out as 2, 3, 1. Each gear thus follows the joints it may refer to in the returned list.
        // In the library it still goes first, because destroyLibraryJoint notifies dependents.
        return aGear != bGear ? bGear : a->m_serial < b->m_serial;
    });
    QVector<QPointer<Box2DJoint>> released;
    for (Box2DJoint *joint : qAsConst(found)) {
        joint->destroyLibraryJoint();
        released.append(joint);
    }
    return released;
}

const char *Box2DJoint::typeName() const
{
    return QMetaEnum::fromType<JointType>().valueToKey(m_jointType);
}

void Box2DJoint::componentComplete()
{
    m_componentComplete = true;
    if (m_initializePending)
        initialize();
}

void Box2DJoint::setCollideConnected(bool collideConnected)
{
    if (m_collideConnected == collideConnected)
        return;
    m_collideConnected = collideConnected;
    emit collideConnectedChanged();
}

void Box2DJoint::setBodyA(Box2DBody *body)
{
    if (m_bodyA == body)
        return;
    if (m_bodyA)
        disconnect(m_bodyA, &Box2DBody::bodyCreated, this, &Box2DJoint::bodyACreated);
    m_bodyA = body;
    // Without a body initialize just removes the existing joint; a body not yet in the library is
    // waited for instead.
    if (!body || body->body())
        initialize();
    else
        connect(body, &Box2DBody::bodyCreated, this, &Box2DJoint::bodyACreated);
    emit bodyAChanged();
}

void Box2DJoint::setBodyB(Box2DBody *body)
{
    if (m_bodyB == body)
        return;
    if (m_bodyB)
        disconnect(m_bodyB, &Box2DBody::bodyCreated, this, &Box2DJoint::bodyBCreated);
    m_bodyB = body;
    if (!body || body->body())
        initialize();
    else
        connect(body, &Box2DBody::bodyCreated, this, &Box2DJoint::bodyBCreated);
    emit bodyBChanged();
}

void Box2DJoint::bodyACreated()
{
    if (m_bodyA)
        disconnect(m_bodyA, &Box2DBody::bodyCreated, this, &Box2DJoint::bodyACreated);
    initialize();
}

void Box2DJoint::bodyBCreated()
{
    if (m_bodyB)
        disconnect(m_bodyB, &Box2DBody::bodyCreated, this, &Box2DJoint::bodyBCreated);
    initialize();
}

void Box2DJoint::initialize()
{
    // QML assigns properties one by one; building earlier would use values that are only half set.
    if (!m_componentComplete) {
        m_initializePending = true;
        return;
    }
    m_initializePending = false;
    Box2DWorld *lockedWorld = nullptr;
    // The joint's present world comes first, since the old joint has to be destroyed there; body
    // A's world matters when there is no joint yet.
    if (m_world && m_world->isLocked())
        lockedWorld = m_world;
    else if (m_bodyA && m_bodyA->world() && m_bodyA->world()->isLocked())
        lockedWorld = m_bodyA->world();
    if (lockedWorld) {
        // The whole method runs again later, because bodies and worlds may have changed by then.
        lockedWorld->runUnlocked(this, [this] { initialize(); });
        return;
    }
    // Done ahead of the checks, so that a joint whose bodies no longer fit does not keep its old
    // library joint.
    destroyLibraryJoint();
    if (!m_bodyA || !m_bodyB || !m_bodyA->body() || !m_bodyB->body())
        return;
    if (m_bodyA->world() != m_bodyB->world()) {
        qWarning("Joint: bodyA and bodyB are not from the same world");
        return;
    }
    if (m_bodyA == m_bodyB) {
        qWarning("Joint: bodyA and bodyB cannot be the same body");
        return;
    }
    // Must precede createJoint, which creates the joint in m_world and takes the scale from it.
    m_world = m_bodyA->world();
    if (createJoint())
        emit created();
}

b2Joint *Box2DJoint::createJoint(b2JointDef &def)
{
    Box2DCompat::setUserData(def.userData, this);
    def.bodyA = m_bodyA->body();
    def.bodyB = m_bodyB->body();
    def.collideConnected = m_collideConnected;
    m_joint = m_world->world().CreateJoint(&def);
    return m_joint;
}

void Box2DJoint::nullifyJoint()
{
    m_joint = nullptr;
    m_world = nullptr;
}

void Box2DJoint::addDependent(Box2DJoint *joint)
{
    if (!m_dependents.contains(joint))
        m_dependents.append(joint);
}

void Box2DJoint::destroyLibraryJoint()
{
    // Gears go before the joints they refer to.
    const QVector<QPointer<Box2DJoint>> dependents = m_dependents;
    // Emptied before the calls, while the loop walks a copy, so a dependent that registers again
    // does not disturb the loop.
    m_dependents.clear();
    for (const QPointer<Box2DJoint> &dependent : dependents) {
        if (dependent)
            dependent->dependencyGone(this);
    }
    if (!m_joint)
        return;
    // Kept in locals because nullifyJoint clears both members.
    b2Joint *joint = m_joint;
    Box2DWorld *world = m_world;
    nullifyJoint();
    if (!world)
        return;
    Box2DCompat::setUserData(joint->GetUserData(), nullptr);
    // Captures the world and the joint but not this object, as the destructor also ends up here
    // and the call may run after it.
    world->runUnlocked(world, [world, joint] { world->world().DestroyJoint(joint); });
}

float Box2DJoint::scale() const
{
    if (m_world)
        return m_world->pixelsPerMeter();
    if (m_bodyA)
        return m_bodyA->scale();
    return Box2DWorld::defaultWorld()->pixelsPerMeter();
}

b2Vec2 Box2DJoint::toMeters(const QPointF &p) const
{
    const float s = scale();
    return b2Vec2(float(p.x()) / s, float(-p.y()) / s);
}

b2Vec2 Box2DJoint::anchorA(const QPointF &value, bool isDefault) const
{
    // The default is the centre of mass, already in metres. Both bodies must have library bodies
    // here, which initialize ensures.
    return isDefault ? m_bodyA->body()->GetLocalCenter() : toMeters(value);
}

b2Vec2 Box2DJoint::anchorB(const b2Vec2 &localAnchorA, const QPointF &value, bool isDefault,
                           AnchorKind kind) const
{
    if (!isDefault)
        return toMeters(value);
    if (kind == Centre)
        return m_bodyB->body()->GetLocalCenter();
    // Takes A's anchor to the world and from there into B's frame. With unrotated bodies at (1, 0)
    // and (4, 0), anchor (1, 0) on A is (2, 0) in the world and (-2, 0) on B.
    return m_bodyB->body()->GetLocalPoint(m_bodyA->body()->GetWorldPoint(localAnchorA));
}

float Box2DJoint::initialReferenceAngle(float degrees, bool isDefault) const
{
    // Takes the bodies' current relative angle as the rest position: 0.5 and 0.75 radians give
    // 0.25.
    if (isDefault)
        return m_bodyB->body()->GetAngle() - m_bodyA->body()->GetAngle();
    return Box2DWorld::toRadians(degrees);
}

bool Box2DJoint::acceptFinite(const char *name, float value) const
{
    if (std::isfinite(value))
        return true;
    qWarning().nospace().noquote() << typeName() << ": Invalid " << name << ": " << value;
    return false;
}

bool Box2DJoint::acceptNonNegative(const char *name, float value) const
{
    if (std::isfinite(value) && value >= 0.0f)
        return true;
    qWarning().nospace().noquote() << typeName() << ": Invalid " << name << ": " << value;
    return false;
}

QPointF Box2DJoint::getReactionForce(float inv_dt) const
{
    if (!m_joint)
        return QPointF();
    const b2Vec2 f = m_joint->GetReactionForce(inv_dt);
    const float s = scale();
    // The reverse of toMeters: at 32 pixels per metre (2, 3) becomes (64, -96).
    return QPointF(f.x * s, -f.y * s);
}

float Box2DJoint::getReactionTorque(float inv_dt) const
{
    if (!m_joint)
        return 0.0f;
    const float s = scale();
    // Two factors of scale, as torque is force times length. Flipping the y axis reverses the
    // sense of rotation, hence the sign.
    return -m_joint->GetReactionTorque(inv_dt) * s * s;
}
