/*
 * Checks which rows of a five-person model a proxy keeps when its filters are declared in QML,
 * changed at run time, given bad values or nested wrongly. A test typically pastes a QML snippet
 * into peopleProxy, has the shared fixture create the object, stops with the collected QML errors
 * if no proxy came out, and compares the "name" values left with an expected list. Tests about
 * warnings also count matching texts in a MessageCollector, which has to exist before the step
 * expected to warn. Data functions supply the snippets and the expected results.
 */
#include "messagecollector.h"
#include "peoplemodel.h"
#include "sfpmfixture.h"

#include <sortfilterproxymodel/filters/anyoffilter.h>
#include <sortfilterproxymodel/filters/filtercontainerattached.h>

#include <QtQml/qqml.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

using qqsfpm::QQmlSortFilterProxyModel;

namespace {
// Names of all five rows in source order. List comparison is ordered, so a filter that accepts
// everything must also leave the order alone.
const QStringList Everyone {"anna", "bert", "carl", "dora", "emil"};
} // namespace

// Qt Test finds its tests through the private slots. A slot with the name of another plus "_data"
// supplies that test's rows, and the test body runs once per row, so the two have to be renamed
// together or QFETCH finds no data.
class tst_SfpmFilters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture = new SfpmFixture; }
    void cleanupTestCase() { delete m_fixture; }
    void filters_data();
    void filters();
    void changesRefilter_data();
    void changesRefilter();
    void expressionTracksOutsideProperties();
    void expressionResultWarnings_data();
    void expressionResultWarnings();
    void expressionRefilterRowByRow_data();
    void expressionRefilterRowByRow();
    void invalidRegExpMatchesNothing();
    void overlongPatternIsRefused_data();
    void overlongPatternIsRefused();
    void caseSensitivityOutsideItsValuesIsRefused_data();
    void caseSensitivityOutsideItsValuesIsRefused();
    void filterMovedBetweenAnyOf();
    void wrongAttachments();
    void filterContainingItselfIsRefused_data();
    void filterContainingItselfIsRefused();

private:
    // Created in initTestCase, which Qt Test runs before the first test, and deleted in
    // cleanupTestCase after the last one. The tests share it, while the objects it creates are
    // held in locals of the test.
    SfpmFixture *m_fixture = nullptr;
};

