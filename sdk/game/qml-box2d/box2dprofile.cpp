/*
 * Answers each timing by asking the library world for its current profile and picking one field.
 * Nothing is cached, so values read on either side of a step belong to different steps, and the
 * world must still exist at each call.
 */
#include "box2dprofile.h"

#include <box2d/box2d.h>

Box2DProfile::Box2DProfile(b2World *world, QObject *parent)
    : QObject(parent)
    , m_world(world)
{
}

float Box2DProfile::step() const
{
    return m_world->GetProfile().step;
}
float Box2DProfile::collide() const
{
    return m_world->GetProfile().collide;
}
float Box2DProfile::solve() const
{
    return m_world->GetProfile().solve;
}
float Box2DProfile::solveInit() const
{
    return m_world->GetProfile().solveInit;
}
float Box2DProfile::solveVelocity() const
{
    return m_world->GetProfile().solveVelocity;
}
float Box2DProfile::solvePosition() const
{
    return m_world->GetProfile().solvePosition;
}
float Box2DProfile::broadphase() const
{
    return m_world->GetProfile().broadphase;
}
float Box2DProfile::solveTOI() const
{
    return m_world->GetProfile().solveTOI;
}
