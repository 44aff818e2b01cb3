#include "askedobject.h"
#include "engine/qmlengineaccess.h"
#include "engine/typecompilationunitutil.h"
#include "qmlfiletestcase.h"
#include "runtime/loaderutil.h"
#include "runtime/runtimeindex_p.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtTest/QtTest>

#include <private/qobject_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qv4executablecompilationunit_p.h>

#include <memory>

namespace {

QStringList objectNames(const QList<QObject *> &objects)
{
    QStringList names;
    for (QObject *object : objects) {
        if (!object->objectName().isEmpty())
            names << object->objectName();
    }
    return names;
}


QStringList sortedNames(const QSet<QObject *> &objects)
{
    QStringList names;
    for (QObject *object : objects)
        names << object->objectName();
    names.sort();
    return names;
}

// A model keyed as the SDK's keyed models are: records, a key field, fields, a signal for a
// written source.
class KeyedRecords : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant source MEMBER m_source NOTIFY sourceChanged)
    Q_PROPERTY(QString keyField MEMBER m_keyField)
    Q_PROPERTY(QStringList fields MEMBER m_fields)

public:
    int rowCount(const QModelIndex &) const override { return 0; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }

signals:
    void sourceChanged();

private:
    QVariant m_source;
    QString m_keyField;
    QStringList m_fields;
};

} // namespace

Q_DECLARE_METATYPE(RuntimeLookUp::Kind)

namespace {
// The project a kept index follows: its code makes many objects at start, as a game makes its
// entities, and the app makes and destroys more between two saves.
const QByteArray keptProject
        = "import QtQuick 2.15\n"
          "Item {\n"
          "    id: root\n"
          "    property var loose: []\n"
          "    property var kept: Qt.createComponent(\"Part.qml\")\n"
          "    property var later: null\n"
          "    function makeComponent() { later = Qt.createComponent(\"Part.qml\") }\n"
          "    function dropComponent() { later.destroy(); later = null }\n"
          "    Item { id: holder }\n"
          "    Item { id: place; objectName: \"place\" }\n"
          "    Component { id: box; Item { property int serial } }\n"
          "    Component { id: inline; Item { id: made; objectName: \"made\" } }\n"
          "    Component { id: other; QtObject { id: next; objectName: \"next\" } }\n"
          "    Loader { id: loader; active: false\n"
          "        sourceComponent: Item { id: loaded; objectName: \"loaded\" } }\n"
          "    ListView { id: list; width: 10; height: 100; model: 0\n"
          "        delegate: Item { id: row; objectName: \"row\"; height: 10 } }\n"
          "    function makeAndReparent() { root.loose.push(inline.createObject(null)) }\n"
          "    function reparent() { root.loose.pop().parent = place }\n"
          "    function activateLoader() { loader.active = true }\n"
          "    function showRows() { list.model = 3 }\n"
          "    function makeLoose() { root.loose.push(inline.createObject(null)) }\n"
          "    function makeHeld() { inline.createObject(holder) }\n"
          "    function destroyAndMake() {\n"
          "        var made = inline.createObject(holder); made.destroy()\n"
          "    }\n"
          "    function makeNext() { other.createObject(holder) }\n"
          "    function dropMade() {\n"
          "        for (var i = 0; i < holder.children.length; ++i)\n"
          "            if (holder.children[i].objectName === \"made\")"
          " holder.children[i].destroy()\n"
          "        while (root.loose.length) root.loose.pop().destroy()\n"
          "    }\n"
          "    Component.onCompleted: {\n"
          "        for (var i = 0; i < 2000; ++i) box.createObject(holder, { serial: i })\n"
          "    }\n"
          "}\n";

// A loaded project with the index kept for it from its creation on.
struct KeptProject
{
    QObject *root = nullptr;
    std::unique_ptr<RuntimeLookUp::LoadedTree> tree;
    QString directory;
    RuntimeIndex *index() const { return RuntimeIndex::kept(root, directory); }
};
} // namespace

class tst_RuntimeLookUp : public QmlFileTestCase
{
    Q_OBJECT

private slots:
    void walkVisitsEachObjectOnce();
    void walkReachesViewDelegatesAndWindows();
    void walkSkipsVisited();
    void walkReachesWhatAChartDraws();
    void compiledObjectTree();
    void typeCompilationUnit();
    void idsForObject();
    void findChildrenWithName();
    void lookupLeavesNothingBehind();
    void sharedWalkFollowsTheTree();
    void sharedWalkNamesEveryId();
    void sharedWalkLooksAtMadeObjectsOnce();
    void sharedWalkMakesNoContextHandles();
    void sharedWalkWalkedAgainByItsVisitor();
    void sharedWalkListsMadeLoadersAndViews();
    void sharedWalkFindsManyEachOnce();
    void sharedWalkListsEachKind_data();
    void sharedWalkListsEachKind();
    void keptIndexFindsWhatTheAppMade_data();
    void keptIndexFindsWhatTheAppMade();
    void keptIndexFollowsChangedIdentities();
    void keptIndexSizeFollowsObjectsAlive();
    void keptIndexListsMadeComponents();
    void keptIndexTakesNoListingOfAGoneObject();
    void keptIndexFindsWhatWaitedLong();
    void loadersDependentOn();
    void resetInactiveLoader();
    void resetActiveLoaderWhenInactive();
    void resetLoaderWithoutBinding();

private:
    bool loadKept(KeptProject *project);
    static void runSteps(QObject *root, const QStringList &steps);
};

void tst_RuntimeLookUp::walkVisitsEachObjectOnce()
{
    QObject *root = loadText("import QtQuick 2.15\n"
                             "Item {\n"
                             "    objectName: \"root\"\n"
                             "    Item { objectName: \"a\"; Item { objectName: \"a1\" } }\n"
                             "    Timer { objectName: \"timer\" }\n"
                             "    Item { objectName: \"b\" }\n"
                             "}\n");
    QVERIFY(root);
    // An item whose QObject parent is not its parent item.
    auto *moved = new QQuickItem;
    moved->setObjectName("moved");
    moved->setParentItem(qobject_cast<QQuickItem *>(root->findChild<QObject *>("b")));
    moved->setParent(root->findChild<QObject *>("a1"));

    QList<QObject *> order;
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) { order.append(object); });

    const QSet<QObject *> unique(order.cbegin(), order.cend());
    QCOMPARE(unique.size(), order.size());
    QCOMPARE(order.first(), root);
    QCOMPARE(objectNames(order), QStringList({"root", "a", "a1", "moved", "b", "timer"}));

    int calls = 0;
    RuntimeLookUp::iterateObjectTree(nullptr, [&](QObject *) { ++calls; });
    QCOMPARE(calls, 0);
}

void tst_RuntimeLookUp::walkReachesViewDelegatesAndWindows()
{
    QObject *root = loadText("import QtQuick 2.15\n"
                             "import QtQuick.Window 2.15\n"
                             "Item {\n"
                             "    ListView {\n"
                             "        objectName: \"view\"\n"
                             "        width: 100; height: 100\n"
                             "        model: 3\n"
                             "        delegate: Item { objectName: \"delegate\" + index; "
                             "height: 10; width: 10 }\n"
                             "    }\n"
                             "    Window { Item { objectName: \"inWindow\" } }\n"
                             "}\n");
    QVERIFY(root);
    auto *view = root->findChild<QQuickItem *>("view");
    QVERIFY(view);
    QMetaObject::invokeMethod(view, "forceLayout");

    QStringList names;
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
        if (!object->objectName().isEmpty())
            names << object->objectName();
    });
    QVERIFY2(names.contains("delegate0"), qPrintable(names.join(',')));
    QVERIFY(names.contains("delegate2"));
    QVERIFY(names.contains("inWindow"));
    QCOMPARE(names.count("delegate1"), 1);
}

