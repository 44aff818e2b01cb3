/*
 * Feeds short QML texts to a SimpleReader and checks the tree of nodes it hands back: properties,
 * child objects, signals, functions, imports and source positions. Tests with many cases are split
 * in two, a table of rows and a function that fetches one row, reads its text and compares the
 * result. Most texts pass through document(), which fixes the line the members start on, so
 * expected positions depend on that helper. The tree is held by shared pointers and its parent
 * links are weak, so a test keeps the root for as long as it asks nodes for their parents. Errors
 * are kept in the reader and replaced by its next read, so they are checked before the reader is
 * used again.
 */
#include "model/match.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"

#include <QtTest/QtTest>

using QQmlJS::PropertyDefinition;
using QQmlJS::SimpleReader;
using QQmlJS::SimpleReaderNode;

namespace {

// Wraps members into a document whose members start on line 3.
QString document(const QString &members)
{
    // Two line breaks come before the members, so their first character is at 3:1 and an expected
    // column on that line is the 1-based offset in the members text. One more line in this prefix
    // would shift the expected lines throughout the tests.
    return QStringLiteral("import QtQuick 2.15\nItem {\n") + members + QStringLiteral("\n}\n");
}

// An index past the end gives a null pointer instead of tripping the range check of at(). Callers
// that dereference the result at once check the number of children first. The index must not be
// negative.
SimpleReaderNode::Ptr childAt(const SimpleReaderNode::Ptr &node, int index)
{
    const SimpleReaderNode::List children = node->children();
    return index < children.size() ? children.at(index) : SimpleReaderNode::Ptr();
}

} // namespace

// Qt Test runs the private slots in the order they are declared and takes a slot named like a test
// plus "_data" as the table of that test. A new table must therefore be a private slot with
// exactly that name. The class has no fields, so no state passes from one test to the next through
// it.
class tst_QmlJSSimpleReader : public QObject
{
    Q_OBJECT

private slots:
    void bindings_data();
    void bindings();
    void declarations_data();
    void declarations();
    void unknownPropertyIsEmptyRecord();
    void autoIdsFollowTheProperties_data();
    void autoIdsFollowTheProperties();
    void objectMembers_data();
    void objectMembers();
    void sourceTexts();
    void typeNames_data();
    void typeNames();
    void lowerCaseQualifierIsGroupedProperty();
    void reverseSiblingIndex();
    void inlineComponent();
    void signalsFunctionsAndEnums();
    void header();
    void syntaxErrors_data();
    void syntaxErrors();
    void duplicateProperty();
    void nonExpressionBinding();
    void lowerCaseRoot();
    void readerReuse();
    void treeOwnership();
    void debugText();
};

// The expected value is a literal turned into a QVariant, or else the source text of the
// expression with isBinding set. Line and column are those of the value, not of the property name.
// Column names must equal the variable names that bindings() fetches.
void tst_QmlJSSimpleReader::bindings_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isBinding");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // Numbers are expected as doubles, so 10.0 and not 10: the type is compared too. Four blanks
    // and "width: " take 11 characters, which puts the value at column 12.
    QTest::newRow("number") << "    width: 10"
                            << "width" << QVariant(10.0) << false << 3 << 12;
    QTest::newRow("string") << "color: \"red\""
                            << "color" << QVariant(QStringLiteral("red")) << false << 3 << 8;
    QTest::newRow("true") << "visible: true"
                          << "visible" << QVariant(true) << false << 3 << 10;
    QTest::newRow("false") << "clip: false"
                           << "clip" << QVariant(false) << false << 3 << 7;
    QTest::newRow("expression") << "x: parent.width / 2"
                                << "x" << QVariant(QStringLiteral("parent.width / 2")) << true << 3
                                << 4;
    // An id is a bare name like the target in the next row, yet it counts as a plain value and not
    // as a binding.
    QTest::newRow("id") << "id: root"
                        << "id" << QVariant(QStringLiteral("root")) << false << 3 << 5;
    QTest::newRow("identifier") << "target: root"
                                << "target" << QVariant(QStringLiteral("root")) << true << 3 << 9;
    // In JavaScript -1 is a minus applied to the literal 1, not a literal, so it stays text and
    // counts as a binding.
    QTest::newRow("unary minus") << "y: -1"
                                 << "y" << QVariant(QStringLiteral("-1")) << true << 3 << 4;
    QTest::newRow("call") << "z: Math.max(1,\n  2)"
                          << "z" << QVariant(QStringLiteral("Math.max(1,\n  2)")) << true << 3 << 4;
    QTest::newRow("template") << "text: `a${b}`"
                              << "text" << QVariant(QStringLiteral("`a${b}`")) << true << 3 << 7;
    // An array made of literals becomes a list of converted values, with the number again as a
    // double.
    QTest::newRow("literal array")
            << "model: [1, \"a\", true]"
            << "model" << QVariant(QVariantList {1.0, QStringLiteral("a"), true}) << false << 3
            << 8;
    // The hole leaves no entry: three places give a list of two, so 2 is found at index 1 and not
    // at index 2.
    QTest::newRow("array with elision")
            << "model: [1, , 2]"
            << "model" << QVariant(QVariantList {1.0, 2.0}) << false << 3 << 8;
    // A single reference among the elements makes the whole array a binding kept as text. No list
    // with the literal part is built.
    QTest::newRow("array with reference")
            << "model: [1, a]"
            << "model" << QVariant(QStringLiteral("[1, a]")) << true << 3 << 8;
    // The inner lists are wrapped in QVariant so that each stays one element of the outer list. An
    // empty inner array is kept as an empty list, unlike a hole.
    QTest::newRow("nested literal array")
            << "model: [[1], []]"
            << "model"
            << QVariant(QVariantList {QVariant(QVariantList {1.0}), QVariant(QVariantList {})})
            << false << 3 << 8;
    // A block is accepted as a value too, and its text includes the braces.
    QTest::newRow("block handler")
            << "onClicked: { doIt() }"
            << "onClicked" << QVariant(QStringLiteral("{ doIt() }")) << true << 3 << 12;
    QTest::newRow("dotted group") << "font.pixelSize: 12"
                                  << "font.pixelSize" << QVariant(12.0) << false << 3 << 17;
    // A group block gives the same dotted name and value as the row above. Just the column
    // differs, 19 instead of 17, because it follows the place where the value is written.
    QTest::newRow("group block") << "font { pixelSize: 12 }"
                                 << "font.pixelSize" << QVariant(12.0) << false << 3 << 19;
    // Names of nested groups are joined from the outside in, and the groups themselves do not
    // become child nodes.
    QTest::newRow("nested group") << "a { b { c: d } }"
                                  << "a.b.c" << QVariant(QStringLiteral("d")) << true << 3 << 12;
    // The text is the whole assignment, its own equals sign included, and the attached name is
    // stored like a grouped one.
    QTest::newRow("attached") << "Keys.onPressed: event.accepted = true"
                              << "Keys.onPressed"
                              << QVariant(QStringLiteral("event.accepted = true")) << true << 3
                              << 17;
}

