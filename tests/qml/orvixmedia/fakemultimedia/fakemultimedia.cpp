#include "fakemultimedia.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>

void FakeMetaData::setResolution(const QVariant &resolution)
{
    m_resolution = resolution;
    emit metaDataChanged();
}

FakeMediaPlayer::FakeMediaPlayer(QObject *parent)
    : QObject(parent)
    , m_metaData(new FakeMetaData(this))
{
}

// Stops first, so that handlers of stopped still see the old source. Until componentComplete has
// run, autoPlay is not acted on, since QML may assign the source before the other properties.
void FakeMediaPlayer::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    stop();
    m_source = source;
    m_status = source.isEmpty() ? NoMedia : Loaded;
    emit sourceChanged();
    emit statusChanged();
    if (m_complete && m_autoPlay)
        play();
}

void FakeMediaPlayer::setLoops(int loops)
{
    if (m_loops == loops)
        return;
    m_loops = loops;
    emit loopsChanged();
}

void FakeMediaPlayer::setResolution(const QSize &resolution)
{
    setResolutionWithoutMetaData(resolution);
    m_metaData->setResolution(resolution);
}

void FakeMediaPlayer::setResolutionWithoutMetaData(const QSize &resolution)
{
    m_resolution = resolution;
    emit resolutionChanged();
}

void FakeMediaPlayer::componentComplete()
{
    m_complete = true;
    if (m_autoPlay && !m_source.isEmpty())
        play();
}

void FakeMediaPlayer::play()
{
    ++m_playCalls;
    emit playCallsChanged();
    if (m_source.isEmpty())
        return;
    setState(PlayingState);
}

void FakeMediaPlayer::pause()
{
    setState(PausedState);
}

void FakeMediaPlayer::stop()
{
    setState(StoppedState);
}

void FakeMediaPlayer::seek(int offset)
{
    m_position = offset;
    emit positionChanged();
}

// An endless or a paused player is left as it is, without a signal; position and status do not
// change here.
void FakeMediaPlayer::finishMedia()
{
    if (m_loops != Infinite && m_state == PlayingState)
        setState(StoppedState);
}

void FakeMediaPlayer::failWith(int error, const QString &text)
{
    m_error = Error(error);
    m_errorString = text;
    emit errorChanged();
    // The qualifier is needed because the parameter named error hides the signal. The error fields
    // are set before, so a handler reads the new values.
    emit this->error(m_error, text);
    setState(StoppedState);
}

void FakeMediaPlayer::setState(PlaybackState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit playbackStateChanged();
    if (state == PlayingState)
        emit playing();
    else if (state == PausedState)
        emit paused();
    else
        emit stopped();
}

void FakeSoundEffect::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    stop();
    m_source = source;
    m_status = source.isEmpty() ? Null : Loading;
    emit sourceChanged();
    emit statusChanged();
    if (source.isEmpty())
        return;
    // Loads later, as the real element does: a local file that is missing fails.
    QTimer::singleShot(0, this, [this, source] {
        // A source set again before this runs has queued its own load: with A then B, the call for
        // A sees B and leaves the status alone.
        if (m_source != source)
            return;
        const bool missing = source.isLocalFile() && !QFileInfo::exists(source.toLocalFile());
        m_status = missing ? Error : Ready;
        emit statusChanged();
    });
}

void FakeSoundEffect::play()
{
    ++m_playCalls;
    emit playCallsChanged();
    // A play asked for while loading is counted but not remembered: reaching Ready starts nothing.
    if (m_status == Ready)
        setPlaying(true);
}

void FakeSoundEffect::stop()
{
    setPlaying(false);
}

void FakeSoundEffect::finishPlaying()
{
    if (m_loops != Infinite)
        setPlaying(false);
}

void FakeSoundEffect::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    emit playingChanged();
    emit loopsRemainingChanged();
}

void FakeVideoOutput::setSource(QObject *source)
{
    auto *player = qobject_cast<FakeMediaPlayer *>(source);
    if (m_source == player)
        return;
    // Otherwise a replaced player would go on triggering sourceRectChanged here.
    disconnect(m_resolutionConnection);
    m_source = player;
    if (player)
        m_resolutionConnection = connect(player, &FakeMediaPlayer::resolutionChanged, this,
                                         &FakeVideoOutput::sourceRectChanged);
    emit sourceChanged();
    emit sourceRectChanged();
}

QRectF FakeVideoOutput::sourceRect() const
{
    return m_source ? QRectF(QPointF(), QSizeF(m_source->resolution())) : QRectF();
}

class FakeMultimediaPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)
public:
    void registerTypes(const char *uri) override
    {
        qmlRegisterType<FakeMediaPlayer>(uri, 5, 0, "Audio");
        qmlRegisterType<FakeMediaPlayer>(uri, 5, 0, "MediaPlayer");
        qmlRegisterType<FakeSoundEffect>(uri, 5, 0, "SoundEffect");
        qmlRegisterType<FakeVideoOutput>(uri, 5, 0, "VideoOutput");
        qmlRegisterAnonymousType<FakeMetaData>(uri, 5);
        // Lets imports up to 5.15 resolve although the types are registered at 5.0.
        qmlRegisterModule(uri, 5, 15);
    }
};

#include "fakemultimedia.moc"
