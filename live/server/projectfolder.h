#ifndef PROJECTFOLDER_H
#define PROJECTFOLDER_H

#include <QtCore/qfilesystemwatcher.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class ClientManager;
class FileWatcher;
class Server;

// Tells the user what is wrong with the project folder the server was started on (it does not
// exist, it is a file, it has no main QML file) and picks the project up once it is there: a
// folder created later is watched from then on, and a main QML file saved later becomes the
// project's main file and is sent to the connected clients.
class ProjectFolder : public QObject
{
    Q_OBJECT
    // Empty while the folder holds a project; otherwise what is wrong, in one sentence or two.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
public:
    ProjectFolder(Server *server, FileWatcher *watcher, ClientManager *clients,
                  QObject *parent = nullptr);

    // Checks the folder, reports a problem in the log and starts waiting for the project.
    void check();
    QString problem() const { return m_problem; }

Q_SIGNALS:
    void problemChanged();
    void mainFileFound(const QString &path, bool hasGameWindow);

private:
    void onFolderEvent();
    void onFilesChanged();
    void setProblem(const QString &problem);
    void waitForFolder();
    bool findMainFile();

    QPointer<Server> m_server;
    QPointer<FileWatcher> m_watcher;
    QPointer<ClientManager> m_clients;
    QFileSystemWatcher m_parentWatcher; // the nearest folder above a missing project folder
    QString m_absolutePath;
    QString m_problem;
};

#endif // PROJECTFOLDER_H
