/*
 * Feeds pairs of QML texts, one before and one after an edit, to the match engine and checks which
 * changes come out. Most tests go through a small project on disk: its files are matched once, the
 * main file is instantiated, then new texts are matched against the stored ones, the live tree is
 * mapped to its components and the diff is computed. The resulting changes are sorted and turned
 * into text lines for comparison. Tests that need no running object match two texts directly in a
 * bare model and read the change objects. In both ways the model is emptied between the first
 * match and the second, so that what it lists afterwards belongs to the edit alone.
 */
#include "autoidtext.h"
#include "changes/objectchange.h"
#include "matchengine.h"
#include "model/change.h"
#include "model/comparisonmodel.h"
#include "model/componentdiff.h"
#include "model/match.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace {

using Files = QMap<QString, QString>; // file name in the project, QML text with short forms

// The import takes the first line of the text, so a row that tests imports writes out its whole
// file instead of calling this.
QString qml(const QString &body)
{
    return QStringLiteral("import QtQuick 2.15\n") + body + QLatin1Char('\n');
}

// Expected change lines, written with ' for ".
QStringList lines(QStringList expected)
{
    // The list was passed by value, so the quotes are replaced in a copy that is then returned. A
    // change line can therefore not expect a real apostrophe.
    for (QString &line : expected)
        line.replace(QLatin1Char('\''), QLatin1Char('"'));
    return expected;
}

// The changes of the model as the reload driver logs them, in the order it applies them.
QStringList changeLines(ComparisonModel *model)
{
    // The list is a copy and the sort reorders its pointers alone; the model keeps its own order
    // and still holds the changes. Being stable, the sort leaves changes that compare equal in the
    // order they were recorded, which rows with two lines of the same number rely on.
    QList<Change *> changes = model->changes;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change *left, const Change *right) { return *left < *right; });
    QStringList lines;
    for (const Change *change : qAsConst(changes)) {
        QString line;
        // The QDebug object is a temporary that writes into the string and is gone at the end of
        // the statement, so the text is complete on the next line. QDebug puts a space after what
        // it prints, hence the trimming.
        QDebug(&line) << change;
        lines << line.trimmed();
    }
    return lines;
}

// A project whose files have been stored and matched once, with its main file running, as the
// live engine holds it before a reload.
class Project
{
public:
    // Members are destroyed in reverse order of declaration, which would take the QML engine,
    // declared after root, away while the object tree still lives.
    ~Project() { root.reset(); } // before its engine

    // Must succeed before reload() is called, as it creates the live tree and the stored texts
    // that a reload compares with. Returns false when the directory, a file or the main object
    // can't be made.
    bool start(const Files &files)
    {
        if (!m_dir.isValid())
            return false;
        model.documentDirectory = m_dir.path() + QLatin1Char('/');
        // QMap runs through its keys in sorted order, so Main.qml is written and matched before
        // Part.qml. Each QFile closes at the end of its round, so that everything is on disk when
        // the component is loaded below.
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString text = expandAutoIds(it.value());
            QFile file(path(it.key()));
            if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
                return false;
            // An empty old text stands for a file seen for the first time. What match() returns is
            // kept as the old text for the next match of this file.
            m_stored.insert(it.key(), engine.match(QString(), text, path(it.key())));
        }
        // Drops what the first match recorded; otherwise the first reload would list it along with
        // its own changes.
        model.deleteAll(false);

        // This reads from the disk, so a type such as Part is found as a file beside Main.qml. The
        // component goes away at the end of this method, while the object it created stays with
        // root.
        QQmlComponent component(&m_qmlEngine, QUrl::fromLocalFile(path("Main.qml")));
        root.reset(component.create());
        if (!root)
            qWarning() << component.errorString();
        return root != nullptr;
    }

    // Matches the new texts of the files that changed and lists the changes of the reload.
    QStringList reload(const Files &files)
    {
        // A file absent from the map counts as unchanged, and so does one whose text equals the
        // stored one. The new texts are not written to disk and the changes are not applied, so
        // the live tree remains that of start() however many reloads follow.
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString text = expandAutoIds(it.value());
            if (text != m_stored.value(it.key()))
                m_stored.insert(it.key(),
                                engine.match(m_stored.value(it.key()), text, path(it.key())));
        }
        // Comes after the matching and before the diff, so that the diff can relate the components
        // in the running tree to the new matches.
        engine.buildComponentMap(root.get());
        engine.computeDiff();
        // The lines are plain strings and have to be made before the next call, which deletes the
        // changes they are made from.
        const QStringList lines = changeLines(&model);
        model.deleteAll(false);
        return lines;
    }

    QString path(const QString &fileName) const { return m_dir.filePath(fileName); }
    // Gives an empty string for a file that was not part of start() or a reload, which match() is
    // given for a new file.
    QString stored(const QString &fileName) const { return m_stored.value(fileName); }

    ComparisonModel model;
    // Takes the address of the model, which is declared first and so is built before the engine
    // and destroyed after it.
    MatchEngine engine {&model};
    std::unique_ptr<QObject> root;

