/*
 * Holds a notification's values, fills them from a map through the Qt properties, and works out
 * its effective id and firing time.
 */
#include "notificationitem.h"

#include <QtCore/qdatetime.h>
#include <QtCore/quuid.h>

NotificationItem::NotificationItem(QObject *parent)
    : QObject(parent)
    , m_automaticId(QUuid::createUuid().toString())
{
}

NotificationItem::NotificationItem(const QVariantMap &values, QObject *parent)
    : NotificationItem(parent)
{
    for (const char *key : {"notificationId", "message", "number", "timestamp", "timeInterval"}) {
        const auto found = values.constFind(QLatin1String(key));
        if (found == values.constEnd())
            continue;
        // The numbers go through toInt(), so a value that is not a number becomes 0, which counts
        // as unset for both times.
        if (qstrcmp(key, "notificationId") == 0 || qstrcmp(key, "message") == 0)
            setProperty(key, found->toString());
        else
            setProperty(key, found->toInt());
    }
}

QString NotificationItem::notificationId() const
{
    return m_notificationId.isEmpty() ? m_automaticId : m_notificationId;
}

qint64 NotificationItem::calculatedTimestamp() const
{
    if (m_timestamp > 0)
        return m_timestamp;
    if (m_timeInterval < 1)
        return -1;
    // An interval of 60 at second 1000 gives 1060; a later call gives a later time.
    return QDateTime::currentSecsSinceEpoch() + m_timeInterval;
}
