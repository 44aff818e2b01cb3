/*
 * Makes proxy models from QML text and checks their rows, roles and signals against worked-out
 * results. The tests share one fixture, made before the first test and deleted after the last, and
 * each makes its own proxy, mostly over a small table with fixed role ids or over the five people
 * of peopleProxy(). Rows are compared as role texts or as source row numbers. A source made in C++
 * is declared before the object that uses it, so it is destroyed after that object.
 */
#include "peoplemodel.h"
#include "sfpmfixture.h"

#include <sortfilterproxymodel/sorters/sorter.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtTest/qabstractitemmodeltester.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

using qqsfpm::QQmlSortFilterProxyModel;

namespace {
// A source with the roles 0 to 3 and two columns.
std::unique_ptr<QStandardItemModel> tableSource(int rows)
{
    // Row 1, column 0 holds "r1c0". setData() writes the edit role, which a standard item shares
    // with the display role, so role 0 reads the same text. The explicit names leave 3 as the
    // highest source role id, on which the ids expected in roleTable_data() build.
    auto model = std::make_unique<QStandardItemModel>(rows, 2);
    model->setItemRoleNames({{0, "display"}, {1, "decoration"}, {2, "edit"}, {3, "tip"}});
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 2; ++column)
            model->setData(model->index(row, column),
                           QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    return model;
}

// Lists the source row behind each proxy row: {1, 2, 0} means that source row 1 is shown first and
// source row 0 last.
QList<int> sourceRows(const QQmlSortFilterProxyModel *proxy)
{
    QList<int> rows;
    for (int row = 0; row < proxy->rowCount(); ++row)
        rows.append(proxy->mapToSource(row));
    return rows;
}

// Counts the comparisons made outside the sorter hooks.
class CountingSorter : public qqsfpm::Sorter
{
public:
    int started = 0;
    int finished = 0;
    // Both counters are mutable because compare() is const. Together they show whether a
    // comparison ran between sortStarted() and sortFinished() or outside that span.
    mutable int inside = 0;
    mutable int outside = 0;

    void sortStarted(const QQmlSortFilterProxyModel &) override
    {
        ++started;
        m_sorting = true;
    }
    void sortFinished(const QQmlSortFilterProxyModel &) override
    {
        ++finished;
        m_sorting = false;
    }

protected:
    int compare(const QModelIndex &left, const QModelIndex &right,
                const QQmlSortFilterProxyModel &) const override
    {
        ++(m_sorting ? inside : outside);
        // Left row 49 against right row 0 gives -49, so left comes first: the last source row ends
        // up on top.
        return right.row() - left.row(); // reverse source order
    }

private:
    bool m_sorting = false;
};
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once for each table row; initTestCase()
// and cleanupTestCase() run once around them all.
class tst_QQmlSortFilterProxyModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void registration_data();
    void registration();
    void roleTable_data();
    void roleTable();
    void columnRoleValues();
    void customSortOrder_data();
    void customSortOrder();
    void sorterPriorities_data();
    void sorterPriorities();
    void emptyListModelThenRows();
    void get_data();
    void get();
    void builtInFilterAndSort_data();
    void builtInFilterAndSort();
    void invalidFilterPatternMatchesNothing();
    void overlongFilterPatternIsRefused_data();
    void overlongFilterPatternIsRefused();
    void delayedFilterFinished_data();
    void delayedFilterFinished();
    void delayedProxyRoleInvalidationQueuesFullInvalidation();
    void updateSortingSortsOnceWithHooks();
    void invalidateProxyRolesOnEmptyModel();
    void sourceChangesRefilterAndResort();
    void onDataChangedReemitsComputedRoles_data();
    void onDataChangedReemitsComputedRoles();
    void treeSource();
    void jsonListModelSource();
    void noSourceModel();

private:
    SfpmFixture *m_fixture = nullptr;
};

void tst_QQmlSortFilterProxyModel::initTestCase()
{
    // Signal spies store arguments as QVariant; the registration lets them keep the role list of
    // dataChanged(), which several tests read back.
    qRegisterMetaType<QVector<int>>();
    m_fixture = new SfpmFixture;
}

void tst_QQmlSortFilterProxyModel::cleanupTestCase()
{
    delete m_fixture;
}

