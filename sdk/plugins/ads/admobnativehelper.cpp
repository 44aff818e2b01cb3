/*
 * Forwards the helper's start-up and its tracking permission request to the shared
 * PluginPlatformLayer by method name, leaving the callback argument unused.
 */
#include "admobnativehelper.h"

#include <pluginplatformlayer.h>

AdMobNativeHelper::AdMobNativeHelper(QObject *parent)
    : QObject(parent)
{
    platform_init();
}

void AdMobNativeHelper::requestAppTrackingAuthorization(const QJSValue &)
{
    PluginPlatformLayer::instance()->call(this, "requestAppTrackingAuthorization");
}

void AdMobNativeHelper::platform_init()
{
    PluginPlatformLayer::instance()->call(this, "platform_init");
}
