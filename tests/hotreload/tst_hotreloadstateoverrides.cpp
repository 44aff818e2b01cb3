#include <hotreloadharness.h>
#include "askedobject.h"
#include "runtime/runtimelookup.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qpointer.h>
#include <QtGui/qcolor.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <optional>

// A save edits a property that a state sets while its item is in that state: the state's value
// stays on show, as on a fresh start. The states are found from the states themselves, wherever
// they are declared or made: the save looks at no other object of the tree for them, however
// many the app holds.
class tst_HotReloadStateOverrides : public QObject
{
    Q_OBJECT
private slots:
    void editUnderStatesLooksAtStatesOnly_data();
    void editUnderStatesLooksAtStatesOnly();
};

namespace {

// A window with a blue box (its colour given by the save) and the states put into it.
QByteArray boxWindow(const QByteArray &states, const QByteArray &color = "blue",
                     const QByteArray &boxStates = QByteArray())
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
           "Window { id: root; objectName: \"root\"; width: 200; height: 200\n"
           "    Rectangle { id: box; objectName: \"box\"; width: 50; height: 50; color: \""
            + color + "\"\n" + boxStates + " }\n" + states + "\n}\n";
}

const QByteArray redState
        = "State { name: \"on\"; PropertyChanges { target: box; color: \"red\" } }";
} // namespace

void tst_HotReloadStateOverrides::editUnderStatesLooksAtStatesOnly_data()
{
    QTest::addColumn<QByteArray>("states");
    QTest::addColumn<QByteArray>("boxStates");
    QTest::addColumn<QString>("shown"); // the box's colour after the save

    QTest::newRow("states declared in an item, in one")
            << "Item { state: \"on\"; states: " + redState + " }" << QByteArray() << "#ff0000";
    QTest::newRow("states declared in an item, in none")
            << "Item { states: " + redState + " }" << QByteArray() << "#008000";
    QTest::newRow("states in a StateGroup") << "StateGroup { state: \"on\"; states: " + redState
                    + " }" << QByteArray() << "#ff0000";
    QTest::newRow("the edited item in a state")
            << QByteArray() << "state: \"on\"; states: " + redState << "#ff0000";
    QTest::newRow("a state made by code") << "Item { id: holder\n"
                                             "    Component { id: made; "
                    + redState
                    + " }\n"
                      "    Component.onCompleted: {\n"
                      "        holder.states = [made.createObject(holder)]\n"
                      "        holder.state = \"on\" } }"
                                          << QByteArray() << "#ff0000";
    QTest::newRow("a state set with no states")
            << QByteArray("Item { state: \"on\" }") << QByteArray() << "#008000";
}

void tst_HotReloadStateOverrides::editUnderStatesLooksAtStatesOnly()
{
    QFETCH(QByteArray, states);
    QFETCH(QByteArray, boxStates);
    QFETCH(QString, shown);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", boxWindow(states, "blue", boxStates)}}));
    QObject *root = harness.liveRoot();
    QVERIFY(root);
    QList<QPointer<AskedObject>> asked;
    for (int i = 0; i < 50; ++i)
        asked << new AskedObject(root);
    // The walk that the save's look-ups share is made before it, so that a step of the save
    // that looks at all the objects shows as objects asked for their class.
    std::optional<RuntimeLookUp::SharedWalk> walk;
    walk.emplace(root, QFileInfo(harness.projectFolder() + QStringLiteral("/qml/Main.qml")).path());
    AskedObject::asked = 0;
    int askedBySave = -1;
    QColor shownAfterSave;
    harness.setAfterReload([&](QObject *liveRoot) {
        askedBySave = AskedObject::asked;
        if (QObject *box = liveRoot->findChild<QObject *>(QStringLiteral("box")))
            shownAfterSave = box->property("color").value<QColor>();
        // No fresh start has them.
        qDeleteAll(asked);
    });
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", boxWindow(states, "green", boxStates)}});
    walk.reset();
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QCOMPARE(shownAfterSave.name(), shown);
    QCOMPARE(askedBySave, 0);
}

QTEST_MAIN(tst_HotReloadStateOverrides)
#include "tst_hotreloadstateoverrides.moc"
