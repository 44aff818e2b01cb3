/*
 * Exercises the path, URL, lookup and reading functions of OrvixFileUtils against real files in
 * temporary folders, beside the test program and in its resources. initTestCase() redirects the
 * home folder and the working folder before the tests run, and cleanupTestCase() undoes what would
 * outlive the temporary folders. Table-driven tests write machine-dependent paths as placeholders,
 * which are replaced when a row runs. Files written to the documents folder stay there for the
 * rest of the run, so tests need distinct file names where they expect a file to be missing.
 */
#include "orvixfileutils.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {
// The lookup rows spell this folder name out as literal text, so a change here has to be made
// there too.
const char BesideFolder[] = "fileutils-beside";

// Creates the parent folder first, since QFile does not. An existing file is truncated. Empty
// input still creates the file, as 0 bytes written equals size 0; a failed open or a short write
// gives false.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class tst_OrvixFileUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test calls a function ending in _data first and then runs the test of the same name once
    // per row.
    void findFileOrDirectoryIncludingResources_data();
    void findFileOrDirectoryIncludingResources();
    void existenceTests();

    void stripSchemeFromUrl_data();
    void stripSchemeFromUrl();
    void getUrlByAddingSchemeToFilename_data();
    void getUrlByAddingSchemeToFilename();
    void getAbsolutePathFromUrlString_data();
    void getAbsolutePathFromUrlString();
    void cropPathAndKeepFilename_data();
    void cropPathAndKeepFilename();
    void pathsOfQmlObjects();
    void pathUrlRelativeToAnotherFile();

    void searchPaths();
    void multiPathUrlWithoutContext();
    void multiPathUrlWithContext();

    void defaultWritablePathIsDocumentsFolder();
    void storageLocationCreatesFolders();

    void readFile_data();
    void readFile();

    void callableFromQml();

private:
    // Turns $APP, $CWD and $DOCS/ into the folders of this run.
    QString resolvePlaceholders(QString text) const;
    // Creates a QML object whose document has the given URL; the caller owns it.
    std::unique_ptr<QObject> createQmlObject(const QUrl &url);

    // Stands in for the user's home and is deleted with the test object.
    QTemporaryDir m_homeDir;
    // The working folder during the tests, so relative names such as x.png resolve here.
    QTemporaryDir m_workDir;
    // Working folder to return to in cleanupTestCase().
    QString m_previousDir;
    QString m_appDir;
    // Ends with a slash, so file names can be appended directly.
    QString m_documents;
    // Shared by the tests that create QML objects; as a member it outlives the objects they hold
    // locally.
    QQmlEngine m_engine;
};

void tst_OrvixFileUtils::initTestCase()
{
    // A fresh home, so that the documents folder starts empty on every run.
    QVERIFY(m_homeDir.isValid());
    // Has to happen before the standard paths are queried, because they are derived from the
    // environment.
    qputenv("HOME", QFile::encodeName(m_homeDir.path()));
    // A configuration folder set by the user could hold a user-dirs.dirs file that moves the
    // documents folder out of the fresh home.
    qunsetenv("XDG_CONFIG_HOME");
    QVERIFY(m_workDir.isValid());
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    // Found as plain "x.png" through the working folder; the lookup, existence, multi-path and QML
    // tests rely on it.
    QVERIFY(writeBytes(m_workDir.filePath(QStringLiteral("x.png")), "png"));

    // Needs the application object, which the main macro creates before the tests start.
    m_appDir = QCoreApplication::applicationDirPath();
    QVERIFY(writeBytes(m_appDir + QLatin1Char('/') + QLatin1String(BesideFolder)
                               + QLatin1String("/Main.qml"),
                       "// disk copy\n"));

    m_documents = m_homeDir.path() + QLatin1String("/Documents/");
    // Stops the run early if the platform puts the documents folder elsewhere, since later tests
    // write to m_documents and expect to find the files through the class.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/'),
             m_documents);
}

void tst_OrvixFileUtils::cleanupTestCase()
{
    // This folder lies beside the program and not in a temporary folder, so nothing else removes
    // it.
    QDir(m_appDir + QLatin1Char('/') + QLatin1String(BesideFolder)).removeRecursively();
    // Leaves the temporary working folder before m_workDir deletes it.
    QDir::setCurrent(m_previousDir);
}

