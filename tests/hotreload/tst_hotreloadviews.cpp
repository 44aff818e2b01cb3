#include <hotreloadharness.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstylehints.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlincubator.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <algorithm>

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
        Wheel, // turns the mouse wheel over it by value notches (negative: towards the user)
        Keys, // gives it the focus and presses the down key value times
        Nothing, // the user leaves it as it starts
    };
    Q_ENUM(Action)

private slots:
    void delegateEdited_data();
    void delegateEdited();
    void modelEdited_data();
    void modelEdited();
    void appListKeepsItsPlace();
    void scrolledListsKeepTheirPlace_data();
    void scrolledListsKeepTheirPlace();
    void nestedViewsKeepTheirPlace_data();
    void nestedViewsKeepTheirPlace();
    void sectionLabelsGrownUnevenly();
    void elementsRearranged_data();
    void elementsRearranged();
    void sectionedRowsInserted_data();
    void sectionedRowsInserted();
    void rowsRestacked_data();
    void rowsRestacked();
    void objectModelRows_data();
    void objectModelRows();
    void delegateModelGroups_data();
    void delegateModelGroups();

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
        case tst_HotReloadViews::Wheel: {
            auto *item = qobject_cast<QQuickItem *>(object);
            QVERIFY(item);
            const QVariant untouched = item->property("contentY");
            // One notch at a time, each once the view rests: a notch turned while the view still
            // moves adds to its speed, which depends on how long it moved.
            for (int i = 0; i < qAbs(value) && !QTest::currentTestFailed(); ++i)
                HotReloadHarness::turnWheel(item, value > 0 ? 1 : -1, Qt::Vertical);
            QVERIFY2(item->property("contentY") != untouched, "the wheel did not scroll");
            break;
        }
        case tst_HotReloadViews::Keys: {
            auto *item = qobject_cast<QQuickItem *>(object);
            QVERIFY(item);
            QVERIFY(QTest::qWaitForWindowExposed(item->window()));
            item->window()->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(item->window()));
            item->forceActiveFocus();
            for (int i = 0; i < value; ++i)
                QTest::keyClick(item->window(), Qt::Key_Down);
            QVERIFY(QTest::qWaitFor([item] { return !item->property("moving").toBool(); }, 5000));
            break;
        }
        case tst_HotReloadViews::Nothing:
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
// delegate and shows the place the user left; a Repeater keeps its items, brought up to the
// saved delegate.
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
    // A Repeater keeps its items: what the user typed into one stays.
    const QList<QByteArray> fields
            = versions("    Column { Repeater { model: 3\n"
                       "        TextField { objectName: \"answer\" + index; color: \"%1\" } } }",
                       {"black", "red"});
    QTest::newRow("repeater, typed into an item, colour edited")
            << controls(fields[0]) << controls(fields[1]) << Type << "answer1" << 0 << false;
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

