#ifndef NOTIFICATIONITEM_H
#define NOTIFICATIONITEM_H

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

// A local notification that the app schedules.
class NotificationItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString notificationId READ notificationId WRITE setNotificationId)
    Q_PROPERTY(QString message MEMBER m_message)
    Q_PROPERTY(int number MEMBER m_number)
    Q_PROPERTY(int timestamp MEMBER m_timestamp)
    Q_PROPERTY(int timeInterval MEMBER m_timeInterval)
public:
    explicit NotificationItem(QObject *parent = nullptr);
    // A notification with the values of the map's keys "notificationId", "message", "number",
    // "timestamp" and "timeInterval"; absent keys keep the defaults.
    NotificationItem(const QVariantMap &values, QObject *parent);

    // The id the app set, or the automatic one while none is set.
    QString notificationId() const;
    void setNotificationId(const QString &id) { m_notificationId = id; }
    QString message() const { return m_message; }
    int number() const { return m_number; }
    int timestamp() const { return m_timestamp; }
    int timeInterval() const { return m_timeInterval; }

    // When the notification fires, in seconds since 1970 (UTC): the timestamp when set,
    // else now plus the time interval, else -1.
    Q_INVOKABLE qint64 calculatedTimestamp() const;

private:
    QString m_automaticId;
    QString m_notificationId;
    QString m_message;
    int m_number = 0;
    int m_timestamp = -1;
    int m_timeInterval = -1;
};

#endif // NOTIFICATIONITEM_H
