#include <backgroundworker.h>
#include <logger.h>
#include <sdkengine.h>
#include <zentoapplication.h>
#include <zentoliveclient.h>
#include <zentoliveengine.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlpropertymap.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickview.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <algorithm>

// An item that holds scene graph resources of its own, which the window's tear-down releases
// through its invalidateSceneGraph() slot.
class SceneGraphUser : public QQuickItem
{
    Q_OBJECT
public:
    SceneGraphUser() { setFlag(ItemHasContents); }
    static int invalidated;
public slots:
    void invalidateSceneGraph() { ++invalidated; }
};

int SceneGraphUser::invalidated = 0;

// The reload driver half of the live engine: loading documents, full reloads and their errors.
class tst_ReloadDriver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resourceDocumentLoadsAtOnce();
    void projectDocumentLoadsThroughTheWorker();
    void rootThatIsNotAWindow();
    void documentThatDoesNotLoad();
    void bulkSendLoadsTheProjectItCarried();
    void nextLoadAfterTheErrorScreenWasLeft_data();
    void nextLoadAfterTheErrorScreenWasLeft();
    void errorScreenTurnsHotReloadingOff();
    void errorScreenShowsWhatFailed();
    void newWindowFitsTheScreen_data();
    void newWindowFitsTheScreen();
    void savedChangeEndsEqualToAFreshLoad();
    void fullReloadReleasesTheOldWindowsResources();
    void fullReloadDrawsTheNewTree();
    void oldProjectIsCollectedOnceDeleted();
    void stayOnTopFlags();
    void contentLoaderMustBeALoader();
    void desktopMenus();
    void appTearDownLogsNothing_data();
    void appTearDownLogsNothing();
    void gameTearDownLogsNothing_data();
    void gameTearDownLogsNothing();
    void gameSavedHotLogsNothing_data();
    void gameSavedHotLogsNothing();

private:
    void makeLiveEngine();
    void write(const QString &relative, const QByteArray &text);
    void waitForReload();
    QUrl projectUrl(const QString &relative) const
    {
        return QUrl::fromLocalFile(m_dir->filePath("P/" + relative));
    }

    QTemporaryDir *m_dir = nullptr;
    QQmlApplicationEngine *m_qml = nullptr;
    ZentoLiveEngine *m_engine = nullptr;
    ZentoApplication *m_application = nullptr;
};

void tst_ReloadDriver::init()
{
    Q_INIT_RESOURCE(resources_liveclient);
    m_dir = new QTemporaryDir;
    m_qml = new QQmlApplicationEngine;
    makeLiveEngine();
}

void tst_ReloadDriver::makeLiveEngine()
{
    delete m_engine;
    m_engine = new ZentoLiveEngine;
    m_engine->setQmlEngine(m_qml);
    m_engine->setWelcomeView("qrc:/qml/Main.qml");
    m_engine->setBasePath(m_dir->path());
    m_engine->setProjectName("P");
}

void tst_ReloadDriver::cleanup()
{
    delete m_engine;
    m_engine = nullptr;
    delete m_qml;
    delete m_application;
    m_application = nullptr;
    delete m_dir;
}

