// Reading sprite sheets through the sprite item, the sheet scale, the process-wide caches and
// the item's own size and frame rules, on the headless software renderer.
#include "sdkengine.h"
#include "spritesheetfixture.h"

#include <texturepackerspriteinternal.h>
#include <texturepackerspritematerialdata_p.h>
#include <zentoapplication.h>

#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgtexture.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

using Sprite = TexturePackerSpriteInternal;

// The sheet and texture caches belong to the process, not to an item, so what one test loads is
// still there for the next. A test that needs a first read, or that deletes a file, writes its own
// folder below m_dir and so gets its own URL; the others share m_sheet. The folder goes away with
// the test object.
class tst_TexturePackerSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void registeredForQml_data();
    void registeredForQml();
    void scaleFromFolder_data();
    void scaleFromFolder();
    void reading_data();
    void reading();
    void unreadableFile();
    void frameRectangles();
    void secondItemReadsFromCache();
    void sameUrlAfterClearCacheLoadsAgain();
    void emptiedTextureEntryIsReloaded();
    void hdFolderScalesTheItem();
    void preserveAspectFit();
    void frameNames();
    void currentFrameOnlyWhilePaused();
    void loopsThroughTheItem();
    void nonFiniteFrameRateIsRefused_data();
    void nonFiniteFrameRateIsRefused();
    void refusedValueIsWarned_data();
    void refusedValueIsWarned();
    void interpolatingShaderSource_data();
    void interpolatingShaderSource();

private:
    QUrl sheetUrl() const { return QUrl::fromLocalFile(m_sheet); }
    QTemporaryDir m_dir;
    QString m_sheet;
};

// Runs before the other tests. If a check fails here, Qt Test does not run them, so they can rely
// on m_sheet naming a written sheet.
void tst_TexturePackerSheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sheet = SpriteSheetFixture::write(m_dir.filePath(QStringLiteral("plain")));
    QVERIFY(!m_sheet.isEmpty());
}

void tst_TexturePackerSheet::registeredForQml_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("game module") << "Orvix 2.0";
    QTest::newRow("umbrella module") << "Zento 3.0";
}

// Creates the type from QML text, so the import and the enum names are checked through the
// registration itself. The implicit width of 16 shows that source and frameNames reached the item
// and that the sheet was read. Frame rate 1 and the running state are defaults, as the text sets
// neither.
void tst_TexturePackerSheet::registeredForQml()
{
    QFETCH(QString, module);
    // These objects are destroyed in reverse order of declaration: the item first, then the
    // component, the application and last the engine they work with.
    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> application(initializeSdkEngine(&engine));
    QQmlComponent component(&engine);
    // The two-argument arg() fills both places in one pass, so a percent sign in the URL is not
    // taken for another place.
    component.setData(
            QStringLiteral("import %1\n"
                           "TexturePackerSpriteInternal { source: '%2'; "
                           "frameNames: ['f1']; fillMode: TexturePackerSpriteInternal."
                           "PreserveAspectFit; loops: TexturePackerSpriteInternal.Infinite }")
                    .arg(module, sheetUrl().toString())
                    .toUtf8(),
            QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *sprite = qobject_cast<Sprite *>(object.get());
    QVERIFY(sprite);
    QCOMPARE(sprite->objectName(), QStringLiteral("texturePackerSpriteInternal"));
    QCOMPARE(sprite->getFillMode(), Sprite::PreserveAspectFit);
    QCOMPARE(sprite->implicitWidth(), 16.0);
    QCOMPARE(sprite->getFrameRate(), 1.0f);
    QVERIFY(sprite->getRunning());
}

// Only the folder that directly holds the file counts, and its whole name is compared without
// regard to case: +hd gives 0.5, +hd2 gives 0.25 and the other names here give 1. So
// /a/+hd/b/s.json has scale 1, because its folder is b.
void tst_TexturePackerSheet::scaleFromFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<float>("scale");
    QTest::newRow("+hd") << "/a/+hd/s.json" << 0.5f;
    QTest::newRow("+HD upper case") << "/a/+HD/s.json" << 0.5f;
    QTest::newRow("+hd2") << "/a/+hd2/s.json" << 0.25f;
    QTest::newRow("+Hd2 mixed case") << "/a/+Hd2/s.json" << 0.25f;
    QTest::newRow("x+hd has no slash before the plus") << "/a/x+hd/s.json" << 1.0f;
    QTest::newRow("+hd3 is no scale folder") << "/a/+hd3/s.json" << 1.0f;
    QTest::newRow("+hd higher up only") << "/a/+hd/b/s.json" << 1.0f;
    QTest::newRow("plain") << "/a/b/s.json" << 1.0f;
    QTest::newRow("resource") << ":/a/+hd/s.json" << 0.5f;
}

