/*
 * Checks the row order that sorters produce in a sort-filter proxy, both when it is created and
 * after a setting, a source value or the sorter's container changes. Tables supply QML text and
 * the expected order, and the tests instantiate a proxy through a shared fixture and read the rows
 * back in proxy order. Locale-aware sorting is tested through a proxy and also directly, by
 * looking at the chunks a text is split into before comparison. Many tables contain ties on
 * purpose, since equal rows have to keep their source order.
 */
#include "peoplemodel.h"
#include "sfpmfixture.h"

#include <sortfilterproxymodel/sorters/localeawaresorter.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

using qqsfpm::LocaleAwareSorter;

namespace {
// Builds a one-column model that the caller owns. It must outlive any proxy using it.
std::unique_ptr<QStandardItemModel> textSource(const QStringList &texts)
{
    auto model = std::make_unique<QStandardItemModel>();
    // Sorters in QML find their role by name, so the display role that the items fill is published
    // as "text".
    model->setItemRoleNames({{Qt::DisplayRole, "text"}});
    for (const QString &text : texts)
        model->appendRow(new QStandardItem(text));
    return model;
}

// Written as an escape, so the single precomposed character does not depend on the encoding of the
// source file.
const QString EAcute = QStringLiteral("\u00e9");
} // namespace

class tst_SfpmSorters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture = new SfpmFixture; }
    void cleanupTestCase() { delete m_fixture; }
    void sorters_data();
    void sorters();
    void changesResort_data();
    void changesResort();
    void localeAware_data();
    void localeAware();
    void localeAwareFollowsChangedValues();
    void chunks_data();
    void chunks();
    void sorterMovedByAttachment();
    void treeSource_data();
    void treeSource();

private:
    SfpmFixture *m_fixture = nullptr;
};

void tst_SfpmSorters::sorters_data()
{
    QTest::addColumn<QByteArray>("sorters");
    QTest::addColumn<QStringList>("expected");
    // Converts the literals to the column types that QTest checks when values are streamed in.
    auto row = [](const char *name, const char *sorters, const QStringList &expected) {
        QTest::newRow(name) << QByteArray(sorters) << expected;
    };
    // Carl and emil are both 4 and stay in source order, so the sort has to be stable.
    row("role", R"(RoleSorter { roleName: "age" })", {"bert", "carl", "emil", "dora", "anna"});
    // Descending order reverses the comparison, not the finished list: the tie between carl and
    // emil still shows carl first.
    row("role, descending", R"(RoleSorter { roleName: "age"; ascendingOrder: false })",
        {"anna", "dora", "carl", "emil", "bert"});
    row("role, sort order", R"(RoleSorter { roleName: "age"; sortOrder: Qt.DescendingOrder })",
        {"anna", "dora", "carl", "emil", "bert"});
    // A role that does not exist gives no row precedence over another, so the source order
    // remains.
    row("unknown role keeps source order", R"(RoleSorter { roleName: "nothing" })",
        {"anna", "bert", "carl", "dora", "emil"});
    row("string, descending", R"(StringSorter { roleName: "name"; ascendingOrder: false })",
        {"emil", "dora", "carl", "bert", "anna"});
    // The second sorter decides only within equal groups: a gives carl, anna; b gives emil, bert;
    // c has dora alone.
    row("two roles",
        R"(RoleSorter { roleName: "group" }, StringSorter { roleName: "name"; ascendingOrder: false })",
        {"carl", "anna", "emil", "bert", "dora"});
    // If the disabled sorter still counted, the groups would come first and the result would begin
    // with carl, anna.
    row("disabled sorter",
        R"(RoleSorter { roleName: "group"; enabled: false }, RoleSorter { roleName: "age" })",
        {"bert", "carl", "emil", "dora", "anna"});
    // Ascending puts the accepted rows first, here bert and emil. Both the accepted and the
    // rejected part keep source order.
    row("filter sorter, ascending",
        R"(FilterSorter { ValueFilter { roleName: "group"; value: "b" } })",
        {"bert", "emil", "anna", "carl", "dora"});
    row("filter sorter, descending",
        R"(FilterSorter { ascendingOrder: false; ValueFilter { roleName: "group"; value: "b" } })",
        {"anna", "carl", "dora", "bert", "emil"});
    // With no filter inside, no row differs from another and the source order stays.
    row("filter sorter, empty", "FilterSorter {}", {"anna", "bert", "carl", "dora", "emil"});
    // The expression acts as a "less than" test: true places the left row first. For carl and emil
    // it is false both ways round, which makes them a tie.
    row("expression", "ExpressionSorter { expression: modelLeft.age < modelRight.age }",
        {"bert", "carl", "emil", "dora", "anna"});
    row("expression with index",
        "ExpressionSorter { expression: modelLeft.index > modelRight.index }",
        {"emil", "dora", "carl", "bert", "anna"});
    // Without an expression the first sorter finds no difference, so the name sorter alone
    // determines the order.
    row("empty expression leaves the order to the next sorter",
        R"(ExpressionSorter { priority: 1 }, RoleSorter { roleName: "name"; ascendingOrder: false })",
        {"emil", "dora", "carl", "bert", "anna"});
}

