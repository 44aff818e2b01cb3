/*
 * Declares the edge fixture, which keeps its points in pixels as QML gave them; createShape
 * converts them on every build, so a rebuild follows the scale then in force.
 */
#ifndef BOX2DEDGE_H
#define BOX2DEDGE_H

#include "box2dfixture.h"

// A two-sided segment between exactly two points.
class Box2DEdge : public Box2DFixture
{
    Q_OBJECT
    Q_PROPERTY(QVariantList vertices READ vertices WRITE setVertices NOTIFY verticesChanged)
public:
    explicit Box2DEdge(QObject *parent = nullptr)
        : Box2DFixture(parent)
    {
    }

    QVariantList vertices() const { return m_vertices; }
    void setVertices(const QVariantList &vertices);

Q_SIGNALS:
    void verticesChanged();

protected:
    b2Shape *createShape() override;

private:
    QVariantList m_vertices;
};

#endif // BOX2DEDGE_H