void tst_TexturePackerSheet::scaleFromFolder()
{
    QFETCH(QString, path);
    QFETCH(float, scale);
    QCOMPARE(Sprite::getScaleFromDirectoryName(QFileInfo(path)), scale);
}

// Text that is not JSON, or a missing or empty meta object, leaves nothing in the cache and gives
// the first warning. A filled meta object without frames is still cached, with zero frames, and
// gives the second one. For uncached rows the columns after the warning are not looked at.
void tst_TexturePackerSheet::reading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QStringList>("meta"); // app, version, image file, format, smartupdate
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");

    const QString noEntry
            = QStringLiteral("Warning: TexturePackerSpriteInternal could not read \"%1\".");
    const QString noFrames = QStringLiteral(
            "Warning: TexturePackerSpriteInternal could not read the frame information in \"%1\".");
    QTest::newRow("full") << QByteArray(R"({"frames":{"a":{},"b":{}},"meta":{"app":"tp",
            "version":"2","image":"s.png","format":"RGBA8888","size":{"w":64,"h":32},
            "smartupdate":"x"}})")
                          << true << QString() << QStringList({"tp", "2", "s.png", "RGBA8888", "x"})
                          << QSize(64, 32) << 2;
    // Missing strings are replaced by fixed texts and a missing size by 0 x 0. The scale entry
    // keeps meta from being empty, which would have the sheet refused.
    QTest::newRow("meta without size or strings")
            << QByteArray(R"({"frames":{"a":{}},"meta":{"scale":"1"}})") << true << QString()
            << QStringList({"invalid app", "invalid version", "invalid_image", "invalid format",
                            "invalid smartupdate"})
            << QSize(0, 0) << 1;
    // A string or a boolean in place of a number counts as 0. The empty list tells reading() not
    // to compare the strings.
    QTest::newRow("non-numeric size")
            << QByteArray(R"({"frames":{"a":{}},"meta":{"size":{"w":"big","h":true}}})") << true
            << QString() << QStringList() << QSize(0, 0) << 1;
    QTest::newRow("no meta, with frames") << QByteArray(R"({"frames":{"a":{}}})") << false
                                          << noEntry << QStringList() << QSize() << 0;
    QTest::newRow("empty meta") << QByteArray(R"({"frames":{"a":{}},"meta":{}})") << false
                                << noEntry << QStringList() << QSize() << 0;
    QTest::newRow("not JSON") << QByteArray("{ frames: ") << false << noEntry << QStringList()
                              << QSize() << 0;
    QTest::newRow("no frames") << QByteArray(R"({"meta":{"app":"tp"}})") << true << noFrames
                               << QStringList() << QSize(0, 0) << 0;
}

