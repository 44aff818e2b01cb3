/*
 * Checks how QSJsonListModel gets from one source array to the next: which row signals it emits,
 * in which order, and whether its records then equal the source. Test data comes as short texts,
 * scripts or integer keys and is turned into a QJSValue that goes to setSource(). A typical test
 * sets the key field and roles, loads a first source, and only then attaches a signal recorder, so
 * that the recorder sees the second source alone. Short lists are compared signal by signal, long
 * ones by the number of signals of a kind, since there the model is expected to choose coarser
 * signals. Afterwards count() and get() are compared with the target row by row.
 */
#include <qsjsonlistmodel.h>
#include <qsyncable.h>

#include <QtCore/qrandom.h>
#include <QtCore/qregularexpression.h>
#include <QtQml/qjsengine.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlproperty.h>

#include <numeric>
#include <QtTest/qabstractitemmodeltester.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// A source as a project gives it: a script array of objects.
static QJSValue js(const QVariantList &list)
{
    // Goes with the application.
    static QJSEngine *engine = new QJSEngine(QCoreApplication::instance());
    // One engine, made at the first call, serves all later calls, so successive sources belong to
    // the same engine. The application object must exist by that first call, because it becomes
    // the engine's parent.
    return engine->toScriptValue(list);
}

// Records are written as "key" or "key:value"; a "-" key stands for a record without a key.
static QSet<QByteArray> roleSet(const QAbstractItemModel &model)
{
    // The names come from a hash without a defined order, hence the set. They are held in a local
    // list so that begin() and end() belong to the same container.
    const QList<QByteArray> names = model.roleNames().values();
    return QSet<QByteArray>(names.begin(), names.end());
}

// Both the key and the value end up as texts: "a:1 -" gives {id: "a", v: "1"} and {v: "0"}. Tests
// that compare with get() therefore expect "5", not the number 5.
static QVariantList records(const QString &text)
{
    QVariantList list;
    // Skipping empty parts makes an empty text an empty list; otherwise it would give one record
    // with an empty key.
    for (const QString &entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        // An entry without a colon has no second part and gets the value "0", so "a b c" differs
        // in keys only.
        QVariantMap record {{"v", parts.value(1, "0")}};
        if (parts.first() != QLatin1String("-"))
            record.insert("id", parts.first());
        list.append(record);
    }
    return list;
}

// The model's signals as short texts, in order.
class SignalLog : public QObject
{
public:
    // The log is the context object of its connections, so they end with it and a test can make a
    // fresh log for each patch. The signals sent after a step are recorded, not the "about to"
    // ones.
    explicit SignalLog(QAbstractItemModel *model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    entries << QStringLiteral("insert %1 %2").arg(first).arg(last);
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    entries << QStringLiteral("remove %1 %2").arg(first).arg(last);
                });
        // The destination is counted as Qt does, in rows before the move: the moved rows go in
        // front of that row. "move 0 0 2" thus makes the first of two rows the last.
        connect(model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                    entries << QStringLiteral("move %1 %2 %3").arg(first).arg(last).arg(to);
                });
        // Role numbers are turned into names in the order the signal lists them, so an entry reads
        // "change 1 1 id,v". The model is captured for this lookup and must still be there when
        // the signal arrives.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [model, this](const QModelIndex &from, const QModelIndex &to,
                              const QVector<int> &roles) {
                    QStringList names;
                    for (int role : roles)
                        names << QString::fromUtf8(model->roleNames().value(role));
                    entries << QStringLiteral("change %1 %2 %3")
                                       .arg(from.row())
                                       .arg(to.row())
                                       .arg(names.join(QLatin1Char(',')));
                });
        // Layout changes leave no entry here; SignalCounts counts those for the long lists.
        connect(model, &QAbstractItemModel::modelReset, this,
                [this] { entries << QStringLiteral("reset"); });
    }

    // Open to the tests, which also clear it between two sources to look at the second alone.
    QStringList entries;
};

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The class has no fields, so tests share nothing but
// the engine inside js().
class tst_QSJsonListModel : public QObject
{
    Q_OBJECT
private slots:
    void patch_data();
    void patch();
    void keysOfEveryKind_data();
    void keysOfEveryKind();
    void keyFieldSetAfterRecords();
    void readsScriptRecords_data();
    void readsScriptRecords();
    void throwingSourceKeepsRecords_data();
    void throwingSourceKeepsRecords();
    void roleNamedByNumber();
    void sourceWrittenAsList();
    void rolesFromFirstRecord();
    void fieldsChangeResets();
    void getAndCount();
    void randomPatches();
    void largeReorders_data();
    void largeReorders();
    void longLists_data();
    void longLists();
};

