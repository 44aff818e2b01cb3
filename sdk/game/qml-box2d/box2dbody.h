/*
 * Lets QML describe a physics body in item units, pixels and degrees with y pointing down, while
 * metres and radians stay inside. Most property getters read the stored b2BodyDef, so properties
 * can be set before the library body exists and outlast it when it is made again. The body appears
 * only after componentComplete(); until then the apply methods do nothing and the queries return
 * zero. updateTransform() and synchronize() carry the transform in the two directions, with
 * isTransformDirty() telling whether the item has moved away from the stored one.
 */
#ifndef BOX2DBODY_H
#define BOX2DBODY_H

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlparserstatus.h>

#include <box2d/box2d.h>

class Box2DFixture;
#include "box2dworld.h"
class QQuickItem;

// Binds one physics body to a target item and keeps the two in step both ways.
class Box2DBody : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Box2DWorld *world READ world WRITE setWorld NOTIFY worldChanged)
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(float linearDamping READ linearDamping WRITE setLinearDamping NOTIFY
                       linearDampingChanged)
    Q_PROPERTY(float angularDamping READ angularDamping WRITE setAngularDamping NOTIFY
                       angularDampingChanged)
    Q_PROPERTY(BodyType bodyType READ bodyType WRITE setBodyType NOTIFY bodyTypeChanged)
    Q_PROPERTY(bool bullet READ isBullet WRITE setBullet NOTIFY bulletChanged)
    Q_PROPERTY(bool sleepingAllowed READ sleepingAllowed WRITE setSleepingAllowed NOTIFY
                       sleepingAllowedChanged)
    Q_PROPERTY(bool fixedRotation READ fixedRotation WRITE setFixedRotation NOTIFY
                       fixedRotationChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive)
    Q_PROPERTY(bool awake READ isAwake WRITE setAwake)
    Q_PROPERTY(QPointF linearVelocity READ linearVelocity WRITE setLinearVelocity NOTIFY
                       linearVelocityChanged)
    Q_PROPERTY(float angularVelocity READ angularVelocity WRITE setAngularVelocity NOTIFY
                       angularVelocityChanged)
    Q_PROPERTY(QQmlListProperty<Box2DFixture> fixtures READ fixtures)
    Q_PROPERTY(
            float gravityScale READ gravityScale WRITE setGravityScale NOTIFY gravityScaleChanged)
    Q_PROPERTY(QPointF force READ force WRITE setForce NOTIFY forceChanged)
    Q_PROPERTY(float torque READ torque WRITE setTorque NOTIFY torqueChanged)
    Q_PROPERTY(bool collisionTestingOnlyMode READ collisionTestingOnlyMode WRITE
                       setCollisionTestingOnlyMode NOTIFY collisionTestingOnlyModeChanged)
    Q_CLASSINFO("DefaultProperty", "fixtures")
