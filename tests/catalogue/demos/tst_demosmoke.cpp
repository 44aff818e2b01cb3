// Every bundled demo, launched as a user does it: the client's Demos tab, the demo's card, its
// details page and "Run". Its first page must come up quickly with a clean log and be drawn
// (not a blank window); then one scripted interaction checks what the demo shows in answer.
#include <cataloguebundles.h>
#include <gamenetworkservicedouble.h>
#include <loopbackhttpserver.h>
#include <pixelprobe.h>
#include <matchmakingserver.h>
#include <memorynativeutils.h>
#include <sdkengine.h>
#include <visualtree.h>
#include <zentoapplication.h>
#include <zentoliveclient.h>

#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsonobject.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlerror.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>
#include <QtWebSockets/qwebsocket.h>

#include <functional>

namespace {
// The warnings and errors logged since the last clear, and the test's own handler.
QStringList g_problems;
QtMessageHandler g_testHandler = nullptr;

void recordingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        g_problems.append(message);
    if (g_testHandler)
        g_testHandler(type, context, message);
}
} // namespace

class tst_DemoSmoke : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void demoRuns_data();
    void demoRuns();
    void todoListService();
    void phoneOnlyDemo_data();
    void phoneOnlyDemo();
    void videoChannelService();
    void newsFeedTyped();
    void conferenceLounge();
    void cleanup();

private:
    QQuickWindow *welcomeWindow() const;
    QQuickItem *demoRoot() const;
    // A shown item whose object name begins so and whose text is the one given.
    static QQuickItem *findShownText(QQuickItem *root, const QString &namePrefix,
                                     const QString &text);
    // At the item's centre, or that far below its top.
    void click(QQuickItem *root, const QString &name, const QString &text = QString(),
               qreal fromTop = -1);
    static void scrollIntoView(QQuickItem *item, qreal fromTop);
    void typeInto(QQuickItem *root, const QString &name, const QString &text);
    static void typeKeys(QQuickWindow *window, const QString &text);
    void openDemosTab();
    void launch(const QString &id, const QString &document);
    // Waits up to three seconds for the loaded demo's window to show.
    bool demoShows(const QString &id) const;
    void openDrawerEntry(QQuickItem *root, const QString &title);
    // The demo's settings page: the fields given their texts and saved; then another page.
    void saveSettings(QQuickItem *root, const QHash<QString, QString> &fields,
                      const QString &thenPage);
    void interact(const QString &id);
    void lookAsUser(const QString &id);

    CatalogueBundles *m_bundles = nullptr;
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    ZentoLiveClient *m_client = nullptr;
    QDir m_grabs;
    QRectF m_gridArea;
};

void tst_DemoSmoke::initTestCase()
{
    g_testHandler = qInstallMessageHandler(recordingHandler);
    QCoreApplication::setApplicationName("tst_demosmoke");
    m_bundles = new CatalogueBundles;
    m_app = new ZentoApplication;
    m_app->setPreservePlatformFonts(true);
    m_engine = new QQmlApplicationEngine;
    m_app->initialize(m_engine);
    QCoreApplication::setApplicationName("tst_demosmoke");
    m_engine->setProperty(ZentoLiveClient::StartAsDevAppProperty, 1);
    m_client = new ZentoLiveClient(m_engine);
    // A project's QML errors go to the client's log, not to the message stream.
    connect(m_client->liveEngine(), &ZentoLiveEngine::logErrors, this,
            [](const QList<QQmlError> &errors) {
                for (const QQmlError &error : errors)
                    g_problems.append(error.toString());
            });
    // The SDK installs its own handler while it starts: record through ours again.
    qInstallMessageHandler(recordingHandler);
    QObject::disconnect(m_engine, &QQmlEngine::quit, nullptr, nullptr);
    QTRY_VERIFY(welcomeWindow());
    welcomeWindow()->resize(1024, 768);
    QVERIFY(QTest::qWaitForWindowExposed(welcomeWindow()));
    // The grabs stay beside the test program for a look.
    m_grabs = QDir(QDir::current().filePath("demo-grabs"));
    QVERIFY(m_grabs.mkpath("."));
}

void tst_DemoSmoke::cleanupTestCase()
{
    delete m_client;
    delete m_engine;
    delete m_app;
    delete m_bundles;
    qInstallMessageHandler(g_testHandler);
}

QQuickWindow *tst_DemoSmoke::welcomeWindow() const
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("welcomeWindow"))
            return qobject_cast<QQuickWindow *>(window);
    }
    return nullptr;
}

QQuickItem *tst_DemoSmoke::demoRoot() const
{
    QQuickWindow *window = m_client->liveEngine()->activeWindow();
    return window ? window->contentItem() : nullptr;
}

QQuickItem *tst_DemoSmoke::findShownText(QQuickItem *root, const QString &namePrefix,
                                         const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName().startsWith(namePrefix) && root->width() > 0
        && root->property("text").toString() == text)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findShownText(child, namePrefix, text))
            return found;
    }
    return nullptr;
}

void tst_DemoSmoke::click(QQuickItem *root, const QString &name, const QString &text, qreal fromTop)
{
    QQuickItem *item = nullptr;
    QVERIFY2(QTest::qWaitFor([&] { return (item = findVisibleItem(root, name, text)) != nullptr; },
                             20000),
             qPrintable("no visible item " + name));
    scrollIntoView(item, fromTop >= 0 ? fromTop : item->height() / 2);
    // Let page transitions settle before clicking.
    QTest::qWait(350);
    QQuickWindow *window = item->window();
    QVERIFY(window);
    // The start screen's cover, shown while a project ran, fades out first.
    auto *cover = window->property("runningOverlay").value<QQuickItem *>();
    QTRY_VERIFY(!cover || !cover->isVisible());
    const QPointF point = item->mapToScene(
            QPointF(item->width() / 2, fromTop >= 0 ? fromTop : item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, point.toPoint());
}

// As a user scrolls: the enclosing flickables move so that the point of the item is shown.
void tst_DemoSmoke::scrollIntoView(QQuickItem *item, qreal fromTop)
{
    for (QQuickItem *flickable = item->parentItem(); flickable;
         flickable = flickable->parentItem()) {
        if (!flickable->inherits("QQuickFlickable"))
            continue;
        const qreal y = item->mapToItem(flickable, QPointF(0, fromTop)).y();
        if (y >= 0 && y < flickable->height())
            continue;
        const qreal contentY = flickable->property("contentY").toReal();
        const qreal maxY
                = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY",
                               qBound(0.0, contentY + y - flickable->height() / 2, maxY));
    }
}

void tst_DemoSmoke::typeInto(QQuickItem *root, const QString &name, const QString &text)
{
    click(root, name);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *field = nullptr;
    VERIFY_VISIBLE_ITEM(field, root, name);
    QTRY_VERIFY(field->hasActiveFocus());
    typeKeys(field->window(), text);
    QTRY_VERIFY2(field->property("text").toString().endsWith(text),
                 qPrintable(field->property("text").toString()));
}

