/*
 * Declares the script-side wrapper around one library contact. The same object can serve many
 * contacts: setContact() points it at the current one before a signal and at null afterwards. The
 * properties have no change signals, so a binding to them is not updated; handlers read them
 * afresh at each call.
 */
#ifndef BOX2DCONTACT_H
#define BOX2DCONTACT_H

#include <QtCore/qobject.h>

class b2Contact;
class Box2DFixture;

// The contact being solved, for handlers of a world's preSolve and postSolve; valid only inside
// the handler.
class Box2DContact : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(Box2DFixture *fixtureA READ fixtureA)
    Q_PROPERTY(Box2DFixture *fixtureB READ fixtureB)
    Q_PROPERTY(int childIndexA READ childIndexA)
    Q_PROPERTY(int childIndexB READ childIndexB)
    Q_PROPERTY(qreal friction READ friction WRITE setFriction)
    Q_PROPERTY(qreal restitution READ restitution WRITE setRestitution)
    Q_PROPERTY(qreal tangentSpeed READ tangentSpeed WRITE setTangentSpeed)
public:
    explicit Box2DContact(b2Contact *contact = nullptr);

    // Takes no ownership. Whoever sets a contact must set null again before the library can free
    // it, since the methods here test for null and nothing more.
    void setContact(b2Contact *contact) { m_contact = contact; }

    bool isEnabled() const;
    void setEnabled(bool enabled);
    Box2DFixture *fixtureA() const;
    Box2DFixture *fixtureB() const;
    int childIndexA() const;
    int childIndexB() const;
    qreal friction() const;
    void setFriction(qreal friction);
    qreal restitution() const;
    void setRestitution(qreal restitution);
    qreal tangentSpeed() const;
    void setTangentSpeed(qreal speed);

    Q_INVOKABLE bool isTouching() const;
    Q_INVOKABLE void resetFriction();
    Q_INVOKABLE void resetRestitution();

private:
    bool check(const char *what, qreal value) const;

    // Borrowed from the library; null outside a handler.
    b2Contact *m_contact;
};

#endif // BOX2DCONTACT_H
