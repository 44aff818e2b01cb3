/*
 * Runs HttpRequest calls written in QML against a loopback server and checks both what the script
 * gets back and what the server saw. Each test passes its script to run(), which puts it into the
 * Harness component and returns while the request is still open; the test then waits for `done`
 * and compares the harness's properties. route() answers for every server the tests start. One
 * engine and one main server serve all tests, so the server's records grow from test to test, and
 * a changed setting such as maxBodySize has to be put back.
 */
#include <loopbackhttpserver.h>
#include <sdkengine.h>
#include <zentoapplication.h>

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qurlquery.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

// The requests run from QML, as a project writes them: `code` runs with `base` (the loopback
// server), `dead` (a closed port) and `finish(err, res)`, which records the outcome.
static const char Harness[] = R"(
import QtQuick 2.12
import Zento 3.0
QtObject {
    property bool done: false
    property bool failed: false
    property int status: -1
    property string body
    property string contentType
    property var timeoutValue
    property string errorText
    property string refusedRedirect
    property bool bodyTooLarge: false
    property bool invalidJson: false
    property int textLength: -1
    property string text
    property bool responseOnError: false
    property bool activityWhileOpen: false
    function finish(err, res) {
        failed = err !== null
        timeoutValue = err ? err.timeout : undefined
        errorText = err ? String(err.message) : ""
        refusedRedirect = err && err.redirect ? err.redirect : ""
        bodyTooLarge = !!(err && err.bodyTooLarge)
        invalidJson = !!(err && err.invalidJson)
        responseOnError = !!(err && err.response === res)
        textLength = res.text !== undefined ? res.text.length : -1
        text = res.text !== undefined ? res.text : ""
        status = res.status
        body = typeof res.body === "object" ? JSON.stringify(res.body) : res.body
        contentType = res.header["content-type"] || ""
        done = true
    }
    function run(base, dead, file) {
        %1
        activityWhileOpen = HttpNetworkActivityIndicator.activity
    }
}
)";

// The server's paths:
//   /json        200 with a JSON body
//   /echo        200 with the request body as text
//   /headers     200 with the value of the request header X-Token as text
//   /status/<n>  status n with a short text body
//   /redirect    302 to /json
//   /slow        no answer at all
//   /declared/<n>  200 with a Content-Length of n and that many bytes, streamed
//   /chunked/<n>   200 with n bytes in chunks, without a declared length, streamed
//   /away/<n>?<url>  status n (a redirect) to the URL in the query
//   /answer/<n>?type=<content type>&body=<body>  status n with that type and body
static void streamChunked(QTcpSocket *socket, qint64 size)
{
    // The body goes out piece by piece as the socket drains. The server shares the process whose
    // memory bodyCap() measures, so a 600 MiB body queued at once would spoil that measurement.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                  "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    // Shared because connect() stores a copy of the lambda: the direct call below and the later
    // calls from bytesWritten must advance the same count.
    auto written = std::make_shared<qint64>(0);
    auto more = [socket, size, written] {
        const qint64 piece = 256 * 1024;
        // Another chunk is added only while less than 1 MiB (4 * 256 KiB) waits in the socket,
        // which bounds the queue whatever the size of the body.
        while (*written < size && socket->bytesToWrite() < 4 * piece) {
            const QByteArray chunk(int(qMin(piece, size - *written)), 'x');
            // A chunk's size is written in hexadecimal: a full piece of 262144 bytes is announced
            // as "40000".
            socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
            *written += chunk.size();
        }
        // The zero-length chunk ends the body once all else has drained. Writing it causes
        // bytesWritten again, so the count moves to size + 1, where neither the loop nor this
        // branch runs any more; otherwise the end would be sent over and over.
        if (*written == size && socket->bytesToWrite() == 0) {
            socket->write("0\r\n\r\n");
            *written = size + 1;
        }
    };
    // With the socket as the context object the connection ends with it, so the lambda never uses
    // a deleted socket.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

// Picks the answer by the path without its query; /away/ and /answer/ go back to the full
// request.path for theirs. The number in a path is cut off by the prefix's length, as in
// "/declared/2097152", where 10 characters precede it. For /slow nothing is written, which leaves
// the request open until the client gives up.
static void route(QTcpSocket *socket, const LoopbackHttpServer::Request &request)
{
    const QByteArray path = request.path.split('?').first();
    if (path.startsWith("/declared/")) {
        LoopbackHttpServer::streamBody(socket, path.mid(10).toLongLong());
    } else if (path.startsWith("/chunked/")) {
        streamChunked(socket, path.mid(9).toLongLong());
    } else if (path.startsWith("/away/")) {
        const QByteArray code = path.mid(6);
        LoopbackHttpServer::respond(socket, code + " Redirect", QByteArray(), QByteArray(),
                                    "Location: " + request.path.mid(request.path.indexOf('?') + 1)
                                            + "\r\n");
    } else if (path.startsWith("/answer/")) {
        const QUrlQuery query(QUrl::fromEncoded(request.path));
        const auto item = [&query](const char *name) {
            // Full decoding undoes the percent-encoding done in jsonAnswers(), so a '+' or ';' in
            // the type and the line breaks in a body come out as the row wrote them.
            return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded).toUtf8();
        };
        LoopbackHttpServer::respond(socket, path.mid(8) + " Answer", item("type"), item("body"));
    } else if (path == "/json") {
        LoopbackHttpServer::respond(socket, "200 OK", "application/json; charset=utf-8",
                                    R"({"hello":"world","n":1})");
    } else if (path == "/echo") {
        LoopbackHttpServer::respond(socket, "200 OK", "text/plain", request.body);
    } else if (path == "/headers") {
        LoopbackHttpServer::respond(socket, "200 OK", "text/plain",
                                    request.headers.value("x-token"));
    } else if (path.startsWith("/status/")) {
        const QByteArray code = path.mid(8);
        LoopbackHttpServer::respond(socket, code + (code == "404" ? " Not Found" : " Error"),
                                    "text/plain", "status " + code);
    } else if (path == "/redirect") {
        // A relative target, which the client has to resolve against the address it asked.
        LoopbackHttpServer::respond(socket, "302 Found", QByteArray(), QByteArray(),
                                    "Location: /json\r\n");
    } else if (path != "/slow") {
        LoopbackHttpServer::respond(socket, "404 Not Found");
    }
}

