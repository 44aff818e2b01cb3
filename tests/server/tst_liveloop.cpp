// The two real programs on loopback: the server starts its desktop client, which runs the
// project; saved files reach the client and it reloads.
#include <processguard.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtTest/qtest.h>

#include <functional>

namespace {
using ProjectFiles = QList<QPair<QString, QByteArray>>;

// Writes the files (paths relative to the folder), making their folders.
bool writeFiles(const QString &folder, const ProjectFiles &files)
{
    for (const auto &file : files) {
        const QFileInfo info(QDir(folder).filePath(file.first));
        QFile out(info.filePath());
        if (!QDir().mkpath(info.path()) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(file.second) != file.second.size())
            return false;
    }
    return true;
}
} // namespace

class tst_LiveLoop : public QObject
{
    Q_OBJECT
private slots:
    void saveReachesTheClient();
    void editKeepsRunTimeState();
    void gamePhysicsAfterEverySave();
    void gameWorldRemovedAndPutBackHot();
    void clientEndsWithAKilledServer();
    void missingProjectIsNamedAndPickedUp_data();
    void missingProjectIsNamedAndPickedUp();
    void secondServerOnTheFolderIsRefused();
    void deletedFileIsGoneAfterTheNextConnect();
    void readmeNewProject_data();
    void readmeNewProject();
    void savedFileShowsAFreshStart_data();
    void savedFileShowsAFreshStart();
    void fontOfASharedFamilyIsNamed();

private:
    // The names of the files below the folder, at any depth.
    static QStringList fileNames(const QString &folder);
    // The paths of the files below the folder, relative to it, sorted.
    static QStringList relativeFiles(const QString &folder);
    static void writeMain(const QString &path, const QString &marker);
    static void writeGame(const QString &path, const QString &marker);
    static void writeGameWithWorld(const QString &path, const QString &marker, bool world,
                                   int boxY);
    // The reports of a game's scene for one load, "PHYS <marker> <a> <b> .", as number pairs
    // (true and false read as 1 and 0).
    static QList<QPair<int, int>> physicsReports(const QByteArray &output,
                                                 const QByteArray &marker);
    // Waits until the last report of the load meets done.
    static bool waitForPhysicsReport(const QByteArray &output, const QByteArray &marker,
                                     const std::function<bool(QPair<int, int>)> &done);
    // A box's y when it rests on the ground (its top at 280): 240 less the skins of the boxes.
    static bool onTheGround(int y) { return y >= 236 && y <= 240; }
    // Starts the server on the project, headless, with settings of its own under home; its
    // output (and its client's) is collected into output.
    void startServer(QProcess *server, const QTemporaryDir &home, const QString &project,
                     QByteArray *output);
};

void tst_LiveLoop::writeMain(const QString &path, const QString &marker)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                              "Window {\n    width: 200; height: 100; visible: true\n"
                              "    property string marker: \"%1\"\n"
                              // Printed after a full reload and after a hot one.
                              "    onMarkerChanged: console.log(\"LOOP \" + marker)\n"
                              "    Component.onCompleted: console.log(\"LOOP \" + marker)\n}\n")
                       .arg(marker)
                       .toUtf8());
}

QStringList tst_LiveLoop::fileNames(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    return names;
}

QStringList tst_LiveLoop::relativeFiles(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

void tst_LiveLoop::startServer(QProcess *server, const QTemporaryDir &home, const QString &project,
                               QByteArray *output)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    // Where a server keeps the lock of the folder it serves.
    const QString runtime = home.filePath("runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    // Headless unless the test runs on an X screen.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb") {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
    }
    server->setProcessEnvironment(environment);
    server->setProcessChannelMode(QProcess::MergedChannels);
    server->setWorkingDirectory(home.path());
    connect(server, &QProcess::readyRead, this, [server, output] { *output += server->readAll(); });
    server->start(QStringLiteral(ZENTO_LIVE_SERVER), {project});
    QVERIFY(server->waitForStarted());
}

