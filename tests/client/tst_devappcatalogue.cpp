#include <cataloguebundles.h>
#include <visualtree.h>
#include <zentoapplication.h>
#include <zentoliveclient.h>

#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlerror.h>
#include <QtQuick/qquickitem.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qpointer.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {
// The warnings logged while a test watches, passed on to the test framework's handler.
QStringList watchedWarnings;
QtMessageHandler handlerBeforeWatch = nullptr;

void watchWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        watchedWarnings.append(message);
    if (handlerBeforeWatch)
        handlerBeforeWatch(type, context, message);
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
            && file.write(text) == text.size();
}
} // namespace

// The dev app end to end: the client started in dev-app mode shows the bundled catalogue on its
// start screen, and an example chosen there by clicks runs like a project from a server.
class tst_DevAppCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startScreenReadsTheCatalogue();
    void startScreenListsTheCategories();
    void exampleRunsFromTheScreens_data();
    void exampleRunsFromTheScreens();
    void escapeLeavesAnExample();
    void escapeInAProjectFromAServer();
    void projectClosesWithACleanLog_data();
    void projectClosesWithACleanLog();
    void navigationLeavesNoHighlight();

private:
    QQuickWindow *welcomeWindow() const;
    QQuickItem *catalogueStack() const;
    static bool click(QQuickItem *root, const QString &name);
    static bool clickItem(QQuickItem *item);
    bool runExample(const QString &category, const QString &component, const QString &example);
    bool chooseExample(const QString &example);
    void pressEscapeIn(QQuickWindow *window);
    QQuickItem *tabNamed(const QString &title) const;
    QStringList highlightsAwayFrom(const QPoint &pointer) const;

    CatalogueBundles *m_bundles = nullptr;
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    ZentoLiveClient *m_client = nullptr;
    // Where the start screen showed its catalogue before the first example ran.
    QRectF m_catalogueArea;
};

void tst_DevAppCatalogue::initTestCase()
{
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    QCoreApplication::setApplicationName("tst_devappcatalogue");
    m_bundles = new CatalogueBundles;
    m_app = new ZentoApplication;
    m_app->setPreservePlatformFonts(true);
    m_engine = new QQmlApplicationEngine;
    m_app->initialize(m_engine);
    QCoreApplication::setApplicationName("tst_devappcatalogue");
    m_engine->setProperty(ZentoLiveClient::StartAsDevAppProperty, 1);
    m_client = new ZentoLiveClient(m_engine);
    qInstallMessageHandler(testHandler);
    // A quit asked for by QML is counted by the tests, not carried out.
    QObject::disconnect(m_engine, &QQmlEngine::quit, nullptr, nullptr);
    QVERIFY(m_client->isDevApp());
    QVERIFY(m_client->liveEngine()->keepPersistentWindow());
    QTRY_VERIFY(welcomeWindow());
    // A landscape desktop window: the catalogue lies beside the fixed drawer, and an example's
    // window opens at a size of its own.
    welcomeWindow()->resize(1024, 768);
    QTRY_COMPARE(welcomeWindow()->contentItem()->width(), 1024.0);
}

void tst_DevAppCatalogue::cleanupTestCase()
{
    delete m_client;
    delete m_engine;
    delete m_app;
    delete m_bundles;
}

QQuickWindow *tst_DevAppCatalogue::welcomeWindow() const
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("welcomeWindow"))
            return qobject_cast<QQuickWindow *>(window);
    }
    return nullptr;
}

// The start screen's own components stack: the navigation stack holding the category list.
QQuickItem *tst_DevAppCatalogue::catalogueStack() const
{
    QQuickWindow *window = welcomeWindow();
    if (!window)
        return nullptr;
    QQuickItem *item = findVisualItem(window->contentItem(), "categoryList");
    while (item && item->objectName() != QLatin1String("_NavigationStack"))
        item = item->parentItem();
    return item;
}