// Each expected list gives the signals in order, and row numbers hold at the moment of their
// signal. Removals come before insertions, and changes come last, so a change names the row where
// the record finally stands.
void tst_QSJsonListModel::patch_data()
{
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("signalsEmitted");

    // After row 0 is gone, b and c stand at rows 0 and 1, so d comes in at row 2, not at 3.
    QTest::newRow("one out, one in") << "id"
                                     << "a b c"
                                     << "b c d" << QStringList {"remove 0 0", "insert 2 2"};
    QTest::newRow("insert in the middle") << "id"
                                          << "a b c"
                                          << "a x y b c" << QStringList {"insert 1 2"};
    QTest::newRow("remove a run") << "id"
                                  << "a b c d"
                                  << "a d" << QStringList {"remove 1 2"};
    QTest::newRow("last to first") << "id"
                                   << "a b c d"
                                   << "d a b c" << QStringList {"move 3 3 0"};
    // The destination 4 is the row count, one past the last row: the way to say "to the end".
    QTest::newRow("first to last") << "id"
                                   << "a b c d"
                                   << "b c d a" << QStringList {"move 0 0 4"};
    // Moving b up would give the same order; the expected entry settles that a moves down.
    QTest::newRow("swap") << "id"
                          << "a b"
                          << "b a" << QStringList {"move 0 0 2"};
    QTest::newRow("change") << "id"
                            << "a:1 b:1 c:1"
                            << "a:1 b:2 c:1" << QStringList {"change 1 1 v"};
    // The record c is changed at row 0, where the move has put it, not at its old row 2.
    QTest::newRow("move and change") << "id"
                                     << "a:1 b:1 c:1"
                                     << "c:2 a:1 b:1" << QStringList {"move 2 2 0", "change 0 0 v"};
    QTest::newRow("nothing changes") << "id"
                                     << "a b c"
                                     << "a b c" << QStringList {};
    QTest::newRow("fill") << "id"
                          << ""
                          << "a b" << QStringList {"insert 0 1"};
    QTest::newRow("empty") << "id"
                           << "a b"
                           << "" << QStringList {"remove 0 1"};
    // Without a key the middle record pairs with nothing, not even with an equal record in the
    // same place. The old one goes and the new one comes in, while a and b stay untouched.
    QTest::newRow("key missing from a record")
            << "id"
            << "a - b"
            << "a - b" << QStringList {"remove 1 1", "insert 1 1"};
    // The first old a pairs with the first new a, the second with the second. Once b is at row 0
    // the rows are b, a:1, a:2, so only row 1 differs from the target, as its value goes from 1 to
    // 3.
    QTest::newRow("duplicate keys pair in order")
            << "id"
            << "a:1 a:2 b"
            << "b a:3 a:2" << QStringList {"move 2 2 0", "change 1 1 v"};
    // The first a takes the only a of the new records, so the second, at row 1, is left without a
    // partner and goes.
    QTest::newRow("one of duplicate keys goes") << "id"
                                                << "a:1 a:2 b"
                                                << "a:1 b" << QStringList {"remove 1 1"};
    QTest::newRow("a key twice among the new records: the second comes in")
            << "id"
            << "a:1 b"
            << "a:1 a:2 b" << QStringList {"insert 1 1"};
    // Rows 0 to 2 go in front of old row 6, which is the end, as one signal. Three moves of one
    // row each would give the same order but fail here.
    QTest::newRow("records next to each other move together")
            << "id"
            << "a b c d e f"
            << "d e f a b c" << QStringList {"move 0 2 6"};
    // Rows 0 and 1 share one range although their new values differ; the unchanged c ends the
    // range, and row 3 gets a signal of its own.
    QTest::newRow("changed rows next to each other are one change")
            << "id"
            << "a:1 b:1 c:1 d:1"
            << "a:2 b:3 c:1 d:2" << QStringList {"change 0 1 v", "change 3 3 v"};
    // With an empty key field, id is a field like any other. Row 1 goes from y:1 to z:2, so both
    // roles are reported, and the third record has no old counterpart and is inserted.
    QTest::newRow("no key field: by position")
            << ""
            << "x:1 y:1"
            << "x:1 z:2 w:3" << QStringList {"insert 2 2", "change 1 1 id,v"};
}

void tst_QSJsonListModel::patch()
{
    QFETCH(QString, keyField);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, signalsEmitted);

    QSJsonListModel model;
    // The tester listens to the model and checks its answers and signals for consistency during
    // the patch, reporting a breach as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setKeyField(keyField);
    model.setFields({"id", "v"});
    // Loaded before the log exists, so the signals of this first filling are not among the
    // compared ones.
    model.setSource(js(records(before)));

    SignalLog log(&model);
    const QVariantList target = records(after);
    model.setSource(js(target));
    QCOMPARE(log.entries, signalsEmitted);
    QCOMPARE(model.count(), target.size());
    // The signals alone could be right while the contents are not, so the whole records are
    // compared too.
    for (int row = 0; row < target.size(); ++row)
        QCOMPARE(model.get(row), target.at(row));
}