void tst_QQmlSortFilterProxyModel::registration_data()
{
    QTest::addColumn<QByteArray>("imports");
    QTest::addColumn<QByteArray>("qml");
    // An empty error means that the text has to load; otherwise creation has to fail with an error
    // that contains this text.
    QTest::addColumn<QString>("error");
    const QByteArray zento = "import Zento 3.0\n";
    const QByteArray apps = "import OrvixApps 1.0\n";
    QTest::newRow("filter") << zento << QByteArray("Filter {}") << "Filter is an abstract class";
    QTest::newRow("sorter") << zento << QByteArray("Sorter {}") << "Sorter is an abstract class";
    QTest::newRow("proxy role") << apps << QByteArray("ProxyRole {}")
                                << "ProxyRole is an abstract class";
    QTest::newRow("filter container") << zento
                                      << QByteArray("SortFilterProxyModel { sourceModel: "
                                                    "testSource; filters: FilterContainer {} }")
                                      << "FilterContainer can only be used as an attaching type";
    QTest::newRow("sorter container") << apps
                                      << QByteArray("SortFilterProxyModel { sourceModel: "
                                                    "testSource; sorters: SorterContainer {} }")
                                      << "SorterContainer can only be used as an attaching type";
    // One text uses a sorter, a filter and a proxy role under the second import, so a type missing
    // from that import fails this row.
    QTest::newRow("apps proxy with locale-aware sorter")
            << apps
            << QByteArray("SortFilterProxyModel {\n sorters: LocaleAwareSorter {}\n filters: AnyOf "
                          "{}\n"
                          "proxyRoles: JoinRole {}\n}")
            << QString();
    QTest::newRow("no table model in apps")
            << apps << QByteArray("DynamicTableModel {}") << "DynamicTableModel is not a type";
}

void tst_QQmlSortFilterProxyModel::registration()
{
    QFETCH(QByteArray, imports);
    QFETCH(QByteArray, qml);
    QFETCH(QString, error);
    // The source is null, so the container rows, which name testSource, bind a null model; they
    // have to fail because of the container type, not for want of a source.
    auto object = m_fixture->create(qml, nullptr, imports);
    if (error.isEmpty()) {
        QVERIFY2(object, qPrintable(m_fixture->lastErrors()));
        return;
    }
    QVERIFY(!object);
    QVERIFY2(m_fixture->lastErrors().contains(error), qPrintable(m_fixture->lastErrors()));
}

void tst_QQmlSortFilterProxyModel::roleTable_data()
{
    QTest::addColumn<QStringList>("columnRoleNames");
    QTest::addColumn<QList<int>>("columnIds");
    QTest::addColumn<QList<int>>("proxyIds");
    // The source roles take ids 0 to 3, so with no column roles the two proxy roles get 4 and 5.
    QTest::newRow("proxy roles after the source roles")
            << QStringList() << QList<int>() << QList<int> {4, 5};
    // With two column roles at 256 and 257, the proxy roles move up to 258 and 259; the source
    // roles keep their ids in both cases.
    QTest::newRow("column roles, then proxy roles")
            << QStringList {"first", "second"} << QList<int> {256, 257} << QList<int> {258, 259};
}

void tst_QQmlSortFilterProxyModel::roleTable()
{
    QFETCH(QStringList, columnRoleNames);
    QFETCH(QList<int>, columnIds);
    QFETCH(QList<int>, proxyIds);
    auto source = tableSource(3);
    const QByteArray columns = "columnRoleNames: [" + columnRoleNames.join(',').toUtf8() + "]\n";
    // For the names first and second the loop turns [first,second] into ["first","second"].
    // replace() changes every occurrence in the line, so a name used here must not be part of
    // another name or of the word columnRoleNames.
    QByteArray quoted = columns;
    for (const QString &name : columnRoleNames)
        quoted.replace(name.toUtf8(), "\"" + name.toUtf8() + "\"");
    // The column names are bound before the source, so that they are in the first role table.
    auto object
            = m_fixture->create("SortFilterProxyModel {\n" + quoted + "sourceModel: testSource\n"
                                        + "proxyRoles: [ JoinRole { name: \"one\"; roleNames: "
                                          "[\"display\"] }, JoinRole { name: \"two\" } ]\n}",
                                source.get());
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    for (int i = 0; i < columnIds.size(); ++i)
        QCOMPARE(proxy->roleForName(columnRoleNames.at(i)), columnIds.at(i));
    QCOMPARE(proxy->roleForName("one"), proxyIds.at(0));
    QCOMPARE(proxy->roleForName("two"), proxyIds.at(1));
    QCOMPARE(proxy->roleForName("display"), 0);
    QCOMPARE(proxy->roleForName("tip"), 3);
    QCOMPARE(proxy->roleForName("nothing"), -1);
    // The table holds source, column and proxy roles with nothing lost to a clash of ids: 4 + 0 +
    // 2 = 6 in the first case, 4 + 2 + 2 = 8 in the second.
    QCOMPARE(proxy->roleNames().size(), 4 + columnIds.size() + proxyIds.size());
    // Role "one" joins the display role alone, so row 1 gives the plain cell text, without a
    // separator.
    QCOMPARE(proxy->get(1, "one").toString(), QStringLiteral("r1c0"));
}