void tst_QmlJSSimpleReader::bindings()
{
    QFETCH(QString, members);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(bool, isBinding);
    QFETCH(int, line);
    QFETCH(int, column);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(document(members));
    // Checked before the root, so that a failing row prints the reader's messages and not just a
    // null pointer.
    QVERIFY2(reader.errors().isEmpty(), qPrintable(reader.errors().join(QString())));
    QVERIFY(root);
    // property() answers for unknown names as well, with an empty record, so presence is tested on
    // its own. The names that were read are printed on failure.
    QVERIFY2(root->properties().contains(name), qPrintable(root->propertyNames().join(',')));

    const PropertyDefinition property = root->property(name);
    QCOMPARE(property.value, value);
    // Comparing two QVariants may convert between number types, so an int 10 could pass for 10.0
    // above. Comparing the type ids rules that out.
    QCOMPARE(property.value.userType(), value.userType());
    QCOMPARE(property.isBinding, isBinding);
    QCOMPARE(int(property.line), line);
    QCOMPARE(int(property.column), column);
    // A binding declares nothing: the flags of a declaration and the type stay unset, whatever the
    // value is.
    QVERIFY(!property.isMember);
    QVERIFY(!property.isReadonly);
    QVERIFY(!property.isDefault);
    QVERIFY(!property.isRequired);
    QVERIFY(property.type.isEmpty());
}