bool tst_DevAppCatalogue::click(QQuickItem *root, const QString &name)
{
    QQuickItem *item = nullptr;
    if (!QTest::qWaitFor([&] { return (item = findVisibleItem(root, name)) != nullptr; }))
        return false;
    return clickItem(item);
}

bool tst_DevAppCatalogue::clickItem(QQuickItem *item)
{
    // Let a page transition settle, and the cover that hid the start screen while a project
    // ran fade out, before clicking into it.
    QTest::qWait(400);
    QQuickWindow *window = item->window();
    auto *cover = window ? window->property("runningOverlay").value<QQuickItem *>() : nullptr;
    if (!window || (cover && !QTest::qWaitFor([cover] { return !cover->isVisible(); })))
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

void tst_DevAppCatalogue::startScreenReadsTheCatalogue()
{
    QQuickWindow *window = welcomeWindow();
    QVERIFY(window);
    QObject *logic = nullptr;
    for (QObject *object : window->findChildren<QObject *>()) {
        if (object->property("componentsDemosExamples").isValid()) {
            logic = object;
            break;
        }
    }
    if (!logic) {
        // Not yet created by the start screen: the catalogue logic on its own, from the bundles.
        QQmlComponent component(m_engine, QUrl("qrc:/qml/DevApp/LogicHelper.qml"));
        logic = component.create(qmlContext(window));
        QVERIFY2(logic, qPrintable(component.errorString()));
        logic->setParent(window);
    }
    auto *examples = logic->property("examples").value<QObject *>();
    QVERIFY(examples);
    // One entry per record of the bundled catalogue file.
    QFile file(QStringLiteral(":/appexamples.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject catalogue = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY(catalogue.value("examples").toObject().size() > 3);
    QCOMPARE(examples->property("count").toInt(), catalogue.value("examples").toObject().size());
    QCOMPARE(logic->property("categories").value<QObject *>()->property("count").toInt(),
             catalogue.value("categories").toObject().size());
    QCOMPARE(logic->property("components").value<QObject *>()->property("count").toInt(),
             catalogue.value("components").toObject().size());
    // Every demo of the bundle.
    QFile demos(":/appdemos.json");
    QVERIFY(demos.open(QIODevice::ReadOnly));
    const int bundledDemos
            = QJsonDocument::fromJson(demos.readAll()).object().value("demos").toObject().size();
    QVERIFY(bundledDemos > 0);
    QCOMPARE(logic->property("demos").value<QObject *>()->property("count").toInt(), bundledDemos);
}

// The category rows of the start screen, top to bottom, each scrolled into view: the catalogue's
// categories in their own order, each row showing its name.
void tst_DevAppCatalogue::startScreenListsTheCategories()
{
    const QStringList expected {"controls:Controls",
                                "dialogs-native-widgets:Dialogs & Native Widgets",
                                "native-code-components:Native Code Components",
                                "styling-theming:Styling & Theming",
                                "pages-layout:Pages & Layout",
                                "navigation:Navigation & Menus",
                                "lists-model-view:Lists & Model/View",
                                "gesture-touch-click:Gesture, Touch & Click",
                                "multimedia-camera:Multimedia & Camera",
                                "animations:Animations",
                                "store-access-data-files:Store & Access Data and Files",
                                "networking-connectivity-rest:Networking, Connectivity & REST",
                                "threads-timers:Threads & Timers",
                                "location-maps:Location & Maps",
                                "charts:Charts",
                                "sensors:Sensors",
                                "monetization:Monetization",
                                "analytics-telemetry:Analytics and Telemetry",
                                "firebase-cloud-backend:Firebase Cloud Backend",
                                "push-notifications:Push Notifications",
                                "social-gamification:Social & Gamification",
                                "ar:Augmented Reality (AR)"};
    QQuickWindow *window = welcomeWindow();
    QVERIFY(window);
    QQuickItem *list = findVisualItem(window->contentItem(), "categoryList");
    QVERIFY(list);
    QTRY_COMPARE(list->property("count").toInt(), expected.size());
    QStringList shown;
    qreal previousTop = -1;
    for (int index = 0; index < expected.size(); ++index) {
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                          Q_ARG(int, 0 /* ListView.Beginning */)));
        QQuickItem *row = nullptr;
        QVERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                          Q_ARG(int, index)));
        QVERIFY(row);
        QVERIFY(row->isVisible() && row->height() > 0);
        // Each row lies below the one before it.
        QVERIFY(row->y() > previousTop);
        previousTop = row->y();
        shown.append(row->objectName().mid(int(qstrlen("categoryRow_"))) + QLatin1Char(':')
                     + row->property("text").toString());
    }
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    QCOMPARE(shown, expected);
}