void tst_ReloadDriver::write(const QString &relative, const QByteArray &text)
{
    QDir(m_dir->path()).mkpath(QFileInfo("P/" + relative).path());
    QFile file(m_dir->filePath("P/" + relative));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void tst_ReloadDriver::waitForReload()
{
    QAtomicInt done = 0;
    m_engine->worker()->invokeDoWork([&done] { done = 1; });
    QTRY_VERIFY(done.loadAcquire() == 1);
    QCoreApplication::sendPostedEvents(m_engine, QEvent::MetaCall);
}

void tst_ReloadDriver::resourceDocumentLoadsAtOnce()
{
    // The start screen is an App: it loads on an engine set up by the SDK, with the client's
    // context objects, as the client program loads it (outside the dev app, as a document).
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    ZentoApplication application;
    QQmlApplicationEngine qml;
    application.initialize(&qml);
    qInstallMessageHandler(testHandler);
    qml.setProperty(ZentoLiveClient::StartAsDevAppProperty, 0);
    ZentoLiveClient client(&qml);
    ZentoLiveEngine *engine = client.liveEngine();
    QCOMPARE(engine->activeDocument(), QUrl("qrc:/qml/Main.qml"));
    QVERIFY(engine->liveObject());
    QCOMPARE(engine->liveObject()->objectName(), QStringLiteral("welcomeWindow"));
    QCOMPARE(engine->activeWindow(), engine->liveObject());

    // Loaded again, at once.
    QSignalSpy loaded(engine, &ZentoLiveEngine::documentLoaded);
    engine->loadDocument(QUrl("qrc:/qml/Main.qml"));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(engine->liveObject()->objectName(), QStringLiteral("welcomeWindow"));
}

void tst_ReloadDriver::projectDocumentLoadsThroughTheWorker()
{
    write("qml/Main.qml", "import QtQuick.Window 2.12\nWindow { objectName: \"one\" }\n");
    QSignalSpy activated(m_engine, &ZentoLiveEngine::activateDocument);
    m_engine->setActiveDocument("qml/../qml/Main.qml");
    QCOMPARE(m_engine->activeDocument(), projectUrl("qml/Main.qml"));
    QCOMPARE(activated.count(), 1);
    QVERIFY(!m_engine->liveObject()); // not yet: after the files posted before
    waitForReload();
    QVERIFY(m_engine->liveObject());
    QCOMPARE(m_engine->liveObject()->objectName(), QStringLiteral("one"));
}

void tst_ReloadDriver::rootThatIsNotAWindow()
{
    write("qml/Main.qml", "import QtQuick 2.12\nItem {}\n");
    QList<QList<QQmlError>> errors;
    connect(m_engine, &ZentoLiveEngine::logErrors, this,
            [&errors](const QList<QQmlError> &list) { errors.append(list); });
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QVERIFY(!m_engine->liveObject());
    QCOMPARE(m_engine->activeWindow(), m_engine->errorView());
    QVERIFY(m_engine->errorView()->isVisible());
    QCOMPARE(errors.count(), 1);
    const QList<QQmlError> list = errors.first();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().description(),
             QStringLiteral("Error loading document. Root component must be App or GameWindow."));
    QCOMPARE(list.first().line(), -1);
}

void tst_ReloadDriver::documentThatDoesNotLoad()
{
    write("qml/Main.qml", "import QtQuick 2.12\nItem { oops }\n");
    int errors = 0;
    connect(m_engine, &ZentoLiveEngine::logErrors, this, [&errors] { ++errors; });
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QCOMPARE(m_engine->activeWindow(), m_engine->errorView());
    QVERIFY(errors > 0);
    const QString shown
            = m_engine->errorView()->rootContext()->contextProperty("componentErrors").toString();
    QVERIFY2(shown.contains("Main.qml"), qPrintable(shown));

    // Fixed: the error view goes, the project window comes.
    write("qml/Main.qml", "import QtQuick.Window 2.12\nWindow { objectName: \"fixed\" }\n");
    m_engine->reload(true);
    waitForReload();
    QVERIFY(m_engine->liveObject());
    QCOMPARE(m_engine->liveObject()->objectName(), QStringLiteral("fixed"));
    QVERIFY(m_engine->activeWindow() != m_engine->errorView());
}

