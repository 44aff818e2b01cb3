// The mesh items on an X screen with OpenGL (Mesa): placement on the mesh rectangle, the
// renderer's arrays, skinned vertices following their bones, and images from files and
// resources.
#include "bonetransform.h"
#include "sdkengine.h"
#include "spinemeshrenderer.h"
#include "spineskinnedmeshitem.h"
#include "spritesheetfixture.h"

#include <zentoapplication.h>

#include <QtCore/qtemporarydir.h>
#include <QtGui/qopenglcontext.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

// Drives mesh items in a live QML window and checks three stages: the geometry an item derives
// from its vertex list, the arrays a renderer copies from it, and the pixels that reach the
// window. The engine, the window and two of its items are shared by the test functions, so a
// function that changes the plain mesh puts it back before it ends. Geometry is recomputed in a
// later polish, so results are awaited with the QTRY macros after the setters return. Other cases
// build their own items and drop them at the end of their scope.
class tst_SpineMeshItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void meshRectPlacesTheItem();
    void sameListChangesNothing();
    void zeroWidthMesh();
    void badTriangleIsNotDrawn();
    void meshBeyond65536VerticesIsDrawn();
    void skinnedVertices();
    void movingABoneRecomputesOnce();
    void newSourceIsShown();
    void resourceImages();
    void packedFrameName_data();
    void packedFrameName();
    void packedImageFromTheSpriteSheet();

private:
    std::unique_ptr<SpineMeshRenderer> synchronized(SpineMeshItem *item);
    // Grabs the whole window for a single pixel. The coordinates count image pixels, which match
    // window coordinates at a device pixel ratio of 1.
    QColor pixel(int x, int y) const { return m_window->grabWindow().pixelColor(x, y); }

    std::unique_ptr<ZentoApplication> m_application;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // These three pointers borrow the root window and two items inside it; the engine owns them,
    // so they dangle once cleanupTestCase() has run.
    QQuickWindow *m_window = nullptr;
    SpineMeshItem *m_mesh = nullptr;
    SpineSkinnedMeshItem *m_skinned = nullptr;
};

void tst_SpineMeshItem::initTestCase()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
    m_engine->load(QUrl::fromLocalFile(QStringLiteral(MESH_WINDOW_QML)));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_mesh = m_window->findChild<SpineMeshItem *>(QStringLiteral("mesh"));
    m_skinned = m_window->findChild<SpineSkinnedMeshItem *>(QStringLiteral("skinned"));
    QVERIFY(m_mesh && m_skinned);
    // The width follows from the mesh rectangle in a polish, so it is awaited here and the first
    // test can compare geometry directly.
    QTRY_COMPARE(m_mesh->width(), 100.0);
}

// The engine goes first and takes the window and its items with it while the application object
// still exists.
void tst_SpineMeshItem::cleanupTestCase()
{
    m_engine.reset();
    m_application.reset();
}

// Fills a fresh renderer from the item directly, so its arrays can be read without waiting for a
// frame. The update flag is raised by hand because the window's own renderer may already have
// taken the mesh and cleared it. The window's context has to be current first, and makeCurrent()
// works only on the thread that the context belongs to.
std::unique_ptr<SpineMeshRenderer> tst_SpineMeshItem::synchronized(SpineMeshItem *item)
{
    m_window->openglContext()->makeCurrent(m_window);
    auto renderer = std::make_unique<SpineMeshRenderer>();
    item->setRendererNeedsMeshUpdate(true);
    renderer->synchronize(item);
    return renderer;
}