namespace {
// Thirty contacts, A to R: as the elements of a ListModel, or as the entries of an array.
QByteArray contacts(bool array)
{
    QByteArrayList entries;
    for (int i = 0; i < 30; ++i) {
        const QByteArray letter(1, char('A' + i * 18 / 30));
        const QByteArray name = letter + QByteArray::number(i);
        entries << (array ? "{ \"name\": \"" + name + "\", \"letter\": \"" + letter + "\" }"
                          : "ListElement { name: \"" + name + "\"; letter: \"" + letter + "\" }");
    }
    return array ? "[ " + entries.join(",\n          ") + " ]"
                 : "            " + entries.join("\n            ") + '\n';
}

// What an item of a view shows: its title (a section heading) or text, or the first text inside
// it.
QString labelOf(const QQuickItem *item)
{
    for (const char *name : {"title", "text"}) {
        const QVariant value = item->property(name);
        if (value.userType() == QMetaType::QString)
            return value.toString();
    }
    for (const QQuickItem *child : item->childItems()) {
        const QString inner = labelOf(child);
        if (!inner.isEmpty())
            return inner;
    }
    return QString();
}

QString placeInWindow(const QQuickItem *item)
{
    const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QStringLiteral("@%1,%2 %3x%4")
            .arg(place.x())
            .arg(place.y())
            .arg(place.width())
            .arg(place.height());
}

// How the view named "list" (or the view a control such as a tumbler shows its entries in)
// stands once it is at rest: its place, its current row, its highlight, the rows in sight in the
// order they stand among the view's children (which decides which one a touch reaches where
// they overlap), and the other items in sight (section headings) from the top; each with what it
// shows, where it stands in the window, whether it has the focus and how opaque it is. A row
// out of sight that has the focus is told too.
QString viewState(QObject *root)
{
    auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "list"));
    if (!list)
        return QStringLiteral("no list");
    // What the view leaves to a pause and to later frames (the rows of its cache buffer, made
    // asynchronously) is done.
    QQmlIncubationController *incubation = qmlEngine(list)->incubationController();
    const auto incubated
            = [incubation] { return !incubation || incubation->incubatingObjectCount() == 0; };
    if (!QTest::qWaitFor(incubated, 2000))
        return QStringLiteral("still making rows");
    QTest::qWait(300);
    if (!QTest::qWaitFor(incubated, 2000))
        return QStringLiteral("still making rows");
    // The list itself, or the first view inside the control.
    QQuickItem *view = nullptr;
    QList<QQuickItem *> candidates {list};
    candidates << list->findChildren<QQuickItem *>();
    for (QQuickItem *candidate : qAsConst(candidates)) {
        if (!view
            && (candidate->inherits("QQuickItemView") || candidate->inherits("QQuickPathView")))
            view = candidate;
    }
    if (!view)
        return QStringLiteral("no view");
    const bool path = view->inherits("QQuickPathView");
    QStringList lines;
    lines << QStringLiteral("current %1").arg(list->property("currentIndex").toInt());
    if (path)
        lines << QStringLiteral("offset %1").arg(view->property("offset").toReal(), 0, 'f', 2);
    else
        lines << QStringLiteral("content at %1,%2")
                         .arg(view->property("contentX").toReal())
                         .arg(view->property("contentY").toReal());
    auto *highlight = view->property("highlightItem").value<QQuickItem *>();
    lines << (highlight ? QStringLiteral("highlight ") + placeInWindow(highlight)
                        : QStringLiteral("no highlight"));
    QSet<QQuickItem *> rows;
    for (int i = 0; i < view->property("count").toInt(); ++i) {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, i));
        rows.insert(row);
    }
    auto *content = path ? view : view->property("contentItem").value<QQuickItem *>();
    const QRectF sight = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    QList<QQuickItem *> others;
    QList<QQuickItem *> children = content->childItems();
    // Where the highlight stands among the rows, in the order of the children.
    if (highlight && children.contains(highlight)) {
        const QList<QQuickItem *> before = children.mid(0, children.indexOf(highlight));
        lines << QStringLiteral("highlight after %1 rows among the children")
                         .arg(std::count_if(
                                 before.cbegin(), before.cend(),
                                 [&rows](QQuickItem *item) { return rows.contains(item); }));
    }
    // A path view's items follow its path, each at its own place: their order among its
    // children follows the history of its turns.
    if (path)
        std::sort(children.begin(), children.end(), [](const QQuickItem *a, const QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
    for (QQuickItem *item : qAsConst(children)) {
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const bool inSight = item->isVisible() && sight.intersects(place);
        if (item == highlight || (!inSight && !item->hasFocus()))
            continue;
        if (!rows.contains(item)) {
            others << item;
            continue;
        }
        QString line = QStringLiteral("row ") + labelOf(item) + ' ' + placeInWindow(item);
        if (!inSight)
            line += QStringLiteral(" out of sight");
        if (item->hasFocus())
            line += QStringLiteral(" focus");
        if (item->hasActiveFocus())
            line += QStringLiteral(" active");
        if (!qFuzzyCompare(item->opacity(), 1.0))
            line += QStringLiteral(" opacity %1").arg(item->opacity(), 0, 'f', 2);
        lines << line;
    }
    std::sort(others.begin(), others.end(), [](const QQuickItem *a, const QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    for (const QQuickItem *item : qAsConst(others))
        lines << labelOf(item) + ' ' + placeInWindow(item)
                        + (item->hasFocus() ? QStringLiteral(" focus") : QString());
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// A list the user scrolled, with the mouse wheel or by code, whose rows a save makes anew from
// an edited delegate: it stands where a fresh start given the same input stands, with the same
// current row, focus and highlight, and its rows and section headings at the same places in the
// window, whether it has no section object, one that only code read, section labels that Qt
// draws or a delegate draws, or is a list of the component library grouped by section; and
// whether its current row is bound or written. The log tells nothing that did not happen.
void tst_HotReloadViews::scrolledListsKeepTheirPlace_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("saved");
    QTest::addColumn<bool>("sdk");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("value");
    // Whether the trees are compared whole: not where Qt draws section labels from a delegate,
    // which it takes from a cache of those it let go, so that their order among the view's
    // children follows the history of the scrolling (they never overlap the rows); nor in the
    // component library's trees, compared by the list alone.
    QTest::addColumn<bool>("whole");

    // %1 the section, %2 the current row, %3 what the save edits in the row. (The rows a list
    // holds out of sight beside its cache buffer follow its history: the plain lists, compared
    // whole, hold none.)
    const QByteArray plain = "    ListView { id: list; objectName: \"list\"; anchors.fill: parent\n"
                             "        property bool pick: false; cacheBuffer: 0\n"
                             "        highlight: Rectangle { color: \"yellow\" }\n"
                             "        highlightMoveDuration: 0; highlightResizeDuration: 0\n"
                             "        %2\n"
                             "        model: ListModel {\n"
            + contacts(false)
            + "        }\n"
              "        %1\n"
              "        delegate: Text { width: list.width; height: 40; color: \"%3\"; "
              "text: name } }";
    const QByteArray appList = "    NavigationStack { Page { title: \"Contacts\"\n"
                               "        AppListView { id: list; objectName: \"list\"\n"
                               "            property bool pick: false\n"
                               "            %2\n"
                               "            model: ListModel {\n"
            + contacts(false)
            + "            }\n"
              "            %1\n"
              "            delegate: SimpleRow { text: name; detailText: \"%3\" } } } }";
    const QByteArray listPage = "    NavigationStack { ListPage { id: page; title: \"Contacts\"\n"
                                "        listView.objectName: \"list\"\n"
                                "        property bool pick: false\n"
                                "        listView.%2\n"
                                "        model: "
            + contacts(true)
            + "\n"
              "        %1\n"
              "        delegate: SimpleRow { text: modelData.name; detailText: \"%3\" } } }";
    struct Kind
    {
        const char *name;
        QByteArray text;
        QByteArray section;
        bool sdk;
        bool whole;
    };
    const QList<Kind> kinds {
            {"list", plain, "", false, true},
            {"list whose section code read", plain,
             "Component.onCompleted: console.log(list.section.property)", false, true},
            {"list with sections", plain, "section.property: \"letter\"", false, true},
            {"list with section labels", plain,
             "section.property: \"letter\"\n"
             "        section.delegate: Rectangle { width: list.width; height: 24; "
             "color: \"silver\"\n"
             "            Text { text: section } }",
             false, false},
            {"app list", appList, "", true, false},
            {"app list with section labels", appList,
             "section.property: \"letter\"; section.delegate: SimpleSection {}", true, false},
            {"list page over an array with sections", listPage, "section.property: \"letter\"",
             true, false},
    };
    const QList<QPair<const char *, QByteArray>> currents {
            {"bound current row", "currentIndex: pick ? 0 : -1"},
            {"written current row", "currentIndex: 3"}};
    for (const Kind &kind : kinds) {
        const QByteArray edits[2][2] = {{"black", "navy"}, {"first", "second"}};
        for (const auto &current : currents) {
            QByteArray text
                    = QByteArray(kind.text)
                              .replace("%1", kind.section)
                              .replace("%2", current.second)
                              .replace("pick ?", kind.text == listPage ? "page.pick ?" : "pick ?");
            const auto file = [&](const QByteArray &edit) {
                const QByteArray body = QByteArray(text).replace("%3", edit);
                return HotReloadHarness::Files {
                        {"qml/Main.qml", kind.sdk ? app(body) : window(body)}};
            };
            const QByteArray *edit = edits[kind.sdk ? 1 : 0];
            QTest::addRow("%s, %s, wheeled", kind.name, current.first)
                    << file(edit[0]) << file(edit[1]) << kind.sdk << Wheel << (kind.sdk ? -7 : -2)
                    << kind.whole;
            QTest::addRow("%s, %s, scrolled by code", kind.name, current.first)
                    << file(edit[0]) << file(edit[1]) << kind.sdk << ScrollY << 430 << kind.whole;
        }
    }

    // A current row that a binding leaves at -1: a fresh start makes none current, gives no row
    // the focus and makes no highlight.
    const QList<QByteArray> picked
            = versions("    ListView { id: lv; objectName: \"list\"; anchors.fill: parent\n"
                       "        property bool pick: false\n"
                       "        currentIndex: pick ? 0 : -1; model: 3\n"
                       "        delegate: Text { text: %1 + index } }",
                       {"\"Row \"", "\"Item \""});
    QTest::newRow("bound current row of -1, not scrolled")
            << Files {{"qml/Main.qml", window(picked[0])}}
            << Files {{"qml/Main.qml", window(picked[1])}} << false << Nothing << 0 << true;
    // The list page's search bar leaves its list without a current row, by a binding of the
    // component library's own.
    const QList<QByteArray> searched
            = versions("    NavigationStack { ListPage { title: \"Search\"; showSearch: true\n"
                       "        listView.objectName: \"list\"; model: 5\n"
                       "        delegate: SimpleRow { text: %1 + index } } }",
                       {"\"Row \"", "\"Item \""});
    QTest::newRow("list page with its search bar, not scrolled")
            << Files {{"qml/Main.qml", app(searched[0])}}
            << Files {{"qml/Main.qml", app(searched[1])}} << true << Nothing << 0 << false;
    // A conference schedule grouped by day, its rows of a type of the project's, whose file the
    // save edits: no label is made anew, none is told to be.
    QByteArrayList talks;
    for (int i = 0; i < 24; ++i)
        talks << "{ \"title\": \"Talk " + QByteArray::number(i) + "\", \"day\": \"Day "
                        + QByteArray::number(1 + i / 8) + "\" }";
    const QByteArray schedule
            = app("    property var talks: [ " + talks.join(",\n        ")
                  + " ]\n"
                    "    NavigationStack { Page { title: \"Schedule\"\n"
                    "        AppListView { id: scheduleList; objectName: \"list\"\n"
                    "            model: prepareArraySections(root.talks)\n"
                    "            section.property: \"day\"\n"
                    "            section.delegate: SimpleSection {}\n"
                    "            delegate: TalkRow {} } } }");
    const QByteArray talkRow = "import Zento 3.0\n"
                               "SimpleRow { text: modelData.title; detailText: \"%1\" }\n";
    QTest::newRow("schedule over an array with section labels, its rows' type file edited")
            << Files {{"qml/Main.qml", schedule},
                      {"qml/TalkRow.qml", QByteArray(talkRow).replace("%1", "Room 1")}}
            << Files {{"qml/TalkRow.qml", QByteArray(talkRow).replace("%1", "Hall 1")}} << true
            << Wheel << -8 << false;
    // Section labels made taller: the rows below them move down, as in a fresh start.
    const QList<QByteArray> taller
            = versions("    ListView { id: list; objectName: \"list\"; anchors.fill: parent\n"
                       "        model: ListModel {\n"
                       "            ListElement { name: \"Ann\"; letter: \"A\" }\n"
                       "            ListElement { name: \"Amy\"; letter: \"A\" }\n"
                       "            ListElement { name: \"Bob\"; letter: \"B\" } }\n"
                       "        section.property: \"letter\"\n"
                       "        section.delegate: Rectangle { width: list.width; height: %1\n"
                       "            Text { text: section } }\n"
                       "        delegate: Text { width: list.width; height: 20; text: name } }",
                       {"20", "28"});
    QTest::newRow("section labels made taller")
            << Files {{"qml/Main.qml", window(taller[0])}}
            << Files {{"qml/Main.qml", window(taller[1])}} << false << Nothing << 0 << true;
    // Section labels by first character or whole text, inline, with the current one held at the
    // list's start or the next at its end, made taller while the list stands wheeled to its
    // middle: the rows and labels in sight stand where a fresh start wheeled the same puts them.
    // (No row is current: the list guesses where one out of sight stands from the rows it holds
    // when it lays them out, which the history of the scrolling decides.)
    const QByteArray labelled
            = "    ListView { id: list; objectName: \"list\"; anchors.fill: parent\n"
              "        currentIndex: -1\n"
              "        model: ListModel {\n"
            + contacts(false)
            + "        }\n"
              "        section.property: \"%2\"; section.criteria: ViewSection.%3\n"
              "        section.labelPositioning: %4\n"
              "        section.delegate: Rectangle { width: list.width; height: %1\n"
              "            color: \"silver\"; Text { text: section } }\n"
              "        delegate: Text { width: list.width; height: 40; text: name } }";
    const struct
    {
        const char *name;
        const char *property;
        const char *criteria;
        const char *positioning;
    } labellings[] = {
            {"by first character, inline, current at start", "name", "FirstCharacter",
             "ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart"},
            {"by whole text, inline, current at start", "letter", "FullString",
             "ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart"},
            {"by first character, inline", "name", "FirstCharacter", "ViewSection.InlineLabels"},
            {"by first character, inline, next at end", "name", "FirstCharacter",
             "ViewSection.InlineLabels | ViewSection.NextLabelAtEnd"},
    };
    for (const auto &labelling : labellings) {
        const QList<QByteArray> sized = versions(QByteArray(labelled)
                                                         .replace("%2", labelling.property)
                                                         .replace("%3", labelling.criteria)
                                                         .replace("%4", labelling.positioning),
                                                 {"20", "32"});
        QTest::addRow("section labels %s made taller, wheeled to the middle", labelling.name)
                << Files {{"qml/Main.qml", window(sized[0])}}
                << Files {{"qml/Main.qml", window(sized[1])}} << false << Wheel << -6 << false;
    }
    // A tumbler turned by the user, whose model the save makes month names while it edits the
    // entries' font: the entry at the chosen place is the one a fresh start shows there, not
    // dimmed.
    const QByteArray tumbler
            = "    Tumbler { id: list; objectName: \"list\"; anchors.centerIn: parent\n"
              "        model: %1\n"
              "        delegate: Text { text: modelData; font.pixelSize: %2\n"
              "            horizontalAlignment: Text.AlignHCenter\n"
              "            verticalAlignment: Text.AlignVCenter\n"
              "            opacity: 1.0 - Math.abs(Tumbler.displacement) / "
              "(Tumbler.tumbler.visibleItemCount / 2) } }";
    const QByteArray months = "[\"Jan\", \"Feb\", \"Mar\", \"Apr\", \"May\", \"Jun\", "
                              "\"Jul\", \"Aug\", \"Sep\", \"Oct\", \"Nov\", \"Dec\"]";
    // The project of the text given its model and its entries' font size.
    const auto project = [](const QByteArray &text, const QByteArray &model,
                            const QByteArray &size) {
        return Files {{"qml/Main.qml",
                       controls(QByteArray(text).replace("%1", model).replace("%2", size))}};
    };
    const auto turned = [&project, &tumbler](const QByteArray &model, const QByteArray &size) {
        return project(tumbler, model, size);
    };
    // The view makes the item of an entry turned to by code at once, out of its turn, and those
    // it passes after it: the items made anew stand among its children as the old ones stood.
    QTest::newRow("tumbler turned by code, numbers made month names, font edited")
            << turned("12", "14") << turned(months, "18") << false << Choose << 4 << true;
    QTest::newRow("tumbler turned by code, numbers made month names")
            << turned("12", "14") << turned(months, "14") << false << Choose << 4 << true;
    QTest::newRow("tumbler turned by code, font edited")
            << turned("12", "14") << turned("12", "18") << false << Choose << 4 << true;
    // Not wrapping, it shows its entries in a list view, after its highlight among the list's
    // children. (The rows it holds far out of sight tell another displacement, of the place
    // they were made at: compared by the view alone.)
    const auto unwrapped = [&turned](const QByteArray &model, const QByteArray &size) {
        Files files = turned(model, size);
        files["qml/Main.qml"].replace("anchors.centerIn: parent",
                                      "anchors.centerIn: parent; wrap: false");
        return files;
    };
    QTest::newRow("tumbler not wrapping turned by code, numbers made month names, font edited")
            << unwrapped("12", "14") << unwrapped(months, "18") << false << Choose << 4 << false;
    // A path view that shows five of its entries, turned by code and by its offset.
    const QByteArray pathView
            = "    PathView { id: list; objectName: \"list\"; width: 200; height: 40\n"
              "        model: %1; pathItemCount: 5\n"
              "        preferredHighlightBegin: 0.5; preferredHighlightEnd: 0.5\n"
              "        path: Path { startX: 0; startY: 20; PathLine { x: 200; y: 20 } }\n"
              "        delegate: Text { text: modelData; font.pixelSize: %2 } }";
    QTest::newRow("path view turned by code, numbers made month names, font edited")
            << project(pathView, "12", "14") << project(pathView, months, "18") << false << Choose
            << 4 << true;
    QTest::newRow("path view moved by its offset, numbers made month names, font edited")
            << project(pathView, "12", "14") << project(pathView, months, "18") << false << Drag
            << 5 << true;
}

void tst_HotReloadViews::scrolledListsKeepTheirPlace()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, saved);
    QFETCH(bool, sdk);
    QFETCH(Action, action);
    QFETCH(int, value);
    QFETCH(bool, whole);

    HotReloadHarness harness(sdk);
    harness.setHistory(act(action, QStringLiteral("list"), value));
    QVERIFY(harness.load(before));
    QStringList shown; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply(saved, [&shown](QObject *root) { shown << viewState(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Warning"), Qt::CaseInsensitive)
                     && !result.log.contains(QLatin1String("made anew")),
             qPrintable(result.log));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(0) == shown.at(1),
             qPrintable(shown.at(0) + QStringLiteral("\n--- where a fresh start shows\n")
                        + shown.at(1)));
    // Both at rest, as the state above waited for.
    if (whole)
        QVERIFY2(result.liveAfterInput == result.freshAfterInput,
                 HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                         .constData());
}

namespace {
// How the views named "inner0", "inner1", ... stand: each one's place in the window, where its
// content stands and the rows in sight with where each stands in the window, by position.
QString innerViewsState(QObject *root)
{
    QQmlIncubationController *incubation = qmlEngine(root)->incubationController();
    if (!QTest::qWaitFor(
                [incubation] { return !incubation || incubation->incubatingObjectCount() == 0; },
                2000))
        return QStringLiteral("still making rows");
    QTest::qWait(300);
    QStringList lines;
    for (int i = 0;; ++i) {
        auto *view = qobject_cast<QQuickItem *>(
                HotReloadHarness::findNamed(root, QStringLiteral("inner%1").arg(i)));
        if (!view)
            break;
        lines << QStringLiteral("inner%1 %2 content at %3,%4")
                         .arg(i)
                         .arg(placeInWindow(view))
                         .arg(view->property("contentX").toReal())
                         .arg(view->property("contentY").toReal());
        const QRectF sight = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        QStringList rows;
        for (QQuickItem *row : view->property("contentItem").value<QQuickItem *>()->childItems()) {
            const QRectF place = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            if (row->isVisible() && sight.intersects(place))
                rows << QStringLiteral("  row %1 %2").arg(labelOf(row), placeInWindow(row));
        }
        rows.sort();
        lines << rows;
    }
    return lines.isEmpty() ? QStringLiteral("no inner views") : lines.join(QLatin1Char('\n'));
}
} // namespace

// Views in the rows of a list, one wheeled by the user, whose delegate a save edits: the list
// makes its rows anew with the views in them, and each view stands where the one of its row
// stood, as a fresh start wheeled the same shows it: a list across in a list, a grid in a list,
// a list in a list across.
void tst_HotReloadViews::nestedViewsKeepTheirPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<Qt::Orientation>("across");

    // %1 the inner rows' colour, %2 the outer list's flow, %3 the inner view and its size.
    const QByteArray nested
            = "    ListView { id: outer; anchors.fill: parent; model: 4; %2\n"
              "        delegate: %3; objectName: \"inner\" + index; model: 20\n"
              "            delegate: Rectangle { width: 48; height: 48; color: \"%1\"\n"
              "                Text { text: index } } } }";
    const struct
    {
        const char *name;
        const char *flow;
        const char *inner;
        Qt::Orientation across;
    } kinds[] = {
            {"lists across in a list", "",
             "ListView { width: outer.width; height: 60; orientation: ListView.Horizontal",
             Qt::Horizontal},
            {"grids in a list", "",
             "GridView { width: outer.width; height: 100; cellWidth: 50; cellHeight: 50",
             Qt::Vertical},
            {"lists in a list across", "orientation: ListView.Horizontal",
             "ListView { width: 100; height: outer.height", Qt::Vertical},
    };
    for (const auto &kind : kinds) {
        const QList<QByteArray> coloured
                = versions(QByteArray(nested).replace("%2", kind.flow).replace("%3", kind.inner),
                           {"red", "blue"});
        QTest::addRow("%s, the inner delegate's colour edited", kind.name)
                << window(coloured[0]) << window(coloured[1]) << kind.across;
    }
}

void tst_HotReloadViews::nestedViewsKeepTheirPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(Qt::Orientation, across);

    HotReloadHarness harness;
    harness.setHistory([across](QObject *root) {
        QQuickItem *inner = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    return (inner = qobject_cast<QQuickItem *>(
                                    HotReloadHarness::findNamed(root, "inner1")))
                            != nullptr;
                },
                2000));
        QVERIFY(QTest::qWaitForWindowExposed(inner->window()));
        const char *position = across == Qt::Horizontal ? "contentX" : "contentY";
        HotReloadHarness::turnWheel(inner, -2, across);
        QVERIFY2(inner->property(position).toReal() > 0, "the wheel did not scroll");
    });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList shown; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", after}}, [&shown](QObject *root) { shown << innerViewsState(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Warning"), Qt::CaseInsensitive),
             qPrintable(result.log));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(0) == shown.at(1),
             qPrintable(shown.at(0) + QStringLiteral("\n--- where a fresh start shows\n")
                        + shown.at(1)));
}

