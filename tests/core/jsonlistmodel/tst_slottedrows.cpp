/*
 * Checks SlottedRows, which numbers the occupied slots of a sequence as consecutive rows, against
 * a plain vector driven through the same steps. Each data row gives a construction, a list of
 * mutations and the entries expected by row, all as text that the test parses. Vacated entries and
 * the row of each slot are compared with the vector, the final rows with the written list.
 */
#include <slottedrows.h>

#include <QtTest/qtest.h>

#include <memory>

// Numbers written as a space-separated text.
static QVector<int> numbers(const QString &text)
{
    // Skipping empty parts lets the text after the colon in "places 6: 4 0 2" start with a space
    // without yielding a stray 0.
    QVector<int> list;
    for (const QString &number : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list.append(number.toInt());
    return list;
}

class tst_SlottedRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void steps_data();
    void steps();
};

void tst_SlottedRows::steps_data()
{
    // Slots made as "identity <count>" or "places <slot count>: <slot of each entry>"; steps as
    // "vacate <slot>", "occupy <slot> <entry>" or "assign <entry of each slot>".
    QTest::addColumn<QString>("made");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QVector<int>>("entries"); // by row afterwards

    QTest::newRow("slots in order") << "identity 5" << QStringList() << numbers("0 1 2 3 4");
    QTest::newRow("nothing") << "identity 0" << QStringList() << QVector<int>();
    QTest::newRow("slots emptied")
            << "identity 5" << QStringList {"vacate 1", "vacate 3"} << numbers("0 2 4");
    QTest::newRow("reordered without gaps")
            << "identity 4" << QStringList {"assign 3 2 1 0"} << numbers("3 2 1 0");
    // The assignment also grows the slots from four to five; filling slots 0 and 2 then gives 7 2
    // 9 1 3.
    QTest::newRow("emptied, reordered with gaps, filled")
            << "identity 4"
            << QStringList {"vacate 0", "assign -1 2 -1 1 3", "occupy 0 7", "occupy 2 9"}
            << numbers("7 2 9 1 3");
    QTest::newRow("reordered without gaps, then emptied")
            << "identity 3" << QStringList {"assign 2 0 1", "vacate 1"} << numbers("2 1");
    // Entry 0 goes to slot 4, entry 1 to slot 0 and entry 2 to slot 2, so by slot order the rows
    // read 1 2 0.
    QTest::newRow("placed with gaps") << "places 6: 4 0 2" << QStringList() << numbers("1 2 0");
    QTest::newRow("placed with gaps, an entry moved into one")
            << "places 6: 4 0 2" << QStringList {"occupy 5 3", "vacate 0", "occupy 1 1"}
            << numbers("1 2 0 3");
}

void tst_SlottedRows::steps()
{
    QFETCH(QString, made);
    QFETCH(QStringList, steps);
    QFETCH(QVector<int>, entries);

    // The same slots kept plainly, -1 where one is empty.
    QVector<int> held;
    std::unique_ptr<SlottedRows> rows;
    if (made.startsWith(QLatin1String("identity"))) {
        const int count = made.mid(9).toInt();
        rows.reset(new SlottedRows(count));
        for (int i = 0; i < count; ++i)
            held.append(i);
    } else {
        const QStringList parts = made.mid(7).split(QLatin1Char(':'));
        const QVector<int> places = numbers(parts.at(1));
        rows.reset(new SlottedRows(parts.at(0).toInt(), places));
        // Sizes the vector to the slot count, so slots that no entry names stay at -1.
        held.fill(-1, parts.at(0).toInt());
        for (int i = 0; i < places.size(); ++i)
            held[places.at(i)] = i;
    }
    for (const QString &step : qAsConst(steps)) {
        const QVector<int> arguments = numbers(step.section(QLatin1Char(' '), 1));
        if (step.startsWith(QLatin1String("vacate"))) {
            // The returned entry has to be compared before the vector's slot is overwritten with
            // -1.
            QCOMPARE(rows->vacate(arguments.at(0)), held.at(arguments.at(0)));
            held[arguments.at(0)] = -1;
        } else if (step.startsWith(QLatin1String("occupy"))) {
            rows->occupy(arguments.at(0), arguments.at(1));
            held[arguments.at(0)] = arguments.at(1);
        } else {
            rows->assign(arguments);
            held = arguments;
        }
    }
    // A wrong count ends the test here, before rows are read by index.
    QCOMPARE(rows->count(), entries.size());
    for (int row = 0; row < entries.size(); ++row)
        QCOMPARE(rows->at(row), entries.at(row));
    // The row of each slot is the number of occupied slots before it.
    int occupied = 0;
    for (int slot = 0; slot < held.size(); ++slot) {
        // Empty slots are checked too: with slots 1 -1 2 -1 0 -1 the expected rows are 0 1 1 2 2
        // 3.
        QCOMPARE(rows->rowOf(slot), occupied);
        occupied += held.at(slot) >= 0 ? 1 : 0;
    }
}

QTEST_APPLESS_MAIN(tst_SlottedRows)
#include "tst_slottedrows.moc"
