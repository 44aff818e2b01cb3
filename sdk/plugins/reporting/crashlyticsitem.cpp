/*
 * Starts the crash reporter's platform side when the item is initialized and ends it on
 * destruction; forceCrash() just makes its platform call.
 */
#include "crashlyticsitem.h"

CrashlyticsItem::CrashlyticsItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.crashlytics"), QStringLiteral("1.0"));
}

CrashlyticsItem::~CrashlyticsItem()
{
    platformCall("platform_destroy");
}

void CrashlyticsItem::forceCrash()
{
    platformCall("forceCrash");
}

void CrashlyticsItem::itemInitialized()
{
    platformCall("platform_init");
}
