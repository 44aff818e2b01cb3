/*
 * Exercises the dynamic table model through its C++ interface, its Qt properties and scripts run
 * in a QML engine. Tests take the shared fixture, build their own model from QML text, attach
 * signal spies after construction so that only later changes are counted, and then compare cell
 * values, signal counts and return values. Refused operations are checked by the exact warning
 * text, which has to be announced before the call that triggers it. The recurring table has rows
 * named A to E, so the whole row order can be compared as one short string such as "ABCDE".
 */
#include "tablemodelfixture.h"

#include <qmlkxtablemodelcolumn.h>

#include <QtCore/qsortfilterproxymodel.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qsignalspy.h>

#include <memory>

namespace {
// Five rows A..E in two columns: "name" (text) and "age" (number).
const QByteArray LetterModel = R"(
    DynamicTableModelColumn { display: "name"; edit: "name" }
    DynamicTableModelColumn { display: "age" }
    rows: [
        {name: "A", age: 1}, {name: "B", age: 2}, {name: "C", age: 3},
        {name: "D", age: 4}, {name: "E", age: 5}
    ]
)";

// Joins the display values of column 0 from the first row to the last, so row order and row count
// are checked in one comparison: after A moves to index 2 the result is "BCADE". It takes the base
// model interface, which lets the same helper read a proxy. Changes in other columns do not show
// up here.
QString names(const QAbstractItemModel *model)
{
    QString text;
    for (int row = 0; row < model->rowCount(); ++row)
        text += model->data(model->index(row, 0)).toString();
    return text;
}
} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase first and cleanupTestCase
// last. A slot ending in _data is not a test itself: it fills the table for the slot of the same
// name, which then runs once per row.
class tst_QmlKXTableModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void rowsAndMetadata();
    void sameRowsChangeNothing();
    void moveRow_data();
    void moveRow();
    void insertAndRemove_data();
    void insertAndRemove();
    void rowValidation_data();
    void rowValidation();
    void setRowAndGetRow();
    void rowsMustBeArray();
    void missingDisplayPropertyInFirstRow();
    void functionGettersAndSetters();
    void setDataByRole();
    void columnMapping();
    void columnAsHeader();
    void clearColumnsForgetsRoles();
    void updateColumnsRebuilds();
    void noColumns();
    void clear();
    void underSortFilterProxy();
    void registeredUnderZentoOnly();

private:
    // Shared by the tests, because the engine is set up once. Models are locals of the test
    // functions, so they are destroyed before the engine is.
    std::unique_ptr<TableModelFixture> m_fixture;
};

// Registers Qt::Orientation so that QSignalSpy can record the first argument of headerDataChanged,
// which columnAsHeader() reads back. The fixture is built here and not in a constructor, so a
// failure in its setup is reported as part of the test run.
void tst_QmlKXTableModel::initTestCase()
{
    qRegisterMetaType<Qt::Orientation>();
    m_fixture.reset(new TableModelFixture);
}

// Takes the engine down explicitly while the application object made by QTEST_MAIN still exists.
void tst_QmlKXTableModel::cleanupTestCase()
{
    m_fixture.reset();
}

// Checks the table as declared: counts through both the methods and the properties, cell values by
// role number and by role name, and the role names derived from the columns.
void tst_QmlKXTableModel::rowsAndMetadata()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->property("rowCount").toInt(), 5);
    QCOMPARE(model->property("columnCount").toInt(), 2);
    QCOMPARE(names(model.get()), QStringLiteral("ABCDE"));
    QCOMPARE(model->data(model->index(2, 1)).toInt(), 3);
    QCOMPARE(model->data(model->index(2, 0), Qt::EditRole).toString(), QStringLiteral("C"));

    // The role names are the union over the columns: display is used by both, edit by the first
    // column only, which makes two entries and not three.
    const QHash<int, QByteArray> roles = model->roleNames();
    QCOMPARE(roles.size(), 2);
    QCOMPARE(roles.value(Qt::DisplayRole), QByteArray("display"));
    QCOMPARE(roles.value(Qt::EditRole), QByteArray("edit"));

    // Indexes exist only for the table's cells.
    QVERIFY(!model->index(5, 0).isValid());
    // The model is a flat table: a column equal to the column count is out of range, and a cell is
    // no parent, so it yields neither child indexes nor rows.
    QVERIFY(!model->index(0, 2).isValid());
    QVERIFY(!model->index(0, 0, model->index(0, 0)).isValid());
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);

    // A role the column does not have.
    m_fixture->expectWarning(QStringLiteral(
            "data(): no role named edit at column index 1. The available roles for that column "
            "are: (\"display\")"));
    // Column 1 declares display only, so asking for edit gives an invalid QVariant. The role is
    // known to the model as a whole, but it is looked up per column.
    QVERIFY(!model->data(model->index(0, 1), Qt::EditRole).isValid());

    // By name.
    QCOMPARE(model->data(model->index(1, 0), QStringLiteral("display")).toString(),
             QStringLiteral("B"));
    QVERIFY(!model->data(model->index(1, 0), QStringLiteral("toolTip")).isValid());
}

