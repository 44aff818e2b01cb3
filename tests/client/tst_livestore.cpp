/*
 * Drives a ZentoLiveEngine on a temporary cache folder and checks what ends up on disk and whether
 * a reload is due. A test hands files over with updateDocument, which leaves the storing to the
 * worker thread, so it calls drain before it looks at the store or the reload timer. The tests
 * cover the ids inserted into QML text, refused paths and symbolic links, the clearing of
 * leftovers after a bulk send, and reload timing. An expected warning is announced with
 * ignoreMessage before the call that causes it; the test fails if the warning does not come.
 */
#include <backgroundworker.h>
#include <zentoliveengine.h>

#include "runtime/utils.h"

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// The document store of the live engine: files pushed by a server, stored on the worker thread.
class tst_LiveStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void autoIds_data();
    void autoIds();
    void autoIdCountersRunOn();
    void projectFilePath_data();
    void projectFilePath();
    void hostilePathsWriteNothing_data();
    void hostilePathsWriteNothing();
    void symbolicLinkOutOfTheProjectIsRefused();
    void plantedLinksLeadNowhere_data();
    void plantedLinksLeadNowhere();
    void storeAfterTheProjectFolderWasRemoved();
    void hostileActivatePathsLoadNothing_data();
    void hostileActivatePathsLoadNothing();
    void filesRoundTrip_data();
    void filesRoundTrip();
    void bulkSendStartsNoReload();
    void bulkSendLeavesExactlyTheProject_data();
    void bulkSendLeavesExactlyTheProject();
    void bulkSendRemovesNothingOutsideTheProject_data();
    void bulkSendRemovesNothingOutsideTheProject();
    void savesInABurstGiveOneReload();
    void noReloadOnTheStartScreen();
    void matchKeepsIdsAcrossSaves();
    void failedMatchKeepsHotReloadOff();

private:
    void drain();
    void put(const QString &path, const QByteArray &content = "old");
    QStringList filesBelow(const QString &folder) const;
    QString stored(const QString &document) const;

    // Both objects are made by init and deleted by cleanup around each test function, and around
    // each row of a table, so no stored file or id counter carries over.
    QTemporaryDir *m_dir = nullptr;
    ZentoLiveEngine *m_engine = nullptr;
};

void tst_LiveStore::init()
{
    m_dir = new QTemporaryDir;
    // Only the cache folder is made, not the project's folder P in it. The engine has to make that
    // itself, and some tests need the name free to put a symbolic link there.
    QDir(m_dir->path()).mkpath("cache");
    m_engine = new ZentoLiveEngine;
    // noReloadOnTheStartScreen loads this same URL; being the welcome view is what sets it apart
    // from a project document.
    m_engine->setWelcomeView("qrc:/qml/Main.qml");
    m_engine->setBasePath(m_dir->filePath("cache"));
    m_engine->setProjectName("P");
}

void tst_LiveStore::cleanup()
{
    // The engine goes before the folder it stores into. Deleting the QTemporaryDir also removes
    // everything in it.
    delete m_engine;
    delete m_dir;
}

// Waits until the files handed over so far are stored. An empty job is queued behind them and sets
// done when its turn comes, which relies on the worker taking its jobs in the order they were
// queued.
void tst_LiveStore::drain()
{
    // Atomic, because the worker thread writes it while this thread reads it.
    QAtomicInt done = 0;
    m_engine->worker()->invokeDoWork([&done] { done = 1; });
    QTRY_VERIFY(done.loadAcquire() == 1);
    // Delivers what the worker has posted back to this thread, so that a test can check the
    // engine's state, such as its reload timer, right after the call.
    QCoreApplication::sendPostedEvents();
}