void tst_SfpmFilters::filters_data()
{
    QTest::addColumn<QByteArray>("filters");
    QTest::addColumn<QStringList>("expected");
    // The typed QStringList parameter lets rows pass plain brace lists, including {} for "no
    // rows". Values are streamed in column order and must have exactly the column's type, hence
    // the QByteArray around the snippet.
    auto row = [](const char *name, const char *filters, const QStringList &expected) {
        QTest::newRow(name) << QByteArray(filters) << expected;
    };
    // The group rows rest on this layout: anna and carl are in "a", bert and emil in "b", dora in
    // "c".
    row("value", R"(ValueFilter { roleName: "group"; value: "a" })", {"anna", "carl"});
    // The value is the text "4", yet it has to match the age 4 of carl and emil.
    row("value converts", R"(ValueFilter { roleName: "age"; value: "4" })", {"carl", "emil"});
    // An unset value accepts every row instead of looking for an empty group. Inverting such a
    // filter, as in the next row, therefore accepts none.
    row("value unset", R"(ValueFilter { roleName: "group" })", Everyone);
    row("value unset, inverted", R"(ValueFilter { roleName: "group"; inverted: true })", {});
    // A ListModel numbers its roles from the last declared one: role 0 is "group".
    row("value, unknown role reads role 0", R"(ValueFilter { roleName: "x"; value: "c" })",
        {"dora"});
    // At the top level a disabled filter counts as absent, so nothing is filtered out. Inside
    // AnyOf the effect is different, see "any of, only child disabled".
    row("disabled", R"(ValueFilter { roleName: "group"; value: "a"; enabled: false })", Everyone);
    // Negative indexes count from the end: with five rows, -2 is 5 - 2 = 3, so rows 1 to 3 stay.
    // In the same way -3 below is row 2 and -1 is row 4, the last.
    row("index 1 to -2", "IndexFilter { minimumIndex: 1; maximumIndex: -2 }",
        {"bert", "carl", "dora"});
    row("index last three", "IndexFilter { minimumIndex: -3 }", {"carl", "dora", "emil"});
    row("index up to -1", "IndexFilter { maximumIndex: -1 }", Everyone);
    // A maximum that is not a number sets no upper limit, so rows 3 and 4 stay.
    row("index maximum not a number", R"(IndexFilter { minimumIndex: 3; maximumIndex: "x" })",
        {"dora", "emil"});
    row("regexp", R"(RegExpFilter { roleName: "name"; pattern: "r" })", {"bert", "carl", "dora"});
    row("regexp case-insensitive",
        R"(RegExpFilter { roleName: "name"; pattern: "A"; caseSensitivity: Qt.CaseInsensitive })",
        {"anna", "carl", "dora"});
    // Without a caseSensitivity the match is case-sensitive, and no name has a capital A; the row
    // above finds three with the same pattern.
    row("regexp case-sensitive", R"(RegExpFilter { roleName: "name"; pattern: "A" })", {});
    // As a regular expression "*l" would be invalid, since the star has nothing to repeat. The
    // wildcard syntax reads it as any text followed by l.
    row("regexp wildcard",
        R"(RegExpFilter { roleName: "name"; pattern: "*l"; syntax: RegExpFilter.Wildcard })",
        {"carl", "emil"});
    row("regexp empty", R"(RegExpFilter { roleName: "name" })", Everyone);
    // Limits are inclusive unless switched off, as the next row shows by keeping age 4 with a
    // maximum of 4. Here bert falls out at the excluded minimum of 3, while carl and emil at 4
    // pass.
    row("range, exclusive minimum",
        R"(RangeFilter { roleName: "age"; minimumValue: 3; minimumInclusive: false })",
        {"anna", "carl", "dora", "emil"});
    row("range, maximum only", R"(RangeFilter { roleName: "age"; maximumValue: 4 })",
        {"bert", "carl", "emil"});
    // carl and emil sit exactly on the lower limit of 4 and are dropped with it; only dora lies
    // strictly between the limits.
    row("range, both exclusive",
        R"(RangeFilter { roleName: "age"; minimumValue: 4; maximumValue: 31;
                         minimumInclusive: false; maximumInclusive: false })",
        {"dora"});
    row("expression", "ExpressionFilter { expression: age > 10 }", {"anna", "dora"});
    // Group "b" is at rows 1 and 4, and index > 1 leaves only row 4, emil. Roles can be reached
    // through model as well as by their bare names.
    row("expression with model and index",
        R"(ExpressionFilter { expression: model.group === "b" && index > 1 })", {"emil"});
    row("expression with index", "ExpressionFilter { expression: index % 2 === 0 }",
        {"anna", "carl", "emil"});
    row("any of",
        R"(AnyOf { ValueFilter { roleName: "group"; value: "a" }
                   ValueFilter { roleName: "name"; value: "dora" } })",
        {"anna", "carl", "dora"});
    // With no children AnyOf keeps nothing, while the empty AllOf further down keeps everything,
    // like "or" and "and" over no operands.
    row("any of, empty", "AnyOf {}", {});
    // A disabled child is left out of the decision, so this AnyOf acts like an empty one and
    // rejects every row.
    row("any of, only child disabled",
        R"(AnyOf { ValueFilter { roleName: "group"; value: "a"; enabled: false } })", {});
    // The child's own inversion is applied before its result is combined. In "all of, inverted" it
    // is the combined result that is turned round.
    row("any of, inverted child",
        R"(AnyOf { ValueFilter { roleName: "group"; value: "a"; inverted: true } })",
        {"bert", "dora", "emil"});
    row("all of",
        R"(AllOf { ValueFilter { roleName: "group"; value: "a" }
                   RangeFilter { roleName: "age"; maximumValue: 10 } })",
        {"carl"});
    row("all of, empty", "AllOf {}", Everyone);
    row("all of, inverted",
        R"(AllOf { inverted: true; ValueFilter { roleName: "group"; value: "a" } })",
        {"bert", "dora", "emil"});
    // Filters listed side by side must all accept a row: group "b" gives bert and emil, and the
    // minimum age of 4 then drops bert.
    row("two filters",
        R"(ValueFilter { roleName: "group"; value: "b" },
           RangeFilter { roleName: "age"; minimumValue: 4 })",
        {"emil"});
}

