/*
 * Names the plugin at construction and forwards start-up, once the item is initialized, and
 * shutdown, on destruction, to the platform by method name.
 */
#include "admobitem.h"

AdMobItem::AdMobItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.admob"), QStringLiteral("1.0"));
}

AdMobItem::~AdMobItem()
{
    // Derived parts are already gone here, so this virtual call runs AdMobItem's own version, not
    // an override further down.
    platform_destroy();
}

void AdMobItem::platform_init()
{
    platformCall("platform_init");
}

void AdMobItem::platform_destroy()
{
    platformCall("platform_destroy");
}

void AdMobItem::itemInitialized()
{
    platform_init();
}
