/*
 * Carries a target item's pixel position and rotation into a library body, and the body's motion
 * back to the item. Setters of physical properties write m_bodyDef first and then the live body if
 * there is one, so settings made before the body exists, or before a change of world, reach the
 * next CreateBody(). createBody() waits for a completed component and an unlocked world. After
 * that updateTransform() moves the body to the item and synchronize() moves the item to the body.
 * Both leave the transform in m_bodyDef, which markTransformDirty() compares the item with.
 */
#include "box2dbody.h"

#include "box2dcompat_p.h"
#include "box2dfixture.h"
#include "box2djoint.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>
#include <QtCore/qset.h>
#include <QtCore/qvarlengtharray.h>
#include <QtQuick/qquickitem.h>

#include <algorithm>
#include <cmath>

namespace {
// Pixels per metre while the body has no world to ask.
const float DefaultScale = 32.0f;

// Zero passes. A negative number, an infinity or NaN is refused with a warning, and the calling
// setter then leaves its value unchanged.
bool finiteNonNegative(const char *what, float value)
{
    if (std::isfinite(value) && value >= 0.0f)
        return true;
    qWarning().nospace() << "Body: Invalid " << what << ": " << value;
    return false;
}

// The bodies that go with the default world. Kept for the whole run: bodies may outlive the
// statics of the program.
QSet<Box2DBody *> &defaultWorldBodies()
{
    static auto *bodies = new QSet<Box2DBody *>;
    return *bodies;
}

// Incremented before use, so the first body gets serial 1. The set above has no order of its own;
// the serials supply one.
quint64 s_bodiesMade = 0;
} // namespace

Box2DBody::Box2DBody(QObject *parent)
    : QObject(parent)
    , m_serial(++s_bodiesMade)
{
    // Set before any CreateBody(), which copies it, so that a library body leads back to this
    // object.
    Box2DCompat::setUserData(m_bodyDef.userData, this);
    defaultWorldBodies().insert(this);
    // This is not setWorld(), which would take the body out of the default set. No library body is
    // made here, because m_componentComplete is still false.
    changeWorld(Box2DWorld::defaultWorld());
}

Box2DBody::~Box2DBody()
{
    // Leaves the set first, so that code run while the joints are deleted cannot reach a dying
    // body through it.
    defaultWorldBodies().remove(this);
    destroyBody();
}

float Box2DBody::scale() const
{
    return m_world ? m_world->pixelsPerMeter() : DefaultScale;
}

bool Box2DBody::isLocked() const
{
    return m_world && m_world->isLocked();
}

// Only drops the pointer and tells the fixtures that are still alive; nothing is destroyed in the
// library. That is why destroyBody() copies the pointer before calling this.
void Box2DBody::nullifyBody()
{
    m_body = nullptr;
    for (const QPointer<Box2DFixture> &fixture : m_fixtures) {
        if (fixture)
            fixture->nullifyFixture();
    }
}

void Box2DBody::destroyBody()
{
    if (!m_body || !m_world)
        return;
    // Joint objects go first; each destroys its own library joint.
    QVarLengthArray<QPointer<Box2DJoint>, 8> joints;
    // The joints are collected before any is deleted, because destroying a joint unlinks its edge
    // from the list being walked. The guarded pointers cover a joint that goes away while another
    // is deleted; deleting null does nothing.
    for (b2JointEdge *edge = m_body->GetJointList(); edge; edge = edge->next) {
        if (auto *joint = Box2DCompat::userData<Box2DJoint>(edge->joint->GetUserData()))
            joints.append(joint);
    }
    for (const QPointer<Box2DJoint> &joint : joints)
        delete joint.data();

    b2Body *body = m_body;
    if (!m_body) // a joint's destruction may have taken the body along
        return;
    nullifyBody();
    // The destruction below may run later, so the links back from the library are cut now. Whoever
    // reads the user data in between finds null instead of an object that may be gone.
    Box2DCompat::setUserData(body->GetUserData(), nullptr);
    for (b2Fixture *f = body->GetFixtureList(); f; f = f->GetNext())
        Box2DCompat::setUserData(f->GetUserData(), nullptr);
    Box2DWorld *world = m_world;
    // The world is the context, and only the world and the library pointer are captured, because
    // this object may be deleted before the call runs.
    world->runUnlocked(world, [world, body] { world->world().DestroyBody(body); });
}

