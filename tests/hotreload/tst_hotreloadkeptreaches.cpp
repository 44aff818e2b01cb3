/*
 * Compiles a small QML text in each test, runs one group of the helpers on the object it makes,
 * and compares their answers with what ordinary property reads and Qt's own calls show.
 * StatesPrivate is tried on the states of an item, AddedMembersPrivate on bindings and signal
 * handlers, LayoutsPrivate on positioners, layouts, models and animations. Most steps come in
 * pairs, one where the helper must find or change something and one where it must find nothing.
 * The tests share one engine and one holder for the object made, and two of the QML texts serve
 * several tests.
 */
#include "engine/addedmembersprivate.h"
#include "engine/functions.h"
#include "engine/layoutsprivate.h"
#include "engine/qmlobjecttree.h"
#include "engine/statesprivate.h"

#include "qmlsnippet.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QtTest>

#include <private/qqmlobjectmodel_p.h>
#include <private/qquickanimation_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickpositioners_p.h>
#include <private/qquickstate_p.h>
#include <private/qquickstategroup_p.h>

#include <memory>

//
// The reaches into Qt's private members that the helpers keeping what the user did across a
// save use (states, bindings and handlers of live objects, positioners and layouts, running
// animations), tried on real objects: a Qt whose members mean something else than these
// helpers take them for fails here.
//

class tst_HotReloadKeptReaches : public QObject
{
    Q_OBJECT

private slots:
    void stateGroupAndRevertedValues();
    void unmadeChangesTakenAndGivenBack();
    void forgottenWhen();
    void writeAsStatePassesBehavior();
    void plainBindings();
    void plainBindingRunAgain();
    void signalHandlers();
    void nameReadWithoutParameter_data();
    void nameReadWithoutParameter();
    void deletionAndLine();
    void positioners_data();
    void positioners();
    void polishItems();
    void rowsInserted();
    void playedTime();

private:
    // Callers check the pointer for null before they use it and never delete it. A test may call
    // this more than once, but should then look up children anew in the newer object.
    template<typename T>
    T *create(const QByteArray &qml)
    {
        return createSnippet<T>(m_engine, m_object, qml,
                                QUrl(QStringLiteral("file:///keptreaches.qml")));
    }

    // Declared before m_object so that it is destroyed after it: members go in reverse order, and
    // a QML object must not outlive its engine.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_object;
};

namespace {

// Each state changes one property, a takes v from 1 to 5 and b would take w from 2 to 7, so the
// other property can show that a helper leaves alone what a state does not name. The flag stays
// false in these tests, so b is never entered.
const QByteArray statesText = "import QtQuick 2.15\n"
                              "Item { id: root; property int v: 1; property int w: 2\n"
                              "  property bool flag: false\n"
                              "  states: [\n"
                              "    State { name: 'a'; PropertyChanges { target: root; v: 5 } },\n"
                              "    State { name: 'b'; when: root.flag\n"
                              "            PropertyChanges { target: root; w: 7 } } ] }";

// The handler reads one name that is a parameter of the signal, n, and one that is a property,
// count. The tests of names depend on that difference.
const QByteArray handlerText = "import QtQuick 2.15\n"
                               "Item { property int count: 0; signal fired(int n)\n"
                               "  onFired: count += n }";

// Gives null both when the item has no state group and when the group has no state of that name.
QQuickState *stateNamed(QQuickItem *item, const QString &name)
{
    QQuickStateGroup *group = StatesPrivate::stateGroupOf(item);
    return group ? group->findState(name) : nullptr;
}

} // namespace