void tst_TexturePackerSheet::reading()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, cached);
    QFETCH(QString, warning);
    QFETCH(QStringList, meta);
    QFETCH(QSize, size);
    QFETCH(int, frames);

    // The row's name becomes a folder, so a row has a URL of its own and cannot be answered from
    // an earlier row's cache entry.
    const QString folder
            = m_dir.filePath(QStringLiteral("reading/%1").arg(QTest::currentDataTag()));
    const QString path = SpriteSheetFixture::writeText(folder + QStringLiteral("/s.json"), json);
    QVERIFY(!path.isEmpty());
    const QUrl url = QUrl::fromLocalFile(path);
    // Has to come before setSource(), which reads the file at once. An announced message that does
    // not arrive fails the test, so this also proves that the warning is given.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning.arg(url.toString())));
    Sprite sprite;
    sprite.setSource(url);
    QCOMPARE(Sprite::isSheetCached(url), cached);
    if (!cached)
        return;
    const Sprite::FileInfo info = Sprite::cachedSheet(url);
    if (!meta.isEmpty()) {
        QCOMPARE(info.app, meta.at(0));
        QCOMPARE(info.version, meta.at(1));
        // The image name is stored with the sheet's folder in front, and this holds for the
        // substitute name "invalid_image" as well.
        QCOMPARE(info.image, QFileInfo(path).absolutePath() + QLatin1Char('/') + meta.at(2));
        QCOMPARE(info.format, meta.at(3));
        QCOMPARE(info.smartupdate, meta.at(4));
    }
    QCOMPARE(QSize(info.width, info.height), size);
    QCOMPARE(info.frames.size(), frames);
    QCOMPARE(info.scale, 1.0f);
}

// A file that cannot be opened gives two warnings: one about opening it, with the plain path, and
// one about reading the sheet, with the URL. The texture scale drops to 0 with a single signal,
// and no cache entry is left behind.
void tst_TexturePackerSheet::unreadableFile()
{
    const QString path = m_dir.filePath(QStringLiteral("missing/none.json"));
    const QUrl url = QUrl::fromLocalFile(path);
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Warning: TexturePackerSpriteInternal could not "
                                                   "open sprite from file source: \"%1\".")
                                            .arg(path)));
    QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("Warning: TexturePackerSpriteInternal could not read \"%1\".")
                               .arg(url.toString())));
    Sprite sprite;
    QSignalSpy scale(&sprite, &Sprite::textureScaleChanged);
    sprite.setSource(url);
    QVERIFY(!Sprite::isSheetCached(url));
    QCOMPARE(sprite.getTextureScale(), 0.0);
    QCOMPARE(scale.count(), 1);
}

// Rectangles are kept as the file gives them: a rotated frame's width and height are not swapped.
// QRect's right and bottom edges are inclusive, so x 2 with width 10 ends at 2 + 10 - 1 = 11, and
// y 3 with height 20 ends at 22.
void tst_TexturePackerSheet::frameRectangles()
{
    const QString path = SpriteSheetFixture::writeText(
            m_dir.filePath(QStringLiteral("rects/s.json")),
            R"({"frames":{"a":{"frame":{"x":2,"y":3,"w":10,"h":20},"rotated":true,"trimmed":true,
              "spriteSourceSize":{"x":1,"y":2,"w":10,"h":20},"sourceSize":{"w":12,"h":24},
              "pivot":{"x":0.5,"y":0.5}},"b":{}},"meta":{"size":{"w":64,"h":64}}})");
    const QUrl url = QUrl::fromLocalFile(path);
    Sprite sprite;
    sprite.setSource(url);
    const Sprite::FileInfo info = Sprite::cachedSheet(url);
    const Sprite::FrameInfo a = info.frames.value(QStringLiteral("a"));
    QCOMPARE(a.frame.topLeft(), QPoint(2, 3));
    QCOMPARE(a.frame.bottomRight(), QPoint(11, 22));
    QCOMPARE(a.frame.size(), QSize(10, 20));
    QCOMPARE(a.spriteSourceSize, QRect(1, 2, 10, 20));
    QCOMPARE(a.sourceSize, QSize(12, 24));
    QVERIFY(a.rotated);
    QVERIFY(a.trimmed);
    // A frame with no entries is kept too, with an empty rectangle and both flags false.
    const Sprite::FrameInfo b = info.frames.value(QStringLiteral("b"));
    QCOMPARE(b.frame.size(), QSize(0, 0));
    QVERIFY(!b.rotated);
    QVERIFY(!b.trimmed);
}

