// The server's window on the real server objects and the SDK's engine setup: a client's log,
// the approval of a new device, the settings page, the search bar, the buttons that open web
// pages and the first start.
#include <clientmanager.h>
#include <fakeliveclient.h>
#include <filewatcher.h>
#include <networkinfo.h>
#include <projectfolder.h>
#include <sdkengine.h>
#include <server.h>
#include <visualtree.h>
#include <zentoapplication.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// Records the usage events the window sends.
class EventRecorder : public QObject
{
    Q_OBJECT
public:
    // Called from QML through the "oxTracking" context property, hence invokable. Both lists grow
    // by one entry per call, so an event and its properties share an index.
    Q_INVOKABLE void trackEventQml(const QString &name, const QString &properties)
    {
        events << name;
        properties_ << properties;
    }
    // In order of arrival; the tests mostly read last() right after the action that has to send an
    // event, which requires that something was recorded.
    QStringList events;
    QStringList properties_;
};

// Loads the window; a test whose window did not load ends there.
#define LOAD(...) \
    do { \
        load(__VA_ARGS__); \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

// Drives the window by object names: a client's tab is "tab_" plus its udid and its page is
// "page_" plus its udid. init() builds the server side, and the test itself loads the window,
// because some tests need other settings or a changed project before the QML runs. cleanup() takes
// both down, so no state but the settings store outlives a test, and load() clears that store.
class tst_ServerWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startIsQuiet();
    void logShowsWhileTheClientRuns();
    void windowShowsTheClientsTabAndLog();
    void burstOfLinesIsOneRefresh();
    void newestLinesShowAfterAClear_data();
    void newestLinesShowAfterAClear();
    void newDeviceIsAsked_data();
    void newDeviceIsAsked();
    void settingsPage_data();
    void settingsPage();
    void searchWithKeys();
    void escapeClosesTheSearchAndNeverQuits_data();
    void escapeClosesTheSearchAndNeverQuits();
    void searchBarFitsTheWindow_data();
    void searchBarFitsTheWindow();
    void longLineKeepsItsTail();
    void addressButtons_data();
    void addressButtons();
    void firstStart();
    void toolBarFitsTheWindow_data();
    void toolBarFitsTheWindow();
    void projectProblemIsShown();
    void reloadMarkerShowsAsASeparator_data();
    void reloadMarkerShowsAsASeparator();

private:
    // The settings are written over the defaults before the window loads, so that it already
    // starts with them.
    void load(bool firstStart = false, const QVariantMap &settings = {});
    // Opens the desktop client's search bar with Ctrl+F and waits until it has slid in.
    QQuickItem *openSearch();
    // Connects the client as the desktop client and waits until it has the project.
    void connectDesktopClient(FakeLiveClient *desktop);
    QQuickItem *item(const QString &objectName, QQuickItem *under = nullptr) const;
    void click(QQuickItem *target);
    QString shownLog(const QString &udid) const;

    // Holds qml/Main.qml, the smallest project the server can serve. It is deleted last, after the
    // objects that watch or read the folder.
    QTemporaryDir *m_project = nullptr;
    Server *m_server = nullptr;
    FileWatcher *m_watcher = nullptr;
    ClientManager *m_manager = nullptr;
    NetworkInfo *m_networkInfo = nullptr;
    EventRecorder *m_events = nullptr;
    // Null until load() runs, as are the application and the window; item() without a parent item
    // and click() need the window.
    QQmlApplicationEngine *m_engine = nullptr;
    ZentoApplication *m_application = nullptr;
    QQuickWindow *m_window = nullptr;
    // Clients made on the heap; cleanup() deletes them, also when a check ended the test early.
    // The other tests keep their client on the stack.
    QList<FakeLiveClient *> m_clients;
    // Set by a test before LOAD, so that load() hands it to the QML. The server owns the object as
    // its parent; cleanup() merely forgets the pointer.
    QObject *m_projectFolder = nullptr;
};