// The four flags at the end of a row are binding, readonly, default and required, in that order.
// An invalid QVariant means that the property has no value of its own, and declarations() then
// expects position 0:0.
void tst_QmlJSSimpleReader::declarations_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isBinding");
    QTest::addColumn<bool>("isReadonly");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("isRequired");

    QTest::newRow("no value") << "property int count"
                              << "count"
                              << "int" << QVariant() << false << false << false << false;
    QTest::newRow("literal") << "property real ratio: 1.5"
                             << "ratio"
                             << "real" << QVariant(1.5) << false << false << false << false;
    QTest::newRow("expression") << "property int twice: count * 2"
                                << "twice"
                                << "int" << QVariant(QStringLiteral("count * 2")) << true << false
                                << false << false;
    QTest::newRow("readonly") << "readonly property string label: \"x\""
                              << "label"
                              << "string" << QVariant(QStringLiteral("x")) << false << true << false
                              << false;
    // The type is the full text with its element type, "list<Item>", not "list" alone.
    QTest::newRow("default list") << "default property list<Item> kids"
                                  << "kids"
                                  << "list<Item>" << QVariant() << false << false << true << false;
    QTest::newRow("required") << "required property int index"
                              << "index"
                              << "int" << QVariant() << false << false << false << true;
    // An alias has "alias" in place of a type, and what it points to is kept as the text of a
    // binding.
    QTest::newRow("alias") << "property alias text: inner.text"
                           << "text"
                           << "alias" << QVariant(QStringLiteral("inner.text")) << true << false
                           << false << false;
    QTest::newRow("var list") << "property var list: [1, \"a\", true]"
                              << "list"
                              << "var" << QVariant(QVariantList {1.0, QStringLiteral("a"), true})
                              << false << false << false << false;
    QTest::newRow("var list binding")
            << "property var l: [1, a]"
            << "l"
            << "var" << QVariant(QStringLiteral("[1, a]")) << true << false << false << false;
    // An object literal is expected as a QVariantMap with converted values, here a: 2 and b: a
    // list of one string. The map type matters, since type ids are compared.
    QVariantMap map;
    map.insert(QStringLiteral("a"), 2.0); // the later duplicate wins
    map.insert(QStringLiteral("b"), QVariantList {QStringLiteral("c")});
    QTest::newRow("var object") << "property var o: {\"a\": 1, \"b\": [\"c\"], \"a\": 2}"
                                << "o"
                                << "var" << QVariant(map) << false << false << false << false;
    // As with arrays, one reference inside turns the whole object literal into text.
    QTest::newRow("var object binding")
            << "property var o: {\"a\": b}"
            << "o"
            << "var" << QVariant(QStringLiteral("{\"a\": b}")) << true << false << false << false;
    // null is a value: the variant is valid and holds a null QObject pointer. This sets it apart
    // from "no value", so the test expects a line number for it.
    QTest::newRow("null object") << "property QtObject target: null"
                                 << "target"
                                 << "QtObject" << QVariant::fromValue<QObject *>(nullptr) << false
                                 << false << false << false;
    // The object is not stored as the property's value. It becomes a child node bound to the
    // property, as the "declared object" row of objectMembers_data() shows, so value and position
    // stay empty here.
    QTest::newRow("object value") << "property Item holder: Item { }"
                                  << "holder"
                                  << "Item" << QVariant() << false << false << false << false;
}

void tst_QmlJSSimpleReader::declarations()
{
    QFETCH(QString, members);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(bool, isBinding);
    QFETCH(bool, isReadonly);
    QFETCH(bool, isDefault);
    QFETCH(bool, isRequired);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(document(members));
    QVERIFY2(reader.errors().isEmpty(), qPrintable(reader.errors().join(QString())));
    QVERIFY(root);
    QVERIFY(root->properties().contains(name));

    const PropertyDefinition property = root->property(name);
    QVERIFY(property.isMember);
    QCOMPARE(property.type, type);
    // Validity is compared by itself because it tells a property without a value from one that
    // holds null.
    QCOMPARE(property.value.isValid(), value.isValid());
    QCOMPARE(property.value, value);
    QCOMPARE(property.value.userType(), value.userType());
    QCOMPARE(property.isBinding, isBinding);
    QCOMPARE(property.isReadonly, isReadonly);
    QCOMPARE(property.isDefault, isDefault);
    QCOMPARE(property.isRequired, isRequired);
    if (!value.isValid()) {
        QCOMPARE(property.line, 0u);
        QCOMPARE(property.column, 0u);
    } else {
        QCOMPARE(property.line, 3u);
    }
}

// A lookup of an unknown name gives an invalid value, no type, no flags and position 0:0. A
// declaration without a value has the same value and position, so isMember is what tells the two
// apart.
void tst_QmlJSSimpleReader::unknownPropertyIsEmptyRecord()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(document("width: 1"));
    QVERIFY(root);
    const PropertyDefinition &missing = root->property(QStringLiteral("height"));
    QVERIFY(!missing.value.isValid());
    QVERIFY(!missing.isMember && !missing.isBinding && !missing.isReadonly && !missing.isDefault
            && !missing.isRequired);
    QVERIFY(missing.type.isEmpty());
    QCOMPARE(missing.line, 0u);
    QCOMPARE(missing.column, 0u);
}

// The auto ids a node keeps aside are the values of its two hidden properties, as read and
// after each replacement of a property record.
void tst_QmlJSSimpleReader::autoIdsFollowTheProperties_data()
{
    // An invalid QVariant in the last two columns stands for an id the node does not have.
    QTest::addColumn<QString>("members");
    QTest::addColumn<QVariant>("element");
    QTest::addColumn<QVariant>("component");

    // The two string pieces join into one text with a line break between the declarations. The ids
    // are told apart by property name, not by the order they come in.
    QTest::newRow("declared") << "property string __zento_live_id_element: \"ZENTO_ID_1_1\"\n"
                                 "property string __zento_live_id_component: \"ZENTO_ID_1_0\""
                              << QVariant("ZENTO_ID_1_1") << QVariant("ZENTO_ID_1_0");
    QTest::newRow("element only") << "property string __zento_live_id_element: \"ZENTO_ID_2_7\""
                                  << QVariant("ZENTO_ID_2_7") << QVariant();
    // The reader takes plain bindings before declarations: the declaration's record stays.
    QTest::newRow("bound and declared")
            << "property string __zento_live_id_element: \"a\"\n__zento_live_id_element: \"b\""
            << QVariant("a") << QVariant();
    // A property whose name is just the common beginning of the two hidden names must not be taken
    // for either of them.
    QTest::newRow("none") << "width: 1\nproperty string __zento_live_id: \"x\"" << QVariant()
                          << QVariant();
}