// Follows the value a state keeps for its leaving: none before the state is entered, 1 for v while
// a holds it at 5, and none again once the state is left.
void tst_HotReloadKeptReaches::stateGroupAndRevertedValues()
{
    auto *item = create<QQuickItem>(statesText);
    QVERIFY(item);
    QQuickStateGroup *group = StatesPrivate::stateGroupOf(item);
    QVERIFY(group);
    QCOMPARE(group->states().size(), 2);
    // An item with no states declared gives no group, so callers must be ready for null.
    QQuickItem other;
    QVERIFY(!StatesPrivate::stateGroupOf(&other));

    QQuickState *a = group->findState(QStringLiteral("a"));
    const QQmlProperty v(item, QStringLiteral("v"));
    const QQmlProperty w(item, QStringLiteral("w"));
    QVERIFY(!StatesPrivate::hasValuesToRevert(a));
    QVERIFY(!StatesPrivate::restoredValue(a, v).restored);
    item->setState(QStringLiteral("a"));
    QCOMPARE(v.read().toInt(), 5);
    QVERIFY(StatesPrivate::hasValuesToRevert(a));
    const StatesPrivate::RestoredValue restored = StatesPrivate::restoredValue(a, v);
    QVERIFY(restored.restored);
    QCOMPARE(restored.value.toInt(), 1);
    QVERIFY(!restored.binding);
    // State a does not touch w, so there is nothing kept for it: the read reports nothing
    // restored, the write is refused, and w is still 2 at the end.
    QVERIFY(!StatesPrivate::restoredValue(a, w).restored);
    QVERIFY(!StatesPrivate::setRestoredValue(a, w, 9, nullptr));
    // Replaces the kept 1 by 3. Leaving the state then writes 3 to v, which shows that the state
    // itself uses the replaced value.
    QVERIFY(StatesPrivate::setRestoredValue(a, v, 3, nullptr));
    item->setState(QString());
    QCOMPARE(v.read().toInt(), 3);
    QCOMPARE(w.read().toInt(), 2);
    QVERIFY(!StatesPrivate::hasValuesToRevert(a));
}

// A state holds its changes unmade until it is first entered. The test takes them away, enters the
// state to see that v stays 1, gives them back, and enters it again to see v become 5.
void tst_HotReloadKeptReaches::unmadeChangesTakenAndGivenBack()
{
    auto *item = create<QQuickItem>(statesText);
    QVERIFY(item);
    QQuickState *a = stateNamed(item, QStringLiteral("a"));
    QVERIFY(a);
    QVERIFY(StatesPrivate::hasUnmadeChanges(a));
    // An item is not a state, and is answered with false.
    QVERIFY(!StatesPrivate::hasUnmadeChanges(item));
    StatesPrivate::UnmadeChanges *taken = StatesPrivate::takeUnmadeChanges(a);
    QVERIFY(taken);
    QVERIFY(!StatesPrivate::hasUnmadeChanges(a));
    // The first call handed the changes over to the caller, so a second one has nothing left to
    // give.
    QVERIFY(!StatesPrivate::takeUnmadeChanges(a));
    // Entered without its changes, it makes none.
    item->setState(QStringLiteral("a"));
    QCOMPARE(item->property("v").toInt(), 1);
    // The state must be left first: setting the name of the current state again does nothing, so
    // the later entry would not apply the changes given back.
    item->setState(QString());
    StatesPrivate::giveBackUnmadeChanges(a, taken);
    QVERIFY(StatesPrivate::hasUnmadeChanges(a));
    item->setState(QStringLiteral("a"));
    QCOMPARE(item->property("v").toInt(), 5);
    QVERIFY(!StatesPrivate::hasUnmadeChanges(a));

    // Changes given back to a state that went go with it.
    QQuickState *b = stateNamed(item, QStringLiteral("b"));
    QVERIFY(b);
    taken = StatesPrivate::takeUnmadeChanges(b);
    QVERIFY(taken);
    // Nothing is compared after these two calls. They pass by returning, with a null state in the
    // first and null changes in the second.
    StatesPrivate::giveBackUnmadeChanges(nullptr, taken);
    StatesPrivate::giveBackUnmadeChanges(b, nullptr);
}

// The when of b is false from the start, so when() alone could not show a difference. isWhenKnown
// tells a when that was never set from one that is false, and a state without a known when takes
// no part in automatic switching.
void tst_HotReloadKeptReaches::forgottenWhen()
{
    auto *item = create<QQuickItem>(statesText);
    QVERIFY(item);
    QQuickState *b = stateNamed(item, QStringLiteral("b"));
    QVERIFY(b);
    QVERIFY(b->isWhenKnown());
    StatesPrivate::forgetWhen(b);
    QVERIFY(!b->isWhenKnown());
    QVERIFY(!b->when());
}