// Section labels that a save makes taller by a size that depends on their section, in a list
// wheeled to its middle: the labels in sight do not tell how far those above them grew, so where
// a fresh start places the rows is not known; the project reloads in full and says why.
void tst_HotReloadViews::sectionLabelsGrownUnevenly()
{
    const QList<QByteArray> sized = versions(
            "    ListView { id: list; objectName: \"list\"; anchors.fill: parent\n"
            "        model: ListModel {\n"
                    + contacts(false)
                    + "        }\n"
                      "        section.property: \"letter\"\n"
                      "        section.delegate: Rectangle { width: list.width; height: %1\n"
                      "            Text { text: section } }\n"
                      "        delegate: Text { width: list.width; height: 40; text: name } }",
            {"20", "section < \"G\" ? 32 : 26"});
    HotReloadHarness harness;
    harness.setHistory(act(Wheel, QStringLiteral("list"), -6));
    QVERIFY(harness.load({{"qml/Main.qml", window(sized[0])}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", window(sized[1])}});
    QVERIFY(!result.hot);
    QVERIFY2(result.log.contains(QLatin1String("The saved section labels of a scrolled list differ "
                                               "in size from one another")),
             qPrintable(result.log));
}

namespace {
// The rows a list shows, by the texts of its delegates, from the first to the last.
QList<QQuickItem *> rowsOf(QObject *root)
{
    auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "list"));
    QList<QQuickItem *> rows;
    if (!list)
        return rows;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *row : content->childItems()) {
        if (row->property("checked").isValid() && row->isVisible())
            rows << row;
    }
    std::sort(rows.begin(), rows.end(),
              [](const QQuickItem *a, const QQuickItem *b) { return a->y() < b->y(); });
    return rows;
}

// The user's steps, in order: "@P10" shows the row with the text P10 at the top of the list,
// "=Bread" makes the row with the text Bread the current one (as the keys do), any other text
// ticks the box of the row with that text by clicking it.
HotReloadHarness::Input tick(const QStringList &steps)
{
    return [steps](QObject *root) {
        QObject *list = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] { return (list = HotReloadHarness::findNamed(root, "list")) != nullptr; },
                2000));
        auto *window = qobject_cast<QQuickItem *>(list)->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Each click apart from the last, as the user clicks one box after another (not a
        // double click).
        const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1Char('@')) || step.startsWith(QLatin1Char('='))) {
                // The row of the model's element with the name.
                auto *model = qobject_cast<QAbstractItemModel *>(
                        list->property("model").value<QObject *>());
                QVERIFY(model);
                const int role = model->roleNames().key("name");
                int index = model->rowCount() - 1;
                while (index >= 0
                       && model->data(model->index(index, 0), role).toString() != step.mid(1))
                    --index;
                QVERIFY2(index >= 0, qPrintable(step));
                if (step.startsWith(QLatin1Char('='))) {
                    QVERIFY(list->setProperty("currentIndex", index));
                    continue;
                }
                // ListView.Beginning, once the list is laid out.
                QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
                QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                                  Q_ARG(int, 0)));
                continue;
            }
            QQuickItem *box = nullptr;
            for (QQuickItem *row : rowsOf(root)) {
                if (row->property("text").toString() == step)
                    box = row;
            }
            // A row the saved file removed is not there to tick in a fresh start.
            if (!box)
                continue;
            const QPoint middle
                    = box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint();
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle, apart);
            QVERIFY2(box->property("checked").toBool(), qPrintable(step));
        }
    };
}