// Assigning rows compares content, not identity: a new JavaScript array with equal rows causes
// neither a signal nor a reset. Without that, a binding that produces equal data again would make
// views drop their state.
void tst_QmlKXTableModel::sameRowsChangeNothing()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy rowsChanged(model.get(), &QmlKXTableModel::rowsChanged);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    model->setProperty("rows",
                       m_fixture->js(QStringLiteral("[{name: 'A', age: 1}, {name: 'B', age: 2}, "
                                                    "{name: 'C', age: 3}, {name: 'D', age: 4}, "
                                                    "{name: 'E', age: 5}]")));
    QCOMPARE(rowsChanged.count(), 0);
    QCOMPARE(reset.count(), 0);

    // Here content and count both differ, from five rows to one, so a single assignment yields
    // exactly one rowsChanged, one modelReset and one rowCountChanged.
    QSignalSpy rowCountChanged(model.get(), &QmlKXTableModel::rowCountChanged);
    model->setProperty("rows", m_fixture->js(QStringLiteral("[{name: 'Z', age: 9}]")));
    QCOMPARE(rowsChanged.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rowCountChanged.count(), 1);
    QCOMPARE(names(model.get()), QStringLiteral("Z"));
}

// Valid moves come first, with an empty warning. The refused ones follow, where the order must
// stay "ABCDE" and the warning names the argument at fault.
void tst_QmlKXTableModel::moveRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");

    // The destination is the index of the first moved row in the finished table, not an insertion
    // point in the old one. Moving A to 2 leaves BCDE, and inserting at index 2 gives BCADE.
    QTest::newRow("one row down") << 0 << 2 << 1 << "BCADE" << QString();
    QTest::newRow("two rows up") << 3 << 1 << 2 << "ADEBC" << QString();
    QTest::newRow("last to first") << 4 << 0 << 1 << "EABCD" << QString();
    // Source and destination ranges overlap here: taking out ABC leaves DE, and inserting the
    // block at 1 gives DABCE. Copying row by row without care for the overlap would overwrite rows
    // still to be moved.
    QTest::newRow("overlapping down") << 0 << 1 << 3 << "DABCE" << QString();
    QTest::newRow("overlapping up") << 1 << 0 << 3 << "BCDAE" << QString();
    QTest::newRow("overlapping three down by two") << 0 << 2 << 3 << "DEABC" << QString();
    QTest::newRow("overlapping three up by two") << 2 << 0 << 3 << "CDEAB" << QString();
    QTest::newRow("same index") << 2 << 2 << 1 << "ABCDE"
                                << "moveRow(): \"fromRowIndex\" cannot be equal to \"toRowIndex\"";
    QTest::newRow("no rows") << 0 << 2 << 0 << "ABCDE"
                             << "moveRow(): \"rows\" is less than or equal to 0";
    QTest::newRow("negative from") << -1 << 2 << 1 << "ABCDE"
                                   << "moveRow(): \"fromRowIndex\" cannot be negative";
    QTest::newRow("to past the end")
            << 0 << 5 << 1 << "ABCDE"
            << "moveRow(): \"toRowIndex\" 5 is greater than or equal to rowCount() of 5";
    // The whole block must fit at both ends, so index plus count may be at most 5. This row breaks
    // the rule at the source, 3 + 3 = 6, and the next one breaks it at the destination.
    QTest::newRow("from range")
            << 3 << 0 << 3 << "ABCDE"
            << "moveRow(): \"fromRowIndex\" (3) + \"rows\" (3) = 6, which is greater than "
               "rowCount() of 5";
    QTest::newRow("to range") << 0 << 3 << 3 << "ABCDE"
                              << "moveRow(): \"toRowIndex\" (3) + \"rows\" (3) = 6, which is "
                                 "greater than rowCount() of 5";
}

