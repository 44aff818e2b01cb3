/*
 * Pauses and resumes a loaded scene and checks that timers, animations, sprites and the step
 * driver stop, and that only what was running starts again. The scene is loaded once into an SDK
 * engine; the tests find its objects by objectName and trigger the service through the QML
 * functions of the root. Scene and service stay alive between tests, so a test has to leave the
 * game resumed and its own additions removed. A second, bare System covers the absence of a step
 * driver and of a context.
 */
#include <oxstepdriver.h>
#include <system.h>
#include <zentoapplication.h>

#include "sdktestengine.h"

#include <QtCore/qpropertyanimation.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {
// Running objects are paired with idle ones that must stay idle after a resume. The long intervals
// and durations of the running ones, 100 seconds, keep them from finishing during a test. The
// nested timer sits one item deeper, so the search has to go below the direct children.
const char Scene[]
        = "import QtQuick 2.15\n"
          "Item {\n"
          "    id: root\n"
          "    function pause() { system.pauseGameForObject(root) }\n"
          "    function resume() { system.resumeGameForObject(root) }\n"
          "    Timer { objectName: \"timer\"; interval: 100000; running: true; repeat: true }\n"
          "    Timer { objectName: \"idleTimer\"; interval: 1000; running: false }\n"
          "    NumberAnimation {\n"
          "        objectName: \"animation\"; target: root; property: \"x\"\n"
          "        from: 0; to: 100; duration: 100000; loops: Animation.Infinite; running: true\n"
          "    }\n"
          "    NumberAnimation {\n"
          "        objectName: \"idleAnimation\"; target: root; property: \"y\"; duration: 1000; "
          "running: false\n"
          "    }\n"
          "    SpriteSequence {\n"
          "        objectName: \"sprite\"; width: 8; height: 8; running: true\n"
          "        Sprite { name: \"still\"; source: \"image://pdfpage/frame\"; frameCount: 1; "
          "frameDuration: 50 }\n"
          "    }\n"
          "    AnimatedSprite {\n"
          "        objectName: \"idleSprite\"; width: 8; height: 8; running: false\n"
          "        source: \"image://pdfpage/frame\"; frameCount: 1\n"
          "    }\n"
          "    Item {\n"
          "        Timer { objectName: \"nestedTimer\"; interval: 100000; running: true }\n"
          "    }\n"
          "}\n";
} // namespace

class tst_SystemPause : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pauseAndResumeScene();
    void secondPauseAddsOnlyNewlyStarted();
    void withoutStepDriverOrContext();
    void childrenInheritingType();

private:
    // Searches the whole tree below the root, not just its direct children. running() uses the
    // result directly, so the name must exist in the scene.
    QObject *child(const char *name) const
    {
        return m_root->findChild<QObject *>(QLatin1String(name));
    }
    bool running(const char *name) const { return child(name)->property("running").toBool(); }

    // Holds the application and the engine. The raw pointers below are valid only until
    // cleanupTestCase resets it.
    std::unique_ptr<SdkTestEngine> m_sdk;
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    System *m_system = nullptr;
    QObject *m_root = nullptr;
};

void tst_SystemPause::initTestCase()
{
    m_sdk = std::make_unique<SdkTestEngine>();
    m_app = &m_sdk->application;
    m_engine = &m_sdk->engine;
    m_system = m_app->system();

    m_engine->loadData(Scene, QUrl(QStringLiteral("file:///scene/Main.qml")));
    // If the scene did not compile, the list is empty and first() must not be reached; a failure
    // here also skips the tests.
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_root = m_engine->rootObjects().first();
    // Loading the main object starts the frame scheduler's clock.
    QCOMPARE(m_app->stepDriver()->state(), QAbstractAnimation::Running);
}

void tst_SystemPause::cleanupTestCase()
{
    m_sdk.reset();
}

