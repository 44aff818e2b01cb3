/*
 * Exercises the backup and restore of a table model's rows to a JSON file, from the serialised
 * bytes up to the signals the model emits. Most tests build a model through the shared fixture,
 * call backup() or restore(), then check signal counts, result codes and either the file or the
 * restored rows. Passing false as the last flag of backup(), or as the first argument of
 * restore(), makes the outcome checkable right after the call, while the asynchronous tests wait
 * on the event loop or the global thread pool. Tests share table.json in one storage folder, so it
 * is removed before each of them runs.
 */
#include "tablemodelfixture.h"

#include <qmlkxtablemodelbackupworker.h>

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qthreadpool.h>
#include <QtTest/qsignalspy.h>

#include <memory>

namespace {
// QML text for the body of a model, which tests extend by appending a rows property. Its
// backupFile is the name that init() deletes and writeBackupFile() fills, so the three have to
// agree.
const QByteArray Columns = R"(
    backupFile: "table.json"
    DynamicTableModelColumn { display: "name" }
    DynamicTableModelColumn { display: "city" }
    DynamicTableModelColumn { display: "count" }
)";

// Turns the rows into JSON so that rows set from script and rows read from a file can be compared
// in one form.
QJsonArray rowsAsJson(const QmlKXTableModel *model)
{
    return QJsonArray::fromVariantList(model->rows().toList());
}

// Text that is not valid JSON, or whose top level is no array, gives an empty array, so a typo in
// an expected value looks like "no rows".
QJsonArray jsonArray(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}
} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot of the same name. Helpers therefore stay outside the slots section, or
// they would be run as tests.
class tst_QmlKXTableModelBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void backupPath();
    void documentValues_data();
    void documentValues();
    void roundTrip_data();
    void roundTrip();
    void restoreFromFile_data();
    void restoreFromFile();
    void replaceExistingBackup();
    void refusedRequests_data();
    void refusedRequests();
    void withoutFileUtils();
    void asynchronous();
    void modelDestroyedDuringBackup();
    void modelDestroyedDuringRestore();
    void backupWriteFails();

private:
    void writeBackupFile(const QByteArray &bytes);

    std::unique_ptr<TableModelFixture> m_fixture;
    // Ends with a slash, which backupPath() verifies, so file names are appended to it directly.
    QString m_location;
};

void tst_QmlKXTableModelBackup::initTestCase()
{
    // Must come before the location is looked up: test mode redirects the standard paths, which
    // keeps the tests away from a user's real application data.
    QStandardPaths::setTestModeEnabled(true);
    m_fixture.reset(new TableModelFixture);
    m_location = OrvixFileUtils::storageLocation(OrvixFileUtils::AppDataLocation);
    QVERIFY(!m_location.isEmpty());
}

void tst_QmlKXTableModelBackup::cleanupTestCase()
{
    // Workers started by the asynchronous tests may still be running; they have to end before the
    // fixture goes away.
    QThreadPool::globalInstance()->waitForDone();
    m_fixture.reset();
}

void tst_QmlKXTableModelBackup::init()
{
    // Runs before each test function and each data row, so a test that needs an existing backup
    // has to write it itself. A missing file just makes remove() return false, which does not
    // matter here.
    QFile::remove(m_location + QStringLiteral("table.json"));
}

void tst_QmlKXTableModelBackup::writeBackupFile(const QByteArray &bytes)
{
    QFile file(m_location + QStringLiteral("table.json"));
    // A failed check returns from this helper only; the calling test is marked as failed but goes
    // on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes reach the disk when the file object closes at the end of this scope, so a model
    // can read them as soon as the helper returns.
    file.write(bytes);
}