void tst_DevAppCatalogue::exampleRunsFromTheScreens_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("document");

    QTest::newRow("main file Example.qml")
            << "controls"
            << "appbutton"
            << "appbutton-basic"
            << "qrc:/appexamples/components/controls/appbutton/Example.qml";
    QTest::newRow("main file of its own")
            << "controls"
            << "appcard"
            << "appcard-swipeable-basic"
            << "qrc:/appexamples/components/controls/appcard/SwipeableExample.qml";
    QTest::newRow("other category")
            << "pages-layout"
            << "column"
            << "column-basic"
            << "qrc:/appexamples/components/pages-layout/column/Example.qml";
}

// The examples run one after the other from the start screen's own catalogue: after each one
// the dev menu's way back returns to the same components stack, whose back button leads to the
// categories again.
void tst_DevAppCatalogue::exampleRunsFromTheScreens()
{
    QFETCH(QString, category);
    QFETCH(QString, component);
    QFETCH(QString, example);
    QFETCH(QString, document);

    QQuickItem *stack = catalogueStack();
    QVERIFY(stack);
    const auto area = [stack] { return QRectF(stack->mapToScene(QPointF(0, 0)), stack->size()); };
    if (m_catalogueArea.isNull())
        m_catalogueArea = area();
    // The start screen comes back laid out as it was.
    QTRY_COMPARE(area(), m_catalogueArea);
    ZentoLiveEngine *engine = m_client->liveEngine();

    if (stack->property("depth").toInt() > 1) {
        // The components page of the last example is still shown: back to the categories.
        auto *bar = stack->property("navigationBar").value<QObject *>();
        QVERIFY(bar);
        auto *content = bar->property("content").value<QObject *>();
        QVERIFY(content);
        auto *back = content->property("backButton").value<QQuickItem *>();
        QVERIFY(back && back->isVisible());
        QVERIFY(clickItem(back));
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
    }

    QVERIFY(click(stack, "categoryRow_" + category));
    QTRY_VERIFY(!stack->property("transitioning").toBool());
    auto *page = stack->property("currentPage").value<QQuickItem *>();
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("componentsPage"));
    // The components page and its list fill the stack.
    QCOMPARE(page->width(), stack->width());
    QQuickItem *list = findVisualItem(page, "componentList");
    QVERIFY(list);
    QCOMPARE(list->width(), stack->width());
    QCOMPARE(list->mapToItem(stack, QPointF(0, 0)).x(), 0.0);

    QVERIFY(click(stack, "componentRow_" + component));
    QVERIFY(chooseExample(example));
    // Half a second later the controller loads the example from the resources.
    QTRY_COMPARE_WITH_TIMEOUT(engine->activeDocument(), QUrl(document), 5000);
    QTRY_VERIFY(engine->liveObject() && engine->liveObject()->objectName() == example);
    const QVariantMap current = m_client->currentDemoExample().toMap();
    QCOMPARE(current.value("type").toString(), QStringLiteral("example"));
    QCOMPARE(current.value("id").toString(), example);

    if (example == QLatin1String("appbutton-basic")) {
        // It runs: its button counts taps.
        auto *button = engine->liveObject()->findChild<QQuickItem *>("normalButton");
        QVERIFY(button);
        QTRY_VERIFY(button->window() && button->window()->isExposed());
        const QPointF centre
                = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(button->window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(engine->liveObject()->property("taps").toInt(), 1);
    }

    // Back to the catalogue, as the project's dev menu does.
    QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
    QVERIFY(!m_client->currentDemoExample().isValid());
    QTRY_VERIFY(welcomeWindow() && welcomeWindow()->isExposed());
    QCOMPARE(catalogueStack(), stack);
}