private:
    QTemporaryDir m_dir;
    QQmlEngine m_qmlEngine;
    // By file name, the text that the last match of the file returned; the old side of its next
    // match.
    QMap<QString, QString> m_stored;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of the test
// it is named after, which then runs once for each row.
class tst_DiffEngine : public QObject
{
    Q_OBJECT

private slots:
    void changes_data();
    void changes();
    void componentDiffRecords();
    void componentWhoseObjectWasRemoved();
    void objectChangesLeaveTheNewOrder();
    void movesTellWhetherTheirParentsIdsChanged();
    void movesThatKeepTheirPlace_data();
    void movesThatKeepTheirPlace();
};

// Each row gives the files before the edit, the files after it and the exact lines expected, in
// order. In a line, the number in brackets ranks the change: within each row the numbers stay
// equal or fall from line to line. The lists in brackets hold the ids of an object, where those of
// its parent follow its own in an ObjectChange.
void tst_DiffEngine::changes_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("after");
    QTest::addColumn<QStringList>("lines");

    const auto main = [](const QString &body) { return Files {{"Main.qml", qml(body)}}; };

    // The last number of an ObjectChange counts from the end of the siblings, the last one being
    // 0. The new Text takes 0, which pushes the Rectangle from 0 to 1: it is listed as moved
    // although it is still first.
    QTest::newRow("object added")
            << main("Item {[c1][e1] Rectangle {[e2] } }")
            << main("Item {[c1][e1] Rectangle {[e2] } Text {[e9] } }")
            << lines({"(220) ObjectChange '' ('e9') ('e1', 'c1', 'Main') OBJECT_ADD 0",
                      "(171) ObjectChange '' ('e2') ('e1', 'c1', 'Main') OBJECT_MOVED 1"});
    // One line is enough for a whole subtree: e8 and e9 come with e7 and have no lines of their
    // own. Removal, two rows further down, works the same way for e3 inside e2.
    QTest::newRow("object with children added")
            << main("Item {[c1][e1] }")
            << main("Item {[c1][e1] Item {[e7] Rectangle {[e8] } Text {[e9] } } }")
            << lines({"(220) ObjectChange '' ('e7') ('e1', 'c1', 'Main') OBJECT_ADD 0"});
    // The sibling further from the end comes first. When e8 is handled, e9 is not there yet, so
    // index 1 describes the finished order and not the moment of insertion.
    QTest::newRow("adjacent siblings added")
            << main("Item {[c1][e1] }") << main("Item {[c1][e1] Rectangle {[e8] } Text {[e9] } }")
            << lines({"(220) ObjectChange '' ('e8') ('e1', 'c1', 'Main') OBJECT_ADD 1",
                      "(220) ObjectChange '' ('e9') ('e1', 'c1', 'Main') OBJECT_ADD 0"});
    QTest::newRow("object with children removed")
            << main("Item {[c1][e1] Item {[e2] Rectangle {[e3] } } }") << main("Item {[c1][e1] }")
            << lines({"(250) ObjectChange '' ('e2') ('e1', 'c1', 'Main') OBJECT_REMOVE 0"});
    // Two things end here, the object and the declared property that held it; the object goes
    // first (250) and the property is reset after it (230).
    QTest::newRow("object held by a property removed")
            << main("Item {[c1][e1] property Item held: Item {[e2] } }") << main("Item {[c1][e1] }")
            << lines({"(250) ObjectChange 'held' ('e2') ('e1', 'c1', 'Main') OBJECT_REMOVE 0",
                      "(230) PropertyChange 'held' QVariant(Invalid) ('e1', 'c1', 'Main')"});
    // A root has no parent, so the second list is empty and the object is changed in its place.
    // The new width and color have no lines, since the one change covers the new root as a whole.
    QTest::newRow("root retyped")
            << main("Item {[c1][e1] width: 5 }")
            << main("Rectangle {[c1][e1] width: 6; color: \"red\" }")
            << lines({"(240) ObjectChange '' ('e1', 'c1', 'Main') () OBJECT_TYPE_CHANGED 0"});
    // Unlike a root, a child of another type is not retyped: the old object is removed and a new
    // one is added under its own id.
    QTest::newRow("child retyped")
            << main("Item {[c1][e1] Rectangle {[e2] } }") << main("Item {[c1][e1] Text {[e9] } }")
            << lines({"(250) ObjectChange '' ('e2') ('e1', 'c1', 'Main') OBJECT_REMOVE 0",
                      "(220) ObjectChange '' ('e9') ('e1', 'c1', 'Main') OBJECT_ADD 0"});
    // The new text has other element ids, e8 and e9, yet the lines name e3 and e2: the objects are
    // matched across the texts and keep the ids they are running with. The Text goes from 0 to 1
    // and the Rectangle from 1 to 0.
    QTest::newRow("default-property siblings exchanged")
            << main("Item {[c1][e1] Rectangle {[e2] } Text {[e3] } }")
            << main("Item {[c1][e1] Text {[e8] } Rectangle {[e9] } }")
            << lines({"(171) ObjectChange '' ('e3') ('e1', 'c1', 'Main') OBJECT_MOVED 1",
                      "(170) ObjectChange '' ('e2') ('e1', 'c1', 'Main') OBJECT_MOVED 0"});
    // Siblings of one type are matched by what they are written as: the objects move, as
    // siblings of different types do.
    QTest::newRow("siblings of one type exchanged")
            << main("Item {[c1][e1] Rectangle {[e2] width: 1 } Rectangle {[e3] width: 2 } }")
            << main("Item {[c1][e1] Rectangle {[e8] width: 2 } Rectangle {[e9] width: 1 } }")
            << lines({"(171) ObjectChange '' ('e3') ('e1', 'c1', 'Main') OBJECT_MOVED 1",
                      "(170) ObjectChange '' ('e2') ('e1', 'c1', 'Main') OBJECT_MOVED 0"});
    // An object held by a property does not count among the default-property siblings, so e2 has
    // reverse index 0 in both texts and nothing moves.
    QTest::newRow("objects held by properties reordered")
            << main("Item {[c1][e1] Item {[e2] } property Item held: Item {[e3] } }")
            << main("Item {[c1][e1] property Item held: Item {[e3] }\n Item {[e2] } }")
            << QStringList();
    QTest::newRow("literal changed")
            << main("Item {[c1][e1] width: 10; Rectangle {[e2] height: 1 } }")
            << main("Item {[c1][e1] width: 20; Rectangle {[e2] height: 2 } }")
            << lines({"(90) PropertyChange 'width' QVariant(double, 20) ('e1', 'c1', 'Main')",
                      "(90) PropertyChange 'height' QVariant(double, 2) ('e2')"});
    // Values are compared by what they mean: 10 and 10.0 are equal, and neither the order of
    // properties nor the line breaks count.
    QTest::newRow("literal written otherwise")
            << main("Item {[c1][e1] width: 10; height: 1 }")
            << main("Item {[c1][e1]\n    height: 1\n    width: 10.0\n}") << QStringList();
    // Both objects keep their number of properties, so a comparison by count would see no
    // difference. The resets of both objects (230) come before the new values (90), and y, which
    // only changes its place, is not listed.
    QTest::newRow("as many properties, one exchanged for another")
            << main("Item {[c1][e1] width: 10; height: 1; Item {[e2] x: 1; y: 2 } }")
            << main("Item {[c1][e1] width: 10; opacity: 0.5; Item {[e2] y: 2; z: 3 } }")
            << lines({"(230) PropertyChange 'height' QVariant(Invalid) ('e1', 'c1', 'Main')",
                      "(230) PropertyChange 'x' QVariant(Invalid) ('e2')",
                      "(90) PropertyChange 'opacity' QVariant(double, 0.5) ('e1', 'c1', 'Main')",
                      "(90) PropertyChange 'z' QVariant(double, 3) ('e2')"});
    QTest::newRow("properties written in another order, one changed")
            << main("Item {[c1][e1] width: 10; height: 1; x: 4; y: 5; z: 6 }")
            << main("Item {[c1][e1] z: 6; y: 5; x: 4; height: 2; width: 10 }")
            << lines({"(90) PropertyChange 'height' QVariant(double, 2) ('e1', 'c1', 'Main')"});
    // The width differs by 0.0000000000001 and counts as unchanged, while the height, from 2 to
    // 2.5, shows that the object was still compared.
    QTest::newRow("literal changed within the variant's number precision")
            << main("Item {[c1][e1] width: 1; height: 2 }")
            << main("Item {[c1][e1] width: 1.0000000000001; height: 2.5 }")
            << lines({"(90) PropertyChange 'height' QVariant(double, 2.5) ('e1', 'c1', 'Main')"});
    QTest::newRow("literal to binding")
            << main("Item {[c1][e1] width: 10 }") << main("Item {[c1][e1] width: height * 2 }")
            << lines({"(80) BindingChange 'width' ('e1', 'c1', 'Main')"});
    // The old binding is dealt with first (255) and the literal is written later (90). The
    // opposite edit, in the row above, needs a single line, because the new binding replaces the
    // literal.
    QTest::newRow("binding to literal")
            << main("Item {[c1][e1] width: height * 2 }") << main("Item {[c1][e1] width: 10 }")
            << lines({"(255) BindingChange 'width' ('e1', 'c1', 'Main')",
                      "(90) PropertyChange 'width' QVariant(double, 10) ('e1', 'c1', 'Main')"});
    QTest::newRow("binding deleted")
            << main("Item {[c1][e1] width: height * 2 }") << main("Item {[c1][e1] }")
            << lines({"(255) BindingChange 'width' ('e1', 'c1', 'Main')"});
    // An invalid QVariant stands for a property that the new text no longer sets.
    QTest::newRow("literal deleted")
            << main("Item {[c1][e1] width: 10 }") << main("Item {[c1][e1] }")
            << lines({"(230) PropertyChange 'width' QVariant(Invalid) ('e1', 'c1', 'Main')"});
    // The element id e2 identifies the object in both texts, so a new QML id is a change of one
    // property and not another object.
    QTest::newRow("id changed")
            << main("Item {[c1][e1] Item {[e2] id: first } }")
            << main("Item {[c1][e1] Item {[e2] id: second } }")
            << lines({"(240) PropertyChange 'id' QVariant(QString, 'second') ('e2')"});
    // A property declared by the edit ranks 91, one above the 90 of a plain value, and its line
    // carries the declared type when it is set to a literal.
    QTest::newRow("declared properties added")
            << main("Item {[c1][e1] }")
            << main("Item {[c1][e1] property int count: 3; property real size: width / 2 }")
            << lines({"(91) PropertyChange 'count' property int QVariant(double, 3) ('e1', 'c1', "
                      "'Main')",
                      "(91) BindingChange 'size' ('e1', 'c1', 'Main')"});
    QTest::newRow("signal added") << main("Item {[c1][e1] }")
                                  << main("Item {[c1][e1] signal moved(real x, string label) }")
                                  << lines({"(100) SignalChange 'moved' ADD"});
    QTest::newRow("signal removed")
            << main("Item {[c1][e1] signal moved(real x) }") << main("Item {[c1][e1] }")
            << lines({"(100) SignalChange 'moved' REMOVE"});
    // New parameters give a single ADD under the same name, with no REMOVE before it; done() is
    // the same in both texts and is left out.
    QTest::newRow("signal parameters changed")
            << main("Item {[c1][e1] signal moved(real x); signal done() }")
            << main("Item {[c1][e1] signal moved(int x); signal done() }")
            << lines({"(100) SignalChange 'moved' ADD"});
    QTest::newRow("function added")
            << main("Item {[c1][e1] Item {[e2] } }")
            << main("Item {[c1][e1] Item {[e2] function f(a) { return a } } }")
            << lines({"(101) FunctionChange 'f' ADD ('e2')"});
    QTest::newRow("function changed")
            << main("Item {[c1][e1] function f(a) { return a } }")
            << main("Item {[c1][e1] function f(a) { return a + 1 } }")
            << lines({"(101) FunctionChange 'f' CHANGE ('e1', 'c1', 'Main')"});
    QTest::newRow("function moved to another line")
            << main("Item {[c1][e1] function f(a) { return a } }")
            << main("Item {[c1][e1]\n\n    function f(a) { return a }\n}") << QStringList();
    // Functions are matched by name, so a new name over the same body is one function removed and
    // another added.
    QTest::newRow("function renamed")
            << main("Item {[c1][e1] function f(a) { return a } }")
            << main("Item {[c1][e1] function g(a) { return a } }")
            << lines({"(101) FunctionChange 'f' REMOVE ('e1', 'c1', 'Main')",
                      "(101) FunctionChange 'g' ADD ('e1', 'c1', 'Main')"});
    QTest::newRow("import added")
            << main("Item {[c1][e1] }")
            << Files {{"Main.qml", "import QtQuick 2.15\nimport QtQml 2.15\nItem {[c1][e1] }\n"}}
            << lines({"(50) ImportChange ('e1', 'c1', 'Main') IMPORT_ADD 'import QtQml 2.15'"});
    // An import is compared with its version, so another version is a removal and an addition.
    // Both rank 50, and their order is the one in which they were recorded.
    QTest::newRow("import version changed")
            << main("Item {[c1][e1] }")
            << Files {{"Main.qml", "import QtQuick 2.12\nItem {[c1][e1] }\n"}}
            << lines({"(50) ImportChange ('e1', 'c1', 'Main') IMPORT_REMOVE 'import QtQuick 2.15'",
                      "(50) ImportChange ('e1', 'c1', 'Main') IMPORT_ADD 'import QtQuick 2.12'"});
    QTest::newRow("import respaced")
            << main("Item {[c1][e1] }")
            << Files {{"Main.qml", "import QtQuick  2.15;\nItem {[c1][e1] }\n"}} << QStringList();
    // The edit is reported twice: for e2, which holds the delegate and creates further objects
    // from it, and for e3, as objects already created from the delegate need the new color too.
    QTest::newRow("delegate content changed")
            << main("Item {[c1][e1] ListView {[e2] model: 1\n    delegate: Rectangle {[e3] color: "
                    "\"red\" } } }")
            << main("Item {[c1][e1] ListView {[e2] model: 1\n    delegate: Rectangle {[e3] color: "
                    "\"blue\" } } }")
            << lines({"(100) ComponentChange 'delegate' ('e2')",
                      "(90) PropertyChange 'color' QVariant(QString, 'blue') ('e3')"});
    // No value differs, yet the component is reported, because its source text did change. The
    // plain object in the row on literals written otherwise gives no line for such an edit.
    QTest::newRow("delegate reformatted")
            << main("Item {[c1][e1] ListView {[e2] model: 1\n"
                    "    delegate: Rectangle {[e3] width: 1; height: 2 } } }")
            << main("Item {[c1][e1] ListView {[e2] model: 1\n"
                    "    delegate: Rectangle {[e3]\n        height: 2\n        width: 1\n    } } }")
            << lines({"(100) ComponentChange 'delegate' ('e2')"});
    // A Component with an id is named by its file name and that id run together, here Main.qml and
    // shown.
    QTest::newRow("Component content changed")
            << main("Item {[c1][e1] property Component held: shown\n    Component { id: shown; "
                    "Rectangle {[e2] width: 1 } } }")
            << main("Item {[c1][e1] property Component held: shown\n    Component { id: shown; "
                    "Rectangle {[e2] width: 2 } } }")
            << lines({"(100) ComponentChange '' ('Main.qmlshown')",
                      "(90) PropertyChange 'width' QVariant(double, 2) ('e2')"});
    // Main.qml is the same on both sides and Part.qml alone is edited. The change still reaches
    // the delegate in Main.qml that uses Part, besides the object e7 inside Part itself.
    const QString list = qml("Item {[c1][e1] ListView {[e2] model: 1; delegate: Part {[e3] } } }");
    QTest::newRow("used type changed")
            << Files {{"Main.qml", list}, {"Part.qml", qml("Rectangle {[c7][e7] width: 1 }")}}
            << Files {{"Main.qml", list}, {"Part.qml", qml("Rectangle {[c7][e7] width: 2 }")}}
            << lines({"(100) ComponentChange 'delegate' ('e2')",
                      "(90) PropertyChange 'width' QVariant(double, 2) ('e7', 'c7', 'Part')"});
}

