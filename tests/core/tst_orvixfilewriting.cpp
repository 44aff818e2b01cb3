/*
 * Exercises the writing, copying, removing, listing and image-saving calls of OrvixFileUtils
 * against real files and compares the result on disk. A relative name is expected below the
 * documents folder that initTestCase() fetches once, while absolute paths and file URLs point into
 * a temporary folder shared by the test functions. The helpers touch() and contentOf() set up and
 * read files through plain Qt calls, so the code under test is not used to check itself. Expected
 * warnings are announced before the call that logs them. The last test drives the same calls from
 * QML, each step building on the files of the one before.
 */
#include "orvixfileutils.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {
// Returns a marker text when the file cannot be opened, so a file that is absent never compares
// equal to an expected empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Creates the parent folders first, since QFile does not make them. A failed QVERIFY leaves this
// helper alone: the failure is recorded, but the calling test runs on. The macro returns without a
// value, so the function has to stay void.
void touch(const QString &path, const QByteArray &content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

// The writing half of the file utilities, on a documents folder inside the test's own home.
class tst_OrvixFileWriting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots, so they can rely on m_documents and m_dir being set.
    void initTestCase();

    void writeFile_data();
    void writeFile();
    void writeReplacesAndEmptiesFiles();
    void writeFailures();
    void copyFile_data();
    void copyFile();
    void removeFile();
    void removeDir();
    void removeDirKeepsLinkTargets();
    void listFiles();
    void saveImage();
    void callableFromQml();

private:
    // Ends with a slash, checked in initTestCase(), so the tests append a relative name directly
    // to get the full path. Files left here outlive the test function that made them, which is why
    // writeFile() and copyFile() delete their targets first.
    QString m_documents;
    // One folder for the whole test object, deleted with its content when that object is
    // destroyed. Tests share it, so each uses names of its own.
    QTemporaryDir m_dir;
};

void tst_OrvixFileWriting::initTestCase()
{
    m_documents = OrvixFileUtils::defaultWritablePath();
    QVERIFY(m_documents.endsWith(QLatin1Char('/')));
    QVERIFY(m_dir.isValid());
}

// Each row gives the name passed in, the data, the absolute path where the file must appear and
// its exact bytes. The type held by the QVariant selects the overload: a literal or QString takes
// the text call, a QByteArray takes the bytes call.
void tst_OrvixFileWriting::writeFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");

    const QString absolute = m_dir.filePath(QStringLiteral("abs/a.txt"));
    // Text is stored as UTF-8: the one character ü becomes the two bytes c3 bc, so four characters
    // give a file of five bytes.
    QTest::newRow("text, relative")
            << "a.txt" << QVariant("hi ü") << m_documents + "a.txt" << QByteArray("hi \xc3\xbc");
    QTest::newRow("text, nested relative folders")
            << "notes/deep/b.json" << QVariant("{}") << m_documents + "notes/deep/b.json"
            << QByteArray("{}");
    // The length 5 is passed so that the string really holds the NUL and the letters behind it. Of
    // those five characters two bytes are expected in the file. The bytes row below holds NUL data
    // too, and there all three bytes must arrive.
    QTest::newRow("text cut at the first NUL")
            << "nul.txt" << QVariant(QString::fromLatin1("ab\0cd", 5)) << m_documents + "nul.txt"
            << QByteArray("ab");
    QTest::newRow("bytes, absolute") << absolute << QVariant(QByteArray("\x00\x01\xff", 3))
                                     << absolute << QByteArray("\x00\x01\xff", 3);
    QTest::newRow("bytes, file URL")
            << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("url.bin"))).toString()
            << QVariant(QByteArray("u")) << m_dir.filePath(QStringLiteral("url.bin"))
            << QByteArray("u");
    // A null QString inside a QVariant still reports the type QString, so this row reaches the
    // text overload and the next one the bytes overload. Both must create a file of size 0 and
    // report success.
    QTest::newRow("empty text") << "empty.txt" << QVariant(QString()) << m_documents + "empty.txt"
                                << QByteArray();
    QTest::newRow("empty bytes") << "empty.bin" << QVariant(QByteArray())
                                 << m_documents + "empty.bin" << QByteArray();
}

