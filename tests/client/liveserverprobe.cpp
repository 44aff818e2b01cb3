// The live server's objects on a project folder in a process of its own, standing in for the
// user who accepts every device that asks: answers discovery and sends the project.
// Usage: liveserver_probe <project folder>
#include <clientmanager.h>
#include <filewatcher.h>
#include <projectscanner.h>
#include <server.h>

#include <QtCore/qsettings.h>
#include <QtCore/qtextstream.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qapplication.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    // No desktop client beside this server: the client under test comes from elsewhere.
    QSettings().setValue(QStringLiteral("autoStartClient"), false);

    Server server;
    server.setPathProject(args.at(1));
    server.setProjectName(ProjectScanner::projectName(args.at(1)));
    const ProjectScanner::MainFile mainFile = ProjectScanner::findMainQmlFile(args.at(1));
    server.setPathMainQmlFile(mainFile.path);
    FileWatcher watcher;
    watcher.watch(server.pathProject());
    server.setWatcher(&watcher);
    ClientManager manager(&server, &watcher, mainFile.hasGameWindow);
    QObject::connect(&manager, &ClientManager::pendingRequestChanged, &manager, [&manager] {
        const QVariantMap request = manager.pendingRequest();
        if (request.isEmpty())
            return;
        QTextStream(stdout) << "ACCEPTED " << request.value(QStringLiteral("kind")).toString()
                            << Qt::endl;
        QTimer::singleShot(0, &manager, &ClientManager::acceptPendingRequest);
    });
    QObject::connect(&server, &Server::connected, &server, [&server](const QString &udid) {
        QTextStream(stdout) << "CONNECTED " << server.acceptedAddress(udid) << Qt::endl;
    });
    manager.start();
    QTextStream(stdout) << "READY" << Qt::endl;
    return app.exec();
}
