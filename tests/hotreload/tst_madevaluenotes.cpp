#include "kept/madevalues.h"

#include <QtCore/QMetaType>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSValue>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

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

QTEST_MAIN(tst_MadeValueNotes)
#include "tst_madevaluenotes.moc"
