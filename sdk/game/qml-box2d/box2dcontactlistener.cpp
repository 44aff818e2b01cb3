/*
 * Receives the library's contact callbacks and hands them on in two ways. Begin and end contacts
 * are stored as events until takeEvents() collects them, while pre- and post-solve are emitted at
 * once through one reused Box2DContact. Contacts in which either fixture has no object are not
 * queued.
 */
#include "box2dcontactlistener_p.h"

#include "box2dcompat_p.h"
#include "box2dcontact.h"
#include "box2dfixture.h"
#include "box2dworld.h"

ContactListener::ContactListener(Box2DWorld *world)
    : m_world(world)
    , m_contact(new Box2DContact)
{
}

ContactListener::~ContactListener()
{
    // The wrapper has no QObject parent, so it is freed here.
    delete m_contact;
}

static Box2DFixture *fixtureObject(b2Fixture *fixture)
{
    return Box2DCompat::userData<Box2DFixture>(fixture->GetUserData());
}

void ContactListener::BeginContact(b2Contact *contact)
{
    Box2DFixture *a = fixtureObject(contact->GetFixtureA());
    Box2DFixture *b = fixtureObject(contact->GetFixtureB());
    if (!a || !b)
        return;
    // The normal is copied now because the contact may have changed or gone by the time the event
    // is read. It points from fixture A to fixture B.
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    m_events.push_back({ContactEvent::Begin, a, b, manifold.normal.x, manifold.normal.y});
}

void ContactListener::EndContact(b2Contact *contact)
{
    Box2DFixture *a = fixtureObject(contact->GetFixtureA());
    Box2DFixture *b = fixtureObject(contact->GetFixtureB());
    if (!a || !b)
        return;
    m_events.push_back({ContactEvent::End, a, b, 0, 0});
}

void ContactListener::PreSolve(b2Contact *contact, const b2Manifold *)
{
    // Emitted directly because the solver reads the contact right after this call; a queued change
    // would come too late. Handlers must therefore run before the emit returns.
    m_contact->setContact(contact);
    emit m_world->preSolve(m_contact);
    m_contact->setContact(nullptr);
}

void ContactListener::PostSolve(b2Contact *contact, const b2ContactImpulse *)
{
    m_contact->setContact(contact);
    emit m_world->postSolve(m_contact);
    m_contact->setContact(nullptr);
}

void ContactListener::takeEvents(std::vector<ContactEvent> &events)
{
    // Cleared before the swap, so that the queue gets back an empty buffer and old events are not
    // delivered twice.
    events.clear();
    events.swap(m_events);
}

void ContactListener::removeEvents(Box2DFixture *fixture)
{
    // Runs from the back so that erasing shifts just the entries already visited; the order of the
    // remaining events is kept.
    for (auto i = m_events.size(); i-- > 0;) {
        if (m_events[i].fixtureA == fixture || m_events[i].fixtureB == fixture)
            m_events.erase(m_events.begin() + i);
    }
}