// $DOCS is matched together with its slash because m_documents already ends with one:
// "$DOCS/read-docs.txt" becomes the home path plus "/Documents/read-docs.txt". Text without a
// placeholder passes through unchanged.
QString tst_OrvixFileUtils::resolvePlaceholders(QString text) const
{
    return text.replace(QLatin1String("$APP"), m_appDir)
            .replace(QLatin1String("$CWD"), m_workDir.path())
            .replace(QLatin1String("$DOCS/"), m_documents);
}

std::unique_ptr<QObject> tst_OrvixFileUtils::createQmlObject(const QUrl &url)
{
    QQmlComponent component(&m_engine);
    // The URL only names the document, and no file has to exist there. It becomes the base for the
    // paths that the tests derive from the object.
    component.setData("import QtQml 2.15\nQtObject {}\n", url);
    // create() gives null on an error, so callers verify the pointer before using it.
    return std::unique_ptr<QObject>(component.create());
}

void tst_OrvixFileUtils::findFileOrDirectoryIncludingResources_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // The expected text keeps the trailing slash, so the result is a folder path ready for
    // appending.
    QTest::newRow("empty path is the program folder") << QString() << "$APP/";
    QTest::newRow("qrc url of a resource") << "qrc:/res/Main.qml"
                                           << ":/res/Main.qml";
    // The result carries the ":/" prefix, which lets QFile open it directly.
    QTest::newRow("relative name only in the resources") << "res/Main.qml"
                                                         << ":/res/Main.qml";
    QTest::newRow("beside the program before the resources") << "fileutils-beside/Main.qml"
                                                             << "$APP/fileutils-beside/Main.qml";
    // A resource path without a matching resource is tried as a relative name: ":/x.png" loses its
    // ":/" and matches x.png in the working folder. The result stays relative and is not made
    // absolute.
    QTest::newRow("resource path found in the working folder") << ":/x.png"
                                                               << "x.png";
    QTest::newRow("qrc url found in the working folder") << "qrc:/x.png"
                                                         << "x.png";
    QTest::newRow("relative name in the working folder") << "x.png"
                                                         << "x.png";
    QTest::newRow("absolute path") << "$CWD/x.png"
                                   << "$CWD/x.png";
    QTest::newRow("resource folder") << ":/particles"
                                     << ":/particles";
    // A file URL names what it points to (Qt.resolvedUrl of a project's file or folder).
    QTest::newRow("file url of a file") << "file://$CWD/x.png"
                                        << "$CWD/x.png";
    QTest::newRow("file url of a folder") << "file://$CWD"
                                          << "$CWD";
    QTest::newRow("file url of a folder beside the program") << "file://$APP/fileutils-beside"
                                                             << "$APP/fileutils-beside";
    QTest::newRow("file url, relative") << "file:x.png"
                                        << "x.png";
    // The rows for missing paths expect an empty string, which is how callers tell that nothing
    // was found.
    QTest::newRow("missing file url") << "file://$CWD/none.png" << QString();
    QTest::newRow("missing relative name") << "nowhere/none.png" << QString();
    QTest::newRow("missing resource path") << ":/nowhere.png" << QString();
    QTest::newRow("missing absolute path") << "$CWD/none.png" << QString();
}

void tst_OrvixFileUtils::findFileOrDirectoryIncludingResources()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);

    // Both sides go through the placeholders, so a row can use them in the input as well as in the
    // result.
    QCOMPARE(OrvixFileUtils::findFileOrDirectoryIncludingResources(resolvePlaceholders(path)),
             resolvePlaceholders(expected));
}