// An empty warning marks a move that must succeed. It also sets the expected number of rowsMoved
// signals: one for the entire block however many rows it has, and none for a refused move.
void tst_QmlKXTableModel::moveRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, rows);
    QFETCH(QString, expected);
    QFETCH(QString, warning);

    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy moved(model.get(), &QAbstractItemModel::rowsMoved);
    if (!warning.isEmpty())
        m_fixture->expectWarning(warning);
    model->moveRow(from, to, rows);
    QCOMPARE(names(model.get()), expected);
    QCOMPARE(moved.count(), warning.isEmpty() ? 1 : 0);
    // Rows are lettered by their original index, so the first moved row is 'A' plus from. With
    // from 3 and to 1, row 1 must now read 'D'.
    if (warning.isEmpty()) {
        // The moved block starts at the destination index.
        QCOMPARE(model->data(model->index(to, 0)).toString(), QString(QChar('A' + from)));
    }
}

// The calls are script text, so they go through the QML engine as an application's calls would,
// including the optional row count of removeRow, which stands for one row when left out.
void tst_QmlKXTableModel::insertAndRemove_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");

    // Inserting accepts an index equal to the row count, 5, and then acts as an append. Removing
    // does not, since no row exists there, as the row "remove at the row count" shows.
    QTest::newRow("insert at the row count appends") << "model.insertRow(5, {name: 'F', age: 6})"
                                                     << "ABCDEF" << QString();
    QTest::newRow("insert at the front") << "model.insertRow(0, {name: 'F', age: 6})"
                                         << "FABCDE" << QString();
    QTest::newRow("insert past the row count")
            << "model.insertRow(6, {name: 'F', age: 6})"
            << "ABCDE"
            << "insertRow(): \"rowIndex\" 6 is greater than rowCount() of 5";
    QTest::newRow("insert at a negative index") << "model.insertRow(-1, {name: 'F', age: 6})"
                                                << "ABCDE"
                                                << "insertRow(): \"rowIndex\" cannot be negative";
    QTest::newRow("append") << "model.appendRow({name: 'F', age: 6})"
                            << "ABCDEF" << QString();
    QTest::newRow("remove one") << "model.removeRow(1)"
                                << "ACDE" << QString();
    // Index 2 with three rows covers C, D and E and ends exactly at the row count, so it is
    // allowed. Starting at 3 with the same count would need a sixth row and is refused.
    QTest::newRow("remove to the end") << "model.removeRow(2, 3)"
                                       << "AB" << QString();
    QTest::newRow("remove past the end")
            << "model.removeRow(3, 3)"
            << "ABCDE"
            << "removeRow(): \"rows\" 3 exceeds available rowCount() of 5 when removing from "
               "\"rowIndex\" 3";
    QTest::newRow("remove no rows") << "model.removeRow(1, 0)"
                                    << "ABCDE"
                                    << "removeRow(): \"rows\" is less than or equal to zero";
    QTest::newRow("remove at the row count")
            << "model.removeRow(5)"
            << "ABCDE"
            << "removeRow(): \"rowIndex\" 5 is greater than or equal to rowCount() of 5";
    QTest::newRow("remove at a negative index") << "model.removeRow(-1)"
                                                << "ABCDE"
                                                << "removeRow(): \"rowIndex\" cannot be negative";
}

void tst_QmlKXTableModel::insertAndRemove()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QFETCH(QString, warning);

    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy rowCountChanged(model.get(), &QmlKXTableModel::rowCountChanged);
    QSignalSpy rowsChanged(model.get(), &QmlKXTableModel::rowsChanged);
    if (!warning.isEmpty())
        m_fixture->expectWarning(warning);
    // A refused operation only warns and throws nothing, so call() returns true in both cases. It
    // also marks the model as owned by C++, which keeps the script engine's garbage collector from
    // deleting an object held by the unique_ptr here.
    QVERIFY(m_fixture->call(model.get(), call));
    QCOMPARE(names(model.get()), expected);
    // One letter per row makes the length of the expected text the expected row count.
    QCOMPARE(model->rowCount(), expected.size());
    QCOMPARE(rowCountChanged.count(), warning.isEmpty() ? 1 : 0);
    // Single-row operations do not announce a new rows array.
    QCOMPARE(rowsChanged.count(), 0);
}

