/*
 * Checks which folders and files a watcher reports after real changes on disk, and that changes
 * close together arrive as one report. Before each test or data row a small project tree is built
 * in a temporary folder, then a new watcher is put on it, then a spy on its folder signal. Tests
 * change files and take reports from that spy oldest first, so an empty spy afterwards proves that
 * nothing more was sent. The signal that lists single files is tested with a second spy, created
 * only once the tree has settled.
 */
#include <filewatcher.h>

#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <cstdio>
#include <utime.h>

class tst_FileWatcher : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reportsTheFolderOfAChange_data();
    void reportsTheFolderOfAChange();
    void burstInTwoFoldersIsOneReport();
    void newSubfolderIsWatched();
    void removedFolderIsDropped();
    void ignoredFoldersStayUnwatched();
    void reportsTheChangedFiles_data();
    void reportsTheChangedFiles();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    // Truncates and rewrites the existing file instead of replacing it, which makes it an in-place
    // save. The content is flushed when the file object goes out of scope. A failed open is
    // recorded as a failure but returns only from this helper.
    static void write(const QString &file, const QByteArray &content);
    // The next report, within a generous limit; fails the test when none comes.
    QStringList nextReport();

    QTemporaryDir *m_dir = nullptr;
    FileWatcher *m_watcher = nullptr;
    QSignalSpy *m_spy = nullptr;
};

void tst_FileWatcher::write(const QString &file, const QByteArray &content)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

void tst_FileWatcher::init()
{
    // The tree is complete before watching begins, so building it causes no report that a test
    // could mistake for its own.
    m_dir = new QTemporaryDir;
    QDir root(m_dir->path());
    QVERIFY(root.mkpath("qml/pages") && root.mkpath("assets"));
    write(path("qml/Main.qml"), "Item {}");
    write(path("qml/pages/Page.qml"), "Item {}");
    write(path("assets/a.png"), "png");
    m_watcher = new FileWatcher;
    m_watcher->watch(m_dir->path());
    m_spy = new QSignalSpy(m_watcher, &FileWatcher::filesChanged);
}

void tst_FileWatcher::cleanup()
{
    // The watcher goes before the folder, so it does not see the tree being deleted.
    delete m_spy;
    delete m_watcher;
    delete m_dir;
}

QStringList tst_FileWatcher::nextReport()
{
    // A report that has already arrived is used first, since wait() only notices new signals.
    // After a timeout the placeholder matches no path, so the caller's comparison fails and shows
    // it.
    if (m_spy->isEmpty() && !m_spy->wait(20000))
        return {QStringLiteral("<no report>")};
    QStringList paths = m_spy->takeFirst().first().toStringList();
    // Sorted so that tests do not depend on the order of the folders within a report.
    paths.sort();
    return paths;
}

void tst_FileWatcher::reportsTheFolderOfAChange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("in-place save") << "in-place";
    QTest::newRow("write and rename") << "rename";
    QTest::newRow("touch") << "touch";
    QTest::newRow("delete") << "delete";
}

void tst_FileWatcher::reportsTheFolderOfAChange()
{
    QFETCH(QString, kind);
    const QString file = path("qml/pages/Page.qml");
    QElapsedTimer sinceChange;

    auto change = [&] {
        if (kind == "in-place") {
            write(file, "Item { width: 1 }");
        } else if (kind == "rename") {
            write(file + ".tmp", "Item { width: 2 }");
            // QFile::rename() does not overwrite an existing file, so the old one has to go first.
            // The write, the removal and the rename must still end up in one report.
            QFile::remove(file);
            QVERIFY(QFile::rename(file + ".tmp", file));
        } else if (kind == "touch") {
            // A null time argument sets the current time, so only the timestamps change and the
            // content stays the same.
            QVERIFY(::utime(QFile::encodeName(file).constData(), nullptr) == 0);
        } else {
            QVERIFY(QFile::remove(file));
        }
        // Started after the last step of the change, so the delay is measured from there.
        sinceChange.start();
    };

    change();
    QCOMPARE(nextReport(), QStringList {path("qml/pages")});
    QVERIFY(sinceChange.elapsed() >= 250); // debounced, not reported at once
    QCOMPARE(m_spy->count(), 0);

    // The same kind of change again is still noticed (a rename-save drops the file's watch).
    if (kind != "delete") {
        change();
        QCOMPARE(nextReport(), QStringList {path("qml/pages")});
    }
    // Longer than the 250 ms checked above, so a late second report would show up in the count.
    QTest::qWait(400);
    QCOMPARE(m_spy->count(), 0);
}

void tst_FileWatcher::burstInTwoFoldersIsOneReport()
{
    // Five rounds with 20 ms pauses take roughly 100 ms, less than the debounce time, so both
    // folders must come in a single report.
    for (int i = 0; i < 5; ++i) {
        write(path("qml/Main.qml"), QByteArray("Item { x: ") + QByteArray::number(i) + " }");
        write(path("assets/a.png"), QByteArray::number(i));
        QTest::qWait(20);
    }
    QCOMPARE(nextReport(), (QStringList {path("assets"), path("qml")}));
    QTest::qWait(400);
    QCOMPARE(m_spy->count(), 0);
}

