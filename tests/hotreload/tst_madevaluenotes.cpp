#include "kept/madevalues.h"

#include <QtCore/QFile>
#include <QtCore/QMetaType>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSValue>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubationController>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>

namespace {
// A value whose instances are counted: a note that keeps one keeps it alive.
struct Counted
{
    Counted() { ++alive; }
    Counted(const Counted &) { ++alive; }
    ~Counted() { --alive; }
    Counted &operator=(const Counted &) = default;
    bool operator==(const Counted &) const { return true; }
    static int alive;
};
int Counted::alive = 0;
} // namespace

Q_DECLARE_METATYPE(Counted)

// The notes of what made objects were given, through the watch of the components' calls.
class tst_MadeValueNotes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noteReplacedLetsTheOldOneGo();
    void incubationsOutliveTheirEngine();
    void incubationsToldApartByTheirState();
    void incubationsBegunDuringTheirCall();
    void madeTextToldWithFilesRemembered();
};

void tst_MadeValueNotes::initTestCase()
{
    qRegisterMetaType<Counted>();
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    MadeValues::watch();
}

// An object made with a value, then handed out again with other values: its first note goes
// with what it held, and only the new values count as given.
void tst_MadeValueNotes::noteReplacedLetsTheOldOneGo()
{
    QQmlEngine engine;
    QQmlComponent document(&engine);
    document.setData("import QtQuick 2.15\n"
                     "Item {\n"
                     "    property Component maker: Component { Item { property var payload } }\n"
                     "    function make(value) { return maker.createObject(null, "
                     "{ payload: value, width: 7 }) }\n"
                     "}\n",
                     QUrl(QStringLiteral("file:///madevaluenotes.qml")));
    std::unique_ptr<QObject> root(document.create());
    QVERIFY2(root, qPrintable(document.errorString()));

    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(root.get(), "make", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, QVariant::fromValue(Counted()))));
    std::unique_ptr<QObject> made(result.value<QObject *>());
    QVERIFY(made);
    result = QVariant();
    QQmlEngine::setObjectOwnership(made.get(), QQmlEngine::CppOwnership);
    QVERIFY(MadeValues::given(made.get(), QStringLiteral("width")));

    // Nothing but the note holds the value once the object holds another.
    made->setProperty("payload", QVariant());
    engine.collectGarbage();
    QCOMPARE(Counted::alive, 1);

    QJSValue again = engine.newObject();
    again.setProperty(QStringLiteral("height"), 9);
    made->setProperty("height", 9);
    MadeValues::madeAgain(made.get(), again);
    engine.collectGarbage();
    QCOMPARE(Counted::alive, 0);
    QVERIFY(MadeValues::given(made.get(), QStringLiteral("height")));
    QVERIFY(!MadeValues::given(made.get(), QStringLiteral("width")));
}

namespace {
// A scene whose incubations stay under way until its engine's controller lets them go on.
const char incubatingScene[]
        = "import QtQuick 2.15\n"
          "Item {\n"
          "    property Component maker: Component { Item { property int level } }\n"
          "    property var incubators: []\n"
          "    function incubate(count) { for (var i = 0; i < count; ++i) "
          "incubators.push(maker.incubateObject(null, { level: i + 1 })) }\n"
          "    function made() { var all = []; for (var i = 0; i < incubators.length; ++i) { "
          "incubators[i].forceCompletion(); all.push(incubators[i].object) } return all }\n"
          "}\n";
} // namespace