void tst_OrvixFileUtils::existenceTests()
{
    // An empty path counts as existing, in line with the lookup that resolves it to the program
    // folder.
    QVERIFY(OrvixFileUtils::existsFile(QString()));
    QVERIFY(OrvixFileUtils::existsFileOrDirectoryIncludingResources(QString()));
    // The qrc scheme is accepted here, unlike in the variant without adoptions below.
    QVERIFY(OrvixFileUtils::existsFile(QStringLiteral("qrc:/particles/fire.json")));
    QVERIFY(!OrvixFileUtils::existsFile(QStringLiteral("particles/none.json")));

    // No lookup and no scheme handling.
    QVERIFY(OrvixFileUtils::existsFileWithoutAdoptions(QStringLiteral(":/res/Main.qml")));
    QVERIFY(!OrvixFileUtils::existsFileWithoutAdoptions(QStringLiteral("qrc:/res/Main.qml")));
    QVERIFY(!OrvixFileUtils::existsFileWithoutAdoptions(QStringLiteral("res/Main.qml")));

    const QString local = m_workDir.filePath(QStringLiteral("x.png"));
    // This variant wants a file URL. The same file given as a plain path is refused, and so is a
    // qrc URL, although that resource exists.
    QVERIFY(OrvixFileUtils::existsFileFromUrl(QUrl::fromLocalFile(local).toString()));
    QVERIFY(!OrvixFileUtils::existsFileFromUrl(local));
    QVERIFY(!OrvixFileUtils::existsFileFromUrl(QStringLiteral("qrc:/res/Main.qml")));
}

void tst_OrvixFileUtils::stripSchemeFromUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("qrc url") << "qrc:/a.png"
                             << ":/a.png";
    QTest::newRow("file url") << "file:///home/u/a.png"
                              << "/home/u/a.png";
    QTest::newRow("file scheme without slashes") << "file:a.png"
                                                 << "a.png";
    // Only the scheme at the start may change: a plain replacement of "qrc" would also damage
    // "qrcode.png".
    QTest::newRow("qrc later in the text stays") << "qrc:/images/qrcode.png"
                                                 << ":/images/qrcode.png";
    // The letters alone are not a scheme; without the colon the text must stay as it is.
    QTest::newRow("name starting with the letters qrc") << "qrcodes/a.png"
                                                        << "qrcodes/a.png";
    QTest::newRow("scheme inside the text stays") << "/x/file:y"
                                                  << "/x/file:y";
    QTest::newRow("plain path") << "img/a.png"
                                << "img/a.png";
}

void tst_OrvixFileUtils::stripSchemeFromUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(OrvixFileUtils::stripSchemeFromUrl(text), expected);
    // Covers the QUrl overload with the same rows, so both must agree even after QUrl has parsed
    // the text.
    QCOMPARE(OrvixFileUtils::stripSchemeFromUrl(QUrl(text)), expected);
}

void tst_OrvixFileUtils::getUrlByAddingSchemeToFilename_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    // The resource path wins over the file scheme in front of it: "file:" is dropped and ":/a.png"
    // becomes "qrc:/a.png".
    QTest::newRow("file scheme on a resource path") << "file::/a.png"
                                                    << "qrc:/a.png";
    QTest::newRow("resource path") << ":/img/a.png"
                                   << "qrc:/img/a.png";
    QTest::newRow("absolute path") << "/a/b.png"
                                   << "file:///a/b.png";
    QTest::newRow("assets url unchanged") << "assets:/a.png"
                                          << "assets:/a.png";
    QTest::newRow("qrc url unchanged") << "qrc:/a.png"
                                       << "qrc:/a.png";
    QTest::newRow("file url unchanged") << "file:///a.png"
                                        << "file:///a.png";
    QTest::newRow("relative path gets file:// too") << "img/a.png"
                                                    << "file://img/a.png";
}

void tst_OrvixFileUtils::getUrlByAddingSchemeToFilename()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    QCOMPARE(OrvixFileUtils::getUrlByAddingSchemeToFilename(file).toString(), expected);
}

void tst_OrvixFileUtils::getAbsolutePathFromUrlString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The file name is cut off and the slash before it is kept, so "fire.json" goes and
    // ":/particles/" remains.
    QTest::newRow("resource file") << ":/particles/fire.json"
                                   << ":/particles/";
    QTest::newRow("qrc url of a file") << "qrc:/particles/fire.json"
                                       << ":/particles/";
    QTest::newRow("file url of a file") << "file:///app/qml/Main.qml"
                                        << "/app/qml/";
    // A last part without a dot is taken as a folder and kept whole, and no slash is added.
    // Callers that append a name have to allow for both forms.
    QTest::newRow("folder without dot") << "file:///app/qml"
                                        << "/app/qml";
    QTest::newRow("folder with trailing slash") << "file:///app/qml/"
                                                << "/app/qml/";
    // Relative input is resolved against the working folder, so "sub/a.txt" gives the folder sub
    // inside it; the folder itself does not have to exist.
    QTest::newRow("relative file") << "sub/a.txt"
                                   << "$CWD/sub/";
}

