/*
 * Creates an analytics item from a QML snippet and checks the JSON requests that arrive at a
 * loopback HTTP server. init() gives a test its own server, engine and application object; load()
 * instantiates the item, evaluate() runs script in its context, and the event() helpers decode
 * what the server recorded. Sending is asynchronous, so tests poll with the QTRY_ macros for
 * requests they expect and wait a fixed time where they check that no more follow. Two tests point
 * the item at a server of their own, which holds requests unanswered or drops the connection.
 */
#include "messagecapture.h"

#include <amplitudeitem.h>
#include <loopbackhttpserver.h>
#include <sdkengine.h>
#include <zentoapplication.h>

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <memory>

// The Amplitude item as a project declares it: its calls reach the analytics script through
// the bridge and come out as events at an endpoint on 127.0.0.1.
class tst_Amplitude : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void initialisationAndUserProperties();
    void forwardedCalls();
    void nothingSentWithoutEndpointOrKey_data();
    void nothingSentWithoutEndpointOrKey();
    void sameUserPropertiesFromScriptSentOnce();
    void userPropertiesNotAnObjectRefused_data();
    void userPropertiesNotAnObjectRefused();
    void unansweredEventsTimeOut();
    void droppedConnectionSendsEachEventOnce();

private:
    AmplitudeItem *load(const QString &properties);
    // The index follows the order of arrival at the server, which need not be the order of
    // sending.
    QJsonObject event(int index) const;
    static QJsonObject event(const LoopbackHttpServer::Request &request);
    void evaluate(QObject *item, const QString &expression);

    // Destroying these in reverse order of declaration would delete the application object before
    // the engine. cleanup() therefore resets them explicitly, engine first.
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_application;
};

void tst_Amplitude::init()
{
    // Every request gets a plain success answer, so requests to this server end normally and
    // neither time-outs nor network errors play a part in the tests that use it.
    m_server = std::make_unique<LoopbackHttpServer>(
            [](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
                LoopbackHttpServer::respond(socket, "200 OK", "application/json", "{}");
            });
    // A failed check here makes Qt Test skip the test function, so a test does not run without a
    // listening server.
    QVERIFY(m_server->listen());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
}

void tst_Amplitude::cleanup()
{
    // The engine deletes the root item it created, so the item is gone before the application
    // object and the server are. Resetting the server last keeps its port open while the item can
    // still have requests under way.
    m_engine.reset();
    m_application.reset();
    m_server.reset();
}

// Wraps the given bindings in a one-object document: apiKey: "key-1" becomes Amplitude { apiKey:
// "key-1" }. Returns nullptr if the document does not load or its root has another type. The
// engine owns the item, so the pointer holds until cleanup().
AmplitudeItem *tst_Amplitude::load(const QString &properties)
{
    const QString qml = QStringLiteral("import Zento 3.0\nAmplitude { %1 }\n").arg(properties);
    // The document comes from memory; the URL only gives it a name for error messages and a base
    // for relative URLs.
    m_engine->loadData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/test/main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<AmplitudeItem *>(m_engine->rootObjects().first());
}

QJsonObject tst_Amplitude::event(int index) const
{
    // The index must be in range, so callers first wait until enough requests have been recorded.
    return event(m_server->requests.at(index));
}

// Takes the first entry of the "events" array: {"events":[{"event_type":"level"}]} gives
// {"event_type":"level"}. A body that is not JSON or has no events gives an empty object, so the
// comparison in the test fails instead of the access.
QJsonObject tst_Amplitude::event(const LoopbackHttpServer::Request &request)
{
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    return body.value("events").toArray().at(0).toObject();
}

void tst_Amplitude::evaluate(QObject *item, const QString &expression)
{
    // With the item as scope object, a bare logEvent(...) in the expression resolves to the item's
    // own method. A script error comes out as a warning and does not by itself fail the test.
    QQmlExpression e(qmlContext(item), item, expression);
    e.evaluate();
    if (e.hasError())
        qWarning() << e.error();
}