// Each character with its text, as a keyboard sends it (also ':' and '/').
void tst_DemoSmoke::typeKeys(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window,
                            c.isLetterOrNumber() || c == ' ' ? Qt::Key(c.toUpper().unicode())
                                                             : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

void tst_DemoSmoke::openDemosTab()
{
    QQuickWindow *window = welcomeWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isExposed());
    QQuickItem *grid = findVisibleItem(window->contentItem(), "demoGrid");
    if (!grid) {
        click(window->contentItem(), "_NavigationDrawerRow", "Demos");
        QTRY_VERIFY((grid = findVisibleItem(window->contentItem(), "demoGrid")));
    }
    // After a demo the start screen comes back laid out as it was before the first one.
    const auto area = [grid] {
        return QRectF(grid->mapToScene(QPointF(0, 0)).x(), 0, grid->width(), grid->height());
    };
    if (m_gridArea.isNull())
        m_gridArea = area();
    QTRY_COMPARE(area(), m_gridArea);
}

void tst_DemoSmoke::demoRuns_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("document");

    const auto row = [](const char *id, const char *document) {
        QTest::newRow(id) << QString::fromUtf8(id) << QString::fromUtf8(document);
    };
    row("component-showcase", "qrc:/appdemos/component-showcase/qml/ShowcaseMain.qml");
    row("music-streaming", "qrc:/appdemos/music-streaming-app/qml/Main.qml");
    row("time-tracking", "qrc:/appdemos/time-tracking/qml/TimeTrackingMain.qml");
    row("social-network", "qrc:/appdemos/social-network/qml/TwitterMain.qml");
    row("messenger", "qrc:/appdemos/messenger/qml/MessengerMain.qml");
    row("weather-dashboard", "qrc:/appdemos/weather-dashboard/qml/WeatherDashboardMain.qml");
    row("news-app", "qrc:/appdemos/news-app/qml/Main.qml");
    row("todo-list", "qrc:/appdemos/todo-list/qml/TodoListMain.qml");
    row("coffee-machine", "qrc:/appdemos/coffee-machine/qml/CoffeeMachineMain.qml");
    row("property-cross", "qrc:/appdemos/property-cross/qml/PropertyCrossMain.qml");
    row("input-validation", "qrc:/appdemos/input-validation/qml/InputValidationMain.qml");
    row("translation", "qrc:/appdemos/translation/qml/TranslationExampleMain.qml");
    row("basicapp", "qrc:/appdemos/basicapp/qml/Main.qml");
    row("bike-sharing", "qrc:/appdemos/bike-sharing/qml/BikeSharingMain.qml");
    row("map-features", "qrc:/appdemos/map-features/qml/MapFeaturesMain.qml");
    row("map-browser-communication", "qrc:/appdemos/map-browser-communication/qml/Main.qml");
    row("workout-app", "qrc:/appdemos/workout-app/qml/Main.qml");
    row("youtube-player", "qrc:/appdemos/youtube-player/qml/YouTubePlayerMain.qml");
    row("qtws", "qrc:/appdemos/qtws/qml/QtWSMain.qml");
}

// From the Demos tab: the demo's card, its details page and "Run"; its first page shows within
// three seconds with a clean log.
void tst_DemoSmoke::launch(const QString &id, const QString &document)
{
    openDemosTab();
    if (QTest::currentTestFailed())
        return;
    QQuickWindow *start = welcomeWindow();
    // On the card's title: its pictures are a carousel of their own.
    click(start->contentItem(), "demoCard_" + id, QString(), 30);
    QQuickItem *details = nullptr;
    if (!QTest::qWaitFor([&] {
            return (details = findVisibleItem(start->contentItem(), "demoDetailsPage")) != nullptr;
        })) {
        start->grabWindow().save(m_grabs.filePath("start-" + id + ".png"));
        QFAIL("the demo's details page did not show");
    }

    g_problems.clear();
    click(details, "runButton");
    ZentoLiveEngine *engine = m_client->liveEngine();
    // The client loads the demo half a second after the choice; from then its first page has
    // three seconds to show.
    QTRY_COMPARE_WITH_TIMEOUT(engine->activeDocument(), QUrl(document), 20000);
    QElapsedTimer shown;
    shown.start();
    const bool up = demoShows(id);
    QVERIFY2(up, qPrintable("not shown; log: " + g_problems.join('\n')));
    QVERIFY2(shown.elapsed() <= 3000, qPrintable(QString::number(shown.elapsed())));
    QCOMPARE(m_client->currentDemoExample().toMap().value("id").toString(), id);
    QTest::qWait(700); // page transitions and first images
    QVERIFY2(g_problems.isEmpty(), qPrintable(g_problems.join('\n')));
}

bool tst_DemoSmoke::demoShows(const QString &id) const
{
    ZentoLiveEngine *engine = m_client->liveEngine();
    return QTest::qWaitFor(
            [&] {
                return engine->liveObject() && engine->liveObject()->objectName() == id
                        && engine->activeWindow() && engine->activeWindow()->isExposed();
            },
            3000);
}

void tst_DemoSmoke::demoRuns()
{
    QFETCH(QString, id);
    QFETCH(QString, document);

    launch(id, document);
    if (QTest::currentTestFailed())
        return;
    const QImage image = m_client->liveEngine()->activeWindow()->grabWindow();
    QVERIFY(image.save(m_grabs.filePath(id + ".png")));
    QString why;
    QVERIFY2(PixelProbe::looksDrawn(image, &why), qPrintable(why));

    // Its first page as a user sees it: every control usable where it is drawn, every text whole.
    QQuickWindow *window = m_client->liveEngine()->activeWindow();
    const QStringList firstPage = unusableControls(window) + cutTexts(window);
    QVERIFY2(firstPage.isEmpty(), qPrintable(firstPage.join('\n')));

    interact(id);
    QVERIFY2(g_problems.isEmpty(), qPrintable(g_problems.join('\n')));
    lookAsUser(id);
    QVERIFY2(g_problems.isEmpty(), qPrintable(g_problems.join('\n')));
}

// Back to the catalogue, as the dev menu does, and back to the demo list; also after a failure.
// The demo closes with a clean log: nothing logged until its objects are gone.
void tst_DemoSmoke::cleanup()
{
    if (m_client->currentDemoExample().isValid()) {
        const QPointer<QObject> root = m_client->liveEngine()->liveObject();
        g_problems.clear();
        QVERIFY(QMetaObject::invokeMethod(m_client, "shakeDetected"));
        QTRY_VERIFY(!root);
        QVERIFY2(g_problems.isEmpty(), qPrintable("while leaving: " + g_problems.join('\n')));
    }
    QTRY_VERIFY(welcomeWindow() && welcomeWindow()->isExposed());
    QQuickItem *details = findVisualItem(welcomeWindow()->contentItem(), "demoDetailsPage");
    QQuickItem *stack = details ? details->parentItem() : nullptr;
    while (stack && stack->objectName() != QLatin1String("_NavigationStack"))
        stack = stack->parentItem();
    if (!stack)
        return;
    QMetaObject::invokeMethod(stack, "popAllExceptFirst");
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
}