void Box2DBody::componentComplete()
{
    // This comes before m_componentComplete is set, so the createBody() inside changeWorld() only
    // notes the request and the body is made once, below.
    if (m_world == Box2DWorld::emptyWorld())
        changeWorld(Box2DWorld::defaultWorld());
    m_componentComplete = true;
    if (m_createPending)
        createBody();
}

// Makes the library body or puts it off. Before completion the pending flag waits for
// componentComplete(); in a locked world a queued call tries again. Without a world nothing is
// noted, as changeWorld() calls here when one is given.
void Box2DBody::createBody()
{
    if (!m_world)
        return;
    if (!m_componentComplete) {
        m_createPending = true;
        return;
    }
    if (m_world->isLocked()) {
        m_createPending = true;
        QPointer<Box2DWorld> world = m_world;
        m_world->runUnlocked(this, [this, world] {
            // The world may have changed or the body may have been made by the time this runs.
            // With several calls queued, the first that succeeds clears the flag and the others do
            // nothing.
            if (m_world == world && !m_body && m_createPending)
                createBody();
        });
        return;
    }
    if (m_body)
        return;
    // A parent that is not an item leaves the target null, and the body is then made at the
    // transform already in m_bodyDef.
    if (!m_target)
        m_target = qobject_cast<QQuickItem *>(parent());
    if (m_target) {
        const float angle = Box2DWorld::toRadians(m_target->rotation());
        const b2Vec2 position = m_world->toMeters(itemPosition());
        // Both values must be finite to be taken. Otherwise the body is still made, at the last
        // good transform.
        if (std::isfinite(angle) && Box2DCompat::isFinite(position)) {
            m_bodyDef.angle = angle;
            m_bodyDef.position = position;
        } else {
            qWarning() << "Body: the target item has an invalid position or rotation";
        }
    }
    m_body = m_world->world().CreateBody(&m_bodyDef);
    m_createPending = false;
    m_transformDirty = false;
    // Fixtures gathered while there was no body are attached here.
    for (const QPointer<Box2DFixture> &fixture : m_fixtures) {
        if (fixture)
            fixture->initialize(this);
    }
    // Follows the fixtures, since attaching them changes the body's mass.
    Box2DCompat::keepDynamicMass(m_body);
    emit bodyCreated();
}

void Box2DBody::setWorld(Box2DWorld *world)
{
    // A world given to the body is kept: the body no longer goes with the default world.
    defaultWorldBodies().remove(this);
    changeWorld(world);
}

// A library body cannot move between worlds, so it is destroyed and made anew from m_bodyDef, with
// its place read from the target again. destroyBody() also deletes the joints attached to it.
void Box2DBody::changeWorld(Box2DWorld *world)
{
    if (m_world == world)
        return;
    if (m_world)
        disconnect(m_world, &Box2DWorld::pixelsPerMeterChanged, this,
                   &Box2DBody::onWorldPixelsPerMeterChanged);
    if (world)
        connect(world, &Box2DWorld::pixelsPerMeterChanged, this,
                &Box2DBody::onWorldPixelsPerMeterChanged);
    // Must run while m_world still names the old world, which has to destroy the body.
    destroyBody();
    m_world = world;
    emit worldChanged();
    createBody();
}