public:
    // The values equal those of b2BodyType, as the code casts between the two. setBodyType() uses
    // the first and last as its range.
    enum BodyType { Static = 0, Kinematic, Dynamic };
    Q_ENUM(BodyType)

    explicit Box2DBody(QObject *parent = nullptr);
    ~Box2DBody() override;

    void classBegin() override { }
    void componentComplete() override;

    // Null once the world has been destroyed, since m_world is a guarded pointer.
    Box2DWorld *world() const { return m_world; }
    void setWorld(Box2DWorld *world);
    // The completed bodies that took the default world (none was set on them) and are not in
    // it now, because their world was destroyed or another one became the default, join the
    // default world at their items' places, in the order they were made, with their joints.
    static void rejoinDefaultWorld();
    QQuickItem *target() const { return m_target; }
    // Null is allowed and leaves the body without an item to follow. The item is not owned.
    void setTarget(QQuickItem *target);
    float linearDamping() const { return m_bodyDef.linearDamping; }
    void setLinearDamping(float damping);
    float angularDamping() const { return m_bodyDef.angularDamping; }
    void setAngularDamping(float damping);
    BodyType bodyType() const { return BodyType(m_bodyDef.type); }
    void setBodyType(BodyType type);
    bool isBullet() const { return m_bodyDef.bullet; }
    void setBullet(bool bullet);
    bool sleepingAllowed() const { return m_bodyDef.allowSleep; }
    void setSleepingAllowed(bool allowed);
    bool fixedRotation() const { return m_bodyDef.fixedRotation; }
    void setFixedRotation(bool fixed);
    // The state last asked for; the library body may take it on later if its world is locked.
    bool isActive() const { return m_bodyDef.enabled; }
    void setActive(bool active);
    bool isAwake() const;
    void setAwake(bool awake);
    // In pixels per second, taken from the live body when there is one.
    QPointF linearVelocity() const;
    void setLinearVelocity(const QPointF &velocity);
    float angularVelocity() const;
    void setAngularVelocity(float velocity);
    QQmlListProperty<Box2DFixture> fixtures();
    float gravityScale() const { return m_bodyDef.gravityScale; }
    void setGravityScale(float scale);
    QPointF force() const { return m_force; }
    // Along the body's own axes, so the direction turns with the body. It lasts until changed,
    // unlike applyForce(), which acts once.
    void setForce(const QPointF &force);
    float torque() const { return float(m_torque); }
    void setTorque(float torque);
    bool collisionTestingOnlyMode() const { return m_collisionTestingOnlyMode; }
    void setCollisionTestingOnlyMode(bool on);

    // The point is in world pixels, as for applyLinearImpulse(). The apply methods need a dynamic
    // body and finite values, and wake the body.
    Q_INVOKABLE void applyForce(const QPointF &force, const QPointF &point);
    Q_INVOKABLE void applyForceToCenter(const QPointF &force);
    Q_INVOKABLE void applyTorque(qreal torque);
    Q_INVOKABLE void applyLinearImpulse(const QPointF &impulse, const QPointF &point);
    Q_INVOKABLE void applyAngularImpulse(qreal impulse);
    Q_INVOKABLE QPointF getWorldCenter() const;
    Q_INVOKABLE QPointF getLocalCenter() const;
    Q_INVOKABLE float getMass() const;
    Q_INVOKABLE float getInertia() const;
    Q_INVOKABLE void resetMassData();
    Q_INVOKABLE QPointF toWorldPoint(const QPointF &localPoint) const;
    Q_INVOKABLE QPointF toWorldVector(const QPointF &localVector) const;
    Q_INVOKABLE QPointF toLocalPoint(const QPointF &worldPoint) const;
    Q_INVOKABLE QPointF toLocalVector(const QPointF &worldVector) const;
    Q_INVOKABLE QPointF getLinearVelocityFromWorldPoint(const QPointF &point) const;
    Q_INVOKABLE QPointF getLinearVelocityFromLocalPoint(const QPointF &point) const;
    Q_INVOKABLE void addFixture(Box2DFixture *fixture);

    // Used by the world, fixtures and joints.
    b2Body *body() const { return m_body; }
    bool isTransformDirty() const { return m_transformDirty; }
    // Call outside or inside a world step: the move of the library body goes through
    // runUnlocked().
    void updateTransform();
    void synchronize();
    // For when the library body is going away: clears the pointers to it here and in the fixtures.
    void nullifyBody();
    float scale() const;

Q_SIGNALS:
    // Emitted after the old body is gone and before the new one is made.
    void worldChanged();
    void targetChanged();
    void linearDampingChanged();
    void angularDampingChanged();
    void bodyTypeChanged();
    void bulletChanged();
    void sleepingAllowedChanged();
    void fixedRotationChanged();
    void linearVelocityChanged();
    void angularVelocityChanged();
    // Comes after the fixtures are attached, and again each time the body is made anew, as after a
    // change of world.
    void bodyCreated();
    void gravityScaleChanged();
    // Sent by synchronize() when physics has moved the body, not when the item was moved from
    // outside.
    void positionChanged();
    void forceChanged();
    void torqueChanged();
    void collisionTestingOnlyModeChanged();

public Q_SLOTS:
    void markTransformDirty();
    void onWorldPixelsPerMeterChanged();

private:
    // Does the work of setWorld() without ending the body's tie to the default world.
    void changeWorld(Box2DWorld *world);
    void createBody();
    void destroyBody();
    QPointF originOffset(qreal rotationRadians) const;
    QPointF itemPosition() const;
    bool acceptsForce(const char *what, const QPointF &value) const;
    bool acceptsForce(const char *what, qreal value) const;
    bool isLocked() const;

    static void appendFixture(QQmlListProperty<Box2DFixture> *list, Box2DFixture *fixture);
    static int fixtureCount(QQmlListProperty<Box2DFixture> *list);
    static Box2DFixture *fixtureAt(QQmlListProperty<Box2DFixture> *list, int index);

    QPointer<Box2DWorld> m_world;
    // Tells the bodies apart in the order they were made.
    quint64 m_serial;
    // Guarded, so an item destroyed before the body reads as null.
    QPointer<QQuickItem> m_target;
    // Owned by the library's world. Null before creation and after nullifyBody().
    b2Body *m_body = nullptr;
    // Holds the settings for the next creation and the last transform passed between item and
    // body.
    b2BodyDef m_bodyDef;
    bool m_componentComplete = false;
    // Raised by a new target or a moved item, and cleared when the body is created or updated from
    // the item.
    bool m_transformDirty = false;
    // A creation was asked for but had to wait for completion or for the world to unlock.
    bool m_createPending = false;
    // Guarded entries: a deleted fixture stays in the list as null, so loops test each one.
    QList<QPointer<Box2DFixture>> m_fixtures;
    qreal m_torque = 0;
    QPointF m_force;
    bool m_collisionTestingOnlyMode = false;
    // The velocities last reported by synchronize(), in library units, so that signals are sent
    // only on a change.
    b2Vec2 m_lastLinearVelocity {0, 0};
    float m_lastAngularVelocity = 0;
};

#endif // BOX2DBODY_H
