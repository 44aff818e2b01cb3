/*
 * Gives script handlers guarded access to a library contact. Each getter returns false, null or 0
 * when no contact is set, and each setter then does nothing. Fixtures are found through the user
 * data of the library's fixtures, and child indices are translated by the fixture object.
 * Friction, restitution and tangent speed go through check() before they reach the contact.
 */
#include "box2dcontact.h"

#include "box2dcompat_p.h"
#include "box2dfixture.h"

#include <QtCore/qdebug.h>

Box2DContact::Box2DContact(b2Contact *contact)
    : m_contact(contact)
{
}

// Returns true when the value is finite and a contact is set, so the setters may use m_contact
// without a test of their own. A bad value is warned about even when there is no contact; a
// missing contact alone is silent.
bool Box2DContact::check(const char *what, qreal value) const
{
    if (!std::isfinite(value)) {
        qWarning().nospace() << "Contact: Invalid " << what << ": " << value;
        return false;
    }
    return m_contact != nullptr;
}

bool Box2DContact::isEnabled() const
{
    return m_contact && m_contact->IsEnabled();
}

void Box2DContact::setEnabled(bool enabled)
{
    // The library enables a contact again when it next updates it, so a handler that wants it off
    // for longer must disable it in every preSolve.
    if (m_contact)
        m_contact->SetEnabled(enabled);
}

Box2DFixture *Box2DContact::fixtureA() const
{
    return m_contact ? Box2DCompat::userData<Box2DFixture>(m_contact->GetFixtureA()->GetUserData())
                     : nullptr;
}

Box2DFixture *Box2DContact::fixtureB() const
{
    return m_contact ? Box2DCompat::userData<Box2DFixture>(m_contact->GetFixtureB()->GetUserData())
                     : nullptr;
}

namespace {
// A chain's back side counts its children from the other end; report the chain's own index.
int ownChildIndex(b2Fixture *fixture, int index)
{
    const auto *object = Box2DCompat::userData<Box2DFixture>(fixture->GetUserData());
    // A library fixture without an object keeps the library's own index.
    return object ? object->childIndex(fixture, index) : index;
}
} // namespace

int Box2DContact::childIndexA() const
{
    return m_contact ? ownChildIndex(m_contact->GetFixtureA(), m_contact->GetChildIndexA()) : 0;
}
int Box2DContact::childIndexB() const
{
    return m_contact ? ownChildIndex(m_contact->GetFixtureB(), m_contact->GetChildIndexB()) : 0;
}
qreal Box2DContact::friction() const
{
    return m_contact ? m_contact->GetFriction() : 0;
}

void Box2DContact::setFriction(qreal friction)
{
    // The value set here stays on the contact over later steps until it is set again or
    // resetFriction() mixes it anew from the two fixtures.
    if (check("friction", friction))
        m_contact->SetFriction(float(friction));
}

qreal Box2DContact::restitution() const
{
    return m_contact ? m_contact->GetRestitution() : 0;
}

void Box2DContact::setRestitution(qreal restitution)
{
    if (check("restitution", restitution))
        m_contact->SetRestitution(float(restitution));
}

qreal Box2DContact::tangentSpeed() const
{
    return m_contact ? m_contact->GetTangentSpeed() : 0;
}

void Box2DContact::setTangentSpeed(qreal speed)
{
    if (check("tangentSpeed", speed))
        m_contact->SetTangentSpeed(float(speed));
}

bool Box2DContact::isTouching() const
{
    return m_contact && m_contact->IsTouching();
}

void Box2DContact::resetFriction()
{
    if (m_contact)
        m_contact->ResetFriction();
}

void Box2DContact::resetRestitution()
{
    if (m_contact)
        m_contact->ResetRestitution();
}