// Covers the ways a row can be refused: not an object, an array, too few properties, a wrong
// property name and a wrong value type. The expected types and property names were recorded from
// the first row of LetterModel.
void tst_QmlKXTableModel::rowValidation_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("warning");

    QTest::newRow("not an object")
            << "model.appendRow(5)"
            << "appendRow(): expected \"row\" argument to be a QJSValue, but got int instead:\n"
               "QVariant(int, 5)";
    QTest::newRow("text row") << "model.appendRow('text')"
                              << "appendRow(): expected \"row\" argument to be a QJSValue, but "
                                 "got QString instead:\nQVariant(QString, \"text\")";
    // Appending reports the index the row would have received, which is 5 in a table of five rows.
    QTest::newRow("array row")
            << "model.appendRow(['F', 6])"
            << "appendRow(): row manipulation functions do not support complex rows (row "
               "index: 5)";
    QTest::newRow("too few properties") << "model.insertRow(0, {name: 'F'})"
                                        << "insertRow(): expected 2 columns, but only got 1";
    // The number of properties is right, so the count check passes and the missing name is what
    // gets reported.
    QTest::newRow("property missing")
            << "model.setRow(0, {name: 'F', size: 6})"
            << "setRow(): expected a property named age in row at index 0, but couldn't find one";
    QTest::newRow("wrong type")
            << "model.appendRow({name: {first: 'F'}, age: 6})"
            << "appendRow(): expected the property named name to be of type QString, but got "
               "QVariantMap instead";
    // The first new row is valid, yet the assignment is refused as a whole: validation finishes
    // before the old rows are replaced.
    QTest::newRow("rows with a bad row") << "model.rows = [{name: 'F', age: 6}, {name: 'G'}]"
                                         << "setRows(): expected 2 columns, but only got 1";
}

void tst_QmlKXTableModel::rowValidation()
{
    QFETCH(QString, call);
    QFETCH(QString, warning);

    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy rowCountChanged(model.get(), &QmlKXTableModel::rowCountChanged);
    m_fixture->expectWarning(warning);
    QVERIFY(m_fixture->call(model.get(), call));
    // A refused row leaves the model as it was.
    QCOMPARE(names(model.get()), QStringLiteral("ABCDE"));
    QCOMPARE(rowCountChanged.count(), 0);
}

// Replacing a row sends one dataChanged that spans its cells from the first to the last column,
// not one signal per cell.
void tst_QmlKXTableModel::setRowAndGetRow()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy dataChanged(model.get(), &QAbstractItemModel::dataChanged);
    model->setRow(1, m_fixture->js(QStringLiteral("{name: 'X', age: 20}")));
    QCOMPARE(names(model.get()), QStringLiteral("AXCDE"));
    QCOMPARE(dataChanged.count(), 1);
    QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), model->index(1, 0));
    QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), model->index(1, 1));

    // The row reads back as a property map, whether it was set or inserted.
    const QVariantMap row = model->getRow(1).toMap();
    QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("X"));
    QCOMPARE(row.value(QStringLiteral("age")).toInt(), 20);
    QCOMPARE(model->getRow(0).toMap().value(QStringLiteral("name")).toString(),
             QStringLiteral("A"));

    // At the row count setRow appends.
    model->setRow(5, m_fixture->js(QStringLiteral("{name: 'Y', age: 21}")));
    QCOMPARE(names(model.get()), QStringLiteral("AXCDEY"));

    // The append above made six rows, so index 6 is the first one out of range. Reading it gives
    // an invalid QVariant.
    m_fixture->expectWarning(
            QStringLiteral("getRow(): \"rowIndex\" 6 is greater than or equal to rowCount() of 6"));
    QVERIFY(!model->getRow(6).isValid());
}

// A plain string in place of an array is turned down, and the rows already held stay in use.
void tst_QmlKXTableModel::rowsMustBeArray()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    m_fixture->expectWarning(
            QStringLiteral("setRows(): \"rows\" must be an array; actual type is QString"));
    model->setProperty("rows", QStringLiteral("rows"));
    QCOMPARE(names(model.get()), QStringLiteral("ABCDE"));
}

