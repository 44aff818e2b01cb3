/*
 * Exercises DownloadableResourceItem end to end against an HTTP server inside the test process,
 * from the first request to the files on disk and their use from QML. A test puts response bodies
 * into a shared map, builds an item from a QML snippet, starts it, and then checks the reported
 * error, the item's state and the exact contents of the storage folder. Server, QML engine and
 * application are created anew for every data row, and the storage folder is emptied before and
 * after it. The disk-full test also starts this executable a second time in its own mount
 * namespace.
 */
#include "downloadableresourceitem.h"
#include "filedownloader.h"
#include "loopbackhttpserver.h"
#include "orvixfileutils.h"
#include "processrunner.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qthreadpool.h>
#include <QtGui/qimage.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <zip.h>

#include <memory>

using Entries
        = QVector<QPair<QByteArray, QByteArray>>; // name, content (names ending in "/" are folders)

// Builds the archive as a real file, because zipOpen works on a path, then reads it back and
// deletes it. The process id in the name keeps test processes running at the same time apart.
static QByteArray makeZip(const Entries &entries)
{
    const QString path = QDir::temp().filePath(
            QStringLiteral("tst_downloadable_%1.zip").arg(QCoreApplication::applicationPid()));
    QFile::remove(path);
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    for (const auto &entry : entries) {
        zip_fileinfo info = {};
        zipOpenNewFileInZip(zip, entry.first.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        // Folder entries such as "qml/" and other empty entries carry no data, so they are just
        // opened and closed.
        if (!entry.second.isEmpty())
            zipWriteInFileInZip(zip, entry.second.constData(), unsigned(entry.second.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory at the end of the archive, so the file can be read back
    // only after this.
    zipClose(zip, nullptr);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    file.remove();
    return data;
}

// Encodes a plain red image in memory. The tests recognise it by its dimensions, so width and
// height should differ.
static QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The number of threads of this process.
static int threadCount()
{
    // Linux lists one directory per thread here. Where that path does not exist the list is empty
    // and the count is 0.
    return QDir(QStringLiteral("/proc/self/task"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .size();
}

// Lists files at any depth by their path relative to the folder, which must be passed without a
// trailing slash since one separator is cut off. Hidden files count too, so strays show up in
// comparisons. A missing folder gives an empty list.
static QStringList filesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(folder.size() + 1);
    // QDirIterator promises no order, so sorting is what makes the result comparable with a fixed
    // list.
    names.sort();
    return names;
}

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name, and init() and cleanup() surround every row.
class tst_DownloadableResource : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void packageIsUsableLikeOwnFiles();
    void singleFile();
    void emptyAndFolderOnlyPackages_data();
    void emptyAndFolderOnlyPackages();
    void failedDownloads_data();
    void failedDownloads();
    void unsafeEntriesAreRefused_data();
    void unsafeEntriesAreRefused();
    void cancelDuringDownload();
    void cancelDuringExtraction();
    void destroyedDuringExtraction();
    void leftoversAreDiscarded();
    void existingPackageIsAvailableAtOnce();
    void unsafeStorageNameIsRefused();
    void downloadUrl_data();
    void downloadUrl();
    void storagePathSetOnCompletionFindsInstalledPackage();
    void failedDownloadKeepsWhatWasThere();
    void contentThatAppearedMeanwhileIsReplaced_data();
    void contentThatAppearedMeanwhileIsReplaced();
    void fileNamesWithUrlCharactersLoad_data();
    void fileNamesWithUrlCharactersLoad();
    void fullDiskIsReported_data();
    void fullDiskIsReported();
    void finishedDownloadsAreReleased();

private:
    DownloadableResourceItem *create(const QString &source, bool package = true);
    DownloadableResourceItem::DownloadError run(DownloadableResourceItem *item);
    QString storageFolder() const;

    // The engine is handed to initializeSdkEngine() to obtain the application, and cleanup()
    // releases the engine first. Items made by create() live in this engine, so tests let go of
    // them before they return.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_application;
    std::unique_ptr<LoopbackHttpServer> m_server;
    // Maps a request path to the body served for it. The server looks here when a request arrives,
    // so a test can fill the map after init() has started the server, but must do so before it
    // downloads.
    QMap<QByteArray, QByteArray> m_files;
};

void tst_DownloadableResource::initTestCase()
{
    // Test mode moves the standard locations away from the user's real ones. Without it, the
    // recursive removals in init() and cleanup() would work on real application data.
    QStandardPaths::setTestModeEnabled(true);
    // QSignalSpy stores signal arguments as QVariant, which needs the enum to be known to the meta
    // type system.
    qRegisterMetaType<DownloadableResourceItem::DownloadError>();
}

// Starts each row with a listening server, a new engine with the SDK set up in it, and no stored
// packages. Emptying the folder here as well as in cleanup() covers a previous run that crashed.
void tst_DownloadableResource::init()
{
    m_server.reset(new LoopbackHttpServer([this](QTcpSocket *socket,
                                                 const LoopbackHttpServer::Request &request) {
        // Entries of m_files are tried first, so a test can override the built-in paths. Whatever
        // matches nothing is answered with 404.
        const QByteArray path = request.path;
        if (m_files.contains(path))
            LoopbackHttpServer::respond(socket, "200 OK", "application/zip", m_files.value(path));
        else if (path == "/stall-body")
            LoopbackHttpServer::streamBody(socket, 1024 * 1024, 100000);
        else if (path == "/5MiB")
            LoopbackHttpServer::streamBody(socket, 5 * 1024 * 1024);
        else if (path.startsWith("/status/"))
            LoopbackHttpServer::respond(socket, path.mid(8) + " Status");
        else
            LoopbackHttpServer::respond(socket, "404 Not Found");
    }));
    QVERIFY(m_server->listen());
    m_engine.reset(new QQmlEngine);
    m_application.reset(initializeSdkEngine(m_engine.get()));
    QDir(storageFolder()).removeRecursively();
}

// Waits for the global thread pool before removing the folder, since a job still writing there
// could put files back after the removal.
void tst_DownloadableResource::cleanup()
{
    m_engine.reset();
    m_application.reset();
    m_files.clear();
    QThreadPool::globalInstance()->waitForDone();
    QDir(storageFolder()).removeRecursively();
}

// Root of the default storage location. The tests add the storage name to it, so "res" ends up in
// "_packages/res", and working files sit beside it with a suffix.
QString tst_DownloadableResource::storageFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/_packages";
}

// Creates the item through QML, as an app would, so property values pass through the QML bindings.
// The object has no parent and the caller owns it. A snippet that fails to load gives null, with
// the QML errors logged.
DownloadableResourceItem *tst_DownloadableResource::create(const QString &source, bool package)
{
    QQmlComponent component(m_engine.get());
    component.setData(QStringLiteral("import Zento 3.0\nDownloadableResource { source: \"%1\"; "
                                     "storageName: \"res\"; extractAsPackage: %2 }")
                              .arg(source, package ? "true" : "false")
                              .toUtf8(),
                      QUrl());
    auto *item = qobject_cast<DownloadableResourceItem *>(component.create());
    if (!item)
        qWarning() << component.errors();
    return item;
}

// Starts a download and returns the error it ends with. A timeout of 10 seconds or more than one
// finish signal gives UnknownError, which no test expects. The signal has to come from the event
// loop: wait() counts only new signals, so one sent from within download() itself would be missed
// and end in a timeout.
DownloadableResourceItem::DownloadError
tst_DownloadableResource::run(DownloadableResourceItem *item)
{
    QSignalSpy finished(item, &DownloadableResourceItem::downloadFinished);
    item->download();
    if (!finished.wait(10000) || finished.count() != 1)
        return DownloadableResourceItem::UnknownError;
    return finished.first().first().value<DownloadableResourceItem::DownloadError>();
}

void tst_DownloadableResource::packageIsUsableLikeOwnFiles()
{
    // Only "qml/" has a folder entry. "qml/parts" and "img/deep/er" are implied by file names, so
    // extraction has to create missing parent folders itself.
    m_files["/pkg.zip"] = makeZip(
            {{"qml/", ""},
             {"qml/parts/Thing.qml", "import QtQuick 2.0\nItem { property int answer: 42 }"},
             {"img/deep/er/dot.txt", "pixels"}});
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/pkg.zip"));
    QVERIFY(item);
    QCOMPARE(item->status(), DownloadableResourceItem::UnAvailable);
    QSignalSpy extraction(item.get(), &DownloadableResourceItem::extractionProgressChanged);
    QCOMPARE(run(item.get()), DownloadableResourceItem::NoError);
    QVERIFY(item->available());
    QCOMPARE(item->status(), DownloadableResourceItem::Available);
    QCOMPARE(item->statusText(), QStringLiteral("Available"));
    QCOMPARE(item->progress(), 100);
    QVERIFY(!extraction.isEmpty());

    const QString folder = storageFolder() + "/res";
    QCOMPARE(OrvixFileUtils::stripSchemeFromUrl(item->storagePath()), folder);
    QVERIFY(QFile::exists(folder + "/img/deep/er/dot.txt"));
    // Neither the downloaded archive nor the working folder of the extraction may remain next to
    // the finished package.
    QVERIFY(!QFile::exists(folder + ".zip"));
    QVERIFY(!QFile::exists(folder + ".partial"));

    // Relative names now resolve into the package.
    auto *fileUtils = qobject_cast<OrvixFileUtils *>(
            m_engine->rootContext()->contextProperty("fileUtils").value<QObject *>());
    QVERIFY(fileUtils);
    const QUrl thing = fileUtils->getMultiPathUrl(QUrl("qml/parts/Thing.qml"));
    QCOMPARE(thing, item->getExtractedFileUrl("qml/parts/Thing.qml"));
    // Loading the component and reading its property shows that the URL leads to the packaged
    // content, not merely that it looks right.
    QQmlComponent component(m_engine.get(), thing);
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("answer").toInt(), 42);

    // A second download does nothing while the package is on disk; remove() makes it go.
    item->download();
    // A download that starts switches the status to Downloading before download() returns, as
    // cancelDuringDownload() checks, so comparing at once is enough to see that none began.
    QCOMPARE(item->status(), DownloadableResourceItem::Available);
    item->remove();
    QVERIFY(!item->available());
    QVERIFY(!QFile::exists(folder));
}

// With extractAsPackage off, the storage path is the file itself and not a folder. There is
// nothing to look up inside it, so getExtractedFileUrl() gives an empty URL.
void tst_DownloadableResource::singleFile()
{
    m_files["/file.txt"] = "plain content";
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/file.txt", false));
    QVERIFY(item);
    QCOMPARE(run(item.get()), DownloadableResourceItem::NoError);
    const QString path = storageFolder() + "/res";
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("plain content"));
    QVERIFY(!QFile::exists(path + ".part"));
    QVERIFY(item->getExtractedFileUrl("x").isEmpty());
}

void tst_DownloadableResource::emptyAndFolderOnlyPackages_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::newRow("empty") << Entries();
    QTest::newRow("folders only") << Entries {{"a/", ""}, {"a/b/", ""}};
}