void Box2DBody::rejoinDefaultWorld()
{
    Box2DWorld *world = Box2DWorld::defaultWorld();
    // Collected first, because changeWorld() emits signals whose handlers may alter the set.
    QVector<Box2DBody *> moving;
    for (Box2DBody *body : qAsConst(defaultWorldBodies())) {
        if (body->m_componentComplete && body->m_world != world)
            moving.append(body);
    }
    if (moving.isEmpty())
        return;
    std::sort(moving.begin(), moving.end(),
              [](const Box2DBody *a, const Box2DBody *b) { return a->m_serial < b->m_serial; });
    // The joints let go of their library joints first, so that moving a body keeps them.
    const QVector<QPointer<Box2DJoint>> joints = Box2DJoint::releaseJointsOf(moving);
    for (Box2DBody *body : qAsConst(moving))
        body->changeWorld(world);
    // Waits until the bodies have moved, as the library needs both bodies of a joint in the same
    // world. A joint deleted meanwhile is skipped.
    for (const QPointer<Box2DJoint> &joint : joints) {
        if (joint)
            joint->rebuild();
    }
}

void Box2DBody::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    // Drops every connection from the old item to this body, so its later moves no longer mark the
    // transform.
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    // Raised without comparing positions: the body has to go to the new item, not the item to the
    // body.
    m_transformDirty = target != nullptr;
    if (target) {
        connect(target, &QQuickItem::xChanged, this, &Box2DBody::markTransformDirty);
        connect(target, &QQuickItem::yChanged, this, &Box2DBody::markTransformDirty);
        connect(target, &QQuickItem::rotationChanged, this, &Box2DBody::markTransformDirty);
    }
    emit targetChanged();
}

void Box2DBody::setLinearDamping(float damping)
{
    // NaN equals nothing, so it gets past the first test and is stopped by the second, before it
    // reaches the library.
    if (m_bodyDef.linearDamping == damping || !finiteNonNegative("linearDamping", damping))
        return;
    m_bodyDef.linearDamping = damping;
    if (m_body)
        m_body->SetLinearDamping(damping);
    emit linearDampingChanged();
}

void Box2DBody::setAngularDamping(float damping)
{
    if (m_bodyDef.angularDamping == damping || !finiteNonNegative("angularDamping", damping))
        return;
    m_bodyDef.angularDamping = damping;
    if (m_body)
        m_body->SetAngularDamping(damping);
    emit angularDampingChanged();
}

void Box2DBody::setBodyType(BodyType type)
{
    if (bodyType() == type)
        return;
    if (type < Static || type > Dynamic) {
        qWarning() << "Body: Invalid bodyType:" << int(type);
        return;
    }
    // Stored at once, so bodyType() gives the new type even while the library's change has to
    // wait.
    m_bodyDef.type = b2BodyType(type);
    if (m_body && m_world) {
        b2Body *body = m_body;
        m_world->runUnlocked(this, [this, body] {
            // The body may have been replaced while the call waited. The type is read from
            // m_bodyDef when the call runs, so after several changes the last one counts.
            if (m_body != body)
                return;
            body->SetType(m_bodyDef.type);
            // SetType() computes the mass afresh, so the adjustment made in createBody() is
            // repeated.
            Box2DCompat::keepDynamicMass(body);
        });
    }
    emit bodyTypeChanged();
}

void Box2DBody::setBullet(bool bullet)
{
    if (m_bodyDef.bullet == bullet)
        return;
    m_bodyDef.bullet = bullet;
    if (m_body)
        m_body->SetBullet(bullet);
    emit bulletChanged();
}

void Box2DBody::setSleepingAllowed(bool allowed)
{
    if (m_bodyDef.allowSleep == allowed)
        return;
    m_bodyDef.allowSleep = allowed;
    if (m_body)
        m_body->SetSleepingAllowed(allowed);
    emit sleepingAllowedChanged();
}

void Box2DBody::setFixedRotation(bool fixed)
{
    if (m_bodyDef.fixedRotation == fixed)
        return;
    m_bodyDef.fixedRotation = fixed;
    if (m_body) {
        m_body->SetFixedRotation(fixed);
        // SetFixedRotation() also recomputes the mass, hence the same step as after a change of
        // type.
        Box2DCompat::keepDynamicMass(m_body);
    }
    emit fixedRotationChanged();
}

