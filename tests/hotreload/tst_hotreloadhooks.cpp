#include <hotreloadharness.h>
#include <kept/madevalues.h>
#include <runtime/runtimeindex_p.h>

#include <QtCore/qpointer.h>
#include <QtCore/qsemaphore.h>
#include <QtCore/qthread.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlincubator.h>
#include <QtTest/qtest.h>

#include <private/qhooks_p.h>

#include <atomic>

// The process-wide watch of the live tools as a plugin, a worker thread or another tool sees
// it: a component subclass keeps its class, a worker engine's makings stay its own, and a tool
// that hooks the making of objects keeps its hook across saves.

// A component class of a plugin, with members of its own.
class TemplateComponent : public QQmlComponent
{
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind WRITE setKind)
public:
    using QQmlComponent::QQmlComponent;
    QString kind() const { return m_kind; }
    void setKind(const QString &kind) { m_kind = kind; }
    Q_INVOKABLE QString answer() const { return QStringLiteral("answer of ") + m_kind; }

private:
    QString m_kind;
};

namespace {
// Another tool of the process that follows the making and destruction of objects, installed
// as such tools install theirs: in front of what is there, which it calls on.
struct ToolHooks
{
    std::atomic<int> made {0};
    std::atomic<int> destroyed {0};
    quintptr previousAdd = 0;
    quintptr previousRemove = 0;
};

ToolHooks s_first; // installed before the live tools
ToolHooks s_duringSave; // installed while a save is applied

template<ToolHooks &tool>
void toolMade(QObject *object)
{
    ++tool.made;
    if (tool.previousAdd)
        reinterpret_cast<QHooks::AddQObjectCallback>(tool.previousAdd)(object);
}

template<ToolHooks &tool>
void toolDestroyed(QObject *object)
{
    ++tool.destroyed;
    if (tool.previousRemove)
        reinterpret_cast<QHooks::RemoveQObjectCallback>(tool.previousRemove)(object);
}

template<ToolHooks &tool>
void installTool()
{
    tool.previousAdd = qtHookData[QHooks::AddQObject];
    tool.previousRemove = qtHookData[QHooks::RemoveQObject];
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&toolMade<tool>);
    qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&toolDestroyed<tool>);
}
} // namespace

// An object of a saved file that installs the second tool as it is made, within the save.
class HookToolInstaller : public QObject
{
    Q_OBJECT
public:
    explicit HookToolInstaller(QObject *parent = nullptr)
        : QObject(parent)
    {
        static const bool installed = [] {
            installTool<s_duringSave>();
            return true;
        }();
        Q_UNUSED(installed)
    }
};

namespace {
// Declares no value of its own for level: what an object holds of it was given by its making.
const char templateSource[] = "import QtQuick 2.12\nItem { property int level }\n";

// What a TemplateComponent shows of itself, one way of asking at a time.
QString templateFacts(QQmlEngine *engine, const QString &way)
{
    auto *component = new TemplateComponent(engine, engine);
    component->setData(templateSource, QUrl(QStringLiteral("file:///template/Box.qml")));
    component->setKind(QStringLiteral("card"));
    QString facts;
    if (way == QLatin1String("class name")) {
        facts = QString::fromLatin1(component->metaObject()->className());
    } else if (way == QLatin1String("cast")) {
        QObject *object = component;
        facts = qobject_cast<TemplateComponent *>(object) ? QStringLiteral("cast")
                                                          : QStringLiteral("no cast");
    } else if (way == QLatin1String("property")) {
        facts = component->property("kind").toString();
    } else if (way == QLatin1String("method")) {
        facts = QString::number(component->metaObject()->indexOfMethod("answer()"));
    } else {
        QQmlContext context(engine->rootContext());
        context.setContextProperty(QStringLiteral("made"), component);
        QQmlExpression expression(&context, nullptr,
                                  way == QLatin1String("JavaScript members")
                                          ? QStringLiteral("made.kind + ', ' + made.answer()")
                                          : QStringLiteral("made.createObject(null, "
                                                           "{ level: 4 }).level"));
        facts = expression.evaluate().toString();
        if (expression.hasError())
            facts = expression.error().toString();
    }
    delete component;
    return facts;
}

const QStringList templateWays {
        QStringLiteral("class name"),         QStringLiteral("cast"),
        QStringLiteral("property"),           QStringLiteral("method"),
        QStringLiteral("JavaScript members"), QStringLiteral("JavaScript making")};

// A worker thread with an engine of its own that makes an object with given values, and keeps
// it until told to end.
class WorkerMaking : public QThread
{
public:
    explicit WorkerMaking(const QByteArray &make)
        : m_make(make)
    {
    }

