/*
 * Runs a Tracker against an HTTP server on the local machine and checks what reaches the wire. The
 * sending tests build a configured tracker, let it post events, then decode the recorded request
 * bodies with the same keys and compare whole JSON objects. The exit tests instead show a window,
 * close it from inside the event loop and look at who ended the loop, how many requests were left
 * open and what the last event was. They set the application's quit-on-last-window setting
 * themselves, since it stays in force for the whole process.
 */
#include <aes.h>
#include <networkmanager.h>
#include <rtplatformutils.h>
#include <tracker.h>

#include <loopbackhttpserver.h>

#include <QtCore/qcryptographichash.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>
#include <QtNetwork/qnetworkproxy.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

// An HTTP endpoint on 127.0.0.1 that records each request and answers it, or holds it open.
class LoopbackEndpoint : public LoopbackHttpServer
{
public:
    // With answer set to false the base class gets an empty Handler, so nobody responds and the
    // request stays open; the time-limit tests depend on that.
    explicit LoopbackEndpoint(bool answer = true)
        : LoopbackHttpServer(answer ? Handler([](QTcpSocket *socket, const Request &) {
            respond(socket, "200 OK");
        })
                                    : Handler())
    {
    }
};

class tst_Tracker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void envelope_data();
    void envelope();
    void trackEventQml_data();
    void trackEventQml();
    void calledFromQml();
    void noncesDiffer();
    void userName();
    void quietUnlessConfigured_data();
    void quietUnlessConfigured();
    void eventUrl_data();
    void eventUrl();
    void configurationFromEnvironment_data();
    void configurationFromEnvironment();
    void exitEventThenQuit_data();
    void exitEventThenQuit();
    void earlierEventDoesNotQuit();
    void quietTrackerQuitsAtOnce();
    void hiddenWindowSendsNoExitEvent();
    void exitGivesUpAfterTimeLimit();
    void waitForOpenRequests_data();
    void waitForOpenRequests();

private:
    // Returns a tracker without a parent, so the caller owns it; the tests put it into a
    // QScopedPointer, which also deletes it when a failed check returns early.
    Tracker *createTracker(const QString &endpoint);
    // Reads the count from the tracker's own network manager, which lets a test tell an answered
    // event from one that is still on its way.
    static int openRequests(const Tracker *tracker)
    {
        return tracker->m_networkManager->getOpenRequests();
    }
    // Decrypts a posted event; returns the envelope and fills the plain text.
    QJsonObject decode(const LoopbackEndpoint::Request &request, QByteArray *plainText = nullptr);
    // The properties that the tracker must add by itself to an event; devApp matters for the
    // client program only.
    QJsonObject standardProperties(Tracker::Program program, bool devApp) const;
    // Runs the event loop until it is quit; false when the watchdog had to end it.
    bool runEventLoop();

    // Both sides of the test share these keys: createTracker() hands them to the tracker, while
    // decode() and envelope() use them to undo and recompute its work.
    const QByteArray m_hashKey = "0123456789abcdef0123456789abcdef";
    // Exactly 16 bytes long, one of the accepted lengths; the row with left(15) relies on this to
    // get a key that is one byte short.
    const QByteArray m_cipherKey = "K3y-of-16-chars!";
};

void tst_Tracker::initTestCase()
{
    // Requests go straight to 127.0.0.1 whatever the environment says.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // standardProperties() expects this same version as both versionCode and versionName, so the
    // two places must change together.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
}

Tracker *tst_Tracker::createTracker(const QString &endpoint)
{
    auto *tracker = new Tracker;
    tracker->setConfiguration({true, endpoint, m_hashKey, m_cipherKey});
    // Repeated as orvixVersion in standardProperties(); a different text here makes the property
    // comparisons fail.
    tracker->setOrvixVersion(QStringLiteral("3.11.0"));
    return tracker;
}

