#include "box2dchain.h"

#include "box2dcompat_p.h"

#include <QtCore/qdebug.h>

void Box2DChain::setVertices(const QVariantList &vertices)
{
    if (samePoints(m_vertices, vertices))
        return;
    m_vertices = vertices;
    recreateFixture();
    emit verticesChanged();
}

void Box2DChain::setLoop(bool loop)
{
    if (m_loop == loop)
        return;
    m_loop = loop;
    recreateFixture();
    emit loopChanged();
}

void Box2DChain::setPrevVertex(const QPointF &vertex)
{
    if (m_prevVertexSet && m_prevVertex == vertex)
        return;
    m_prevVertex = vertex;
    m_prevVertexSet = true;
    recreateFixture();
    emit prevVertexChanged();
}

void Box2DChain::setNextVertex(const QPointF &vertex)
{
    if (m_nextVertexSet && m_nextVertex == vertex)
        return;
    m_nextVertex = vertex;
    m_nextVertexSet = true;
    recreateFixture();
    emit nextVertexChanged();
}

b2Shape *Box2DChain::createShape()
{
    QVector<b2Vec2> points;
    if (!convertVertices("Chain", m_vertices, m_loop ? 3 : 2, INT_MAX, points))
        return nullptr;
    auto *shape = new b2ChainShape;
    if (m_loop) {
        shape->CreateLoop(points.constData(), points.size());
        return shape;
    }
    const b2Vec2 prev = toMeters(m_prevVertex);
    const b2Vec2 next = toMeters(m_nextVertex);
    if ((m_prevVertexSet && !Box2DCompat::isFinite(prev))
        || (m_nextVertexSet && !Box2DCompat::isFinite(next))) {
        qWarning("Chain: Invalid prevVertex or nextVertex");
        delete shape;
        return nullptr;
    }
    Box2DCompat::createChain(*shape, points.constData(), points.size(),
                             m_prevVertexSet ? &prev : nullptr, m_nextVertexSet ? &next : nullptr);
    return shape;
}
