#include <hotreloadharness.h>

#include <QtCore/qmetaobject.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

// What the user did in a view or repeater stays when a save makes its delegates anew or changes
// its model: each case loads a project, lets the user scroll a view, choose a row or type into a
// delegate, saves a changed file through the store and the reload driver, and requires the
// running tree, which must stay hot, to equal a fresh load of the changed project on which the
// user did the same.
class tst_HotReloadViews : public QObject
{
    Q_OBJECT
public:
    // What the user does to the object of the given name.
    enum Action {
        ScrollY, // flicks it to contentY = value
        ScrollX, // flicks it to contentX = value
        PositionAt, // shows the row of index value at its top (positionViewAtIndex)
        Choose, // makes the row of index value the current one (keys, a click)
        Drag, // drags a path view to offset = value
        Type, // types into a field
    };
    Q_ENUM(Action)

private slots:
    void delegateEdited_data();
    void delegateEdited();
    void modelEdited_data();
    void modelEdited();
    void appListKeepsItsPlace();

private:
    void addColumns();
    void check();
};

namespace {
QByteArray window(const QByteArray &body, const QByteArray &imports = QByteArray())
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n" + imports
            + "Window {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 300\n"
            + body + "\n}\n";
}

QByteArray controls(const QByteArray &body)
{
    return window(body, "import QtQuick.Controls 2.12\n");
}

QByteArray app(const QByteArray &body)
{
    return "import QtQuick 2.12\nimport Zento 3.0\n"
           "App {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 300\n"
            + body + "\n}\n";
}

// One text with %1 replaced by each of the texts.
QList<QByteArray> versions(const QByteArray &text, const QList<QByteArray> &fills)
{
    QList<QByteArray> out;
    for (const QByteArray &fill : fills)
        out << QByteArray(text).replace("%1", fill);
    return out;
}

HotReloadHarness::Input act(tst_HotReloadViews::Action action, const QString &name, int value)
{
    return [action, name, value](QObject *root) {
        // A view makes its items once it is laid out.
        QObject *object = nullptr;
        QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return (object = HotReloadHarness::findNamed(root, name)) != nullptr;
                         },
                         2000),
                 qPrintable(name));
        switch (action) {
        case tst_HotReloadViews::ScrollY:
            QVERIFY(object->setProperty("contentY", value));
            break;
        case tst_HotReloadViews::ScrollX:
            QVERIFY(object->setProperty("contentX", value));
            break;
        case tst_HotReloadViews::PositionAt:
            // ListView.Beginning, GridView.Beginning
            QVERIFY(QMetaObject::invokeMethod(object, "positionViewAtIndex", Q_ARG(int, value),
                                              Q_ARG(int, 1)));
            break;
        case tst_HotReloadViews::Choose:
            // The user chooses in a view that shows its rows.
            QTest::qWait(200);
            QVERIFY(object->setProperty("currentIndex", value));
            // The highlight moves there.
            QTest::qWait(800);
            break;
        case tst_HotReloadViews::Drag:
            QVERIFY(object->setProperty("offset", value));
            break;
        case tst_HotReloadViews::Type:
            QVERIFY(QMetaObject::invokeMethod(object, "insert", Q_ARG(int, 0),
                                              Q_ARG(QString, QStringLiteral("typed "))));
            break;
        }
    };
}

// A list of count texts, "Name 0", "Name 1", ..., as a QML array.
QByteArray names(const char *name, int count)
{
    QByteArrayList entries;
    for (int i = 0; i < count; ++i)
        entries << '"' + QByteArray(name) + ' ' + QByteArray::number(i) + '"';
    return '[' + entries.join(", ") + ']';
}
} // namespace

void tst_HotReloadViews::addColumns()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("sdk");
}

void tst_HotReloadViews::check()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(Action, action);
    QFETCH(QString, target);
    QFETCH(int, value);
    QFETCH(bool, sdk);

    HotReloadHarness harness(sdk);
    harness.setHistory(act(action, target, value));
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Warning"), Qt::CaseInsensitive),
             qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
}

