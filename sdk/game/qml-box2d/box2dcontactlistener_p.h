#ifndef BOX2DCONTACTLISTENER_P_H
#define BOX2DCONTACTLISTENER_P_H

#include <QtCore/qpointer.h>

#include <box2d/box2d.h>

#include <vector>

class Box2DContact;
class Box2DFixture;
class Box2DWorld;

struct ContactEvent
{
    enum Type { Begin, End };
    Type type;
    QPointer<Box2DFixture> fixtureA;
    QPointer<Box2DFixture> fixtureB;
    float normalX = 0;
    float normalY = 0;
};

// Queues begin and end contacts of a step and passes pre- and post-solve on at once.
class ContactListener : public b2ContactListener
{
public:
    explicit ContactListener(Box2DWorld *world);
    ~ContactListener() override;

    void BeginContact(b2Contact *contact) override;
    void EndContact(b2Contact *contact) override;
    void PreSolve(b2Contact *contact, const b2Manifold *oldManifold) override;
    void PostSolve(b2Contact *contact, const b2ContactImpulse *impulse) override;

    // Moves the queue into events (keeping both buffers' capacity).
    void takeEvents(std::vector<ContactEvent> &events);
    void removeEvents(Box2DFixture *fixture);

private:
    std::vector<ContactEvent> m_events;
    Box2DWorld *m_world;
    Box2DContact *m_contact;
};

#endif // BOX2DCONTACTLISTENER_P_H
