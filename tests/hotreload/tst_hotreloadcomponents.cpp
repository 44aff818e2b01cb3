/*
 * Writes small QML projects as strings, loads them through a harness, saves an edited text over
 * the running one and compares the outcome with a fresh load of the same project. The _data slots
 * fill markers in templates to get a text before and one after the save; the matching test slot
 * loads the first and applies the second, with a callback that acts on the root. Two tests compare
 * whole trees; the third compares a written summary of charts, paths, animations and maps, and
 * whole trees just where a row asks for it. A new harness per row keeps rows apart.
 */
#include <hotreloadharness.h>

#ifdef ZENTO_TEST_QT_CHARTS
#include <QtCharts/qabstractaxis.h>
#include <QtCharts/qabstractbarseries.h>
#include <QtCharts/qbarset.h>
#include <QtCharts/qchart.h>
#include <QtCharts/qpieseries.h>
#include <QtCharts/qpieslice.h>
#include <QtCharts/qxyseries.h>
#endif
#include <QtCore/qmetaobject.h>
#include <QtCore/qregularexpression.h>
#include <QtQml/qqmllist.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qgraphicsscene.h>

#include <cmath>

// Edits of functions, signals, imports and components: each case loads a project, saves the
// changed files through the store and the reload driver, and requires the running tree to equal
// a fresh load of the changed project, before and after an input. A case either must stay hot
// or may fall back to a full reload, which must end equal to a fresh load just the same.
//
// Component edits stay hot: delegates of views are made anew from the new component, a
// repeater keeps its items and they take the edit, a Component declaration's id names the new
// one. Full-reload fallbacks: a handler or
// binding added or changed together with a signal or an import (the binding is created before
// the import, which comes last); a Component without id among an item's objects (nothing in the
// running tree names it; one that a Loader, a view or a property holds is reached through its
// holder); a changed file that a Loader's source depends on.
//
// Objects that a list property holds and that are no items (a chart series' slices, sets and
// points, a Shape's paths, a Path's elements, the animations of a transition) take the edits of
// their values, and are added and taken away, as a fresh start shows them; a series added to a
// chart view reloads in full and says why. A series or entry given its colours by a save draws
// with them as a fresh start does, over the chart theme's. Built without Qt Charts, the client
// reloads in full on a save that touches what a series draws, and says why; what the charts draw
// is not compared.
class tst_HotReloadComponents : public QObject
{
    Q_OBJECT
public:
    // Names what edits() does to the root once the save is in. The value travels through the data
    // table as an int, so rows cast it on the way in and the switch in edits() compares the plain
    // int again. EmitMoved needs a root with a signal moved(real, string) after the save, and
    // CreateFromComponent one with a function make().
    enum InputKind { SetInput, EmitMoved, CreateFromComponent };
    Q_ENUM(InputKind)

private slots:
    // Qt Test pairs slots by name: the slot ending in _data runs first and fills the table, then
    // its partner runs once for each row. A renamed test without its renamed _data slot would run
    // without rows, and QFETCH would find no data.
    void edits_data();
    void edits();
    void contentRemoved_data();
    void contentRemoved();
    void heldObjectsEdited_data();
    void heldObjectsEdited();
};

// QTest::addColumn and QFETCH carry the file map through QVariant, which needs the type declared
// to the meta-type system. The declaration has to stand at global scope, before the first use in
// edits_data().
Q_DECLARE_METATYPE(HotReloadHarness::Files)

namespace {
// Wraps a body in a complete Main.qml. Imports come as an argument of their own because QML takes
// them only ahead of the root object. The root's id is what the bodies use to read root.input,
// which starts at 1 so that a later 7 is a real change and its bindings run again. The body begins
// right after a fixed number of lines, which one expected log text further down relies on.
QByteArray window(const QByteArray &body, const QByteArray &imports = QByteArray())
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n" + imports
            + "Window {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 100\n"
              "    property int input: 1\n"
            + body + "\n}\n";
}

// The key is the path inside the project. Loading and saving the same key is what turns the second
// text into an edit of the first file and not a new file.
HotReloadHarness::Files mainFile(const QByteArray &text)
{
    return {{"qml/Main.qml", text}};
}
} // namespace