void tst_OrvixFileUtils::getAbsolutePathFromUrlString()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(OrvixFileUtils::getAbsolutePathFromUrlString(text), resolvePlaceholders(expected));
}

void tst_OrvixFileUtils::cropPathAndKeepFilename_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("cropExtension");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file in a folder") << "dir/a.txt" << false << "a.txt";
    // A slash at position 0 does not count as a folder separator, so the text comes back
    // unchanged.
    QTest::newRow("only slash first") << "/a.txt" << false << "/a.txt";
    // There is no file name after the last slash, so the whole path is returned and not an empty
    // string.
    QTest::newRow("trailing slash") << "dir/sub/" << false << "dir/sub/";
    // The cut is made at the last dot: "a.tar.gz" becomes "a.tar", not "a".
    QTest::newRow("last extension only") << "dir/a.tar.gz" << true << "a.tar";
    // The dot at the start belongs to the name. Treating it as the start of an extension would
    // leave an empty result.
    QTest::newRow("hidden file keeps its dot") << "dir/.hidden" << true << ".hidden";
    QTest::newRow("no folder") << "a.txt" << true << "a";
}

void tst_OrvixFileUtils::cropPathAndKeepFilename()
{
    QFETCH(QString, path);
    QFETCH(bool, cropExtension);
    QFETCH(QString, expected);

    QCOMPARE(OrvixFileUtils::cropPathAndKeepFilename(path, cropExtension), expected);
}

void tst_OrvixFileUtils::pathsOfQmlObjects()
{
    const auto object = createQmlObject(QUrl(QStringLiteral("file:///app/qml/Main.qml")));
    QVERIFY(object);

    // The base path is the document's URL up to and including the last slash, still with its
    // scheme.
    QCOMPARE(OrvixFileUtils::getBasePath(object.get()), QStringLiteral("file:///app/qml/"));
    QCOMPARE(OrvixFileUtils::getPathUrl(QStringLiteral("img/a.png"), object.get()),
             QUrl(QStringLiteral("file:///app/qml/img/a.png")));
    // A resource path ignores the object's folder and just receives the qrc scheme.
    QCOMPARE(OrvixFileUtils::getPathUrl(QStringLiteral(":/img/a.png"), object.get()),
             QUrl(QStringLiteral("qrc:/img/a.png")));

    OrvixFileUtils utils;
    QCOMPARE(utils.qmlEngineBaseUrlForObject(object.get()), m_engine.baseUrl());

    // An object that was not created by QML has no context or engine, so the functions must answer
    // with empty values; getBasePath() must also accept a null pointer.
    QObject plain;
    QCOMPARE(OrvixFileUtils::getBasePath(&plain), QString());
    QCOMPARE(OrvixFileUtils::getBasePath(nullptr), QString());
    QCOMPARE(utils.qmlEngineBaseUrlForObject(&plain), QUrl());
}

void tst_OrvixFileUtils::pathUrlRelativeToAnotherFile()
{
    // The second argument names a file, not a folder: its last part is replaced, so fire.json
    // gives way to fire.png in the same folder.
    QCOMPARE(OrvixFileUtils::getPathUrl(QStringLiteral("fire.png"),
                                        QUrl(QStringLiteral("qrc:/particles/fire.json"))),
             QUrl(QStringLiteral("qrc:/particles/fire.png")));
    QCOMPARE(OrvixFileUtils::getPathUrl(QStringLiteral("fire.png"),
                                        QUrl(QStringLiteral("file:///app/fire.json"))),
             QUrl(QStringLiteral("file:///app/fire.png")));
}