void tst_SfpmSorters::sorters()
{
    QFETCH(QByteArray, sorters);
    QFETCH(QStringList, expected);
    auto object = m_fixture->create(peopleProxy("sorters: [ " + sorters + " ]"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "name"), expected);
}

// Each change is a JavaScript statement that refers to the sorter as s and the proxy as root, ids
// that changesResort() adds.
void tst_SfpmSorters::changesResort_data()
{
    QTest::addColumn<QByteArray>("sorter");
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("order") << QByteArray(R"(RoleSorter { roleName: "name" })")
                           << QByteArray("s.ascendingOrder = false")
                           << QStringList {"emil", "dora", "carl", "bert", "anna"};
    QTest::newRow("role") << QByteArray(R"(RoleSorter { roleName: "name" })")
                          << QByteArray("s.roleName = \"age\"")
                          << QStringList {"bert", "carl", "emil", "dora", "anna"};
    // Once its only sorter is disabled, the proxy must return to source order and not keep the
    // last sorted one.
    QTest::newRow("disabling") << QByteArray(R"(RoleSorter { roleName: "age" })")
                               << QByteArray("s.enabled = false")
                               << QStringList {"anna", "bert", "carl", "dora", "emil"};
    // The script depends on a property outside the sorter. Flipping it turns "younger first" into
    // "older first", so the proxy must sort again without the sorter itself being touched.
    QTest::newRow("expression reads outside")
            << QByteArray("ExpressionSorter { expression: root.up ? modelLeft.age < "
                          "modelRight.age : modelLeft.age > modelRight.age }")
            << QByteArray("root.up = false")
            << QStringList {"anna", "dora", "carl", "emil", "bert"};
}

void tst_SfpmSorters::changesResort()
{
    QFETCH(QByteArray, sorter);
    QFETCH(QByteArray, change);
    QFETCH(QStringList, expected);
    // Places the id right after the first brace, so a row must contain one and must not set an id
    // for the sorter itself.
    sorter.insert(sorter.indexOf('{') + 1, " id: s;");
    auto object = m_fixture->create(peopleProxy("id: root\nproperty bool up: true\n"
                                                "function change() { "
                                                + change + " }\nsorters: " + sorter));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QSignalSpy sorted(proxy, &qqsfpm::QQmlSortFilterProxyModel::sortFinished);
    QMetaObject::invokeMethod(proxy, "change");
    QCOMPARE(SfpmFixture::values(proxy, "name"), expected);
    // The number of sorts is left open; what matters is that the change led to at least one.
    QVERIFY(sorted.count() >= 1);
}

