/*
 * Runs a Box2D world as a QML item. A scheduler, or a direct call, drives step(), which pushes
 * item changes into the library, advances it, runs the changes put off meanwhile, moves the items
 * and only then sends contact signals. Library objects lead back to their QML objects through user
 * data, which may be null. The world is locked during the library's step, so changes go through
 * runUnlocked. One default world is shared by the process, with an empty world standing in when
 * there is no other.
 */
#include "box2dworld.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dcontactlistener_p.h"
#include "box2dfixture.h"
#include "box2djoint.h"
#include "box2dprofile.h"
#include "box2draycast.h"
#include "orvixscheduler.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

namespace {
Box2DWorld *s_defaultWorld = nullptr;
// Stays null until the constructor of the empty world has returned, which matters to that
// constructor.
Box2DWorld *s_emptyWorld = nullptr;
// Goes up on construction and on destruction alike, so two equal readings mean that the set of
// worlds did not change in between.
quint64 s_worldsMadeOrDestroyed = 0;

Box2DBody *bodyObject(const b2Body *body)
{
    // The cast only gives access to the non-const user data accessor; the body is not changed.
    return Box2DCompat::userData<Box2DBody>(const_cast<b2Body *>(body)->GetUserData());
}

// The point test of bodyAt: the first fixture whose shape holds the point.
class BodyAtPoint
{
public:
    static Box2DBody *find(b2World &world, const b2Vec2 &point)
    {
        // The library puts new bodies at the head of its list, so of two overlapping bodies the
        // one created later is found.
        for (b2Body *body = world.GetBodyList(); body; body = body->GetNext()) {
            if (!Box2DCompat::isActive(body))
                continue;
            for (b2Fixture *f = body->GetFixtureList(); f; f = f->GetNext()) {
                // The point is in world metres. Edge and chain shapes have no inside, so they
                // never match.
                if (f->TestPoint(point))
                    return bodyObject(body);
            }
        }
        return nullptr;
    }
};
} // namespace

Box2DWorld::Box2DWorld(QQuickItem *parent)
    : Box2DWorld(parent, true, false)
{
}

// completeNow is for a world made from C++, for which no QML engine will call componentComplete.
Box2DWorld::Box2DWorld(QQuickItem *parent, bool running, bool completeNow)
    : QQuickItem(parent)
    , m_world(b2Vec2(0.0f, -10.0f))
    , m_running(running)
    , m_profile(new Box2DProfile(&m_world, this))
{
    m_world.SetDestructionListener(this);
    ++s_worldsMadeOrDestroyed;
    // The first ordinary world takes over as default from the empty one. The empty world must not
    // reach that test: defaultWorld() would call emptyWorld() while s_emptyWorld is still null,
    // and construct worlds without end.
    if (completeNow)
        componentComplete();
    else if (defaultWorld() == emptyWorld())
        s_defaultWorld = this;
}

Box2DWorld::~Box2DWorld()
{
    // Bodies and joints in QML can outlive the world, so each drops its pointer before the library
    // frees what it points to.
    for (b2Body *body = m_world.GetBodyList(); body; body = body->GetNext()) {
        if (Box2DBody *object = bodyObject(body))
            object->nullifyBody();
    }
    for (b2Joint *joint = m_world.GetJointList(); joint; joint = joint->GetNext()) {
        if (auto *object = Box2DCompat::userData<Box2DJoint>(joint->GetUserData()))
            object->nullifyJoint();
    }
    // Detached before it is deleted, so the library never holds a dead listener.
    m_world.SetContactListener(nullptr);
    delete m_contactListener;
    m_contactListener = nullptr;
    // Keeps the default from pointing at a destroyed world.
    if (s_defaultWorld == this && this != s_emptyWorld)
        s_defaultWorld = s_emptyWorld;
    if (m_scheduler)
        m_scheduler->unschedule(this);
    m_world.SetDestructionListener(nullptr);
    ++s_worldsMadeOrDestroyed;
}

void Box2DWorld::scheduledUpdate(double seconds)
{
    step(float(seconds));
}