// The chosen row closes the drawer; a user goes on on the page once the drawer has slid out of
// the window (at once where it stays open beside the page).
void tst_DemoSmoke::openDrawerEntry(QQuickItem *root, const QString &title)
{
    click(root, "_NavigationDrawerButton");
    click(root, "_NavigationDrawerRow", title);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *navigation = findVisualItem(root, "_Navigation");
    QVERIFY(navigation);
    auto *drawer = navigation->property("drawer").value<QQuickItem *>();
    QVERIFY(drawer);
    const QRectF window(QPointF(0, 0), root->window()->size());
    QTRY_VERIFY2_WITH_TIMEOUT(
            drawer->property("isOpen").toBool()
                    || !drawer->mapRectToScene(drawer->boundingRect()).intersects(window),
            "the drawer did not slide away", 20000);
}

void tst_DemoSmoke::saveSettings(QQuickItem *root, const QHash<QString, QString> &fields,
                                 const QString &thenPage)
{
    openDrawerEntry(root, "Settings");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = findVisibleItem(root, it.key())));
        field->setProperty("text", it.value());
    }
    click(root, "saveSettingsButton");
    QTRY_VERIFY(findVisibleItem(root, "settingsSaved"));
    openDrawerEntry(root, thenPage);
}

// The to-do list over a service on this machine: with its address set in the demo's settings
// the list comes from the service, and a new to-do is sent to it.
void tst_DemoSmoke::todoListService()
{
    LoopbackHttpServer server([](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
        if (request.method == "GET" && request.path == "/todos")
            LoopbackHttpServer::respond(
                    socket, "200 OK", "application/json",
                    R"([{"id": 40, "title": "From the service", "completed": false}])");
        else if (request.method == "POST" && request.path == "/todos")
            LoopbackHttpServer::respond(socket, "201 Created", "application/json", request.body);
        else
            LoopbackHttpServer::respond(socket, "404 Not Found");
    });
    QVERIFY(server.listen());

    launch("todo-list", "qrc:/appdemos/todo-list/qml/TodoListMain.qml");
    if (QTest::currentTestFailed())
        return;
    QQuickItem *root = demoRoot();
    openDrawerEntry(root, "Settings");
    // The address pasted into the field.
    click(root, "serviceAddressInput");
    QQuickItem *address = findVisibleItem(root, "serviceAddressInput");
    QVERIFY(address);
    address->setProperty("text", server.url());
    click(root, "saveAddressButton");
    openDrawerEntry(root, "To-dos");
    QTRY_VERIFY(findShownText(root, "todoRow_", "From the service"));
    QVERIFY(!findShownText(root, "todoRow_", "Book the train to Graz"));
    QCOMPARE(server.requests.first().method, QByteArray("GET"));

    typeInto(root, "newTodoInput", "Sent away");
    click(root, "addTodoButton");
    QTRY_VERIFY(findShownText(root, "todoRow_", "Sent away"));
    QCOMPARE(server.requests.last().method, QByteArray("POST"));
    const QJsonObject sent = QJsonDocument::fromJson(server.requests.last().body).object();
    QCOMPARE(sent.value("title").toString(), QStringLiteral("Sent away"));
    QCOMPARE(sent.value("id").toInt(), 41);
    QVERIFY2(g_problems.isEmpty(), qPrintable(g_problems.join('\n')));

    // Back to the sample list for the next run: the address emptied in the settings.
    openDrawerEntry(root, "Settings");
    QQuickItem *field = findVisibleItem(root, "serviceAddressInput");
    QVERIFY(field);
    field->setProperty("text", QString());
    click(root, "saveAddressButton");
    openDrawerEntry(root, "To-dos");
    QTRY_VERIFY(findShownText(root, "todoRow_", "Book the train to Graz"));
}

// The video demo on a data interface on this machine: with its address, key and channel set
// in the demo's settings the playlists and their videos come from the service, asked for the
// channel with the key; emptied again, the sample channel is back.
void tst_DemoSmoke::videoChannelService()
{
    LoopbackHttpServer server([](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
        if (request.method == "GET" && request.path.startsWith("/playlists?"))
            LoopbackHttpServer::respond(socket, "200 OK", "application/json", R"({"items": [
                {"id": "PLsvc", "snippet": {"title": "From the service", "description": "Live",
                 "thumbnails": {}}, "contentDetails": {"itemCount": 1}}]})");
        else if (request.method == "GET" && request.path.startsWith("/playlistItems?"))
            LoopbackHttpServer::respond(socket, "200 OK", "application/json", R"({"items": [
                {"snippet": {"title": "Service video", "description": "",
                 "resourceId": {"videoId": "vid42"}}}]})");
        else
            LoopbackHttpServer::respond(socket, "404 Not Found");
    });
    QVERIFY(server.listen());

    launch("youtube-player", "qrc:/appdemos/youtube-player/qml/YouTubePlayerMain.qml");
    if (QTest::currentTestFailed())
        return;
    QQuickItem *root = demoRoot();
    const auto settings = [&](const QString &address, const QString &key, const QString &channel) {
        saveSettings(
                root,
                {{"dataApiAddressInput", address}, {"apiKeyInput", key}, {"channelInput", channel}},
                "Playlists");
    };
    QTRY_VERIFY(findVisibleItem(root, "playlist_pl1"));
    settings(server.url(), "test-key", "UCtest");
    QTRY_VERIFY(findShownText(root, "playlist_PLsvc", "From the service"));
    QVERIFY(!findVisibleItem(root, "playlist_pl1"));
    QVERIFY(!findVisibleItem(root, "sampleNotice"));
    QCOMPARE(server.requests.size(), 1);
    const QByteArray asked = server.requests.first().path;
    QVERIFY2(asked.contains("channelId=UCtest") && asked.contains("key=test-key")
                     && asked.contains("part=snippet%2CcontentDetails"),
             asked.constData());
    click(root, "playlist_PLsvc");
    QTRY_VERIFY(findShownText(root, "video_vid42", "Service video"));
    QVERIFY(server.requests.last().path.contains("playlistId=PLsvc"));
    QVERIFY2(g_problems.isEmpty(), qPrintable(g_problems.join('\n')));

    // Back to the sample channel for the next run: the settings emptied.
    auto *stack = findVisualItem(root, "_NavigationStack");
    QVERIFY(stack);
    QMetaObject::invokeMethod(stack, "pop", Q_ARG(QVariant, QVariant()));
    QTRY_VERIFY(!findVisibleItem(root, "video_vid42"));
    settings(QString(), QString(), QString());
    QTRY_VERIFY(findVisibleItem(root, "playlist_pl1"));
    QVERIFY(findVisibleItem(root, "sampleNotice"));
    QCOMPARE(server.requests.size(), 2);
}