void tst_SpineMeshItem::meshRectPlacesTheItem()
{
    QCOMPARE(m_mesh->meshRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(m_mesh->size(), QSizeF(100, 50));
    // Mesh y points up and item y points down, so the rectangle's upper edge at y = 50 places the
    // item at -50.
    QCOMPARE(m_mesh->position(), QPointF(0, -50));
    const auto renderer = synchronized(m_mesh);
    QVERIFY(!m_mesh->rendererNeedsMeshUpdate());
    // The rectangle is stretched to -1..1 with y reversed: x 0 gives -1 and 100 gives 1, y 0 gives
    // 1 and 50 gives -1.
    const std::vector<float> expected {-1, 1, 1, 1, -1, -1};
    QCOMPARE(renderer->positions(), expected);
    QCOMPARE(int(renderer->texCoords().size()), 6);
    QCOMPARE(renderer->indices(), (std::vector<GLuint> {0, 1, 2}));
    // Drawn: the filled corner at the bottom-left of the item (window 50..150, 100..150).
    const QColor inside = pixel(60, 140);
    // Window (60, 140) is mesh point (10, 10), and 10/100 + 10/50 = 0.3 is below 1, so it lies in
    // the triangle. (140, 110) is mesh point (90, 40), where 0.9 + 0.8 = 1.7 lies beyond the
    // slanted edge.
    QVERIFY2(inside.red() > 200 && inside.green() < 60, qPrintable(inside.name()));
    QCOMPARE(pixel(140, 110), QColor(Qt::white));
}

void tst_SpineMeshItem::sameListChangesNothing()
{
    QSignalSpy triangles(m_mesh, &SpineMeshItem::trianglesChanged);
    QSignalSpy rect(m_mesh, &SpineMeshItem::meshRectChanged);
    m_mesh->setTriangles({0, 1, 2});
    QCOMPARE(triangles.count(), 0);
    // An equal list must not schedule a polish either; the missing signal alone would not reveal a
    // needless recomputation.
    QVERIFY(!QQuickItemPrivate::get(m_mesh)->polishScheduled);
    m_mesh->setVertices({0, 0, 100, 0, 0, 60});
    QTRY_COMPARE(rect.count(), 1);
    QCOMPARE(rect.at(0).at(0).toRectF(), QRectF(0, 0, 100, 60));
    QCOMPARE(m_mesh->position(), QPointF(0, -60));
    // Height 50 is restored and awaited because newSourceIsShown() reads a pixel of this same mesh
    // later.
    m_mesh->setVertices({0, 0, 100, 0, 0, 50});
    QTRY_COMPARE(rect.count(), 2);
}

// With x = 5 throughout, the rectangle has no width to divide by. The x position must become 0
// instead of NaN or infinity, while y is still mapped as usual, 0 to 1.
void tst_SpineMeshItem::zeroWidthMesh()
{
    SpineMeshItem line;
    line.setParentItem(m_window->contentItem());
    line.setVertices({5, 0, 5, 10, 5, 20});
    line.setUvs({0, 0, 0, 1, 1, 1});
    line.setTriangles({0, 1, 2});
    QTRY_COMPARE(line.meshRect(), QRectF(5, 0, 0, 20));
    const auto renderer = synchronized(&line);
    for (float value : renderer->positions())
        QVERIFY(qIsFinite(value));
    QCOMPARE(renderer->positions()[0], 0.f);
    QCOMPARE(renderer->positions()[1], 1.f);
}

// Three vertices meet only two uv pairs, so index 2 has no complete vertex. The rectangle is still
// valid, and the one bad index empties the whole index list.
void tst_SpineMeshItem::badTriangleIsNotDrawn()
{
    SpineMeshItem item;
    item.setParentItem(m_window->contentItem());
    item.setVertices({0, 0, 1, 0, 0, 1});
    item.setUvs({0, 0, 1, 0});
    item.setTriangles({0, 1, 2});
    QTRY_VERIFY(item.meshRect().isValid());
    // Has to be registered before the call that warns; QtTest also fails the function if the
    // message never arrives.
    QTest::ignoreMessage(QtWarningMsg,
                         "SpineMeshItem: triangle index 2 has no vertex; the mesh is "
                         "not drawn");
    const auto renderer = synchronized(&item);
    QVERIFY(renderer->indices().empty());
}

// Cut to 16 bits, the indices 65536, 65537 and 65538 would become 0, 1 and 2, three vertices on
// one corner, and the triangle would cover no pixel.
void tst_SpineMeshItem::meshBeyond65536VerticesIsDrawn()
{
    // 65,536 vertices at the corner, then the triangle's three: only vertices past 65,535 make
    // the red triangle, at window 160..260, 100..150.
    QQmlComponent component(m_engine.get());
    component.setData(R"(import QtQuick 2.12
import Zento 3.0
Item {
    x: 160; y: 150
    SpineMeshItem {
        Component.onCompleted: {
            var v = [], uv = []
            for (var i = 0; i < 65536; ++i) { v.push(0, 0); uv.push(0.1, 0.9) }
            vertices = v.concat([0, 0, 100, 0, 0, 50])
            uvs = uv.concat([0.1, 0.9, 0.2, 0.9, 0.1, 0.8])
            triangles = [65536, 65537, 65538]
        }
        source: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.png"
    }
})",
                      QUrl::fromLocalFile(QStringLiteral(MESH_WINDOW_QML)));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(item, qPrintable(component.errorString()));
    item->setParentItem(m_window->contentItem());
    QTRY_VERIFY2(pixel(170, 140).red() > 200 && pixel(170, 140).green() < 60,
                 qPrintable(pixel(170, 140).name()));
    QCOMPARE(pixel(250, 110), QColor(Qt::white));
}

void tst_SpineMeshItem::skinnedVertices()
{
    // Two half weights at bone points mapping to (0, 0) and (10, 0) in the slot bone's space;
    // the second vertex is 4 above the first bone (y down), 4 up in mesh coordinates.
    QTRY_COMPARE(m_skinned->vertices().size(), 4);
    // Equal weights average the two points: 0.5 * 0 + 0.5 * 10 = 5.
    QCOMPARE(m_skinned->vertices().at(0).toDouble(), 5.0);
    QCOMPARE(m_skinned->vertices().at(1).toDouble(), 0.0);
    QCOMPARE(m_skinned->vertices().at(2).toDouble(), 0.0);
    QCOMPARE(m_skinned->vertices().at(3).toDouble(), 4.0);
    QCOMPARE(m_skinned->meshRect(), QRectF(0, 0, 5, 4));
}