    QPointer<QObject> made;
    QSemaphore madeReady;
    QSemaphore mayEnd;

protected:
    void run() override
    {
        QQmlEngine engine;
        // Incubates only when asked, as a window's controller does between frames: an
        // incubation is still under way when incubateObject returns.
        QQmlIncubationController controller;
        engine.setIncubationController(&controller);
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.12\nItem {\n    id: root\n    property var made\n"
                          "    Component { id: box; Item { property int level } }\n"
                          "    Component.onCompleted: { "
                                  + m_make + " }\n}\n",
                          QUrl(QStringLiteral("file:///worker/Scene.qml")));
        QScopedPointer<QObject> root(component.create());
        made = root ? root->property("made").value<QObject *>() : nullptr;
        madeReady.release();
        mayEnd.acquire();
    }

private:
    QByteArray m_make;
};
} // namespace

class tst_HotReloadHooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void componentSubclassKeepsItsClass_data();
    void componentSubclassKeepsItsClass();
    void workerMakingsStayTheWorkers_data();
    void workerMakingsStayTheWorkers();
    void otherToolsKeepTheirHooks_data();
    void otherToolsKeepTheirHooks();
    void saveWalksNoTreeOfWhatCodeMade();

private:
    QMap<QString, QString> m_plainQt; // what a TemplateComponent shows in plain Qt, by way
};

void tst_HotReloadHooks::initTestCase()
{
    qmlRegisterType<HookToolInstaller>("HookTest", 1, 0, "HookToolInstaller");
    installTool<s_first>();
    // Plain Qt, before the live tools watch the components of the process.
    QQmlEngine engine;
    for (const QString &way : templateWays)
        m_plainQt.insert(way, templateFacts(&engine, way));
    QCOMPARE(m_plainQt.value(QStringLiteral("class name")), QStringLiteral("TemplateComponent"));
    QCOMPARE(m_plainQt.value(QStringLiteral("JavaScript members")),
             QStringLiteral("card, answer of card"));
    MadeValues::watch();
}

void tst_HotReloadHooks::componentSubclassKeepsItsClass_data()
{
    QTest::addColumn<QString>("way");
    for (const QString &way : templateWays)
        QTest::newRow(qPrintable(way)) << way;
}

// A component made while the live tools watch shows its class as plain Qt does, to C++ and to
// JavaScript, and what it makes with values is still seen.
void tst_HotReloadHooks::componentSubclassKeepsItsClass()
{
    QFETCH(QString, way);

    QQmlEngine engine;
    QCOMPARE(templateFacts(&engine, way), m_plainQt.value(way));

    auto *component = new TemplateComponent(&engine, &engine);
    component->setData(templateSource, QUrl(QStringLiteral("file:///template/Box.qml")));
    QQmlContext context(engine.rootContext());
    context.setContextProperty(QStringLiteral("made"), component);
    QQmlExpression expression(&context, nullptr,
                              QStringLiteral("made.createObject(null, { level: 4 })"));
    QScopedPointer<QObject> made(expression.evaluate().value<QObject *>());
    QVERIFY(made);
    QVERIFY(MadeValues::given(made.data(), QStringLiteral("level")));
}

void tst_HotReloadHooks::workerMakingsStayTheWorkers_data()
{
    QTest::addColumn<QByteArray>("make");
    QTest::newRow("createObject") << QByteArray("made = box.createObject(root, { level: 5 })");
    QTest::newRow("incubateObject")
            << QByteArray("var incubator = box.incubateObject(root, { level: 5 }); "
                          "incubator.forceCompletion(); made = incubator.object");
}