QJsonObject tst_Tracker::decode(const LoopbackEndpoint::Request &request, QByteArray *plainText)
{
    const QByteArray cipherText = QByteArray::fromBase64(request.body);
    // fromBase64() skips characters outside the alphabet by default, so decoding alone would
    // accept line breaks or stray bytes. Encoding the result again and comparing it shows that the
    // body was plain Base64 and nothing else.
    if (cipherText.toBase64() != request.body)
        return QJsonObject();
    bool ok = false;
    const QByteArray plain = BigAES::Decrypt(cipherText, m_cipherKey, &ok);
    // A failed decryption gives an empty object and leaves plainText untouched; the caller then
    // fails on its first comparison.
    if (!ok)
        return QJsonObject();
    if (plainText)
        *plainText = plain;
    // Text that is not a JSON object also ends as an empty object, so the callers need to handle
    // one kind of failure only.
    return QJsonDocument::fromJson(plain).object();
}

QJsonObject tst_Tracker::standardProperties(Tracker::Program program, bool devApp) const
{
    const RTPlatformUtils *facts = RTPlatformUtils::instance();
    QJsonObject properties {
            {"platform", facts->getSimplePlatform()},
            {"platformDetails", facts->platformPrettyString()},
            {"versionCode", "2.4.1"},
            {"versionName", "2.4.1"},
            {"orvixVersion", "3.11.0"},
    };
    // A server event has a source but no type, whatever devApp says. A client event has both, and
    // the type alone tells the dev app from the ordinary client.
    if (program == Tracker::LiveServer) {
        properties.insert("source", "liveserver");
    } else {
        properties.insert("source", "liveclient");
        properties.insert("type", devApp ? "devapp" : "liveclient");
    }
    return properties;
}

bool tst_Tracker::runEventLoop()
{
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The lambda writes to a local by reference. That holds because the timer is declared after
    // the flag and is therefore destroyed before it.
    connect(&watchdog, &QTimer::timeout, [&watchdogFired] {
        watchdogFired = true;
        QCoreApplication::quit();
    });
    // Thirty seconds is far above what the exit tests need, so the watchdog ends just those loops
    // that would otherwise hang the run.
    watchdog.start(30000);
    QCoreApplication::exec();
    return !watchdogFired;
}

void tst_Tracker::envelope_data()
{
    QTest::addColumn<Tracker::Program>("program");
    QTest::addColumn<bool>("devApp");
    QTest::addColumn<QString>("eventName");
    QTest::addColumn<QJsonObject>("customProperties");
    QTest::addColumn<QJsonObject>("expectedCustom"); // what survives of them

    // The caller's source and type lose against the standard ones and drop out, while the unknown
    // member custom survives with its JSON type.
    QTest::newRow("client") << Tracker::LiveClient << false << "LC: Reload"
                            << QJsonObject {{"custom", true}, {"source", "mine"}, {"type", "x"}}
                            << QJsonObject {{"custom", true}};
    QTest::newRow("client as dev app") << Tracker::LiveClient << true << "LC: Start Live Client"
                                       << QJsonObject() << QJsonObject();
    // The accented letter checks that text survives encoding, encryption and decoding as UTF-8.
    // The caller's orvixVersion of 0 must give way to 3.11.0.
    QTest::newRow("server") << Tracker::LiveServer << false << "LS: Start Live Server"
                            << QJsonObject {{"projectName", "Démo"}, {"orvixVersion", "0"}}
                            << QJsonObject {{"projectName", "Démo"}};
}