void Box2DBody::setActive(bool active)
{
    if (m_bodyDef.enabled == active)
        return;
    Box2DCompat::setActive(m_bodyDef, active);
    if (m_body && m_world) {
        b2Body *body = m_body;
        // Switching a body on or off adds or removes its collision proxies, which the library does
        // not allow during a step. The state is read when the call runs, so the last one set wins.
        m_world->runUnlocked(this, [this, body] {
            if (m_body == body)
                Box2DCompat::setActive(body, m_bodyDef.enabled);
        });
    }
}

bool Box2DBody::isAwake() const
{
    // The library puts bodies to sleep by itself, so the live body is asked; the definition
    // answers only while there is none.
    return m_body ? m_body->IsAwake() : m_bodyDef.awake;
}

void Box2DBody::setAwake(bool awake)
{
    m_bodyDef.awake = awake;
    if (m_body)
        m_body->SetAwake(awake);
}

QPointF Box2DBody::linearVelocity() const
{
    const b2Vec2 v = m_body ? m_body->GetLinearVelocity() : m_bodyDef.linearVelocity;
    const float s = scale();
    // Metres become pixels and y turns over, since the library's y axis points up and the item's
    // down. At 32 pixels per metre (2, 3) becomes (64, -96).
    return QPointF(v.x * s, -v.y * s);
}

void Box2DBody::setLinearVelocity(const QPointF &velocity)
{
    if (linearVelocity() == velocity)
        return;
    const float s = scale();
    const b2Vec2 v(float(velocity.x()) / s, float(-velocity.y()) / s);
    // Tested after the conversion to float, which can turn a large finite double into an infinity.
    if (!Box2DCompat::isFinite(v)) {
        qWarning() << "Body: Invalid linearVelocity:" << velocity;
        return;
    }
    m_bodyDef.linearVelocity = v;
    if (m_body && m_body->GetType() != b2_staticBody) {
        // A zero velocity does not wake a sleeping body.
        if (v.x != 0.0f || v.y != 0.0f)
            m_body->SetAwake(true);
        m_body->SetLinearVelocity(v);
    }
    emit linearVelocityChanged();
}

float Box2DBody::angularVelocity() const
{
    return float(Box2DWorld::toDegrees(m_body ? m_body->GetAngularVelocity()
                                              : m_bodyDef.angularVelocity));
}

void Box2DBody::setAngularVelocity(float velocity)
{
    if (angularVelocity() == velocity)
        return;
    const float w = Box2DWorld::toRadians(velocity);
    if (!std::isfinite(w)) {
        qWarning() << "Body: Invalid angularVelocity:" << velocity;
        return;
    }
    m_bodyDef.angularVelocity = w;
    if (m_body && m_body->GetType() != b2_staticBody) {
        if (w != 0.0f)
            m_body->SetAwake(true);
        m_body->SetAngularVelocity(w);
    }
    emit angularVelocityChanged();
}

QQmlListProperty<Box2DFixture> Box2DBody::fixtures()
{
    // No clear function is passed, so the list can be read and appended to through QML but not
    // emptied.
    return QQmlListProperty<Box2DFixture>(this, nullptr, &Box2DBody::appendFixture,
                                          &Box2DBody::fixtureCount, &Box2DBody::fixtureAt, nullptr);
}

// Only collects the fixture, leaving it to createBody() to attach it. Null is ignored.
void Box2DBody::appendFixture(QQmlListProperty<Box2DFixture> *list, Box2DFixture *fixture)
{
    if (fixture)
        static_cast<Box2DBody *>(list->object)->m_fixtures.append(fixture);
}

int Box2DBody::fixtureCount(QQmlListProperty<Box2DFixture> *list)
{
    return static_cast<Box2DBody *>(list->object)->m_fixtures.count();
}

Box2DFixture *Box2DBody::fixtureAt(QQmlListProperty<Box2DFixture> *list, int index)
{
    // An index out of range gives null.
    return static_cast<Box2DBody *>(list->object)->m_fixtures.value(index);
}

// Unlike appendFixture(), attaches the fixture at once when the body exists; otherwise
// createBody() does it later.
void Box2DBody::addFixture(Box2DFixture *fixture)
{
    if (!fixture)
        return;
    m_fixtures.append(fixture);
    if (m_body)
        fixture->initialize(this);
}

