// Quits an app through its own "Quit" menu item and tears it down as a program does after its
// event loop ends: nothing is logged on the way out.
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

// Each data row loads the navigation app with a platform and a mode, waits until its window is
// exposed, then installs a handler that collects what Qt logs. The test looks up the Quit item in
// the app's own menu tree, triggers it and destroys the engine before the application object. A
// global pointer connects the handler to a list on the test's stack, so collecting has to end
// before that list goes out of scope.
class tst_AppQuit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quitIsQuiet_data();
    void quitIsQuiet();
};

namespace {

// Null means that messages are passed on but not collected.
QStringList *g_messages = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void collectMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_messages)
        g_messages->append(message);
    // Passing the message on keeps it in the normal test output too.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The first object (depth first) whose "title" property has the given value.
QObject *findByTitle(QObject *root, const QString &title)
{
    // An object without this property gives an empty string, so it doesn't match a title such as
    // "File".
    if (root->property("title").toString() == title)
        return root;
    for (QObject *child : root->children()) {
        if (QObject *found = findByTitle(child, title))
            return found;
    }
    return nullptr;
}

} // namespace

void tst_AppQuit::quitIsQuiet_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("mode");
    QTest::newRow("desktop default") << QString() << -1;
    QTest::newRow("ios tabs") << QStringLiteral("ios") << 1;
    QTest::newRow("android drawer") << QStringLiteral("android") << 2;
    QTest::newRow("android tabs and drawer") << QStringLiteral("android") << 3;
}

void tst_AppQuit::quitIsQuiet()
{
    QFETCH(QString, platform);
    QFETCH(int, mode);
    // Locals are destroyed in reverse order, so a return at a failed check also drops the engine
    // first, then the application, then this folder.
    QTemporaryDir storage;
    std::unique_ptr<ZentoApplication> application;
    auto engine = std::make_unique<QQmlApplicationEngine>();
    application.reset(initializeSdkEngine(engine.get()));
    engine->setOfflineStoragePath(storage.path());
    engine->setInitialProperties(
            {{QStringLiteral("platform"), platform}, {QStringLiteral("mode"), mode}});
    engine->load(QUrl::fromLocalFile(QStringLiteral(NAVIGATION_APP_QML)));
    QCOMPARE(engine->rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(100);

    // Collecting starts after loading and showing, so start-up messages don't count.
    QStringList messages;
    g_messages = &messages;
    g_previousHandler = qInstallMessageHandler(collectMessage);

    // File > Quit, as the user chooses it.
    QObject *menuBar = window->property("menuBar").value<QObject *>();
    QVERIFY(menuBar);
    QObject *fileMenu = findByTitle(menuBar, QStringLiteral("File"));
    QVERIFY(fileMenu);
    const QString theme = platform == QLatin1String("ios") ? QStringLiteral("iOS")
            : platform == QLatin1String("android")         ? QStringLiteral("Android")
                                                           : QStringLiteral("Desktop");
    QVERIFY2(findByTitle(menuBar, QStringLiteral("Theme: ") + theme), qPrintable(theme));
    QObject *quitItem = nullptr;
    // The item is matched by its "text", which findByTitle() doesn't look at.
    for (QObject *child : fileMenu->children()) {
        if (child->property("text").toString() == QLatin1String("Quit"))
            quitItem = child;
    }
    QVERIFY(quitItem);
    QSignalSpy quitSpy(engine.get(), &QQmlEngine::quit);
    QVERIFY(QMetaObject::invokeMethod(quitItem, "trigger"));
    // Compared without waiting, so the trigger has to reach the engine's quit signal within the
    // call.
    QCOMPARE(quitSpy.count(), 1);

    // After the event loop: the engine goes, with the window and the app's objects, then the
    // application object.
    QCoreApplication::processEvents();
    engine.reset();
    application.reset();
    // Events that the destructors posted may still log, so they run while messages are collected.
    QCoreApplication::processEvents();

    qInstallMessageHandler(g_previousHandler);
    g_messages = nullptr;
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_AppQuit)
#include "tst_appquit.moc"