void tst_HotReloadComponents::edits_data()
{
    using Files = HotReloadHarness::Files;
    // The column before holds the project as loaded; changed holds just the files that the save
    // writes, so a row with several files lists only the edited one there. The values streamed
    // into a row must follow the order and the exact types of these four columns, hence the casts
    // to int at the end of the rows.
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("changed");
    QTest::addColumn<bool>("mustStayHot");
    QTest::addColumn<int>("input");

    // g() calls f() and is declared ahead of it, while h() depends on neither, so one edit of f()
    // has to reach a direct caller, an indirect one and leave a third alone. With %1 going from 2
    // to 3 the text reads 2/3/100 before the save, 3/4/100 after it, and 21/22/100 once input is
    // 7.
    const QByteArray functions = "    property int out: 0\n"
                                 "    function g() { return f() + 1 }\n"
                                 "    function f() { return root.input * %1 }\n"
                                 "    function h() { return 100 }\n"
                                 "    Text { objectName: \"t\"; text: f() + \"/\" + g() + \"/\" + "
                                 "h() }";
    // QByteArray::replace changes the array it is called on, so each row fills a copy and the
    // template keeps its marker for the next row.
    QTest::newRow("function body edited")
            << mainFile(window(QByteArray(functions).replace("%1", "2")))
            << mainFile(window(QByteArray(functions).replace("%1", "3"))) << true << int(SetInput);
    QTest::newRow("function body edited twice")
            << mainFile(window(QByteArray(functions).replace("%1", "3")))
            << mainFile(window(QByteArray(functions).replace("%1", "4"))) << true << int(SetInput);
    // An animation wrote over a binding's value and left the binding in place, as a view does
    // when it resizes its highlight: a binding that does not call the function keeps that value.
    const QByteArray animated = "    function calc(x) { return x * %1 + 3 }\n"
                                "    Text { objectName: \"t\"; text: root.calc(root.input) }\n"
                                "    Rectangle { id: bar; objectName: \"bar\"; y: 20; height: 5\n"
                                "        width: root.width; color: \"red\" }\n"
                                "    NumberAnimation { target: bar; property: \"width\"; to: 100\n"
                                "        duration: 0; running: true }";
    // The binding of the bar's width gives 200, the window's width, and the animation then writes
    // 100. Running every binding again after the save would put 200 back. The text does call
    // calc(), so it must move: 1 * 1 + 3 = 4 becomes 1 * 3 + 3 = 6, and 7 * 3 + 3 = 24 after the
    // input.
    QTest::newRow("function body edited beside a binding an animation wrote over")
            << mainFile(window(QByteArray(animated).replace("%1", "1")))
            << mainFile(window(QByteArray(animated).replace("%1", "3"))) << true << int(SetInput);
    // calc() stays as it was here; the save declares only the property extra on the Text. That
    // keeps the case apart from the one before it: the bar's width must survive a new member on a
    // sibling just as it survives a new function body.
    QTest::newRow("member declared beside a binding an animation wrote over")
            << mainFile(window(QByteArray(animated).replace("%1", "1")))
            << mainFile(window(QByteArray(animated).replace("%1", "1").replace(
                       "objectName: \"t\";", "objectName: \"t\"; property int extra: 2;")))
            << true << int(SetInput);
    // The function belongs to an object below the root and is reached through that object's id, so
    // the new body has to land on inner and the Text inside it has to be evaluated again: 2 before
    // the save, 3 after it, 9 after the input.
    QTest::newRow("function in a nested object edited")
            << mainFile(window("    Item { id: inner; objectName: \"i\"\n"
                               "        function f() { return root.input + 1 }\n"
                               "        Text { objectName: \"t\"; text: inner.f() } }"))
            << mainFile(window("    Item { id: inner; objectName: \"i\"\n"
                               "        function f() { return root.input + 2 }\n"
                               "        Text { objectName: \"t\"; text: inner.f() } }"))
            << true << int(SetInput);
    // The text does not call the added k(), so its value stays 2 across the save and becomes 8
    // with the input. What is tested is that a change in the root's set of functions leaves f()
    // and its callers working.
    QTest::newRow("function added")
            << mainFile(window("    function f() { return 1 }\n"
                               "    Text { objectName: \"t\"; text: f() + root.input }"))
            << mainFile(window("    function f() { return 1 }\n"
                               "    function k() { return 2 }\n"
                               "    Text { objectName: \"t\"; text: f() + root.input }"))
            << true << int(SetInput);
    QTest::newRow("function removed")
            << mainFile(window("    function f() { return 1 }\n"
                               "    function k() { return 2 }\n"
                               "    Text { objectName: \"t\"; text: f() + root.input }"))
            << mainFile(window("    function f() { return 1 }\n"
                               "    Text { objectName: \"t\"; text: f() + root.input }"))
            << true << int(SetInput);
    // The property last is empty in both trees until the signal is sent. Then the handler joins
    // label and x, "at " and 2.5, to "at 2.5", so a handler that the save failed to connect shows
    // up only in the comparison after the input.
    QTest::newRow("signal with parameters and its handler added")
            << mainFile(window("    property string last: \"\""))
            << mainFile(window("    property string last: \"\"\n"
                               "    signal moved(real x, string label)\n"
                               "    onMoved: last = label + x"))
            << false << int(EmitMoved);
    QTest::newRow("signal removed")
            << mainFile(window("    signal moved(real x, string label)\n"
                               "    Text { objectName: \"t\"; text: root.input }"))
            << mainFile(window("    Text { objectName: \"t\"; text: root.input }")) << true
            << int(SetInput);
    // The second argument of window() puts the qualified import ahead of the root object, and the
    // same save changes the binding that uses the qualifier.
    QTest::newRow("import added with a use")
            << mainFile(window("    Text { objectName: \"t\"; text: root.input }"))
            << mainFile(window("    Text { objectName: \"t\"; text: Q.input }",
                               "import QtQml 2.12 as Q\n"))
            << false << int(SetInput);
    const QByteArray listView = "    ListView { objectName: \"lv\"; width: 100; height: 100\n"
                                "        model: 3\n"
                                "        delegate: Rectangle { objectName: \"d\" + index; "
                                "width: 10; height: 10; color: \"%1\" } }";
    QTest::newRow("ListView delegate edited")
            << mainFile(window(QByteArray(listView).replace("%1", "red")))
            << mainFile(window(QByteArray(listView).replace("%1", "blue"))) << true
            << int(SetInput);
    // The colour is filled in before the second replace looks for it, because that pattern
    // contains the word red. In the other order the pattern would not be found, replace() would do
    // nothing without a warning, and the saved text would equal the loaded one.
    QTest::newRow("ListView delegate, child added")
            << mainFile(window(QByteArray(listView).replace("%1", "red")))
            << mainFile(window(QByteArray(listView)
                                       .replace("%1", "red")
                                       .replace("color: \"red\" }",
                                                "color: \"red\"\n"
                                                "            Text { text: index + root.input } "
                                                "}")))
            << true << int(SetInput);
    // The delegate's objectName and size stay while its type changes, so the delegates keep their
    // names d0 to d2 and the comparison can tell the type from everything else. Text also has a
    // color property, but the colour is swapped for a text bound to root.input so that the new
    // delegates react to the input.
    QTest::newRow("ListView delegate type changed")
            << mainFile(window(QByteArray(listView).replace("%1", "red")))
            << mainFile(window(QByteArray(listView)
                                       .replace("%1", "red")
                                       .replace("delegate: Rectangle {", "delegate: Text {")
                                       .replace("color: \"red\"", "text: index + root.input")))
            << true << int(SetInput);
    // Repeater items are named r0 to r2 and take their height from root.input, so a delegate that
    // lost its link to the window's scope would keep height 1 where the fresh one has 7.
    const QByteArray repeater = "    Row { objectName: \"row\"\n"
                                "        Repeater { model: 3\n"
                                "            Rectangle { objectName: \"r\" + index; width: %1; "
                                "height: root.input } } }";
    QTest::newRow("Repeater delegate edited")
            << mainFile(window(QByteArray(repeater).replace("%1", "10")))
            << mainFile(window(QByteArray(repeater).replace("%1", "20"))) << true << int(SetInput);
    // The added text has letters outside ASCII on purpose of the comparison: in UTF-8 the two of
    // them take two bytes each, so the word has 5 characters but 7 bytes, and code that mixes up
    // byte and character positions after it goes wrong.
    QTest::newRow("Repeater delegate, child added")
            << mainFile(window(QByteArray(repeater).replace("%1", "10")))
            << mainFile(window(QByteArray(repeater)
                                       .replace("%1", "10")
                                       .replace("height: root.input }",
                                                "height: root.input\n"
                                                "                Text { text: \"Grüße\" + index } "
                                                "}")))
            << true << int(SetInput);
    QTest::newRow("Repeater delegate type changed")
            << mainFile(window(QByteArray(repeater).replace("%1", "10")))
            << mainFile(window(QByteArray(repeater)
                                       .replace("%1", "10")
                                       .replace("Rectangle {", "Text {")
                                       .replace("height: root.input", "text: root.input")))
            << true << int(SetInput);
    // A Container (a swipe view, a tab bar) holds the items a Repeater in it makes: it lets go
    // of those the Repeater makes anew, pages without bindings of their own too.
    const QByteArray controls = "import QtQuick.Controls 2.12\n";
    struct Pages
    {
        // The text of the container with its brace still open; pages() adds the Repeater and
        // closes both. Its first word, up to the first space, also becomes the start of the row's
        // name.
        QByteArray container;
        QByteArray page; // %1: the value the save edits
        bool delegateOnly; // only the delegate is edited
    };
    // (The widths of a tab bar's tabs after tabs are added or removed, and the order of a plain
    // Container's pages among its content item's own children after a delegate edit, are left
    // to the tests of those.)
    const QList<Pages> containers = {
            {"SwipeView { objectName: \"view\"; width: 100; height: 40",
             "Rectangle { width: 100; height: 40; color: \"%1\" }", false},
            {"TabBar { objectName: \"bar\"; width: 100", "TabButton { text: \"%1\" }", true},
    };
    // Builds one project from a container, a page, a page count and the value for the page's
    // marker. Since count and value are separate, a row can change the delegate, the model or both
    // in one save. The page is copied before its marker is filled, so the same holder serves
    // several rows.
    const auto pages = [&controls](const QByteArray &container, const QByteArray &page, int count,
                                   const char *value) {
        return mainFile(window("    " + container
                                       + "\n        Repeater { model: " + QByteArray::number(count)
                                       + "; " + QByteArray(page).replace("%1", value) + " } }",
                               controls));
    };
    for (const Pages &holder : containers) {
        const QByteArray type = holder.container.left(holder.container.indexOf(' '));
        // Captures holder by reference, which is fine because the lambda is used up within the
        // same round of the loop.
        const auto text = [&](int count, const char *value) {
            return pages(holder.container, holder.page, count, value);
        };
        QTest::newRow(qPrintable(type + "'s Repeater delegate edited"))
                << text(3, "black") << text(3, "blue") << true << int(SetInput);
        // SwipeView goes on to two more rows, TabBar stops after the delegate edit, so this loop
        // makes four rows in all.
        if (holder.delegateOnly)
            continue;
        // Both changes come in one save: three pages with the old colour must become five with the
        // new one, so the container has to let go of three pages and take five without leaving old
        // ones between them.
        QTest::newRow(qPrintable(type + "'s Repeater delegate edited, its model raised"))
                << text(3, "black") << text(5, "blue") << true << int(SetInput);
        // The delegate's text is the same on both sides, so it is the container's handling of the
        // one page that goes away that is compared, not the making of new pages.
        QTest::newRow(qPrintable(type + "'s Repeater model lowered"))
                << text(3, "black") << text(2, "black") << true << int(SetInput);
    }
    // A plain Container brings no layout of its own. The contentItem given here shows the pages
    // through a second Repeater on box.contentModel, so a page that the Container failed to drop
    // would still be laid out in the Column. The container text has a complete contentItem on its
    // second line and leaves just the outer brace open for pages().
    QTest::newRow("Container's Repeater model lowered")
            << pages("Container { id: box; objectName: \"box\"\n"
                     "        contentItem: Column { Repeater { model: box.contentModel } }",
                     "Rectangle { width: 10; height: 10; color: \"%1\" }", 3, "black")
            << pages("Container { id: box; objectName: \"box\"\n"
                     "        contentItem: Column { Repeater { model: box.contentModel } }",
                     "Rectangle { width: 10; height: 10; color: \"%1\" }", 2, "black")
            << true << int(SetInput);
    // Nothing is made from the component until make() runs, so the edit cannot be seen in the tree
    // right after the save. The input then creates the Rectangle under the window's content item,
    // where its width must be 20 and not 10; an id still naming the old component would give 10.
    const QByteArray declared = "    Component { id: c\n"
                                "        Rectangle { objectName: \"made\"; width: %1 } }\n"
                                "    function make() { c.createObject(root.contentItem) }";
    QTest::newRow("Component with id edited, then instantiated")
            << mainFile(window(QByteArray(declared).replace("%1", "10")))
            << mainFile(window(QByteArray(declared).replace("%1", "20"))) << true
            << int(CreateFromComponent);
    const QByteArray loaded = "    Component { id: c\n"
                              "        Rectangle { objectName: \"made\"; width: %1 } }\n"
                              "    Loader { objectName: \"loader\"; sourceComponent: c }";
    // A constant turns into a binding: the loaded item is 10 wide before the save, 1 * 20 = 20
    // after it and 7 * 20 = 140 after the input. The last value shows that the item made from the
    // new component is bound to the window and did not merely get a number.
    QTest::newRow("Component with id edited, shown by a Loader")
            << mainFile(window(QByteArray(loaded).replace("%1", "10")))
            << mainFile(window(QByteArray(loaded).replace("%1", "root.input * 20"))) << true
            << int(SetInput);
    // The new component takes the old one's place in the window's data.
    const QByteArray shared = "    Component { id: tile; Rectangle { width: %1 } }\n"
                              "    Loader { objectName: \"loader\"; sourceComponent: tile }\n"
                              "    function make() { tile.createObject(null) }";
    // The Loader holds the component through a binding on the id, while make() looks the id up
    // when it runs, after the save. Both ways have to arrive at the new component.
    QTest::newRow("Component with id in a window edited, used by a Loader and createObject")
            << mainFile(window(QByteArray(shared).replace("%1", "5")))
            << mainFile(window(QByteArray(shared).replace("%1", "6"))) << true
            << int(CreateFromComponent);
    const QByteArray anonymous = "    Item { objectName: \"holder\"\n"
                                 "        Component { Row { objectName: \"row\"; spacing: %1 } }"
                                 " }";
    QTest::newRow("Component without id edited")
            << mainFile(window(QByteArray(anonymous).replace("%1", "1")))
            << mainFile(window(QByteArray(anonymous).replace("%1", "2"))) << false << int(SetInput);
    const QByteArray inlineLoaded = "    Loader { objectName: \"loader\"\n"
                                    "        sourceComponent: Rectangle { objectName: \"made\"; "
                                    "width: root.input } }";
    // The width binding stays and the type alone changes, so the Loader must replace its item with
    // one of the new type. The component has no id here, but the Loader's property leads to it.
    QTest::newRow("Loader's inline component type changed")
            << mainFile(window(inlineLoaded))
            << mainFile(window(QByteArray(inlineLoaded).replace("Rectangle {", "Text {"))) << true
            << int(SetInput);
    // Each document finds the next one by its file name in the same directory: Main loads Page by
    // URL, Page uses Section as a type, and Section uses MyButton. Only the first link is a URL in
    // a string; the others are types that the compiler resolves.
    const Files chain {
            {"qml/Main.qml", window("    Loader { objectName: \"loader\"; source: \"Page.qml\" }")},
            {"qml/Page.qml",
             "import QtQuick 2.12\nItem { objectName: \"page\"\n    Section { objectName: \"s\" } "
             "}\n"},
            {"qml/Section.qml", "import QtQuick 2.12\nColumn { MyButton { objectName: \"b\" } }\n"},
            {"qml/MyButton.qml",
             "import QtQuick 2.12\nRectangle { width: 10; height: 10; color: \"red\" }\n"}};
    // The save lists MyButton.qml alone. The other three files stay as loaded, so they have to be
    // taken up again because of a file they depend on and not because their own text changed.
    QTest::newRow("type chain behind a Loader, innermost edited")
            << chain
            << Files {{"qml/MyButton.qml",
                       "import QtQuick 2.12\nRectangle { width: 30; height: 10; color: \"blue\" "
                       "}\n"}}
            << false << int(SetInput);
    // The content is of a project type whose function changes: the delegate components are
    // compiled again and the running instances take the new function.
    const QByteArray cell = "import QtQuick 2.12\nRectangle { objectName: \"cell\"\n"
                            "    function size() { return %1 }\n"
                            "    width: size(); height: 10 }\n";
    // Puts Cell.qml with a constant size beside a given main text, so that three ways of using the
    // type can share one edit of it.
    const auto withCell = [&cell](const QByteArray &main) {
        return Files {{"qml/Main.qml", main},
                      {"qml/Cell.qml", QByteArray(cell).replace("%1", "10")}};
    };
    // The new function reads root, an id of the window and not of Cell.qml. It resolves through
    // the context the instance was created in, so the width is 1 * 5 = 5 after the save and 7 * 5
    // = 35 after the input as long as the instances keep that context.
    const Files cellEdited {{"qml/Cell.qml", QByteArray(cell).replace("%1", "root.input * 5")}};
    QTest::newRow("ListView delegate of a project type edited")
            << withCell(window("    ListView { objectName: \"lv\"; width: 100; height: 100\n"
                               "        model: 3; delegate: Cell {} }"))
            << cellEdited << true << int(SetInput);
    QTest::newRow("Repeater delegate of a project type edited")
            << withCell(window("    Row { objectName: \"row\"\n"
                               "        Repeater { model: 2; Cell {} } }"))
            << cellEdited << true << int(SetInput);
    // No Cell exists at the time of the save. The row covers instances made later: the component
    // named c has to hand out cells with the new function once make() runs.
    QTest::newRow("Component with id of a project type edited, then instantiated")
            << withCell(window("    Component { id: c; Cell {} }\n"
                               "    function make() { c.createObject(root.contentItem) }"))
            << cellEdited << true << int(CreateFromComponent);
    // The same chain of documents as above, but the innermost edit is now in a function that a
    // binding calls. A function edit can be carried out hot in other rows; behind a Loader's
    // source it may still end in a full reload.
    const Files functionChain {
            {"qml/Main.qml", window("    Loader { objectName: \"loader\"; source: \"Page.qml\" }")},
            {"qml/Page.qml",
             "import QtQuick 2.12\nItem { objectName: \"page\"\n    Section { objectName: \"s\" } "
             "}\n"},
            {"qml/Section.qml", "import QtQuick 2.12\nColumn { MyButton { objectName: \"b\" } }\n"},
            {"qml/MyButton.qml",
             "import QtQuick 2.12\nRectangle { function w() { return 10 }\n"
             "    width: w(); height: 10 }\n"}};
    QTest::newRow("type chain behind a Loader, innermost function edited")
            << functionChain
            << Files {{"qml/MyButton.qml",
                       "import QtQuick 2.12\nRectangle { function w() { return 30 }\n"
                       "    width: w(); height: 10 }\n"}}
            << false << int(SetInput);
    // The handler runs when input changes, so out is 0 both before and right after the save. After
    // the input it must be 7 * 3 = 21; a handler still running the old body would give 14.
    const QByteArray connections = "    property int out: 0\n"
                                   "    Connections { target: root\n"
                                   "        function onInputChanged() { root.out = root.input * "
                                   "%1 } }";
    QTest::newRow("Connections handler function edited")
            << mainFile(window(QByteArray(connections).replace("%1", "2")))
            << mainFile(window(QByteArray(connections).replace("%1", "3"))) << true
            << int(SetInput);
}