// The rows in sight: each row's text, whether it is ticked, and where it stands in the window.
QString rowsInSight(QObject *root)
{
    auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "list"));
    QStringList shown;
    const QRectF sight = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    for (QQuickItem *row : rowsOf(root)) {
        const QRectF place = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        if (!sight.intersects(place))
            continue;
        shown << QStringLiteral("%1%2@%3")
                         .arg(row->property("text").toString(),
                              row->property("checked").toBool() ? QStringLiteral("[x]") : QString())
                         .arg(place.y());
    }
    return shown.join(QLatin1Char(' '));
}

// The texts of the ticked rows, among all the list made.
QStringList ticked(QObject *root)
{
    QStringList texts;
    for (QQuickItem *row : rowsOf(root)) {
        if (row->property("checked").toBool())
            texts << row->property("text").toString();
    }
    return texts;
}

QByteArray shoppingList(const QStringList &names)
{
    QByteArray elements;
    for (const QString &name : names)
        elements += "            ListElement { name: \"" + name.toUtf8() + "\" }\n";
    return controls("    ListView { objectName: \"list\"; anchors.fill: parent\n"
                    "        highlightMoveDuration: 0; highlightResizeDuration: 0\n"
                    "        highlight: Rectangle { color: \"yellow\" }\n"
                    "        model: ListModel {\n"
                    + elements
                    + "        }\n"
                      "        delegate: CheckBox { height: 40; text: name } }");
}