// Writes a file directly, past the engine, to stand for something already there. The path counts
// from the temporary folder and not from the cache. A QVERIFY that fails in this helper marks the
// test as failed but leaves the helper only; the calling test runs on.
void tst_LiveStore::put(const QString &path, const QByteArray &content)
{
    const QString absolute = m_dir->filePath(path);
    QVERIFY(QDir().mkpath(QFileInfo(absolute).path()));
    QFile file(absolute);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Lists files and folders alike, with paths relative to the given folder. Hidden and system
// entries are included, so that dot files and dangling links are not overlooked, and links to
// folders are listed but not entered. Sorting is needed because the iterator promises no order.
QStringList tst_LiveStore::filesBelow(const QString &folder) const
{
    const QDir root(m_dir->filePath(folder));
    QStringList paths;
    QDirIterator it(root.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << root.relativeFilePath(it.next());
    paths.sort();
    return paths;
}

// Returns a marker for a file that cannot be opened, so that a missing file is not taken for an
// empty one.
QString tst_LiveStore::stored(const QString &document) const
{
    QFile file(m_dir->filePath("cache/P/" + document));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "<missing>";
}

// The root of a document and the root of an inline component get a component id and an element id,
// other objects an element id only. The two kinds are counted separately, which is why the first
// root has number 1 in both.
void tst_LiveStore::autoIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // H stands for the file's hash

    const QString element = " property string __zento_live_id_element: \"ZENTO_ID_H_%1\";";
    const QString component
            = " property string __zento_live_id_component: \"ZENTO_COMPONENT_ID_H_%1\";";
    QTest::newRow("root and child") << "Item { Rectangle { } }"
                                    << "Item {" + component.arg(1) + element.arg(1) + " Rectangle {"
                    + element.arg(2) + " } }";
    // Component is passed over without using up a number, so the Rectangle inside it gets 2.
    QTest::newRow("Component gets none, its content does") << "Item { Component { Rectangle {} } }"
                                                           << "Item {" + component.arg(1)
                    + element.arg(1) + " Component { Rectangle {" + element.arg(2) + "} } }";
    // The block looks like an object in the text but only sets properties of the one around it, so
    // nothing may be declared in it.
    QTest::newRow("grouped properties get no ids")
            << "Item { anchors { fill: parent } }"
            << "Item {" + component.arg(1) + element.arg(1) + " anchors { fill: parent } }";
    // Btn declares the id property in its own root. Where Btn is used, the property therefore
    // exists already and is given a value by a binding, not declared a second time.
    QTest::newRow("inline component") << "Item {\ncomponent Btn: Rectangle {}\nBtn {}\n}"
                                      << "Item {" + component.arg(1) + element.arg(1)
                    + "\ncomponent Btn: Rectangle {" + component.arg(2) + element.arg(2)
                    + "}\nBtn {  __zento_live_id_element: "
                      "\"ZENTO_ID_H_3\";}\n}";
    // An id written in the file is kept and uses up no number, so the Rectangle gets 1. The
    // component id is missing from the text and is still added.
    QTest::newRow("already declared")
            << "Item { property string __zento_live_id_element: \"kept\"; Rectangle {} }"
            << "Item {" + component.arg(1)
                    + " property string __zento_live_id_element: \"kept\"; Rectangle {"
                    + element.arg(1) + "} }";
    // The ids have to go where the parser found the object. Searching for the text "Rectangle {}"
    // would hit the comment first.
    QTest::newRow("same text in a comment") << "// Rectangle {}\nItem { Rectangle {} }"
                                            << "// Rectangle {}\nItem {" + component.arg(1)
                    + element.arg(1) + " Rectangle {" + element.arg(2) + "} }";
    QTest::newRow("identical siblings") << "Item { Rectangle {} Rectangle {} }"
                                        << "Item {" + component.arg(1) + element.arg(1)
                    + " Rectangle {" + element.arg(2) + "} Rectangle {" + element.arg(3) + "} }";
    // The properties of an element are the roles of its model's row.
    QTest::newRow("ListModel elements get none")
            << "Item { ListModel { ListElement { a: 1; b: [ ListElement { c: 2 } ] } "
               "M.ListElement { a: 3 } } }"
            << "Item {" + component.arg(1) + element.arg(1) + " ListModel {" + element.arg(2)
                    + " ListElement { a: 1; b: [ ListElement { c: 2 } ] } "
                      "M.ListElement { a: 3 } } }";
    // Text that cannot be parsed comes back unchanged.
    QTest::newRow("does not parse") << "Item { oops"
                                    << "Item { oops";
}

void tst_LiveStore::autoIds()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // No file has this path; the text comes from memory, and the path is what the hash in the ids
    // is made from.
    const QString path = "/cache/P/qml/Main.qml";
    QQmlJS::SimpleReader reader;
    const auto root = reader.readFromSource(text);
    const QString result = m_engine->insertCustomIds(root, text, path);
    // Puts the real hash in place of H. The pattern _H_ occurs in both forms of id, so one
    // replacement serves for element and component ids.
    QCOMPARE(result,
             expected.replace("_H_", "_" + QString::number(Utils::stringHashCode16(path)) + "_"));
}