// An engine goes while incubations it began with values are under way; another engine then
// begins so many that the list of those under way grows many times over. What the gone
// engine's incubations hold is never taken again, and the others' objects are noted when made.
void tst_MadeValueNotes::incubationsOutliveTheirEngine()
{
    {
        QQmlEngine gone;
        QQmlIncubationController controller;
        gone.setIncubationController(&controller);
        QQmlComponent scene(&gone);
        scene.setData(incubatingScene, QUrl(QStringLiteral("file:///gone.qml")));
        std::unique_ptr<QObject> root(scene.create());
        QVERIFY2(root, qPrintable(scene.errorString()));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "incubate", Q_ARG(QVariant, 40)));
        QCOMPARE(controller.incubatingObjectCount(), 40);
    }

    QQmlEngine engine;
    QQmlIncubationController controller;
    engine.setIncubationController(&controller);
    QQmlComponent scene(&engine);
    scene.setData(incubatingScene, QUrl(QStringLiteral("file:///kept.qml")));
    std::unique_ptr<QObject> root(scene.create());
    QVERIFY2(root, qPrintable(scene.errorString()));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "incubate", Q_ARG(QVariant, 300)));
    engine.collectGarbage();

    QVariant made;
    QVERIFY(QMetaObject::invokeMethod(root.get(), "made", Q_RETURN_ARG(QVariant, made)));
    const QVariantList objects = made.toList();
    QCOMPARE(objects.size(), 300);
    for (int i = 0; i < objects.size(); ++i) {
        auto *object = objects.at(i).value<QObject *>();
        QVERIFY(object);
        QCOMPARE(object->property("level").toInt(), i + 1);
        QVERIFY(MadeValues::given(object, QStringLiteral("level")));
        QVERIFY(!MadeValues::given(object, QStringLiteral("width")));
    }
}

// Incubations under way and finished ones are told apart by their own state, not by what script
// says of them: a save asks about thousands of properties while they run, and reading each
// incubator's status through script cost more than the save. Here script says each is still
// under way, always: those finished are found all the same, and the incubators are never asked.
void tst_MadeValueNotes::incubationsToldApartByTheirState()
{
    QQmlEngine engine;
    QQmlIncubationController controller;
    engine.setIncubationController(&controller);
    QQmlComponent scene(&engine);
    scene.setData("import QtQuick 2.15\n"
                  "Item {\n"
                  "    property Component maker: Component { Item { property int level } }\n"
                  "    property var incubators: []\n"
                  "    property int asked: 0\n"
                  "    function incubate(count) {\n"
                  "        for (var i = 0; i < count; ++i) {\n"
                  "            var incubator = maker.incubateObject(null, { level: i + 1 })\n"
                  "            Object.defineProperty(incubator, 'status', { get: function() {\n"
                  "                ++asked; return Component.Loading } })\n"
                  "            incubators.push(incubator)\n"
                  "        }\n"
                  "    }\n"
                  "    function finish(i) { incubators[i].forceCompletion() }\n"
                  "    function made(i) { return incubators[i].object }\n"
                  "}\n",
                  QUrl(QStringLiteral("file:///toldapart.qml")));
    std::unique_ptr<QObject> root(scene.create());
    QVERIFY2(root, qPrintable(scene.errorString()));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "incubate", Q_ARG(QVariant, 5)));
    QCOMPARE(controller.incubatingObjectCount(), 5);
    const auto made = [&root](int i) {
        QVariant object;
        QMetaObject::invokeMethod(root.get(), "made", Q_RETURN_ARG(QVariant, object),
                                  Q_ARG(QVariant, i));
        return object.value<QObject *>();
    };

    // Two finished while three run on.
    for (int i : {1, 3})
        QVERIFY(QMetaObject::invokeMethod(root.get(), "finish", Q_ARG(QVariant, i)));
    QCOMPARE(controller.incubatingObjectCount(), 3);
    for (int i : {1, 3}) {
        QObject *object = made(i);
        QVERIFY(object);
        QVERIFY(MadeValues::given(object, QStringLiteral("level")));
        QVERIFY(!MadeValues::given(object, QStringLiteral("width")));
    }
    for (int i : {0, 2, 4})
        QVERIFY(!made(i));

    // The others, once finished.
    std::atomic<bool> going {true};
    controller.incubateWhile(&going);
    QCOMPARE(controller.incubatingObjectCount(), 0);
    for (int i = 0; i < 5; ++i) {
        QObject *object = made(i);
        QVERIFY(object);
        QCOMPARE(object->property("level").toInt(), i + 1);
        QVERIFY(MadeValues::given(object, QStringLiteral("level")));
    }
    QCOMPARE(root->property("asked").toInt(), 0);
}

