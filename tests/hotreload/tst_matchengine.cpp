/*
 * Tests the engine that pairs the objects of a file's old and new QML text, carries the old auto
 * ids over into the new text and enters the pairs in a ComparisonModel. The table of match_data
 * drives the main test, which compares the returned text, the pairs and the new node tree. Further
 * tests run several matches on one engine, because the text returned by one match is the old text
 * of the next and the model keeps its matches in between. The last group creates real QML objects
 * to check which live components the engine finds by auto id or by the file they depend on, and
 * then the diff itself.
 */
#include "autoidtext.h"
#include "log/hot_reload_exception.h"
#include "matchengine.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

using QQmlJS::SimpleReaderNode;

namespace {

// The texts are handed to the engine directly, so this path serves as the key under which the
// model files the matches.
const QString filePath = QStringLiteral("/project/qml/Main.qml");

// Test texts write auto ids in short marks: after the expansion, the object holding [e2] has "e2"
// as the value of its element id property.
QString expand(const QString &text)
{
    return expandAutoIds(text);
}

QString document(const QString &body)
{
    return QStringLiteral("import QtQuick 2.15\n") + expand(body) + QLatin1Char('\n');
}

QString describe(const QSharedPointer<SimpleReaderNode> &node)
{
    // A dash stands for the side that an added or removed object lacks. A node without an element
    // id, such as a Component, shows empty brackets: "Component()".
    if (!node)
        return QStringLiteral("-");
    return node->name() + QLatin1Char('(') + node->property(AutoIds::ELEMENT).value.toString()
            + QLatin1Char(')');
}

// Every match of the file as "old > new", each side the type and element id of its node.
QStringList pairs(const ComparisonModel &model, const QUrl &url)
{
    QStringList result;
    const QList<Match *> matches = model.matchesByFile.values(url);
    for (const Match *match : matches)
        result << describe(match->leftNode) + QLatin1String(" > ") + describe(match->rightNode);
    // The order in which the model's hash returns its values is not part of the result, so the
    // pairs are sorted. Expected lists have to be written in sorted order as well: "- >
    // Rectangle(e6)" comes before "Item(e1) > Item(e1)", since the dash sorts before letters.
    result.sort();
    return result;
}

// Whether the texts of the node and of the nodes below it are those standing at their places
// in the text: the text from the node's line and column on, of the node's length.
bool textsInPlace(const SimpleReaderNode *node, const QString &text)
{
    if (!node)
        return true;
    int offset = 0;
    for (quint32 line = 1; line < node->line && offset >= 0; ++line) {
        offset = text.indexOf(QLatin1Char('\n'), offset);
        offset = offset < 0 ? -1 : offset + 1;
    }
    if (offset < 0)
        return false;
    // Columns count from 1 too: column 5 lies four characters after the start of the line.
    offset += int(node->column) - 1;
    const QString definition = text.mid(offset, node->definitionText.size());
    // Three things must hold: the definition is the text at the node's place, the initializer is
    // the tail of that definition, and the initializer starts at the opening brace. For "Rectangle
    // { }" the definition is the whole and the initializer is "{ }". A node whose position was not
    // moved along with a rewritten id fails the first of them.
    if (node->definitionText.toString() != definition
        || !definition.endsWith(node->initializerText.toString())
        || !node->initializerText.view().startsWith(QLatin1Char('{'))) {
        qWarning() << "text of" << node->name() << "at" << node->line << node->column
                   << node->definitionText << "in place:" << definition;
        return false;
    }
    // The first misplaced descendant ends the search, so the warning printed above is about that
    // one node.
    for (const SimpleReaderNode::Ptr &child : node->children()) {
        if (!textsInPlace(child.data(), text))
            return false;
    }
    return true;
}

// All that the reader gives of a node and the nodes below it.
QString dumpTree(const SimpleReaderNode *node, const QString &indent = QString())
{
    if (!node)
        return QStringLiteral("-");
    QString out;
    // QDebug puts strings in quotes and writes the type of a variant, so a string "2" and a number
    // 2 come out different. The temporary stream is gone at the end of the statement, which leaves
    // its output in the string before more is appended.
    QDebug(&out).nospace() << indent << node->name() << ' ' << node->line << ':' << node->column
                           << ' ' << node->definitionText << ' ' << node->initializerText << '\n';
    // The names are sorted so that two trees with the same properties give the same dump whatever
    // order the names are returned in. Functions and children keep their order, which therefore
    // has to agree.
    QStringList names = node->propertyNames();
    names.sort();
    for (const QString &name : qAsConst(names)) {
        const QQmlJS::PropertyDefinition &property = node->property(name);
        QDebug(&out).nospace() << indent << "  " << name << ' ' << property.value << ' '
                               << property.isBinding << ' ' << property.line << ':'
                               << property.column << '\n';
    }
    for (const QQmlJS::FunctionDefinition &function : node->functions) {
        QDebug(&out).nospace() << indent << "  " << function.name << ' ' << function.body << ' '
                               << function.line << ':' << function.column << '\n';
    }
    for (const SimpleReaderNode::Ptr &child : node->children())
        out += dumpTree(child.data(), indent + QStringLiteral("    "));
    return out;
}

bool writeFile(const QString &path, const QByteArray &text)
{
    // Creates the directories on the way, which the tests need for "project" and "sdk" below the
    // temporary directory.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A write that falls short counts as a failure. The file is closed when it goes out of scope
    // on return, so the QML engine can read the full text afterwards.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

class tst_MatchEngine : public QObject
{
    Q_OBJECT

private slots:
    void match_data();
    void match();
    void storedTextMatchesItself();
    void storedTextAsOldText();
    void superMatchesFollowTheirTree();
    void rematchReplacesMatchesOfFile();
    void replacedMatchesGoWhenReleased();
    void unreadableNewText();
    void movedAmongObjectsNamedAlike();

    // The tests from here on look up live components or compute the diff, so they need
    // buildComponentMap to run before their lookups.
    void componentMap();
    void componentMapThroughInlineComponent();
    void componentMapWithoutComponents();
    void computeDiffNeedsIdentities();
};

void tst_MatchEngine::match_data()
{
    // The new text usually comes with ids of its own, such as e5 and e6, so that the stored text
    // shows which of them were replaced by old ones. An id of the new text that survives in the
    // stored text marks an object taken as new. The last column lists the pairs by the ids they
    // end up with.
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("pairs");

    // The new ids e5 and e6 give way to e1 and e2, and the new colour stays. The component id
    // follows its object in the same way: c5 becomes c1.
    QTest::newRow("changed value")
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } }"
            << "Item {[c5][e5] Rectangle {[e6] color: \"blue\" } }"
            << "Item {[c1][e1] Rectangle {[e2] color: \"blue\" } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)"};
    // A different QML id does not keep two objects apart when each is the sole candidate of its
    // type under the same parent.
    QTest::newRow("renamed id") << "Item {[c1][e1] Rectangle {[e2] id: first } }"
                                << "Item {[c5][e5] Rectangle {[e6] id: second } }"
                                << "Item {[c1][e1] Rectangle {[e2] id: second } }"
                                << QStringList {"Item(e1) > Item(e1)",
                                                "Rectangle(e2) > Rectangle(e2)"};
    // The two roots pair even though their types differ, and the new root takes over both ids.
    // Below the root, objects of different types do not pair; superMatchesFollowTheirTree shows
    // that.
    QTest::newRow("root type changed")
            << "Item {[c1][e1] }"
            << "Rectangle {[c5][e5] }"
            << "Rectangle {[c1][e1] }" << QStringList {"Item(e1) > Rectangle(e1)"};
    // Siblings of the same type pair by id, then by what they are written as, wherever they
    // stand; by position only where nothing tells them apart.
    QTest::newRow("inserted sibling of same type")
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } Rectangle {[e3] color: \"blue\" } }"
            << "Item {[c5][e5] Rectangle {[e6] color: \"green\" } Rectangle {[e7] color: \"red\" }"
               " Rectangle {[e8] color: \"blue\" } }"
            << "Item {[c1][e1] Rectangle {[e6] color: \"green\" } Rectangle {[e2] color: \"red\" }"
               " Rectangle {[e3] color: \"blue\" } }"
            << QStringList {"- > Rectangle(e6)", "Item(e1) > Item(e1)",
                            "Rectangle(e2) > Rectangle(e2)", "Rectangle(e3) > Rectangle(e3)"};
    // The live engine numbers the objects of a new text in order: the inserted one comes with
    // the id of the old object that now follows it.
    QTest::newRow("inserted above, with the id of the one below")
            << "Item {[c1][e1] Text {[e2] text: \"a\" } Text {[e3] text: \"b\" } }"
            << "Item {[c1][e1] Text {[e2] text: \"new\" } Text {[e3] text: \"a\" }"
               " Text {[e4] text: \"b\" } }"
            << "Item {[c1][e1] Text {[e2_NEW] text: \"new\" } Text {[e2] text: \"a\" }"
               " Text {[e3] text: \"b\" } }"
            << QStringList {"- > Text(e2_NEW)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)",
                            "Text(e3) > Text(e3)"};
    // The new text numbers its objects from e2 again, so blue comes with e2, the old id of red.
    // Content pairs blue with the old e3 and green with the old e4, hence e2 becomes e3 and e3
    // becomes e4. These replacements must not be chained: running e2 to e3 and then e3 to e4 over
    // the whole text would give both objects e4.
    QTest::newRow("first of same-type siblings removed")
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } Rectangle {[e3] color: \"blue\" }"
               " Rectangle {[e4] color: \"green\" } }"
            << "Item {[c1][e1] Rectangle {[e2] color: \"blue\" } Rectangle {[e3] color: \"green\" "
               "} }"
            << "Item {[c1][e1] Rectangle {[e3] color: \"blue\" } Rectangle {[e4] color: \"green\" "
               "} }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > -",
                            "Rectangle(e3) > Rectangle(e3)", "Rectangle(e4) > Rectangle(e4)"};
    // Green is now second, but it pairs with the old third object by content. Pairing by position
    // would have given it e3 and reported e4 as removed.
    QTest::newRow("middle of same-type siblings removed")
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } Rectangle {[e3] color: \"blue\" }"
               " Rectangle {[e4] color: \"green\" } }"
            << "Item {[c5][e5] Rectangle {[e6] color: \"red\" } Rectangle {[e7] color: \"green\" } "
               "}"
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } Rectangle {[e4] color: \"green\" } "
               "}"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Rectangle(e3) > -", "Rectangle(e4) > Rectangle(e4)"};
    // Each object takes its id along to its new place: e6 becomes e3 and e7 becomes e2.
    QTest::newRow("swapped siblings of same type")
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } Rectangle {[e3] color: \"blue\" } }"
            << "Item {[c5][e5] Rectangle {[e6] color: \"blue\" } Rectangle {[e7] color: \"red\" } }"
            << "Item {[c1][e1] Rectangle {[e3] color: \"blue\" } Rectangle {[e2] color: \"red\" } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Rectangle(e3) > Rectangle(e3)"};
    // The one moved past two others keeps its identity too: e6 becomes e3, e7 becomes e4 and e8
    // becomes e2, with nothing added or removed.
    QTest::newRow("one of same-type siblings moved to the end")
            << "Item {[c1][e1] Text {[e2] text: \"a\" } Text {[e3] text: \"b\" }"
               " Text {[e4] text: \"c\" } }"
            << "Item {[c5][e5] Text {[e6] text: \"b\" } Text {[e7] text: \"c\" }"
               " Text {[e8] text: \"a\" } }"
            << "Item {[c1][e1] Text {[e3] text: \"b\" } Text {[e4] text: \"c\" }"
               " Text {[e2] text: \"a\" } }"
            << QStringList {"Item(e1) > Item(e1)", "Text(e2) > Text(e2)", "Text(e3) > Text(e3)",
                            "Text(e4) > Text(e4)"};
    // The moved one is new under its new parent; those it leaves stay themselves.
    QTest::newRow("one of same-type siblings moved to another parent")
            << "Item {[c1][e1] Column {[e2] Text {[e3] text: \"a\" } Text {[e4] text: \"b\" }"
               " Text {[e5] text: \"c\" } } Row {[e6] } }"
            << "Item {[c10][e10] Column {[e11] Text {[e12] text: \"a\" } Text {[e13] text: \"c\" } "
               "}"
               " Row {[e14] Text {[e15] text: \"b\" } } }"
            << "Item {[c1][e1] Column {[e2] Text {[e3] text: \"a\" } Text {[e5] text: \"c\" } }"
               " Row {[e6] Text {[e15] text: \"b\" } } }"
            << QStringList {"- > Text(e15)",      "Column(e2) > Column(e2)", "Item(e1) > Item(e1)",
                            "Row(e6) > Row(e6)",  "Text(e3) > Text(e3)",     "Text(e4) > -",
                            "Text(e5) > Text(e5)"};
    // Ids tell the objects apart before their content does.
    QTest::newRow("same ids moved, content edited")
            << "Item {[c1][e1] Rectangle {[e2] id: first; color: \"red\" }"
               " Rectangle {[e3] id: second; color: \"blue\" } }"
            << "Item {[c5][e5] Rectangle {[e6] id: second; color: \"green\" }"
               " Rectangle {[e7] id: first; color: \"yellow\" } }"
            << "Item {[c1][e1] Rectangle {[e3] id: second; color: \"green\" }"
               " Rectangle {[e2] id: first; color: \"yellow\" } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Rectangle(e3) > Rectangle(e3)"};
    // An edited sibling pairs with the one most like it, not with one inserted before it.
    QTest::newRow("edited, and a sibling of same type inserted before it")
            << "Item {[c1][e1] Text {[e2] text: \"a\"; width: 3 } Text {[e3] text: \"b\" } }"
            << "Item {[c5][e5] Text {[e6] text: \"x\" } Text {[e7] text: \"a\"; width: 4 }"
               " Text {[e8] text: \"b\" } }"
            << "Item {[c1][e1] Text {[e6] text: \"x\" } Text {[e2] text: \"a\"; width: 4 }"
               " Text {[e3] text: \"b\" } }"
            << QStringList {"- > Text(e6)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)",
                            "Text(e3) > Text(e3)"};
    // As much in common with either, by the object name the developer gave it.
    QTest::newRow("edited, a sibling like it inserted before it, told apart by object name")
            << "Item {[c1][e1] Text {[e2] objectName: \"a\"; width: 3 } }"
            << "Item {[c5][e5] Text {[e6] objectName: \"b\"; width: 3 }"
               " Text {[e7] objectName: \"a\"; width: 4 } }"
            << "Item {[c1][e1] Text {[e6] objectName: \"b\"; width: 3 }"
               " Text {[e2] objectName: \"a\"; width: 4 } }"
            << QStringList {"- > Text(e6)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)"};
    // Of siblings written alike, the one that stands where it stood among those paired by name.
    QTest::newRow("one written like another inserted before one paired by name")
            << "Item {[c1][e1] Text {[e2] objectName: \"a\"; width: 1 } Text {[e3] width: 1 } }"
            << "Item {[c5][e5] Text {[e6] width: 1 } Text {[e7] objectName: \"a\"; width: 2 }"
               " Text {[e8] width: 1 } }"
            << "Item {[c1][e1] Text {[e6] width: 1 } Text {[e2] objectName: \"a\"; width: 2 }"
               " Text {[e3] width: 1 } }"
            << QStringList {"- > Text(e6)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)",
                            "Text(e3) > Text(e3)"};
    // Siblings written alike pair in the order they stand.
    QTest::newRow("identical-content siblings, another moved before them")
            << "Item {[c1][e1] Rectangle {[e2] width: 1 } Rectangle {[e3] width: 1 }"
               " Rectangle {[e4] width: 2 } }"
            << "Item {[c5][e5] Rectangle {[e6] width: 2 } Rectangle {[e7] width: 1 }"
               " Rectangle {[e8] width: 1 } }"
            << "Item {[c1][e1] Rectangle {[e4] width: 2 } Rectangle {[e2] width: 1 }"
               " Rectangle {[e3] width: 1 } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Rectangle(e3) > Rectangle(e3)", "Rectangle(e4) > Rectangle(e4)"};
    // An object added among siblings that change their order leaves each of them paired with
    // the one it was.
    QTest::newRow("swapped siblings of same type, one inserted")
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } Rectangle {[e3] color: \"blue\" } }"
            << "Item {[c5][e5] Rectangle {[e6] color: \"blue\" } Rectangle {[e7] color: \"red\" }"
               " Rectangle {[e8] color: \"green\" } }"
            << "Item {[c1][e1] Rectangle {[e3] color: \"blue\" } Rectangle {[e2] color: \"red\" }"
               " Rectangle {[e8] color: \"green\" } }"
            << QStringList {"- > Rectangle(e8)", "Item(e1) > Item(e1)",
                            "Rectangle(e2) > Rectangle(e2)", "Rectangle(e3) > Rectangle(e3)"};
    // Siblings paired by name or content are anchors: an edited one pairs only with one that
    // stands between the same anchors, never with one inserted on the other side of them.
    QTest::newRow("edited, one like it inserted before the sibling paired by content before it")
            << "Item {[c1][e1] TextField {[e2] placeholderText: \"Email\" }"
               " TextField {[e3] placeholderText: \"Password\"; width: 160 } }"
            << "Item {[c5][e5] TextField {[e6] placeholderText: \"Name\"; width: 160 }"
               " TextField {[e7] placeholderText: \"Email\" }"
               " TextField {[e8] placeholderText: \"Password\"; width: 240 } }"
            << "Item {[c1][e1] TextField {[e6] placeholderText: \"Name\"; width: 160 }"
               " TextField {[e2] placeholderText: \"Email\" }"
               " TextField {[e3] placeholderText: \"Password\"; width: 240 } }"
            << QStringList {"- > TextField(e6)", "Item(e1) > Item(e1)",
                            "TextField(e2) > TextField(e2)", "TextField(e3) > TextField(e3)"};
    // The old e3 shares one value with each candidate, the width with e6 and the text with e8. The
    // objects with the id title pair first, though one has gained a colour, and form the anchor.
    // Since e3 stood behind that anchor, e8 is its partner and e6 is new.
    QTest::newRow("edited, one like it inserted before the sibling paired by id before it")
            << "Item {[c1][e1] Text {[e2] id: title } Text {[e3] text: \"b\"; width: 1 } }"
            << "Item {[c5][e5] Text {[e6] width: 1 } Text {[e7] id: title; color: \"red\" }"
               " Text {[e8] text: \"b\"; width: 2 } }"
            << "Item {[c1][e1] Text {[e6] width: 1 } Text {[e2] id: title; color: \"red\" }"
               " Text {[e3] text: \"b\"; width: 2 } }"
            << QStringList {"- > Text(e6)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)",
                            "Text(e3) > Text(e3)"};
    // Within one stretch, of two with as many parts in common, the one whose values stay most
    // alike: an edited value is more like itself than like the value of one inserted beside it.
    QTest::newRow("edited, one sharing as many parts inserted before it after the same anchor")
            << "Item {[c1][e1] TextField {[e2] placeholderText: \"Email\" }"
               " TextField {[e3] placeholderText: \"Password\"; width: 160 } }"
            << "Item {[c5][e5] TextField {[e6] placeholderText: \"Email\" }"
               " TextField {[e7] placeholderText: \"Name\"; width: 160 }"
               " TextField {[e8] placeholderText: \"Password\"; width: 240 } }"
            << "Item {[c1][e1] TextField {[e2] placeholderText: \"Email\" }"
               " TextField {[e7] placeholderText: \"Name\"; width: 160 }"
               " TextField {[e3] placeholderText: \"Password\"; width: 240 } }"
            << QStringList {"- > TextField(e7)", "Item(e1) > Item(e1)",
                            "TextField(e2) > TextField(e2)", "TextField(e3) > TextField(e3)"};
    // Each candidate shares one property with the old object: e6 the width, e7 the colour. The
    // texts decide: "total: " + count is close to "total " + count, while "name" is not.
    QTest::newRow("edited script, one sharing as many parts inserted before it")
            << "Item {[c1][e1] Text {[e2] text: \"total \" + count; width: 1; color: \"red\" } }"
            << "Item {[c5][e5] Text {[e6] text: \"name\"; width: 1 }"
               " Text {[e7] text: \"total: \" + count; width: 2; color: \"red\" } }"
            << "Item {[c1][e1] Text {[e6] text: \"name\"; width: 1 }"
               " Text {[e2] text: \"total: \" + count; width: 2; color: \"red\" } }"
            << QStringList {"- > Text(e6)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)"};
    // Where neither the parts nor the values tell them apart, the order does.
    QTest::newRow("edited, two alike added, the first paired")
            << "Item {[c1][e1] Text {[e2] width: 1 } }"
            << "Item {[c5][e5] Text {[e6] width: 1; color: \"red\" }"
               " Text {[e7] width: 1; color: \"blue\" } }"
            << "Item {[c1][e1] Text {[e2] width: 1; color: \"red\" }"
               " Text {[e7] width: 1; color: \"blue\" } }"
            << QStringList {"- > Text(e7)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)"};
    // Anchors that change their order: those that keep it cut the hunks.
    QTest::newRow("edited, anchors swapped, one like it inserted before them")
            << "Item {[c1][e1] Text {[e2] text: \"mail\" } Text {[e3] text: \"pass\"; width: 1 }"
               " Text {[e4] text: \"phone\" } Text {[e5] text: \"zip\" } }"
            << "Item {[c9][e9] Text {[e10] text: \"name\"; width: 1 } Text {[e11] text: \"mail\" }"
               " Text {[e12] text: \"pass\"; width: 2 } Text {[e13] text: \"zip\" }"
               " Text {[e14] text: \"phone\" } }"
            << "Item {[c1][e1] Text {[e10] text: \"name\"; width: 1 } Text {[e2] text: \"mail\" }"
               " Text {[e3] text: \"pass\"; width: 2 } Text {[e5] text: \"zip\" }"
               " Text {[e4] text: \"phone\" } }"
            << QStringList {"- > Text(e10)",       "Item(e1) > Item(e1)", "Text(e2) > Text(e2)",
                            "Text(e3) > Text(e3)", "Text(e4) > Text(e4)", "Text(e5) > Text(e5)"};
    // An edited one that follows a moved anchor moves with it.
    QTest::newRow("edited, the sibling before it moved, one like it inserted before them")
            << "Item {[c1][e1] Text {[e2] text: \"phone\" } Text {[e3] text: \"mail\" }"
               " Text {[e4] text: \"pass\"; width: 1 } }"
            << "Item {[c9][e9] Text {[e10] text: \"name\"; width: 1 } Text {[e11] text: \"mail\" }"
               " Text {[e12] text: \"pass\"; width: 2 } Text {[e13] text: \"phone\" } }"
            << "Item {[c1][e1] Text {[e10] text: \"name\"; width: 1 } Text {[e3] text: \"mail\" }"
               " Text {[e4] text: \"pass\"; width: 2 } Text {[e2] text: \"phone\" } }"
            << QStringList {"- > Text(e10)", "Item(e1) > Item(e1)", "Text(e2) > Text(e2)",
                            "Text(e3) > Text(e3)", "Text(e4) > Text(e4)"};
    // Edited and moved past an anchor, named as it was: the same object, moved.
    QTest::newRow("edited and moved past a sibling paired by content")
            << "Item {[c1][e1] Text {[e2] text: \"a\"; width: 1 } Text {[e3] text: \"b\" } }"
            << "Item {[c5][e5] Text {[e6] text: \"b\" } Text {[e7] text: \"a\"; width: 2 } }"
            << "Item {[c1][e1] Text {[e3] text: \"b\" } Text {[e2] text: \"a\"; width: 2 } }"
            << QStringList {"Item(e1) > Item(e1)", "Text(e2) > Text(e2)", "Text(e3) > Text(e3)"};
    // City is the anchor, and the other field moved from before it to behind it. The pair holds
    // because the old name "Nickname" is still contained in the new one. The next row shows a name
    // that has nothing of the old one left.
    QTest::newRow("renamed with more words and moved past a sibling paired by content")
            << "Item {[c1][e1] TextField {[e2] placeholderText: \"Nickname\" }"
               " TextField {[e3] placeholderText: \"City\" } }"
            << "Item {[c5][e5] TextField {[e6] placeholderText: \"City\" }"
               " TextField {[e7] placeholderText: \"Nickname (shown to others)\" } }"
            << "Item {[c1][e1] TextField {[e3] placeholderText: \"City\" }"
               " TextField {[e2] placeholderText: \"Nickname (shown to others)\" } }"
            << QStringList {"Item(e1) > Item(e1)", "TextField(e2) > TextField(e2)",
                            "TextField(e3) > TextField(e3)"};
    // Named otherwise and moved past an anchor: as a text diff sees it, removed here and added
    // there.
    QTest::newRow("renamed and moved past a sibling paired by content")
            << "Item {[c1][e1] Text {[e2] text: \"Email\"; width: 1 } Text {[e3] text: \"b\" } }"
            << "Item {[c5][e5] Text {[e6] text: \"b\" } Text {[e7] text: \"Mobile\"; width: 1 } }"
            << "Item {[c1][e1] Text {[e3] text: \"b\" } Text {[e7] text: \"Mobile\"; width: 1 } }"
            << QStringList {"- > Text(e7)", "Item(e1) > Item(e1)", "Text(e2) > -",
                            "Text(e3) > Text(e3)"};
    // What names an object counts for more than its layout.
    QTest::newRow("renamed and widened, one with its old width inserted after it")
            << "Item {[c1][e1] TextField {[e2] placeholderText: \"Email\"; width: 160 } }"
            << "Item {[c5][e5] TextField {[e6] placeholderText: \"Email address\"; width: 220 }"
               " TextField {[e7] placeholderText: \"Mobile\"; width: 160 } }"
            << "Item {[c1][e1] TextField {[e2] placeholderText: \"Email address\"; width: 220 }"
               " TextField {[e7] placeholderText: \"Mobile\"; width: 160 } }"
            << QStringList {"- > TextField(e7)", "Item(e1) > Item(e1)",
                            "TextField(e2) > TextField(e2)"};
    // Only the first candidate has the old margins, yet the second one pairs: "Address" is one
    // letter away from "Adress", and the text outweighs the margin. The text is compared although
    // it is a qsTr call and not a plain string.
    QTest::newRow("title with a mended spelling, one with its old margins inserted before it")
            << "Item {[c1][e1] Label {[e2] text: qsTr(\"Adress\"); anchors.margins: 8 } }"
            << "Item {[c5][e5] Label {[e6] text: qsTr(\"Phone\"); anchors.margins: 8 }"
               " Label {[e7] text: qsTr(\"Address\"); anchors.margins: 4 } }"
            << "Item {[c1][e1] Label {[e6] text: qsTr(\"Phone\"); anchors.margins: 8 }"
               " Label {[e2] text: qsTr(\"Address\"); anchors.margins: 4 } }"
            << QStringList {"- > Label(e6)", "Item(e1) > Item(e1)", "Label(e2) > Label(e2)"};
    // None of the new colours resembles an old one, so order alone decides and the ids stay where
    // they were.
    QTest::newRow("edited in place")
            << "Item {[c1][e1] Rectangle {[e2] color: \"red\" } Rectangle {[e3] color: \"blue\" } }"
            << "Item {[c5][e5] Rectangle {[e6] color: \"green\" } Rectangle {[e7] color: "
               "\"yellow\" } }"
            << "Item {[c1][e1] Rectangle {[e2] color: \"green\" } Rectangle {[e3] color: "
               "\"yellow\" } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Rectangle(e3) > Rectangle(e3)"};
    // Objects are told apart by type first, so an Item put in front does not shift the Rectangles:
    // e7 becomes e2 and e8 becomes e3. The Item has no old partner and keeps e6.
    QTest::newRow("inserted sibling of other type")
            << "Item {[c1][e1] Rectangle {[e2] } Rectangle {[e3] } }"
            << "Item {[c5][e5] Item {[e6] } Rectangle {[e7] } Rectangle {[e8] } }"
            << "Item {[c1][e1] Item {[e6] } Rectangle {[e2] } Rectangle {[e3] } }"
            << QStringList {"- > Item(e6)", "Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Rectangle(e3) > Rectangle(e3)"};
    // Type alone is enough to pair these two, and the changed order does not matter.
    QTest::newRow("swapped siblings of different types")
            << "Item {[c1][e1] Rectangle {[e2] } Text {[e3] } }"
            << "Item {[c5][e5] Text {[e6] } Rectangle {[e7] } }"
            << "Item {[c1][e1] Text {[e3] } Rectangle {[e2] } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Text(e3) > Text(e3)"};
    // Each object of a removed subtree gets a match of its own with an empty new side, not just
    // the top one. The remaining Rectangle pairs with e5, which had the same parent, and not with
    // e3 inside the removed Item.
    QTest::newRow("removed subtree")
            << "Item {[c1][e1] Item {[e2] Rectangle {[e3] } Text {[e4] } } Rectangle {[e5] } }"
            << "Item {[c6][e6] Rectangle {[e7] } }"
            << "Item {[c1][e1] Rectangle {[e5] } }"
            << QStringList {"Item(e1) > Item(e1)", "Item(e2) > -", "Rectangle(e3) > -",
                            "Rectangle(e5) > Rectangle(e5)", "Text(e4) > -"};
    // Candidates come from the children of a paired parent. The Rectangle has changed its parent,
    // so it counts as one removed and one added object, and the added one keeps its own id e7.
    QTest::newRow("moved to another parent")
            << "Item {[c1][e1] Item {[e2] } Rectangle {[e3] } }"
            << "Item {[c5][e5] Item {[e6] Rectangle {[e7] } } }"
            << "Item {[c1][e1] Item {[e2] Rectangle {[e7] } } }"
            << QStringList {"- > Rectangle(e7)", "Item(e1) > Item(e1)", "Item(e2) > Item(e2)",
                            "Rectangle(e3) > -"};
    // The property an object is bound to is part of what it is compared by. The Rectangle held by
    // a property is the first of its type in the new text, but the old e2 was a plain child and
    // pairs with e7. Likewise the Behavior on x finds e9 and passes over the one on y.
    QTest::newRow("bound properties count apart")
            << "Item {[c1][e1] Rectangle {[e2] } Behavior on x {[e3] } }"
            << "Item {[c5][e5] property Item held: Rectangle {[e6] } Rectangle {[e7] }"
               " Behavior on y {[e8] } Behavior on x {[e9] } }"
            << "Item {[c1][e1] property Item held: Rectangle {[e6] } Rectangle {[e2] }"
               " Behavior on y {[e8] } Behavior on x {[e3] } }"
            << QStringList {"- > Behavior(e8)", "- > Rectangle(e6)", "Behavior(e3) > Behavior(e3)",
                            "Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)"};
    // A Component carries no element id here and still pairs, so that the Rectangle inside it is
    // reached. The root of the inline component has a component id as well, which is carried over
    // with the element id: c6 becomes c2 and e7 becomes e3.
    QTest::newRow("components and inline components")
            << "Item {[c1][e1] Component { Rectangle {[e2] } }"
               " component Btn: Rectangle {[c2][e3] } Btn {[=e4] } }"
            << "Item {[c5][e5] Component { Rectangle {[e6] } }"
               " component Btn: Rectangle {[c6][e7] } Btn {[=e8] } }"
            << "Item {[c1][e1] Component { Rectangle {[e2] } }"
               " component Btn: Rectangle {[c2][e3] } Btn {[=e4] } }"
            << QStringList {"Btn(e4) > Btn(e4)", "Component() > Component()", "Item(e1) > Item(e1)",
                            "Rectangle(e2) > Rectangle(e2)", "Rectangle(e3) > Rectangle(e3)"};
    // Ids that two objects exchanged come out exchanged, not equal.
    QTest::newRow("exchanged ids")
            << "Item {[c1][e1] Rectangle {[e2] } Text {[e3] } }"
            << "Item {[c1][e1] Rectangle {[e3] } Text {[e2] } }"
            << "Item {[c1][e1] Rectangle {[e2] } Text {[e3] } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                            "Text(e3) > Text(e3)"};
    // The Rectangle comes with e5 and gets its old id e2 back. The new Text already has e2 and
    // would then share it, so its id is changed to e2_NEW: an id has to lead to one object.
    QTest::newRow("new object keeping an id given to another")
            << "Item {[c1][e1] Rectangle {[e2] } }"
            << "Item {[c1][e1] Rectangle {[e5] } Text {[e2] } }"
            << "Item {[c1][e1] Rectangle {[e2] } Text {[e2_NEW] } }"
            << QStringList {"- > Text(e2_NEW)", "Item(e1) > Item(e1)",
                            "Rectangle(e2) > Rectangle(e2)"};
    // An id is replaced as a whole value. Replacing the bare characters e3 by e2 would also turn
    // the id e32 of the new Text into e22.
    QTest::newRow("id that begins with a replaced id")
            << "Item {[c1][e1] Rectangle {[e2] } }"
            << "Item {[c1][e1] Rectangle {[e3] } Text {[e32] } }"
            << "Item {[c1][e1] Rectangle {[e2] } Text {[e32] } }"
            << QStringList {"- > Text(e32)", "Item(e1) > Item(e1)",
                            "Rectangle(e2) > Rectangle(e2)"};
    // Replaced values elsewhere than in the auto ids are replaced as well: in the nodes as in
    // the text, also where they move other values on their lines.
    QTest::newRow("replaced value in a literal, a binding and a function")
            << "Item {[c1][e1]\n    Rectangle {[e2] objectName: \"e2\"; width: 3\n"
               "        property string tag: \"e2\" + \"x\"; height: 4\n"
               "        function f() { return \"e2\" } } }"
            << "Item {[c50][e50]\n    Rectangle {[e600] objectName: \"e600\"; width: 3\n"
               "        property string tag: \"e600\" + \"x\"; height: 4\n"
               "        function f() { return \"e600\" } } }"
            << "Item {[c1][e1]\n    Rectangle {[e2] objectName: \"e2\"; width: 3\n"
               "        property string tag: \"e2\" + \"x\"; height: 4\n"
               "        function f() { return \"e2\" } } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)"};
    // The string in the list equals the replaced root id and changes with it, while the number
    // beside it stays a number. The comparison of the node dumps in match checks that the stored
    // value was changed as well as the text.
    QTest::newRow("replaced value in a list")
            << "Item {[c1][e1] property var names: [\"e1\", 2]; Rectangle {[e2] } }"
            << "Item {[c50][e50] property var names: [\"e50\", 2]; Rectangle {[e600] } }"
            << "Item {[c1][e1] property var names: [\"e1\", 2]; Rectangle {[e2] } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)"};
    // A comment belongs to no property of a node, yet the value in it is replaced in the text. The
    // definition text of the root contains the comment, so it has to show the replacement too.
    QTest::newRow("replaced value in a comment")
            << "Item {[c1][e1] // \"e1\"\n    Rectangle {[e2] } }"
            << "Item {[c50][e50] // \"e50\"\n    Rectangle {[e600] } }"
            << "Item {[c1][e1] // \"e1\"\n    Rectangle {[e2] } }"
            << QStringList {"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)"};
    // The old text breaks off inside an object. That is no error: the match goes on as if there
    // were no old text, so each object is new and the new text is stored unchanged. An unreadable
    // new text throws instead, see unreadableNewText.
    QTest::newRow("unreadable old text") << "Item {[c1][e1] Rectangle {"
                                         << "Item {[c5][e5] Rectangle {[e6] } }"
                                         << "Item {[c5][e5] Rectangle {[e6] } }"
                                         << QStringList {"- > Item(e5)", "- > Rectangle(e6)"};
    // The old text is a null string here, which match hands to the engine as it is.
    QTest::newRow("no old text") << QString() << "Item {[c5][e5] }"
                                 << "Item {[c5][e5] }" << QStringList {"- > Item(e5)"};
}