// The numbers belong to the engine and not to a file: the first Item gets 1 and the Item of the
// second file goes on with 2. The closing quote in the patterns keeps _1 from matching the start
// of _10.
void tst_LiveStore::autoIdCountersRunOn()
{
    QQmlJS::SimpleReader reader;
    const QString text = "Item {}";
    const QString first = m_engine->insertCustomIds(reader.readFromSource(text), text, "/a.qml");
    const QString second = m_engine->insertCustomIds(reader.readFromSource(text), text, "/b.qml");
    QVERIFY(first.contains(QRegularExpression("ZENTO_ID_\\d+_1\"")));
    QVERIFY(second.contains(QRegularExpression("ZENTO_ID_\\d+_2\"")));
}

// hostilePathsWriteNothing uses these rows too: a row with an empty expected path is also tried as
// a real store.
void tst_LiveStore::projectFilePath_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected"); // "" = refused
    QTest::newRow("plain") << "P"
                           << "qml/Main.qml"
                           << "/base/P/qml/Main.qml";
    // A leading dot alone is no reason to refuse; just the whole segments "." and ".." are.
    QTest::newRow("dotted name") << "P"
                                 << ".hidden/a.txt"
                                 << "/base/P/.hidden/a.txt";
    QTest::newRow("parent") << "P"
                            << "../x.qml"
                            << "";
    // The first ".." only undoes qml, the second one leaves the project's folder.
    QTest::newRow("parent inside") << "P"
                                   << "qml/../../x.qml"
                                   << "";
    QTest::newRow("absolute") << "P"
                              << "/etc/passwd"
                              << "";
    // Refused on every platform, also where a backslash is an ordinary character in a file name.
    QTest::newRow("backslash") << "P"
                               << "..\\x.qml"
                               << "";
    // This path and the next would stay inside the project. They are refused all the same, so a
    // file can be named in one way only.
    QTest::newRow("empty segment") << "P"
                                   << "qml//x.qml"
                                   << "";
    QTest::newRow("dot segment") << "P"
                                 << "./x.qml"
                                 << "";
    QTest::newRow("drive") << "P"
                           << "C:/x.qml"
                           << "";
    QTest::newRow("empty document") << "P"
                                    << ""
                                    << "";
    // With an empty name the project's folder would be the base folder itself, which holds the
    // other projects.
    QTest::newRow("empty project") << ""
                                   << "x.qml"
                                   << "";
    QTest::newRow("project dot") << "."
                                 << "x.qml"
                                 << "";
    QTest::newRow("project dot dot") << ".."
                                     << "x.qml"
                                     << "";
    QTest::newRow("project with separator") << "a/b"
                                            << "x.qml"
                                            << "";
    QTest::newRow("project with backslash") << "a\\b"
                                            << "x.qml"
                                            << "";
}

void tst_LiveStore::projectFilePath()
{
    QFETCH(QString, project);
    QFETCH(QString, document);
    QFETCH(QString, expected);
    QCOMPARE(ZentoLiveEngine::projectFilePath("/base", project, document), expected);
}

void tst_LiveStore::hostilePathsWriteNothing_data()
{
    projectFilePath_data();
}

