// The game network's transport against a hostile service on 127.0.0.1: plain error answers
// that claim a login, login answers of the wrong shape, redirects to another host and answers
// over the HTTP layer's size cap. None of them may log the player in, store a token, send the
// request elsewhere or block the queue.
#include <gamenetworkservicedouble.h>
#include <loopbackhttpserver.h>
#include <memorynativeutils.h>
#include <sdkengine.h>
#include <zentoapplication.h>
#include <zentoquicktestcontext.h>

#include <QtCore/qdir.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtSql/qsqldatabase.h>
#include <QtSql/qsqlerror.h>
#include <QtSql/qsqlquery.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {
const QByteArray Secret = "hostile-test-secret";

// The log of the run (QML's console.log included), to find exceptions thrown in QML handlers
// and the transport's error lines.
QStringList messages;
QtMessageHandler previousHandler = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    messages << text;
    previousHandler(type, context, text);
}
} // namespace

class tst_GameNetworkHostile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void plainErrorAnswerNeverLogsIn_data();
    void plainErrorAnswerNeverLogsIn();
    void loginAnswerOfTheWrongShape_data();
    void loginAnswerOfTheWrongShape();
    void redirectsAwayAreNotFollowed_data();
    void redirectsAwayAreNotFollowed();
    void answerOverTheCap();
    void tearDownWritesNothing();

private:
    // A game network on `hostingUrl` with a fresh local database and keychain.
    QObject *makeNetwork(const QString &hostingUrl, const QByteArray &secret = Secret);
    void settle(QObject *network);
    bool authenticated(QObject *network) const
    {
        return network->property("authenticated").toBool();
    }
    QString storedToken()
    {
        return m_keychain.getKeychainValue(QStringLiteral("gameNetwork.authenticationToken"));
    }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_app;
    std::unique_ptr<ZentoQuickTestContext> m_context;
    MemoryNativeUtils m_keychain;
    QTemporaryDir m_storage;
    std::unique_ptr<QObject> m_network;
};

void tst_GameNetworkHostile::initTestCase()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_app.reset(initializeSdkEngine(m_engine.get()));
    m_engine->setOfflineStoragePath(m_storage.path());
    m_context = std::make_unique<ZentoQuickTestContext>(m_engine.get());
    m_context->setNativeUtils(&m_keychain);
    previousHandler = qInstallMessageHandler(recordMessage);
}

void tst_GameNetworkHostile::cleanupTestCase()
{
    m_network.reset();
    m_context.reset();
    m_engine.reset();
    qInstallMessageHandler(previousHandler);
}

void tst_GameNetworkHostile::init()
{
    m_network.reset();
    m_keychain.clearKeychainValue(QStringLiteral("gameNetwork.authenticationToken"));
    messages.clear();
}

QObject *tst_GameNetworkHostile::makeNetwork(const QString &hostingUrl, const QByteArray &secret)
{
    m_network.reset();
    QQmlComponent component(m_engine.get());
    component.setData(
            QByteArrayLiteral("import Orvix 2.0\n"
                              "OrvixGameNetwork { autoLogin: false; errorReportingLevel: 0;"
                              " clearAllUserDataAtStartup: true; requestTimeout: 3000 }"),
            QUrl(QStringLiteral("qrc:/hostile.qml")));
    QObject *network = component.beginCreate(m_engine->rootContext());
    if (!network) {
        qWarning() << component.errorString();
        return nullptr;
    }
    network->setProperty("gameId", 7);
    network->setProperty("secret", QString::fromUtf8(secret));
    network->setProperty("hostingUrl", hostingUrl);
    component.completeCreate();
    m_network.reset(network);
    return network;
}

void tst_GameNetworkHostile::settle(QObject *network)
{
    QTRY_VERIFY_WITH_TIMEOUT(!network->property("waitingForResponse").toBool(), 5000);
}

void tst_GameNetworkHostile::plainErrorAnswerNeverLogsIn_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("login, 403") << "authenticateLocalPlayer" << QByteArray("403 Forbidden");
    QTest::newRow("login, 400") << "authenticateLocalPlayer" << QByteArray("400 Bad Request");
    QTest::newRow("e-mail login, 401") << "connectEmailUser" << QByteArray("401 Unauthorized");
}