// The news demo reads the feed whose address, with its scheme, the user types into the URL
// field of its settings: its articles replace the sample ones.
void tst_DemoSmoke::newsFeedTyped()
{
    LoopbackHttpServer server([](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
        if (request.method == "GET" && request.path == "/feed")
            LoopbackHttpServer::respond(socket, "200 OK", "application/json", R"([
                {"id": "f1", "category": "Tech", "title": "From the feed", "author": "T. Feed",
                 "date": "2026-12-15", "image": "images/planet.png", "text": "Served on this machine."}])");
        else
            LoopbackHttpServer::respond(socket, "404 Not Found");
    });
    QVERIFY(server.listen());

    launch("news-app", "qrc:/appdemos/news-app/qml/Main.qml");
    if (QTest::currentTestFailed())
        return;
    QQuickItem *root = demoRoot();
    QTRY_VERIFY(findVisibleItem(root, "article_a1"));
    openDrawerEntry(root, "Settings");
    const QString address = server.url() + "/feed";
    QVERIFY(address.startsWith("http://"));
    typeInto(root, "feedAddressInput", address);
    QQuickItem *field = nullptr;
    VERIFY_VISIBLE_ITEM(field, root, "feedAddressInput");
    QCOMPARE(field->property("text").toString(), address);
    QVERIFY(field->property("acceptableInput").toBool());
    click(root, "loadFeedButton");
    openDrawerEntry(root, "News");
    QTRY_VERIFY(findVisibleItem(root, "article_f1"));
    QVERIFY(!findVisibleItem(root, "article_a1"));
    QCOMPARE(server.requests.size(), 1);
    QVERIFY2(g_problems.isEmpty(), qPrintable(g_problems.join('\n')));
}

// The conference demo with the game network double and the matchmaking server on this
// machine: with their addresses and the game's secret in the demo's settings the user joins
// the lounge, where another participant (a second game network user in an engine of its own)
// already waits; what each says reaches the other.
void tst_DemoSmoke::conferenceLounge()
{
    GameNetworkServiceDouble service;
    MatchmakingServer matchmaking;
    QVERIFY(matchmaking.listen());

    launch("qtws", "qrc:/appdemos/qtws/qml/QtWSMain.qml");
    if (QTest::currentTestFailed())
        return;
    QQuickItem *root = demoRoot();
    const auto settings = [&](const QString &network, int gameId, const QString &secret,
                              const QString &matchmakingAddress) {
        saveSettings(root,
                     {{"gameNetworkUrlInput", network},
                      {"gameIdInput", gameId ? QString::number(gameId) : QString()},
                      {"gameSecretInput", secret},
                      {"matchmakingAddressInput", matchmakingAddress}},
                     "Connect");
    };
    settings(service.hostingUrl(), service.gameId(), service.secret(), matchmaking.url());
    // The user logs in on the game network; then the other participant comes, with a game
    // network of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!service.user(1).isEmpty(), 5000);
    QTemporaryDir storage;
    QQmlEngine engine;
    engine.setOfflineStoragePath(storage.path());
    std::unique_ptr<ZentoApplication> sdk(initializeSdkEngine(&engine));
    MemoryNativeUtils nativeUtils;
    engine.rootContext()->setContextProperty(QStringLiteral("nativeUtils"), &nativeUtils);
    qInstallMessageHandler(recordingHandler);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.12
        import Orvix 2.0
        Item {
            property alias network: network
            property alias multiplayer: multiplayer
            property var received: []
            OrvixGameNetwork {
                id: network
                errorReportingLevel: 0
                autoLogin: false
                autoLoadUserScoresAndAchievemenstWhenAuthenticated: false
            }
            OrvixMultiplayer {
                id: multiplayer
                gameNetworkItem: network
                appKey: "conference-lounge"
                playerCount: 8
                enableLateJoin: true
                useRankingBasedMatchmaking: false
                onMessageReceived: received = received.concat([{"code": code, "message": message}])
            }
        })",
                      QUrl(QStringLiteral("file:///participant/Participant.qml")));
    std::unique_ptr<QObject> other(component.create());
    QVERIFY2(other, qPrintable(component.errorString()));
    auto *network = other->property("network").value<QObject *>();
    auto *multiplayer = other->property("multiplayer").value<QObject *>();
    network->setProperty("gameId", service.gameId());
    network->setProperty("secret", service.secret());
    network->setProperty("hostingUrl", service.hostingUrl());
    network->property("user").value<QObject *>()->setProperty("deviceId", "device-other");
    multiplayer->setProperty("matchmakingServerAddress", matchmaking.url());
    QMetaObject::invokeMethod(network, "authenticateLocalPlayer", Q_ARG(QVariant, QVariant()));
    QTRY_VERIFY_WITH_TIMEOUT(network->property("authenticated").toBool(), 5000);
    QMetaObject::invokeMethod(multiplayer, "joinOrCreateGame");
    QTRY_COMPARE_WITH_TIMEOUT(multiplayer->property("state").toString(), QStringLiteral("5"), 5000);

    click(root, "joinLoungeButton");
    QTRY_COMPARE_WITH_TIMEOUT(visibleItemText(root, "contactNotice"),
                              QStringLiteral("You are in the lounge."), 8000);
    QTRY_COMPARE(multiplayer->property("connectedPlayers").toList().size(), 2);

    // The other says something; then the user answers.
    QQuickItem *loungeList = nullptr;
    VERIFY_VISIBLE_ITEM(loungeList, root, "loungeList");
    const int before = loungeList->property("count").toInt();
    const QVariantMap chat {{"text", "Coffee at the foyer?"}};
    QMetaObject::invokeMethod(multiplayer, "sendMessage", Q_ARG(QVariant, 1),
                              Q_ARG(QVariant, chat));
    QQuickItem *line = nullptr;
    QTRY_VERIFY((line = findVisibleItem(root, QStringLiteral("lounge_%1").arg(before))));
    QCOMPARE(line->property("text").toString(), QStringLiteral("Coffee at the foyer?"));
    typeInto(root, "loungeInput", "On my way");
    click(root, "loungeSendButton");
    const auto received = [&] { return other->property("received").toList(); };
    QTRY_COMPARE(received().size(), 1);
    QCOMPARE(received()[0].toMap().value("code").toInt(), 1);
    QCOMPARE(received()[0].toMap().value("message").toMap().value("text").toString(),
             QStringLiteral("On my way"));

    // A meeting asked for on the other's row reaches the other; one the other asks for shows
    // among the user's meetings.
    const int otherId = network->property("user").value<QObject *>()->property("userId").toInt();
    const int userId = otherId == 1 ? 2 : 1;
    click(root, "participantsTab");
    click(root, QStringLiteral("participant_%1").arg(otherId));
    click(root, "slot_1");
    QTRY_COMPARE(received().size(), 2);
    const QVariantMap asked = received()[1].toMap();
    QCOMPARE(asked.value("code").toInt(), 2);
    QCOMPARE(asked.value("message").toMap().value("to").toString(), QString::number(otherId));
    QCOMPARE(asked.value("message").toMap().value("slot").toString(),
             QStringLiteral("Day 1, 15:00 · Coffee bar"));
    QQuickItem *meetings = nullptr;
    QTRY_VERIFY((meetings = findVisibleItem(root, "meetingsList")));
    const int meetingCount = meetings->property("count").toInt();
    QVERIFY(meetingCount >= 1);
    // The newest meeting is the last row (earlier runs' meetings are kept before it).
    const auto lastMeeting = [&](int index) {
        QMetaObject::invokeMethod(meetings, "positionViewAtEnd");
        return findVisibleItem(root, QStringLiteral("meeting_%1").arg(index));
    };
    QQuickItem *sent = nullptr;
    QTRY_VERIFY((sent = lastMeeting(meetingCount - 1)));
    QCOMPARE(sent->property("detailText").toString(), QStringLiteral("Sent"));
    const QVariantMap request {{"to", QString::number(userId)},
                               {"slot", QStringLiteral("Day 2, 10:15 · Foyer")}};
    QMetaObject::invokeMethod(multiplayer, "sendMessage", Q_ARG(QVariant, 2),
                              Q_ARG(QVariant, request));
    QTRY_COMPARE(meetings->property("count").toInt(), meetingCount + 1);
    QQuickItem *incoming = nullptr;
    QTRY_VERIFY((incoming = lastMeeting(meetingCount)));
    QVERIFY(incoming->property("text").toString().endsWith(QStringLiteral("Day 2, 10:15 · Foyer")));
    QVERIFY(incoming->property("detailText").toString().startsWith(QStringLiteral("Asked by ")));

    // Back to the sample lounge for the next run: the settings emptied.
    settings(QString(), 0, QString(), QString());
    QTRY_VERIFY(visibleItemText(root, "contactNotice")
                        .startsWith(QStringLiteral("Sample participants")));
}

