/*
 * Declares the OneSignal item with its settings as QML properties. The user id and registration id
 * are read-only to QML and come in through C++ setters, while the other settings are writable. The
 * update slots are targets for change signals and get connected when the item is initialized,
 * after the platform side has been started.
 */
#ifndef ONESIGNALITEM_H
#define ONESIGNALITEM_H

#include <pluginitem.h>

#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

// Push notifications and tags of OneSignal.
class OneSignalItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString appId MEMBER m_appId)
    Q_PROPERTY(QString googleProjectNumber MEMBER m_googleProjectNumber)
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString registrationId READ registrationId NOTIFY registrationIdChanged)
    Q_PROPERTY(bool notificationWhenActive READ notificationWhenActive WRITE
                       setNotificationWhenActive NOTIFY notificationWhenActiveChanged)
    Q_PROPERTY(bool inAppAlertNotification READ inAppAlertNotification WRITE
                       setInAppAlertNotification NOTIFY inAppAlertNotificationChanged)
    Q_PROPERTY(bool shareLocationEnabled READ shareLocationEnabled WRITE setShareLocationEnabled
                       NOTIFY shareLocationEnabledChanged)
    Q_PROPERTY(LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
public:
    // The numbers are written out and rise from no logging (0) to the most detailed level (6);
    // reordering them would change the values that QML sees.
    enum LogLevel {
        LogLevelNone = 0,
        LogLevelFatal = 1,
        LogLevelError = 2,
        LogLevelWarn = 3,
        LogLevelInfo = 4,
        LogLevelDebug = 5,
        LogLevelVerbose = 6
    };
    // Makes the level names known to the meta-object system, so QML can use them.
    Q_ENUM(LogLevel)

    explicit OneSignalItem(QQuickItem *parent = nullptr);
    ~OneSignalItem() override;

    QString userId() const { return m_userId; }
    QString registrationId() const { return m_registrationId; }
    bool notificationWhenActive() const { return m_notificationWhenActive; }
    // Stores and emits only; this class connects no platform call to the change.
    void setNotificationWhenActive(bool value);
    bool inAppAlertNotification() const { return m_inAppAlertNotification; }
    void setInAppAlertNotification(bool value);
    bool shareLocationEnabled() const { return m_shareLocationEnabled; }
    void setShareLocationEnabled(bool value);
    LogLevel logLevel() const { return m_logLevel; }
    void setLogLevel(LogLevel level);

    // Set by the platform layer.
    void setUserId(const QString &userId);
    // Neither a slot nor invokable, and the property has no WRITE, so QML cannot set the id.
    void setRegistrationId(const QString &registrationId);

    Q_INVOKABLE void clearNotifications();
    Q_INVOKABLE void sendTag(const QString &key, const QString &value);
    Q_INVOKABLE void sendTags(const QVariantMap &tags);
    Q_INVOKABLE void deleteTag(const QString &key);
    Q_INVOKABLE void deleteTags(const QStringList &keys);
    Q_INVOKABLE void requestTags();

Q_SIGNALS:
    void userIdChanged();
    void registrationIdChanged();
    void notificationWhenActiveChanged();
    void inAppAlertNotificationChanged();
    void shareLocationEnabledChanged();
    void logLevelChanged();
    void tagsReceived(const QVariantMap &tags);
    void notificationReceived(const QString &message, const QVariantMap &additionalData,
                              const QString &actionId, const QVariantList &actionButtons,
                              bool isActive);

protected Q_SLOTS:
    // Runs when the item's enabled property changes, not during start-up itself.
    void updateSubscription();
    // Runs when the log level changes after start-up.
    void updateLogLevel();
    // Runs once at start-up and then on each change of shareLocationEnabled.
    void updateLocationShared();

protected:
    void itemInitialized() override;

private:
    // Has no change signal, so bindings that read appId are not updated. Set it before
    // itemInitialized() runs, which warns when it is empty.
    QString m_appId;
    QString m_googleProjectNumber;
    QString m_userId;
    QString m_registrationId;
    bool m_notificationWhenActive = false;
    bool m_inAppAlertNotification = false;
    bool m_shareLocationEnabled = false;
    // Setting LogLevelNone on a fresh item therefore emits nothing.
    LogLevel m_logLevel = LogLevelNone;
};

#endif // ONESIGNALITEM_H