// A slot with a `_data` partner runs once for each row the partner adds. State that outlives a row
// sits in the members below, made once in initTestCase().
class tst_HttpRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void requests_data();
    void requests();
    void multipart();
    void missingAttachment_data();
    void missingAttachment();
    void tlsErrorsAreNotIgnored();
    void redirectsStayInTheOrigin_data();
    void redirectsStayInTheOrigin();
    void bodyCap_data();
    void bodyCap();
    void jsonAnswers_data();
    void jsonAnswers();

private:
    // Runs the code and waits for finish(); returns the harness object.
    std::unique_ptr<QObject> run(const QString &code, const QString &base,
                                 const QString &file = QString());

    // Plain pointers without an owner, because cleanupTestCase() deletes them in a fixed order.
    ZentoApplication *m_app = nullptr;
    QQmlEngine *m_engine = nullptr;
    LoopbackHttpServer *m_server = nullptr;
    // The address of a port where nothing listens, for the "unreachable" row.
    QUrl m_dead;
};

void tst_HttpRequest::initTestCase()
{
    m_engine = new QQmlEngine;
    m_app = initializeSdkEngine(m_engine);

    m_server = new LoopbackHttpServer(route);
    QVERIFY(m_server->listen());
    // Listening makes the system choose a free port. The server goes away at the end of this
    // function, so a later connection to that port is refused as long as no other program takes
    // it.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    m_dead = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
}

void tst_HttpRequest::cleanupTestCase()
{
    // The engine goes first, and with it the QML side of any open request, while the server and
    // the application object it was set up with still exist.
    delete m_engine;
    delete m_server;
    delete m_app;
}

