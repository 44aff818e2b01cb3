/*
 * Declares the QML-facing item that schedules and cancels local notifications and holds a channel
 * id and name. The channel setters only store the value and emit a signal; the platform side is
 * started from itemInitialized() and ended in the destructor.
 */
#ifndef NOTIFICATIONMANAGERITEM_H
#define NOTIFICATIONMANAGERITEM_H

#include <pluginitem.h>

#include <QtCore/qvariant.h>

class NotificationItem;

// Schedules local notifications.
class NotificationManagerItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)
public:
    explicit NotificationManagerItem(QQuickItem *parent = nullptr);
    ~NotificationManagerItem() override;

    QString channelId() const { return m_channelId; }
    // The signal carries the new id and is emitted after it is stored.
    void setChannelId(const QString &id);
    QString channelName() const { return m_channelName; }
    void setChannelName(const QString &name);

    // Both answer the id of the scheduled notification; empty where nothing was scheduled.
    Q_INVOKABLE QString schedule(const QVariantMap &params);
    // The caller keeps ownership of the notification; the pointer is not kept after the call.
    Q_INVOKABLE QString scheduleNotification(NotificationItem *notification);
    Q_INVOKABLE void cancelNotification(const QString &notificationId);
    Q_INVOKABLE void cancelAllNotifications();

Q_SIGNALS:
    void channelIdChanged(const QString &channelId);
    void channelNameChanged(const QString &channelName);
    void notificationFired(const QString &notificationId);

protected:
    void itemInitialized() override;

private:
    QString m_channelId;
    QString m_channelName;
};

#endif // NOTIFICATIONMANAGERITEM_H