void tst_QQmlSortFilterProxyModel::columnRoleValues()
{
    auto source = tableSource(2);
    auto object = m_fixture->create("SortFilterProxyModel { columnRoleNames: [\"left\", "
                                    "\"right\"]; sourceModel: testSource }",
                                    source.get());
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QCOMPARE(proxy->columnCount(), 2);
    QCOMPARE(SfpmFixture::values(proxy, "left"), (QStringList {"r0c0", "r1c0"}));
    // values() reads proxy column 0 only, yet "right" returns the text of source column 1: a
    // column role takes its value from the column at its own place in columnRoleNames.
    QCOMPARE(SfpmFixture::values(proxy, "right"), (QStringList {"r0c1", "r1c1"}));

    // A change of a cell is announced for the column roles as well.
    QSignalSpy changed(proxy, &QAbstractItemModel::dataChanged);
    // The change may be announced more than once, with different role lists, so the check searches
    // all emissions for one that names exactly the two column roles.
    source->setData(source->index(1, 0), "new");
    QVERIFY(std::any_of(changed.cbegin(), changed.cend(), [](const QList<QVariant> &args) {
        return args.at(2).value<QVector<int>>() == QVector<int> {256, 257};
    }));
    QCOMPARE(SfpmFixture::values(proxy, "left"), (QStringList {"r0c0", "new"}));
}

void tst_QQmlSortFilterProxyModel::customSortOrder_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QList<int>>("expected");
    // The list {2, 0, 1} gives each source row its position, not the row to show: row 0 goes to
    // position 2, row 1 to 0 and row 2 to 1, which reads as 1, 2, 0 from the top.
    QTest::newRow("three rows") << 3 << QByteArray() << QList<int> {1, 2, 0};
    // Rows 3 and 4 have no entry in the list; they follow the listed rows in source order.
    QTest::newRow("five rows") << 5 << QByteArray() << QList<int> {1, 2, 0, 3, 4};
    // Either of these settings alone would give 4, 3, 2, 1, 0, so the expected order shows that
    // the custom one wins over both.
    QTest::newRow("sort settings have no effect")
            << 5
            << QByteArray("sortRoleName: \"display\"; ascendingSortOrder: false\n"
                          "sorters: RoleSorter { roleName: \"display\"; ascendingOrder: false }")
            << QList<int> {1, 2, 0, 3, 4};
    QTest::newRow("delayed") << 5 << QByteArray("delayed: true") << QList<int> {1, 2, 0, 3, 4};
}

void tst_QQmlSortFilterProxyModel::customSortOrder()
{
    QFETCH(int, rows);
    QFETCH(QByteArray, extra);
    QFETCH(QList<int>, expected);
    auto source = tableSource(rows);
    auto object = m_fixture->create(
            "SortFilterProxyModel { sourceModel: testSource;\n" + extra + "\n}", source.get());
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QSignalSpy changed(proxy, &QQmlSortFilterProxyModel::customSortOrderChanged);
    proxy->setCustomSortOrder({2, 0, 1});
    // Applied at once, also in delayed mode.
    QCOMPARE(sourceRows(proxy), expected);
    QCOMPARE(changed.count(), 1);
    proxy->setCustomSortOrder({});
    // After the list is emptied, only the number of rows is compared, not their order.
    QCOMPARE(sourceRows(proxy).size(), rows);
}

