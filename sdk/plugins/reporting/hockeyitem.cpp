/*
 * Passes each operation of the item by name to platformCall, from platform_init on initialisation
 * to platform_destroy in the destructor; forceCrash also logs a warning and then returns normally.
 */
#include "hockeyitem.h"

#include <QtCore/qdebug.h>

HockeyItem::HockeyItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.hockeyapp"), QStringLiteral("1.0"));
}

HockeyItem::~HockeyItem()
{
    platformCall("platform_destroy");
}

void HockeyItem::showUpdateView()
{
    platformCall("showUpdateView");
}

void HockeyItem::forceCrash()
{
    platformCall("forceCrash");
    qWarning() << "HockeyApp: forceCrash() does not end the app on this platform, where no "
                  "crash reporter runs.";
}

void HockeyItem::itemInitialized()
{
    platformCall("platform_init");
}
