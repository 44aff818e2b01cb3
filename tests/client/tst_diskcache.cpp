/*
 * Sends HTTP requests through managers built by DiskCacheFactory to a loopback server and tells
 * from that server's request log whether the cache or the network answered. Requests go either
 * straight to a manager through send() and fetch(), or through XMLHttpRequest in a QmlFetcher, and
 * hits() then counts what reached the server. The log and the cache folder are state that init()
 * renews before a test, so the expected counts start from zero. Ordinary answers expire at once,
 * so a repeat that adds no hit was served because of the resource prefix and not because the entry
 * was fresh.
 */
#include "cachingnetworkaccessmanager.h"
#include "diskcachefactory.h"
#include "loopbackhttpserver.h"

#include <QtCore/qdir.h>
#include <QtCore/qstandardpaths.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkdiskcache.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

// A QML object that fetches URLs with XMLHttpRequest through an engine whose network access
// managers come from the disk cache factory.
struct QmlFetcher
{
    explicit QmlFetcher(const QString &resourcePrefix)
        : factory(1024 * 1024, resourcePrefix)
    {
        // Has to come before the engine first needs a manager, since the engine asks the factory
        // for one at that point.
        engine.setNetworkAccessManagerFactory(&factory);
        QQmlComponent component(&engine);
        // The handler writes status and text before done, so whoever sees done as true reads the
        // values of the request that just finished.
        component.setData("import QtQml 2.12\n"
                          "QtObject {\n"
                          "    property int status: -1\n"
                          "    property string text\n"
                          "    property bool done: false\n"
                          "    function fetch(method, url) {\n"
                          "        done = false\n"
                          "        var request = new XMLHttpRequest()\n"
                          "        request.onreadystatechange = function() {\n"
                          "            if (request.readyState !== XMLHttpRequest.DONE)\n"
                          "                return\n"
                          "            status = request.status\n"
                          "            text = request.responseText\n"
                          "            done = true\n"
                          "        }\n"
                          "        request.open(method, url)\n"
                          "        request.send()\n"
                          "    }\n"
                          "}",
                          QUrl());
        // create() gives null when the QML does not compile, so tests check object before they
        // call fetch().
        object.reset(component.create());
        if (!object)
            qWarning() << component.errors();
    }

    // False when no answer came.
    bool fetch(const QString &method, const QString &url)
    {
        // Functions declared in QML take QVariant parameters, hence the argument types. The call
        // runs at once and clears done before sending, so the wait below cannot be satisfied by an
        // earlier request.
        QMetaObject::invokeMethod(object.get(), "fetch", Q_ARG(QVariant, method),
                                  Q_ARG(QVariant, url));
        return QTest::qWaitFor([this] { return object->property("done").toBool(); }, 5000);
    }
    // Stays at -1 until a first request finishes; after a timeout it still holds the earlier
    // value.
    int status() const { return object->property("status").toInt(); }
    QString text() const { return object->property("text").toString(); }

    DiskCacheFactory factory; // outlives the engine
    QQmlEngine engine;
    // Members are destroyed in reverse order: this object, then the engine, then the factory.
    std::unique_ptr<QObject> object;
};

// Qt Test runs init() and cleanup() around every data row as well, so rows of one test do not
// share cached entries.
class tst_DiskCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secondRequestUnderPrefixComesFromCache();
    void requestsThatGoToTheNetwork_data();
    void requestsThatGoToTheNetwork();
    void emptyPrefixServesNothingDirectly();
    void managersHaveSeparateFolders();
    void cachedRedirectIsReplayedAsRedirect();
    void qmlFollowsCachedRedirect();
    void qmlHeadFromCacheHasNoBody();

private:
    QNetworkReply *send(QNetworkAccessManager *manager, const QByteArray &method,
                        const QString &path);
    // With kept, the caller receives the reply and must delete it; without it, the reply is
    // deleted once control returns to the event loop.
    QByteArray fetch(QNetworkAccessManager *manager, const QByteArray &method, const QString &path,
                     QNetworkReply **kept = nullptr);
    int hits(const QByteArray &method, const QByteArray &path) const;

    std::unique_ptr<LoopbackHttpServer> m_server;
};