// The records are scripts here because records() can only write keys as texts, while these rows
// need numbers, truth values and missing keys.
void tst_QSJsonListModel::keysOfEveryKind_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("signalsEmitted");

    const QStringList roles {"id", "v"};
    QTest::newRow("texts") << roles << "[{id: 'a', v: 1}, {id: 'b', v: 1}]"
                           << "[{id: 'b', v: 1}, {id: 'a', v: 1}]" << QStringList {"move 0 0 2"};
    QTest::newRow("numbers") << roles << "[{id: 1, v: 1}, {id: 2, v: 1}]"
                             << "[{id: 2, v: 1}, {id: 1, v: 1}]" << QStringList {"move 0 0 2"};
    // The text '5' and the number 5 give the same key, so the record stays and a moves behind it.
    // No change is expected either, although the kind of the id value differs.
    QTest::newRow("a number pairs with the same text")
            << roles << "[{id: 'a', v: 1}, {id: '5', v: 1}]"
            << "[{id: 5, v: 1}, {id: 'a', v: 1}]" << QStringList {"move 0 0 2"};
    QTest::newRow("texts after a number")
            << roles << "[{id: 1, v: 1}, {id: 'b', v: 1}]"
            << "[{id: 'b', v: 1}, {id: '1', v: 1}]" << QStringList {"move 0 0 2"};
    QTest::newRow("a number after texts")
            << roles << "[{id: 'a', v: 1}, {id: 'b', v: 1}, {id: 3, v: 1}]"
            << "[{id: 3, v: 2}, {id: 'a', v: 1}, {id: 'b', v: 1}]"
            << QStringList {"move 2 2 0", "change 0 0 v"};
    // The keys are "true", "" and "false". The record true goes from row 0 to the end, destination
    // 3, and the other two keep their order, so one move is enough.
    QTest::newRow("truth values and an empty text")
            << roles << "[{id: true, v: 1}, {id: '', v: 1}, {id: 'false', v: 1}]"
            << "[{id: '', v: 1}, {id: false, v: 1}, {id: 'true', v: 1}]"
            << QStringList {"move 0 0 3"};
    // An empty text counts as a key, unlike a missing field: the record is moved and changed, not
    // removed and inserted.
    QTest::newRow("an empty text is a key")
            << roles << "[{id: '', v: 1}, {id: 'b', v: 1}]"
            << "[{id: 'b', v: 1}, {id: '', v: 2}]" << QStringList {"move 0 0 2", "change 1 1 v"};
    // The record without a key is replaced, while the one with key 1 keeps its identity: once row
    // 1 is gone it stands alone, and the insertion at row 0 pushes it down without a move.
    QTest::newRow("records without a key beside numbers")
            << roles << "[{id: 1, v: 1}, {v: 2}]"
            << "[{v: 2}, {id: 1, v: 1}]" << QStringList {"remove 1 1", "insert 0 0"};
    // The key is read from the record itself, so pairing works although only v is a role. The
    // later comparison with get() also needs id to be kept.
    QTest::newRow("a key field that is no role")
            << QStringList {"v"} << "[{id: 'a', v: 1}, {id: 'b', v: 2}]"
            << "[{id: 'b', v: 2}, {id: 'a', v: 1}]" << QStringList {"move 0 0 2"};
}

// Keys pair records whatever kind of value holds them: a key is the text of its value.
void tst_QSJsonListModel::keysOfEveryKind()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, signalsEmitted);

    QJSEngine engine;
    QSJsonListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setKeyField("id");
    model.setFields(fields);
    model.setSource(engine.evaluate(before));
    SignalLog log(&model);
    const QJSValue target = engine.evaluate(after);
    model.setSource(target);
    QCOMPARE(log.entries, signalsEmitted);
    // The expected records come from converting the whole target array, so the table needs no
    // second list of rows.
    const QVariantList rows = target.toVariant().toList();
    QCOMPARE(model.count(), rows.size());
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(model.get(row), rows.at(row));
}

// Records loaded before the model has a key field are keyed once it has one.
void tst_QSJsonListModel::keyFieldSetAfterRecords()
{
    // No key field is set when the records arrive, so their keys can only be made by the later
    // setKeyField(). Were they still paired by position, the swap would show as changed rows
    // instead of a move.
    QSJsonListModel model;
    model.setFields({"id", "v"});
    model.setSource(js(records("a:1 b:2")));
    model.setKeyField("id");
    SignalLog log(&model);
    model.setSource(js(records("b:2 a:1")));
    QCOMPARE(log.entries, QStringList {"move 0 0 2"});
}

