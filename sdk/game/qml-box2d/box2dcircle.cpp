/*
 * Turns a circle given by its bounding square's corner and radius in pixels into a library circle
 * in meters, rebuilding the fixture on each changed value.
 */
#include "box2dcircle.h"

#include "box2dcompat_p.h"

#include <QtCore/qdebug.h>

void Box2DCircle::setX(qreal x)
{
    if (m_x == x)
        return;
    m_x = x;
    recreateFixture();
    emit xChanged();
}

void Box2DCircle::setY(qreal y)
{
    if (m_y == y)
        return;
    m_y = y;
    recreateFixture();
    emit yChanged();
}

void Box2DCircle::setRadius(float radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    recreateFixture();
    emit radiusChanged();
}

b2Shape *Box2DCircle::createShape()
{
    // The corner stays put when the radius changes, so the centre moves: x 10, y 20 and radius 5
    // give (15, 25) in pixels, radius 8 gives (18, 28).
    const b2Vec2 center = toMeters(QPointF(m_x + m_radius, m_y + m_radius));
    const float radius = m_radius / scale();
    // A radius of 0 passes; a negative or non-finite one yields no shape.
    if (!Box2DCompat::isFinite(center) || !std::isfinite(radius) || radius < 0.0f) {
        qWarning() << "Circle: Invalid geometry:" << m_x << m_y << m_radius;
        return nullptr;
    }
    auto *shape = new b2CircleShape;
    shape->m_p = center;
    shape->m_radius = radius;
    return shape;
}
