/*
 * Turns a list of two points into the library's edge shape; a changed list rebuilds the fixture,
 * and an unusable one yields no shape.
 */
#include "box2dedge.h"

#include "box2dcompat_p.h"

void Box2DEdge::setVertices(const QVariantList &vertices)
{
    if (samePoints(m_vertices, vertices))
        return;
    m_vertices = vertices;
    recreateFixture();
    emit verticesChanged();
}

b2Shape *Box2DEdge::createShape()
{
    QVector<b2Vec2> points;
    if (!convertVertices("Edge", m_vertices, 2, 2, points))
        return nullptr;
    auto *shape = new b2EdgeShape;
    Box2DCompat::setEdge(*shape, points[0], points[1]);
    return shape;
}
