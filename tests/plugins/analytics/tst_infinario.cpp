/*
 * Tests a QML client that stores its commands in a local SQL database and posts them in bulk to a
 * loopback HTTP server. create() instantiates it with short or very long timings, evaluate() runs
 * script in it, internal functions included, and queued() and commandsOf() show what is still
 * stored and what has arrived. The server from init() answers according to m_hold, m_drop and
 * m_statuses, which a test can change between requests. Item, engine and server are new for each
 * test, but the storage directory is shared, so create() empties the store unless told otherwise.
 */
#include "messagecapture.h"

#include <loopbackhttpserver.h>
#include <sdkengine.h>
#include <zentoapplication.h>

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qtest.h>

#include <memory>

// The Infinario client as a project imports it, against a bulk endpoint on 127.0.0.1.
// The "data" object of a command.
static QJsonObject data(const QJsonValue &command)
{
    // A missing or differently typed value gives an empty object, so reading "type" from a
    // customer update yields an empty string. The lists of types below rely on that.
    return command.toObject().value("data").toObject();
}

class tst_Infinario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void nothingWithoutEndpointOrToken_data();
    void nothingWithoutEndpointOrToken();
    void firstCommandsGoOutInOneBulkRequest();
    void resultStatuses();
    void everyFifthyFirstCommandFlushesAtOnce();
    void queueAndSessionSurviveRestart();
    void racingFlushesSendABatchOnce();
    void preferencesWrittenOnChangeOnly();
    void identifyRestartsTheSession();
    void unansweredFlushTimesOut();
    void droppedConnectionPostsTheBatchOnce();

private:
    QObject *create(const QVariantMap &properties = QVariantMap(), bool emptyStore = true);
    QVariant evaluate(const QString &expression);
    QJsonArray commandsOf(int request) const;
    QJsonArray queued();

    // Lives as long as the test object, so that a second item can find what the first one stored.
    QTemporaryDir m_storage;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_application;
    // Owned here and not by the engine, so it has to be reset before the engine is.
    std::unique_ptr<QObject> m_item;
    // The answer to each bulk request: one status per command, a held socket, or a dropped
    // connection.
    std::function<QJsonArray(const QJsonArray &)> m_statuses;
    // Checked before m_drop, so a request is held if both are set.
    bool m_hold = false;
    bool m_drop = false;
    QList<QPointer<QTcpSocket>> m_held;
};

void tst_Infinario::initTestCase()
{
    QVERIFY(m_storage.isValid());
}

void tst_Infinario::init()
{
    // The default answer accepts everything, with one "ok" per command in the order of the
    // commands.
    m_statuses = [](const QJsonArray &commands) {
        QJsonArray results;
        for (int i = 0; i < commands.size(); ++i)
            results.append(QJsonObject {{"status", "ok"}});
        return results;
    };
    // The same test object runs all test functions, so flags left set by one, perhaps after an
    // early failure, would change the next.
    m_hold = false;
    m_drop = false;
    m_held.clear();
    m_server = std::make_unique<LoopbackHttpServer>([this](QTcpSocket *socket,
                                                           const LoopbackHttpServer::Request
                                                                   &request) {
        // The members are read when a request arrives and not when the server is made, so a change
        // in mid-test applies from the next request on.
        if (m_hold) {
            m_held.append(socket);
            return;
        }
        if (m_drop) {
            socket->disconnectFromHost();
            return;
        }
        const QJsonArray commands
                = QJsonDocument::fromJson(request.body).object().value("commands").toArray();
        const QJsonObject answer {{"results", m_statuses(commands)}};
        LoopbackHttpServer::respond(socket, "200 OK", "application/json",
                                    QJsonDocument(answer).toJson());
    });
    QVERIFY(m_server->listen());
    m_engine = std::make_unique<QQmlEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
    // Set before any item exists, because the database is to be opened in the temporary directory
    // and not in the user's own storage.
    m_engine->setOfflineStoragePath(m_storage.path());
}

void tst_Infinario::cleanup()
{
    // The item goes first, while the engine that runs its script is still alive.
    m_item.reset();
    m_engine.reset();
    m_application.reset();
    m_server.reset();
}