void tst_SfpmSorters::localeAware_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("expected");
    // Numeric mode compares 2 and 10 as numbers. In the next row digits are compared as
    // characters, so "file10" precedes "file2" because "1" is less than "2".
    QTest::newRow("numeric mode") << QStringList {"file2", "file10", "file1"}
                                  << QByteArray("numericMode: true")
                                  << QStringList {"file1", "file2", "file10"};
    QTest::newRow("text mode") << QStringList {"file2", "file10", "file1"} << QByteArray()
                               << QStringList {"file1", "file10", "file2"};
    // Case matters only between otherwise equal letters: "A" comes before "b", but after "a".
    QTest::newRow("lower case first")
            << QStringList {"b", "B", "a", "A"} << QByteArray() << QStringList {"a", "A", "b", "B"};
    QTest::newRow("apple before Apple") << QStringList {"Apple", "apple", "banana"} << QByteArray()
                                        << QStringList {"apple", "Apple", "banana"};
    QTest::newRow("plain letter before its accented form")
            << QStringList {EAcute, "e"} << QByteArray() << QStringList {"e", EAcute};
    // This row and the next use the same two texts in opposite source orders. Since each order
    // survives, the texts really compare as equal rather than one being ranked first.
    QTest::newRow("diacritics ignored: equal, source order kept")
            << QStringList {EAcute, "e"} << QByteArray("ignoreDiacritics: true")
            << QStringList {EAcute, "e"};
    QTest::newRow("diacritics ignored, other way round")
            << QStringList {"e", EAcute} << QByteArray("ignoreDiacritics: true")
            << QStringList {"e", EAcute};
    // The chunks "a" and 1 are equal in both texts, so the comparison has to go on to the last
    // chunk, where "b" precedes "c".
    QTest::newRow("last chunk decides")
            << QStringList {"a1c", "a1b"} << QByteArray("numericMode: true")
            << QStringList {"a1b", "a1c"};
    // The minus directly before a digit belongs to the number, so -2 sorts before 1.
    QTest::newRow("signed number") << QStringList {"x1", "x-2"} << QByteArray("numericMode: true")
                                   << QStringList {"x-2", "x1"};
    // The fraction must be read as part of the number: 1.25 is less than 1.5, whereas splitting at
    // the point would compare 25 with 5 and reverse the result.
    QTest::newRow("decimal number")
            << QStringList {"v1.5", "v1.25"} << QByteArray("numericMode: true")
            << QStringList {"v1.25", "v1.5"};
    QTest::newRow("empty text first")
            << QStringList {"b", "", "a"} << QByteArray() << QStringList {"", "a", "b"};
    // "A" and "a" tie and keep source order, the opposite of the lower-case-first rule that
    // applies by default.
    QTest::newRow("case-insensitive keeps source order for case pairs")
            << QStringList {"b", "A", "a"} << QByteArray("caseSensitivity: Qt.CaseInsensitive")
            << QStringList {"A", "a", "b"};
    // Plain comparison goes by character code, where the upper-case Latin letters come before the
    // lower-case ones.
    QTest::newRow("not natural: plain comparison")
            << QStringList {"b", "a", "B", "A"} << QByteArray("naturalSort: false")
            << QStringList {"A", "B", "a", "b"};
    QTest::newRow("descending") << QStringList {"file2", "file10", "file1"}
                                << QByteArray("numericMode: true; ascendingOrder: false")
                                << QStringList {"file10", "file2", "file1"};
}

void tst_SfpmSorters::localeAware()
{
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, expected);
    // Declared before the object that uses it, because locals are destroyed in reverse order and
    // the model has to go last.
    auto source = textSource(texts);
    // The locale is fixed so that collation and number separators do not depend on the machine
    // running the test. The row's settings go last and may be empty.
    auto object = m_fixture->create("SortFilterProxyModel { sourceModel: testSource\n"
                                    "sorters: LocaleAwareSorter { roleName: \"text\"; locale: "
                                    "Qt.locale(\"en_US\"); "
                                            + settings + " } }",
                                    source.get());
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "text"), expected);
}

