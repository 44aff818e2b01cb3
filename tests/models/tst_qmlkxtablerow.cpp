/*
 * Checks the row type that holds a table row either as named properties or as a single plain
 * value. Rows are read from script values and compared with the result of Qt's generic conversion
 * to variants, which serves as the reference. Further tests cover the sharing of property names
 * between rows, and lookup and insertion by name.
 */
#include <qmlkxtablerow.h>

#include <QtQml/qjsengine.h>
#include <QtTest/qtest.h>

class tst_QmlKXTableRow : public QObject
{
    Q_OBJECT
private slots:
    void fromScriptAsVariantList_data();
    void fromScriptAsVariantList();
    void namesShared();
    void findAndSet();

private:
    QJSEngine m_engine;
};

void tst_QmlKXTableRow::fromScriptAsVariantList_data()
{
    QTest::addColumn<QString>("script");

    QTest::newRow("empty") << "[]";
    QTest::newRow("plain rows") << "[{b: 1, a: 'x'}, {a: 'y', b: 2.5}, {a: 'z', b: true}]";
    QTest::newRow("different properties") << "[{a: 1}, {a: 1, b: 2}, {c: null}, {}]";
    QTest::newRow("nested values")
            << "[{list: [1, 'two', {three: 3}], object: {inner: {deep: [true]}}}]";
    // 86400000 milliseconds is one day, so the date is 2 January 1970 in UTC.
    QTest::newRow("dates and undefined") << "[{when: new Date(86400000), nothing: undefined}]";
    QTest::newRow("rows that are no objects") << "[5, 'text', [1, 2], null, undefined, true]";
    // The array has length 3 with nothing at index 1, and the gap must be treated as the generic
    // conversion treats it, so that later rows keep their index.
    QTest::newRow("holes") << "[{a: 1}, , {a: 3}]";
    QTest::newRow("inherited properties are left out")
            << "[Object.create({inherited: 1}, {own: {value: 2, enumerable: true}})]";
    QTest::newRow("not enumerable")
            << "[Object.defineProperty({a: 1}, 'hidden', {value: 2, enumerable: false})]";
    // A value that is no array converts to an empty variant list, so no rows are expected here or
    // for the number below.
    QTest::newRow("not an array") << "({a: 1})";
    QTest::newRow("a number") << "7";
}

void tst_QmlKXTableRow::fromScriptAsVariantList()
{
    QFETCH(QString, script);
    const QJSValue value = m_engine.evaluate(script);
    QVERIFY2(!value.isError(), qPrintable(value.toString()));
    // Reading straight from the engine gives the rows that the generic conversion gives.
    const QVector<QmlKXTableRow> rows = QmlKXTableRow::fromScript(value);
    QCOMPARE(QmlKXTableRow::toList(rows), value.toVariant().toList());
    QCOMPARE(rows, QmlKXTableRow::fromList(value.toVariant().toList()));
}

void tst_QmlKXTableRow::namesShared()
{
    const QVector<QmlKXTableRow> rows
            = QmlKXTableRow::fromScript(m_engine.evaluate("[{a: 1, b: 2}, {b: 3, a: 4}, {a: 5}]"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).propertyNames(), QStringList({"a", "b"}));
    // The same names in another order are still the same sorted list, held once.
    QVERIFY(&rows.at(0).propertyNames().at(0) == &rows.at(1).propertyNames().at(0));
    QCOMPARE(rows.at(2).propertyNames(), QStringList({"a"}));
}

void tst_QmlKXTableRow::findAndSet()
{
    QmlKXTableRow row(QVariantMap {{"b", 2}, {"d", 4}}, nullptr);
    int hint = -1;
    QCOMPARE(*row.find("d", &hint), QVariant(4));
    // find() reports the position in the sorted names: b is 0 and d is 1. The next call passes the
    // hint back in and has to give the same answer.
    QCOMPARE(hint, 1);
    QCOMPARE(*row.find("d", &hint), QVariant(4));
    QVERIFY(!row.find("c", &hint));
    // A stale hint is checked, not trusted.
    hint = 0;
    QCOMPARE(*row.find("d", &hint), QVariant(4));

    // The new names belong at different places, c between b and d and a at the front, while d
    // exists already and just gets a new value.
    row.setValue("c", 3);
    row.setValue("a", 1);
    row.setValue("d", 40);
    QCOMPARE(row.toVariant(), QVariant(QVariantMap {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 40}}));

    // A row that is no object becomes one when a property is set.
    QmlKXTableRow value(QVariant(5), nullptr);
    QVERIFY(!value.isMap());
    QCOMPARE(value.toVariant(), QVariant(5));
    value.setValue("a", 1);
    QCOMPARE(value.toVariant(), QVariant(QVariantMap {{"a", 1}}));
}

QTEST_GUILESS_MAIN(tst_QmlKXTableRow)

#include "tst_qmlkxtablerow.moc"
