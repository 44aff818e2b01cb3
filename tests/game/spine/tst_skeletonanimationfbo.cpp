// The skeleton item as a project uses it (import Zento 3.0): loading, skins, attachments,
// tracks, the time step and its bound, events, the bounding rectangle and load failures.
#include "sdkengine.h"
#include "skeletonanimationfbo.h"
#include "spineevent.h"

#include <zentoapplication.h>

#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

// Tests obtain items from create(), which compiles a small QML document in an engine shared by the
// whole class, and then call updateSkeletonAnimation() by hand. A step advances by the time that
// really passed since the one before, so tests that need progress wait between steps. Results are
// read from sourceSize, the item's position and its signals. Tests with skeletons of their own
// write them to a temporary directory first.
class tst_SkeletonAnimationFbo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void loadsAtCompletion_data();
    void loadsAtCompletion();
    void boundsPlaceTheItem();
    void samePropertiesChangeNothing();
    void skinAndAttachments();
    void tracksAndSignals();
    void eventsLiveUntilTheNextStep();
    void longPauseIsBounded();
    void reloadFromAnEventHandler();
    void loadFailuresAreReported_data();
    void loadFailuresAreReported();
    void ikConstraintsPoseTheBones_data();
    void ikConstraintsPoseTheBones();
    void leftOutFeaturesAreNamedOnce();
    void registeredUnderBothModules();
    void exampleAnimates();

private:
    SkeletonAnimationFbo *create(const QByteArray &properties,
                                 const QByteArray &module = "Zento 3.0");
    // The item's properties for a skeleton file written into dir beside the fixture's atlas.
    static QByteArray writtenSkeleton(const QTemporaryDir &dir, const QByteArray &json);

    // Both are set up once in initTestCase() and shared by all tests. cleanupTestCase() releases
    // them explicitly, after the items.
    std::unique_ptr<ZentoApplication> m_application;
    std::unique_ptr<QQmlEngine> m_engine;
    // Objects from QQmlComponent::create() belong to the caller. They are kept here until
    // cleanupTestCase(), so a test that fails halfway needs no cleanup of its own.
    QList<QObject *> m_created;
};

namespace {
const QString fixtureDir = QStringLiteral(SPINE_FIXTURE_DIR);

// Encoded URLs keep spaces and quotes in the directory's path from breaking the QML string. The
// text ends without a semicolon, so callers add more properties with a leading "; ".
QByteArray fixtureProperties()
{
    return "atlasFile: \"" + QUrl::fromLocalFile(fixtureDir + "/fixture.atlas").toEncoded()
            + "\"; skeletonDataFile: \""
            + QUrl::fromLocalFile(fixtureDir + "/fixture.json").toEncoded() + "\"";
}
} // namespace

void tst_SkeletonAnimationFbo::initTestCase()
{
    m_engine = std::make_unique<QQmlEngine>();
    // This has to precede the first create(), whose document imports the SDK's module.
    m_application.reset(initializeSdkEngine(m_engine.get()));
}

void tst_SkeletonAnimationFbo::cleanupTestCase()
{
    // Items go before the engine that created them. The list may contain null entries from failed
    // creations, and deleting those does nothing.
    qDeleteAll(m_created);
    m_engine.reset();
    m_application.reset();
}

// Returns null, after printing the QML errors, if the document cannot be created. A skeleton that
// fails to load is another matter: the item then exists, but isValid() is false.
SkeletonAnimationFbo *tst_SkeletonAnimationFbo::create(const QByteArray &properties,
                                                       const QByteArray &module)
{
    QQmlComponent component(m_engine.get());
    // The properties are pasted between the braces, so an empty text gives an item without any
    // files.
    component.setData("import " + module + "\nSkeletonAnimationFbo { " + properties + " }",
                      QUrl(QStringLiteral("file:///skeleton.qml")));
    QObject *object = component.create();
    if (!object)
        qWarning() << component.errorString();
    m_created.append(object);
    return qobject_cast<SkeletonAnimationFbo *>(object);
}

void tst_SkeletonAnimationFbo::loadsAtCompletion_data()
{
    QTest::addColumn<QByteArray>("properties");
    // The same fixture is read once through file URLs and once through the resource system, which
    // must give equal results.
    QTest::newRow("local files") << fixtureProperties();
    QTest::newRow("resources") << QByteArray(
            "atlasFile: \"qrc:/spinefixture/fixture.atlas\"; "
            "skeletonDataFile: \"qrc:/spinefixture/fixture.json\"");
}