namespace {
// A controller that begins an incubation of its own as the count of those under way first
// changes, from within the call that begins another.
class StartingController : public QQmlIncubationController
{
public:
    QQmlComponent *other = nullptr;
    QQmlIncubator incubator;

protected:
    void incubatingObjectCountChanged(int count) override
    {
        if (other && count > 0 && incubator.isNull())
            other->create(incubator);
    }
};
} // namespace

// An incubation during whose call another one begins: the engine's list cannot tell which of
// them the call began, and its incubator is asked instead. Its object is noted all the same
// once made.
void tst_MadeValueNotes::incubationsBegunDuringTheirCall()
{
    QQmlEngine engine;
    StartingController controller;
    engine.setIncubationController(&controller);
    QQmlComponent other(&engine);
    other.setData("import QtQuick 2.15\nItem { }\n", QUrl(QStringLiteral("file:///other.qml")));
    QVERIFY2(other.isReady(), qPrintable(other.errorString()));
    QQmlComponent scene(&engine);
    scene.setData(
            "import QtQuick 2.15\n"
            "Item {\n"
            "    property Component maker: Component { Item { property int level } }\n"
            "    property var incubator\n"
            "    function incubate() { incubator = maker.incubateObject(null, { level: 3 }) }\n"
            "    function made() { return incubator.object }\n"
            "}\n",
            QUrl(QStringLiteral("file:///starting.qml")));
    std::unique_ptr<QObject> root(scene.create());
    QVERIFY2(root, qPrintable(scene.errorString()));
    controller.other = &other;
    QVERIFY(QMetaObject::invokeMethod(root.get(), "incubate"));
    QCOMPARE(controller.incubatingObjectCount(), 2);
    QVERIFY(controller.incubator.isLoading());

    std::atomic<bool> going {true};
    controller.incubateWhile(&going);
    QCOMPARE(controller.incubatingObjectCount(), 0);
    QVariant made;
    QVERIFY(QMetaObject::invokeMethod(root.get(), "made", Q_RETURN_ARG(QVariant, made)));
    QObject *object = made.value<QObject *>();
    QVERIFY(object);
    QVERIFY(MadeValues::given(object, QStringLiteral("level")));
    QVERIFY(!MadeValues::given(object, QStringLiteral("width")));
    delete controller.incubator.object();
}

// Whether an object was declared by text made from no file of the project is told the same
// while a save remembers which files exist as when each look reads the disk; once the save is
// over, a file written since counts.
void tst_MadeValueNotes::madeTextToldWithFilesRemembered()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray text = "import QtQuick 2.15\nItem { width: 5 }\n";
    const auto write = [&dir, &text](const QString &name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(write(QStringLiteral("Filed.qml")));
    QQmlEngine engine;
    QQmlComponent fromFile(&engine, QUrl::fromLocalFile(dir.filePath(QStringLiteral("Filed.qml"))));
    std::unique_ptr<QObject> filed(fromFile.create());
    QVERIFY2(filed, qPrintable(fromFile.errorString()));
    QQmlComponent fromText(&engine);
    fromText.setData(text, QUrl::fromLocalFile(dir.filePath(QStringLiteral("Typed.qml"))));
    std::unique_ptr<QObject> typed(fromText.create());
    QVERIFY2(typed, qPrintable(fromText.errorString()));

    for (bool remembered : {false, true}) {
        std::unique_ptr<MadeValues::Asking> asking(remembered ? new MadeValues::Asking : nullptr);
        for (int look = 0; look < 2; ++look) {
            QVERIFY(!MadeValues::given(filed.get(), QStringLiteral("width")));
            QVERIFY(MadeValues::given(typed.get(), QStringLiteral("width")));
            QVERIFY(!MadeValues::given(typed.get(), QStringLiteral("height")));
        }
    }
    QVERIFY(write(QStringLiteral("Typed.qml")));
    QVERIFY(!MadeValues::given(typed.get(), QStringLiteral("width")));
}

QTEST_MAIN(tst_MadeValueNotes)
#include "tst_madevaluenotes.moc"