void tst_DiffEngine::changes()
{
    QFETCH(Files, before);
    QFETCH(Files, after);
    QFETCH(QStringList, lines);

    // Each row gets a project of its own, so no stored text, match or live object is carried from
    // one row to the next.
    Project project;
    QVERIFY(project.start(before));
    QCOMPARE(project.reload(after), lines);
}

// A component is renewed from the text of the object it creates, as the using file writes it,
// and its change goes to the object that holds it.
void tst_DiffEngine::componentDiffRecords()
{
    // The ä is one character in a QString but two bytes in UTF-8, and it lies inside the delegate.
    // The source compared below comes out whole only when its start and length are counted in the
    // same unit as the text.
    const QString main = qml("Item {[c1][e1] ListView {[e2] model: 1\n"
                             "    delegate: Part {[e3] objectName: \"ä\" } } }");
    Project project;
    QVERIFY(project.start({{"Main.qml", main}, {"Part.qml", qml("Item {[c7][e7] }")}}));
    // The steps of reload() are written out here because reload() empties the model at its end,
    // before the component records could be read. Only Part.qml is matched again.
    project.engine.match(project.stored("Part.qml"), expandAutoIds(qml("Item {[c7][e7] z: 1 }")),
                         project.path("Part.qml"));
    project.engine.buildComponentMap(project.root.get());
    project.engine.computeDiff();

    QCOMPARE(project.model.componentDiffs.size(), 1);
    // The size was checked just before, and a failed check returns from the test, so there is a
    // first element to take.
    const ComponentDiff diff = project.model.componentDiffs.constFirst();
    QCOMPARE(diff.source, expandAutoIds("Part {[e3] objectName: \"ä\" }"));
    QCOMPARE(diff.boundProperty, QStringLiteral("delegate"));
    QVERIFY(diff.match && diff.match->rightNode);
    // The match belongs to the ListView that holds the delegate, in Main.qml, and not to the root
    // of Part.qml where the edit was made.
    QCOMPARE(diff.match->rightNode->name(), QStringLiteral("ListView"));
    QCOMPARE(diff.match->url, QUrl::fromLocalFile(project.path("Main.qml")));
}