void tst_DiskCache::initTestCase()
{
    // Moves the standard locations to test folders, so the recursive deletes in init() and
    // cleanup() do not hit the user's real cache.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DiskCache::init()
{
    // Repeats what cleanup() does, because an aborted run may have left entries behind.
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    m_server.reset(new LoopbackHttpServer(
            [](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
                if (request.path == "/resources/moved.txt") {
                    // Unlike the answer below, this one stays fresh for an hour, and its target is
                    // relative.
                    LoopbackHttpServer::respond(socket, "301 Moved Permanently", "text/html",
                                                "redirect page",
                                                "Location: /resources/target.txt\r\n"
                                                "Cache-Control: max-age=3600\r\n");
                    return;
                }
                // Already stale: only the resource prefix may use it without asking again.
                LoopbackHttpServer::respond(
                        socket, "200 OK", "text/plain", "body of " + request.path,
                        "Expires: Thu, 01 Jan 1970 00:00:00 GMT\r\nX-Origin: server\r\n");
            }));
    QVERIFY(m_server->listen());
}

void tst_DiskCache::cleanup()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
}

int tst_DiskCache::hits(const QByteArray &method, const QByteArray &path) const
{
    int count = 0;
    // Each comparison adds 0 or 1, and both match exactly, including case: after two GETs and one
    // HEAD of a path, the count for GET is 2.
    for (const auto &request : m_server->requests)
        count += request.method == method && request.path == path;
    return count;
}

QNetworkReply *tst_DiskCache::send(QNetworkAccessManager *manager, const QByteArray &method,
                                   const QString &path)
{
    // The path is appended as it is, so it must begin with a slash.
    QNetworkRequest request(QUrl(m_server->url() + path));
    // Matters for the POST, where Qt would otherwise warn and assume a form type.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    if (method == "POST")
        return manager->post(request, QByteArray("data"));
    if (method == "HEAD")
        return manager->head(request);
    // Any method other than POST and HEAD ends up here as a GET.
    return manager->get(request);
}

QByteArray tst_DiskCache::fetch(QNetworkAccessManager *manager, const QByteArray &method,
                                const QString &path, QNetworkReply **kept)
{
    QNetworkReply *reply = send(manager, method, path);
    // Attached after the request was sent, so a finished() emitted inside that call would be
    // missed. The check below sits in a lambda because QCOMPARE returns without a value on
    // failure, which a function returning QByteArray cannot do.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Even a reply from the cache reports after the request call has returned.
    [&] { QCOMPARE(finished.count(), 0); }();
    // On a timeout kept is left untouched, so callers compare the body before they use the reply.
    if (!finished.wait(5000))
        return "no answer";
    // Reading drains the reply: a kept one still offers its headers and attributes, but no body.
    const QByteArray body = reply->readAll();
    if (kept)
        *kept = reply;
    else
        reply->deleteLater();
    return body;
}

void tst_DiskCache::secondRequestUnderPrefixComesFromCache()
{
    DiskCacheFactory factory(1024 * 1024, m_server->url() + "/resources/");
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    QCOMPARE(fetch(manager.get(), "GET", "/resources/a.png"),
             QByteArray("body of /resources/a.png"));
    QCOMPARE(hits("GET", "/resources/a.png"), 1);

    QNetworkReply *reply = nullptr;
    QCOMPARE(fetch(manager.get(), "GET", "/resources/a.png", &reply),
             QByteArray("body of /resources/a.png"));
    // Declared after the manager, so the reply is deleted first.
    std::unique_ptr<QNetworkReply> owner(reply);
    // Still 1: the second GET did not reach the server although the entry expired in 1970.
    QCOMPARE(hits("GET", "/resources/a.png"), 1);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->rawHeader("X-Origin"), QByteArray("server"));
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    // HEAD is a read as well.
    fetch(manager.get(), "HEAD", "/resources/a.png");
    // The entry stored by the GET answers the HEAD too.
    QCOMPARE(hits("HEAD", "/resources/a.png"), 0);
}

void tst_DiskCache::requestsThatGoToTheNetwork_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("POST under the prefix") << QByteArray("POST") << "/resources/a.png";
    QTest::newRow("outside the prefix") << QByteArray("GET") << "/other/a.png";
    // Differs from the prefix only in one letter's case, which is enough to fall outside it.
    QTest::newRow("capitalised folder") << QByteArray("GET") << "/Resources/a.png";
}

void tst_DiskCache::requestsThatGoToTheNetwork()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    DiskCacheFactory factory(1024 * 1024, m_server->url() + "/resources/");
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    // Cached first by a GET.
    fetch(manager.get(), "GET", path);
    fetch(manager.get(), method, path);
    fetch(manager.get(), method, path);
    // For GET the seeding request counts too, 1 + 2 = 3; for POST it is logged under another
    // method, leaving 2.
    QCOMPARE(hits(method, path.toUtf8()), method == "GET" ? 3 : 2);
}