QStringList numbered(int count, int insertAt = -1, const QString &inserted = QString())
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("P%1").arg(i);
    if (insertAt >= 0)
        names.insert(insertAt, inserted);
    return names;
}
} // namespace

// The elements of a ListModel inserted, removed or moved by a save: the delegates follow their
// rows, with the boxes the user ticked in them, and the list shows the rows it showed, as a
// fresh start on which the user ticked the same rows.
void tst_HotReloadViews::elementsRearranged_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("steps"); // what the user does, see tick()
    QTest::addColumn<QStringList>("ticked"); // the rows ticked after the save, in their order
    // Whether the trees are compared whole: not where the user clicked a row the fresh start
    // lacks, nor in a list scrolled, whose rows above those in sight stand higher up than in a
    // fresh start, which lays them out from its first row.
    QTest::addColumn<bool>("whole");

    const QStringList three = {"Milk", "Bread", "Eggs"};
    QTest::newRow("inserted first") << three << QStringList {"Butter", "Milk", "Bread", "Eggs"}
                                    << QStringList {"Bread"} << QStringList {"Bread"} << true;
    QTest::newRow("first row ticked, inserted first")
            << three << QStringList {"Butter", "Milk", "Bread", "Eggs"} << QStringList {"Milk"}
            << QStringList {"Milk"} << true;
    QTest::newRow("inserted after the ticked row")
            << three << QStringList {"Milk", "Bread", "Butter", "Eggs"} << QStringList {"Bread"}
            << QStringList {"Bread"} << true;
    QTest::newRow("first removed") << three << QStringList {"Bread", "Eggs"}
                                   << QStringList {"Bread"} << QStringList {"Bread"} << true;
    QTest::newRow("ticked row removed") << three << QStringList {"Milk", "Eggs"}
                                        << QStringList {"Bread"} << QStringList() << false;
    QTest::newRow("ticked row moved first")
            << three << QStringList {"Bread", "Milk", "Eggs"} << QStringList {"Bread"}
            << QStringList {"Bread"} << true;
    QTest::newRow("first moved last")
            << three << QStringList {"Bread", "Eggs", "Milk"} << QStringList {"Milk", "Eggs"}
            << QStringList {"Eggs", "Milk"} << true;
    QTest::newRow("inserted, removed and moved")
            << three << QStringList {"Eggs", "Butter", "Bread"} << QStringList {"Bread", "Eggs"}
            << QStringList {"Eggs", "Bread"} << true;
    QTest::newRow("current row chosen, inserted first")
            << three << QStringList {"Butter", "Milk", "Bread", "Eggs"}
            << QStringList {"=Bread", "Eggs"} << QStringList {"Eggs"} << true;
    QTest::newRow("current row chosen, moved last")
            << three << QStringList {"Milk", "Eggs", "Bread"} << QStringList {"=Bread"}
            << QStringList() << true;
    QTest::newRow("current row chosen and removed")
            << three << QStringList {"Milk", "Eggs"} << QStringList {"=Eggs"} << QStringList()
            << true;
    QTest::newRow("30 rows scrolled, inserted first")
            << numbered(30) << numbered(30, 0, "P-1") << QStringList {"@P10", "P12", "@P18", "P20"}
            << QStringList {"P12", "P20"} << false;
    QTest::newRow("30 rows scrolled, inserted between the ticked rows")
            << numbered(30) << numbered(30, 14, "P13b") << QStringList {"@P10", "P12", "P15"}
            << QStringList {"P12", "P15"} << false;
    QStringList removed = numbered(30);
    removed.removeAt(3);
    removed.removeAt(13);
    QTest::newRow("30 rows scrolled, rows removed above and between")
            << numbered(30) << removed << QStringList {"@P10", "P12", "P15"}
            << QStringList {"P12", "P15"} << false;
    QStringList moved = numbered(30);
    moved.move(15, 11);
    QTest::newRow("30 rows scrolled, a ticked row moved up")
            << numbered(30) << moved << QStringList {"@P10", "P12", "P15"}
            << QStringList {"P15", "P12"} << false;
}