void tst_QmlKXTableModelBackup::backupPath()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(Columns));
    QVERIFY(m_location.endsWith(QLatin1Char('/')));
    QCOMPARE(model->backupPath(), m_location + QStringLiteral("table.json"));
    QCOMPARE(model->backupLocation(), OrvixFileUtils::AppDataLocation);

    QSignalSpy pathChanged(model.get(), &QmlKXTableModel::backupPathChanged);
    QSignalSpy fileChanged(model.get(), &QmlKXTableModel::backupFileChanged);
    QSignalSpy locationChanged(model.get(), &QmlKXTableModel::backupLocationChanged);
    model->setBackupFile(QStringLiteral("other.json"));
    model->setBackupLocation(OrvixFileUtils::CacheLocation);
    QCOMPARE(fileChanged.count(), 1);
    QCOMPARE(locationChanged.count(), 1);
    // The path is derived from the file name and the location, so each of the two setters changes
    // it once: 1 + 1 = 2.
    QCOMPARE(pathChanged.count(), 2);
    QCOMPARE(model->backupPath(),
             OrvixFileUtils::storageLocation(OrvixFileUtils::CacheLocation)
                     + QStringLiteral("other.json"));
}

void tst_QmlKXTableModelBackup::documentValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QJsonValue>("expected");

    QTest::newRow("text") << QVariant("plain") << QJsonValue("plain");
    QTest::newRow("quotes and backslashes")
            << QVariant("a \"b\" \\ c /") << QJsonValue("a \"b\" \\ c /");
    QTest::newRow("control characters") << QVariant(QString::fromLatin1("\b\f\n\r\t\x01\x1f"))
                                        << QJsonValue(QString::fromLatin1("\b\f\n\r\t\x01\x1f"));
    QTest::newRow("non-ASCII") << QVariant(QStringLiteral("Zoë 東京 😀"))
                               << QJsonValue(QStringLiteral("Zoë 東京 😀"));
    QTest::newRow("integer") << QVariant(-42) << QJsonValue(-42);
    // 2^52 is 4503599627370496, which a double still holds exactly, so the comparison loses no
    // digits.
    QTest::newRow("large integer")
            << QVariant(qlonglong(1) << 52) << QJsonValue(double(qlonglong(1) << 52));
    QTest::newRow("fraction") << QVariant(0.1) << QJsonValue(0.1);
    QTest::newRow("huge") << QVariant(1e300) << QJsonValue(1e300);
    // JSON has no notation for NaN, so it is expected as null, like an invalid variant and a null
    // pointer.
    QTest::newRow("not a number") << QVariant(qQNaN()) << QJsonValue(QJsonValue::Null);
    QTest::newRow("true") << QVariant(true) << QJsonValue(true);
    QTest::newRow("invalid") << QVariant() << QJsonValue(QJsonValue::Null);
    QTest::newRow("null") << QVariant::fromValue(nullptr) << QJsonValue(QJsonValue::Null);
    QTest::newRow("object") << QVariant(QVariantMap {{"k", QVariantList {1, "x"}}})
                            << QJsonValue(QJsonObject {{"k", QJsonArray {1, "x"}}});
    QTest::newRow("list") << QVariant(QVariantList {true, 2.5})
                          << QJsonValue(QJsonArray {true, 2.5});
    // A date is expected as ISO text; the leap day shows that month and day come out in the right
    // order and range.
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << QJsonValue("2024-02-29");
}

void tst_QmlKXTableModelBackup::documentValues()
{
    QFETCH(QVariant, value);
    QFETCH(QJsonValue, expected);

    // The value as a cell, as a row of its own, and as the current field when it is text.
    const QVariantList rows {QVariantMap {{"cell", value}, {"a", 1}}, value};
    // Calls the worker's serialiser directly, without a model or a file. The quote in the field
    // name checks that the field is escaped too, and the fixed time gives a predictable timestamp:
    // 6 milliseconds have to be padded to .006.
    const QByteArray bytes = QmlKXTableModelBackupWorker::document(
            3, QStringLiteral("fi\"eld"), QmlKXTableRow::fromList(rows),
            QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::UTC));
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, bytes.constData());
    QVERIFY(!bytes.contains(' ') || value.userType() == QMetaType::QString);
    QCOMPARE(object.value("currentField").toString(), QStringLiteral("fi\"eld"));
    QCOMPARE(object.value("currentRow").toInt(), 3);
    QCOMPARE(object.value("timestamp").toString(), QStringLiteral("2024-01-02T03:04:05.006Z"));
    const QJsonArray modelData = object.value("modelData").toArray();
    QCOMPARE(modelData.size(), 2);
    // Row 0 is a map holding the value under "cell"; row 1 below is the bare value. Both have to
    // come out as the same JSON, so a row that is no object is written as it is.
    QCOMPARE(modelData.at(0).toObject().value("cell"), expected);
    QCOMPARE(modelData.at(0).toObject().value("a").toInt(), 1);
    QCOMPARE(modelData.at(1), expected);
}