// Puts the script in place of the harness's %1, creates the component and calls its run(). It
// returns as soon as the script has started its request, so callers wait for `done` themselves. A
// null result means that the QML could not be created, for instance after a syntax error in the
// script; callers check for it before reading properties.
std::unique_ptr<QObject> tst_HttpRequest::run(const QString &code, const QString &base,
                                              const QString &file)
{
    QQmlComponent component(m_engine);
    // The script goes in with a single arg(), so percent signs inside it, such as the escapes in a
    // URL, are not taken for place markers.
    component.setData(QString::fromLatin1(Harness).arg(code).toUtf8(), QUrl("qrc:/harness.qml"));
    std::unique_ptr<QObject> harness(component.create());
    if (!harness) {
        qWarning() << component.errorString();
        return harness;
    }
    // A QML function's untyped parameters are QVariants to the meta-object system; with
    // Q_ARG(QString, ...) the call would find no matching method.
    QMetaObject::invokeMethod(harness.get(), "run", Q_ARG(QVariant, base),
                              Q_ARG(QVariant, m_dead.toString()), Q_ARG(QVariant, file));
    return harness;
}

// Each row is a script with the status, outcome and body that finish() should record. Status 0
// marks a request that ended without an HTTP answer: refused, timed out or not found in the cache.
// An object body is compared as compact JSON text, because finish() turns it into that.
void tst_HttpRequest::requests_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("body");

    const QString json = R"({"hello":"world","n":1})";
    QTest::newRow("GET JSON") << R"(HttpRequest.get(base + "/json").end(finish))" << 200 << false
                              << json;
    // /echo answers as text/plain, so the body comes back as the very text that was sent and shows
    // how the object was written.
    QTest::newRow("POST JSON") << R"(HttpRequest.post(base + "/echo").send({a: 1, b: "x"})
                                         .end(finish))"
                               << 200 << false << R"({"a":1,"b":"x"})";
    QTest::newRow("PUT text") << R"(HttpRequest.put(base + "/echo").send("a=1&b=2").end(finish))"
                              << 200 << false << "a=1&b=2";
    QTest::newRow("header") << R"(HttpRequest.del(base + "/headers").set("X-Token", "abc")
                                          .end(finish))"
                            << 200 << false << "abc";
    QTest::newRow("headers as an object")
            << R"(HttpRequest.get(base + "/headers").set({"X-Token": "def"}).end(finish))" << 200
            << false << "def";
    // On a GET, the objects of both send() calls end up in the query. The script throws if the
    // second call added its key to the caller's own object; activityWhileOpen then stays false and
    // requests() fails.
    QTest::newRow("GET with a query from send()") << R"(var query = {q: "a b"}
                  HttpRequest.get(base + "/echo").send(query).send({n: 2}).end(finish)
                  if (Object.keys(query).length !== 1) throw new Error("query changed"))"
                                                  << 200 << false << "";
    // The raw string leaves "\r\n" to the script, which makes a real line break of it. Sent as
    // given, the value would add a header X-Other; the expected empty body shows that X-Token was
    // not sent at all.
    QTest::newRow("header with a line break left out")
            << R"(HttpRequest.get(base + "/headers").set("X-Token", "a\r\nX-Other: b")
                      .end(finish))"
            << 200 << false << "";
    QTest::newRow("404") << R"(HttpRequest.get(base + "/status/404").end(finish))" << 404 << true
                         << "status 404";
    QTest::newRow("500") << R"(HttpRequest.post(base + "/status/500").end(finish))" << 500 << true
                         << "status 500";
    QTest::newRow("unreachable") << R"(HttpRequest.get(dead + "/json").end(finish))" << 0 << true
                                 << "";
    QTest::newRow("timeout") << R"(HttpRequest.get(base + "/slow").timeout(150).end(finish))" << 0
                             << true << "";
    QTest::newRow("redirect") << R"(HttpRequest.get(base + "/redirect").end(finish))" << 200
                              << false << json;
    // A promise hands over one value where end() hands over two, so the handlers rebuild the pair
    // for finish(): null and the response, or the error and its response.
    QTest::newRow("promise fulfilled")
            << R"(HttpRequest.get(base + "/json").then(function(res) { finish(null, res) },
                                                       function(err) { finish(err, err.response) }))"
            << 200 << false << json;
    QTest::newRow("promise rejected")
            << R"(HttpRequest.get(base + "/status/404").then(function(res) { finish(null, res) },
                                                       function(err) { finish(err, err.response) }))"
            << 404 << true << "status 404";
    // The request has to fail from the cache alone; requests() compares the server's count to show
    // that it was not asked.
    QTest::newRow("cache only, nothing cached")
            << R"(HttpRequest.get(base + "/json").cacheControl(HttpCacheControl.AlwaysCache)
                      .end(finish))"
            << 0 << true << "";
    // No server sends status 7, so it can only come from the object given to resolve(). The empty
    // header object is needed because finish() looks up "content-type" in it.
    QTest::newRow("Promise.resolve")
            << R"(Promise.resolve({status: 7, header: {}, body: "r"}).then(function(res) {
                      finish(null, res) }))"
            << 7 << false << "r";
    QTest::newRow("Promise.reject") << R"(Promise.reject({status: 9}).then(null, function(err) {
                      finish(err, {status: err.status, header: {}, body: ""}) }))"
                                    << 9 << true << "";
    // The requests are passed without end() or then(), so Promise.all has to start them. The
    // length 2 is reported as the status, and "t" from list[1] shows that the results keep the
    // order of the requests.
    QTest::newRow("Promise.all") << R"(Promise.all([HttpRequest.get(base + "/json"),
                               HttpRequest.get(base + "/headers").set("X-Token", "t")])
                      .then(function(list) {
                          finish(null, {status: list.length, header: {}, body: list[1].body})
                      }))" << 2 << false
                                 << "t";
}

