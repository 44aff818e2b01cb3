/*
 * Checks how a Match names the objects of a QML tree by id, and how HeuristicMatcher builds a
 * positional key for a node. The QML texts are parsed by SimpleReader, nodeAt picks a node out of
 * the tree by its child indexes, and the result is compared with a literal. Functions ending in
 * _data fill the table whose rows Qt Test hands one by one to the function of the same name. The
 * matches live on the stack and get a null model, except where the parent links or the reading of
 * ids across reloads are tested.
 */
#include "log/hot_reload_exception.h"
#include "matchengine.h"
#include "matching/heuristicmatcher.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"

#include <QtTest/QtTest>

#include <functional>

using QQmlJS::SimpleReader;
using QQmlJS::SimpleReaderNode;

namespace {

// The node reached from the root by the child indexes of the path.
SimpleReaderNode::Ptr nodeAt(const SimpleReaderNode::Ptr &root, const QList<int> &path)
{
    SimpleReaderNode::Ptr node = root;
    for (int index : path) {
        // Tested before at(), which asserts on a bad index. An index past the children ends the
        // walk with a null node: path {5} on a root with two children gives null, and the "no
        // node" row relies on that. An empty path returns the root itself.
        if (!node || index >= node->children().size())
            return SimpleReaderNode::Ptr();
        node = node->children().at(index);
    }
    return node;
}

// Ends the current reload of the model in one of the ways the live engine does.
using NextReload = std::function<void(ComparisonModel *)>;

} // namespace

// Lets the function type be stored in a QVariant, which addColumn and QFETCH need for a table
// column.
Q_DECLARE_METATYPE(NextReload)

class tst_Match : public QObject
{
    Q_OBJECT

private slots:
    void autoIdNames();
    void superMatch();
    void idForNode_data();
    void idForNode();
    void idForNodeWithoutId();
    void ids();
    void idsReadAgainInTheNextReload_data();
    void idsReadAgainInTheNextReload();
    void fileReference_data();
    void fileReference();
    void keys_data();
    void keys();
};

void tst_Match::autoIdNames()
{
    // The QML texts below spell these property names out by hand, so a changed constant shows up
    // here first and not as ids that are silently not found.
    QCOMPARE(AutoIds::ELEMENT, QStringLiteral("__zento_live_id_element"));
    QCOMPARE(AutoIds::COMPONENT, QStringLiteral("__zento_live_id_component"));
}

void tst_Match::superMatch()
{
    ComparisonModel model;
    const QUrl url = QUrl::fromLocalFile("/p/Main.qml");
    Match parent(url, &model);
    Match first(url, &model);
    Match second(url, &model);
    QVERIFY(!first.leftNode && !first.rightNode && !first.superMatch);
    QCOMPARE(first.url, url);
    QCOMPARE(first.model, &model);

    // Attached in the reverse of their construction order, which shows that subMatches follows the
    // order of the setSuperMatch calls.
    second.setSuperMatch(&parent);
    first.setSuperMatch(&parent);
    QCOMPARE(parent.subMatches, QList<Match *>({&second, &first}));
    QCOMPARE(first.superMatch, &parent);

    Match orphan(url, &model);
    // A null parent is accepted and leaves the match a root.
    orphan.setSuperMatch(nullptr);
    QCOMPARE(orphan.superMatch, nullptr);
}

void tst_Match::idForNode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("id");

    const QString text = QStringLiteral(
            "import QtQuick 2.15\n"
            "Item {\n"
            "    property string __zento_live_id_element: \"ZENTO_ID_7_1\"\n"
            "    Component { id: myDelegate; Rectangle { property string "
            "__zento_live_id_element: \"ZENTO_ID_7_2\" } }\n"
            "    Component { Rectangle { __zento_live_id_element: \"ZENTO_ID_7_3\" } }\n"
            "}\n");
    QTest::newRow("element auto id") << text << QList<int>() << "ZENTO_ID_7_1";
    // A Component is named by the file name with its extension, followed directly by its QML id:
    // "Main.qml" and "myDelegate" give "Main.qmlmyDelegate".
    QTest::newRow("component with id") << text << QList<int>({0}) << "Main.qmlmyDelegate";
    QTest::newRow("inside a component") << text << QList<int>({0, 0}) << "ZENTO_ID_7_2";
    // The auto id counts as well when it is assigned without being declared as a property.
    QTest::newRow("assigned auto id") << text << QList<int>({1, 0}) << "ZENTO_ID_7_3";
    // A Component with neither kind of id gives a null string. For another type written in upper
    // case the same lack is an error, see idForNodeWithoutId.
    QTest::newRow("component without id") << text << QList<int>({1}) << QString();
    QTest::newRow("no node") << text << QList<int>({5}) << QString();
}