void tst_OrvixFileWriting::writeFile()
{
    QFETCH(QString, name);
    QFETCH(QVariant, data);
    QFETCH(QString, path);
    QFETCH(QByteArray, content);

    // Clears what an earlier run may have left, so the existence check below proves that this call
    // made the file.
    QFile::remove(path);
    // The two overloads are told apart at compile time, so the choice by stored type has to be
    // spelled out here.
    const bool written = data.userType() == QMetaType::QString
            ? OrvixFileUtils::writeFile(name, data.toString())
            : OrvixFileUtils::writeFile(name, data.toByteArray());
    QVERIFY(written);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(contentOf(path), content);
}

void tst_OrvixFileWriting::writeReplacesAndEmptiesFiles()
{
    // The second text is shorter on purpose. Writing 3 bytes over the 8 of "long old" without
    // truncating would leave "newg old".
    const QString path = m_documents + QStringLiteral("replace.txt");
    QVERIFY(OrvixFileUtils::writeFile(QStringLiteral("replace.txt"), QStringLiteral("long old")));
    QVERIFY(OrvixFileUtils::writeFile(QStringLiteral("replace.txt"), QStringLiteral("new")));
    QCOMPARE(contentOf(path), QByteArray("new"));
    // Empty data empties the file, and that is a success.
    QVERIFY(OrvixFileUtils::writeFile(QStringLiteral("replace.txt"), QString()));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    // No temporary files stay behind.
    QCOMPARE(QDir(m_documents)
                     .entryList({QStringLiteral("replace.txt*")}, QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("replace.txt")});
}

// Covers two ways to fail: no name at all, and a path whose folder cannot be created.
// QTest::ignoreMessage() has to precede the call, and it also makes the test fail if the announced
// warning does not appear.
void tst_OrvixFileWriting::writeFailures()
{
    QTest::ignoreMessage(QtWarningMsg, "[WARNING] writeFile - No filename specified!");
    QVERIFY(!OrvixFileUtils::writeFile(QString(), QStringLiteral("x")));

    // A plain file where the folder should be: the folder cannot be made, the open fails.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    // The content serves as proof: after the failed write it must still be "keep", so the plain
    // file in the way was neither replaced by a folder nor emptied.
    touch(blocker, "keep");
    const QString target = blocker + QStringLiteral("/sub/c.txt");
    // Two warnings are expected from one call, because the write goes on to open the file even
    // after creating the folder has failed. The first names the folder, the second the full target
    // path.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("[WARNING] Could not create directory for "
                                                   "writing file: \"%1/sub\"")
                                            .arg(blocker)));
    QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(
                    QStringLiteral("[WARNING] File open for  \"%1\" did not work.").arg(target)));
    QVERIFY(!OrvixFileUtils::writeFile(target, QStringLiteral("x")));
    QCOMPARE(contentOf(blocker), QByteArray("keep"));
}

void tst_OrvixFileWriting::copyFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // Nine bytes with a NUL in sixth place. The explicit length keeps the part behind it, so a
    // copy that treated the content as a C string would be noticed.
    QTest::newRow("content") << QByteArray("copy \x00 me", 9);
    QTest::newRow("empty source") << QByteArray();
}

// Copies from an absolute source to a relative target, which lands below the documents folder.
// Both data rows use the same target, so it is deleted before the copy and cannot be a leftover of
// the previous row. The call goes through an instance, unlike the class-qualified calls in the
// other C++ tests.
void tst_OrvixFileWriting::copyFile()
{
    QFETCH(QByteArray, content);
    OrvixFileUtils utils;
    const QString source = m_dir.filePath(QStringLiteral("source.bin"));
    touch(source, content);
    QFile::remove(m_documents + QStringLiteral("copies/target.bin"));
    QVERIFY(utils.copyFile(source, QStringLiteral("copies/target.bin")));
    QVERIFY(QFileInfo::exists(m_documents + QStringLiteral("copies/target.bin")));
    QCOMPARE(contentOf(m_documents + QStringLiteral("copies/target.bin")), content);

    // A missing source: false, and nothing is created.
    QVERIFY(!utils.copyFile(m_dir.filePath(QStringLiteral("missing")),
                            QStringLiteral("copies/none.bin")));
    QVERIFY(!QFileInfo::exists(m_documents + QStringLiteral("copies/none.bin")));
}