// The live tools watch the GUI thread's engine: what a worker thread's engine makes with
// values is never taken for the project's.
void tst_HotReloadHooks::workerMakingsStayTheWorkers()
{
    QFETCH(QByteArray, make);

    WorkerMaking worker(make);
    worker.start();
    worker.madeReady.acquire();
    const QPointer<QObject> made = worker.made;
    const bool given = made && MadeValues::given(made.data(), QStringLiteral("level"));
    const int level = made ? made->property("level").toInt() : 0;
    worker.mayEnd.release();
    QVERIFY(worker.wait());
    QCOMPARE(level, 5);
    QVERIFY(!given);
}

void tst_HotReloadHooks::otherToolsKeepTheirHooks_data()
{
    QTest::addColumn<bool>("duringSave");
    QTest::newRow("installed before the live tools") << false;
    QTest::newRow("installed while a save is applied") << true;
}

// A tool that hooks the making of objects before the live tools, or while a save is applied,
// is called for what is made and destroyed after the save; the live tools still see what
// running code makes.
void tst_HotReloadHooks::otherToolsKeepTheirHooks()
{
    QFETCH(bool, duringSave);

    const QByteArray main = "import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow {\n"
                            "    id: root\n    width: 100; height: 100\n"
                            "    Item { objectName: \"first\" }\n}\n";
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", main}}));
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml",
              QByteArray(main)
                      .replace("import QtQuick 2.12\n",
                               "import QtQuick 2.12\nimport HookTest 1.0\n")
                      .replace("    Item { objectName: \"first\" }\n",
                               "    Item { objectName: \"first\" }\n"
                               "    HookToolInstaller { objectName: \"tool\" }\n")}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY(s_duringSave.made > 0);

    ToolHooks &tool = duringSave ? s_duringSave : s_first;
    const int madeBefore = tool.made;
    const int destroyedBefore = tool.destroyed;
    delete new QObject;
    QCOMPARE(tool.made - madeBefore, 1);
    QCOMPARE(tool.destroyed - destroyedBefore, 1);

    // Still watched: a making with values in the running project is noted.
    QQmlEngine *engine = qmlEngine(harness.liveRoot());
    QVERIFY(engine);
    QQmlComponent component(engine);
    component.setData(templateSource, QUrl(QStringLiteral("file:///template/Box.qml")));
    QQmlContext context(engine->rootContext());
    context.setContextProperty(QStringLiteral("box"), &component);
    QQmlExpression expression(&context, nullptr,
                              QStringLiteral("box.createObject(null, { level: 4 })"));
    QScopedPointer<QObject> made(expression.evaluate().value<QObject *>());
    QVERIFY(made);
    QVERIFY(MadeValues::given(made.data(), QStringLiteral("level")));
}

QTEST_MAIN(tst_HotReloadHooks)
// The live engine indexes what a project makes as it is made: a save in a project whose code
// made many objects at start finds what it changes without walking them, and shows what a fresh
// start shows.
void tst_HotReloadHooks::saveWalksNoTreeOfWhatCodeMade()
{
    const QByteArray main = "import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow {\n"
                            "    width: 100; height: 100\n"
                            "    Item { id: holder }\n"
                            "    Rectangle { objectName: \"edited\"; width: 10; height: 2 }\n"
                            "    Component { id: box; Rectangle { property int serial } }\n"
                            "    Component.onCompleted: {\n"
                            "        for (var i = 0; i < 2000; ++i)\n"
                            "            box.createObject(holder, { x: i % 100, serial: i })\n"
                            "    }\n}\n";
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", main}}));
    const int walks = RuntimeIndex::treeWalks();
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", QByteArray(main).replace("width: 10;", "width: 20;")}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(RuntimeIndex::treeWalks(), walks);
    QCOMPARE(HotReloadHarness::findNamed(harness.liveRoot(), "edited")->property("width").toInt(),
             20);
    QVERIFY2(result.live == result.fresh, HotReloadHarness::difference(result.live, result.fresh));
}

#include "tst_hotreloadhooks.moc"
