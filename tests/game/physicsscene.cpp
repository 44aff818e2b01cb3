/*
 * Finds a world by object name and advances it in fixed ticks: step(30) adds up to 0.5.
 */
#include "physicsscene.h"

#include "box2dworld.h"

#include <QtTest/qtest.h>

Box2DWorld *PhysicsScene::world(const char *objectName) const
{
    return GameItemScene::find<Box2DWorld>(objectName);
}

void PhysicsScene::step(int count, const char *worldName)
{
    Box2DWorld *w = world(worldName);
    // On failure this returns from step() alone; the calling test runs on.
    QVERIFY(w);
    for (int i = 0; i < count; ++i)
        w->step(1.0f / 60.0f);
}