// Each row pairs a script with the records it must give. The cases are about what a reader of
// script objects can meet: getters, prototypes, holes, proxies, and records whose fields differ
// from those of their neighbours.
void tst_QSJsonListModel::readsScriptRecords_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariantList>("rows");

    QTest::newRow("plain objects") << "[{id: 'a', v: 1}, {v: 'x', id: 'b'}]"
                                   << QVariantList {QVariantMap {{"id", "a"}, {"v", 1}},
                                                    QVariantMap {{"id", "b"}, {"v", "x"}}};
    // The missing field gets no entry in the record at all, and data() for its role gives an
    // invalid QVariant.
    QTest::newRow("a missing field") << "[{id: 'a'}]" << QVariantList {QVariantMap {{"id", "a"}}};
    QTest::newRow("fields besides the roles are kept")
            << "[{id: 'a', v: 2.5, note: 'n'}]"
            << QVariantList {QVariantMap {{"id", "a"}, {"v", 2.5}, {"note", "n"}}};
    QTest::newRow("a getter") << "[{id: 'a', get v() { return 7 }}]"
                              << QVariantList {QVariantMap {{"id", "a"}, {"v", 7}}};
    QTest::newRow("a field that is not enumerable is left out")
            << "[Object.defineProperty({id: 'a'}, 'v', {value: 3, enumerable: false})]"
            << QVariantList {QVariantMap {{"id", "a"}}};
    QTest::newRow("an inherited field is left out")
            << "(function() { var r = Object.create({v: 4}); r.id = 'a'; return [r] })()"
            << QVariantList {QVariantMap {{"id", "a"}}};
    QTest::newRow("a field named by a number")
            << "[{id: 'a', 0: 'zero'}]" << QVariantList {QVariantMap {{"id", "a"}, {"0", "zero"}}};
    QTest::newRow("nested values")
            << "[{id: 'a', v: {tags: ['x', 'y']}}]"
            << QVariantList {QVariantMap {{"id", "a"},
                                          {"v", QVariantMap {{"tags", QVariantList {"x", "y"}}}}}};
    QTest::newRow("entries that are no objects are empty records")
            << "[5, null, 'text']" << QVariantList {QVariantMap(), QVariantMap(), QVariantMap()};
    QTest::newRow("truth values and fractions")
            << "[{id: 'a', v: true}, {id: 'b', v: 0.5}]"
            << QVariantList {QVariantMap {{"id", "a"}, {"v", true}},
                             QVariantMap {{"id", "b"}, {"v", 0.5}}};
    // Order and number of fields vary from record to record, and nothing may carry over: {id: 'c'}
    // must not take v from b before it, nor e the note of d.
    QTest::newRow("records of several shapes, one after another")
            << "[{id: 'a', v: 1}, {v: 2, id: 'b'}, {id: 'c'}, {id: 'd', v: 4, note: 'n'},"
               " {id: 'e', v: 5}, {id: 'f', v: 6}]"
            << QVariantList {QVariantMap {{"id", "a"}, {"v", 1}},
                             QVariantMap {{"id", "b"}, {"v", 2}},
                             QVariantMap {{"id", "c"}},
                             QVariantMap {{"id", "d"}, {"v", 4}, {"note", "n"}},
                             QVariantMap {{"id", "e"}, {"v", 5}},
                             QVariantMap {{"id", "f"}, {"v", 6}}};
    // The middle record has the same field names, but its v must be obtained by calling a
    // function, not by reading a stored value.
    QTest::newRow("a getter behind records with the same fields")
            << "[{id: 'a', v: 1}, {id: 'b', get v() { return 2 }}, {id: 'c', v: 3}]"
            << QVariantList {QVariantMap {{"id", "a"}, {"v", 1}},
                             QVariantMap {{"id", "b"}, {"v", 2}},
                             QVariantMap {{"id", "c"}, {"v", 3}}};
    QTest::newRow("a field deleted from a record")
            << "(function() { var r = {id: 'b', v: 2, w: 3}; delete r.w;"
               " return [{id: 'a', v: 1}, r, {id: 'c', v: 3}] })()"
            << QVariantList {QVariantMap {{"id", "a"}, {"v", 1}},
                             QVariantMap {{"id", "b"}, {"v", 2}},
                             QVariantMap {{"id", "c"}, {"v", 3}}};
    // Reading v runs the getter of x, which deletes id from the very record being read. The
    // expected record holds v alone, although id is the field written first.
    QTest::newRow("a nested getter that removes a field of its record")
            << "(function() { var r = {id: 'b', v: {}};"
               " Object.defineProperty(r.v, 'x', {enumerable: true,"
               " get: function() { delete r.id; return 1 } });"
               " return [{id: 'a', v: 0}, r] })()"
            << QVariantList {QVariantMap {{"id", "a"}, {"v", 0}},
                             QVariantMap {{"v", QVariantMap {{"x", 1}}}}};
    // The hole still takes up a row, as an empty record, so that c stays at row 2.
    QTest::newRow("a hole in the array")
            << "[{id: 'a', v: 1}, , {id: 'c', v: 3}]"
            << QVariantList {QVariantMap {{"id", "a"}, {"v", 1}}, QVariantMap(),
                             QVariantMap {{"id", "c"}, {"v", 3}}};
    // Index 1 is no element of the list itself, so the lookup goes on to the prototype and finds b
    // there.
    QTest::newRow("a hole filled from the array's prototype")
            << "(function() { var list = [{id: 'a'}, , {id: 'c'}];"
               " Object.setPrototypeOf(list, Object.create(Array.prototype, {1: {value: {id: "
               "'b'}}}));"
               " return list })()"
            << QVariantList {QVariantMap {{"id", "a"}}, QVariantMap {{"id", "b"}},
                             QVariantMap {{"id", "c"}}};
    QTest::newRow("an element given by a getter")
            << "(function() { var list = [{id: 'a'}, {id: 'x'}];"
               " Object.defineProperty(list, 1, {get: function() { return {id: 'b', v: 2} }});"
               " return list })()"
            << QVariantList {QVariantMap {{"id", "a"}}, QVariantMap {{"id", "b"}, {"v", 2}}};
    // The proxy answers index 1 with another record, so the expected z shows that elements are
    // read through the proxy and not from the array behind it.
    QTest::newRow("an array behind a proxy")
            << "new Proxy([{id: 'a'}, {id: 'b'}], {get: function(target, name) {"
               " return name === '1' ? {id: 'z', v: 9} : target[name] }})"
            << QVariantList {QVariantMap {{"id", "a"}}, QVariantMap {{"id", "z"}, {"v", 9}}};
    // Setting the length to 3 drops the record at 5000 again. What remains is a, a hole and c:
    // three rows, not 5001.
    QTest::newRow("a sparse array")
            << "(function() { var list = []; list[0] = {id: 'a'}; list[5000] = {id: 'b'};"
               " list.length = 3; list[2] = {id: 'c'}; return list })()"
            << QVariantList {QVariantMap {{"id", "a"}}, QVariantMap(), QVariantMap {{"id", "c"}}};
    // A single object is not taken for a list of one record; the model stays empty.
    QTest::newRow("no array") << "({id: 'a'})" << QVariantList();
    QTest::newRow("undefined") << "undefined" << QVariantList();
}