void tst_SystemPause::pauseAndResumeScene()
{
    // Objects made in C++ are parented to the root, because the pause finds what it has to stop
    // through the tree of children.
    auto *timer = new QTimer(m_root);
    timer->start(60000);
    auto *idleTimer = new QTimer(m_root);
    auto *animation = new QPropertyAnimation(m_root, "opacity", m_root);
    animation->setDuration(100000);
    animation->start();
    // A child of a QML timer, to be deleted between pause and resume.
    auto *doomed = new QTimer(child("timer"));
    doomed->start(60000);

    // Attached before the pause, so the count is 1 after it and 2 after the resume.
    QSignalSpy pausedChanged(m_system, &System::gamePausedChanged);
    QVERIFY(QMetaObject::invokeMethod(m_root, "pause"));
    QCOMPARE(pausedChanged.count(), 1);
    QVERIFY(m_system->gamePaused());
    QVERIFY(!running("timer"));
    QVERIFY(!running("nestedTimer"));
    // A QML animation that is paused still reports running as true, so "paused" is checked here,
    // while timers and sprites are judged by "running".
    QVERIFY(child("animation")->property("paused").toBool());
    QVERIFY(!running("sprite"));
    QVERIFY(!timer->isActive());
    QCOMPARE(animation->state(), QAbstractAnimation::Paused);
    QCOMPARE(m_app->stepDriver()->state(), QAbstractAnimation::Paused);

    // Deleted while paused: skipped by the resume.
    delete doomed;

    QVERIFY(QMetaObject::invokeMethod(m_root, "resume"));
    QCOMPARE(pausedChanged.count(), 2);
    QVERIFY(!m_system->gamePaused());
    QVERIFY(running("timer"));
    QVERIFY(running("nestedTimer"));
    QVERIFY(running("animation"));
    QVERIFY(!child("animation")->property("paused").toBool());
    QVERIFY(running("sprite"));
    QVERIFY(timer->isActive());
    // Started again with a full interval.
    QVERIFY(timer->remainingTime() > 59000);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(m_app->stepDriver()->state(), QAbstractAnimation::Running);

    // Only what was running comes back.
    QVERIFY(!running("idleTimer"));
    QVERIFY(!running("idleAnimation"));
    QVERIFY(!running("idleSprite"));
    QVERIFY(!idleTimer->isActive());

    // Takes the additions out again, so the next test finds the scene as it was loaded.
    delete timer;
    delete idleTimer;
    delete animation;
}

void tst_SystemPause::secondPauseAddsOnlyNewlyStarted()
{
    QVERIFY(QMetaObject::invokeMethod(m_root, "pause"));
    QVERIFY(!running("timer"));
    // Started by hand between two pauses; the second pause adds it.
    child("idleTimer")->setProperty("running", true);
    // Created after the first pause, so the single signal belongs to the second one: it is sent
    // although the game was already paused.
    QSignalSpy pausedChanged(m_system, &System::gamePausedChanged);
    QVERIFY(QMetaObject::invokeMethod(m_root, "pause"));
    QCOMPARE(pausedChanged.count(), 1);
    QVERIFY(!running("idleTimer"));

    // One resume undoes both pauses. It brings back the timer remembered by the first and the idle
    // timer added by the second.
    QVERIFY(QMetaObject::invokeMethod(m_root, "resume"));
    QVERIFY(running("timer"));
    QVERIFY(running("idleTimer"));
    // Back to its idle state, since the scene is shared.
    child("idleTimer")->setProperty("running", false);
}

void tst_SystemPause::withoutStepDriverOrContext()
{
    QQmlEngine engine;
    // Reads the current handler by replacing and restoring it, so that it can be put back after
    // System is constructed and announced messages still reach Qt Test.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    System system(&engine);
    qInstallMessageHandler(testHandler);
    engine.rootContext()->setContextProperty(QStringLiteral("system"), &system);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nQtObject { property Timer t: Timer { running: true; "
                      "interval: 100000 } }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    QObject *timer = object->property("t").value<QObject *>();
    // The timer is declared as a property value, so it is made a child explicitly; the pause looks
    // for children.
    timer->setParent(object.get());

    QTest::ignoreMessage(
            QtWarningMsg,
            "Zento [ERROR]: System: Zento Scheduler was not found in Context Property!");
    // The missing step driver is reported, but the pause still goes through: the state changes and
    // the timer stops.
    system.pauseGameForObject(object.get());
    QVERIFY(system.gamePaused());
    QVERIFY(!timer->property("running").toBool());

    // A plain object was not created by QML and so has no context, which leads to a different
    // message from the one above.
    QObject plain;
    QTest::ignoreMessage(QtWarningMsg,
                         "Zento [ERROR]: System: Context was not found in Context Property!");
    system.resumeGameForObject(&plain);
    QVERIFY(!system.gamePaused());
    // The resume acts on everything remembered, whichever object it is given.
    QVERIFY(timer->property("running").toBool());
}

void tst_SystemPause::childrenInheritingType()
{
    QObject root;
    auto *timer = new QTimer(&root);
    auto *inner = new QObject(timer);
    auto *animation = new QPropertyAnimation(inner);
    // The root itself is included. It matches QObject once; the timer matches QObject and QTimer
    // and appears twice; inner appears once; the animation matches QObject and QAbstractAnimation
    // and appears twice. That makes six entries.
    const QList<QObject *> found = System::getAllChildrenInheritingType(
            {QStringLiteral("QObject"), QStringLiteral("QTimer"),
             QStringLiteral("QAbstractAnimation")},
            &root);
    // Pre-order, once per matching name.
    QCOMPARE(found, (QList<QObject *> {&root, timer, timer, inner, animation, animation}));
    // Base classes count: QPropertyAnimation derives from QVariantAnimation. A null object matches
    // nothing, not even QObject.
    QVERIFY(System::objectInheritsClassName("QVariantAnimation", animation));
    QVERIFY(!System::objectInheritsClassName("QTimer", animation));
    QVERIFY(!System::objectInheritsClassName("QObject", nullptr));
}

QTEST_MAIN(tst_SystemPause)
#include "tst_systempause.moc"