// Builds what the window shows but not the window. The project file is written first, so that the
// server and the watcher find it when they are given the folder.
void tst_ServerWindow::init()
{
    m_project = new QTemporaryDir;
    QVERIFY(QDir(m_project->path()).mkpath("qml"));
    QFile main(m_project->filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("App {}");
    main.close();

    // Port 0 lets the system choose, so the tests ask liveServerPort() for the real one.
    m_server = new Server(0, 0);
    m_server->setPathProject(m_project->path());
    m_server->setProjectName("Demo");
    m_server->setPathMainQmlFile("/qml/Main.qml");
    // A program that ends at once stands in for the desktop client: starting it is real, but no
    // second window opens.
    m_server->setLocalClientProgram("/bin/true");
    m_watcher = new FileWatcher;
    m_watcher->watch(m_project->path());
    m_server->setWatcher(m_watcher);
    m_manager = new ClientManager(m_server, m_watcher, false);
    m_networkInfo = new NetworkInfo;
    NetworkInfo::Interface wired {"eth0", "Wired", true, {"10.0.0.1"}, {"10.0.0.1"}};
    NetworkInfo::Interface wireless {"wlan0", "Wireless", true, {"10.0.0.12"}, {"10.0.0.12"}};
    // The wireless interface comes first although load() stores "eth0". The adapter in use is
    // therefore entry 1 of the settings page's box, and the page cannot pass by simply showing
    // entry 0.
    m_networkInfo->setInterfacesForTesting({wireless, wired});
    m_events = new EventRecorder;
}

// Goes from the engine setup to the settings, then the context properties, then the QML. The order
// matters: the QML reads settings and properties while it loads, and a property set later would be
// undefined in its first bindings. A failed check returns from here alone, so tests call this
// through LOAD.
void tst_ServerWindow::load(bool firstStart, const QVariantMap &settings)
{
    m_engine = new QQmlApplicationEngine;
    m_application = initializeSdkEngine(m_engine);
    // The settings store is the application's, named by the engine setup.
    QSettings().clear();
    // Keeps the window from starting a desktop client on its own; a test that wants one connects a
    // FakeLiveClient.
    QSettings().setValue("autoStartClient", false);
    // A first start is told by the missing key, so for that case nothing is written.
    if (!firstStart)
        QSettings().setValue("firstStart", false);
    QSettings().setValue("networkAdapter", "eth0");
    // Comes after the defaults, so a test can replace any of them.
    for (auto it = settings.begin(); it != settings.end(); ++it)
        QSettings().setValue(it.key(), it.value());
    QQmlContext *root = m_engine->rootContext();
    root->setContextProperty("server", m_server);
    root->setContextProperty("watcher", m_watcher);
    root->setContextProperty("networkInfo", m_networkInfo);
    root->setContextProperty("projectHasGameWindow", false);
    root->setContextProperty("clientManager", m_manager);
    // Left undefined in the QML unless the test made a ProjectFolder.
    if (m_projectFolder)
        root->setContextProperty("projectFolder", m_projectFolder);
    root->setContextProperty("oxTracking", m_events);
    // Set by the server program, as by every live tool.
    root->setContextProperty("orvixQmlLifeContextProperty", new QObject(m_engine));
    m_engine->load(QUrl("qrc:/qml/Main.qml"));
    m_manager->start();
    // The list of root objects stays empty when the QML has an error. Without this check first()
    // below would be called on an empty list.
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    // Mouse, focus and geometry checks need a window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Tears down from the outside in: clients, then the engine with the window, then the objects the
// QML was given as context properties. Deleting the server before the engine would leave live
// bindings on a dead object. The manager goes before the server and watcher it was built with.
void tst_ServerWindow::cleanup()
{
    qDeleteAll(m_clients);
    m_clients.clear();
    delete m_engine;
    delete m_application;
    delete m_manager;
    delete m_server;
    delete m_watcher;
    delete m_networkInfo;
    delete m_events;
    delete m_project;
    // One test object serves every row, and init() does not set these pointers, so stale values
    // would reach the next test. For a test that never loaded a window they are already null, and
    // deleting null does nothing.
    m_engine = nullptr;
    m_application = nullptr;
    m_window = nullptr;
    m_projectFolder = nullptr;
}

// Gives null when nothing has that name, which tests use to prove that a tab is absent. A null
// "under" means the whole window, so passing a page that was not found widens the search instead
// of failing.
QQuickItem *tst_ServerWindow::item(const QString &objectName, QQuickItem *under) const
{
    return findVisualItem(under ? under : m_window->contentItem(), objectName);
}

// Presses at the middle of the item in window coordinates, so the click reaches whatever lies on
// top there, as a user's would. The checks end this helper but not the calling test, which goes on
// with the failure recorded.
void tst_ServerWindow::click(QQuickItem *target)
{
    QVERIFY(target);
    QVERIFY(target->isVisible());
    const QPointF center = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, center.toPoint());
}

// Returns once the client has received the whole project. The desktop client's udid needs no
// approval, unlike the unknown device in newDeviceIsAsked(). A time-out returns from this helper
// alone, so callers look at currentTestFailed() before they use the client.
void tst_ServerWindow::connectDesktopClient(FakeLiveClient *desktop)
{
    desktop->setIdentity({"user", "Desktop", Server::DesktopClientUdid});
    desktop->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->liveServerPort())));
    QTRY_COMPARE(desktop->completedBulkSends(), 1);
}

// Returns the bar, or null when it is missing, the field gets no focus or the bar does not arrive
// in time. Callers check the result with QVERIFY.
QQuickItem *tst_ServerWindow::openSearch()
{
    QQuickItem *page = item("page_OrvixLiveClientDesktop");
    QQuickItem *bar = item("searchBar", page);
    if (!bar)
        return nullptr;
    QTest::keyClick(m_window, Qt::Key_F, Qt::ControlModifier);
    // Typed keys go to the item with the focus, so a test that types earlier would lose its first
    // letters.
    if (!QTest::qWaitFor([&] { return item("searchField", page)->hasActiveFocus(); }))
        return nullptr;
    // Slid in: its bottom edge on the page's.
    if (!QTest::qWaitFor([&] {
            // The bar moves while it opens; a position read or a click aimed before the end would
            // be off.
            return qFuzzyCompare(bar->mapToScene(QPointF(0, bar->height())).y(),
                                 page->mapToScene(QPointF(0, page->height())).y());
        })) {
        return nullptr;
    }
    return bar;
}

// Reads the log back as the plain text of the view, without markup, so the tests see what the user
// sees and not what the client sent. A missing page gives a text of its own, which then shows up
// in the failure message.
QString tst_ServerWindow::shownLog(const QString &udid) const
{
    QQuickItem *page = item("page_" + udid);
    if (!page)
        return QStringLiteral("<no page>");
    QQuickItem *view = item("logView", page);
    QString text;
    // getText() belongs to the QML text item and is reached by name; 0 to "length" covers the
    // whole document.
    QMetaObject::invokeMethod(view, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                              Q_ARG(int, view->property("length").toInt()));
    return text;
}

namespace {

// Points to the list of the running test, and is null while nothing is recorded.
QStringList *recordedWarnings = nullptr;
// Messages are passed on to this handler, so Qt Test still prints them and applies its own rules.
QtMessageHandler previousHandler = nullptr;

// A message handler is a plain function and cannot capture a local list, hence the two variables
// above. Everything but debug and info messages is kept, so critical ones count as well.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && recordedWarnings)
        *recordedWarnings << message;
    previousHandler(type, context, message);
}

} // namespace