// A chart view's series and their slices belong to a chart that is no QObject descendant of
// any item: the walk and a shared walk's lookups reach them through the view's graphics scene.
void tst_RuntimeLookUp::walkReachesWhatAChartDraws()
{
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "import QtCharts 2.2\n"
                         "Item {\n"
                         "    ChartView { width: 100; height: 100\n"
                         "        PieSeries { objectName: \"series\"\n"
                         "            PieSlice { objectName: \"slice\"; value: 1\n"
                         "                property string __zento_live_id_element: \"el-1\" } }\n"
                         "    }\n"
                         "}\n");
    QVERIFY(root);
    QStringList names;
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
        if (!object->objectName().isEmpty())
            names << object->objectName();
    });
    QCOMPARE(names.count("series"), 1);
    QCOMPARE(names.count("slice"), 1);

    const QString projectDir = path("project") + QLatin1Char('/');
    const RuntimeLookUp::SharedWalk walk(root, projectDir);
    QCOMPARE(sortedNames(RuntimeLookUp::findChildrenWithName(root, {"el-1"}, projectDir)),
             QStringList {"slice"});
}

void tst_RuntimeLookUp::walkSkipsVisited()
{
    QObject *root
            = loadText("import QtQuick 2.15\n"
                       "Item {\n"
                       "    objectName: \"root\"\n"
                       "    Item { objectName: \"skipped\"; Item { objectName: \"below\" } }\n"
                       "    Item { objectName: \"other\" }\n"
                       "}\n");
    QVERIFY(root);
    QList<QObject *> visited = {root->findChild<QObject *>("skipped")};
    QStringList names;
    RuntimeLookUp::iterateObjectTree(
            root, [&](QObject *object) { names << object->objectName(); }, visited);
    QCOMPARE(names, QStringList({"root", "other"}));
    QCOMPARE(visited.size(), 3);
}

