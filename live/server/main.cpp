/*
 * Starts the live server for the project folder given as the first argument, runs the event loop
 * and takes things down in a set order. The instance lock comes before the objects that serve the
 * project, so a second start on the same folder ends with a message box and exit code 1. After
 * that the server, file watcher, client manager and project folder are built on one another and
 * published to QML as context properties, and the main QML file is loaded last. A termination
 * signal reaches the event loop as a byte through a socket pair, so it leaves by the same path as
 * a normal quit.
 */
#include "clientmanager.h"
#include "filewatcher.h"
#include "instancelock.h"
#include "networkinfo.h"
#include "projectfolder.h"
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

#include <QtCore/qfileinfo.h>
#include <QtCore/qsocketnotifier.h>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

// Q_INIT_RESOURCE declares an external function and cannot be used inside a namespace, so this
// function stays outside the anonymous one below.
static void initServerResources()
{
    Q_INIT_RESOURCE(resources_liveserver);
}

namespace {
// The handler writes to end 1 and the notifier reads from end 0. It is global because a signal
// handler receives nothing but the signal number.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; the event loop picks the byte up.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the desktop client started beside the server is
// stopped on the way out.
void quitOnTerminationSignals(QCoreApplication *app)
{
    // Without the pair no handler is installed, and both signals keep the action they had before.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier] {
        // One byte is enough to quit; with the notifier off, a second signal does not activate it
        // again.
        notifier->setEnabled(false);
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    // Installed last, when the pair is open, so the handler cannot write to descriptor -1.
    std::signal(SIGTERM, onTerminationSignal);
    std::signal(SIGINT, onTerminationSignal);
}
} // namespace

int main(int argc, char *argv[])
{
    // Must exist before the signal notifier, which needs an event dispatcher, and before the
    // message boxes of the early exits.
    QApplication app(argc, argv);
    initServerResources();
    quitOnTerminationSignals(&app);
    // The server's own configuration, never a project's qml/config.json from the working folder.
    System::setConfigurationFile(QStringLiteral(":/qml/config.json"));
    ZentoApplication zentoApplication;

    const QStringList arguments = QApplication::arguments();
    // The first entry is the program itself, so fewer than two means that no project path was
    // given.
    if (arguments.size() < 2) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zento Live Server Error"),
                        QStringLiteral("Missing project path argument!"), QMessageBox::Ok);
        box.exec();
        return -1;
    }
    const QString projectPath = arguments.at(1);

    // A local of main declared ahead of the server objects: the folder stays held until they are
    // gone and main returns.
    InstanceLock lock(projectPath);
    if (!lock.tryLock()) {
        // The process id is 0 when the lock's owner could not be read, and the text then leaves
        // out the part in brackets.
        const QString holder = lock.holderPid() > 0
                ? QStringLiteral(" (process %1)").arg(lock.holderPid())
                : QString();
        const QString text = QStringLiteral("Another Live Server%1 already serves the project "
                                            "folder %2. Use its window, or quit it before "
                                            "starting a new one.")
                                     .arg(holder, QFileInfo(projectPath).absoluteFilePath());
        qCritical().noquote() << "Live Server: " + text;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Zento Live Server Error"), text,
                        QMessageBox::Ok);
        box.exec();
        return 1;
    }

    zentoApplication.setPreservePlatformFonts(true);
    // Destroyed before the objects its window binds to (below), so a quit is quiet.
    auto engine = std::make_unique<QQmlApplicationEngine>();
    zentoApplication.initialize(engine.get());
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/ZentoLiveServer.png")));
    QApplication::setApplicationName(QStringLiteral("ZentoLiveServer"));
    // A resource URL: the resolver would look into the working folder (a project) first.
    zentoApplication.setMainQmlFileName(QStringLiteral("qrc:/qml/Main.qml"));

    QQmlContext *root = engine->rootContext();
    NetworkInfo networkInfo;
    root->setContextProperty(QStringLiteral("networkInfo"), &networkInfo);
    root->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"), new QObject);

    Tracker::instance()->setProgram(Tracker::LiveServer);
    auto *server = new Server(engine.get());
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

    ProjectFolder projectFolder(server, watcher, &clientManager);
    // Connected before check() below, so a main file reported during that call also updates the
    // property set above. With root as the context object, the connection ends with the engine.
    QObject::connect(&projectFolder, &ProjectFolder::mainFileFound, root,
                     [root](const QString &, bool hasGameWindow) {
                         root->setContextProperty(QStringLiteral("projectHasGameWindow"),
                                                  hasGameWindow);
                     });
    projectFolder.check();
    root->setContextProperty(QStringLiteral("projectFolder"), &projectFolder);

    Tracker *tracker = Tracker::instance();
    root->setContextProperty(QStringLiteral("oxTracking"), tracker);

    // The desktop client starts while the window loads: it needs nothing of the window, and a
    // first connect then waits for neither program's start alone.
    clientManager.start();
    engine->load(QUrl(zentoApplication.mainQmlFileName()));

    tracker->trackEvent(QStringLiteral("LS: Start Live Server"),
                        QVariantMap {{QStringLiteral("projectName"), server->projectName()}});

    const int result = app.exec();
    // The server is a child of the engine and is deleted by the reset below, so its client has to
    // be stopped first.
    server->stopLocalClient();
    // The engine was declared before networkInfo, clientManager and projectFolder, so leaving it
    // to the end of main would destroy them while the window's bindings still refer to them.
    engine.reset();
    tracker->waitForOpenRequests();
    return result;
}
