/*
 * Holds a Box2D world by value inside a QML item and exposes its step settings, gravity and pixel
 * scale as properties. Control comes in from two sides: the frame scheduler through ISchedulable,
 * and Box2D itself through b2DestructionListener. Points, lengths and angles cross between item
 * and physics space in the inline converters, which share m_pixelsPerMeter. Changes to the
 * simulation have to respect the library's lock, which is why runUnlocked exists beside the plain
 * accessors.
 */
#ifndef BOX2DWORLD_H
#define BOX2DWORLD_H

#include "ischedulable.h"
#include "orvixscheduler.h"

#include "box2dcontactlistener_p.h"

#include <QtCore/qpointer.h>
#include <QtQuick/qquickitem.h>

#include <box2d/box2d.h>

#include <functional>
#include <vector>

class Box2DBody;
class Box2DContact;
class Box2DFixture;
class Box2DProfile;
class Box2DRayCast;
class ContactListener;
class OrvixScheduler;

// Owns one physics world, steps it from the frame scheduler and carries each step back to QML.
// Item space: pixels, y down, degrees clockwise. Physics space: metres, y up, radians
// counter-clockwise. pixelsPerMeter is the scale between them.
class Box2DWorld : public QQuickItem, public b2DestructionListener, public ISchedulable
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(float timeStep READ timeStep WRITE setTimeStep NOTIFY timeStepChanged)
    Q_PROPERTY(int velocityIterations READ velocityIterations WRITE setVelocityIterations NOTIFY
                       velocityIterationsChanged)
    Q_PROPERTY(int positionIterations READ positionIterations WRITE setPositionIterations NOTIFY
                       positionIterationsChanged)
    Q_PROPERTY(QPointF gravity READ gravity WRITE setGravity NOTIFY gravityChanged)
    Q_PROPERTY(bool autoClearForces READ autoClearForces WRITE setAutoClearForces NOTIFY
                       autoClearForcesChanged)
    Q_PROPERTY(Box2DProfile *profile READ profile CONSTANT)
    Q_PROPERTY(float pixelsPerMeter READ pixelsPerMeter WRITE setPixelsPerMeter NOTIFY
                       pixelsPerMeterChanged)
    Q_PROPERTY(bool enableContactEvents READ enableContactEvents WRITE setEnableContactEvents NOTIFY
                       enableContactEventsChanged)
