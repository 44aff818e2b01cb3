/*
 * Tests FileDownloader alone against a local HTTP server whose answer depends on the request path.
 * Each test points a downloader at a path and a target file in a new temporary folder, runs it
 * until it reports its end, and compares the status, the file on disk and often the number of
 * requests received. Together they fix the rule that a failed or cancelled transfer leaves no file
 * at the target.
 */
#include "filedownloader.h"
#include "loopbackhttpserver.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// Answers by path: "/file", "/big", "/stall", "/stall-body", "/status/<code>",
// "/redirect/<n>" (n hops, then "/file"), "/loop", "/absolute", "/https".
static void answer(LoopbackHttpServer *server, QTcpSocket *socket,
                   const LoopbackHttpServer::Request &request)
{
    // The server is passed in for "/absolute", which needs its full address. "/headers" sends the
    // received x-key value back as the body, so a test can read from the file what was sent.
    const QByteArray path = request.path;
    if (path == "/file") {
        LoopbackHttpServer::respond(socket, "200 OK", "text/plain", "the resource");
    } else if (path == "/big") {
        LoopbackHttpServer::streamBody(socket, 3 * 1024 * 1024);
    } else if (path == "/stall-body") {
        LoopbackHttpServer::streamBody(socket, 1024 * 1024, 100000);
    } else if (path == "/stall") {
        // Never answered.
    } else if (path.startsWith("/status/")) {
        LoopbackHttpServer::respond(socket, path.mid(8) + " Status", "text/plain", "refused");
    } else if (path.startsWith("/redirect/")) {
        // Counts down by one per hop: "/redirect/2" leads to "/redirect/1", which leads to
        // "/file", so n hops take n + 1 requests. The redirects carry a body that must not end up
        // in the target file.
        const int hops = path.mid(10).toInt();
        const QByteArray next = hops > 1 ? "/redirect/" + QByteArray::number(hops - 1) : "/file";
        LoopbackHttpServer::respond(socket, "302 Found", "text/plain", "redirect body",
                                    "Location: " + next + "\r\n");
    } else if (path == "/loop") {
        LoopbackHttpServer::respond(socket, "302 Found", "text/plain", "loop",
                                    "Location: /loop\r\n");
    } else if (path == "/absolute") {
        LoopbackHttpServer::respond(socket, "301 Moved", QByteArray(), QByteArray(),
                                    "Location: " + server->url().toUtf8() + "/file\r\n");
    } else if (path == "/headers") {
        LoopbackHttpServer::respond(socket, "200 OK", "text/plain", request.headers.value("x-key"));
    } else {
        LoopbackHttpServer::respond(socket, "404 Not Found");
    }
}

// There is no cleanup slot: init() replaces server and folder for every row, and replacing a
// QTemporaryDir deletes the old folder with its files.
class tst_FileDownloader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void download_data();
    void download();
    void existingFileIsLeftAlone();
    void refusedConnection();
    void cancel();
    void stalledServerTimesOut_data();
    void stalledServerTimesOut();
    void headersReplaceEarlierValues();
    void redirectUrl();

private:
    int run(FileDownloader &downloader);

    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_FileDownloader::init()
{
    m_server.reset(new LoopbackHttpServer(
            [this](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
                // The server pointer is read when a request comes in, because m_server is not set
                // yet while the constructor is being given this handler.
                answer(m_server.get(), socket, request);
            }));
    QVERIFY(m_server->listen());
    m_dir.reset(new QTemporaryDir);
}

// Returns the final status as a number, or -1 if no end is reported within 10 seconds.
int tst_FileDownloader::run(FileDownloader &downloader)
{
    QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
    downloader.download();
    // The signal may already have been sent from within download(). Waiting then would look for a
    // second one, so the spy is checked first.
    if (finished.isEmpty() && !finished.wait(10000))
        return -1;
    // On failure QCOMPARE executes a plain return, which does not compile in a function returning
    // int. The lambda takes that return, so the failure is recorded and the function goes on.
    [&] { QCOMPARE(finished.count(), 1); }();
    return finished.first().first().value<FileDownloader::DownloadStatus>();
}