// Checks what all rows share, then adds checks for single rows chosen by name. Renaming a row in
// requests_data() without changing it here silently drops its extra check.
void tst_HttpRequest::requests()
{
    QFETCH(QString, code);
    QFETCH(int, status);
    QFETCH(bool, failed);
    QFETCH(QString, body);

    const int requestsBefore = m_server->requests.size();
    // Has to be announced before the request is made; Qt Test also fails the row if the warning
    // never comes.
    if (QByteArray(QTest::currentDataTag()) == "header with a line break left out")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("header left out"));
    const std::unique_ptr<QObject> harness = run(code, m_server->url());
    QVERIFY(harness);
    // Answers always come later, from the event loop, with the activity flag up meanwhile
    // (Promise.all asks its requests to start from the event loop, too; the other Promise rows
    // send nothing).
    QVERIFY(!harness->property("done").toBool());
    // Case matters here: "promise fulfilled" and "promise rejected" send a request and are
    // checked, while the "Promise." rows are left out.
    if (!QByteArray(QTest::currentDataTag()).startsWith("Promise."))
        QVERIFY(harness->property("activityWhileOpen").toBool());
    QTRY_VERIFY(harness->property("done").toBool());
    QCOMPARE(harness->property("status").toInt(), status);
    QCOMPARE(harness->property("failed").toBool(), failed);
    QCOMPARE(harness->property("body").toString(), body);
    // The pairs stand in the order of the send() calls, with the space written as %20.
    if (QByteArray(QTest::currentDataTag()) == "GET with a query from send()")
        QCOMPARE(m_server->requests.last().path, QByteArray("/echo?q=a%20b&n=2"));
    if (QByteArray(QTest::currentDataTag()) == "cache only, nothing cached")
        QCOMPARE(m_server->requests.size(), requestsBefore);
    if (QByteArray(QTest::currentDataTag()) == "timeout")
        QCOMPARE(harness->property("timeoutValue").toInt(), 150);
    // The script sets no content type, so this one follows from sending an object.
    if (QByteArray(QTest::currentDataTag()) == "POST JSON") {
        QCOMPARE(m_server->requests.last().headers.value("content-type"),
                 QByteArray("application/json"));
    }
    // The flag may fall a little after finish() has run, hence the waiting check. If it stayed up,
    // the next row's check of activityWhileOpen would pass without proving anything.
    QTRY_VERIFY(!m_engine->singletonInstance<QObject *>(
                                 qmlTypeId("Zento", 3, 0, "HttpNetworkActivityIndicator"))
                         ->property("activity")
                         .toBool());
}