// The window starts without a warning, and opening and closing the settings page adds none.
void tst_ServerWindow::startIsQuiet()
{
    QStringList warnings;
    recordedWarnings = &warnings;
    // Installed before the window loads, since most QML warnings come up during loading.
    previousHandler = qInstallMessageHandler(recordWarnings);
    // Called directly and not through LOAD, whose early return would leave the handler installed
    // with a pointer to a list that is gone.
    load();
    QTest::qWait(100);
    // Without a window there is nothing to click, but the code below still has to put the handler
    // back.
    if (!QTest::currentTestFailed()) {
        click(item("settingsButton"));
        QTRY_VERIFY(item("advancedCheckBox")->isVisible());
        click(item("cancelButton"));
    }
    // Restored before the verdict, because a failing QVERIFY2 returns at once.
    qInstallMessageHandler(previousHandler);
    recordedWarnings = nullptr;
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

// Lines of a connected client appear in its page while it runs, not only after it disconnects.
void tst_ServerWindow::logShowsWhileTheClientRuns()
{
    LOAD();
    FakeLiveClient desktop;
    connectDesktopClient(&desktop);
    if (QTest::currentTestFailed())
        return;
    // The tab learns of the connection by itself; nothing is clicked to bring it up to date.
    QTRY_VERIFY(item("tab_OrvixLiveClientDesktop")->property("running").toBool());

    desktop.sendLogLine(1, "first line while running");
    QTRY_VERIFY2(shownLog(Server::DesktopClientUdid).contains("first line while running"),
                 qPrintable(shownLog(Server::DesktopClientUdid)));
    desktop.sendLogLine(2, "second line");
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("second line"));
    // Proves that the lines above were shown during the connection and not on its end.
    QVERIFY(desktop.isConnected());

    // The tool bar's "Clear Log" empties the view.
    click(item("clearLogButton", item("page_OrvixLiveClientDesktop")));
    // The view has to be empty, not merely without the two lines.
    QTRY_COMPARE(shownLog(Server::DesktopClientUdid), QString());
    QCOMPARE(m_events->events.last(), QStringLiteral("LS: Click Clear Log"));
}

// Under Xvfb (the offscreen platform grabs nothing): the window shows the client's tab with its
// green dot and the client's lines in the log.
void tst_ServerWindow::windowShowsTheClientsTabAndLog()
{
    // The text and the tab are checked elsewhere without pixels, so this platform loses just the
    // look of the window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("pixels are checked by the run under Xvfb");
    LOAD();
    FakeLiveClient desktop;
    connectDesktopClient(&desktop);
    if (QTest::currentTestFailed())
        return;
    desktop.sendLogLine(1, "first line while running");
    desktop.sendLogLine(2, "second line");
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("second line"));
    // The text is in the item before it is on the screen; the pause leaves time for a frame to be
    // drawn.
    QTest::qWait(100);

    // What the window shows: the client's tab with its green dot, and the lines in the log.
    const QImage shot = m_window->grabWindow();
    QVERIFY(!shot.isNull());
    QQuickItem *dot = item("runningDot", item("tab_OrvixLiveClientDesktop"));
    // The middle of the dot has its full colour, while its edge is blended with the background.
    // Scene positions serve directly as image positions, which holds at a device pixel ratio of 1.
    const QPointF dotCenter = dot->mapToScene(QPointF(dot->width() / 2, dot->height() / 2));
    QCOMPARE(shot.pixelColor(dotCenter.toPoint()), QColor("#92bd6c"));
    QQuickItem *view = item("logView", item("page_OrvixLiveClientDesktop"));
    // The top left corner of the log, 300 by 60, where the two lines start.
    const QRect firstLines = view->mapRectToScene(QRectF(0, 0, 300, 60)).toRect();
    int textPixels = 0;
    for (int y = firstLines.top(); y <= firstLines.bottom(); ++y) {
        // Counts pixels that differ from the log's background. An empty log gives about 0 of some
        // 18000, and two lines of text give well over 100 in whatever font the machine has.
        for (int x = firstLines.left(); x <= firstLines.right(); ++x)
            textPixels += shot.pixelColor(x, y) != QColor("#424242");
    }
    QVERIFY2(textPixels > 100, qPrintable(QString::number(textPixels)));
}

// Sends 100 lines without returning to the event loop and expects the view's text to change once.
// One change per line would lay out the growing log again and again.
void tst_ServerWindow::burstOfLinesIsOneRefresh()
{
    LOAD();
    QQuickItem *view = item("logView", item("page_OrvixLiveClientDesktop"));
    // The view's class has no public C++ header, so the signal is named by its text.
    QSignalSpy refreshes(view, SIGNAL(textChanged()));
    // Emits the server's signal itself, so no client and no network delay can spread the lines
    // over several refreshes.
    for (int i = 0; i < 100; ++i)
        QMetaObject::invokeMethod(m_server, "logMessage", Q_ARG(QString, Server::DesktopClientUdid),
                                  Q_ARG(QString, QStringLiteral("line %1").arg(i)));
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("line 99"));
    // A second, late refresh would fall into this pause and be counted.
    QTest::qWait(400);
    QCOMPARE(refreshes.count(), 1);
    // The single refresh has to carry the start of the burst as well as its end.
    QVERIFY(shownLog(Server::DesktopClientUdid).contains("line 0"));
}

void tst_ServerWindow::newestLinesShowAfterAClear_data()
{
    QTest::addColumn<bool>("scrolledAway");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("newLines");
    QTest::addColumn<bool>("newestShown");
    // With newLines at 1 the error is the sole new line; with 200 it follows 199 filler lines, so
    // the log is again longer than the view.
    QTest::newRow("following the end, cleared, one error") << false << true << 1 << true;
    QTest::newRow("following the end, cleared, a long log") << false << true << 200 << true;
    QTest::newRow("scrolled away, cleared, one error") << true << true << 1 << true;
    QTest::newRow("scrolled away, cleared, a long log") << true << true << 200 << true;
    QTest::newRow("following the end, more lines") << false << false << 50 << true;
    // Reading older lines: new ones do not pull the view away from them.
    QTest::newRow("scrolled away, more lines") << true << false << 50 << false;
}

