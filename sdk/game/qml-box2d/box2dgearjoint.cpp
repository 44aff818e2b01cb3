/*
 * Couples two revolute or prismatic joints through a library gear, which needs the library joints
 * of both. A joint without one is watched through its created signal, and each arrival runs
 * initialize again. Once made, the gear registers as a dependent of both joints, so that
 * dependencyGone can remove it before either of them goes.
 */
#include "box2dgearjoint.h"

#include "box2dbody.h"
#include "box2dcompat_p.h"
#include "box2dworld.h"

#include <QtCore/qdebug.h>

Box2DGearJoint::Box2DGearJoint(QObject *parent)
    : Box2DJoint(GearJoint, parent)
{
}

bool Box2DGearJoint::acceptJoint(const char *name, Box2DJoint *joint) const
{
    // Null is accepted, as it is how QML clears the property.
    if (!joint || joint->jointType() == RevoluteJoint || joint->jointType() == PrismaticJoint)
        return true;
    qWarning("GearJoint.%s: Invalid joint type", name);
    return false;
}

void Box2DGearJoint::setJoint1(Box2DJoint *value)
{
    if (m_joint1 == value)
        return;
    if (m_joint1)
        disconnect(m_joint1, &Box2DJoint::created, this, &Box2DGearJoint::joint1Created);
    // A joint of the wrong type counts as null, so it also displaces the joint set before.
    if (!acceptJoint("joint1", value))
        value = nullptr;
    m_joint1 = value;
    // Null takes the other branch too: initialize then removes the existing gear and createJoint
    // makes none.
    if (value && !value->joint())
        connect(value, &Box2DJoint::created, this, &Box2DGearJoint::joint1Created);
    else
        initialize();
    emit joint1Changed();
}

void Box2DGearJoint::setJoint2(Box2DJoint *value)
{
    if (m_joint2 == value)
        return;
    if (m_joint2)
        disconnect(m_joint2, &Box2DJoint::created, this, &Box2DGearJoint::joint2Created);
    if (!acceptJoint("joint2", value))
        value = nullptr;
    m_joint2 = value;
    if (value && !value->joint())
        connect(value, &Box2DJoint::created, this, &Box2DGearJoint::joint2Created);
    else
        initialize();
    emit joint2Changed();
}

void Box2DGearJoint::joint1Created()
{
    // The signal is wanted once per wait; dependencyGone connects it again when needed.
    if (m_joint1)
        disconnect(m_joint1, &Box2DJoint::created, this, &Box2DGearJoint::joint1Created);
    initialize();
}

void Box2DGearJoint::joint2Created()
{
    if (m_joint2)
        disconnect(m_joint2, &Box2DJoint::created, this, &Box2DGearJoint::joint2Created);
    initialize();
}

// The library gear refers to both joints: it goes first, and comes back when the joint does.
void Box2DGearJoint::dependencyGone(Box2DJoint *joint)
{
    destroyLibraryJoint();
    if (joint == m_joint1)
        connect(joint, &Box2DJoint::created, this, &Box2DGearJoint::joint1Created,
                Qt::UniqueConnection);
    // Not an else, since one object may be set as both joints. The unique connection keeps a
    // repeated notice from connecting twice.
    if (joint == m_joint2)
        connect(joint, &Box2DJoint::created, this, &Box2DGearJoint::joint2Created,
                Qt::UniqueConnection);
}

void Box2DGearJoint::setRatio(float value)
{
    if (m_ratio == value)
        return;
    if (!std::isfinite(value)) {
        qWarning() << "GearJoint: Invalid ratio:" << value;
        return;
    }
    m_ratio = value;
    if (b2GearJoint *j = libraryJoint()) {
        j->SetRatio(value);
    }
    emit ratioChanged();
}

b2Joint *Box2DGearJoint::createJoint()
{
    Box2DJoint *j1 = m_joint1;
    Box2DJoint *j2 = m_joint2;
    // Not an error: the gear is still waiting, so there is no warning and initialize emits no
    // created signal.
    if (!j1 || !j2 || !j1->joint() || !j2->joint())
        return nullptr;
    if (j1->world() != world() || j2->world() != world()) {
        qWarning("GearJoint: joint1 and joint2 must be in the world of bodyA and bodyB");
        return nullptr;
    }
    b2GearJointDef def;
    def.joint1 = j1->joint();
    def.joint2 = j2->joint();
    def.ratio = m_ratio;
    b2Joint *joint = Box2DJoint::createJoint(def);
    // Repeated at each creation, because a joint empties its list of dependents when it lets its
    // library joint go.
    j1->addDependent(this);
    j2->addDependent(this);
    return joint;
}
