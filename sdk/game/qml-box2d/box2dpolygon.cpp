/*
 * Turns a list of QML points into a convex library shape, refusing lists from which no proper hull
 * can be made. Writing different vertices has the fixture recreated. createShape converts the
 * points, tests them with hasValidHull and only then calls Set, whose own checks are assertions.
 */
#include "box2dpolygon.h"

#include <QtCore/qdebug.h>

void Box2DPolygon::setVertices(const QVariantList &vertices)
{
    if (samePoints(m_vertices, vertices))
        return;
    m_vertices = vertices;
    recreateFixture();
    emit verticesChanged();
}

// count must not exceed b2_maxPolygonVertices, the size of the local arrays; createShape passes
// that limit to convertVertices.
bool Box2DPolygon::hasValidHull(const b2Vec2 *input, int count)
{
    // The same welding and gift wrapping as the library's hull, which asserts on a failure.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n; ++j) {
            // Points nearer than half the slop merge into the earlier one: with a slop of 0.005, a
            // point 0.001 away is dropped.
            if (b2DistanceSquared(input[i], ps[j])
                < (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)) {
                unique = false;
                break;
            }
        }
        if (unique)
            ps[n++] = input[i];
    }
    if (n < 3)
        return false;

    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        const float x = ps[i].x;
        // The rightmost point, lowest on a tie, is surely on the hull, so wrapping can start and
        // end there.
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        if (m >= b2_maxPolygonVertices)
            return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            // A negative cross product puts j outside the edge to ie; on a straight line the
            // farther point wins, so points in between drop out. (0, 0), (1, 0), (2, 0) thus give
            // a hull of two points and fail below.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared()))
                ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0)
            break;
    }
    if (m < 3)
        return false;

    // The centroid needs a positive area; keep a margin above the library's epsilon.
    const b2Vec2 origin = ps[hull[0]];
    float area = 0.0f;
    // Adds up triangles fanned out from the first hull point; a unit square gives 0.5 twice.
    for (int i = 0; i < m; ++i) {
        const b2Vec2 e1 = ps[hull[i]] - origin;
        const b2Vec2 e2 = ps[hull[(i + 1) % m]] - origin;
        area += 0.5f * b2Cross(e1, e2);
    }
    return area > 16.0f * b2_epsilon;
}

b2Shape *Box2DPolygon::createShape()
{
    QVector<b2Vec2> points;
    if (!convertVertices("Polygon", m_vertices, 3, b2_maxPolygonVertices, points))
        return nullptr;
    if (!hasValidHull(points.constData(), points.size())) {
        qWarning("Polygon: vertices do not enclose an area");
        return nullptr;
    }
    auto *shape = new b2PolygonShape;
    shape->Set(points.constData(), points.size());
    return shape;
}
