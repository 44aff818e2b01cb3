/*
 * Gives the base classes the plugin name, its version and the warning prefix.
 */
#include "gcmitem.h"

GcmItem::GcmItem(QQuickItem *parent)
    : BackgroundFetchItem("GoogleCloudMessaging: ", parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.gcm"), QStringLiteral("1.0"));
}