void tst_RuntimeLookUp::compiledObjectTree()
{
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 2.15\n"
                      "Item {\n"
                      "    Item { }\n"
                      "    Rectangle { border.width: 1; Keys.enabled: true; Text { } }\n"
                      "    states: [ State { name: \"s\" } ]\n"
                      "    property Item held: Item { }\n"
                      "}\n",
                      QUrl::fromLocalFile(path("Tree.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    QV4::ExecutableCompilationUnit *unit
            = QQmlComponentPrivate::get(&component)->compilationUnit.data();
    QVERIFY(unit);

    QStringList types;
    RuntimeLookUp::iterateCompiledObjectTree(
            unit, unit->objectAt(0),
            [&](QV4::ExecutableCompilationUnit *u, const QV4::CompiledData::Object *object) {
                QCOMPARE(u, unit);
                types << u->stringAt(int(object->inheritedTypeNameIndex));
            },
            0);
    // Group and attached property objects are not walked.
    types.sort();
    QCOMPARE(types, QStringList({"Item", "Item", "Item", "Rectangle", "State", "Text"}));

    int calls = 0;
    auto count
            = [&](QV4::ExecutableCompilationUnit *, const QV4::CompiledData::Object *) { ++calls; };
    RuntimeLookUp::iterateCompiledObjectTree(nullptr, unit->objectAt(0), count, 0);
    RuntimeLookUp::iterateCompiledObjectTree(unit, nullptr, count, 0);
    QCOMPARE(calls, 0);
}

void tst_RuntimeLookUp::typeCompilationUnit()
{
    QVERIFY(writeFile(path("Part.qml"), "import QtQuick 2.15\nItem { }\n"));
    QVERIFY(writeFile(path("Main.qml"), "import QtQuick 2.15\nItem { Part { } Rectangle { } }\n"));
    QQmlComponent component(m_engine.get(), QUrl::fromLocalFile(path("Main.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    QV4::ExecutableCompilationUnit *unit
            = QQmlComponentPrivate::get(&component)->compilationUnit.data();

    QMap<QString, QUrl> unitUrls;
    for (auto it = unit->resolvedTypes.cbegin(); it != unit->resolvedTypes.cend(); ++it) {
        const QQmlRefPointer<QV4::ExecutableCompilationUnit> typeUnit
                = TypeCompilationUnitUtil::from(it.value());
        unitUrls.insert(unit->stringAt(it.key()), typeUnit ? typeUnit->url() : QUrl());
    }
    QCOMPARE(unitUrls.value("Part"), QUrl::fromLocalFile(path("Part.qml")));
    QVERIFY(unitUrls.contains("Rectangle"));
    QVERIFY(unitUrls.value("Rectangle").isEmpty());
}

void tst_RuntimeLookUp::idsForObject()
{
    QObject *root = load("Settings.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    id: settingsRoot\n"
                         "    property string __zento_live_id_component: \"c-1\"\n"
                         "    property string __zento_live_id_element: \"e-1\"\n"
                         "    Item { id: okButton; objectName: \"ok\" }\n"
                         "    Item { objectName: \"anonymous\" }\n"
                         "}\n");
    QVERIFY(root);
    QObject *ok = root->findChild<QObject *>("ok");
    QObject *anonymous = root->findChild<QObject *>("anonymous");

    QCOMPARE(RuntimeLookUp::idsForObject(root),
             QSet<QString>({"c-1", "e-1", "Settings.qmlsettingsRoot"}));
    QCOMPARE(RuntimeLookUp::idsForObject(ok), QSet<QString>({"Settings.qmlokButton"}));
    QVERIFY(RuntimeLookUp::idsForObject(anonymous).isEmpty());

    // Dynamic properties count too; an object without context uses its parent's.
    anonymous->setProperty("__zento_live_id_element", QStringLiteral("e-7"));
    QCOMPARE(RuntimeLookUp::idsForObject(anonymous), QSet<QString>({"e-7"}));
    auto *plain = new QObject(ok);
    QVERIFY(!qmlContext(plain));
    QVERIFY(RuntimeLookUp::idsForObject(plain).isEmpty());
    QVERIFY(RuntimeLookUp::idsForObject(nullptr).isEmpty());
}

void tst_RuntimeLookUp::findChildrenWithName()
{
    const QByteArray store = "pragma Singleton\n"
                             "import QtQml 2.15\n"
                             "QtObject {\n"
                             "    property QtObject inner: QtObject {\n"
                             "        objectName: \"%1\"\n"
                             "        property string __zento_live_id_element: \"%1\"\n"
                             "    }\n"
                             "}\n";
    QVERIFY(writeFile(path("project/qmldir"), "singleton Store 1.0 Store.qml\n"));
    QVERIFY(writeFile(path("project/Store.qml"), QByteArray(store).replace("%1", "storeInner")));
    QVERIFY(writeFile(path("sdk/qmldir"), "singleton SdkStore 1.0 SdkStore.qml\n"));
    QVERIFY(writeFile(path("sdk/SdkStore.qml"), QByteArray(store).replace("%1", "sdkInner")));
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "import \"../sdk\"\n"
                         "Item {\n"
                         "    objectName: \"root\"\n"
                         "    property string a: Store.inner.objectName\n"
                         "    property string b: SdkStore.inner.objectName\n"
                         "    Item { id: first; objectName: \"first\"\n"
                         "        property string __zento_live_id_element: \"el-1\" }\n"
                         "    Item { id: second; objectName: \"second\" }\n"
                         "}\n");
    QVERIFY(root);
    QCOMPARE(root->property("b").toString(), QStringLiteral("sdkInner"));
    const QString projectDir = path("project") + QLatin1Char('/');

    QCOMPARE(sortedNames(RuntimeLookUp::findChildrenWithName(
                     root, {"el-1", "Main.qmlsecond", "Main.qmlmissing"}, projectDir)),
             QStringList({"first", "second"}));
    QCOMPARE(sortedNames(RuntimeLookUp::findChildrenWithName(root, {"Main.qmlfirst", "el-1"},
                                                             projectDir)),
             QStringList({"first"}));
    // Objects of project singletons are found, those of singletons outside the project not.
    QCOMPARE(sortedNames(RuntimeLookUp::findChildrenWithName(root, {"storeInner", "sdkInner"},
                                                             projectDir)),
             QStringList({"storeInner"}));
    QVERIFY(RuntimeLookUp::findChildrenWithName(root, {}, projectDir).isEmpty());
    QVERIFY(RuntimeLookUp::findChildrenWithName(nullptr, {"el-1"}, projectDir).isEmpty());
}

// A delegate model's parts make a model for each part named, whatever asks: a lookup through a
// tree that holds them (a tumbler's model, a view's) reads no auto id of them and so makes none.
void tst_RuntimeLookUp::lookupLeavesNothingBehind()
{
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "import QtQml.Models 2.15\n"
                         "Item {\n"
                         "    DelegateModel { id: shared; objectName: \"shared\"; model: 3\n"
                         "        delegate: Item { objectName: \"row\" } }\n"
                         "    ListView { width: 10; height: 100; model: shared }\n"
                         "}\n");
    QVERIFY(root);
    QObject *model = root->findChild<QObject *>(QStringLiteral("shared"));
    QVERIFY(model);
    QObject *parts = model->property("parts").value<QObject *>();
    QVERIFY(parts);
    const QObjectList before = parts->children();
    const QString projectDir = path("project") + QLatin1Char('/');
    QVERIFY(RuntimeLookUp::findChildrenWithName(root, {"Main.qmlnothing"}, projectDir).isEmpty());
    QCOMPARE(parts->children(), before);
    QSet<QObject *> visited;
    RuntimeLookUp::iterateObjectTree(
            root, [](QObject *object) { RuntimeLookUp::idsForObject(object); }, visited);
    QCOMPARE(parts->children(), before);
}

// Lookups that share one walk see what a reload does to the tree meanwhile: objects made by
// the reload or as its side effects, objects deleted, ids given and taken.
// The order in which a walk of root's tree visits its objects: the shared walk's when one is
// under way, or, with own, that of a walk of its own.
static QList<QObject *> walkOrderOf(QObject *root, bool own)
{
    QList<QObject *> order;
    QSet<QObject *> visited;
    if (own)
        RuntimeLookUp::iterateObjectTree(
                root, [&](QObject *o) { order << o; }, visited);
    else
        RuntimeLookUp::iterateObjectTree(root, [&](QObject *o) { order << o; });
    return order;
}

void tst_RuntimeLookUp::sharedWalkFollowsTheTree()
{
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    Item { id: first; objectName: \"first\"\n"
                         "        property string __zento_live_id_element: \"el-1\" }\n"
                         "    Item { id: second; objectName: \"second\" }\n"
                         "    Repeater { objectName: \"repeater\"; model: 1\n"
                         "        Item { objectName: \"delegate\"\n"
                         "            property string __zento_live_id_element: \"del\" } }\n"
                         "}\n");
    QVERIFY(root);
    const QString projectDir = path("project") + QLatin1Char('/');
    // Checked against a walk of its own each time.
    auto find = [&](const QString &name) {
        QSet<QObject *> walked;
        QSet<QObject *> visited;
        RuntimeLookUp::iterateObjectTree(
                root,
                [&](QObject *object) {
                    if (RuntimeLookUp::idsForObject(object).contains(name))
                        walked.insert(object);
                },
                visited);
        const QSet<QObject *> found = RuntimeLookUp::findChildrenWithName(root, {name}, projectDir);
        if (found != walked)
            qWarning() << "shared walk:" << sortedNames(found)
                       << "own walk:" << sortedNames(walked);
        // Asked object by object, as a move asks of its parent, the walk lists the same ones.
        for (QObject *object : qAsConst(walked)) {
            if (!RuntimeLookUp::isListedInSharedWalk(root, object, {name}, projectDir)) {
                qWarning() << "not listed:" << object;
                return QSet<QObject *>();
            }
        }
        if (RuntimeLookUp::isListedInSharedWalk(root, root, {name}, projectDir))
            return QSet<QObject *>();
        // Listed for a change to go over, in the set's order.
        if (RuntimeLookUp::childrenWithName(root, {name}, projectDir)
            != RuntimeLookUp::FoundObjects(found.cbegin(), found.cend())) {
            qWarning() << "in order:"
                       << RuntimeLookUp::childrenWithName(root, {name}, projectDir).size();
            return QSet<QObject *>();
        }
        return found == walked ? found : QSet<QObject *>();
    };

    const auto walkOrder = [root](bool own) { return walkOrderOf(root, own); };

    RuntimeLookUp::SharedWalk walk(root, projectDir);
    QCOMPARE(walkOrder(false), walkOrder(true));
    QCOMPARE(sortedNames(find("el-1")), QStringList {"first"});
    QCOMPARE(find("del").size(), 1);

    // Delegates that a changed model makes.
    root->findChild<QObject *>("repeater")->setProperty("model", 3);
    QCOMPARE(find("del").size(), 3); // the old one is out of the tree, deleted later
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(find("del").size(), 3);

    // An object made and placed, as an added object is.
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 2.15\nItem { objectName: \"added\"\n"
                      "    property string __zento_live_id_element: \"new-1\" }\n",
                      QUrl::fromLocalFile(path("project/Main.qml")));
    auto *added = qobject_cast<QQuickItem *>(component.create(qmlContext(root)));
    QVERIFY(added);
    added->setParent(root);
    added->setParentItem(qobject_cast<QQuickItem *>(root));
    QCOMPARE(sortedNames(find("new-1")), QStringList {"added"});
    // Made but not placed in the tree: not found until it is placed.
    QScopedPointer<QObject> loose(component.create(qmlContext(root)));
    QCOMPARE(find("new-1").size(), 1);
    loose->setParent(root);
    QCOMPARE(find("new-1").size(), 2);
    delete loose.take();

    // Deleted; an object made next may take its place in memory.
    QObject *first = root->findChild<QObject *>("first");
    delete first;
    QVERIFY(find("el-1").isEmpty());
    QCOMPARE(walkOrder(false), walkOrder(true));
    const auto lookUp = [&](const QString &name) {
        return RuntimeLookUp::findChildrenWithName(root, {name}, projectDir);
    };
    QScopedPointer<QObject> next(component.create(qmlContext(root)));
    next->setParent(root);
    QVERIFY(lookUp("el-1").isEmpty());
    QCOMPARE(lookUp("new-1").size(), 2);
    delete next.take();

    // An auto id written during the reload, as a property change does and reports.
    added->setProperty("__zento_live_id_element", QStringLiteral("new-2"));
    RuntimeLookUp::identitiesChanged(added);
    QVERIFY(lookUp("new-1").isEmpty());
    QCOMPARE(lookUp("new-2"), QSet<QObject *> {added});

    // An id taken from one object and given to another.
    QCOMPARE(sortedNames(find("Main.qmlsecond")), QStringList {"second"});
    QObject *second = root->findChild<QObject *>("second");
    Utils::addObjectToContext(nullptr, "second", qmlContext(second), {});
    QVERIFY(find("Main.qmlsecond").isEmpty());
    Utils::addObjectToContext(added, "second", qmlContext(second), {});
    QCOMPARE(sortedNames(find("Main.qmlsecond")), QStringList {"added"});
}

// The shared walk reads each context's ids once: every object is found by each of its own
// identities as a lookup without the walk reads them, and by no other.
void tst_RuntimeLookUp::sharedWalkNamesEveryId()
{
    QVERIFY(writeFile(path("project/Widget.qml"),
                      "import QtQuick 2.15\n"
                      "Item { id: widgetRoot; Item { id: inner; objectName: \"inner\" } }\n"));
    QByteArray text = "import QtQuick 2.15\n"
                      "Item {\n"
                      "    id: root\n"
                      "    Widget { id: widget; objectName: \"widget\" }\n"
                      "    Item { objectName: \"named\" }\n"
                      "    Item { objectName: \"held\" }\n";
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("    Item { id: i%1; objectName: \"i%1\" }\n").arg(i).toUtf8();
    QObject *root = load("project/Main.qml", text + "}\n");
    QVERIFY(root);
    // An object without an id that a property of the engine's own context names.
    m_engine->rootContext()->setContextProperty("namedFromOutside",
                                                root->findChild<QObject *>("named"));
    // Other values of the engine's own context: text, an item held by its own class, and an
    // object that a later property holds again (named by the first).
    m_engine->rootContext()->setContextProperty("someText", QStringLiteral("i7"));
    m_engine->rootContext()->setContextProperty(
            "anItem", QVariant::fromValue(root->findChild<QQuickItem *>("held")));
    m_engine->rootContext()->setContextProperty("namedAgain", root->findChild<QObject *>("named"));
    const QString projectDir = path("project") + QLatin1Char('/');

    QHash<QString, QSet<QObject *>> expected;
    QSet<QObject *> visited;
    RuntimeLookUp::iterateObjectTree(
            root,
            [&](QObject *object) {
                for (const QString &id : RuntimeLookUp::idsForObject(object))
                    expected[id].insert(object);
            },
            visited);
    for (const char *key : {"Main.qmli0", "Main.qmli199", "Main.qmlwidget", "Widget.qmlinner",
                            "Main.qmlnamedFromOutside", "Main.qmlanItem"})
        QVERIFY2(expected.contains(QLatin1String(key)), key);
    QVERIFY(!expected.contains(QStringLiteral("Main.qmlnamedAgain")));

    RuntimeLookUp::SharedWalk walk(root, projectDir);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(RuntimeLookUp::findChildrenWithName(root, {it.key()}, projectDir), it.value());
}

// Objects made during a reload that hang in no tree yet (a holder made without a parent, with
// many objects below it) are looked at once: the lookups after that ask only whether their
// holder was placed, not each of them where it hangs. Once it is, they are found.
void tst_RuntimeLookUp::sharedWalkLooksAtMadeObjectsOnce()
{
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "Item { Item { objectName: \"place\" } }\n");
    QVERIFY(root);
    const QString projectDir = path("project") + QLatin1Char('/');
    const auto lookUp = [&](const QString &name) {
        return RuntimeLookUp::findChildrenWithName(root, {name}, projectDir);
    };
    const auto walkOrder = [root](bool own) { return walkOrderOf(root, own); };

    RuntimeLookUp::SharedWalk walk(root, projectDir);
    const int made = 300;
    auto *holder = new AskedObject;
    QList<QObject *> below;
    for (int i = 0; i < made; ++i) {
        auto *object = new AskedObject(i % 2 ? below.last() : holder);
        object->setProperty("__zento_live_id_element", QStringLiteral("made-%1").arg(i));
        below << object;
    }
    QVERIFY(lookUp("made-1").isEmpty());

    AskedObject::asked = 0;
    for (int i = 0; i < 20; ++i) {
        QVERIFY(lookUp("made-7").isEmpty());
        QCOMPARE(walkOrder(false), walkOrder(true));
    }
    // Fewer looks than objects over all twenty lookups and walks: none walks up from each.
    QVERIFY2(AskedObject::asked < made, qPrintable(QString::number(AskedObject::asked)));

    // Placed in the tree: found by every lookup and walk.
    holder->setParent(root->findChild<QObject *>("place"));
    QCOMPARE(lookUp("made-7"), QSet<QObject *>({below.at(7)}));
    QCOMPARE(lookUp("made-300").size(), 0);
    QCOMPARE(walkOrder(false), walkOrder(true));
    QVERIFY(walkOrder(false).contains(below.last()));

    // A holder deleted while an object made below it went elsewhere: that object is looked at
    // again, and found once it is placed.
    auto *other = new AskedObject;
    auto *moved = new AskedObject(other);
    moved->setProperty("__zento_live_id_element", QStringLiteral("moved"));
    QVERIFY(lookUp("moved").isEmpty());
    auto *stand = new QQuickItem;
    moved->setParent(stand);
    delete other;
    QVERIFY(lookUp("moved").isEmpty());
    stand->setParentItem(qobject_cast<QQuickItem *>(root));
    QCOMPARE(lookUp("moved"), QSet<QObject *>({moved}));
    QCOMPARE(walkOrder(false), walkOrder(true));
    delete stand;
    QVERIFY(lookUp("moved").isEmpty());
}

// The engine makes the public handle of a context only when one is asked for, and keeps it as
// long as the context lives: naming every object of a tree for a walk makes none, whatever the
// tree holds; only the objects that a lookup finds are asked for their names again.
void tst_RuntimeLookUp::sharedWalkMakesNoContextHandles()
{
    QVERIFY(writeFile(path("project/Box.qml"),
                      "import QtQuick 2.15\n"
                      "Item { id: box; property int serial; Item { id: inner } }\n"));
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    id: root\n"
                         "    Item { id: holder }\n"
                         "    Component { id: made; Box {} }\n"
                         "    Component.onCompleted: {\n"
                         "        for (var i = 0; i < 20; ++i)\n"
                         "            made.createObject(holder, { serial: i })\n"
                         "    }\n"
                         "}\n");
    QVERIFY(root);
    QObject *holder = nullptr;
    for (QObject *child : root->children()) {
        if (child->children().size() == 20)
            holder = child;
    }
    QVERIFY(holder);
    const auto handles = [holder] {
        int count = 0;
        QObjectList made = holder->children();
        for (QObject *box : holder->children())
            made += box->children();
        for (QObject *object : qAsConst(made)) {
            const QQmlData *data = QQmlData::get(object);
            for (QQmlContextData *context = data ? data->outerContext : nullptr; context;
                 context = context->parent) {
                if (context->publicContext && context->parent && context->parent->parent)
                    ++count;
            }
        }
        return count;
    };
    QCOMPARE(handles(), 0);
    const QString projectDir = path("project") + QLatin1Char('/');
    RuntimeLookUp::SharedWalk walk(root, projectDir);
    QCOMPARE(RuntimeLookUp::findChildrenWithName(root, {"Main.qmlholder"}, projectDir),
             QSet<QObject *>({holder}));
    QVERIFY(RuntimeLookUp::findChildrenWithName(root, {"Box.qmlnone"}, projectDir).isEmpty());
    QCOMPARE(handles(), 0);
    // The boxes are named as their contexts name them.
    QCOMPARE(RuntimeLookUp::findChildrenWithName(root, {"Box.qmlinner"}, projectDir).size(), 20);
}

// A visitor that destroys an object of the tree and walks the tree again (a change's step that
// looks its objects up) makes that walk take its order anew: the walk under way goes on over
// the objects it set out to visit that are still alive, each once, and over nothing else.
void tst_RuntimeLookUp::sharedWalkWalkedAgainByItsVisitor()
{
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "Item { Repeater { model: 40; Item { } } }\n");
    QVERIFY(root);
    QPointer<QQuickItem> victim = new QQuickItem(qobject_cast<QQuickItem *>(root));
    const QString projectDir = path("project") + QLatin1Char('/');
    RuntimeLookUp::SharedWalk walk(root, projectDir);
    QList<QObject *> expected;
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
        if (object != victim)
            expected << object;
    });
    QCOMPARE(expected.size(), 43);

    QList<QObject *> visited;
    int walkedAgain = 0;
    std::vector<QVector<QObject *>> taken;
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
        visited << object;
        if (!victim)
            return;
        delete victim.data();
        RuntimeLookUp::iterateObjectTree(root, [&](QObject *) { ++walkedAgain; });
        // Memory given back during the walk is taken again at once, here filled with the root.
        for (int size = 1; size <= 2048; ++size)
            taken.emplace_back(size, root);
    });
    QCOMPARE(walkedAgain, 43);
    QCOMPARE(visited, expected);
}

