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
    QVariantList vertices = m_vertices;
    if (m_loop && vertices.size() > 3) {
        // A ring exported with its first point repeated at the end (or nearly so) closes by
        // itself; the repeated point would make a segment of no length.
        const b2Vec2 first = toMeters(vertices.first().toPointF());
        const b2Vec2 last = toMeters(vertices.last().toPointF());
        if (b2DistanceSquared(first, last) <= b2_linearSlop * b2_linearSlop)
            vertices.removeLast();
    }
    QVector<b2Vec2> points;
    if (!convertVertices("Chain", vertices, m_loop ? 3 : 2, INT_MAX, points))
        return nullptr;
    auto *shape = new b2ChainShape;
    if (m_loop) {
        if (b2DistanceSquared(points.first(), points.last()) <= b2_linearSlop * b2_linearSlop) {
            qWarning("Chain: vertices are too close together");
            delete shape;
            return nullptr;
        }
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

b2Shape *Box2DChain::createBackShape(const b2Shape &front) const
{
    // The library's chain segments collide from their right-hand side only; the same points in
    // the opposite order make the other side solid, as an edge is.
    const auto &chain = static_cast<const b2ChainShape &>(front);
    QVector<b2Vec2> reversed;
    reversed.reserve(chain.m_count);
    for (int i = chain.m_count - 1; i >= 0; --i)
        reversed.append(chain.m_vertices[i]);
    auto *shape = new b2ChainShape;
    if (m_loop) {
        // The loop's vertices end with the first one again; the library closes it itself.
        reversed.removeLast();
        shape->CreateLoop(reversed.constData(), reversed.size());
    } else {
        shape->CreateChain(reversed.constData(), reversed.size(), chain.m_nextVertex,
                           chain.m_prevVertex);
    }
    return shape;
}
