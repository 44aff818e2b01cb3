// The two real programs on loopback: after a save the client shows what a fresh start of the
// same files shows, a game's physics included, and the log names the project's own files.
#include "liveloopfixture.h"

#include <filewatcher.h>
#include <processguard.h>
#include <server.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdir.h>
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

class tst_LiveLoopSaves : public QObject
{
    Q_OBJECT
private slots:
    void gamePhysicsAfterEverySave();
    void gameWorldRemovedAndPutBackHot();
    void deletedFileIsGoneAfterTheNextConnect();
    void savedFileShowsAFreshStart_data();
    void savedFileShowsAFreshStart();
    void fontOfASharedFamilyIsNamed();
    void editedFilterExpressionAppliesHot();
    void spriteInsertedFirstIsShownFirst();
    void typedFieldsStayOnTheirFields_data();
    void typedFieldsStayOnTheirFields();
    void logSaysOnlyWhatIsTrue();
    void chosenEntryStaysWhenTheModelGrows();
    void scrolledListKeepsItsPlace();
    void leftStateEditedStaysHot();

private:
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
};

// The smallest game: a box with a collider of default density over a static ground. Its scene
// reports where the box is and whether its body belongs to the scene's own world.
void tst_LiveLoopSaves::writeGame(const QString &path, const QString &marker)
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
void tst_LiveLoopSaves::gamePhysicsAfterEverySave()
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