void tst_LiveStore::hostilePathsWriteNothing()
{
    QFETCH(QString, project);
    QFETCH(QString, document);
    QFETCH(QString, expected);
    // Only the refused rows matter here; storing accepted paths is covered by filesRoundTrip.
    if (!expected.isEmpty())
        QSKIP("a path inside the project");
    m_engine->setProjectName(project);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refusing to store"));
    m_engine->updateDocument(document, "escaped");
    drain();
    // The search starts at the temporary folder, one level above the cache, so a file that climbed
    // out of the project or out of the cache by one step is found as well.
    QDirIterator it(m_dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
}

void tst_LiveStore::symbolicLinkOutOfTheProjectIsRefused()
{
    QTemporaryDir outside;
    QDir(m_dir->path()).mkpath("cache/P");
    // The document path used below has nothing suspicious in its text. Only a look at the disk
    // shows that "link" leads to another folder, so the check on path segments cannot catch this
    // case.
    QVERIFY(QFile::link(outside.path(), m_dir->filePath("cache/P/link")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refusing to store"));
    m_engine->updateDocument("link/x.txt", "escaped");
    drain();
    QVERIFY(QDir(outside.path()).entryList(QDir::Files).isEmpty());
}

void tst_LiveStore::plantedLinksLeadNowhere_data()
{
    QTest::addColumn<QString>("link"); // below the cache folder
    QTest::addColumn<QString>("target"); // below the outside folder
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("isStored"); // whether the document is stored after all
    // The one row whose document is stored. The link sits on the document's name with .zento-part
    // added; it must not be written through, nor may it keep the file from being stored.
    QTest::newRow("temporary file name") << "P/qml/Part.qml.zento-part"
                                         << "victim.txt"
                                         << "qml/Part.qml" << true;
    QTest::newRow("project folder") << "P"
                                    << "."
                                    << "qml/Part.qml" << false;
    QTest::newRow("folder on the way") << "P/qml"
                                       << "."
                                       << "qml/pages/Part.qml" << false;
    // This link stays inside the project and is refused too: what counts is that a folder on the
    // way is a link, not where it leads.
    QTest::newRow("folder on the way, inside the project") << "P/alias"
                                                           << "../cache/P/qml"
                                                           << "alias/Part.qml" << false;
    // The target does not exist. If the store made folders through the link, "missing" would
    // appear in the outside folder and the list of its files would differ.
    QTest::newRow("dangling folder on the way") << "P/qml"
                                                << "missing"
                                                << "qml/pages/Part.qml" << false;
    QTest::newRow("the file itself") << "P/qml/Part.qml"
                                     << "victim.txt"
                                     << "qml/Part.qml" << false;
}

// Symbolic links already present in the cache lead no write outside the project's folder.
void tst_LiveStore::plantedLinksLeadNowhere()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, document);
    QFETCH(bool, isStored);
    const QString outside = m_dir->filePath("outside");
    QVERIFY(QDir().mkpath(outside));
    QFile victim(outside + "/victim.txt");
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.write("untouched");
    victim.close();
    const QString linkPath = m_dir->filePath("cache/" + link);
    // Makes the folders above the link as real ones, so that the link is the only unusual entry on
    // the path.
    QVERIFY(QDir().mkpath(QFileInfo(linkPath).path()));
    QString targetPath = QDir::cleanPath(QDir(outside).filePath(target));
    // A target that begins with "../" counts from the temporary folder: "../cache/P/qml" becomes
    // cache/P/qml there. It is created first, so that this link is not a dangling one.
    if (target.startsWith("../")) {
        targetPath = m_dir->filePath(target.mid(3));
        QVERIFY(QDir().mkpath(targetPath));
    }
    QVERIFY(QFile::link(targetPath, linkPath));

    // Announced for refused rows only, since an announced warning that does not come would fail
    // the row that is stored.
    if (!isStored)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refusing to store"));
    m_engine->updateDocument(document, "Item {}");
    drain();

    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("untouched"));
    const QStringList outsideFiles
            = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(outsideFiles, QStringList {"victim.txt"});
    // Only the beginning is compared, because the store inserts ids behind the brace. Reading
    // follows links, so where the file itself is the link this sees the victim's "untouched" and
    // not the document.
    QCOMPARE(stored(document).contains("Item {"), isStored);
}

// A project folder removed by a clear-cache command is made again by the next file.
void tst_LiveStore::storeAfterTheProjectFolderWasRemoved()
{
    m_engine->updateDocument("qml/Main.qml", "Item {}");
    drain();
    // The folder goes without the engine being told, so a store that relied on having made it once
    // would fail on the next file.
    QVERIFY(QDir(m_dir->filePath("cache/P")).removeRecursively());
    m_engine->updateDocument("qml/Main.qml", "Item { id: again }");
    drain();
    QVERIFY(stored("qml/Main.qml").contains("id: again"));
}

void tst_LiveStore::hostileActivatePathsLoadNothing_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("document");
    QTest::newRow("parent") << "P"
                            << "../x.qml";
    // One leading slash is accepted, as in "/qml/Main.qml", but what follows it is checked like
    // any other path.
    QTest::newRow("parent after the leading slash") << "P"
                                                    << "/../x.qml";
    QTest::newRow("parent inside") << "P"
                                   << "qml/../../x.qml";
    QTest::newRow("deep parent") << "P"
                                 << "qml/../../../../../../etc/x.qml";
    QTest::newRow("backslash") << "P"
                               << "..\\x.qml";
    QTest::newRow("drive") << "P"
                           << "C:/x.qml";
    QTest::newRow("project dot dot") << ".."
                                     << "x.qml";
    QTest::newRow("project with separator") << "a/b"
                                            << "x.qml";
    QTest::newRow("empty project") << ""
                                   << "x.qml";
}