void tst_DiskCache::emptyPrefixServesNothingDirectly()
{
    DiskCacheFactory factory(1024 * 1024);
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    auto *caching = qobject_cast<CachingNetworkAccessManager *>(manager.get());
    QVERIFY(caching);
    // Without a prefix, even a URL that the other tests serve from the cache is ignored.
    QVERIFY(caching->shouldIgnoreUrl(m_server->url() + "/resources/a.png"));
    fetch(manager.get(), "GET", "/resources/a.png");
    fetch(manager.get(), "GET", "/resources/a.png");
    QCOMPARE(hits("GET", "/resources/a.png"), 2);
}

void tst_DiskCache::managersHaveSeparateFolders()
{
    DiskCacheFactory factory(1024 * 1024, m_server->url() + "/resources/");
    std::unique_ptr<QNetworkAccessManager> first(factory.create(nullptr));
    std::unique_ptr<QNetworkAccessManager> second(factory.create(nullptr));
    const auto folder = [](QNetworkAccessManager *manager) {
        // The cast is unchecked and relies on the factory installing a QNetworkDiskCache.
        return static_cast<QNetworkDiskCache *>(manager->cache())->cacheDirectory();
    };
    QVERIFY(folder(first.get()) != folder(second.get()));
}

// A cached redirect comes back as the redirect it was, with its target, not as a 200.
void tst_DiskCache::cachedRedirectIsReplayedAsRedirect()
{
    DiskCacheFactory factory(1024 * 1024, m_server->url() + "/resources/");
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    // Round 0 fills the cache from the server and round 1 replays the entry, so only the second
    // reports the cache as its source and the hit count ends at 1.
    for (int round = 0; round < 2; ++round) {
        QNetworkReply *reply = nullptr;
        QCOMPARE(fetch(manager.get(), "GET", "/resources/moved.txt", &reply),
                 QByteArray("redirect page"));
        std::unique_ptr<QNetworkReply> owner(reply);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 301);
        // The target is compared as the server sent it, relative and not resolved against the
        // request URL.
        QCOMPARE(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl(),
                 QUrl("/resources/target.txt"));
        QCOMPARE(reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool(),
                 round == 1);
    }
    QCOMPARE(hits("GET", "/resources/moved.txt"), 1);

    // Asked to follow redirects itself, the manager does so through the server; a replay
    // could not.
    QNetworkRequest request(QUrl(m_server->url() + "/resources/moved.txt"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> followed(manager->get(request));
    QSignalSpy finished(followed.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(followed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(followed->readAll(), QByteArray("body of /resources/target.txt"));
    // One hit from the loop plus one from this request, although the cached redirect is still
    // fresh.
    QCOMPARE(hits("GET", "/resources/moved.txt"), 2);
}

// QML follows a redirect that comes from the cache to its target, as it did from the network.
void tst_DiskCache::qmlFollowsCachedRedirect()
{
    QmlFetcher fetcher(m_server->url() + "/resources/");
    QVERIFY(fetcher.object);
    // Round 0 asks the server for the redirect and its target; round 1 gets both from the cache,
    // so each path ends with one hit.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(fetcher.fetch("GET", m_server->url() + "/resources/moved.txt"));
        QCOMPARE(fetcher.status(), 200);
        QCOMPARE(fetcher.text(), QStringLiteral("body of /resources/target.txt"));
    }
    QCOMPARE(hits("GET", "/resources/moved.txt"), 1);
    QCOMPARE(hits("GET", "/resources/target.txt"), 1);
}

// HEAD answered from the cache carries the status and headers, no body.
void tst_DiskCache::qmlHeadFromCacheHasNoBody()
{
    QmlFetcher fetcher(m_server->url() + "/resources/");
    QVERIFY(fetcher.object);
    QVERIFY(fetcher.fetch("GET", m_server->url() + "/resources/a.png"));
    QCOMPARE(fetcher.text(), QStringLiteral("body of /resources/a.png"));
    QVERIFY(fetcher.fetch("HEAD", m_server->url() + "/resources/a.png"));
    QCOMPARE(fetcher.status(), 200);
    // The property held the GET's body until now, so an empty text shows that the HEAD's answer
    // replaced it.
    QCOMPARE(fetcher.text(), QString());
    QCOMPARE(hits("HEAD", "/resources/a.png"), 0);
}

// A core application is enough, as the QML here creates no visual items.
QTEST_GUILESS_MAIN(tst_DiskCache)
#include "tst_diskcache.moc"
