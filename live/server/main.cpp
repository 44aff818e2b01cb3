#include "clientmanager.h"
#include "filewatcher.h"
#include "networkinfo.h"
#include "projectscanner.h"
#include "server.h"

#include <system.h>
#include <tracker.h>
#include <zentoapplication.h>

#include <QtGui/qicon.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuickControls2/qquickstyle.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmessagebox.h>

static void initServerResources()
{
    Q_INIT_RESOURCE(resources_liveserver);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initServerResources();
    // The server's own configuration, never a project's qml/config.json from the working folder.
    System::setConfigurationFile(QStringLiteral(":/qml/config.json"));
    ZentoApplication zentoApplication;

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zento Live Server Error"),
                        QStringLiteral("Missing project path argument!"), QMessageBox::Ok);
        box.exec();
        return -1;
    }
    const QString projectPath = arguments.at(1);

    zentoApplication.setPreservePlatformFonts(true);
    QQmlApplicationEngine engine;
    zentoApplication.initialize(&engine);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/ZentoLiveServer.png")));
    QApplication::setApplicationName(QStringLiteral("ZentoLiveServer"));
    // A resource URL: the resolver would look into the working folder (a project) first.
    zentoApplication.setMainQmlFileName(QStringLiteral("qrc:/qml/Main.qml"));

    QQmlContext *root = engine.rootContext();
    NetworkInfo networkInfo;
    root->setContextProperty(QStringLiteral("networkInfo"), &networkInfo);
    root->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"), new QObject);

    Tracker::instance()->setProgram(Tracker::LiveServer);
    auto *server = new Server(&engine);
    server->setPathProject(projectPath);
    server->setProjectName(ProjectScanner::projectName(projectPath));
    const ProjectScanner::MainFile mainFile = ProjectScanner::findMainQmlFile(projectPath);
    server->setPathMainQmlFile(mainFile.path);
    root->setContextProperty(QStringLiteral("server"), server);
    root->setContextProperty(QStringLiteral("projectHasGameWindow"), mainFile.hasGameWindow);

    auto *watcher = new FileWatcher;
    watcher->watch(server->pathProject());
    server->setWatcher(watcher);
    root->setContextProperty(QStringLiteral("watcher"), watcher);

    ClientManager clientManager(server, watcher, mainFile.hasGameWindow);
    root->setContextProperty(QStringLiteral("clientManager"), &clientManager);

    engine.load(QUrl(zentoApplication.mainQmlFileName()));
    clientManager.start();

    Tracker *tracker = Tracker::instance();
    tracker->trackEvent(QStringLiteral("LS: Start Live Server"),
                        QVariantMap{{QStringLiteral("projectName"), server->projectName()}});
    root->setContextProperty(QStringLiteral("oxTracking"), tracker);

    const int result = app.exec();
    server->stopLocalClient();
    tracker->waitForOpenRequests();
    return result;
}