void tst_QQmlSortFilterProxyModel::sorterPriorities_data()
{
    QTest::addColumn<int>("priorityA");
    QTest::addColumn<int>("priorityB");
    QTest::addColumn<bool>("aDeclaredFirst");
    QTest::addColumn<QList<int>>("expected");
    // Rows (a, b): (1, 2), (2, 1), (1, 1), (2, 2).
    QTest::newRow("A above B") << 5 << 1 << false << QList<int> {2, 0, 1, 3};
    // In this row and the one before, the sorter with the higher priority is declared last, so
    // declaration order cannot produce the expected result by chance. Here b decides first: rows 1
    // and 2 have b = 1, and a puts row 2 ahead of row 1.
    QTest::newRow("B above A") << 1 << 5 << true << QList<int> {2, 1, 0, 3};
    // With equal priorities the sorter declared first decides, so this row and the next differ
    // only in declaration order.
    QTest::newRow("equal, A first") << 0 << 0 << true << QList<int> {2, 0, 1, 3};
    QTest::newRow("equal, B first") << 0 << 0 << false << QList<int> {2, 1, 0, 3};
}

void tst_QQmlSortFilterProxyModel::sorterPriorities()
{
    QFETCH(int, priorityA);
    QFETCH(int, priorityB);
    QFETCH(bool, aDeclaredFirst);
    QFETCH(QList<int>, expected);
    const QByteArray a = "RoleSorter { id: sorterA; roleName: \"a\"; priority: "
            + QByteArray::number(priorityA) + " }";
    const QByteArray b
            = "RoleSorter { roleName: \"b\"; priority: " + QByteArray::number(priorityB) + " }";
    // raiseB() finds B by its place in the list, index 1 when A is declared first and 0 otherwise.
    // Its new priority of 100 lies above the highest in the data, 5, so B decides first afterwards
    // in each case.
    auto object = m_fixture->create(R"(
        SortFilterProxyModel {
            function raiseB() { sorters[aFirst ? 1 : 0].priority = 100 }
            property bool aFirst: )" + QByteArray(aDeclaredFirst ? "true" : "false")
                                    + R"(
            sourceModel: ListModel {
                ListElement { a: 1; b: 2 }
                ListElement { a: 2; b: 1 }
                ListElement { a: 1; b: 1 }
                ListElement { a: 2; b: 2 }
            }
            sorters: [ )" + (aDeclaredFirst ? a + ", " + b : b + ", " + a)
                                    + " ]\n}");
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(sourceRows(proxy), expected);

    // A priority changed later re-sorts.
    QMetaObject::invokeMethod(proxy, "raiseB");
    // The same order holds for every data row. Where B already decided first, the change must
    // leave the rows as they were.
    QCOMPARE(sourceRows(proxy), (QList<int> {2, 1, 0, 3}));
}

void tst_QQmlSortFilterProxyModel::emptyListModelThenRows()
{
    auto object = m_fixture->create(R"(
        SortFilterProxyModel {
            function addRow() { sourceModel.append({ name: "zoe", age: 7 }) }
            sourceModel: ListModel {}
            filters: RangeFilter { roleName: "age"; minimumValue: 5 }
        })");
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // An empty ListModel has no roles yet; they appear with its first row. The proxy therefore
    // starts with an empty role table and has to pick the names up when the row arrives.
    QCOMPARE(proxy->roleForName("name"), -1);
    QCOMPARE(proxy->count(), 0);
    QMetaObject::invokeMethod(proxy, "addRow");
    QCOMPARE(proxy->roleForName("name"), 0);
    // Age 7 passes the minimum of 5, so the filter must find the "age" role although it was
    // unknown when the filter was made.
    QCOMPARE(SfpmFixture::values(proxy, "name"), QStringList {"zoe"});
    QCOMPARE(proxy->get(0, "age").toInt(), 7);
}

void tst_QQmlSortFilterProxyModel::get_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << "anna";
    QTest::newRow("last") << 4 << "emil";
    // An empty name marks a row outside the model; get() then expects invalid values and -1 from
    // both mappings.
    QTest::newRow("past the end") << 5 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_QQmlSortFilterProxyModel::get()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    auto object = m_fixture->create(peopleProxy(""));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    const QVariantMap map = proxy->get(row);
    // The keys are there even for rows 5 and -1, with invalid values, so a caller has to test the
    // value and not the presence of the key. They come sorted because QVariantMap orders its keys.
    QCOMPARE(map.keys(), (QStringList {"age", "group", "name"}));
    QCOMPARE(map.value("name").toString(), name);
    QCOMPARE(map.value("name").isValid(), !name.isEmpty());
    QCOMPARE(proxy->get(row, "name").toString(), name);
    QVERIFY(!proxy->get(0, "unknown").isValid());
    // Without a filter or sorter, proxy and source rows are the same, so one expected number
    // serves both directions.
    QCOMPARE(proxy->mapToSource(row), name.isEmpty() ? -1 : row);
    QCOMPARE(proxy->mapFromSource(row), name.isEmpty() ? -1 : row);
}

