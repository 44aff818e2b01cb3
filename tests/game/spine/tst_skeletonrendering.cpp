// The skeleton and mesh items drawn with OpenGL on an X screen (Mesa): pixels of the first
// frame, and the commands the skeleton records for its renderer.
#include "cachedglfunctioncall_p.h"
#include "messagecollector.h"
#include "rendercmdscache.h"
#include "sdkengine.h"
#include "skeletonanimationfbo.h"
#include "skeletonrenderer.h"

#include <zentoapplication.h>

#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtGui/qopenglcontext.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgtexture.h>
#include <QtTest/qtest.h>

#include <memory>

// Shows one QML window, keeps its first frame as an image for the pixel checks, then records the
// same skeleton item with a second renderer and inspects the commands by type and order. All of it
// runs on the GUI thread with the window's OpenGL context current. The tests share the one
// skeleton and run in the order of their slots, so those that use the fixture put back what they
// change. The tests that load their own JSON replace the fixture for good and therefore come last.
class tst_SkeletonRendering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void firstFrameShowsTheFixture();
    void meshItemIsDrawnUpright();
    void oneDrawForOnePageAndBlendMode();
    void blendChangesSplitTheBatch();
    void vertexColours_data();
    void vertexColours();
    void debugSlotsAndBones();
    void reloadDropsTextures();
    void batchLimits();
    void oversizedAttachmentIsSkipped();
    void meshOverTheBatchWarnsOnce();
    void drawOrderTimelineReordersSlots();

private:
    // The commands recorded for the skeleton, by a renderer of this test on the GUI thread.
    void record();
    // Loads the skeleton from JSON written into dir beside the fixture's atlas and image.
    bool loadSkeleton(const QTemporaryDir &dir, const QByteArray &json);
    // Holds the result of the last record(); the exact counts in the tests rely on a new recording
    // replacing the old one instead of adding to it.
    QList<ICachedGLFunctionCall *> commands() const { return m_renderer->cache()->commands(); }
    template<typename T>
    QList<T *> commandsOf() const;

    // Members are destroyed in reverse order, so the renderer goes before the engine and the
    // engine before the application, the same order as in cleanupTestCase().
    std::unique_ptr<ZentoApplication> m_application;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Not owned: the window is the engine's root object and the skeleton lives inside it, so both
    // pointers dangle once m_engine is reset.
    QQuickWindow *m_window = nullptr;
    SkeletonAnimationFbo *m_skeleton = nullptr;
    std::unique_ptr<SkeletonRenderer> m_renderer;
    // Grabbed before any test touches the skeleton, so the pixel tests do not depend on what other
    // tests do to it.
    QImage m_firstFrame;
};

namespace {

// Returns the share of pixels in rect whose red, green and blue each differ from the colour by
// less than 40: against 255, a channel of 216 counts and 215 does not. Alpha is ignored, and rect
// is not clipped to the image.
double coverage(const QImage &image, const QRect &rect, const QColor &color)
{
    int hits = 0, total = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++total;
            if (qAbs(pixel.red() - color.red()) < 40 && qAbs(pixel.green() - color.green()) < 40
                && qAbs(pixel.blue() - color.blue()) < 40)
                ++hits;
        }
    }
    // An empty rectangle gives 0, which fails every "greater than" check instead of dividing by
    // zero.
    return total ? double(hits) / total : 0;
}

} // namespace

// Keeps the recording order, so tests may index the result by position. The list is a copy, but
// its pointers still refer to the commands in the renderer's cache.
template<typename T>
QList<T *> tst_SkeletonRendering::commandsOf() const
{
    QList<T *> found;
    for (ICachedGLFunctionCall *command : commands()) {
        if (auto *t = dynamic_cast<T *>(command))
            found.append(t);
    }
    return found;
}

void tst_SkeletonRendering::initTestCase()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
    m_engine->load(QUrl::fromLocalFile(QStringLiteral(SKELETON_WINDOW_QML)));
    // A QML file that fails to load leaves no root object, so the error shows here and not as a
    // crash on first().
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_skeleton = m_window->findChild<SkeletonAnimationFbo *>(QStringLiteral("skeleton"));
    QVERIFY(m_skeleton && m_skeleton->isValid());
    // The scene graph may start a little after the window is exposed; this keeps processing events
    // until it has, as the OpenGL context is needed below.
    QTRY_VERIFY(m_window->isSceneGraphInitialized());
    m_firstFrame = m_window->grabWindow();
    QVERIFY(!m_firstFrame.isNull());
    // The pixel tests use window coordinates as image coordinates. At a ratio of 2, the origin at
    // (200, 200) would be found at pixel (400, 400).
    QCOMPARE(m_window->effectiveDevicePixelRatio(), 1.0);
    // Made current before the renderer is constructed. A context can be current only on the thread
    // it belongs to, so the window has to render on the GUI thread.
    m_window->openglContext()->makeCurrent(m_window);
    m_renderer = std::make_unique<SkeletonRenderer>();
}