void tst_SfpmSorters::localeAwareFollowsChangedValues()
{
    // Values that change after a sort are read anew, never from what the sort chunked.
    auto source = textSource({"b", "d", "f"});
    auto object = m_fixture->create("SortFilterProxyModel { sourceModel: testSource\n"
                                    "sorters: LocaleAwareSorter { roleName: \"text\" } }",
                                    source.get());
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY(proxy);
    // item() counts source rows, which do not move when the proxy sorts. Here "b" becomes "z" and
    // must travel to the end.
    source->item(0)->setText("z");
    QCOMPARE(SfpmFixture::values(proxy, "text"), (QStringList {"d", "f", "z"}));
    source->item(0)->setText("a");
    QCOMPARE(SfpmFixture::values(proxy, "text"), (QStringList {"a", "d", "f"}));
    // The source is now e, a, d, f, so the row numbers used below are one higher for the older
    // items.
    source->insertRow(0, new QStandardItem("e"));
    QCOMPARE(SfpmFixture::values(proxy, "text"), (QStringList {"a", "d", "e", "f"}));
    // Forces a full sort and changes a value straight afterwards, before control returns to the
    // event loop. Chunks kept from that sort would still say "a" and leave the row in front.
    proxy->updateSorting();
    source->item(1)->setText("g"); // "a" becomes "g" right after a full sort
    QCOMPARE(SfpmFixture::values(proxy, "text"), (QStringList {"d", "e", "f", "g"}));
    // Lets pending events run, so the next change is tested in a later turn of the event loop as
    // well.
    QCoreApplication::processEvents();
    source->item(3)->setText("c"); // "f" becomes "c"
    QCOMPARE(SfpmFixture::values(proxy, "text"), (QStringList {"c", "d", "e", "g"}));
}

void tst_SfpmSorters::chunks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numericMode");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<double>>("numbers");
    // Without numeric mode digits do not split the text, so it stays one chunk and reports no
    // number.
    QTest::newRow("text only") << "file10" << false << QStringList {"file10"} << QList<double> {};
    // A number chunk keeps its digits as the key and also carries the numeric value.
    QTest::newRow("numbers") << "file10b2" << true << QStringList {"file", "10", "b", "2"}
                             << QList<double> {10, 2};
    // The comma is the en_US group separator and is dropped from the key, so the text yields one
    // number, 1000.5, instead of two.
    QTest::newRow("group separator")
            << "n1,000.5" << true << QStringList {"n", "1000.5"} << QList<double> {1000.5};
    // A sign with no digit after it is no number, but it still forms a chunk of its own.
    QTest::newRow("lone sign is text")
            << "a-b" << true << QStringList {"a", "-", "b"} << QList<double> {};
    // The key holds the base letters only. By default "e" still sorts before its accented form, so
    // the key alone does not settle every comparison.
    QTest::newRow("combining marks leave the key")
            << QStringLiteral("\u00e9t\u00e9") << false << QStringList {"ete"} << QList<double> {};
    QTest::newRow("empty") << "" << true << QStringList {} << QList<double> {};
}

void tst_SfpmSorters::chunks()
{
    QFETCH(QString, text);
    QFETCH(bool, numericMode);
    QFETCH(QStringList, keys);
    QFETCH(QList<double>, numbers);
    // Used on its own, without a proxy or QML. The locale and the mode are set before chunkify(),
    // since both determine where a text is split.
    LocaleAwareSorter sorter;
    sorter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    sorter.setNumericMode(numericMode);
    LocaleAwareSorter::Chunks chunks;
    sorter.chunkify(text, chunks);
    QStringList chunkKeys;
    QList<double> chunkNumbers;
    for (const auto &chunk : chunks) {
        chunkKeys.append(chunk.key);
        // Text chunks are left out, so the list of numbers can be shorter than the list of keys.
        if (chunk.isNumber)
            chunkNumbers.append(chunk.number);
    }
    QCOMPARE(chunkKeys, keys);
    QCOMPARE(chunkNumbers, numbers);
}