// A client that logs until the view scrolls, then clears its log (as a save does with auto
// clear) and logs its error within one refresh: the view shows the newest line, not the empty
// place where the old log's end was.
void tst_ServerWindow::newestLinesShowAfterAClear()
{
    QFETCH(bool, scrolledAway);
    QFETCH(bool, cleared);
    QFETCH(int, newLines);
    QFETCH(bool, newestShown);
    LOAD();
    FakeLiveClient desktop;
    connectDesktopClient(&desktop);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *page = item("page_OrvixLiveClientDesktop");
    QQuickItem *view = item("logView", page);
    // The page hands out its scrolling item as a property.
    auto *flickable = page->property("logFlickable").value<QQuickItem *>();
    QVERIFY(view && flickable);

    for (int i = 0; i < 200; ++i)
        desktop.sendLogLine(0, QStringLiteral("tick %1").arg(i));
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("tick 199"));
    // The rows mean something only if the log is much longer than the view. With a view 400 high
    // and a log of 1000, the end lies at position 600, past one view height, which is what the
    // next check waits for.
    QVERIFY(flickable->property("contentHeight").toReal() > 2 * flickable->height());
    QTRY_VERIFY(flickable->property("contentY").toReal() > flickable->height());
    if (scrolledAway)
        flickable->setProperty("contentY", 0);
    // Read after the scrolling, so it is 0 in the rows that scrolled away.
    const qreal oldPosition = flickable->property("contentY").toReal();

    // The clear and the lines after it are sent without a pause, so that they can reach the view
    // in one refresh. That is the hard case: the log shrinks and grows before the view looks at
    // its position again.
    if (cleared)
        desktop.sendClearLog();
    // Starts at 1 because the error below is the last of the newLines lines.
    for (int i = 1; i < newLines; ++i)
        desktop.sendLogLine(0, QStringLiteral("after %1").arg(i));
    desktop.sendLogLine(2, QStringLiteral("qml/Main.qml:64: Expected token `,'"));
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).endsWith("Expected token `,'"));
    // The old lines are gone exactly when the log was cleared; in the other rows they have to
    // survive.
    QCOMPARE(shownLog(Server::DesktopClientUdid).contains("tick 199"), !cleared);

    // Where the newest line is, in the window, against the part of the log that shows.
    QRectF newest;
    // The position after the last character gives the place of the newest line, first in the
    // view's own coordinates and then in the window's.
    QMetaObject::invokeMethod(view, "positionToRectangle", Q_RETURN_ARG(QRectF, newest),
                              Q_ARG(int, view->property("length").toInt()));
    newest = view->mapRectToScene(newest);
    const QRectF shown
            = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
    const QString where = QStringLiteral("newest line at %1..%2, log shows %3..%4")
                                  .arg(newest.top())
                                  .arg(newest.bottom())
                                  .arg(shown.top())
                                  .arg(shown.bottom());
    QVERIFY2(!newest.isEmpty(), qPrintable(where));
    // Compares two truths, so the row with false fails if the view did jump to the end.
    QVERIFY2((newest.top() >= shown.top() && newest.bottom() <= shown.bottom()) == newestShown,
             qPrintable(where));
    // Not showing the newest line is not enough: the view must stay exactly where the user left
    // it.
    if (!newestShown)
        QCOMPARE(flickable->property("contentY").toReal(), oldPosition);
}

void tst_ServerWindow::newDeviceIsAsked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accept") << "acceptButton" << true;
    QTest::newRow("deny") << "denyButton" << false;
}

// An unknown device gets neither the project nor a tab until the user accepts it in the
// request overlay; "Don't Connect" sends it away.
void tst_ServerWindow::newDeviceIsAsked()
{
    QFETCH(QString, button);
    QFETCH(bool, accepted);
    LOAD();
    // Handed to the fixture at once, so a failing check cannot leak it.
    auto *device = new FakeLiveClient;
    m_clients << device;
    device->setIdentity({"user", "Android Pixel", "u1"});
    device->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->liveServerPort())));
    QQuickItem *overlay = item("requestOverlay");
    QTRY_VERIFY(overlay->isVisible());
    QCOMPARE(item("requestName", overlay)->property("text").toString(),
             QStringLiteral("Android Pixel"));
    QCOMPARE(m_events->events.last(), QStringLiteral("LS: New Connection Request"));
    // Leaves time for a project sent too early to arrive; without the pause the next check would
    // pass before anything could come.
    QTest::qWait(100);
    QVERIFY(device->received().isEmpty());
    QVERIFY(!item("tab_u1"));

    click(item(button, overlay));
    QTRY_VERIFY(!overlay->isVisible());
    if (accepted) {
        // Accepting is enough: the project follows without the device connecting anew.
        QTRY_COMPARE(device->completedBulkSends(), 1);
        QTRY_VERIFY(item("tab_u1"));
        // The new device's tab comes to the front by itself.
        QVERIFY(item("tab_u1")->property("selected").toBool());
        QVERIFY(item("tab_u1")->property("running").toBool());
        // The tab drops the leading "Android" of the device's name, while the request overlay
        // above shows the name in full.
        QCOMPARE(item("tab_u1")->property("title").toString(), QStringLiteral("Pixel"));
        QCOMPARE(m_events->events.last(), QStringLiteral("LS: Accept Connection Request"));
    } else {
        // The refusal closes the device's connection, and no project has reached it by then.
        QTRY_VERIFY(!device->isConnected());
        QCOMPARE(device->completedBulkSends(), 0);
        QVERIFY(!item("tab_u1"));
        QCOMPARE(m_events->events.last(), QStringLiteral("LS: Deny Connection Request"));
    }
}

void tst_ServerWindow::settingsPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("adapter");
    QTest::addColumn<QString>("event");
    // Both rows choose the wireless adapter on the page; the columns tell what is stored
    // afterwards and which event is sent.
    QTest::newRow("save") << "saveButton"
                          << "wlan0"
                          << "LS: Save Settings";
    QTest::newRow("cancel") << "cancelButton"
                            << "eth0"
                            << "LS: Cancel Settings";
}

