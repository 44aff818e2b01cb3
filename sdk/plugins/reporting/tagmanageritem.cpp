/*
 * Passes the tag manager's operations by name to platformCall and keeps the container id in the
 * item.
 */
#include "tagmanageritem.h"

TagManagerItem::TagManagerItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.tagmanager"), QStringLiteral("1.0"));
}

TagManagerItem::~TagManagerItem()
{
    platformCall("platform_destroy");
}

void TagManagerItem::setContainerId(const QString &id)
{
    platformCall("platform_setContainerId");
    m_containerId = id;
}

void TagManagerItem::push(const QVariantMap &)
{
    platformCall("push");
}

void TagManagerItem::itemInitialized()
{
    platformCall("platform_init");
    // Announces the container again after platform_init, even when the id is still empty.
    setContainerId(m_containerId);
}