void tst_MatchEngine::match()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, stored);
    QFETCH(QStringList, pairs);

    ComparisonModel model;
    MatchEngine engine(&model);
    // Null has to stay null: document() would turn it into a text that consists of an import, and
    // the case without an old text would not be tested.
    const QString result = engine.match(oldText.isNull() ? QString() : document(oldText),
                                        document(newText), filePath);
    QCOMPARE(result, document(stored));

    const QUrl url = QUrl::fromLocalFile(filePath);
    // The scope operator is needed because the fetched column named pairs hides the function of
    // that name.
    QCOMPARE(::pairs(model, url), pairs);
    // The kept matches are those of the stored text, all of them changed in this run, and
    // each new object is found by its element id.
    const QList<Match *> matches = model.matchesByFile.values(url);
    QCOMPARE(model.changedMatches, QSet<Match *>(matches.cbegin(), matches.cend()));
    for (const Match *match : matches) {
        QCOMPARE(match->url, url);
        QCOMPARE(match->model, &model);
        // A removed object has no new node and therefore no text in the result and no entry to
        // look up.
        if (match->rightNode) {
            // The view refers to the node's definition text, which must show the replaced ids, or
            // it would not occur in the result.
            QVERIFY(result.contains(match->rightNode->definitionText.view()));
            const QString autoId
                    = match->rightNode->property(AutoIds::ELEMENT).value.toString();
            // Components have no element id, so no entry is expected for them.
            if (!autoId.isEmpty())
                QCOMPARE(model.matchesByAutoId.value(autoId), match);
        }
    }
    // The header is the part of the text in front of the root object.
    QCOMPARE(model.fileHeaders.value(url), QStringLiteral("import QtQuick 2.15\n"));

    // The new nodes are those of the returned text, as reading it gives them.
    const Match *root = nullptr;
    // The root match is the one without a parent. The matches come from a hash, so it may turn up
    // at any place in the list.
    for (const Match *match : matches) {
        if (!match->superMatch)
            root = match;
    }
    QVERIFY(root);
    // Compares the nodes, whose values were changed along with the ids, with a fresh reading of
    // the returned text. Names, values, positions and functions must agree, because the next match
    // can take these nodes as its old side.
    QCOMPARE(dumpTree(root->rightNode.data()),
             dumpTree(QQmlJS::SimpleReader().readFromSource(result).data()));
    // The rewrite of the ids moved the objects' texts: the nodes show the returned text.
    QVERIFY(textsInPlace(root->rightNode.data(), result));
}

