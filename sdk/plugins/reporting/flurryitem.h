/*
 * Declares a QML item that holds the settings of an analytics session and offers slots to start
 * and end the session and to log errors and events. Each setting is a property: the inline getter
 * returns the stored member, and a change signal lets bindings follow the setter. Events come as
 * plain ones, logged with a single call, and timed ones, opened by logTimedEvent and closed by
 * endTimedEvent. Session autostart and event logging are both on in a new item.
 */
#ifndef FLURRYITEM_H
#define FLURRYITEM_H

#include <pluginitem.h>

#include <QtCore/qvariant.h>

// Flurry analytics: sessions, events and errors.
class FlurryItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString appVersion READ appVersion WRITE setAppVersion NOTIFY appVersionChanged)
    Q_PROPERTY(LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY apiKeyChanged)
    Q_PROPERTY(bool sessionAutostart READ sessionAutostart WRITE setSessionAutostart NOTIFY
                       sessionAutostartChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(int userAge READ userAge WRITE setUserAge NOTIFY userAgeChanged)
    Q_PROPERTY(UserGender userGender READ userGender WRITE setUserGender NOTIFY userGenderChanged)
    Q_PROPERTY(bool eventLoggingEnabled READ eventLoggingEnabled WRITE setEventLoggingEnabled NOTIFY
                       eventLoggingEnabledChanged)
public:
    enum LogLevel {
        LogLevelNone = 0,
        LogLevelCriticalOnly = 1,
        LogLevelDebug = 2,
        LogLevelAll = 3
    };
    // Registers the enum with the meta-object system, so that QML can use its values by name.
    Q_ENUM(LogLevel)
    enum UserGender { UserGenderNone = 0, UserGenderFemale = 1, UserGenderMale = 2 };
    Q_ENUM(UserGender)

    explicit FlurryItem(QQuickItem *parent = nullptr);
    ~FlurryItem() override;

    QString appVersion() const { return m_appVersion; }
    void setAppVersion(const QString &version);
    LogLevel logLevel() const { return m_logLevel; }
    void setLogLevel(LogLevel level);
    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key);
    bool sessionAutostart() const { return m_sessionAutostart; }
    void setSessionAutostart(bool autostart);
    QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    int userAge() const { return m_userAge; }
    void setUserAge(int age);
    UserGender userGender() const { return m_userGender; }
    void setUserGender(UserGender gender);
    bool eventLoggingEnabled() const { return m_eventLoggingEnabled; }
    void setEventLoggingEnabled(bool enabled);

public Q_SLOTS:
    void startSession();
    void endSession();
    void logError(const QString &name, const QString &message);
    void logEvent(const QString &event);
    // Shorthand for an event with one parameter; several parameters go through the map overload.
    void logEvent(const QString &event, const QString &key, const QString &value);
    void logEvent(const QString &event, const QVariantMap &params);
    void logTimedEvent(const QString &event);
    void logTimedEvent(const QString &event, const QString &key, const QString &value);
    void logTimedEvent(const QString &event, const QVariantMap &params);
    // The name is the only link to the event that logTimedEvent opened, so both calls have to use
    // the same text.
    void endTimedEvent(const QString &event);
    void endTimedEvent(const QString &event, const QVariantMap &params);

Q_SIGNALS:
    void appVersionChanged();
    void logLevelChanged();
    void apiKeyChanged();
    void sessionAutostartChanged();
    void userIdChanged();
    void userAgeChanged();
    void userGenderChanged();
    void eventLoggingEnabledChanged();

protected:
    void itemInitialized() override;

private:
    QString m_appVersion;
    LogLevel m_logLevel = LogLevelCriticalOnly;
    QString m_apiKey;
    // True from the start, so QML has to write false to opt out.
    bool m_sessionAutostart = true;
    QString m_userId;
    // 0 until an age is set, so an unset age and an age set to 0 read the same.
    int m_userAge = 0;
    UserGender m_userGender = UserGenderNone;
    bool m_eventLoggingEnabled = true;
};

#endif // FLURRYITEM_H