// Status 0 means success, 1 a general failure and 2 a refusal with 401 or 403. The last column is
// the number of requests the server must have seen.
void tst_FileDownloader::download_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("requests");

    QTest::newRow("file") << "/file" << 0 << QByteArray("the resource") << 1;
    QTest::newRow("401") << "/status/401" << 2 << QByteArray() << 1;
    QTest::newRow("403") << "/status/403" << 2 << QByteArray() << 1;
    QTest::newRow("404") << "/status/404" << 1 << QByteArray() << 1;
    QTest::newRow("500") << "/status/500" << 1 << QByteArray() << 1;
    QTest::newRow("relative redirect chain")
            << "/redirect/2" << 0 << QByteArray("the resource") << 3;
    QTest::newRow("absolute redirect") << "/absolute" << 0 << QByteArray("the resource") << 2;
    QTest::newRow("ten redirects") << "/redirect/10" << 0 << QByteArray("the resource") << 11;
    // Ten redirects is the limit. The requests run from "/redirect/11" down to "/redirect/1",
    // which makes eleven, and the last answer is not followed, so "/file" is not requested.
    QTest::newRow("eleven redirects") << "/redirect/11" << 1 << QByteArray() << 11;
    // The first redirect to "/loop" is followed, and the second names the same target again and
    // ends the download, well before the limit.
    QTest::newRow("redirect loop") << "/loop" << 1 << QByteArray() << 2;
}

void tst_FileDownloader::download()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, content);
    QFETCH(int, requests);

    // Neither "sub" nor "sub/folder" exists, so the downloader has to create them.
    const QString target = m_dir->filePath("sub/folder/out.bin");
    FileDownloader downloader(m_server->url() + path, target);
    QSignalSpy progress(&downloader, &FileDownloader::downloadProgress);
    QCOMPARE(run(downloader), status);
    QCOMPARE(m_server->requests.size(), requests);
    // The file exists exactly when the download succeeded, so the body of an error reply must not
    // be left there.
    QCOMPARE(QFile::exists(target), status == 0);
    if (status == 0) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QVERIFY(!progress.isEmpty());
    }
}

// An occupied target ends the download with status 3 before anything is sent, and the old content
// stays.
void tst_FileDownloader::existingFileIsLeftAlone()
{
    const QString target = m_dir->filePath("out.bin");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    FileDownloader downloader(m_server->url() + "/file", target);
    QCOMPARE(run(downloader), 3);
    QVERIFY(m_server->requests.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
}

void tst_FileDownloader::refusedConnection()
{
    // Taken while the server is listening, so the address has the port that refuses connections
    // once the server is closed.
    const QString url = m_server->url() + "/file";
    m_server->close();
    const QString target = m_dir->filePath("out.bin");
    FileDownloader downloader(url, target);
    QCOMPARE(run(downloader), 1);
    QVERIFY(!QFile::exists(target));
}

void tst_FileDownloader::cancel()
{
    const QString target = m_dir->filePath("out.bin");
    FileDownloader downloader(m_server->url() + "/stall-body", target);
    downloader.cancelDownload(); // nothing running: no effect
    QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
    downloader.download();
    // Part of the body has reached the file.
    QTRY_VERIFY(QFileInfo(target).size() > 0);
    QVERIFY(finished.isEmpty());
    downloader.cancelDownload();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().value<FileDownloader::DownloadStatus>(),
             FileDownloader::Cancelled);
    QVERIFY(!QFile::exists(target));
}

// The timeout has to work in both phases, before any answer and after part of the body has
// arrived.
void tst_FileDownloader::stalledServerTimesOut_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no answer") << "/stall";
    QTest::newRow("body stops") << "/stall-body";
}

void tst_FileDownloader::stalledServerTimesOut()
{
    QFETCH(QString, path);
    const QString target = m_dir->filePath("out.bin");
    FileDownloader downloader(m_server->url() + path, target);
    QCOMPARE(downloader.timeout(), 30000);
    // The default of 30 seconds is longer than the 10 that run() waits, so without a shorter value
    // the result would be -1.
    downloader.setTimeout(300);
    QCOMPARE(run(downloader), 1);
    QVERIFY(!QFile::exists(target));
}

// Setting a header twice keeps the later value. The echoed body would differ if the first were
// sent instead or as well.
void tst_FileDownloader::headersReplaceEarlierValues()
{
    const QString target = m_dir->filePath("out.bin");
    FileDownloader downloader(m_server->url() + "/headers", target);
    downloader.setAdditionalHeader("X-Key", "first");
    downloader.setAdditionalHeader("X-Key", "second");
    QCOMPARE(run(downloader), 0);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("second"));
}

// The first argument is the new target, the second the previous one. An empty result means there
// is nothing to follow: either no target was given or it repeats the last one, as in the "/loop"
// case.
void tst_FileDownloader::redirectUrl()
{
    const QUrl a("http://127.0.0.1/a"), b("http://127.0.0.1/b");
    QCOMPARE(FileDownloader::redirectUrl(a, b), a);
    QCOMPARE(FileDownloader::redirectUrl(a, a), QUrl());
    QCOMPARE(FileDownloader::redirectUrl(QUrl(), b), QUrl());
}

// A core application is enough here, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_FileDownloader)
#include "tst_filedownloader.moc"