void tst_LiveLoop::saveReachesTheClient()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    const QString main = project.filePath("qml/Main.qml");
    writeMain(main, "one");
    // Source and platform folders never reach a client.
    QVERIFY(QDir(project.path()).mkpath("src") && QDir(project.path()).mkpath("android"));
    writeMain(project.filePath("src/Secret.qml"), "secret");
    writeMain(project.filePath("android/Platform.qml"), "secret");

    // Declared first, so it outlives the process whose output a failed check leaves running.
    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    // Given with a trailing slash, as a shell completes a folder name.
    startServer(&server, home, project.path() + "/", &output);

    auto waitFor = [&](const QByteArray &text) {
        return QTest::qWaitFor([&] { return output.contains(text); }, 30000);
    };
    QVERIFY2(waitFor("LOOP one"), output.constData());
    QVERIFY(output.contains("Connected client with udid [OrvixLiveClientDesktop]"));
    // The start is quiet: no binding of either window warns.
    for (const char *warning : {"Binding loop", "QQmlExpression", "TypeError", "ReferenceError"})
        QVERIFY2(!output.contains(warning), output.constData());

    // Saved in place, together with a file in the source folder.
    QTest::qWait(500);
    writeMain(project.filePath("src/Later.qml"), "secret");
    writeMain(main, "two");
    QVERIFY2(waitFor("LOOP two"), output.constData());
    // The client's cache lies below its home folder.
    const QStringList cached = fileNames(home.path());
    QVERIFY2(cached.contains("Main.qml"), qPrintable(cached.join(' ')));
    for (const char *name : {"Secret.qml", "Platform.qml", "Later.qml"})
        QVERIFY2(!cached.contains(name), qPrintable(cached.join(' ')));

    // Saved by writing a new file and renaming it over the old one.
    QTest::qWait(500);
    writeMain(main + ".tmp", "three");
    QVERIFY(QFile::remove(main));
    QVERIFY(QFile::rename(main + ".tmp", main));
    QVERIFY2(waitFor("LOOP three"), output.constData());

    // Ending the server stops its client too.
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(server.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains("Server::stopLocalClient()"), output.constData());
    // A normal quit is quiet: no binding of the window outlives the objects it reads.
    QVERIFY2(!output.contains("TypeError"), output.constData());
}

// A property edit in a running project is patched in place: state the edit does not touch (a
// counter, a text entered at run time) is still there, and no full reload happens.
void tst_LiveLoop::editKeepsRunTimeState()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    const QString main = project.filePath("qml/Main.qml");
    auto writeProject = [&](const QByteArray &marker, int width) {
        QFile file(main);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
                "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                "Window {\n    width: 200; height: 100; visible: true\n"
                "    property int counter: 0\n"
                "    property string marker: \""
                + marker
                + "\"\n"
                  "    Rectangle { id: box; width: "
                + QByteArray::number(width)
                + "; height: 4 }\n"
                  "    TextInput { id: field; width: 100; height: 20 }\n"
                  "    Component.onCompleted: {\n"
                  "        counter = counter + 3\n"
                  "        field.text = \"typed at run time\"\n"
                  "        console.log(\"STATE loaded \" + marker)\n    }\n"
                  "    onMarkerChanged: console.log(\"STATE \" + marker + \" counter=\" + counter\n"
                  "                                 + \" text=\" + field.text + \" box=\" + "
                  "box.width)\n"
                  "}\n");
    };
    writeProject("one", 10);

    // Declared first, so it outlives the process whose output a failed check leaves running.
    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    auto waitFor = [&](const QByteArray &text) {
        return QTest::qWaitFor([&] { return output.contains(text); }, 30000);
    };
    QVERIFY2(waitFor("STATE loaded one"), output.constData());

    QTest::qWait(500);
    writeProject("two", 20);
    QVERIFY2(waitFor("STATE two counter=3 text=typed at run time box="), output.constData());
    QVERIFY2(!output.contains("STATE loaded two"), output.constData());
    QVERIFY2(!output.contains("Cannot use hot reload"), output.constData());
    QCOMPARE(output.count("STATE loaded"), 1);

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// The smallest game: a box with a collider of default density over a static ground. Its scene
// reports where the box is and whether its body belongs to the scene's own world.
void tst_LiveLoop::writeGame(const QString &path, const QString &marker)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
            QStringLiteral(
                    "import QtQuick 2.12\nimport Zento 3.0\n"
                    "GameWindow {\n"
                    "    id: gameWindow\n"
                    "    property string marker: \"%1\"\n"
                    "    EntityManager { id: entityManager; entityContainer: scene }\n"
                    "    Scene {\n"
                    "        id: scene\n"
                    "        PhysicsWorld { id: physicsWorld; gravity.y: 40 }\n"
                    "        EntityBase {\n"
                    "            entityType: \"ground\"; y: 280; width: 480; height: 40\n"
                    "            BoxCollider { bodyType: Body.Static }\n"
                    "        }\n"
                    "        EntityBase {\n"
                    "            id: box; entityType: \"box\"; x: 200; y: 20; width: 40; "
                    "height: 40\n"
                    "            BoxCollider { id: collider }\n"
                    "        }\n"
                    "        Timer {\n"
                    "            interval: 50; running: true; repeat: true\n"
                    "            onTriggered: console.log(\"PHYS \" + gameWindow.marker + \" \"\n"
                    "                + Math.round(box.y) + \" \" + (collider.world === "
                    "physicsWorld) + \" .\")\n"
                    "        }\n"
                    "    }\n"
                    "}\n")
                    .arg(marker)
                    .toUtf8());
}