void tst_QmlKXTableModel::missingDisplayPropertyInFirstRow()
{
    // The first row lacks "age": that column supports no display role, and later rows need not
    // have it.
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(R"(
        DynamicTableModelColumn { display: "name" }
        DynamicTableModelColumn { display: "age" }
        rows: [ {name: "A", other: 1} ]
    )"));
    // This row passes although it has no "age": it has two properties for two columns, and the
    // second column recorded no display property to look for.
    model->appendRow(m_fixture->js(QStringLiteral("{name: 'B', other: 2}")));
    QCOMPARE(names(model.get()), QStringLiteral("AB"));
    QCOMPARE(model->getRoleByColumn(1), QString());
    QCOMPARE(model->getColumnByRole(QStringLiteral("age")), -257);
}

// A column can compute its display value with a function and write it back with another one. The
// functions get the cell's index and reach the table through its id, so the model must tolerate
// setRow() being called from inside setData().
void tst_QmlKXTableModel::functionGettersAndSetters()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(R"(
        id: table
        property var changes: []
        DynamicTableModelColumn {
            display: function(modelIndex) { return table.rows[modelIndex.row].first + " "
                                                   + table.rows[modelIndex.row].last }
            setDisplay: function(modelIndex, value) {
                var parts = value.split(" ")
                table.setRow(modelIndex.row, {first: parts[0], last: parts[1]})
            }
        }
        DynamicTableModelColumn { display: "last" }
        rows: [ {first: "Ada", last: "Lovelace"}, {first: "Alan", last: "Turing"} ]
    )"));
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("Alan Turing"));
    // A function role reads no property: the column displays no property of its own.
    QCOMPARE(model->getRoleByColumn(0), QString());
    QCOMPARE(model->getRoleByColumn(1), QStringLiteral("last"));

    QSignalSpy dataChanged(model.get(), &QAbstractItemModel::dataChanged);
    // The setter splits "Grace Hopper" and replaces row 0 with {first: "Grace", last: "Hopper"}.
    // That is why column 1, which reads "last" directly, changes too.
    QVERIFY(model->setData(model->index(0, 0), QVariant(QStringLiteral("Grace Hopper")),
                           Qt::DisplayRole));
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Grace Hopper"));
    QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("Hopper"));
    // The count is a lower bound, as both the nested setRow() and setData() itself may announce
    // the change.
    QVERIFY(dataChanged.count() >= 2);
}

// Covers writing by role number and by role name, the signals sent, and the cases that return
// false.
void tst_QmlKXTableModel::setDataByRole()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy dataChanged(model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(model->setData(model->index(2, 1), QVariant(QStringLiteral("30")), Qt::DisplayRole));
    // The value is stored as given; the recorded type only checks it.
    QCOMPARE(model->data(model->index(2, 1)), QVariant(QStringLiteral("30")));
    // One write sends two signals: the first for the cell alone, the second for the entire row
    // with the display role, since function columns in the same row may compute their value from
    // the changed property.
    QCOMPARE(dataChanged.count(), 2);
    QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), model->index(2, 1));
    QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), model->index(2, 1));
    QCOMPARE(dataChanged.at(1).at(0).toModelIndex(), model->index(2, 0));
    QCOMPARE(dataChanged.at(1).at(1).toModelIndex(), model->index(2, 1));
    QCOMPARE(dataChanged.at(1).at(2).value<QVector<int>>(), QVector<int> {Qt::DisplayRole});

    // In column 0 the edit and display roles name the same property, so a value written through
    // edit shows up in names().
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("edit"), QStringLiteral("Q")));
    QCOMPARE(names(model.get()), QStringLiteral("QBCDE"));

    m_fixture->expectWarning(QStringLiteral(
            "setData(): the value QVariant(QVariantMap, QMap()) set at row 0 column 1 with role "
            "\"display\" cannot be converted to \"int\""));
    // The recorded type of "age" is int. The text "30" was accepted above because it can be
    // converted to int, while a map cannot.
    QVERIFY(!model->setData(model->index(0, 1), QVariantMap(), Qt::DisplayRole));

    m_fixture->expectWarning(QStringLiteral(
            "setData(): no role named \"edit\" at column index 1. The available roles for that "
            "column are: (\"display\")"));
    QVERIFY(!model->setData(model->index(0, 1), 5, Qt::EditRole));
    QVERIFY(!model->setData(model->index(9, 0), 5, Qt::DisplayRole));
    QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("unknown"), QVariant(5)));
}

