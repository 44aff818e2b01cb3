/*
 * Passes each ray hit that the library reports on to QML as a signal in pixels, then answers the
 * library with maxFraction to say how the cast goes on.
 */
#include "box2draycast.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dfixture.h"

#include <QtCore/qdebug.h>

float Box2DRayCast::ReportFixture(b2Fixture *fixture, const b2Vec2 &point, const b2Vec2 &normal,
                                  float fraction)
{
    auto *object = Box2DCompat::userData<Box2DFixture>(fixture->GetUserData());
    // A negative answer makes the library skip this fixture and carry on with the ray unchanged.
    if (!object)
        return -1.0f;
    // A fixture without a body has no scale to ask for, so 32 is used. At that scale the library
    // point (2, -3) is reported as (64, 96).
    const float s = object->getBody() ? object->getBody()->scale() : 32.0f;
    // The normal is a unit vector in item axes.
    emit fixtureReported(object, QPointF(point.x * s, -point.y * s), QPointF(normal.x, -normal.y),
                         fraction);
    // Read after the signal, so a directly connected handler can set maxFraction and steer the
    // cast from this hit on.
    return m_maxFraction;
}

void Box2DRayCast::setMaxFraction(float maxFraction)
{
    if (!std::isfinite(maxFraction)) {
        qWarning() << "RayCast: Invalid maxFraction:" << maxFraction;
        return;
    }
    m_maxFraction = maxFraction;
}