QList<QPair<int, int>> tst_LiveLoopSaves::physicsReports(const QByteArray &output,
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

bool tst_LiveLoopSaves::waitForPhysicsReport(const QByteArray &output, const QByteArray &marker,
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
void tst_LiveLoopSaves::writeGameWithWorld(const QString &path, const QString &marker, bool world,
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
void tst_LiveLoopSaves::gameWorldRemovedAndPutBackHot()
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

// A file deleted while no server ran is gone from the client's copy once a server sends the
// project again, and the project runs as a fresh copy of the folder runs: without it (the
// server tests compare with a client that starts with an empty cache).
void tst_LiveLoopSaves::deletedFileIsGoneAfterTheNextConnect()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    // The page uses the helper; the main file says whether the page could be made.
    QVERIFY(writeFiles(
            project.path(),
            {{"qml/Main.qml",
              "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
              "Window {\n    width: 200; height: 100; visible: true\n"
              "    Loader { id: page; source: \"Page.qml\" }\n"
              "    Component.onCompleted: console.log(\"PAGE \" + (page.item ? \"made\" : "
              "\"failed\") + \" .\")\n}\n"},
             {"qml/Page.qml", "import QtQuick 2.12\nItem { Helper {} }\n"},
             {"qml/Helper.qml", "import QtQuick 2.12\nItem {}\n"}}));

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

// The server's own parts, as its program puts them together, and the real client it starts, with
// settings and project cache of its own: what the server logs is what it received from the
// client.
class ServerWithClient
{
public:
    explicit ServerWithClient(const QString &project)
        : server(0, 0)
    {
        watcher.watch(project);
        server.setPathProject(project);
        server.setProjectName("Proj");
        server.setPathMainQmlFile("/qml/Main.qml");
        server.setWatcher(&watcher);
        QObject::connect(&server, &Server::connected, &server, [this](const QString &udid) {
            client = udid;
            server.sendProject(udid);
        });
        QObject::connect(&watcher, &FileWatcher::changedFilesReported, &server,
                         [this](const QStringList &files) {
                             if (!client.isEmpty())
                                 server.sendFiles(client, files);
                         });
        QObject::connect(&server, &Server::logMessage, &server,
                         [this](const QString &, const QString &line) { log << line; });
    }

    bool start()
    {
        const QString script = clientHome.filePath("client.sh");
        if (!writeFiles(clientHome.path(),
                        {{"client.sh",
                          QStringLiteral("#!/bin/sh\nexport HOME='%1' XDG_DATA_HOME='%1/data' "
                                         "XDG_CONFIG_HOME='%1/config'\nexec '%2' \"$@\"\n")
                                  .arg(clientHome.path(), QStringLiteral(ZENTO_LIVE_CLIENT))
                                  .toUtf8()}}))
            return false;
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        server.setLocalClientProgram(script);
        return server.startLocalClient();
    }

    // Waits until a line the server received since the line from holds the text.
    bool shows(const QString &text, int from) const
    {
        return QTest::qWaitFor([&] { return !log.mid(from).filter(text).isEmpty(); }, 30000);
    }

    QTemporaryDir clientHome;
    FileWatcher watcher;
    Server server;
    QString client;
    QStringList log;
};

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

void tst_LiveLoopSaves::savedFileShowsAFreshStart_data()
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

    // A shader read from its file: drawn only with OpenGL, on an X screen (tst_liveloopsaves_xvfb).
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
void tst_LiveLoopSaves::savedFileShowsAFreshStart()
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
        QSKIP("a shader is drawn only with OpenGL: tst_liveloopsaves_xvfb runs this row");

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
void tst_LiveLoopSaves::fontOfASharedFamilyIsNamed()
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

// A proxy model's filter expression, edited: the running project filters its rows with the new
// expression, as a fresh start does, without a full reload and without an error in the log.
void tst_LiveLoopSaves::editedFilterExpressionAppliesHot()
{
    // Shows the names of the rows that pass and how often the timer ran, which a full reload
    // starts again from 0.
    const auto mainFile = [](const QByteArray &expression) {
        return reportingWindow("import Zento 3.0\n",
                               "    id: root\n"
                               "    property int priceLimit: 7\n"
                               "    property int ticks: 0\n"
                               "    ListModel { id: goods\n"
                               "        ListElement { name: \"a\"; price: 1; stock: 0 }\n"
                               "        ListElement { name: \"b\"; price: 3; stock: 2 }\n"
                               "        ListElement { name: \"c\"; price: 6; stock: 1 }\n"
                               "        ListElement { name: \"d\"; price: 8; stock: 4 }\n"
                               "    }\n"
                               "    SortFilterProxyModel { id: proxy; sourceModel: goods\n"
                               "        filters: ExpressionFilter {\n"
                               "            expression: "
                                       + expression
                                       + "\n"
                                         "        }\n"
                                         "    }\n"
                                         "    function names() {\n"
                                         "        var shown = []\n"
                                         "        for (var i = 0; i < proxy.count; ++i)\n"
                                         "            shown.push(proxy.get(i, \"name\"))\n"
                                         "        return shown.join(\",\")\n"
                                         "    }\n",
                               "names() + \" \" + (++ticks)");
    };
    QTemporaryDir home;
    QTemporaryDir project;
    const QByteArray cheap = "model.price < root.priceLimit";
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile(cheap)}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.count("SHOW a,b,c ") >= 3; }, 30000),
             output.constData());

    const int saveAt = output.size();
    QVERIFY(writeFiles(project.path(),
                       {{"qml/Main.qml", mainFile(cheap + " && model.stock > 0")}}));
    QVERIFY2(QTest::qWaitFor([&] { return output.indexOf("SHOW b,c ", saveAt) >= 0; }, 30000),
             output.mid(saveAt).constData());
    // The timer ran on: the project was not started again.
    const int ticksBefore = lastTicks(output, QStringLiteral("SHOW a,b,c (\\d+) \\."));
    const QRegularExpressionMatch after = QRegularExpression("SHOW b,c (\\d+) \\.")
                                                  .match(QString::fromUtf8(output.mid(saveAt)));
    QVERIFY2(after.hasMatch() && after.captured(1).toInt() > ticksBefore,
             output.mid(saveAt).constData());
    for (const char *error : {"Error", "Unable to assign", "Cannot use hot reload"})
        QVERIFY2(!output.mid(saveAt).contains(error), output.mid(saveAt).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// A sprite inserted before the others of a stopped sprite sequence: the running project shows it
// as a fresh start does, as the sequence's current sprite and with its frame size, without a
// full reload.
void tst_LiveLoopSaves::spriteInsertedFirstIsShownFirst()
{
    const auto mainFile = [](const QByteArray &sprites) {
        return reportingWindow("import Zento 3.0\n",
                               "    property int ticks: 0\n"
                               "    SpriteSequence { id: sequence; running: false\n"
                               "        defaultSource: \"strip.png\"\n"
                                       + sprites + "    }\n",
                               "sequence.currentSprite + \" \" + sequence.width + \"x\" "
                               "+ sequence.height + \" \" + (++ticks)");
    };
    const QByteArray run = "        Sprite { name: \"run\"; frameWidth: 16; frameHeight: 16; "
                           "frameCount: 2 }\n"
                           "        Sprite { name: \"jump\"; frameWidth: 16; frameHeight: 16; "
                           "startFrameColumn: 3; frameCount: 2 }\n";
    const QByteArray fall = "        Sprite { name: \"fall\"; frameWidth: 8; frameHeight: 12; "
                            "startFrameColumn: 7; frameCount: 1 }\n";
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(writeFiles(
            project.path(),
            {{"qml/Main.qml", mainFile(run)}, {"qml/strip.png", picture(QSize(64, 16), Qt::red)}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.count("SHOW run 16x16 ") >= 3; }, 30000),
             output.constData());

    const int saveAt = output.size();
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile(fall + run)}}));
    const QRegularExpression shown("SHOW fall 8x12 (\\d+) \\.");
    QRegularExpressionMatch after;
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return (after = shown.match(QString::fromUtf8(output.mid(saveAt))))
                                 .hasMatch();
                     },
                     30000),
             output.mid(saveAt).constData());
    // The timer ran on: the project was not started again.
    QVERIFY2(after.captured(1).toInt() > 3, output.mid(saveAt).constData());
    for (const char *problem : {"Error", "Cannot use hot reload", "reloading in full"})
        QVERIFY2(!output.mid(saveAt).contains(problem), output.mid(saveAt).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// A form whose fields the user typed into, saved with a new field first that shares its width
// with the old password field, whose width the save edits: the typed texts stay in the fields
// they were typed into, without a full reload.
void tst_LiveLoopSaves::typedFieldsStayOnTheirFields_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("typed"); // the text typed into each field in order, or none
    QTest::addColumn<QByteArray>("shown"); // what the saved fields show

    const auto field = [](const QByteArray &placeholder, const QByteArray &rest = QByteArray()) {
        return "        TextField { placeholderText: \"" + placeholder + "\"" + rest + " }\n";
    };
    QTest::newRow("a field inserted before them")
            << field("Email") + field("Password", "; width: 160")
            << field("Name", "; width: 160") + field("Email") + field("Password", "; width: 240")
            << QByteArray("me@example.org,secret")
            << QByteArray("Name=,Email=me@example.org,Password=secret");
    // What names a field counts for more than its width.
    const QByteArray threeFields = field("Name", "; width: 160") + field("Email", "; width: 160")
            + field("Phone", "; width: 160");
    QTest::newRow("one renamed and widened, a field with its old width inserted after it")
            << threeFields
            << field("Name", "; width: 160") + field("Email address", "; width: 220")
                    + field("Mobile", "; width: 160") + field("Phone", "; width: 160")
            << QByteArray(",me@example.org,555 0100")
            << QByteArray("Name=,Email address=me@example.org,Mobile=,Phone=555 0100");
    QTest::newRow("one renamed and widened, a field with its old width inserted before it")
            << threeFields
            << field("Name", "; width: 160") + field("Mobile", "; width: 160")
                    + field("Email address", "; width: 220") + field("Phone", "; width: 160")
            << QByteArray(",me@example.org,555 0100")
            << QByteArray("Name=,Mobile=,Email address=me@example.org,Phone=555 0100");
    // An edited field moved past one written as it was is that field, moved.
    QTest::newRow("one moved past the other and renamed")
            << field("Nickname") + field("City")
            << field("City") + field("Nickname (shown to others)") << QByteArray("ada")
            << QByteArray("City=,Nickname (shown to others)=ada");
}