public:
    explicit Box2DWorld(QQuickItem *parent = nullptr);
    Box2DWorld(QQuickItem *parent, bool running, bool completeNow);
    ~Box2DWorld() override;

    virtual void scheduledUpdate(double seconds) override;
    // Box2D makes these two calls for joints and fixtures that go away implicitly because a body
    // they belong to is destroyed, not for ones destroyed explicitly. The pointer is about to
    // become invalid, so nothing may keep it after the call.
    void SayGoodbye(b2Joint *joint) override;
    void SayGoodbye(b2Fixture *fixture) override;

    // The QML engine calls classBegin before it assigns the declared properties and
    // componentComplete after them, so setters can run before the item is complete.
    void classBegin() override;
    void componentComplete() override;

    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    float timeStep() const { return m_timeStep; }
    void setTimeStep(float timeStep);
    int velocityIterations() const { return m_velocityIterations; }
    void setVelocityIterations(int iterations);
    int positionIterations() const { return m_positionIterations; }
    void setPositionIterations(int iterations);
    QPointF gravity() const;
    void setGravity(const QPointF &gravity);
    // Read straight from the library, so there is no second copy here to keep in step with it.
    bool autoClearForces() const { return m_world.GetAutoClearForces(); }
    void setAutoClearForces(bool autoClearForces);
    Box2DProfile *profile() const { return m_profile; }
    float pixelsPerMeter() const { return m_pixelsPerMeter; }
    void setPixelsPerMeter(float pixelsPerMeter);
    bool enableContactEvents() const { return m_enableContactEvents; }
    void setEnableContactEvents(bool enabled);

    // The reference is valid only as long as this item, which holds the world as a member.
    b2World &world() { return m_world; }
    const b2World &world() const { return m_world; }
    OrvixScheduler *scheduler() const { return m_scheduler; }

    // Unit conversions with this world's scale.
    float toMeters(qreal pixels) const { return float(pixels) / m_pixelsPerMeter; }
    // Scalar lengths keep their sign, unlike the point overloads, which flip y. At the default
    // scale of 32, 1.5 m gives 48 pixels.
    qreal toPixels(float meters) const { return qreal(meters * m_pixelsPerMeter); }
    // Negates y because the axes point opposite ways: at scale 32, (64, 96) pixels becomes (2, -3)
    // metres.
    b2Vec2 toMeters(const QPointF &p) const
    {
        return b2Vec2(float(p.x()) / m_pixelsPerMeter, float(-p.y()) / m_pixelsPerMeter);
    }
    // Inverse of the point overload above: (2, -3) metres at scale 32 returns to (64, 96) pixels.
    QPointF toPixels(const b2Vec2 &v) const
    {
        return QPointF(qreal(v.x * m_pixelsPerMeter), qreal(-v.y * m_pixelsPerMeter));
    }
    // The sign change turns clockwise into counter-clockwise, so 90 degrees becomes about -1.571
    // radians and toDegrees brings it back to 90. Neither depends on the scale, hence static.
    static float toRadians(qreal degrees) { return float(-degrees * b2_pi / 180.0f); }
    static qreal toDegrees(float radians) { return qreal(-radians * 180.0f / b2_pi); }

    // True while the library steps; bodies, fixtures and joints cannot change then.
    bool isLocked() const { return m_world.IsLocked(); }
    // Runs the change at once, or at the end of the running step while the world is locked;
    // dropped when the context object is gone by then.
    void runUnlocked(QObject *context, std::function<void()> change);

    Q_INVOKABLE void step(float dt);
    Q_INVOKABLE void clearForces();
    Q_INVOKABLE void rayCast(Box2DRayCast *rayCast, const QPointF &point1, const QPointF &point2);
    Q_INVOKABLE Box2DBody *bodyAt(const QPointF &point);

    static Box2DWorld *defaultWorld();
    static void setDefaultWorld(Box2DWorld *world);
    static Box2DWorld *emptyWorld();
    // Grows with every world made or destroyed: tells whether a change of the running tree
    // made or destroyed one.
    static quint64 worldsMadeOrDestroyed();

Q_SIGNALS:
    void preSolve(Box2DContact *contact);
    void postSolve(Box2DContact *contact);
    void stepped();
    void timeStepChanged();
    void velocityIterationsChanged();
    void positionIterationsChanged();
    void gravityChanged();
    void autoClearForcesChanged();
    void runningChanged();
    void enableContactEventsChanged();
    void pixelsPerMeterChanged();

private:
    void runDeferred();
    void deliverContactEvents();
    void emitTouchingContacts();

    // Declared first, so it is constructed before the other members and destroyed after them.
    // b2World has no default constructor; the constructors must give it a gravity in their
    // initialiser lists.
    b2World m_world;
    ContactListener *m_contactListener = nullptr;
    float m_timeStep = 1.0f / 60.0f;
    int m_velocityIterations = 8;
    int m_positionIterations = 3;
    bool m_componentComplete = false;
    // This flag and m_profile have no default here, so each constructor has to set them.
    bool m_running;
    Box2DProfile *m_profile;
    bool m_enableContactEvents = true;
    // Divisor in toMeters, so it must never be zero.
    float m_pixelsPerMeter = 32.0f;
    QPointer<OrvixScheduler> m_scheduler;

    // One postponed change. A null QPointer looks the same whether no object was given or the
    // object has since been destroyed; a separate flag can tell these cases apart.
    struct Deferred
    {
        QPointer<QObject> context;
        bool guarded;
        std::function<void()> change;
    };
    std::vector<Deferred> m_deferred;
    std::vector<ContactEvent> m_eventBuffer;
    // Entries here and in m_touching turn null when their QML object is destroyed, so test each
    // one before use.
    std::vector<QPointer<Box2DBody>> m_syncBodies;
    std::vector<QPointer<Box2DFixture>> m_touching;
};

#endif // BOX2DWORLD_H