void tst_SkeletonAnimationFbo::loadsAtCompletion()
{
    QFETCH(QByteArray, properties);
    SkeletonAnimationFbo *item = create(properties);
    QVERIFY(item);
    // No step has run yet: the files are already loaded when create() returns, while the size is
    // only known after updateSkeletonAnimation().
    QVERIFY(item->isValid());
    QCOMPARE(item->sourceSize(), QSize(-1, -1)); // until the first step
    QCOMPARE(item->scale(), 1.f);
    QCOMPARE(item->skin(), QStringLiteral("default"));
    QVERIFY(item->premultipliedAlapha());
    QVERIFY(item->property("premultipliedAlapha").toBool());
    item->updateSkeletonAnimation();
    QCOMPARE(item->sourceSize(), QSize(120, 40));
}

void tst_SkeletonAnimationFbo::boundsPlaceTheItem()
{
    SkeletonAnimationFbo *item = create(fixtureProperties());
    QSignalSpy sourceSize(item, &SkeletonAnimationFbo::sourceSizeChanged);
    item->updateSkeletonAnimation();
    // Tail mesh from x -60, head region to x 60; body from y 0 to 40 (y up).
    QCOMPARE(item->implicitWidth(), 120.0);
    // The height is 40 because the bounds reach from y 0 to 40 in the skeleton's coordinates.
    QCOMPARE(item->implicitHeight(), 40.0);
    // The skeleton's y axis points up and the item's points down, so the top edge at y 40 becomes
    // item y -40. The left edge is taken over as -60.
    QCOMPARE(item->position(), QPointF(-60, -40));
    QCOMPARE(sourceSize.count(), 1);
    // A second step with unchanged bounds must not signal the size again.
    item->updateSkeletonAnimation();
    QCOMPARE(sourceSize.count(), 1);
    // A skeleton at scale 2 has twice the bounds.
    SkeletonAnimationFbo *scaled = create(fixtureProperties() + "; scale: 2");
    scaled->updateSkeletonAnimation();
    QCOMPARE(scaled->sourceSize(), QSize(240, 80));
    QCOMPARE(scaled->position(), QPointF(-120, -80));
    // Hiding the head: the right edge is now the body's.
    QVERIFY(item->setAttachment(QStringLiteral("head"), QString()));
    item->updateSkeletonAnimation();
    // The left edge stays at -60 and the width drops from 120 to 95, so the right edge moves from
    // 60 to the body's 35.
    QCOMPARE(item->sourceSize(), QSize(95, 40));
}

void tst_SkeletonAnimationFbo::samePropertiesChangeNothing()
{
    SkeletonAnimationFbo *item = create(fixtureProperties());
    QSignalSpy atlas(item, &SkeletonAnimationFbo::atlasFileChanged);
    QSignalSpy scale(item, &SkeletonAnimationFbo::scaleChanged);
    QSignalSpy skin(item, &SkeletonAnimationFbo::skinChanged);
    QSignalSpy timeScale(item, &SkeletonAnimationFbo::timeScaleChanged);
    QSignalSpy premultiplied(item, &SkeletonAnimationFbo::premultipliedAlaphaChanged);
    QSignalSpy end(item, &SkeletonAnimationFbo::skeletonEnd);
    // A running track is the witness here: the setters below repeat current values, so they must
    // not disturb it.
    item->setAnimation(0, QStringLiteral("walk"), true);
    item->setAtlasFile(item->atlasFile());
    item->setScale(1);
    item->setSkin(QStringLiteral("default"));
    item->setTimeScale(1);
    item->setPremultipliedAlapha(true);
    // Counts cannot be negative, so a sum of 0 means that none of the five signals was emitted.
    QCOMPARE(atlas.count() + scale.count() + skin.count() + timeScale.count()
                     + premultiplied.count(),
             0);
    QCOMPARE(end.count(), 0); // no reload ended the track
    item->setPremultipliedAlapha(false);
    QCOMPARE(premultiplied.count(), 1);
    // A reload releases the runtime data, which ends nothing but clears the tracks.
    QSignalSpy start(item, &SkeletonAnimationFbo::skeletonStart);
    // A real change of scale loads the skeleton again, and the item must come out of it valid and
    // able to play.
    item->setScale(2);
    QCOMPARE(scale.count(), 1);
    QVERIFY(item->isValid());
    item->setAnimation(0, QStringLiteral("walk"), true);
    // The spy was created after the first setAnimation(), so the single start is that of the call
    // just made. The reload does not start the old track again.
    QCOMPARE(start.count(), 1);
}

