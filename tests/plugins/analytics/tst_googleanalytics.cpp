/*
 * Checks the form-encoded hits that a QML-declared analytics item posts to a loopback HTTPS
 * server. initTestCase() obtains one certificate for the run and makes it trusted by default;
 * init() then gives a test a server that uses it, an engine and an application object. ready() and
 * burst() write pieces of QML, load() instantiates the item from them, and hit(), value() and
 * keys() decode what the server recorded. Tests for refused certificates, time-outs and dropped
 * connections run a second server and pass its port to ready().
 */
#include "messagecapture.h"

#include <googleanalyticsitem.h>
#include <loopbackhttpserver.h>
#include <platformutils.h>
#include <sdkengine.h>
#include <zentoapplication.h>

#include <QtCore/qpointer.h>
#include <QtCore/qurlquery.h>
#include <QtGui/qguiapplication.h>
#include <QtNetwork/qsslsocket.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <memory>

using Items = QList<QPair<QString, QString>>;

// The Measurement Protocol client as a project declares it, against a collection endpoint on
// 127.0.0.1 over TLS with a certificate made for this run.
class tst_GoogleAnalytics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void hitsAndCommonItems();
    void sessionsFollowTheApplication();
    void customDimensionsAndMetrics();
    void nothingSentWithoutHostOrPropertyId_data();
    void nothingSentWithoutHostOrPropertyId();
    void untrustedCertificateIsNotIgnored();
    void unansweredHitsTimeOut();
    void droppedConnectionSendsEachHitOnce();

private:
    GoogleAnalyticsItem *load(const QString &properties);
    // Property id and the test server as collection host.
    QString ready(quint16 port = 0) const
    {
        return QStringLiteral("propertyId: \"UA-1-1\"; collectionHost: \"127.0.0.1:%1\"; ")
                .arg(port ? port : m_server->serverPort());
    }
    // What a project writes to log a burst of events.
    static QString burst()
    {
        // The numbered actions "hit 0", "hit 1" and so on make the hits distinguishable, which the
        // test for resends relies on. The newline at the end separates the function from the
        // bindings appended after it.
        return QStringLiteral("function burst(n) { for (var i = 0; i < n; ++i) "
                              "logEvent(\"burst\", \"hit \" + i) }\n");
    }
    // A list of pairs and not a map, because the order of the items in the body is checked too.
    Items hit(int index) const;
    static QString value(const Items &items, const QString &key);
    static QStringList keys(const Items &items);

    // Made once in initTestCase() and shared by the servers that the item is meant to trust.
    QSslConfiguration m_tls;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_application;
};

void tst_GoogleAnalytics::initTestCase()
{
    QString reason;
    m_tls = throwawayServerTls(&reason);
    // A skip in initTestCase() skips every test function, so where no certificate can be made the
    // run ends with the reason and without failures.
    if (m_tls.isNull())
        QSKIP(qPrintable(reason));
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    // Adding the server's own certificate as an authority lets the client's normal verification
    // accept it. This has to happen before the first item sends anything, since requests start
    // from the default configuration.
    trusted.addCaCertificate(m_tls.localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusted);
}

void tst_GoogleAnalytics::init()
{
    // Passing m_tls makes this a TLS server, and the answer is a small success reply with an image
    // type.
    m_server = std::make_unique<LoopbackHttpServer>(
            [](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
                LoopbackHttpServer::respond(socket, "200 OK", "image/gif", "GIF89a");
            },
            m_tls);
    QVERIFY(m_server->listen());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
}

void tst_GoogleAnalytics::cleanup()
{
    // Deletes the item along with the engine while the server is still there, so hits under way do
    // not meet a closed port.
    m_engine.reset();
    m_application.reset();
    m_server.reset();
}

// Makes the item the root of a one-object document and returns nullptr if that fails to load or
// has another type. The item belongs to the engine, so callers must not delete it.
GoogleAnalyticsItem *tst_GoogleAnalytics::load(const QString &properties)
{
    const QString qml
            = QStringLiteral("import OrvixPlugins 1.0\nGoogleAnalytics { %1 }\n").arg(properties);
    m_engine->loadData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/test/main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<GoogleAnalyticsItem *>(m_engine->rootObjects().first());
}