void tst_TexturePackerSheet::secondItemReadsFromCache()
{
    // The JSON file is deleted below, and later tests still need the shared one.
    const QString path
            = SpriteSheetFixture::write(m_dir.filePath(QStringLiteral("second"))); // own URL
    const QUrl url = QUrl::fromLocalFile(path);
    Sprite first;
    first.setSource(url);
    QVERIFY(Sprite::isSheetCached(url));
    QVERIFY(QFile::remove(path));
    Sprite second; // reads nothing from disk: no warning although the file is gone
    second.setSource(url);
    // Scale 1 shows that the sheet was found; a failed read gives 0, as in unreadableFile().
    QCOMPARE(second.getTextureScale(), 1.0);
}

// Setting the URL that the item already has is no change and emits nothing, but the sheet must
// still be read if its cache entry is gone. Returning early on an equal URL would leave the cache
// empty after clearCache().
void tst_TexturePackerSheet::sameUrlAfterClearCacheLoadsAgain()
{
    Sprite sprite;
    sprite.setSource(sheetUrl());
    QVERIFY(Sprite::isSheetCached(sheetUrl()));
    sprite.clearCache();
    QVERIFY(!Sprite::isSheetCached(sheetUrl()));
    QSignalSpy source(&sprite, &Sprite::sourceChanged);
    sprite.setSource(sheetUrl());
    QVERIFY(Sprite::isSheetCached(sheetUrl()));
    QCOMPARE(source.count(), 0);
}

// Textures are cached under the path of the image, and the entry appears only some time after a
// sprite is shown in a window. Hence the exposed window and the waiting QTRY_VERIFY, where the
// sheet tests can check at once.
void tst_TexturePackerSheet::emptiedTextureEntryIsReloaded()
{
    QQuickWindow window;
    window.resize(100, 100);
    const QString image = QFileInfo(m_sheet).absolutePath() + QStringLiteral("/sheet.png");
    auto showSprite = [&] {
        auto sprite = std::make_unique<Sprite>(window.contentItem());
        sprite->setSource(sheetUrl());
        sprite->setFrameNames({QStringLiteral("f0")});
        sprite->setSize(QSizeF(16, 16));
        return sprite;
    };
    auto first = showSprite();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(Sprite::cachedTexture(image));

    // The texture goes away behind the cache's back; the next sprite loads it again.
    QSGTexture *old = Sprite::cachedTexture(image);
    // No events are handled between the delete and the check, so no redraw can fill the entry
    // again. The entry has to read as null once its texture is destroyed, or the next sprite would
    // be handed a dead pointer.
    delete old;
    QVERIFY(!Sprite::cachedTexture(image));
    auto second = showSprite();
    QTRY_VERIFY(Sprite::cachedTexture(image));
}

// The +hd folder halves the sizes: the 16 x 16 frame gets an implicit size of 16 * 0.5 = 8. A
// scaled width is converted the other way, so 20 is stored as 20 / 0.5 = 40 and read back as 40 *
// 0.5 = 20. It counts as an explicit width and leaves the height unset.
void tst_TexturePackerSheet::hdFolderScalesTheItem()
{
    const QString path = SpriteSheetFixture::write(m_dir.filePath(QStringLiteral("hd/+hd")));
    Sprite sprite;
    QSignalSpy scale(&sprite, &Sprite::textureScaleChanged);
    sprite.setSource(QUrl::fromLocalFile(path));
    QCOMPARE(sprite.getTextureScale(), 0.5);
    QCOMPARE(scale.count(), 1);
    sprite.setFrameNames({QStringLiteral("f0")});
    QCOMPARE(sprite.implicitWidth(), 8.0);
    QCOMPARE(sprite.implicitHeight(), 8.0);
    sprite.setWidthScaled(20);
    QCOMPARE(sprite.width(), 40.0);
    QCOMPARE(sprite.getWidthScaled(), 20.0);
    QVERIFY(sprite.widthExplicitlySet());
    QVERIFY(!sprite.heightExplicitlySet());
}