void tst_SkeletonAnimationFbo::skinAndAttachments()
{
    // The skin is given before loading here; the one below is switched on a loaded item. Both ways
    // have to work.
    SkeletonAnimationFbo *item = create(fixtureProperties() + "; skin: \"bright\"");
    QVERIFY(item->isValid());
    QVERIFY(item->setAttachment(QStringLiteral("band"), QStringLiteral("band")));
    // Unknown attachments and unknown slots are both answered with false, and the skeleton stays
    // usable.
    QVERIFY(!item->setAttachment(QStringLiteral("band"), QStringLiteral("nothing")));
    QVERIFY(!item->setAttachment(QStringLiteral("nothing"), QStringLiteral("band")));
    item->updateSkeletonAnimation();
    // The band shown above does not widen the bounds.
    QCOMPARE(item->sourceSize(), QSize(120, 40));
    item->setSkin(QStringLiteral("default"));
    item->setToSetupPose();
    item->setBonesToSetupPose();
    item->setSlotsToSetupPose();
    item->updateSkeletonAnimation();
    QCOMPARE(item->sourceSize(), QSize(120, 40));

    // Without files there is no skeleton behind the item. Each call has to cope with that:
    // setAttachment() returns false, and setAnimation() and the step leave the size unset.
    SkeletonAnimationFbo *empty = create(QByteArray());
    QVERIFY(!empty->isValid());
    QVERIFY(!empty->setAttachment(QStringLiteral("band"), QStringLiteral("band")));
    empty->setAnimation(0, QStringLiteral("walk"), true); // ignored
    empty->updateSkeletonAnimation();
    QCOMPARE(empty->sourceSize(), QSize(-1, -1));
}

// Track numbers are independent of each other: track 2 runs while track 0 is filled and cleared,
// and the signals carry the number as their first argument.
void tst_SkeletonAnimationFbo::tracksAndSignals()
{
    SkeletonAnimationFbo *item = create(fixtureProperties());
    QSignalSpy start(item, &SkeletonAnimationFbo::skeletonStart);
    QSignalSpy end(item, &SkeletonAnimationFbo::skeletonEnd);
    item->setAnimation(2, QStringLiteral("walk"), true);
    item->setAnimation(2, QStringLiteral("nothing"), true); // ignored
    QCOMPARE(start.count(), 1);
    QCOMPARE(start.at(0).at(0).toInt(), 2);
    // Invoked by name, the way QML reaches these methods. The call fails unless an invokable
    // method takes exactly these parameter types, so it also guards the signature used by
    // projects.
    QVERIFY(QMetaObject::invokeMethod(item, "addAnimation", Q_ARG(int, 0),
                                      Q_ARG(QString, QStringLiteral("jump")), Q_ARG(bool, false)));
    // Nothing was playing on track 0, so the added animation starts at once instead of waiting.
    QCOMPARE(start.count(), 2);
    QCOMPARE(start.at(1).at(0).toInt(), 0);
    // Without an argument clearTrack() means track 0, as the end signal below confirms; track 2
    // plays on.
    QVERIFY(QMetaObject::invokeMethod(item, "clearTrack"));
    QCOMPARE(end.count(), 1);
    QCOMPARE(end.at(0).at(0).toInt(), 0);
    item->clearTracks();
    // Only track 2 was left to end, so the count rises by one.
    QCOMPARE(end.count(), 2);
    QCOMPARE(end.at(1).at(0).toInt(), 2);
    item->setMix(QStringLiteral("walk"), QStringLiteral("jump"), 0.2f);
}