void tst_HttpRequest::multipart()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("photo.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is given because the data begins with a NUL byte, which would end a C string at
    // once; 24 covers the 23 bytes written out and the literal's closing NUL. The 0xff byte is not
    // valid UTF-8 and the dashed line resembles a boundary, so handling the file as text or
    // cutting it at dashes would show.
    QByteArray bytes("\x00\x01\xff\r\n--not-a-boundary\r\n", 24);
    // Steps of 7 visit all 256 byte values within the first 256 rounds, as 7 and 256 share no
    // factor.
    for (int i = 0; i < 1000; ++i)
        bytes.append(char(i * 7));
    file.write(bytes);
    // Closing flushes the data, so the upload reads the complete file.
    file.close();

    // The name given to attach() differs from the file's own, photo.bin, so the part's file name
    // and its image/jpeg type can be seen to come from "image.jpg".
    const std::unique_ptr<QObject> harness = run(
            R"(HttpRequest.post(base + "/echo").field("data", "secret text")
                   .attach("content", file, "image.jpg").end(finish))",
            m_server->url(), QUrl::fromLocalFile(file.fileName()).toString());
    QVERIFY(harness);
    QTRY_VERIFY(harness->property("done").toBool());
    QCOMPARE(harness->property("status").toInt(), 200);

    // Take the body apart at its boundary: two parts, the field and the file.
    const LoopbackHttpServer::Request &request = m_server->requests.last();
    const QByteArray type = request.headers.value("content-type");
    QVERIFY2(type.startsWith("multipart/form-data; boundary="), type);
    // The header may put the boundary in quotes, which are not part of it; in the body each
    // delimiter is the boundary with two dashes in front.
    const QByteArray boundary = "--" + type.mid(type.indexOf('=') + 1).replace("\"", "");
    QList<QByteArray> parts;
    int from = request.body.indexOf(boundary);
    while (from >= 0) {
        // `from` stands at a delimiter and `next` at the line break before the following one. With
        // a delimiter of 10 bytes at 0 and `next` at 50, the part starts at 12, after the
        // delimiter's own line break, and has 50 - 0 - 10 - 2 = 38 bytes. The closing delimiter
        // ends the last part, and the search from there finds nothing more.
        const int next = request.body.indexOf("\r\n" + boundary, from + boundary.size());
        if (next < 0)
            break;
        parts << request.body.mid(from + boundary.size() + 2, next - from - boundary.size() - 2);
        from = next + 2;
    }
    QCOMPARE(parts.size(), 2);
    // Cuts a part at its first blank line into headers and content; blank lines further on stay in
    // the content.
    auto split = [](const QByteArray &part) {
        const int end = part.indexOf("\r\n\r\n");
        return qMakePair(part.left(end), part.mid(end + 4));
    };
    QVERIFY(split(parts.at(0)).first.contains(R"(form-data; name="data")"));
    QCOMPARE(split(parts.at(0)).second, QByteArray("secret text"));
    QVERIFY(split(parts.at(1))
                    .first.contains(R"(form-data; name="content"; filename="image.jpg")"));
    QVERIFY(split(parts.at(1)).first.contains("Content-Type: image/jpeg"));
    QCOMPARE(split(parts.at(1)).second, bytes);
}

void tst_HttpRequest::missingAttachment_data()
{
    QTest::addColumn<QString>("code");

    QTest::newRow("callback")
            << R"(HttpRequest.post(base + "/echo").attach("content", file).end(finish))";
    QTest::newRow("promise") << R"(HttpRequest.post(base + "/echo").attach("content", file)
                                       .then(function(res) { finish(null, res) },
                                             function(err) { finish(err, err.response) }))";
}

// An attachment that cannot be read has to fail the request before anything goes out, and still
// report it later from the event loop like any other outcome.
void tst_HttpRequest::missingAttachment()
{
    QFETCH(QString, code);

    const int before = m_server->connections();
    const std::unique_ptr<QObject> harness
            = run(code, m_server->url(), QStringLiteral("file:///no/such/file.jpg"));
    QVERIFY(harness);
    QVERIFY(!harness->property("done").toBool());
    QTRY_VERIFY(harness->property("done").toBool());
    QCOMPARE(harness->property("status").toInt(), 0);
    QVERIFY(harness->property("failed").toBool());
    // In the callback row this shows that the error carries the same response object that is
    // passed beside it; the promise row hands over err.response itself.
    QVERIFY(harness->property("responseOnError").toBool());
    QCOMPARE(m_server->connections(), before);
}