// The mapping works on the property a column displays, "name" or "age", not on role names such as
// "display". An unknown property gives -257 and an unknown column an empty string.
void tst_QmlKXTableModel::columnMapping()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QCOMPARE(model->getColumnByRole(QStringLiteral("name")), 0);
    QCOMPARE(model->getColumnByRole(QStringLiteral("age")), 1);
    QCOMPARE(model->getColumnByRole(QStringLiteral("nothing")), -257);
    QCOMPARE(model->getRoleByColumn(1), QStringLiteral("age"));
    QCOMPARE(model->getRoleByColumn(7), QString());
}

// The chosen column supplies the vertical header, with its display value standing in for the tool
// tip too. The extra column added here makes three, so 0 to 2 are valid and -1 turns the feature
// off.
void tst_QmlKXTableModel::columnAsHeader()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(
            LetterModel + "\nDynamicTableModelColumn { display: \"age\" }\ncolumnAsHeader: 0"));
    // Declared before the columns were counted, and accepted at completion.
    QCOMPARE(model->columnAsHeader(), 0);
    QCOMPARE(model->headerData(3, Qt::Vertical).toString(), QStringLiteral("D"));
    QCOMPARE(model->headerData(3, Qt::Vertical, Qt::ToolTipRole).toString(), QStringLiteral("D"));

    QSignalSpy changed(model.get(), &QmlKXTableModel::columnAsHeaderChanged);
    QSignalSpy headerChanged(model.get(), &QAbstractItemModel::headerDataChanged);
    model->setColumnAsHeader(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(model->headerData(3, Qt::Vertical).toInt(), 4);

    // Writing to the header column must also refresh the header, and only for the section of the
    // changed row, 3.
    QVERIFY(model->setData(model->index(3, 1), 40, Qt::DisplayRole));
    QCOMPARE(headerChanged.count(), 1);
    QCOMPARE(headerChanged.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
    QCOMPARE(headerChanged.at(0).at(1).toInt(), 3);

    m_fixture->expectWarning(
            QStringLiteral("Expected \"columnAsHeader\" to be in range [-1; 3], but got 3."));
    // The upper bound is exclusive: with three columns, 3 is refused and the earlier choice of 1
    // remains.
    model->setColumnAsHeader(3);
    QCOMPARE(model->columnAsHeader(), 1);

    model->setColumnAsHeader(-1);
    QCOMPARE(model->columnAsHeader(), -1);
    QCOMPARE(model->headerData(3, Qt::Vertical).toInt(), 4); // the default header: section + 1
}

// Dropping the columns keeps the row data, so the row count stays 5 while no cell can be addressed
// any more. Roles and the property mapping go with the columns.
void tst_QmlKXTableModel::clearColumnsForgetsRoles()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy columnCountChanged(model.get(), &QmlKXTableModel::columnCountChanged);
    QSignalSpy rowsChanged(model.get(), &QmlKXTableModel::rowsChanged);
    model->clearColumns();
    QCOMPARE(model->columnCount(), 0);
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(columnCountChanged.count(), 1);
    QCOMPARE(rowsChanged.count(), 1);
    QVERIFY(model->roleNames().isEmpty());
    QCOMPARE(model->getColumnByRole(QStringLiteral("name")), -257);
    QVERIFY(!model->index(0, 0).isValid());
}