// The settings page opens on the adapter in use; another one is kept only when saved.
void tst_ServerWindow::settingsPage()
{
    // The other two columns are not fetched, because QTEST at the end reads them by name.
    QFETCH(QString, button);
    LOAD();
    QQuickItem *page = item("settingsPage");
    QVERIFY(!page->isVisible());
    click(item("settingsButton"));
    QVERIFY(page->isVisible());
    QCOMPARE(m_events->events.last(), QStringLiteral("LS: Open Settings"));
    QQuickItem *box = item("adapterBox", page);
    QVERIFY(box);
    // The stored "eth0" is entry 1 of the box, shown as address and label.
    QCOMPARE(box->property("currentText").toString(), QStringLiteral("10.0.0.1 @ Wired"));
    QCOMPARE(item("portText", page)->property("text").toString(),
             QStringLiteral("Live Server is currently using the WebSocket port %1")
                     .arg(m_server->liveServerPort()));

    // Changes the choice without opening the box's list. At this point it lives on the page alone
    // and the setting is still "eth0".
    box->setProperty("currentIndex", 0);
    QCOMPARE(box->property("currentText").toString(), QStringLiteral("10.0.0.12 @ Wireless"));
    click(item(button, page));
    QVERIFY(!page->isVisible());
    // Saving has written "wlan0"; cancelling has left the "eth0" that load() stored.
    QTEST(QSettings().value("networkAdapter").toString(), "adapter");
    QTEST(m_events->events.last(), "event");
}

// Ctrl+F opens the search bar of the selected client's page; the keys step through matches.
void tst_ServerWindow::searchWithKeys()
{
    LOAD();
    // Two of the three lines contain the word, once with a capital letter, so "2 matches" also
    // proves that the search ignores case by default.
    for (const char *line : {"Warning: one", "fine", "warning: two"})
        QMetaObject::invokeMethod(m_server, "logMessage", Q_ARG(QString, Server::DesktopClientUdid),
                                  Q_ARG(QString, QString::fromLatin1(line)));
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("two"));
    QQuickItem *page = item("page_OrvixLiveClientDesktop");
    QQuickItem *result = item("resultText", page);

    QTest::keyClick(m_window, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(item("searchField", page)->hasActiveFocus());
    // One key press per letter, as a user types. The result is compared right after the last one,
    // so the search has to follow the typing without a delay.
    for (const char key : QByteArray("warning"))
        QTest::keyClick(m_window, key);
    QCOMPARE(result->property("text").toString(), QStringLiteral("1/2 matches"));
    QTest::keyClick(m_window, Qt::Key_Down);
    QCOMPARE(result->property("text").toString(), QStringLiteral("2/2 matches"));
    QTest::keyClick(m_window, Qt::Key_Up);
    QCOMPARE(result->property("text").toString(), QStringLiteral("1/2 matches"));
    // Announced before the key press that causes it. Qt Test fails the test if exactly this
    // message does not come, so the text must change along with the search bar's.
    QTest::ignoreMessage(
            QtWarningMsg,
            "LiveServer CustomSearchBar updateSearch text=warningx // no results found");
    // Makes the text "warningx", which no line contains.
    QTest::keyClick(m_window, Qt::Key_X);
    QCOMPARE(result->property("text").toString(), QStringLiteral("No results found"));
}

void tst_ServerWindow::escapeClosesTheSearchAndNeverQuits_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in the search field") << "searchField";
    QTest::newRow("in the log") << "logView";
    // An empty name means that the bar is never opened and Escape meets the plain page.
    QTest::newRow("search bar closed") << "";
}

// Escape closes the log's search bar wherever the focus is on the page, and never quits the
// server: the SDK's rule that Escape ends a desktop app is not the server's.
void tst_ServerWindow::escapeClosesTheSearchAndNeverQuits()
{
    QFETCH(QString, focus);
    LOAD();
    // Quitting from QML goes through this signal, so the spy sees it even though the test's own
    // event loop carries on.
    QSignalSpy quits(m_engine, &QQmlEngine::quit);
    QMetaObject::invokeMethod(m_server, "logMessage", Q_ARG(QString, Server::DesktopClientUdid),
                              Q_ARG(QString, QStringLiteral("a line to search")));
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("search"));
    QQuickItem *page = item("page_OrvixLiveClientDesktop");
    QQuickItem *bar = item("searchBar", page);
    QVERIFY(bar);
    if (!focus.isEmpty()) {
        QVERIFY(openSearch());
        // The sole line is "a line to search", so there is one match and the bar is in real use
        // when Escape comes.
        for (const char key : QByteArray("line"))
            QTest::keyClick(m_window, key);
        QCOMPARE(item("resultText", page)->property("text").toString(),
                 QStringLiteral("1/1 matches"));
        // A click on the log takes the focus out of the field while the bar stays open.
        if (focus == QLatin1String("logView"))
            click(item("logView", page));
        QTRY_VERIFY(item(focus, page)->hasActiveFocus());
    }

    QTest::keyClick(m_window, Qt::Key_Escape);
    // "opened" changes at once, but the bar stays visible until it has slid out, hence the waiting
    // check below.
    QCOMPARE(bar->property("opened").toBool(), false);
    QTRY_VERIFY(!bar->isVisible());
    // A quit asked for a moment later would still be caught here.
    QTest::qWait(50);
    QCOMPARE(quits.count(), 0);
    QVERIFY(m_window->isVisible());
    // The page has the focus again, so Ctrl+F opens the bar once more.
    QVERIFY(openSearch());
    // Opening the bar anew must not let a held-back quit through either.
    QCOMPARE(quits.count(), 0);
}

void tst_ServerWindow::searchBarFitsTheWindow_data()
{
    QTest::addColumn<int>("width");
    for (int width : {600, 670, 800, 1000, 1600})
        QTest::addRow("%d", width) << width;
}