// A project activated in a bulk send loads once the bulk send has ended, as the bulk send left
// it: a component file that an earlier session stored, and that the project no longer has, is
// not found, as in a fresh copy of the project.
void tst_ReloadDriver::bulkSendLoadsTheProjectItCarried()
{
    write("qml/Main.qml", "import QtQuick.Window 2.12\nWindow { Helper {} }\n");
    write("qml/Helper.qml", "import QtQuick 2.12\nItem {}\n");
    QList<QQmlError> errors;
    connect(m_engine, &ZentoLiveEngine::logErrors, this,
            [&errors](const QList<QQmlError> &list) { errors += list; });

    m_engine->setBulkRunning(true);
    m_engine->changeProject("P", "/qml/Main.qml");
    m_engine->updateDocument(
            "qml/Main.qml",
            "import QtQuick.Window 2.12\nWindow { objectName: \"main\"; Helper {} }\n");
    m_engine->setActiveDocument("/qml/Main.qml");
    waitForReload();
    QVERIFY(!m_engine->liveObject()); // not before the end
    QVERIFY(errors.isEmpty());

    m_engine->setBulkRunning(false);
    waitForReload();
    QVERIFY(!QFile::exists(m_dir->filePath("P/qml/Helper.qml")));
    QVERIFY(!m_engine->liveObject());
    QCOMPARE(m_engine->activeWindow(), m_engine->errorView());
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.first().url(), projectUrl("qml/Main.qml"));
    QCOMPARE(errors.first().description(), QStringLiteral("Helper is not a type"));

    // A bulk send cut short (its connection was lost) removes nothing and holds back no load.
    write("qml/Helper.qml", "import QtQuick 2.12\nItem {}\n");
    m_engine->setBulkRunning(true);
    m_engine->changeProject("P", "/qml/Main.qml");
    m_engine->abandonBulkSend();
    m_engine->setActiveDocument("/qml/Main.qml");
    waitForReload();
    QVERIFY(QFile::exists(m_dir->filePath("P/qml/Helper.qml")));
    QVERIFY(m_engine->liveObject());
    QCOMPARE(m_engine->liveObject()->objectName(), QStringLiteral("main"));
}

// Leaving a project that failed to load (back to the start screen) and loading the next one:
// the error is reported, and the next one loads and shows, again with its errors if it fails.
void tst_ReloadDriver::nextLoadAfterTheErrorScreenWasLeft_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::newRow("syntax error") << QByteArray("import QtQuick 2.12\nItem { oops }\n");
    QTest::newRow("unknown property")
            << QByteArray("import QtQuick.Window 2.12\nWindow { noSuchProperty: 1 }\n");
    QTest::newRow("root not a window") << QByteArray("import QtQuick 2.12\nItem {}\n");
}

void tst_ReloadDriver::nextLoadAfterTheErrorScreenWasLeft()
{
    QFETCH(QByteArray, broken);
    int errors = 0;
    connect(m_engine, &ZentoLiveEngine::logErrors, this, [&errors] { ++errors; });
    write("qml/Broken.qml", broken);
    write("qml/Main.qml", "import QtQuick.Window 2.12\nWindow { objectName: \"good\" }\n");

    for (int round = 0; round < 2; ++round) {
        errors = 0;
        m_engine->setActiveDocument("qml/Broken.qml");
        waitForReload();
        QVERIFY(errors > 0);
        QVERIFY(!m_engine->liveObject());
        QCOMPARE(m_engine->activeWindow(), m_engine->errorView());
        QVERIFY(m_engine->errorView()->isVisible());

        // Back to the start screen; the windows left go before the next load.
        m_engine->unload();
        QVERIFY(!m_engine->activeWindow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_engine->errorView());
        QVERIFY(!m_engine->errorView()->isVisible());

        m_engine->setActiveDocument("qml/Main.qml");
        waitForReload();
        QVERIFY(m_engine->liveObject());
        QCOMPARE(m_engine->liveObject()->objectName(), QStringLiteral("good"));
        QCOMPARE(m_engine->activeWindow(), m_engine->liveObject());
        m_engine->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void tst_ReloadDriver::errorScreenTurnsHotReloadingOff()
{
    write("qml/Main.qml", "import QtQuick 2.12\nItem {}\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    // The next stored file would turn hot reloading on; the visible error screen turns it off.
    m_engine->updateDocument("qml/Main.qml", "import QtQuick 2.12\nItem { }\n");
    waitForReload();
    QVERIFY(m_engine->isHotReloading());
    m_engine->reload(false);
    waitForReload();
    QVERIFY(!m_engine->isHotReloading());
}

// The error screen in its window: the logo behind, and at the bottom the notice and the errors.
void tst_ReloadDriver::errorScreenShowsWhatFailed()
{
    write("qml/Main.qml", "import QtQuick 2.12\nItem { oops }\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QQuickView *view = m_engine->errorView();
    QCOMPARE(m_engine->activeWindow(), view);
    QQuickItem *root = view->rootObject();
    QVERIFY(root);
    QCOMPARE(root->property("color").value<QColor>(), QColor("#fff"));
    auto *logo = root->findChild<QQuickItem *>("errorLogo");
    auto *title = root->findChild<QQuickItem *>("errorTitle");
    auto *errors = root->findChild<QQuickItem *>("errorText");
    QVERIFY(logo && title && errors);
    QCOMPARE(title->property("text").toString(),
             QStringLiteral("An error occured, please check the log output for details!"));
    QVERIFY2(errors->property("text").toString().contains("Main.qml"),
             qPrintable(errors->property("text").toString()));
    for (QQuickItem *text : {title, errors}) {
        const QFont font = text->property("font").value<QFont>();
        QVERIFY(font.bold());
        QCOMPARE(font.pointSize(), 12);
        QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::black));
    }
    QCOMPARE(logo->opacity(), 0.1);
    QCOMPARE(logo->scale(), 0.7);

    // Laid out in the window: both texts 20 narrower than it and centred, the errors 20 under
    // the notice and ending at the window's bottom.
    const QRectF window(QPointF(0, 0), view->size());
    QVERIFY(!window.isEmpty());
    const auto rect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(QPointF(0, 0), item->size()));
    };
    QTRY_COMPARE(rect(errors).bottom(), window.bottom());
    for (QQuickItem *text : {title, errors}) {
        QVERIFY(window.contains(rect(text)));
        QCOMPARE(rect(text).width(), window.width() - 20);
        QCOMPARE(rect(text).center().x(), window.center().x());
    }
    QCOMPARE(rect(errors).top(), rect(title).bottom() + 20);
    QCOMPARE(rect(logo).center(), window.center());
}