void tst_QmlJSSimpleReader::autoIdsFollowTheProperties()
{
    QFETCH(QString, members);
    QFETCH(QVariant, element);
    QFETCH(QVariant, component);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(document(members));
    QVERIFY(root);
    // Each id is compared with the expected value and with the property table, so the copy kept
    // aside cannot drift from the record it came from. A failing QCOMPARE returns from the lambda
    // alone: the failure is recorded and the test function goes on.
    const auto verifyAsTable = [&](const QVariant &element, const QVariant &component) {
        QCOMPARE(root->elementAutoId(), element);
        QCOMPARE(root->componentAutoId(), component);
        QCOMPARE(root->elementAutoId(), root->property(AutoIds::ELEMENT).value);
        QCOMPARE(root->componentAutoId(), root->property(AutoIds::COMPONENT).value);
    };
    verifyAsTable(element, component);

    // A copy of the table keeps the records the node had: the node's own table is copied when
    // it sets one.
    const SimpleReaderNode::PropertyHash before = root->properties();
    // This is a copy of the record, so changing its value has no effect on the node until
    // setProperty() is called.
    PropertyDefinition replaced = root->property(AutoIds::ELEMENT);
    replaced.value = QStringLiteral("ZENTO_ID_9_1");
    root->setProperty(AutoIds::ELEMENT, replaced);
    verifyAsTable(QVariant("ZENTO_ID_9_1"), component);
    // The same record is used again with another value, this time for the component. The element
    // must keep ZENTO_ID_9_1, which shows that each name updates its own id.
    replaced.value = QStringLiteral("ZENTO_ID_9_0");
    root->setProperty(AutoIds::COMPONENT, replaced);
    verifyAsTable(QVariant("ZENTO_ID_9_1"), QVariant("ZENTO_ID_9_0"));
    // Other properties leave them alone.
    root->setProperty(QStringLiteral("__zento_live_id_elemenT"), PropertyDefinition());
    // The name just set has the same length as the element's and differs in the case of its last
    // letter. A match by length, by prefix or without regard to case would have cleared the id.
    verifyAsTable(QVariant("ZENTO_ID_9_1"), QVariant("ZENTO_ID_9_0"));
    // The table taken earlier still has the value first read, ZENTO_ID_2_7 in the "element only"
    // row. Where there was no such property, value() gives an empty record and so an invalid
    // value.
    QCOMPARE(before.value(AutoIds::ELEMENT).value, element);
}

// Each kind of object member, read as the single child of the root.
void tst_QmlJSSimpleReader::objectMembers_data()
{
    // The column is where the type name starts, also when a property name stands before it:
    // "contentItem: " takes 13 characters, so its Item is at 14.
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("boundProperty");
    QTest::addColumn<bool>("isOnBinding");
    QTest::addColumn<QString>("definitionText");
    QTest::addColumn<QString>("firstTypeSegment");
    QTest::addColumn<int>("column");

    QTest::newRow("default child") << "Rectangle { }"
                                   << "Rectangle"
                                   << "" << false << "Rectangle { }"
                                   << "Rectangle" << 1;
    QTest::newRow("object binding") << "contentItem: Item { x: 1 }"
                                    << "Item"
                                    << "contentItem" << false << "Item { x: 1 }"
                                    << "Item" << 14;
    // The property after "on" is the bound one, and the flag tells this form from "x: Behavior {
    // }". The inner NumberAnimation belongs to the Behavior, so the root still has one child.
    QTest::newRow("on binding") << "Behavior on x { NumberAnimation {} }"
                                << "Behavior"
                                << "x" << true << "Behavior on x { NumberAnimation {} }"
                                << "Behavior" << 1;
    // The full name keeps its qualifier, while firstTypeSegment is the part before the first dot.
    QTest::newRow("qualified type") << "QQC.Button { }"
                                    << "QQC.Button"
                                    << "" << false << "QQC.Button { }"
                                    << "QQC" << 1;
    // A group has no node of its own: the object inside it is a child of the root, bound to the
    // group's name.
    QTest::newRow("inside group") << "anchors { Item { } }"
                                  << "Item"
                                  << "anchors" << false << "Item { }"
                                  << "Item" << 11;
    // Objects in an array are children bound to the array's property, and their text leaves out
    // the brackets.
    QTest::newRow("array element") << "states: [ State { name: \"a\" } ]"
                                   << "State"
                                   << "states" << false << "State { name: \"a\" }"
                                   << "State" << 11;
    QTest::newRow("declared object") << "property Item holder: Item { }"
                                     << "Item"
                                     << "holder" << false << "Item { }"
                                     << "Item" << 23;
}