void tst_SkeletonAnimationFbo::eventsLiveUntilTheNextStep()
{
    SkeletonAnimationFbo *item = create(fixtureProperties() + "; timeScale: 10");
    // A QPointer turns null when its object is deleted, which is how the test sees the end of an
    // event's life without touching freed memory.
    QList<QPointer<SpineEvent>> events;
    QStringList names;
    connect(item, &SkeletonAnimationFbo::skeletonEvent, this, [&](int track, SpineEvent *event) {
        QCOMPARE(track, 0);
        events.append(event);
        // The name is copied here because the event object may be gone by the time the list is
        // checked.
        names.append(event->data()->name());
        QCOMPARE(event->data()->floatValue(), 0.5f);
        // The wait lasts at least 40 ms but may take longer on a busy machine and pass further
        // keys, so either value is accepted.
        QVERIFY(event->intValue() == 1 || event->intValue() == 2);
    });
    QSignalSpy complete(item, &SkeletonAnimationFbo::skeletonComplete);
    item->setAnimation(0, QStringLiteral("walk"), true);
    item->updateSkeletonAnimation(); // the first step after a load advances by 0 s
    QVERIFY(events.isEmpty());
    QTest::qWait(40); // 0.4 s and more at time scale 10: crosses the key at 0.25 s
    item->updateSkeletonAnimation();
    QVERIFY(!events.isEmpty());
    QCOMPARE(names.first(), QStringLiteral("step"));
    QVERIFY(events.first());
    // The item is the parent, so an event still alive when the item is deleted goes with it.
    QCOMPARE(events.first()->parent(), item);
    QTest::qWait(5);
    item->updateSkeletonAnimation();
    QVERIFY(!events.first()); // deleted at the start of the next step
}

// After a long pause, such as a hidden window, the animation should not leap ahead. A step
// therefore advances by at most 0.25 s, however much time has passed.
void tst_SkeletonAnimationFbo::longPauseIsBounded()
{
    SkeletonAnimationFbo *item = create(fixtureProperties());
    QSignalSpy complete(item, &SkeletonAnimationFbo::skeletonComplete);
    item->setAnimation(0, QStringLiteral("jump"), false); // 0.5 s long
    item->updateSkeletonAnimation();
    QTest::qWait(600);
    item->updateSkeletonAnimation();
    QCOMPARE(complete.count(), 0); // advanced by 0.25 s only
    QTest::qWait(300);
    item->updateSkeletonAnimation();
    // The 300 ms wait is cut to 0.25 s as well. Together with the first 0.25 s that makes 0.5 s,
    // the length of the jump, so it completes now.
    QCOMPARE(complete.count(), 1);
    QCOMPARE(complete.at(0).at(1).toInt(), 1);
}

// The handler runs while a step is in progress and changes the scale, which requires a reload. The
// runtime data must survive until the step is over, or the step would go on with freed data.
void tst_SkeletonAnimationFbo::reloadFromAnEventHandler()
{
    SkeletonAnimationFbo *item = create(fixtureProperties() + "; timeScale: 10");
    int events = 0;
    connect(item, &SkeletonAnimationFbo::skeletonEvent, this, [&] {
        ++events;
        item->setScale(item->scale() + 1); // releases the runtime data after the step
    });
    item->setAnimation(0, QStringLiteral("walk"), true);
    item->updateSkeletonAnimation();
    QTest::qWait(40);
    item->updateSkeletonAnimation();
    QVERIFY(events > 0);
    QVERIFY(item->isValid());
    // Each event adds 1 to the scale, which starts at 1. One event gives scale 2 and width 240,
    // two give scale 3 and 360, so the result holds for any number of events.
    QCOMPARE(item->sourceSize().width(), 120 * int(item->scale()));
}

