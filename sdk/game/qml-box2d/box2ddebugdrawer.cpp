/*
 * Converts the library's debug drawing calls into scene graph geometry. Each call makes one or two
 * nodes through addNode(), which hangs them in the tree, and then fills in their vertices in
 * pixels. Positions go through the world's toPixels(), while lengths such as radii are multiplied
 * by its pixels per meter. World y points up and pixel y down, so directions computed here have
 * their y negated.
 */
#include "box2ddebugdrawer_p.h"

#include "box2dworld.h"

#include <QtQuick/qsgflatcolormaterial.h>
#include <QtQuick/qsgnode.h>

#include <cmath>

DebugDraw::DebugDraw(QSGTransformNode *root, Box2DWorld *world, qreal axisScale)
    : m_root(root)
    , m_world(world)
    , m_axisScale(axisScale)
{
}

QPointF DebugDraw::toPixels(const b2Vec2 &v) const
{
    return m_world->toPixels(v);
}

QColor DebugDraw::toQColor(const b2Color &color)
{
    // Components run from 0 to 1 and are cut, not rounded: 0.5 gives 127.
    return QColor(int(color.r * 255), int(color.g * 255), int(color.b * 255), int(color.a * 255));
}

// Adds a node with room for pointCount vertices under parent, or under the root when parent is
// null. The vertices are not set yet, so the caller must write every one of them. The tree owns
// the returned node; the caller must not delete it.
QSGGeometryNode *DebugDraw::addNode(int drawingMode, int pointCount, const QColor &color,
                                    QSGNode *parent)
{
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), pointCount);
    geometry->setDrawingMode(drawingMode);
    geometry->setLineWidth(1);
    auto *material = new QSGFlatColorMaterial;
    material->setColor(color);
    auto *node = new QSGGeometryNode;
    node->setGeometry(geometry);
    // With this flag and OwnsMaterial below, deleting the node frees both objects. Without them
    // each repaint would leak the geometry and material of the previous one.
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    (parent ? parent : m_root)->appendChildNode(node);
    return node;
}

void DebugDraw::DrawPolygon(const b2Vec2 *vertices, int32 count, const b2Color &color)
{
    // A line loop joins the last vertex to the first, so the first is not repeated.
    QSGGeometryNode *node = addNode(QSGGeometry::DrawLineLoop, count, toQColor(color));
    QSGGeometry::Point2D *points = node->geometry()->vertexDataAsPoint2D();
    for (int i = 0; i < count; ++i) {
        const QPointF p = toPixels(vertices[i]);
        points[i].set(float(p.x()), float(p.y()));
    }
}

void DebugDraw::DrawSolidPolygon(const b2Vec2 *vertices, int32 count, const b2Color &color)
{
    // A fan from the first vertex fills the outline correctly because the library's polygons are
    // convex.
    QSGGeometryNode *node = addNode(QSGGeometry::DrawTriangleFan, count, toQColor(color));
    QSGGeometry::Point2D *points = node->geometry()->vertexDataAsPoint2D();
    for (int i = 0; i < count; ++i) {
        const QPointF p = toPixels(vertices[i]);
        points[i].set(float(p.x()), float(p.y()));
    }
}

void DebugDraw::DrawCircle(const b2Vec2 &center, float radius, const b2Color &color)
{
    const QPointF c = toPixels(center);
    // A length has no origin or direction, so it is scaled and not sent through toPixels().
    const qreal r = radius * m_world->pixelsPerMeter();
    QSGGeometryNode *node = addNode(QSGGeometry::DrawLineLoop, 32, toQColor(color));
    QSGGeometry::Point2D *points = node->geometry()->vertexDataAsPoint2D();
    for (int k = 0; k < 32; ++k) {
        // Steps of 12 degrees: 30 of them make the full turn.
        const qreal a = k * 2 * M_PI / 30;
        points[k].set(float(c.x() + r * std::cos(a)), float(c.y() + r * std::sin(a)));
    }
}