// An archive without a single file is still a valid package. The storage folder has to be created
// even when no entry asks for it, because the item counts as available afterwards.
void tst_DownloadableResource::emptyAndFolderOnlyPackages()
{
    QFETCH(Entries, entries);
    m_files["/pkg.zip"] = makeZip(entries);
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/pkg.zip"));
    QCOMPARE(run(item.get()), DownloadableResourceItem::NoError);
    QVERIFY(item->available());
    QVERIFY(QFileInfo(storageFolder() + "/res").isDir());
}

void tst_DownloadableResource::failedDownloads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::newRow("401") << "/status/401" << int(DownloadableResourceItem::UnauthorizedError);
    QTest::newRow("403") << "/status/403" << int(DownloadableResourceItem::UnauthorizedError);
    QTest::newRow("404") << "/status/404" << int(DownloadableResourceItem::NetworkError);
    // The server delivers this one with status 200, so the download succeeds and the failure comes
    // from opening the archive.
    QTest::newRow("not a zip") << "/garbage.zip"
                               << int(DownloadableResourceItem::FileExtractionError);
}

void tst_DownloadableResource::failedDownloads()
{
    QFETCH(QString, path);
    QFETCH(int, error);
    m_files["/garbage.zip"] = "this is no archive";
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + path));
    QCOMPARE(int(run(item.get())), error);
    QVERIFY(!item->available());
    QCOMPARE(item->status(), DownloadableResourceItem::UnAvailable);
    // Comparing the whole listing catches a leftover under any name, including partial downloads
    // and working folders. A storage folder that was not created also passes, as its listing is
    // empty.
    QCOMPARE(QDir(storageFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void tst_DownloadableResource::unsafeEntriesAreRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent") << QByteArray("../escaped.txt");
    // Steps into "a", back out, and then one level above the target. A check for a leading ".."
    // alone would let it through.
    QTest::newRow("inner parent") << QByteArray("a/../../escaped.txt");
    QTest::newRow("absolute") << QByteArray("/tmp/escaped.txt");
    // 600 bytes is more than the 255 that common Linux file systems allow for a single name.
    QTest::newRow("long name") << QByteArray(600, 'n');
}

void tst_DownloadableResource::unsafeEntriesAreRefused()
{
    QFETCH(QByteArray, name);
    // The acceptable entry comes first, so the test also shows that one bad entry fails the whole
    // package and that "fine.txt" does not stay behind.
    m_files["/pkg.zip"] = makeZip({{"fine.txt", "ok"}, {name, "bad"}});
    // A file left by an earlier run would make the existence check below fail for the wrong
    // reason.
    QFile::remove("/tmp/escaped.txt");
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/pkg.zip"));
    // ignoreMessage() also acts as a check, because the test fails if the announced warning does
    // not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DownloadableResource: Refusing"));
    QCOMPARE(run(item.get()), DownloadableResourceItem::FileExtractionError);
    QVERIFY(!item->available());
    QVERIFY(!QFile::exists("/tmp/escaped.txt"));
    QCOMPARE(QDir(storageFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

// Cancels while the archive is still arriving. It uses its own spy instead of run(), as it has to
// act between the start and the end of the download.
void tst_DownloadableResource::cancelDuringDownload()
{
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/stall-body"));
    QSignalSpy finished(item.get(), &DownloadableResourceItem::downloadFinished);
    item->download();
    QCOMPARE(item->status(), DownloadableResourceItem::Downloading);
    // Waiting for bytes on disk makes sure that there is a partial archive for cancel() to clean
    // up.
    QTRY_VERIFY(QFileInfo(storageFolder() + "/res.zip").size() > 0);
    item->cancel();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().value<DownloadableResourceItem::DownloadError>(),
             DownloadableResourceItem::DownloadCancelledError);
    QCOMPARE(QDir(storageFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

// Thousands of small files split the extraction into many steps, which leaves room for a cancel or
// a deletion to arrive before the last one.
static Entries manyEntries()
{
    Entries entries;
    for (int i = 0; i < 3000; ++i)
        entries.append({"many/file" + QByteArray::number(i) + ".txt", QByteArray(64, 'x')});
    return entries;
}

void tst_DownloadableResource::cancelDuringExtraction()
{
    m_files["/pkg.zip"] = makeZip(manyEntries());
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/pkg.zip"));
    // Cancels from inside the status signal, at the moment when extraction begins. Timing it from
    // outside would be a race with the extraction.
    connect(item.get(), &DownloadableResourceItem::statusChanged, item.get(), [&item] {
        if (item->status() == DownloadableResourceItem::Extracting)
            item->cancel();
    });
    // A cancel in this phase is reported as an extraction error, whereas one during the transfer
    // gives DownloadCancelledError. Callers that tell the two apart depend on this.
    QCOMPARE(run(item.get()), DownloadableResourceItem::FileExtractionError);
    QVERIFY(!item->available());
    QCOMPARE(QDir(storageFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void tst_DownloadableResource::destroyedDuringExtraction()
{
    m_files["/pkg.zip"] = makeZip(manyEntries());
    // A plain pointer, because the item deletes itself below and a smart pointer would delete it a
    // second time.
    auto *item = create(m_server->url() + "/pkg.zip");
    connect(item, &DownloadableResourceItem::statusChanged, this, [item] {
        if (item->status() == DownloadableResourceItem::Extracting)
            item->deleteLater();
    });
    QSignalSpy destroyed(item, &QObject::destroyed);
    item->download();
    QVERIFY(destroyed.wait(10000));
    // The order matters here: first let running pool jobs end, then carry out deferred deletions
    // still queued, and only then look at the disk. Checking earlier could see files that are
    // about to go.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QFile::exists(storageFolder() + "/res"));
    QVERIFY(!QFile::exists(storageFolder() + "/res.partial"));
}

// Simulates an interrupted earlier run, with a working folder for packages and a ".part" file for
// single files. Creating the item is enough to clear both, since no download is started here.
void tst_DownloadableResource::leftoversAreDiscarded()
{
    QVERIFY(QDir().mkpath(storageFolder() + "/res.partial/sub"));
    QFile part(storageFolder() + "/res.part");
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.close();
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/pkg.zip"));
    QVERIFY(!item->available());
    QVERIFY(!QFile::exists(storageFolder() + "/res.partial"));
    QVERIFY(!QFile::exists(storageFolder() + "/res.part"));
}

void tst_DownloadableResource::existingPackageIsAvailableAtOnce()
{
    // The folder has to exist before create(), as the item looks for an installed package while it
    // is being set up. A folder at the storage path is enough, and no archive is consulted.
    QVERIFY(QDir().mkpath(storageFolder() + "/res/inside"));
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/pkg.zip"));
    QVERIFY(item->available());
    QCOMPARE(item->progress(), 100);
    auto *fileUtils = qobject_cast<OrvixFileUtils *>(
            m_engine->rootContext()->contextProperty("fileUtils").value<QObject *>());
    // Search paths are stored with a trailing slash, so the comparison needs it too.
    QVERIFY(fileUtils->searchPaths().contains(storageFolder() + "/res/"));
    item->download();
    QVERIFY(m_server->requests.isEmpty());
}

// The storage name becomes one path component below the storage folder. A name with a slash would
// point outside it or into a subfolder, so the setter keeps the old name and path and logs a
// warning.
void tst_DownloadableResource::unsafeStorageNameIsRefused()
{
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/pkg.zip"));
    const QUrl before = item->storagePath();
    for (const QString &name : {QStringLiteral("../up"), QStringLiteral("a/b")}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("storageName must not hold"));
        item->setStorageName(name);
        QCOMPARE(item->storageName(), QStringLiteral("res"));
        QCOMPARE(item->storagePath(), before);
    }
}

void tst_DownloadableResource::downloadUrl_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("no secret") << "http://h/p.zip?a=1"
                               << ""
                               << "^http://h/p\\.zip\\?a=1$";
    QTest::newRow("plain") << "http://h/p.zip"
                           << "s"
                           << "^http://h/p\\.zip\\?token=[0-9a-f]{40}&timestamp=1700000000$";
    QTest::newRow("with query")
            << "http://h/p.zip?a=1"
            << "s"
            << "^http://h/p\\.zip\\?a=1&token=[0-9a-f]{40}&timestamp=1700000000$";
}

void tst_DownloadableResource::downloadUrl()
{
    QFETCH(QString, source);
    QFETCH(QString, secret);
    QFETCH(QString, pattern);
    // The time is passed in, so the timestamp in the result is predictable. The patterns check the
    // token for its form of 40 hex digits, not for its value.
    const QString url = DownloadableResourceItem::downloadUrl(source, secret, 1700000000u);
    QVERIFY2(QRegularExpression(pattern).match(url).hasMatch(), qPrintable(url));
}

// Setting storagePath in Component.onCompleted and then calling download(), as an app that
// keeps its packages in a folder of its own does on every start.
void tst_DownloadableResource::storagePathSetOnCompletionFindsInstalledPackage()
{
    const QString folder = storageFolder() + "/installed";
    QVERIFY(QDir().mkpath(folder + "/qml"));
    QFile file(folder + "/qml/Main.qml");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.0\nItem {}");
    file.close();
    // The served package holds a different file from the installed one, so an unwanted download
    // that replaced the folder would show up in the file list.
    m_files["/pkg.zip"] = makeZip({{"other.txt", "other"}});

    QQmlComponent component(m_engine.get());
    component.setData(
            QStringLiteral("import QtQml 2.12\nimport Zento 3.0\n"
                           "DownloadableResource { source: \"%1\"\n"
                           "Component.onCompleted: { storagePath = \"%2\"; download() } }")
                    .arg(m_server->url() + "/pkg.zip", QUrl::fromLocalFile(folder).toString())
                    .toUtf8(),
            QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *item = qobject_cast<DownloadableResourceItem *>(object.get());
    QVERIFY2(item, qPrintable(component.errorString()));
    // If the item did start a download by mistake, this gives it time to finish, so the checks
    // below judge its final effect.
    if (item->status() != DownloadableResourceItem::Available) {
        QSignalSpy finished(item, &DownloadableResourceItem::downloadFinished);
        finished.wait(10000);
    }
    QVERIFY(item->available());
    QCOMPARE(item->status(), DownloadableResourceItem::Available);
    QVERIFY(m_server->requests.isEmpty());
    QCOMPARE(filesBelow(folder), QStringList {"qml/Main.qml"});
    auto *fileUtils = qobject_cast<OrvixFileUtils *>(
            m_engine->rootContext()->contextProperty("fileUtils").value<QObject *>());
    QVERIFY(fileUtils->searchPaths().contains(folder + "/"));

    // A path where nothing is makes it unavailable again.
    item->setStoragePath(QUrl::fromLocalFile(storageFolder() + "/elsewhere"));
    QVERIFY(!item->available());
    QCOMPARE(item->status(), DownloadableResourceItem::UnAvailable);
}

// Content that turns up at the storage path while a download runs survives a failed download.
void tst_DownloadableResource::failedDownloadKeepsWhatWasThere()
{
    m_files["/garbage.zip"] = "this is no archive";
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/garbage.zip"));
    const QString folder = storageFolder() + "/res";
    // downloadStarted is the hook for placing content after the item has found its storage path
    // empty and before the result is ready.
    connect(item.get(), &DownloadableResourceItem::downloadStarted, this, [folder] {
        QDir().mkpath(folder + "/mine");
        QFile file(folder + "/mine/notes.txt");
        file.open(QIODevice::WriteOnly);
        file.write("keep me");
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Zip file can't be opened"));
    QCOMPARE(run(item.get()), DownloadableResourceItem::FileExtractionError);
    // The user's file is untouched and nothing from the failed attempt was mixed in with it.
    QCOMPARE(filesBelow(folder), QStringList {"mine/notes.txt"});
    QVERIFY(!QFile::exists(folder + ".partial"));
    QVERIFY(!QFile::exists(folder + ".zip"));
}

void tst_DownloadableResource::contentThatAppearedMeanwhileIsReplaced_data()
{
    QTest::addColumn<bool>("package");
    QTest::newRow("package") << true;
    QTest::newRow("single file") << false;
}

// A download that completes replaces what turned up at its place meanwhile, in one swap.
void tst_DownloadableResource::contentThatAppearedMeanwhileIsReplaced()
{
    QFETCH(bool, package);
    m_files["/pkg.zip"] = makeZip({{"new.txt", "new"}});
    m_files["/file.txt"] = "new file";
    std::unique_ptr<DownloadableResourceItem> item(
            create(m_server->url() + (package ? "/pkg.zip" : "/file.txt"), package));
    const QString path = storageFolder() + "/res";
    connect(item.get(), &DownloadableResourceItem::downloadStarted, this, [path, package] {
        // The package case needs the folder "res/old", while the single file case needs only the
        // parent of "res", because "res" itself must be a file there.
        QDir().mkpath(package ? path + "/old" : QFileInfo(path).path());
        QFile file(package ? path + "/old/old.txt" : path);
        file.open(QIODevice::WriteOnly);
        file.write("old");
    });
    QCOMPARE(run(item.get()), DownloadableResourceItem::NoError);
    QVERIFY(item->available());
    if (package) {
        // "old/old.txt" must be gone: the new package takes the place of the old tree and is not
        // merged into it.
        QCOMPARE(filesBelow(path), QStringList {"new.txt"});
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new file"));
    }
    // Only the result itself may remain, so any copy that was moved aside during the swap has to
    // be deleted as well.
    QCOMPARE(QDir(storageFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {"res"});
}

void tst_DownloadableResource::fileNamesWithUrlCharactersLoad_data()
{
    QTest::addColumn<QString>("storageName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "res"
                           << "plain.png";
    // In a URL "#" starts the fragment and "?" the query, so a name pasted in unescaped would be
    // cut off at that character.
    QTest::newRow("hash") << "res"
                          << "a#1.png";
    QTest::newRow("question mark") << "res"
                                   << "what?.png";
    QTest::newRow("percent") << "res"
                             << "100%.png";
    // Unescaped, "%41" would be decoded to "A" and the lookup would go to "xAy.png". In the row
    // above, "%" is not followed by hex digits and is not a valid escape at all.
    QTest::newRow("percent and hex digits") << "res"
                                            << "x%41y.png";
    QTest::newRow("storage name") << "r#e%s?"
                                  << "plain.png";
}

// An Image shows a packaged file by the URL that the resource gives for its name.
void tst_DownloadableResource::fileNamesWithUrlCharactersLoad()
{
    QFETCH(QString, storageName);
    QFETCH(QString, fileName);
    m_files["/pkg.zip"] = makeZip({{"img/" + fileName.toUtf8(), png(7, 5)}});
    QQmlComponent component(m_engine.get());
    // The aliases let the test reach the inner objects. The image source is a binding that stays
    // empty until the resource becomes available and then asks for the URL by itself.
    component.setData(QStringLiteral("import QtQuick 2.12\nimport Zento 3.0\nItem {\n"
                                     "property alias resource: resource\n"
                                     "property alias image: image\n"
                                     "property string name\n"
                                     "DownloadableResource { id: resource; source: \"%1\" }\n"
                                     "Image { id: image\n"
                                     "source: resource.available ? "
                                     "resource.getExtractedFileUrl(\"img/\" + name) : \"\" } }")
                              .arg(m_server->url() + "/pkg.zip")
                              .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *item = root->property("resource").value<DownloadableResourceItem *>();
    auto *image = root->property("image").value<QObject *>();
    // Both are set before the download, so the binding already sees the final storage name and
    // file name when available turns true.
    item->setStorageName(storageName);
    root->setProperty("name", fileName);
    QCOMPARE(run(item), DownloadableResourceItem::NoError);
    QVERIFY(QFile::exists(storageFolder() + "/" + storageName + "/img/" + fileName));
    const QUrl url = item->getExtractedFileUrl("img/" + fileName);
    // Converting back to a local path must give the original characters, which shows that the
    // escaping is reversible.
    QCOMPARE(url.toLocalFile(), storageFolder() + "/" + storageName + "/img/" + fileName);
    QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), 1, 20000); // Image.Ready
    // A size of 7 by 5 identifies the packaged image.
    QCOMPARE(image->property("implicitWidth").toReal(), 7.0);
    QCOMPARE(image->property("implicitHeight").toReal(), 5.0);
}

void tst_DownloadableResource::fullDiskIsReported_data()
{
    QTest::addColumn<bool>("package");
    QTest::addColumn<int>("error");
    // The two rows fail at different stages. The single file runs out of space while it is being
    // downloaded, the package while its content is being unpacked.
    QTest::newRow("single file") << false << int(DownloadableResourceItem::FilePathError);
    QTest::newRow("package") << true << int(DownloadableResourceItem::FileExtractionError);
}

// 5 MiB onto a file system with 1 MiB: the test runs itself again in a mount namespace of its
// own, with a small file system mounted there.
void tst_DownloadableResource::fullDiskIsReported()
{
    QFETCH(bool, package);
    QFETCH(int, error);
    const QString smallDisk = qEnvironmentVariable("ZENTO_TEST_SMALL_DISK");
    // Without the variable this is the outer run, which prepares the small disk and starts the
    // inner one. With it, the outer part is skipped and the real test follows.
    if (smallDisk.isEmpty()) {
        QTemporaryDir mountPoint;
        QVERIFY(mountPoint.isValid());
        // The shell gets the mount point as $0 and the command to run as "$@". exec replaces the
        // shell, so the exit code seen outside is that of the inner test.
        const QString script = QStringLiteral(
                "mount -t tmpfs -o size=1m zentotest \"$0\" || exit 77; exec \"$@\"");
        const ProcessResult result = ProcessRunner::run(
                QStringLiteral("unshare"),
                {"--mount", "--propagation", "private", "sh", "-c", script, mountPoint.path(),
                 QCoreApplication::applicationFilePath(),
                 QStringLiteral("fullDiskIsReported:") + QTest::currentDataTag()},
                {"ZENTO_TEST_SMALL_DISK=" + mountPoint.path()}, 60000);
        const QByteArray output = result.standardOutput + result.standardError;
        // Qt Test prints "Start testing" first. If it is absent, the namespace or the mount was
        // not permitted, which says nothing about the item, so the test is skipped and not failed.
        if (!result.started || !output.contains("Start testing"))
            QSKIP(qPrintable("No private mount namespace with a small file system here: "
                             + QString::fromLocal8Bit(output.trimmed())));
        QVERIFY2(result.finished && result.exitCode == 0, output.constData());
        // Exit code 0 alone is not enough, as a skipped test gives it too. The PASS line proves
        // that the inner run really got through.
        QVERIFY2(output.contains("PASS   : tst_DownloadableResource::fullDiskIsReported("),
                 output.constData());
        return;
    }

    // Inside the namespace.
    QByteArray zeros(5 * 1024 * 1024, '\0');
    // Zeros compress to a few KiB, so the archive itself fits on the 1 MiB disk and only the
    // unpacked 5 MiB do not.
    m_files["/pkg.zip"] = makeZip({{"big.bin", zeros}});
    std::unique_ptr<DownloadableResourceItem> item(
            create(m_server->url() + (package ? "/pkg.zip" : "/5MiB"), package));
    item->setStoragePath(QUrl::fromLocalFile(smallDisk + "/res"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can not write"));
    QCOMPARE(int(run(item.get())), error);
    QVERIFY(!item->available());
    // Everything written before the disk filled up has to be removed again.
    QCOMPARE(QDir(smallDisk).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Each download's network access manager, and the thread it runs, goes when the download ends.
void tst_DownloadableResource::finishedDownloadsAreReleased()
{
    std::unique_ptr<DownloadableResourceItem> item(create(m_server->url() + "/status/404"));
    QCOMPARE(run(item.get()), DownloadableResourceItem::NetworkError);
    // Downloaders are children of the item and may be deleted a little after the finish signal, so
    // this waits for them to go.
    QTRY_VERIFY(item->findChildren<FileDownloader *>().isEmpty());
    // The baseline is taken after a first download, so threads that are started once and then kept
    // are already counted.
    const int threads = threadCount();
    for (int retry = 0; retry < 20; ++retry)
        QCOMPARE(run(item.get()), DownloadableResourceItem::NetworkError);
    QTRY_VERIFY(item->findChildren<FileDownloader *>().isEmpty());
    // One thread left behind by each retry would add 20, far above the allowance of 2 for threads
    // that come and go for other reasons.
    QTRY_VERIFY2(threadCount() <= threads + 2,
                 qPrintable(QStringLiteral("%1 threads, %2 before the retries")
                                    .arg(threadCount())
                                    .arg(threads)));
}

// With the Gui module in use this macro creates a GUI application, which the Image test relies on.
QTEST_MAIN(tst_DownloadableResource)
#include "tst_downloadableresource.moc"