// Success means that the file is gone afterwards, so a name that never existed also gives true. An
// empty name is refused with a warning.
void tst_OrvixFileWriting::removeFile()
{
    touch(m_documents + QStringLiteral("gone.txt"), "x");
    QVERIFY(OrvixFileUtils::removeFile(QStringLiteral("gone.txt")));
    QVERIFY(!QFileInfo::exists(m_documents + QStringLiteral("gone.txt")));
    QVERIFY(OrvixFileUtils::removeFile(QStringLiteral("never-there.txt")));
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: no fileName given for removeFile, no removal possible");
    QVERIFY(!OrvixFileUtils::removeFile(QString()));
}

void tst_OrvixFileWriting::removeDir()
{
    // The tree mixes the entries a recursive removal can trip over: a hidden file, nested folders,
    // an empty folder and a link whose target does not exist. One entry left behind would keep the
    // root folder from being deleted, so checking the root covers them all.
    const QString root = m_documents + QStringLiteral("tree");
    touch(root + QStringLiteral("/.hidden"), "h");
    touch(root + QStringLiteral("/sub/inner/file.txt"), "f");
    touch(root + QStringLiteral("/top.txt"), "t");
    QDir().mkpath(root + QStringLiteral("/empty"));
    QVERIFY(QFile::link(QStringLiteral("/nonexistent/target"), root + QStringLiteral("/dangling")));

    QVERIFY(OrvixFileUtils::removeDir(QStringLiteral("tree")));
    QVERIFY(!QFileInfo::exists(root));
    // Removing the same folder again succeeds, in line with removeFile() for a name that is not
    // there.
    QVERIFY(OrvixFileUtils::removeDir(QStringLiteral("tree")));
    QTest::ignoreMessage(QtWarningMsg,
                         "WARNING: no dirName given for removeDir, no removal possible");
    QVERIFY(!OrvixFileUtils::removeDir(QString()));
}

