#ifndef BOX2DPOLYGON_H
#define BOX2DPOLYGON_H

#include "box2dfixture.h"

// A convex polygon of 3 to 8 points in the body item's pixels.
class Box2DPolygon : public Box2DFixture
{
    Q_OBJECT
    Q_PROPERTY(QVariantList vertices READ vertices WRITE setVertices NOTIFY verticesChanged)
public:
    explicit Box2DPolygon(QObject *parent = nullptr)
        : Box2DFixture(parent)
    {
    }

    QVariantList vertices() const { return m_vertices; }
    void setVertices(const QVariantList &vertices);

    // True when the library can build a hull of positive area from the points.
    static bool hasValidHull(const b2Vec2 *points, int count);

Q_SIGNALS:
    void verticesChanged();

protected:
    b2Shape *createShape() override;

private:
    QVariantList m_vertices;
};

#endif // BOX2DPOLYGON_H