void tst_ReloadDriver::savedChangeEndsEqualToAFreshLoad()
{
    write("qml/Main.qml", "import QtQuick.Window 2.12\nWindow { title: \"before\" }\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QObject *first = m_engine->liveObject();
    QVERIFY(first);

    m_engine->updateDocument("qml/Main.qml",
                             "import QtQuick.Window 2.12\nWindow { title: \"after\" }\n");
    QTRY_VERIFY(m_engine->liveObject() && m_engine->liveObject() != first);
    QCOMPARE(m_engine->liveObject()->property("title").toString(), QStringLiteral("after"));
    QVERIFY(m_engine->changedFiles().isEmpty());
}

void tst_ReloadDriver::fullReloadReleasesTheOldWindowsResources()
{
    // Items of a C++ class with the slot have it called when the old window goes; a QML function
    // of that name is not called; the new tree's items keep their contents.
    qmlRegisterType<SceneGraphUser>("ReloadDriverTest", 1, 0, "SceneGraphUser");
    QQmlPropertyMap probe;
    probe.insert("calls", 0);
    m_qml->rootContext()->setContextProperty("probe", &probe);
    m_engine->updateDocument("qml/Main.qml",
                             "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                             "import ReloadDriverTest 1.0\n"
                             "Window {\n  visible: true\n  SceneGraphUser {}\n"
                             "  Item { SceneGraphUser { objectName: \"user\" } }\n"
                             "  Rectangle { objectName: \"box\"; width: 10; height: 10\n"
                             "    function invalidateSceneGraph() { probe.calls += 1 }\n  }\n}\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QPointer<QObject> old = m_engine->liveObject();
    QVERIFY(old);
    QVERIFY(old->property("__zento_live_id_element").isValid()); // stored with auto ids

    SceneGraphUser::invalidated = 0;
    m_engine->reload(true);
    waitForReload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QCOMPARE(SceneGraphUser::invalidated, 2);
    QCOMPARE(probe.value("calls").toInt(), 0);

    QObject *root = m_engine->liveObject();
    QVERIFY(root);
    for (const char *name : {"box", "user"}) {
        auto *item = root->findChild<QQuickItem *>(QString::fromLatin1(name));
        QVERIFY(item);
        QVERIFY(item->flags().testFlag(QQuickItem::ItemHasContents));
    }
}

// The old window, drawn before the reload, goes with its scene graph; the new one draws its own
// tree, reload after reload.
void tst_ReloadDriver::fullReloadDrawsTheNewTree()
{
    m_engine->updateDocument("qml/Main.qml",
                             "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                             "Window {\n  width: 100; height: 100; visible: true\n"
                             "  Item { Rectangle { objectName: \"box\"; width: 40; height: 20;"
                             " color: \"red\" } }\n}\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    for (int reload = 0; reload < 3; ++reload) {
        QQuickWindow *window = m_engine->activeWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
        auto *box = window->findChild<QQuickItem *>(QStringLiteral("box"));
        QVERIFY(box);
        box->setWidth(41 + reload); // a frame to draw
        QTRY_VERIFY(drawn.count() > 0);
        QCOMPARE(box->mapToScene(QPointF(box->width(), box->height())), QPointF(41 + reload, 20));

        QPointer<QQuickWindow> old = window;
        m_engine->reload(true);
        waitForReload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
    }
}

// What only the old project's objects referred to is collected from the script heap once they
// are deleted, not whenever the engine next collects: an object that only the old root held
// is gone as soon as the deletion has run.
void tst_ReloadDriver::oldProjectIsCollectedOnceDeleted()
{
    write("qml/Main.qml",
          "import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow {\n"
          "    property var held: holder.createObject(null)\n"
          "    Component { id: holder; QtObject {} }\n}\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QVERIFY(m_engine->liveObject());
    const QPointer<QObject> held = m_engine->liveObject()->property("held").value<QObject *>();
    QVERIFY(held);
    QCOMPARE(QQmlEngine::objectOwnership(held), QQmlEngine::JavaScriptOwnership);

    m_engine->liveReload();
    QVERIFY(m_engine->liveObject());
    QVERIFY(held); // the old root is only scheduled for deletion
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    // The collector deletes a collected object it owns through the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!held);
    QVERIFY(m_engine->liveObject()->property("held").value<QObject *>());
}

void tst_ReloadDriver::stayOnTopFlags()
{
    m_engine->loadDocument(QUrl("qrc:/qml/Main.qml"));
    QQuickWindow *window = m_engine->activeWindow();
    QVERIFY(window);
    m_engine->updateOnTopState();
    QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window->flags().testFlag(Qt::WindowCloseButtonHint));
    m_engine->setOnTop(false);
    QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
}

void tst_ReloadDriver::contentLoaderMustBeALoader()
{
    QQuickItem item;
    QSignalSpy changed(m_engine, &ZentoLiveEngine::contentLoaderChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         "ZentoLiveEngine.contentLoader must be an instance of a QML Loader.");
    m_engine->setContentLoader(&item);
    QCOMPARE(m_engine->contentLoader(), nullptr);
    QCOMPARE(changed.count(), 0);
}

void tst_ReloadDriver::desktopMenus()
{
    write("qml/Main.qml",
          "import QtQuick.Controls 1.4\n"
          "ApplicationWindow { menuBar: MenuBar { Menu { title: \"File\" } } }\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QObject *root = m_engine->liveObject();
    QVERIFY(root);
    QObject *menuBar = root->property("menuBar").value<QObject *>();
    QVERIFY(menuBar);
    QQmlListReference menus(menuBar, "menus");
    QCOMPARE(menus.count(), 3);
    QCOMPARE(menus.at(1)->property("title").toString(), QStringLiteral("Options"));
    QCOMPARE(menus.at(2)->property("title").toString(), QStringLiteral("Actions"));
    QObject *onTop = menus.at(1)->findChild<QObject *>("stayOnTopItem");
    QVERIFY(onTop);
    QCOMPARE(onTop->property("checked").toBool(), true);
    m_engine->setOnTop(false);
    QCOMPARE(onTop->property("checked").toBool(), false);
    QObject *hotReload = menus.at(1)->findChild<QObject *>("hotReloadItem");
    QCOMPARE(hotReload->property("checked").toBool(), true);
    m_engine->enableHotReload(false, true);
    QCOMPARE(hotReload->property("checked").toBool(), false);
}

namespace {
// Every warning and error logged while it lives: the messages of the whole process (the ones of
// QML engines included) and the SDK's own warning lines, each passed on to the handler before.
class LogRecorder
{
public:
    LogRecorder()
    {
        lines.clear();
        s_previous = qInstallMessageHandler(record);
    }
    ~LogRecorder() { qInstallMessageHandler(s_previous); }
    static QStringList lines;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            lines.append(message);
        else if (message.startsWith(QLatin1String("WARNING")) || message.startsWith("ERROR"))
            lines.append(message);
        if (s_previous)
            s_previous(type, context, message);
    }
    static QtMessageHandler s_previous;
};

QStringList LogRecorder::lines;
QtMessageHandler LogRecorder::s_previous = nullptr;

QObject *child(QObject *parent, const char *property)
{
    return parent ? parent->property(property).value<QObject *>() : nullptr;
}

// An app as a user writes one: data kept in a Storage, a page pushed onto the first one, a
// dialog open over them.
const char TornDownApp[] = R"(import QtQuick 2.12
import Zento 3.0
App {
    readonly property alias stack: stack
    readonly property alias dialog: dialog
    storeWindowGeometry: false
    Storage { id: storage; databaseName: "notes" }
    NavigationStack {
        id: stack
        Page {
            title: "Notes"
            AppText { text: "Opened " + (storage.getValue("opened") || 0) + " times" }
        }
    }
    Component {
        id: notePage
        Page { title: "Note"; AppButton { text: "Save" } }
    }
    Dialog {
        id: dialog
        title: "Delete the note?"
        AppText { text: "It cannot be undone." }
    }
    function pushNote() { stack.push(notePage) }
    function popNote() { stack.pop() }
    Component.onCompleted: storage.setValue("opened", (storage.getValue("opened") || 0) + 1)
}
)";

// A project's app that makes a second one at run time and destroys it, as a project may.
const char MakesAnApp[] = R"(import QtQuick 2.12
import Zento 3.0
App {
    property var made: null
    storeWindowGeometry: false
    Component { id: appComponent; TornDownApp {} }
    function make() { made = appComponent.createObject(null) }
    function drop() { made.destroy(); made = null }
    function themeApp() { return Theme.app }
}
)";
} // namespace

// Tearing an app down, by a reload or by the project, logs nothing: the theme and the items
// still bound to it while the app goes do not call into the app that is going. A save with a
// syntax error logs that error, next to the live engine's note that it reloads in full.
void tst_ReloadDriver::appTearDownLogsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("destroyed by the project") << "project";
    QTest::newRow("saved: full reload") << "reload";
    QTest::newRow("saved with a syntax error") << "syntax error";
}

