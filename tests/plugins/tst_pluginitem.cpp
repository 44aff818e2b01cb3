// The plugin item base: the readiness step on an application engine, the live-run test and
// the native-view tracking.
#include "testpluginlayer.h"

#include <nativeviewtracker.h>
#include <pluginitem.h>

#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

// Counts how often the item was started and how often pluginLoaded was emitted, so the tests can
// tell the two apart. The tracker's callback goes through platformCall(), which is how position
// updates end up in the test layer's list.
class ProbeItem : public PluginItem
{
    Q_OBJECT
public:
    explicit ProbeItem(QQuickItem *parent = nullptr)
        : PluginItem(parent)
        , m_tracker(new NativeViewTracker(this, NativeViewTracker::PositionAndSize,
                                          [this] { platformCall("platform_updateViewPosition"); }))
    {
        initPlugin(QStringLiteral("Orvix.plugins.probe"), QStringLiteral("1.0"));
        connect(this, &PluginItem::pluginLoaded, this, [this] { ++loadedCount; });
    }

    int startCount = 0;
    int loadedCount = 0;
    NativeViewTracker *m_tracker;

protected:
    void itemInitialized() override { ++startCount; }
};

namespace {
// The aliases let the tests reach both objects through property() on the root. The Loader starts
// inactive, so its own ProbeItem does not exist until a test activates it.
const char MainDocument[] = "import QtQuick 2.0\nimport PluginProbe 1.0\n"
                            "Item { property alias probe: probe\n"
                            "       property alias loader: loader\n"
                            "       ProbeItem { id: probe }\n"
                            "       Loader { id: loader; active: false\n"
                            "                sourceComponent: ProbeItem { } } }\n";
const char DisabledWarning[]
        = "Warning: Plugin \"Orvix.plugins.probe\" disabled: Plugin not supported on this platform";

// Supported, but without its native frameworks.
class NoFrameworksLayer : public TestPluginLayer
{
public:
    // The platform check still passes, so the frameworks check alone decides the outcome.
    bool frameworksAvailable(const QString &) const override { return false; }
};

// Needs a document that has loaded: without a root object value(0) is null and the property() call
// would dereference it.
ProbeItem *probeOf(QQmlApplicationEngine &engine)
{
    return engine.rootObjects().value(0)->property("probe").value<ProbeItem *>();
}
} // namespace

class tst_PluginItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qmlRegisterType<ProbeItem>("PluginProbe", 1, 0, "ProbeItem"); }
    void disabledAfterRootObject();
    void loaderItemRunsAtCompletion();
    void testLayerStartsItemOnce();
    void missingFrameworks();
    void qmlLive();
    void viewTracking();
};

void tst_PluginItem::disabledAfterRootObject()
{
    // Made before the engine, so warnings written during loading are caught as well.
    WarningLog log;
    QQmlApplicationEngine engine;
    // Starts as true so that the check below also fails if the lambda never runs. The connection
    // is made before loading, and slots run in connection order, so the lambda sees the probe
    // ahead of anything that connects to objectCreated during the load.
    bool initializedBeforeStep = true;
    connect(&engine, &QQmlApplicationEngine::objectCreated, this, [&](QObject *root) {
        // The second document has no probe property; the size of 2 at that point keeps the lambda
        // from dereferencing a null pointer.
        if (root && engine.rootObjects().size() == 1)
            initializedBeforeStep = root->property("probe").value<ProbeItem *>()->isInitialized();
    });
    engine.loadData(MainDocument);
    ProbeItem *probe = probeOf(engine);
    QVERIFY(probe);
    QVERIFY(!initializedBeforeStep);
    QVERIFY(probe->isInitialized());
    QCOMPARE(log.messages(), QStringList {QLatin1String(DisabledWarning)});
    // pluginLoaded marks the end of the readiness step, not its success: a disabled item emits it
    // once as well, while itemInitialized() is not called.
    QCOMPARE(probe->loadedCount, 1);
    QCOMPARE(probe->startCount, 0);
    QCOMPARE(probe->property("platformSupported").toBool(), false);
    QCOMPARE(probe->property("platformLoaded").toBool(), false);
    QVERIFY(!probe->isReadyInternal());

    // A later root object (a full reload) does not run the step again.
    engine.loadData("import QtQuick 2.0\nItem {}");
    QCOMPARE(engine.rootObjects().size(), 2);
    QCOMPARE(probe->loadedCount, 1);
    QCOMPARE(log.count(QLatin1String(DisabledWarning)), 1);
}