// One scripted interaction per demo, with its visible result.
void tst_DemoSmoke::phoneOnlyDemo_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("document");
    QTest::newRow("bluetooth-heartrate") << "bluetooth-heartrate"
                                         << "qrc:/appdemos/bluetooth-heartrate/qml/Main.qml";
    QTest::newRow("shopping-list") << "shopping-list"
                                   << "qrc:/appdemos/shopping-list/qml/ShoppingListMain.qml";
}

// A demo for phones only: its card and details page are in the Demos tab, without "Run" on this
// platform. Loaded all the same as a phone would (the start screen's own load), its first page
// shows with a clean log, and one scripted interaction has its visible result.
void tst_DemoSmoke::phoneOnlyDemo()
{
    QFETCH(QString, id);
    QFETCH(QString, document);

    openDemosTab();
    if (QTest::currentTestFailed())
        return;
    QQuickWindow *start = welcomeWindow();
    click(start->contentItem(), "demoCard_" + id, QString(), 30);
    QQuickItem *details = nullptr;
    QTRY_VERIFY((details = findVisibleItem(start->contentItem(), "demoDetailsPage")) != nullptr);
    QVERIFY(findVisualItem(details, "runButton"));
    QVERIFY(!findVisibleItem(details, "runButton"));
    const QVariantMap demo = details->property("demo").toMap();
    QCOMPARE(demo.value("id").toString(), id);
    QCOMPARE(demo.value("runnableCurrentPlatform").toBool(), false);

    g_problems.clear();
    QVERIFY(QMetaObject::invokeMethod(start, "loadDemo", Q_ARG(QVariant, demo)));
    ZentoLiveEngine *engine = m_client->liveEngine();
    QTRY_COMPARE_WITH_TIMEOUT(engine->activeDocument(), QUrl(document), 20000);
    const bool up = demoShows(id);
    QVERIFY2(up, qPrintable("not shown; log: " + g_problems.join('\n')));
    QTest::qWait(700);
    // The native parts report what this platform lacks (no Bluetooth stack, no cloud
    // service: that is why the demo is not launched here); the demo's QML reports nothing.
    const auto qmlProblems = [] { return g_problems.filter(QStringLiteral(".qml")); };
    QVERIFY2(qmlProblems().isEmpty(), qPrintable(qmlProblems().join('\n')));
    const QImage image = engine->activeWindow()->grabWindow();
    QVERIFY(image.save(m_grabs.filePath(id + ".png")));
    QString why;
    QVERIFY2(PixelProbe::looksDrawn(image, &why), qPrintable(why));

    interact(id);
    QVERIFY2(qmlProblems().isEmpty(), qPrintable(qmlProblems().join('\n')));
}