void Box2DWorld::SayGoodbye(b2Joint *joint)
{
    // Called when the library destroys a joint because one of its bodies goes. The library frees
    // the joint itself, so the object lets go of it before being deleted.
    if (auto *object = Box2DCompat::userData<Box2DJoint>(joint->GetUserData())) {
        object->nullifyJoint();
        delete object;
    }
}

void Box2DWorld::SayGoodbye(b2Fixture *fixture)
{
    if (!m_enableContactEvents || !m_contactListener)
        return;
    // Events already recorded for this fixture are dropped, so none is delivered for a fixture
    // that is gone.
    if (auto *object = Box2DCompat::userData<Box2DFixture>(fixture->GetUserData()))
        m_contactListener->removeEvents(object);
}

void Box2DWorld::classBegin() { }

void Box2DWorld::componentComplete()
{
    m_componentComplete = true;
    // The listener is made here and not in the constructor, so a world declared with contact
    // events off never gets one.
    if (m_enableContactEvents && !m_contactListener) {
        m_contactListener = new ContactListener(this);
        m_world.SetContactListener(m_contactListener);
    }
    // A world made in C++ has no QML context. It then gets no scheduler and advances only when
    // step() is called.
    if (QQmlContext *context = qmlContext(this)) {
        const QVariant value = context->engine()->rootContext()->contextProperty(
                QStringLiteral("orvixScheduler"));
        m_scheduler = qobject_cast<OrvixScheduler *>(value.value<QObject *>());
        if (!m_scheduler)
            qWarning("Box2DWorld: WARNING: Orvix Scheduler was not found in Context Property!");
    }
    if (m_running && m_scheduler)
        m_scheduler->schedule(this, m_timeStep);
}

void Box2DWorld::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
    if (!m_scheduler)
        return;
    // Stopping only pauses, so the entry in the scheduler stays. Starting resumes it if there is
    // one, and otherwise schedules the world for the first time, as when it was declared with
    // running false.
    if (!running)
        m_scheduler->setPauseState(this, true);
    else if (m_scheduler->isScheduled(this))
        m_scheduler->setPauseState(this, false);
    else
        m_scheduler->schedule(this, m_timeStep);
}

void Box2DWorld::setTimeStep(float timeStep)
{
    if (m_timeStep == timeStep)
        return;
    if (!std::isfinite(timeStep) || timeStep <= 0.0f) {
        qWarning() << "World: timeStep must be > 0.0f:" << timeStep;
        return;
    }
    m_timeStep = timeStep;
    emit timeStepChanged();
    // When not yet scheduled, the stored value is passed along by the later schedule() call.
    if (m_scheduler && m_scheduler->isScheduled(this))
        m_scheduler->setUpdateRate(this, m_timeStep);
}

void Box2DWorld::setVelocityIterations(int iterations)
{
    if (m_velocityIterations == iterations)
        return;
    m_velocityIterations = iterations;
    emit velocityIterationsChanged();
}

void Box2DWorld::setPositionIterations(int iterations)
{
    if (m_positionIterations == iterations)
        return;
    m_positionIterations = iterations;
    emit positionIterationsChanged();
}

QPointF Box2DWorld::gravity() const
{
    const b2Vec2 g = m_world.GetGravity();
    // Items have y pointing down and the library has it up, so the initial (0, -10) reads as (0,
    // 10).
    return QPointF(g.x, -g.y);
}

void Box2DWorld::setGravity(const QPointF &gravity)
{
    const b2Vec2 g(float(gravity.x()), float(-gravity.y()));
    if (!Box2DCompat::isFinite(g)) {
        qWarning() << "World: Invalid gravity:" << gravity;
        return;
    }
    // Compared in library form, so the world's own value is the only copy and there is no member
    // to keep in step.
    if (m_world.GetGravity() == g)
        return;
    m_world.SetGravity(g);
    emit gravityChanged();
}

void Box2DWorld::setAutoClearForces(bool autoClearForces)
{
    if (m_world.GetAutoClearForces() == autoClearForces)
        return;
    m_world.SetAutoClearForces(autoClearForces);
    emit autoClearForcesChanged();
}

void Box2DWorld::setPixelsPerMeter(float pixelsPerMeter)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(pixelsPerMeter > 0.0f) || !std::isfinite(pixelsPerMeter)) {
        qWarning("World: pixelsPerMeter must be > 0.0f");
        return;
    }
    if (m_pixelsPerMeter == pixelsPerMeter)
        return;
    m_pixelsPerMeter = pixelsPerMeter;
    emit pixelsPerMeterChanged();
}