void tst_FileWatcher::newSubfolderIsWatched()
{
    QVERIFY(QDir(m_dir->path()).mkpath("qml/components"));
    write(path("qml/components/Button.qml"), "Item {}");
    // Only the parent is reported, although a file was written in the new folder too. By the time
    // of the report both the folder and its file must be watched, which the next save relies on.
    QCOMPARE(nextReport(), QStringList {path("qml")});
    QVERIFY(m_watcher->isWatched(path("qml/components")));
    QVERIFY(m_watcher->isWatched(path("qml/components/Button.qml")));

    write(path("qml/components/Button.qml"), "Item { id: b }");
    QCOMPARE(nextReport(), QStringList {path("qml/components")});
}

void tst_FileWatcher::removedFolderIsDropped()
{
    QVERIFY(QDir(path("qml/pages")).removeRecursively());
    const QStringList report = nextReport();
    // The deleted folder itself is not listed; its removal counts as a change of the parent.
    QCOMPARE(report, QStringList {path("qml")});
    QVERIFY(!m_watcher->isWatched(path("qml/pages")));
}

void tst_FileWatcher::ignoredFoldersStayUnwatched()
{
    QVERIFY(QDir(m_dir->path()).mkpath("android/res"));
    write(path("android/res/x.xml"), "x");
    // Creating the folder changes the project root, so the root is reported, but nothing below the
    // ignored folder is.
    QCOMPARE(nextReport(), QStringList {m_dir->path()});
    QVERIFY(!m_watcher->isWatched(path("android")));
    QVERIFY(!m_watcher->isWatched(path("android/res/x.xml")));
}

void tst_FileWatcher::reportsTheChangedFiles_data()
{
    // List the files in sorted order, because only the reported paths are sorted before the
    // comparison. The "delete" row expects an empty list, yet the signal still has to come.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("files"); // relative to the project
    QTest::newRow("in-place save") << "in-place" << QStringList {"qml/pages/Page.qml"};
    QTest::newRow("write and rename") << "rename" << QStringList {"qml/pages/Page.qml"};
    QTest::newRow("touch") << "touch" << QStringList {"qml/pages/Page.qml"};
    QTest::newRow("delete") << "delete" << QStringList {};
    QTest::newRow("new file") << "new" << QStringList {"qml/pages/New.qml"};
    QTest::newRow("new folder") << "new folder"
                                << QStringList {"qml/pages/list/A.qml", "qml/pages/list/B.qml"};
    QTest::newRow("two folders") << "two folders"
                                 << QStringList {"assets/a.png", "qml/pages/Page.qml"};
}

// Only what changed is reported, however many files lie beside it.
void tst_FileWatcher::reportsTheChangedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, files);
    for (int i = 0; i < 50; ++i)
        write(path(QStringLiteral("qml/pages/Other%1.qml").arg(i)), "Item {}");
    // The 50 new files cause reports of their own; these are awaited and cleared so that the
    // counts below start from zero.
    QTest::qWait(400);
    m_spy->clear();
    QSignalSpy filesSpy(m_watcher, &FileWatcher::changedFilesReported);
    const QString page = path("qml/pages/Page.qml");

    if (kind == "in-place") {
        write(page, "Item { width: 1 }");
    } else if (kind == "rename") {
        // Renamed over the old file in one step, as editors save.
        write(page + ".tmp", "Item { width: 2 }");
        // Unlike QFile::rename(), the system call replaces an existing target. The temporary name
        // must not appear among the reported files.
        QVERIFY(::rename(QFile::encodeName(page + ".tmp").constData(),
                         QFile::encodeName(page).constData())
                == 0);
    } else if (kind == "touch") {
        QVERIFY(::utime(QFile::encodeName(page).constData(), nullptr) == 0);
    } else if (kind == "delete") {
        QVERIFY(QFile::remove(page));
    } else if (kind == "new") {
        write(path("qml/pages/New.qml"), "Item {}");
    } else if (kind == "new folder") {
        QVERIFY(QDir(m_dir->path()).mkpath("qml/pages/list"));
        // Written in the order B, A, while the data row lists A first.
        write(path("qml/pages/list/B.qml"), "Item {}");
        write(path("qml/pages/list/A.qml"), "Item {}");
    } else {
        write(page, "Item { width: 3 }");
        write(path("assets/a.png"), "png2");
    }

    QVERIFY(filesSpy.wait(20000));
    QStringList reported = filesSpy.takeFirst().first().toStringList();
    reported.sort();
    QStringList expected;
    for (const QString &file : qAsConst(files))
        expected << path(file);
    QCOMPARE(reported, expected);
    // Checked without waiting again, so the folder signal must have been sent by the time the file
    // signal is handled.
    QCOMPARE(m_spy->count(), 1); // the folder report comes with it

    // A rename-save leaves the file watched: the next in-place save is reported too.
    if (kind == "rename") {
        write(page, "Item { width: 4 }");
        QVERIFY(filesSpy.wait(20000));
        QCOMPARE(filesSpy.takeFirst().first().toStringList(), QStringList {page});
    }
}

// Runs on a QCoreApplication, whose event loop the spies need while they wait, and needs no
// display.
QTEST_GUILESS_MAIN(tst_FileWatcher)
#include "tst_filewatcher.moc"