// With animations this long, an ordinary write would leave the property near its old value.
// Reading the new value at once shows that the write went past the Behavior.
void tst_HotReloadKeptReaches::writeAsStatePassesBehavior()
{
    auto *item = create<QQuickItem>("import QtQuick 2.15\n"
                                    "Item { id: root; property real v: 1\n"
                                    "  property real u: root.v * 2\n"
                                    "  Behavior on v { NumberAnimation { duration: 100000 } }\n"
                                    "  Behavior on u { NumberAnimation { duration: 100000 } } }");
    QVERIFY(item);
    const QQmlProperty v(item, QStringLiteral("v"));
    const QQmlProperty u(item, QStringLiteral("u"));
    StatesPrivate::writeAsState(v, 4);
    QCOMPARE(v.read().toReal(), 4.0);
    // By now v is 4, so the binding of u gives 8. The write still puts 3 there, and the binding
    // stays in place, unlike with an ordinary write.
    StatesPrivate::writeAsState(u, 3);
    QCOMPARE(u.read().toReal(), 3.0);
    QVERIFY(AddedMembersPrivate::hasBinding(u));
}

void tst_HotReloadKeptReaches::plainBindings()
{
    auto *item = create<QQuickItem>("import QtQuick 2.15\n"
                                    "Text { id: root; property int b: 1; property int a: b + 1\n"
                                    "  property string t: qsTr('t')\n"
                                    "  font.pixelSize: b * 10 }");
    QVERIFY(item);
    // The three are those of a, t and font.pixelSize. The literal 1 given to b is a value and
    // makes no binding.
    const QList<QQmlAbstractBinding *> found = AddedMembersPrivate::plainBindings(item);
    // The translation's binding is a plain one too: it has no code of its own.
    QCOMPARE(found.size(), 3);
    int holding = 0;
    for (QQmlAbstractBinding *binding : found)
        holding += AddedMembersPrivate::holdsItsValue(binding) ? 1 : 0;
    // The part of a value type's binding and the translation are only written.
    QCOMPARE(holding, 1);
    QVERIFY(AddedMembersPrivate::plainBindings(nullptr).isEmpty());

    // A binding held stays alive when the property lets it go.
    AddedMembersPrivate::HeldBinding held;
    // Only the binding of a passes the test, as it gives b + 1 = 2 and the property holds 2. The
    // pointers in the list do not keep their bindings alive, so it is held before the write below
    // removes it.
    for (QQmlAbstractBinding *binding : found) {
        if (AddedMembersPrivate::holdsItsValue(binding))
            held = AddedMembersPrivate::heldBinding(binding);
    }
    QVERIFY(held);
    QVERIFY(!AddedMembersPrivate::heldBinding(nullptr));
    const QQmlProperty a(item, QStringLiteral("a"));
    QVERIFY(AddedMembersPrivate::hasBinding(a));
    // An ordinary write to a bound property removes the binding, which leaves the two of t and
    // font.pixelSize.
    QVERIFY(a.write(7));
    QVERIFY(!AddedMembersPrivate::hasBinding(a));
    QCOMPARE(AddedMembersPrivate::plainBindings(item).size(), 2);
    // It gives 2 where the property holds 7.
    QVERIFY(!AddedMembersPrivate::holdsItsValue(held.get()));
}

