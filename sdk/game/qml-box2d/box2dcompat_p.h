#ifndef BOX2DCOMPAT_P_H
#define BOX2DCOMPAT_P_H

#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

// The physics items are written against the older calls of the library; this unit maps them
// onto the library that is installed (user data as a pointer field, "enabled" bodies, springs as
// stiffness and damping, the rope as a bounded distance joint, chains with ghost vertices, the
// unit mass of dynamic bodies without a mass of their own).
namespace Box2DCompat {

template<typename T, typename Data>
inline T *userData(const Data &data)
{
    return reinterpret_cast<T *>(data.pointer);
}

template<typename Data>
inline void setUserData(Data &data, const void *object)
{
    data.pointer = reinterpret_cast<uintptr_t>(object);
}

inline void setActive(b2Body *body, bool active)
{
    body->SetEnabled(active);
}
inline bool isActive(const b2Body *body)
{
    return body->IsEnabled();
}
inline void setActive(b2BodyDef &def, bool active)
{
    def.enabled = active;
}

// Springs given as frequency (Hz) and damping ratio, as the library's stiffness and damping.
inline void linearSpring(float &stiffness, float &damping, float frequencyHz, float dampingRatio,
                         const b2Body *a, const b2Body *b)
{
    b2LinearStiffness(stiffness, damping, frequencyHz, dampingRatio, a, b);
}
inline void angularSpring(float &stiffness, float &damping, float frequencyHz, float dampingRatio,
                          const b2Body *a, const b2Body *b)
{
    b2AngularStiffness(stiffness, damping, frequencyHz, dampingRatio, a, b);
}

// A distance joint: rigid at its length without a spring, a soft spring otherwise.
inline void setDistanceLimits(b2DistanceJoint *joint, float length, bool soft)
{
    joint->SetMaxLength(FLT_MAX);
    joint->SetLength(length);
    joint->SetMinLength(soft ? 0.0f : length);
    joint->SetMaxLength(soft ? FLT_MAX : length);
}
inline void setDistanceLimits(b2DistanceJointDef &def, float length, bool soft)
{
    def.length = length;
    def.minLength = soft ? 0.0f : length;
    def.maxLength = soft ? FLT_MAX : length;
}

// The rope: a distance joint that only keeps the bodies at most maxLength apart.
inline void setRopeLength(b2DistanceJointDef &def, float maxLength)
{
    def.length = maxLength;
    def.minLength = 0.0f;
    def.maxLength = maxLength;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
}
inline void setRopeLength(b2DistanceJoint *joint, float maxLength)
{
    joint->SetMaxLength(FLT_MAX);
    joint->SetLength(maxLength);
    joint->SetMinLength(0.0f);
    joint->SetMaxLength(maxLength);
}

// An open chain; ends without ghost vertices continue the first and last segments straight on.
inline void createChain(b2ChainShape &shape, const b2Vec2 *vertices, int count,
                        const b2Vec2 *prevVertex, const b2Vec2 *nextVertex)
{
    const b2Vec2 prev = prevVertex ? *prevVertex : vertices[0] + (vertices[0] - vertices[1]);
    const b2Vec2 next = nextVertex
            ? *nextVertex
            : vertices[count - 1] + (vertices[count - 1] - vertices[count - 2]);
    shape.CreateChain(vertices, count, prev, next);
}

inline void setEdge(b2EdgeShape &shape, const b2Vec2 &v1, const b2Vec2 &v2)
{
    shape.SetTwoSided(v1, v2);
}

// A dynamic body always has a mass. Where its fixtures give none (all of density 0, or no
// fixtures at all) it has the unit mass at its origin and no rotational inertia, so that it
// falls and takes forces like any other body and does not turn; the installed library leaves
// such a body at mass 0, where gravity and forces no longer reach it. Called after every library
// call that sets the mass anew: creation, type and fixed-rotation changes, fixtures created or
// destroyed, density changes and the explicit reset.
inline void keepDynamicMass(b2Body *body)
{
    if (body->GetType() != b2_dynamicBody || body->GetMass() > 0.0f || body->GetWorld()->IsLocked())
        return;
    b2MassData unit;
    unit.mass = 1.0f;
    unit.center.SetZero();
    unit.I = 0.0f;
    body->SetMassData(&unit);
}

inline void resetMassData(b2Body *body)
{
    body->ResetMassData();
    keepDynamicMass(body);
}

inline void drawDebugData(b2World &world)
{
    world.DebugDraw();
}

inline bool isFinite(float v)
{
    return std::isfinite(v);
}
inline bool isFinite(const b2Vec2 &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace Box2DCompat

#endif // BOX2DCOMPAT_P_H
