#ifndef BOX2DJOINT_H
#define BOX2DJOINT_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>
#include <QtQml/qqmlparserstatus.h>

#include <box2d/box2d.h>

#include "box2dbody.h"
class Box2DWorld;

// What all joints share: the two bodies, collideConnected and the deferred creation of the
// library joint once both bodies exist.
class Box2DJoint : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(JointType jointType READ jointType CONSTANT)
    Q_PROPERTY(bool collideConnected READ collideConnected WRITE setCollideConnected NOTIFY
                       collideConnectedChanged)
    Q_PROPERTY(Box2DBody *bodyA READ bodyA WRITE setBodyA NOTIFY bodyAChanged)
    Q_PROPERTY(Box2DBody *bodyB READ bodyB WRITE setBodyB NOTIFY bodyBChanged)
public:
    enum JointType {
        UnknownJoint,
        RevoluteJoint,
        PrismaticJoint,
        DistanceJoint,
        PulleyJoint,
        MouseJoint,
        GearJoint,
        WheelJoint,
        WeldJoint,
        FrictionJoint,
        RopeJoint,
        MotorJoint
    };
    Q_ENUM(JointType)

    explicit Box2DJoint(JointType type, QObject *parent = nullptr);
    ~Box2DJoint() override;

    void classBegin() override { }
    void componentComplete() override;

    JointType jointType() const { return m_jointType; }
    bool collideConnected() const { return m_collideConnected; }
    void setCollideConnected(bool collideConnected);
    Box2DBody *bodyA() const { return m_bodyA; }
    void setBodyA(Box2DBody *body);
    Box2DBody *bodyB() const { return m_bodyB; }
    void setBodyB(Box2DBody *body);

    b2Joint *joint() const { return m_joint; }
    Box2DWorld *world() const { return m_world; }
    void nullifyJoint();
    // Springs given as frequency and damping ratio follow the bodies' current masses.
    virtual void updateSprings() { }
    // A joint that depends on this one (a gear) is told before this library joint goes.
    void addDependent(Box2DJoint *joint);
    // The joints of the given bodies let go of their library joints and are returned in the
    // order they were made, gears last, to be rebuilt once the bodies have moved.
    static QVector<QPointer<Box2DJoint>> releaseJointsOf(const QVector<Box2DBody *> &bodies);
    void rebuild() { initialize(); }

    Q_INVOKABLE QPointF getReactionForce(float inv_dt) const;
    Q_INVOKABLE float getReactionTorque(float inv_dt) const;

Q_SIGNALS:
    void collideConnectedChanged();
    void bodyAChanged();
    void bodyBChanged();
    void created();

public Q_SLOTS:
    void bodyACreated();
    void bodyBCreated();

protected:
    enum AnchorKind { Coincident, Centre };

    void initialize();
    virtual b2Joint *createJoint() = 0;
    virtual void dependencyGone(Box2DJoint *) { }
    b2Joint *createJoint(b2JointDef &def);
    void destroyLibraryJoint();

    float scale() const;
    b2Vec2 toMeters(const QPointF &point) const;
    b2Vec2 anchorA(const QPointF &value, bool isDefault) const;
    b2Vec2 anchorB(const b2Vec2 &localAnchorA, const QPointF &value, bool isDefault,
                   AnchorKind kind) const;
    float initialReferenceAngle(float degrees, bool isDefault) const;
    // Warns "<Type>: Invalid <name>: <value>" and returns false for values the library refuses.
    bool acceptFinite(const char *name, float value) const;
    bool acceptNonNegative(const char *name, float value) const;
    const char *typeName() const;

    bool m_collideConnected = false;

private:
    JointType m_jointType;
    // Tells the joints apart in the order they were made.
    quint64 m_serial;
    bool m_componentComplete = false;
    bool m_initializePending = false;
    QPointer<Box2DBody> m_bodyA;
    QPointer<Box2DBody> m_bodyB;
    QPointer<Box2DWorld> m_world;
    b2Joint *m_joint = nullptr;
    QVector<QPointer<Box2DJoint>> m_dependents;
};

#endif // BOX2DJOINT_H