// Records read from the script engine are what a conversion of the whole array gives.
void tst_QSJsonListModel::readsScriptRecords()
{
    QFETCH(QString, script);
    QFETCH(QVariantList, rows);

    QJSEngine engine;
    QSJsonListModel model;
    model.setKeyField("id");
    model.setFields({"id", "v"});
    const QJSValue source = engine.evaluate(script);
    // A mistake in a script would give an error object, which is no list of records either; this
    // check keeps that apart from a wrong reading.
    QVERIFY2(!source.isError(), qPrintable(source.toString()));
    model.setSource(source);
    QCOMPARE(model.count(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(model.get(row), rows.at(row));
        // Fields get their role numbers in the order given to setFields(), so v, the second, is
        // Qt::UserRole + 2. A record without v gives an invalid value on both sides.
        const QVariantMap expected = rows.at(row).toMap();
        QCOMPARE(model.data(model.index(row), Qt::UserRole + 2), expected.value("v"));
    }
}

// Each script evaluates without an error and throws only when its records are read, at a different
// depth each time: a field, a nested value, or the array element itself.
void tst_QSJsonListModel::throwingSourceKeepsRecords_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("rolesKnown");

    const QString throwing = "function() { throw new Error('broken record') }";
    // Without known roles the model has to find them in the first record of the throwing source,
    // so that path must give up just as cleanly. The suffix keeps the row names apart.
    for (const bool rolesKnown : {true, false}) {
        const char *suffix = rolesKnown ? "" : ", no roles known yet";
        QTest::addRow("a getter of a record%s", suffix)
                << "[{id: 'c', v: 1}, {id: 'd', get v() { return (" + throwing + ")() }}]"
                << rolesKnown;
        QTest::addRow("a getter in the first record%s", suffix)
                << "[Object.defineProperty({id: 'c'}, 'v', {enumerable: true, get: " + throwing
                        + "}), {id: 'd', v: 2}]"
                << rolesKnown;
        // Here v itself can be read; the exception comes from x when the object in v is converted.
        QTest::addRow("a getter inside a field's value%s", suffix)
                << "[{id: 'c', v: 1}, {id: 'd', v: Object.defineProperty({}, 'x', "
                   "{enumerable: true, get: "
                        + throwing + "})}]"
                << rolesKnown;
        QTest::addRow("an element given by a getter%s", suffix)
                << "(function() { var list = [{id: 'c', v: 1}, {id: 'x'}];"
                   " Object.defineProperty(list, 1, {get: "
                        + throwing + "}); return list })()"
                << rolesKnown;
        // The length and the first record can still be read; the failure comes at index 1, when
        // part of the source has already been gone through.
        QTest::addRow("an array behind a proxy that throws%s", suffix)
                << "new Proxy([{id: 'c', v: 1}, {id: 'd', v: 2}], {get: function(target, name) {"
                   " if (name === '1') throw new Error('broken record'); return target[name] }})"
                << rolesKnown;
    }
}

// A source whose reading throws is not taken: the model keeps the records it had, tells its
// views nothing, and says what was thrown. The next good source is taken as usual.
void tst_QSJsonListModel::throwingSourceKeepsRecords()
{
    QFETCH(QString, script);
    QFETCH(bool, rolesKnown);

    QJSEngine engine;
    QSJsonListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setKeyField("id");
    const QVariantList before = records("a:1 b:2");
    if (rolesKnown)
        model.setSource(js(before));
    // Made after the first source, so the count of 0 below concerns the throwing source alone.
    QSignalSpy sourceChanged(&model, &QSJsonListModel::sourceChanged);
    SignalLog log(&model);
    const QJSValue source = engine.evaluate(script);
    QVERIFY2(!source.isError(), qPrintable(source.toString()));
    // Has to be set before the call that warns. Qt Test also fails the test if the expected
    // message never comes, so this checks the warning as well as silencing it. The closing $
    // requires the thrown text to end the message.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("JsonListModel: the source could not be read, the "
                                            "model keeps its records: Error: broken record$"));
    model.setSource(source);
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(sourceChanged.count(), 0);
    // With roles known the two old records stay; otherwise nothing had been loaded, and the model
    // must still be empty.
    QCOMPARE(model.count(), rolesKnown ? 2 : 0);
    for (int row = 0; row < model.count(); ++row)
        QCOMPARE(model.get(row), before.at(row));
    // The engine holds no exception that a later script would meet.
    QCOMPARE(engine.evaluate("1 + 1").toInt(), 2);

    // With no roles known before, this source also decides them, which shows that the failed one
    // left none behind.
    model.setSource(js(records("b:2 e:5")));
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.get(1), QVariant(QVariantMap {{"id", "e"}, {"v", "5"}}));
}

// A role named by a number is read from the records that have such a field and left out of
// those that have none.
void tst_QSJsonListModel::roleNamedByNumber()
{
    // In a script object, 0 is an array index rather than an ordinary field name. Only the middle
    // record has it; the others must neither gain an entry in get() nor give anything but an
    // invalid value from data().
    QJSEngine engine;
    QSJsonListModel model;
    model.setKeyField("id");
    model.setFields({"id", "0"});
    model.setSource(engine.evaluate("[{id: 'a'}, {id: 'b', 0: 'zero'}, {id: 'c'}]"));
    QCOMPARE(model.count(), 3);
    QCOMPARE(model.get(0), QVariant(QVariantMap {{"id", "a"}}));
    QCOMPARE(model.get(1), QVariant(QVariantMap {{"id", "b"}, {"0", "zero"}}));
    QCOMPARE(model.data(model.index(1), Qt::UserRole + 2), QVariant("zero"));
    QCOMPARE(model.data(model.index(2), Qt::UserRole + 2), QVariant());
}