// From the categories, by clicks, as in exampleRunsFromTheScreens.
bool tst_DevAppCatalogue::runExample(const QString &category, const QString &component,
                                     const QString &example)
{
    QQuickItem *stack = catalogueStack();
    if (!stack)
        return false;
    if (stack->property("depth").toInt() > 1) {
        QMetaObject::invokeMethod(stack, "popAllExceptFirst");
        if (!QTest::qWaitFor([stack] { return stack->property("depth").toInt() == 1; }))
            return false;
    }
    if (!QTest::qWaitFor([stack] { return !stack->property("transitioning").toBool(); })
        || !click(stack, "categoryRow_" + category)
        || !QTest::qWaitFor([stack] { return !stack->property("transitioning").toBool(); })
        || !click(stack, "componentRow_" + component) || !chooseExample(example))
        return false;
    ZentoLiveEngine *engine = m_client->liveEngine();
    return QTest::qWaitFor(
            [engine, example] {
                return engine->liveObject() && engine->liveObject()->objectName() == example
                        && engine->activeWindow() && engine->activeWindow()->isExposed();
            },
            5000);
}

// A component with several examples lists them in a modal first: the example is chosen there.
bool tst_DevAppCatalogue::chooseExample(const QString &example)
{
    QQuickItem *row = nullptr;
    const bool shown = QTest::qWaitFor(
            [&] {
                row = findVisibleItem(welcomeWindow()->contentItem(), "exampleRow_" + example);
                return row || m_client->currentDemoExample().isValid();
            },
            3000);
    return shown && (!row || clickItem(row));
}

void tst_DevAppCatalogue::pressEscapeIn(QQuickWindow *window)
{
    QVERIFY(window);
    window->requestActivate();
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::qWait(50);
}

// Escape never quits the dev app: its own screens stay, and a running catalogue example goes
// back to them, as the dev menu's "Exit Preview" does.
void tst_DevAppCatalogue::escapeLeavesAnExample()
{
    QSignalSpy quit(m_engine, &QQmlEngine::quit);
    QQuickWindow *start = welcomeWindow();
    QVERIFY(start && start->isExposed());
    pressEscapeIn(start);
    QCOMPARE(quit.count(), 0);
    QVERIFY(start->isVisible());

    QVERIFY(runExample("controls", "appbutton", "appbutton-basic"));
    QQuickWindow *example = m_client->liveEngine()->activeWindow();
    QVERIFY(example != start);
    pressEscapeIn(example);
    QTRY_VERIFY(!m_client->currentDemoExample().isValid());
    QTRY_VERIFY(welcomeWindow() && welcomeWindow()->isExposed());
    QCOMPARE(m_client->liveEngine()->activeDocument(), QUrl("qrc:/qml/Main.qml"));
    QCOMPARE(quit.count(), 0);

    // Back on the start screen, Escape still does nothing.
    pressEscapeIn(welcomeWindow());
    QCOMPARE(quit.count(), 0);
    QVERIFY(welcomeWindow()->isVisible());
}

