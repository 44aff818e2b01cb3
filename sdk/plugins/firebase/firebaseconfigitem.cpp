/*
 * Runs platform_init at the configuration's readiness step and platform_destroy at its
 * destruction, under the client items' identifier.
 */
#include "firebaseconfigitem.h"

FirebaseConfigItem::FirebaseConfigItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.firebase"), QStringLiteral("1.0"));
}

FirebaseConfigItem::~FirebaseConfigItem()
{
    platformCall("platform_destroy");
}

void FirebaseConfigItem::itemInitialized()
{
    platformCall("platform_init");
}
