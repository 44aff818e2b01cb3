/*
 * Warns when the Parse application id or client key is empty, then runs the shared channel and
 * fetch start-up either way.
 */
#include "parseitem.h"

#include <QtCore/qdebug.h>

ParseItem::ParseItem(QQuickItem *parent)
    : BackgroundFetchItem("", parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.parse"), QStringLiteral("1.1"));
}

void ParseItem::putInstallation(const QString &, const QVariant &)
{
    platformCall("putInstallation");
}

void ParseItem::itemInitialized()
{
    if (m_applicationId.isEmpty() || m_clientKey.isEmpty())
        qWarning() << "Warning: You must set applicationId & clientKey properties to use Parse "
                      "plugin.";
    startFetching();
}
