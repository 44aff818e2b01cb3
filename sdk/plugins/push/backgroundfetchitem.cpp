/*
 * Keeps the channel and background fetch settings of a push item and makes the platform calls that
 * go with them. startFetching() starts the platform side, repeats the call for each stored fetch
 * setting, and only then links later channel changes and app activation to further calls. The
 * calls carry just a method name here, not the values.
 */
#include "backgroundfetchitem.h"

#include <QtCore/qdebug.h>
#include <QtGui/qguiapplication.h>

BackgroundFetchItem::BackgroundFetchItem(const char *warningPrefix, QQuickItem *parent)
    : PluginItem(parent)
    , m_warningPrefix(warningPrefix)
{
}

BackgroundFetchItem::~BackgroundFetchItem()
{
    // The subclass part of the object is already gone when this call is made.
    platformCall("platform_destroy");
}

void BackgroundFetchItem::setChannels(const QStringList &channels)
{
    if (channels == m_channels)
        return;
    m_channels = channels;
    emit channelsChanged();
}

void BackgroundFetchItem::setBackgroundFetchEnabled(bool enabled)
{
    // Comes before the equality test because startFetching() passes the stored value back in,
    // which the test would stop. The other fetch setters keep the same order.
    platformCall("platform_setBackgroundFetchEnabled");
    if (enabled == m_backgroundFetchEnabled)
        return;
    m_backgroundFetchEnabled = enabled;
    emit backgroundFetchEnabledChanged();
}

void BackgroundFetchItem::setBackgroundFetchUrl(const QString &url)
{
    platformCall("platform_setBackgroundFetchUrl");
    if (url == m_backgroundFetchUrl)
        return;
    m_backgroundFetchUrl = url;
    emit backgroundFetchUrlChanged();
}

void BackgroundFetchItem::setBackgroundFetchStackSize(int size)
{
    // Clamped first, so -5 counts as 0 from here on: with the default of 1 stored that emits a
    // change, with 0 stored it does not.
    if (size < 0) {
        qWarning().nospace() << m_warningPrefix << "Can't set stack size below 0, using 0";
        size = 0;
    }
    platformCall("platform_setBackgroundFetchStackSize");
    if (size == m_backgroundFetchStackSize)
        return;
    m_backgroundFetchStackSize = size;
    emit backgroundFetchStackSizeChanged();
}

void BackgroundFetchItem::setProcessForegroundNotifications(bool process)
{
    platformCall("platform_setProcessForegroundNotifications");
    if (process == m_processForegroundNotifications)
        return;
    m_processForegroundNotifications = process;
    emit processForegroundNotificationsChanged();
}

void BackgroundFetchItem::updateChannels()
{
    platformCall("updateChannels");
}

void BackgroundFetchItem::processBackgroundFetches()
{
    platformCall("processBackgroundFetches");
}

void BackgroundFetchItem::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        processBackgroundFetches();
}

void BackgroundFetchItem::startFetching()
{
    platformCall("platform_init");
    setBackgroundFetchEnabled(m_backgroundFetchEnabled);
    setBackgroundFetchUrl(m_backgroundFetchUrl);
    setBackgroundFetchStackSize(m_backgroundFetchStackSize);
    setProcessForegroundNotifications(m_processForegroundNotifications);
    updateChannels();
    // Connected after the first updateChannels(), so channels set before start-up cause no call of
    // their own. Running startFetching() twice would double these connections.
    connect(this, &BackgroundFetchItem::channelsChanged, this,
            &BackgroundFetchItem::updateChannels);
    connect(this, &QQuickItem::enabledChanged, this, &BackgroundFetchItem::updateChannels);
    processBackgroundFetches();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &BackgroundFetchItem::applicationStateChanged);
}