void tst_HotReloadComponents::edits()
{
    QFETCH(HotReloadHarness::Files, before);
    QFETCH(HotReloadHarness::Files, changed);
    QFETCH(bool, mustStayHot);
    QFETCH(int, input);

    // The harness calls this on the root of the running tree and on that of the fresh one, so it
    // must do the same to both. QVERIFY leaves just the lambda when it fails: Qt Test records the
    // failure and edits() goes on to its comparison.
    const HotReloadHarness::Input act = [input](QObject *root) {
        switch (input) {
        case SetInput:
            root->setProperty("input", 7);
            break;
        case EmitMoved:
            // invokeMethod can send a signal as well as call a function. The argument types have
            // to match the C++ types behind the QML signal's parameters: real is a double and
            // string a QString, and another numeric type would not find the method.
            QVERIFY(QMetaObject::invokeMethod(root, "moved", Q_ARG(double, 2.5),
                                              Q_ARG(QString, QStringLiteral("at "))));
            break;
        case CreateFromComponent:
            QVERIFY(QMetaObject::invokeMethod(root, "make"));
            break;
        }
    };

    HotReloadHarness harness;
    QVERIFY(harness.load(before));
    // Saves the changed files into the loaded project and collects four states: the running and
    // the fresh tree, each before and after act has run on it. The log comes along so that a
    // failure can say what the reload decided.
    const HotReloadHarness::Result result = harness.apply(changed, act);
    QVERIFY2(result.loaded, qPrintable(result.log));
    // A row with false here passes with a hot save as well as with a full reload; what counts for
    // it is the comparison below.
    if (mustStayHot)
        QVERIFY2(result.hot, qPrintable(result.log));
    // Picks the first of the two comparisons that differs, so a tree that was already wrong after
    // the save is reported as that and not as a fault in how it took the input.
    const QByteArray failure = result.live != result.fresh
            ? HotReloadHarness::difference(result.live, result.fresh)
            : HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput);
    QVERIFY2(result.live == result.fresh && result.liveAfterInput == result.freshAfterInput,
             (failure + "\n" + result.log.toUtf8()).constData());
}