// An item with the token, the test server as target, a 100 ms flush delay and no session pings,
// unless `properties` says otherwise.
QObject *tst_Infinario::create(const QVariantMap &properties, bool emptyStore)
{
    QVariantMap initial {{"token", "project-token"},
                         {"target", m_server->url()},
                         {"__flushDelay", 100},
                         {"__sessionPingInterval", 100000}};
    // insert() replaces an existing key, so a test can override a default, for example with an
    // empty target.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        initial.insert(it.key(), it.value());
    QQmlComponent component(m_engine.get());
    component.setData("import OrvixPlugins.infinario 1.0\nInfinario { }\n",
                      QUrl(QStringLiteral("qrc:/test/Main.qml")));
    // Initial properties are in place before the component is completed, so the item already
    // starts with the test's timings and target.
    m_item.reset(component.createWithInitialProperties(initial));
    if (!m_item)
        qWarning() << component.errors();
    // The store lives on between engines of one process: start each test with an empty one.
    else if (emptyStore)
        evaluate("_clear()");
    return m_item.get();
}

QVariant tst_Infinario::evaluate(const QString &expression)
{
    QQmlExpression e(qmlContext(m_item.get()), m_item.get(), expression);
    // An undefined result becomes an invalid QVariant; the tests use isValid() on it to wait until
    // a preference has been stored.
    const QVariant result = e.evaluate();
    if (e.hasError())
        qWarning() << e.error();
    return result;
}

QJsonArray tst_Infinario::commandsOf(int request) const
{
    const LoopbackHttpServer::Request &r = m_server->requests.at(request);
    return QJsonDocument::fromJson(r.body).object().value("commands").toArray();
}

// The queue as rows {command, retries}.
QJsonArray tst_Infinario::queued()
{
    // The transaction callback runs synchronously, so the array is filled by the time it is
    // returned. Rows come in id order, and passing the result as JSON text spares the test a
    // conversion of script objects.
    const QString text
            = evaluate("(function() { var r = []; __db().readTransaction(function(tx) {"
                       " var rows = tx.executeSql('SELECT command, retries FROM commands ORDER BY "
                       "id').rows;"
                       " for (var i = 0; i < rows.length; ++i) r.push({ command: "
                       "JSON.parse(rows.item(i).command),"
                       " retries: rows.item(i).retries }) }); return JSON.stringify(r) })()")
                      .toString();
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

void tst_Infinario::nothingWithoutEndpointOrToken_data()
{
    QTest::addColumn<QString>("empty");
    QTest::newRow("no target") << "target";
    QTest::newRow("no token") << "token";
}

void tst_Infinario::nothingWithoutEndpointOrToken()
{
    QFETCH(QString, empty);
    MessageCapture capture({QStringLiteral("Infinario:")});
    // With a ping every 20 ms and the default flush delay of 100 ms, the wait of 250 ms below
    // covers about a dozen pings and a delayed flush.
    QVERIFY(create({{empty, QString()}, {"__sessionPingInterval", 20}}));
    // Parameters of a QML function are QVariants, and the call by name needs all three, so the
    // unused ones are passed as invalid values.
    QMetaObject::invokeMethod(m_item.get(), "track", Q_ARG(QVariant, "level_start"),
                              Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, QVariant()));
    QMetaObject::invokeMethod(m_item.get(), "flush");
    QTest::qWait(250); // some pings and a delayed flush would have run
    QVERIFY(queued().isEmpty());
    QCOMPARE(m_server->connections(), 0);
    QCOMPARE(evaluate("__loadPreferences().sessionStart").toString(), QString());
    // Said once, naming the missing setting, though every ping and call was turned away.
    QCOMPARE(capture.messages,
             QStringList {QStringLiteral("Infinario: %1 not set; nothing is queued or sent.")
                                  .arg(empty)});
}

