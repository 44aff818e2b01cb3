// The server's window on the real server objects: what it shows of a client's log.
#include <clientmanager.h>
#include <fakeliveclient.h>
#include <filewatcher.h>
#include <server.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

class tst_ServerWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void logShowsWhileTheClientRuns();
    void burstOfLinesIsOneRefresh();

private:
    QString shownLog() const;

    QTemporaryDir *m_project = nullptr;
    Server *m_server = nullptr;
    FileWatcher *m_watcher = nullptr;
    ClientManager *m_manager = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    QObject *m_logView = nullptr;
};

void tst_ServerWindow::init()
{
    QSettings().clear();
    QSettings().setValue("autoStartClient", false);
    m_project = new QTemporaryDir;
    QVERIFY(QDir(m_project->path()).mkpath("qml"));
    QFile main(m_project->filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("App {}");
    main.close();

    m_server = new Server(0, 0);
    m_server->setPathProject(m_project->path());
    m_server->setProjectName("Demo");
    m_server->setPathMainQmlFile("/qml/Main.qml");
    m_watcher = new FileWatcher;
    m_watcher->watch(m_project->path());
    m_server->setWatcher(m_watcher);
    m_manager = new ClientManager(m_server, m_watcher, false);
    m_manager->start();

    m_engine = new QQmlApplicationEngine;
    m_engine->rootContext()->setContextProperty("server", m_server);
    m_engine->rootContext()->setContextProperty("clientManager", m_manager);
    m_engine->load(QUrl("qrc:/qml/Main.qml"));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    // The window's one text area is its log view.
    const QList<QObject *> children = m_engine->rootObjects().first()->findChildren<QObject *>();
    for (QObject *child : children) {
        if (child->inherits("QQuickTextArea"))
            m_logView = child;
    }
    QVERIFY(m_logView);
}

void tst_ServerWindow::cleanup()
{
    delete m_engine;
    delete m_manager;
    delete m_server;
    delete m_watcher;
    delete m_project;
    m_logView = nullptr;
}

QString tst_ServerWindow::shownLog() const
{
    QString text;
    QMetaObject::invokeMethod(m_logView, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                              Q_ARG(int, m_logView->property("length").toInt()));
    return text;
}

// Lines of a connected client appear in the view while it runs, not only after it disconnects.
void tst_ServerWindow::logShowsWhileTheClientRuns()
{
    FakeLiveClient desktop;
    desktop.setIdentity({"user", "Desktop", Server::DesktopClientUdid});
    desktop.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->liveServerPort())));
    QTRY_COMPARE(desktop.completedBulkSends(), 1);

    desktop.sendLogLine(1, "first line while running");
    QTRY_VERIFY2(shownLog().contains("first line while running"), qPrintable(shownLog()));
    desktop.sendLogLine(2, "second line");
    QTRY_VERIFY2(shownLog().contains("second line"), qPrintable(shownLog()));
    QVERIFY(desktop.isConnected());

    // Clearing empties the view too.
    m_manager->clearLog(Server::DesktopClientUdid);
    QTRY_COMPARE(shownLog(), QString());
}

void tst_ServerWindow::burstOfLinesIsOneRefresh()
{
    QSignalSpy refreshes(m_logView, SIGNAL(textChanged()));
    for (int i = 0; i < 100; ++i)
        QMetaObject::invokeMethod(m_server, "logMessage", Q_ARG(QString, Server::DesktopClientUdid),
                                  Q_ARG(QString, QStringLiteral("line %1").arg(i)));
    QTRY_VERIFY(shownLog().contains("line 99"));
    QTest::qWait(400);
    QCOMPARE(refreshes.count(), 1);
    QVERIFY(shownLog().contains("line 0"));
}

QTEST_MAIN(tst_ServerWindow)
#include "tst_serverwindow.moc"