void tst_MatchEngine::storedTextMatchesItself()
{
    ComparisonModel model;
    MatchEngine engine(&model);
    // The first match leaves e1 to e4 on the paired objects and e11 on the added Rectangle, so the
    // stored text holds five objects.
    const QString stored = engine.match(
            document("Item {[c1][e1] Rectangle {[e2] } Rectangle {[e3] Text {[e4] } } }"),
            document("Item {[c7][e7] Rectangle {[e8] } Rectangle {[e9] Text {[e10] } }"
                     " Rectangle {[e11] } }"),
            filePath);
    // With the same text on both sides no id may change; in particular, none may be taken for a
    // clash and renamed.
    QCOMPARE(engine.match(stored, stored, filePath), stored);
    // One match for each of the five objects: those of the first run were replaced, not added to.
    QCOMPARE(model.matchesByFile.size(), 5);
}

// The text a match returned comes back as the old text of the file's next match; any other old
// text is matched as it reads.
void tst_MatchEngine::storedTextAsOldText()
{
    const QString first = document("Item {[c1][e1] Rectangle {[e2] } Text {[e3] } }");
    const QString second = document("Item {[c5][e5] Rectangle {[e6] } Text {[e7] } Text {[e8] } }");
    const QString third = document("Item {[c9][e9] Text {[e10] } Rectangle {[e11] } }");
    const QUrl url = QUrl::fromLocalFile(filePath);

    ComparisonModel model;
    MatchEngine engine(&model);
    // Without an old text the ids of the new text are kept, so the stored text still has c1 and e1
    // to e3.
    const QString stored = engine.match(QString(), first, filePath);
    // The ids e5 to e7 become e1 to e3, and the added Text keeps e8.
    const QString next = engine.match(stored, second, filePath);
    QCOMPARE(next, document("Item {[c1][e1] Rectangle {[e2] } Text {[e3] } Text {[e8] } }"));
    // The nodes taken over from the first match still show the text stored by it, though the
    // engine rewrote another text since; the new ones show the text stored now.
    for (const Match *match : model.matchesByFile.values(url)) {
        // The check descends from the root through the children, so the root match is enough to
        // cover both trees.
        if (!match->superMatch) {
            QVERIFY(textsInPlace(match->leftNode.data(), stored));
            QVERIFY(textsInPlace(match->rightNode.data(), next));
        }
    }

    // An engine that has not seen the stored text before has to read it as text. It must come to
    // the same result as the engine that already holds the nodes.
    ComparisonModel freshModel;
    MatchEngine fresh(&freshModel);
    QCOMPARE(fresh.match(stored, second, filePath), next);
    QCOMPARE(pairs(model, url), pairs(freshModel, url));

    // An old text other than the stored one.
    const QString edited = document("Item {[c1][e1] Rectangle {[e20] } Text {[e3] } }");
    // The id e20 occurs just in the edited text. Its return in the result shows that the old text
    // handed over was used, and not the nodes kept from the last match, which would have given e2.
    QCOMPARE(engine.match(edited, third, filePath),
             document("Item {[c1][e1] Text {[e3] } Rectangle {[e20] } }"));

    // The stored text, after the model dropped the matches.
    const QString stored2 = engine.match(QString(), first, filePath);
    // After this there are no nodes left in the model to take over, so the next match has to get
    // its old side in another way and still return the ids e2 and e3.
    model.deleteAll(true);
    QCOMPARE(engine.match(stored2, third, filePath),
             document("Item {[c1][e1] Text {[e3] } Rectangle {[e2] } }"));
    QCOMPARE(pairs(model, url),
             QStringList({"Item(e1) > Item(e1)", "Rectangle(e2) > Rectangle(e2)",
                          "Text(e3) > Text(e3)"}));
}