void tst_HotReloadViews::elementsRearranged()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, ticked);
    QFETCH(bool, whole);

    HotReloadHarness harness;
    harness.setHistory(tick(steps));
    QVERIFY(harness.load({{"qml/Main.qml", shoppingList(before)}}));
    QStringList shown; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", shoppingList(after)}}, [&shown](QObject *root) {
                  shown << rowsInSight(root) + QStringLiteral(" ticked ")
                                  + ::ticked(root).join(QLatin1Char(','));
              });
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Warning"), Qt::CaseInsensitive),
             qPrintable(result.log));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), shown.at(1));
    QCOMPARE(::ticked(harness.liveRoot()), ticked);
    if (whole)
        QVERIFY2(result.live == result.fresh,
                 HotReloadHarness::difference(result.live, result.fresh).constData());
}

namespace {
// The rows and section headings a list shows, from the top: each one's text (a heading's as its
// label shows it) and its place and size in the window.
QString sectionsInSight(QObject *root)
{
    auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "_AppListView"));
    if (!list)
        return QStringLiteral("no list");
    QList<QQuickItem *> shown;
    const auto content = list->property("contentItem").value<QQuickItem *>()->childItems();
    for (QQuickItem *item : content) {
        const bool heading = item->property("title").isValid();
        if ((heading || item->property("detailText").isValid()) && item->isVisible())
            shown << item;
    }
    std::sort(shown.begin(), shown.end(), [](const QQuickItem *a, const QQuickItem *b) {
        return a->y() < b->y() || (a->y() == b->y() && a->height() < b->height());
    });
    QStringList lines;
    for (QQuickItem *item : qAsConst(shown)) {
        const bool heading = item->property("title").isValid();
        const auto *label = heading ? item->property("textItem").value<QObject *>() : item;
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        lines << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                         .arg(heading ? QStringLiteral("heading") : QStringLiteral("row"),
                              label ? label->property("text").toString() : QString())
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height());
    }
    // A heading stands above its rows, never over them.
    for (QQuickItem *heading : qAsConst(shown)) {
        for (QQuickItem *row : qAsConst(shown)) {
            if (heading->property("title").isValid() && !row->property("title").isValid()
                && heading->y() < row->y() + row->height()
                && row->y() < heading->y() + heading->height())
                lines << QStringLiteral("heading \"%1\" covers row \"%2\"")
                                 .arg(heading->property("title").toString(),
                                      row->property("text").toString());
        }
    }
    lines << QStringLiteral("content height %1").arg(list->property("contentHeight").toReal());
    // The rows in the order they stand among the list's children, which decides which one a
    // touch reaches where they overlap, and the one that has the focus.
    QStringList order;
    for (QQuickItem *item : content) {
        if (item->property("detailText").isValid() && item->isVisible())
            order << item->property("text").toString()
                            + (item->hasFocus() ? QStringLiteral(" (focus)") : QString());
    }
    lines << QStringLiteral("rows stacked ") + order.join(QStringLiteral(", "));
    return lines.join(QLatin1Char('\n'));
}

QObject *stackOf(QObject *root)
{
    return HotReloadHarness::findNamed(root, "_NavigationStack");
}

// Waits until the stack shows depth pages and no transition runs.
bool settledAt(QObject *root, int depth)
{
    return QTest::qWaitFor(
            [root, depth] {
                QObject *stack = stackOf(root);
                return stack && stack->property("depth").toInt() == depth
                        && !stack->property("transitioning").toBool();
            },
            5000);
}

// The user taps the row with the text, with the mouse, which pushes the detail page.
HotReloadHarness::Input tapRow(const QString &text)
{
    return [text](QObject *root) {
        QVERIFY(settledAt(root, 1));
        auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "_AppListView"));
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QQuickItem *row = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    const auto content
                            = list->property("contentItem").value<QQuickItem *>()->childItems();
                    for (QQuickItem *item : content) {
                        if (item->property("detailText").isValid()
                            && item->property("text").toString() == text)
                            row = item;
                    }
                    return row != nullptr;
                },
                2000));
        const QPoint middle
                = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mouseClick(list->window(), Qt::LeftButton, Qt::NoModifier, middle);
        QVERIFY(settledAt(root, 2));
    };
}
// The user taps the back button of the navigation bar.
void goBack(QObject *root)
{
    QQuickItem *back = nullptr;
    const auto items = stackOf(root)->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        auto *button = item->property("backButton").value<QQuickItem *>();
        if (button && item->property("backButtonVisible").toBool() && button->isVisible())
            back = button;
    }
    QVERIFY(back);
    const QPoint middle
            = back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint();
    QTest::mouseClick(back->window(), Qt::LeftButton, Qt::NoModifier, middle);
}
} // namespace

// A list grouped by sections whose model a save gives a new first entry: its rows and headings
// stand where a fresh start puts them, also when the save comes while a page pushed from a row
// covers the list, which shows again when the user goes back.
void tst_HotReloadViews::sectionedRowsInserted_data()
{
    QTest::addColumn<QByteArray>("project"); // %1: the inserted entry
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("pushed"); // a row tapped before the save, Back after it

    const QByteArray page
            = "    NavigationStack { ListPage { id: list; title: \"Sections\"\n"
              "        model: [ %1{ \"text\": \"Apple\", \"section\": \"Fruit\" },\n"
              "                 { \"text\": \"Pear\", \"section\": \"Fruit\" },\n"
              "                 { \"text\": \"Leek\", \"section\": \"Vegetables\" } ]\n"
              "        section.property: \"section\"\n"
              "        delegate: SimpleRow {\n"
              "            onSelected: list.navigationStack.push(Qt.resolvedUrl(\"Detail.qml\")) "
              "} } }";
    const QByteArray arrayEntry = "{ \"text\": \"Plum\", \"section\": \"Fruit\" },\n"
                                  "                 ";
    QTest::newRow("list page over an array") << app(page) << arrayEntry << false;
    QTest::newRow("list page over an array, a page pushed and popped")
            << app(page) << arrayEntry << true;

    const QByteArray listModel
            = "    NavigationStack { Page { id: list; title: \"Sections\"\n"
              "        AppListView {\n"
              "            model: ListModel {\n"
              "                %1ListElement { text: \"Apple\"; group: \"Fruit\" }\n"
              "                ListElement { text: \"Pear\"; group: \"Fruit\" }\n"
              "                ListElement { text: \"Leek\"; group: \"Vegetables\" } }\n"
              "            section.property: \"group\"\n"
              "            section.delegate: SimpleSection {}\n"
              "            delegate: SimpleRow { text: model.text\n"
              "                onSelected: "
              "list.navigationStack.push(Qt.resolvedUrl(\"Detail.qml\"))"
              " } } } }";
    const QByteArray element = "ListElement { text: \"Plum\"; group: \"Fruit\" }\n"
                               "                ";
    QTest::newRow("list over a list model") << app(listModel) << element << false;
    QTest::newRow("list over a list model, a page pushed and popped")
            << app(listModel) << element << true;
}

void tst_HotReloadViews::sectionedRowsInserted()
{
    QFETCH(QByteArray, project);
    QFETCH(QByteArray, entry);
    QFETCH(bool, pushed);

    const QByteArray detail = "import Zento 3.0\nPage { title: \"Detail\" }\n";
    HotReloadHarness harness(true);
    if (pushed)
        harness.setHistory(tapRow(QStringLiteral("Pear")));
    QVERIFY(harness.load(
            {{"qml/Main.qml", QByteArray(project).replace("%1", "")}, {"qml/Detail.qml", detail}}));
    QStringList shown; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", QByteArray(project).replace("%1", entry)}},
                            [&shown, pushed](QObject *root) {
                                if (pushed) {
                                    goBack(root);
                                    QVERIFY(settledAt(root, 1));
                                }
                                shown << sectionsInSight(root);
                            });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(1).contains(QLatin1String("row \"Plum\"")), qPrintable(shown.at(1)));
    QVERIFY2(!shown.at(1).contains(QLatin1String("covers")), qPrintable(shown.at(1)));
    QCOMPARE(shown.at(0), shown.at(1));
}

