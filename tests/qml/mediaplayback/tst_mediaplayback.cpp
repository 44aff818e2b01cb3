// Real playback through the platform's multimedia back end (GStreamer, and PulseAudio for the
// sound effects): a WAV file and a small alpha video that the test makes itself. Sound goes to
// a PulseAudio server of the test's own with a silent output. Where the machine lacks a part
// the playback needs, the test says which one and skips.
#include "sdkengine.h"
#include "soundserver.h"

#include <zentoapplication.h>

#include <QtCore/qdatastream.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qmath.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>
#include <QtGui/qcolor.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {
// A mono 16-bit WAV file of a sine tone.
bool writeWav(const QString &path, int sampleRate, int milliseconds, double frequency)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The product is formed before the division and has to fit in 32 bits: 22050 Hz for 400 ms
    // gives 8,820,000 / 1000 = 8820 samples, and at two bytes each 17640 bytes of data.
    const quint32 samples = quint32(sampleRate) * quint32(milliseconds) / 1000;
    const quint32 dataSize = samples * 2;
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // The tags go out as raw bytes, because the stream operator for a C string would put a length
    // before the text and add its terminator.
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own eight-byte header: 4 bytes for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header make 36, plus the samples.
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    // In order: chunk size 16, format 1 (plain PCM), one channel, the sample rate, bytes per
    // second (22050 * 2 = 44100), two bytes per frame and 16 bits per sample. Another sample width
    // or channel count would have to change these fields and the data size together.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    // The peak of 8000 is about a quarter of the 16-bit range, so the cast to qint16 cannot
    // overflow. At 440 Hz and 22050 samples a second one wave takes about 50 samples.
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(8000 * qSin(2 * M_PI * frequency * i / sampleRate));
    return out.status() == QDataStream::Ok;
}

// The GStreamer elements of the list that the machine does not have.
QStringList missingElements(const QStringList &elements)
{
    QStringList missing;
    for (const QString &element : elements) {
        QProcess inspect;
        inspect.start(QStringLiteral("gst-inspect-1.0"), {QStringLiteral("--exists"), element});
        // An exit code of 0 means that the element exists. If the tool itself is not installed,
        // the wait returns false and the element counts as missing, so the caller skips instead of
        // failing.
        if (!inspect.waitForFinished(10000) || inspect.exitStatus() != QProcess::NormalExit
            || inspect.exitCode() != 0)
            missing << element;
    }
    return missing;
}
} // namespace

// The tests share one engine, one temporary folder with the generated tone, and one sound server.
// Each test builds its own QML objects and lets a unique_ptr destroy them at its end, before
// cleanupTestCase takes the engine away.
class tst_MediaPlayback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void backgroundMusicPlaysWav();
    void soundEffectPlaysWav();
    void alphaVideoPlaysAndTakesItsSize();
    void soundExample();
    void missingFilesStayStopped_data();
    void missingFilesStayStopped();

private:
    // Wraps the QML text in a host item and hands the caller ownership. The result is null when
    // the document does not compile, so callers check it before reading properties.
    std::unique_ptr<QObject> create(const QByteArray &body);

    // Both raw pointers are set in initTestCase and deleted in cleanupTestCase.
    QQmlEngine *m_engine = nullptr;
    ZentoApplication *m_app = nullptr;
    // Holds the tone, the video, the sound server's folder and the offline storage, and removes
    // them all when the test object is destroyed.
    QTemporaryDir m_media;
    QString m_wav;
    std::unique_ptr<SoundServer> m_soundServer;
    // Empty when the server can be used. Otherwise it holds the reason that the tests needing the
    // server give when they skip.
    QString m_soundServerProblem;
};

void tst_MediaPlayback::initTestCase()
{
    // A failed check in this function keeps Qt Test from running the test functions, so they can
    // rely on the folder and the tone.
    QVERIFY(m_media.isValid());
    m_wav = m_media.filePath(QStringLiteral("tone.wav"));
    QVERIFY(writeWav(m_wav, 22050, 400, 440));
    // A server that cannot start is no failure here: its problem is kept as text, and the tests
    // that do not need the server still run.
    m_soundServer = std::make_unique<SoundServer>(m_media.filePath(QStringLiteral("pulse")));
    m_soundServerProblem = m_soundServer->problem();
    m_engine = new QQmlEngine;
    m_app = initializeSdkEngine(m_engine);
    // The game settings of the examples start afresh in every run.
    m_engine->setOfflineStoragePath(m_media.filePath(QStringLiteral("storage")));
}

