// The two real programs on loopback: the server starts its desktop client, which runs the
// project; saved files reach the client and it reloads.
#include "liveloopfixture.h"

#include <processguard.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

class tst_LiveLoop : public QObject
{
    Q_OBJECT
private slots:
    void saveReachesTheClient();
    void editKeepsRunTimeState();
    void clientEndsWithAKilledServer();
    void missingProjectIsNamedAndPickedUp_data();
    void missingProjectIsNamedAndPickedUp();
    void secondServerOnTheFolderIsRefused();
    void secondDesktopClientTakesItsPlace();
    void readmeNewProject_data();
    void readmeNewProject();
};

namespace {
// Starts the server on a project whose main file logs "LOOP one", and waits until its desktop
// client ran it.
bool serveProjectOne(QProcess *server, const QTemporaryDir &home, const QTemporaryDir &project,
                     QByteArray *output)
{
    if (!QDir(project.path()).mkpath("qml"))
        return false;
    writeMain(project.filePath("qml/Main.qml"), "one");
    startServer(server, home, project.path(), output);
    return !QTest::currentTestFailed()
            && QTest::qWaitFor([&] { return output->contains("LOOP one"); }, 30000);
}
} // namespace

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

// A server that dies without cleaning up (a crash, SIGKILL) takes its desktop client with it.
void tst_LiveLoop::clientEndsWithAKilledServer()
{
    QTemporaryDir home;
    QTemporaryDir project;
    // Declared first, so it outlives the process whose output a failed check leaves running.
    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    QVERIFY2(serveProjectOne(&server, home, project, &output), output.constData());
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

// A second desktop client, started by hand with its own home, takes the server's one desktop
// client tab; the first one is told why the server let it go, and says so.
void tst_LiveLoop::secondDesktopClientTakesItsPlace()
{
    QTemporaryDir home;
    QTemporaryDir secondHome;
    QTemporaryDir project;
    // Declared first, so they outlive the processes whose output a failed check leaves running.
    QByteArray output;
    QByteArray secondOutput;
    QProcess server;
    ProcessGuard guard(&server);
    QVERIFY2(serveProjectOne(&server, home, project, &output), output.constData());
    const QRegularExpressionMatch listening
            = QRegularExpression("Live Server listening on port (\\d+)")
                      .match(QString::fromUtf8(output));
    QVERIFY2(listening.hasMatch(), output.constData());

    QProcess second;
    ProcessGuard secondGuard(&second);
    QProcessEnvironment environment = server.processEnvironment();
    environment.insert("HOME", secondHome.path());
    environment.insert("XDG_CONFIG_HOME", secondHome.filePath("config"));
    environment.insert("XDG_DATA_HOME", secondHome.filePath("data"));
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&second, &QProcess::readyRead, &second,
                     [&] { secondOutput += second.readAll(); });
    second.start(QStringLiteral(ZENTO_LIVE_CLIENT),
                 {"--liveclient-mode", "ws://localhost:" + listening.captured(1)});
    QVERIFY(second.waitForStarted());
    QVERIFY2(QTest::qWaitFor([&] { return secondOutput.contains("LOOP one"); }, 30000),
             secondOutput.constData());

    // The first client, whose output the server passes on, says why it went.
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return output.contains("The live server closed the connection: Another "
                                                "client with this client's device id connected");
                     },
                     30000),
             output.constData());
    QVERIFY2(output.contains("Let go of the older connection of client with udid "
                             "[OrvixLiveClientDesktop]"),
             output.constData());
    QCOMPARE(output.count("Connected client with udid [OrvixLiveClientDesktop]"), 2);

    second.terminate();
    QVERIFY(second.waitForFinished(10000));
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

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

QTEST_GUILESS_MAIN(tst_LiveLoop)
#include "tst_liveloop.moc"