void tst_MatchEngine::superMatchesFollowTheirTree()
{
    ComparisonModel model;
    MatchEngine engine(&model);
    // An Item gives way to a Rectangle below the root. The types differ, so they do not pair, and
    // neither do the Texts inside them, as their parents are not paired. This gives one kept, two
    // added and two removed objects.
    engine.match(document("Item {[c1][e1] Item {[e2] Text {[e3] } } }"),
                 document("Item {[c4][e4] Rectangle {[e5] Text {[e6] } } }"), filePath);

    // The five descriptions differ, so each can serve as a key. A description that does not occur
    // gives a null pointer, which the check below catches before the pointers are used.
    QHash<QString, Match *> byDescription;
    for (Match *match : model.matchesByFile) {
        byDescription.insert(describe(match->leftNode) + QLatin1String(" > ")
                                     + describe(match->rightNode),
                             match);
    }
    Match *root = byDescription.value("Item(e1) > Item(e1)");
    Match *removedItem = byDescription.value("Item(e2) > -");
    Match *removedText = byDescription.value("Text(e3) > -");
    Match *newRectangle = byDescription.value("- > Rectangle(e5)");
    Match *newText = byDescription.value("- > Text(e6)");
    QVERIFY(root && removedItem && removedText && newRectangle && newText);

    QCOMPARE(root->superMatch, nullptr);
    // An added object hangs below the match of its parent in the new tree, and a removed one below
    // that of its parent in the old tree. Both chains end at the root match, which belongs to both
    // trees.
    QCOMPARE(newRectangle->superMatch, root);
    QCOMPARE(newText->superMatch, newRectangle);
    QCOMPARE(removedItem->superMatch, root);
    QCOMPARE(removedText->superMatch, removedItem);
    // New objects are attached first, then removed ones.
    QCOMPARE(root->subMatches, QList<Match *>({newRectangle, removedItem}));
    QCOMPARE(root->fileReference(), QStringLiteral("Main"));
    // The file name is given by the root match alone.
    QVERIFY(newText->fileReference().isNull());
}