void tst_SfpmSorters::sorterMovedByAttachment()
{
    // The sorter sits in an ordinary property, not in the sorters list, so the attached container
    // is its sole link to a proxy. move() changes just that link.
    auto object = m_fixture->create(peopleProxy(R"(
        id: root
        property SortFilterProxyModel other: SortFilterProxyModel { sourceModel: root.sourceModel }
        function move() { ageSorter.SorterContainer.container = other }
        property RoleSorter holder: RoleSorter {
            id: ageSorter
            SorterContainer.container: root
            roleName: "age"
            ascendingOrder: false
        })"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // The property hands back a plain object pointer, which has to be cast before it can be read
    // as a proxy.
    auto *other = qobject_cast<qqsfpm::QQmlSortFilterProxyModel *>(
            proxy->property("other").value<QObject *>());
    QVERIFY(other);
    const QStringList byAge {"anna", "dora", "carl", "emil", "bert"};
    const QStringList source {"anna", "bert", "carl", "dora", "emil"};
    QCOMPARE(SfpmFixture::values(proxy, "name"), byAge);
    QMetaObject::invokeMethod(proxy, "move");
    // The proxy that lost the sorter must fall back to source order, while the other one takes
    // over the order by descending age.
    QCOMPARE(SfpmFixture::values(proxy, "name"), source);
    QCOMPARE(SfpmFixture::values(other, "name"), byAge);
}

void tst_SfpmSorters::treeSource_data()
{
    QTest::addColumn<QByteArray>("sorter");
    QTest::newRow("role") << QByteArray("RoleSorter");
    QTest::newRow("string") << QByteArray("StringSorter");
    QTest::newRow("locale-aware") << QByteArray("LocaleAwareSorter");
}

void tst_SfpmSorters::treeSource()
{
    // Children of different parents share row numbers: each level is sorted on its own values.
    QFETCH(QByteArray, sorter);
    QStandardItemModel source;
    source.setItemRoleNames({{Qt::DisplayRole, "text"}});
    const QList<QStringList> children {{"c", "a", "b"}, {"z", "y", "x"}};
    for (int i = 0; i < 2; ++i) {
        // The first parent is named "p1" and the second "p0", so the top level has to be reordered
        // too, with each parent keeping its own children.
        auto *parent = new QStandardItem(QStringLiteral("p%1").arg(1 - i));
        for (const QString &text : children.at(i))
            parent->appendRow(new QStandardItem(text));
        source.appendRow(parent);
    }
    auto object = m_fixture->create("SortFilterProxyModel { sourceModel: testSource\nsorters: "
                                            + sorter + " { roleName: \"text\" } }",
                                    &source);
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // Reads one level in proxy order; data() without an argument uses the display role, which is
    // where the item texts are stored.
    auto texts = [proxy](const QModelIndex &parent) {
        QStringList result;
        for (int row = 0; row < proxy->rowCount(parent); ++row)
            result.append(proxy->index(row, 0, parent).data().toString());
        return result;
    };
    QCOMPARE(texts(QModelIndex()), (QStringList {"p0", "p1"}));
    // Proxy row 0 is "p0", which is source row 1 with the children z, y, x. Comparing by row
    // number without regard to the parent would mix in the values of "p1".
    QCOMPARE(texts(proxy->index(0, 0)), (QStringList {"x", "y", "z"}));
    QCOMPARE(texts(proxy->index(1, 0)), (QStringList {"a", "b", "c"}));
    // Sorts once more after the child levels have been read, to check that a full sort also keeps
    // the values of each level separate.
    proxy->updateSorting();
    QCOMPARE(texts(proxy->index(0, 0)), (QStringList {"x", "y", "z"}));
    QCOMPARE(texts(proxy->index(1, 0)), (QStringList {"a", "b", "c"}));
}

// Supplies main(). The moc output is included after it because the test class exists only in this
// .cpp file.
QTEST_MAIN(tst_SfpmSorters)
#include "tst_sfpmsorters.moc"