void tst_DemoSmoke::interact(const QString &id)
{
    QQuickItem *root = demoRoot();
    QVERIFY(root);
    const QHash<QString, std::function<void()>> interactions {
            {"bluetooth-heartrate",
             [&] {
                 // No sensor found yet: the list asks to search for one.
                 QTRY_VERIFY(findShownText(root, "scanHint",
                                           "Put on your heart rate sensor and tap Search."));
             }},
            {"shopping-list",
             [&] {
                 // Without the cloud settings: the sample list on this device, and an item added
                 // shows as its last row.
                 click(root, "localButton");
                 QTRY_VERIFY(findShownText(root, "itemRow_0", "Bread"));
                 typeInto(root, "newItemInput", "Butter");
                 click(root, "addItemButton");
                 QTRY_VERIFY(findShownText(root, "itemRow_5", "Butter"));
             }},
            {"basicapp",
             [&] {
                 // Add a to-do: it shows as the last row.
                 QQuickItem *list = findVisualItem(root, "_AppListView");
                 QVERIFY(list);
                 const int before = list->property("count").toInt();
                 typeInto(root, "todoInput", "Water the plants");
                 click(root, "addButton");
                 QTRY_COMPARE(list->property("count").toInt(), before + 1);
                 QVERIFY(findVisualItem(root, QStringLiteral("todoRow_%1").arg(before)));
                 QTRY_COMPARE(findVisualItem(root, QStringLiteral("todoRow_%1").arg(before))
                                      ->property("text")
                                      .toString(),
                              QStringLiteral("Water the plants"));
             }},
            {"messenger",
             [&] {
                 // Send a message: it shows as the conversation's last bubble.
                 click(root, "conversationRow_ada");
                 QTRY_VERIFY(findVisibleItem(root, "messageRow_2"));
                 typeInto(root, "messageInput", "On my way");
                 click(root, "sendButton");
                 QTRY_VERIFY(findVisibleItem(root, "messageRow_3"));
                 QCOMPARE(visibleItemText(root, "messageRow_3"), QStringLiteral("On my way"));
                 QTRY_COMPARE(visibleItemText(root, "messageInput"), QString());
             }},
            {"translation",
             [&] {
                 // Switch to German, then back to English: every text follows at once.
                 click(root, "language_de_DE");
                 QTRY_COMPARE(visibleItemText(root, "greeting"), QStringLiteral("Hallo!"));
                 QCOMPARE(visibleItemText(root, "activeLanguage"),
                          QStringLiteral("Aktive Sprache: de_DE"));
                 click(root, "language_en_EN");
                 QTRY_COMPARE(visibleItemText(root, "greeting"), QStringLiteral("Hello!"));
             }},
            {"input-validation",
             [&] {
                 // A wrong address is named as such and blocks the form; the complete form is
                 // sent.
                 typeInto(root, "emailField", "bob@");
                 QTRY_VERIFY(findVisibleItem(root, "emailProblem"));
                 QCOMPARE(visibleItemText(root, "emailProblem"),
                          QStringLiteral("This is not a valid email address."));
                 QQuickItem *submit = nullptr;
                 VERIFY_VISIBLE_ITEM(submit, root, "submitButton");
                 QVERIFY(!submit->isEnabled());
                 typeInto(root, "emailField", "home.org");
                 QTRY_VERIFY(!findVisibleItem(root, "emailProblem"));
                 typeInto(root, "nameField", "Bob");
                 typeInto(root, "passwordField", "secret123");
                 typeInto(root, "confirmField", "secret123");
                 typeInto(root, "ageField", "30");
                 click(root, "termsCheckBox");
                 QTRY_COMPARE(visibleItemProperty(root, "submitButton", "enabled"), QVariant(true));
                 click(root, "submitButton");
                 QTRY_VERIFY(findVisibleItem(root, "formResult"));
                 QCOMPARE(visibleItemText(root, "formResult"), QStringLiteral("Welcome, Bob!"));
             }},
            {"coffee-machine",
             [&] {
                 // Choose a drink and brew it: the cup fills, then the drink is ready.
                 click(root, "drink_cappuccino");
                 QTRY_VERIFY(findVisibleItem(root, "strengthSetting"));
                 click(root, "brewButton");
                 QTRY_VERIFY(findVisibleItem(root, "brewStatus"));
                 QVERIFY(visibleItemText(root, "brewStatus")
                                 .startsWith(QStringLiteral("Brewing Cappuccino")));
                 QTRY_COMPARE_WITH_TIMEOUT(visibleItemText(root, "brewStatus"),
                                           QStringLiteral("Your Cappuccino is ready"), 20000);
                 QVERIFY(findVisibleItem(root, "doneButton"));
             }},
            {"weather-dashboard",
             [&] {
                 // The arrow shows the next city's weather.
                 QCOMPARE(visibleItemText(root, "cityName"), QStringLiteral("Vienna"));
                 click(root, "nextCity");
                 QTRY_COMPARE(visibleItemText(root, "cityName"), QStringLiteral("Oslo"));
                 QCOMPARE(visibleItemText(root, "temperature"), QStringLiteral("-4°"));
             }},
            {"todo-list",
             [&] {
                 // Add a to-do: it shows as an open row of the list.
                 QTRY_VERIFY(findShownText(root, "todoRow_", "Book the train to Graz"));
                 typeInto(root, "newTodoInput", "Pack the tent");
                 click(root, "addTodoButton");
                 QQuickItem *row = nullptr;
                 QTRY_VERIFY((row = findShownText(root, "todoRow_", "Pack the tent")));
                 QCOMPARE(row->property("detailText").toString(), QStringLiteral("Open"));
                 QTRY_COMPARE(visibleItemText(root, "newTodoInput"), QString());
             }},
            {"news-app",
             [&] {
                 // The "Travel" category leaves the two travel articles, newest first.
                 QQuickItem *list = findVisibleItem(root, "articleList");
                 QVERIFY(list);
                 QTRY_COMPARE(list->property("count").toInt(), 6);
                 click(root, "category_Travel");
                 QTRY_COMPARE(list->property("count").toInt(), 2);
                 QTRY_VERIFY(findVisibleItem(root, "article_a4"));
                 QVERIFY(findVisibleItem(root, "article_a6"));
                 QTRY_VERIFY(!findVisibleItem(root, "article_a1"));
                 QQuickItem *a4 = nullptr;
                 QQuickItem *a6 = nullptr;
                 VERIFY_VISIBLE_ITEM(a4, root, "article_a4");
                 VERIFY_VISIBLE_ITEM(a6, root, "article_a6");
                 QVERIFY(a4->y() < a6->y());
             }},
            {"social-network",
             [&] {
                 // Like a post: its heart count goes up; a second tap takes the like back.
                 QTRY_VERIFY(findVisibleItem(root, "likeCount_p2"));
                 QCOMPARE(visibleItemText(root, "likeCount_p2"), QStringLiteral("98"));
                 click(root, "likeButton_p2");
                 QTRY_COMPARE(visibleItemText(root, "likeCount_p2"), QStringLiteral("99"));
                 click(root, "likeButton_p2");
                 QTRY_COMPARE(visibleItemText(root, "likeCount_p2"), QStringLiteral("98"));
             }},
            {"property-cross",
             [&] {
                 // Search a place: its three listings; one of them opens with its price.
                 typeInto(root, "placeInput", "Brighton");
                 click(root, "goButton");
                 QTRY_VERIFY(findVisibleItem(root, "resultSummary"));
                 QCOMPARE(visibleItemText(root, "resultSummary"), QStringLiteral("3 properties"));
                 QTRY_VERIFY(findVisibleItem(root, "listing_l2"));
                 QVERIFY(!findVisibleItem(root, "listing_l4"));
                 click(root, "listing_l2");
                 QTRY_VERIFY(findVisibleItem(root, "propertyPrice"));
                 QCOMPARE(visibleItemText(root, "propertyPrice"), QStringLiteral("£289,000"));
             }},
            {"music-streaming",
             [&] {
                 // A track chosen in a playlist shows in the mini player.
                 QVERIFY(!findVisibleItem(root, "nowPlayingTitle"));
                 click(root, "playlist_morning");
                 click(root, "track_t5");
                 QTRY_VERIFY(findVisibleItem(root, "nowPlayingTitle"));
                 QCOMPARE(visibleItemText(root, "nowPlayingTitle"), QStringLiteral("Tide"));
                 QVERIFY(findVisibleItem(root, "playPauseButton"));
             }},
            {"time-tracking",
             [&] {
                 // Filter the entries by a project's name: its entries and their total remain.
                 QQuickItem *list = findVisibleItem(root, "entryList");
                 QVERIFY(list);
                 QTRY_COMPARE(visibleItemText(root, "shownTotal"),
                              QStringLiteral("8 entries, 12:30 h"));
                 typeInto(root, "entryFilter", "website");
                 QTRY_COMPARE(visibleItemText(root, "shownTotal"),
                              QStringLiteral("3 entries, 5:15 h"));
                 QTRY_COMPARE(list->property("count").toInt(), 3);
                 QTRY_VERIFY(!findVisibleItem(root, "entry_2"));
                 QVERIFY(findVisibleItem(root, "entry_1"));
                 // And by the period: of those, today's only.
                 click(root, "period_1");
                 QTRY_COMPARE(visibleItemText(root, "shownTotal"),
                              QStringLiteral("1 entry, 2:30 h"));
             }},
            {"component-showcase",
             [&] {
                 // The map page opens with its markers on the offline map service; the
                 // controls page's switch turns on and says so.
                 click(root, "showcase_map");
                 QTRY_VERIFY(findVisibleItem(root, "chosenPlace"));
                 QCOMPARE(visibleItemText(root, "chosenPlace"), QStringLiteral("Tap a marker"));
                 auto *stack = findVisualItem(root, "_NavigationStack");
                 QVERIFY(stack);
                 QMetaObject::invokeMethod(stack, "popAllExceptFirst");
                 QTRY_VERIFY(!findVisibleItem(root, "chosenPlace"));
                 click(root, "showcase_controls");
                 QTRY_VERIFY(findVisibleItem(root, "switchState"));
                 QCOMPARE(visibleItemText(root, "switchState"), QStringLiteral("Switch is off"));
                 click(root, "demoSwitch");
                 QTRY_COMPARE(visibleItemText(root, "switchState"), QStringLiteral("Switch is on"));
             }},
            {"bike-sharing",
             [&] {
                 // The user's position comes from the recorded walk: the nearest station with
                 // a bike is named. A station tapped on the map shows its bikes; its heart
                 // makes it a favourite, listed on the favourites tab.
                 QTRY_VERIFY(findVisibleItem(root, "userPosition"));
                 QTRY_VERIFY2(visibleItemText(root, "nearestStation")
                                      .startsWith(QStringLiteral("Nearest bike: Quayside (")),
                              qPrintable(visibleItemText(root, "nearestStation")));
                 click(root, "station_s3");
                 QTRY_VERIFY(findVisibleItem(root, "stationName"));
                 QCOMPARE(visibleItemText(root, "stationName"), QStringLiteral("Linden Avenue"));
                 QCOMPARE(visibleItemText(root, "stationAvailability"),
                          QStringLiteral("3 bikes · 9 free slots"));
                 click(root, "favouriteButton");
                 openDrawerEntry(root, "Favourites");
                 QTRY_VERIFY(findVisibleItem(root, "favourite_s3"));
                 QCOMPARE(visibleItemText(root, "favourite_s3"), QStringLiteral("Linden Avenue"));
                 // The row leads back to the station on the map; a second tap on the heart
                 // takes the favourite back (and leaves the storage as the run found it).
                 click(root, "favourite_s3");
                 QTRY_COMPARE(visibleItemText(root, "stationName"),
                              QStringLiteral("Linden Avenue"));
                 click(root, "favouriteButton");
                 openDrawerEntry(root, "Favourites");
                 QTRY_VERIFY(findVisibleItem(root, "_EmptyText"));
                 QVERIFY(!findVisibleItem(root, "favourite_s3"));
             }},
            {"map-features",
             [&] {
                 // Search a kind of place, choose the bakery among the results: its card shows;
                 // the walking route from the user's position goes along the streets.
                 QQuickItem *search = findVisibleItem(root, "placeSearch");
                 QVERIFY(search);
                 // The search bar's own text field.
                 QQuickItem *field = findVisibleItem(search, "field");
                 QVERIFY(field);
                 field->forceActiveFocus();
                 typeKeys(field->window(), "food");
                 QTRY_VERIFY(findVisibleItem(root, "result_p6"));
                 QVERIFY(findVisibleItem(root, "result_p9"));
                 QVERIFY(!findVisibleItem(root, "result_p1"));
                 click(root, "result_p3");
                 QTRY_COMPARE(visibleItemText(root, "placeTitle"), QStringLiteral("Linden Bakery"));
                 QTRY_VERIFY(findVisibleItem(root, "userPosition"));
                 click(root, "routeButton");
                 QTRY_VERIFY(findVisibleItem(root, "routeLine"));
                 QVERIFY(findVisibleItem(root, "routeStreets"));
                 QCOMPARE(visibleItemText(root, "routeStreets"),
                          QStringLiteral("Via Bridge Street, Linden Avenue"));
             }},
            {"map-browser-communication",
             [&] {
                 // The test plays the host page: it connects to the address the app shows,
                 // greets it and gets the places, picks one that the map then pins; a tap on
                 // the map comes back to the page with its spot.
                 QQuickItem *pageAddress = nullptr;
                 VERIFY_VISIBLE_ITEM(pageAddress, root, "pageAddress");
                 const QUrl address(pageAddress->property("text").toString());
                 QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
                 QWebSocket page;
                 QStringList received;
                 connect(&page, &QWebSocket::textMessageReceived,
                         [&](const QString &text) { received.append(text); });
                 page.open(address);
                 QTRY_COMPARE(page.state(), QAbstractSocket::ConnectedState);
                 page.sendTextMessage(R"({"type": "hello", "title": "Test Guide"})");
                 QTRY_COMPARE(received.size(), 1);
                 const QJsonObject welcome = QJsonDocument::fromJson(received[0].toUtf8()).object();
                 QCOMPARE(welcome.value("type").toString(), QStringLiteral("welcome"));
                 QCOMPARE(welcome.value("places").toArray().size(), 5);
                 QTRY_COMPARE(visibleItemText(root, "pageStatus"),
                              QStringLiteral("Connected: Test Guide"));
                 page.sendTextMessage(
                         R"({"type": "showPlace", "name": "Town Park", "lat": 47.072, "lon": 15.4475})");
                 QTRY_VERIFY(findVisibleItem(root, "pagePin"));
                 QCOMPARE(visibleItemText(root, "pagePinName"), QStringLiteral("Town Park"));
                 QCOMPARE(visibleItemText(root, "lastMessage"),
                          QStringLiteral("Page: Show Town Park"));
                 click(root, "exchangeMap");
                 QTRY_COMPARE(received.size(), 2);
                 const QJsonObject tapped = QJsonDocument::fromJson(received[1].toUtf8()).object();
                 QCOMPARE(tapped.value("type").toString(), QStringLiteral("mapClicked"));
                 QVERIFY(qAbs(tapped.value("lat").toDouble() - 47.07) < 0.01);
                 QVERIFY(qAbs(tapped.value("lon").toDouble() - 15.44) < 0.01);
                 page.close();
                 QTRY_COMPARE(visibleItemText(root, "pageStatus"),
                              QStringLiteral("No page connected"));
             }},
            {"workout-app",
             [&] {
                 // Record a ride: the distance counts up with the positions; stopped, it is
                 // saved under its title and heads the history.
                 click(root, "sport_Ride");
                 click(root, "startButton");
                 QTRY_VERIFY(findVisibleItem(root, "stopButton"));
                 QTRY_VERIFY2(findVisibleItem(root, "distanceValue")
                                      && visibleItemText(root, "distanceValue")
                                              != QStringLiteral("0.00 km"),
                              qPrintable(visibleItemText(root, "distanceValue")));
                 click(root, "stopButton");
                 QQuickItem *title = nullptr;
                 QTRY_VERIFY((title = findVisibleItem(root, "workoutTitleInput")));
                 title->setProperty("text", QString());
                 typeInto(root, "workoutTitleInput", "Test ride");
                 click(root, "saveWorkoutButton");
                 QTRY_VERIFY(!findVisibleItem(root, "saveWorkoutButton"));
                 openDrawerEntry(root, "History");
                 QQuickItem *row = nullptr;
                 QTRY_VERIFY((row = findVisibleItem(root, "workoutRow_0")));
                 QTRY_COMPARE(row->property("text").toString(), QStringLiteral("Test ride"));
                 QVERIFY(row->property("detailText").toString().startsWith("Ride · 0.0"));
                 // The statistics count it.
                 QQuickItem *workoutList = nullptr;
                 VERIFY_VISIBLE_ITEM(workoutList, root, "workoutList");
                 const int saved = workoutList->property("count").toInt();
                 openDrawerEntry(root, "Statistics");
                 QTRY_VERIFY(findVisibleItem(root, "statsSummary"));
                 QVERIFY(findVisibleItem(root, "sportChart"));
                 QVERIFY(visibleItemText(root, "statsSummary")
                                 .startsWith(QString::number(saved) + " workouts · "));
             }},
            {"youtube-player",
             [&] {
                 // The sample channel says which settings connect it; a playlist's video opens
                 // with its picture and the player's settings named, and the next one follows.
                 QTRY_VERIFY(findVisibleItem(root, "sampleNotice"));
                 click(root, "playlist_pl2");
                 click(root, "video_v4");
                 QTRY_VERIFY(findVisibleItem(root, "videoTitle"));
                 QCOMPARE(visibleItemText(root, "videoTitle"), QStringLiteral("Hill Road climb"));
                 QVERIFY(visibleItemText(root, "playerNotice")
                                 .contains(QStringLiteral("\"playerApiUrl\"")));
                 QVERIFY(findVisibleItem(root, "videoPoster"));
                 click(root, "nextVideoButton");
                 QTRY_COMPARE(visibleItemText(root, "videoTitle"),
                              QStringLiteral("Along the river"));
                 // Back twice, as with the back button; both videos are kept among the
                 // recently watched, the last one first.
                 auto *stack = findVisualItem(root, "_NavigationStack");
                 QVERIFY(stack);
                 QMetaObject::invokeMethod(stack, "pop", Q_ARG(QVariant, QVariant()));
                 QTRY_VERIFY(!findVisibleItem(root, "videoTitle"));
                 QMetaObject::invokeMethod(stack, "pop", Q_ARG(QVariant, QVariant()));
                 QTRY_VERIFY(!findVisibleItem(root, "video_v4"));
                 openDrawerEntry(root, "Recently watched");
                 QTRY_VERIFY(findVisibleItem(root, "recent_v4"));
                 QQuickItem *v4 = nullptr;
                 QQuickItem *v5 = nullptr;
                 VERIFY_VISIBLE_ITEM(v4, root, "recent_v4");
                 VERIFY_VISIBLE_ITEM(v5, root, "recent_v5");
                 QVERIFY(v5->y() < v4->y());
             }},
            {"qtws",
             [&] {
                 // A talk of the second day goes into the personal schedule from its page; the
                 // lounge, without the contact settings, names them and keeps what is said.
                 click(root, "day_2");
                 QTRY_VERIFY(findVisibleItem(root, "talk_t10"));
                 click(root, "talk_t10");
                 QTRY_VERIFY(findVisibleItem(root, "talkTitle"));
                 QCOMPARE(visibleItemText(root, "talkTitle"),
                          QStringLiteral("Over-the-air updates without tears"));
                 QQuickItem *favourite = nullptr;
                 VERIFY_VISIBLE_ITEM(favourite, root, "favouriteSwitch");
                 const bool before = favourite->property("checked").toBool();
                 click(root, "favouriteSwitch");
                 QTRY_COMPARE(visibleItemProperty(root, "favouriteSwitch", "checked"),
                              QVariant(!before));
                 auto *stack = findVisualItem(root, "_NavigationStack");
                 QVERIFY(stack);
                 QMetaObject::invokeMethod(stack, "pop", Q_ARG(QVariant, QVariant()));
                 QTRY_VERIFY(!findVisibleItem(root, "talkTitle"));
                 openDrawerEntry(root, "My Schedule");
                 QTRY_COMPARE(findVisibleItem(root, "talk_t10") != nullptr, !before);
                 openDrawerEntry(root, "Connect");
                 QTRY_VERIFY(findVisibleItem(root, "contactNotice"));
                 QVERIFY(visibleItemText(root, "contactNotice")
                                 .contains(QStringLiteral("(matchmakingServerAddress)")));
                 typeInto(root, "loungeInput", "See you at the stairs");
                 click(root, "loungeSendButton");
                 QTRY_VERIFY(findVisibleItem(root, "lounge_3"));
                 QCOMPARE(visibleItemText(root, "lounge_3"),
                          QStringLiteral("See you at the stairs"));
             }},
    };
    QVERIFY2(interactions.contains(id), qPrintable("no interaction for " + id));
    interactions.value(id)();
}

