/*
 * Takes requests to schedule or cancel notifications and makes the matching platform call by name.
 * Nothing gets scheduled here, so both scheduling methods return an empty id.
 */
#include "notificationmanageritem.h"

#include "notificationitem.h"

NotificationManagerItem::NotificationManagerItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.notification"), QStringLiteral("1.0"));
}

NotificationManagerItem::~NotificationManagerItem()
{
    platformCall("platform_destroy");
}

void NotificationManagerItem::setChannelId(const QString &id)
{
    // Setting the same id again emits nothing, which also keeps two-way bindings from looping.
    if (id == m_channelId)
        return;
    m_channelId = id;
    emit channelIdChanged(id);
}

void NotificationManagerItem::setChannelName(const QString &name)
{
    if (name == m_channelName)
        return;
    m_channelName = name;
    emit channelNameChanged(name);
}

QString NotificationManagerItem::schedule(const QVariantMap &params)
{
    // Lives on the stack without a parent and is gone on return, so scheduleNotification() must
    // not keep the pointer.
    NotificationItem notification(params, nullptr);
    return scheduleNotification(&notification);
}

QString NotificationManagerItem::scheduleNotification(NotificationItem *)
{
    platformCall("scheduleNotification");
    return QString();
}

void NotificationManagerItem::cancelNotification(const QString &)
{
    platformCall("cancelNotification");
}

void NotificationManagerItem::cancelAllNotifications()
{
    platformCall("cancelAllNotifications");
}

void NotificationManagerItem::itemInitialized()
{
    platformCall("platform_init");
}