// A source written from C++ as a list, as a property write through the engine's property
// system does, is read like a script array.
void tst_QSJsonListModel::sourceWrittenAsList()
{
    QSyncable::registerOrvixTypes("Zento.JsonListModelTest", 1, 0);
    QSJsonListModel model;
    // No fields are set, so the first record gives the roles id and v; the change of v below is
    // reported through them.
    model.setKeyField("id");
    model.setSource(js(records("a:1 b:2")));
    SignalLog log(&model);
    const QVariantList target = records("b:2 a:3");
    QQmlEngine engine;
    // The value passed is a QVariantList, whereas other tests hand setSource() a QJSValue. The
    // same patch is expected: a moves behind b, then its value goes from 1 to 3 at row 1.
    QVERIFY(QQmlProperty::write(&model, "source", target, &engine));
    QCOMPARE(log.entries, (QStringList {"move 0 0 2", "change 1 1 v"}));
    QCOMPARE(model.count(), 2);
    for (int row = 0; row < target.size(); ++row)
        QCOMPARE(model.get(row), target.at(row));
}

void tst_QSJsonListModel::rolesFromFirstRecord()
{
    QSJsonListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setKeyField("id");
    // Attached before the first source, unlike in most tests, because the signal of the first load
    // is what is checked.
    SignalLog log(&model);
    // The first records decide the roles, which is a reset; after that sources are patched.
    model.setSource(js({QVariantMap {{"id", "a"}, {"title", "A"}}}));
    QCOMPARE(log.entries, QStringList {"reset"});
    QCOMPARE(roleSet(model), (QSet<QByteArray> {"id", "title"}));
    const QModelIndex first = model.index(0);
    // The role is looked up by name, so the test does not depend on the order in which the roles
    // were numbered.
    QCOMPARE(model.data(first, model.roleNames().key("title")).toString(), QStringLiteral("A"));

    log.entries.clear();
    // The record a gains only extra, which is no role, so its row stays silent and the new b is
    // the only thing announced.
    model.setSource(js({QVariantMap {{"id", "a"}, {"title", "A"}, {"extra", 1}},
                        QVariantMap {{"id", "b"}, {"title", "B"}}}));
    QCOMPARE(log.entries, QStringList {"insert 1 1"});
    // A change outside the roles is kept but not announced.
    QCOMPARE(model.get(0).toMap().value("extra").toInt(), 1);
}

void tst_QSJsonListModel::fieldsChangeResets()
{
    QSJsonListModel model;
    model.setKeyField("id");
    model.setFields({"id"});
    model.setSource(js(records("a b")));
    SignalLog log(&model);
    // The records already hold v, so no new source is needed to show it, but the set of roles
    // differs and views must ask for everything again.
    model.setFields({"id", "v"});
    QCOMPARE(log.entries, QStringList {"reset"});
    QCOMPARE(model.roleNames().size(), 2);
    model.setFields({});
    // Without fields the first record's keys are the roles again.
    QCOMPARE(roleSet(model), (QSet<QByteArray> {"id", "v"}));
}

void tst_QSJsonListModel::getAndCount()
{
    QSJsonListModel model;
    QSignalSpy counted(&model, &QSJsonListModel::countChanged);
    model.setKeyField("id");
    model.setSource(js(records("a b c")));
    QCOMPARE(model.count(), 3);
    // The first source takes the count from 0 to 3 and signals that once. The reversed one leaves
    // it at 3, so the spy must stay at 1.
    QCOMPARE(counted.count(), 1);
    model.setSource(js(records("c b a")));
    QCOMPARE(counted.count(), 1);
    QCOMPARE(model.get(0).toMap().value("id").toString(), QStringLiteral("c"));
    // Rows just past either end give an invalid value; 2 is the last valid row here.
    QVERIFY(!model.get(3).isValid());
    QVERIFY(!model.get(-1).isValid());
    // The lookup takes a key, not a record, and follows the new order: a went from row 0 to row 2.
    // An unknown key gives -1.
    QCOMPARE(model.indexOf("a"), 2);
    QCOMPARE(model.indexOf("z"), -1);
}

void tst_QSJsonListModel::randomPatches()
{
    // Shuffles with removals, insertions and changes keep the model equal to its source and
    // its signals consistent, without a reset.
    QRandomGenerator random(20261214);
    QSJsonListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setKeyField("id");
    model.setFields({"id", "v"});
    // Keys count up across the rounds and are not reused, so a removed record cannot come back as
    // a different one with the same key.
    int nextKey = 0;
    QVariantList current;
    for (int round = 0; round < 40; ++round) {
        QVariantList next;
        // About one record in five is dropped, and about one in six of the rest gets a new value,
        // which can happen to equal the old one.
        for (const QVariant &record : qAsConst(current)) {
            if (random.bounded(5) == 0)
                continue;
            QVariantMap map = record.toMap();
            if (random.bounded(6) == 0)
                map["v"] = random.bounded(100);
            next.append(map);
        }
        // The bound is drawn anew at each pass, but it is at least 1 and at most 6. So each round
        // inserts one to six records, and next is never empty. The position may be the size
        // itself, which appends.
        for (int i = 0; i < 1 + random.bounded(6); ++i) {
            next.insert(random.bounded(next.size() + 1),
                        QVariantMap {{"id", QString::number(nextKey++)}, {"v", 0}});
        }
        // At most two records are moved. Both positions may be the same, which changes nothing.
        for (int i = 0; i < random.bounded(3) && next.size() > 1; ++i)
            next.move(random.bounded(next.size()), random.bounded(next.size()));

        // A log for each round, so the check for a reset below looks at this patch only.
        SignalLog log(&model);
        model.setSource(js(next));
        QCOMPARE(model.count(), next.size());
        for (int row = 0; row < next.size(); ++row)
            QCOMPARE(model.get(row), next.at(row));
        QVERIFY(!log.entries.contains("reset"));
        current = next;
    }
}

