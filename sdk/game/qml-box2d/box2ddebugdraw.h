/*
 * Declares the item that draws a world's debug view. It listens to one world at a time, the
 * default world unless another is set, and paints through the scene graph. Changing the scale or
 * flags emits a signal and shows at the next rebuild, such as after the next step.
 */
#ifndef BOX2DDEBUGDRAW_H
#define BOX2DDEBUGDRAW_H

#include <QtCore/qpointer.h>
#include <QtQuick/qquickitem.h>

class Box2DWorld;

// Draws the shapes, joints and transforms of a world after each of its steps.
class Box2DDebugDraw : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Box2DWorld *world READ world WRITE setWorld NOTIFY worldChanged)
    Q_PROPERTY(qreal axisScale READ axisScale WRITE setAxisScale NOTIFY axisScaleChanged)
    Q_PROPERTY(DebugFlag flags READ flags WRITE setFlags NOTIFY flagsChanged)
public:
    // The values equal the library's own drawing bits and are passed on unchanged, so they must
    // not be renumbered. Everything is their sum: 1 + 2 + 4 + 8 + 16 = 31.
    enum DebugFlag { Shape = 1, Joint = 2, AABB = 4, Pair = 8, CenterOfMass = 16, Everything = 31 };
    Q_ENUM(DebugFlag)

    explicit Box2DDebugDraw(QQuickItem *parent = nullptr);

    Box2DWorld *world() const { return m_world; }
    void setWorld(Box2DWorld *world);
    qreal axisScale() const { return m_axisScale; }
    void setAxisScale(qreal axisScale);
    DebugFlag flags() const { return m_flags; }
    void setFlags(DebugFlag flags);

Q_SIGNALS:
    void worldChanged();
    void axisScaleChanged();
    void flagsChanged();

public Q_SLOTS:
    void onWorldStepped();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    // Becomes null when the world is destroyed; updatePaintNode() then returns no node.
    QPointer<Box2DWorld> m_world;
    // Length of the drawn transform axes in meters.
    qreal m_axisScale = 0.5;
    DebugFlag m_flags = Everything;
};

#endif // BOX2DDEBUGDRAW_H
