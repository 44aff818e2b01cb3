/*
 * Tests the folder in a fixed order (missing, not a folder, no main QML file), and the first test
 * that fails becomes the problem text. Recovery comes from two signals: a directory watch on a
 * folder above leads to onFolderEvent(), and the file watcher's filesChanged leads to
 * onFilesChanged(). Both look for the main file if none is known and finish in check(), which
 * clears the problem once all tests pass. The absolute path is worked out in check(), so that has
 * to run before folder events can mean anything.
 */
#include "projectfolder.h"

#include "clientmanager.h"
#include "filewatcher.h"
#include "projectscanner.h"
#include "server.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

ProjectFolder::ProjectFolder(Server *server, FileWatcher *watcher, ClientManager *clients,
                             QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_watcher(watcher)
    , m_clients(clients)
{
    connect(&m_parentWatcher, &QFileSystemWatcher::directoryChanged, this,
            &ProjectFolder::onFolderEvent);
    if (watcher)
        connect(watcher, &FileWatcher::filesChanged, this, &ProjectFolder::onFilesChanged);
}

void ProjectFolder::check()
{
    m_absolutePath = QDir::cleanPath(QFileInfo(m_server->pathProject()).absoluteFilePath());
    const QFileInfo folder(m_absolutePath);
    if (!folder.exists()) {
        setProblem(QStringLiteral("The project folder %1 does not exist. Create it with the "
                                  "project's qml/Main.qml, or start the server on an existing "
                                  "project folder; the project is picked up once it is there.")
                           .arg(m_absolutePath));
        waitForFolder();
        return;
    }
    if (!folder.isDir()) {
        setProblem(QStringLiteral("%1 is a file, not a project folder. Start the server on the "
                                  "folder that holds the project's qml/Main.qml.")
                           .arg(m_absolutePath));
        return;
    }
    if (m_server->pathMainQmlFile().isEmpty()) {
        setProblem(QStringLiteral("No main QML file in %1: a project needs qml/Main.qml, whose "
                                  "root is an App, a GameWindow or a Window. The project is "
                                  "picked up when the file is saved.")
                           .arg(m_absolutePath));
        return;
    }
    setProblem(QString());
}

void ProjectFolder::setProblem(const QString &problem)
{
    // An unchanged problem is neither logged nor signalled again, so check() can run repeatedly
    // without flooding the log.
    if (problem == m_problem)
        return;
    m_problem = problem;
    if (!problem.isEmpty())
        qWarning().noquote() << "Live Server: " + problem;
    emit problemChanged();
}

void ProjectFolder::waitForFolder()
{
    // Watch the nearest folder above that exists; each level that appears moves the watch down.
    QString existing = m_absolutePath;
    // With only /home/u present, /home/u/work/Game climbs to /home/u. The root is its own parent,
    // which ends the climb.
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            return;
        existing = parent;
    }
    if (!m_parentWatcher.directories().isEmpty())
        m_parentWatcher.removePaths(m_parentWatcher.directories());
    m_parentWatcher.addPath(existing);
}

void ProjectFolder::onFolderEvent()
{
    // Any change in the watched folder arrives here, related or not, so the watch is placed anew
    // until the project folder exists.
    if (!QFileInfo(m_absolutePath).isDir()) {
        waitForFolder();
        return;
    }
    m_parentWatcher.removePaths(m_parentWatcher.directories());
    qInfo().noquote() << "Live Server: the project folder " + m_absolutePath + " is there now.";
    // Watching starts before the search, so a main file saved after the search can still arrive
    // through onFilesChanged().
    if (m_watcher)
        m_watcher->watch(m_server->pathProject());
    if (m_server->pathMainQmlFile().isEmpty())
        findMainFile();
    check();
}

void ProjectFolder::onFilesChanged()
{
    // Once a main file is known it stays: later changes do not start another search.
    if (!m_server || !m_server->pathMainQmlFile().isEmpty())
        return;
    if (findMainFile())
        check();
}

bool ProjectFolder::findMainFile()
{
    const ProjectScanner::MainFile mainFile
            = ProjectScanner::findMainQmlFile(m_server->pathProject());
    if (mainFile.path.isEmpty())
        return false;
    // Kept with its leading slash for the clients; the user knows it relative to the folder.
    QString shownPath = mainFile.path;
    if (shownPath.startsWith(QLatin1Char('/')))
        shownPath.remove(0, 1);
    qInfo().noquote() << "Live Server: the project's main QML file is " + shownPath;
    // The server learns the path before the clients and the signal's receivers do, because
    // Server::sendProject() reads it from there.
    m_server->setPathMainQmlFile(mainFile.path);
    if (m_clients)
        m_clients->projectFound(mainFile.hasGameWindow);
    emit mainFileFound(mainFile.path, mainFile.hasGameWindow);
    return true;
}