// The object a component property makes its objects from, deleted without another in its place:
// a holder left without its component keeps traces of it (a view's current index, a Loader's
// implicit size), so the project is reloaded in full, and the log says why.
void tst_HotReloadComponents::contentRemoved_data()
{
    // Only Main.qml changes in these rows, so the columns hold its bare text. The third column is
    // the property name that the log has to give, which need not appear in the QML text.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("property");

    QTest::newRow("ListView delegate")
            << window("    ListView { objectName: \"lv\"; width: 100; height: 100; model: 3\n"
                      "        delegate: Rectangle { width: 10; height: 10 } }")
            << window("    ListView { objectName: \"lv\"; width: 100; height: 100; model: 3 }")
            << "delegate";
    // The Rectangle is written straight into the Repeater without naming a property. It still
    // fills delegate, the Repeater's default property, and the log must use that name.
    QTest::newRow("Repeater delegate in the default property")
            << window("    Row { Repeater { model: 3; Rectangle { width: root.input } } }")
            << window("    Row { Repeater { model: 3 } }") << "delegate";
    QTest::newRow("Loader's inline component")
            << window("    Loader { sourceComponent: Rectangle { width: root.input } }")
            << window("    Loader { }") << "sourceComponent";
}

void tst_HotReloadComponents::contentRemoved()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, property);

    HotReloadHarness harness;
    QVERIFY(harness.load(mainFile(before)));
    const HotReloadHarness::Result result
            = harness.apply(mainFile(after), [](QObject *root) { root->setProperty("input", 7); });
    QVERIFY2(result.loaded, qPrintable(result.log));
    // Unlike the rows of edits() that may fall back, these must: a hot save would be a failure
    // even if the trees happened to be equal.
    QVERIFY(!result.hot);
    QVERIFY2(result.log.contains(QStringLiteral("Cannot use hot reload: Removing the object of "
                                                "component property %1 is not supported with "
                                                "hot reload.")
                                         .arg(property)),
             qPrintable(result.log));
    // The full reload is held to the same standard as a hot save, both right after the save and
    // after input has gone to 7.
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
}