void tst_ReloadDriver::appTearDownLogsNothing()
{
    QFETCH(QString, how);
    m_application = initializeSdkEngine(m_qml);
    // As in the client, which tells the SDK that it runs projects live.
    m_qml->rootContext()->setContextProperty("orvixQmlLifeContextProperty", m_engine);
    int documentErrors = 0;
    connect(m_engine, &ZentoLiveEngine::logErrors, this,
            [&documentErrors](const QList<QQmlError> &errors) {
                for (const QQmlError &error : errors) {
                    LogRecorder::lines.append(error.toString());
                    documentErrors += error.url().toString().endsWith("qml/Main.qml");
                }
            });
    LogRecorder recorder;
    write("qml/TornDownApp.qml", TornDownApp);
    write("qml/Main.qml", how == "project" ? MakesAnApp : "TornDownApp {}\n");
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QObject *root = m_engine->liveObject();
    QVERIFY(root);
    QObject *app = root;
    if (how == "project") {
        QVERIFY(QMetaObject::invokeMethod(root, "make"));
        app = child(root, "made");
        QVERIFY(app);
        QTRY_VERIFY(app->property("themeInitialized").toBool());
    }
    QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(app)));

    // A page pushed and popped, pushed again, and the dialog opened over it.
    QObject *stack = child(app, "stack");
    QVERIFY(stack);
    for (int depth : {2, 1, 2}) {
        if (depth == 2)
            QVERIFY(QMetaObject::invokeMethod(app, "pushNote"));
        else
            QVERIFY(QMetaObject::invokeMethod(app, "popNote"));
        QTRY_COMPARE(stack->property("depth").toInt(), depth);
        QTRY_VERIFY(!stack->property("transitioning").toBool());
    }
    QObject *dialog = child(app, "dialog");
    QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
    QTRY_VERIFY(dialog->property("isOpen").toBool());
    QVERIFY2(LogRecorder::lines.isEmpty(), qPrintable(LogRecorder::lines.join('\n')));

    const QPointer<QObject> goes = app;
    if (how == "project") {
        QVERIFY(QMetaObject::invokeMethod(root, "drop"));
    } else if (how == "reload") {
        m_engine->reload(true);
    } else {
        m_engine->updateDocument("qml/Main.qml", "TornDownApp {\n    title: \"Notes\"\n");
    }
    QTRY_VERIFY(!goes);
    waitForReload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (how == "syntax error") {
        QVERIFY(documentErrors > 0);
        QCOMPARE(m_engine->activeWindow(), m_engine->errorView());
        // The user's error, and the live engine's note that the save is reloaded in full.
        LogRecorder::lines.erase(
                std::remove_if(LogRecorder::lines.begin(), LogRecorder::lines.end(),
                               [](const QString &line) {
                                   return line.contains("qml/Main.qml:")
                                           && !line.startsWith("Cannot use hot reload:");
                               }),
                LogRecorder::lines.end());
        QCOMPARE(LogRecorder::lines.size(), 1);
        QVERIFY2(LogRecorder::lines.first().startsWith("Cannot use hot reload:")
                         && LogRecorder::lines.first().contains("(qml/Main.qml:"),
                 qPrintable(LogRecorder::lines.first()));
        LogRecorder::lines.clear();
    } else {
        QVERIFY(m_engine->liveObject());
    }
    QVERIFY2(LogRecorder::lines.isEmpty(), qPrintable(LogRecorder::lines.join('\n')));
    if (how == "project") {
        // The theme is back with the app that is still there.
        QVariant themeApp;
        QVERIFY(QMetaObject::invokeMethod(root, "themeApp", Q_RETURN_ARG(QVariant, themeApp)));
        QCOMPARE(themeApp.value<QObject *>(), root);
    }
}