// The id is the key as text and v the same key as a number, so v tells which record stands in a
// row until a test changes it.
static QVariantList numbered(const QVector<int> &keys)
{
    QVariantList list;
    for (const int key : keys)
        list.append(QVariantMap {{"id", QString::number(key)}, {"v", key}});
    return list;
}

// The expected moves are the fewest possible: the longest series of kept records already in the
// right order stays, and each other kept record moves once.
void tst_QSJsonListModel::largeReorders_data()
{
    QTest::addColumn<QVector<int>>("before");
    QTest::addColumn<QVector<int>>("after");
    QTest::addColumn<int>("moves");
    const int size = 3000;
    QVector<int> ordered(size);
    std::iota(ordered.begin(), ordered.end(), 0);
    QVector<int> reversed = ordered;
    std::reverse(reversed.begin(), reversed.end());
    // In a reversed list no two records keep their order, so one stays and the other 2999 move.
    QTest::newRow("reversed") << ordered << reversed << size - 1;
    // The order is 1, 2, ... 2999, 0; moving record 0 alone to the end is enough.
    QVector<int> rotated = ordered.mid(1) << 0;
    QTest::newRow("rotated") << ordered << rotated << 1;
    QVector<int> interleaved;
    for (int i = 0; i < size / 2; ++i)
        interleaved << i << size / 2 + i;
    // The order is 0, 1500, 1, 1501, and so on. The records 0 to 1499 followed by 2999 form the
    // longest rising series, 1501 long, which leaves 3000 - 1501 = 1499 to move.
    QTest::newRow("halves interleaved") << ordered << interleaved << size / 2 - 1;
    // Every third record goes, new ones come in, and the rest is reversed.
    QVector<int> mixed;
    for (int i = size - 1; i >= 0; --i) {
        if (i % 3 != 0)
            mixed << i;
        if (i % 100 == 0)
            mixed << size + i;
    }
    // The 1000 multiples of 3 go, and the 2000 remaining records are reversed, which takes 1999
    // moves. The 30 new keys, from 3000 to 5900, come in as insertions and do not count.
    QTest::newRow("reversed with removals and insertions") << ordered << mixed << 1999;
}

// Every step of a big reorder is visible through the model while it is announced: a moved
// record is at its destination when the move is reported, inserted records are where they are
// reported.
void tst_QSJsonListModel::largeReorders()
{
    QFETCH(QVector<int>, before);
    QFETCH(QVector<int>, after);
    QFETCH(int, moves);

    // Without the model tester, which walks the whole model after every move.
    QSJsonListModel model;
    model.setKeyField("id");
    model.setFields({"id", "v"});
    model.setSource(js(numbered(before)));

    const QVariantList target = numbered(after);
    int moved = 0;
    QVariant moving;
    // Collected here and compared at the end, because a QCOMPARE inside a lambda would only leave
    // the lambda, not the test.
    QStringList problems;
    connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [&](const QModelIndex &, int first, int last) {
                if (first != last)
                    problems << QStringLiteral("a move of %1 rows").arg(last - first + 1);
                // Read before the move takes place, while the record is still at its old row.
                moving = model.get(first);
            });
    connect(&model, &QAbstractItemModel::rowsMoved, this,
            [&](const QModelIndex &, int first, int, const QModelIndex &, int destination) {
                ++moved;
                // The destination counts rows before the move. Going down, the record's own old
                // place closes up: from 2 to 5 it ends at row 4. Going up, from 5 to 2, it ends at
                // row 2.
                const int row = destination > first ? destination - 1 : destination;
                if (model.get(row) != moving)
                    problems << QStringLiteral("move to %1 shows another record").arg(row);
            });
    // The reported rows are compared with the final target, so whatever stands above an insertion
    // must already be in place when it is announced.
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    if (model.get(row) != target.at(row))
                        problems << QStringLiteral("insert at %1 shows another record").arg(row);
                }
            });
    model.setSource(js(target));
    QCOMPARE(problems, QStringList());
    QCOMPARE(moved, moves);
    QCOMPARE(model.count(), target.size());
    for (int row = 0; row < target.size(); ++row)
        QCOMPARE(model.get(row), target.at(row));
    // The lookup by key must have followed the reorder as well, not just the rows.
    QCOMPARE(model.indexOf(QString::number(after.first())), 0);
}

// The signals of a patch counted by kind.
class SignalCounts : public QObject
{
public:
    explicit SignalCounts(QAbstractItemModel *model)
    {
        connect(model, &QAbstractItemModel::rowsMoved, this, [this] { ++moves; });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { ++layouts; });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { ++resets; });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { ++changes; });
    }

    // These count signals, not rows: one dataChanged over thousands of rows adds 1. Insertions and
    // removals are not counted.
    int moves = 0, layouts = 0, resets = 0, changes = 0;
};