// With one side set, the other implicit side follows the frame's ratio: width 100 on a 200 x 100
// frame gives an implicit height of 100 * 100 / 200 = 50, and height 25 gives an implicit width of
// 25 * 200 / 100 = 50. The unset side takes its implicit size. The implicit width stays at 200
// when the width is set, so the ratio is not lost.
void tst_TexturePackerSheet::preserveAspectFit()
{
    const QString path = SpriteSheetFixture::writeText(
            m_dir.filePath(QStringLiteral("fit/s.json")),
            R"({"frames":{"wide":{"frame":{"x":0,"y":0,"w":200,"h":100},
              "spriteSourceSize":{"x":0,"y":0,"w":200,"h":100},"sourceSize":{"w":200,"h":100}}},
              "meta":{"image":"s.png","size":{"w":256,"h":128}}})");
    Sprite sprite;
    sprite.setSource(QUrl::fromLocalFile(path));
    sprite.setFrameNames({QStringLiteral("wide")});
    QCOMPARE(sprite.implicitWidth(), 200.0);
    QCOMPARE(sprite.implicitHeight(), 100.0);
    sprite.setFillMode(Sprite::PreserveAspectFit);
    sprite.setWidth(100);
    QCOMPARE(sprite.implicitHeight(), 50.0);
    QCOMPARE(sprite.height(), 50.0);
    QCOMPARE(sprite.implicitWidth(), 200.0);
    // It settles: the implicit size no longer changes.
    QSignalSpy implicitHeight(&sprite, &QQuickItem::implicitHeightChanged);
    sprite.setWidth(100);
    sprite.setFillMode(Sprite::PreserveAspectFit);
    QCOMPARE(implicitHeight.count(), 0);

    // A fresh item, because the first one already has an explicit width.
    Sprite byHeight;
    byHeight.setSource(QUrl::fromLocalFile(path));
    byHeight.setFrameNames({QStringLiteral("wide")});
    byHeight.setFillMode(Sprite::PreserveAspectFit);
    byHeight.setHeight(25);
    QCOMPARE(byHeight.implicitWidth(), 50.0);
    QCOMPARE(byHeight.width(), 50.0);
}

// An equal list is no change, so two calls give one signal. A name that the sheet lacks is warned
// about but keeps its place: as the first name it is the current frame, and the size is -1 x -1
// although f1 is known.
void tst_TexturePackerSheet::frameNames()
{
    Sprite sprite;
    sprite.setSource(sheetUrl());
    QSignalSpy names(&sprite, &Sprite::frameNamesChanged);
    const QStringList list = {QStringLiteral("f0"), QStringLiteral("f1")};
    sprite.setFrameNames(list);
    sprite.setFrameNames(list);
    QCOMPARE(names.count(), 1);
    QCOMPARE(sprite.implicitWidth(), 16.0);

    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Warning: TexturePackerSpriteInternal has no "
                                                   "information for the frame \"gone\" in the "
                                                   "current source file \"%1\".")
                                            .arg(sheetUrl().toString())));
    sprite.setFrameNames({QStringLiteral("gone"), QStringLiteral("f1")});
    // While the missing frame is current the size is -1 in sheet units.
    QCOMPARE(sprite.implicitWidth(), -1.0);
    QCOMPARE(sprite.implicitHeight(), -1.0);
}