namespace {
// A list of records under an app's list view, whose rows are 30 high and hold check boxes 50
// high: each box reaches 10 into the rows above and below, where the row stacked over the other
// takes the touch.
QByteArray recordList(const QByteArray &model, const QByteArray &text)
{
    return app("    NavigationStack { Page { title: \"Rows\"\n"
               "        AppListView { objectName: \"list\"\n"
               "            model: "
               + model
               + "\n"
                 "            delegate: Item { width: parent.width; height: 30\n"
                 "                AppCheckBox { height: 50; anchors.verticalCenter: "
                 "parent.verticalCenter\n"
                 "                    text: "
               + text + " } } } } }");
}

// The check boxes of the list's rows, in the order the rows stand among the list's children.
QList<QQuickItem *> boxesInStackingOrder(QObject *root)
{
    QList<QQuickItem *> boxes;
    auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "list"));
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    for (QQuickItem *row : content ? content->childItems() : QList<QQuickItem *>()) {
        for (QQuickItem *child : row->childItems()) {
            if (child->property("checked").isValid())
                boxes << child;
        }
    }
    return boxes;
}

QQuickItem *boxWithText(QObject *root, const QString &text)
{
    for (QQuickItem *box : boxesInStackingOrder(root)) {
        if (box->property("text").toString() == text)
            return box;
    }
    return nullptr;
}

// The user clicks in the window at a point of the list's content, apart from the last click.
void clickContent(QObject *root, const QPointF &point)
{
    auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "list"));
    QVERIFY(list);
    QQuickWindow *window = list->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *content = list->property("contentItem").value<QQuickItem *>();
    const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, content->mapToScene(point).toPoint(),
                      apart);
}

// The rows' texts in their stacking order, each ticked one marked.
QString stacking(QObject *root)
{
    QStringList rows;
    for (QQuickItem *box : boxesInStackingOrder(root))
        rows << box->property("text").toString()
                        + (box->property("checked").toBool() ? QStringLiteral("[x]") : QString());
    return rows.join(QLatin1Char(' '));
}
} // namespace

// Rows that a save inserts or moves, or makes anew, under a list: their items stand among the
// list's children in row order, as a fresh start makes them, for any kind of model: a click
// where the rows' touch areas overlap reaches the row that a fresh start's click reaches. The
// user ticks a row by clicking its box, and after the save clicks between the first two rows.
void tst_HotReloadViews::rowsRestacked_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("ticked"); // the row the user ticks before the save
    QTest::addColumn<QString>("shown"); // the rows in stacking order after the click

    const auto records = [](const QStringList &names) {
        QStringList texts;
        for (const QString &name : names)
            texts << QStringLiteral("{ id: \"%1\", name: \"%2\" }").arg(name.toLower(), name);
        return recordList("JsonListModel { keyField: \"id\"; source: [" + texts.join(", ").toUtf8()
                                  + "] }",
                          "model.name");
    };
    const QStringList three = {"Milk", "Bread", "Eggs"};
    QTest::newRow("keyed records, one inserted first")
            << records(three) << records({"Butter", "Milk", "Bread", "Eggs"}) << "Bread"
            << "Butter Milk[x] Bread[x] Eggs";
    QTest::newRow("keyed records, the last moved first")
            << records(three) << records({"Eggs", "Milk", "Bread"}) << "Bread"
            << "Eggs Milk[x] Bread[x]";
    QTest::newRow("keyed records, one inserted second")
            << records(three) << records({"Milk", "Butter", "Bread", "Eggs"}) << "Bread"
            << "Milk Butter[x] Bread[x] Eggs";
    // A list of texts given another text in a row: that row is made anew.
    const auto texts = [](const QStringList &names) {
        return recordList("[\"" + names.join("\", \"").toUtf8() + "\"]", "modelData");
    };
    QTest::newRow("texts, the first edited")
            << texts(three) << texts({"Butter", "Bread", "Eggs"}) << "Eggs"
            << "Butter Bread[x] Eggs[x]";
}

void tst_HotReloadViews::rowsRestacked()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, ticked);
    QFETCH(QString, shown);

    HotReloadHarness harness(true);
    harness.setHistory([&ticked](QObject *root) {
        QQuickItem *box = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (box = boxWithText(root, ticked)) != nullptr; },
                                2000));
        clickContent(
                root,
                box->parentItem()->mapToItem(box->parentItem()->parentItem(), QPointF(10, 15)));
        QVERIFY(box->property("checked").toBool());
        // The mouse leaves the rows: in the running tree the save moves rows under it.
        QQuickWindow *window = box->window();
        QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList shownAfter; // the running tree's, then the fresh start's
    QStringList lists; // the list's whole tree, the running one's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}}, [&shownAfter, &lists](QObject *root) {
                  // Each tree's project in a folder of its own.
                  static const QRegularExpression folder(QStringLiteral("file://[^\\n]*/qml/"));
                  lists << HotReloadHarness::dump(HotReloadHarness::findNamed(root, "list"))
                                   .replace(folder, QStringLiteral("<project>/qml/"));
                  // Between the first row and the second, where both boxes reach.
                  clickContent(root, QPointF(10, 35));
                  shownAfter << stacking(root);
              });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(shownAfter.size(), 2);
    QCOMPARE(shownAfter.at(1), shown);
    QCOMPARE(shownAfter.at(0), shown);
    // The list whole (the client's own menus stand only in the running window).
    QCOMPARE(lists.size(), 2);
    QVERIFY2(lists.at(0) == lists.at(1),
             HotReloadHarness::difference(lists.at(0), lists.at(1)).constData());
}

namespace {
// The save stayed hot without a warning, and what the running tree shows (the first of shown)
// and the whole tree are those of the fresh start.
void hotAsFresh(const HotReloadHarness::Result &result, const QStringList &shown)
{
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Warning"), Qt::CaseInsensitive),
             qPrintable(result.log));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), shown.at(1));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
}

// A list over an ObjectModel of text fields, one for each name, in order: the field named "b"
// shows the text B.
QByteArray objectModelList(const QByteArray &names)
{
    QByteArray rows;
    for (const char name : names)
        rows += "            TextField { objectName: \"" + QByteArray(1, name)
                + "\"; height: 30; text: \"" + QByteArray(1, name).toUpper() + "\" }\n";
    return window("    ListView { objectName: \"list\"; anchors.fill: parent\n"
                  "        highlightMoveDuration: 0\n"
                  "        highlight: Rectangle { color: \"yellow\" }\n"
                  "        model: ObjectModel {\n"
                          + rows + "        } }",
                  "import QtQuick.Controls 2.12\nimport QtQml.Models 2.12\n");
}
} // namespace