// A game project reloads in full on every save (hot reload is off for game windows): after each
// load the box falls onto the ground and rests there, in the new scene's world.
void tst_LiveLoop::gamePhysicsAfterEverySave()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    const QString main = project.filePath("qml/Main.qml");
    writeGame(main, "load0");

    // Declared first, so it outlives the process whose output a failed check leaves running.
    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    // The box's reports for one load: its rounded y and whether its body is in the scene's
    // world.
    auto reports = [&](const QByteArray &marker) { return physicsReports(output, marker); };
    // Resting on the ground in its own scene's world.
    auto restsOnTheGround = [&](const QByteArray &marker) {
        return waitForPhysicsReport(output, marker, [](QPair<int, int> last) {
            return last.second == 1 && onTheGround(last.first);
        });
    };
    QVERIFY2(restsOnTheGround("load0"), output.right(3000).constData());
    // It fell there: it was reported higher up first.
    QVERIFY2(reports("load0").constFirst().first < 200, output.right(3000).constData());

    for (int save = 1; save <= 10; ++save) {
        const QByteArray marker = "save" + QByteArray::number(save);
        QTest::qWait(400);
        writeGame(main, QString::fromLatin1(marker));
        QVERIFY2(restsOnTheGround(marker), output.right(3000).constData());
        for (const auto &report : reports(marker))
            QVERIFY2(report.second, output.right(3000).constData());
    }

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

QList<QPair<int, int>> tst_LiveLoop::physicsReports(const QByteArray &output,
                                                    const QByteArray &marker)
{
    QList<QPair<int, int>> found;
    const QRegularExpression line("PHYS " + QString::fromLatin1(marker)
                                  + " (-?\\d+) (-?\\d+|true|false) \\.");
    auto it = line.globalMatch(QString::fromUtf8(output));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString second = match.captured(2);
        found.append({match.captured(1).toInt(), second == "true" ? 1 : second.toInt()});
    }
    return found;
}

bool tst_LiveLoop::waitForPhysicsReport(const QByteArray &output, const QByteArray &marker,
                                        const std::function<bool(QPair<int, int>)> &done)
{
    return QTest::qWaitFor(
            [&] {
                const auto found = physicsReports(output, marker);
                return !found.isEmpty() && done(found.constLast());
            },
            20000);
}

// A game whose physics world may be left out: a box over a static ground, both with colliders
// of the scene's default world, and a second box made at run time once the marker reads "back".
// The scene reports the y of both boxes (-1 before the second is made).
void tst_LiveLoop::writeGameWithWorld(const QString &path, const QString &marker, bool world,
                                      int boxY)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
            QStringLiteral(
                    "import QtQuick 2.12\nimport Zento 3.0\n"
                    "GameWindow {\n"
                    "    id: gameWindow\n"
                    "    property string marker: \"%1\"\n"
                    "    property var made: null\n"
                    "    EntityManager { id: entityManager; entityContainer: scene }\n"
                    "    Scene {\n"
                    "        id: scene\n"
                    "%2"
                    "        EntityBase {\n"
                    "            entityType: \"ground\"; y: 280; width: 480; height: 40\n"
                    "            BoxCollider { bodyType: Body.Static }\n"
                    "        }\n"
                    "        EntityBase {\n"
                    "            id: box; entityType: \"box\"; x: 200; y: %3; width: 40; "
                    "height: 40\n"
                    "            BoxCollider { }\n"
                    "        }\n"
                    "        Component {\n"
                    "            id: boxComponent\n"
                    "            EntityBase {\n"
                    "                entityType: \"box\"; x: 100; y: 20; width: 40; height: 40\n"
                    "                BoxCollider { }\n"
                    "            }\n"
                    "        }\n"
                    "        Timer {\n"
                    "            interval: 50; running: true; repeat: true\n"
                    "            onTriggered: {\n"
                    "                if (gameWindow.marker === \"back\" && !gameWindow.made)\n"
                    "                    gameWindow.made = entityManager.getEntityById(\n"
                    "                        "
                    "entityManager.createEntityFromComponent(boxComponent))\n"
                    "                console.log(\"PHYS \" + gameWindow.marker + \" \" + "
                    "Math.round(box.y) + \" \"\n"
                    "                    + (gameWindow.made ? Math.round(gameWindow.made.y) : -1) "
                    "+ \" .\")\n"
                    "            }\n"
                    "        }\n"
                    "    }\n"
                    "}\n")
                    .arg(marker,
                         world ? QStringLiteral("        PhysicsWorld { gravity.y: 9.81 }\n")
                               : QString())
                    .arg(boxY)
                    .toUtf8());
}