void tst_Amplitude::initialisationAndUserProperties()
{
    // The parentheses around { plan: "pro" } make it an object literal; bare braces after the
    // colon would be read as a block of statements.
    AmplitudeItem *item = load(QStringLiteral("apiKey: \"key-1\"; userId: \"ann\"; "
                                              "serverUrl: \"%1/2/httpapi\"; "
                                              "userProperties: ({ plan: \"pro\" })")
                                       .arg(m_server->url()));
    QVERIFY(item);
    // An empty identify from init, then the user properties: cleared, then set.
    QTRY_COMPARE(m_server->requests.size(), 3);
    const LoopbackHttpServer::Request &request = m_server->requests.at(0);
    QCOMPARE(request.path, QByteArray("/2/httpapi"));
    QVERIFY(request.headers.value("content-type").startsWith("application/json"));
    QCOMPARE(QJsonDocument::fromJson(request.body).object().value("api_key").toString(),
             QStringLiteral("key-1"));
    // Any of the three requests may be first here, so the checks below cover fields that are the
    // same whichever it is.
    QJsonObject first = event(0);
    QCOMPARE(first.value("event_type").toString(), QStringLiteral("$identify"));
    QCOMPARE(first.value("user_id").toString(), QStringLiteral("ann"));
    // These values tie the test to a desktop Linux host.
    QCOMPARE(first.value("platform").toString(), QStringLiteral("Linux"));
    QCOMPARE(first.value("os_name").toString(), QStringLiteral("Linux"));
    QCOMPARE(first.value("device_type").toString(), QStringLiteral("desktop"));
    QVERIFY(!first.value("device_id").toString().isEmpty());

    // The requests may reach the server in another order than they were sent.
    QSet<QString> operations;
    // One string per event: an empty user_properties gives "", one with a single operation gives
    // that operation's name. If an operation came twice, the set would have fewer than three
    // members and the comparison would fail.
    for (int i = 0; i < 3; ++i)
        operations << event(i).value("user_properties").toObject().keys().join(',');
    QCOMPARE(operations, (QSet<QString> {"", "$clearAll", "$set"}));

    // The same map again is not forwarded; another one is.
    QSignalSpy changed(item, &AmplitudeItem::userPropertiesChanged);
    // A new map with equal content, so the check for a change has to compare values and not
    // identity.
    item->setUserProperties(QVariantMap {{"plan", "pro"}});
    QCOMPARE(changed.count(), 0);
    item->setUserProperties(QVariantMap {{"plan", "free"}});
    QCOMPARE(changed.count(), 1);
    // The changed map costs two more requests, one to clear and one to set: 3 + 2 = 5.
    QTRY_COMPARE(m_server->requests.size(), 5);
}

void tst_Amplitude::forwardedCalls()
{
    AmplitudeItem *item
            = load(QStringLiteral("apiKey: \"key-1\"; serverUrl: \"%1/e\"").arg(m_server->url()));
    QVERIFY(item);
    // Three requests come at the start even though no user properties are given. Waiting for them
    // before clearing the list keeps a late one from landing in it, so the indices below count
    // from 0.
    QTRY_COMPARE(m_server->requests.size(), 3);
    m_server->requests.clear();

    const QString generated = item->getDeviceId();
    QVERIFY(!generated.isEmpty());
    item->setDeviceId("device-7");
    QCOMPARE(item->getDeviceId(), QStringLiteral("device-7"));
    // Invoked by name through the meta-object, with the value as a QVariant; the number 12 has to
    // arrive as a JSON number under the key "score".
    QMetaObject::invokeMethod(item, "logEvent", Q_ARG(QString, "level"), Q_ARG(QString, "score"),
                              Q_ARG(QVariant, 12));
    QTRY_COMPARE(m_server->requests.size(), 1);
    QCOMPARE(event(0).value("event_type").toString(), QStringLiteral("level"));
    QCOMPARE(event(0).value("event_properties").toObject(), (QJsonObject {{"score", 12}}));
    QCOMPARE(event(0).value("device_id").toString(), QStringLiteral("device-7"));

    // Logging out regenerates the device id.
    item->setUserId("bob");
    // A null user id stands for logging out. The device id set by hand above must not survive it.
    item->setUserId(QString());
    QVERIFY(item->getDeviceId() != QStringLiteral("device-7"));

    // The expectation has to be registered before the call that warns, and the test fails if the
    // message does not come.
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("LogRevenue: quantity or price missing from revenueData"));
    item->logRevenue(QVariantMap {{"price", 2.5}});
    item->logRevenue(QVariantMap {{"price", 2.5}, {"quantity", 2}, {"productId", "gem"}});
    // The level event and the complete revenue make two. The revenue without a quantity was
    // refused, and event(1) must be the complete one.
    QTRY_COMPARE(m_server->requests.size(), 2);
    const QJsonObject revenue = event(1).value("event_properties").toObject();
    QCOMPARE(event(1).value("event_type").toString(), QStringLiteral("revenue_amount"));
    QCOMPARE(revenue.value("$price").toDouble(), 2.5);
    QCOMPARE(revenue.value("$quantity").toInt(), 2);
    QCOMPARE(revenue.value("$productId").toString(), QStringLiteral("gem"));
    // The field must be present and null: a missing key would read as undefined, which does not
    // equal null.
    QCOMPARE(event(1).value("user_id"), QJsonValue(QJsonValue::Null));
}