// An empty text stands for the fixture's own file and "-" for a file that is not written at all.
// The warning is plain text that has to appear somewhere in the message.
void tst_SkeletonAnimationFbo::loadFailuresAreReported_data()
{
    QTest::addColumn<QByteArray>("atlas");
    QTest::addColumn<QByteArray>("skeleton");
    QTest::addColumn<QString>("warning");
    QTest::newRow("broken json") << QByteArray() << QByteArray("{\"bones\": [") << "invalid JSON";
    QTest::newRow("missing region")
            << QByteArray() << QByteArray(R"({"bones": [{"name": "a"}], "slots": [{"name": "s",
               "bone": "a"}], "skins": {"default": {"s": {"nope": {}}}}})")
            << "region \"nope\"";
    // The page's size line has one number where width and height are needed.
    QTest::newRow("broken atlas") << QByteArray("fixture.png\nsize: 1\n") << QByteArray()
                                  << "page size";
    QTest::newRow("missing skeleton file") << QByteArray() << QByteArray("-") << "cannot read";
    // One skeleton holds three unsupported features, and the warning has to list all of them, not
    // just the first one met.
    QTest::newRow("newer layout")
            << QByteArray() << QByteArray(R"({"bones": [{"name": "a"}], "slots": [{"name": "s",
               "bone": "a"}], "skins": [{"name": "default", "attachments": {"s": {"m": {"type":
               "linkedmesh", "parent": "n"}}}}], "animations": {"go": {"bones": {"a": {"rotate":
               [{"time": 0, "angle": 0, "curve": 0.25, "c2": 0, "c3": 0.75}, {"time": 1,
               "angle": 90}]}}}}})")
            << "the skeleton uses a newer layout that this runtime does not read: skins as an "
               "array, numeric curves, linked meshes";
}

void tst_SkeletonAnimationFbo::loadFailuresAreReported()
{
    QFETCH(QByteArray, atlas);
    QFETCH(QByteArray, skeleton);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    // The page image is supplied in every row, so that a load fails for the reason under test and
    // not for want of the picture.
    QFile::copy(fixtureDir + "/fixture.png", dir.filePath(QStringLiteral("fixture.png")));
    const auto write = [&](const QString &name, const QByteArray &data, const QString &original) {
        // Nothing is written, which leaves the item pointing at a file that does not exist.
        if (data == "-")
            return;
        if (data.isEmpty()) {
            QFile::copy(original, dir.filePath(name));
            return;
        }
        // The file object is local to the lambda, so its destructor has flushed and closed the
        // file before the item reads it.
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    write(QStringLiteral("s.atlas"), atlas, fixtureDir + "/fixture.atlas");
    write(QStringLiteral("s.json"), skeleton, fixtureDir + "/fixture.json");
    // This must be set before create(), which triggers the warning; the test fails if no such
    // message arrives. For the missing file the pattern asks for "cannot read" twice, once for the
    // item's prefix and once for the cause.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^SkeletonAnimationFbo: cannot read .*")
                                            + QRegularExpression::escape(warning)));
    SkeletonAnimationFbo *item = create(
            "atlasFile: \""
            + QUrl::fromLocalFile(dir.filePath(QStringLiteral("s.atlas"))).toEncoded()
            + "\"; skeletonDataFile: \""
            + QUrl::fromLocalFile(dir.filePath(QStringLiteral("s.json"))).toEncoded() + "\"");
    QVERIFY(item);
    // A failed load does not prevent the item from being created. It is merely invalid, and a step
    // leaves its size unset.
    QVERIFY(!item->isValid());
    item->updateSkeletonAnimation();
    QCOMPARE(item->sourceSize(), QSize(-1, -1));
}

// Returns an empty text if the file cannot be opened. create() then makes an item without files,
// and the caller's isValid() check fails. The directory must outlive the loading of the item.
QByteArray tst_SkeletonAnimationFbo::writtenSkeleton(const QTemporaryDir &dir,
                                                     const QByteArray &json)
{
    QFile::copy(fixtureDir + "/fixture.png", dir.filePath(QStringLiteral("fixture.png")));
    QFile::copy(fixtureDir + "/fixture.atlas", dir.filePath(QStringLiteral("fixture.atlas")));
    QFile file(dir.filePath(QStringLiteral("skeleton.json")));
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    file.write(json);
    // Closing flushes the text to disk, so the item finds the complete file.
    file.close();
    return "atlasFile: \""
            + QUrl::fromLocalFile(dir.filePath(QStringLiteral("fixture.atlas"))).toEncoded()
            + "\"; skeletonDataFile: \"" + QUrl::fromLocalFile(file.fileName()).toEncoded() + "\"";
}