// An index is taken only while the item is paused, and only from 0 to the last name; otherwise a
// warning is given and the old frame stays. Index 1 is therefore tried twice, before and after
// pause(), and just the second try emits a signal.
void tst_TexturePackerSheet::currentFrameOnlyWhilePaused()
{
    Sprite sprite;
    sprite.setSource(sheetUrl());
    sprite.setFrameNames({QStringLiteral("f0"), QStringLiteral("rot"), QStringLiteral("f2")});
    QSignalSpy frame(&sprite, &Sprite::currentFrameChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         "Warning: TexturePackerSpriteInternal ignores the current "
                         "frame 1 while it is not paused.");
    sprite.setCurrentFrame(1);
    QCOMPARE(sprite.getCurrentFrame(), 0);
    sprite.pause();
    sprite.setCurrentFrame(1);
    QCOMPARE(sprite.getCurrentFrame(), 1);
    QCOMPARE(frame.count(), 1);
    QCOMPARE(sprite.implicitWidth(), 8.0); // the rotated frame's upright size
    QCOMPARE(sprite.implicitHeight(), 16.0);
    QTest::ignoreMessage(QtWarningMsg,
                         "Warning: TexturePackerSpriteInternal ignores the current "
                         "frame 3; it must be from 0 to 2.");
    sprite.setCurrentFrame(3);
    QCOMPARE(sprite.getCurrentFrame(), 1);
    // advance() works without any time passing: it goes one step in the current direction, from 1
    // to 2 and, once reversed, back to 1.
    sprite.advance();
    QCOMPARE(sprite.getCurrentFrame(), 2);
    sprite.setReverse(true);
    sprite.advance();
    QCOMPARE(sprite.getCurrentFrame(), 1);
}

// Moves the item's own clock by hand. At the default rate of one frame a second, 1000 ms are one
// frame. The sixth update arrives at frame 0 for the second time, takes loops from 1 to 0 and
// stops the clock, so the seventh changes nothing. That makes one runningChanged and two
// loopsChanged, for 2 to 1 and 1 to 0.
void tst_TexturePackerSheet::loopsThroughTheItem()
{
    Sprite sprite;
    qint64 now = 0;
    sprite.clock()->setTimeSource([&now] { return now; });
    sprite.setSource(sheetUrl());
    sprite.setFrameNames({QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f2")});
    sprite.setLoops(2);
    // The spies are attached after setLoops(2), whose own signal would otherwise be counted.
    QSignalSpy finished(&sprite, &Sprite::loopFinished);
    QSignalSpy running(&sprite, &Sprite::runningChanged);
    QSignalSpy loops(&sprite, &Sprite::loopsChanged);
    QList<int> frames;
    for (int i = 0; i < 7; ++i) {
        now += 1000;
        sprite.clock()->updateState();
        frames << sprite.getCurrentFrame();
    }
    QCOMPARE(frames, QList<int>({1, 2, 0, 1, 2, 0, 0}));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(running.count(), 1);
    QCOMPARE(loops.count(), 2);
    QVERIFY(!sprite.getRunning());
    QCOMPARE(sprite.getLoops(), 0);
}

// The first column is the QML expression to assign, the second the text that the warning prints
// for it.
void tst_TexturePackerSheet::nonFiniteFrameRateIsRefused_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NaN") << "NaN"
                         << "nan";
    QTest::newRow("Infinity") << "Infinity"
                              << "inf";
    QTest::newRow("-Infinity") << "-Infinity"
                               << "-inf";
}

// NaN compares false with any number, so a test for a negative rate alone would let it through;
// the infinities must be refused as well. The two updates at the end show that the clock still
// works with rate 2, not only that the getter returns it.
void tst_TexturePackerSheet::nonFiniteFrameRateIsRefused()
{
    QFETCH(QString, rate);
    QFETCH(QString, shown);
    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> application(initializeSdkEngine(&engine));
    QQmlComponent component(&engine);
    // The assignment sits in a function so that it runs after creation, once the clock has its
    // time source and the warning is announced.
    component.setData(QStringLiteral("import Zento 3.0\n"
                                     "TexturePackerSpriteInternal { source: '%1'; "
                                     "frameNames: ['f0', 'f1', 'f2']; frameRate: 2\n"
                                     "  function setRate() { frameRate = %2 } }")
                              .arg(sheetUrl().toString(), rate)
                              .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *sprite = qobject_cast<Sprite *>(object.get());
    qint64 now = 0;
    sprite->clock()->setTimeSource([&now] { return now; });
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Warning: TexturePackerSpriteInternal ignores "
                                                   "the frame rate %1; it must be a finite number.")
                                            .arg(shown)));
    // A QML function has no C++ declaration and is called by name. Within one thread it has
    // finished when invokeMethod() returns, so the checks can follow directly.
    QMetaObject::invokeMethod(sprite, "setRate");
    QCOMPARE(sprite->getFrameRate(), 2.0f);
    // The sprite goes on at its previous rate.
    now += 500;
    sprite->clock()->updateState();
    QCOMPARE(sprite->getCurrentFrame(), 1);
    now += 500;
    sprite->clock()->updateState();
    QCOMPARE(sprite->getCurrentFrame(), 2);
}

