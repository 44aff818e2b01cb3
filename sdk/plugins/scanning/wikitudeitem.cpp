/*
 * Drives an augmented-reality camera view that follows the item's place on screen. Setters drop
 * equal values, store new ones, make a platform call and emit the change signal, in that order, so
 * a handler already reads the new value. The four location values share one path, which reaches
 * the platform only while the override is on and the item is initialised. What was set earlier is
 * sent by itemInitialized.
 */
#include "wikitudeitem.h"

#include <nativeviewtracker.h>

namespace {
// Equal within the relative tolerance of doubles; a zero only equals zero.
bool fuzzyEqual(double a, double b)
{
    // With 48 and 48.00000000001 the left side is about 10, below 48, so they are equal; with 48
    // and 48.0000001 it is about 100000, so they differ. Against 0 the right side is 0, which only
    // an exact 0 meets.
    return qAbs(a - b) * 1000000000000. <= qMin(qAbs(a), qAbs(b));
}
} // namespace

WikitudeItem::WikitudeItem(QQuickItem *parent)
    : PluginItem(parent)
    , m_tracker(new NativeViewTracker(this, NativeViewTracker::PositionAndSize, [this] {
        // The tracker may report a move before the item is ready; itemInitialized sends the
        // position itself, so such a report can be dropped.
        if (isReadyInternal())
            platformCall("platform_updateViewPosition");
    }))
{
    initPlugin(QStringLiteral("Orvix.plugins.wikitude"), QStringLiteral("1.0"));
}

WikitudeItem::~WikitudeItem()
{
    m_tracker->stop();
    platformCall("platform_destroy");
}

void WikitudeItem::setArWorldSource(const QUrl &source)
{
    if (source == m_arWorldSource)
        return;
    m_arWorldSource = source;
    platformCall("platform_setArWorldSource");
    emit arWorldSourceChanged(source);
}

void WikitudeItem::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    platformCall("platform_setRunning");
    emit runningChanged(running);
}

void WikitudeItem::setCameraPosition(CameraPosition position)
{
    if (position == m_cameraPosition)
        return;
    m_cameraPosition = position;
    platformCall("platform_setCameraSettings");
    emit cameraPositionChanged(position);
}

void WikitudeItem::setCameraManualFocusDistance(double distance)
{
    if (fuzzyEqual(distance, m_cameraManualFocusDistance))
        return;
    m_cameraManualFocusDistance = distance;
    // Shares its platform call with the camera position, so either change announces the camera
    // settings as a whole.
    platformCall("platform_setCameraSettings");
    emit cameraManualFocusDistanceChanged(distance);
}

void WikitudeItem::setOverrideLocation(bool override)
{
    if (override == m_overrideLocation)
        return;
    m_overrideLocation = override;
    platformCall("platform_setOverrideLocation");
    // Location values set while the override was off were only stored, so they are sent now.
    // Before initialisation this is left to itemInitialized.
    if (override && isInitialized())
        platformCall("platform_setLocation");
    emit overrideLocationChanged(override);
}

void WikitudeItem::setLocationValue(double &field, double value, LocationSignal signal)
{
    // Stops rounding noise from a binding from causing a platform call and a signal.
    if (fuzzyEqual(value, field))
        return;
    field = value;
    // With the override off the value is still stored and signalled, and goes out once the
    // override is switched on.
    if (m_overrideLocation && isInitialized())
        platformCall("platform_setLocation");
    emit(this->*signal)(value);
}

void WikitudeItem::setLatitude(double latitude)
{
    setLocationValue(m_latitude, latitude, &WikitudeItem::latitudeChanged);
}

void WikitudeItem::setLongitude(double longitude)
{
    setLocationValue(m_longitude, longitude, &WikitudeItem::longitudeChanged);
}

void WikitudeItem::setAltitude(double altitude)
{
    setLocationValue(m_altitude, altitude, &WikitudeItem::altitudeChanged);
}

void WikitudeItem::setLocationAccuracy(double accuracy)
{
    setLocationValue(m_locationAccuracy, accuracy, &WikitudeItem::locationAccuracyChanged);
}

void WikitudeItem::callJavascript(const QString &)
{
    platformCall("callJavascript");
}

void WikitudeItem::itemInitialized()
{
    platformCall("platform_init");
    platformCall("platform_updateViewPosition");
    platformCall("platform_setArWorldSource");
    platformCall("platform_setOverrideLocation");
    // Follows the override call, the same order as in setOverrideLocation.
    if (m_overrideLocation)
        platformCall("platform_setLocation");
    // Only a running view needs the call here; a stopped one is left as platform_init set it up.
    if (m_running)
        platformCall("platform_setRunning");
}

void WikitudeItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // This change arrives after the visibility has switched, so the item already has its new
    // state.
    if (change == ItemVisibleHasChanged)
        platformCall("platform_visibleChanged");
    // The base class has to see every change, the visibility one included.
    PluginItem::itemChange(change, value);
}