void tst_OrvixFileUtils::searchPaths()
{
    OrvixFileUtils utils;
    // Both spellings are stored as "pkg/", so the second call adds no duplicate.
    utils.addSearchPath(QStringLiteral("pkg"));
    utils.addSearchPath(QStringLiteral("pkg/"));
    QCOMPARE(utils.searchPaths(), QStringList {QStringLiteral("pkg/")});

    // The second argument is a list index that is limited to the valid range. From [pkg/], -5 puts
    // front/ first, 100 puts back/ last, and 1 then inserts middle/ between front/ and pkg/.
    utils.addSearchPath(QStringLiteral("front"), -5);
    utils.addSearchPath(QStringLiteral("back"), 100);
    utils.addSearchPath(QStringLiteral("middle"), 1);
    QCOMPARE(utils.searchPaths(),
             (QStringList {QStringLiteral("front/"), QStringLiteral("middle/"),
                           QStringLiteral("pkg/"), QStringLiteral("back/")}));
    // Reads the list through the meta-object system, the way a QML binding would.
    QCOMPARE(utils.property("searchPaths").toStringList(), utils.searchPaths());

    // Removal must work with and without the trailing slash, as the stored form always has one.
    utils.removeSearchPath(QStringLiteral("pkg"));
    utils.removeSearchPath(QStringLiteral("middle/"));
    QCOMPARE(utils.searchPaths(),
             (QStringList {QStringLiteral("front/"), QStringLiteral("back/")}));
}

void tst_OrvixFileUtils::multiPathUrlWithoutContext()
{
    OrvixFileUtils utils;
    const QUrl relative(QStringLiteral("appScreenshots/newScreenshot.png"));
    // Without a context object there is no document folder to fall back on, so an empty URL and a
    // relative one that is not found both give an empty URL.
    QCOMPARE(utils.getMultiPathUrl(QUrl()), QUrl());
    QCOMPARE(utils.getMultiPathUrl(relative), QUrl());
    // A new object does not list the documents folder, as searchPaths() shows; a getMultiPathUrl()
    // call puts it in front. value(0) gives an empty string for an empty list, where at(0) would
    // assert.
    QCOMPARE(utils.searchPaths().value(0), m_documents);

    QVERIFY(writeBytes(m_documents + relative.toString(), "png"));
    QCOMPARE(utils.getMultiPathUrl(relative),
             QUrl(QStringLiteral("file://") + m_documents + relative.toString()));

    // A registered folder is searched after the documents folder.
    QTemporaryDir package;
    QVERIFY(writeBytes(package.filePath(QStringLiteral("pkgonly.png")), "png"));
    utils.addSearchPath(package.path());
    QCOMPARE(utils.getMultiPathUrl(QUrl(QStringLiteral("pkgonly.png"))),
             QUrl::fromLocalFile(package.filePath(QStringLiteral("pkgonly.png"))));

    // The documents folder comes back in front after it was removed.
    utils.removeSearchPath(m_documents);
    // Called for its effect on the search paths; the result is not needed here.
    utils.getMultiPathUrl(relative);
    QCOMPARE(utils.searchPaths().value(0), m_documents);

    // An absolute URL whose target exists is returned unchanged, for local files and for
    // resources.
    const QUrl existing = QUrl::fromLocalFile(m_workDir.filePath(QStringLiteral("x.png")));
    QCOMPARE(utils.getMultiPathUrl(existing), existing);
    QCOMPARE(utils.getMultiPathUrl(QUrl(QStringLiteral("qrc:/res/Main.qml"))),
             QUrl(QStringLiteral("qrc:/res/Main.qml")));

    const QUrl missing(QStringLiteral("qrc:/missing.png"));
    // Must come before the call and match the whole text, including the quotes around the URL.
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: System: getMultiPathUrl(): absolute url supplied, but the file "
                         "wasnt found and no contextObject given so we cannot search the "
                         "searchpaths for url: \"qrc:/missing.png\"");
    QCOMPARE(utils.getMultiPathUrl(missing), QUrl());
}