void tst_MatchEngine::rematchReplacesMatchesOfFile()
{
    ComparisonModel model;
    MatchEngine engine(&model);
    const QString otherPath = QStringLiteral("/project/qml/Other.qml");
    const QUrl url = QUrl::fromLocalFile(filePath);
    const QUrl otherUrl = QUrl::fromLocalFile(otherPath);

    // The match of a second file is there to show that a new match of the first file leaves it
    // untouched.
    engine.match(QString(), document("Item {[c9][e9] }"), otherPath);
    Match *other = model.matchesByFile.value(otherUrl);
    QVERIFY(other);

    const QString first
            = engine.match(QString(), document("Item {[c1][e1] Text {[e2] } }"), filePath);
    // Cleared so that the count below covers the second match alone. Otherwise the entries of the
    // other file and of the first run would be in it.
    model.changedMatches.clear();
    const QString second = engine.match(
            first, "// header\nimport QtQuick 2.15\n" + expand("Item {[c3][e3] }"), filePath);

    // The comment in front of the import is kept, and e3 becomes e1.
    QCOMPARE(second, "// header\nimport QtQuick 2.15\n" + expand("Item {[c1][e1] }"));
    QCOMPARE(pairs(model, url), QStringList({"Item(e1) > Item(e1)", "Text(e2) > -"}));
    // The changed root and the removed Text both count.
    QCOMPARE(model.changedMatches.size(), 2);
    // The index leads to objects of the new text. The Text is gone from there, so its id must not
    // be found any more, although its match is still listed with an old node.
    QVERIFY(!model.matchesByAutoId.contains("e2"));
    // Pointers are compared: the other file keeps the same match object, not an equal one made
    // anew.
    QCOMPARE(model.matchesByAutoId.value("e9"), other);
    QCOMPARE(model.matchesByFile.values(otherUrl), QList<Match *>({other}));
    // The header is replaced even though the new text has the same import.
    QCOMPARE(model.fileHeaders.value(url), QStringLiteral("// header\nimport QtQuick 2.15\n"));
}