// At every window width the search bar's parts lie inside the window, side by side, and the
// close button closes the bar.
void tst_ServerWindow::searchBarFitsTheWindow()
{
    QFETCH(int, width);
    LOAD();
    // A window does not go below its minimum width, so the minimum is lowered for narrow rows; for
    // wide ones qMin() leaves it as it is.
    m_window->setMinimumWidth(qMin(width, m_window->minimumWidth()));
    m_window->resize(width, 500);
    // The window system may apply the size later, and the layout is measured against the new
    // width.
    QTRY_COMPARE(m_window->width(), width);
    QQuickItem *bar = openSearch();
    QVERIFY(bar);
    const QRectF windowRect(0, 0, m_window->width(), m_window->height());
    // A part that is not found gives an empty rectangle, which the loop below reports as a failure
    // instead of crashing.
    auto rectOf = [&](const char *name) {
        QQuickItem *part = item(QString::fromLatin1(name), bar);
        return part ? part->mapRectToScene(QRectF(0, 0, part->width(), part->height())) : QRectF();
    };
    const QRectF field = rectOf("searchField");
    const QRectF caseButton = rectOf("caseButton");
    const QRectF result = rectOf("resultText");
    const QRectF close = rectOf("closeSearchButton");
    // Touching the window's edge still counts as inside; sticking out by a fraction of a pixel
    // does not.
    for (const QRectF &part : {field, caseButton, result, close}) {
        QVERIFY2(!part.isEmpty() && windowRect.contains(part),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in a window %5 wide")
                                    .arg(part.x())
                                    .arg(part.y())
                                    .arg(part.width())
                                    .arg(part.height())
                                    .arg(m_window->width())));
    }
    // A field squeezed to almost nothing would still lie inside the window, so it has to keep a
    // usable width.
    QVERIFY(field.width() >= 100);
    QVERIFY(field.right() <= caseButton.left());
    QVERIFY(result.right() <= close.left());

    // The button is clicked where it is drawn, which proves that nothing covers it at this width.
    click(item("closeSearchButton", bar));
    QCOMPARE(bar->property("opened").toBool(), false);
    QTRY_VERIFY(!bar->isVisible());
}

// A line longer than the log's limit is cut, not dropped, when the next one arrives: the view
// keeps the log's tail.
void tst_ServerWindow::longLineKeepsItsTail()
{
    LOAD();
    FakeLiveClient desktop;
    connectDesktopClient(&desktop);
    if (QTest::currentTestFailed())
        return;
    // 59990 letters and 10 digits make 60000 characters; the digits mark the end, so the kept part
    // can be told from the cut one.
    const QString longLine = QString(59990, QLatin1Char('x')) + QStringLiteral("0123456789");
    desktop.sendLogLine(1, longLine);
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("x0123456789"));

    // The long line is shown whole until this one arrives and the log is shortened.
    desktop.sendLogLine(1, QStringLiteral("next line"));
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("next line"));
    const QString shown = shownLog(Server::DesktopClientUdid);
    // At least 40000 of the letters must still stand directly before the digits: the cut takes the
    // front of the line and keeps its end.
    QVERIFY2(shown.contains(QString(40000, QLatin1Char('x')) + QStringLiteral("0123456789")),
             qPrintable(shown.left(200)));
    // Together with the check above the rest is between the two limits. The "x" of "next line" is
    // counted too, so at most 49998 letters of the long line remain.
    QVERIFY(shown.count(QLatin1Char('x')) < 50000);
}

void tst_ServerWindow::addressButtons_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("event");
    // Tab to select first, button, setting, a value for it, and the event of a working click. An
    // empty tab stands for buttons that are there without selecting one.
    const QStringList rows[] = {
            {"tab_ZentoLiveClientWeb", "startButton", "links/webClientHost", "127.0.0.1",
             "LS: Click Start Web Client"},
            {"", "connectMobileTab", "links/connectMobilePage", "http://127.0.0.1/connect",
             "LS: Click Connect Mobile"},
            {"", "customCppButton", "links/customCppPage", "http://127.0.0.1/cpp",
             "LS: Click Custom CPP"},
            {"", "moreInfoButton", "links/moreInfoPage", "http://127.0.0.1/info",
             "LS: Click More Info"},
    };
    // Makes two rows of each entry, so every button is seen both without and with its address.
    for (const QStringList &row : rows) {
        QTest::addRow("%s unset", qPrintable(row[1]))
                << row[0] << row[1] << row[2] << QString() << row[4];
        QTest::addRow("%s set", qPrintable(row[1]))
                << row[0] << row[1] << row[2] << row[3] << row[4];
    }
}

// A button that opens a web page whose address setting is empty does nothing but name that
// setting: in its tool tip while hovered, and in a warning when clicked.
void tst_ServerWindow::addressButtons()
{
    QFETCH(QString, tab);
    QFETCH(QString, button);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, event);
    // The address is stored before the window loads.
    LOAD(false, value.isEmpty() ? QVariantMap() : QVariantMap {{setting, value}});
    if (!tab.isEmpty())
        click(item(tab));
    // For a button outside the web client's page this is null, and item() then looks through the
    // whole window.
    QQuickItem *page = tab.isEmpty() ? nullptr : item("page_ZentoLiveClientWeb");
    QQuickItem *target = item(button, page);
    QVERIFY(target);
    QTRY_VERIFY(target->isVisible());
    const QRectF rect = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    // A pointer moved outside the window would not hover the button, and the tool tip check would
    // say nothing.
    QVERIFY(QRectF(0, 0, m_window->width(), m_window->height()).contains(rect));
    // Searched among the object's children, because a tool tip need not be an item in the visual
    // tree that item() walks.
    QObject *hint = target->findChild<QObject *>("settingHint");
    QVERIFY(hint);

    QTest::mouseMove(m_window, rect.center().toPoint());
    if (!value.isEmpty()) {
        QVERIFY(target->property("available").toBool());
        QCOMPARE(target->opacity(), 1.0);
        // Longer than a tool tip needs to appear, so its absence is a result and not haste.
        QTest::qWait(700);
        QVERIFY(!hint->property("visible").toBool());
        // Ends without a click, which would open the address in the machine's browser.
        return;
    }
    QVERIFY(!target->property("available").toBool());
    QVERIFY(target->opacity() < 1);
    QTRY_VERIFY(hint->property("visible").toBool());
    const QString hintText = hint->property("text").toString();
    // The setting has to stand in quotes under its full name, so that the user can look it up as
    // it is.
    QVERIFY2(hintText.contains(QLatin1Char('"') + setting + QLatin1Char('"')),
             qPrintable(hintText));

    const int events = m_events->events.size();
    // Matches part of the message, so the words before it may differ from button to button. The
    // name is escaped because its characters are to be taken literally, and the test fails if the
    // warning does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QRegularExpression::escape(
                                 QLatin1String("has no address: set \"") + setting + "\"")));
    click(target);
    // The number of events is unchanged, so the click did not count as a use of the button; the
    // next check names the event that would have been sent.
    QCOMPARE(m_events->events.size(), events);
    QVERIFY(!m_events->events.contains(event));
}