void tst_MediaPlayback::cleanupTestCase()
{
    // The engine goes first, then the application object that was set up for it, and the server
    // last, when no QML object is left to use it. If the setup stopped early the pointers are
    // still null and deleting them does nothing.
    delete m_engine;
    delete m_app;
    m_soundServer.reset();
}

std::unique_ptr<QObject> tst_MediaPlayback::create(const QByteArray &body)
{
    QQmlComponent component(m_engine);
    // The body lands inside the root item, so it can declare an alias through which the test
    // reaches its object. The URL serves as the document's base address; no host.qml is written.
    component.setData("import QtQuick 2.12\nimport Zento 3.0\n"
                      "Item {\n"
                      "    property QtObject settings: QtObject {\n"
                      "        property bool musicEnabled: true\n"
                      "        property bool soundEnabled: true\n"
                      "        property bool fullyCompleted: true\n"
                      "    }\n"
                              + body + "\n}\n",
                      QUrl::fromLocalFile(m_media.filePath(QStringLiteral("host.qml"))));
    // An object made by create() belongs to the caller, hence the unique_ptr. Compile errors go to
    // the log, as the caller sees no more than a null pointer.
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errors();
    return object;
}

void tst_MediaPlayback::backgroundMusicPlaysWav()
{
    const QStringList missing
            = missingElements({QStringLiteral("wavparse"), QStringLiteral("autoaudiosink")});
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no WAV playback here: GStreamer lacks ")
                         + missing.join(QStringLiteral(", "))));
    // With autoPlay off, playback begins at the explicit play() below, and loops: 1 lets the test
    // wait for the natural end.
    auto host = create("property alias music: music\n"
                       "BackgroundMusic { id: music; autoPlay: false; loops: 1; source: \""
                       + QUrl::fromLocalFile(m_wav).toEncoded() + "\" }");
    QVERIFY(host);
    QObject *music = host->property("music").value<QObject *>();
    QVERIFY(QMetaObject::invokeMethod(music, "play"));
    // Either it plays, or the back end reports why it cannot (no audio output, say).
    QTRY_VERIFY_WITH_TIMEOUT(
            music->property("playing").toBool() || music->property("error").toInt() != 0, 10000);
    if (music->property("error").toInt() != 0)
        QSKIP(qPrintable(QStringLiteral("the back end cannot play the WAV file here: ")
                         + music->property("errorString").toString()));
    // The length may become known only after playback has begun, so it is polled. The limit of 300
    // leaves room below the real 400 ms for a back end that rounds.
    QTRY_VERIFY_WITH_TIMEOUT(music->property("duration").toInt() > 300, 10000);
    // One run of a 400 ms tone ends by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!music->property("playing").toBool(), 10000);
    // An error could also have ended the playback, so the stop above counts only if no error was
    // set.
    QCOMPARE(music->property("error").toInt(), 0);
}