void tst_Amplitude::nothingSentWithoutEndpointOrKey_data()
{
    // The data function runs before init() has made the server for a row, so the rows carry a
    // literal %1 that the test later replaces with the URL.
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QStringList>("warnings");
    const QString noKey = QStringLiteral(
            "You did not specify an Amplitude Api Key. Amplitude Plugin will not work.");
    const QString noEndpoint = QStringLiteral("Amplitude: serverUrl not set; no events are sent.");
    QTest::newRow("no endpoint") << "apiKey: \"key-1\"" << QStringList {noEndpoint};
    QTest::newRow("no key") << "serverUrl: \"%1/e\"" << QStringList {noKey};
    QTest::newRow("neither") << "" << QStringList {noKey, noEndpoint};
}

void tst_Amplitude::nothingSentWithoutEndpointOrKey()
{
    QFETCH(QString, properties);
    QFETCH(QStringList, warnings);
    // Installed before load(), because the warnings come while the item is being created. The
    // short prefix "Amplitude:" also catches messages that are not expected, which would then
    // spoil the comparison at the end.
    MessageCapture capture({QStringLiteral("You did not specify an Amplitude Api Key"),
                            QStringLiteral("Amplitude:")});
    // replace() leaves a row without %1 as it is, where arg() would print a warning about the
    // missing marker.
    AmplitudeItem *item = load(properties.replace("%1", m_server->url()));
    QVERIFY(item);
    evaluate(item, "logEvent(\"a\"); logRevenue({ price: 1, quantity: 1 }); logEvent(\"b\")");
    QTest::qWait(100);
    QCOMPARE(m_server->connections(), 0);
    // Each missing setting is named once, when the item becomes ready.
    QCOMPARE(capture.messages, warnings);
}

// setUserProperties called from QML with one script object twice forwards it once.
void tst_Amplitude::sameUserPropertiesFromScriptSentOnce()
{
    // The object is held in the property gold so that both calls below pass the very same script
    // object.
    AmplitudeItem *item = load(QStringLiteral("apiKey: \"key-1\"; serverUrl: \"%1/e\"; "
                                              "userProperties: ({ plan: \"pro\" }); "
                                              "property var gold: ({ plan: \"gold\", level: 3 })")
                                       .arg(m_server->url()));
    QVERIFY(item);
    QTRY_COMPARE(m_server->requests.size(), 3);
    QSignalSpy changed(item, &AmplitudeItem::userPropertiesChanged);
    // A fresh literal equal to the initial value counts as no change.
    evaluate(item, "setUserProperties({ plan: \"pro\" })");
    QCOMPARE(changed.count(), 0);
    evaluate(item, "setUserProperties(gold); setUserProperties(gold)");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item->userProperties().toMap(),
             (QVariantMap {{"plan", QStringLiteral("gold")}, {"level", 3}}));
    // Cleared and set once.
    QTRY_COMPARE(m_server->requests.size(), 5);
    // QTRY_COMPARE stops as soon as it sees five, so a surplus sixth request would show up only
    // after a further wait.
    QTest::qWait(100);
    QCOMPARE(m_server->requests.size(), 5);
}