void tst_HttpRequest::tlsErrorsAreNotIgnored()
{
    // A self-signed certificate made for this run; the client does not trust it.
    QString reason;
    const QSslConfiguration tls = throwawayServerTls(&reason);
    // Without a certificate there is nothing to test, so the row is skipped with the reason
    // instead of failing.
    if (tls.isNull())
        QSKIP(qPrintable(reason));

    LoopbackHttpServer secure(route, tls);
    QVERIFY(secure.listen());
    const std::unique_ptr<QObject> harness
            = run(R"(HttpRequest.get(base + "/json").end(finish))", secure.url());
    QVERIFY(harness);
    QTRY_VERIFY(harness->property("done").toBool());
    QCOMPARE(harness->property("status").toInt(), 0);
    QVERIFY(harness->property("failed").toBool());
    // Together these two show where the client stopped: it did connect, but gave up during the
    // handshake, before it sent a request.
    QVERIFY(secure.connections() > 0);
    QVERIFY(secure.requests.isEmpty());
}

void tst_HttpRequest::redirectsStayInTheOrigin_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("refused");
    // A refused redirect reports its own status, such as 302, and a followed one the status of its
    // target.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");

    // `away(n, target)` is the server's redirect with status n; `other` is a second server,
    // another origin (its own port), which records what reaches it.
    QTest::newRow("302 GET to another origin")
            << R"(HttpRequest.get(away(302, other + "/json")).redirects("sameOrigin").end(finish))"
            << true << 302 << "";
    QTest::newRow("301 POST to another origin")
            << R"(HttpRequest.post(away(301, other + "/json")).redirects("sameOrigin")
                      .field("data", "secret").end(finish))"
            << true << 301 << "";
    // A client that follows 307 or 308 repeats the POST with its body, so following these would
    // hand the form data to the other server.
    QTest::newRow("307 POST to another origin")
            << R"(HttpRequest.post(away(307, other + "/echo")).redirects("sameOrigin")
                      .field("data", "secret").end(finish))"
            << true << 307 << "";
    QTest::newRow("308 POST to another origin")
            << R"(HttpRequest.post(away(308, other + "/echo")).redirects("sameOrigin")
                      .send("password=secret").end(finish))"
            << true << 308 << "";
    // The policy is about the origin and not about redirects as such: here the POST is repeated
    // with its body, which /echo returns.
    QTest::newRow("307 POST within the origin")
            << R"(HttpRequest.post(away(307, base + "/echo")).redirects("sameOrigin")
                      .send("password=secret").end(finish))"
            << false << 200 << "password=secret";
    // Without the policy, a redirect elsewhere is followed as before.
    QTest::newRow("302 GET to another origin, default policy")
            << R"(HttpRequest.get(away(302, other + "/json")).end(finish))" << false << 200
            << R"({"hello":"world","n":1})";
}

void tst_HttpRequest::redirectsStayInTheOrigin()
{
    QFETCH(QString, code);
    QFETCH(bool, refused);
    QFETCH(int, status);
    QFETCH(QString, body);

    // Made anew for each row, so its connection count starts at zero.
    LoopbackHttpServer other(route);
    QVERIFY(other.listen());
    // These lines land inside the harness's run() ahead of the row's script, which is why away()
    // can use `base`. With 302 and other + "/json" it yields base + "/away/302?" followed by the
    // target, unescaped, just as route() reads it.
    const QString prelude = QStringLiteral("var other = \"%1\"; "
                                           "function away(code, target) { return base + \"/away/\" "
                                           "+ code + \"?\" + target }\n")
                                    .arg(other.url());
    const std::unique_ptr<QObject> harness = run(prelude + code, m_server->url());
    QVERIFY(harness);
    QTRY_VERIFY(harness->property("done").toBool());
    QCOMPARE(harness->property("status").toInt(), status);
    QCOMPARE(harness->property("body").toString(), body);
    QCOMPARE(harness->property("failed").toBool(), refused);
    if (refused) {
        // The error has to name the target that was refused, so that a caller can decide what to
        // do with it.
        QVERIFY2(harness->property("refusedRedirect").toString().startsWith(other.url()),
                 qPrintable(harness->property("refusedRedirect").toString()));
        QVERIFY(harness->property("errorText").toString().contains("another origin"));
        // Nothing, neither the body nor a request, reached the other origin.
        QCOMPARE(other.connections(), 0);
    }
}