void Box2DBody::setGravityScale(float gravityScale)
{
    if (m_bodyDef.gravityScale == gravityScale)
        return;
    // Negative values are accepted, unlike for damping, and turn gravity round for this body.
    if (!std::isfinite(gravityScale)) {
        qWarning() << "Body: Invalid gravityScale:" << gravityScale;
        return;
    }
    m_bodyDef.gravityScale = gravityScale;
    if (m_body)
        m_body->SetGravityScale(gravityScale);
    emit gravityScaleChanged();
}

// Only stores the force. synchronize() applies it on each call while it is not zero and the body
// is dynamic.
void Box2DBody::setForce(const QPointF &force)
{
    if (m_force == force || !acceptsForce("force", force))
        return;
    m_force = force;
    emit forceChanged();
}

void Box2DBody::setTorque(float torque)
{
    if (m_torque == qreal(torque) || !acceptsForce("torque", torque))
        return;
    m_torque = torque;
    emit torqueChanged();
}

void Box2DBody::setCollisionTestingOnlyMode(bool on)
{
    if (m_collisionTestingOnlyMode == on)
        return;
    m_collisionTestingOnlyMode = on;
    emit collisionTestingOnlyModeChanged();
}

bool Box2DBody::acceptsForce(const char *what, const QPointF &value) const
{
    if (std::isfinite(value.x()) && std::isfinite(value.y()))
        return true;
    qWarning().nospace() << "Body: Invalid " << what << ": " << value;
    return false;
}

bool Box2DBody::acceptsForce(const char *what, qreal value) const
{
    if (std::isfinite(value))
        return true;
    qWarning().nospace() << "Body: Invalid " << what << ": " << value;
    return false;
}

// Force and point are in world pixels. Nothing happens without a dynamic body, since the library
// moves no other type by forces. The final true wakes a sleeping body.
void Box2DBody::applyForce(const QPointF &force, const QPointF &point)
{
    if (!m_body || m_body->GetType() != b2_dynamicBody || !acceptsForce("force", force)
        || !acceptsForce("point", point))
        return;
    m_body->ApplyForce(m_world->toMeters(force), m_world->toMeters(point), true);
}

void Box2DBody::applyForceToCenter(const QPointF &force)
{
    if (!m_body || m_body->GetType() != b2_dynamicBody || !acceptsForce("force", force))
        return;
    m_body->ApplyForceToCenter(m_world->toMeters(force), true);
}

void Box2DBody::applyTorque(qreal torque)
{
    if (!m_body || m_body->GetType() != b2_dynamicBody || !acceptsForce("torque", torque))
        return;
    const float s = scale();
    // Torque is force times length, so the scale divides twice, and the sign changes with the
    // turned y axis. At scale 32 a torque of 2048 becomes -2048 / 1024 = -2.
    m_body->ApplyTorque(float(-torque) / (s * s), true);
}

void Box2DBody::applyLinearImpulse(const QPointF &impulse, const QPointF &point)
{
    if (!m_body || m_body->GetType() != b2_dynamicBody || !acceptsForce("impulse", impulse)
        || !acceptsForce("point", point))
        return;
    m_body->ApplyLinearImpulse(m_world->toMeters(impulse), m_world->toMeters(point), true);
}

void Box2DBody::applyAngularImpulse(qreal impulse)
{
    if (!m_body || m_body->GetType() != b2_dynamicBody || !acceptsForce("impulse", impulse))
        return;
    const float s = scale();
    m_body->ApplyAngularImpulse(float(-impulse) / (s * s), true);
}

QPointF Box2DBody::getWorldCenter() const
{
    // Without a body this and the other point and vector queries return (0, 0).
    return m_body ? m_world->toPixels(m_body->GetWorldCenter()) : QPointF();
}

QPointF Box2DBody::getLocalCenter() const
{
    return m_body ? m_world->toPixels(m_body->GetLocalCenter()) : QPointF();
}