void tst_QQmlSortFilterProxyModel::builtInFilterAndSort_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("filter value") << QByteArray("filterRoleName: \"group\"; filterValue: \"a\"")
                                  << QStringList {"anna", "carl"};
    QTest::newRow("filter pattern")
            << QByteArray("filterRoleName: \"name\"; filterPattern: \"^[ad]\"")
            << QStringList {"anna", "dora"};
    QTest::newRow("wildcard pattern")
            << QByteArray("filterRoleName: \"name\"; filterPattern: \"*r*\"; "
                          "filterPatternSyntax: SortFilterProxyModel.Wildcard")
            << QStringList {"bert", "carl", "dora"};
    // The ages sort as 3, 4, 4, 17, 31. Carl and emil tie at 4 and keep their source order.
    QTest::newRow("sort role ascending") << QByteArray("sortRoleName: \"age\"")
                                         << QStringList {"bert", "carl", "emil", "dora", "anna"};
    // The tie at age 4 falls to the sorter, whose descending names put emil before carl.
    // ascendingSortOrder applies to the sort role alone; if it also turned the sorter round, carl
    // would come first.
    QTest::newRow("sort role descending, ties by the sorters")
            << QByteArray("sortRoleName: \"age\"; ascendingSortOrder: false;"
                          "sorters: RoleSorter { roleName: \"name\"; ascendingOrder: false }")
            << QStringList {"anna", "dora", "emil", "carl", "bert"};
}

void tst_QQmlSortFilterProxyModel::builtInFilterAndSort()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, expected);
    auto object = m_fixture->create(peopleProxy(settings));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "name"), expected);
    QCOMPARE(proxy->count(), expected.size());
}

void tst_QQmlSortFilterProxyModel::invalidFilterPatternMatchesNothing()
{
    auto object = m_fixture->create(peopleProxy("filterRoleName: \"name\""));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QSignalSpy patternChanged(proxy, &QQmlSortFilterProxyModel::filterPatternChanged);
    // The warning has to be announced before the call that writes it, and the test fails if it
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid filterPattern \"\\(\""));
    // An unclosed bracket does not compile. The pattern still counts as changed, but no row
    // passes, rather than all of them.
    proxy->setFilterPattern("(");
    QCOMPARE(patternChanged.count(), 1);
    QCOMPARE(proxy->count(), 0);
    // A valid pattern brings the rows back. It is not anchored, so any name with an "a" in it
    // matches.
    proxy->setFilterPattern("a");
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"anna", "carl", "dora"}));
}

void tst_QQmlSortFilterProxyModel::overlongFilterPatternIsRefused_data()
{
    QTest::addColumn<int>("length");
    // This is the shortest length that must be refused, so it pins the limit itself; the next row
    // is far beyond it.
    QTest::newRow("one over the longest") << qqsfpm::maximumPatternLength + 1;
    QTest::newRow("1 MB") << 1024 * 1024;
}

// A pattern too long to compile in reasonable time is refused; the previous one stays.
void tst_QQmlSortFilterProxyModel::overlongFilterPatternIsRefused()
{
    QFETCH(int, length);
    auto object
            = m_fixture->create(peopleProxy("filterRoleName: \"name\"; filterPattern: \"^[ad]\""));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"anna", "dora"}));
    QSignalSpy patternChanged(proxy, &QQmlSortFilterProxyModel::filterPatternChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("filterPattern of \\d+ characters refused"));
    // A run of plain letters is sound syntax, so length is the only reason to refuse it. No name
    // contains an x, so had the pattern been applied, the list checked below would be empty.
    proxy->setFilterPattern(QString(length, QLatin1Char('x')));
    QCOMPARE(patternChanged.count(), 0);
    QCOMPARE(proxy->filterPattern(), QStringLiteral("^[ad]"));
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"anna", "dora"}));
}