namespace {
// The peak resident memory of this process in KiB, from the point of the last reset.
qint64 peakResidentKiB()
{
    // This file exists on Linux; where it cannot be opened the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "VmHWM:" has 6 characters; from "VmHWM:    51200 kB" the trimmed rest is split at the
        // space and gives 51200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Writing "5" to this Linux file sets the recorded peak back to the memory in use now. False where
// that is not possible, and bodyCap() then leaves out its memory check.
bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
} // namespace

void tst_HttpRequest::bodyCap_data()
{
    QTest::addColumn<QString>("path");
    // Zero leaves the client's default cap in place.
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("tooLarge");

    const qint64 mib = 1024 * 1024;
    // 1.1 GB declared: refused at the headers, at the default cap.
    QTest::newRow("declared 1.1 GB") << "/declared/1181116006" << qint64(0) << true;
    // No declared length: read up to the cap, then refused.
    QTest::newRow("chunked 600 MiB") << "/chunked/" + QString::number(600 * mib) << 8 * mib << true;
    // The cap itself is still allowed: a body of exactly 2097152 bytes passes, with or without a
    // declared length.
    QTest::newRow("chunked at the cap")
            << "/chunked/" + QString::number(2 * mib) << 2 * mib << false;
    QTest::newRow("declared at the cap")
            << "/declared/" + QString::number(2 * mib) << 2 * mib << false;
}

void tst_HttpRequest::bodyCap()
{
    QFETCH(QString, path);
    QFETCH(qint64, cap);
    QFETCH(bool, tooLarge);

    // The same object that scripts reach as HttpRequest, so a property set here holds for the
    // script's request and for later tests.
    QObject *client
            = m_engine->singletonInstance<QObject *>(qmlTypeId("Zento", 3, 0, "HttpRequest"));
    QVERIFY(client);
    const qint64 defaultCap = client->property("maxBodySize").toLongLong();
    QCOMPARE(defaultCap, qint64(64 * 1024 * 1024));
    if (cap > 0)
        client->setProperty("maxBodySize", cap);
    // Without the reset, a higher peak from an earlier row could hide the growth caused by this
    // one.
    const bool peakKnown = resetPeakResident();
    const qint64 before = peakResidentKiB();

    const std::unique_ptr<QObject> harness = run(
            QStringLiteral("HttpRequest.get(base + \"%1\").timeout(20000).end(finish)").arg(path),
            m_server->url());
    // Put back before the next check that could leave the function, so that a failing row does not
    // pass its cap on. This relies on a request keeping the cap it was started with.
    client->setProperty("maxBodySize", defaultCap);
    QVERIFY(harness);
    // Waits as long as the request's own timeout of 20 seconds, since the large bodies may take
    // longer than QTRY_VERIFY's usual limit.
    QTRY_VERIFY_WITH_TIMEOUT(harness->property("done").toBool(), 20000);
    QCOMPARE(harness->property("failed").toBool(), tooLarge);
    QCOMPARE(harness->property("bodyTooLarge").toBool(), tooLarge);
    // The status is 200 in the refused rows too, because the headers had arrived before the body
    // was given up.
    QCOMPARE(harness->property("status").toInt(), 200);
    if (tooLarge) {
        QVERIFY(harness->property("errorText").toString().contains("maxBodySize"));
        // A refused body is dropped whole; the script does not get the part read so far.
        QCOMPARE(harness->property("textLength").toInt(), 0);
    } else {
        QCOMPARE(qint64(harness->property("textLength").toInt()), cap);
    }
    // Never more than the cap held, in bytes and then as text (twice as many bytes), with room
    // for the reply's read buffer and the allocator.
    if (peakKnown && cap > 0) {
        const qint64 grownKiB = peakResidentKiB() - before;
        // For the 8 MiB cap the limit is 24576 + 49152 = 73728 KiB, or 72 MiB, far below the 600
        // MiB sent. The server's own queue counts towards it, as it lives in the same process.
        QVERIFY2(grownKiB < (3 * cap) / 1024 + 48 * 1024,
                 qPrintable(QStringLiteral("the peak grew by %1 KiB").arg(grownKiB)));
    }
}

void tst_HttpRequest::jsonAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("invalidJson");
    // The body as the harness sees it: an object as JSON text, a text as it is.
    QTest::addColumn<QString>("body");

