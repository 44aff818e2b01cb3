/*
 * Declares the adapter between the library's drawing interface and the scene graph. An object
 * serves one pass: it is built around a root node, set on the world, called back for each
 * primitive, and dropped. The nodes it made live on in the root's tree.
 */
#ifndef BOX2DDEBUGDRAWER_P_H
#define BOX2DDEBUGDRAWER_P_H

#include <QtCore/qpoint.h>
#include <QtGui/qcolor.h>

#include <box2d/box2d.h>

class Box2DWorld;
class QSGGeometryNode;
class QSGNode;
class QSGTransformNode;

// One drawing pass of the library's debug data into scene graph nodes.
class DebugDraw : public b2Draw
{
public:
    DebugDraw(QSGTransformNode *root, Box2DWorld *world, qreal axisScale);

    void DrawPolygon(const b2Vec2 *vertices, int32 vertexCount, const b2Color &color) override;
    void DrawSolidPolygon(const b2Vec2 *vertices, int32 vertexCount, const b2Color &color) override;
    void DrawCircle(const b2Vec2 &center, float radius, const b2Color &color) override;
    void DrawSolidCircle(const b2Vec2 &center, float radius, const b2Vec2 &axis,
                         const b2Color &color) override;
    void DrawSegment(const b2Vec2 &p1, const b2Vec2 &p2, const b2Color &color) override;
    void DrawTransform(const b2Transform &xf) override;
    void DrawPoint(const b2Vec2 &p, float size, const b2Color &color) override;

private:
    QPointF toPixels(const b2Vec2 &v) const;
    static QColor toQColor(const b2Color &color);
    // Makes a node that owns its geometry and material; a null parent means the root.
    QSGGeometryNode *addNode(int drawingMode, int pointCount, const QColor &color,
                             QSGNode *parent = nullptr);

    // Not owned. It must outlive the pass, and the caller keeps or returns it afterwards.
    QSGTransformNode *m_root;
    Box2DWorld *m_world;
    // In meters; multiplied by the world's pixels per meter, so 0.5 at 32 pixels per meter draws
    // axes of 16 pixels.
    qreal m_axisScale;
};

#endif // BOX2DDEBUGDRAWER_P_H
