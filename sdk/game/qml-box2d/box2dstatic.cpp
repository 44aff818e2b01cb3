/*
 * Gives QML access to the default world through one shared object, created on first use.
 */
#include "box2dstatic.h"

#include "box2dworld.h"

#include <QtQml/qqmlengine.h>

Box2DWorld *Box2DStatic::defaultWorld() const
{
    return Box2DWorld::defaultWorld();
}

void Box2DStatic::setDefaultWorld(Box2DWorld *currentWorld)
{
    Box2DWorld::setDefaultWorld(currentWorld);
}

Box2DStatic *Box2DStatic::instance()
{
    static Box2DStatic *s_instance = nullptr;
    if (!s_instance) {
        s_instance = new Box2DStatic;
        // Without this a QML engine would own the singleton it gets from provider() and delete it
        // on shutdown, leaving s_instance dangling for other engines.
        QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    }
    return s_instance;
}

QObject *Box2DStatic::provider(QQmlEngine *, QJSEngine *)
{
    return instance();
}