// With hot reload switched on for a game, a save that drops the physics world and one that puts
// it back are applied like fresh starts of the files: after the second, the box lifted by it
// falls again and rests on the ground, and so does a box made afterwards.
void tst_LiveLoop::gameWorldRemovedAndPutBackHot()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    const QString main = project.filePath("qml/Main.qml");
    writeGameWithWorld(main, "load0", true, 20);
    {
        // The user switched hot reload on for the desktop client of this project before.
        QSettings settings(home.filePath("config/net.zento.liveserver/ZentoLiveServer.conf"),
                           QSettings::IniFormat);
        settings.setValue(QFileInfo(project.path()).canonicalFilePath()
                                  + QStringLiteral("/enableHotReloadPerClient"),
                          QVariantMap {{QStringLiteral("OrvixLiveClientDesktop"), true}});
    }

    // Declared first, so it outlives the process whose output a failed check leaves running.
    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    // The reports of one load: the y of the box and of the box made at run time.
    auto reports = [&](const QByteArray &marker) { return physicsReports(output, marker); };
    auto waitFor = [&](const QByteArray &marker, const std::function<bool(QPair<int, int>)> &done) {
        return waitForPhysicsReport(output, marker, done);
    };
    QVERIFY2(waitFor("load0", [](QPair<int, int> last) { return onTheGround(last.first); }),
             output.right(3000).constData());
    QTest::qWait(400);
    writeGameWithWorld(main, "gone", false, 20);
    QVERIFY2(waitFor("gone", [](QPair<int, int>) { return true; }), output.right(3000).constData());
    QTest::qWait(400);
    writeGameWithWorld(main, "back", true, 60);
    QVERIFY2(waitFor("back",
                     [](QPair<int, int> last) {
                         return onTheGround(last.first) && onTheGround(last.second);
                     }),
             output.right(3000).constData());
    // Both fell there: the lifted box and the made one were reported higher up first.
    QVERIFY2(reports("back").constFirst().first < 200, output.right(3000).constData());
    bool madeHigher = false;
    for (const auto &report : reports("back"))
        madeHigher = madeHigher || (report.second >= 0 && report.second < 200);
    QVERIFY2(madeHigher, output.right(3000).constData());
    for (const char *problem : {"TypeError", "ReferenceError", "QQmlExpression"})
        QVERIFY2(!output.contains(problem), output.constData());
    // Applied hot: the box stayed where it had fallen when the world went (a fresh start would
    // show it hanging where the file places it). Or reloaded in full, saying why with the
    // project's own file.
    bool reloadedInFull = false;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.contains("Cannot use hot reload"))
            continue;
        reloadedInFull = true;
        QVERIFY2(line.contains("qml/Main.qml:") && !line.contains(home.path().toUtf8()),
                 output.constData());
    }
    if (!reloadedInFull)
        QVERIFY2(onTheGround(reports("gone").constLast().first), output.right(3000).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// A server that dies without cleaning up (a crash, SIGKILL) takes its desktop client with it.
void tst_LiveLoop::clientEndsWithAKilledServer()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    writeMain(project.filePath("qml/Main.qml"), "one");

    // Declared first, so it outlives the process whose output a failed check leaves running.
    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.contains("LOOP one"); }, 30000),
             output.constData());
    const QList<ProcessGuard::Process> children = guard.noteDescendants();
    QVERIFY(!children.isEmpty());

    server.kill();
    QVERIFY(server.waitForFinished(10000));
    for (const ProcessGuard::Process &child : children)
        QTRY_VERIFY_WITH_TIMEOUT(!ProcessGuard::isRunning(child), 10000);
}

void tst_LiveLoop::missingProjectIsNamedAndPickedUp_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<QString>("mainFile"); // as saved later, relative to the project folder
    QTest::newRow("no folder") << false << QByteArray("does not exist") << "qml/Main.qml";
    // Found outside the qml folder.
    QTest::newRow("no main file") << true << QByteArray("No main QML file in") << "app/Main.qml";
}

// A server started on a folder that does not exist yet, or that has no main QML file yet, says
// what is wrong (not that the system ran out of file watches) and runs the project once it is
// there, without a restart.
void tst_LiveLoop::missingProjectIsNamedAndPickedUp()
{
    QFETCH(bool, folderExists);
    QFETCH(QByteArray, problem);
    QFETCH(QString, mainFile);
    QTemporaryDir home;
    QTemporaryDir parent;
    const QString project = parent.filePath("later/game");
    if (folderExists)
        QVERIFY(QDir().mkpath(project));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project, &output);
    auto waitFor = [&](const QByteArray &text) {
        return QTest::qWaitFor([&] { return output.contains(text); }, 30000);
    };
    QVERIFY2(waitFor(problem), output.constData());
    QVERIFY2(output.contains(QDir::cleanPath(project).toUtf8()), output.constData());
    QVERIFY2(!output.contains("file limit reached"), output.constData());
    // The desktop client is up (and gets the project once there is one).
    QVERIFY2(waitFor("Connected client with udid [OrvixLiveClientDesktop]"), output.constData());

    const QString mainPath = project + QLatin1Char('/') + mainFile;
    QVERIFY(QDir().mkpath(QFileInfo(mainPath).path()));
    writeMain(mainPath, "found");
    QVERIFY2(waitFor("LOOP found"), output.constData());
    // Named as the user knows it, relative to the project folder.
    QVERIFY2(output.contains("Live Server: the project's main QML file is " + mainFile.toUtf8()
                             + '\n'),
             output.constData());

    // Saves after that reach the client as in any project.
    QTest::qWait(500);
    writeMain(mainPath, "saved");
    QVERIFY2(waitFor("LOOP saved"), output.constData());
    QVERIFY2(!output.contains("file limit reached"), output.constData());
}