// Each square reaches 10 units to every side of its centre, and the expected rectangle encloses
// both. For the arm reaching straight up, the centres are (0, 50) and (0, 100), which gives x from
// -10 to 10 and y from 40 to 110.
void tst_SkeletonAnimationFbo::ikConstraintsPoseTheBones_data()
{
    QTest::addColumn<QByteArray>("constraint");
    QTest::addColumn<QByteArray>("itemProperties");
    QTest::addColumn<QRectF>("bounds"); // x, y, width, height with y up
    // An arm of two 50-unit bones along x, with a 20-unit square at the elbow and at the hand:
    // unconstrained the squares lie at (50, 0) and (100, 0).
    QTest::newRow("reaching straight up")
            << QByteArray(R"("bones": ["upper", "lower"], "target": "target")")
            << QByteArray("target: 0, 100") << QRectF(-10, 40, 20, 70);
    // The upper bone stays on x with the elbow at (50, 0), and the lower one rises to the hand at
    // (50, 50): x from 40 to 60, y from -10 to 60.
    QTest::newRow("bent positively")
            << QByteArray(R"("bones": ["upper", "lower"], "target": "target")")
            << QByteArray("target: 50, 50") << QRectF(40, -10, 20, 70);
    // The mirrored solution goes up first, to the elbow at (0, 50), and then across to the hand at
    // (50, 50).
    QTest::newRow("bent negatively")
            << QByteArray(R"("bones": ["upper", "lower"], "target": "target",
                             "bendPositive": false)")
            << QByteArray("target: 50, 50") << QRectF(-10, 40, 70, 20);
    // With one bone only the direction counts, so a target at 30 turns the 50-unit bone upright
    // without shortening it. The lower bone follows its parent, with the hand at (0, 100).
    QTest::newRow("one bone pointing at the target")
            << QByteArray(R"("bones": ["upper"], "target": "target")")
            << QByteArray("target: 0, 30") << QRectF(-10, 40, 20, 70);
    // A mix of 0 leaves the pose as if there were no constraint: centres at (50, 0) and (100, 0).
    QTest::newRow("mix 0") << QByteArray(R"("bones": ["upper", "lower"], "target": "target",
                                           "mix": 0)")
                           << QByteArray("target: 0, 100") << QRectF(40, -10, 70, 20);
    // The skeleton itself has the constraint fully on; the animation's key at time 0 switches it
    // off.
    QTest::newRow("mix animated to 0")
            << QByteArray(R"("bones": ["upper", "lower"], "target": "target")")
            << QByteArray("target: 0, 100; animation: relax") << QRectF(40, -10, 70, 20);
}

void tst_SkeletonAnimationFbo::ikConstraintsPoseTheBones()
{
    QFETCH(QByteArray, constraint);
    QFETCH(QByteArray, itemProperties);
    QFETCH(QRectF, bounds);
    // "target: x, y" places the target bone; "animation: name" plays that animation.
    const QList<QByteArray> settings = itemProperties.split(';');
    // mid(8) skips "target: ", so "target: 0, 100" yields the coordinates "0" and "100" once
    // trimmed.
    const QList<QByteArray> target = settings.first().mid(8).split(',');
    // The target's coordinates and the constraint are spliced into the skeleton. Both squares take
    // their picture from the atlas region "head" through "path", since the fixture's atlas is used
    // unchanged.
    const QByteArray json = R"({"bones": [{"name": "root"},
        {"name": "upper", "parent": "root", "length": 50},
        {"name": "lower", "parent": "upper", "x": 50, "length": 50},
        {"name": "target", "parent": "root", "x": )"
            + target.at(0).trimmed() + ", \"y\": " + target.at(1).trimmed() + R"(}],
        "ik": [{"name": "arm", )"
            + constraint + R"(}],
        "slots": [{"name": "elbow", "bone": "upper", "attachment": "elbow"},
                  {"name": "hand", "bone": "lower", "attachment": "hand"}],
        "skins": {"default": {
            "elbow": {"elbow": {"path": "head", "x": 50, "width": 20, "height": 20}},
            "hand": {"hand": {"path": "head", "x": 50, "width": 20, "height": 20}}}},
        "animations": {"relax": {"ik": {"arm": [{"time": 0, "mix": 0}]}}}})";
    QTemporaryDir dir;
    SkeletonAnimationFbo *item = create(writtenSkeleton(dir, json));
    QVERIFY(item);
    QVERIFY(item->isValid());
    // After trimming, mid(11) skips "animation: " and leaves the name, "relax".
    if (settings.size() > 1)
        item->setAnimation(0, QString::fromUtf8(settings.at(1).trimmed().mid(11)), false);
    // The first step advances by 0 s but still applies the pose, including the animation's key at
    // time 0.
    item->updateSkeletonAnimation();
    // The item covers the bounds, its y axis pointing down from the skeleton's origin.
    const QRectF placed(item->x(), -item->y() - item->implicitHeight(), item->implicitWidth(),
                        item->implicitHeight());
    // Positions come out of sines and cosines, so a right angle is not exact and the edges are
    // compared with a small absolute tolerance.
    const auto near = [](const QRectF &a, const QRectF &b) {
        return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01
                && qAbs(a.width() - b.width()) < 0.01 && qAbs(a.height() - b.height()) < 0.01;
    };
    // For the arm reaching straight up the item lies at y -110 with height 70, so the bottom edge
    // with y up is 110 - 70 = 40.
    QVERIFY2(near(placed, bounds),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
}