void tst_Infinario::firstCommandsGoOutInOneBulkRequest()
{
    // The ping at 50 ms comes before the flush at 100 ms, which is why session_start travels in
    // the same request as the event.
    QVERIFY(create({{"__sessionPingInterval", 50}}));
    evaluate("track(\"level_start\", { level: 3 })");
    QTRY_COMPARE(m_server->requests.size(), 1);
    const LoopbackHttpServer::Request &request = m_server->requests.at(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/bulk"));
    QVERIFY(request.headers.value("content-type").startsWith("application/json"));
    QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));

    const QJsonArray commands = commandsOf(0);
    QCOMPARE(commands.size(), 3);
    const QJsonObject update = commands.at(0).toObject();
    QCOMPARE(update.value("name").toString(), QStringLiteral("crm/customers"));
    QCOMPARE(update.value("data").toObject().value("project_id").toString(),
             QStringLiteral("project-token"));
    QCOMPARE(update.value("data").toObject().value("properties").toObject(), QJsonObject());
    const QString cookie
            = update.value("data").toObject().value("ids").toObject().value("cookie").toString();
    // The cookie has the textual form of a UUID in lower case, in groups of 8-4-4-4-12 hexadecimal
    // digits.
    QVERIFY2(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                     .match(cookie)
                     .hasMatch(),
             qPrintable(cookie));

    const QJsonObject event = data(commands.at(1));
    QCOMPARE(commands.at(1).toObject().value("name").toString(), QStringLiteral("crm/events"));
    QCOMPARE(event.value("type").toString(), QStringLiteral("level_start"));
    QCOMPARE(event.value("properties").toObject().value("level").toInt(), 3);
    // The event carries the cookie of the customer update, which is what ties the two together.
    QCOMPARE(event.value("customer_ids").toObject().value("cookie").toString(), cookie);
    const double age = event.value("age").toDouble();
    // The age is the time between track() and sending, in seconds; the upper limit leaves room for
    // a slow machine.
    QVERIFY2(age >= 0 && age < 5, qPrintable(QString::number(age)));

    const QJsonObject start = data(commands.at(2));
    QCOMPARE(start.value("type").toString(), QStringLiteral("session_start"));
    QCOMPARE(start.value("properties").toObject().value("sdk").toString(), QStringLiteral("Zento"));
    QCOMPARE(start.value("properties").toObject().value("platform").toString(),
             QStringLiteral("linux"));
    // The commands are deleted only once the answer has been handled, which is later than the
    // request's arrival.
    QTRY_VERIFY(queued().isEmpty());
    QCOMPARE(evaluate("cookie").toString(), cookie);
}

void tst_Infinario::resultStatuses()
{
    QVERIFY(create({{"automaticFlushing", false}}));
    // A numeric second argument is the event time.
    evaluate("track(\"a\", 1000); track(\"b\"); track(\"c\")");
    QCOMPARE(queued().size(), 4); // the customer update first
    // Three results for four commands: the update is accepted, also in upper case, "a" is to be
    // retried, "b" failed and "c" has no result at all.
    m_statuses = [](const QJsonArray &) {
        return QJsonArray {QJsonObject {{"status", "OK"}}, QJsonObject {{"status", "retry"}},
                           QJsonObject {{"status", "error"}}};
    };
    QTest::qWait(150);
    QCOMPARE(m_server->connections(), 0); // nothing without flush() while not automatic
    evaluate("flush()");
    QTRY_COMPARE(queued().size(), 3);
    QCOMPARE(m_server->requests.size(), 1);
    const QJsonObject first = data(commandsOf(0).at(1));
    // The event time 1000 is sent as the present time minus 1000, which is far above a thousand
    // million seconds.
    QVERIFY(first.value("age").toDouble() > 1e9); // sent as seconds ago
    const QJsonArray rows = queued();
    QCOMPARE(data(rows.at(0).toObject().value("command")).value("type").toString(),
             QStringLiteral("a"));
    QCOMPARE(rows.at(0).toObject().value("retries").toInt(), 0); // retry: unchanged
    QCOMPARE(data(rows.at(0).toObject().value("command")).value("age").toInt(),
             1000); // stored as the event time
    QCOMPARE(rows.at(1).toObject().value("retries").toInt(), 1); // error
    QCOMPARE(rows.at(2).toObject().value("retries").toInt(), 1); // no result

    // After more than 20 failed attempts a command is dropped.
    evaluate("__db().transaction(function(tx) { tx.executeSql('UPDATE commands SET retries = 20') "
             "})");
    // The same three answers now meet a, b and c: "a" is accepted and deleted, "b" is to be
    // retried and stays, and the error takes "c" from 20 to 21 attempts, so it is dropped. One row
    // remains.
    evaluate("flush()");
    QTRY_COMPARE(queued().size(), 1);
    QCOMPARE(m_server->requests.size(), 2);
}

void tst_Infinario::everyFifthyFirstCommandFlushesAtOnce()
{
    // The delay is far longer than the test, so a request can come only from the rule about the
    // number of commands.
    QVERIFY(create({{"__flushDelay", 100000}}));
    // 49 events and the customer update that precedes the first of them make 50 commands.
    for (int i = 0; i < 49; ++i)
        evaluate(QStringLiteral("track(\"e%1\")").arg(i));
    QTest::qWait(50);
    QCOMPARE(m_server->connections(), 0); // 50 commands scheduled a delayed flush
    evaluate("track(\"e49\")");
    QTRY_COMPARE(m_server->requests.size(), 1);
    // The 51st command triggers the flush, but a request carries 50, so 51 - 50 = 1 stays queued.
    QCOMPARE(commandsOf(0).size(), 50);
    QTRY_COMPARE(queued().size(), 1);
}

