/*
 * Declares the QML object that serves as callback for a ray cast: the world calls ReportFixture
 * during the cast, and handlers of fixtureReported get the hits.
 */
#ifndef BOX2DRAYCAST_H
#define BOX2DRAYCAST_H

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>

#include <box2d/box2d.h>

class Box2DFixture;

// Receives the fixtures hit by World.rayCast().
class Box2DRayCast : public QObject, public b2RayCastCallback
{
    Q_OBJECT
    Q_PROPERTY(float maxFraction READ maxFraction WRITE setMaxFraction)
public:
    explicit Box2DRayCast(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // Hits arrive in the order in which the library finds them, which need not be nearest first.
    float ReportFixture(b2Fixture *fixture, const b2Vec2 &point, const b2Vec2 &normal,
                        float fraction) override;

    float maxFraction() const { return m_maxFraction; }
    void setMaxFraction(float maxFraction);

Q_SIGNALS:
    void fixtureReported(Box2DFixture *fixture, const QPointF &point, const QPointF &normal,
                         qreal fraction);

private:
    // Box2D reads 1 as go on with the full ray, 0 as stop, and a value between as shorten the ray
    // to that fraction. It is kept from one cast to the next.
    float m_maxFraction = 1.0f;
};

#endif // BOX2DRAYCAST_H
