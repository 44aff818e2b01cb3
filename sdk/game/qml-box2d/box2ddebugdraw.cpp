/*
 * Shows a physics world as an overlay item. Each step of the world requests a repaint, and
 * updatePaintNode() then rebuilds the whole node tree by letting the library draw into a
 * short-lived DebugDraw. The axis scale and flags are read during that rebuild.
 */
#include "box2ddebugdraw.h"

#include "box2dcompat_p.h"
#include "box2ddebugdrawer_p.h"
#include "box2dworld.h"

#include <QtQuick/qsgnode.h>

Box2DDebugDraw::Box2DDebugDraw(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents, true);
    setWorld(Box2DWorld::defaultWorld());
}

void Box2DDebugDraw::setWorld(Box2DWorld *world)
{
    if (m_world == world)
        return;
    // Drops the old world's connection, or its steps would go on repainting this item.
    if (m_world)
        disconnect(m_world, nullptr, this, nullptr);
    m_world = world;
    if (world)
        connect(world, &Box2DWorld::stepped, this, &Box2DDebugDraw::onWorldStepped);
    emit worldChanged();
}

void Box2DDebugDraw::setAxisScale(qreal axisScale)
{
    if (m_axisScale == axisScale)
        return;
    m_axisScale = axisScale;
    emit axisScaleChanged();
}

void Box2DDebugDraw::setFlags(DebugFlag flags)
{
    if (m_flags == flags)
        return;
    m_flags = flags;
    emit flagsChanged();
}

void Box2DDebugDraw::onWorldStepped()
{
    if (isVisible() && opacity() > 0)
        update();
}

QSGNode *Box2DDebugDraw::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // Nothing is reused between frames; the old root takes its child nodes with it.
    delete oldNode;
    if (!m_world)
        return nullptr;
    auto *root = new QSGTransformNode;
    DebugDraw drawer(root, m_world, m_axisScale);
    drawer.SetFlags(uint32(m_flags));
    b2World &world = m_world->world();
    world.SetDebugDraw(&drawer);
    Box2DCompat::drawDebugData(world);
    // The drawer lives on this stack frame, so the world must not keep its address after the
    // return.
    world.SetDebugDraw(nullptr);
    return root;
}