// The matches that a match replaces, and the nodes only they hold (the version before the old
// one), stay until the caller lets them go, or the next match runs.
void tst_MatchEngine::replacedMatchesGoWhenReleased()
{
    ComparisonModel model;
    MatchEngine engine(&model);
    const QUrl url = QUrl::fromLocalFile(filePath);
    const QString first = engine.match(QString(), document("Item {[c1][e1] }"), filePath);
    // After this match the root of the first text is its left node, and the root of the second
    // text its right one.
    const QString second = engine.match(first, document("Item {[c2][e2] width: 2 }"), filePath);
    // A weak reference, so that the test itself does not keep the node alive.
    const QWeakPointer<SimpleReaderNode> firstRoot
            = model.matchesByFile.value(url)->leftNode.toWeakRef();
    QVERIFY(firstRoot);

    // The second text is now the old side and the third the new one. The matches in the model no
    // longer refer to the first text; the replaced match does.
    engine.match(second, document("Item {[c3][e3] width: 3 }"), filePath);
    QCOMPARE(pairs(model, url), QStringList({"Item(e1) > Item(e1)"}));
    // The node is still there although the model has let go of it, so a caller holding pointers
    // into the replaced matches can finish with them first.
    QVERIFY(firstRoot);
    engine.releaseReplacedMatches();
    QVERIFY(!firstRoot);
}