// Objects made during a reload are indexed once, as they are placed: the walks over the Loaders
// and views that follow take the new ones from their lists without walking the tree again, and
// leave out those destroyed and those that a destroyed item left hanging nowhere.
void tst_RuntimeLookUp::sharedWalkListsMadeLoadersAndViews()
{
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    Loader { objectName: \"loader\" }\n"
                         "    ListView { objectName: \"list\"; model: 3; delegate: Item { } }\n"
                         "    Item { objectName: \"box\"; Item { objectName: \"inner\" } }\n"
                         "}\n");
    QVERIFY(root);
    auto *box = root->findChild<QQuickItem *>("box");
    QPointer<QQuickItem> inner = root->findChild<QQuickItem *>("inner");
    QVERIFY(box && inner);
    const QString projectDir = path("project") + QLatin1Char('/');
    const auto listed = [root](bool loaders) {
        QSet<QObject *> found;
        const auto take = [&found](QObject *object) { found.insert(object); };
        loaders ? RuntimeLookUp::iterateLoaders(root, take)
                : RuntimeLookUp::iterateViews(root, take);
        return found;
    };
    // Those that a walk of the tree of its own finds.
    const auto walked = [root](bool loaders) {
        QSet<QObject *> found;
        QSet<QObject *> visited;
        RuntimeLookUp::iterateObjectTree(
                root,
                [&found, loaders](QObject *object) {
                    if (loaders ? RuntimeLookUp::inheritsNative(object, "QQuickLoader")
                                : RuntimeLookUp::isView(object))
                        found.insert(object);
                },
                visited);
        return found;
    };
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 2.15\n"
                      "Item { Loader { } Repeater { model: 2; Item { } } Item { } }\n",
                      QUrl::fromLocalFile(path("project/Made.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));

    RuntimeLookUp::SharedWalk walk(root, projectDir);
    const int walks = RuntimeIndex::treeWalks();
    QCOMPARE(listed(true).size(), 1);
    QCOMPARE(listed(false).size(), 1);

    // Made and placed, as the changes of a save make objects.
    QList<QQuickItem *> made;
    for (QQuickItem *holder : {box, inner.data()}) {
        auto *item = qobject_cast<QQuickItem *>(component.create());
        QVERIFY(item);
        item->setParentItem(holder);
        made << item;
    }
    QCOMPARE(listed(true), walked(true));
    QCOMPARE(listed(false), walked(false));
    QCOMPARE(listed(true).size(), 3);
    QCOMPARE(listed(false).size(), 3);

    // One destroyed, and one left hanging nowhere as the item it hung below is destroyed.
    QQuickItem *gone = made.takeFirst();
    delete gone;
    delete inner.data();
    QVERIFY(!made.first()->parentItem());
    QCOMPARE(listed(true), walked(true));
    QCOMPARE(listed(false), walked(false));
    QCOMPARE(listed(true).size(), 1);
    QCOMPARE(listed(false).size(), 1);
    QCOMPARE(RuntimeIndex::treeWalks(), walks);

    // Placed again: listed again, once.
    made.first()->setParentItem(box);
    auto *again = qobject_cast<QQuickItem *>(component.create());
    QVERIFY(again);
    again->setParentItem(box);
    QCOMPARE(listed(true), walked(true));
    QCOMPARE(listed(false), walked(false));
    QCOMPARE(listed(true).size(), 3);
    QCOMPARE(listed(false).size(), 3);
    QCOMPARE(RuntimeIndex::treeWalks(), walks);
    delete made.first();
    delete again;
}

// A lookup that finds many objects, some under more than one of its names, lists each once, in
// the order the first of its listings comes.
void tst_RuntimeLookUp::sharedWalkFindsManyEachOnce()
{
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "Item { Repeater { model: 40; Item { id: row } } }\n");
    QVERIFY(root);
    const QString projectDir = path("project") + QLatin1Char('/');
    const QSet<QObject *> rows
            = RuntimeLookUp::findChildrenWithName(root, {"Main.qmlrow"}, projectDir);
    QCOMPARE(rows.size(), 40);

    RuntimeLookUp::SharedWalk walk(root, projectDir);
    for (const QStringList &names :
         {QStringList {"Main.qmlrow"}, QStringList {"Main.qmlrow", "Main.qmlrow"},
          QStringList {"Main.qmlnone", "Main.qmlrow", "Main.qmlrow"}}) {
        QVERIFY(RuntimeIndex::current());
        const auto found = RuntimeIndex::current()->findInOrder(names);
        QCOMPARE(found.size(), 40);
        QCOMPARE(QSet<QObject *>(found.cbegin(), found.cend()), rows);
    }
}

void tst_RuntimeLookUp::sharedWalkListsEachKind_data()
{
    QTest::addColumn<RuntimeLookUp::Kind>("kind");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("afterChange"); // once "made" is made and "gone" deleted

    QTest::newRow("Loaders") << RuntimeLookUp::Kind::Loader << QStringList {"loader"}
                             << QStringList {"loader"};
    QTest::newRow("views") << RuntimeLookUp::Kind::View << QStringList {"list", "repeater", "path"}
                           << QStringList {"list", "repeater", "path"};
    QTest::newRow("animations") << RuntimeLookUp::Kind::Animation
                                << QStringList {"sequence", "pause", "gone"}
                                << QStringList {"sequence", "pause", "made"};
    QTest::newRow("keyed models") << RuntimeLookUp::Kind::KeyedModel << QStringList {"keyed"}
                                  << QStringList {"keyed"};
    QTest::newRow("components") << RuntimeLookUp::Kind::Component
                                << QStringList {"inner", "component"}
                                << QStringList {"inner", "component"};
    QTest::newRow("choices") << RuntimeLookUp::Kind::Choice << QStringList {"combo", "tumbler"}
                             << QStringList {"combo", "tumbler"};
    QTest::newRow("states") << RuntimeLookUp::Kind::State << QStringList {"state", "grouped"}
                            << QStringList {"state", "grouped"};
}

// The steps of a reload that look for one kind of object are given those of the tree, in the
// order of a walk, and no other object: within a shared walk from its lists, which follow the
// objects made and destroyed meanwhile.
void tst_RuntimeLookUp::sharedWalkListsEachKind()
{
    QFETCH(RuntimeLookUp::Kind, kind);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, afterChange);
    qmlRegisterType<KeyedRecords>("Test.Keyed", 1, 0, "KeyedRecords");
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "import QtQuick.Controls 2.15\n"
                         "import Test.Keyed 1.0\n"
                         "Item {\n"
                         "    Loader { objectName: \"loader\" }\n"
                         "    ComboBox { objectName: \"combo\" }\n"
                         "    ListView { objectName: \"list\"; model: 0 }\n"
                         "    Repeater { objectName: \"repeater\"; model: 0 }\n"
                         "    NumberAnimation { objectName: \"gone\" }\n"
                         "    Item {\n"
                         "        PathView { objectName: \"path\" }\n"
                         "        SequentialAnimation { objectName: \"sequence\"\n"
                         "            PauseAnimation { objectName: \"pause\" } }\n"
                         "        KeyedRecords { objectName: \"keyed\" }\n"
                         "        Rectangle { Text { } }\n"
                         "        Tumbler { objectName: \"tumbler\"; model: 3 }\n"
                         "        StateGroup { states: State { objectName: \"grouped\" } }\n"
                         "        states: State { objectName: \"state\" }\n"
                         "        Component { id: component\n"
                         "            Item { Component { Item { } } } }\n"
                         "        Item { property Component c: Component {\n"
                         "            id: inner; Item { } } }\n"
                         "    }\n"
                         "    Component.onCompleted: {\n"
                         "        component.objectName = \"component\"\n"
                         "        inner.objectName = \"inner\"\n"
                         "    }\n"
                         "}\n");
    QVERIFY(root);
    const auto namesOfKind = [root, kind] {
        QList<QObject *> objects;
        RuntimeLookUp::iterateKind(root, kind, [&objects](QObject *object) { objects << object; });
        return objectNames(objects);
    };
    QCOMPARE(namesOfKind(), listed);

    const QString projectDir = path("project") + QLatin1Char('/');
    const RuntimeLookUp::SharedWalk walk(root, projectDir);
    QCOMPARE(namesOfKind(), listed);
    QCOMPARE(namesOfKind(), listed);

    QQmlComponent component(qmlEngine(root));
    component.setData("import QtQuick 2.15\nNumberAnimation { objectName: \"made\" }\n", QUrl());
    QObject *made = component.create();
    QVERIFY(made);
    made->setParent(root);
    delete root->findChild<QObject *>("gone");
    QCOMPARE(namesOfKind(), afterChange);
    QCOMPARE(namesOfKind(), afterChange);
}