namespace {
// A game as a user writes one: an entity manager with entities in the scene and one it makes.
const char TornDownGame[] = R"(import QtQuick 2.12
import Zento 3.0
GameWindow {
    property var made: null
    EntityManager { id: entityManager; entityContainer: scene }
    Scene {
        id: scene
        EntityBase { entityType: "ground"; y: 280; width: 480; height: 40 }
        Component {
            id: boxComponent
            EntityBase { entityType: "box"; width: 40; height: 40 }
        }
    }
    Component.onCompleted: made = entityManager.createEntityFromComponent(boxComponent)
}
)";
} // namespace

void tst_ReloadDriver::gameTearDownLogsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("managerLast"); // the manager declared after its container
    QTest::newRow("saved: full reload") << "reload" << false;
    QTest::newRow("saved with a syntax error") << "syntax error" << false;
    QTest::newRow("saved: full reload, manager after its container") << "reload" << true;
    QTest::newRow("saved with a syntax error, manager after its container")
            << "syntax error" << true;
}

// Tearing a game down, by a reload or by a save that does not load, logs nothing of the SDK's
// own, as for an app: the client's log shows the user's lines and errors only, and the live
// engine's note why a save reloads in full.
void tst_ReloadDriver::gameTearDownLogsNothing()
{
    QFETCH(QString, how);
    QFETCH(bool, managerLast);
    const QByteArray managerLine
            = "    EntityManager { id: entityManager; entityContainer: scene }\n";
    QByteArray game(TornDownGame);
    if (managerLast)
        game.replace(managerLine, "")
                .replace("    Component.onCompleted", managerLine + "    Component.onCompleted");
    QVERIFY(game.count("EntityManager {") == 1);
    m_application = initializeSdkEngine(m_qml);
    // As in the client, whose live engine comes after the SDK's setup and keeps its own debug
    // lines out of the log.
    makeLiveEngine();
    m_qml->rootContext()->setContextProperty("orvixQmlLifeContextProperty", m_engine);
    // What the client sends to the server: every line the process logs, and the errors of
    // the documents it loads.
    QStringList sent;
    Logger logger;
    connect(&logger, &Logger::message, this,
            [&sent](int, const QString &message) { sent << message; });
    int documentErrors = 0;
    connect(m_engine, &ZentoLiveEngine::logErrors, this,
            [&documentErrors](const QList<QQmlError> &errors) { documentErrors += errors.size(); });
    write("qml/Main.qml", game);
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    QObject *root = m_engine->liveObject();
    QVERIFY(root);
    QTRY_VERIFY(root->property("made").isValid() && !root->property("made").isNull());
    QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(root)));
    sent.clear();

    const QPointer<QObject> goes = root;
    if (how == "reload")
        m_engine->reload(true);
    else
        m_engine->updateDocument("qml/Main.qml",
                                 QByteArray(game).replace("height: 40 }", "height: 40 ]"));
    QTRY_VERIFY(!goes);
    waitForReload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (how == "syntax error") {
        QVERIFY(documentErrors > 0);
        QCOMPARE(m_engine->activeWindow(), m_engine->errorView());
        // The live engine's note that the save is reloaded in full.
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().startsWith("Cannot use hot reload:")
                         && sent.first().contains("(qml/Main.qml:"),
                 qPrintable(sent.first()));
        sent.clear();
    } else {
        QVERIFY(m_engine->liveObject());
    }
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join('\n')));
}