// The warning column is a regular expression, which is why its parentheses are escaped. -1e30 does
// not fit an int, so that row accepts any digits after the minus sign. The last column is the
// value set in the QML text, or 0 for the current frame, which the text does not set.
void tst_TexturePackerSheet::refusedValueIsWarned_data()
{
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("kept");
    QTest::newRow("negative frame rate") << "frameRate = -1"
                                         << "ignores the frame rate -1; it must not be negative."
                                         << "frameRate" << QVariant(2.0);
    QTest::newRow("loops below -1") << "loops = -1e30"
                                    << "ignores loops -\\d+; it must be -1 \\(for ever\\)"
                                    << "loops" << QVariant(3);
    QTest::newRow("current frame while running")
            << "currentFrame = 2"
            << "ignores the current frame 2 while it is not paused."
            << "currentFrame" << QVariant(0);
    // Paused first, or the index would be refused with the other warning. 2147483647 is the
    // largest int, where a range check that adds 1 would overflow.
    QTest::newRow("current frame past the last")
            << "pause(); currentFrame = 2147483647"
            << "ignores the current frame 2147483647; it must be from 0 to 2."
            << "currentFrame" << QVariant(0);
}

// A value the sprite cannot take, written from QML, is refused with a warning and the
// previous one kept.
void tst_TexturePackerSheet::refusedValueIsWarned()
{
    QFETCH(QString, assignment);
    QFETCH(QString, warning);
    QFETCH(QString, property);
    QFETCH(QVariant, kept);
    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> application(initializeSdkEngine(&engine));
    QQmlComponent component(&engine);
    // Frame rate 2 differs from the default of 1, so a refused value that reset the property would
    // be noticed too.
    component.setData(QStringLiteral("import Zento 3.0\n"
                                     "TexturePackerSpriteInternal { source: '%1'; "
                                     "frameNames: ['f0', 'f1', 'f2']; frameRate: 2; loops: 3\n"
                                     "  function change() { %2 } }")
                              .arg(sheetUrl().toString(), assignment)
                              .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^Warning: TexturePackerSpriteInternal ") + warning));
    QMetaObject::invokeMethod(object.get(), "change");
    // The properties have different number types, so both sides are compared as double.
    QCOMPARE(object->property(property.toLatin1()).toDouble(), kept.toDouble());
}

// GLSL allows only comments and white space before #version, so the define goes on the line after
// it, or to the very front if there is none. The source that begins with a comment shows that the
// #version line is searched for and not assumed to be the first. An empty source yields the define
// alone.
void tst_TexturePackerSheet::interpolatingShaderSource_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray define = "#define SPRITE_INTERPOLATE\n";
    QTest::newRow("no version") << QByteArray("void main() {}\n") << define + "void main() {}\n";
    QTest::newRow("version first") << QByteArray("#version 120\nvoid main() {}\n")
                                   << "#version 120\n" + define + "void main() {}\n";
    QTest::newRow("comment before the version")
            << QByteArray("// replaced\n#version 100\nvoid main() {}\n")
            << "// replaced\n#version 100\n" + define + "void main() {}\n";
    QTest::newRow("empty") << QByteArray() << define;
}

void tst_TexturePackerSheet::interpolatingShaderSource()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expected);
    QCOMPARE(TexturePackerSpriteMaterialData::interpolatingSource(source), expected);
}

// Items and windows need a GUI application, which this macro creates before it runs the tests.
QTEST_MAIN(tst_TexturePackerSheet)
#include "tst_texturepackersheet.moc"