void tst_SfpmFilters::filters()
{
    QFETCH(QByteArray, filters);
    QFETCH(QStringList, expected);
    // The brackets make the snippet a QML list, so a data row can hold several filters separated
    // by commas.
    auto object = m_fixture->create(peopleProxy("filters: [ " + filters + " ]"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "name"), expected);
}

void tst_SfpmFilters::changesRefilter_data()
{
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("value") << QByteArray(R"(ValueFilter { roleName: "group"; value: "a" })")
                           << QByteArray("f.value = \"c\"") << QStringList {"dora"};
    // The filter now looks for a name equal to "a". Several names contain that letter, but the
    // whole value is compared, so no row is left.
    QTest::newRow("role name") << QByteArray(R"(ValueFilter { roleName: "group"; value: "a" })")
                               << QByteArray("f.roleName = \"name\"") << QStringList {};
    QTest::newRow("disabling") << QByteArray(R"(ValueFilter { roleName: "group"; value: "a" })")
                               << QByteArray("f.enabled = false") << Everyone;
    QTest::newRow("inverting") << QByteArray(R"(ValueFilter { roleName: "group"; value: "a" })")
                               << QByteArray("f.inverted = true")
                               << QStringList {"bert", "dora", "emil"};
    QTest::newRow("index") << QByteArray("IndexFilter { maximumIndex: 0 }")
                           << QByteArray("f.maximumIndex = 1") << QStringList {"anna", "bert"};
    QTest::newRow("pattern") << QByteArray(R"(RegExpFilter { roleName: "name"; pattern: "a" })")
                             << QByteArray("f.pattern = \"^b\"") << QStringList {"bert"};
    // The minimum of 10 admits anna and dora; adding a maximum of 20 has to drop anna while the
    // minimum stays in force.
    QTest::newRow("range") << QByteArray(R"(RangeFilter { roleName: "age"; minimumValue: 10 })")
                           << QByteArray("f.maximumValue = 20") << QStringList {"dora"};
    // The test gives the id f to the outermost filter, here the AnyOf, so the child brings its own
    // id. Its change has to travel through the container to the proxy.
    QTest::newRow("child of any of")
            << QByteArray(R"(AnyOf { ValueFilter { id: child; roleName: "group"; value: "a" } })")
            << QByteArray("child.value = \"b\"") << QStringList {"bert", "emil"};
}

void tst_SfpmFilters::changesRefilter()
{
    QFETCH(QByteArray, filter);
    QFETCH(QByteArray, change);
    QFETCH(QStringList, expected);
    // "f" names the filter inside change().
    filter.insert(filter.indexOf('{') + 1, " id: f;");
    auto object = m_fixture->create(
            peopleProxy("function change() { " + change + " }\nfilters: " + filter));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // The spy is attached after creation, so the first filtering is not counted. A single property
    // change must then cause exactly one more pass, neither none nor a repeated one.
    QSignalSpy refiltered(proxy, &QQmlSortFilterProxyModel::filterFinished);
    QMetaObject::invokeMethod(proxy, "change");
    QCOMPARE(SfpmFixture::values(proxy, "name"), expected);
    QCOMPARE(refiltered.count(), 1);
}

// The expression reads a property that belongs to neither the filter nor the model. Changing it
// must re-evaluate the rows without any call on the proxy: raising the threshold from 10 to 20
// drops dora and keeps anna.
void tst_SfpmFilters::expressionTracksOutsideProperties()
{
    auto object = m_fixture->create(peopleProxy(R"(
        id: root
        property int threshold: 10
        function raise() { threshold = 20 }
        filters: ExpressionFilter { expression: age > root.threshold })"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"anna", "dora"}));
    QMetaObject::invokeMethod(proxy, "raise");
    QCOMPARE(SfpmFixture::values(proxy, "name"), QStringList {"anna"});
}

void tst_SfpmFilters::expressionResultWarnings_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<QString>("warning");
    // A non-empty string would count as true in JavaScript, but here it is reported as not
    // convertible. The warning literals need no QString around them because Qt Test stores a
    // streamed C string as one.
    QTest::newRow("text result") << QByteArray("\"text\"") << "Can't convert result to bool";
    QTest::newRow("script error") << QByteArray("nothing.at.all") << "ReferenceError";
}