// A project received from a server is the user's own: its window keeps the rule of its
// toolkit, Escape quits.
void tst_DevAppCatalogue::escapeInAProjectFromAServer()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("P/qml"));
    QFile main(dir.filePath("P/qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("import Zento 3.0\nApp { objectName: \"userProject\" }\n");
    main.close();

    QSignalSpy quit(m_engine, &QQmlEngine::quit);
    ZentoLiveEngine *engine = m_client->liveEngine();
    m_client->loadProject("P", "qml/Main.qml", dir.path(), true);
    QTRY_VERIFY_WITH_TIMEOUT(
            engine->liveObject() && engine->liveObject()->objectName() == "userProject"
                    && engine->activeWindow() && engine->activeWindow()->isExposed(),
            5000);
    QCOMPARE(m_client->currentDemoExample().toMap().value("type").toString(),
             QStringLiteral("project"));
    pressEscapeIn(engine->activeWindow());
    QCOMPARE(quit.count(), 1);

    QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
    QTRY_VERIFY(welcomeWindow() && welcomeWindow()->isExposed());
}

void tst_DevAppCatalogue::projectClosesWithACleanLog_data()
{
    QTest::addColumn<bool>("nextProject");
    QTest::newRow("left by the dev menu") << false;
    QTest::newRow("replaced by the next project from a server") << true;
}

// A project whose page sizes its content with the app's dp(): when it closes, nothing is logged
// until its objects are gone, whether the dev menu leaves it or the next project takes its place.
void tst_DevAppCatalogue::projectClosesWithACleanLog()
{
    QFETCH(bool, nextProject);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("Paged/qml/Main.qml"), R"(import QtQuick 2.12
import Zento 3.0
App {
    objectName: "pagedProject"
    NavigationStack {
        Page {
            title: "Paged"
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - dp(40)
                height: dp(48)
            }
        }
    }
}
)"));
    QVERIFY(writeFile(dir.filePath("Next/qml/Main.qml"),
                      "import Zento 3.0\nApp { objectName: \"nextProject\" }\n"));

    ZentoLiveEngine *engine = m_client->liveEngine();
    m_client->loadProject("Paged", "qml/Main.qml", dir.path(), true);
    QTRY_VERIFY_WITH_TIMEOUT(
            engine->liveObject() && engine->liveObject()->objectName() == "pagedProject"
                    && engine->activeWindow() && engine->activeWindow()->isExposed(),
            5000);
    const QPointer<QObject> paged = engine->liveObject();

    // What the client sends to a server as the project's log, and what else is logged.
    QStringList log;
    const QMetaObject::Connection engineLog = connect(engine, &ZentoLiveEngine::logErrors, this,
                                                      [&log](const QList<QQmlError> &errors) {
                                                          for (const QQmlError &error : errors)
                                                              log.append(error.toString());
                                                      });
    watchedWarnings.clear();
    handlerBeforeWatch = qInstallMessageHandler(watchWarnings);
    bool gone = false;
    if (nextProject) {
        m_client->loadProject("Next", "qml/Main.qml", dir.path(), true);
        gone = QTest::qWaitFor(
                [&] {
                    return !paged && engine->liveObject()
                            && engine->liveObject()->objectName() == "nextProject";
                },
                5000);
    } else {
        QMetaObject::invokeMethod(m_client, "shakeDetected");
        gone = QTest::qWaitFor(
                [&] { return !paged && welcomeWindow() && welcomeWindow()->isExposed(); }, 5000);
    }
    qInstallMessageHandler(handlerBeforeWatch);
    disconnect(engineLog);
    log += watchedWarnings;
    QVERIFY(gone);
    QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));

    if (nextProject) {
        QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
        QTRY_VERIFY(welcomeWindow() && welcomeWindow()->isExposed());
    }
}

// The tab of the navigation's tab bar with the title.
QQuickItem *tst_DevAppCatalogue::tabNamed(const QString &title) const
{
    for (QQuickItem *item : allVisualItems(welcomeWindow()->contentItem())) {
        auto *tab = item->property("tab").value<QObject *>();
        if (item->objectName() == QLatin1String("_TabButton") && item->isVisible() && tab
            && tab->property("title").toString() == title)
            return item;
    }
    return nullptr;
}