bool tst_RuntimeLookUp::loadKept(KeptProject *project)
{
    if (!writeFile(path("project/Part.qml"), "import QtQuick 2.15\nItem { }\n")
        || !writeFile(path("project/Main.qml"), keptProject))
        return false;
    project->directory = path("project") + QLatin1Char('/');
    QQmlComponent component(m_engine.get(), QUrl::fromLocalFile(path("project/Main.qml")));
    if (!component.isReady()) {
        qWarning() << component.errorString();
        return false;
    }
    // Made right before the root is created, as the live client makes it.
    project->tree.reset(new RuntimeLookUp::LoadedTree(project->directory));
    project->root = component.create();
    if (!project->root)
        return false;
    m_created << project->root;
    project->tree->setRoot(project->root);
    return project->index();
}

// What the app does between two saves, each step followed by the event loop's turn.
void tst_RuntimeLookUp::runSteps(QObject *root, const QStringList &steps)
{
    for (const QString &step : steps) {
        QVERIFY(QMetaObject::invokeMethod(root, qPrintable(step)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }
}

void tst_RuntimeLookUp::keptIndexFindsWhatTheAppMade_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("found");

    QTest::newRow("made by code from an inline component, placed later")
            << QStringList {"makeAndReparent", "reparent"} << "Main.qmlmade" << 1;
    QTest::newRow("a Loader's item") << QStringList {"activateLoader"} << "Main.qmlloaded" << 1;
    QTest::newRow("the delegates of a view") << QStringList {"showRows"} << "Main.qmlrow" << 3;
    QTest::newRow("made without a holder")
            << QStringList {"makeLoose", "makeLoose"} << "Main.qmlmade" << 2;
    QTest::newRow("made in a holder") << QStringList {"makeHeld"} << "Main.qmlmade" << 1;
    QTest::newRow("destroyed") << QStringList {"destroyAndMake"} << "Main.qmlmade" << 0;
    QTest::newRow("made where one was destroyed")
            << QStringList {"destroyAndMake", "makeNext"} << "Main.qmlnext" << 1;
    QTest::newRow("made at start") << QStringList {} << "Main.qmlholder" << 1;
}

// A save in a project whose code made many objects at start walks no tree: the index kept from
// the load on finds what the save looks for, also what the app made or destroyed since, as a
// walk of the tree finds it.
void tst_RuntimeLookUp::keptIndexFindsWhatTheAppMade()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(int, found);

    KeptProject project;
    QVERIFY(loadKept(&project));
    QObject *root = project.root;
    const QString &directory = project.directory;
    QCOMPARE(root->findChild<QObject *>("place")->parent(), root);
    {
        const RuntimeLookUp::SharedWalk walk(root, directory);
        RuntimeLookUp::findChildrenWithName(root, {name}, directory);
    }
    runSteps(root, steps);

    const int walks = RuntimeIndex::treeWalks();
    QSet<QObject *> listed;
    {
        const RuntimeLookUp::SharedWalk walk(root, directory);
        listed = RuntimeLookUp::findChildrenWithName(root, {name}, directory);
    }
    QCOMPARE(RuntimeIndex::treeWalks(), walks);
    // What a lookup without an index finds, by a walk over the tree and the made contexts.
    QCOMPARE(listed, RuntimeLookUp::findChildrenWithName(root, {name}, directory));
    QCOMPARE(listed.size(), found);
}