// Makes a binding go stale on purpose: held.n changes without a signal, so c keeps its old value
// until a helper evaluates the binding again.
void tst_HotReloadKeptReaches::plainBindingRunAgain()
{
    auto *item = create<QQuickItem>("import QtQuick 2.15\n"
                                    "Item { property var held; property int c: held ? held.n : 0\n"
                                    "  property int plain: 3\n"
                                    "  Component.onCompleted: held = { n: 1 }\n"
                                    "  function set(n) { held.n = n } }");
    QVERIFY(item);
    QVERIFY(QMetaObject::invokeMethod(item, "set", Q_ARG(QVariant, 2)));
    const QQmlProperty c(item, QStringLiteral("c"));
    const QQmlProperty plain(item, QStringLiteral("plain"));
    // A member of a plain JavaScript object tells nobody it changed.
    QCOMPARE(c.read().toInt(), 1);
    // Tells a property without a binding from one whose binding gives an invalid value. The call
    // sets it either way, to true for c and back to false for plain.
    bool bound = false;
    QCOMPARE(AddedMembersPrivate::plainBindingValue(c, &bound).toInt(), 2);
    QVERIFY(bound);
    // Asking for the value only evaluates the binding: it gives 2 while c still holds 1. Writing
    // is left to rerunPlainBinding.
    QCOMPARE(c.read().toInt(), 1);
    QVERIFY(!AddedMembersPrivate::plainBindingValue(plain, &bound).isValid());
    QVERIFY(!bound);
    QVERIFY(!AddedMembersPrivate::plainBinding(plain));
    QVERIFY(!AddedMembersPrivate::hasBinding(plain));
    QVERIFY(!AddedMembersPrivate::rerunPlainBinding(plain));
    QVERIFY(AddedMembersPrivate::rerunPlainBinding(c));
    QCOMPARE(c.read().toInt(), 2);
    QVERIFY(AddedMembersPrivate::hasBinding(c));

    // Stale once more: the binding now gives 3 and c holds 2, so it does not hold its value until
    // it is run again.
    QVERIFY(QMetaObject::invokeMethod(item, "set", Q_ARG(QVariant, 3)));
    const QList<QQmlAbstractBinding *> found = AddedMembersPrivate::plainBindings(item);
    QCOMPARE(found.size(), 1);
    QVERIFY(!AddedMembersPrivate::holdsItsValue(found.first()));
    // The binding writes the value it gives, and stays.
    AddedMembersPrivate::rerunBinding(found.first(), true);
    QCOMPARE(c.read().toInt(), 3);
    QVERIFY(AddedMembersPrivate::hasBinding(c));
    QVERIFY(AddedMembersPrivate::holdsItsValue(found.first()));
}

void tst_HotReloadKeptReaches::signalHandlers()
{
    auto *item = create<QQuickItem>(handlerText);
    QVERIFY(item);
    QQmlBoundSignal *handler = AddedMembersPrivate::firstSignalHandler(item);
    QVERIFY(handler);
    QCOMPARE(AddedMembersPrivate::handledSender(handler), item);
    const QMetaObject *meta = item->metaObject();
    const QMetaMethod fired = meta->method(meta->indexOfSignal("fired(int)"));
    QVERIFY(fired.isValid());
    // indexOfSignal gives an index among all methods, while a handler keeps one that counts
    // signals only, so the method is converted before the two are compared. The result is above 0
    // because the signals inherited from QObject and Item come first.
    QCOMPARE(AddedMembersPrivate::handledSignalIndex(handler), Functions::signalIndex(fired));
    QVERIFY(Functions::signalIndex(fired) > 0);
    QQuickItem plain;
    QVERIFY(!AddedMembersPrivate::firstSignalHandler(&plain));
}

// The handler's code is count += n. A name counts only if that code reads it and it is no
// parameter of the signal; an empty string means that none of the names does.
void tst_HotReloadKeptReaches::nameReadWithoutParameter_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("read");
    QTest::newRow("a parameter") << QStringList {QStringLiteral("n")} << QString();
    QTest::newRow("read by the file's code")
            << QStringList {QStringLiteral("count")} << QStringLiteral("count");
    QTest::newRow("not in the file") << QStringList {QStringLiteral("elsewhere")} << QString();
    // n is passed over as a parameter and elsewhere as a name the file does not have, so the third
    // name is the answer.
    QTest::newRow("first read") << QStringList {QStringLiteral("n"), QStringLiteral("elsewhere"),
                                                QStringLiteral("count")}
                                << QStringLiteral("count");
}

