#include <hotreloadharness.h>

#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

// A save that edits the values a Repeater's delegate gives its objects (a colour, a binding)
// leaves the Repeater its items: the very objects stay, each shows the saved text, and what the
// user typed into one stays in it. Each case loads a project, types into a field of an item, saves,
// and requires the same item objects, the values given, and a running tree, which must stay hot,
// equal to a fresh start on which the user typed the same.
class tst_HotReloadRepeaterRows : public QObject
{
    Q_OBJECT
private slots:
    void itemsKept_data();
    void itemsKept();
    void itemsMadeAnew_data();
    void itemsMadeAnew();
};

Q_DECLARE_METATYPE(HotReloadHarness::Files)

namespace {
QByteArray window(const QByteArray &body)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport QtQuick.Controls 2.12\n"
           "Window {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 300\n"
            + body + "\n}\n";
}

// Three rows a Repeater makes, each with a field: %1 the fields' colour, %2 what else each row
// holds.
const QByteArray fields = "Column { Repeater { model: 3\n"
                          "        Row { objectName: \"row\" + index\n"
                          "            TextField { objectName: \"answer\" + index; "
                          "color: \"%1\" }%2 } } }";

QByteArray form(const char *colour, const QByteArray &more = QByteArray())
{
    return QByteArray(fields).replace("%1", colour).replace("%2", more);
}

// The items the Repeater made and their fields, by their names.
QList<QPointer<QObject>> items(QObject *root)
{
    QList<QPointer<QObject>> found;
    for (int row = 0; row < 3; ++row) {
        found << HotReloadHarness::findNamed(root, QStringLiteral("row%1").arg(row))
              << HotReloadHarness::findNamed(root, QStringLiteral("answer%1").arg(row));
    }
    return found;
}

// "name.property=value" of each object named, read as text.
QStringList values(QObject *root, const QStringList &wanted)
{
    QStringList read;
    for (const QString &entry : wanted) {
        const QString path = entry.section(QLatin1Char('='), 0, 0);
        QObject *object = HotReloadHarness::findNamed(root, path.section(QLatin1Char('.'), 0, 0));
        const QVariant value = object
                ? object->property(qPrintable(path.section(QLatin1Char('.'), 1)))
                : QVariant();
        read << path + QLatin1Char('=') + value.toString();
    }
    return read;
}
} // namespace

void tst_HotReloadRepeaterRows::itemsKept_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("saved");
    QTest::addColumn<QStringList>("shown"); // after the save, as "name.property=value"

    QTest::newRow("delegate's colour edited")
            << Files {{"qml/Main.qml", window("    " + form("black"))}}
            << Files {{"qml/Main.qml", window("    " + form("red"))}}
            << QStringList {"answer1.text=typed ", "answer1.color=#ff0000",
                            "answer2.color=#ff0000"};
    QTest::newRow("binding in the delegate edited")
            << Files {{"qml/Main.qml", window("    " + form("black", "\n            width: 100"))}}
            << Files {{"qml/Main.qml",
                       window("    " + form("black", "\n            width: 100 + index"))}}
            << QStringList {"answer1.text=typed ", "row1.width=101", "row2.width=102"};
    const QByteArray declared = "    Component { id: field\n"
                                "        Row { objectName: \"row\" + index\n"
                                "            TextField { objectName: \"answer\" + index; color: "
                                "\"%1\" } } }\n"
                                "    Column { Repeater { model: 3; delegate: field } }";
    QTest::newRow("delegate declared by id, its colour edited")
            << Files {{"qml/Main.qml", window(QByteArray(declared).replace("%1", "black"))}}
            << Files {{"qml/Main.qml", window(QByteArray(declared).replace("%1", "red"))}}
            << QStringList {"answer1.text=typed ", "answer0.color=#ff0000"};
    const QByteArray type = "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n";
    QTest::newRow("Repeater in a project type, its file edited")
            << Files {{"qml/Main.qml", window("    Form {}")},
                      {"qml/Form.qml", type + form("black") + "\n"}}
            << Files {{"qml/Form.qml", type + form("red") + "\n"}}
            << QStringList {"answer1.text=typed ", "answer2.color=#ff0000"};
}

void tst_HotReloadRepeaterRows::itemsKept()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, saved);
    QFETCH(QStringList, shown);

    HotReloadHarness harness;
    harness.setHistory([](QObject *root) {
        QObject *field = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] { return (field = HotReloadHarness::findNamed(root, "answer1")) != nullptr; },
                2000));
        QVERIFY(QMetaObject::invokeMethod(field, "insert", Q_ARG(int, 0),
                                          Q_ARG(QString, QStringLiteral("typed "))));
    });
    QVERIFY(harness.load(before));
    const QList<QPointer<QObject>> made = items(harness.liveRoot());
    QVERIFY(!made.contains(nullptr));
    QStringList read; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result = harness.apply(
            saved, [&](QObject *root) { read << values(root, shown).join(QLatin1String(", ")); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(items(harness.liveRoot()), made);
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1), shown.join(QLatin1String(", ")));
    QCOMPARE(read.at(0), read.at(1));
}

// A save that edits more than values in the delegate (its objects, a handler, a declared
// property, which gets its first value as the item is made) makes the items anew, as a fresh
// start makes them.
void tst_HotReloadRepeaterRows::itemsMadeAnew_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray people = "    ListModel { id: people\n"
                              "        ListElement { name: \"Ada\" }\n"
                              "        ListElement { name: \"Bo\" }\n"
                              "        ListElement { name: \"Cy\" } }\n"
                              "    Column { Repeater { model: people\n"
                              "        Row { objectName: \"row\" + index%1\n"
                              "            TextField { objectName: \"answer\" + %2 } } } }";
    QTest::newRow("required properties added")
            << window(QByteArray(people).replace("%1", "").replace("%2", "index; text: name"))
            << window(QByteArray(people)
                              .replace("%1",
                                       "\n            required property int index\n"
                                       "            required property string name")
                              .replace("%2", "parent.index; text: parent.name"));
    QTest::newRow("handler edited")
            << window("    " + form("black", "\n            Component.onCompleted: width = 10"))
            << window("    " + form("black", "\n            Component.onCompleted: width = 20"));
    QTest::newRow("child added")
            << window("    " + form("black"))
            << window("    " + form("black", "\n            Text { text: \"hint\" }"));
}

void tst_HotReloadRepeaterRows::itemsMadeAnew()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, saved);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const QList<QPointer<QObject>> made = items(harness.liveRoot());
    QVERIFY(!made.contains(nullptr));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", saved}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    const QList<QPointer<QObject>> now = items(harness.liveRoot());
    for (int i = 0; i < now.size(); ++i)
        QVERIFY2(now.at(i) && now.at(i) != made.at(i), qPrintable(QString::number(i)));
}

QTEST_MAIN(tst_HotReloadRepeaterRows)
#include "tst_hotreloadrepeaterrows.moc"