// A second server on a folder that one already serves would answer the same devices and send
// every save twice: it names the server that runs and ends without opening its ports.
void tst_LiveLoop::secondServerOnTheFolderIsRefused()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    writeMain(project.filePath("qml/Main.qml"), "one");

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.contains("LOOP one"); }, 30000),
             output.constData());

    // The same folder by another path.
    QByteArray secondOutput;
    QProcess second;
    ProcessGuard secondGuard(&second);
    startServer(&second, home, project.path() + "/qml/..", &secondOutput);
    const QByteArray refusal = "Live Server: Another Live Server (process "
            + QByteArray::number(server.processId()) + ") already serves the project folder";
    QVERIFY2(QTest::qWaitFor([&] { return secondOutput.contains(refusal); }, 30000),
             secondOutput.constData());
    // Its message box is the only thing it shows; closing it ends the program.
    second.terminate();
    QVERIFY(second.waitForFinished(10000));
    QVERIFY2(!secondOutput.contains("Connected client"), secondOutput.constData());

    // The first server still serves its client.
    QTest::qWait(500);
    writeMain(project.filePath("qml/Main.qml"), "two");
    QVERIFY2(QTest::qWaitFor([&] { return output.contains("LOOP two"); }, 30000),
             output.constData());

    // Once it has ended, a new server takes the folder.
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
    output.clear();
    QProcess third;
    ProcessGuard thirdGuard(&third);
    startServer(&third, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.contains("LOOP two"); }, 30000),
             output.constData());
}

// A file deleted while no server ran is gone from the client's copy once a server sends the
// project again, and the project runs as a fresh copy of the folder runs: without it (the
// server tests compare with a client that starts with an empty cache).
void tst_LiveLoop::deletedFileIsGoneAfterTheNextConnect()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    auto write = [&](const QString &document, const QByteArray &text) {
        QFile file(project.filePath(document));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    // The page uses the helper; the main file says whether the page could be made.
    write("qml/Main.qml",
          "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
          "Window {\n    width: 200; height: 100; visible: true\n"
          "    Loader { id: page; source: \"Page.qml\" }\n"
          "    Component.onCompleted: console.log(\"PAGE \" + (page.item ? \"made\" : "
          "\"failed\") + \" .\")\n}\n");
    write("qml/Page.qml", "import QtQuick 2.12\nItem { Helper {} }\n");
    write("qml/Helper.qml", "import QtQuick 2.12\nItem {}\n");

    // Runs a server with its client on the project, the client keeping its files under the
    // given home, until the page reports; the report, or the output when there was none.
    auto pageReport = [&](const QTemporaryDir &clientHome) {
        QByteArray output;
        QProcess server;
        ProcessGuard guard(&server);
        startServer(&server, clientHome, project.path(), &output);
        const QRegularExpression report("PAGE (\\w+) \\.");
        QRegularExpressionMatch match;
        const bool reported = QTest::qWaitFor(
                [&] {
                    match = report.match(QString::fromUtf8(output));
                    return match.hasMatch();
                },
                30000);
        server.terminate();
        server.waitForFinished(10000);
        return reported ? match.captured(1) : QString::fromUtf8(output);
    };
    QCOMPARE(pageReport(home), QStringLiteral("made"));
    // The client keeps the project in a folder named as the project.
    const QString cached
            = home.filePath("data/ZentoLiveClient/" + QFileInfo(project.path()).fileName());
    QCOMPARE(relativeFiles(cached), relativeFiles(project.path()));

    // Deleted while no server runs; the next server sends the project to the same client cache.
    QVERIFY(QFile::remove(project.filePath("qml/Helper.qml")));
    QCOMPARE(pageReport(home), QStringLiteral("failed"));
    QCOMPARE(relativeFiles(cached), (QStringList {"qml/Main.qml", "qml/Page.qml"}));
}

namespace {
// The fenced blocks of the README's section on new projects, with their info strings.
QList<QPair<QString, QByteArray>> readmeNewProjectBlocks()
{
    QFile readme(QStringLiteral(ZENTO_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const int start = text.indexOf(QLatin1String("\n## Starting a new project\n"));
    if (start < 0)
        return {};
    const int end = text.indexOf(QLatin1String("\n## "), start + 1);
    const QStringList lines = text.mid(start, end - start).split(QLatin1Char('\n'));
    QList<QPair<QString, QByteArray>> blocks;
    bool inside = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("```"))) {
            inside = !inside;
            if (inside)
                blocks.append({line.mid(3).trimmed(), QByteArray()});
            continue;
        }
        if (inside)
            blocks.last().second += line.toUtf8() + '\n';
    }
    return blocks;
}
} // namespace