void tst_MediaPlayback::soundEffectPlaysWav()
{
    if (!m_soundServerProblem.isEmpty())
        QSKIP(qPrintable(QStringLiteral("sound effects play only through a PulseAudio server: ")
                         + m_soundServerProblem));
    auto host = create("property alias effect: effect\n"
                       "SoundEffect { id: effect; source: \""
                       + QUrl::fromLocalFile(m_wav).toEncoded() + "\" }");
    QVERIFY(host);
    // The wait below also ends at status 3, so a file that cannot be loaded fails at the
    // comparison at once and does not use up the ten seconds.
    QObject *effect = host->property("effect").value<QObject *>();
    // Status 2 is ready, 3 an error.
    QTRY_VERIFY_WITH_TIMEOUT(effect->property("status").toInt() >= 2, 10000);
    QCOMPARE(effect->property("status").toInt(), 2);
    QVERIFY(QMetaObject::invokeMethod(effect, "play"));
    // The effect has to be seen playing before its end is awaited; otherwise the second wait would
    // pass at once on an effect that never started. The 400 ms of the tone leave time for the
    // polling to catch it.
    QTRY_VERIFY_WITH_TIMEOUT(effect->property("playing").toBool(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!effect->property("playing").toBool(), 10000);
}

void tst_MediaPlayback::alphaVideoPlaysAndTakesItsSize()
{
    // The first four elements make the video, the last two read it back.
    const QStringList missing
            = missingElements({QStringLiteral("videotestsrc"), QStringLiteral("compositor"),
                               QStringLiteral("theoraenc"), QStringLiteral("oggmux"),
                               QStringLiteral("oggdemux"), QStringLiteral("theoradec")});
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no video can be made and played here: GStreamer lacks ")
                         + missing.join(QStringLiteral(", "))));
    // Frames of 64 x 128: a red picture above; below, its mask, black (transparent) on the
    // left and white (opaque) on the right.
    const QString video = m_media.filePath(QStringLiteral("alpha.ogv"));
    // Describes one solid rectangle, 64 high and as wide as asked. Twenty frames at ten per second
    // make two seconds of video. The colour is written as alpha, red, green, blue.
    const auto part = [](const char *colour, int width) {
        return QStringLiteral("videotestsrc pattern=solid-color foreground-color=%1 "
                              "num-buffers=20 ! video/x-raw,width=%2,height=64,framerate=10/1")
                .arg(QLatin1String(colour))
                .arg(width);
    };
    // The compositor's pads place the parts: sink_0 stays at 0,0 with the 64 x 64 red picture,
    // sink_1 puts the black half of the mask at 0,64 and sink_2 the white half at 32,64.
    const QString pipeline
            = QStringLiteral("compositor name=mix sink_1::ypos=64 sink_2::xpos=32 sink_2::ypos=64 "
                             "! video/x-raw,width=64,height=128,framerate=10/1 ! theoraenc "
                             "! oggmux ! filesink location=%1 ")
                      .arg(video)
            + part("0xffff0000", 64) + QStringLiteral(" ! mix.sink_0 ") + part("0xff000000", 32)
            + QStringLiteral(" ! mix.sink_1 ") + part("0xffffffff", 32)
            + QStringLiteral(" ! mix.sink_2");
    QProcess encode;
    // No shell takes part, so the exclamation marks need no quoting. Each word between spaces
    // becomes one argument, which means that the video's path must not contain a space.
    encode.start(QStringLiteral("gst-launch-1.0"),
                 QStringList {QStringLiteral("-q")}
                         + pipeline.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    QVERIFY(encode.waitForFinished(30000));
    QVERIFY2(encode.exitCode() == 0 && QFile(video).size() > 0,
             encode.readAllStandardError().constData());

    // Shown over green at its own size.
    QQmlComponent component(m_engine);
    // This test needs a window of its own, not the host item of create(), because it reads back
    // rendered pixels. The green background shows wherever the video is transparent.
    component.setData("import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport Zento 3.0\n"
                      "Window {\n"
                      "    width: 100; height: 100; visible: true; color: \"#00ff00\"\n"
                      "    property alias video: video\n"
                      "    AlphaVideo { id: video; x: 10; y: 10; source: \""
                              + QUrl::fromLocalFile(video).toEncoded() + "\" }\n}\n",
                      QUrl::fromLocalFile(m_media.filePath(QStringLiteral("video.qml"))));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    // The scene has to be on screen before playback and grabbing have anything to render into.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QObject *alphaVideo = root->property("video").value<QObject *>();
    QVERIFY(QMetaObject::invokeMethod(alphaVideo, "play"));
    QTRY_VERIFY_WITH_TIMEOUT(alphaVideo->property("hasVideo").toBool()
                                     || alphaVideo->property("error").toInt() != 0,
                             10000);
    if (alphaVideo->property("error").toInt() != 0)
        QSKIP(qPrintable(QStringLiteral("the back end cannot play the video here: ")
                         + alphaVideo->property("errorString").toString()));
    // The shown size is the upper half of the frame.
    QTRY_COMPARE_WITH_TIMEOUT(alphaVideo->property("width").toReal(), 64.0, 10000);
    // The frame is 128 high, and half of it is 64. A height of 128 here would mean that the mask
    // is shown as part of the picture.
    QCOMPARE(alphaVideo->property("height").toReal(), 64.0);
    if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        QSKIP("the alpha of the picture is drawn by a shader: checked only on OpenGL");
    // Left, where the mask is black, the green shows through; right, the red picture; below the
    // picture, where the mask lies in the frame, only the green.
    const auto isGreen = [](QRgb p) { return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60; };
    const auto isRed = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    // The size can be known before the first frame is drawn, so the red is polled. The item sits
    // at 10,10, which puts the point at 58,42: column 48 lies in the right half, where the mask is
    // white.
    QTRY_VERIFY_WITH_TIMEOUT(isRed(window->grabWindow().pixel(10 + 48, 10 + 32)), 10000);
    // The remaining checks share one grab, so they judge the same frame.
    const QImage image = window->grabWindow();
    // Column 16 lies in the left half, under the black mask. On failure the message gives the
    // colour found.
    QVERIFY2(isGreen(image.pixel(10 + 16, 10 + 32)),
             qPrintable(QColor(image.pixel(10 + 16, 10 + 32)).name()));
    // The picture ends at y = 74, so y = 90 lies 16 below it. Had the whole frame been drawn, the
    // white half of the mask would be here.
    QVERIFY(isGreen(image.pixel(10 + 48, 10 + 64 + 16)));
    QVERIFY(isGreen(image.pixel(5, 5)));
    QVERIFY(QMetaObject::invokeMethod(alphaVideo, "stop"));
}