void tst_Tracker::envelope()
{
    QFETCH(Tracker::Program, program);
    QFETCH(bool, devApp);
    QFETCH(QString, eventName);
    QFETCH(QJsonObject, customProperties);
    QFETCH(QJsonObject, expectedCustom);

    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));
    tracker->setProgram(program);
    tracker->setDevApp(devApp);
    tracker->trackEvent(eventName, customProperties);
    // The request is open as soon as trackEvent() returns, and it cannot finish before the event
    // loop runs, so this count needs no waiting.
    QCOMPARE(openRequests(tracker.get()), 1);
    QTRY_COMPARE(endpoint.requests.size(), 1);
    // The endpoint records the request before the tracker has seen the answer, so the open count
    // is waited for separately.
    QTRY_COMPARE(openRequests(tracker.get()), 0);

    const LoopbackEndpoint::Request &request = endpoint.requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/hooks/events.php"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));

    QByteArray plainText;
    const QJsonObject envelope = decode(request, &plainText);
    // Shows the raw body when decoding failed, since an empty object alone would not tell why.
    QVERIFY2(!envelope.isEmpty(), request.body.constData());
    // Compact JSON with the members in key order; padded to whole blocks behind the vector.
    QVERIFY(plainText.startsWith("{\"body\":{\"event\":"));
    QVERIFY(!plainText.contains('\n'));
    // Sixteen bytes of vector come first, then the padded text. 300 bytes of text give 300 / 16 =
    // 18, plus 1 is 19 blocks or 304 bytes, 320 in all. Text of 320 bytes, already a multiple of
    // 16, still gets a whole block of padding: 21 blocks or 336 bytes, 352 in all.
    QCOMPARE(QByteArray::fromBase64(request.body).size(), 16 + (plainText.size() / 16 + 1) * 16);

    // keys() returns the names sorted, so the list here has to be in alphabetical order; it also
    // fails on a member too many.
    QCOMPARE(envelope.keys(), QStringList({"body", "security_data", "security_hash", "type"}));
    QCOMPARE(envelope.value("type").toString(), QStringLiteral("track"));
    const QString nonce = envelope.value("security_data").toString();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(nonce).hasMatch());
    // The hash covers the nonce as its 32 hex characters, not as the 16 bytes they stand for,
    // followed directly by the key. Swapping the two parts gives another hash.
    QCOMPARE(envelope.value("security_hash").toString().toLatin1(),
             QCryptographicHash::hash(nonce.toLatin1() + m_hashKey, QCryptographicHash::Md5)
                     .toHex());

    const QJsonObject body = envelope.value("body").toObject();
    QCOMPARE(body.keys(), QStringList({"event", "properties", "user_name"}));
    QCOMPARE(body.value("event").toString(), eventName);
    // This is the name sent as long as no user has been set.
    QCOMPARE(body.value("user_name").toString(), QStringLiteral("-10"));

    // Comparing the whole object, not single members, also catches properties that should not have
    // been sent.
    QJsonObject expected = standardProperties(program, devApp);
    for (auto it = expectedCustom.begin(); it != expectedCustom.end(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(body.value("properties").toObject(), expected);
}

void tst_Tracker::trackEventQml_data()
{
    QTest::addColumn<QString>("propertyText");
    QTest::addColumn<QJsonObject>("expectedCustom");

    // Text that is empty, broken or not a JSON object adds no properties, but the event itself
    // must still go out with the standard ones.
    QTest::newRow("empty") << "" << QJsonObject();
    QTest::newRow("not JSON") << "{deviceModel: Pi" << QJsonObject();
    QTest::newRow("array") << "[\"a\", \"b\"]" << QJsonObject();
    // The text true stays a string and is not turned into a JSON boolean.
    QTest::newRow("text members") << "{\"deviceModel\":\"Pi 4\",\"outdated\":\"true\"}"
                                  << QJsonObject {{"deviceModel", "Pi 4"}, {"outdated", "true"}};
}

void tst_Tracker::trackEventQml()
{
    QFETCH(QString, propertyText);
    QFETCH(QJsonObject, expectedCustom);

    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));
    tracker->trackEventQml(QStringLiteral("LC: Click"), propertyText);
    QTRY_COMPARE(endpoint.requests.size(), 1);

    QJsonObject expected = standardProperties(Tracker::LiveClient, false);
    for (auto it = expectedCustom.begin(); it != expectedCustom.end(); ++it)
        expected.insert(it.key(), it.value());
    const QJsonObject body = decode(endpoint.requests.first()).value("body").toObject();
    QCOMPARE(body.value("event").toString(), QStringLiteral("LC: Click"));
    QCOMPARE(body.value("properties").toObject(), expected);
}