void tst_QmlKXTableModelBackup::roundTrip_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("currentField");

    QTest::newRow("non-ASCII text")
            << "[{name: 'Zoë', city: 'Köln ✓', count: 1}, {name: '東京', city: 'Ωmega', count: 2}]"
            << 1 << "city";
    // The text is unescaped twice, by C++ and then by the script engine. The name thus ends up
    // with real quotes and a real line break, and the city '\\\\' becomes a single backslash.
    QTest::newRow("quotes and line breaks")
            << "[{name: 'a \"quoted\"\\nline', city: '\\\\', count: -3}]" << 0 << "name";
    // Row -1 and an empty field stand for no current cell, and have to come back from the file
    // unchanged.
    QTest::newRow("numbers") << "[{name: 'x', city: 'y', count: 1.5}, {name: 'z', city: '', "
                                "count: 1e6}]"
                             << -1 << "";
}

void tst_QmlKXTableModelBackup::roundTrip()
{
    QFETCH(QString, rows);
    QFETCH(int, currentRow);
    QFETCH(QString, currentField);

    std::unique_ptr<QmlKXTableModel> source(m_fixture->create(Columns));
    source->setProperty("rows", m_fixture->js(rows));
    // Read back from the model rather than written out by hand, so the test compares what the
    // source model really held with what the target model ends up holding.
    const QJsonArray expected = rowsAsJson(source.get());
    QVERIFY(!expected.isEmpty());

    QSignalSpy backupFinished(source.get(), &QmlKXTableModel::backupFinished);
    QSignalSpy inProgress(source.get(), &QmlKXTableModel::backupInProgressChanged);
    // The third argument allows an existing file to be replaced and the fourth turns off
    // asynchronous running, so the signals can be counted without waiting.
    source->backup(currentRow, currentField, true, false);
    QCOMPARE(backupFinished.count(), 1);
    // One change when the backup starts and one when it ends.
    QCOMPARE(inProgress.count(), 2);
    QVERIFY(!source->backupInProgress());

    // One compact UTF-8 object with sorted keys.
    QFile file(source->backupPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("{\"currentField\":"));
    QVERIFY(!bytes.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(object.keys(), QStringList({"currentField", "currentRow", "modelData", "timestamp"}));
    QCOMPARE(object.value("currentRow").toInt(), currentRow);
    // Year to milliseconds with a closing Z, so the time is in UTC and has a fixed width, for
    // example 2024-01-02T03:04:05.006Z.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$")
                    .match(object.value("timestamp").toString())
                    .hasMatch());

    // A fresh model with the same columns has the same backup path, so it reads what the source
    // wrote while holding no rows of its own.
    std::unique_ptr<QmlKXTableModel> target(m_fixture->create(Columns));
    QSignalSpy restoreFinished(target.get(), &QmlKXTableModel::restoreFinished);
    target->restore(false);
    QCOMPARE(restoreFinished.count(), 1);
    QCOMPARE(restoreFinished.at(0).at(0).toInt(), currentRow);
    QCOMPARE(restoreFinished.at(0).at(1).toString(), currentField);
    // The signal carries row, field and timestamp in that order, and the timestamp is passed on
    // exactly as the file has it.
    QCOMPARE(restoreFinished.at(0).at(2).toString(), object.value("timestamp").toString());
    QCOMPARE(rowsAsJson(target.get()), expected);
    QCOMPARE(target->rowCount(), expected.size());
}