void tst_HotReloadKeptReaches::nameReadWithoutParameter()
{
    QFETCH(QStringList, names);
    QFETCH(QString, read);
    auto *item = create<QQuickItem>(handlerText);
    QVERIFY(item);
    QQmlBoundSignal *handler = AddedMembersPrivate::firstSignalHandler(item);
    QVERIFY(handler);
    QCOMPARE(AddedMembersPrivate::nameReadWithoutParameter(handler, names), read);
}

void tst_HotReloadKeptReaches::deletionAndLine()
{
    auto *item = create<QQuickItem>("import QtQuick 2.15\n"
                                    "Item {\n"
                                    "  Item { objectName: 'third' } }");
    QVERIFY(item);
    auto *child = item->findChild<QQuickItem *>(QStringLiteral("third"));
    QVERIFY(child);
    // Lines count from 1, with the import on the first and the outer Item on the second. An object
    // made in C++ has no declaration and gives 0.
    QCOMPARE(AddedMembersPrivate::declaredLine(child), 3);
    QObject made;
    QCOMPARE(AddedMembersPrivate::declaredLine(&made), 0);
    QVERIFY(!QmlObjectTree::isDeletedOrDeleteLaterCalled(child));
    // deleteLater only posts the deletion, and no event loop runs before the next check, so the
    // child can still be asked.
    child->deleteLater();
    QVERIFY(QmlObjectTree::isDeletedOrDeleteLaterCalled(child));
}

void tst_HotReloadKeptReaches::positioners_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("axes");
    // Where the last of three items of 10 by 10 lands when the middle one is passed over: one step
    // of 10 from the start, along the row or down the column. Were the middle one counted, the
    // step would be 20.
    QTest::addColumn<QPointF>("lastAt");
    const int both = Qt::Horizontal | Qt::Vertical;
    QTest::newRow("Row") << QByteArray("Row") << int(Qt::Horizontal) << QPointF(10, 0);
    QTest::newRow("Column") << QByteArray("Column") << int(Qt::Vertical) << QPointF(0, 10);
    QTest::newRow("Grid") << QByteArray("Grid") << both << QPointF(10, 0);
    QTest::newRow("Flow") << QByteArray("Flow") << both << QPointF(10, 0);
}

void tst_HotReloadKeptReaches::positioners()
{
    QFETCH(QByteArray, type);
    QFETCH(int, axes);
    QFETCH(QPointF, lastAt);
    // The last Item is left open, so that an anchor can be added to it for the second positioner.
    // The closing braces are added where the text is put together.
    const QByteArray children = "  Item { width: 10; height: 10 }\n"
                                "  Item { objectName: 'passed'; width: 10; height: 10 }\n"
                                "  Item { objectName: 'last'; width: 10; height: 10";
    auto *positioner = create<QQuickBasePositioner>("import QtQuick 2.15\n" + type
                                                    + " { width: 100\n" + children + " } }");
    QVERIFY(positioner);
    QCOMPARE(int(LayoutsPrivate::positionedAxes(positioner)), axes);
    QVERIFY(LayoutsPrivate::isComplete(positioner));
    auto *passed = positioner->findChild<QQuickItem *>(QStringLiteral("passed"));
    auto *last = positioner->findChild<QQuickItem *>(QStringLiteral("last"));
    QVERIFY(passed && last);
    QVERIFY(!LayoutsPrivate::isTransparentForPositioner(passed));
    QQuickItemPrivate::get(passed)->setTransparentForPositioner(true);
    QVERIFY(LayoutsPrivate::isTransparentForPositioner(passed));
    QVERIFY(!LayoutsPrivate::isTransparentForPositioner(last));
    // The middle item has just been made transparent for the positioner, so the children have to
    // be placed again before the position of the last one is compared.
    LayoutsPrivate::positionAgain(positioner);
    QVERIFY(!LayoutsPrivate::hasAnchorConflict(positioner));
    QCOMPARE(last->position(), lastAt);

    // A child anchored along the way the positioner places its children conflicts.
    const QByteArray anchored = axes & Qt::Horizontal ? "; anchors.right: parent.right"
                                                      : "; anchors.bottom: parent.bottom";
    // Grid and Flow place along both axes and get the right anchor, as Row does; only Column gets
    // the bottom one. The items found above belong to the first positioner and are not used from
    // here on.
    positioner = create<QQuickBasePositioner>("import QtQuick 2.15\n" + type + " { width: 100\n"
                                              + children + anchored + " } }");
    QVERIFY(positioner);
    LayoutsPrivate::positionAgain(positioner);
    QVERIFY(LayoutsPrivate::hasAnchorConflict(positioner));
}