// The match recorded for a live component is deleted when its file is matched again. When the
// object it stood for is gone from the new text, the component has no match any more: it is
// reported, not renewed from a deleted match.
void tst_DiffEngine::componentWhoseObjectWasRemoved()
{
    const Files before {{"Main.qml",
                         qml("Item {[c1][e1] ListView {[e2] model: 1\n"
                             "    delegate: Part {[e3] } } }")},
                        {"Part.qml", qml("Item {[c7][e7] }")}};
    Project project;
    QVERIFY(project.start(before));
    // The first reload edits Part.qml alone while the delegate is still in place, so the component
    // is found and its change goes to e2.
    QCOMPARE(project.reload({{"Part.qml", qml("Item {[c7][e7] z: 1 }")}}),
             lines({"(100) ComponentChange 'delegate' ('e2')",
                    "(90) PropertyChange 'z' QVariant(double, 1) ('e7', 'c7', 'Part')"}));

    // The running tree still has the delegate of the first text.
    QTest::ignoreMessage(QtWarningMsg, "Component to be updated, but no match for it found.");
    // Both files change in one reload: e3 disappears from the ListView and Part gets a new z. The
    // lines hold the removal and the value for e7, but no ComponentChange, unlike the first
    // reload.
    QCOMPARE(project.reload({{"Main.qml", qml("Item {[c1][e1] ListView {[e2] model: 1 } }")},
                             {"Part.qml", qml("Item {[c7][e7] z: 2 }")}}),
             lines({"(250) ObjectChange 'delegate' ('e3') ('e2') OBJECT_REMOVE 0",
                    "(90) PropertyChange 'z' QVariant(double, 2) ('e7', 'c7', 'Part')"}));
}