void tst_MatchEngine::unreadableNewText()
{
    ComparisonModel model;
    MatchEngine engine(&model);
    const QString stored = engine.match(QString(), document("Item {[c1][e1] }"), filePath);
    const QUrl url = QUrl::fromLocalFile(filePath);
    // Kept to compare by pointer: a failed match must leave this very object in the model.
    Match *before = model.matchesByFile.value(url);

    // An object that is not closed, a text with an import but no root object, and a null text.
    // Each is refused in the same way.
    for (const QString &text :
         {document("Item {[c2][e2] "), QStringLiteral("import QtQuick 2.15\n"), QString()}) {
        try {
            // Each round starts from what the failed one before it left behind, so the checks
            // below also show that repeated failures do not add up.
            engine.match(stored, text, filePath);
            QFAIL("no exception");
        } catch (const hot_reload_exception &exception) {
            QCOMPARE(QString::fromUtf8(exception.what()),
                     QStringLiteral("Could not parse QML file."));
        }
        // Matches, changed matches and header are as before the call: the new text has to be read
        // before the old state is replaced.
        QCOMPARE(model.matchesByFile.values(url), QList<Match *>({before}));
        QCOMPARE(model.changedMatches, QSet<Match *>({before}));
        QCOMPARE(model.fileHeaders.value(url), QStringLiteral("import QtQuick 2.15\n"));
    }
}

// An edited object moved past a sibling among others named like it: which is which, the
// names do not tell, and the object made anew would lose what the user did on it.
void tst_MatchEngine::movedAmongObjectsNamedAlike()
{
    ComparisonModel model;
    MatchEngine engine(&model);
    // City is the sibling paired by content, and Nick stood in front of it.
    const QString oldText = document("Item {[c1][e1] Text {[e2] text: \"Nick\"; width: 1 }"
                                     " Text {[e3] text: \"City\" } }");
    const QString newText = document("Item {[c5][e5] Text {[e6] text: \"City\" }\n"
                                     " Text {[e7] text: \"Nick 1\" }\n"
                                     " Text {[e8] text: \"Nick 2\" } }");
    try {
        engine.match(oldText, newText, filePath);
        QFAIL("no exception");
    } catch (const hot_reload_exception &exception) {
        QCOMPARE(exception.message(),
                 QStringLiteral("cannot tell which of the objects of type Text named alike the "
                                "save moved and edited; reloading in full"));
        QCOMPARE(exception.file(), QUrl::fromLocalFile(filePath));
        // The line is that of the first candidate, counted in the whole text including the import.
        QCOMPARE(exception.line(), 3);
    }
}