void tst_Tracker::calledFromQml()
{
    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));

    QQmlEngine engine;
    // The context keeps a plain pointer to the tracker. The tracker is declared before the engine
    // and so outlives it.
    engine.rootContext()->setContextProperty(QStringLiteral("oxTracking"), tracker.get());
    QQmlComponent component(&engine);
    // The three calls cover a JSON text, a script object that QML converts to a QJsonObject, and a
    // call that leaves the properties argument out.
    component.setData("import QtQml 2.0\n"
                      "QtObject { Component.onCompleted: {\n"
                      "  oxTracking.trackEventQml('LC: One', JSON.stringify({deviceModel: 'Pi'}))\n"
                      "  oxTracking.trackEvent('LC: Two', {outdated: 'true'})\n"
                      "  oxTracking.trackEvent('LC: Three')\n"
                      "} }",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QTRY_COMPARE(endpoint.requests.size(), 3);

    const QJsonObject standard = standardProperties(Tracker::LiveClient, false);
    // Requests are looked up by event name because three posts started together need not arrive in
    // the order of the calls.
    const QHash<QString, QJsonObject> custom {
            {"LC: One", {{"deviceModel", "Pi"}}},
            {"LC: Two", {{"outdated", "true"}}},
            {"LC: Three", {}},
    };
    for (const LoopbackEndpoint::Request &request : qAsConst(endpoint.requests)) {
        const QJsonObject body = decode(request).value("body").toObject();
        const QString event = body.value("event").toString();
        QVERIFY2(custom.contains(event), qPrintable(event));
        QJsonObject expected = standard;
        const QJsonObject extra = custom.value(event);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            expected.insert(it.key(), it.value());
        QCOMPARE(body.value("properties").toObject(), expected);
    }
}

// Sends the same event twice, so that a difference between the envelopes can come from the nonce
// alone; the hash has to change with it.
void tst_Tracker::noncesDiffer()
{
    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));
    tracker->trackEvent(QStringLiteral("LC: Reload"));
    tracker->trackEvent(QStringLiteral("LC: Reload"));
    QTRY_COMPARE(endpoint.requests.size(), 2);

    const QJsonObject first = decode(endpoint.requests.at(0));
    const QJsonObject second = decode(endpoint.requests.at(1));
    QVERIFY(first.value("security_data") != second.value("security_data"));
    QVERIFY(first.value("security_hash") != second.value("security_hash"));
}

void tst_Tracker::userName()
{
    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));
    tracker->setUser(QString());
    tracker->trackEvent(QStringLiteral("LC: One"));
    // The first event was built before this call and keeps its old user name, so no wait is needed
    // in between. A null name changes nothing, and after alice the later name bob is ignored: the
    // first real name stays.
    tracker->setUser(QStringLiteral("alice"));
    tracker->setUser(QStringLiteral("bob"));
    tracker->trackEvent(QStringLiteral("LC: Two"));
    QTRY_COMPARE(endpoint.requests.size(), 2);

    QMap<QString, QString> users;
    for (const LoopbackEndpoint::Request &request : qAsConst(endpoint.requests)) {
        const QJsonObject body = decode(request).value("body").toObject();
        users.insert(body.value("event").toString(), body.value("user_name").toString());
    }
    QCOMPARE(users.value("LC: One"), QStringLiteral("-10"));
    QCOMPARE(users.value("LC: Two"), QStringLiteral("alice"));
}