void tst_QmlKXTableModelBackup::restoreFromFile_data()
{
    QTest::addColumn<QString>("modelRows");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("definition");
    // 0 means that the restore succeeds; other values are the code expected from restoreFailed.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QByteArray>("expectedRows");
    // A fragment of the expected log message; an empty string means that none is announced.
    QTest::addColumn<QString>("message");

    // The first row lacks "count" and the second has it, so one file shows both that a gap is
    // filled and that a stored value is kept.
    const QByteArray withoutCount = R"({"currentField":"name","currentRow":2,"timestamp":"t",)"
                                    R"("modelData":[{"name":"a","city":"b"},)"
                                    R"({"name":"c","city":"d","count":7}]})";
    // The initial value 0 has to be used although it is falsy in script: the first row gets count
    // 0, not the empty string that the next case expects, and the second keeps 7.
    QTest::newRow("initial value 0") << "[]" << withoutCount << "{count: {initValue: 0}}" << 0
                                     << QByteArray(R"([{"name":"a","city":"b","count":0},)"
                                                   R"({"name":"c","city":"d","count":7}])")
                                     << QString();
    QTest::newRow("no definition") << "[]" << withoutCount << "undefined" << 0
                                   << QByteArray(R"([{"name":"a","city":"b","count":""},)"
                                                 R"({"name":"c","city":"d","count":7}])")
                                   << QString();
    // "size" matches none of the three columns. That is worth a warning but does not stop the
    // restore, and the missing count falls back to the empty string.
    QTest::newRow("definition of an unknown column")
            << "[]" << withoutCount << "{size: {initValue: 1}}" << 0
            << QByteArray(R"([{"name":"a","city":"b","count":""},)"
                          R"({"name":"c","city":"d","count":7}])")
            << "restore(): no model column found for backup role size";
    QTest::newRow("properties no column shows are dropped")
            << "[]"
            << QByteArray(R"({"currentRow":0,"currentField":"","timestamp":"t","modelData":)"
                          R"([{"name":"a","city":"b","count":1,"extra":true}]})")
            << "undefined" << 0 << QByteArray(R"([{"name":"a","city":"b","count":1}])")
            << QString();
    // A missing timestamp is also just a warning; the rows are restored all the same.
    QTest::newRow("no timestamp") << "[]"
                                  << QByteArray(
                                             R"({"currentRow":0,"currentField":"name","modelData":)"
                                             R"([{"name":"a","city":"b","count":1}]})")
                                  << "undefined" << 0
                                  << QByteArray(R"([{"name":"a","city":"b","count":1}])")
                                  << "restore(): no timestamp ";
    // This is valid JSON, so parsing succeeds, and the failure (7) comes from the missing
    // modelData. The truncated text in the next case fails earlier, with 6.
    QTest::newRow("array instead of an object")
            << "[]" << QByteArray(R"([{"name":"a","city":"b","count":1}])") << "undefined" << 7
            << QByteArray("[]") << "restore(): no modelData ";
    QTest::newRow("not JSON") << "[]" << QByteArray("{\"modelData\": [") << "undefined" << 6
                              << QByteArray("[]") << "restore(): failed to parse the json";
    // A null byte array makes the test write no file at all, which gives the read failure 5.
    QTest::newRow("no file") << "[]" << QByteArray() << "undefined" << 5 << QByteArray("[]")
                             << "restore(): Failed to read the backup file";
    // The file can be read and parsed, but count holds an object where an int is expected. The
    // model starts with a row of its own so that the test can see it survive the rejected restore.
    QTest::newRow("rows that do not fit the columns")
            << "[{name: 'm', city: 'n', count: 1}]"
            << QByteArray(R"({"currentRow":0,"currentField":"","timestamp":"t","modelData":)"
                          R"([{"name":"a","city":"b","count":{"x":1}}]})")
            << "undefined" << 8 << QByteArray(R"([{"name":"m","city":"n","count":1}])")
            << "setRows(): expected the property named count to be of type int, but got "
               "QVariantMap instead";
}