namespace {

// Default-property children of one parent, as type names with their element ids.
QString childrenText(const QVector<QPair<QString, int>> &children, const QString &inner)
{
    QString text;
    // Each child starts with a space, so the result can follow directly on an opening brace. The
    // pair Text and 12 with an empty inner text gives " Text {[e12] }".
    for (const auto &child : children)
        text += QStringLiteral(" %1 {[e%2] %3}").arg(child.first).arg(child.second).arg(inner);
    return text;
}

// Leaves in the model the diffs and changes of a reload of one file, from the old text to the
// new one, both matched as the live engine matches a stored file.
void diffTexts(ComparisonModel *model, const QString &oldText, const QString &newText)
{
    MatchEngine engine(model);
    // The file does not have to exist, since both texts are handed over directly. There is no
    // running tree here either, so no component map is built before the diff.
    const QString path = QStringLiteral("/p/Main.qml");
    const QString stored = engine.match(QString(), oldText, path);
    // Takes away what the first match recorded, so the caller finds only the changes from the old
    // text to the new one.
    model->deleteAll(false);
    engine.match(stored, newText, path);
    engine.computeDiff();
}

// The default-property children of each parent, as the object changes leave them when they run
// in turn and each puts its object at the reverse index it was given; false when some parent
// that both texts hold ends with other children, or in another order, than the new text.
bool changesLeaveTheNewOrder(const ComparisonModel &model, const QList<Change *> &applied)
{
    using Node = QQmlJS::SimpleReaderNode;
    // A node knows its parent node but not the match of that parent, so this leads from one to the
    // other. Matches without a left node are objects the new text adds and have no place in the
    // old order.
    QHash<const Node *, const Match *> byLeftNode;
    for (const Match *match : model.matchesByFile) {
        if (match->leftNode)
            byLeftNode.insert(match->leftNode.data(), match);
    }
    // Children by parent match, first to last.
    QHash<const Match *, QVector<const Match *>> live;
    // The key is the negated reverse index, as QMap sorts upwards: three children with reverse
    // indexes 2, 1 and 0 get the keys -2, -1 and 0 and come out first to last.
    QHash<const Match *, QMap<int, const Match *>> oldChildren;
    for (const Match *match : model.matchesByFile) {
        // A negative index marks a match that is no default-property child in the old text, and it
        // is left out of the order.
        const int index = match->leftNode ? match->leftNode->reverseSiblingIndex() : -1;
        if (const Match *parent
            = index >= 0 ? byLeftNode.value(match->leftNode->parentNode()) : nullptr)
            oldChildren[parent].insert(-index, match);
    }
    for (auto it = oldChildren.cbegin(); it != oldChildren.cend(); ++it)
        live.insert(it.key(), it.value().values().toVector());
    // Counts the additions to the same parent that come later in the run and end up nearer the end
    // than the given index. They are not there yet, so an object placed now has that many fewer
    // siblings behind it. With e8 for index 1 and e9 for 0 still to come, e8 gets 1 - 1 = 0 and
    // goes last; e9 then goes behind it.
    const auto pendingAddsBelow = [&](const Change *change, int index) {
        int count = 0;
        // The cast is there because indexOf() takes the pointer type of the list; the change
        // itself is not modified.
        for (int i = applied.indexOf(const_cast<Change *>(change)) + 1; i < applied.size(); ++i) {
            const auto *later = dynamic_cast<const ObjectChange *>(applied.at(i));
            if (later && later->kind == ObjectDiff::OBJECT_ADD
                && later->match->superMatch == change->match->superMatch
                && later->match->rightNode->reverseSiblingIndex() >= 0
                && later->match->rightNode->reverseSiblingIndex() < index)
                ++count;
        }
        return count;
    };
    for (const Change *change : applied) {
        const auto *object = dynamic_cast<const ObjectChange *>(change);
        if (!object)
            continue;
        const Match *match = object->match;
        // Everything except an addition first leaves its old place, also an object that will be
        // put back, so the distance from the end is counted among the other siblings.
        if (object->kind != ObjectDiff::OBJECT_ADD && match->leftNode
            && match->leftNode->reverseSiblingIndex() >= 0)
            live[byLeftNode.value(match->leftNode->parentNode())].removeOne(match);
        const int index = match->rightNode ? match->rightNode->reverseSiblingIndex() : -1;
        // A removal is finished at this point. An object without a place among default-property
        // siblings, or without a parent match, such as the root, has no order to check.
        if (object->kind == ObjectDiff::OBJECT_REMOVE || index < 0 || !match->superMatch)
            continue;
        QVector<const Match *> &children = live[match->superMatch];
        // The index set on the change comes first. A negative one means that none was set: a moved
        // object then goes to the end, and another one to its final index less the additions still
        // to come.
        int after = object->liveReverseSiblingIndex;
        if (after < 0) {
            after = object->kind == ObjectDiff::OBJECT_MOVED
                    ? 0
                    : index - pendingAddsBelow(object, index);
        }
        // Turns a distance from the end into a position from the front: with four children left
        // and one to stay behind, the object goes to position 3. The bounds keep a distance larger
        // than the list at the front.
        children.insert(qBound(0, children.size() - after, children.size()), match);
    }
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        const Match *parent = it.key();
        // Children can be compared only under a parent that is in both texts. A retyped parent is
        // left out, since its one change stands for its children as well.
        if (!parent->leftNode || !parent->rightNode
            || parent->objectDiff.kind == ObjectDiff::OBJECT_TYPE_CHANGED)
            continue;
        QMap<int, const Match *> newChildren;
        for (const Match *child : parent->subMatches) {
            if (child->rightNode && child->rightNode->reverseSiblingIndex() >= 0)
                newChildren.insert(-child->rightNode->reverseSiblingIndex(), child);
        }
        // Compares the matches themselves and not their types, so two Rectangles in the wrong
        // order are told apart.
        if (it.value() != newChildren.values().toVector())
            return false;
    }
    return true;
}

} // namespace