// An object whose auto id a save writes is found under its new one by the saves after it, and
// no more under the old one. A save tells of the write before it makes it.
void tst_RuntimeLookUp::keptIndexFollowsChangedIdentities()
{
    KeptProject project;
    QVERIFY(loadKept(&project));
    QObject *place = project.root->findChild<QObject *>("place");
    place->setProperty("__zento_live_id_element", QStringLiteral("before"));
    const auto find = [&project](const QString &name) {
        return RuntimeLookUp::findChildrenWithName(project.root, {name}, project.directory);
    };
    {
        const RuntimeLookUp::SharedWalk walk(project.root, project.directory);
        RuntimeLookUp::identitiesChanged(place);
        QCOMPARE(find("before"), QSet<QObject *>({place}));
    }
    for (const QString &name : {QStringLiteral("after"), QStringLiteral("last")}) {
        {
            const RuntimeLookUp::SharedWalk walk(project.root, project.directory);
            RuntimeLookUp::identitiesChanged(place);
            place->setProperty("__zento_live_id_element", name);
        }
        const int walks = RuntimeIndex::treeWalks();
        const RuntimeLookUp::SharedWalk walk(project.root, project.directory);
        QCOMPARE(find(name), QSet<QObject *>({place}));
        QVERIFY(find("before").isEmpty());
        QCOMPARE(RuntimeIndex::treeWalks(), walks);
    }
}

