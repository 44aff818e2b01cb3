#include "box2dplugin.h"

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
    // The physics item classes register here as they are added.
    Q_UNUSED(uri)
    Q_UNUSED(major)
    Q_UNUSED(minor)
}