void tst_Tracker::quietUnlessConfigured_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("hashKey");
    QTest::addColumn<QByteArray>("cipherKey");
    QTest::addColumn<QString>("warning");

    const QString url = QStringLiteral("http://127.0.0.1:9");
    // Missing values switch the tracker off without a message, while values that are present but
    // unusable also give a warning. The tracker must stay inactive in every row.
    QTest::newRow("default") << false << QString() << QByteArray() << QByteArray() << QString();
    QTest::newRow("switched off") << false << url << m_hashKey << m_cipherKey << QString();
    QTest::newRow("no endpoint") << true << QString() << m_hashKey << m_cipherKey << QString();
    QTest::newRow("no hash key") << true << url << QByteArray() << m_cipherKey << QString();
    QTest::newRow("no cipher key") << true << url << m_hashKey << QByteArray() << QString();
    QTest::newRow("cipher key of 15 bytes")
            << true << url << m_hashKey << m_cipherKey.left(15)
            << "Tracker: the cipher key is not 16, 24 or 32 bytes long; usage events are off";
    QTest::newRow("not http") << true << "ftp://127.0.0.1/x" << m_hashKey << m_cipherKey
                              << "Tracker: the event endpoint is not an http(s) URL; usage "
                                 "events are off";
    // The scheme is right here but the host is empty, which is refused with the same message as a
    // wrong scheme.
    QTest::newRow("no host") << true << "http:///hooks" << m_hashKey << m_cipherKey
                             << "Tracker: the event endpoint is not an http(s) URL; usage "
                                "events are off";
}

void tst_Tracker::quietUnlessConfigured()
{
    QFETCH(bool, enabled);
    QFETCH(QString, endpoint);
    QFETCH(QByteArray, hashKey);
    QFETCH(QByteArray, cipherKey);
    QFETCH(QString, warning);

    QScopedPointer<Tracker> tracker(new Tracker);
    // The expected message has to be announced before setConfiguration() prints it, and Qt Test
    // fails the row if it never comes.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.toLatin1().constData());
    tracker->setConfiguration({enabled, endpoint, hashKey, cipherKey});
    QVERIFY(!tracker->isActive());

    // Goes through all three ways to send an event; an inactive tracker must not open a request
    // for any of them.
    tracker->trackEvent(QStringLiteral("LC: Reload"), QJsonObject {{"a", 1}});
    tracker->trackEventQml(QStringLiteral("LC: Click"), QStringLiteral("{}"));
    tracker->sendEvent(QStringLiteral("LC: Raw"), QJsonObject());
    QCOMPARE(openRequests(tracker.get()), 0);
}

void tst_Tracker::eventUrl_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("url");

    QTest::newRow("host and port") << "http://127.0.0.1:8080"
                                   << "http://127.0.0.1:8080/hooks/events.php";
    QTest::newRow("trailing slash") << "https://events.invalid/"
                                    << "https://events.invalid/hooks/events.php";
    // The endpoint's own path is kept and its trailing slashes are folded into one: /zento//
    // becomes /zento/hooks/events.php.
    QTest::newRow("below a path") << "https://events.invalid/zento//"
                                  << "https://events.invalid/zento/hooks/events.php";
    // Spaces around the text are cut off, and an address that already ends in the hook path does
    // not get it a second time.
    QTest::newRow("whole URL") << " https://events.invalid/hooks/events.php "
                               << "https://events.invalid/hooks/events.php";
}

void tst_Tracker::eventUrl()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, url);

    QScopedPointer<Tracker> tracker(new Tracker);
    tracker->setConfiguration({true, endpoint, m_hashKey, m_cipherKey});
    QVERIFY(tracker->isActive());
    QCOMPARE(tracker->eventUrl().toString(), url);
}