void tst_QQmlSortFilterProxyModel::delayedFilterFinished_data()
{
    QTest::addColumn<bool>("delayed");
    QTest::addColumn<int>("atOnce");
    QTest::addColumn<int>("afterTurn");
    // changeAll() sets three filters. In delayed mode they share one filter run in the next turn
    // of the event loop; in immediate mode each setter runs the filter before it returns, and the
    // turn adds nothing.
    QTest::newRow("delayed") << true << 0 << 1;
    QTest::newRow("immediate") << false << 3 << 3;
}

void tst_QQmlSortFilterProxyModel::delayedFilterFinished()
{
    QFETCH(bool, delayed);
    QFETCH(int, atOnce);
    QFETCH(int, afterTurn);
    auto object = m_fixture->create(peopleProxy(R"(
        function changeAll() { first.value = "a"; second.minimumValue = 4; third.pattern = "r" }
        delayed: )" + QByteArray(delayed ? "true" : "false")
                                                + R"(
        filters: [
            ValueFilter { id: first; roleName: "group" },
            RangeFilter { id: second; roleName: "age" },
            RegExpFilter { id: third; roleName: "name" }
        ])"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QSignalSpy finished(proxy, &QQmlSortFilterProxyModel::filterFinished);
    QMetaObject::invokeMethod(proxy, "changeAll");
    QCOMPARE(finished.count(), atOnce);
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), afterTurn);
    // Both modes end with the same rows: group "a" leaves anna (31) and carl (4), the minimum of 4
    // keeps both, and only carl contains an "r".
    QCOMPARE(SfpmFixture::values(proxy, "name"), QStringList {"carl"});
}