// Several bone changes before the next polish must be merged into one recomputation. The first
// vertex goes from 5 to 10 because the second bone's point moves by 10 and carries half the
// weight.
void tst_SpineMeshItem::movingABoneRecomputesOnce()
{
    auto *second = m_window->findChild<BoneTransform *>(QStringLiteral("second"));
    QSignalSpy rect(m_skinned, &SpineMeshItem::meshRectChanged);
    second->setX(23);
    second->setY(0); // unchanged: no signal
    second->setDy(0);
    QVERIFY(QQuickItemPrivate::get(m_skinned)->polishScheduled);
    QTRY_COMPARE(rect.count(), 1);
    QCOMPARE(m_skinned->vertices().at(0).toDouble(), 10.0);
    // Leaves time for a second, unwanted recomputation to show itself before the count is checked
    // again.
    QTest::qWait(50);
    QCOMPARE(rect.count(), 1);
}

void tst_SpineMeshItem::newSourceIsShown()
{
    QTemporaryDir dir;
    QImage magenta(8, 8, QImage::Format_ARGB32);
    magenta.fill(Qt::magenta);
    const QString path = dir.filePath(QStringLiteral("magenta.png"));
    QVERIFY(magenta.save(path));
    const QUrl original = m_mesh->source();
    m_mesh->setSource(QUrl::fromLocalFile(path));
    // PNG is lossless, so the colour can be compared exactly.
    QTRY_COMPARE(pixel(60, 140), QColor(Qt::magenta));
    m_mesh->setSource(original);
    // Waits until the earlier image is drawn again; red alone would not tell, as magenta is also
    // full red, so blue is checked too.
    QTRY_VERIFY(pixel(60, 140).red() > 200 && pixel(60, 140).blue() < 60);
}

// Images are read right after the setter, with no polish or parent item needed. The second source
// is a plain path without a scheme and is still found in the resources.
void tst_SpineMeshItem::resourceImages()
{
    SpineMeshItem item;
    item.setSource(QUrl(QStringLiteral("qrc:/spinefixture/fixture.png")));
    QCOMPARE(item.image().size(), QSize(64, 32));
    item.setSource2(QStringLiteral("spinefixture/fixture.png"));
    QCOMPARE(item.image2().size(), QSize(64, 32));
    // A network URL yields a null image, and the one loaded before is not kept.
    item.setSource(QUrl(QStringLiteral("http://127.0.0.1:1/none.png")));
    QVERIFY(item.image().isNull());
}

void tst_SpineMeshItem::packedFrameName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("frame");
    QTest::newRow("nested") << "qrc:/hero/images/"
                            << "qrc:/hero/images/arm/left.png"
                            << "arm_left.png";
    QTest::newRow("flat") << "file:///game/images/"
                          << "file:///game/images/head.png"
                          << "head.png";
}

// The frame name is the source's path below the folder with slashes turned into underscores:
// "arm/left.png" becomes "arm_left.png".
void tst_SpineMeshItem::packedFrameName()
{
    QFETCH(QString, folder);
    QFETCH(QString, source);
    QFETCH(QString, frame);
    QCOMPARE(SpineMeshItem::packedFrameName(folder, source), frame);
}

void tst_SpineMeshItem::packedImageFromTheSpriteSheet()
{
    // The skeleton's image folder holds "sprites.json"; the mesh's source names frame "f1"
    // (green) below that folder. The skeleton element is the mesh's third ancestor.
    QTemporaryDir dir;
    const QString sheet = SpriteSheetFixture::write(dir.path());
    QVERIFY(!sheet.isEmpty());
    QVERIFY(QFile::copy(sheet, dir.filePath(QStringLiteral("sprites.json"))));
    const QString folder = QUrl::fromLocalFile(dir.path()).toString() + QLatin1Char('/');
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 2.12\nItem { property url imageFolderAndDash: \""
                              + folder.toUtf8() + "\"; Item { Item { } } }",
                      QUrl());
    std::unique_ptr<QQuickItem> skeleton(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(skeleton, qPrintable(component.errorString()));
    skeleton->setParentItem(m_window->contentItem());
    // The innermost item is the mesh's parent, which makes the outer element, with the folder
    // property, its third ancestor.
    QQuickItem *slot = skeleton->childItems().first()->childItems().first();
    SpineMeshItem mesh;
    // An object created in C++ has no QML context of its own, so it is given the engine's root
    // context.
    QQmlEngine::setContextForObject(&mesh, m_engine->rootContext());
    mesh.setParentItem(slot);
    mesh.setSource(QUrl(folder + QStringLiteral("f1")));
    mesh.setPacked(true);
    QTRY_VERIFY(!mesh.image().isNull());
    QCOMPARE(mesh.image().size(), QSize(16, 16));
    const QColor centre = mesh.image().pixelColor(8, 8);
    QVERIFY2(centre.green() > 200 && centre.red() < 60, qPrintable(centre.name()));
}

QTEST_MAIN(tst_SpineMeshItem)
#include "tst_spinemeshitem.moc"
