// Sprites drawn by OpenGL (Mesa) on an X screen, checked by pixels of the grabbed window.
#include "sdkengine.h"
#include "spritesheetfixture.h"

#include <texturepackerspriteinternal.h>
#include <texturepackerspritematerial_p.h>
#include <zentoapplication.h>

#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgnode.h>
#include <QtTest/qtest.h>

#include <atomic>
#include <memory>

// The tests share one window, loaded once by initTestCase(). Each test puts the scene in a state,
// waits for frames to be drawn, stores a grab in m_image and compares points of it through
// CHECK_PIXEL, so a check reads the last grab and not the live window. What a test changes stays
// changed for the next one: "frames" is left on its third frame, and m_now keeps its value.
class tst_TexturePackerSpritePixels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void framesAreDrawn();
    void interpolationBlendsFrames();
    void interpolationSwitchedAtRunTime();

private:
    QColor probe(const char *spriteName, QPointF at); // at: a fraction of the sprite's size
    QImage m_image;

    // Holds the sheet file behind sheetUrl. Declared before the engine, it is removed only after
    // the engine is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<ZentoApplication> m_application; // outlives the engine
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Owned by the engine as its root object, so the pointer dangles once cleanupTestCase() has
    // reset the engine.
    QQuickWindow *m_window = nullptr;
    // The time handed to the blend sprite's clock. Being atomic, it can be read by the time source
    // on another thread while a test adds to it.
    std::atomic<qint64> m_now {0};
};

namespace {

// The Row sets x only, which puts the sprites at x 10, 84, 126, 200, 274 and 316 and leaves twinB
// free to sit 24 lower than twinA. With smooth off, neighbouring texels do not bleed into the
// probed colours.
const char *const Scene = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import Zento 3.0

Window {
    width: 460; height: 120; visible: true; color: "#404040"
    Row {
        x: 10; y: 10; spacing: 10
        TexturePackerSpriteInternal {
            objectName: "frames"; source: sheetUrl; smooth: false
            frameNames: ["f0", "f1", "f2"]; paused: true
            width: 64; height: 64
        }
        TexturePackerSpriteInternal {
            objectName: "rotated"; source: sheetUrl; smooth: false
            frameNames: ["rot"]; paused: true
            width: 32; height: 64
        }
        TexturePackerSpriteInternal {
            objectName: "trimmed"; source: sheetUrl; smooth: false
            frameNames: ["trim"]; paused: true
            width: 64; height: 64
        }
        TexturePackerSpriteInternal {
            objectName: "blend"; source: sheetUrl; smooth: false
            frameNames: ["f0", "f2"]; interpolate: true
            width: 64; height: 64
        }
        // Two sprites showing the same frame of one sheet: drawn together in one batch.
        TexturePackerSpriteInternal {
            objectName: "twinA"; source: sheetUrl; smooth: false
            frameNames: ["f1"]; paused: true
            width: 32; height: 32
        }
        TexturePackerSpriteInternal {
            objectName: "twinB"; source: sheetUrl; smooth: false
            frameNames: ["f1"]; paused: true
            width: 32; height: 32; y: 24
        }
    }
}
)";

// Leaves room for rounding, such as 127 for 128 in a half mix, yet keeps red and the mix apart,
// whose red channels differ by 127. An invalid QColor reads as black, which is too far from the
// expected colours to pass.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24
            && qAbs(a.blue() - b.blue()) < 24;
}

QByteArray describe(const QColor &actual, const QColor &expected)
{
    return QStringLiteral("pixel %1, expected %2").arg(actual.name(), expected.name()).toUtf8();
}

} // namespace

// A macro, because QVERIFY2 returns from the function it stands in: inside a helper function a
// failure would end only the helper and the test would go on.
#define CHECK_PIXEL(sprite, at, colour) \
    do { \
        const QColor actual = probe(sprite, at); \
        QVERIFY2(near(actual, colour), describe(actual, colour).constData()); \
    } while (false)

void tst_TexturePackerSpritePixels::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString sheet = SpriteSheetFixture::write(m_dir.path());
    QVERIFY(!sheet.isEmpty());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
    // Must be set before loadData(), since the sprites' source bindings read sheetUrl while the
    // scene is created.
    m_engine->rootContext()->setContextProperty(QStringLiteral("sheetUrl"),
                                                QUrl::fromLocalFile(sheet));
    m_engine->loadData(Scene);
    // A scene that fails to load leaves no root object, so this stops the run before first() is
    // called on an empty list.
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_TexturePackerSpritePixels::cleanupTestCase()
{
    m_engine.reset();
    m_application.reset();
}

// Reads one point of the last grab. The fraction may lie outside 0 to 1 to look beside the sprite;
// a name that is not found gives an invalid colour, which then fails the comparison.
QColor tst_TexturePackerSpritePixels::probe(const char *spriteName, QPointF at)
{
    auto *sprite = m_window->findChild<QQuickItem *>(QLatin1String(spriteName));
    if (!sprite)
        return QColor();
    // The grabbed image is in device pixels, the scene in logical ones. The middle of "frames" is
    // (32, 32) in the sprite and (42, 42) in the scene, which is pixel (84, 84) at a ratio of 2.
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    const QPointF point
            = sprite->mapToScene(QPointF(sprite->width() * at.x(), sprite->height() * at.y()));
    return m_image.pixelColor((point * ratio).toPoint());
}

