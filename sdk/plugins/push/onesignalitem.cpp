/*
 * Stores the OneSignal settings, announces their changes, and makes the platform calls for tags,
 * subscription, log level and location by method name. The setters do not call the platform
 * themselves: itemInitialized() connects the signals for location sharing, log level and the
 * enabled state to the update methods, so changes made before it runs only store and emit.
 */
#include "onesignalitem.h"

#include <QtCore/qdebug.h>

OneSignalItem::OneSignalItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.onesignal"), QStringLiteral("1.0"));
}

OneSignalItem::~OneSignalItem()
{
    platformCall("platform_destroy");
}

void OneSignalItem::setNotificationWhenActive(bool value)
{
    if (value == m_notificationWhenActive)
        return;
    m_notificationWhenActive = value;
    emit notificationWhenActiveChanged();
}

void OneSignalItem::setInAppAlertNotification(bool value)
{
    if (value == m_inAppAlertNotification)
        return;
    m_inAppAlertNotification = value;
    emit inAppAlertNotificationChanged();
}

void OneSignalItem::setShareLocationEnabled(bool value)
{
    if (value == m_shareLocationEnabled)
        return;
    m_shareLocationEnabled = value;
    emit shareLocationEnabledChanged();
}

void OneSignalItem::setLogLevel(LogLevel level)
{
    if (level == m_logLevel)
        return;
    m_logLevel = level;
    emit logLevelChanged();
}

void OneSignalItem::setUserId(const QString &userId)
{
    // An id reported again is dropped here, so userIdChanged always means a new value.
    if (userId == m_userId)
        return;
    m_userId = userId;
    emit userIdChanged();
}

void OneSignalItem::setRegistrationId(const QString &registrationId)
{
    if (registrationId == m_registrationId)
        return;
    m_registrationId = registrationId;
    emit registrationIdChanged();
}

void OneSignalItem::clearNotifications()
{
    platformCall("clearNotifications");
}

void OneSignalItem::sendTag(const QString &, const QString &)
{
    platformCall("sendTag");
}

void OneSignalItem::sendTags(const QVariantMap &)
{
    platformCall("sendTags");
}

void OneSignalItem::deleteTag(const QString &)
{
    platformCall("deleteTag");
}

void OneSignalItem::deleteTags(const QStringList &)
{
    platformCall("deleteTags");
}

void OneSignalItem::requestTags()
{
    platformCall("requestTags");
}

void OneSignalItem::updateSubscription()
{
    platformCall("updateSubscription");
}

void OneSignalItem::updateLogLevel()
{
    platformCall("updateLogLevel");
}

void OneSignalItem::updateLocationShared()
{
    platformCall("updateLocationShared");
}

void OneSignalItem::itemInitialized()
{
    // A missing app id only warns; the start-up below goes on.
    if (m_appId.isEmpty())
        qWarning() << "Warning: You must set appId property to use OneSignal plugin.";
    platformCall("platform_init");
    // Called directly because the signal is connected only afterwards, so a value set before
    // start-up has not led to this call yet.
    updateLocationShared();
    connect(this, &OneSignalItem::shareLocationEnabledChanged, this,
            &OneSignalItem::updateLocationShared);
    // The signal belongs to QQuickItem: switching the item's own enabled property is what drives
    // the subscription.
    connect(this, &QQuickItem::enabledChanged, this, &OneSignalItem::updateSubscription);
    connect(this, &OneSignalItem::logLevelChanged, this, &OneSignalItem::updateLogLevel);
}