    const QString malformed = R"({"a": [1, 2,)";
    const QString wellFormed = R"({"a": [1, 2]})";
    // Each case runs through end() and through a promise. The form ends the row's name, and
    // jsonAnswers() reads it from there to choose the script.
    for (const char *form : {"callback", "promise"}) {
        const auto row = [form](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, form);
        };
        row("malformed JSON") << 200 << "application/json" << malformed << true << true
                              << malformed;
        // The type has to be recognised whatever its case and with parameters after it.
        row("malformed JSON with a charset") << 200 << "Application/JSON; charset=utf-8"
                                             << malformed << true << true << malformed;
        row("malformed +json") << 200 << "application/problem+json" << malformed << true << true
                               << malformed;
        row("well-formed JSON") << 200 << "application/json" << wellFormed << false << false
                                << R"({"a":[1,2]})";
        row("well-formed +json, charset") << 201 << "application/vnd.api+json; charset=utf-8"
                                          << wellFormed << false << false << R"({"a":[1,2]})";
        // An empty body counts as no body and not as malformed JSON, even under status 200.
        row("empty JSON, 200") << 200 << "application/json"
                               << "" << false << false << "";
        row("empty JSON, 204") << 204 << "application/json"
                               << "" << false << false << "";
        // The error status is the error; the body stays the text.
        row("malformed JSON, 404")
                << 404 << "application/json" << malformed << true << false << malformed;
        row("well-formed JSON, 500")
                << 500 << "application/json" << wellFormed << true << false << R"({"a":[1,2]})";
        // Not declared as JSON: the text, whatever it looks like.
        row("plain text") << 200 << "text/plain" << malformed << false << false << malformed;
        // "application/x-ndjson" ends in "json" but is neither application/json nor a +json type,
        // so its lines stay text.
        row("JSON lines") << 200 << "application/x-ndjson"
                          << "{\"a\": 1}\n{\"a\": 2}\n"
                          << false << false << "{\"a\": 1}\n{\"a\": 2}\n";
    }
}

void tst_HttpRequest::jsonAnswers()
{
    QFETCH(int, status);
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(bool, failed);
    QFETCH(bool, invalidJson);
    QFETCH(QString, body);

    QUrlQuery query;
    // addQueryItem() expects values that are already encoded. The escapes also turn the body's
    // quotes into %22, so the URL can stand between quotes in the script.
    query.addQueryItem(QStringLiteral("type"), QString::fromLatin1(QUrl::toPercentEncoding(type)));
    query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
    // The query goes in last because its escapes, such as %7B, would look like place markers to an
    // arg() that came after it.
    const QString url = QStringLiteral("%1/answer/%2?%3")
                                .arg(m_server->url())
                                .arg(status)
                                .arg(query.toString(QUrl::FullyEncoded));
    const bool promise = QByteArray(QTest::currentDataTag()).endsWith("promise");
    const QString code = promise
            ? QStringLiteral(R"(HttpRequest.get("%1").then(function(res) { finish(null, res) })
                                    .catch(function(err) { finish(err, err.response) }))")
            : QStringLiteral(R"(HttpRequest.get("%1").end(finish))");
    const std::unique_ptr<QObject> harness = run(code.arg(url), m_server->url());
    QVERIFY(harness);
    QTRY_VERIFY(harness->property("done").toBool());
    QCOMPARE(harness->property("failed").toBool(), failed);
    QCOMPARE(harness->property("invalidJson").toBool(), invalidJson);
    // What came, kept whatever the outcome.
    QCOMPARE(harness->property("status").toInt(), status);
    QCOMPARE(harness->property("contentType").toString(), type);
    QCOMPARE(harness->property("text").toString(), text);
    QCOMPARE(harness->property("body").toString(), body);
    if (failed)
        QVERIFY(harness->property("responseOnError").toBool());
    const QString errorText = harness->property("errorText").toString();
    // Asked first, because malformed JSON counts as failed too, but its message speaks of the body
    // and does not begin with the status.
    if (invalidJson) {
        QVERIFY2(errorText.startsWith("The answer's body is not valid JSON ("),
                 qPrintable(errorText));
    } else if (failed) {
        QVERIFY2(errorText.startsWith(QString::number(status)), qPrintable(errorText));
    }
}

QTEST_MAIN(tst_HttpRequest)
#include "tst_httprequest.moc"