void tst_Tracker::configurationFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("enabledText");
    QTest::addColumn<bool>("enabled");

    // A null QByteArray stands for a variable that is not set at all, which the test tells apart
    // with isNull().
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    // Case and surrounding spaces do not matter, but the word has to be known: the text enabled in
    // the last row counts as off.
    QTest::newRow("ON") << QByteArray(" ON ") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("no") << QByteArray("no") << false;
    QTest::newRow("anything else") << QByteArray("enabled") << false;
}

void tst_Tracker::configurationFromEnvironment()
{
    QFETCH(QByteArray, enabledText);
    QFETCH(bool, enabled);

    if (enabledText.isNull())
        qunsetenv("ZENTO_TRACKING_ENABLED");
    else
        qputenv("ZENTO_TRACKING_ENABLED", enabledText);
    // The other three variables are valid in every row, so whether the tracker is active depends
    // on the first one alone.
    qputenv("ZENTO_TRACKING_ENDPOINT", "http://127.0.0.1:9");
    qputenv("ZENTO_TRACKING_HASH_KEY", m_hashKey);
    qputenv("ZENTO_TRACKING_CIPHER_KEY", m_cipherKey);

    const Tracker::Configuration configuration = Tracker::configurationFromEnvironment();
    QCOMPARE(configuration.enabled, enabled);
    QCOMPARE(configuration.endpoint, QStringLiteral("http://127.0.0.1:9"));
    QCOMPARE(configuration.hashKey, m_hashKey);
    QCOMPARE(configuration.cipherKey, m_cipherKey);
    // A new tracker reads the environment.
    QScopedPointer<Tracker> tracker(new Tracker);
    QCOMPARE(tracker->isActive(), enabled);

    // Later tests create trackers that have to start inactive, and a new tracker reads these
    // variables, so they are removed again.
    for (const char *name : {"ZENTO_TRACKING_ENABLED", "ZENTO_TRACKING_ENDPOINT",
                             "ZENTO_TRACKING_HASH_KEY", "ZENTO_TRACKING_CIPHER_KEY"})
        qunsetenv(name);
}

void tst_Tracker::exitEventThenQuit_data()
{
    QTest::addColumn<Tracker::Program>("program");
    QTest::addColumn<QString>("exitEvent");

    QTest::newRow("client") << Tracker::LiveClient << "LC: Exit Live Client";
    QTest::newRow("server") << Tracker::LiveServer << "LS: Exit Live Server";
}

void tst_Tracker::exitEventThenQuit()
{
    QFETCH(Tracker::Program, program);
    QFETCH(QString, exitEvent);

    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));
    tracker->setProgram(program);

    // Only the tracker ends the event loop here.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QWindow window;
    window.show();
    // The loop is not running yet, so the close is queued and happens as the first step once
    // exec() has started.
    QTimer::singleShot(0, &window, &QWindow::close);
    QVERIFY(runEventLoop());

    QVERIFY(tracker->isQuitting());
    // No open request after the loop has ended means that the tracker quit after the answer to its
    // exit event and not before.
    QCOMPARE(openRequests(tracker.get()), 0);
    QCOMPARE(endpoint.requests.size(), 1);
    const QJsonObject body = decode(endpoint.requests.first()).value("body").toObject();
    QCOMPARE(body.value("event").toString(), exitEvent);
}

void tst_Tracker::earlierEventDoesNotQuit()
{
    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));

    // The window closes only once the first event has been answered.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QWindow window;
    window.show();
    // The window is the context of this connection, so the lambda cannot run once the window is
    // gone. The close is queued to let the tracker's own handling of the signal finish first.
    connect(tracker->m_networkManager, &NetworkManager::allRequestsFinished, &window,
            [&window] { QTimer::singleShot(0, &window, &QWindow::close); });
    QTimer::singleShot(0, tracker.get(),
                       [&tracker] { tracker->trackEvent(QStringLiteral("LC: Reload")); });
    QVERIFY(runEventLoop());

    // Had the first answer already made the tracker quit, the loop would have ended without the
    // exit event and just one request would be here.
    QCOMPARE(endpoint.requests.size(), 2);
    const QJsonObject last = decode(endpoint.requests.last()).value("body").toObject();
    QCOMPARE(last.value("event").toString(), QStringLiteral("LC: Exit Live Client"));
}