Items tst_GoogleAnalytics::hit(int index) const
{
    const LoopbackHttpServer::Request &request = m_server->requests.at(index);
    // Splits before decoding: "ec=game&ea=start" gives the pairs (ec, game) and (ea, start), and
    // an escaped %26 inside a value comes back as & without starting a new item.
    return QUrlQuery(QString::fromUtf8(request.body)).queryItems(QUrl::FullyDecoded);
}

QString tst_GoogleAnalytics::value(const Items &items, const QString &key)
{
    for (const auto &item : items) {
        if (item.first == key)
            return item.second;
    }
    return QStringLiteral("<none>");
}

QStringList tst_GoogleAnalytics::keys(const Items &items)
{
    QStringList result;
    for (const auto &item : items)
        result << item.first;
    return result;
}

void tst_GoogleAnalytics::hitsAndCommonItems()
{
    // Without the automatic session start, the first request is the event logged below.
    GoogleAnalyticsItem *item = load(ready() + "autoStartSession: false; userLanguage: \"de\"");
    QVERIFY(item);
    item->logEvent("game", "start");
    QTRY_COMPARE(m_server->requests.size(), 1);
    const LoopbackHttpServer::Request &request = m_server->requests.at(0);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/collect"));
    QCOMPARE(request.headers.value("content-type"),
             QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(QString::fromUtf8(request.headers.value("user-agent")),
             PlatformUtils::instance()->userAgent());
    Items items = hit(0);
    // The whole list is compared, order included. Neither el, ev nor uid appears, because no
    // label, value or user id was given.
    QCOMPARE(keys(items),
             (QStringList {"ec", "ea", "v", "tid", "aip", "ds", "qt", "cid", "sr", "sd", "ul", "an",
                           "aid", "av", "t", "z"}));
    QCOMPARE(value(items, "ec"), QStringLiteral("game"));
    QCOMPARE(value(items, "v"), QStringLiteral("1"));
    QCOMPARE(value(items, "tid"), QStringLiteral("UA-1-1"));
    QCOMPARE(value(items, "aip"), QStringLiteral("0"));
    QCOMPARE(value(items, "ds"), QStringLiteral("app"));
    QCOMPARE(value(items, "cid"), PlatformUtils::instance()->deviceUuid());
    QCOMPARE(value(items, "ul"), QStringLiteral("de"));
    QCOMPARE(value(items, "t"), QStringLiteral("event"));
    // toInt() gives 0 for a missing or non-numeric value, which the lower bound of 1 rejects.
    const int z = value(items, "z").toInt();
    QVERIFY(z >= 1 && z <= 100000);

    // An empty language makes the item fall back to the platform's own, checked further down.
    item->setProperty("userLanguage", QString());
    item->setProperty("anonymizeIp", true);
    // The space and the & show whether values are escaped: an unescaped & would cut the value off
    // at "player 1".
    item->setProperty("userId", "player 1&2");
    // An explicit value of 0 must be sent as ev=0, and not be taken for no value as in the first
    // event.
    QMetaObject::invokeMethod(item, "logEvent", Q_ARG(QString, "game"), Q_ARG(QString, "end"),
                              Q_ARG(QString, "won"), Q_ARG(int, 0));
    // Waiting after each call fixes which hit is at index 1 and which at index 2; sent together
    // they could arrive in either order.
    QTRY_COMPARE(m_server->requests.size(), 2);
    item->logScreen("Main Menu");
    QTRY_COMPARE(m_server->requests.size(), 3);
    items = hit(1);
    QCOMPARE(value(items, "el"), QStringLiteral("won"));
    QCOMPARE(value(items, "ev"), QStringLiteral("0"));
    QCOMPARE(value(items, "aip"), QStringLiteral("1"));
    QCOMPARE(value(items, "uid"), QStringLiteral("player 1&2"));
    QCOMPARE(value(items, "ul"), PlatformUtils::instance()->userLanguage());
    items = hit(2);
    // The items of the hit itself come before the common ones, as ec and ea do for an event.
    QCOMPARE(keys(items).first(), QStringLiteral("cd"));
    QCOMPARE(value(items, "cd"), QStringLiteral("Main Menu"));
    QCOMPARE(value(items, "t"), QStringLiteral("screenview"));
}

void tst_GoogleAnalytics::sessionsFollowTheApplication()
{
    GoogleAnalyticsItem *item = load(ready());
    QVERIFY(item);
    QTRY_COMPARE(m_server->requests.size(), 1); // started when the item became ready
    QCOMPARE(value(hit(0), "sc"), QStringLiteral("start"));
    // The session is already running, so this must not add a second start.
    item->startSession();
    // Emits the application's signal by hand, so the test needs no window that really changes
    // state. This, stopSession() and the hidden state together may produce one session end.
    QMetaObject::invokeMethod(qApp, "applicationStateChanged",
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
    item->stopSession();
    QMetaObject::invokeMethod(qApp, "applicationStateChanged",
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationHidden));
    QMetaObject::invokeMethod(qApp, "applicationStateChanged",
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
    QMetaObject::invokeMethod(qApp, "lastWindowClosed");
    // Start at readiness, one end, a start on becoming active again and an end when the last
    // window closes make four.
    QTRY_COMPARE(m_server->requests.size(), 4);
    // Leaves time for a surplus fifth hit, which the check above would not have waited for.
    QTest::qWait(50);
    QCOMPARE(m_server->requests.size(), 4);
    QStringList sessions;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(value(hit(i), "t"), QStringLiteral("event"));
        sessions << value(hit(i), "sc");
    }
    // The server may take the hits in another order than they were sent.
    sessions.sort();
    // The sorted list checks the number of starts and ends and says nothing about their sequence.
    QCOMPARE(sessions, (QStringList {"end", "end", "start", "start"}));
}

void tst_GoogleAnalytics::customDimensionsAndMetrics()
{
    GoogleAnalyticsItem *item = load(ready() + "autoStartSession: false");
    QVERIFY(item);
    // Added as 3 and then 1, but expected in the hit as cd1 before cd3: the order goes by id and
    // not by insertion.
    item->addCustomDimension(3, "gold");
    item->addCustomDimension(1, "beta");
    item->addCustomMetric(20, "4.5");
    QTest::ignoreMessage(
            QtWarningMsg,
            "Invalid custom dimension! Custom dimension IDs must be between 1 and 20.");
    // 21 and, below, 0 lie just outside the allowed range at either end, while the metric 20 above
    // is its last allowed id.
    item->addCustomDimension(21, "x");
    QTest::ignoreMessage(QtWarningMsg,
                         "Invalid custom metric! Custom metric IDs must be between 1 and 20.");
    item->addCustomMetric(0, "x");
    item->setProperty("userId", "u");
    item->logScreen("Shop");
    QTRY_COMPARE(m_server->requests.size(), 1);
    // Keeps the keys from "av" onwards, so the list of common items checked in
    // hitsAndCommonItems() is not repeated here.
    QStringList tail = keys(hit(0)).mid(keys(hit(0)).indexOf("av"));
    QCOMPARE(tail, (QStringList {"av", "uid", "cd1", "cd3", "cm20", "t", "z"}));
    QCOMPARE(value(hit(0), "cd3"), QStringLiteral("gold"));

    item->removeCustomDimension(3);
    item->removeCustomMetric(20);
    // No metric has the id 7; removing it must leave the rest as it is.
    item->removeCustomMetric(7);
    item->logScreen("Shop");
    QTRY_COMPARE(m_server->requests.size(), 2);
    tail = keys(hit(1)).mid(keys(hit(1)).indexOf("av"));
    QCOMPARE(tail, (QStringList {"av", "uid", "cd1", "t", "z"}));
}

void tst_GoogleAnalytics::nothingSentWithoutHostOrPropertyId_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no host") << "propertyId: \"UA-1-1\""
                             << "GoogleAnalytics: collectionHost not set; no hits are sent.";
    QTest::newRow("no property id") << "collectionHost: \"127.0.0.1:%1\""
                                    << "GoogleAnalytics: propertyId not set; no hits are sent.";
    // With both settings missing one message names both, so every row expects a single warning.
    QTest::newRow("neither") << ""
                             << "GoogleAnalytics: propertyId and collectionHost not set; no hits "
                                "are sent.";
}

