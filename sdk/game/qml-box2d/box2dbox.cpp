/*
 * Turns a rectangle given in pixels into a library polygon, remade whenever a setter changes a
 * value.
 */
#include "box2dbox.h"

#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

// The member is stored before recreateFixture(), which needs the new value.
#define BOX_SETTER(Name, member, signal) \
    void Box2DBox::Name(qreal value) \
    { \
        if (member == value) \
            return; \
        member = value; \
        recreateFixture(); \
        emit signal(); \
    }

BOX_SETTER(setX, m_x, xChanged)
BOX_SETTER(setY, m_y, yChanged)
BOX_SETTER(setWidth, m_width, widthChanged)
BOX_SETTER(setHeight, m_height, heightChanged)
BOX_SETTER(setRotation, m_rotation, rotationChanged)

b2Shape *Box2DBox::createShape()
{
    const float s = scale();
    // Keeps a zero or negative size from giving a degenerate polygon. NaN passes through std::max
    // here and is caught below.
    const float halfWidth = std::max(float(m_width / 2) / s, b2_linearSlop);
    const float halfHeight = std::max(float(m_height / 2) / s, b2_linearSlop);
    // The rectangle's middle, because SetAsBox() takes a centre and half sizes.
    const b2Vec2 center = toMeters(QPointF(m_x + m_width / 2, m_y + m_height / 2));
    const float angle = Box2DWorld::toRadians(m_rotation);
    if (!std::isfinite(halfWidth) || !std::isfinite(halfHeight) || !Box2DCompat::isFinite(center)
        || !std::isfinite(angle)) {
        qWarning() << "Box: Invalid geometry:" << m_x << m_y << m_width << m_height << m_rotation;
        return nullptr;
    }
    auto *shape = new b2PolygonShape;
    shape->SetAsBox(halfWidth, halfHeight, center, angle);
    return shape;
}