void tst_Tracker::quietTrackerQuitsAtOnce()
{
    // Without a configuration there is no exit event to wait for, yet the tracker still has to end
    // the loop when the window closes.
    QScopedPointer<Tracker> tracker(new Tracker);
    QVERIFY(!tracker->isActive());

    QGuiApplication::setQuitOnLastWindowClosed(false);
    QWindow window;
    window.show();
    QTimer::singleShot(0, &window, &QWindow::close);
    QVERIFY(runEventLoop());
    QVERIFY(tracker->isQuitting());
    QCOMPARE(openRequests(tracker.get()), 0);
}

void tst_Tracker::hiddenWindowSendsNoExitEvent()
{
    LoopbackEndpoint endpoint;
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));

    // Closing the visible window ends the loop through the application's own quit; the hidden
    // window is still a top-level window, so the tracker stays out of it.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QWindow hidden;
    // create() makes the native window without showing it.
    hidden.create();
    QWindow window;
    window.show();
    QTimer::singleShot(0, &window, &QWindow::close);
    QVERIFY(runEventLoop());

    QVERIFY(!tracker->isQuitting());
    QCOMPARE(openRequests(tracker.get()), 0);
}

void tst_Tracker::exitGivesUpAfterTimeLimit()
{
    LoopbackEndpoint endpoint(false); // never answers
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));
    // The limit is far below the watchdog's 30 seconds, so a true result from runEventLoop() shows
    // that the tracker itself gave up.
    tracker->setExitTimeout(200);

    QGuiApplication::setQuitOnLastWindowClosed(false);
    QWindow window;
    window.show();
    QTimer::singleShot(0, &window, &QWindow::close);
    QVERIFY(runEventLoop());

    QVERIFY(tracker->isQuitting());
    // The request is still open, which shows that the time limit ended the loop and not an answer.
    QCOMPARE(openRequests(tracker.get()), 1);
}

void tst_Tracker::waitForOpenRequests_data()
{
    QTest::addColumn<bool>("answer");

    QTest::newRow("endpoint answers") << true;
    QTest::newRow("endpoint holds the request") << false;
}

// The program's own path: the application quits when its last window closes, then waits for
// the exit event.
void tst_Tracker::waitForOpenRequests()
{
    QFETCH(bool, answer);

    LoopbackEndpoint endpoint(answer);
    QVERIFY(endpoint.listen());
    QScopedPointer<Tracker> tracker(createTracker(endpoint.url()));
    // An answering endpoint gets plenty of time so that a slow machine does not fail the row; a
    // silent one is always waited for in full, so its limit is short.
    tracker->setExitTimeout(answer ? 20000 : 200);

    QGuiApplication::setQuitOnLastWindowClosed(true);
    QWindow window;
    window.show();
    QTimer::singleShot(0, &window, &QWindow::close);
    QVERIFY(runEventLoop());
    QVERIFY(tracker->isQuitting());
    // The application's own quit ended the loop before an answer could be handled, so the exit
    // event is still open at this point.
    QCOMPARE(openRequests(tracker.get()), 1);

    // The result tells whether all requests finished in time: true with the count down to 0, false
    // with the request still open once the limit has passed.
    QCOMPARE(tracker->waitForOpenRequests(), answer);
    QCOMPARE(openRequests(tracker.get()), answer ? 0 : 1);
    if (answer) {
        QCOMPARE(endpoint.requests.size(), 1);
        const QJsonObject body = decode(endpoint.requests.first()).value("body").toObject();
        QCOMPARE(body.value("event").toString(), QStringLiteral("LC: Exit Live Client"));
    }
}

QTEST_MAIN(tst_Tracker)
#include "tst_tracker.moc"