void tst_GoogleAnalytics::nothingSentWithoutHostOrPropertyId()
{
    QFETCH(QString, properties);
    QFETCH(QString, warning);
    // Has to exist before load(), since the automatic session start already triggers the warning
    // during creation.
    MessageCapture capture({QStringLiteral("GoogleAnalytics:")});
    GoogleAnalyticsItem *item
            = load(properties.replace("%1", QString::number(m_server->serverPort())));
    QVERIFY(item);
    QQmlExpression(qmlContext(item), item,
                   "startSession(); logEvent(\"a\", \"b\"); logScreen(\"c\"); stopSession()")
            .evaluate();
    QTest::qWait(100);
    QCOMPARE(m_server->connections(), 0);
    // Said once, though the session start at readiness and every call were turned away.
    QCOMPARE(capture.messages, QStringList {warning});
}

void tst_GoogleAnalytics::untrustedCertificateIsNotIgnored()
{
    QString reason;
    LoopbackHttpServer stranger(
            [](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
                LoopbackHttpServer::respond(socket, "200 OK");
            },
            throwawayServerTls(&reason));
    // This server's certificate comes from a second call and was not added to the trusted ones in
    // initTestCase().
    QVERIFY(stranger.listen());
    GoogleAnalyticsItem *item = load(ready(stranger.serverPort()));
    QVERIFY(item);
    // Shows that the client did try to connect; without this, an empty request list would prove
    // nothing.
    QTRY_VERIFY(stranger.connections() > 0);
    QTest::qWait(100);
    // The client must break off at the certificate, before any HTTP request reaches the server.
    QVERIFY(stranger.requests.isEmpty());
}

