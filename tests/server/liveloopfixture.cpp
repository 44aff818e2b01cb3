/*
 * Builds project folders on disk, lists what is in them, launches the live server as a child
 * process and reads numbers back out of its collected output. A test writes its files first, then
 * passes the folder to startServer, which keeps appending to the caller's buffer while the event
 * loop runs. The "LOOP" lines that writeMain puts into a project are meant to be looked for in
 * that buffer, and lastTicks searches such text for a counter.
 */
#include "liveloopfixture.h"

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

bool writeFiles(const QString &folder, const ProjectFiles &files)
{
    for (const auto &file : files) {
        const QFileInfo info(QDir(folder).filePath(file.first));
        QFile out(info.filePath());
        // The conditions run in order, as a file cannot be opened before its folder exists. The
        // first failure ends the whole call, and files written before it stay on disk.
        if (!QDir().mkpath(info.path()) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(file.second) != file.second.size())
            return false;
    }
    return true;
}

QStringList fileNames(const QString &folder)
{
    QStringList names;
    // Without the Hidden flag, names that start with a dot would be left out. Names carry no
    // folder, so equal names in two folders appear twice.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    return names;
}

QStringList relativeFiles(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so sorting is what lets callers compare two lists directly.
    paths.sort();
    return paths;
}

void writeMain(const QString &path, const QString &marker)
{
    QFile file(path);
    // A failing QVERIFY returns from this helper alone; the calling test is marked as failed but
    // runs on.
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

void startServer(QProcess *server, const QTemporaryDir &home, const QString &project,
                 QByteArray *output)
{
    // The child inherits the caller's environment, and the entries below replace the ones that
    // would lead it to the user's own settings and data.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    // Where a server keeps the lock of the folder it serves.
    const QString runtime = home.filePath("runtime");
    QDir().mkpath(runtime);
    // A runtime directory has to be accessible to its owner alone; Qt warns about one with wider
    // permissions.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    // Headless unless the test runs on an X screen.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb") {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
    }
    server->setProcessEnvironment(environment);
    // Error output is folded into standard output, so the one readAll below collects both.
    server->setProcessChannelMode(QProcess::MergedChannels);
    server->setWorkingDirectory(home.path());
    QObject::connect(server, &QProcess::readyRead, server,
                     [server, output] { *output += server->readAll(); });
    server->start(QStringLiteral(ZENTO_LIVE_SERVER), {project});
    QVERIFY(server->waitForStarted());
}

int lastTicks(const QByteArray &text, const QString &pattern)
{
    // Later matches overwrite earlier ones: counts 1, 2, 3 and then 1 after a reload give 1, not
    // the highest value.
    int ticks = 0;
    auto it = QRegularExpression(pattern).globalMatch(QString::fromUtf8(text));
    while (it.hasNext())
        ticks = it.next().captured(1).toInt();
    return ticks;
}
