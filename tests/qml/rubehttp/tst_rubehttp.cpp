// A RUBE scene fetched over HTTP, from a server on 127.0.0.1: the parser builds it when it
// arrives, with its images from the same folder of the server but no entity types (QML code)
// from there, and a missing scene, one the server refuses or a broken one builds nothing.
#include <zentoapplication.h>

#include <loopbackhttpserver.h>
#include <sdkengine.h>

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

// Loads scenes through a RubeParser in a small QML item, with a loopback server in the same
// process answering from fixture files or with an error status. One engine and one server serve
// the whole test case, while load() creates a fresh parser, world and container for each scene and
// waits for the parser's levelLoaded signal. The tests then inspect the bodies, joints and images
// that were built, or check that the container stayed empty. Expected warnings are announced
// before the load, since they are logged during it.
const char level[] = R"(
import QtQuick 2.12
import Zento 3.0

Item {
    property alias parser: parser
    property alias world: world
    property alias container: container
    PhysicsWorld {
        id: world
        running: false
    }
    Item {
        id: container
    }
    RubeParser {
        id: parser
    }
    function load(url) {
        parser.setupLevelFromJSON(url, world, container)
    }
}
)";

// Gives an empty array if the file can't be opened; the server would then answer 200 with an empty
// body.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(RUBE_FIXTURE_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_RubeHttp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sceneOverHttp();
    void failedFetch_data();
    void failedFetch();

private:
    // Null means that the QML didn't compile, something was built or signalled before the answer,
    // or no signal came within five seconds. Only when the signal arrived is *success written,
    // with the signal's argument.
    std::unique_ptr<QObject> load(const QString &url, bool *success);

    QQmlEngine *m_engine = nullptr;
    ZentoApplication *m_app = nullptr;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

void tst_RubeHttp::initTestCase()
{
    m_engine = new QQmlEngine;
    m_app = initializeSdkEngine(m_engine);
    // The handler runs in this thread's event loop, so requests are answered only while a test
    // waits, as in load() or QTRY_COMPARE.
    m_server.reset(new LoopbackHttpServer(
            [](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
                // The "/levels/" prefix is 8 characters long, so mid(8) turns "/levels/crate.png"
                // into the fixture name "crate.png". The broken scene is sent with status 200 and
                // valid JSON, so its failure comes from the content, a number as "fixture", and
                // not from the fetch.
                if (request.path == "/levels/scene.json")
                    LoopbackHttpServer::respond(socket, "200 OK", "application/json",
                                                fixture("scene.json"));
                else if (request.path == "/levels/crate.png" || request.path == "/levels/sky.png")
                    LoopbackHttpServer::respond(socket, "200 OK", "image/png",
                                                fixture(request.path.mid(8).constData()));
                else if (request.path == "/levels/broken.json")
                    LoopbackHttpServer::respond(socket, "200 OK", "application/json",
                                                "{ \"body\": [ { \"fixture\": 3 } ] }");
                else if (request.path == "/levels/refused.json")
                    LoopbackHttpServer::respond(socket, "403 Forbidden");
                else
                    LoopbackHttpServer::respond(socket, "404 Not Found");
            }));
    QVERIFY(m_server->listen());
}

void tst_RubeHttp::cleanupTestCase()
{
    // The engine is deleted before the application object that initializeSdkEngine() returned for
    // it.
    m_server.reset();
    delete m_engine;
    delete m_app;
}

std::unique_ptr<QObject> tst_RubeHttp::load(const QString &url, bool *success)
{
    QQmlComponent component(m_engine);
    // The QML comes from memory; the URL only gives it a name and a base for relative paths.
    component.setData(level, QUrl(QStringLiteral("qrc:/rubehttp.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        qWarning() << component.errorString();
        return root;
    }
    QObject *parser = root->property("parser").value<QObject *>();
    // The spy is connected before the call, so a signal sent during the call is recorded too and
    // caught by the check below.
    QSignalSpy loaded(parser, SIGNAL(levelLoaded(bool)));
    QMetaObject::invokeMethod(root.get(), "load", Q_ARG(QVariant, url));
    // Fetched, not read: nothing is built before the answer arrives.
    if (parser->property("bodies").toList().size() != 0 || !loaded.isEmpty())
        return nullptr;
    if (!loaded.wait(5000))
        return nullptr;
    *success = loaded.first().first().toBool();
    return root;
}

void tst_RubeHttp::sceneOverHttp()
{
    // The crate's entity type is QML code: it is not taken from the server.
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                    "no entitiesFolder for the type \"Crate\" of a scene from the network"));
    QTest::ignoreMessage(QtWarningMsg, "RubeUtils: Invalid type of custom property mystery");
    // Starts as the opposite of the expected result, so a value that was not written can't pass.
    bool success = false;
    auto root = load(m_server->url() + QStringLiteral("/levels/scene.json"), &success);
    QVERIFY(root);
    QVERIFY(success);
    QObject *parser = root->property("parser").value<QObject *>();
    QCOMPARE(parser->property("bodies").toList().size(), 5);
    QCOMPARE(parser->property("joints").toList().size(), 1);
    QCOMPARE(parser->property("entitiesFolder").toUrl(), QUrl());
    // The third body is the crate. With its type refused, it is built as the generic "rubeBody".
    auto *crateBody = parser->property("bodies").toList().at(2).value<QObject *>();
    QCOMPARE(crateBody->property("entityType").toString(), QStringLiteral("rubeBody"));
    // The server's own request log shows that no QML file was even asked for.
    for (const LoopbackHttpServer::Request &request : m_server->requests)
        QVERIFY2(!request.path.endsWith(".qml"), request.path.constData());
    const QVariantList images = parser->property("images").toList();
    QCOMPARE(images.size(), 2);
    auto *crate = images.first().value<QQuickItem *>();
    QCOMPARE(crate->property("source").toUrl(),
             QUrl(m_server->url() + QStringLiteral("/levels/crate.png")));
    // levelLoaded doesn't wait for the pictures: the image fetches its file separately, so its
    // status is polled.
    QTRY_COMPARE(crate->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(crate->size(), QSizeF(32, 32));
}

void tst_RubeHttp::failedFetch_data()
{
    // The warning is a regular expression. The malformed row also expects the place of the error,
    // body[0].fixture, with the brackets and dots escaped.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("warning");
    QTest::newRow("missing") << "/levels/missing.json"
                             << "could not fetch .* 404";
    QTest::newRow("refused") << "/levels/refused.json"
                             << "could not fetch .* 403";
    QTest::newRow("malformed") << "/levels/broken.json"
                               << "Malformed RUBE file .*broken\\.json.*body\\[0\\]\\.fixture";
}

void tst_RubeHttp::failedFetch()
{
    QFETCH(QString, path);
    QFETCH(QString, warning);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    bool success = true;
    auto root = load(m_server->url() + path, &success);
    QVERIFY(root);
    // A failed load still signals, with false, so root isn't null here.
    QVERIFY(!success);
    auto *container = root->property("container").value<QQuickItem *>();
    QCOMPARE(container->childItems().size(), 0);
}

QTEST_MAIN(tst_RubeHttp)
#include "tst_rubehttp.moc"