void Box2DWorld::setEnableContactEvents(bool enabled)
{
    if (m_enableContactEvents == enabled)
        return;
    m_enableContactEvents = enabled;
    if (enabled) {
        if (!m_contactListener) {
            m_contactListener = new ContactListener(this);
            m_world.SetContactListener(m_contactListener);
        }
    } else if (m_contactListener) {
        // A listener switched off from its own pre-solve handler goes after the step.
        ContactListener *listener = m_contactListener;
        // Unhooked at once, so no more events are recorded; only the deletion may have to wait, as
        // the listener can be on the call stack.
        m_contactListener = nullptr;
        m_world.SetContactListener(nullptr);
        if (isLocked())
            runUnlocked(nullptr, [listener] { delete listener; });
        else
            delete listener;
    }
    emit enableContactEventsChanged();
}

void Box2DWorld::runUnlocked(QObject *context, std::function<void()> change)
{
    // Callers must not count on the change being done on return: inside a step it is only queued.
    if (!isLocked()) {
        change();
        return;
    }
    // The second field remembers that a context was given, so that one gone null later is not
    // confused with none at all.
    m_deferred.push_back({context, context != nullptr, std::move(change)});
}

void Box2DWorld::runDeferred()
{
    // A change may defer another one (a body that creates fixtures): run until none is left.
    while (!m_deferred.empty()) {
        // Swapped into a local list because a change may queue another, and growing the vector
        // being walked would invalidate the loop.
        std::vector<Deferred> pending;
        pending.swap(m_deferred);
        for (Deferred &d : pending) {
            // A change whose context has gone is dropped; one queued without a context always
            // runs.
            if (!d.guarded || d.context)
                d.change();
        }
    }
}

void Box2DWorld::step(float dt)
{
    // Zero is let through; negative, infinite and NaN times are not.
    if (!std::isfinite(dt) || dt < 0.0f) {
        qWarning() << "World: Invalid step time:" << dt;
        return;
    }
    // Reached when a handler that runs within the library's step calls step() again.
    if (isLocked()) {
        qWarning("World: step() cannot run inside a step");
        return;
    }
    // Moves made on the QML side go in first, or the library would step from old positions and
    // then overwrite them.
    for (b2Body *body = m_world.GetBodyList(); body; body = body->GetNext()) {
        Box2DBody *object = bodyObject(body);
        if (object && object->isTransformDirty() && object->isActive())
            object->updateTransform();
    }
    // Spring stiffness depends on the bodies' masses, which may have changed since the last step.
    for (b2Joint *joint = m_world.GetJointList(); joint; joint = joint->GetNext()) {
        if (auto *object = Box2DCompat::userData<Box2DJoint>(joint->GetUserData()))
            object->updateSprings();
    }

    m_world.Step(dt, m_velocityIterations, m_positionIterations);
    // Comes right after the step, when the world is unlocked, so that bodies and fixtures changed
    // here are seen by the synchronizing below.
    runDeferred();

    b2Timer timer;
    m_syncBodies.clear();
    for (b2Body *body = m_world.GetBodyList(); body; body = body->GetNext()) {
        Box2DBody *object = bodyObject(body);
        // Static bodies are left out as the solver does not move them, and so are bodies with no
        // target item to move.
        if (object && object->isActive() && body->GetType() != b2_staticBody && object->target())
            m_syncBodies.emplace_back(object);
    }
    // Moving an item can run QML handlers that destroy bodies, so this walks guarded pointers and
    // not the library's list.
    for (const QPointer<Box2DBody> &body : m_syncBodies) {
        if (body)
            body->synchronize();
    }
    m_syncBodies.clear();
    m_profile->setSynchronize(timer.GetMilliseconds());
    timer.Reset();

    if (m_enableContactEvents && m_contactListener)
        deliverContactEvents();
    m_profile->setEmitSignals(timer.GetMilliseconds());

    // Does not depend on enableContactEvents: touching pairs are reported after every completed
    // step.
    emitTouchingContacts();
    emit stepped();
}