// The delegate edited (its text, its colour): the view makes its items anew from the saved
// delegate and shows the place the user left.
void tst_HotReloadViews::delegateEdited_data()
{
    addColumns();

    const QByteArray list
            = "    ListView { objectName: \"list\"; anchors.fill: parent; model: 100\n"
              "        delegate: Text { height: 40; text: %1 + index } }";
    const QList<QByteArray> texts = versions(list, {"\"Row \"", "\"Item \""});
    QTest::newRow("list scrolled, text edited")
            << window(texts[0]) << window(texts[1]) << ScrollY << "list" << 360 << false;
    const QList<QByteArray> colours = versions(
            "    ListView { objectName: \"list\"; anchors.fill: parent; model: 100\n"
            "        delegate: Text { height: 40; color: \"%1\"; text: \"Row \" + index } }",
            {"black", "red"});
    QTest::newRow("list positioned at a row, colour edited")
            << window(colours[0]) << window(colours[1]) << PositionAt << "list" << 9 << false;
    const QList<QByteArray> chosen
            = versions("    ListView { objectName: \"list\"; anchors.fill: parent; model: 100; "
                       "cacheBuffer: 0\n"
                       "        delegate: Text { height: 40; text: %1 + index } }",
                       {"\"Row \"", "\"Item \""});
    QTest::newRow("list with a current row, text edited")
            << window(chosen[0]) << window(chosen[1]) << Choose << "list" << 3 << false;
    const QList<QByteArray> header
            = versions("    ListView { objectName: \"list\"; anchors.fill: parent; model: 100\n"
                       "        header: Rectangle { width: 200; height: 60; color: \"grey\" }\n"
                       "        delegate: Text { height: 40; text: %1 + index } }",
                       {"\"Row \"", "\"Item \""});
    QTest::newRow("list scrolled past its header")
            << window(header[0]) << window(header[1]) << ScrollY << "list" << 300 << false;
    const QList<QByteArray> sideways
            = versions("    ListView { objectName: \"list\"; anchors.fill: parent; model: 100\n"
                       "        orientation: ListView.Horizontal\n"
                       "        delegate: Text { width: 50; height: 40; text: %1 + index } }",
                       {"\"Row \"", "\"Item \""});
    QTest::newRow("horizontal list scrolled")
            << window(sideways[0]) << window(sideways[1]) << ScrollX << "list" << 420 << false;
    const QList<QByteArray> grid
            = versions("    GridView { objectName: \"grid\"; anchors.fill: parent; model: 100\n"
                       "        cellWidth: 100; cellHeight: 40%2\n"
                       "        delegate: Text { height: 40; text: %1 + index } }",
                       {"\"Cell \"", "\"Tile \""});
    QTest::newRow("grid scrolled")
            << window(QByteArray(grid[0]).replace("%2", ""))
            << window(QByteArray(grid[1]).replace("%2", "")) << ScrollY << "grid" << 280 << false;
    QTest::newRow("grid with a current cell")
            << window(QByteArray(grid[0]).replace("%2", "; cacheBuffer: 0"))
            << window(QByteArray(grid[1]).replace("%2", "; cacheBuffer: 0")) << Choose << "grid"
            << 5 << false;
    const QList<QByteArray> table
            = versions("    TableView { objectName: \"table\"; anchors.fill: parent; model: 100\n"
                       "        delegate: Rectangle { implicitWidth: 100; implicitHeight: 40\n"
                       "            Text { text: %1 + row } } }",
                       {"\"Row \"", "\"Item \""});
    QTest::newRow("table scrolled")
            << window(table[0]) << window(table[1]) << ScrollY << "table" << 360 << false;
    const QList<QByteArray> byId
            = versions("    Component { id: rowDelegate; Text { height: 40; text: %1 + index } }\n"
                       "    ListView { objectName: \"list\"; anchors.fill: parent; model: 100\n"
                       "        delegate: rowDelegate }",
                       {"\"Row \"", "\"Item \""});
    QTest::newRow("list scrolled, delegate declared by id edited")
            << window(byId[0]) << window(byId[1]) << ScrollY << "list" << 360 << false;
}

void tst_HotReloadViews::delegateEdited()
{
    check();
}

