#include <hotreloadharness.h>

#include <zentoliveengine.h>

#include <QtCore/qdir.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlerror.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

// A save that changes what a positioner or a layout reads of its children (their anchors, their
// visibility, their size hints) leaves them laid out as a fresh start lays them out, at once.
// Each case loads a project, saves the changed main file through the store and the reload
// driver, and requires the running tree, which stays hot, to equal a fresh load of the saved
// project, with the squares a, b and c where the fresh start shows them in the window.
class tst_HotReloadLayouts : public QObject
{
    Q_OBJECT
private slots:
    void childrenLaidOutAfterSave_data();
    void childrenLaidOutAfterSave();
    void warningOfAddedObjectNamesItsLine_data();
    void warningOfAddedObjectNamesItsLine();
    void itemInsertedIntoLayout_data();
    void itemInsertedIntoLayout();
};

namespace {
// A window with the Layouts module and one holder of squares of 40 by 40: holder is its first
// line, then each square by its name, with what its extra text sets.
QByteArray squaresNamed(const QByteArray &holder, const QList<QPair<QByteArray, QByteArray>> &named)
{
    QByteArray squares;
    for (const auto &square : named)
        squares += "        Rectangle { objectName: \"" + square.first
                + "\"; width: 40; height: 40; implicitWidth: 40; implicitHeight: 40" + square.second
                + " }\n";
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport QtQuick.Layouts 1.12\n"
           "Window {\n    id: root\n    width: 300; height: 300; visible: true\n"
           "    property int input: 1\n"
           "    "
            + holder + "\n" + squares + "    }\n}\n";
}

// The holder with the squares a, b and c, with what extraA, extraB and extraC set.
QByteArray squares(const QByteArray &holder, const QByteArray &extraA = {},
                   const QByteArray &extraB = {}, const QByteArray &extraC = {})
{
    return squaresNamed(holder, {{"a", extraA}, {"b", extraB}, {"c", extraC}});
}

// Where the squares stand in the window.
QList<QPointF> placesOf(QObject *root)
{
    QList<QPointF> places;
    auto *window = qobject_cast<QQuickWindow *>(root);
    for (const char *name : {"a", "b", "c"}) {
        auto *item = root->findChild<QQuickItem *>(QString::fromLatin1(name));
        places << (item && window ? item->mapToItem(window->contentItem(), QPointF(0, 0))
                                  : QPointF(-1, -1));
    }
    return places;
}

// Where the items named by the project stand in the window, with their sizes, by name.
QStringList namedGeometry(QObject *root)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window)
        return {};
    // The items a window declares are its own objects; those its content item makes are the
    // content item's.
    const QList<QQuickItem *> items = window->findChildren<QQuickItem *>()
            + window->contentItem()->findChildren<QQuickItem *>();
    QMap<QString, QString> byName;
    for (QQuickItem *item : items) {
        // The component library names its own items with a leading underscore.
        const QString name = item->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1Char('_')))
            continue;
        const QRectF rect = item->mapRectToItem(window->contentItem(),
                                                QRectF(0, 0, item->width(), item->height()));
        byName.insert(name,
                      QStringLiteral("%1: %2,%3 %4x%5")
                              .arg(name)
                              .arg(rect.x())
                              .arg(rect.y())
                              .arg(rect.width())
                              .arg(rect.height()));
    }
    return byName.values();
}

void setInput(QObject *root)
{
    root->setProperty("input", 2);
}
} // namespace

