/*
 * Checks, against real files in temporary folders, which project name and which main QML file
 * ProjectScanner finds for a folder. Each data function fills a table of inputs and expected
 * results, and its test fetches one row, builds the folder tree with makeProject and compares what
 * the scanner returns. Nothing is shared between rows except the process's current directory,
 * which one test changes and puts back.
 */
#include <projectscanner.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

// Qt Test pairs a slot with its table by name, X with X_data, so both must be renamed together.
class tst_ProjectScanner : public QObject
{
    Q_OBJECT
private slots:
    void projectName_data();
    void projectName();
    void projectNameOfDotForms_data();
    void projectNameOfDotForms();
    void mainQmlFile_data();
    void mainQmlFile();
};

namespace {
// files: "relative/path=content" entries
void makeProject(const QString &root, const QStringList &files)
{
    for (const QString &entry : files) {
        // The first '=' splits the entry, so the content may contain more of them but the path may
        // not. "Game.PRO=" creates an empty file.
        const int eq = entry.indexOf('=');
        const QString relative = entry.left(eq);
        // This also creates the root: for a top-level file the relative path is ".", which
        // resolves to the root itself.
        QDir(root).mkpath(QFileInfo(relative).path());
        QFile file(QDir(root).filePath(relative));
        // A failure here marks the test as failed but returns only from this helper, so the caller
        // still runs on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.mid(eq + 1).toUtf8());
    }
}
} // namespace

void tst_ProjectScanner::projectName_data()
{
    QTest::addColumn<QString>("folder"); // created inside a temp folder
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::newRow("pro file, any case") << "Folder" << QStringList {"Game.PRO="} << "Game";
    // Only the last suffix is dropped, so the result is "my.project" and not "my".
    QTest::newRow("dots in the name")
            << "Folder" << QStringList {"my.project.pro="} << "my.project";
    QTest::newRow("folder name") << "MyGame" << QStringList {"qml/Main.qml="} << "MyGame";
    QTest::newRow("qml folder given") << "MyGame/qml" << QStringList {"Main.qml="} << "MyGame";
    QTest::newRow("pro in a subfolder does not count")
            << "Top" << QStringList {"sub/x.pro="} << "Top";
    QTest::newRow("missing folder") << "Nowhere" << QStringList {} << "Nowhere";
}

void tst_ProjectScanner::projectName()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(folder);
    // With no files the folder is never created, which is what the "missing folder" row needs.
    if (!files.isEmpty())
        makeProject(path, files);
    QCOMPARE(ProjectScanner::projectName(path), name);
    QCOMPARE(ProjectScanner::projectName(path + "/"), name);
}

void tst_ProjectScanner::projectNameOfDotForms_data()
{
    QTest::addColumn<QString>("workingFolder"); // inside the project folder "MyGame"
    QTest::addColumn<QString>("argument");
    QTest::newRow("dot") << ""
                         << ".";
    QTest::newRow("dot and slash") << ""
                                   << "./";
    QTest::newRow("parent") << "qml"
                            << "..";
    QTest::newRow("parent and slash") << "qml"
                                      << "../";
    QTest::newRow("qml folder and parent") << ""
                                           << "qml/..";
}

// The name of the folder, never "." or "..", however the folder was given.
void tst_ProjectScanner::projectNameOfDotForms()
{
    QFETCH(QString, workingFolder);
    QFETCH(QString, argument);
    QTemporaryDir dir;
    makeProject(dir.filePath("MyGame"), {"qml/Main.qml=App {}"});
    const QString previous = QDir::currentPath();
    // The relative argument is resolved against the current directory, so the test has to move
    // there; an empty workingFolder means MyGame itself.
    QVERIFY(QDir::setCurrent(QDir(dir.filePath("MyGame")).filePath(workingFolder)));
    const QString name = ProjectScanner::projectName(argument);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // later rows in a deleted folder.
    QDir::setCurrent(previous);
    QCOMPARE(name, QStringLiteral("MyGame"));
}

void tst_ProjectScanner::mainQmlFile_data()
{
    QTest::addColumn<QStringList>("files");
    // Expected path relative to the project root, with a leading slash; empty when no file is
    // found.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("gameWindow");
    QTest::newRow("app under qml") << QStringList {"main.qml=Item {}", "qml/Main.qml=App {\n}"}
                                   << "/qml/Main.qml" << false;
    QTest::newRow("game window") << QStringList {"qml/GameMain.qml=GameWindow {}"}
                                 << "/qml/GameMain.qml" << true;
    // The file named main.qml wins even outside qml, although Other.qml contains App.
    QTest::newRow("second pass") << QStringList {"src/main.qml=Window {}", "qml/Other.qml=App {}"}
                                 << "/src/main.qml" << false;
    QTest::newRow("fallback without markers")
            << QStringList {"qml/Main.qml=Item {}"} << "/qml/Main.qml" << false;
    QTest::newRow("marker in a comment counts")
            << QStringList {"qml/Main.qml=// no Window here\nItem {}"} << "/qml/Main.qml" << false;
    QTest::newRow("App followed by line feed")
            << QStringList {"qml/Main.qml=App\n{}"} << "/qml/Main.qml" << false;
    // The NUL is appended as a QChar because one inside the literal would end the string there.
    QTest::newRow("text after NUL ignored")
            << QStringList {QString("qml/Main.qml=Item {}") + QChar(0) + "Window"}
            << "/qml/Main.qml" << false;
    // Page.qml contains App, yet its name keeps it from being chosen.
    QTest::newRow("nothing") << QStringList {"qml/Page.qml=App {}"} << "" << false;
}

void tst_ProjectScanner::mainQmlFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, path);
    QFETCH(bool, gameWindow);
    QTemporaryDir dir;
    makeProject(dir.path(), files);
    const ProjectScanner::MainFile main = ProjectScanner::findMainQmlFile(dir.path());
    QCOMPARE(main.path, path);
    QCOMPARE(main.hasGameWindow, gameWindow);
}

QTEST_GUILESS_MAIN(tst_ProjectScanner)
#include "tst_projectscanner.moc"