// A server's activate message opens nothing outside the project's folder.
void tst_LiveStore::hostileActivatePathsLoadNothing()
{
    QFETCH(QString, project);
    QFETCH(QString, document);
    m_engine->setProjectName(project);
    QSignalSpy activated(m_engine, &ZentoLiveEngine::activateDocument);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refusing to activate"));
    m_engine->setActiveDocument(document);
    QVERIFY(m_engine->activeDocument().isEmpty());
    QCOMPARE(activated.count(), 0);

    // The usual form of the main file is opened.
    m_engine->setProjectName("P");
    m_engine->setActiveDocument("/qml/Main.qml");
    // No file was stored under this path; the URL is set all the same, so activating does not
    // depend on the file being there.
    QCOMPARE(m_engine->activeDocument(),
             QUrl::fromLocalFile(m_dir->filePath("cache/P/qml/Main.qml")));
}

// None of these is a QML document: ids would be inserted into its text, and it would not come back
// byte for byte.
void tst_LiveStore::filesRoundTrip_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QByteArray>("content");
    QByteArray binary;
    for (int i = 0; i < 512; ++i)
        binary.append(char(i % 256));
    QTest::newRow("text") << "notes/readme.txt" << QByteArray("hello\nworld\n");
    QTest::newRow("binary") << "assets/all.bin" << binary;
    QTest::newRow("empty") << "assets/empty.dat" << QByteArray();
    QTest::newRow("deep folder") << "a/b/c/d.js" << QByteArray("var x = 1;");
}