// The rows of an ObjectModel inserted, removed or moved by a save stand where the save puts
// them, as a fresh start shows them; the current row stays on its item, and the text the user
// typed into a row stays in it.
void tst_HotReloadViews::objectModelRows_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("chosen"); // the row the user makes current, if any
    QTest::addColumn<QString>("typed"); // the row the user types into

    QTest::newRow("row inserted before the current one")
            << objectModelList("ac") << objectModelList("abc") << "c"
            << "c";
    QTest::newRow("row inserted after the current one")
            << objectModelList("ac") << objectModelList("acb") << "a"
            << "c";
    QTest::newRow("row removed before the current one")
            << objectModelList("abc") << objectModelList("ac") << "c"
            << "c";
    QTest::newRow("row moved before the current one")
            << objectModelList("abc") << objectModelList("cab") << "b"
            << "b";
    QTest::newRow("row moved first, no row chosen")
            << objectModelList("abc") << objectModelList("cab") << ""
            << "a";
    QTest::newRow("row removed and another moved first")
            << objectModelList("abcd") << objectModelList("dac") << "c"
            << "a";
}

void tst_HotReloadViews::objectModelRows()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, chosen);
    QFETCH(QString, typed);

    HotReloadHarness harness;
    harness.setHistory([chosen, typed](QObject *root) {
        QObject *list = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] { return (list = HotReloadHarness::findNamed(root, "list")) != nullptr; },
                2000));
        // The user chooses among the rows the list shows.
        QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
        auto *model = list->property("model").value<QObject *>();
        QVERIFY(model);
        // The row of the field with the name, as the user finds it by its text.
        int row = model->property("count").toInt() - 1;
        QObject *field = nullptr;
        while (row >= 0) {
            QVERIFY(QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QObject *, field),
                                              Q_ARG(int, row)));
            if (field && field->objectName() == chosen)
                break;
            --row;
        }
        QVERIFY(row >= 0 || chosen.isEmpty());
        if (row >= 0)
            QVERIFY(list->setProperty("currentIndex", row));
        act(Type, typed, 0)(root);
    });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList shown; // the running tree's rows, then the fresh start's
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", after}}, [&shown](QObject *root) {
                auto *list = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, "list"));
                QVERIFY(list);
                QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
                QStringList rows;
                auto *model = list->property("model").value<QObject *>();
                for (int row = 0; row < model->property("count").toInt(); ++row) {
                    QObject *field = nullptr;
                    QVERIFY(QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QObject *, field),
                                                      Q_ARG(int, row)));
                    auto *item = qobject_cast<QQuickItem *>(field);
                    QVERIFY(item);
                    const QPointF place = item->mapToScene(QPointF(0, 0));
                    rows << QStringLiteral("%1%2 at %3")
                                    .arg(item->property("text").toString(),
                                         list->property("currentIndex").toInt() == row
                                                 ? QStringLiteral(" (current)")
                                                 : QString())
                                    .arg(place.y());
                }
                shown << rows.join(QLatin1String(", "));
            });
    hotAsFresh(result, shown);
}

namespace {
// A list over a delegate model of four rows with the groups, whose delegate (%1 its colour)
// is written in the model or, with byId, declared by id.
QByteArray groupedList(const QByteArray &groups, const QByteArray &colour, bool byId = false)
{
    const QByteArray delegate
            = "Text { height: 30; color: \"" + colour + "\"; text: \"Row \" + index }";
    return window((byId ? "    Component { id: rowDelegate; " + delegate + " }\n" : QByteArray())
                          + "    DelegateModel { id: dm; objectName: \"dm\"\n"
                            "        groups: ["
                          + groups
                          + "]\n"
                            "        model: 4; delegate: "
                          + (byId ? QByteArray("rowDelegate") : delegate)
                          + " }\n"
                            "    ListView { objectName: \"list\"; anchors.fill: parent; model: "
                            "dm }",
                  "import QtQml.Models 2.12\n");
}

QString evaluate(QObject *root, const QString &script)
{
    QQmlExpression expression(qmlContext(root), root, script);
    const QVariant value = expression.evaluate();
    return expression.hasError() ? expression.error().toString() : value.toString();
}
} // namespace

// The rows the user put into or took out of a delegate model's groups stay there when a save
// edits its delegate, as in a fresh start on which the user moved the same rows: a list filtered
// on a group does not show again the rows taken out of it.
void tst_HotReloadViews::delegateModelGroups_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("moves"); // the user's script
    QTest::addColumn<QString>("shown"); // what the save shows, a script
    QTest::addColumn<QString>("reason"); // why the save reloads in full; empty: it stays hot

    const QByteArray done = "DelegateModelGroup { id: done; name: \"done\" }";
    QTest::newRow("row added to a group")
            << groupedList(done, "black") << groupedList(done, "navy")
            << "dm.items.addGroups(1, 1, [\"done\"])"
            << "[done.count, dm.items.count, done.get(0).itemsIndex].join()" << QString();
    // Code took the default away from the items: the rows taken in again are in no group.
    QTest::newRow("row added to a group, the items made to take no rows by default")
            << groupedList(done, "black") << groupedList(done, "navy")
            << "dm.items.addGroups(1, 1, [\"done\"]); dm.items.includeByDefault = false"
            << "done.count"
            << "none of its groups takes rows by default, so its rows cannot be put back in "
               "their groups; reloading in full (qml/Main.qml:";
    const QByteArray filtered = "DelegateModelGroup { id: todo; name: \"todo\"; "
                                "includeByDefault: true },\n            "
            + done;
    const auto filteredList = [&filtered](const QByteArray &colour, bool byId = false) {
        return QByteArray(groupedList(filtered, colour, byId))
                .replace("model: 4;", "filterOnGroup: \"todo\"; model: 4;");
    };
    const QString moved = "todo.setGroups(1, 1, [\"items\", \"done\"]); "
                          "todo.setGroups(2, 1, [\"done\"])";
    const QString counts = "[todo.count, done.count, dm.items.count, dm.count].join()";
    QTest::newRow("rows moved out of the group a list is filtered on")
            << filteredList("black") << filteredList("navy") << moved << counts << QString();
    QTest::newRow("rows moved out of the group a list is filtered on, delegate declared by id")
            << filteredList("black", true) << filteredList("navy", true) << moved << counts
            << QString();
}

void tst_HotReloadViews::delegateModelGroups()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, moves);
    QFETCH(QString, shown);
    QFETCH(QString, reason);

    HotReloadHarness harness;
    harness.setHistory([moves](QObject *root) {
        QObject *list = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] { return (list = HotReloadHarness::findNamed(root, "list")) != nullptr; },
                2000));
        QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
        QCOMPARE(evaluate(root, "(function() { " + moves + " })()"), QString());
    });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList values; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}}, [&](QObject *root) {
                  auto *list = HotReloadHarness::findNamed(root, "list");
                  QVERIFY(list);
                  QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
                  values << evaluate(root, shown) + QStringLiteral(" shown ")
                                  + list->property("count").toString();
              });
    if (!reason.isEmpty()) {
        QVERIFY(!result.hot);
        QVERIFY2(result.log.contains(reason), qPrintable(result.log));
        return;
    }
    hotAsFresh(result, values);
}

QTEST_MAIN(tst_HotReloadViews)
#include "tst_hotreloadviews.moc"