void tst_Match::idForNode()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, path);
    QFETCH(QString, id);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(text);
    QVERIFY(root);
    Match match(QUrl::fromLocalFile("/p/qml/Main.qml"), nullptr);
    const QString result = match.idForNode(nodeAt(root, path).data());
    QCOMPARE(result, id);
    // QCOMPARE takes a null and an empty string as equal, so the null result of the last two rows
    // needs this check of its own.
    QCOMPARE(result.isNull(), id.isNull());
}

void tst_Match::idForNodeWithoutId()
{
    // Lower-case types (grouped properties, qualified types) carry no ids.
    Match match(QUrl::fromLocalFile("/p/qml/Main.qml"), nullptr);
    QVERIFY(match.idForNode(SimpleReaderNode::create("font", SimpleReaderNode::WeakPtr()).data())
                    .isNull());

    SimpleReader reader;
    const SimpleReaderNode::Ptr root
            = reader.readFromSource("import QtQuick 2.15\nItem { Rectangle { } }\n");
    QVERIFY(root);
    // The engine's debug lines are off unless switched on; switched on, this one names the node.
    QLoggingCategory::setFilterRules(QStringLiteral("zento.hotreload.debug=true"));
    // An expected message that does not arrive fails the test, so this also checks that the line
    // is written.
    QTest::ignoreMessage(QtDebugMsg, "No ID for node that is not a component: \"Rectangle\"");
    try {
        match.idForNode(root->children().first().data());
        QFAIL("no exception");
    } catch (const hot_reload_exception &exception) {
        // The message names the file without its directory.
        QCOMPARE(QString::fromUtf8(exception.what()),
                 QStringLiteral("Could not find match for node \"Rectangle\" in file Main.qml."));
    }
    // The filter rules hold for the whole process; resetting them keeps the debug lines out of the
    // tests that follow.
    QLoggingCategory::setFilterRules(QString());
}

void tst_Match::ids()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(
            "import QtQuick 2.15\n"
            "Item {\n"
            "    property string __zento_live_id_component: \"ZENTO_COMPONENT_ID_7_1\"\n"
            "    property string __zento_live_id_element: \"ZENTO_ID_7_1\"\n"
            "    Item { property string __zento_live_id_element: \"ZENTO_ID_7_2\" }\n"
            "}\n");
    QVERIFY(root);
    const QUrl url = QUrl::fromLocalFile("/p/qml/pages/ListPage.qml");
    Match rootMatch(url, nullptr);
    Match childMatch(url, nullptr);
    childMatch.setSuperMatch(&rootMatch);

    // The order counts: element id, component id, then the file's base name, which a match without
    // a parent adds.
    QCOMPARE(rootMatch.ids(root.data()),
             QStringList({"ZENTO_ID_7_1", "ZENTO_COMPONENT_ID_7_1", "ListPage"}));
    QCOMPARE(childMatch.ids(root->children().first().data()), QStringList({"ZENTO_ID_7_2"}));
    // The same node asked through a match with a parent gives the same ids without "ListPage", so
    // the file name depends on the match and not on the node.
    QCOMPARE(childMatch.ids(root.data()), QStringList({"ZENTO_ID_7_1", "ZENTO_COMPONENT_ID_7_1"}));
    QVERIFY(rootMatch.ids(nullptr).isEmpty());
}

// The ids of a match's own nodes are read once in a reload; a node that changed since is
// read again in the next one.
void tst_Match::idsReadAgainInTheNextReload_data()
{
    QTest::addColumn<NextReload>("nextReload");

    QTest::newRow("the reload ends")
            << NextReload([](ComparisonModel *model) { model->deleteAll(false); });
    // Other.qml is not the file of the matches under test: matching one file again makes the ids
    // of the others be read anew too.
    QTest::newRow("a file is matched again") << NextReload([](ComparisonModel *model) {
        model->deleteAllMatchesFor(QUrl::fromLocalFile("/p/qml/Other.qml"));
    });
    QTest::newRow("the diff of a reload starts") << NextReload([](ComparisonModel *model) {
        MatchEngine engine(model);
        engine.computeDiff();
    });
}

