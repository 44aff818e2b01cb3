// A game window on a real X screen of 1920 x 1040 at 96 dpi: the simulated device resolutions
// of the debug menu chosen by typing their shortcuts, the scene letterboxed into the resized
// window, the game's global keys beside a chat line, Escape quitting, the keys an app or a game
// gets past its debug menu bar, and pause and resume reported by the platform.
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <qpa/qwindowsysteminterface.h>
#include <QtTest/qtest.h>

#include <functional>
#include <memory>

class tst_GameWindowResolution : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void typedShortcutSimulatesIphone6InPortrait();
    void twoDigitRowsHaveTypeableShortcuts_data();
    void twoDigitRowsHaveTypeableShortcuts();
    void fullscreenAndMaximizeByKeys();
    void globalKeysBesideAChatLine_data();
    void globalKeysBesideAChatLine();
    void escapeQuits();
    void menuBarLeavesKeysToTheProject_data();
    void menuBarLeavesKeysToTheProject();
    void menusOpenWithTheMouseOnly();
    void pauseAndResume();

private:
    void load(const QString &path);
    QQuickItem *content() const;
    QObject *gameWindowItem() const;
    QString activeTitle() const;
    void setScreenSize(int width, int height);

    // One folder for the whole run: the storage keeps its database connections by name.
    QTemporaryDir m_storage;
    std::unique_ptr<ZentoApplication> m_application; // outlives the engine
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

void tst_GameWindowResolution::init()
{
    load(QStringLiteral(RESOLUTION_GAME_QML));
}

void tst_GameWindowResolution::load(const QString &path)
{
    m_window = nullptr;
    m_engine.reset();
    m_application.reset();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
    m_engine->setOfflineStoragePath(m_storage.path());
    // The screen the resolution menu measures: X rounds its size in millimetres, which puts its
    // density a little off 96 dpi; the figures below are for exactly 96.
    QQmlContext *root = m_engine->rootContext();
    const double dpi = root->contextProperty(QStringLiteral("screenDpi")).toDouble();
    QVERIFY2(qAbs(dpi - 96) < 0.1, qPrintable(QString::number(dpi)));
    root->setContextProperty(QStringLiteral("screenDpi"), 96.0);
    m_engine->load(QUrl::fromLocalFile(path));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void tst_GameWindowResolution::cleanup()
{
    m_window = nullptr;
    m_engine.reset();
    m_application.reset();
}

QQuickItem *tst_GameWindowResolution::content() const
{
    return m_window->property("contentItem").value<QQuickItem *>();
}

QObject *tst_GameWindowResolution::gameWindowItem() const
{
    return m_window->property("gameWindow").value<QObject *>();
}

QString tst_GameWindowResolution::activeTitle() const
{
    auto *item = gameWindowItem()->property("activeResolutionMenuItem").value<QObject *>();
    return item ? item->property("text").toString() : QString();
}

void tst_GameWindowResolution::setScreenSize(int width, int height)
{
    QVERIFY(QMetaObject::invokeMethod(m_window, "setScreenSize", Q_ARG(QVariant, width),
                                      Q_ARG(QVariant, height)));
    QTRY_COMPARE(content()->width(), qreal(width));
    QTRY_COMPARE(content()->height(), qreal(height));
}

void tst_GameWindowResolution::typedShortcutSimulatesIphone6InPortrait()
{
    setScreenSize(640, 960);

    // "1334 x 750 (iPhone 6/6S/7/8)" is the 16th of 19 rows: Ctrl+4.
    QTest::keyClick(m_window, Qt::Key_4, Qt::ControlModifier);
    QTRY_COMPARE(activeTitle(), QStringLiteral("1334 x 750 (iPhone 6/6S/7/8)"));

    // min(1536 / 750, 832 / 1334, 1): the portrait window keeps its orientation.
    auto *item = gameWindowItem()->property("activeResolutionMenuItem").value<QObject *>();
    QVERIFY(qAbs(item->property("windowScale").toDouble() - 832.0 / 1334) < 1e-9);
    QTRY_COMPARE(content()->width(), 468.0);
    QTRY_COMPARE(content()->height(), 832.0);
    // 326 dpi of the device over 96 dpi of the screen, times the window scale.
    const double uiScale = m_window->property("uiScale").toDouble();
    QVERIFY2(qAbs(uiScale - 326.0 / 96 * 832 / 1334) < 1e-6, qPrintable(QString::number(uiScale)));
    QVERIFY(qAbs(uiScale - 2.118) < 1e-3);
    QVERIFY(item->property("checked").toBool());

    // The portrait scene of 320 x 480 letterboxed into 468 x 832: scale 1.4625, 65 px bands
    // above and below.
    auto *scene = m_window->findChild<QQuickItem *>(QStringLiteral("scene"));
    QVERIFY(scene);
    QTRY_COMPARE(scene->width(), 320.0);
    const QPointF origin = content()->mapToScene(QPointF(0, 0));
    const QRectF sceneRect = scene->mapRectToScene(QRectF(0, 0, scene->width(), scene->height()));
    QCOMPARE(sceneRect.topLeft() - origin, QPointF(0, 65));
    QVERIFY(qAbs(sceneRect.width() - 468) < 1e-3);
    QVERIFY(qAbs(sceneRect.height() - 702) < 1e-3);
}

void tst_GameWindowResolution::twoDigitRowsHaveTypeableShortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("Ctrl+Shift+0: first row")
            << int(Qt::Key_0) << QStringLiteral("2048 x 1536 (iPad 3, Nexus 9)");
    QTest::newRow("Ctrl+Shift+1: tenth row")
            << int(Qt::Key_1) << QStringLiteral("2778 x 1284 (iPhone 12 Pro Max/13 Pro Max)");
    QTest::newRow("Ctrl+Shift+9: second row")
            << int(Qt::Key_9) << QStringLiteral("1280 x 800 (Nexus 7, Galaxy Tab 4)");
}