void tst_PluginItem::loaderItemRunsAtCompletion()
{
    WarningLog log;
    QQmlApplicationEngine engine;
    engine.loadData(MainDocument);
    QObject *loader = engine.rootObjects().value(0)->property("loader").value<QObject *>();
    // Drops the warning of the document's first probe, so the count of 1 below belongs to the
    // loaded item.
    log.clear();
    // The Loader creates its item synchronously here. The root object already exists, so the new
    // item cannot wait for it and has to be initialized by the time the property is set.
    loader->setProperty("active", true);
    auto *loaded = loader->property("item").value<ProbeItem *>();
    QVERIFY(loaded);
    QVERIFY(loaded->isInitialized());
    QCOMPARE(loaded->loadedCount, 1);
    QCOMPARE(log.count(QLatin1String(DisabledWarning)), 1);
}

void tst_PluginItem::testLayerStartsItemOnce()
{
    // Declared before the engine and so destroyed after it: the layer stays installed while the
    // engine's items are torn down.
    TestPluginLayer layer;
    WarningLog log;
    QQmlApplicationEngine engine;
    engine.loadData(MainDocument);
    ProbeItem *probe = probeOf(engine);
    QCOMPARE(probe->startCount, 1);
    QCOMPARE(probe->loadedCount, 1);
    QVERIFY(probe->isReadyInternal());
    QCOMPARE(log.count(QLatin1String("disabled:")), 0);
    engine.loadData("import QtQuick 2.0\nItem {}");
    QCOMPARE(probe->startCount, 1);
}

void tst_PluginItem::missingFrameworks()
{
    NoFrameworksLayer layer;
    WarningLog log;
    QQmlApplicationEngine engine;
    engine.loadData(MainDocument);
    QCOMPARE(log.messages(),
             QStringList {QLatin1String("Warning: Plugin \"Orvix.plugins.probe\" disabled: "
                                        "Native frameworks not found")});
    QCOMPARE(probeOf(engine)->startCount, 0);
    QVERIFY(!probeOf(engine)->isReadyInternal());
}

void tst_PluginItem::qmlLive()
{
    QQmlApplicationEngine engine;
    engine.loadData(MainDocument);
    ProbeItem *probe = probeOf(engine);
    QVERIFY(!probe->isQmlLive());
    // The same item is asked before and after the property is set, which shows that the answer is
    // not fixed when the item loads.
    engine.rootContext()->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"),
                                             QStringLiteral(""));
    QVERIFY(probe->isQmlLive());
}

void tst_PluginItem::viewTracking()
{
    TestPluginLayer layer;
    QQuickWindow window;
    ProbeItem probe;
    probe.setSize(QSizeF(10, 10));
    probe.setParentItem(window.contentItem());
    // Emits the signal by hand, as the window is never shown and renders nothing. It returns the
    // running total of updates, not the number for this frame, so a repeated total means the frame
    // reported nothing: moving x to 1 raises it from 1 to 2, and the next frame leaves it at 2.
    auto frame = [&] {
        emit window.frameSwapped();
        return layer.count(&probe, "platform_updateViewPosition");
    };
    // The first frame counts as a change of the size.
    QCOMPARE(frame(), 1);
    QCOMPARE(frame(), 1);
    probe.setX(1);
    QCOMPARE(frame(), 2);
    QCOMPARE(frame(), 2);
    probe.setWidth(11);
    QCOMPARE(frame(), 3);
    QCOMPARE(probe.m_tracker->lastSize(), QSizeF(11, 10));

    // Without a window the item follows no frames.
    probe.setParentItem(nullptr);
    // A real move, so the total staying at 3 shows that frames are no longer followed, not that
    // there was nothing to report.
    probe.setX(5);
    QCOMPARE(frame(), 3);
}

QTEST_MAIN(tst_PluginItem)
#include "tst_pluginitem.moc"