void tst_QmlKXTableModelBackup::restoreFromFile()
{
    QFETCH(QString, modelRows);
    QFETCH(QByteArray, file);
    QFETCH(QString, definition);
    QFETCH(int, failure);
    QFETCH(QByteArray, expectedRows);
    QFETCH(QString, message);

    // Tests for null, not for empty, as only null means that the file should be absent.
    if (!file.isNull())
        writeBackupFile(file);
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(Columns));
    model->setProperty("rows", m_fixture->js(modelRows));
    QSignalSpy finished(model.get(), &QmlKXTableModel::restoreFinished);
    QSignalSpy failed(model.get(), &QmlKXTableModel::restoreFailed);
    QSignalSpy inProgress(model.get(), &QmlKXTableModel::restoreInProgressChanged);
    if (!message.isEmpty()) {
        // Failures to read, parse or find the data (5 to 7) are logged as critical. Successful
        // restores with a remark (0) and rows rejected by the model (8) are logged as warnings.
        const QtMsgType type = failure >= 5 && failure <= 7 ? QtCriticalMsg : QtWarningMsg;
        // Has to be announced before restore() runs. The text is escaped because it contains
        // characters such as parentheses, and the pattern is not anchored, so a fragment is
        // enough. Qt Test also fails the test if the message never arrives.
        QTest::ignoreMessage(type, QRegularExpression(QRegularExpression::escape(message)));
    }
    model->restore(false, m_fixture->js(definition));

    // Expected for failures as well: the flag has to go back to false on every outcome, or later
    // requests would be refused as still in progress.
    QCOMPARE(inProgress.count(), 2);
    QVERIFY(!model->restoreInProgress());
    QCOMPARE(finished.count(), failure ? 0 : 1);
    QCOMPARE(failed.count(), failure ? 1 : 0);
    if (failure)
        QCOMPARE(failed.at(0).at(0).toInt(), failure);
    QCOMPARE(rowsAsJson(model.get()), jsonArray(expectedRows));
}