// After the demo's interaction, what a user sees on a page it leads to, on a small phone where
// space is short: a search without a result that says so in full, an accented name found
// without its accent, the last row clear of a floating button, cards readable on the sky, a
// message and a talk's lines whole.
void tst_DemoSmoke::lookAsUser(const QString &id)
{
    QQuickItem *root = demoRoot();
    QVERIFY(root);
    QQuickWindow *window = root->window();
    // A check on the window of a small phone, then back to the window's own size.
    const auto atPhoneSize = [&](const std::function<void()> &check) {
        const QSize size = window->size();
        window->resize(360, 640);
        QTRY_COMPARE(root->width(), 360.0);
        QTest::qWait(100);
        check();
        window->resize(size);
    };
    const QHash<QString, std::function<void()>> looks {
            {"map-features",
             [&] {
                 QQuickItem *field = findVisibleItem(findVisibleItem(root, "placeSearch"), "field");
                 QVERIFY(field);
                 field->forceActiveFocus();
                 field->setProperty("text", QString());
                 typeKeys(window, "zzq");
                 QQuickItem *paper = nullptr;
                 QTRY_VERIFY((paper = findVisibleItem(root, "resultPaper")));
                 QQuickItem *none = nullptr;
                 QTRY_VERIFY((none = findShownText(paper, "", "No place matches")));
                 const QRectF shown
                         = paper->mapRectToScene(QRectF(0, 0, paper->width(), paper->height()));
                 const QRectF text = none->mapRectToScene(
                         QRectF(0, 0, none->width(), none->property("contentHeight").toReal()));
                 QVERIFY2(shown.contains(text),
                          qPrintable(QStringLiteral("the text needs %1 px, the result pane has %2")
                                             .arg(text.height())
                                             .arg(shown.height())));
                 field->setProperty("text", QString());
                 typeKeys(window, "cafe");
                 QTRY_VERIFY(findVisibleItem(root, "result_p6"));
             }},
            {"time-tracking",
             [&] {
                 // The filter of the interaction off: all entries, scrolled to the last.
                 findVisibleItem(root, "entryFilter")->setProperty("text", QString());
                 click(root, "period_0");
                 QQuickItem *list = findVisibleItem(root, "entryList");
                 QTRY_COMPARE(list->property("count").toInt(), 8);
                 atPhoneSize([&] {
                     QMetaObject::invokeMethod(list, "positionViewAtEnd");
                     QTest::qWait(100);
                     const QStringList unusable = unusableControls(window);
                     QVERIFY2(unusable.isEmpty(), qPrintable(unusable.join('\n')));
                 });
             }},
            {"weather-dashboard",
             [&] {
                 for (int day = 0; day < 4; ++day) {
                     QQuickItem *card
                             = findVisibleItem(root, QStringLiteral("forecastCard_%1").arg(day));
                     QVERIFY(card);
                     const QStringList unreadable = unreadableTexts(window, card);
                     QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
                 }
             }},
            {"map-browser-communication",
             [&] {
                 // A long message of the page stays whole.
                 QVERIFY(QMetaObject::invokeMethod(
                         m_client->liveEngine()->liveObject(), "note", Q_ARG(QVariant, true),
                         Q_ARG(QVariant,
                               QStringLiteral("Show Rivermont Old Town Hall and Market "
                                              "Square by the river, with its arcades"))));
                 QTest::qWait(50);
                 const QStringList cut = cutTexts(window);
                 QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
             }},
            {"qtws",
             [&] {
                 openDrawerEntry(root, "Schedule");
                 click(root, "day_2");
                 click(root, "talk_t10");
                 QTRY_VERIFY(findVisibleItem(root, "talkWhen"));
                 QTest::qWait(350);
                 atPhoneSize([&] {
                     const QStringList cut = cutTexts(window);
                     QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
                 });
             }},
    };
    if (looks.contains(id))
        looks.value(id)();
}

QTEST_MAIN(tst_DemoSmoke)
#include "tst_demosmoke.moc"