// Siblings added, removed, retyped and shifted at random in two parents: placed in turn, each
// at the reverse index its change was given, they end in the order of the new text.
void tst_DiffEngine::objectChangesLeaveTheNewOrder()
{
    const QStringList types {"Rectangle", "Text", "Item"};
    // The fixed seed gives the same rounds on every run, so a failing round can be repeated.
    QRandomGenerator random(17);
    // Starts beyond e1 and e2, which the texts use for the two parents, and goes on through all
    // rounds, so a new object does not get the id of an earlier one.
    int nextId = 10;
    int moves = 0;
    for (int round = 0; round < 150; ++round) {
        QVector<QPair<QString, int>> before;
        const int count = random.bounded(1, 14);
        for (int i = 0; i < count; ++i)
            before.append({types.at(random.bounded(types.size())), nextId++});
        QVector<QPair<QString, int>> after;
        for (const auto &child : qAsConst(before)) {
            // Of the eight values, 0 drops the child, 1 replaces it, 2 keeps it and adds another
            // behind it, and the other five keep it as it is.
            const int roll = random.bounded(8);
            if (roll == 0)
                continue; // removed
            // The type is drawn anew and can be the same as before; the new id is what sets this
            // child apart from the old one.
            if (roll == 1)
                after.append({types.at(random.bounded(types.size())), nextId++}); // retyped
            else
                after.append(child);
            if (roll == 2)
                after.append({types.at(random.bounded(types.size())), nextId++}); // added
        }
        // Up to two exchanges. Both positions can be the same, which changes nothing, and with
        // fewer than two children there is nothing to exchange.
        for (int swaps = random.bounded(3); swaps > 0 && after.size() > 1; --swaps)
            std::swap(after[random.bounded(after.size())], after[random.bounded(after.size())]);
        // The second parent, e2, repeats the first three children with the same types and ids, so
        // each of these ids occurs twice in a text. In the new text its three come from the
        // changed list: when one of them was dropped, the former fourth moves in.
        const QString inner = childrenText(before.mid(0, 3), QString());
        const QString oldText = expandAutoIds(qml("Item {[c1][e1]" + childrenText(before, QString())
                                                  + " Item {[e2]" + inner + " } }"));
        const QString newText = expandAutoIds(
                qml("Item {[c1][e1]" + childrenText(after, QString()) + " Item {[e2]"
                    + childrenText(after.mid(0, 3), QString()) + " } }"));

        ComparisonModel model;
        diffTexts(&model, oldText, newText);

        // Sorts a copy of the list. The changes themselves are shared with the model, which must
        // stay alive until the check below is done.
        QList<Change *> applied = model.changes;
        sortForApplying(&applied);
        for (const Change *change : qAsConst(applied)) {
            const auto *move = dynamic_cast<const ObjectChange *>(change);
            if (move && move->kind == ObjectDiff::OBJECT_MOVED)
                ++moves;
        }
        // Prints both texts, as a failing round could not be recognised by its number alone.
        QVERIFY2(changesLeaveTheNewOrder(model, applied),
                 qPrintable(oldText + QLatin1String(" => ") + newText));
    }
    // The order could also come out right if hardly any object moved, so the random edits have to
    // have produced a fair number of moves.
    QVERIFY(moves > 100);
}