void tst_QQmlSortFilterProxyModel::delayedProxyRoleInvalidationQueuesFullInvalidation()
{
    auto object = m_fixture->create(
            peopleProxy("delayed: true; proxyRoles: JoinRole { name: \"joined\"; roleNames: "
                        "[\"name\"] }"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QCoreApplication::processEvents(); // what creation queued
    QSignalSpy filterFinished(proxy, &QQmlSortFilterProxyModel::filterFinished);
    QSignalSpy sortFinished(proxy, &QQmlSortFilterProxyModel::sortFinished);
    QSignalSpy dataChanged(proxy, &QAbstractItemModel::dataChanged);
    // The three calls below have to merge into one run, and nothing may be signalled before the
    // event loop turns.
    proxy->queueInvalidateProxyRoles();
    proxy->queueInvalidateProxyRoles();
    proxy->queueInvalidateFilter(); // covered by the pending full invalidation
    QCOMPARE(sortFinished.count(), 0);
    QCOMPARE(dataChanged.count(), 0);
    QCoreApplication::processEvents();
    // The full invalidation reports through sortFinished alone. A filterFinished here would mean
    // that the queued filter run had taken place as well.
    QCOMPARE(filterFinished.count(), 0);
    QCOMPARE(sortFinished.count(), 1);
    QCOMPARE(dataChanged.count(), 1);
    QCOMPARE(dataChanged.first().at(2).value<QVector<int>>(),
             QVector<int> {proxy->roleForName("joined")});
    // One emission spans all five people: its bottom index is row 4, and its role list holds just
    // the joined role.
    QCOMPARE(dataChanged.first().at(1).toModelIndex().row(), 4);
}

void tst_QQmlSortFilterProxyModel::updateSortingSortsOnceWithHooks()
{
    auto source = tableSource(50);
    auto object
            = m_fixture->create("SortFilterProxyModel { sourceModel: testSource;}", source.get());
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    // The sorter lives on the stack and is destroyed before the proxy, so it is removed from the
    // proxy at the end of the test.
    CountingSorter sorter;
    proxy->appendSorter(&sorter);
    QCOMPARE(proxy->mapToSource(0), 49);

    // Appending the sorter has already sorted once, so the counters are reset before each action.
    // The action then has to cause exactly one sort, with each comparison between the two hooks. A
    // failed check returns only from this lambda, so the later actions still run.
    auto check = [&](const char *what, const std::function<void()> &action) {
        sorter.started = sorter.finished = sorter.inside = sorter.outside = 0;
        QSignalSpy sortFinished(proxy, &QQmlSortFilterProxyModel::sortFinished);
        action();
        QVERIFY2(sorter.started == 1 && sorter.finished == 1, what);
        QVERIFY2(sorter.inside > 0, what);
        QVERIFY2(sorter.outside == 0, what);
        QCOMPARE(sortFinished.count(), 1);
        QCOMPARE(proxy->mapToSource(0), 49);
    };
    check("update", [&] { proxy->updateSorting(); });
    // No sort role is set, so this property has nothing to reverse: the change sorts once, but row
    // 49 stays on top.
    check("order changed", [&] { proxy->setAscendingSortOrder(false); });
    check("full invalidation", [&] { proxy->invalidate(); });
    proxy->removeSorter(&sorter);
    // With the last sorter gone the rows return to source order.
    QCOMPARE(proxy->mapToSource(0), 0);
}

void tst_QQmlSortFilterProxyModel::invalidateProxyRolesOnEmptyModel()
{
    QStandardItemModel source;
    source.setItemRoleNames({{Qt::DisplayRole, "display"}});
    auto object = m_fixture->create("SortFilterProxyModel { sourceModel: testSource; proxyRoles: "
                                    "JoinRole { name: \"j\"; roleNames: [\"display\"] "
                                    "} }",
                                    &source);
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QSignalSpy dataChanged(proxy, &QAbstractItemModel::dataChanged);
    // Without rows there is no first or last index that dataChanged() could carry, so neither the
    // direct call nor the queued one may emit it.
    proxy->invalidateProxyRoles();
    proxy->queueInvalidateProxyRoles();
    QCOMPARE(dataChanged.count(), 0);
}

void tst_QQmlSortFilterProxyModel::sourceChangesRefilterAndResort()
{
    auto object = m_fixture->create(peopleProxy(R"(
        function setAge(row, age) { sourceModel.setProperty(row, "age", age) }
        function insertFirst() { sourceModel.insert(0, { name: "ada", age: 10, group: "z" }) }
        filters: RangeFilter { roleName: "age"; minimumValue: 4 }
        sorters: RoleSorter { roleName: "age" })"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    // Bert, aged 3, is below the minimum of 4 and starts out hidden; carl and emil tie at 4 and
    // keep source order.
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"carl", "emil", "dora", "anna"}));
    QSignalSpy count(proxy, &QQmlSortFilterProxyModel::countChanged);
    // The parameters of a QML function are untyped, so they have to be passed as QVariant for the
    // call to match. Bert's age becomes 20, which lets him in between dora (17) and anna (31).
    QMetaObject::invokeMethod(proxy, "setAge", Q_ARG(QVariant, 1), Q_ARG(QVariant, 20));
    QCOMPARE(SfpmFixture::values(proxy, "name"),
             (QStringList {"carl", "emil", "dora", "bert", "anna"}));
    // Anna's age drops from 31 to 1, so her row has to leave the proxy.
    QMetaObject::invokeMethod(proxy, "setAge", Q_ARG(QVariant, 0), Q_ARG(QVariant, 1));
    QCOMPARE(SfpmFixture::values(proxy, "name"), (QStringList {"carl", "emil", "dora", "bert"}));
    // Ada is inserted at source row 0, which shifts all other source rows, but her age of 10
    // places her between emil and dora.
    QMetaObject::invokeMethod(proxy, "insertFirst");
    QCOMPARE(SfpmFixture::values(proxy, "name"),
             (QStringList {"carl", "emil", "ada", "dora", "bert"}));
    // The row count goes from 4 to 5, back to 4 and to 5 again: one signal for each step.
    QCOMPARE(count.count(), 3);
}

void tst_QQmlSortFilterProxyModel::onDataChangedReemitsComputedRoles_data()
{
    QTest::addColumn<QVector<int>>("roles");
    QTest::addColumn<int>("emissions");
    // An empty role list means that all roles changed, so the forwarded emission already covers
    // the computed role and no second one is due.
    QTest::newRow("every role") << QVector<int>() << 1;
    // The list names only the display role, which does not tell a view that the role computed from
    // it changed too; hence one more emission.
    QTest::newRow("one source role") << QVector<int> {Qt::DisplayRole} << 2;
}