void tst_LiveStore::filesRoundTrip()
{
    QFETCH(QString, document);
    QFETCH(QByteArray, content);
    // An older, longer version is replaced whole.
    m_engine->updateDocument(document, QByteArray(2000, 'o'));
    m_engine->updateDocument(document, content);
    drain();
    QFile file(m_dir->filePath("cache/P/" + document));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void tst_LiveStore::bulkSendStartsNoReload()
{
    // A project document has to be the loaded one. On the start screen there would be no reload in
    // any case, and the test would prove nothing.
    m_engine->loadDocument(QUrl::fromLocalFile(m_dir->filePath("cache/P/qml/Main.qml")));
    QSignalSpy timeouts(m_engine->reloadTimer(), &QTimer::timeout);
    m_engine->setBulkRunning(true);
    for (int i = 0; i < 40; ++i)
        m_engine->updateDocument(QString("files/f%1.txt").arg(i), QByteArray::number(i));
    m_engine->setBulkRunning(false);
    drain();
    QVERIFY(!m_engine->reloadTimer()->isActive());
    for (int i = 0; i < 40; ++i)
        QCOMPARE(stored(QString("files/f%1.txt").arg(i)), QString::number(i));
    // Waits for longer than the reload delay, so that a timer started late would have fired before
    // the count is taken.
    QTest::qWait(ZentoLiveEngine::ReloadDelay + 100);
    QCOMPARE(timeouts.count(), 0);
}

void tst_LiveStore::bulkSendLeavesExactlyTheProject_data()
{
    QTest::addColumn<bool>("namesProject"); // the bulk send names its project
    QTest::addColumn<bool>("ends"); // it ends, or its connection is lost before
    QTest::addColumn<QStringList>("expected"); // below the cache folder afterwards
    // What is on disk if nothing is removed: the files put there before, the empty folder, and the
    // new page that the bulk send brings.
    const QStringList everything {"Other",
                                  "Other/qml",
                                  "Other/qml/Gone.qml",
                                  "P",
                                  "P/assets",
                                  "P/assets/old.png",
                                  "P/qml",
                                  "P/qml/.hidden",
                                  "P/qml/Helper.qml",
                                  "P/qml/Main.qml",
                                  "P/qml/empty",
                                  "P/qml/new/Page.qml",
                                  "P/qml/new",
                                  "P/qml/Part.qml.zento-part"};
    // Sorted the way filesBelow sorts its result, so the list above need not be kept in order.
    QStringList sorted = everything;
    sorted.sort();
    QTest::newRow("whole project sent")
            << true << true
            << QStringList {"Other", "Other/qml",      "Other/qml/Gone.qml", "P",
                            "P/qml", "P/qml/Main.qml", "P/qml/new",          "P/qml/new/Page.qml"};
    // A bulk send that names no project (a test harness, an older peer) is not taken as the
    // whole of one.
    QTest::newRow("no project named") << false << true << sorted;
    QTest::newRow("cut short") << true << false << sorted;
}

// After a bulk send the project's folder in the store holds exactly the files it carried: what
// the project no longer has (left from an earlier session) goes, what came stays, and no other
// project's folder changes.
void tst_LiveStore::bulkSendLeavesExactlyTheProject()
{
    QFETCH(bool, namesProject);
    QFETCH(bool, ends);
    QFETCH(QStringList, expected);
    put("cache/P/qml/Main.qml");
    put("cache/P/qml/Helper.qml");
    put("cache/P/qml/.hidden");
    // Has the suffix of the store's temporary files, like one left from a write that never
    // finished; it must go with the other leftovers.
    put("cache/P/qml/Part.qml.zento-part");
    put("cache/P/assets/old.png");
    put("cache/Other/qml/Gone.qml");
    QVERIFY(QDir().mkpath(m_dir->filePath("cache/P/qml/empty")));

    m_engine->setBulkRunning(true);
    if (namesProject)
        m_engine->changeProject("P", "/qml/Main.qml");
    m_engine->updateDocument("qml/Main.qml", "Item {}");
    m_engine->updateDocument("qml/new/Page.qml", "Item {}");
    // A lost connection must remove nothing, because the files that had not arrived yet would look
    // like files the project no longer has.
    if (ends)
        m_engine->setBulkRunning(false);
    else
        m_engine->abandonBulkSend();
    // A later bulk send that names nothing changes nothing either.
    m_engine->setBulkRunning(true);
    m_engine->setBulkRunning(false);
    drain();

    QCOMPARE(filesBelow("cache"), expected);
    // Holds in all rows: the file was put there as "old", so files that arrived are stored even
    // when the bulk send is cut short.
    QVERIFY(stored("qml/Main.qml").contains("Item {"));
    QVERIFY(!m_engine->isBulkRunning());
}

void tst_LiveStore::bulkSendRemovesNothingOutsideTheProject_data()
{
    QTest::addColumn<QString>("link"); // below the cache folder
    QTest::addColumn<QString>("target"); // below the outside folder
    QTest::newRow("project folder") << "P"
                                    << ".";
    QTest::newRow("folder in the project") << "P/qml"
                                           << ".";
    QTest::newRow("file in the project") << "P/qml/Helper.qml"
                                         << "victim.txt";
}

// Links in the store are never followed by the removal: a link is removed as an entry (or, as
// the project folder, makes the removal stop), and nothing it points to is touched.
void tst_LiveStore::bulkSendRemovesNothingOutsideTheProject()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    put("outside/victim.txt", "untouched");
    put("outside/qml/Main.qml", "untouched");
    const QString linkPath = m_dir->filePath("cache/" + link);
    QVERIFY(QDir().mkpath(QFileInfo(linkPath).path()));
    QVERIFY(QFile::link(QDir::cleanPath(m_dir->filePath("outside/" + target)), linkPath));

    m_engine->setBulkRunning(true);
    m_engine->changeProject("P", "/qml/Main.qml");
    // With P or P/qml being the link, the path of qml/Other.qml leads through it and the file is
    // refused. In the third row only Helper.qml is a link, so Other.qml is stored beside it
    // without a warning.
    if (link != "P/qml/Helper.qml")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refusing to store"));
    m_engine->updateDocument("qml/Other.qml", "Item {}");
    m_engine->setBulkRunning(false);
    drain();

    QCOMPARE(filesBelow("outside"), (QStringList {"qml", "qml/Main.qml", "victim.txt"}));
    QFile victim(m_dir->filePath("outside/victim.txt"));
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("untouched"));
    // When the project's folder is itself the link, it is left in place; in the other rows P is a
    // real folder.
    QVERIFY(QFileInfo(m_dir->filePath("cache/P")).isSymLink() == (link == "P"));
}