// The user's typing is done at start; the window shows each field's placeholder and text, and
// how often its timer ran, which a full reload starts again from 0.
void tst_LiveLoopSaves::typedFieldsStayOnTheirFields()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, shown);

    // The typing, and what the fields show before the save.
    QByteArray typing;
    QByteArrayList shownBefore;
    const QList<QByteArray> texts = typed.split(',');
    QRegularExpressionMatchIterator placeholders
            = QRegularExpression(QStringLiteral("placeholderText: \"([^\"]*)\""))
                      .globalMatch(QString::fromUtf8(before));
    for (int i = 0; placeholders.hasNext(); ++i) {
        const QByteArray text = texts.value(i);
        shownBefore << placeholders.next().captured(1).toUtf8() + "=" + text;
        if (!text.isEmpty())
            typing += "        form.children[" + QByteArray::number(i) + "].insert(0, \"" + text
                    + "\")\n";
    }
    const auto mainFile = [&typing](const QByteArray &fields) {
        return reportingWindow("import QtQuick.Controls 2.12\n",
                               "    property int ticks: 0\n"
                               "    Column { id: form\n"
                                       + fields
                                       + "    }\n"
                                         "    Component.onCompleted: {\n"
                                       + typing
                                       + "    }\n"
                                         "    function fields() {\n"
                                         "        var shown = []\n"
                                         "        for (var i = 0; i < form.children.length; ++i)\n"
                                         "            shown.push(form.children[i].placeholderText"
                                         " + \"=\" + form.children[i].text)\n"
                                         "        return shown.join(\",\")\n"
                                         "    }\n",
                               "fields() + \" \" + (++ticks)");
    };
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile(before)}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor(
                     [&] { return output.count("SHOW " + shownBefore.join(',') + " ") >= 3; },
                     30000),
             output.constData());

    const int saveAt = output.size();
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile(after)}}));
    const QByteArray report = "SHOW " + shown + " ";
    QVERIFY2(QTest::qWaitFor([&] { return output.indexOf(report, saveAt) >= 0; }, 30000),
             output.mid(saveAt).constData());
    // The timer ran on: the project was not started again.
    const QString ticks = QStringLiteral("SHOW .+ (\\d+) \\.");
    const int ticksBefore = lastTicks(output.left(saveAt), ticks);
    const QRegularExpressionMatch afterSave = QRegularExpression(ticks).match(
            QString::fromUtf8(output.mid(output.indexOf(report, saveAt))));
    QVERIFY2(afterSave.hasMatch() && afterSave.captured(1).toInt() > ticksBefore,
             output.mid(saveAt).constData());
    QVERIFY2(!output.mid(saveAt).contains("Cannot use hot reload"), output.mid(saveAt).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// What the server receives as the client's log after a save: no warning about the margins a
// save changes, and an error that the running project prints with its file names the project's
// file, not the client's copy of it.
void tst_LiveLoopSaves::logSaysOnlyWhatIsTrue()
{
    const auto mainFile = [](const QByteArray &margins, const QByteArray &expression) {
        return reportingWindow(
                "import Zento 3.0\n",
                "    Item { width: 200; height: 100\n"
                "        Rectangle { id: box; anchors.fill: parent\n"
                "            anchors.margins: "
                        + margins
                        + " } }\n"
                          "    ListModel { id: goods\n"
                          "        ListElement { name: \"a\"; age: 3 }\n"
                          "        ListElement { name: \"b\"; age: 9 }\n"
                          "    }\n"
                          "    SortFilterProxyModel { id: proxy; sourceModel: goods\n"
                          "        filters: ExpressionFilter { expression: "
                        + expression + " } }\n",
                "box.width + \" \" + proxy.count");
    };
    const QByteArray filter = "model.age > 5";
    QTemporaryDir project;
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile("30", filter)}}));
    ServerWithClient loop(project.path());
    QVERIFY(loop.start());
    const QStringList &log = loop.log;
    const auto shows = [&loop](const QString &text, int from) { return loop.shows(text, from); };
    QVERIFY2(shows("SHOW 140 1 .", 0), qPrintable(log.join('\n')));

    // The margins written out, changed.
    QTest::qWait(500);
    int saveAt = log.size();
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile("5", filter)}}));
    QVERIFY2(shows("SHOW 190 1 .", saveAt), qPrintable(log.mid(saveAt).join('\n')));
    for (const QString &line : log.mid(saveAt)) {
        QVERIFY2(!line.contains("Anchor line not handled") && !line.contains("Cannot use hot"),
                 qPrintable(log.mid(saveAt).join('\n')));
    }

    // A typo in the filter's expression: the error names the project's file and line.
    QTest::qWait(500);
    saveAt = log.size();
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile("5", "modle.age > 5")}}));
    const QString error = "qml/Main.qml:14: ReferenceError: modle is not defined";
    QVERIFY2(shows(error, saveAt), qPrintable(log.mid(saveAt).join('\n')));
    for (const QString &line : log.mid(saveAt)) {
        QVERIFY2(!line.contains(loop.clientHome.path()) && !line.contains("ZentoLiveClient/Proj"),
                 qPrintable(line));
    }
    loop.server.stopLocalClient();
}