// Moves under parents whose ids changed (a renamed Component) and under parents whose ids
// stayed, in runs of siblings with additions among them.
void tst_DiffEngine::movesTellWhetherTheirParentsIdsChanged()
{
    // The first and third Component are renamed further down, the second only gains a Text, and e6
    // gets a Text between its two children.
    const QString oldText
            = expandAutoIds(qml("Item {[c1][e1]\n"
                                "  Component { id: first; Item {[e2] Rectangle {[e3] } } }\n"
                                "  Component { id: second; Rectangle {[e4] } }\n"
                                "  Component { id: third; Rectangle {[e5] } }\n"
                                "  Item {[e6] Rectangle {[e7] } Rectangle {[e8] } }\n"
                                "}"));
    const QString newText
            = expandAutoIds(qml("Item {[c1][e1]\n"
                                "  Component { id: renamed; Item {[e2] Rectangle {[e3] } } }\n"
                                "  Component { id: second; Rectangle {[e4] } Text {[e20] } }\n"
                                "  Component { id: alsoRenamed; Rectangle {[e5] } }\n"
                                "  Item {[e6] Rectangle {[e7] } Text {[e21] } Rectangle {[e8] } }\n"
                                "}"));
    ComparisonModel model;
    diffTexts(&model, oldText, newText);

    QMap<QString, bool> parentChanged;
    // Keyed by the first of the ids, the element id of the moved object itself.
    for (const Change *change : qAsConst(model.changes)) {
        const auto *move = dynamic_cast<const ObjectChange *>(change);
        if (move && move->kind == ObjectDiff::OBJECT_MOVED)
            parentChanged.insert(move->ids.constFirst(), move->parentChanged);
    }
    // The objects e2 and e5 stand in renamed components. The added Text shifts e4 from 0 to 1 and
    // e7 from 1 to 2, under parents that kept their ids. As whole maps are compared, this also
    // says that e3 and e8, whose places and parents are the same, are not moved.
    const QMap<QString, bool> expected {{"e2", true}, {"e4", false}, {"e5", true}, {"e7", false}};
    QCOMPARE(parentChanged, expected);
}