void tst_QQmlSortFilterProxyModel::onDataChangedReemitsComputedRoles()
{
    QFETCH(QVector<int>, roles);
    QFETCH(int, emissions);
    auto source = tableSource(3);
    auto object = m_fixture->create("SortFilterProxyModel { sourceModel: testSource; proxyRoles: "
                                    "JoinRole { name: \"j\"; roleNames: [\"display\"] "
                                    "} }",
                                    source.get());
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QSignalSpy dataChanged(proxy, &QAbstractItemModel::dataChanged);
    // The signal is emitted by hand, without a change of data, so that the test decides which
    // roles it names.
    Q_EMIT source->dataChanged(source->index(1, 0), source->index(1, 0), roles);
    QCOMPARE(dataChanged.count(), emissions);
    // The re-emission for the proxy role (id 4) comes from inside the first emission.
    if (emissions > 1)
        QCOMPARE(dataChanged.first().at(2).value<QVector<int>>(), QVector<int> {4});
}

void tst_QQmlSortFilterProxyModel::treeSource()
{
    QStandardItemModel source;
    for (int i = 0; i < 3; ++i) {
        auto *parent = new QStandardItem(QStringLiteral("p%1").arg(i));
        // Each top-level item gets two child rows of two columns, while the top level has one
        // column. Counts under a parent must therefore come from that parent and not from the
        // root.
        for (int j = 0; j < 2; ++j)
            parent->appendRow({new QStandardItem("child"), new QStandardItem("second")});
        source.appendRow(parent);
    }
    auto object = m_fixture->create(
            "SortFilterProxyModel { sourceModel: testSource; sortRoleName: \"display\"; "
            "ascendingSortOrder: false }",
            &source);
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("p2"));
    const QModelIndex parent = proxy->index(0, 0);
    QCOMPARE(proxy->rowCount(parent), 2);
    QCOMPARE(proxy->columnCount(parent), 2);
    // Item p0 stands last in the descending order, so its children are found under proxy row 2;
    // the added row makes them 2 + 1 = 3.
    source.item(0)->appendRow(new QStandardItem("late"));
    QCOMPARE(proxy->rowCount(proxy->index(2, 0)), 3);
}

void tst_QQmlSortFilterProxyModel::jsonListModelSource()
{
    auto object = m_fixture->create(R"(
        SortFilterProxyModel {
            function patch() {
                sourceModel.source = [ { id: "c", n: 2 }, { id: "d", n: 0 }, { id: "a", n: 1 },
                                       { id: "e", n: 9 } ]
            }
            sourceModel: JsonListModel {
                keyField: "id"
                source: [ { id: "a", n: 3 }, { id: "b", n: 1 }, { id: "c", n: 2 } ]
            }
            filters: RangeFilter { roleName: "n"; maximumValue: 2 }
            sorters: RoleSorter { roleName: "n" }
            proxyRoles: JoinRole { name: "label"; roleNames: ["id", "n"]; separator: "=" }
        })");
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // Row "a" has n = 3, above the maximum of 2, and is hidden. The labels join id and n, so they
    // show order and values in one check.
    QCOMPARE(SfpmFixture::values(proxy, "label"), (QStringList {"b=1", "c=2"}));
    // The keyed model patches its rows: moves, changes, insertions and removals.
    QMetaObject::invokeMethod(proxy, "patch");
    // Row "a" falls from 3 to 1 and comes in, "d" is new with 0, "b" is gone, and "e" with 9 stays
    // out.
    QCOMPARE(SfpmFixture::values(proxy, "label"), (QStringList {"d=0", "a=1", "c=2"}));
}

void tst_QQmlSortFilterProxyModel::noSourceModel()
{
    // No source is passed, so testSource is null. The sorter is there so that sorting settings
    // meet a proxy without a model.
    auto object = m_fixture->create(
            "SortFilterProxyModel { sourceModel: testSource; sorters: RoleSorter {} }");
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    QVERIFY(proxy->roleNames().isEmpty());
    QCOMPARE(proxy->columnCount(), 0);
    QCOMPARE(proxy->mapFromSource(0), -1);
    QCOMPARE(proxy->mapToSource(0), -1);
    QCOMPARE(proxy->count(), 0);
    // The map has no keys at all here, unlike for a row out of range in get(), because without a
    // source there are no role names.
    QCOMPARE(proxy->get(0).size(), 0);
}

// Creates the application object and then runs the tests. The moc output has to be included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_QQmlSortFilterProxyModel)
#include "tst_qqmlsortfilterproxymodel.moc"