void tst_Match::idsReadAgainInTheNextReload()
{
    QFETCH(NextReload, nextReload);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(
            "import QtQuick 2.15\n"
            "Item {\n"
            "    property string __zento_live_id_element: \"ZENTO_ID_3_1\"\n"
            "    Item { property string __zento_live_id_element: \"ZENTO_ID_3_2\" }\n"
            "}\n");
    QVERIFY(root);
    const SimpleReaderNode::Ptr child = root->children().first();
    ComparisonModel model;
    const QUrl url = QUrl::fromLocalFile("/p/qml/Main.qml");
    Match rootMatch(url, &model);
    // One match holds its node on the left and the other on the right, so both sides are covered.
    rootMatch.leftNode = root;
    Match childMatch(url, &model);
    childMatch.setSuperMatch(&rootMatch);
    childMatch.rightNode = child;
    QCOMPARE(rootMatch.ids(root.data()), QStringList({"ZENTO_ID_3_1", "Main"}));
    QCOMPARE(childMatch.ids(child.data()), QStringList({"ZENTO_ID_3_2"}));

    // A copy of the definition is edited and written back with setProperty. The child then gets
    // the same copy with another value; its position is still that of the root's property, which
    // does not matter to ids.
    QQmlJS::PropertyDefinition renamed = root->property(AutoIds::ELEMENT);
    renamed.value = QStringLiteral("ZENTO_ID_3_5");
    root->setProperty(AutoIds::ELEMENT, renamed);
    renamed.value = QStringLiteral("ZENTO_ID_3_6");
    child->setProperty(AutoIds::ELEMENT, renamed);
    // A node that is none of the match's own is read every time.
    QCOMPARE(childMatch.ids(root.data()), QStringList({"ZENTO_ID_3_5"}));

    nextReload(&model);
    // The ids read before the change were "ZENTO_ID_3_1" and "ZENTO_ID_3_2"; getting those here
    // would mean that they outlived the reload.
    QCOMPARE(rootMatch.ids(root.data()), QStringList({"ZENTO_ID_3_5", "Main"}));
    QCOMPARE(childMatch.ids(child.data()), QStringList({"ZENTO_ID_3_6"}));
}

void tst_Match::fileReference_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("reference");

    QTest::newRow("page") << QUrl::fromLocalFile("/p/qml/pages/ListPage.qml") << "ListPage";
    // The name is cut at the first full stop: "Form.ui.qml" gives "Form", not "Form.ui".
    QTest::newRow("first full stop") << QUrl::fromLocalFile("/p/Form.ui.qml") << "Form";
    QTest::newRow("encoded") << QUrl::fromLocalFile("/p/My Page.qml") << "My Page";
}

void tst_Match::fileReference()
{
    QFETCH(QUrl, url);
    QFETCH(QString, reference);

    Match root(url, nullptr);
    Match child(url, nullptr);
    child.setSuperMatch(&root);
    QCOMPARE(root.fileReference(), reference);
    // A match with a parent has no file reference, which is why ids leaves the file name out for
    // it.
    QVERIFY(child.fileReference().isNull());
}

void tst_Match::keys_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("key");

    QTest::newRow("root") << QList<int>() << "ROOT";
    // A key is the parent's key, a colon, the type and its number among the siblings of that type.
    // The Item at index 0 does not count, so the Rectangle at index 1 is number 1.
    QTest::newRow("first of type after other type") << QList<int>({1}) << "ROOT:Rectangle1";
    QTest::newRow("second of type") << QList<int>({2}) << "ROOT:Rectangle2";
    // For an object on a property, the property name stands between the parent's key and the
    // colon: "ROOT:Rectangle2", "x", ":Behavior1".
    QTest::newRow("on a property") << QList<int>({2, 0}) << "ROOT:Rectangle2x:Behavior1";
    QTest::newRow("default child after bound one") << QList<int>({2, 1}) << "ROOT:Rectangle2:Text1";
    // List elements are children of the node too: the two states take the indexes 3 and 4, and the
    // Rectangle written after them has index 5.
    QTest::newRow("list element") << QList<int>({3}) << "ROOTstates:State1";
    QTest::newRow("second list element") << QList<int>({4}) << "ROOTstates:State2";
    QTest::newRow("third of type") << QList<int>({5}) << "ROOT:Rectangle3";
}

void tst_Match::keys()
{
    QFETCH(QList<int>, path);
    QFETCH(QString, key);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root
            = reader.readFromSource("import QtQuick 2.15\n"
                                    "Item {\n"
                                    "    Item { }\n"
                                    "    Rectangle { }\n"
                                    "    Rectangle { Behavior on x { } Text { } }\n"
                                    "    states: [ State { }, State { } ]\n"
                                    "    Rectangle { }\n"
                                    "}\n");
    QVERIFY(root);
    const SimpleReaderNode::Ptr node = nodeAt(root, path);
    QVERIFY(node);
    QCOMPARE(HeuristicMatcher::idForNode(node), key);
    // A null node gives an empty key instead of a crash.
    QVERIFY(HeuristicMatcher::idForNode(SimpleReaderNode::Ptr()).isEmpty());
}

QTEST_MAIN(tst_Match)

#include "tst_match.moc"