void tst_HotReloadLayouts::childrenLaidOutAfterSave_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QList<QPointF>>("places"); // of a, b and c after the save
    // Whether the whole tree is the fresh start's, or only the places of the squares.
    QTest::addColumn<bool>("sameTree");

    const QByteArray left = "; anchors.left: parent.left";
    const QByteArray top = "; anchors.top: parent.top";
    const QList<QPointF> inRow {{0, 0}, {44, 0}, {88, 0}};
    const QList<QPointF> inColumn {{0, 0}, {0, 44}, {0, 88}};
    const QByteArray row = "Row { spacing: 4";
    QTest::newRow("anchor removed from a Row's first child")
            << squares(row, left) << squares(row) << inRow << true;
    QTest::newRow("anchor removed from a Row's last child")
            << squares(row, {}, {}, "; anchors.right: parent.right") << squares(row) << inRow
            << true;
    QTest::newRow("anchors removed from two of a Row's children")
            << squares(row, left, "; anchors.horizontalCenter: parent.horizontalCenter")
            << squares(row) << inRow << true;
    QTest::newRow("anchored child removed from a Row")
            << squares(row, {}, {}, left) << squaresNamed(row, {{"a", {}}, {"b", {}}})
            << QList<QPointF> {{0, 0}, {44, 0}, {-1, -1}} << true;
    const QByteArray column = "Column { spacing: 4";
    QTest::newRow("anchor removed from a Column's child")
            << squares(column, {}, top) << squares(column) << inColumn << true;
    QTest::newRow("anchor removed from a Grid's child")
            << squares("Grid { columns: 2; spacing: 4", {}, {}, "; anchors.fill: parent")
            << squares("Grid { columns: 2; spacing: 4") << QList<QPointF> {{0, 0}, {44, 0}, {0, 44}}
            << true;
    QTest::newRow("anchor removed from a Flow's child")
            << squares("Flow { width: 100; spacing: 4", left)
            << squares("Flow { width: 100; spacing: 4") << QList<QPointF> {{0, 0}, {44, 0}, {0, 44}}
            << true;
    QTest::newRow("anchor given to a Row's child")
            << squares(row) << squares(row, left) << QList<QPointF> {{0, 0}, {0, 0}, {0, 0}}
            << true;
    // The Row, which no longer positions, takes no size: the anchored child stands left of it.
    QTest::newRow("right anchor given to a Row's child")
            << squares(row) << squares(row, "; anchors.right: parent.right")
            << QList<QPointF> {{-40, 0}, {0, 0}, {0, 0}} << true;
    QTest::newRow("anchor given to a Grid's child, the others placed by their own x")
            << squares("Grid { columns: 2; spacing: 4", {}, "; x: 5", "; x: root.input * 3")
            << squares("Grid { columns: 2; spacing: 4", left, "; x: 5", "; x: root.input * 3")
            << QList<QPointF> {{0, 0}, {5, 0}, {6, 0}} << true;
    QTest::newRow("child of a Row hidden") << squares(row) << squares(row, {}, "; visible: false")
                                           << QList<QPointF> {{0, 0}, {0, 0}, {44, 0}} << true;
    QTest::newRow("child of a Row shown")
            << squares(row, "; visible: false") << squares(row) << inRow << true;

    // Layouts
    const QByteArray rowLayout = "RowLayout { spacing: 4";
    QTest::newRow("anchor removed from a RowLayout's child")
            << squares(rowLayout, left) << squares(rowLayout) << inRow << true;
    QTest::newRow("anchor removed from a ColumnLayout's child")
            << squares("ColumnLayout { spacing: 4", {}, top) << squares("ColumnLayout { spacing: 4")
            << inColumn << true;
    QTest::newRow("size hint of a RowLayout's child changed")
            << squares(rowLayout, "; Layout.preferredWidth: 40")
            << squares(rowLayout, "; Layout.preferredWidth: 60")
            << QList<QPointF> {{0, 0}, {64, 0}, {108, 0}} << true;
    QTest::newRow("size hint of a RowLayout's child removed")
            << squares(rowLayout, "; Layout.preferredWidth: 60") << squares(rowLayout)
            << inRow
            // The attached object that held the hint stays, with the values of a new one.
            << false;
    QTest::newRow("child of a RowLayout shown")
            << squares(rowLayout, {}, "; visible: false") << squares(rowLayout) << inRow << true;
    QTest::newRow("child of a GridLayout hidden")
            << squares("GridLayout { columns: 2; columnSpacing: 4; rowSpacing: 4")
            << squares("GridLayout { columns: 2; columnSpacing: 4; rowSpacing: 4",
                       "; visible: false")
            << QList<QPointF> {{0, 0}, {0, 0}, {44, 0}} << true;
}

void tst_HotReloadLayouts::childrenLaidOutAfterSave()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QList<QPointF>, places);
    QFETCH(bool, sameTree);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}}, setInput);
    QVERIFY2(result.hot, qPrintable(result.log));
    // Straight after the reload, as after the frames that follow it.
    const QList<QPointF> placedAtOnce = placesOf(harness.liveRoot());
    if (sameTree) {
        QVERIFY2(result.live == result.fresh,
                 HotReloadHarness::difference(result.live, result.fresh).constData());
        QVERIFY2(result.liveAfterInput == result.freshAfterInput,
                 HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                         .constData());
    }
    QCOMPARE(placedAtOnce, places);
    QTest::qWait(0);
    QCOMPARE(placesOf(harness.liveRoot()), places);
}

// A Row that a save adds with an anchored child says "Row will not function" at the line of the
// saved file where the Row stands, as a fresh start of the saved file says it; also when the
// save adds more objects to the file, which are made from one text.
void tst_HotReloadLayouts::warningOfAddedObjectNamesItsLine_data()
{
    QTest::addColumn<int>("rows"); // added, one after the other
    QTest::addColumn<QStringList>("places"); // of the warnings: the file and line of each Row

    QTest::newRow("one object added") << 1 << QStringList {"qml/Main.qml:9"};
    QTest::newRow("two objects added") << 2 << QStringList {"qml/Main.qml:9", "qml/Main.qml:15"};
}