void tst_OrvixFileUtils::multiPathUrlWithContext()
{
    QTemporaryDir documentDir;
    QVERIFY(writeBytes(documentDir.filePath(QStringLiteral("beside.png")), "png"));
    // Main.qml is never written. Its URL alone makes documentDir the folder of the document.
    const auto object = createQmlObject(
            QUrl::fromLocalFile(documentDir.filePath(QStringLiteral("Main.qml"))));
    QVERIFY(object);
    const QString folder = documentDir.path() + QLatin1Char('/');

    OrvixFileUtils utils;
    // The relative name is found beside the document, without a registered search path.
    QCOMPARE(utils.getMultiPathUrl(QUrl(QStringLiteral("beside.png")), object.get()),
             QUrl(QStringLiteral("file://") + folder + QLatin1String("beside.png")));

    // A file in a search path wins over the missing file beside the document.
    QVERIFY(writeBytes(m_documents + QLatin1String("shared.png"), "png"));
    QCOMPARE(utils.getMultiPathUrl(QUrl(QStringLiteral("shared.png")), object.get()),
             QUrl(QStringLiteral("file://") + m_documents + QLatin1String("shared.png")));

    // Found nowhere: the place beside the document.
    QCOMPARE(utils.getMultiPathUrl(QUrl(QStringLiteral("img/new.png")), object.get()),
             QUrl(QStringLiteral("file://") + folder + QLatin1String("img/new.png")));

    // An absolute url below the document's folder is looked for in the search paths.
    QCOMPARE(utils.getMultiPathUrl(
                     QUrl(QStringLiteral("file://") + folder + QLatin1String("shared.png")),
                     object.get()),
             QUrl(QStringLiteral("file://") + m_documents + QLatin1String("shared.png")));
}

void tst_OrvixFileUtils::defaultWritablePathIsDocumentsFolder()
{
    const QString path = OrvixFileUtils::defaultWritablePath();
    QCOMPARE(path, m_documents);
    // When this test runs alone, nothing before it has made the documents folder, so the call
    // itself has to create it.
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(OrvixFileUtils::prependDefaultWritablePathIfFileIsRelative(QStringLiteral("a.txt")),
             m_documents + QLatin1String("a.txt"));
    // An absolute path gets no prefix, but its scheme is still stripped, so the result can be
    // opened with QFile.
    QCOMPARE(OrvixFileUtils::prependDefaultWritablePathIfFileIsRelative(
                     QStringLiteral("file:///abs/a.txt")),
             QStringLiteral("/abs/a.txt"));
    // A resource path counts as absolute too and is given in its ":/" form.
    QCOMPARE(OrvixFileUtils::prependDefaultWritablePathIfFileIsRelative(
                     QStringLiteral("qrc:/a.txt")),
             QStringLiteral(":/a.txt"));
}

void tst_OrvixFileUtils::storageLocationCreatesFolders()
{
    // The missing folders storage/a/b are created on the way, so that the caller can open the file
    // for writing at once. The file itself must not appear.
    const QString path = OrvixFileUtils::storageLocation(OrvixFileUtils::DocumentsLocation,
                                                         QStringLiteral("storage/a/b/c.txt"));
    QCOMPARE(path, m_documents + QLatin1String("storage/a/b/c.txt"));
    QVERIFY(QFileInfo(m_documents + QLatin1String("storage/a/b")).isDir());
    QVERIFY(!QFileInfo::exists(path));

    // Without a file name the result is the folder itself, created if needed and ending with a
    // slash so that a name can be appended.
    const QString cache = OrvixFileUtils::storageLocation(OrvixFileUtils::CacheLocation);
    QVERIFY(cache.endsWith(QLatin1Char('/')));
    QVERIFY(QFileInfo(cache).isDir());

    // Both names must keep the same value, so code using either one reaches the same location.
    QCOMPARE(int(OrvixFileUtils::AppLocalDataLocation), int(OrvixFileUtils::DataLocation));
}

void tst_OrvixFileUtils::readFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("createdAt"); // where the test writes the bytes, "" for nowhere
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QByteArray>("expectedBytes");

    // The explicit size keeps all five bytes; without it QByteArray would stop at the NUL and hold
    // just "ab".
    const QByteArray withNul("ab\0cd", 5);
    QTest::newRow("working folder")
            << "read-cwd.txt"
            << "$CWD/read-cwd.txt" << QByteArray("hello") << "hello" << QByteArray("hello");
    // The file is absent from the working folder, so the relative name has to be found in the
    // documents folder.
    QTest::newRow("relative name in the documents folder")
            << "read-docs.txt"
            << "$DOCS/read-docs.txt" << QByteArray("docs") << "docs" << QByteArray("docs");
    QTest::newRow("file url") << "file://$CWD/read-url.txt"
                              << "$CWD/read-url.txt" << QByteArray("url") << "url"
                              << QByteArray("url");
    // The two readers differ here: the text is cut to "ab", while the byte version returns all
    // five bytes. Binary data therefore has to go through readFileBytes().
    QTest::newRow("text stops at NUL") << "read-nul.txt"
                                       << "$CWD/read-nul.txt" << withNul << "ab" << withNul;
    // Six bytes must decode to four characters, which a Latin-1 conversion would turn into six.
    QTest::newRow("utf-8") << "read-utf8.txt"
                           << "$CWD/read-utf8.txt" << QByteArray("gr\xc3\xbc\xc3\x9f")
                           << QString::fromUtf8("gr\xc3\xbc\xc3\x9f")
                           << QByteArray("gr\xc3\xbc\xc3\x9f");
    // Gives the same results as the missing file below, so callers cannot tell the two apart by
    // what is read.
    QTest::newRow("empty file") << "read-empty.txt"
                                << "$CWD/read-empty.txt" << QByteArray() << QString()
                                << QByteArray();
    QTest::newRow("missing file") << "read-missing.txt" << QString() << QByteArray() << QString()
                                  << QByteArray();
    QTest::newRow("empty name") << QString() << QString() << QByteArray() << QString()
                                << QByteArray();
    // A folder exists but cannot be read as a file, so it has to behave like a missing one.
    QTest::newRow("folder") << "$CWD" << QString() << QByteArray() << QString() << QByteArray();
}

