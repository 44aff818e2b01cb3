/*
 * Declares QML elements whose properties are backed by plain members, so that reading one tells
 * what was last set or asked. Components write sources, loops and volumes and call play or stop;
 * those calls update the members and emit the change signals that bindings follow. Tests use extra
 * calls on the same objects to report an end, an error or a resolution. A video output holds a
 * weak reference to a player and derives its source rectangle from that player's resolution.
 */
#ifndef FAKEMULTIMEDIA_H
#define FAKEMULTIMEDIA_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlparserstatus.h>
#include <QtQuick/qquickitem.h>

// Stand-ins for the multimedia elements the game components use, published under the
// multimedia module's name to the tests that put this module first on the import path. They
// play nothing: a test drives them (finishMedia, failWith, setResolution) and reads what the
// components asked of them (playCalls).

class FakeMetaData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant resolution READ resolution NOTIFY metaDataChanged)
public:
    using QObject::QObject;
    QVariant resolution() const { return m_resolution; }
    void setResolution(const QVariant &resolution);

Q_SIGNALS:
    void metaDataChanged();

private:
    // Invalid until a resolution is set, which QML reads as undefined; a component can tell by
    // this that no metadata has arrived.
    QVariant m_resolution;
};

// Audio and MediaPlayer.
class FakeMediaPlayer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int loops READ loops WRITE setLoops NOTIFY loopsChanged)
    Q_PROPERTY(bool autoPlay MEMBER m_autoPlay NOTIFY autoPlayChanged)
    Q_PROPERTY(bool autoLoad MEMBER m_autoLoad NOTIFY autoLoadChanged)
    Q_PROPERTY(bool muted MEMBER m_muted NOTIFY mutedChanged)
    Q_PROPERTY(qreal volume MEMBER m_volume NOTIFY volumeChanged)
    Q_PROPERTY(qreal playbackRate MEMBER m_playbackRate NOTIFY playbackRateChanged)
    Q_PROPERTY(PlaybackState playbackState READ playbackState NOTIFY playbackStateChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(Error error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorChanged)
    Q_PROPERTY(Availability availability READ availability CONSTANT)
    Q_PROPERTY(qreal bufferProgress READ bufferProgress CONSTANT)
    Q_PROPERTY(int duration READ duration CONSTANT)
    Q_PROPERTY(bool hasAudio READ hasAudio CONSTANT)
    Q_PROPERTY(bool hasVideo READ hasVideo CONSTANT)
    Q_PROPERTY(QObject *metaData READ metaData CONSTANT)
    Q_PROPERTY(int position READ position NOTIFY positionChanged)
    Q_PROPERTY(bool seekable READ seekable CONSTANT)
    // For the tests.
    Q_PROPERTY(int playCalls READ playCalls NOTIFY playCallsChanged)
    Q_PROPERTY(QSize resolution READ resolution WRITE setResolution NOTIFY resolutionChanged)
public:
    // The sound effect's Infinite is -2, so the two constants cannot stand in for each other.
    enum Loop { Infinite = -1 };
    Q_ENUM(Loop)
    enum PlaybackState { StoppedState, PlayingState, PausedState };
    Q_ENUM(PlaybackState)
    enum Status {
        UnknownStatus,
        NoMedia,
        Loading,
        Loaded,
        Stalled,
        Buffering,
        Buffered,
        EndOfMedia,
        InvalidMedia
    };
    Q_ENUM(Status)
    enum Error { NoError, ResourceError, FormatError, NetworkError, AccessDenied, ServiceMissing };
    Q_ENUM(Error)
    enum Availability { Available, Busy, Unavailable, ResourceMissing };
    Q_ENUM(Availability)

    explicit FakeMediaPlayer(QObject *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    int loops() const { return m_loops; }
    void setLoops(int loops);
    PlaybackState playbackState() const { return m_state; }
    Status status() const { return m_status; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    Availability availability() const { return Available; }
    qreal bufferProgress() const { return 1.0; }
    // A fixed length that seek does not check against: seek(5000) leaves the position at 5000.
    int duration() const { return 1000; }
    bool hasAudio() const { return true; }
    // A default QSize is -1 by -1 and so invalid, which makes this false until a resolution is
    // set; 0 by 0 already counts as valid.
    bool hasVideo() const { return m_resolution.isValid(); }
    QObject *metaData() const { return m_metaData; }
    int position() const { return m_position; }
    bool seekable() const { return true; }
    int playCalls() const { return m_playCalls; }
    QSize resolution() const { return m_resolution; }
    void setResolution(const QSize &resolution);

    void classBegin() override { }
    // QML calls this after the initial properties are assigned; it starts the playback that
    // setSource held back until then.
    void componentComplete() override;

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void seek(int offset);
    // The track reached its end: an endless one starts over, any other stops.
    Q_INVOKABLE void finishMedia();
    // The back end reports an error: the player stops.
    Q_INVOKABLE void failWith(int error, const QString &text);
    // The resolution arrives only through the output (no metadata).
    Q_INVOKABLE void setResolutionWithoutMetaData(const QSize &resolution);

Q_SIGNALS:
    void sourceChanged();
    void loopsChanged();
    void autoPlayChanged();
    void autoLoadChanged();
    void mutedChanged();
    void volumeChanged();
    void playbackRateChanged();
    void playbackStateChanged();
    void statusChanged();
    void errorChanged();
    // Shares its name with the getter, so a connect by member pointer has to select the overload.
    void error(FakeMediaPlayer::Error error, const QString &errorString);
    void positionChanged();
    void playCallsChanged();
    void resolutionChanged();
    void playing();
    void paused();
    void stopped();

private:
    // The one place that changes m_state. It emits playbackStateChanged first and then the signal
    // of the new state, and nothing if the state stays the same.
    void setState(PlaybackState state);

    QUrl m_source;
    int m_loops = 1;
    // The property writes this member directly, so turning it on after completion starts nothing
    // by itself; the next change of source reads it.
    bool m_autoPlay = false;
    bool m_autoLoad = true;
    bool m_muted = false;
    qreal m_volume = 1.0;
    qreal m_playbackRate = 1.0;
    PlaybackState m_state = StoppedState;
    Status m_status = NoMedia;
    Error m_error = NoError;
    QString m_errorString;
    // A child of the player, created in its constructor and deleted with it.
    FakeMetaData *m_metaData;
    int m_position = 0;
    int m_playCalls = 0;
    QSize m_resolution;
    // Stays false for a player made in C++ without a call of componentComplete; autoPlay then has
    // no effect.
    bool m_complete = false;
};

// Unlike the player, the effect passes through Loading after a source is set, and play acts only
// in Ready. Playing is a plain flag: there is no paused state.
class FakeSoundEffect : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int loops MEMBER m_loops NOTIFY loopsChanged)
    Q_PROPERTY(int loopsRemaining READ loopsRemaining NOTIFY loopsRemainingChanged)
    Q_PROPERTY(qreal volume MEMBER m_volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted MEMBER m_muted NOTIFY mutedChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString category MEMBER m_category NOTIFY categoryChanged)
    // For the tests.
    Q_PROPERTY(int playCalls READ playCalls NOTIFY playCallsChanged)
public:
    enum Loop { Infinite = -2 };
    Q_ENUM(Loop)
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    using QObject::QObject;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    // Does not count down: with loops at 3 it reads 3 for as long as the effect plays and 0 once
    // it has stopped.
    int loopsRemaining() const { return m_playing ? m_loops : 0; }
    bool isPlaying() const { return m_playing; }
    Status status() const { return m_status; }
    int playCalls() const { return m_playCalls; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();
    Q_INVOKABLE bool isLoaded() const { return m_status == Ready; }
    // The sound played to its end: a one-shot effect stops, an endless one goes on.
    Q_INVOKABLE void finishPlaying();

Q_SIGNALS:
    void sourceChanged();
    void loopsChanged();
    void loopsRemainingChanged();
    void volumeChanged();
    void mutedChanged();
    void playingChanged();
    void statusChanged();
    void categoryChanged();
    void playCallsChanged();

private:
    void setPlaying(bool playing);

    QUrl m_source;
    int m_loops = 1;
    qreal m_volume = 1.0;
    bool m_muted = false;
    bool m_playing = false;
    Status m_status = Null;
    QString m_category;
    int m_playCalls = 0;
};

// Takes any QObject as its source but keeps only a FakeMediaPlayer; an object of another type
// counts as no source.
class FakeVideoOutput : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(FillMode fillMode MEMBER m_fillMode NOTIFY fillModeChanged)
    Q_PROPERTY(int orientation MEMBER m_orientation NOTIFY orientationChanged)
    Q_PROPERTY(QRectF sourceRect READ sourceRect NOTIFY sourceRectChanged)
public:
    enum FillMode { Stretch, PreserveAspectFit, PreserveAspectCrop };
    Q_ENUM(FillMode)

    using QQuickItem::QQuickItem;

    QObject *source() const { return m_source; }
    void setSource(QObject *source);
    QRectF sourceRect() const;

Q_SIGNALS:
    void sourceChanged();
    void fillModeChanged();
    void orientationChanged();
    void sourceRectChanged();

private:
    // Becomes null by itself when the player is destroyed, after which sourceRect gives an empty
    // rectangle instead of reading a dead object.
    QPointer<FakeMediaPlayer> m_source;
    FillMode m_fillMode = PreserveAspectFit;
    int m_orientation = 0;
    // Kept so that setSource can cut the link to the previous player; while it is still empty,
    // disconnecting it does nothing.
    QMetaObject::Connection m_resolutionConnection;
};

#endif // FAKEMULTIMEDIA_H