void tst_HotReloadLayouts::warningOfAddedObjectNamesItsLine()
{
    QFETCH(int, rows);
    QFETCH(QStringList, places);

    const QByteArray before = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n\n"
                              "Window {\n    width: 300; height: 300; visible: true\n"
                              "    Text { text: \"Squares\" }\n"
                              "%1}\n";
    // Six lines, the Row on the third.
    const QByteArray row = "    Item {\n        y: 20\n"
                           "        Row {\n            spacing: 4\n"
                           "            Rectangle { width: 40; height: 40; "
                           "anchors.left: parent.left }\n"
                           "            Rectangle { width: 40; height: 40 } } }\n";
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", QByteArray(before).replace("%1", "")}}));
    QStringList warnings;
    const QString folder = harness.projectFolder();
    QObject::connect(harness.engine(), &ZentoLiveEngine::logErrors,
                     [&](const QList<QQmlError> &reported) {
                         for (const QQmlError &error : reported)
                             warnings << QDir(folder).relativeFilePath(error.url().toLocalFile())
                                             + QLatin1Char(':') + QString::number(error.line())
                                             + QLatin1Char(' ') + error.description();
                     });
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", QByteArray(before).replace("%1", row.repeated(rows))}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY(QTest::qWaitFor([&] { return warnings.size() >= places.size(); }));
    QStringList found;
    for (const QString &warning : qAsConst(warnings)) {
        QVERIFY2(warning.contains(QLatin1String("Row will not function")), qPrintable(warning));
        found << warning.section(QLatin1Char(' '), 0, 0);
    }
    found.sort();
    places.sort();
    QCOMPARE(found, places);
}

// An item that a save inserts into a layout is laid out with the others as a fresh start of the
// saved files lays them out: also one without a size of its own, whose width the layout reads
// from its width once, as it reads the others' (a card that takes its parent's width). Each
// named item stands where the fresh start shows it in the window, with its size.
void tst_HotReloadLayouts::itemInsertedIntoLayout_data()
{
    QTest::addColumn<bool>("sdk");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QByteArray cards = "import QtQuick 2.12\nimport QtQuick.Layouts 1.12\nimport Zento 3.0\n"
                             "App {\n    NavigationStack {\n        Page {\n"
                             "            title: \"Grid\"\n"
                             "            %1 {\n                width: parent.width\n"
                             "%2%3"
                             "            }\n        }\n    }\n}\n";
    const auto card = [](const char *name) {
        return QByteArray("                AppCard { objectName: \"") + name
                + "\"; Layout.fillWidth: true; content: AppText { padding: 12; text: \"" + name
                + "\" } }\n";
    };
    QByteArray four;
    for (const char *name : {"A", "B", "C", "D"})
        four += card(name);
    const auto save = [&](const QByteArray &holder, const QByteArray &first) {
        return QByteArray(cards).replace("%1", holder).replace("%2", first).replace("%3", four);
    };
    QTest::newRow("card first in a GridLayout")
            << true << save("GridLayout", "                columns: 2\n")
            << save("GridLayout", "                columns: 2\n" + card("New"));
    QTest::newRow("card first in a RowLayout")
            << true << save("RowLayout", "") << save("RowLayout", card("New"));

    // Plain items without an implicit size in a window, one of them inserted between others.
    const QByteArray plain = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                             "import QtQuick.Layouts 1.12\n"
                             "Window {\n    id: root\n    width: 300; height: 300; visible: true\n"
                             "    %1\n        anchors.fill: parent\n%2    }\n}\n";
    const auto rectangles = [&](const QByteArray &holder, const QByteArray &size,
                                const QList<QByteArray> &names) {
        QByteArray items;
        for (const QByteArray &name : names)
            items += "        Rectangle { objectName: \"" + name + "\"; " + size + " }\n";
        return QByteArray(plain).replace("%1", holder).replace("%2", items);
    };
    const QByteArray wide = "width: parent.width; height: 40; Layout.fillWidth: true";
    const QByteArray tall = "height: parent.height; width: 40; Layout.fillHeight: true";
    const QByteArray fixed = "width: 40; height: 40";
    for (const auto &holder : {QByteArray("RowLayout {"), QByteArray("ColumnLayout {"),
                               QByteArray("GridLayout { columns: 2")}) {
        const QByteArray type = holder.left(holder.indexOf(' '));
        for (const auto &size : {wide, tall, fixed}) {
            QTest::newRow(qPrintable(type + ": " + size))
                    << false << rectangles(holder, size, {"a", "b", "c"})
                    << rectangles(holder, size, {"a", "new", "b", "c"});
        }
    }
}

void tst_HotReloadLayouts::itemInsertedIntoLayout()
{
    QFETCH(bool, sdk);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness fresh(sdk);
    QVERIFY(fresh.load({{"qml/Main.qml", after}}));
    // The component library builds some of its items in later turns of the event loop.
    QTest::qWait(400);
    const QStringList freshPlaces = namedGeometry(fresh.liveRoot());
    QCOMPARE(freshPlaces.size(), after.count("objectName"));

    HotReloadHarness harness(sdk);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(namedGeometry(harness.liveRoot()), freshPlaces);
}

QTEST_MAIN(tst_HotReloadLayouts)
#include "tst_hotreloadlayouts.moc"
