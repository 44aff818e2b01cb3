#ifndef PHYSICSSCENE_H
#define PHYSICSSCENE_H

#include "gameitemscene.h"

class Box2DWorld;

// A QML scene of physics items on an engine set up by the SDK, stepped by hand.
class PhysicsScene : public GameItemScene
{
public:
    QObject *find(const char *objectName) const { return GameItemScene::find<QObject>(objectName); }
    Box2DWorld *world(const char *objectName = "world") const;
    void step(int count, const char *worldName = "world");
};

#endif // PHYSICSSCENE_H