// The hover highlights shown on the start screen around anything but the pointer.
QStringList tst_DevAppCatalogue::highlightsAwayFrom(const QPoint &pointer) const
{
    QStringList shown;
    for (QQuickItem *item : allVisualItems(welcomeWindow()->contentItem())) {
        QQuickItem *area = item->parentItem();
        if (item->objectName() != QLatin1String("_RippleHoverHighlight") || !item->isVisible()
            || item->opacity() == 0 || !area)
            continue;
        const QRectF rect = area->mapRectToScene(QRectF(QPointF(0, 0), area->size()));
        if (!rect.contains(pointer)) {
            QQuickItem *owner = area->parentItem();
            shown.append(QStringLiteral("%1 at %2, %3")
                                 .arg(owner ? owner->objectName() : QString())
                                 .arg(rect.x())
                                 .arg(rect.y()));
        }
    }
    return shown;
}

// The grey round highlight under the pointer goes with the pointer: after a click on the back
// arrow or on a tab of the bar (a narrow window has its tabs at the bottom), whatever the
// navigation shows under the last pointer position stays plain once the pointer moved on.
void tst_DevAppCatalogue::navigationLeavesNoHighlight()
{
    QQuickWindow *window = welcomeWindow();
    QVERIFY(window && window->isExposed());
    // The cover that hid the start screen while the last project ran is gone.
    auto *cover = window->property("runningOverlay").value<QQuickItem *>();
    QTRY_VERIFY(!cover || !cover->isVisible());
    window->resize(480, 854);
    QTRY_VERIFY(tabNamed("Demos"));
    QQuickItem *stack = catalogueStack();
    QVERIFY(stack);
    // From the categories, scrolled to the top.
    QMetaObject::invokeMethod(stack, "popAllExceptFirst");
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QTRY_VERIFY(!stack->property("transitioning").toBool());
    QQuickItem *list = findVisualItem(stack, "categoryList");
    QVERIFY(list);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");

    // Where the pointer rests after each click: the middle of the navigation bar's title.
    const QPoint aside(window->width() / 2, 20);
    const auto clickOn = [window](QQuickItem *item) {
        const QPoint centre
                = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // On to the item as a pointer moves: more than one step.
        QTest::mouseMove(window, centre - QPoint(2, 0));
        QTest::mouseMove(window, centre);
        QTRY_VERIFY(findVisibleItem(item, "_RippleHoverHighlight"));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    };
    const auto backButton = [stack] {
        auto *bar = stack->property("navigationBar").value<QObject *>();
        auto *content = bar ? bar->property("content").value<QObject *>() : nullptr;
        return content ? content->property("backButton").value<QQuickItem *>() : nullptr;
    };

    const QStringList steps {"categoryRow_controls", "back", "Demos", "Search", "Components"};
    for (const QString &step : steps) {
        if (step == QLatin1String("back")) {
            QQuickItem *back = backButton();
            QVERIFY(back && back->isVisible());
            clickOn(back);
            QTRY_COMPARE(stack->property("depth").toInt(), 1);
        } else if (step.startsWith(QLatin1String("categoryRow_"))) {
            QQuickItem *row = findVisibleItem(stack, step);
            QVERIFY(row);
            clickOn(row);
            QTRY_COMPARE(stack->property("depth").toInt(), 2);
        } else {
            QQuickItem *tab = tabNamed(step);
            QVERIFY(tab);
            clickOn(tab);
            QTRY_VERIFY(tab->property("selected").toBool());
        }
        QTRY_VERIFY(!stack->property("transitioning").toBool());
        QTest::mouseMove(window, aside + QPoint(2, 0));
        QTest::mouseMove(window, aside);
        QTRY_VERIFY2(highlightsAwayFrom(aside).isEmpty(),
                     qPrintable(step + ": " + highlightsAwayFrom(aside).join("; ")));
    }

    window->resize(1024, 768);
    QTRY_COMPARE(window->contentItem()->width(), 1024.0);
}

QTEST_MAIN(tst_DevAppCatalogue)
#include "tst_devappcatalogue.moc"