void tst_SfpmFilters::expressionResultWarnings()
{
    QFETCH(QByteArray, expression);
    QFETCH(QString, warning);
    // Must be created before the object, as the expression is already evaluated while the proxy is
    // first filled.
    MessageCollector messages;
    auto object = m_fixture->create(
            peopleProxy("filters: ExpressionFilter { expression: " + expression + " }"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // Every row is kept, with one warning per evaluated row.
    QCOMPARE(SfpmFixture::values(proxy, "name"), Everyone);
    QCOMPARE(messages.count(warning), 5);
}

void tst_SfpmFilters::expressionRefilterRowByRow_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("errorsPerRefilter");
    auto row = [](const char *name, const char *expression, const QStringList &before,
                  const QStringList &after, int errors) {
        QTest::newRow(name) << QByteArray(expression) << before << after << errors;
    };
    row("plain", "age > root.threshold", {"anna", "dora"}, {"anna"}, 0);
    // A row whose evaluation throws passes alone; the rows after it are evaluated as usual.
    row("some rows throw",
        R"((name === "bert" || name === "dora") ? nothing.at.all : age > root.threshold)",
        {"anna", "bert", "dora"}, {"anna", "bert", "dora"}, 2);
    // Shows what "this" refers to: if it had no inverted property, the first comparison would be
    // undefined === false and no row would pass.
    row("this is the filter", "this.inverted === false && age > root.threshold", {"anna", "dora"},
        {"anna"}, 0);
    // bert, at index 1, passes whatever the threshold is, so only dora is lost when it rises.
    row("index", "index === 1 || age > root.threshold", {"anna", "bert", "dora"}, {"anna", "bert"},
        0);
    row("row object", "model.age > root.threshold", {"anna", "dora"}, {"anna"}, 0);
    // Numbers are accepted as truth values: 2 keeps the row and 0 drops it.
    row("number result", "age > root.threshold ? 2 : 0", {"anna", "dora"}, {"anna"}, 0);
}

void tst_SfpmFilters::expressionRefilterRowByRow()
{
    // The same answers, row by row, whether the filter is first built or re-filters.
    QFETCH(QByteArray, expression);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, errorsPerRefilter);
    MessageCollector messages;
    auto object = m_fixture->create(peopleProxy(R"(
        id: root
        property int threshold: 10
        function raise() { threshold = 20 }
        filters: ExpressionFilter { expression: )"
                                                + expression + " }"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "name"), before);
    QCOMPARE(messages.count("ReferenceError"), errorsPerRefilter);
    QMetaObject::invokeMethod(proxy, "raise");
    QCOMPARE(SfpmFixture::values(proxy, "name"), after);
    // The collector is not cleared, so the total doubles after the second pass: for "some rows
    // throw" bert and dora give 2 errors at first and 4 now. In that row the names are the same
    // before and after, so this count is what shows that the filter ran again.
    QCOMPARE(messages.count("ReferenceError"), 2 * errorsPerRefilter);
}