void tst_LiveStore::savesInABurstGiveOneReload()
{
    m_engine->loadDocument(QUrl::fromLocalFile(m_dir->filePath("cache/P/qml/Main.qml")));
    QSignalSpy timeouts(m_engine->reloadTimer(), &QTimer::timeout);
    m_engine->updateDocument("qml/Main.qml", "Item {}");
    // The second save has to come while the timer started by the first is still running. With a
    // reload delay shorter than this pause there could be two reloads.
    QTest::qWait(100);
    m_engine->updateDocument("qml/Main.qml", "Item { id: x }");
    drain();
    QTRY_COMPARE(timeouts.count(), 1);
    // One more full delay gives a second, unwanted timeout the time to show up.
    QTest::qWait(ZentoLiveEngine::ReloadDelay + 100);
    QCOMPARE(timeouts.count(), 1);
}

void tst_LiveStore::noReloadOnTheStartScreen()
{
    m_engine->loadDocument(QUrl("qrc:/qml/Main.qml"));
    m_engine->updateDocument("qml/Main.qml", "Item {}");
    drain();
    QVERIFY(!m_engine->reloadTimer()->isActive());
    // The change is still recorded, although no reload is started for it.
    QCOMPARE(m_engine->changedFiles().size(), 1);
}

void tst_LiveStore::matchKeepsIdsAcrossSaves()
{
    // What runs: the file as an earlier client stored and loaded it.
    {
        // A second engine on the same cache folder, destroyed at the end of the block. It needs
        // its own wait, because drain works on m_engine only.
        ZentoLiveEngine earlier;
        earlier.setBasePath(m_dir->filePath("cache"));
        earlier.setProjectName("P");
        earlier.updateDocument("qml/Main.qml", "Item { Rectangle { } }");
        QAtomicInt done = 0;
        earlier.worker()->invokeDoWork([&done] { done = 1; });
        QTRY_VERIFY(done.loadAcquire() == 1);
    }
    const QString running = stored("qml/Main.qml");
    // Matches element ids only: in a component id, ZENTO_ is followed by COMPONENT. The stored
    // file thus gives two matches, for the Item and the Rectangle.
    const QRegularExpression id("ZENTO_ID_\\d+_(\\d+)");
    QStringList before;
    for (auto it = id.globalMatch(running); it.hasNext();)
        before << it.next().captured(0);
    QCOMPARE(before.size(), 2);
    // This client's own numbers run past the earlier ones.
    m_engine->updateDocument("qml/Other.qml", "Item { Item { } Item { } Item { } }");

    // Saved with a new sibling: the running objects keep their ids.
    m_engine->updateDocument("qml/Main.qml", "Item { Rectangle { } Text { } }");
    drain();
    const QString second = stored("qml/Main.qml");
    for (const QString &old : qAsConst(before))
        QVERIFY2(second.contains(old), qPrintable(second));

    // Saved again before a reload ran the last save: matched with what runs, so the running
    // objects keep their ids and the Text, which does not run yet, is new again.
    QString textId;
    for (auto it = id.globalMatch(second); it.hasNext();) {
        // The id that was not there before belongs to the Text, the only object added in this
        // save.
        const QString found = it.next().captured(0);
        if (!before.contains(found))
            textId = found;
    }
    QVERIFY(!textId.isEmpty());
    m_engine->updateDocument("qml/Main.qml", "Item { Rectangle { } Text { } Rectangle { } }");
    drain();
    const QString third = stored("qml/Main.qml");
    for (const QString &old : qAsConst(before))
        QVERIFY2(third.contains(old), qPrintable(third));
    QVERIFY2(!third.contains(textId), qPrintable(third));
}

void tst_LiveStore::failedMatchKeepsHotReloadOff()
{
    // A full reload of a project document leaves hot reloading to be turned on by the next file.
    m_engine->loadDocument(QUrl::fromLocalFile(m_dir->filePath("cache/P/qml/Main.qml")));
    m_engine->updateDocument("qml/Main.qml", "Item {}");
    drain();
    QVERIFY(!m_engine->isHotReloading());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot use hot reload"));
    // Text that does not parse cannot be matched with what runs, hence the warning. The file is
    // stored nevertheless, exactly as sent and without ids.
    m_engine->updateDocument("qml/Main.qml", "Item { broken");
    drain();
    QVERIFY(!m_engine->isHotReloading());
    QCOMPARE(stored("qml/Main.qml"), QStringLiteral("Item { broken"));
}

// Unlike the other two tests this one uses QTEST_MAIN, which sets up a full application object,
// since the engine loads QML documents.
QTEST_MAIN(tst_LiveStore)
#include "tst_livestore.moc"
