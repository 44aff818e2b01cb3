/*
 * Drives a scanner's camera view that follows the item's place on screen. A tracker reports moves
 * and resizes, and signal connections turn changes of visibility and of the running state into
 * platform calls. The setters only store a value and emit its signal, so those connections are
 * what carry a change further.
 */
#include "anylineitem.h"

#include <nativeviewtracker.h>
#include <orvixfileutils.h>

AnylineItem::AnylineItem(QQuickItem *parent)
    : PluginItem(parent)
    , m_tracker(new NativeViewTracker(this, NativeViewTracker::PositionAndSize,
                                      [this] { platformCall("platform_updateViewPosition"); }))
{
    initPlugin(QStringLiteral("Orvix.plugins.anyline"), QStringLiteral("1.0"));
    connect(this, &QQuickItem::visibleChanged, this, &AnylineItem::platform_visibleChanged);
    // setRunning makes no platform call itself: without this connection a change would stop at the
    // property.
    connect(this, &AnylineItem::runningChanged, this, &AnylineItem::platform_setRunning);
}

AnylineItem::~AnylineItem()
{
    // The tracker's callback makes platform calls for the view, so it is stopped before the view
    // is destroyed.
    m_tracker->stop();
    platformCall("platform_destroy");
}

void AnylineItem::setConfigFileUrl(const QUrl &url)
{
    if (url == m_configFileUrl)
        return;
    m_configFileUrl = url;
    emit configFileUrlChanged(url);
}

void AnylineItem::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged(running);
}

QString AnylineItem::getConfigJson() const
{
    // Reads the file afresh on each call, so nothing is cached when the URL changes.
    return OrvixFileUtils::readFile(m_configFileUrl.toString());
}

void AnylineItem::startScanFullscreen()
{
    platformCall("startScanFullscreen");
}

void AnylineItem::itemInitialized()
{
    platformCall("platform_init");
    platformCall("platform_updateViewPosition");
    // Called directly because no runningChanged is due here; it passes on the current state, false
    // included.
    platform_setRunning();
}

void AnylineItem::platform_setRunning()
{
    platformCall("platform_setRunning");
}

void AnylineItem::platform_visibleChanged()
{
    platformCall("platform_visibleChanged");
}