namespace {
// The object's type without the suffixes of the QML types made for documents.
QString typeName(const QObject *object)
{
    // QML gives the types it makes a suffix with a running number, such as Page_QMLTYPE_3 or
    // QQuickRectangle_QML_12. The number depends on how many types were made before, so it differs
    // between a tree that went through a save and a fresh one. The pattern cuts from the suffix to
    // the end, leaving Page and QQuickRectangle.
    return QString::fromLatin1(object->metaObject()->className())
            .remove(QRegularExpression(QStringLiteral("_QML(TYPE)?_\\d+.*")));
}

// How a series or an entry of it draws: its pen, its brush and the brush of its labels.
QString drawing(const QPen &pen, const QBrush &brush, const QBrush &labels)
{
    // Colours are written with their alpha part, so a see-through colour does not pass for the
    // solid one. Styles go in as numbers since they only need to compare equal, not to be read.
    return QStringLiteral("pen %1 %2 %3 %4 brush %5 %6 labels %7")
            .arg(pen.color().name(QColor::HexArgb))
            .arg(pen.widthF())
            .arg(int(pen.style()))
            .arg(int(pen.capStyle()))
            .arg(brush.color().name(QColor::HexArgb))
            .arg(int(brush.style()))
            .arg(labels.color().name(QColor::HexArgb));
}

// What a chart draws: each series of each chart view under root, with its slices, sets or
// points as the series holds them.
#ifdef ZENTO_TEST_QT_CHARTS
constexpr bool builtWithCharts = true;
// Finds the charts from the outside: a chart view keeps its chart in a graphics scene, the scene
// is a QObject below root, and the chart is one of the scene's items. Order matters, since the
// lines are compared as text: axes, series and entries are written in the order in which the chart
// and its series return them.
void describeCharts(QObject *root, QStringList *lines)
{
    const QList<QGraphicsScene *> scenes = root->findChildren<QGraphicsScene *>();
    for (QGraphicsScene *scene : scenes) {
        for (QGraphicsItem *graphicsItem : scene->items(Qt::AscendingOrder)) {
            // Most graphics items are not QObjects, and toGraphicsObject() gives null for those.
            // qobject_cast passes a null through, so one check covers both plain items and objects
            // that are no chart.
            auto *chart = qobject_cast<QtCharts::QChart *>(graphicsItem->toGraphicsObject());
            if (!chart)
                continue;
            lines->append(QStringLiteral("chart"));
            // The common axis class has no range of its own, so min and max are read by name. An
            // axis type without them gives an invalid QVariant and thus empty text. An edited
            // maximum shows here as 0..20 in place of 0..10.
            for (QtCharts::QAbstractAxis *axis : chart->axes())
                lines->append(QStringLiteral("  %1 %2..%3")
                                      .arg(typeName(axis), axis->property("min").toString(),
                                           axis->property("max").toString()));
            for (QtCharts::QAbstractSeries *series : chart->series()) {
                lines->append(QStringLiteral("  ") + typeName(series));
                // Pies, bars and the series made of x and y points share no way to list their
                // entries, so each kind has its own branch. A series of another kind leaves just
                // its type name.
                if (auto *pie = qobject_cast<QtCharts::QPieSeries *>(series)) {
                    for (QtCharts::QPieSlice *slice : pie->slices())
                        lines->append(QStringLiteral("    slice %1 %2 %3 %4")
                                              .arg(slice->label())
                                              .arg(slice->value())
                                              .arg(slice->color().name(),
                                                   drawing(slice->pen(), slice->brush(),
                                                           slice->labelBrush())));
                } else if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series)) {
                    for (QtCharts::QBarSet *set : bars->barSets()) {
                        QStringList values;
                        for (int i = 0; i < set->count(); ++i)
                            values << QString::number(set->at(i));
                        lines->append(
                                QStringLiteral("    set %1 [%2] %3 %4")
                                        .arg(set->label(), values.join(QLatin1Char(',')),
                                             set->color().name(),
                                             drawing(set->pen(), set->brush(), set->labelBrush())));
                    }
                } else if (auto *xy = qobject_cast<QtCharts::QXYSeries *>(series)) {
                    // Covers line and scatter series alike, as both derive from QXYSeries. Their
                    // labels have a colour and no brush, so a default brush fills the last place
                    // of drawing() with a constant, and the real label colour is written
                    // separately.
                    lines->append(QStringLiteral("    drawn %1 labels %2")
                                          .arg(drawing(xy->pen(), xy->brush(), QBrush()),
                                               xy->pointLabelsColor().name()));
                    for (const QPointF &point : xy->pointsVector())
                        lines->append(
                                QStringLiteral("    point %1,%2").arg(point.x()).arg(point.y()));
                }
            }
        }
    }
}
#else
constexpr bool builtWithCharts = false;
void describeCharts(QObject *, QStringList *) { }
#endif

// An object a list holds, with the values of it that show, and the objects of its lists.
void describeHeld(QObject *object, const QString &indent, QStringList *lines)
{
    QStringList values;
    // One list of names serves strokes, path elements and animations. property() gives an invalid
    // QVariant for a name the object lacks, and such names are left out: a PathLine to 50, 50
    // yields x=50 y=50 and nothing about strokes or durations.
    for (const char *name : {"strokeColor", "strokeWidth", "startX", "startY", "x", "y", "controlX",
                             "controlY", "duration", "to"}) {
        const QVariant value = object->property(name);
        if (value.isValid())
            values << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
    }
    lines->append(indent + typeName(object) + QLatin1Char(' ') + values.join(QLatin1Char(' ')));
    for (const char *list : {"data", "pathElements", "animations"}) {
        // The reference is invalid when the object has no list of that name, so the loop below
        // ends at once. This is how the same three names lead from a Shape to its paths and on to
        // their elements, and from a Transition through a group to the animations inside it.
        const QQmlListReference entries(object, list);
        for (int i = 0; entries.isValid() && entries.canAt() && i < entries.count(); ++i) {
            // A Shape's data holds child items next to its paths. Items are passed over, so the
            // recursion follows just the objects that are not items, two spaces deeper at each
            // level.
            if (!qobject_cast<QQuickItem *>(entries.at(i)))
                describeHeld(entries.at(i), indent + QStringLiteral("  "), lines);
        }
    }
}

// What a map draws: its map items, each with its place and size on the map, in no order (the
// map takes those written in it in an order of its own).
void describeMap(QObject *map, QStringList *lines)
{
    QStringList items;
    // The items are asked for by property name, which needs no header of Qt Location. Positions
    // and sizes are rounded to whole pixels, so tiny differences in projecting coordinates do not
    // count as a difference.
    for (QObject *object : map->property("mapItems").value<QList<QObject *>>()) {
        auto *item = qobject_cast<QQuickItem *>(object);
        items.append(QStringLiteral("  %1 at %2,%3 size %4x%5")
                             .arg(typeName(object))
                             .arg(qRound(item->x()))
                             .arg(qRound(item->y()))
                             .arg(qRound(item->width()))
                             .arg(qRound(item->height())));
    }
    // Sorting the finished lines makes two maps with the same items in different orders read the
    // same, at the price that a changed order alone is not seen.
    items.sort();
    lines->append(QStringLiteral("map"));
    lines->append(items);
}

// What a running animation plays, in a root that notes in highest the largest value p reached
// and in wraps how often p went back: the largest value p reaches over two rounds from now, to
// the next 50.
void describeRunning(QObject *root, QStringList *lines)
{
    // A root without the counter has no running animation to follow, so other rows skip the wait.
    if (!root->property("wraps").isValid())
        return;
    // Clearing both values drops what was noted before the save. The reset falls somewhere within
    // a round, so the first step back may end a partial round; waiting for the second one
    // guarantees that at least one round was seen from start to end.
    root->setProperty("highest", 0);
    root->setProperty("wraps", 0);
    // Turns the event loop while it waits, since animations need it to advance, and gives up after
    // the default five seconds of qWaitFor. An animation that stands still then gives its own line
    // instead of a stale number.
    const bool played = QTest::qWaitFor([root] { return root->property("wraps").toInt() >= 2; });
    // Frames sample p, so the largest value seen can fall short of the end. Rounding up to the
    // next 50 hides that: 38 or 40 gives 50, 97 gives 100, and 157 gives 200. The ends used in the
    // rows, 40, 100 and 160, land on different results.
    lines->append(played ? QStringLiteral("p up to %1")
                                   .arg(std::ceil(root->property("highest").toReal() / 50) * 50)
                         : QStringLiteral("p did not go round"));
}