// The kept index holds what lives: objects made and destroyed between saves, in a holder or
// without one, leave nothing behind for long, however many there were.
void tst_RuntimeLookUp::keptIndexSizeFollowsObjectsAlive()
{
    KeptProject project;
    QVERIFY(loadKept(&project));
    QObject *root = project.root;
    const auto save = [&] {
        const RuntimeLookUp::SharedWalk walk(root, project.directory);
        return RuntimeLookUp::findChildrenWithName(root, {"Main.qmlmade"}, project.directory);
    };
    QVERIFY(save().isEmpty());
    const int held = project.index()->heldEntries();
    QVERIFY(held > 2000);

    // What goes leaves its listings in place for a while, as many at most as the objects
    // listed: the index stays within twice its size, however many objects came and went.
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 500; ++i)
            runSteps(root, {"makeHeld", "makeLoose"});
        QCOMPARE(save().size(), 1000);
        QVERIFY(project.index()->heldEntries() > held + 1000);
        QVERIFY(QMetaObject::invokeMethod(root, "dropMade"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QVERIFY(save().isEmpty());
        QVERIFY2(project.index()->heldEntries() <= 2 * held,
                 qPrintable(QString::number(project.index()->heldEntries())));
    }
}

// The components of a loaded project, in its tree or made by code without a holder
// (Qt.createComponent), are those the index saw made: none is looked for among all the values of
// the script engine.
void tst_RuntimeLookUp::keptIndexListsMadeComponents()
{
    KeptProject project;
    QVERIFY(loadKept(&project));
    QObject *root = project.root;
    const auto made = [root] {
        QList<QObject *> components;
        if (!RuntimeLookUp::madeComponents(root, &components))
            return QSet<QObject *>();
        return QSet<QObject *>(components.cbegin(), components.cend());
    };
    QSet<QObject *> inTree;
    QSet<QObject *> visited;
    RuntimeLookUp::iterateObjectTree(
            root,
            [&inTree](QObject *object) {
                if (RuntimeLookUp::nativeCast<QQmlComponent>(object))
                    inTree.insert(object);
            },
            visited);
    QObject *kept = root->property("kept").value<QObject *>();
    QVERIFY(kept && !kept->parent());
    const QSet<QObject *> atStart = made();
    QCOMPARE(atStart, inTree + QSet<QObject *>({kept}));
    QCOMPARE(atStart.size(), 6); // box, inline, other, the Loader's, the delegate, kept

    runSteps(root, {"makeComponent"});
    QObject *later = root->property("later").value<QObject *>();
    QVERIFY(later && !later->parent());
    QCOMPARE(made(), atStart + QSet<QObject *>({later}));
    runSteps(root, {"dropComponent"});
    QCOMPARE(made(), atStart);

    QList<QObject *> none;
    QVERIFY(!RuntimeLookUp::madeComponents(root->findChild<QObject *>("place"), &none));
}

// An object made where a gone one was takes none of its listings: each is found by its own
// identities only.
void tst_RuntimeLookUp::keptIndexTakesNoListingOfAGoneObject()
{
    KeptProject project;
    QVERIFY(loadKept(&project));
    QObject *place = project.root->findChild<QObject *>("place");
    const auto find = [&project](const QString &name) {
        return RuntimeLookUp::findChildrenWithName(project.root, {name}, project.directory);
    };
    alignas(QObject) unsigned char room[sizeof(QObject)];
    auto *gone = new (room) QObject(place);
    gone->setProperty("__zento_live_id_element", QStringLiteral("gone"));
    QCoreApplication::sendPostedEvents();
    {
        const RuntimeLookUp::SharedWalk walk(project.root, project.directory);
        QCOMPARE(find("gone"), QSet<QObject *>({gone}));
    }
    gone->~QObject();
    auto *made = new (room) QObject(place);
    QCOMPARE(made, gone);
    made->setProperty("__zento_live_id_element", QStringLiteral("made"));
    QCoreApplication::sendPostedEvents();
    {
        const RuntimeLookUp::SharedWalk walk(project.root, project.directory);
        QVERIFY(find("gone").isEmpty());
        QCOMPARE(find("made"), QSet<QObject *>({made}));
    }
    made->~QObject();
}

// An object that waited long for a place (made below a holder that got one only later, long
// after the batches stopped looking at it) is found by the next save.
void tst_RuntimeLookUp::keptIndexFindsWhatWaitedLong()
{
    KeptProject project;
    QVERIFY(loadKept(&project));
    QObject *place = project.root->findChild<QObject *>("place");
    auto *holder = new QObject;
    auto *waited = new QObject(holder);
    waited->setProperty("__zento_live_id_element", QStringLiteral("waited"));
    const auto find = [&project] {
        const RuntimeLookUp::SharedWalk walk(project.root, project.directory);
        return RuntimeLookUp::findChildrenWithName(project.root, {"waited"}, project.directory);
    };
    // Batches come as the app makes objects.
    for (int batch = 0; batch < 20; ++batch) {
        new QObject(place);
        QCoreApplication::sendPostedEvents();
    }
    QVERIFY(find().isEmpty());
    for (int batch = 0; batch < 20; ++batch) {
        new QObject(place);
        QCoreApplication::sendPostedEvents();
    }
    holder->setParent(place);
    QCOMPARE(find(), QSet<QObject *>({waited}));
}