// A save of a running game that declares a property is applied hot and logs nothing of the
// SDK's own: the entity manager keeps its container, as at a fresh start.
void tst_ReloadDriver::gameSavedHotLogsNothing_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("property declared")
            << QByteArray("property var made: null")
            << QByteArray("property var made: null\n    property int score: 3");
    QTest::newRow("id given") << QByteArray("EntityBase { entityType: \"ground\"")
                              << QByteArray("EntityBase { id: ground; entityType: \"ground\"");
}

void tst_ReloadDriver::gameSavedHotLogsNothing()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    m_application = initializeSdkEngine(m_qml);
    makeLiveEngine();
    m_qml->rootContext()->setContextProperty("orvixQmlLifeContextProperty", m_engine);
    QStringList sent;
    Logger logger;
    connect(&logger, &Logger::message, this,
            [&sent](int, const QString &message) { sent << message; });
    // Stored as the server sends it, so that the saves after it are applied hot.
    m_engine->updateDocument("qml/Main.qml", TornDownGame);
    m_engine->setActiveDocument("qml/Main.qml");
    waitForReload();
    const QPointer<QObject> root = m_engine->liveObject();
    QVERIFY(root);
    QTRY_VERIFY(root->property("made").isValid() && !root->property("made").isNull());
    sent.clear();

    QVERIFY(QByteArray(TornDownGame).contains(from));
    QSignalSpy reloads(m_engine, &ZentoLiveEngine::beforeLoadingDocument);
    m_engine->updateDocument("qml/Main.qml", QByteArray(TornDownGame).replace(from, to));
    QTRY_COMPARE(reloads.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_engine->liveObject(), root.data());
    QVERIFY(m_engine->isHotReloading());
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join('\n')));
}

