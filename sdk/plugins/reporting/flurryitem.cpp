/*
 * Stores the Flurry settings and makes the platform calls for them in one pass at start-up. The
 * setters share storeChanged(), which only stores and signals, so a later change makes no platform
 * call here. itemInitialized() needs a non-blank API key; it starts the platform side, makes the
 * calls for the settings that are filled in, and starts the session last when autostart is on.
 */
#include "flurryitem.h"

#include <QtCore/qdebug.h>

namespace {
// Stores the value and emits the signal when it differs.
template<typename T, typename Signal>
void storeChanged(FlurryItem *item, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    // Stored before the signal, so a handler that reads the property gets the new value.
    field = value;
    // The signal comes in as a member pointer, so one template serves all the setters whatever
    // their field type.
    emit(item->*signal)();
}
} // namespace

FlurryItem::FlurryItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.flurry"), QStringLiteral("1.0"));
}

FlurryItem::~FlurryItem()
{
    platformCall("platform_destroy");
}

void FlurryItem::setAppVersion(const QString &version)
{
    storeChanged(this, m_appVersion, version, &FlurryItem::appVersionChanged);
}

void FlurryItem::setLogLevel(LogLevel level)
{
    storeChanged(this, m_logLevel, level, &FlurryItem::logLevelChanged);
}

void FlurryItem::setApiKey(const QString &key)
{
    storeChanged(this, m_apiKey, key, &FlurryItem::apiKeyChanged);
}

void FlurryItem::setSessionAutostart(bool autostart)
{
    storeChanged(this, m_sessionAutostart, autostart, &FlurryItem::sessionAutostartChanged);
}

void FlurryItem::setUserId(const QString &userId)
{
    storeChanged(this, m_userId, userId, &FlurryItem::userIdChanged);
}

void FlurryItem::setUserAge(int age)
{
    storeChanged(this, m_userAge, age, &FlurryItem::userAgeChanged);
}

void FlurryItem::setUserGender(UserGender gender)
{
    storeChanged(this, m_userGender, gender, &FlurryItem::userGenderChanged);
}

void FlurryItem::setEventLoggingEnabled(bool enabled)
{
    storeChanged(this, m_eventLoggingEnabled, enabled, &FlurryItem::eventLoggingEnabledChanged);
}

void FlurryItem::startSession()
{
    platformCall("startSession");
}

void FlurryItem::endSession()
{
    platformCall("endSession");
}

void FlurryItem::logError(const QString &, const QString &)
{
    platformCall("logError");
}

void FlurryItem::logEvent(const QString &)
{
    platformCall("logEvent");
}

void FlurryItem::logEvent(const QString &, const QString &, const QString &)
{
    platformCall("logEvent");
}

// Makes the same platform call as the other logEvent() overloads; only the C++ signatures differ.
void FlurryItem::logEvent(const QString &, const QVariantMap &)
{
    platformCall("logEvent");
}

void FlurryItem::logTimedEvent(const QString &)
{
    platformCall("logTimedEvent");
}

void FlurryItem::logTimedEvent(const QString &, const QString &, const QString &)
{
    platformCall("logTimedEvent");
}

void FlurryItem::logTimedEvent(const QString &, const QVariantMap &)
{
    platformCall("logTimedEvent");
}

void FlurryItem::endTimedEvent(const QString &)
{
    platformCall("endTimedEvent");
}

void FlurryItem::endTimedEvent(const QString &, const QVariantMap &)
{
    platformCall("endTimedEvent");
}

void FlurryItem::itemInitialized()
{
    // A key of three blanks is treated as missing: nothing below runs, not even the session
    // autostart.
    if (m_apiKey.trimmed().isEmpty()) {
        qWarning() << "You did not specify a Flurry Api Key. Flurry Plugin can not be "
                      "initialised.";
        return;
    }
    platformCall("platform_init");
    if (!m_appVersion.isEmpty())
        platformCall("platform_setAppVersion");
    // Unconditional, because false is a setting in its own right and not a missing value.
    platformCall("platform_setEventLoggingEnabled");
    if (!m_userId.isEmpty())
        platformCall("platform_setUserId");
    // An age of 25 makes the call; 0 or -1 counts as not given.
    if (m_userAge > 0)
        platformCall("platform_setUserAge");
    if (m_userGender != UserGenderNone)
        platformCall("platform_setUserGender");
    // Comes last, so the calls for the version and user data are made before the session starts.
    if (m_sessionAutostart)
        startSession();
}