// The entry the user chose in a combo box stays chosen, without a full reload, when a save adds
// an entry to its model: writing a model resets the box to its first entry.
void tst_LiveLoopSaves::chosenEntryStaysWhenTheModelGrows()
{
    // The user presses the down key once, in the first second; the box shows what is chosen,
    // and how many times the report ran, which a full reload starts again from 0.
    const auto mainFile = [](const QByteArray &model) {
        return reportingWindow("import QtQuick.Controls 2.12\n",
                               "    property int ticks: 0\n"
                               "    ComboBox { id: box; model: ["
                                       + model
                                       + "] }\n"
                                         "    Timer { interval: 300; running: true\n"
                                         "        onTriggered: box.incrementCurrentIndex() }\n",
                               "box.currentText + \" of \" + box.count + \" \" + (++ticks)");
    };
    QTemporaryDir home;
    QTemporaryDir project;
    const QByteArray units = "\"Metric\", \"Imperial\"";
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile(units)}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.count("SHOW Imperial of 2 ") >= 2; }, 30000),
             output.constData());

    const int saveAt = output.size();
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile(units + ", \"Nautical\"")}}));
    QVERIFY2(QTest::qWaitFor([&] { return output.indexOf(" of 3 ", saveAt) >= 0; }, 30000),
             output.mid(saveAt).constData());
    QVERIFY2(QTest::qWaitFor([&] { return output.count(" of 3 ") >= 3; }, 30000),
             output.mid(saveAt).constData());
    // The report ran on, with the user's entry: the project was not started again.
    const int ticksBefore
            = lastTicks(output.left(saveAt), QStringLiteral("SHOW \\w+ of \\d (\\d+) \\."));
    const QRegularExpression report("SHOW (\\w+) of (\\d) (\\d+) \\.");
    auto it = report.globalMatch(QString::fromUtf8(output.mid(saveAt)));
    while (it.hasNext()) {
        const QRegularExpressionMatch shown = it.next();
        if (shown.captured(2) != QLatin1String("3"))
            continue;
        QCOMPARE(shown.captured(1), QStringLiteral("Imperial"));
        QVERIFY2(shown.captured(3).toInt() > ticksBefore, output.mid(saveAt).constData());
    }
    for (const char *error : {"Error", "Cannot use hot reload"})
        QVERIFY2(!output.mid(saveAt).contains(error), output.mid(saveAt).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// A list the user scrolled down to its tenth row, saved with its delegate edited: the list makes
// its rows anew from the saved delegate and still shows the tenth row at its top, as a fresh
// start scrolled the same does, without a full reload.
void tst_LiveLoopSaves::scrolledListKeepsItsPlace()
{
    // Shows the row at the top of the list and how often the timer ran, which a full reload
    // starts again from 0. The list is scrolled once, as the user would.
    const auto mainFile = [](const QByteArray &label) {
        return reportingWindow("",
                               "    property int ticks: 0\n"
                               "    ListView { id: list; anchors.fill: parent; model: 100\n"
                               "        delegate: Text { height: 40; text: \""
                                       + label
                                       + " \" + index } }\n"
                                         "    Timer { interval: 200; running: true\n"
                                         "        onTriggered: list.contentY = 360 }\n",
                               "list.itemAt(10, list.contentY + 1).text + \" \" + (++ticks)");
    };
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile("Row")}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.count("SHOW Row 9 ") >= 3; }, 30000),
             output.constData());

    const int saveAt = output.size();
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile("Item")}}));
    QVERIFY2(QTest::qWaitFor([&] { return output.indexOf("SHOW Item ", saveAt) >= 0; }, 30000),
             output.mid(saveAt).constData());
    // Shown a few times over: the list stays at its tenth row.
    const int shownAt = output.indexOf("SHOW Item ", saveAt);
    QVERIFY(QTest::qWaitFor([&] { return output.mid(shownAt).count("SHOW") > 3; }, 30000));
    const QByteArray shown = output.mid(shownAt);
    QVERIFY2(!shown.contains("SHOW Item 0 ") && !shown.contains("SHOW Row"), shown.constData());
    // The timer ran on: the project was not started again.
    const int ticksBefore
            = lastTicks(output.left(saveAt), QStringLiteral("SHOW Row 9 (\\d+) \\."));
    const QRegularExpressionMatch after
            = QRegularExpression("SHOW Item 9 (\\d+) \\.").match(QString::fromUtf8(shown));
    QVERIFY2(after.hasMatch() && after.captured(1).toInt() > ticksBefore, shown.constData());
    for (const char *error : {"Error", "Cannot use hot reload"})
        QVERIFY2(!output.mid(saveAt).contains(error), output.mid(saveAt).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// An app whose theme the user switched to dark by a click on its card, after typing into its
// field, saved with the colour of the light theme edited: the log the server receives says of no
// full reload, the typed text and the dark theme stay, and the next click shows the saved light
// colour, as a fresh start with the same clicks would.
void tst_LiveLoopSaves::leftStateEditedStaysHot()
{
    // The user stands in a timer of the project: it types and clicks the card once, and once
    // more when a save names it "again". The window reports which save runs, the field's text,
    // the card's colour and how often the report ran, which a full reload starts again from 0.
    const auto mainFile = [](const QByteArray &save, const QByteArray &light,
                             const QByteArray &user) {
        return "import QtQuick 2.12\nimport Zento 3.0\n"
               "App { id: app; property bool dark: false; property color card: \"white\"\n"
               "    property int ticks: 0\n"
               "    Item { state: app.dark ? \"dark\" : \"light\"\n"
               "        states: [ State { name: \"light\"; PropertyChanges { target: app; card: \""
                + light
                + "\" } },\n"
                  "                  State { name: \"dark\"; PropertyChanges { target: app; "
                  "card: \"#1e1e1e\" } } ] }\n"
                  "    Rectangle { id: box; width: 300; height: 100; color: app.card\n"
                  "        MouseArea { id: area; anchors.fill: parent; "
                  "onClicked: app.dark = !app.dark } }\n"
                  "    AppTextField { id: field; y: 120; width: 300 }\n"
                  "    Timer { "
                + user
                + "interval: 300; running: true; repeat: true\n"
                  "        property int clicks: 0\n"
                  "        onTriggered: {\n"
                  "            if (clicks === 0) { field.insert(0, \"ada\"); area.clicked(null); "
                  "clicks = 1 }\n"
                  "            if (clicks === 1 && objectName === \"again\") { "
                  "area.clicked(null); clicks = 2 } } }\n"
                  "    Timer { interval: 100; running: true; repeat: true\n"
                  "        onTriggered: console.log(\"SHOW "
                + save
                + " \" + field.text + \" \" + box.color + \" \" + (++ticks) + \" .\") }\n"
                  "}\n";
    };
    QTemporaryDir project;
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile("0", "#f5f5f5", "")}}));
    ServerWithClient loop(project.path());
    QVERIFY(loop.start());
    const QStringList &log = loop.log;
    const auto shows = [&loop](const QString &text, int from) { return loop.shows(text, from); };
    QVERIFY2(shows("SHOW 0 ada #1e1e1e", 0), qPrintable(log.join('\n')));
    const auto lastTicks = [](const QStringList &lines) {
        const QRegularExpression ticks("SHOW \\d \\S* \\S+ (\\d+) \\.");
        int last = 0;
        for (const QString &line : lines) {
            const QRegularExpressionMatch shown = ticks.match(line);
            if (shown.hasMatch())
                last = shown.captured(1).toInt();
        }
        return last;
    };

    // Light's colour edited while the app is dark: the text and the theme stay, the report ran
    // on.
    QTest::qWait(500);
    int saveAt = log.size();
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", mainFile("1", "#fafafa", "")}}));
    QVERIFY2(shows("SHOW 1 ", saveAt), qPrintable(log.mid(saveAt).join('\n')));
    const int ticksBefore = lastTicks(log.mid(0, saveAt));
    const QStringList saved = log.mid(saveAt).filter("SHOW 1 ");
    QVERIFY2(saved.first().contains("SHOW 1 ada #1e1e1e "), qPrintable(saved.first()));
    QVERIFY2(lastTicks(saved) > ticksBefore, qPrintable(log.mid(saveAt).join('\n')));
    for (const QString &line : log.mid(saveAt))
        QVERIFY2(!line.contains("Cannot use hot"), qPrintable(log.mid(saveAt).join('\n')));

    // The user clicks once more: the card shows the saved light colour.
    QTest::qWait(500);
    saveAt = log.size();
    QVERIFY(writeFiles(project.path(),
                       {{"qml/Main.qml", mainFile("2", "#fafafa", "objectName: \"again\"; ")}}));
    QVERIFY2(shows("SHOW 2 ada #fafafa ", saveAt), qPrintable(log.mid(saveAt).join('\n')));
    for (const QString &line : log.mid(saveAt))
        QVERIFY2(!line.contains("Cannot use hot"), qPrintable(log.mid(saveAt).join('\n')));
    QVERIFY2(lastTicks(log.mid(saveAt)) > ticksBefore, qPrintable(log.mid(saveAt).join('\n')));
    loop.server.stopLocalClient();
}

QTEST_GUILESS_MAIN(tst_LiveLoopSaves)
#include "tst_liveloopsaves.moc"