void tst_SkeletonAnimationFbo::leftOutFeaturesAreNamedOnce()
{
    QTemporaryDir dir;
    // Animation "a" uses "deform" and animation "b" the older key "ffd". Both fall under deform
    // timelines, which the message must name a single time.
    const QByteArray properties = writtenSkeleton(dir, R"({"bones": [{"name": "root"},
        {"name": "b", "parent": "root"}],
        "transform": [{"name": "t", "bones": ["b"], "target": "root"}],
        "slots": [{"name": "s", "bone": "b", "attachment": "head"}],
        "skins": {"default": {"s": {"head": {"width": 20, "height": 20}}}},
        "animations": {"a": {"deform": {}}, "b": {"ffd": {}, "transform": {}}}})");
    // Anchored at both ends, so a feature listed twice or an extra one at the end would not match.
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                    "^SkeletonAnimationFbo: the skeleton .*skeleton.json uses what "
                    "this runtime does not play, which is left out: transform "
                    "constraints, deform timelines, transform constraint timelines$")));
    SkeletonAnimationFbo *item = create(properties);
    QVERIFY(item);
    // Played all the same, without what is left out.
    QVERIFY(item->isValid());
    item->updateSkeletonAnimation();
    // The slot's only attachment is a 20 by 20 region on an unmoved bone, so those are the bounds.
    QCOMPARE(item->sourceSize(), QSize(20, 20));
}

void tst_SkeletonAnimationFbo::registeredUnderBothModules()
{
    // The same C++ class must stand behind the type in either module, or the cast in create()
    // would return null.
    QVERIFY(create(fixtureProperties(), "Orvix 2.0"));
    for (const QByteArray &module : {QByteArray("Orvix 2.0"), QByteArray("Zento 3.0")}) {
        for (const char *type : {"SpineEventData", "SpineEvent", "SpineMeshItem",
                                 "SpineSkinnedMeshItem", "BoneTransform", "IKJoint"}) {
            // Each combination is compiled as a document of its own, so a type missing from one
            // module is reported by its own error text.
            QQmlComponent component(m_engine.get());
            component.setData("import " + module + "\n" + type + " {}", QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
        }
    }
}

void tst_SkeletonAnimationFbo::exampleAnimates()
{
    QQmlComponent component(m_engine.get(),
                            QUrl::fromLocalFile(fixtureDir + QStringLiteral("/../main.qml")));
    // The test relies on names inside the example: an object called "skeleton" and the root's
    // properties "steps" and "lastEvent". Renaming them there breaks the checks below.
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    auto *skeleton = window->findChild<SkeletonAnimationFbo *>(QStringLiteral("skeleton"));
    QVERIFY(skeleton && skeleton->isValid());
    // Walking, the skeleton steps at a quarter and three quarters of each second.
    QTRY_VERIFY_WITH_TIMEOUT(window->property("steps").toInt() >= 1, 20000);
    // Only the first four characters are compared, as the example may append details to the
    // event's name.
    QCOMPARE(window->property("lastEvent").toString().left(4), QStringLiteral("step"));
    QVERIFY(skeleton->sourceSize().width() > 0 && skeleton->sourceSize().height() > 0);
}

QTEST_MAIN(tst_SkeletonAnimationFbo)
#include "tst_skeletonanimationfbo.moc"