// A host that takes hits and never answers holds the client's connections only until the
// time-out: later hits go out again.
void tst_GoogleAnalytics::unansweredHitsTimeOut()
{
    QList<QPointer<QTcpSocket>> held;
    LoopbackHttpServer silent([&held](QTcpSocket *socket,
                                      const LoopbackHttpServer::Request &) { held.append(socket); },
                              m_tls);
    QVERIFY(silent.listen());
    GoogleAnalyticsItem *item = load(ready(silent.serverPort()) + burst()
                                     + "autoStartSession: false; requestTimeout: 300");
    QVERIFY(item);
    // Eight hits and no session start: six occupy the connections and two wait behind them.
    QQmlExpression(qmlContext(item), item, "burst(8)").evaluate();
    // The network stack opens six connections to one host; the other hits wait for them.
    QTRY_COMPARE(held.size(), 6);
    // The client gives up and closes them.
    QTRY_VERIFY(std::all_of(held.cbegin(), held.cend(),
                            [](const QPointer<QTcpSocket> &socket) { return !socket; }));

    QQmlExpression(qmlContext(item), item, "logScreen(\"after\")").evaluate();
    QTRY_VERIFY(std::any_of(silent.requests.cbegin(), silent.requests.cend(),
                            [](const LoopbackHttpServer::Request &request) {
                                // The body is searched in its encoded form, which works because
                                // "after" contains nothing that needs escaping.
                                return request.body.contains("cd=after");
                            }));
}

// A connection that the host drops after taking a hit is not followed by the same hit again.
// (Hits queued behind a failing connection may fail with it unsent: they are lost, as any hit
// that meets a network failure.)
void tst_GoogleAnalytics::droppedConnectionSendsEachHitOnce()
{
    LoopbackHttpServer dropping(
            [](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
                socket->disconnectFromHost();
            },
            m_tls);
    QVERIFY(dropping.listen());
    GoogleAnalyticsItem *item
            = load(ready(dropping.serverPort()) + burst() + "autoStartSession: false");
    QVERIFY(item);
    QQmlExpression(qmlContext(item), item, "burst(13)").evaluate();
    // The first six go out at once, one per connection.
    QTRY_VERIFY(dropping.requests.size() >= 6);
    QTest::qWait(500); // resends would follow the drops at once
    QSet<QString> actions;
    // Collects the distinct actions. A hit sent twice lengthens the request list but not the set,
    // for example seven requests with six actions, and hits lost with a connection do not disturb
    // the comparison.
    for (const LoopbackHttpServer::Request &request : qAsConst(dropping.requests))
        actions << QUrlQuery(QString::fromUtf8(request.body)).queryItemValue("ea");
    QCOMPARE(dropping.requests.size(), actions.size());
}

QTEST_MAIN(tst_GoogleAnalytics)
#include "tst_googleanalytics.moc"