// The first start shows the welcome, starts the desktop client, and runs only once.
void tst_ServerWindow::firstStart()
{
    LOAD(true);
    QQuickItem *overlay = item("firstStartOverlay");
    QVERIFY(overlay->isVisible());
    QCOMPARE(item("firstStartStatus", overlay)->property("text").toString(),
             QStringLiteral("Initializing ..."));
    // Nothing is started while the overlay still says "Initializing ...".
    QVERIFY(!m_server->localClient());
    // The welcome goes through its steps at its own pace, hence the long limit here and for the
    // client's start.
    QTRY_COMPARE_WITH_TIMEOUT(item("firstStartStatus", overlay)->property("text").toString(),
                              QStringLiteral("Starting desktop client ..."), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->localClient(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 5000);
    QTRY_COMPARE(QSettings().value("firstStart").toBool(), false);
    // Ends the started program before cleanup() takes the server away.
    m_server->stopLocalClient();
}

void tst_ServerWindow::toolBarFitsTheWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("advancedMode");
    // The narrowest window with the most buttons is the tightest case; the same width without
    // advanced mode has three buttons fewer.
    QTest::newRow("600 px, advanced") << 600 << true;
    QTest::newRow("600 px") << 600 << false;
    QTest::newRow("670 px, advanced") << 670 << true;
    QTest::newRow("1000 px, advanced") << 1000 << true;
}

// Every button of the desktop client's tool bar lies inside the window, apart from the others,
// with its whole label inside it: in advanced mode "Stop" and "Auto Start" ran into each other
// in a narrow window.
void tst_ServerWindow::toolBarFitsTheWindow()
{
    QFETCH(int, width);
    QFETCH(bool, advancedMode);
    LOAD(false, {{"advancedMode", advancedMode}});
    FakeLiveClient desktop;
    connectDesktopClient(&desktop);
    m_window->setMinimumWidth(qMin(width, m_window->minimumWidth()));
    m_window->resize(width, 500);
    QTRY_COMPARE(m_window->width(), width);

    QQuickItem *page = item("page_OrvixLiveClientDesktop");
    QVERIFY(page);
    QQuickItem *toolBar = item("toolBar", page);
    QVERIFY(toolBar);
    // "Stop" belongs to a running client, so the bar has its final set of buttons only after the
    // connection has reached the page.
    QTRY_VERIFY(item("stopButton", toolBar) && item("stopButton", toolBar)->isVisible());
    QVERIFY(item("autoStartButton", toolBar)->isVisible());
    QCOMPARE(item("sendLogsButton", toolBar)->isVisible(), advancedMode);

    // What is wrong with the tool bar's layout, once its rows have placed their buttons.
    auto layoutProblems = [&]() -> QString {
        // Returns the first problem as text, or an empty string. It collects the rectangles as it
        // goes and compares a button with those before it, so each pair is looked at once.
        QVector<QRectF> buttons;
        QStringList names;
        const QRectF windowRect(0, 0, m_window->width(), m_window->height());
        const QList<QQuickItem *> all = allVisualItems(toolBar);
        for (QQuickItem *candidate : all) {
            // Buttons are told by a property they carry, so a new one is checked without being
            // named here. Its number has to be added to the count below.
            if (!candidate->property("isToolBarButton").toBool() || !candidate->isVisible())
                continue;
            const QString name = candidate->objectName();
            const QRectF rect = candidate->mapRectToScene(
                    QRectF(0, 0, candidate->width(), candidate->height()));
            if (!windowRect.contains(rect))
                return QStringLiteral("%1 at %2..%3").arg(name).arg(rect.left()).arg(rect.right());
            for (int i = 0; i < buttons.size(); ++i) {
                const QRectF overlap = buttons.at(i).intersected(rect);
                // Neighbours may touch: an overlap of 0.2 pixels from rounding passes, one of half
                // a pixel or more in both directions does not.
                if (overlap.width() >= 0.5 && overlap.height() >= 0.5)
                    return names.at(i) + " overlaps " + name;
            }
            // The label stays within its button.
            for (QQuickItem *child : allVisualItems(candidate)) {
                // The text class is private to Qt Quick, so it is recognised by name. Labels
                // without width show nothing and are passed over.
                if (!child->inherits("QQuickText") || child->width() <= 0)
                    continue;
                const QRectF label
                        = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
                if (label.left() < rect.left() - 0.5 || label.right() > rect.right() + 0.5)
                    return name + "'s label leaves it";
            }
            buttons << rect;
            names << name;
        }
        // Guards the checks above, which would also pass with no buttons at all: 9 are expected in
        // advanced mode and 6 otherwise. The names found are returned, so the failure shows which
        // one is missing.
        if (buttons.size() != (advancedMode ? 9 : 6))
            return names.join(' ');
        return QString();
    };
    // Calls the function again until the rows have settled; if they never do, the message is the
    // last problem found.
    QTRY_COMPARE(layoutProblems(), QString());
}