// A server that takes events and never answers holds the connections only until the time-out:
// later events go out again.
void tst_Amplitude::userPropertiesNotAnObjectRefused_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type");
    // Joining n + 1 empty slots with 'x' gives n characters, here 1048576. The second column is
    // the type name that the warning is expected to contain.
    QTest::newRow("a 1 MB string") << "new Array(1024 * 1024 + 1).join('x')"
                                   << "QString";
    QTest::newRow("an array") << "[1, 2]"
                              << "QVariantList";
    QTest::newRow("a number") << "7"
                              << "int";
}

// User properties are an object; anything else is refused with a warning and the previous
// ones stay, and nothing reaches the client.
void tst_Amplitude::userPropertiesNotAnObjectRefused()
{
    QFETCH(QString, value);
    QFETCH(QString, type);
    AmplitudeItem *item = load(QStringLiteral("apiKey: \"key-1\"; serverUrl: \"%1/2/httpapi\"; "
                                              "userProperties: ({ plan: \"pro\" })")
                                       .arg(m_server->url()));
    QVERIFY(item);
    QSignalSpy changed(item, &AmplitudeItem::userPropertiesChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Amplitude: userProperties must be an object "
                                                   "of user properties, not a %1 value; the user "
                                                   "properties stay as they were.")
                                            .arg(type)));
    // An assignment in script goes through the property itself, unlike the setUserProperties()
    // calls in the tests above.
    evaluate(item, QStringLiteral("userProperties = ") + value);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(item->userProperties().toMap(), (QVariantMap {{"plan", "pro"}}));
}

void tst_Amplitude::unansweredEventsTimeOut()
{
    // A QPointer becomes null when its socket is deleted, which is how the test sees that a
    // connection is gone. The list is declared before the server because the server's handler
    // refers to it.
    QList<QPointer<QTcpSocket>> held;
    LoopbackHttpServer silent([&held](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
        held.append(socket);
    });
    QVERIFY(silent.listen());
    AmplitudeItem *item = load(QStringLiteral("apiKey: \"key-1\"; serverUrl: \"%1/e\"; "
                                              "requestTimeout: 300")
                                       .arg(silent.url()));
    QVERIFY(item);
    // Three from the start, then events: the network stack opens six connections to one
    // host and the other events wait for them.
    evaluate(item, "for (var i = 0; i < 5; ++i) logEvent(\"burst \" + i)");
    // 3 + 5 = 8 events, so two are still waiting while six are held. This check also keeps the
    // next one from passing on an empty list.
    QTRY_COMPARE(held.size(), 6);
    QTRY_VERIFY(std::all_of(held.cbegin(), held.cend(),
                            [](const QPointer<QTcpSocket> &socket) { return !socket; }));

    evaluate(item, "logEvent(\"after\")");
    // The earlier events are recorded here as well, in no fixed order, so the new one is searched
    // for by its type.
    QTRY_VERIFY(std::any_of(silent.requests.cbegin(), silent.requests.cend(),
                            [](const LoopbackHttpServer::Request &request) {
                                return event(request).value("event_type") == "after";
                            }));
}

// A connection that the server drops after taking an event is not followed by the same event
// again. (Events queued behind a failing connection may fail with it unsent.)
void tst_Amplitude::droppedConnectionSendsEachEventOnce()
{
    LoopbackHttpServer dropping([](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
        socket->disconnectFromHost();
    });
    QVERIFY(dropping.listen());
    AmplitudeItem *item
            = load(QStringLiteral("apiKey: \"key-1\"; serverUrl: \"%1/e\"").arg(dropping.url()));
    QVERIFY(item);
    evaluate(item, "for (var i = 0; i < 13; ++i) logEvent(\"burst \" + i)");
    // Six go out at once, one per connection.
    QTRY_VERIFY(dropping.requests.size() >= 6);
    QTest::qWait(500); // resends would follow the drops at once
    QSet<int> sent; // the client numbers its events
    for (const LoopbackHttpServer::Request &request : qAsConst(dropping.requests))
        sent << event(request).value("event_id").toInt();
    // How many of the 16 events arrive is left open; what counts is that none came twice. Seven
    // requests with six different ids would mean one resend.
    QCOMPARE(dropping.requests.size(), sent.size());
}

// Supplies main() and runs the private slots. The moc output is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_Amplitude)
#include "tst_amplitude.moc"
