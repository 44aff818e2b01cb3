/*
 * Keeps the state of a social network session for QML and passes its operations by name to
 * platformCall. Requests go out through the public slots; results come back through the callbacks,
 * which store state or pick the signal to emit. In live runs the app id is taken from the settings
 * and QML cannot replace it. The profile object is never edited in place but swapped for a new
 * one.
 */
#include "facebookitem.h"

#include "facebookprofile.h"

#include <QtCore/qdebug.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtimer.h>

namespace {
// The settings key of the social network's public test app that live runs use; empty (none)
// unless the installation sets it.
const char LiveTestAppIdKey[] = "plugins/facebookLiveTestAppId";
} // namespace

FacebookItem::FacebookItem(QQuickItem *parent)
    : PluginItem(parent)
    , m_profile(new FacebookProfile(this))
{
    initPlugin(QStringLiteral("Orvix.plugins.facebook"), QStringLiteral("1.0"));
    // Both flags lead to the same call, so a change of either one announces the two together.
    connect(this, &FacebookItem::autoLogAppEventsEnabledChanged, this,
            &FacebookItem::platform_setConfigFlags);
    connect(this, &FacebookItem::advertiserIdCollectionEnabledChanged, this,
            &FacebookItem::platform_setConfigFlags);
}

FacebookItem::~FacebookItem()
{
    platformCall("platform_destroy");
}

void FacebookItem::setAppId(const QString &appId)
{
    // Comes before the live check, so writing the id already in use gives no warning.
    if (appId == m_appId)
        return;
    if (isQmlLive()) {
        qWarning() << "Warning: Failed to set custom Facebook appId. Facebook with Zento Live "
                      "Reloading is using a public test app. If you want to use your own "
                      "facebook app, build & run your app with Qt Creator.";
        // The id is left as it was, because a live run has to keep the one read in
        // itemInitialized.
        return;
    }
    m_appId = appId;
}

void FacebookItem::setAutoLogAppEventsEnabled(bool enabled)
{
    if (enabled == m_autoLogAppEvents)
        return;
    m_autoLogAppEvents = enabled;
    emit autoLogAppEventsEnabledChanged();
}

void FacebookItem::setAdvertiserIdCollectionEnabled(bool enabled)
{
    if (enabled == m_advertiserIdCollection)
        return;
    m_advertiserIdCollection = enabled;
    emit advertiserIdCollectionEnabledChanged();
}

void FacebookItem::setReadPermissions(const QStringList &permissions)
{
    if (permissions != m_readPermissions)
        m_readPermissions = permissions;
}

void FacebookItem::setPublishPermissions(const QStringList &permissions)
{
    if (permissions != m_publishPermissions)
        m_publishPermissions = permissions;
}

void FacebookItem::setSessionState(SessionState state)
{
    m_sessionState = state;
    // The state is stored at once, but the signal waits for the event loop, so the caller finishes
    // first. Setting SessionOpening and then SessionOpened in one go gives two signals, and both
    // handlers read SessionOpened. An equal state is signalled as well. With this item as context,
    // a pending signal is dropped if the item is destroyed.
    QTimer::singleShot(0, this, &FacebookItem::sessionStateChanged);
}

void FacebookItem::emitGraphRequestFinished(const QString &method, const QString &graphPath,
                                            int resultState, const QString &result)
{
    // The comparison is exact: any other text, a lower-case post included, is reported as a GET
    // result.
    if (method == QLatin1String("POST"))
        emit postGraphRequestFinished(graphPath, resultState, result);
    else
        emit getGraphRequestFinished(graphPath, resultState, result);
}

void FacebookItem::setProfileFromMap(const QVariantMap &user)
{
    replaceProfile(new FacebookProfile(user, this));
}

void FacebookItem::clearProfile()
{
    // An empty profile takes the old one's place, so QML can go on reading profile without a null
    // check.
    replaceProfile(new FacebookProfile(this));
}

void FacebookItem::replaceProfile(FacebookProfile *profile)
{
    // QML may still hold the old profile (a handler of profileChanged reading it, a binding
    // that is about to be re-evaluated): it goes when control returns to the event loop.
    m_profile->deleteLater();
    // Has to precede the signal, since handlers read the new profile through the getter.
    m_profile = profile;
    emit profileChanged();
}

void FacebookItem::openSession(bool)
{
    platformCall("openSession");
}

void FacebookItem::closeSession()
{
    platformCall("closeSession");
}

void FacebookItem::fetchUserDetails()
{
    platformCall("fetchUserDetails");
}

void FacebookItem::getGraphRequest(const QString &graphPath, const QVariantMap &params)
{
    // GET and POST differ only in this word, which a platform layer hands back to
    // emitGraphRequestFinished to choose the signal.
    sendGraphRequest(QStringLiteral("GET"), graphPath, params);
}

void FacebookItem::postGraphRequest(const QString &graphPath, const QVariantMap &params)
{
    sendGraphRequest(QStringLiteral("POST"), graphPath, params);
}

void FacebookItem::printAndroidKeyHash()
{
    platformCall("printAndroidKeyHash");
}

void FacebookItem::sendGraphRequest(const QString &, const QString &, const QVariantMap &)
{
    platformCall("sendGraphRequest");
}

void FacebookItem::platform_setConfigFlags()
{
    platformCall("platform_setConfigFlags");
}

void FacebookItem::itemInitialized()
{
    if (isQmlLive()) {
        qWarning() << "Warning: Facebook with Zento Live Reloading is using a public test app. "
                      "If you want to use your own facebook app, build & run your app with Qt "
                      "Creator.";
        // Overwrites any earlier id, and does so before platform_init so that the id is settled by
        // then. Without the settings key the id becomes empty.
        m_appId = QSettings().value(QLatin1String(LiveTestAppIdKey)).toString();
    }
    platformCall("platform_init");
    // The change signals fire only on a change, so flags left at their defaults are announced
    // here.
    platform_setConfigFlags();
}