void tst_Infinario::queueAndSessionSurviveRestart()
{
    const QVariantMap properties {
            {"automaticFlushing", false}, {"__sessionPingInterval", 30}, {"__sessionTimeout", 500}};
    QVERIFY(create(properties));
    evaluate("track(\"before\")");
    // The first ping stores the session start. Ending the item before that would leave the next
    // run no session to close.
    QTRY_VERIFY(evaluate("__loadPreferences().sessionStart").isValid());
    QCOMPARE(queued().size(), 3);
    // Destroying the item stands for quitting the application. It is done explicitly because
    // create() would otherwise delete the old item only after making the new one.
    m_item.reset();
    QTest::qWait(600); // longer than the session time-out

    // false keeps the store, which still holds the three commands and the session of the first
    // run.
    QVERIFY(create(properties, false));
    // A customer update (the new run identifies again), session_end and session_start.
    QTRY_COMPARE(queued().size(), 6);
    // Slows the pings down so that they add nothing while the queue is being emptied.
    m_item->setProperty("__sessionPingInterval", 1000000);
    evaluate("flush()");
    QTRY_VERIFY(queued().isEmpty());
    // Flushing an empty queue must not send a request, so the count below stays at one.
    evaluate("flush()");
    QTest::qWait(50);
    QCOMPARE(m_server->requests.size(), 1);
    const QJsonArray commands = commandsOf(0);
    QStringList types;
    for (const QJsonValue &c : commands)
        types << data(c).value("type").toString();
    // The two empty strings are the customer updates, one from each run. The old session is ended
    // before the new one starts.
    QCOMPARE(types,
             (QStringList {"", "before", "session_start", "", "session_end", "session_start"}));
    const QJsonObject end = data(commands.at(4));
    QVERIFY(end.value("properties").toObject().contains("duration"));
}

void tst_Infinario::racingFlushesSendABatchOnce()
{
    QVERIFY(create({{"automaticFlushing", false}}));
    evaluate("track(\"a\")");
    m_hold = true;
    evaluate("flush()");
    QTRY_COMPARE(m_held.size(), 1);
    // Called while the first request is still unanswered. It must not post the same batch again,
    // but has to be remembered.
    evaluate("flush()");
    evaluate("track(\"b\")");
    QTest::qWait(100);
    QCOMPARE(m_held.size(), 1); // the second flush waits for the first
    m_hold = false;
    // Answers the held request by hand, with one result each for the customer update and "a".
    LoopbackHttpServer::respond(m_held.at(0), "200 OK", "application/json",
                                R"({"results":[{"status":"ok"},{"status":"ok"}]})");
    // Nobody calls flush() again and automatic flushing is off, so "b" can leave the queue only
    // through the remembered second flush.
    QTRY_VERIFY(queued().isEmpty());
    QCOMPARE(m_server->requests.size(), 2);
    QCOMPARE(commandsOf(0).size(), 2);
    QCOMPARE(commandsOf(1).size(), 1);
    QCOMPARE(data(commandsOf(1).at(0)).value("type").toString(), QStringLiteral("b"));
}

void tst_Infinario::preferencesWrittenOnChangeOnly()
{
    QVERIFY(create({{"automaticFlushing", false}, {"__sessionPingInterval", 20}}));
    // Waits for the first round of preference writes, so that the triggers installed next see only
    // what later pings do.
    QTRY_VERIFY(evaluate("__loadPreferences().sessionEnd").isValid());
    // Three triggers note the key of every insert, delete and update in preferences, whichever
    // kind of statement the client uses. The storage directory is new for each run, so the table
    // writes does not exist yet.
    evaluate("__db().transaction(function(tx) {"
             " tx.executeSql('CREATE TABLE writes (key TEXT)');"
             " tx.executeSql('CREATE TRIGGER w1 AFTER INSERT ON preferences BEGIN INSERT INTO "
             "writes VALUES (new.key); END');"
             " tx.executeSql('CREATE TRIGGER w2 AFTER DELETE ON preferences BEGIN INSERT INTO "
             "writes VALUES (old.key); END');"
             " tx.executeSql('CREATE TRIGGER w3 AFTER UPDATE ON preferences BEGIN INSERT INTO "
             "writes VALUES (new.key); END') })");
    // Long enough for about seven pings at 20 ms.
    QTest::qWait(150);
    // Collecting the keys as object properties reduces repeated writes to one entry, so the check
    // is about which keys were written and not how often.
    const QString written
            = evaluate("(function() { var keys = {}; __db().readTransaction(function(tx) {"
                       " var rows = tx.executeSql('SELECT key FROM writes').rows;"
                       " for (var i = 0; i < rows.length; ++i) keys[rows.item(i).key] = true }); "
                       " return Object.keys(keys).sort().join(',') })()")
                      .toString();
    QCOMPARE(written, QStringLiteral("sessionEnd"));
}