void tst_QmlJSSimpleReader::objectMembers()
{
    QFETCH(QString, members);
    QFETCH(QString, name);
    QFETCH(QString, boundProperty);
    QFETCH(bool, isOnBinding);
    QFETCH(QString, definitionText);
    QFETCH(QString, firstTypeSegment);
    QFETCH(int, column);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(document(members));
    QVERIFY2(reader.errors().isEmpty(), qPrintable(reader.errors().join(QString())));
    QVERIFY(root);
    // The count comes first because childAt() may return null and the child is dereferenced right
    // after.
    QCOMPARE(root->children().size(), 1);

    const SimpleReaderNode::Ptr child = childAt(root, 0);
    QCOMPARE(child->name(), name);
    QCOMPARE(child->boundProperty, boundProperty);
    QCOMPARE(child->isOnBinding, isOnBinding);
    QCOMPARE(child->definitionText.toString(), definitionText);
    QCOMPARE(child->firstTypeSegment, firstTypeSegment);
    QVERIFY(child->inlineComponentName.isEmpty());
    QCOMPARE(int(child->line), 3);
    QCOMPARE(int(child->column), column);
    QVERIFY(!child->isRoot());
    // The weak pointer and the raw one must lead to the same node, which works while this test
    // holds the root.
    QCOMPARE(child->parent().toStrongRef(), root);
    QCOMPARE(child->parentNode(), root.data());
    // Only children that are not bound to a property are numbered. A lone one is also the last and
    // gets 0, while a bound one gets -1, "Behavior on x" included.
    QCOMPARE(child->reverseSiblingIndex(), boundProperty.isEmpty() ? 0 : -1);
}

void tst_QmlJSSimpleReader::sourceTexts()
{
    const QString source = QStringLiteral("import QtQuick 2.15\n"
                                          "Rectangle {\n"
                                          "    width: 10; color: \"red\"; x: parent.width / 2\n"
                                          "    Text { text: \"a\" }\n"
                                          "}\n");
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(source);
    QVERIFY(root);
    QVERIFY(root->isRoot());
    QVERIFY(root->parent().isNull());
    QCOMPARE(root->name(), QStringLiteral("Rectangle"));
    QVERIFY(root->boundProperty.isEmpty());
    QCOMPARE(root->line, 2u);
    QCOMPARE(root->column, 1u);
    // The import line has 19 characters and a line break, so the object starts at index 20. Taking
    // 21 off the size also leaves out the final line break, so the text ends at the closing brace.
    QCOMPARE(root->definitionText.toString(), source.mid(20, source.size() - 21));
    // The initializer is the definition without the type name: it starts at the opening brace and
    // ends at the closing one.
    QVERIFY(root->initializerText.view().startsWith(QLatin1String("{\n    width")));
    QVERIFY(root->initializerText.view().endsWith(QLatin1String("\"a\" }\n}")));
    // A root has no siblings to be counted among and gives -1, as bound children do.
    QCOMPARE(root->reverseSiblingIndex(), -1);
    QCOMPARE(root->propertyNames().size(), 3);

    const SimpleReaderNode::Ptr text = childAt(root, 0);
    QCOMPARE(text->definitionText.toString(), QStringLiteral("Text { text: \"a\" }"));
    QCOMPARE(text->initializerText.toString(), QStringLiteral("{ text: \"a\" }"));
    QCOMPARE(text->property(QStringLiteral("text")).value, QVariant(QStringLiteral("a")));
    QVERIFY(!root->properties().contains(QStringLiteral("text")));
}

// The case of the first letter decides: "QQC.Button { }" is an object, but a name starting in
// lower case is read as a group. It yields no child, just a property with the whole dotted path in
// its name.
void tst_QmlJSSimpleReader::lowerCaseQualifierIsGroupedProperty()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root
            = reader.readFromSource(document("controls.Button { text: \"x\" }"));
    QVERIFY(root);
    QVERIFY(root->children().isEmpty());
    QCOMPARE(root->property(QStringLiteral("controls.Button.text")).value,
             QVariant(QStringLiteral("x")));
}

void tst_QmlJSSimpleReader::reverseSiblingIndex()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(
            document("Item { }\n"
                     "states: [ State { name: \"a\" }, State { name: \"b\" } ]\n"
                     "Rectangle { }\n"
                     "contentItem: Item { }\n"
                     "Text { }"));
    QVERIFY(root);
    const SimpleReaderNode::List children = root->children();
    QCOMPARE(children.size(), 6);

    QStringList names;
    QList<int> indexes;
    for (const SimpleReaderNode::Ptr &child : children) {
        names << child->name();
        indexes << child->reverseSiblingIndex();
    }
    // Children come in document order, with the objects of an array at the place where the array
    // stands.
    QCOMPARE(names, QStringList({"Item", "State", "State", "Rectangle", "Item", "Text"}));
    // Counted from the end among the unbound children, Text is 0, Rectangle 1 and the first Item
    // 2. The two states and the contentItem give -1 and are skipped in the count, so adding a
    // bound object does not renumber the others.
    QCOMPARE(indexes, QList<int>({2, -1, -1, 1, -1, 0}));
    QCOMPARE(children.at(1)->property(QStringLiteral("name")).value, QVariant(QStringLiteral("a")));
    QCOMPARE(children.at(2)->property(QStringLiteral("name")).value, QVariant(QStringLiteral("b")));
}