// The model edited: the delegates at the same place with the same model data stay with what the
// user did in them, and the view stays where the user left it.
void tst_HotReloadViews::modelEdited_data()
{
    addColumns();

    const QByteArray questions = "    property var questions: %1\n"
                                 "    Column { objectName: \"form\"\n"
                                 "        Repeater { model: root.questions\n"
                                 "            TextField { objectName: \"answer\" + index; "
                                 "placeholderText: modelData } } }";
    const QList<QByteArray> asked
            = versions(questions,
                       {"[\"Name?\", \"Age?\"]", "[\"Name?\", \"Age?\", \"Town?\"]",
                        "[\"Name?\", \"Years?\"]", "[\"Your name?\", \"Age?\"]", "[\"Name?\"]"});
    QTest::newRow("question added at the end")
            << controls(asked[0]) << controls(asked[1]) << Type << "answer1" << 0 << false;
    QTest::newRow("question after the answered one edited")
            << controls(asked[0]) << controls(asked[2]) << Type << "answer0" << 0 << false;
    QTest::newRow("question before the answered one edited")
            << controls(asked[0]) << controls(asked[3]) << Type << "answer1" << 0 << false;
    QTest::newRow("question after the answered one removed")
            << controls(asked[0]) << controls(asked[4]) << Type << "answer0" << 0 << false;
    const QList<QByteArray> fields
            = versions("    Column { Repeater { model: %1\n"
                       "        TextField { objectName: \"answer\" + index } } }",
                       {"3", "4"});
    QTest::newRow("more questions written in place")
            << controls(fields[0]) << controls(fields[1]) << Type << "answer1" << 0 << false;
    const QList<QByteArray> counted = versions(
            "    property int count: %1\n"
            "    ListView { objectName: \"list\"; anchors.fill: parent; model: root.count\n"
            "        cacheBuffer: 0\n"
            "        delegate: TextField { height: 40; objectName: \"field\" + index } }",
            {"100", "120", "30"});
    QTest::newRow("list scrolled, rows added")
            << controls(counted[0]) << controls(counted[1]) << ScrollY << "list" << 360 << false;
    QTest::newRow("list, typed into a row, rows added")
            << controls(counted[0]) << controls(counted[1]) << Type << "field2" << 0 << false;
    QTest::newRow("list scrolled, rows removed")
            << controls(counted[0]) << controls(counted[2]) << ScrollY << "list" << 360 << false;
    const QList<QByteArray> kinds
            = versions("    ListView { objectName: \"list\"; anchors.fill: parent; model: %1\n"
                       "        delegate: Text { height: 40; text: \"Row \" + index } }",
                       {"60", names("Row", 60)});
    QTest::newRow("list scrolled, a count made a list")
            << window(kinds[0]) << window(kinds[1]) << ScrollY << "list" << 360 << false;
    const QList<QByteArray> grid
            = versions("    GridView { objectName: \"grid\"; anchors.fill: parent; model: %1\n"
                       "        cellWidth: 100; cellHeight: 40; cacheBuffer: 0\n"
                       "        delegate: TextField { width: 100; height: 40; objectName: \"cell\" "
                       "+ index } }",
                       {names("Cell", 50), names("Cell", 51)});
    QTest::newRow("grid, typed into a cell, a cell added")
            << controls(grid[0]) << controls(grid[1]) << Type << "cell3" << 0 << false;
    QTest::newRow("grid scrolled, a cell added")
            << controls(grid[0]) << controls(grid[1]) << ScrollY << "grid" << 200 << false;
    const QList<QByteArray> path
            = versions("    PathView { objectName: \"path\"; anchors.fill: parent; model: %1\n"
                       "        path: Path { startX: 0; startY: 100\n"
                       "            PathLine { x: 200; y: 100 } }\n"
                       "        delegate: TextField { objectName: \"stop\" + index; width: 30 } }",
                       {"5", "6"});
    QTest::newRow("path view, typed into an item, an item added")
            << controls(path[0]) << controls(path[1]) << Type << "stop1" << 0 << false;
    const QList<QByteArray> switched = versions(
            "    ListView { objectName: \"list\"; anchors.fill: parent; cacheBuffer: 0\n"
            "        model: %1\n"
            "        highlight: Rectangle { color: \"yellow\" }\n"
            "        delegate: Text { height: 40; text: \"Row \" + index } }",
            {"ListModel { ListElement { n: 1 } ListElement { n: 2 } ListElement { n: 3 } }",
             "[\"apple\", \"pear\", \"plum\"]"});
    QTest::newRow("list model made an array, a row chosen")
            << window(switched[0]) << window(switched[1]) << Choose << "list" << 2 << false;
    QTest::newRow("array made a list model, a row chosen")
            << window(switched[1]) << window(switched[0]) << Choose << "list" << 2 << false;
    const QList<QByteArray> table
            = versions("    TableView { objectName: \"table\"; anchors.fill: parent; model: %1\n"
                       "        delegate: Rectangle { implicitWidth: 100; implicitHeight: 40\n"
                       "            Text { text: row } } }",
                       {"100", "120"});
    QTest::newRow("table scrolled, rows added")
            << window(table[0]) << window(table[1]) << ScrollY << "table" << 360 << false;
}

void tst_HotReloadViews::modelEdited()
{
    check();
}

// An app's list of rows, scrolled, with the rows' detail text edited: the list shows the rows
// it showed, made from the saved row. (The list's scroll indicator and the app's own bars are
// not compared here: only the list's place and rows.)
void tst_HotReloadViews::appListKeepsItsPlace()
{
    const QList<QByteArray> rows
            = versions("    NavigationStack { Page { title: \"Rows\"\n"
                       "        AppListView { objectName: \"list\"; model: 60\n"
                       "            delegate: SimpleRow { objectName: \"row\" + index; text: \"Row "
                       "\" + index\n"
                       "                detailText: %1 } } } }",
                       {"\"detail\"", "\"more detail\""});
    HotReloadHarness harness(true);
    harness.setHistory(act(ScrollY, "list", 500));
    QVERIFY(harness.load({{"qml/Main.qml", app(rows[0])}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", app(rows[1])}});
    QVERIFY2(result.hot, qPrintable(result.log));

    QObject *list = HotReloadHarness::findNamed(harness.liveRoot(), "list");
    QVERIFY(list);
    QCOMPARE(list->property("contentY").toReal(), 500.0);
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    // The rows are those of the saved delegate: the one in sight at the top, since which rows
    // the list made out of sight depends on when its rows took their heights.
    QQuickItem *row = nullptr;
    QVERIFY(QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(qreal, 1), Q_ARG(qreal, 501)));
    QVERIFY(row);
    QCOMPARE(row->property("detailText").toString(), QStringLiteral("more detail"));
}

QTEST_MAIN(tst_HotReloadViews)
#include "tst_hotreloadviews.moc"