void tst_Infinario::identifyRestartsTheSession()
{
    QVERIFY(create({{"automaticFlushing", false}}));
    evaluate("track(\"a\")");
    // No session stored yet: the new identity holds from the session start on.
    evaluate("identify(\"ann\")");
    // A running session ends under the old identity and starts again under the new one.
    evaluate("identify(\"bob\", { age: 3 })");
    QCOMPARE(evaluate("registered").toString(), QStringLiteral("bob"));
    QStringList log;
    for (const QJsonValue &row : queued()) {
        // Events keep the identity under "customer_ids" and customer updates under "ids". Each row
        // becomes type/registered: "a/" is an event before any identification, "/ann" the customer
        // update for ann.
        const QJsonObject command = row.toObject().value("command").toObject();
        const QJsonObject ids
                = data(command)
                          .value(command.value("name").toString() == "crm/events" ? "customer_ids"
                                                                                  : "ids")
                          .toObject();
        log << data(command).value("type").toString() + "/" + ids.value("registered").toString();
    }
    // The first identify() starts a session and updates the customer; the second ends that session
    // as ann, starts one as bob and then updates.
    QCOMPARE(log,
             (QStringList {"/", "a/", "session_start/ann", "/ann", "session_end/ann",
                           "session_start/bob", "/bob"}));
}

// A bulk request that the service never answers ends at the time-out with its commands kept as
// they were, and the next flush sends them.
void tst_Infinario::unansweredFlushTimesOut()
{
    QVERIFY(create({{"automaticFlushing", false}, {"requestTimeout", 300}}));
    evaluate("track(\"a\")");
    m_hold = true;
    evaluate("flush()");
    QTRY_COMPARE(m_held.size(), 1);
    // The client gives up and closes the connection.
    QTRY_VERIFY(!m_held.at(0));
    const QJsonArray rows = queued();
    QCOMPARE(rows.size(), 2);
    // Running into the time-out does not count as a failed attempt, unlike an "error" result.
    for (const QJsonValue &row : rows)
        QCOMPARE(row.toObject().value("retries").toInt(), 0);

    m_hold = false;
    evaluate("flush()");
    QTRY_VERIFY(queued().isEmpty());
    // The unanswered request was recorded too, so the repeated one is the second, at index 1, with
    // the customer update first and "a" after it.
    QCOMPARE(m_server->requests.size(), 2);
    QCOMPARE(commandsOf(1).size(), 2);
    QCOMPARE(data(commandsOf(1).at(1)).value("type").toString(), QStringLiteral("a"));
}

// A connection that the service drops after taking a bulk request is not followed by the same
// request again; the commands stay queued for the next flush.
void tst_Infinario::droppedConnectionPostsTheBatchOnce()
{
    QVERIFY(create({{"automaticFlushing", false}}));
    evaluate("track(\"a\"); track(\"b\")");
    m_drop = true;
    evaluate("flush()");
    QTRY_COMPARE(m_server->requests.size(), 1);
    // Waits until the client has dealt with the failure. Only then do the checks below describe a
    // settled state, and the next flush() starts a request of its own.
    QTRY_VERIFY(!evaluate("__flushing").toBool());
    QTest::qWait(300); // a resend would follow the drop at once
    QCOMPARE(m_server->requests.size(), 1);
    QCOMPARE(queued().size(), 3);

    m_drop = false;
    evaluate("flush()");
    QTRY_VERIFY(queued().isEmpty());
    QCOMPARE(m_server->requests.size(), 2);
    // The customer update, "a" and "b" arrive together, so the dropped request has cost no
    // command.
    QCOMPARE(commandsOf(1).size(), 3);
}

QTEST_MAIN(tst_Infinario)
#include "tst_infinario.moc"