void tst_QmlJSSimpleReader::inlineComponent()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(
            document("component Badge: Rectangle { property int count: 2; Text { } }"));
    QVERIFY2(reader.errors().isEmpty(), qPrintable(reader.errors().join(QString())));
    QVERIFY(root);
    QCOMPARE(root->children().size(), 1);

    const SimpleReaderNode::Ptr badge = childAt(root, 0);
    // The node is named after the type the component is based on. The name the component gets is
    // kept in a field of its own, which is empty for ordinary children.
    QCOMPARE(badge->name(), QStringLiteral("Rectangle"));
    QCOMPARE(badge->inlineComponentName, QStringLiteral("Badge"));
    QVERIFY(badge->boundProperty.isEmpty());
    QVERIFY(!badge->isOnBinding);
    // The text starts at the base type, after "component Badge: ", whose 17 characters put the
    // object at column 18.
    QCOMPARE(badge->definitionText.toString(),
             QStringLiteral("Rectangle { property int count: 2; Text { } }"));
    QCOMPARE(badge->column, 18u);
    QVERIFY(badge->property(QStringLiteral("count")).isMember);
    // What stands between the component's braces belongs to its node and does not reach the
    // enclosing object.
    QVERIFY(!root->properties().contains(QStringLiteral("count")));
    QCOMPARE(badge->children().size(), 1);
    QCOMPARE(childAt(badge, 0)->name(), QStringLiteral("Text"));
}

void tst_QmlJSSimpleReader::signalsFunctionsAndEnums()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root
            = reader.readFromSource(document("signal clicked(int x, QtQuick.Item target)\n"
                                             "signal done\n"
                                             "enum Mode { Fast, Slow }\n"
                                             "function twice(v) {\n    return v * 2\n}\n"
                                             "Item { function inner() { } }"));
    QVERIFY2(reader.errors().isEmpty(), qPrintable(reader.errors().join(QString())));
    QVERIFY(root);

    QCOMPARE(root->signalDefinitions().size(), 2);
    const QQmlJS::SignalDefinition clicked
            = root->signalDefinitions().value(QStringLiteral("clicked"));
    QCOMPARE(clicked.name, QStringLiteral("clicked"));
    QCOMPARE(clicked.parameters.size(), 2);
    QCOMPARE(clicked.parameters.at(0).name, QStringLiteral("x"));
    QCOMPARE(clicked.parameters.at(0).type, QStringLiteral("int"));
    QCOMPARE(clicked.parameters.at(1).name, QStringLiteral("target"));
    // Of the dotted type QtQuick.Item, the first segment is what the parameter record holds.
    QCOMPARE(clicked.parameters.at(1).type, QStringLiteral("QtQuick"));
    // A signal may be written without parentheses. value() would give an empty parameter list for
    // a missing name as well, so the count of two above is what proves that "done" was recorded.
    QVERIFY(root->signalDefinitions().value(QStringLiteral("done")).parameters.isEmpty());

    // Enums are not recorded.
    QVERIFY(root->properties().isEmpty());

    // The function inside the nested Item is not counted here: functions are kept by the object
    // they are written in.
    QCOMPARE(root->functions.size(), 1);
    const QQmlJS::FunctionDefinition twice = root->functions.value(QStringLiteral("twice"));
    QCOMPARE(twice.name, QStringLiteral("twice"));
    // The body is the full source text, with the keyword, name and parameters, not just the part
    // in braces.
    QCOMPARE(twice.body, QStringLiteral("function twice(v) {\n    return v * 2\n}"));
    QCOMPARE(twice.line, 6u);
    QCOMPARE(twice.column, 1u);

    const SimpleReaderNode::Ptr item = childAt(root, 0);
    QVERIFY(item);
    QCOMPARE(item->functions.keys(), QStringList {QStringLiteral("inner")});
}

void tst_QmlJSSimpleReader::header()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root
            = reader.readFromSource(QStringLiteral("pragma Singleton\n"
                                                   "import QtQuick 2.15\n"
                                                   "import QtQuick.Controls 2 as QQC;\n"
                                                   "import \"components\" as Parts\n"
                                                   "import \"../shared\"\n"
                                                   "QtObject { }\n"));
    QVERIFY(root);
    QVERIFY(root->isSingleton());
    QCOMPARE(root->importCount(), 4);

    struct Expected
    {
        // The rows below fill these by position. All five are strings, so the compiler would not
        // notice two that are swapped.
        QString fileName, uri, version, importId, text;
    };
    // A module import fills uri and version, a directory import fills fileName, and the other
    // fields stay empty. The version is kept as written, "2" and not "2.0", and the text includes
    // a closing semicolon if there is one.
    const QList<Expected> expected = {
            {"", "QtQuick", "2.15", "", "import QtQuick 2.15"},
            {"", "QtQuick.Controls", "2", "QQC", "import QtQuick.Controls 2 as QQC;"},
            {"components", "", "", "Parts", "import \"components\" as Parts"},
            {"../shared", "", "", "", "import \"../shared\""},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const QQmlJS::QmlImport &import = root->import(i);
        QCOMPARE(import.fileName, expected.at(i).fileName);
        QCOMPARE(import.uri, expected.at(i).uri);
        QCOMPARE(import.version, expected.at(i).version);
        QCOMPARE(import.importId, expected.at(i).importId);
        QCOMPARE(import.text, expected.at(i).text);
    }

    // Children never carry the header.
    const SimpleReaderNode::Ptr plain = reader.readFromSource(document("Item { }"));
    QVERIFY(!plain->isSingleton());
    QCOMPARE(plain->importCount(), 1);
    QCOMPARE(childAt(plain, 0)->importCount(), 0);
}