// A plain 4xx body is not encrypted with the game's secret: anyone on the way can write one.
void tst_GameNetworkHostile::plainErrorAnswerNeverLogsIn()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, status);

    LoopbackHttpServer hostile([status](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::respond(
                socket, status, "application/json",
                R"({"status":"success","data":{"token":"stolen-token","id":666,)"
                R"("user":{"id":666,"screen_name":"intruder"}}})");
    });
    QVERIFY(hostile.listen());
    QObject *network = makeNetwork(hostile.url() + "/api/");
    QVERIFY(network);
    if (call == QLatin1String("connectEmailUser")) {
        QMetaObject::invokeMethod(network, "connectEmailUser", Q_ARG(QVariant, "a@b.org"),
                                  Q_ARG(QVariant, "password"));
    } else {
        QMetaObject::invokeMethod(network, "authenticateLocalPlayer", Q_ARG(QVariant, false));
    }
    QTRY_COMPARE(hostile.requests.size(), 1);
    settle(network);
    QVERIFY(!authenticated(network));
    QObject *api = network->property("api").value<QObject *>();
    QCOMPARE(api->property("token").toString(), QString());
    QVERIFY(storedToken().isEmpty());
    QVERIFY(network->property("user").value<QObject *>()->property("userId").toInt() != 666);
    QCOMPARE(network->property("userName").toString().contains("intruder"), false);
}

void tst_GameNetworkHostile::loginAnswerOfTheWrongShape_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("token an object") << QByteArray(R"({"token":{"a":1},"user":{"id":3}})");
    QTest::newRow("token a number") << QByteArray(R"({"token":42,"user":{"id":3}})");
    QTest::newRow("token null") << QByteArray(R"({"token":null,"user":{"id":3}})");
    QTest::newRow("token missing") << QByteArray(R"({"user":{"id":3}})");
    QTest::newRow("token empty") << QByteArray(R"({"token":"","user":{"id":3}})");
    QTest::newRow("data a text") << QByteArray(R"("token")");
    QTest::newRow("user id an object") << QByteArray(R"({"token":"t-1","user":{"id":{"x":1}}})");
}

// A "success" whose token is not a non-empty text is no login; nothing stays blocked, and a
// login to a proper service works afterwards.
void tst_GameNetworkHostile::loginAnswerOfTheWrongShape()
{
    QFETCH(QByteArray, data);

    const QByteArray answer = R"({"status":"success","data":)" + data + "}";
    LoopbackHttpServer hostile([answer](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::respond(socket, "200 OK", "text/plain",
                                    GameNetworkServiceDouble::encrypt(answer, Secret));
    });
    QVERIFY(hostile.listen());
    QObject *network = makeNetwork(hostile.url() + "/api/");
    QVERIFY(network);
    QMetaObject::invokeMethod(network, "authenticateLocalPlayer", Q_ARG(QVariant, false));
    QTRY_VERIFY(!hostile.requests.isEmpty());
    settle(network);
    QObject *api = network->property("api").value<QObject *>();
    QCOMPARE(api->property("currentlySendingRequest"), QVariant());
    const bool wellFormed = QTest::currentDataTag() == QByteArray("user id an object");
    // Only the row with a proper token logs in; its odd user id is not taken.
    QCOMPARE(authenticated(network), wellFormed);
    QVERIFY(network->property("user").value<QObject *>()->property("userId").toInt() == 0);
    if (!wellFormed) {
        QCOMPARE(api->property("token").toString(), QString());
        QVERIFY(storedToken().isEmpty());
    }
    for (const QString &message : qAsConst(messages))
        QVERIFY2(!message.contains("Cannot assign"), qPrintable(message));

    // The address corrected, the next login goes out and succeeds.
    GameNetworkServiceDouble service;
    service.setGameId(7);
    service.setSecret(QString::fromUtf8(Secret));
    network->setProperty("hostingUrl", service.hostingUrl());
    QMetaObject::invokeMethod(network, "authenticateLocalPlayer", Q_ARG(QVariant, true));
    QTRY_VERIFY_WITH_TIMEOUT(authenticated(network), 5000);
    QVERIFY(!api->property("token").toString().isEmpty());
}

void tst_GameNetworkHostile::redirectsAwayAreNotFollowed_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("301") << QByteArray("301 Moved Permanently");
    QTest::newRow("302") << QByteArray("302 Found");
    QTest::newRow("307") << QByteArray("307 Temporary Redirect");
    QTest::newRow("308") << QByteArray("308 Permanent Redirect");
}