void tst_HotReloadKeptReaches::polishItems()
{
    auto *window = create<QQuickWindow>("import QtQuick 2.15\n"
                                        "import QtQuick.Window 2.15\n"
                                        "import QtQuick.Layouts 1.15\n"
                                        "Window { width: 100; height: 100\n"
                                        "  RowLayout { spacing: 0\n"
                                        "    Rectangle { objectName: 'first'\n"
                                        "      Layout.preferredWidth: 10; height: 5 }\n"
                                        "    Rectangle { objectName: 'second'\n"
                                        "      Layout.preferredWidth: 10; height: 5 } } }");
    QVERIFY(window);
    auto *first = window->findChild<QQuickItem *>(QStringLiteral("first"));
    auto *second = window->findChild<QQuickItem *>(QStringLiteral("second"));
    QVERIFY(first && second);
    LayoutsPrivate::polishItems(window);
    QCOMPARE(second->x(), 10.0);
    // The Rectangle declares no children, so its first child object is the attached Layout.
    // setProperty returns true only for a declared property, which confirms that the right object
    // was found.
    QObject *attached = first->findChild<QObject *>();
    QVERIFY(attached);
    QVERIFY(attached->setProperty("preferredWidth", 30));
    // The window is not shown: nothing polishes the layout but the call.
    QCOMPARE(second->x(), 10.0);
    // With no spacing the second item starts where the first ends, so its x moves from 10 to 30
    // with the new preferred width.
    LayoutsPrivate::polishItems(window);
    QCOMPARE(second->x(), 30.0);
}

void tst_HotReloadKeptReaches::rowsInserted()
{
    auto *model = create<QQmlObjectModel>("import QtQml.Models 2.15\n"
                                          "import QtQuick 2.15\n"
                                          "ObjectModel { Item {} }");
    QVERIFY(model);
    int told = 0;
    QObject context;
    // Only insertions may call back: the append raises the count to 1, and the remove and the
    // clear leave it there.
    LayoutsPrivate::onRowsInserted(model, &context, [&told]() { ++told; });
    QQuickItem added;
    QVERIFY(QMetaObject::invokeMethod(model, "append", Q_ARG(QObject *, &added)));
    QCOMPARE(told, 1);
    QVERIFY(QMetaObject::invokeMethod(model, "remove", Q_ARG(int, 0), Q_ARG(int, 1)));
    QCOMPARE(told, 1);
    // The remove took the declared Item at index 0, so added is what is left. Clearing takes it
    // out of the model before it is destroyed at the end of the test, as the model lives on.
    QVERIFY(QMetaObject::invokeMethod(model, "clear"));
    QCOMPARE(told, 1);
}

void tst_HotReloadKeptReaches::playedTime()
{
    auto *animation = create<QQuickAbstractAnimation>(
            "import QtQuick 2.15\n"
            "NumberAnimation { from: 0; to: 1; duration: 1000; loops: Animation.Infinite }");
    QVERIFY(animation);
    QCOMPARE(LayoutsPrivate::playedTime(animation), 0);
    animation->start();
    // Paused before the time is set, so that the running clock adds nothing to the 250.
    animation->pause();
    animation->setCurrentTime(250);
    QCOMPARE(LayoutsPrivate::playedTime(animation), 250);
    // The animation loops without end and would never finish by itself.
    animation->stop();
}

QTEST_MAIN(tst_HotReloadKeptReaches)

#include "tst_hotreloadkeptreaches.moc"