void tst_ReloadDriver::newWindowFitsTheScreen_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("placed");
    const QPoint frame(2, 30); // left and top frame widths, as below
    QTest::newRow("fits where it was") << QPoint(100, 80) << QSize(480, 640) << QPoint(100, 80);
    // A 960 x 662 game after the start screen at x = 700 on a 1600 x 900 screen.
    QTest::newRow("game after the start screen")
            << QPoint(700, 100) << QSize(960, 662) << QPoint(1600 - 960 - 2, 100);
    QTest::newRow("runs off the bottom")
            << QPoint(100, 500) << QSize(480, 640) << QPoint(100, 900 - 640 - 2);
    QTest::newRow("larger than the screen") << QPoint(300, 300) << QSize(2000, 1200) << frame;
    QTest::newRow("off to the left and top") << QPoint(-50, -20) << QSize(480, 640) << frame;
}

void tst_ReloadDriver::newWindowFitsTheScreen()
{
    QFETCH(QPoint, corner);
    QFETCH(QSize, size);
    QFETCH(QPoint, placed);
    const QRect screen(0, 0, 1600, 900);
    const QMargins frame(2, 30, 2, 2);
    QCOMPARE(ZentoLiveEngine::fitOnScreen(corner, size, frame, screen), placed);
}

QTEST_MAIN(tst_ReloadDriver)
#include "tst_reloaddriver.moc"
