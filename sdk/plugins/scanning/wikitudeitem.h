/*
 * Declares a QML item for an augmented-reality camera view, with properties for the world to load,
 * the camera and an overriding location. Most properties have a setter that makes a platform call
 * and a signal that carries the new value, while the camera's resolution and focus mode are bound
 * straight to their members. The location setters differ only in field and signal, and so share
 * setLocationValue. Once initialised, the item sends its location only while overrideLocation is
 * true.
 */
#ifndef WIKITUDEITEM_H
#define WIKITUDEITEM_H

#include <pluginitem.h>

#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>

class NativeViewTracker;

// The Wikitude augmented-reality browser's camera view over the item's place on screen; it
// runs an AR world and can be told the device's location.
class WikitudeItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl arWorldSource READ arWorldSource WRITE setArWorldSource NOTIFY
                       arWorldSourceChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(CameraResolution cameraResolution MEMBER m_cameraResolution)
    Q_PROPERTY(CameraFocusMode cameraFocusMode MEMBER m_cameraFocusMode)
    Q_PROPERTY(CameraPosition cameraPosition READ cameraPosition WRITE setCameraPosition NOTIFY
                       cameraPositionChanged)
    Q_PROPERTY(double cameraManualFocusDistance READ cameraManualFocusDistance WRITE
                       setCameraManualFocusDistance NOTIFY cameraManualFocusDistanceChanged)
    Q_PROPERTY(bool overrideLocation READ overrideLocation WRITE setOverrideLocation NOTIFY
                       overrideLocationChanged)
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)
    Q_PROPERTY(double altitude READ altitude WRITE setAltitude NOTIFY altitudeChanged)
    Q_PROPERTY(double locationAccuracy READ locationAccuracy WRITE setLocationAccuracy NOTIFY
                       locationAccuracyChanged)
public:
    enum CameraPosition { UnspecifiedCamera = 0, FrontCamera = 1, BackCamera = 2 };
    // Makes the names usable from QML, where cameraPosition is set by them.
    Q_ENUM(CameraPosition)
    enum CameraResolution { SD = 0, HD = 1, FullHD = 2, AutoResolution = 3 };
    Q_ENUM(CameraResolution)
    enum CameraFocusMode { AutoFocus = 0, AutoFocusContinuous = 1, ManualFocus = 2 };
    Q_ENUM(CameraFocusMode)

    explicit WikitudeItem(QQuickItem *parent = nullptr);
    ~WikitudeItem() override;

    QUrl arWorldSource() const { return m_arWorldSource; }
    void setArWorldSource(const QUrl &source);
    bool running() const { return m_running; }
    void setRunning(bool running);
    CameraPosition cameraPosition() const { return m_cameraPosition; }
    void setCameraPosition(CameraPosition position);
    double cameraManualFocusDistance() const { return m_cameraManualFocusDistance; }
    void setCameraManualFocusDistance(double distance);
    bool overrideLocation() const { return m_overrideLocation; }
    void setOverrideLocation(bool override);
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude);
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude);
    double altitude() const { return m_altitude; }
    void setAltitude(double altitude);
    double locationAccuracy() const { return m_locationAccuracy; }
    void setLocationAccuracy(double accuracy);

    Q_INVOKABLE void callJavascript(const QString &jsCommand);

Q_SIGNALS:
    void arWorldSourceChanged(const QUrl &arWorldSource);
    void runningChanged(bool running);
    // Carries the position as a plain int, the number of its CameraPosition value.
    void cameraPositionChanged(int cameraPosition);
    void cameraManualFocusDistanceChanged(double cameraManualFocusDistance);
    void overrideLocationChanged(bool overrideLocation);
    void latitudeChanged(double latitude);
    void longitudeChanged(double longitude);
    void altitudeChanged(double altitude);
    void locationAccuracyChanged(double locationAccuracy);
    void javascriptCallback(const QVariant &jsObject);

protected:
    void itemInitialized() override;
    // Catches visibility changes for the platform and hands each change on to the base class.
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    using LocationSignal = void (WikitudeItem::*)(double);
    // Field is the member itself, taken by reference, so the call compares with it and overwrites
    // it. The signal is passed as a member pointer and emitted with the new value, after the
    // platform call if there is one.
    void setLocationValue(double &field, double value, LocationSignal signal);

    QUrl m_arWorldSource;
    // True from the start, so the view is set running on initialisation unless QML writes false
    // first.
    bool m_running = true;
    // Written directly by the property system: a new value makes no platform call and emits no
    // signal.
    CameraResolution m_cameraResolution = AutoResolution;
    CameraFocusMode m_cameraFocusMode = AutoFocusContinuous;
    CameraPosition m_cameraPosition = BackCamera;
    double m_cameraManualFocusDistance = 0;
    // On by default, so initialisation sends the location below even if QML set none of it.
    bool m_overrideLocation = true;
    // Writing 0 to a fresh item counts as no change, so latitudeChanged stays silent; the same
    // holds for longitude.
    double m_latitude = 0;
    double m_longitude = 0;
    // Differs from 0, so writing an altitude of 0 to a fresh item is a real change that is stored
    // and signalled.
    double m_altitude = -32768;
    double m_locationAccuracy = 1;
    // Created in the constructor with a callback into this item, and stopped first thing in the
    // destructor.
    NativeViewTracker *m_tracker;
};

#endif // WIKITUDEITEM_H
