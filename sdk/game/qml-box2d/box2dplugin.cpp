/*
 * Makes the physics classes known to QML under one URI and version, so that an import of that URI
 * offers the world, bodies, fixtures and joints. The engine calls the one-argument overload when
 * it loads the plugin; that one passes a fixed version on to the three-argument overload, which
 * does the registering. The quoted names are what QML files write, so changing one breaks the
 * files that use it.
 */
#include "box2dplugin.h"

#include "box2dbody.h"
#include "box2dbox.h"
#include "box2dchain.h"
#include "box2dcircle.h"
#include "box2dcontact.h"
#include "box2ddebugdraw.h"
#include "box2ddistancejoint.h"
#include "box2dedge.h"
#include "box2dfrictionjoint.h"
#include "box2dgearjoint.h"
#include "box2dmotorjoint.h"
#include "box2dmousejoint.h"
#include "box2dpolygon.h"
#include "box2dprismaticjoint.h"
#include "box2dprofile.h"
#include "box2dpulleyjoint.h"
#include "box2draycast.h"
#include "box2drevolutejoint.h"
#include "box2dropejoint.h"
#include "box2dstatic.h"
#include "box2dweldjoint.h"
#include "box2dwheeljoint.h"
#include "box2dworld.h"

#include <QtQml/qqml.h>

Box2DPlugin::Box2DPlugin(QObject *parent)
    : QQmlExtensionPlugin(parent)
{
}

void Box2DPlugin::registerTypes(const char *uri)
{
    registerTypes(uri, 2, 0);
}

void Box2DPlugin::registerTypes(const char *uri, int major, int minor)
{
    qmlRegisterType<Box2DWorld>(uri, major, minor, "World");
    // QML cannot create one, as the constructor needs a b2World; registering still makes the type
    // known for properties that hold it, and the text is the error shown on an attempt to create
    // one.
    qmlRegisterUncreatableType<Box2DProfile>(uri, major, minor, "Profile",
                                             QStringLiteral("Property group of World"));
    qmlRegisterType<Box2DBody>(uri, major, minor, "Body");
    qmlRegisterUncreatableType<Box2DFixture>(uri, major, minor, "Fixture",
                                             QStringLiteral("Base type for Box, Circle etc."));
    qmlRegisterType<Box2DBox>(uri, major, minor, "Box");
    qmlRegisterType<Box2DCircle>(uri, major, minor, "Circle");
    qmlRegisterType<Box2DPolygon>(uri, major, minor, "Polygon");
    qmlRegisterType<Box2DChain>(uri, major, minor, "Chain");
    qmlRegisterType<Box2DEdge>(uri, major, minor, "Edge");
    qmlRegisterType<Box2DDebugDraw>(uri, major, minor, "DebugDraw");
    // Box2DJoint is abstract, with createJoint pure virtual, so it cannot be a creatable type.
    // Registered this way, its JointType values are still reachable from QML, such as
    // Joint.MouseJoint.
    qmlRegisterUncreatableType<Box2DJoint>(
            uri, major, minor, "Joint",
            QStringLiteral("Base type for DistanceJoint, RevoluteJoint etc."));
    qmlRegisterType<Box2DDistanceJoint>(uri, major, minor, "DistanceJoint");
    qmlRegisterType<Box2DPrismaticJoint>(uri, major, minor, "PrismaticJoint");
    qmlRegisterType<Box2DRevoluteJoint>(uri, major, minor, "RevoluteJoint");
    qmlRegisterType<Box2DMotorJoint>(uri, major, minor, "MotorJoint");
    qmlRegisterType<Box2DWeldJoint>(uri, major, minor, "WeldJoint");
    qmlRegisterType<Box2DPulleyJoint>(uri, major, minor, "PulleyJoint");
    qmlRegisterType<Box2DFrictionJoint>(uri, major, minor, "FrictionJoint");
    qmlRegisterType<Box2DWheelJoint>(uri, major, minor, "WheelJoint");
    qmlRegisterType<Box2DMouseJoint>(uri, major, minor, "MouseJoint");
    qmlRegisterType<Box2DGearJoint>(uri, major, minor, "GearJoint");
    qmlRegisterType<Box2DRopeJoint>(uri, major, minor, "RopeJoint");
    qmlRegisterType<Box2DRayCast>(uri, major, minor, "RayCast");
    qmlRegisterUncreatableType<Box2DContact>(uri, major, minor, "Contact",
                                             QStringLiteral("Contact class"));
    // A singleton is used by its name without being created in QML; the engine calls provider to
    // get the object at first use.
    qmlRegisterSingletonType<Box2DStatic>(uri, major, minor, "Box2D", &Box2DStatic::provider);
}