// The position column is the beginning of the expected message: "0:0: " from the reader, then the
// place the parser reports, where the row names one.
void tst_QmlJSSimpleReader::syntaxErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("position");

    // The text ends with a line break after its third line, so the missing brace is noticed at the
    // end of the text, 4:1.
    QTest::newRow("missing brace") << "import QtQuick 2.15\nItem {\n    width: 10\n"
                                   << "0:0: 4:1: ";
    QTest::newRow("bad expression") << "Item {\n  x: 1 +\n}\n"
                                    << "0:0: 3:1: ";
    QTest::newRow("stray token") << "Item {\n    width: 10\n    )\n}\n"
                                 << "0:0: 3:5: ";
    QTest::newRow("empty text") << ""
                                << "0:0: ";
    // Imports parse well by themselves, but a document without a root object is an error too.
    QTest::newRow("imports only") << "import QtQuick 2.15\n"
                                  << "0:0: ";
}

void tst_QmlJSSimpleReader::syntaxErrors()
{
    QFETCH(QString, source);
    QFETCH(QString, position);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(source);
    // A syntax error gives no tree at all, not even the part before the error.
    QVERIFY(!root);
    QCOMPARE(reader.errors().size(), 1);
    const QString error = reader.errors().constFirst();
    QVERIFY2(error.startsWith(position), qPrintable(error));
    QVERIFY(error.endsWith(QLatin1Char('\n')));
    // The 1 stands for the closing line break. With "0:0: ", which has 5 characters, the error
    // needs at least 7, so a message of at least one character is present.
    QVERIFY(error.size() > position.size() + 1); // the parser's message follows
}

void tst_QmlJSSimpleReader::duplicateProperty()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(document("width: 1\n  width: 2"));
    QVERIFY(root);
    QCOMPARE(reader.errors(), QList<QString> {QStringLiteral("4:3: Property is defined twice.\n")});
    QCOMPARE(root->property(QStringLiteral("width")).value, QVariant(2.0));
}

// A statement that is no expression costs the document just that one property: an error is
// reported, and the members after it are still read. The map literals below stand in parentheses
// because the preprocessor would otherwise take their commas for those of QCOMPARE.
void tst_QmlJSSimpleReader::nonExpressionBinding()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(document("x: if (a) 1; else 2\ny: 3"));
    QVERIFY(root);
    // The position is that of the statement after the colon, not of the property name.
    QCOMPARE(reader.errors(),
             QList<QString> {QStringLiteral("3:4: Expected expression statement after colon.\n")});
    QVERIFY(!root->properties().contains(QStringLiteral("x")));
    QCOMPARE(root->property(QStringLiteral("y")).value, QVariant(3.0));
    // Kept aside with its text, so that an edit of it can be noticed.
    QCOMPARE(root->unreadStatements,
             (QMap<QString, QString> {{QStringLiteral("x"), QStringLiteral("if (a) 1; else 2")}}));
    // With the line it stands on, which a reason to reload in full names.
    QCOMPARE(root->unreadStatementLines, (QMap<QString, quint32> {{QStringLiteral("x"), 3}}));
}

void tst_QmlJSSimpleReader::lowerCaseRoot()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(
            QStringLiteral("pragma Singleton\nimport QtQuick 2.15\nfoo.Item { x: 1 }\n"));
    // A root starting in lower case is a group and not an object, so there is no node to return,
    // yet the syntax is valid and no error is reported. Callers must test the pointer: an empty
    // error list does not mean there is a tree.
    QVERIFY(!root);
    QVERIFY(reader.errors().isEmpty());

    // Not even the objects inside it.
    QVERIFY(!reader.readFromSource(QStringLiteral("foo { Item { } x: 1 }\n")));
    QVERIFY(reader.errors().isEmpty());
}

void tst_QmlJSSimpleReader::readerReuse()
{
    SimpleReader reader;
    // The tree is dropped at once. This read is here to leave an error and a width in the reader,
    // which the next read must not show.
    QVERIFY(reader.readFromSource(document("width: 1\nwidth: 2")));
    QCOMPARE(reader.errors().size(), 1);

    const SimpleReaderNode::Ptr second = reader.readFromSource(document("height: 1"));
    QVERIFY(second);
    QVERIFY(reader.errors().isEmpty());
    QVERIFY(!second->properties().contains(QStringLiteral("width")));

    // A failed read does not hand back the previous document.
    QVERIFY(!reader.readFromSource(QStringLiteral("Item {")));
    // One error and not two: the list holds those of the latest read, not a running total.
    QCOMPARE(reader.errors().size(), 1);
    // This read fails without an error, so the null result alone shows that no older tree was
    // returned.
    QVERIFY(!reader.readFromSource(QStringLiteral("foo { }")));
}