void tst_LiveLoop::readmeNewProject_data()
{
    QTest::addColumn<int>("qmlBlock");
    QTest::addColumn<QByteArray>("sign");
    // A game reloads in full on a save (hot reload is off by default there), so it runs anew.
    QTest::addColumn<bool>("runsAgainOnSave");
    QTest::newRow("app") << 0 << QByteArray("My app is running") << false;
    QTest::newRow("game") << 1 << QByteArray("The box landed") << true;
}

// The new projects of the README, word for word, in a folder laid out as the README says: the
// server runs them in its desktop client without an error, and a game's box lands on the
// ground, also after a save.
void tst_LiveLoop::readmeNewProject()
{
    QFETCH(int, qmlBlock);
    QFETCH(QByteArray, sign);
    QFETCH(bool, runsAgainOnSave);
    QByteArray config;
    QList<QByteArray> qml;
    for (const auto &block : readmeNewProjectBlocks()) {
        if (block.first == QLatin1String("json"))
            config = block.second;
        else if (block.first == QLatin1String("qml"))
            qml << block.second;
    }
    QVERIFY2(!config.isEmpty() && qml.size() == 2, "the README's new project section changed");

    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(writeFiles(project.path(),
                       {{"qml/Main.qml", qml.at(qmlBlock)}, {"qml/config.json", config}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.contains(sign); }, 30000), output.constData());

    // Saved as an editor saves: the project runs again.
    QTest::qWait(500);
    QFile main(project.filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
    main.write(qml.at(qmlBlock) + "// saved\n");
    main.close();
    if (runsAgainOnSave) {
        QVERIFY2(QTest::qWaitFor([&] { return output.count(sign) >= 2; }, 30000),
                 output.constData());
    } else {
        // Patched in place: nothing to wait for but the time a reload takes.
        QTest::qWait(2000);
    }
    // A clean log: the projects as written draw neither an error nor a warning from the SDK.
    for (const char *error : {"Error", "TypeError", "ReferenceError", "is not a type",
                              "is not installed", "Binding loop", "WARNING", "Warning"})
        QVERIFY2(!output.contains(error), output.constData());
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

namespace {
// A Window that reports what it shows ten times a second: "SHOW <summary> ."
QByteArray reportingWindow(const QByteArray &imports, const QByteArray &body,
                           const QByteArray &summary)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n" + imports
            + "Window {\n    width: 200; height: 100; visible: true\n" + body
            + "    Timer {\n        interval: 100; running: true; repeat: true\n"
              "        onTriggered: console.log(\"SHOW \" + "
            + summary + " + \" .\")\n    }\n}\n";
}

// A font of the system's (every file has the family its name begins with).
QByteArray fontBytes(const QString &fileName)
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray picture(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

void tst_LiveLoop::savedFileShowsAFreshStart_data()
{
    QTest::addColumn<ProjectFiles>("files");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The colour in the middle of a grab the project saves, when it saves one.
    QTest::addColumn<QColor>("grabBefore");
    QTest::addColumn<QColor>("grabAfter");

    const QByteArray logic = "function describe(n) { return \"n=\" + n }\n";
    const QByteArray edited = "function describe(n) { return \"value \" + (n + 1) }\n";
    // What is on screen, and what a function called now answers.
    const QByteArray shown = "shown.text + \" \" + Logic.describe(1)";
    const QByteArray text = "    Text { id: shown; text: Logic.describe(7) }\n";
    QTest::newRow("script of the main file")
            << ProjectFiles {{"qml/Main.qml",
                              reportingWindow("import \"logic.js\" as Logic\n", text, shown)},
                             {"qml/logic.js", logic}}
            << "qml/logic.js" << edited << QByteArray("SHOW n=7 n=1 .")
            << QByteArray("SHOW value 8 value 2 .") << QColor() << QColor();
    QTest::newRow("script of a script")
            << ProjectFiles {{"qml/Main.qml",
                              reportingWindow("import \"outer.js\" as Logic\n", text, shown)},
                             {"qml/outer.js",
                              ".import \"inner.js\" as Inner\n"
                              "function describe(n) { return Inner.describe(n) }\n"},
                             {"qml/inner.js", logic}}
            << "qml/inner.js" << edited << QByteArray("SHOW n=7 n=1 .")
            << QByteArray("SHOW value 8 value 2 .") << QColor() << QColor();
    QTest::newRow("script of a component")
            << ProjectFiles {{"qml/Main.qml",
                              reportingWindow("", "    Helper { id: shown }\n", "shown.text")},
                             {"qml/Helper.qml",
                              "import QtQuick 2.12\nimport \"logic.js\" as Logic\n"
                              "Text { text: Logic.describe(7) }\n"},
                             {"qml/logic.js", logic}}
            << "qml/logic.js" << edited << QByteArray("SHOW n=7 .") << QByteArray("SHOW value 8 .")
            << QColor() << QColor();

    // The size of what shows and, through a grab saved beside the project, its colour.
    const QByteArray grab = "shown.width + \"x\" + shown.height + \" \" + "
                            "(shown.grabToImage(function(grab) { "
                            "grab.saveToFile(\"%SHOT%\") }) ? \"grabbed\" : \"\")";
    QTest::newRow("picture")
            << ProjectFiles {{"qml/Main.qml",
                              reportingWindow(
                                      "", "    Image { id: shown; source: \"images/tile.png\" }\n",
                                      grab)},
                             {"qml/images/tile.png", picture(QSize(20, 20), Qt::red)}}
            << "qml/images/tile.png" << picture(QSize(60, 30), Qt::blue)
            << QByteArray("SHOW 20x20 grabbed .") << QByteArray("SHOW 60x30 grabbed .")
            << QColor(Qt::red) << QColor(Qt::blue);

    QTest::newRow("font") << ProjectFiles {{"qml/Main.qml",
                                            reportingWindow("",
                                                            "    FontLoader { id: shown; source: "
                                                            "\"fonts/face.ttf\" }\n",
                                                            "shown.name")},
                                           {"qml/fonts/face.ttf", fontBytes("DejaVuSans.ttf")}}
                          << "qml/fonts/face.ttf" << fontBytes("DejaVuSerif.ttf")
                          << QByteArray("SHOW DejaVu Sans .") << QByteArray("SHOW DejaVu Serif .")
                          << QColor() << QColor();

    // The font of a style kept in a singleton of the project.
    QTest::newRow("font of a singleton")
            << ProjectFiles {{"qml/Main.qml", reportingWindow("", "", "Style.face.name")},
                             {"qml/qmldir", "singleton Style 1.0 Style.qml\n"},
                             {"qml/Style.qml",
                              "pragma Singleton\nimport QtQuick 2.12\nQtObject {\n"
                              "    property FontLoader face: FontLoader { source: "
                              "\"fonts/face.ttf\" }\n}\n"},
                             {"qml/fonts/face.ttf", fontBytes("DejaVuSans.ttf")}}
            << "qml/fonts/face.ttf" << fontBytes("DejaVuSerif.ttf")
            << QByteArray("SHOW DejaVu Sans .") << QByteArray("SHOW DejaVu Serif .") << QColor()
            << QColor();

    // A shader read from its file: drawn only with OpenGL, on an X screen (tst_liveloop_xvfb).
    const QByteArray tint = "varying highp vec2 qt_TexCoord0;\nuniform lowp float qt_Opacity;\n"
                            "void main() { gl_FragColor = vec4(%1) * qt_Opacity; }\n";
    QTest::newRow("shader")
            << ProjectFiles {{"qml/Main.qml",
                              reportingWindow(
                                      "",
                                      "    ShaderEffect { id: shown; width: 20; height: 20\n"
                                      "        fragmentShader: "
                                      "Qt.resolvedUrl(\"shaders/tint.frag\") }\n",
                                      grab)},
                             {"qml/shaders/tint.frag",
                              QByteArray(tint).replace("%1", "1.0, 0.0, 0.0, 1.0")}}
            << "qml/shaders/tint.frag" << QByteArray(tint).replace("%1", "0.0, 0.0, 1.0, 1.0")
            << QByteArray("SHOW 20x20 grabbed .") << QByteArray("SHOW 20x20 grabbed .")
            << QColor(Qt::red) << QColor(Qt::blue);

    const QByteArray readAtStart
            = "    property string loaded\n"
              "    Component.onCompleted: {\n"
              "        var request = new XMLHttpRequest()\n"
              "        request.onreadystatechange = function() {\n"
              "            if (request.readyState === XMLHttpRequest.DONE)\n"
              "                loaded = JSON.parse(request.responseText).name\n"
              "        }\n"
              "        request.open(\"GET\", Qt.resolvedUrl(\"data.json\"))\n"
              "        request.send()\n"
              "    }\n";
    QTest::newRow("data read at start")
            << ProjectFiles {{"qml/Main.qml", reportingWindow("", readAtStart, "loaded")},
                             {"qml/data.json", "{\"name\": \"apple\"}\n"}}
            << "qml/data.json" << QByteArray("{\"name\": \"plum\"}\n") << QByteArray("SHOW apple .")
            << QByteArray("SHOW plum .") << QColor() << QColor();

    const QByteArray app = "import QtQuick 2.12\nimport Zento 3.0\nApp {\n"
                           "    Timer {\n        interval: 100; running: true; repeat: true\n"
                           "        onTriggered: console.log(\"SHOW \" + title + \" .\")\n"
                           "    }\n}\n";
    QTest::newRow("configuration")
            << ProjectFiles {{"qml/Main.qml", app}, {"qml/config.json", "{\"title\": \"First\"}\n"}}
            << "qml/config.json" << QByteArray("{\"title\": \"Second\"}\n")
            << QByteArray("SHOW First .") << QByteArray("SHOW Second .") << QColor() << QColor();
}

// A saved file that is not a QML document (a script, a picture, a font, data, the configuration):
// after the save the client shows what a fresh start of the same files shows, and when that takes
// a full reload the log says so with the project's own file name.
void tst_LiveLoop::savedFileShowsAFreshStart()
{
    QFETCH(ProjectFiles, files);
    QFETCH(QString, saved);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QColor, grabBefore);
    QFETCH(QColor, grabAfter);
    QVERIFY2(!content.isEmpty(), "a file of the row is missing");
    if (saved.endsWith(".frag") && qEnvironmentVariable("QT_QUICK_BACKEND") == "software")
        QSKIP("a shader is drawn only with OpenGL: tst_liveloop_xvfb runs this row");

    QTemporaryDir home;
    QTemporaryDir project;
    QTemporaryDir shots;
    const QString shot = shots.filePath("shot.png");
    for (auto &file : files)
        file.second.replace("%SHOT%", shot.toUtf8());
    QVERIFY(writeFiles(project.path(), files));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    auto waitFor = [&](const QByteArray &text) {
        return QTest::qWaitFor([&] { return output.contains(text); }, 30000);
    };
    // The colour at the centre of the grab on disk, once it is the given one.
    auto grabbed = [&](const QColor &color) {
        return !color.isValid()
                || QTest::qWaitFor(
                        [&] {
                            const QImage image(shot);
                            return !image.isNull()
                                    && image.pixelColor(image.width() / 2, image.height() / 2)
                                    == color;
                        },
                        30000);
    };
    QVERIFY2(waitFor(before), output.constData());
    QVERIFY2(grabbed(grabBefore), output.right(2000).constData());

    QTest::qWait(500);
    const int saveAt = output.size();
    QVERIFY(writeFiles(project.path(), {{saved, content}}));
    QVERIFY2(QTest::qWaitFor([&] { return output.indexOf(after, saveAt) >= 0; }, 30000),
             output.mid(saveAt).constData());
    QVERIFY2(grabbed(grabAfter), output.right(2000).constData());
    // What shows stays so; it is not the old state coming back.
    const int shownAt = output.size();
    QVERIFY(QTest::qWaitFor(
            [&] { return output.count("SHOW") > output.left(shownAt).count("SHOW") + 3; }, 30000));
    if (before != after)
        QVERIFY2(!output.mid(shownAt).contains(before), output.mid(saveAt).constData());
    QVERIFY2(grabbed(grabAfter), output.right(2000).constData());

    // The log names the project's file, never the client's copy of it.
    const QByteArray log = output.mid(saveAt);
    QVERIFY2(log.contains("reloading in full") && log.contains(saved.toUtf8()), log.constData());
    QVERIFY2(!log.contains(home.path().toUtf8()), log.constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// Two font files of one family, each shown by a FontLoader: which of the two fonts the saved
// file had cannot be told, so its new font shows only after the client starts again, and the
// log says so with the project's file name.
void tst_LiveLoop::fontOfASharedFamilyIsNamed()
{
    const QByteArray bold = fontBytes("DejaVuSans-Bold.ttf");
    const QByteArray serif = fontBytes("DejaVuSerif.ttf");
    QVERIFY2(!bold.isEmpty() && !serif.isEmpty(), "a font of the test is missing");
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(writeFiles(
            project.path(),
            {{"qml/Main.qml",
              reportingWindow("",
                              "    FontLoader { id: plain; source: \"fonts/plain.ttf\" }\n"
                              "    FontLoader { id: bold; source: \"fonts/bold.ttf\" }\n",
                              "plain.name + \"/\" + bold.name")},
             {"qml/fonts/plain.ttf", fontBytes("DejaVuSans.ttf")},
             {"qml/fonts/bold.ttf", bold}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.contains("SHOW DejaVu Sans/DejaVu Sans ."); },
                             30000),
             output.constData());

    QTest::qWait(500);
    const int saveAt = output.size();
    QFile plain(project.filePath("qml/fonts/plain.ttf"));
    QVERIFY(plain.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plain.write(serif);
    plain.close();
    const QByteArray named = "qml/fonts/plain.ttf changed, but the font it had is still shown";
    QVERIFY2(QTest::qWaitFor([&] { return output.indexOf(named, saveAt) >= 0; }, 30000),
             output.mid(saveAt).constData());
    // The project runs on, with both fonts it had.
    const int namedAt = output.indexOf(named, saveAt);
    QVERIFY2(QTest::qWaitFor(
                     [&] { return output.indexOf("SHOW DejaVu Sans/DejaVu Sans .", namedAt) >= 0; },
                     30000),
             output.mid(saveAt).constData());
    QVERIFY2(!output.mid(saveAt).contains(home.path().toUtf8()), output.mid(saveAt).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(tst_LiveLoop)
#include "tst_liveloop.moc"
