/*
 * Forwards the item's life cycle, geometry and visibility to a native login view as named platform
 * calls, and keeps the QML-facing settings. The constructor sets up the tracker, itemInitialized()
 * starts the platform side, and the destructor ends it.
 */
#include "gigyaitem.h"

#include <nativeviewtracker.h>

GigyaItem::GigyaItem(QQuickItem *parent)
    : PluginItem(parent)
    , m_tracker(new NativeViewTracker(this, NativeViewTracker::PositionAndSize, [this] {
        // The tracker can fire before the item is ready; such moves are dropped, and
        // itemInitialized() sends the position itself.
        if (isReadyInternal())
            platformCall("platform_updateViewPosition");
    }))
{
    initPlugin(QStringLiteral("Orvix.plugins.gigya"), QStringLiteral("1.0"));
    // Takes the state from isLoggedIn(), not from which of the two signals fired.
    auto loginChanged = [this] { emit isLoggedInChanged(isLoggedIn()); };
    connect(this, &GigyaItem::loggedIn, this, loginChanged);
    connect(this, &GigyaItem::loggedOut, this, loginChanged);
}

GigyaItem::~GigyaItem()
{
    // The tracker's callback makes platform calls, so it is stopped before platform_destroy.
    m_tracker->stop();
    platformCall("platform_destroy");
}

void GigyaItem::setApiKey(const QString &apiKey)
{
    if (apiKey == m_apiKey)
        return;
    m_apiKey = apiKey;
    emit apiKeyChanged(m_apiKey);
}

void GigyaItem::setDataCenter(const QString &dataCenter)
{
    if (dataCenter == m_dataCenter)
        return;
    m_dataCenter = dataCenter;
    emit dataCenterChanged(m_dataCenter);
}

void GigyaItem::showPlugin(const QString &, const QVariantMap &)
{
    platformCall("showPlugin");
}

void GigyaItem::logout()
{
    platformCall("logout");
}

void GigyaItem::setIdToken(const QString &token)
{
    if (token == m_idToken)
        return;
    m_idToken = token;
    emit idTokenChanged(m_idToken);
}

void GigyaItem::setUserData(const QVariant &value)
{
    if (value != m_userData)
        m_userData = value;
    // Emitted even for an equal value, unlike in the other setters.
    emit userDataChanged(m_userData);
}

void GigyaItem::itemInitialized()
{
    platformCall("platform_init");
    platformCall("platform_updateViewPosition");
    if (isLoggedIn())
        emit isLoggedInChanged(true);
}

void GigyaItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemVisibleHasChanged)
        platformCall("platform_visibleChanged");
    // The base class gets every change, including the visibility change handled above.
    PluginItem::itemChange(change, value);
}