void Box2DWorld::deliverContactEvents()
{
    // The buffer is taken out while delivering, so a handler that steps again is safe.
    std::vector<ContactEvent> events = std::move(m_eventBuffer);
    m_contactListener->takeEvents(events);
    for (const ContactEvent &event : events) {
        // A handler earlier in this delivery may have destroyed either fixture.
        if (!event.fixtureA || !event.fixtureB)
            continue;
        if (event.type == ContactEvent::Begin) {
            // Each side gets the normal seen from itself, with y flipped for items: a library
            // normal of (0, 1) reaches A as (0, -1) and B as (0, 1).
            emit event.fixtureA->beginContact(event.fixtureB,
                                              QPointF(event.normalX, -event.normalY));
            // Checked again because A's handler may have destroyed either fixture.
            if (event.fixtureA && event.fixtureB)
                emit event.fixtureB->beginContact(event.fixtureA,
                                                  QPointF(-event.normalX, event.normalY));
        } else {
            emit event.fixtureA->endContact(event.fixtureB);
            if (event.fixtureA && event.fixtureB)
                emit event.fixtureB->endContact(event.fixtureA);
        }
    }
    // Emptied and handed back, so the next step can reuse its memory.
    events.clear();
    m_eventBuffer = std::move(events);
}

void Box2DWorld::emitTouchingContacts()
{
    m_touching.clear();
    // Pairs are collected first and signalled afterwards, since a handler that destroys a body
    // would change the contact list under the loop.
    for (b2Contact *contact = m_world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching())
            continue;
        auto *a = Box2DCompat::userData<Box2DFixture>(contact->GetFixtureA()->GetUserData());
        auto *b = Box2DCompat::userData<Box2DFixture>(contact->GetFixtureB()->GetUserData());
        if (a && b) {
            m_touching.emplace_back(a);
            m_touching.emplace_back(b);
        }
    }
    // Entries lie in pairs, so two contacts fill places 0 to 3 and the loop visits 0 and 2.
    for (size_t i = 0; i + 1 < m_touching.size(); i += 2) {
        const QPointer<Box2DFixture> &a = m_touching[i];
        const QPointer<Box2DFixture> &b = m_touching[i + 1];
        if (a && b)
            emit a->contactChanged(b);
        if (a && b)
            emit b->contactChanged(a);
    }
    m_touching.clear();
}

void Box2DWorld::clearForces()
{
    m_world.ClearForces();
}

void Box2DWorld::rayCast(Box2DRayCast *rayCast, const QPointF &point1, const QPointF &point2)
{
    if (!rayCast)
        return;
    const b2Vec2 p1 = toMeters(point1);
    const b2Vec2 p2 = toMeters(point2);
    // The library asserts that a ray has some length. Points that differ by too little to show in
    // metres as floats are refused as well.
    if (!Box2DCompat::isFinite(p1) || !Box2DCompat::isFinite(p2)
        || (p2 - p1).LengthSquared() <= 0.0f) {
        qWarning() << "World: rayCast needs two different points:" << point1 << point2;
        return;
    }
    // Hits are reported through the callback before this returns.
    m_world.RayCast(rayCast, p1, p2);
}

Box2DBody *Box2DWorld::bodyAt(const QPointF &point)
{
    return BodyAtPoint::find(m_world, toMeters(point));
}

Box2DWorld *Box2DWorld::defaultWorld()
{
    // Created on first request, so a program that never asks for a default has no empty world.
    if (!s_defaultWorld)
        s_defaultWorld = emptyWorld();
    return s_defaultWorld;
}

void Box2DWorld::setDefaultWorld(Box2DWorld *world)
{
    // Null does not clear the default but brings back the empty world, so defaultWorld() never
    // returns null.
    s_defaultWorld = world ? world : emptyWorld();
}

Box2DWorld *Box2DWorld::emptyWorld()
{
    // Kept for the whole run of the program: bodies without a world of their own attach to it.
    if (!s_emptyWorld)
        s_emptyWorld = new Box2DWorld(nullptr, false, true);
    return s_emptyWorld;
}

quint64 Box2DWorld::worldsMadeOrDestroyed()
{
    return s_worldsMadeOrDestroyed;
}