void tst_TexturePackerSpritePixels::framesAreDrawn()
{
    // Frame changes show one frame later; let a few frames pass before each grab.
    QTest::qWait(200);
    m_image = m_window->grabWindow();
    QVERIFY(!m_image.isNull());
    CHECK_PIXEL("frames", QPointF(0.5, 0.5), QColor(Qt::red));
    // A second point near a corner shows that the frame fills the sprite and not just its middle.
    CHECK_PIXEL("frames", QPointF(0.1, 0.9), QColor(Qt::red));

    // The rotated frame shows upright: yellow top left, cyan top right, magenta below.
    CHECK_PIXEL("rotated", QPointF(0.25, 0.25), SpriteSheetFixture::RotTopLeft);
    CHECK_PIXEL("rotated", QPointF(0.75, 0.25), SpriteSheetFixture::RotTopRight);
    CHECK_PIXEL("rotated", QPointF(0.25, 0.75), SpriteSheetFixture::RotBottom);
    CHECK_PIXEL("rotated", QPointF(0.75, 0.75), SpriteSheetFixture::RotBottom);

    // The trimmed frame fills only the right half of its untrimmed area.
    CHECK_PIXEL("trimmed", QPointF(0.25, 0.5), QColor(0x40, 0x40, 0x40));
    CHECK_PIXEL("trimmed", QPointF(0.75, 0.5), QColor(Qt::white));

    // Sprites batched together each keep their own place.
    CHECK_PIXEL("twinA", QPointF(0.5, 0.5), QColor(Qt::green));
    CHECK_PIXEL("twinB", QPointF(0.5, 0.5), QColor(Qt::green));
    // This point is 8 pixels above twinB, at scene y 26. twinA covers y 10 to 42, so green here
    // would mean twinB was drawn at its twin's height.
    CHECK_PIXEL("twinB", QPointF(0.5, -0.25), QColor(0x40, 0x40, 0x40));

    auto *frames = m_window->findChild<QQuickItem *>(QStringLiteral("frames"));
    // The sprite is paused, so only this moves it from f0 to f2.
    frames->setProperty("currentFrame", 2);
    QTest::qWait(200);
    m_image = m_window->grabWindow();
    CHECK_PIXEL("frames", QPointF(0.5, 0.5), QColor(Qt::blue));
    CHECK_PIXEL("frames", QPointF(0.9, 0.1), QColor(Qt::blue));
}

void tst_TexturePackerSpritePixels::interpolationBlendsFrames()
{
    auto *blend = m_window->findChild<TexturePackerSpriteInternal *>(QStringLiteral("blend"));
    QVERIFY(blend);
    // The clock stands still unless the test moves it; halfway through the red frame the
    // sprite shows red and blue mixed half and half.
    blend->clock()->setTimeSource([this] { return m_now.load(); });
    // m_now is not set back between tests, so the animation has to start again from its present
    // value for 500 more to mean half of the first frame.
    blend->restart();
    QTest::qWait(100);
    m_now += 500;
    QTest::qWait(200);
    m_image = m_window->grabWindow();
    // Going back from blue to red would show the same mix at its halfway point, so the frame index
    // is checked too.
    QCOMPARE(blend->getCurrentFrame(), 0);
    CHECK_PIXEL("blend", QPointF(0.5, 0.5), QColor(128, 0, 128));
}

void tst_TexturePackerSpritePixels::interpolationSwitchedAtRunTime()
{
    auto *blend = m_window->findChild<TexturePackerSpriteInternal *>(QStringLiteral("blend"));
    QVERIFY(blend);
    // Whether the sprite's material samples one frame or blends two.
    const auto interpolatingMaterial = [blend] {
        // Fetched anew on each call, because the item may have no node yet or may replace it. The
        // casts rely on the sprite's paint node being a geometry node that carries this material.
        auto *node = static_cast<QSGGeometryNode *>(QQuickItemPrivate::get(blend)->paintNode);
        return node
                && static_cast<TexturePackerSpriteMaterial *>(node->material())->interpolating();
    };
    blend->clock()->setTimeSource([this] { return m_now.load(); });
    blend->restart();
    QTest::qWait(100);
    m_now += 500;
    QTest::qWait(100);
    // Makes sure blending is on at the start, or the switch to off below would prove nothing.
    QVERIFY(interpolatingMaterial());

    // Halfway through the red frame: without interpolation only red shows, with it again the mix.
    blend->setInterpolate(false);
    QTest::qWait(200);
    m_image = m_window->grabWindow();
    // Red alone could also come from a blend that gives the second frame no weight, so the
    // material is asked as well as the pixel.
    QVERIFY(!interpolatingMaterial());
    CHECK_PIXEL("blend", QPointF(0.5, 0.5), QColor(Qt::red));

    // The clock has not moved since the grab above, so the same halfway mix must come back without
    // a restart.
    blend->setInterpolate(true);
    QTest::qWait(200);
    m_image = m_window->grabWindow();
    QVERIFY(interpolatingMaterial());
    QCOMPARE(blend->getCurrentFrame(), 0);
    CHECK_PIXEL("blend", QPointF(0.5, 0.5), QColor(128, 0, 128));
}

QTEST_MAIN(tst_TexturePackerSpritePixels)
#include "tst_texturepackerspritepixels.moc"