// Edits to column objects are taken over by updateColumns(), which rebuilds the metadata in one
// model reset.
void tst_QmlKXTableModel::updateColumnsRebuilds()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    // The first column now shows the age as a tool tip only.
    QQmlListReference columns(model.get(), "columns");
    // The column is fetched and changed before the list is emptied, then put back as the only
    // entry.
    auto *first = qobject_cast<QmlKXTableModelColumn *>(columns.at(0));
    QVERIFY(first);
    first->setDisplay(QJSValue(QStringLiteral("age")));
    first->setToolTip(QJSValue(QStringLiteral("name")));
    first->setEdit(m_fixture->engine()->evaluate(QStringLiteral("(function() { return 1 })")));
    columns.clear();
    columns.append(first);

    // The spy starts after the list was edited, so the one reset it counts belongs to
    // updateColumns().
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    model->updateColumns();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model->columnCount(), 1);
    // Display now reads "age", which is 5 in row 4, and the tool tip reads "name", which is "E".
    QCOMPARE(model->data(model->index(4, 0)).toInt(), 5);
    QCOMPARE(model->data(model->index(4, 0), Qt::ToolTipRole).toString(), QStringLiteral("E"));
    QCOMPARE(model->getRoleByColumn(0), QStringLiteral("age"));
    // Only display properties take part in the mapping, so "name", now used by the tool tip, is
    // not found.
    QCOMPARE(model->getColumnByRole(QStringLiteral("name")), -257);
    QCOMPARE(model->roleNames().value(Qt::ToolTipRole), QByteArray("toolTip"));
    // The roles are display, toolTip and edit. A role given by a function counts like one given by
    // a property name.
    QCOMPARE(model->roleNames().size(), 3);
}

// Without columns the declared row is not counted either. The message comes while the model is
// being created, so it has to be expected beforehand.
void tst_QmlKXTableModel::noColumns()
{
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression("No TableModelColumns were set; model will be empty"));
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create("rows: [ {name: \"A\"} ]"));
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->columnCount(), 0);
}

// Unlike removing rows one call at a time, clear() announces a new rows array.
void tst_QmlKXTableModel::clear()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSignalSpy rowsChanged(model.get(), &QmlKXTableModel::rowsChanged);
    model->clear();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(rowsChanged.count(), 1);
    QCOMPARE(model->rows().toList().size(), 0);

    // The metadata stays: new rows are still checked against it.
    m_fixture->expectWarning(QStringLiteral("appendRow(): expected 2 columns, but only got 1"));
    model->appendRow(m_fixture->js(QStringLiteral("{name: 'F'}")));
    QCOMPARE(model->rowCount(), 0);
}

// A proxy keeps its own index mapping, so wrong begin and end notifications from the source would
// show up here as a wrong order or a tester failure. The proxy is declared after the model and is
// therefore destroyed first.
void tst_QmlKXTableModel::underSortFilterProxy()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(LetterModel));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.sort(1, Qt::DescendingOrder);
    QCOMPARE(names(&proxy), QStringLiteral("EDCBA"));

    // ABCDEF becomes CDEABF when A and B move to index 3, and CEABF once D is removed. Setting C's
    // age to 10 puts it first in the descending order: C 10, E 5, B 2, A 1, F 0.
    model->appendRow(m_fixture->js(QStringLiteral("{name: 'F', age: 0}")));
    model->moveRow(0, 3, 2);
    model->removeRow(1);
    QVERIFY(model->setData(model->index(0, 1), 10, Qt::DisplayRole));
    QCOMPARE(names(model.get()), QStringLiteral("CEABF"));
    QCOMPARE(names(&proxy), QStringLiteral("CEBAF"));
    proxy.setFilterKeyColumn(0);
    proxy.setFilterFixedString(QStringLiteral("B"));
    QCOMPARE(names(&proxy), QStringLiteral("B"));
}

// The type must be creatable from the Zento import and unknown under OrvixApps. The file URLs only
// give the inline QML a location; the text itself comes from setData().
void tst_QmlKXTableModel::registeredUnderZentoOnly()
{
    QQmlComponent zento(m_fixture->engine());
    zento.setData("import Zento 3.0\nDynamicTableModel { DynamicTableModelColumn {} }",
                  QUrl::fromLocalFile(QDir::current().filePath("zento.qml")));
    std::unique_ptr<QObject> model(zento.create());
    // A failed creation returns null, for which qobject_cast gives null as well, so this one check
    // covers both failure and a wrong type.
    QVERIFY2(qobject_cast<QmlKXTableModel *>(model.get()), qPrintable(zento.errorString()));

    QQmlComponent apps(m_fixture->engine());
    apps.setData("import OrvixApps 1.0\nDynamicTableModel {}",
                 QUrl::fromLocalFile(QDir::current().filePath("apps.qml")));
    QVERIFY(apps.isError());
    QVERIFY2(apps.errorString().contains(QStringLiteral("DynamicTableModel is not a type")),
             qPrintable(apps.errorString()));
}

// Supplies main() with the application object the engine relies on. The moc include below is
// needed because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_QmlKXTableModel)

#include "tst_qmlkxtablemodel.moc"