void tst_RuntimeLookUp::loadersDependentOn()
{
    QVERIFY(writeFile(path("app/Changed.qml"), "import QtQuick 2.15\nItem { }\n"));
    QVERIFY(writeFile(path("app/UsesChanged.qml"), "import QtQuick 2.15\nItem { Changed { } }\n"));
    QVERIFY(writeFile(path("app/Deep.qml"),
                      "import QtQuick 2.15\nItem { Item { property Item p: UsesChanged { } } }\n"));
    QVERIFY(writeFile(path("app/UsesInline.qml"),
                      "import QtQuick 2.15\nItem {\n    component Badge: Changed { }\n"
                      "    Badge { }\n}\n"));
    QVERIFY(writeFile(path("app/Other.qml"), "import QtQuick 2.15\nItem { Rectangle { } }\n"));
    QVERIFY(writeFile(path("sdk/Wrapper.qml"),
                      "import QtQuick 2.15\nimport \"../app\"\nItem { Changed { } }\n"));
    QVERIFY(writeFile(path("app/UsesSdk.qml"),
                      "import QtQuick 2.15\nimport \"../sdk\"\nItem { Wrapper { } }\n"));
    QObject *root = load("app/Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    Loader { objectName: \"direct\"; source: \"Changed.qml\" }\n"
                         "    Loader { objectName: \"chain\"; source: \"Deep.qml\" }\n"
                         "    Loader { objectName: \"inline\"; source: \"UsesInline.qml\" }\n"
                         "    Loader { objectName: \"unrelated\"; source: \"Other.qml\" }\n"
                         "    Loader { objectName: \"throughSdk\"; source: \"UsesSdk.qml\" }\n"
                         "    Loader { objectName: \"content\"; source: \"Changed.qml\" }\n"
                         "    Loader { objectName: \"inactive\"; active: false; source: "
                         "\"Changed.qml\" }\n"
                         "    Loader { objectName: \"sourceComponent\"\n"
                         "        sourceComponent: Component { UsesChanged { } } }\n"
                         "    Item { Loader { objectName: \"nested\"; source: \"UsesChanged.qml\" "
                         "} }\n"
                         "}\n");
    QVERIFY(root);
    QObject *content = root->findChild<QObject *>("content");
    QVERIFY(content);
    const QUrl changed = QUrl::fromLocalFile(path("app/Changed.qml"));
    const QString appDir = path("app") + QLatin1Char('/');

    QCOMPARE(sortedNames(Utils::loadersDependentOn(changed, root, content, appDir)),
             QStringList({"chain", "direct", "inline", "nested"}));
    QCOMPARE(sortedNames(Utils::loadersDependentOn(changed, root, nullptr, appDir)),
             QStringList({"chain", "content", "direct", "inline", "nested"}));
    QCOMPARE(sortedNames(Utils::loadersDependentOn(QUrl::fromLocalFile(path("app/Other.qml")), root,
                                                   content, appDir)),
             QStringList({"unrelated"}));
    QVERIFY(Utils::loadersDependentOn(changed, nullptr, content, appDir).isEmpty());

    // Within a shared walk the walk's Loaders are asked; a Loader placed since is asked too,
    // and one destroyed since is not.
    const RuntimeLookUp::SharedWalk walk(root, appDir);
    QCOMPARE(sortedNames(Utils::loadersDependentOn(changed, root, content, appDir)),
             QStringList({"chain", "direct", "inline", "nested"}));
    QQmlComponent late(m_engine.get());
    late.setData("import QtQuick 2.15\n"
                 "Loader { objectName: \"late\"; source: \"Changed.qml\" }\n",
                 QUrl::fromLocalFile(path("app/Late.qml")));
    auto *lateLoader = qobject_cast<QQuickItem *>(late.create());
    QVERIFY(lateLoader);
    lateLoader->setParent(root);
    lateLoader->setParentItem(qobject_cast<QQuickItem *>(root));
    QCOMPARE(sortedNames(Utils::loadersDependentOn(changed, root, content, appDir)),
             QStringList({"chain", "direct", "inline", "late", "nested"}));
    delete root->findChild<QObject *>("direct");
    QCOMPARE(sortedNames(Utils::loadersDependentOn(changed, root, content, appDir)),
             QStringList({"chain", "inline", "late", "nested"}));
}

void tst_RuntimeLookUp::resetInactiveLoader()
{
    QVERIFY(writeFile(path("Page.qml"), "import QtQuick 2.15\nItem { objectName: \"one\" }\n"));
    QVERIFY(writeFile(path("Other.qml"), "import QtQuick 2.15\nItem { objectName: \"other\" }\n"));
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    property string page: \"Page.qml\"\n"
                         "    Loader { objectName: \"loader\"; source: parent.page }\n"
                         "}\n");
    QVERIFY(root);
    QObject *loader = root->findChild<QObject *>("loader");
    QCOMPARE(loader->property("item").value<QObject *>()->objectName(), QStringLiteral("one"));

    QVERIFY(writeFile(path("Page.qml"), "import QtQuick 2.15\nItem { objectName: \"two\" }\n"));
    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(),
                                                 QUrl::fromLocalFile(path("Page.qml"))));
    loader->setProperty("active", false);

    // Without a reset the Loader would create its item again from the old component.
    Utils::resetLoaderSource(loader);
    QVERIFY(!loader->property(LoaderUtil::PROPERTY_NAME).isValid());
    QCOMPARE(loader->property("source").toUrl(), QUrl::fromLocalFile(path("Page.qml")));
    loader->setProperty("active", true);
    QCOMPARE(loader->property("item").value<QObject *>()->objectName(), QStringLiteral("two"));

    // The binding of the source is still in place.
    QVERIFY(Utils::getPropertyBinding(QQmlProperty(loader, "source")));
    root->setProperty("page", QStringLiteral("Other.qml"));
    QCOMPARE(loader->property("item").value<QObject *>()->objectName(), QStringLiteral("other"));
}

void tst_RuntimeLookUp::resetActiveLoaderWhenInactive()
{
    QVERIFY(writeFile(path("Page.qml"), "import QtQuick 2.15\nItem { objectName: \"one\" }\n"));
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Item { Loader { objectName: \"loader\"; source: \"Page.qml\" } }\n");
    QVERIFY(root);
    QObject *loader = root->findChild<QObject *>("loader");
    QPointer<QObject> item = loader->property("item").value<QObject *>();
    QVERIFY(item);

    QVERIFY(writeFile(path("Page.qml"), "import QtQuick 2.15\nItem { objectName: \"two\" }\n"));
    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(),
                                                 QUrl::fromLocalFile(path("Page.qml"))));

    // Active: nothing happens yet, the reset waits in the Loader.
    Utils::resetLoaderSource(loader);
    QPointer<LoaderUtil> util = qobject_cast<LoaderUtil *>(
            loader->property(LoaderUtil::PROPERTY_NAME).value<QObject *>());
    QVERIFY(util);
    QCOMPARE(util->loader, loader);
    QVERIFY(util->activeConnection);
    QCOMPARE(loader->property("item").value<QObject *>(), item.data());
    QVERIFY(!util->parent());

    // A second call reuses the helper and connects nothing more.
    Utils::resetLoaderSource(loader);
    QCOMPARE(loader->property(LoaderUtil::PROPERTY_NAME).value<QObject *>(), util.data());
    QCOMPARE(QObjectPrivate::get(loader)->receiverList("activeChanged()").count(util.data()), 1);

    loader->setProperty("active", false);
    QVERIFY(!util);
    QVERIFY(!loader->property(LoaderUtil::PROPERTY_NAME).isValid());
    QCOMPARE(loader->property("source").toUrl(), QUrl::fromLocalFile(path("Page.qml")));

    loader->setProperty("active", true);
    QCOMPARE(loader->property("item").value<QObject *>()->objectName(), QStringLiteral("two"));
}

void tst_RuntimeLookUp::resetLoaderWithoutBinding()
{
    QVERIFY(writeFile(path("Page.qml"), "import QtQuick 2.15\nItem { objectName: \"one\" }\n"));
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Item { Loader { objectName: \"loader\"; active: false } }\n");
    QVERIFY(root);
    QObject *loader = root->findChild<QObject *>("loader");
    const QUrl page = QUrl::fromLocalFile(path("Page.qml"));
    loader->setProperty("source", page);
    loader->setProperty("active", true);
    QCOMPARE(loader->property("item").value<QObject *>()->objectName(), QStringLiteral("one"));
    loader->setProperty("active", false);

    QVERIFY(writeFile(path("Page.qml"), "import QtQuick 2.15\nItem { objectName: \"two\" }\n"));
    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(), page));
    Utils::resetLoaderSource(loader);
    QVERIFY(!Utils::getPropertyBinding(QQmlProperty(loader, "source")));
    QCOMPARE(loader->property("source").toUrl(), page);
    loader->setProperty("active", true);
    QCOMPARE(loader->property("item").value<QObject *>()->objectName(), QStringLiteral("two"));

    // A Loader that goes away while a reset waits takes the helper with it.
    Utils::resetLoaderSource(loader);
    QPointer<QObject> util = loader->property(LoaderUtil::PROPERTY_NAME).value<QObject *>();
    QVERIFY(util);
    delete root;
    m_created.removeAll(root);
    QTRY_VERIFY(!util);
}

QTEST_MAIN(tst_RuntimeLookUp)

#include "tst_runtimelookup.moc"