// The login (and on the development path its plain body) never reaches another host, and an
// answer from there is never taken as a login.
void tst_GameNetworkHostile::redirectsAwayAreNotFollowed()
{
    QFETCH(QByteArray, status);

    const QByteArray login
            = R"({"status":"success","data":{"token":"other-host","user":{"id":9}}})";
    LoopbackHttpServer elsewhere([login](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::respond(socket, "200 OK", "text/plain", login);
    });
    QVERIFY(elsewhere.listen());
    const QByteArray target = elsewhere.url().toUtf8() + "/api_dev/7";
    LoopbackHttpServer hostile(
            [status, target](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
                LoopbackHttpServer::respond(socket, status, QByteArray(), QByteArray(),
                                            "Location: " + target + "\r\n");
            });
    QVERIFY(hostile.listen());
    QObject *network = makeNetwork(hostile.url() + "/api_dev/", QByteArray());
    QVERIFY(network);
    QMetaObject::invokeMethod(network, "authenticateLocalPlayer", Q_ARG(QVariant, false));
    QTRY_COMPARE(hostile.requests.size(), 1);
    QVERIFY(hostile.requests.first().body.contains("device_id"));
    settle(network);
    QVERIFY(!authenticated(network));
    QCOMPARE(elsewhere.connections(), 0);
    QVERIFY(storedToken().isEmpty());
    bool logged = false;
    for (const QString &message : qAsConst(messages))
        logged = logged || message.contains("Redirect to another origin refused");
    QVERIFY(logged);
}

// An answer larger than the HTTP layer's cap is refused with a log line, and the queue goes on.
void tst_GameNetworkHostile::answerOverTheCap()
{
    int requests = 0;
    LoopbackHttpServer hostile(
            [&requests](QTcpSocket *socket, const LoopbackHttpServer::Request &) {
                if (++requests == 1)
                    LoopbackHttpServer::streamBody(socket, qint64(2) * 1024 * 1024 * 1024);
                else
                    LoopbackHttpServer::respond(socket, "503 Service Unavailable");
            });
    QVERIFY(hostile.listen());
    QObject *network = makeNetwork(hostile.url() + "/api/");
    QVERIFY(network);
    QMetaObject::invokeMethod(network, "authenticateLocalPlayer", Q_ARG(QVariant, false));
    settle(network);
    QVERIFY(!authenticated(network));
    bool logged = false;
    for (const QString &message : qAsConst(messages))
        logged = logged || message.contains("maxBodySize");
    QVERIFY(logged);
    // Not blocked: the next login goes out.
    QMetaObject::invokeMethod(network, "authenticateLocalPlayer", Q_ARG(QVariant, false));
    QTRY_COMPARE(requests, 2);
    settle(network);
}

// A game torn down with its engine (the program ends) has nothing to write: the offline queue
// was stored when it changed.
void tst_GameNetworkHostile::tearDownWritesNothing()
{
    QTemporaryDir storage;
    // As in a program: the engine loads the game and is destroyed at the end, with the game.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    std::unique_ptr<ZentoApplication> app(initializeSdkEngine(engine.get()));
    engine->setOfflineStoragePath(storage.path());
    MemoryNativeUtils keychain;
    // The stand-ins stay until the engine is gone; the engine owns the context.
    (new ZentoQuickTestContext(engine.get()))->setNativeUtils(&keychain);
    engine->loadData(QByteArrayLiteral("import QtQuick 2.12\nimport Orvix 2.0\n"
                                       "Item { property alias network: network\n"
                                       "OrvixGameNetwork { id: network; autoLogin: false;"
                                       " errorReportingLevel: 0; gameId: 7;"
                                       " hostingUrl: \"http://127.0.0.1:9/api/\" } }"),
                     QUrl(QStringLiteral("qrc:/teardown.qml")));
    QCOMPARE(engine->rootObjects().size(), 1);
    QObject *network = engine->rootObjects().first()->property("network").value<QObject *>();
    QVERIFY(network);
    // A write fails for lack of a connection and waits in the offline queue.
    QMetaObject::invokeMethod(network, "updateUserRanking", Q_ARG(QVariant, 5));
    QTRY_VERIFY(network->property("connectionError").toBool());
    // From here on the database takes no writes (as when it goes away with the program). The
    // process keeps one connection per database name, so the files may lie in the folder of the
    // engine that opened that name first.
    int dropped = 0;
    for (const QString &folder : {storage.path(), m_storage.path()}) {
        const QDir databases(folder + QStringLiteral("/Databases"));
        for (const QString &file : databases.entryList({QStringLiteral("*.sqlite")}, QDir::Files)) {
            {
                QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                  QStringLiteral("teardown"));
                database.setDatabaseName(databases.filePath(file));
                QVERIFY(database.open());
                dropped += database.exec(QStringLiteral("DROP TABLE IF EXISTS settings"))
                                   .lastError()
                                   .type()
                        == QSqlError::NoError;
            }
            QSqlDatabase::removeDatabase(QStringLiteral("teardown"));
        }
    }
    QVERIFY(dropped > 0);
    messages.clear();
    engine.reset();
    for (const QString &message : qAsConst(messages))
        QVERIFY2(!message.contains("not successful"), qPrintable(message));
}

QTEST_MAIN(tst_GameNetworkHostile)
#include "tst_gamenetworkhostile.moc"