void DebugDraw::DrawSolidCircle(const b2Vec2 &center, float radius, const b2Vec2 &axis,
                                const b2Color &color)
{
    const QPointF c = toPixels(center);
    const qreal r = radius * m_world->pixelsPerMeter();
    // One vertex for the centre and 31 for the rim.
    QSGGeometryNode *node = addNode(QSGGeometry::DrawTriangleFan, 32, toQColor(color));
    QSGGeometry::Point2D *points = node->geometry()->vertexDataAsPoint2D();
    points[0].set(float(c.x()), float(c.y()));
    for (int k = 1; k < 32; ++k) {
        // The rim runs from 12 degrees at k = 1 to 372 degrees at k = 31. That is the same place
        // again, which closes the fan; stopping at k = 30 would leave a wedge of 12 degrees open.
        const qreal a = k * 2 * M_PI / 30;
        points[k].set(float(c.x() + r * std::cos(a)), float(c.y() + r * std::sin(a)));
    }
    // Marks the circle's rotation. As a child of the filled node it is drawn after it and stays
    // visible on top.
    QSGGeometryNode *line = addNode(QSGGeometry::DrawLines, 2, QColor(200, 64, 0), node);
    QSGGeometry::Point2D *ends = line->geometry()->vertexDataAsPoint2D();
    ends[0].set(float(c.x()), float(c.y()));
    // The axis is a unit vector, so the line ends on the rim.
    ends[1].set(float(c.x() + r * axis.x), float(c.y() - r * axis.y));
}

void DebugDraw::DrawSegment(const b2Vec2 &p1, const b2Vec2 &p2, const b2Color &color)
{
    QSGGeometryNode *node = addNode(QSGGeometry::DrawLines, 2, toQColor(color));
    QSGGeometry::Point2D *points = node->geometry()->vertexDataAsPoint2D();
    const QPointF a = toPixels(p1);
    const QPointF b = toPixels(p2);
    points[0].set(float(a.x()), float(a.y()));
    points[1].set(float(b.x()), float(b.y()));
}

void DebugDraw::DrawTransform(const b2Transform &xf)
{
    const QPointF o = toPixels(xf.p);
    const qreal length = m_axisScale * m_world->pixelsPerMeter();
    const qreal a = xf.q.GetAngle();
    // At angle 0 the x axis ends at (+length, 0) and the y axis at (0, -length), which is right
    // and up on the screen. At 90 degrees they end at (0, -length) and (-length, 0), a turn to the
    // left as seen on the screen.
    const QPointF xAxis = o + length * QPointF(std::cos(a), -std::sin(a));
    const QPointF yAxis = o + length * QPointF(-std::sin(a), -std::cos(a));
    QSGGeometryNode *x = addNode(QSGGeometry::DrawLines, 2, Qt::blue);
    x->geometry()->vertexDataAsPoint2D()[0].set(float(o.x()), float(o.y()));
    x->geometry()->vertexDataAsPoint2D()[1].set(float(xAxis.x()), float(xAxis.y()));
    QSGGeometryNode *y = addNode(QSGGeometry::DrawLines, 2, Qt::yellow);
    y->geometry()->vertexDataAsPoint2D()[0].set(float(o.x()), float(o.y()));
    y->geometry()->vertexDataAsPoint2D()[1].set(float(yAxis.x()), float(yAxis.y()));
}

void DebugDraw::DrawPoint(const b2Vec2 &p, float size, const b2Color &color)
{
    QSGGeometryNode *node = addNode(QSGGeometry::DrawPoints, 1, toQColor(color));
    // For points the line width is the point size; it is taken in pixels and not scaled by the
    // world.
    node->geometry()->setLineWidth(size);
    const QPointF c = toPixels(p);
    node->geometry()->vertexDataAsPoint2D()[0].set(float(c.x()), float(c.y()));
}