float Box2DBody::getMass() const
{
    // In the library's own unit, not scaled by pixels.
    return m_body ? m_body->GetMass() : 0.0f;
}
float Box2DBody::getInertia() const
{
    return m_body ? m_body->GetInertia() : 0.0f;
}

void Box2DBody::resetMassData()
{
    if (m_body)
        Box2DCompat::resetMassData(m_body);
}

QPointF Box2DBody::toWorldPoint(const QPointF &p) const
{
    return m_body ? m_world->toPixels(m_body->GetWorldPoint(m_world->toMeters(p))) : QPointF();
}

QPointF Box2DBody::toWorldVector(const QPointF &v) const
{
    // A vector is only turned by the body's angle, while toWorldPoint() also adds the body's
    // position.
    return m_body ? m_world->toPixels(m_body->GetWorldVector(m_world->toMeters(v))) : QPointF();
}

QPointF Box2DBody::toLocalPoint(const QPointF &p) const
{
    return m_body ? m_world->toPixels(m_body->GetLocalPoint(m_world->toMeters(p))) : QPointF();
}

QPointF Box2DBody::toLocalVector(const QPointF &v) const
{
    return m_body ? m_world->toPixels(m_body->GetLocalVector(m_world->toMeters(v))) : QPointF();
}

QPointF Box2DBody::getLinearVelocityFromWorldPoint(const QPointF &p) const
{
    return m_body ? m_world->toPixels(m_body->GetLinearVelocityFromWorldPoint(m_world->toMeters(p)))
                  : QPointF();
}

QPointF Box2DBody::getLinearVelocityFromLocalPoint(const QPointF &p) const
{
    return m_body ? m_world->toPixels(m_body->GetLinearVelocityFromLocalPoint(m_world->toMeters(p)))
                  : QPointF();
}

// How far the item's top left corner, the body's origin, is moved when the item turns by r radians
// about its transform origin o: o minus o turned by r. For a 100 by 50 item turned 90 degrees
// about its centre, o is (50, 25) and the offset is (50 + 25, 25 - 50) = (75, -25).
QPointF Box2DBody::originOffset(qreal r) const
{
    if (!m_target || m_target->transformOrigin() == QQuickItem::TopLeft)
        return QPointF();
    const QPointF o = m_target->transformOriginPoint();
    const qreal c = std::cos(r);
    const qreal s = std::sin(r);
    return QPointF(o.x() - (o.x() * c - o.y() * s), o.y() - (o.x() * s + o.y() * c));
}

// Where the turned corner lies in pixels. Needs a target; the callers check for one.
QPointF Box2DBody::itemPosition() const
{
    const qreal r = m_target->rotation() * M_PI / 180.0;
    return m_target->position() + originOffset(r);
}

void Box2DBody::markTransformDirty()
{
    if (!m_target || !m_world)
        return;
    const float s = scale();
    const QPointF p = itemPosition();
    // The position is compared in pixels with a relative tolerance of about 1 in 100000, to absorb
    // the rounding of a trip through metres. At x = 500 a difference of 0.004 counts as no move.
    const bool same = qFuzzyCompare(float(p.x()), m_bodyDef.position.x * s)
            && qFuzzyCompare(float(p.y()), -m_bodyDef.position.y * s)
            && qFuzzyCompare(m_target->rotation(), Box2DWorld::toDegrees(m_bodyDef.angle));
    if (!same)
        m_transformDirty = true;
}

void Box2DBody::updateTransform()
{
    if (!m_target || !m_world)
        return;
    const float angle = Box2DWorld::toRadians(m_target->rotation());
    const b2Vec2 position = m_world->toMeters(itemPosition());
    if (!std::isfinite(angle) || !Box2DCompat::isFinite(position)) {
        qWarning() << "Body: the target item has an invalid position or rotation";
        // Cleared so that the same bad geometry is not reported again until the item changes.
        m_transformDirty = false;
        return;
    }
    // Stored even without a body, so that a later creation starts from here.
    m_bodyDef.angle = angle;
    m_bodyDef.position = position;
    if (m_body) {
        b2Body *body = m_body;
        m_world->runUnlocked(this, [this, body] {
            // Reads m_bodyDef when it runs, so a call that had to wait uses the latest stored
            // transform.
            if (m_body == body)
                body->SetTransform(m_bodyDef.position, m_bodyDef.angle);
        });
    }
    m_transformDirty = false;
}