void tst_GameWindowResolution::twoDigitRowsHaveTypeableShortcuts()
{
    QFETCH(int, key);
    QFETCH(QString, title);
    QTest::keyClick(m_window, Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(activeTitle(), title);
}

void tst_GameWindowResolution::fullscreenAndMaximizeByKeys()
{
    QTest::keyClick(m_window, Qt::Key_1, Qt::ControlModifier);
    QTRY_COMPARE(activeTitle(), QStringLiteral("960 x 640 (iPhone 4/4S)"));
    auto *device = gameWindowItem()->property("activeResolutionMenuItem").value<QObject *>();
    // Checked once the X server has resized the window, which takes its time on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(device->property("checked").toBool(), 20000);

    QTest::keyClick(m_window, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(m_window->visibility(), QWindow::FullScreen);
    QVERIFY(m_window->property("fullscreen").toBool());
    QVERIFY(!device->property("checked").toBool());
    QVERIFY(!device->property("enabled").toBool());

    QTest::keyClick(m_window, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(m_window->visibility() != QWindow::FullScreen);
    QVERIFY(!m_window->property("fullscreen").toBool());
    QTRY_VERIFY(device->property("checked").toBool());

    // Maximising unchecks the device item and disables every device item.
    QTest::keyClick(m_window, Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(m_window->property("maximized").toBool());
    QVERIFY(!device->property("checked").toBool());
    QVERIFY(!device->property("enabled").toBool());
}

void tst_GameWindowResolution::globalKeysBesideAChatLine_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("typed"); // "\x1b" is Escape
    QTest::addColumn<QString>("chat");
    QTest::addColumn<int>("jumps");
    QTest::addColumn<int>("quits");

    const auto row = [](const char *name, const QString &focus, const QString &typed,
                        const QString &chat, int jumps, int quits) {
        QTest::newRow(name) << focus << typed << chat << jumps << quits;
    };
    row("chat line focused: it keeps the space", "chatLine", "a b", "a b", 0, 0);
    row("scene focused: space jumps", "scene", "a b", "", 1, 0);
    row("escape in the chat line quits", "chatLine", "x\x1b", "x", 0, 1);
    row("escape with the scene focused quits", "scene", "\x1b", "", 0, 1);
}

// Keys typed into the game's window: a focused chat line keeps what it takes, the game gets
// the rest, and Escape, which the chat line does not take, quits.
void tst_GameWindowResolution::globalKeysBesideAChatLine()
{
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(QString, chat);
    QFETCH(int, jumps);
    QFETCH(int, quits);

    auto *focused = m_window->findChild<QQuickItem *>(focus);
    QVERIFY(focused);
    focused->forceActiveFocus();
    QVERIFY(focused->hasActiveFocus());
    QSignalSpy quit(m_engine.get(), &QQmlEngine::quit);
    for (const QChar c : typed)
        QTest::keyClick(m_window, c.toLatin1());
    QCOMPARE(m_window->findChild<QQuickItem *>(QStringLiteral("chatLine"))->property("text"),
             QVariant(chat));
    QCOMPARE(m_window->property("jumps").toInt(), jumps);
    QCOMPARE(quit.count(), quits);
}

void tst_GameWindowResolution::escapeQuits()
{
    QSignalSpy quit(m_engine.get(), &QQmlEngine::quit);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QCOMPARE(quit.count(), 1);

    gameWindowItem()->setProperty("shutdownAppWithEscapeKeyEnabled", false);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QCOMPARE(quit.count(), 1);
}

namespace {
int g_escapeLines = 0;
QtMessageHandler g_previousHandler = nullptr;

void countEscapeLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("GameWindow: Escape pressed, quit application"))
        ++g_escapeLines;
    g_previousHandler(type, context, message);
}

// The debug menu "File" of an app and the place of its title in the window.
QObject *fileMenu(QQuickWindow *window, QPoint *titleCentre)
{
    QObject *bar = window->property("menuBar").value<QObject *>();
    QObject *file = nullptr;
    for (QObject *menu : bar->findChildren<QObject *>()) {
        if (menu->property("title").toString() == QLatin1String("File"))
            file = menu;
    }
    std::function<QQuickItem *(QQuickItem *)> titleOf = [&](QQuickItem *item) -> QQuickItem * {
        if (item->property("__menuItem").value<QObject *>() == file)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = titleOf(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem *title = titleOf(bar->property("__contentItem").value<QQuickItem *>());
    if (!file || !title)
        return nullptr;
    *titleCentre = title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint();
    return file;
}
} // namespace

void tst_GameWindowResolution::menuBarLeavesKeysToTheProject_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("escapeQuits");
    QTest::addColumn<QString>("focus"); // the focused item of the project, if any
    QTest::addColumn<QString>("typed"); // "\x1b" is Escape
    QTest::addColumn<QString>("global"); // what keyPressedGlobally saw
    QTest::addColumn<QString>("chat");
    QTest::addColumn<int>("quits");

    const QString app = QStringLiteral(KEYS_APP_QML);
    const QString game = QStringLiteral(RESOLUTION_GAME_QML);
    for (const QString &window : {app, game}) {
        const auto row = [&window, &app](const char *name, bool escapeQuits, const QString &focus,
                                         const QString &typed, const QString &global,
                                         const QString &chat, int quits) {
            QTest::addRow("%s: %s", window == app ? "app" : "game", name)
                    << window << escapeQuits << focus << typed << global << chat << quits;
        };
        row("nothing focused: escape reaches the project", false, "", "\x1b", "\x1b", "", 0);
        row("nothing focused: every key reaches the project", false, "", "a\x1b b", "a\x1b b", "",
            0);
        row("nothing focused: escape quits", true, "", "\x1b", "", "", 1);
        row("chat line: keeps its keys, escape reaches the project", false, "chatLine", "a\x1b b",
            "\x1b", "a b", 0);
        row("chat line: escape quits", true, "chatLine", "a\x1b", "", "a", 1);
    }
}

// The debug menu bar of a development build takes no key the project could have: with nothing
// focused every key reaches the window's global keys, as in a published build, a focused chat
// line keeps its keys and its focus, and Escape quits once when the window says so.
void tst_GameWindowResolution::menuBarLeavesKeysToTheProject()
{
    QFETCH(QString, window);
    QFETCH(bool, escapeQuits);
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(QString, global);
    QFETCH(QString, chat);
    QFETCH(int, quits);

    load(window);
    QVERIFY(m_window->property("menuBar").value<QObject *>());
    m_window->setProperty("shutdownAppWithEscapeKeyEnabled", escapeQuits);
    auto *chatLine = m_window->findChild<QQuickItem *>(QStringLiteral("chatLine"));
    QVERIFY(chatLine);
    if (!focus.isEmpty()) {
        chatLine->forceActiveFocus();
        QVERIFY(chatLine->hasActiveFocus());
    }

    QSignalSpy quit(m_engine.get(), &QQmlEngine::quit);
    g_escapeLines = 0;
    g_previousHandler = qInstallMessageHandler(countEscapeLines);
    for (const QChar c : typed)
        QTest::keyClick(m_window, c.toLatin1());
    qInstallMessageHandler(g_previousHandler);

    QCOMPARE(m_window->property("typedGlobally").toString(), global);
    QCOMPARE(chatLine->property("text").toString(), chat);
    QCOMPARE(chatLine->hasActiveFocus(), !focus.isEmpty());
    QCOMPARE(quit.count(), quits);
    QVERIFY2(g_escapeLines <= quits, qPrintable(QString::number(g_escapeLines)));
}

// The keyboard opens no debug menu, so a game's Alt and arrow keys stay the game's; a click
// opens one, which then takes the keys until it closes.
void tst_GameWindowResolution::menusOpenWithTheMouseOnly()
{
    load(QStringLiteral(KEYS_APP_QML));
    m_window->setProperty("shutdownAppWithEscapeKeyEnabled", false);
    QPoint title;
    QObject *file = fileMenu(m_window, &title);
    QVERIFY(file);
    const auto keysGlobally = [this] { return m_window->property("keysGlobally").toList(); };

    // A game's Alt and arrow keys, twice over.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(m_window, Qt::Key_Alt);
        QTest::keyClick(m_window, Qt::Key_Down);
    }
    QVERIFY(!file->property("__popupVisible").toBool());
    const QVariantList altDown({int(Qt::Key_Alt), int(Qt::Key_Down)});
    QCOMPARE(keysGlobally(), altDown + altDown);

    QTest::mouseClick(m_window, Qt::LeftButton, {}, title);
    QTRY_VERIFY(file->property("__popupVisible").toBool());
    // The open menu's own window, and the app's window, which hands its keys to the menu. The
    // X server gives the menu the focus in its own time.
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow()
                                     && QGuiApplication::focusWindow() != m_window,
                             20000);
    QWindow *menuWindow = QGuiApplication::focusWindow();
    QTest::keyClick(menuWindow, Qt::Key_Down);
    QTest::keyClick(m_window, Qt::Key_Down);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!file->property("__popupVisible").toBool());
    QCOMPARE(keysGlobally().size(), 4);

    QTest::keyClick(m_window, Qt::Key_Escape);
    QCOMPARE(keysGlobally().size(), 5);
    QCOMPARE(keysGlobally().last(), QVariant(int(Qt::Key_Escape)));
}

// The platform reports the application inactive (desktop) and active again.
void tst_GameWindowResolution::pauseAndResume()
{
    QSignalSpy paused(m_window, SIGNAL(applicationPaused()));
    QSignalSpy resumed(m_window, SIGNAL(applicationResumed()));
    QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationInactive);
    QWindowSystemInterface::flushWindowSystemEvents();
    QTRY_COMPARE(paused.count(), 1);
    QCOMPARE(resumed.count(), 0);
    QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationActive);
    QWindowSystemInterface::flushWindowSystemEvents();
    QTRY_COMPARE(resumed.count(), 1);
    QCOMPARE(paused.count(), 1);
}

QTEST_MAIN(tst_GameWindowResolution)

#include "tst_gamewindowresolution.moc"