// What root shows of the objects lists hold: its charts, its shapes' paths, the paths of its
// path views with the places of the items laid out on them, its transitions' animations, what
// its maps draw and what its running animations play.
QString heldSummary(QObject *root)
{
    QStringList lines;
    describeCharts(root, &lines);
    describeRunning(root, &lines);
    // The list of raw pointers is taken after describeRunning(), because that one turns the event
    // loop, in which objects can be created and deleted.
    const QList<QObject *> objects = root->findChildren<QObject *>();
    for (QObject *object : objects) {
        // Classes are told apart by name because their headers are private to Qt. inherits() also
        // accepts derived types, which matters for types made from QML documents, whose class name
        // has a suffix.
        if (object->inherits("QDeclarativeGeoMap")) {
            describeMap(object, &lines);
        } else if (object->inherits("QQuickShape") || object->inherits("QQuickTransition")) {
            describeHeld(object, QString(), &lines);
        } else if (object->inherits("QQuickPathView")) {
            // A PathView holds its path as a single object and not in a list, so the path is
            // handed over directly and describeHeld() goes on to its elements.
            describeHeld(object->property("path").value<QObject *>(), QString(), &lines);
            for (QQuickItem *item : qobject_cast<QQuickItem *>(object)->childItems()) {
                // Placing the items in scene coordinates shows whether the view laid them out
                // again along the saved path. Equal path values alone would not prove that.
                const QPointF place = item->mapToScene(QPointF(0, 0));
                lines.append(QStringLiteral("  %1 at %2,%3")
                                     .arg(item->objectName())
                                     .arg(place.x())
                                     .arg(place.y()));
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// All texts made here have the same four import lines, whether a row uses the modules or not, so
// the body starts at the same line of Main.qml in every one of them.
QByteArray heldWindow(const QByteArray &body)
{
    return window(body, "import QtCharts 2.2\nimport QtQuick.Shapes 1.12\n");
}
} // namespace

void tst_HotReloadComponents::heldObjectsEdited_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("reason"); // empty: the save stays hot
    // The reason of a client built without Qt Charts, which cannot follow what a series draws.
    QTest::addColumn<QString>("withoutCharts");
    // Whether the trees are compared whole: a chart lays itself out and indexes its scene in
    // frames of its own, which a fresh start has not drawn yet; what it draws is compared.
    QTest::addColumn<bool>("whole");

    // Each text has a %1 where an object is added, and another value at %2 for an edit.
    struct Held
    {
        // Starts the names of the three rows made from this entry: edited, added and removed.
        const char *what;
        QByteArray text;
        // value fills %2 on the loaded side and edited fills it on the saved side of the edit row.
        // The rows that add or remove an object keep value on both sides.
        QByteArray value;
        QByteArray edited;
        // A complete object for %1, ending in a newline. An empty array there means that the
        // object is absent.
        QByteArray added;
        bool whole;
        const char *drawnBy; // the entry and its series, for a build without Qt Charts
    };
    // The first three entries must keep their places: later rows take the pie slice, the bar set
    // and the line series point by index 0, 1 and 2. The bar set's edit keeps three values,
    // because a changed number of values is a case of its own with another outcome.
    const QList<Held> kinds = {
            {"pie slice",
             "    ChartView { width: 200; height: 100\n"
             "        PieSeries {\n"
             "            PieSlice { label: \"A\"; value: 1; color: \"%2\" }\n"
             "%1"
             "            PieSlice { label: \"B\"; value: root.input; color: \"#43a047\" } } }",
             "#1e88e5", "#8e24aa",
             "            PieSlice { label: \"C\"; value: 3; color: \"#fdd835\" }\n", false,
             "PieSlice is drawn by a PieSeries"},
            {"bar set",
             "    ChartView { width: 200; height: 100\n"
             "        BarSeries {\n"
             "            BarSet { label: \"x\"; values: %2 }\n"
             "%1"
             "        } }",
             "[1, 2, 3]", "[1, 5, 3]",
             "            BarSet { label: \"y\"; values: [4, root.input] }\n", false,
             "BarSet is drawn by a BarSeries"},
            {"line series point",
             "    ChartView { width: 200; height: 100\n"
             "        LineSeries {\n"
             "            XYPoint { x: 0; y: 1 }\n"
             "%1"
             "            XYPoint { x: 2; y: %2 } } }",
             "2", "4", "            XYPoint { x: 1; y: 5 }\n", false,
             "XYPoint is drawn by a LineSeries"},
            {"shape path",
             "    Shape { width: 100; height: 100\n"
             "        ShapePath { strokeColor: \"%2\"; strokeWidth: root.input\n"
             "            startX: 0; startY: 0\n"
             "            PathLine { x: 50; y: 50 } }\n"
             "%1"
             "    }",
             "red", "blue",
             "        ShapePath { strokeColor: \"green\"; startX: 10\n"
             "            PathLine { x: 90; y: 10 } }\n",
             true, nullptr},
            {"path element",
             "    PathView { width: 200; height: 100; model: 3\n"
             "        delegate: Rectangle { objectName: \"d\" + index; width: 10; height: 10 }\n"
             "        path: Path { startX: 0; startY: 0\n"
             "%1"
             "            PathLine { x: 100; y: %2 } } }",
             "0", "60", "            PathQuad { x: 50; y: 40; controlX: 0; controlY: 40 }\n", true,
             nullptr},
            {"animation in a transition",
             "    Item { width: 10; height: 10\n"
             "        states: State { name: \"on\" }\n"
             "        transitions: Transition {\n"
             "            SequentialAnimation {\n"
             "                NumberAnimation { property: \"x\"; duration: %2 }\n"
             "%1"
             "            } } }",
             "100", "250", "                PauseAnimation { duration: 40 }\n", true, nullptr},
    };
    // Builds the rest of the log text for a build without Qt Charts, for example "the PieSlice is
    // drawn by a PieSeries, which this client, ...". A null argument gives an empty string, which
    // the test reads as staying hot, so the shape, path and transition entries expect the same in
    // both builds.
    const auto withoutCharts = [](const char *drawnBy) {
        return drawnBy ? QStringLiteral("the %1, which this client, built without Qt Charts, "
                                        "cannot follow")
                                 .arg(QLatin1String(drawnBy))
                       : QString();
    };
    for (const Held &held : kinds) {
        // Fills %1 before %2, so one template gives the plain text, the edited text and the one
        // with an added object.
        const auto text = [&held](const QByteArray &added, const QByteArray &value) {
            return heldWindow(QByteArray(held.text).replace("%1", added).replace("%2", value));
        };
        const QString refused = withoutCharts(held.drawnBy);
        QTest::addRow("%s edited", held.what) << text("", held.value) << text("", held.edited)
                                              << QString() << refused << held.whole;
        QTest::addRow("%s added", held.what) << text("", held.value) << text(held.added, held.value)
                                             << QString() << refused << held.whole;
        // The row for adding, turned round: the same two texts with the sides swapped, so taking
        // the object away must lead back to what a start without it shows.
        QTest::addRow("%s removed", held.what)
                << text(held.added, held.value) << text("", held.value) << QString() << refused
                << held.whole;
    }
    // Running animations play the saved values, also those of the animations a running group
    // holds, and the animations the save adds to it or takes from it.
    const QByteArray running
            = "    property real p: 0\n"
              "    property real highest: 0\n"
              "    property int wraps: 0\n"
              "    property real last: 0\n"
              "    onPChanged: { if (p < last) wraps += 1; last = p; highest = Math.max(p, "
              "highest) }\n";
    // One animation that repeats from 0 to the end in %2. Each time it starts over p falls from
    // the end to 0, which the handler counts as one wrap.
    const QByteArray alone = running
            + "    NumberAnimation { target: root; property: \"p\"; from: 0; to: %2; duration: "
              "100\n"
              "        loops: Animation.Infinite; running: true }";
    // The marker stands between the animation of p and the pause, so an added animation plays
    // after p has reached its first end. The repeat and the running flag belong to the group, not
    // to the animations in it.
    const QByteArray group = running
            + "    SequentialAnimation { loops: Animation.Infinite; running: true\n"
              "        NumberAnimation { target: root; property: \"p\"; from: 0; to: %2; "
              "duration: 100 }\n"
              "%1"
              "        PauseAnimation { duration: 20 } }";
    const auto play = [](const QByteArray &text, const QByteArray &end,
                         const QByteArray &added = QByteArray()) {
        return heldWindow(QByteArray(text).replace("%1", added).replace("%2", end));
    };
    QTest::newRow("running animation's end edited")
            << play(alone, "100") << play(alone, "40") << QString() << QString() << false;
    QTest::newRow("animation of a running SequentialAnimation edited")
            << play(group, "100") << play(group, "40") << QString() << QString() << false;
    // Without a from value it goes on where p stands, at 100, and climbs to 160. There is no step
    // back in between, so a loop still counts as one wrap, and the summary reads 200 where the
    // group without it reads 100.
    const QByteArray further
            = "        NumberAnimation { target: root; property: \"p\"; to: 160; duration: 50 }\n";
    QTest::newRow("animation added to a running SequentialAnimation")
            << play(group, "100") << play(group, "100", further) << QString() << QString() << false;
    QTest::newRow("animation taken from a running SequentialAnimation")
            << play(group, "100", further) << play(group, "100") << QString() << QString() << false;
    const QByteArray script = "        ScriptAction { script: root.last = root.p }\n";
    // The 15 at the end is where the group starts in the generated Main.qml: four imports and five
    // lines of window head, then the four properties and the handler of the running text, then the
    // SequentialAnimation. A line added to window(), heldWindow() or that text moves it.
    const QString scriptReason = QStringLiteral(
            "the running SequentialAnimation holds a ScriptAction, which would run again when the "
            "animation starts again with the saved values; reloading in full (qml/Main.qml:15)");
    // The reason stands in both columns because the refusal comes from the script and has nothing
    // to do with charts.
    QTest::newRow("animation of a running SequentialAnimation with a ScriptAction edited")
            << play(group, "100", script) << play(group, "40", script) << scriptReason
            << scriptReason << false;

    // Label and colour change in the same save, so one entry takes two new values at once. The
    // quotes in the search text keep the replace to the label.
    QTest::newRow("pie slice label edited")
            << heldWindow(QByteArray(kinds.at(0).text).replace("%1", "").replace("%2", "#1e88e5"))
            << heldWindow(QByteArray(kinds.at(0).text)
                                  .replace("%1", "")
                                  .replace("%2", "#8e24aa")
                                  .replace("\"A\"", "\"Alpha\""))
            << QString() << withoutCharts(kinds.at(0).drawnBy) << false;
    // A number becomes a binding. The summary is taken after input has gone to 7, so the point
    // must read 2,21; a value set once at the save would stay at 3.
    QTest::newRow("line series point bound")
            << heldWindow(QByteArray(kinds.at(2).text).replace("%1", "").replace("%2", "2"))
            << heldWindow(QByteArray(kinds.at(2).text)
                                  .replace("%1", "")
                                  .replace("%2", "root.input * 3"))
            << QString() << withoutCharts(kinds.at(2).drawnBy) << false;

    // A series or an entry given how it draws (a colour, a width) by a save draws as at a
    // fresh start, where the chart's theme gives only what the text leaves out; a save that
    // leaves all of it to the theme again reloads in full.
    struct Drawn
    {
        const char *what;
        QByteArray text;
        // Pairs of words for the row's name and the QML text that fills %1 on the saved side. Each
        // pair becomes one row, nine in all for the entries below.
        QList<QPair<const char *, QByteArray>> givens;
        const char *drawnBy; // what refuses the save in a client built without Qt Charts
    };
    // Every given text ends with a semicolon and a space, so it can stand directly before the next
    // entry on the line and be joined with another, as color with a width further down.
    const QByteArray color = "color: \"#e53935\"; ";
    const QByteArray borderColor = "borderColor: \"#3949ab\"; ";
    const QByteArray borderWidth = "borderWidth: 3; ";
    // The line series has to stay first and the bar set third, because the rows after the loop
    // pick them by index 0 and 2.
    const QList<Drawn> drawn = {
            {"line series",
             "        LineSeries { %1XYPoint { x: 0; y: 1 } XYPoint { x: 1; y: 2 } }\n",
             {{"a color", color}, {"a width", "width: 4; "}},
             "LineSeries is drawn by a chart"},
            {"scatter series",
             "        ScatterSeries { %1XYPoint { x: 0; y: 1 } }\n",
             {{"a color", color}, {"a border color", borderColor}, {"a border width", borderWidth}},
             "ScatterSeries is drawn by a chart"},
            {"bar set",
             "        BarSeries { BarSet { %1values: [1, 2] } }\n",
             {{"a color", color}, {"a border width", borderWidth}},
             "BarSet is drawn by a BarSeries"},
            {"pie slice",
             "        PieSeries { PieSlice { %1value: 1 } PieSlice { value: 2 } }\n",
             {{"a border width", borderWidth}, {"a label color", "labelColor: \"#3949ab\"; "}},
             "PieSlice is drawn by a PieSeries"},
    };
    const auto chart = [](const Drawn &series, const QByteArray &given) {
        return heldWindow("    ChartView { width: 200; height: 100\n"
                          + QByteArray(series.text).replace("%1", given) + "    }");
    };
    for (const Drawn &series : drawn) {
        for (const auto &given : series.givens) {
            QTest::addRow("%s given %s", series.what, given.first)
                    << chart(series, "") << chart(series, given.second) << QString()
                    << withoutCharts(series.drawnBy) << false;
        }
    }
    QTest::newRow("line series given a color and a width")
            << chart(drawn.at(0), "") << chart(drawn.at(0), color + "width: 3; ") << QString()
            << withoutCharts(drawn.at(0).drawnBy) << false;
    // The series still has one of its own values after the save, the colour, so this stays hot.
    // Deleting the colour as the only given value is the next case and ends in a full reload.
    QTest::newRow("line series width deleted, its color kept")
            << chart(drawn.at(0), color + "width: 3; ") << chart(drawn.at(0), color) << QString()
            << withoutCharts(drawn.at(0).drawnBy) << false;
    // A template for two rows: arg() returns a new string and leaves the marker here, so each row
    // puts in its own type name.
    const QString themed = QStringLiteral("the color of the %1 was deleted, and the chart gives a "
                                          "series the colours of its theme only when it sets the "
                                          "series up");
    QTest::newRow("line series color deleted")
            << chart(drawn.at(0), color) << chart(drawn.at(0), "")
            << themed.arg(QStringLiteral("LineSeries")) << withoutCharts(drawn.at(0).drawnBy)
            << false;
    QTest::newRow("bar set color deleted")
            << chart(drawn.at(2), color) << chart(drawn.at(2), "")
            << themed.arg(QStringLiteral("BarSet")) << withoutCharts(drawn.at(2).drawnBy) << false;

    // A map draws the items a save adds to it (an AppMap is a map too).
    const QByteArray map = "    %1 { width: 200; height: 100%2\n"
                           "        center: QtPositioning.coordinate(59.91, 10.75); zoomLevel: 14\n"
                           "        MapRectangle { color: \"green\"\n"
                           "            topLeft: QtPositioning.coordinate(59.912, 10.745)\n"
                           "            bottomRight: QtPositioning.coordinate(59.908, 10.755) }\n"
                           "%3"
                           "    }";
    const auto mapWindow = [&map](const QByteArray &type, const QByteArray &added) {
        // The two map types need different texts: a plain Map is given a plugin, and an AppMap
        // gets the import of its library and no plugin. The itemsoverlay plugin of Qt Location
        // shows map items over an empty background, so a plain Map needs no tiles from the
        // network.
        const bool app = type == "AppMap";
        return window(
                QByteArray(map)
                        .replace("%1", type)
                        .replace("%2",
                                 app ? QByteArray() : "; plugin: Plugin { name: \"itemsoverlay\" }")
                        .replace("%3", added),
                "import QtLocation 5.12\nimport QtPositioning 5.12\n"
                        + QByteArray(app ? "import Zento 3.0\n" : ""));
    };
    // Both items lie close to the map's centre at 59.91, 10.75, so they are in view at this zoom
    // level. They cover two kinds: one that shows an ordinary item at a coordinate and one that
    // the map draws itself with a radius in metres.
    const QByteArray quickItemAndCircle
            = "        MapQuickItem { coordinate: QtPositioning.coordinate(59.91, 10.75)\n"
              "            sourceItem: Rectangle { width: 20; height: 20; color: \"orange\" } }\n"
              "        MapCircle { center: QtPositioning.coordinate(59.911, 10.752); radius: 150 "
              "}\n";
    QTest::newRow("map item and circle added to a map")
            << mapWindow("Map", "") << mapWindow("Map", quickItemAndCircle) << QString()
            << QString() << false;
    QTest::newRow("map polyline added to a map")
            << mapWindow("Map", "")
            << mapWindow("Map",
                         "        MapPolyline { line.width: 3; path: [\n"
                         "            { latitude: 59.909, longitude: 10.746 },\n"
                         "            { latitude: 59.911, longitude: 10.754 } ] }\n")
            << QString() << QString() << false;
    QTest::newRow("map item and circle added to an AppMap")
            << mapWindow("AppMap", "") << mapWindow("AppMap", quickItemAndCircle) << QString()
            << QString() << false;
    // The smaller radius changes the circle's size in pixels, which is what describeMap() writes
    // down, so an edit that did not reach the drawn circle is seen.
    QTest::newRow("map item edited on a map")
            << mapWindow("Map", quickItemAndCircle)
            << mapWindow("Map", QByteArray(quickItemAndCircle).replace("radius: 150", "radius: 90"))
            << QString() << QString() << false;
    QTest::newRow("map item removed from a map")
            << mapWindow("Map", quickItemAndCircle) << mapWindow("Map", "") << QString()
            << QString() << false;

    // Two values become three, which asks for one more category on the axis. The edit from [1, 2,
    // 3] to [1, 5, 3] keeps the count and stays hot, so it is the number of values that decides
    // here.
    QTest::newRow("bar set given another category")
            << heldWindow(QByteArray(kinds.at(1).text).replace("%1", "").replace("%2", "[1, 2]"))
            << heldWindow(QByteArray(kinds.at(1).text).replace("%1", "").replace("%2", "[1, 2, 3]"))
            << QStringLiteral("the BarCategoryAxis of the BarSeries was fitted to its data when "
                              "the chart was made")
            << withoutCharts(kinds.at(1).drawnBy) << false;
    const QByteArray axis = "    ChartView { width: 200; height: 100\n"
                            "        LineSeries { axisY: ValueAxis { min: 0; max: %1 }\n"
                            "            XYPoint { x: 0; y: 1 } } }";
    // Both reason columns are empty: an axis range is not among the things a series draws, so the
    // save has to stay hot with and without Qt Charts.
    QTest::newRow("axis range edited")
            << heldWindow(QByteArray(axis).replace("%1", "10"))
            << heldWindow(QByteArray(axis).replace("%1", "20")) << QString() << QString() << false;

    const QByteArray twoSeries = "    ChartView { width: 200; height: 100\n"
                                 "        PieSeries { PieSlice { label: \"A\"; value: 1 } }\n"
                                 "%1"
                                 "    }";
    const QByteArray secondSeries = "        PieSeries { PieSlice { label: \"B\"; value: 2 } }\n";
    // The same text goes into both columns, because adding a series is refused for the chart
    // view's sake in either build. Taking the second one away is hot when Qt Charts is built in.
    const QString seriesAdded = QStringLiteral("a PieSeries was added to a ChartView, which sets "
                                               "its series up only when it is made");
    QTest::newRow("series removed from a chart view")
            << heldWindow(QByteArray(twoSeries).replace("%1", secondSeries))
            << heldWindow(QByteArray(twoSeries).replace("%1", "")) << QString()
            << withoutCharts("PieSeries is drawn by a ChartView") << false;
    const QByteArray lines
            = "    ChartView { width: 200; height: 100\n"
              "        LineSeries { XYPoint { x: 0; y: 1 } XYPoint { x: 1; y: 2 } }\n"
              "%1"
              "    }";
    // The scatter point at 5, 9 lies outside the line's own points, which span 0 to 1 and 1 to 2.
    // The summary has the axis ranges too, so ranges left behind by the removed series would show.
    QTest::newRow("line series removed from a chart view")
            << heldWindow(QByteArray(lines).replace(
                       "%1", "        ScatterSeries { XYPoint { x: 5; y: 9 } }\n"))
            << heldWindow(QByteArray(lines).replace("%1", "")) << QString()
            << withoutCharts("ScatterSeries is drawn by a ChartView") << false;
    QTest::newRow("series added to a chart view")
            << heldWindow(QByteArray(twoSeries).replace("%1", ""))
            << heldWindow(QByteArray(twoSeries).replace("%1", secondSeries)) << seriesAdded
            << seriesAdded << false;
}

void tst_HotReloadComponents::heldObjectsEdited()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, reason);
    QFETCH(QString, withoutCharts);
    QFETCH(bool, whole);
    // Chosen before anything is loaded, so the checks below need to know just one expected reason,
    // whichever build runs.
    if (!builtWithCharts)
        reason = withoutCharts;

    // The component library's types (an AppMap) load where the SDK set the engines up.
    HotReloadHarness harness(before.contains("import Zento"));
    QVERIFY(harness.load(mainFile(before)));
    QStringList summaries; // the running tree's, then the fresh start's
    // The callback fills summaries by reference while apply() runs, once for each root. Setting
    // input first means that values bound to it are already the new ones when the summary is
    // written.
    const HotReloadHarness::Result result
            = harness.apply(mainFile(after), [&summaries](QObject *root) {
                  root->setProperty("input", 7);
                  summaries << heldSummary(root);
              });
    QVERIFY2(result.loaded, qPrintable(result.log));
    if (reason.isEmpty()) {
        QVERIFY2(result.hot, qPrintable(result.log));
    } else {
        QVERIFY(!result.hot);
        // The log is searched for the reason and not compared whole, so a row may give just the
        // beginning of a longer message.
        QVERIFY2(result.log.contains(QStringLiteral("Cannot use hot reload: ") + reason),
                 qPrintable(result.log));
    }
    // Makes sure that both roots were described before at(0) and at(1) are read; a missing one
    // would otherwise end the program in an assertion instead of a test failure.
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries.at(0), summaries.at(1));
    // Rows with charts, maps or running animations end here, with the summary as their whole
    // comparison. The shape, path and transition rows go on to the full trees.
    if (!whole)
        return;
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
}

// QTEST_MAIN creates the application object and runs the test slots. With Qt Widgets in the build
// that object is a QApplication, which Qt Charts needs for its graphics scenes. The moc output is
// included last because the class with Q_OBJECT is defined in a .cpp file, and that output needs
// the full definition before it.
QTEST_MAIN(tst_HotReloadComponents)
#include "tst_hotreloadcomponents.moc"