void tst_OrvixFileUtils::readFile()
{
    QFETCH(QString, name);
    QFETCH(QString, createdAt);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expectedText);
    QFETCH(QByteArray, expectedBytes);

    // Rows for missing files, the empty name and the folder leave this empty, so nothing is
    // written for them.
    if (!createdAt.isEmpty())
        QVERIFY(writeBytes(resolvePlaceholders(createdAt), bytes));
    name = resolvePlaceholders(name);

    QCOMPARE(OrvixFileUtils::readFile(name), expectedText);
    const QByteArray read = OrvixFileUtils::readFileBytes(name);
    QCOMPARE(read, expectedBytes);
    // Beyond equal content, an empty result must be a null array, even for an existing empty file.
    // QCOMPARE above does not see this, as a null and an empty QByteArray compare equal.
    QCOMPARE(read.isNull(), expectedBytes.isEmpty());
}

void tst_OrvixFileUtils::callableFromQml()
{
    // Registering the type lets QML read the enum as FileUtils.DocumentsLocation, while creating
    // one from QML is refused. The functions are called on the instance set as a context property
    // below.
    qmlRegisterUncreatableType<OrvixFileUtils>("ZentoTest", 1, 0, "FileUtils",
                                               QStringLiteral("service"));
    // Declared before the context and the QML object, so it is destroyed after both and their
    // bindings never see a deleted instance.
    OrvixFileUtils utils;
    QQmlContext context(&m_engine);
    context.setContextProperty(QStringLiteral("fileUtils"), &utils);

    QQmlComponent component(&m_engine);
    component.setData("import QtQml 2.15\n"
                      "import ZentoTest 1.0\n"
                      "QtObject {\n"
                      "    property string documents: "
                      "fileUtils.storageLocation(FileUtils.DocumentsLocation)\n"
                      "    property string stripped: fileUtils.stripSchemeFromUrl('qrc:/a.png')\n"
                      "    property string text: fileUtils.readFile('x.png')\n"
                      "    property bool exists: fileUtils.existsFile('qrc:/res/Main.qml')\n"
                      "    property string crop: fileUtils.cropPathAndKeepFilename('d/a.txt')\n"
                      "}\n",
                      QUrl(QStringLiteral("file:///app/qml/Main.qml")));
    // The bindings are evaluated during creation, so the properties can be read right away without
    // an event loop.
    const std::unique_ptr<QObject> object(component.create(&context));
    // Catches syntax and import errors. A call that fails inside a binding still yields an object,
    // with that property at its default value, and is caught by the comparisons below.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("documents").toString(), m_documents);
    QCOMPARE(object->property("stripped").toString(), QStringLiteral(":/a.png"));
    QCOMPARE(object->property("text").toString(), QStringLiteral("png"));
    QCOMPARE(object->property("exists").toBool(), true);
    QCOMPARE(object->property("crop").toString(), QStringLiteral("a.txt"));
}

// Creates a QCoreApplication, which is enough for the program folder and the QML engine, so the
// test runs without a display.
QTEST_GUILESS_MAIN(tst_OrvixFileUtils)
#include "tst_orvixfileutils.moc"