// Links inside the removed tree must go while what they point to stays. They are placed at the top
// and one level down, to a folder and to a file, so a recursion that followed links would delete
// one of the "keep" files. The folder is passed as a file URL, which covers that form of name as
// well.
void tst_OrvixFileWriting::removeDirKeepsLinkTargets()
{
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    touch(outside + QStringLiteral("/precious.txt"), "keep");
    touch(outside + QStringLiteral("/nested/also.txt"), "keep");
    const QString outsideFile = m_dir.filePath(QStringLiteral("outside-file.txt"));
    touch(outsideFile, "keep");

    const QString root = m_dir.filePath(QStringLiteral("removed"));
    touch(root + QStringLiteral("/own.txt"), "x");
    QVERIFY(QFile::link(outside, root + QStringLiteral("/link-to-folder")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/sub")));
    QVERIFY(QFile::link(outside, root + QStringLiteral("/sub/deeper-link")));
    QVERIFY(QFile::link(outsideFile, root + QStringLiteral("/link-to-file")));

    QVERIFY(OrvixFileUtils::removeDir(QUrl::fromLocalFile(root).toString()));
    QVERIFY(!QFileInfo::exists(root));
    QCOMPARE(contentOf(outside + QStringLiteral("/precious.txt")), QByteArray("keep"));
    QCOMPARE(contentOf(outside + QStringLiteral("/nested/also.txt")), QByteArray("keep"));
    QCOMPARE(contentOf(outsideFile), QByteArray("keep"));
}

// The result holds bare names without a path, in the order shown, hidden files included. Folders
// are left out even when their name fits the filter: sub.json matches *.json, yet neither it nor
// inside.json is listed.
void tst_OrvixFileWriting::listFiles()
{
    const QString folder = m_dir.filePath(QStringLiteral("list"));
    touch(folder + QStringLiteral("/b.json"));
    touch(folder + QStringLiteral("/A.json"));
    touch(folder + QStringLiteral("/.hidden.json"));
    touch(folder + QStringLiteral("/c.txt"));
    touch(folder + QStringLiteral("/sub.json/inside.json"));

    const QUrl url = QUrl::fromLocalFile(folder);
    QCOMPARE(OrvixFileUtils::listFiles(url, {QStringLiteral("*.json")}),
             (QStringList {".hidden.json", "A.json", "b.json"}));
    QCOMPARE(OrvixFileUtils::listFiles(url),
             (QStringList {".hidden.json", "A.json", "b.json", "c.txt"}));
    // A folder that does not exist gives an empty list, the same as one without matching files.
    QCOMPARE(OrvixFileUtils::listFiles(QUrl::fromLocalFile(folder + QStringLiteral("/missing"))),
             QStringList());

    // A URL without a scheme is taken as a relative name, so "levels" means the folder of that
    // name below the documents folder.
    touch(m_documents + QStringLiteral("levels/1.json"));
    QCOMPARE(OrvixFileUtils::listFiles(QUrl(QStringLiteral("levels"))),
             QStringList {QStringLiteral("1.json")});
}

// The extension of the name decides the image format, so a name without one fails. PNG is lossless
// and allows comparing a pixel. JPEG may shift colours, so there the size alone is checked.
void tst_OrvixFileWriting::saveImage()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(OrvixFileUtils::saveImage(QStringLiteral("shots/shot.png"), image));
    const QImage read(m_documents + QStringLiteral("shots/shot.png"));
    QCOMPARE(read.size(), QSize(4, 3));
    QCOMPARE(read.pixelColor(1, 1), QColor(Qt::blue));

    QVERIFY(OrvixFileUtils::saveImage(QStringLiteral("shots/shot.jpg"), image, 50));
    QCOMPARE(QImage(m_documents + QStringLiteral("shots/shot.jpg")).size(), QSize(4, 3));
    QVERIFY(!OrvixFileUtils::saveImage(QStringLiteral("shots/noformat"), image));

    QTest::ignoreMessage(QtWarningMsg, "[WARNING] saveImage - No filename specified!");
    QVERIFY(!OrvixFileUtils::saveImage(QString(), image));
    QTest::ignoreMessage(QtWarningMsg,
                         "[WARNING] saveImage - No image specified or image is null!");
    QVERIFY(!OrvixFileUtils::saveImage(QStringLiteral("null.png"), QImage()));
}

void tst_OrvixFileWriting::callableFromQml()
{
    // Destruction runs backwards through these locals, so the created object goes before the
    // engine it depends on. A context property is not owned by the engine, so utils can live on
    // the stack.
    QQmlEngine engine;
    OrvixFileUtils utils;
    engine.rootContext()->setContextProperty(QStringLiteral("fileUtils"), &utils);
    QQmlComponent component(&engine);
    // The order of the calls matters: the copy needs out.txt, the listing must see both files
    // before one is removed, and removeDir then has to delete a folder that still holds copy.txt.
    // A script error part-way would leave the later properties at their defaults and fail the
    // checks below.
    component.setData("import QtQml 2.15\n"
                      "QtObject {\n"
                      "  property bool written\n"
                      "  property bool copied\n"
                      "  property var listed\n"
                      "  property bool removedFile\n"
                      "  property bool removedDir\n"
                      "  Component.onCompleted: {\n"
                      "    written = fileUtils.writeFile('qml/out.txt', 'from qml')\n"
                      "    copied = fileUtils.copyFile('qml/out.txt', 'qml/copy.txt')\n"
                      "    listed = fileUtils.listFiles('qml')\n"
                      "    removedFile = fileUtils.removeFile('qml/out.txt')\n"
                      "    removedDir = fileUtils.removeDir('qml')\n"
                      "  }\n"
                      "}",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(object->property("written").toBool());
    QVERIFY(object->property("copied").toBool());
    QCOMPARE(object->property("listed").toStringList(),
             (QStringList {QStringLiteral("copy.txt"), QStringLiteral("out.txt")}));
    QVERIFY(object->property("removedFile").toBool());
    QVERIFY(object->property("removedDir").toBool());
    QVERIFY(!QFileInfo::exists(m_documents + QStringLiteral("qml")));
}

// Creates the application object before the tests run. The moc file is included below because a
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_OrvixFileWriting)
#include "tst_orvixfilewriting.moc"