void tst_QmlJSSimpleReader::treeOwnership()
{
    // Weak pointers watch the nodes without keeping them alive, so they can show below that the
    // nodes were freed.
    SimpleReaderNode::WeakPtr weakRoot;
    SimpleReaderNode::WeakPtr weakChild;
    SimpleReaderNode::Ptr kept;
    {
        SimpleReader reader;
        const SimpleReaderNode::Ptr root
                = reader.readFromSource(document("Item { Rectangle { } }\nText { }"));
        QVERIFY(root);
        weakRoot = root;
        weakChild = childAt(root, 0);
        // A strong reference to the grandchild. It keeps that node alive but not its parent, since
        // the link upwards is weak.
        kept = childAt(childAt(root, 0), 0);
    }
    // The reader is gone and nobody holds the root: the tree is freed, except what is kept.
    QVERIFY(weakRoot.isNull());
    QVERIFY(weakChild.isNull());
    QVERIFY(kept);
    QCOMPARE(kept->name(), QStringLiteral("Rectangle"));
    // Once its parent is freed, a kept node counts as a root: its parent pointer is null and not
    // dangling, and it has no place among siblings any more.
    QVERIFY(kept->isRoot());
    QCOMPARE(kept->parentNode(), nullptr);
    QCOMPARE(kept->reverseSiblingIndex(), -1);

    // The empty braces pass a null parent, which makes a root.
    const SimpleReaderNode::Ptr parent = SimpleReaderNode::create(QStringLiteral("Item"), {});
    const SimpleReaderNode::Ptr child = SimpleReaderNode::create(QStringLiteral("Text"), parent);
    // Creating a node with a parent also enters it in the parent's children, so no separate call
    // is needed to link the two.
    QCOMPARE(parent->children(), SimpleReaderNode::List {child});
    QCOMPARE(child->parent().toStrongRef(), parent);
    QCOMPARE(child->parentNode(), parent.data());
    QCOMPARE(parent->parentNode(), nullptr);
    QCOMPARE(child->reverseSiblingIndex(), 0);
}

void tst_QmlJSSimpleReader::debugText()
{
    SimpleReader reader;
    const SimpleReaderNode::Ptr root
            = reader.readFromSource(document("default property list<Item> kids\n"
                                             "readonly property int n: 4\n"
                                             "x: 5"));
    QVERIFY(root);

    // The temporary QDebug ends with its statement, so the text is complete when it is returned.
    // QDebug adds spacing of its own, which is why the checks look for parts of the text and not
    // for an exact match.
    auto text = [](const PropertyDefinition &property) {
        QString out;
        QDebug(&out) << property;
        return out;
    };
    const QString kids = text(root->property(QStringLiteral("kids")));
    // The modifiers come before the type, in the order they are written in QML.
    QVERIFY2(kids.startsWith(QLatin1String("default property list<Item>")), qPrintable(kids));
    const QString n = text(root->property(QStringLiteral("n")));
    QVERIFY2(n.startsWith(QLatin1String("readonly property int")), qPrintable(n));
    QVERIFY2(n.contains(QLatin1String("4")), qPrintable(n));
    const QString x = text(root->property(QStringLiteral("x")));
    // A plain binding has neither modifiers nor a type, so its text starts directly with the
    // value, in the form Qt prints a QVariant holding a double.
    QVERIFY2(x.startsWith(QLatin1String("QVariant(double")), qPrintable(x));
}

// A type matches by its last dotted segment, compared as a whole. "QQ.State" is therefore a State,
// while "MyState", which merely ends alike, and "State.Group", which has the name in front, are
// not.
void tst_QmlJSSimpleReader::typeNames_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("isState");

    QTest::newRow("plain") << "State" << true;
    QTest::newRow("after a namespace") << "QQ.State" << true;
    QTest::newRow("longer name ending alike") << "MyState" << false;
    QTest::newRow("namespace named alike") << "State.Group" << false;
    QTest::newRow("longer name") << "States" << false;
}

void tst_QmlJSSimpleReader::typeNames()
{
    QFETCH(QString, written);
    QFETCH(bool, isState);

    SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(
            "import QtQuick 2.15\nimport QtQuick 2.15 as QQ\nItem {\n    " + written + " { }\n}\n");
    QVERIFY(root);
    const SimpleReaderNode::Ptr node = childAt(root, 0);
    QVERIFY(node);
    // name() keeps the qualifier as written. Leaving it aside is the work of isOfType(), so
    // comparing name() with "State" would miss "QQ.State".
    QCOMPARE(node->name(), written);
    QCOMPARE(node->isOfType(QLatin1String("State")), isState);
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc file has to
// be included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_QmlJSSimpleReader)

#include "tst_qmljssimplereader.moc"