// At 10000 records a reversal is expected as a single layout change, where largeReorders() expects
// 2999 moves for 3000 records. The numbers in a row are moves, layout changes, resets and change
// signals, in that order.
void tst_QSJsonListModel::longLists_data()
{
    QTest::addColumn<QVector<int>>("after");
    QTest::addColumn<QVector<int>>("changed");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("layouts");
    QTest::addColumn<int>("resets");
    QTest::addColumn<int>("changes");
    const int size = 10000;
    QVector<int> ordered(size);
    std::iota(ordered.begin(), ordered.end(), 0);
    QVector<int> reversed = ordered;
    std::reverse(reversed.begin(), reversed.end());
    QVector<int> everySecond;
    for (int key = 0; key < size; key += 2)
        everySecond << key;

    QTest::newRow("reversed: one layout change") << reversed << QVector<int>() << 0 << 1 << 0 << 0;
    // The changed records alternate with unchanged ones, yet one signal is expected. In patch() an
    // unchanged row between two changed ones splits them into two signals.
    QTest::newRow("reversed, every second value changed")
            << reversed << everySecond << 0 << 1 << 0 << 1;
    // The keys 2000 to 2499 go to the end, and the 500 rows travel in one move.
    QVector<int> blockMoved = ordered.mid(0, 2000) + ordered.mid(2500) + ordered.mid(2000, 500);
    QTest::newRow("a block moved: one move") << blockMoved << QVector<int>() << 1 << 0 << 0 << 0;
    // In each thousand the records at 3 and 500 change places. Both have to move, so ten pairs
    // take 20 moves.
    QVector<int> swapped = ordered;
    for (int pair = 0; pair < 10; ++pair)
        std::swap(swapped[pair * 1000 + 3], swapped[pair * 1000 + 500]);
    QTest::newRow("ten pairs swapped: a move each")
            << swapped << QVector<int>() << 20 << 0 << 0 << 0;
    QTest::newRow("every second value changed: one change")
            << ordered << everySecond << 0 << 0 << 0 << 1;
    QTest::newRow("a run of values changed: one change")
            << ordered << ordered.mid(100, 300) << 0 << 0 << 0 << 1;
    // The keys 0, 3, 6 and so on become 10000, 10003, 10006, which the old list does not have:
    // 3334 records go and as many come in.
    QVector<int> replacedThirds;
    for (int key = 0; key < size; ++key)
        replacedThirds << (key % 3 == 0 ? size + key : key);
    // Removals and insertions around a layout change: the rows between them are the old
    // records without the removed ones, then the new order without the inserted ones.
    QVector<int> reversedWithGaps;
    // Eleven keys go: 3, 1003, ... 9003 and 5000. Four come in, behind 7507, 5007, 2507 and 7. So
    // 9993 rows remain.
    for (const int key : qAsConst(reversed)) {
        if (key % 1000 == 3 || key == 5000)
            continue;
        reversedWithGaps << key;
        if (key % 2500 == 7)
            reversedWithGaps << size + key;
    }
    QTest::newRow("reversed with removals and insertions: one layout change")
            << reversedWithGaps << everySecond << 0 << 1 << 0 << 1;
    QTest::newRow("every third record replaced: a reset")
            << replacedThirds << QVector<int>() << 0 << 0 << 1 << 0;
}

// Patches of long lists in as few signals as views follow fast, persistent indexes staying with
// their records.
void tst_QSJsonListModel::longLists()
{
    QFETCH(QVector<int>, after);
    QFETCH(QVector<int>, changed);
    QFETCH(int, moves);
    QFETCH(int, layouts);
    QFETCH(int, resets);
    QFETCH(int, changes);

    QVector<int> ordered(10000);
    std::iota(ordered.begin(), ordered.end(), 0);
    QSJsonListModel model;
    model.setKeyField("id");
    model.setFields({"id", "v"});
    model.setSource(js(numbered(ordered)));
    // Attached only after the first load, so it follows the patch alone.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVector<QPair<QPersistentModelIndex, QString>> held;
    // Both ends and some inner rows are held. Keys 2003 and 5000 are among those that the row with
    // removals and insertions takes out, so removed records are covered too.
    for (const int row : {0, 1, 2003, 5000, 9999})
        held.append({QPersistentModelIndex(model.index(row)), QString::number(row)});

    QVariantList target = numbered(after);
    for (QVariant &record : target) {
        QVariantMap map = record.toMap();
        // The value v is mapped to -v - 1, which differs from v for any integer: 0 becomes -1 and
        // 4 becomes -5. A plain -v would leave record 0 unchanged. The id stays, so the record
        // still pairs.
        if (changed.contains(map.value("v").toInt()))
            map["v"] = -map.value("v").toInt() - 1;
        record = map;
    }
    SignalCounts counts(&model);
    model.setSource(js(target));
    QCOMPARE(counts.moves, moves);
    QCOMPARE(counts.layouts, layouts);
    QCOMPARE(counts.resets, resets);
    QCOMPARE(counts.changes, changes);
    QCOMPARE(model.count(), target.size());
    for (int row = 0; row < target.size(); ++row)
        QCOMPARE(model.get(row), target.at(row));
    // A reset makes persistent indexes invalid, so there is nothing left to follow.
    if (resets > 0)
        return;
    // An index must stand where its record now is: with the block moved, 2003 is at row 9503 and
    // 5000 at 4500. For a removed record the index is invalid and its row is -1, the same as
    // indexOf() gives for an unknown key.
    for (const auto &index : qAsConst(held))
        QCOMPARE(index.first.row(), model.indexOf(index.second));
}

// Creates a QCoreApplication without a GUI before the tests run; js() relies on it as the parent
// of its engine. The moc file is included below because the class with Q_OBJECT is defined in a
// source file, not in a header.
QTEST_GUILESS_MAIN(tst_QSJsonListModel)
#include "tst_qsjsonlistmodel.moc"