void tst_SkeletonRendering::cleanupTestCase()
{
    // Either can be null when initTestCase() stopped at a failed check.
    if (m_window && m_window->openglContext())
        m_window->openglContext()->makeCurrent(m_window);
    // The renderer goes first, while the context is still current, because resetting the engine
    // destroys the window and its context.
    m_renderer.reset();
    m_engine.reset();
    m_application.reset();
}

void tst_SkeletonRendering::record()
{
    // Repeated for each recording, since the window's own rendering or event handling in between
    // may have changed the current context.
    m_window->openglContext()->makeCurrent(m_window);
    // Reads the skeleton's present state and records from it; nothing is drawn until render()
    // replays the commands.
    m_renderer->synchronize(m_skeleton);
}

bool tst_SkeletonRendering::loadSkeleton(const QTemporaryDir &dir, const QByteArray &json)
{
    const QString fixture = QStringLiteral(SPINE_FIXTURE_DIR);
    // copy() does not replace an existing file, so each caller passes a new directory, which must
    // also outlive its use of the skeleton.
    QFile::copy(fixture + "/fixture.png", dir.filePath(QStringLiteral("fixture.png")));
    QFile::copy(fixture + "/fixture.atlas", dir.filePath(QStringLiteral("fixture.atlas")));
    QFile file(dir.filePath(QStringLiteral("skeleton.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(json);
    // Closing flushes the JSON to disk before the item is told to read it.
    file.close();
    m_skeleton->setSkeletonDataFile(QUrl::fromLocalFile(file.fileName()));
    m_skeleton->setAtlasFile(QUrl::fromLocalFile(dir.filePath(QStringLiteral("fixture.atlas"))));
    // Asked only after both files are set, because between the two calls the new skeleton is
    // paired with the previous atlas.
    return m_skeleton->isValid();
}

void tst_SkeletonRendering::firstFrameShowsTheFixture()
{
    // The skeleton's origin at (200, 200) of the window, y pointing up.
    const QImage &image = m_firstFrame;
    // With y pointing up from (200, 200), this patch spans 0 to 30 right of the origin and 5 to 35
    // above it.
    QVERIFY2(coverage(image, QRect(200, 165, 30, 30), Qt::red) > 0.9, "body region missing");
    QVERIFY2(coverage(image, QRect(244, 174, 12, 12), Qt::green) > 0.9, "head region missing");
    // The tail mesh lies on the lower half of the body's height.
    QVERIFY2(coverage(image, QRect(144, 184, 12, 12), Qt::blue) > 0.9, "tail mesh missing");
    // This patch lies 25 to 37 above the origin, the one before it 4 to 16. A flipped tail would
    // fill this one and leave the other white.
    QVERIFY2(coverage(image, QRect(144, 163, 12, 12), Qt::white) > 0.9, "tail drawn upside down");
    // Background well away from the skeleton: of 1600 pixels, at most 15 may differ from white.
    QVERIFY(coverage(image, QRect(300, 20, 40, 40), Qt::white) > 0.99);
}

void tst_SkeletonRendering::meshItemIsDrawnUpright()
{
    // The triangle's right angle lies at its bottom-left, so its lower-left half is filled.
    QVERIFY2(coverage(m_firstFrame, QRect(96, 92, 4, 4), Qt::red) > 0.9, "mesh missing");
    // Same column as the patch above but 38 pixels higher, where only a flipped triangle would
    // reach. Of 16 pixels, 15 must match.
    QVERIFY2(coverage(m_firstFrame, QRect(96, 54, 4, 4), Qt::white) > 0.9, "mesh upside down");
}

void tst_SkeletonRendering::oneDrawForOnePageAndBlendMode()
{
    record();
    // value(0) yields null for an empty list, so a missing recording fails the check instead of
    // asserting.
    QVERIFY(dynamic_cast<BindShader *>(commands().value(0)));
    const QList<BlendFunction *> blends = commandsOf<BlendFunction>();
    const QList<DrawTrigngles *> draws = commandsOf<DrawTrigngles>();
    // The shader, one blend function and one draw: everything on the same page with the same blend
    // mode shares a batch.
    QCOMPARE(commands().size(), 3);
    QCOMPARE(blends.size(), 1);
    QCOMPARE(blends[0]->source(), GLenum(GL_ONE));
    QCOMPARE(blends[0]->destination(), GLenum(GL_ONE_MINUS_SRC_ALPHA));
    QCOMPARE(draws.size(), 1);
    QVERIFY(draws[0]->texture());
    // Tail mesh, body and head regions: 4 vertices and 6 indices each.
    QCOMPARE(int(draws[0]->vertices().size()), 12);
    QCOMPARE(int(draws[0]->indices().size()), 18);
    // Indices count from the start of the batch: the tail takes vertices 0 to 3 and indices 0 to
    // 5, so the body's local index 0 becomes 4.
    QCOMPARE(draws[0]->indices()[6], GLushort(4)); // the body's first index after the tail's 4
    QCOMPARE(m_renderer->cache()->drawCallCount(), 1);
    // Replaying does not change what is recorded.
    m_renderer->render();
    QCOMPARE(commands().size(), 3);
}

void tst_SkeletonRendering::blendChangesSplitTheBatch()
{
    QVERIFY(m_skeleton->setAttachment(QStringLiteral("band"), QStringLiteral("band")));
    record();
    // Cleared before the comparisons, because a failed one returns at once and would leave the
    // band attached for later tests.
    m_skeleton->setAttachment(QStringLiteral("band"), QString());
    const QList<BlendFunction *> blends = commandsOf<BlendFunction>();
    QCOMPARE(blends.size(), 2);
    // One plus one is additive blending, unlike the normal mode of the other slots, so the band
    // cannot join their batch.
    QCOMPARE(blends[1]->source(), GLenum(GL_ONE));
    QCOMPARE(blends[1]->destination(), GLenum(GL_ONE));
    const QList<DrawTrigngles *> draws = commandsOf<DrawTrigngles>();
    QCOMPARE(draws.size(), 2);
    QCOMPARE(int(draws[1]->vertices().size()), 3);
    QCOMPARE(int(draws[1]->indices().size()), 3);
    // A new batch numbers its vertices from 0 again.
    QCOMPARE(draws[1]->indices()[0], GLushort(0));
}

void tst_SkeletonRendering::vertexColours_data()
{
    QTest::addColumn<bool>("premultiplied");
    QTest::addColumn<QColor>("colour");
    // The band slot's colour is white at alpha 128 / 255.
    QTest::newRow("premultiplied") << true << QColor(128, 128, 128, 128);
    // Straight alpha leaves white at 255 and carries 128 in alpha alone; premultiplied, each
    // channel becomes 255 * 128 / 255 = 128.
    QTest::newRow("straight") << false << QColor(255, 255, 255, 128);
}

void tst_SkeletonRendering::vertexColours()
{
    QFETCH(bool, premultiplied);
    QFETCH(QColor, colour);
    // Set before recording, since the vertex colours are computed then; changing it back below
    // leaves the recorded vertices as they are.
    m_skeleton->setPremultipliedAlapha(premultiplied);
    QVERIFY(m_skeleton->setAttachment(QStringLiteral("band"), QStringLiteral("band")));
    record();
    m_skeleton->setAttachment(QStringLiteral("band"), QString());
    m_skeleton->setPremultipliedAlapha(true);
    // The band has its own blend mode and is drawn last, so it is the last batch.
    const BatchVertex &v = commandsOf<DrawTrigngles>().last()->vertices().front();
    QCOMPARE(QColor(v.r, v.g, v.b, v.a), colour);
    // At full alpha both modes give the same colour, so this holds for either row.
    const BatchVertex &opaque = commandsOf<DrawTrigngles>().first()->vertices().front();
    QCOMPARE(QColor(opaque.r, opaque.g, opaque.b, opaque.a), QColor(255, 255, 255, 255));
}

void tst_SkeletonRendering::debugSlotsAndBones()
{
    m_skeleton->setDebugSlots(true);
    m_skeleton->setDebugBones(true);
    record();
    m_skeleton->setDebugSlots(false);
    m_skeleton->setDebugBones(false);
    // The second binding belongs to the debug shapes, which follow the textured triangles.
    QCOMPARE(commandsOf<BindShader>().size(), 2);
    QList<QColor> colours;
    for (DrawColor *c : commandsOf<DrawColor>())
        colours << c->color();
    // Slot outlines blue; bone lines red; the root's point blue, the others green.
    QCOMPARE(colours, (QList<QColor> {Qt::blue, Qt::red, Qt::blue, Qt::green}));
    const QList<DrawPolygon *> polygons = commandsOf<DrawPolygon>();
    QCOMPARE(polygons.size(), 2); // the body and head regions
    QCOMPARE(int(polygons[0]->points().size()), 4);
    QCOMPARE(polygons[0]->points()[0].x, -5.f);
    QCOMPARE(commandsOf<DrawLine>().size(), 4);
    // One point for the root and three for the other bones, which share a single change to green.
    QCOMPARE(commandsOf<DrawPoint>().size(), 4);
    // The body bone's line: from (0, 20) along its length of 30.
    const DrawLine *bodyLine = commandsOf<DrawLine>()[1];
    // The bone lies along the x axis, so its end is at 0 + 30 = 30 while y stays at 20.
    QCOMPARE(bodyLine->points()[1].x, 30.f);
    QCOMPARE(bodyLine->points()[1].y, 20.f);
}

void tst_SkeletonRendering::reloadDropsTextures()
{
    record();
    // A QPointer turns null when its object is deleted. Comparing raw addresses would not do, as a
    // new texture could get the old one's address.
    QPointer<QSGTexture> texture = commandsOf<DrawTrigngles>().first()->texture();
    QVERIFY(texture);
    record();
    QCOMPARE(commandsOf<DrawTrigngles>().first()->texture(), texture.data()); // kept
    // Changing the scale reloads the skeleton, after which the old texture may no longer be used.
    m_skeleton->setScale(1.5f);
    record();
    // No event loop runs in between, so a deleteLater() would not be enough to pass.
    QVERIFY(!texture); // deleted before the new recording made its own
    QVERIFY(commandsOf<DrawTrigngles>().first()->texture());
    m_skeleton->setScale(1);
}

void tst_SkeletonRendering::batchLimits()
{
    m_window->openglContext()->makeCurrent(m_window);
    RenderCmdsCache cache;
    // 1500 vertices of two floats each. The counts of 3000 passed with them are floats, not
    // vertices.
    std::vector<float> vertices(2 * 1500, 1.f), uvs(2 * 1500, 0.f);
    std::vector<int> triangles(3000, 0);
    const Color white {255, 255, 255, 255};
    // No texture is needed, as these batches are recorded but never drawn.
    QVERIFY(cache.drawTriangles(nullptr, vertices.data(), uvs.data(), 3000, triangles.data(), 3000,
                                white));
    QVERIFY(cache.drawTriangles(nullptr, vertices.data(), uvs.data(), 3000, triangles.data(), 3000,
                                white));
    // Closes the batch still being filled; without it the second one would not be counted.
    cache.cacheTriangleDrawCall();
    QCOMPARE(cache.drawCallCount(), 2); // the second would pass 2,000 vertices: a new batch
    std::vector<float> big(2 * 2001, 1.f);
    // 2001 vertices do not fit even an empty batch, so the mesh is refused instead of split.
    QVERIFY(!cache.drawTriangles(nullptr, big.data(), big.data(), 4002, triangles.data(), 3,
                                 white));
    std::vector<int> manyIndices(6003, 0);
    // Only 3 vertices here, so it is the 6003 indices that cause the refusal.
    QVERIFY(!cache.drawTriangles(nullptr, vertices.data(), uvs.data(), 6, manyIndices.data(), 6003,
                                 white));
    cache.cacheTriangleDrawCall();
    // Still 2: refused triangles leave nothing behind for the call above to record.
    QCOMPARE(cache.drawCallCount(), 2);
    cache.clear();
    QCOMPARE(cache.commands().size(), 0);
}

void tst_SkeletonRendering::oversizedAttachmentIsSkipped()
{
    QTemporaryDir dir;
    QByteArray vertices, uvs;
    for (int i = 0; i < 501; ++i) {
        // A height of 1000 puts the mesh far outside the 10 by 10 region, so counting it would
        // clearly change the source size.
        vertices += QByteArray::number(i) + ", 1000, ";
        // As many uv numbers as vertex numbers, which in Spine's JSON marks a mesh without bone
        // weights.
        uvs += "0, 0, ";
    }
    // Removes the last ", ", since JSON allows no trailing comma.
    vertices.chop(2);
    uvs.chop(2);
    QVERIFY(loadSkeleton(dir,
                         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
        "attachment": "head"}, {"name": "big", "bone": "root", "attachment": "big"}],
        "skins": {"default": {"s": {"head": {"width": 10, "height": 10}},
        "big": {"big": {"type": "mesh", "path": "tail", "vertices": [)"
                                 + vertices + "], \"uvs\": [" + uvs
                                 + "], \"triangles\": [0, 1, 2]}}}}}"));
    // Has to come before the update that warns; the test also fails if the message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("has 501 vertices")));
    m_skeleton->updateSkeletonAnimation();
    QCOMPARE(m_skeleton->sourceSize(), QSize(10, 10)); // the big mesh is not counted
    record();
    QCOMPARE(commandsOf<DrawTrigngles>().size(), 1);
    QCOMPARE(int(commandsOf<DrawTrigngles>().first()->vertices().size()), 4);
}

void tst_SkeletonRendering::meshOverTheBatchWarnsOnce()
{
    // A mesh of three vertices whose triangle list is longer than a batch holds.
    QTemporaryDir dir;
    QByteArray triangles;
    // 2001 triangles make 6003 indices over just three vertices, so the vertex limit plays no
    // part.
    for (int i = 0; i < 2001; ++i)
        triangles += "0, 1, 2, ";
    triangles.chop(2);
    QVERIFY(loadSkeleton(dir,
                         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
        "attachment": "head"}, {"name": "long", "bone": "root", "attachment": "long"}],
        "skins": {"default": {"s": {"head": {"width": 10, "height": 10}},
        "long": {"long": {"type": "mesh", "path": "tail", "vertices": [0, 0, 5, 0, 0, 5],
        "uvs": [0, 0, 1, 0, 0, 1], "triangles": [)"
                                 + triangles + "]}}}}}"));
    MessageCollector messages;
    // Three frames, because a warning given on every frame would be counted three times.
    for (int frame = 0; frame < 3; ++frame) {
        m_skeleton->updateSkeletonAnimation();
        record();
        // The region is drawn; the mesh is not.
        QCOMPARE(commandsOf<DrawTrigngles>().size(), 1);
        QCOMPARE(int(commandsOf<DrawTrigngles>().first()->vertices().size()), 4);
    }
    // One warning over all frames, naming the attachment.
    QCOMPARE(messages.count(QStringLiteral("6003")), 1);
    // Together with the count above, this shows that the one message with the number is the one
    // naming the attachment.
    QCOMPARE(messages.count(QStringLiteral("attachment \"long\" has 6003 triangle indices")), 1);
}

void tst_SkeletonRendering::drawOrderTimelineReordersSlots()
{
    // Slots a (x -40 to -20), b (x -10 to 10) and c (x 20 to 40), drawn in that order in the
    // setup pose; the animation moves a two places on, so b, c, a are recorded.
    QTemporaryDir dir;
    QVERIFY(loadSkeleton(dir, R"({"bones": [{"name": "root"}],
        "slots": [{"name": "a", "bone": "root", "attachment": "a"},
                  {"name": "b", "bone": "root", "attachment": "b"},
                  {"name": "c", "bone": "root", "attachment": "c"}],
        "skins": {"default": {
            "a": {"a": {"path": "head", "x": -30, "width": 20, "height": 20}},
            "b": {"b": {"path": "head", "width": 20, "height": 20}},
            "c": {"c": {"path": "head", "x": 30, "width": 20, "height": 20}}}},
        "animations": {"shuffle": {"drawOrder": [{"time": 0, "offsets": [{"slot": "a",
            "offset": 2}]}]}}})"));
    // Corners 0 and 2 of a quad are opposite, so their mean is its centre: for slot a, (-40 + -20)
    // / 2 = -30. All three regions share a page and blend mode, so the first draw holds them all.
    const auto recordedCentres = [this] {
        QList<int> centres;
        const std::vector<BatchVertex> &vertices = commandsOf<DrawTrigngles>().first()->vertices();
        // Written as quad + 3 < size because size - 3 would wrap around for an empty vector.
        for (size_t quad = 0; quad + 3 < vertices.size(); quad += 4)
            centres << qRound((vertices[quad].x + vertices[quad + 2].x) / 2);
        return centres;
    };
    m_skeleton->updateSkeletonAnimation();
    record();
    QCOMPARE(recordedCentres(), QList<int>({-30, 0, 30}));
    // The only key is at time 0, so the new order applies from the first update, with no need to
    // wait.
    m_skeleton->setAnimation(0, QStringLiteral("shuffle"), false);
    m_skeleton->updateSkeletonAnimation();
    record();
    QCOMPARE(recordedCentres(), QList<int>({0, 30, -30}));
}

QTEST_MAIN(tst_SkeletonRendering)
#include "tst_skeletonrendering.moc"