void tst_MatchEngine::componentMap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The project is a directory below the temporary one, so that "sdk" can lie beside it, outside
    // the documents the engine looks after.
    const QString project = dir.filePath("project");
    QVERIFY(writeFile(project + "/Leaf.qml", "import QtQuick 2.15\nItem { }\n"));
    QVERIFY(writeFile(project + "/Part.qml", "import QtQuick 2.15\nItem { Leaf { } }\n"));
    QVERIFY(writeFile(project + "/Unused.qml", "import QtQuick 2.15\nItem { }\n"));
    QVERIFY(writeFile(dir.filePath("sdk/Outside.qml"), "import QtQuick 2.15\nItem { }\n"));
    // The delegate uses Part, which in turn uses Leaf, and Outside from the other directory. The
    // component named unnamed has a Rectangle without an auto id, which must not become findable
    // under an empty id.
    QVERIFY(writeFile(project + "/Main.qml",
                      expand("import QtQuick 2.15\n"
                             "import \"../sdk\"\n"
                             "Item {[c1][e1]\n"
                             "    property Component first: plain\n"
                             "    Component { id: plain; Rectangle {[e2] } }\n"
                             "    Component { id: unnamed; Rectangle { } }\n"
                             "    ListView {[e3] objectName: \"list\"; model: 1\n"
                             "        delegate: Row {[e4] Part { } Outside { } } }\n"
                             "}\n")
                              .toUtf8()));

    QQmlEngine qmlEngine;
    QQmlComponent component(&qmlEngine, QUrl::fromLocalFile(project + "/Main.qml"));
    // The map is built from live objects, so the document is really created. The error string
    // tells why if that fails.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // The property first refers to the Component with the id plain and makes it reachable from
    // here.
    auto *plain = root->property("first").value<QQmlComponent *>();
    auto *list = root->findChild<QObject *>("list");
    QVERIFY(plain && list);
    // The delegate is written as a Row, but the QML engine wraps an object assigned to a Component
    // property in a QQmlComponent of its own.
    auto *delegate = list->property("delegate").value<QQmlComponent *>();
    QVERIFY(delegate);

    ComparisonModel model;
    // The directory is given with its closing slash, as in the other tests that set it.
    model.documentDirectory = project + QLatin1Char('/');
    MatchEngine engine(&model);
    engine.buildComponentMap(root.get());

    // A component is found by the element id of the root object it would create: e2 belongs to the
    // Rectangle inside plain, e4 to the delegate's Row.
    QCOMPARE(engine.getComponentWithAutoId("e2"), plain);
    QCOMPARE(engine.getComponentWithAutoId("e4"), delegate);
    // The id e1 belongs to the root object of the document, which is not inside a component.
    QVERIFY(!engine.getComponentWithAutoId("e1"));
    QVERIFY(!engine.getComponentWithAutoId(QString()));

    using Components = QList<QPointer<QQmlComponent>>;
    // The delegate depends on Part.qml because its object tree contains a Part.
    QCOMPARE(engine.getDependentComponents(QUrl::fromLocalFile(project + "/Part.qml")),
             Components({delegate}));
    // Types used by the object trees of used types count too, under normalised URLs.
    QCOMPARE(engine.getDependentComponents(QUrl::fromLocalFile(project + "/./Leaf.qml")),
             Components({delegate}));
    // A file in the project that nothing refers to has no dependent components.
    QVERIFY(engine.getDependentComponents(QUrl::fromLocalFile(project + "/Unused.qml")).isEmpty());
    // The delegate does use Outside, but the file is not below the document directory, so it is
    // not tracked.
    QVERIFY(engine.getDependentComponents(QUrl::fromLocalFile(dir.filePath("sdk/Outside.qml")))
                    .isEmpty());

    // A destroyed component is not returned; a rebuild forgets the earlier tree.
    delete plain;
    // The map must notice the deletion by itself: no rebuild has happened between the two lookups
    // of e2.
    QVERIFY(!engine.getComponentWithAutoId("e2"));
    QObject unrelated;
    // A plain QObject that does not come from a QML document is accepted and gives an empty map.
    engine.buildComponentMap(&unrelated);
    QVERIFY(!engine.getComponentWithAutoId("e4"));
    QVERIFY(engine.getDependentComponents(QUrl::fromLocalFile(project + "/Part.qml")).isEmpty());
}

void tst_MatchEngine::componentMapThroughInlineComponent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("Leaf.qml"), "import QtQuick 2.15\nItem { }\n"));
    QVERIFY(writeFile(dir.filePath("Other.qml"), "import QtQuick 2.15\nItem { }\n"));
    // Inner uses Leaf, while Other is a child of the document's root. An object of type
    // Library.Inner contains a Leaf and no Other, which tells the two trees apart.
    QVERIFY(writeFile(dir.filePath("Library.qml"),
                      "import QtQuick 2.15\n"
                      "Item {\n"
                      "    component Inner: Item { Leaf { } }\n"
                      "    Other { }\n"
                      "}\n"));
    // The delegate is an instance of the inline component itself, so its type is not the root type
    // of a file.
    QVERIFY(writeFile(dir.filePath("Main.qml"),
                      expand("import QtQuick 2.15\n"
                             "Item {[c1][e1]\n"
                             "    Repeater { objectName: \"repeater\"; model: 1\n"
                             "        delegate: Library.Inner {[e2] } }\n"
                             "}\n")
                              .toUtf8()));

    QQmlEngine qmlEngine;
    QQmlComponent component(&qmlEngine, QUrl::fromLocalFile(dir.filePath("Main.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *repeater = root->findChild<QObject *>("repeater");
    QVERIFY(repeater);
    auto *delegate = repeater->property("delegate").value<QQmlComponent *>();

    ComparisonModel model;
    model.documentDirectory = dir.path() + QLatin1Char('/');
    MatchEngine engine(&model);
    engine.buildComponentMap(root.get());

    // The id e2 is written on the use of Library.Inner in Main.qml and leads to the component
    // wrapped around it.
    QCOMPARE(engine.getComponentWithAutoId("e2"), delegate);
    // The object tree of the inline component is walked, not that of its document's root.
    const auto dependent = [&](const QString &fileName) {
        return engine.getDependentComponents(QUrl::fromLocalFile(dir.filePath(fileName)));
    };
    // The inline component is defined in Library.qml, so a change of that file concerns the
    // delegate too.
    QCOMPARE(dependent("Library.qml"), QList<QPointer<QQmlComponent>>({delegate}));
    QCOMPARE(dependent("Leaf.qml"), QList<QPointer<QQmlComponent>>({delegate}));
    QVERIFY(dependent("Other.qml").isEmpty());
}

void tst_MatchEngine::componentMapWithoutComponents()
{
    QQmlEngine qmlEngine;
    QQmlComponent component(&qmlEngine);
    // The text is set directly; the URL is what places the document below the document directory.
    component.setData("import QtQuick 2.15\nItem { Item { } Rectangle { } }\n",
                      QUrl::fromLocalFile("/project/Main.qml"));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    ComparisonModel model;
    model.documentDirectory = QStringLiteral("/project/");
    MatchEngine engine(&model);
    engine.buildComponentMap(root.get());
    // A null root is accepted as well, directly after a tree that contains no components.
    engine.buildComponentMap(nullptr);
    QVERIFY(!engine.getComponentWithAutoId(QString()));
    // Main.qml is the running document itself, and no component depends on it.
    QVERIFY(engine.getDependentComponents(QUrl::fromLocalFile("/project/Main.qml")).isEmpty());
}

// Changes find their live objects by auto id: an object without one ends the hot reload.
void tst_MatchEngine::computeDiffNeedsIdentities()
{
    ComparisonModel model;
    MatchEngine engine(&model);
    const QString stored = engine.match(QString(), document("Item {[c1][e1] }"), filePath);
    // Ends the reload of the first match, so that the diff below is about the added width alone.
    model.deleteAll(false);
    engine.match(stored, document("Item {[c1][e1] width: 5 }"), filePath);
    // No live objects are needed to compute this diff, so the map is built from nothing.
    engine.buildComponentMap(nullptr);
    engine.computeDiff();
    // The added width of the object e1 becomes one change.
    QCOMPARE(model.changes.size(), 1);
    model.deleteAll(false);

    // Neither object has an auto id here, and the match works all the same: the two roots pair
    // without one.
    const QString plain = engine.match(QString(), "import QtQuick 2.15\nItem { }\n", filePath);
    model.deleteAll(false);
    engine.match(plain, "import QtQuick 2.15\nItem { width: 5 }\n", filePath);
    // The error comes up in the diff and not in the match, as this is where a change has to name
    // its object by auto id.
    QVERIFY_EXCEPTION_THROWN(engine.computeDiff(), hot_reload_exception);
    QVERIFY(model.changes.isEmpty());
    // The difference in width had been found before the exception, but it was not turned into a
    // change. After a failed diff the model can therefore still hold property differences.
    QCOMPARE(model.propertyDiffs.size(), 1);
}

QTEST_MAIN(tst_MatchEngine)

#include "tst_matchengine.moc"