// The pattern has an unclosed group. Unlike a failing expression, which keeps its row, an invalid
// pattern rejects all rows, and it is reported once instead of once per row.
void tst_SfpmFilters::invalidRegExpMatchesNothing()
{
    MessageCollector messages;
    auto object = m_fixture->create(
            peopleProxy(R"(filters: RegExpFilter { roleName: "name"; pattern: "(a" })"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(proxy->count(), 0);
    QCOMPARE(messages.count("Invalid regular expression"), 1);
}

void tst_SfpmFilters::overlongPatternIsRefused_data()
{
    QTest::addColumn<int>("length");
    // The shortest length that must be refused, so a limit that is off by one shows up here.
    QTest::newRow("one over the longest") << qqsfpm::maximumPatternLength + 1;
    QTest::newRow("1 MB") << 1024 * 1024;
}

// Compiling a pattern takes more than linear time in its length: a huge one is refused, and
// the filter keeps the pattern it had.
void tst_SfpmFilters::overlongPatternIsRefused()
{
    QFETCH(int, length);
    // Joining length + 1 empty elements puts length separators between them: for 3, four elements
    // give "xxx". The alias makes the filter's pattern readable from C++.
    auto object = m_fixture->create(peopleProxy(R"(
        property alias pattern: regExpFilter.pattern
        function usePattern(length) { regExpFilter.pattern = new Array(length + 1).join("x") }
        filters: RegExpFilter { id: regExpFilter; roleName: "name"; pattern: "^[ad]" })"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    const QStringList before = SfpmFixture::values(proxy, "name");
    QCOMPARE(before, (QStringList {"anna", "dora"}));
    // Started only now, so that just the messages of the refused assignment are counted.
    MessageCollector messages;
    // Untyped parameters of a QML function are QVariant to the meta-object system; passing the
    // length as an int argument would not find the method.
    QMetaObject::invokeMethod(object.get(), "usePattern", Q_ARG(QVariant, length));
    QCOMPARE(messages.count("characters refused"), 1);
    QCOMPARE(object->property("pattern").toString(), QStringLiteral("^[ad]"));
    // No name contains an x, so the list would be empty had the new pattern been taken over.
    QCOMPARE(SfpmFixture::values(proxy, "name"), before);
}

// Qt's two values are 0 and 1, so -1 and 2 are the nearest ones outside, and 2147483648 is one
// more than a 32-bit int can hold. Converted to int by JavaScript's rules, NaN and Infinity would
// become 0, which is Qt::CaseInsensitive, so they have to be caught before such a conversion.
void tst_SfpmFilters::caseSensitivityOutsideItsValuesIsRefused_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("NaN") << QByteArray("NaN");
    QTest::newRow("Infinity") << QByteArray("Infinity");
    QTest::newRow("2^31") << QByteArray("2147483648");
    QTest::newRow("-1") << QByteArray("-1");
    QTest::newRow("2") << QByteArray("2");
}

// A case sensitivity that is neither of Qt's two is refused with a warning; the filter keeps
// matching as it did.
void tst_SfpmFilters::caseSensitivityOutsideItsValuesIsRefused()
{
    QFETCH(QByteArray, value);
    // The pattern has a capital A, so anna is found only as long as matching stays
    // case-insensitive.
    auto object = m_fixture->create(
            peopleProxy("function change() { f.caseSensitivity = " + value
                        + " }\nfilters: RegExpFilter { id: f; roleName: \"name\"; pattern: \"^A\"; "
                          "caseSensitivity: Qt.CaseInsensitive }"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "name"), QStringList {"anna"});
    MessageCollector messages;
    QMetaObject::invokeMethod(proxy, "change");
    QCOMPARE(messages.count("caseSensitivity ignores"), 1);
    QCOMPARE(SfpmFixture::values(proxy, "name"), QStringList {"anna"});
}

// A filter declared outside any filter list joins a container through the attached property.
// Moving it must take it out of the old container, add it to the new one and refilter both
// proxies, which share one source model.
void tst_SfpmFilters::filterMovedBetweenAnyOf()
{
    auto object = m_fixture->create(peopleProxy(R"(
        id: root
        property alias moving: movingFilter
        property alias first: firstAnyOf
        property alias second: secondAnyOf
        property SortFilterProxyModel other: SortFilterProxyModel {
            sourceModel: root.sourceModel
            filters: AnyOf { id: secondAnyOf; ValueFilter { roleName: "name"; value: "dora" } }
        }
        property ValueFilter movingFilterHolder: ValueFilter {
            id: movingFilter
            FilterContainer.container: firstAnyOf
            roleName: "group"
            value: "a"
        }
        filters: AnyOf { id: firstAnyOf; ValueFilter { roleName: "name"; value: "bert" } })"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    auto *other
            = qobject_cast<QQmlSortFilterProxyModel *>(proxy->property("other").value<QObject *>());
    auto *moving = proxy->property("moving").value<qqsfpm::Filter *>();
    auto *first = proxy->property("first").value<qqsfpm::AnyOfFilter *>();
    auto *second = proxy->property("second").value<qqsfpm::AnyOfFilter *>();
    QVERIFY(other && moving && first && second);
    // bert comes from the AnyOf's own child, anna and carl from the attached filter for group "a".
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"anna", "bert", "carl"}));
    QCOMPARE(SfpmFixture::values(other, "name"), QStringList {"dora"});

    // Passing false asks only for an attached object that already exists. The QML above has
    // created one by setting the container, so null here means the attachment was not made.
    auto *attached = qobject_cast<qqsfpm::FilterContainerAttached *>(
            qmlAttachedPropertiesObject<qqsfpm::FilterContainerAttached>(moving, false));
    QVERIFY(attached);
    QSignalSpy containerChanged(attached, &qqsfpm::FilterContainerAttached::containerChanged);
    attached->setContainer(second);
    // Leaving one container and entering the next is a single change to listeners, not one through
    // null.
    QCOMPARE(containerChanged.count(), 1);
    QVERIFY(!first->filters().contains(moving));
    QVERIFY(second->filters().contains(moving));
    QCOMPARE(SfpmFixture::values(proxy, "name"), QStringList {"bert"});
    QCOMPARE(SfpmFixture::values(other, "name"), (QStringList {"anna", "carl", "dora"}));

    attached->setContainer(nullptr);
    QCOMPARE(SfpmFixture::values(other, "name"), QStringList {"dora"});
    // Puts the filter back into a container so that the deletion has a membership to undo;
    // otherwise the last comparison would hold already.
    attached->setContainer(first);
    delete attached; // the filter leaves its container with it
    QCOMPARE(SfpmFixture::values(proxy, "name"), QStringList {"bert"});
}

// Two misuses: attaching to an object that is not a filter, which is reported even for a null
// container, and naming a plain QtObject as the container of a real filter. Both only warn, so the
// object must still be created.
void tst_SfpmFilters::wrongAttachments()
{
    MessageCollector messages;
    auto object = m_fixture->create(peopleProxy(R"(
        property QtObject plain: QtObject { FilterContainer.container: null }
        filters: ValueFilter { FilterContainer.container: plainObject
                               property QtObject plainObject: QtObject {} })"));
    QVERIFY2(object, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(messages.count("FilterContainer must be attached to a Filter"), 1);
    QCOMPARE(messages.count("container must inherits from FilterContainer, QObject provided"), 1);
}

// Covers the ways into a cycle: replacing the list, appending to it, going through a nested
// container and using the attached property. In "its container" outer already holds inner, so
// adding outer to inner would close the loop outer, inner, outer.
void tst_SfpmFilters::filterContainingItselfIsRefused_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::newRow("itself") << QByteArray("outer.filters = [outer]");
    QTest::newRow("itself, appended") << QByteArray("outer.filters.push(outer)");
    QTest::newRow("its container") << QByteArray("inner.filters = [outer]");
    QTest::newRow("attached to itself") << QByteArray("outer.FilterContainer.container = outer");
}

void tst_SfpmFilters::filterContainingItselfIsRefused()
{
    QFETCH(QByteArray, change);
    MessageCollector messages;
    auto object = m_fixture->create(peopleProxy(R"(
        filters: AnyOf {
            id: outer
            AllOf { id: inner; ValueFilter { roleName: "name"; value: "bert" } }
            ValueFilter { roleName: "name"; value: "carl" }
        }
        function change() { )" + change + R"( })"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"bert", "carl"}));
    QMetaObject::invokeMethod(proxy, "change");
    QCOMPARE(messages.count("A filter cannot contain itself"), 1);
    // With a cycle in place, evaluating outer would descend into itself without end, so returning
    // from this read is the check and the names are not compared.
    SfpmFixture::values(proxy, "name"); // filtering ends
}

// The class is declared in a .cpp file, so its moc output has to be included after it; without
// that the meta-object is undefined and linking fails.
QTEST_MAIN(tst_SfpmFilters)
#include "tst_sfpmfilters.moc"