// What is wrong with the project folder stands above the clients' tabs, and goes once the
// project is there.
void tst_ServerWindow::projectProblemIsShown()
{
    // Undoes what init() prepared, both the file and the path the server was told, before anything
    // looks at the folder.
    QFile::remove(m_project->filePath("qml/Main.qml"));
    m_server->setPathMainQmlFile(QString());
    // Lives as long as the server, past the window.
    auto *folder = new ProjectFolder(m_server, m_watcher, m_manager, m_server);
    folder->check();
    QVERIFY(folder->problem().contains("No main QML file"));
    // Has to precede LOAD, which passes the object to the QML only when it is set.
    m_projectFolder = folder;
    LOAD();
    QQuickItem *bar = nullptr;
    // The bar is looked up anew in each try, since it may not exist or have no height yet.
    QTRY_VERIFY((bar = item("projectProblemBar")) && bar->height() > 0);
    QQuickItem *text = item("projectProblemText", bar);
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), folder->problem());
    const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    QQuickItem *page = item("page_OrvixLiveClientDesktop");
    QVERIFY(page);
    const QRectF pageRect = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    // The bar takes room of its own above the page instead of covering it; half a pixel is left
    // for rounding.
    QVERIFY(barRect.bottom() <= pageRect.top() + 0.5);
    QCOMPARE(barRect.width(), qreal(m_window->width()));

    // The main file is saved: the bar goes and the page takes its room.
    QFile main(m_project->filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("App {}");
    main.close();
    // check() is not called again: saving the file has to be noticed without it, which may take
    // some seconds.
    QTRY_VERIFY_WITH_TIMEOUT(folder->problem().isEmpty(), 10000);
    // The path was empty before, so the folder check has found the file and told the server.
    QCOMPARE(m_server->pathMainQmlFile(), QStringLiteral("/qml/Main.qml"));
    QTRY_COMPARE(bar->height(), 0.0);
    // Without height and hidden, the bar leaves no strip above the page.
    QVERIFY(!bar->isVisible());
}

void tst_ServerWindow::reloadMarkerShowsAsASeparator_data()
{
    QTest::addColumn<QString>("marker"); // as the live client logs it
    QTest::addColumn<QString>("shown");
    // The two markers differ in the blank before the last break, so the shown text is compared
    // after trimming.
    QTest::newRow("hot reload") << "<br/>--- HOT RELOAD --- <br/>"
                                << "--- HOT RELOAD ---";
    QTest::newRow("full reload") << "<br/>--- FULL RELOAD ---<br/>"
                                 << "--- FULL RELOAD ---";
}

// With auto-clear off the client logs a marker before each reload: the log shows it as a
// separator on a line of its own, below the lines before it and above the lines after it, and
// the search finds it.
void tst_ServerWindow::reloadMarkerShowsAsASeparator()
{
    QFETCH(QString, marker);
    QFETCH(QString, shown);
    LOAD();
    FakeLiveClient desktop;
    connectDesktopClient(&desktop);
    if (QTest::currentTestFailed())
        return;
    desktop.sendLogLine(0, "line before");
    desktop.sendLogLine(0, marker);
    desktop.sendLogLine(0, "line after");
    // The last line sent has arrived, so the marker before it is in the log too.
    QTRY_VERIFY(shownLog(Server::DesktopClientUdid).contains("line after"));

    const QString log = shownLog(Server::DesktopClientUdid);
    // The breaks have to act as line ends and not appear as text.
    QVERIFY2(!log.contains("<br"), qPrintable(log));
    // The view's plain text parts lines with paragraph or line separators.
    QStringList lines = log.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}\\x{2029}]")));
    for (QString &line : lines)
        line = line.trimmed();
    // Must be greater than 0: -1 would mean that the marker shares its line with other text, and 0
    // that nothing stands above it.
    const int separator = lines.indexOf(shown);
    QVERIFY2(separator > 0, qPrintable(lines.join('|')));
    const int before = lines.indexOf("line before");
    QVERIFY2(before >= 0 && before < separator && lines.indexOf("line after") > separator,
             qPrintable(lines.join('|')));

    // Where the view shows it: below the line before, above the line after.
    QQuickItem *view = item("logView", item("page_OrvixLiveClientDesktop"));
    // Works because an index in the plain text is also a position in the view's document. It gives
    // the rectangle at the first character of the text.
    const auto place = [&](const QString &text) {
        QRectF rect;
        QMetaObject::invokeMethod(view, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                  Q_ARG(int, log.indexOf(text)));
        return rect;
    };
    const QRectF above = place("line before");
    const QRectF at = place(shown);
    const QRectF below = place("line after");
    // Compares heights on the screen, since the right order in the text does not prove that the
    // lines are drawn apart.
    QVERIFY2(
            above.bottom() <= at.top() && at.bottom() <= below.top(),
            qPrintable(QStringLiteral("%1 %2 %3").arg(above.top()).arg(at.top()).arg(below.top())));

    QVERIFY(openSearch());
    // Typed in small letters with the blank and the dashes, so the search has to match across the
    // end of the word and ignore case.
    for (const char key : QByteArray("reload ---"))
        QTest::keyClick(m_window, key);
    QQuickItem *page = item("page_OrvixLiveClientDesktop");
    QCOMPARE(item("resultText", page)->property("text").toString(), QStringLiteral("1/1 matches"));
    // The match is also selected in the view. Upper case on both sides keeps the comparison free
    // of the letters' case.
    QCOMPARE(view->property("selectedText").toString().toUpper(), QStringLiteral("RELOAD ---"));
}

// The window needs a GUI application, unlike the server tests that run without one.
QTEST_MAIN(tst_ServerWindow)
#include "tst_serverwindow.moc"