void tst_QmlKXTableModelBackup::replaceExistingBackup()
{
    // Not JSON on purpose, so a file that was left alone is easily told from a new backup.
    writeBackupFile("previous");
    std::unique_ptr<QmlKXTableModel> model(
            m_fixture->create(Columns + "rows: [{name: 'a', city: 'b', count: 1}]"));
    QSignalSpy failed(model.get(), &QmlKXTableModel::backupFailed);
    QSignalSpy inProgress(model.get(), &QmlKXTableModel::backupInProgressChanged);
    m_fixture->expectWarning(QStringLiteral(
            "backup(): can not perform backup because the file already exists. Use the "
            "replaceExistingBackup parameter to overwrite the previous backup."));
    model->backup(0, QString(), false, false);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), 3);
    // The request is refused before any work starts, so the progress flag does not even flicker.
    // Compare backupWriteFails(), where the backup starts and two changes are seen.
    QCOMPARE(inProgress.count(), 0);
    QFile file(model->backupPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("previous"));
    // The same file object is opened again below, and open() fails on one that is still open.
    file.close();

    // By default the backup replaces the file.
    QSignalSpy finished(model.get(), &QmlKXTableModel::backupFinished);
    model->backup(0, QString(), true, false);
    QCOMPARE(finished.count(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Keys within a row are sorted too: the row was given as name, city, count and is written as
    // city, count, name.
    QVERIFY(file.readAll().contains("\"modelData\":[{\"city\":\"b\",\"count\":1,\"name\":\"a\"}]"));
}

void tst_QmlKXTableModelBackup::refusedRequests_data()
{
    QTest::addColumn<QString>("backupFile");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("backupWarning");
    QTest::addColumn<QString>("restoreWarning");

    QTest::newRow("no backup file")
            << QString() << 2 << "backup(): can not perform backup when no backupFile is set."
            << "restore(): can not perform restore when no backupFile is set.";
    QTest::newRow("parent folder")
            << "../outside.json" << 2
            << "backup(): can not perform backup because backupFile leaves the backup location."
            << "restore(): can not perform restore because backupFile leaves the backup "
               "location.";
    // Looking for a leading ".." would miss this one: "sub/.." cancels out, and the second ".."
    // then leaves the location, just like "../outside.json".
    QTest::newRow("parent folder inside a path")
            << "sub/../../outside.json" << 2
            << "backup(): can not perform backup because backupFile leaves the backup location."
            << "restore(): can not perform restore because backupFile leaves the backup "
               "location.";
    // "." stays inside the location but names the folder itself, which cannot serve as a file.
    QTest::newRow("the location itself")
            << "." << 2
            << "backup(): can not perform backup because backupFile leaves the backup location."
            << "restore(): can not perform restore because backupFile leaves the backup "
               "location.";
}

void tst_QmlKXTableModelBackup::refusedRequests()
{
    QFETCH(QString, backupFile);
    QFETCH(int, code);
    QFETCH(QString, backupWarning);
    QFETCH(QString, restoreWarning);

    std::unique_ptr<QmlKXTableModel> model(
            m_fixture->create(Columns + "rows: [{name: 'a', city: 'b', count: 1}]"));
    model->setBackupFile(backupFile);
    QSignalSpy backupFailed(model.get(), &QmlKXTableModel::backupFailed);
    QSignalSpy restoreFailed(model.get(), &QmlKXTableModel::restoreFailed);
    QSignalSpy backupInProgress(model.get(), &QmlKXTableModel::backupInProgressChanged);
    QSignalSpy restoreInProgress(model.get(), &QmlKXTableModel::restoreInProgressChanged);
    // Each warning is announced just before the call that causes it, since both calls are refused
    // at once.
    m_fixture->expectWarning(backupWarning);
    model->backup(0, QString(), true, false);
    m_fixture->expectWarning(restoreWarning);
    model->restore(false);
    QCOMPARE(backupFailed.count(), 1);
    QCOMPARE(backupFailed.at(0).at(0).toInt(), code);
    QCOMPARE(restoreFailed.count(), 1);
    QCOMPARE(restoreFailed.at(0).at(0).toInt(), code);
    QCOMPARE(backupInProgress.count(), 0);
    QCOMPARE(restoreInProgress.count(), 0);
    // Besides the signals, make sure that nothing was written next to the storage folder.
    QVERIFY(!QFile::exists(m_location + QStringLiteral("../outside.json")));
}

void tst_QmlKXTableModelBackup::withoutFileUtils()
{
    // A model outside any QML engine has no file utilities.
    QmlKXTableModel model;
    // With a file name set, the request gets past the "no backupFile" refusal (2) and reaches the
    // check for the file utilities (4).
    model.setBackupFile(QStringLiteral("table.json"));
    QSignalSpy backupFailed(&model, &QmlKXTableModel::backupFailed);
    QSignalSpy restoreFailed(&model, &QmlKXTableModel::restoreFailed);
    m_fixture->expectWarning(QStringLiteral("backup(): can not perform backup because the "
                                            "fileUtils context object is not available."));
    model.backup(0, QString());
    m_fixture->expectWarning(QStringLiteral("restore(): can not perform restore because the "
                                            "fileUtils context object is not available."));
    model.restore();
    // Both calls use the default arguments, yet the failure can be read at once: a refusal is
    // signalled before the call returns, even for an asynchronous request.
    QCOMPARE(backupFailed.at(0).at(0).toInt(), 4);
    QCOMPARE(restoreFailed.at(0).at(0).toInt(), 4);
    QVERIFY(!QFile::exists(m_location + QStringLiteral("table.json")));
}

void tst_QmlKXTableModelBackup::asynchronous()
{
    std::unique_ptr<QmlKXTableModel> model(
            m_fixture->create(Columns + "rows: [{name: 'a', city: 'b', count: 1}]"));
    QSignalSpy backupFinished(model.get(), &QmlKXTableModel::backupFinished);
    QSignalSpy backupFailed(model.get(), &QmlKXTableModel::backupFailed);
    // Without the last two arguments the backup runs asynchronously, so the flag is expected to be
    // still set when the call returns.
    model->backup(4, QStringLiteral("city"));
    QVERIFY(model->backupInProgress());

    // A second request while the first runs fails at once and changes nothing.
    m_fixture->expectWarning(QStringLiteral("backup(): can not perform backup because a backup "
                                            "or restore operation is still in progress."));
    model->backup(5, QStringLiteral("name"));
    QCOMPARE(backupFailed.count(), 1);
    QCOMPARE(backupFailed.at(0).at(0).toInt(), 1);
    m_fixture->expectWarning(QStringLiteral("restore(): can not perform restore because a backup "
                                            "or restore operation is still in progress."));
    // Backup and restore exclude each other, so a running backup refuses a restore too. The flag
    // checked next shows that the refusal did not end the running backup.
    model->restore();
    QVERIFY(model->backupInProgress());

    // Runs the event loop until the signal arrives; wait() gives up after its default timeout and
    // returns false.
    QVERIFY(backupFinished.wait());
    QVERIFY(!model->backupInProgress());
    QCOMPARE(backupFailed.count(), 1);

    // Different rows make the restored ones recognisable: "z" before, "a" after.
    model->setProperty("rows", m_fixture->js(QStringLiteral("[{name: 'z', city: 'z', count: 0}]")));
    QSignalSpy restoreFinished(model.get(), &QmlKXTableModel::restoreFinished);
    model->restore();
    QVERIFY(model->restoreInProgress());
    // The old rows stay visible while the restore runs; they are replaced by the time
    // restoreFinished is emitted.
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("z"));
    QVERIFY(restoreFinished.wait());
    // Row 4 and "city" come from the first request, so the refused one with 5 and "name" left no
    // trace. The model has just one row, which shows that the stored row number is not limited to
    // the row count.
    QCOMPARE(restoreFinished.at(0).at(0).toInt(), 4);
    QCOMPARE(restoreFinished.at(0).at(1).toString(), QStringLiteral("city"));
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("a"));
    QVERIFY(!model->restoreInProgress());
}