// Applies the steady force and torque, then copies the body's motion to the item and reports
// changes. It calls SetTransform() directly in one mode, so it must not run during a world step.
void Box2DBody::synchronize()
{
    if (!m_body || !m_world)
        return;
    const float s = scale();
    // In this mode the item leads: its transform goes to the body, nothing comes back, and forces
    // and velocity signals are skipped.
    if (m_collisionTestingOnlyMode) {
        if (m_target) {
            const b2Vec2 p(float(m_target->x()) / s, float(-m_target->y()) / s);
            const float a = Box2DWorld::toRadians(m_target->rotation());
            if (Box2DCompat::isFinite(p) && std::isfinite(a))
                m_body->SetTransform(p, a);
        }
        return;
    }
    if (m_force != QPointF()) {
        if (m_body->GetType() == b2_dynamicBody) {
            // The force is given along the body's own axes, so it turns with the body. The result
            // is in pixels again, hence the division and sign change below.
            const QPointF f = toWorldVector(m_force);
            m_body->SetAwake(true);
            m_body->ApplyForceToCenter(b2Vec2(float(f.x()) / s, float(-f.y()) / s), false);
        }
    }
    if (m_torque != 0 && m_body->GetType() == b2_dynamicBody) {
        m_body->SetAwake(true);
        m_body->ApplyTorque(float(-m_torque) / (s * s), false);
    }

    const float angle = m_body->GetAngle();
    const b2Vec2 position = m_body->GetPosition();
    const bool angleChanged = !qFuzzyCompare(m_bodyDef.angle, angle);
    const bool positionChanged = !qFuzzyCompare(m_bodyDef.position.x, position.x)
            || !qFuzzyCompare(m_bodyDef.position.y, position.y);
    // Both are stored before the item is written, so the item's own change signals find the
    // item where the body is and do not mark the transform dirty.
    if (angleChanged)
        m_bodyDef.angle = angle;
    if (positionChanged)
        m_bodyDef.position = position;
    // The rotation is written before the position, because the offset below is taken from the
    // item's new angle.
    if (angleChanged && m_target)
        m_target->setRotation(Box2DWorld::toDegrees(angle));
    if ((angleChanged || positionChanged) && m_target) {
        const qreal r = m_target->rotation() * M_PI / 180.0;
        // Reverses itemPosition(). With an offset of (75, -25), a body at pixel (175, 75) puts the
        // item at (100, 100).
        m_target->setPosition(QPointF(position.x * s, -position.y * s) - originOffset(r));
    }
    if (positionChanged)
        emit this->positionChanged();
    // Handlers of the signals above may have destroyed the body, so it is checked again after
    // emitting.
    if (!m_body)
        return;
    const b2Vec2 v = m_body->GetLinearVelocity();
    if (!qFuzzyCompare(v.x, m_lastLinearVelocity.x)
        || !qFuzzyCompare(v.y, m_lastLinearVelocity.y)) {
        m_lastLinearVelocity = v;
        emit linearVelocityChanged();
    }
    if (!m_body)
        return;
    const float w = m_body->GetAngularVelocity();
    if (w != m_lastAngularVelocity) {
        m_lastAngularVelocity = w;
        emit angularVelocityChanged();
    }
}

void Box2DBody::onWorldPixelsPerMeterChanged()
{
    if (!m_body)
        return;
    // Shapes hold their sizes in metres, so a new scale means new shapes.
    for (const QPointer<Box2DFixture> &fixture : m_fixtures) {
        if (fixture)
            fixture->recreateFixture();
    }
    // The item keeps its pixels, so its place in metres changes: x = 320 is 10 metres at 32 pixels
    // per metre and 5 at 64.
    if (m_target) {
        markTransformDirty();
        updateTransform();
    }
}
