/*
 * Builds a chain collision shape from a list of points in pixels. A real change to any of the four
 * properties stores the value, calls recreateFixture() and then emits the change signal, so
 * handlers run after the rebuild call. createShape() makes the front chain, or returns null for
 * unusable points, and createBackShape() makes its reversed twin from the finished front shape.
 */
#ifndef BOX2DCHAIN_H
#define BOX2DCHAIN_H

#include "box2dfixture.h"

#include <QtCore/qpoint.h>

// A chain of line segments, open or closed into a loop, solid from both sides.
class Box2DChain : public Box2DFixture
{
    Q_OBJECT
    Q_PROPERTY(QVariantList vertices READ vertices WRITE setVertices NOTIFY verticesChanged)
    Q_PROPERTY(bool loop READ loop WRITE setLoop NOTIFY loopChanged)
    Q_PROPERTY(QPointF prevVertex READ prevVertex WRITE setPrevVertex NOTIFY prevVertexChanged)
    Q_PROPERTY(QPointF nextVertex READ nextVertex WRITE setNextVertex NOTIFY nextVertexChanged)
public:
    explicit Box2DChain(QObject *parent = nullptr)
        : Box2DFixture(parent)
    {
    }

    QVariantList vertices() const { return m_vertices; }
    void setVertices(const QVariantList &vertices);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    QPointF prevVertex() const { return m_prevVertex; }
    void setPrevVertex(const QPointF &vertex);
    QPointF nextVertex() const { return m_nextVertex; }
    void setNextVertex(const QPointF &vertex);

Q_SIGNALS:
    void verticesChanged();
    void loopChanged();
    void prevVertexChanged();
    void nextVertexChanged();

protected:
    b2Shape *createShape() override;
    b2Shape *createBackShape(const b2Shape &front) const override;

private:
    QVariantList m_vertices;
    bool m_loop = false;
    // Read for open chains alone; a loop takes its neighbours from its own points.
    QPointF m_prevVertex;
    QPointF m_nextVertex;
    // Tells a vertex set to (0, 0) from one never set. While false, createShape() passes null and
    // the end segment is continued straight on.
    bool m_prevVertexSet = false;
    bool m_nextVertexSet = false;
};

#endif // BOX2DCHAIN_H