void tst_DiffEngine::movesThatKeepTheirPlace_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("staying"); // the moved objects that stay where they stand
    QTest::addColumn<QStringList>("placed"); // the moved objects that are placed anew

    // Two additions at the end shift e2 from 1 to 3 and e3 from 0 to 2. Both are listed as moves,
    // yet neither has to leave its place.
    QTest::newRow("objects added after two")
            << "Item {[c1][e1] Rectangle {[e2] } Rectangle {[e3] } }"
            << "Item {[c1][e1] Rectangle {[e2] } Rectangle {[e3] } Text {[e9] } Text {[e10] } }"
            << QStringList {"e2", "e3"} << QStringList();
    // Only e2 gets another index, from 1 to 2; e3 is last in both texts and has no move to be
    // listed.
    QTest::newRow("object added between two")
            << "Item {[c1][e1] Rectangle {[e2] } Rectangle {[e3] } }"
            << "Item {[c1][e1] Rectangle {[e2] } Text {[e9] } Rectangle {[e3] } }"
            << QStringList {"e2"} << QStringList();
    // All three indexes change: e4 from 0 to 2, e2 from 2 to 1 and e3 from 1 to 0. The order of e2
    // and e3 to each other is kept, so taking out e4 and placing it in front is enough.
    QTest::newRow("last of three moved to the front")
            << "Item {[c1][e1] Rectangle {[e2] } Text {[e3] } Item {[e4] } }"
            << "Item {[c1][e1] Item {[e4] } Rectangle {[e2] } Text {[e3] } }"
            << QStringList {"e2", "e3"} << QStringList {"e4"};
    // Under a parent whose ids changed, the object is looked up under its new parent.
    QTest::newRow("object of a renamed component")
            << "Item {[c1][e1] Component { id: first; Item {[e2] } } }"
            << "Item {[c1][e1] Component { id: renamed; Item {[e2] } } }" << QStringList()
            << QStringList {"e2"};
}

// A move that leaves its object among the siblings placed around it is marked: the object is
// not placed.
void tst_DiffEngine::movesThatKeepTheirPlace()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, staying);
    QFETCH(QStringList, placed);

    ComparisonModel model;
    diffTexts(&model, expandAutoIds(qml(before)), expandAutoIds(qml(after)));
    QStringList stays;
    QStringList moves;
    for (const Change *change : qAsConst(model.changes)) {
        const auto *move = dynamic_cast<const ObjectChange *>(change);
        if (!move || move->kind != ObjectDiff::OBJECT_MOVED)
            continue;
        (move->staysInPlace ? stays : moves) << move->ids.constFirst();
        // The mark must also be found in the general description of the changed object, which can
        // be read without knowing that the change is an ObjectChange.
        QCOMPARE(change->changedObject().staysInPlace, move->staysInPlace);
    }
    // The rows list their ids in sorted order, so the comparison does not depend on the order in
    // which the changes were recorded.
    stays.sort();
    moves.sort();
    QCOMPARE(stays, staying);
    QCOMPARE(moves, placed);
}

// Supplies main() with an application object, which the QML engine and the items it creates need.
// The include below it brings in the meta-object code for the class, which is required because
// Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(tst_DiffEngine)

#include "tst_diffengine.moc"