// The catalogue's sound example as a player uses it: the music plays from the start, the button
// plays the click, and the switches and the pause button act on the music as the settings say.
void tst_MediaPlayback::soundExample()
{
    if (!m_soundServerProblem.isEmpty())
        QSKIP(qPrintable(QStringLiteral("sound effects play only through a PulseAudio server: ")
                         + m_soundServerProblem));
    // The build defines SOUND_EXAMPLE_MAIN as the path of the example's main QML document.
    QQmlComponent component(m_engine, QUrl::fromLocalFile(QStringLiteral(SOUND_EXAMPLE_MAIN)));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The objects are found by their objectName, so the example has to keep the names used in this
    // test.
    QObject *music = window->findChild<QObject *>(QStringLiteral("music"));
    QObject *click = window->findChild<QObject *>(QStringLiteral("click"));
    QVERIFY(music && click);
    const auto press = [window](const char *name) {
        auto *item = window->findChild<QQuickItem *>(QLatin1String(name));
        QVERIFY(item);
        // Far enough apart not to count as a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        // The click goes to the middle of the item, converted from its own coordinates to those of
        // the window.
        QTest::mouseClick(
                window, Qt::LeftButton, Qt::NoModifier,
                item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    };
    const auto playing = [](QObject *media) { return media->property("playing").toBool(); };

    QTRY_VERIFY_WITH_TIMEOUT(playing(music), 10000);
    // The effect has to be loaded before the button is pressed, or the click might come too early
    // to be heard.
    QTRY_VERIFY_WITH_TIMEOUT(click->property("status").toInt() == 2, 10000);
    press("clickButton");
    QTRY_VERIFY_WITH_TIMEOUT(playing(click), 10000);

    press("musicSwitch");
    QTRY_VERIFY(!playing(music));
    press("musicSwitch");
    QTRY_VERIFY(playing(music));

    press("pauseButton");
    QTRY_VERIFY(!playing(music));
    // Switching the music off and on again while it is paused must not resume it; the pause
    // outranks the switch.
    press("musicSwitch");
    press("musicSwitch");
    // A polled check for silence would pass at once, so a fixed wait gives a wrong restart time to
    // show.
    QTest::qWait(100);
    QVERIFY(!playing(music));
    press("pauseButton");
    QTRY_VERIFY(playing(music));
}

void tst_MediaPlayback::missingFilesStayStopped_data()
{
    // Each row holds a QML item with a place for the URL and the start of the warning expected
    // from it; the test appends the path.
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("warning");

    QTest::newRow("music") << QByteArray("BackgroundMusic { autoPlay: false; source: \"%1\" }")
                           << QStringLiteral("BackgroundMusic: the music file does not exist: ");
    QTest::newRow("sound effect") << QByteArray("SoundEffect { source: \"%1\" }")
                                  << QStringLiteral("SoundEffect: the sound file does not exist: ");
    QTest::newRow("video") << QByteArray("AlphaVideo { source: \"%1\" }")
                           << QStringLiteral("AlphaVideo: the video file does not exist: ");
}

void tst_MediaPlayback::missingFilesStayStopped()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, warning);

    // The folder "missing" is never created, so the path cannot exist.
    const QString path = m_media.filePath(QStringLiteral("missing/none.wav"));
    // The URL is filled in first, then an id is put after the opening brace for the alias to refer
    // to, as in SoundEffect { id: media; source: ... }. The replacement acts on each brace
    // followed by a space, so a row's item should have just one.
    auto host = create("property alias media: media\n"
                       + QString::fromLatin1(item)
                                 .arg(QUrl::fromLocalFile(path).toString())
                                 .replace(QLatin1String("{ "), QLatin1String("{ id: media; "))
                                 .toUtf8());
    QVERIFY(host);
    QObject *media = host->property("media").value<QObject *>();
    // The expected warning has to be announced before play() causes it. Qt Test fails the test if
    // it does not arrive, so this line also checks the message.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning + path));
    QVERIFY(QMetaObject::invokeMethod(media, "play"));
    QVERIFY(!media->property("playing").toBool());
    // The second look after 50 ms catches a start that happens later from the event loop.
    QTest::qWait(50);
    QVERIFY(!media->property("playing").toBool());
}

// The moc file included below is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
QTEST_MAIN(tst_MediaPlayback)
#include "tst_mediaplayback.moc"