void tst_QmlKXTableModelBackup::modelDestroyedDuringBackup()
{
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(Columns));
    // Many rows make the backup long enough that it is likely to be still running when the model
    // is destroyed.
    model->setProperty("rows",
                       m_fixture->js(QStringLiteral(
                               "Array.from({length: 20000}, function(v, i) { return {name: 'n' + "
                               "i, city: 'c', count: i} })")));
    QCOMPARE(model->rowCount(), 20000);
    // Fetched now because the model no longer exists when the file is checked.
    const QString path = model->backupPath();
    model->backup(0, QString());
    model.reset();
    // Wait for the worker first, then process events: what it has queued by the time it ends is
    // delivered while the test still runs, with the model already gone.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();

    // The backup still completes from its own copy of the rows.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(object.value("modelData").toArray().size(), 20000);
}

void tst_QmlKXTableModelBackup::modelDestroyedDuringRestore()
{
    writeBackupFile(R"({"currentRow":0,"currentField":"","timestamp":"t","modelData":)"
                    R"([{"name":"a","city":"b","count":1}]})");
    std::unique_ptr<QmlKXTableModel> model(m_fixture->create(Columns));
    model->restore();
    QVERIFY(model->restoreInProgress());
    // Nothing is checked after this point. The test passes if the restore can finish, and its
    // queued results can be handled, without the model that asked for them.
    model.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void tst_QmlKXTableModelBackup::backupWriteFails()
{
    // The backup file's name is taken by a folder: nothing can be written there.
    QVERIFY(QDir(m_location).mkpath(QStringLiteral("taken.json")));
    std::unique_ptr<QmlKXTableModel> model(
            m_fixture->create(Columns + "rows: [{name: 'a', city: 'b', count: 1}]"));
    model->setBackupFile(QStringLiteral("taken.json"));
    QSignalSpy failed(model.get(), &QmlKXTableModel::backupFailed);
    QSignalSpy inProgress(model.get(), &QmlKXTableModel::backupInProgressChanged);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("^backup\\(\\): failed to write the "
                                            "backup file .*taken\\.json$"));
    // Replacing is allowed here, so the existing name is not refused with code 3 and the backup
    // gets as far as writing.
    model->backup(0, QString(), true, false);
    QCOMPARE(failed.count(), 1);
    // A failed write has the same number as a failed read in restore(): 5.
    QCOMPARE(failed.at(0).at(0).toInt(), 5);
    QCOMPARE(inProgress.count(), 2);
    QVERIFY(!model->backupInProgress());
    // The failed attempt must not have removed or replaced the folder.
    QVERIFY(QFileInfo(m_location + QStringLiteral("taken.json")).isDir());
}

QTEST_MAIN(tst_QmlKXTableModelBackup)

#include "tst_qmlkxtablemodelbackup.moc"
