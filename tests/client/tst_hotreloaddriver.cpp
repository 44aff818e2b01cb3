#include <backgroundworker.h>
#include <logger.h>
#include <zentoliveengine.h>

#include "model/comparisonmodel.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

const QByteArray mainText = "import QtQuick 2.12\n"
                            "import QtQuick.Window 2.12\n"
                            "Window {\n"
                            "    width: 40; height: 30\n"
                            "    Rectangle { objectName: \"box\"; width: 5; height: 6 }\n"
                            "    Item { objectName: \"other\"; Text { text: \"a\" } }\n"
                            "}\n";

// The items under a window, one line each with their class, name and size, nested by indent.
QStringList describe(QQuickItem *item, int depth = 0)
{
    QStringList lines;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        // Types with declared properties get numbered class names of their own.
        const QString className = QString::fromLatin1(child->metaObject()->className())
                                          .remove(QRegularExpression("_QML_\\d+$"));
        lines << QString(depth * 2, QLatin1Char(' ')) + className + QLatin1Char(' ')
                        + child->objectName() + QLatin1Char(' ') + QString::number(child->width())
                        + QLatin1Char('x') + QString::number(child->height());
        lines << describe(child, depth + 1);
    }
    return lines;
}

QStringList describe(QObject *root)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window)
        return {QStringLiteral("no window")};
    return QStringList {QString::number(window->width()) + QLatin1Char('x')
                        + QString::number(window->height())}
    + describe(window->contentItem());
}

} // namespace

// The reload driver of the live engine: which saves it applies to the running tree and which
// make it load the project anew.
class tst_HotReloadDriver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void whitespaceSaveIsHotReload();
    void changeThatCannotBeAppliedReloadsInFull();
    void saveAfterAFailedLoadSaysWhy_data();
    void saveAfterAFailedLoadSaysWhy();

private:
    void save(const QByteArray &text);
    QString mainPath() const { return m_dir->filePath("cache/P/qml/Main.qml"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    std::unique_ptr<ZentoLiveEngine> m_engine;
};

void tst_HotReloadDriver::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkpath("cache"));
    m_qmlEngine = std::make_unique<QQmlEngine>();
    m_engine = std::make_unique<ZentoLiveEngine>();
    m_engine->setQmlEngine(m_qmlEngine.get());
    m_engine->setWelcomeView("qrc:/qml/Main.qml");
    m_engine->setBasePath(m_dir->filePath("cache"));
    m_engine->setProjectName("P");

    // Stored, loaded in full, then hot reloading is on for the saves that follow.
    save(mainText);
    QSignalSpy loaded(m_engine.get(), &ZentoLiveEngine::documentLoaded);
    m_engine->setActiveDocument("qml/Main.qml");
    QTRY_COMPARE(loaded.count(), 1);
    QVERIFY(m_engine->liveObject());
    QVERIFY(!m_engine->isHotReloading());
}

void tst_HotReloadDriver::cleanup()
{
    m_engine.reset();
    m_qmlEngine.reset();
    m_dir.reset();
}

// Stores the text as the server would push it and waits until the worker wrote it.
void tst_HotReloadDriver::save(const QByteArray &text)
{
    m_engine->updateDocument("qml/Main.qml", text);
    QAtomicInt done = 0;
    m_engine->worker()->invokeDoWork([&done] { done = 1; });
    QTRY_VERIFY(done.loadAcquire() == 1);
    QCoreApplication::sendPostedEvents();
}

void tst_HotReloadDriver::whitespaceSaveIsHotReload()
{
    QPointer<QObject> root = m_engine->liveObject();
    QSignalSpy reloads(m_engine.get(), &ZentoLiveEngine::beforeLoadingDocument);
    QSignalSpy loaded(m_engine.get(), &ZentoLiveEngine::documentLoaded);

    save(QByteArray(mainText).replace("\n    ", "\n\n        "));
    QVERIFY(m_engine->isHotReloading());
    QTRY_COMPARE(reloads.count(), 1);

    QCOMPARE(loaded.count(), 0);
    QVERIFY(root);
    QCOMPARE(m_engine->liveObject(), root.data());
    QVERIFY(m_engine->isHotReloading());
    QVERIFY(m_engine->changedFiles().isEmpty());
}

void tst_HotReloadDriver::changeThatCannotBeAppliedReloadsInFull()
{
    QPointer<QObject> root = m_engine->liveObject();
    QSignalSpy loaded(m_engine.get(), &ZentoLiveEngine::documentLoaded);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot use hot reload: "));
    // The root object of the running tree cannot change its type.
    save(QByteArray(mainText)
                 .replace("width: 5", "width: 7")
                 .replace("\"a\"", "\"b\"")
                 .replace("Window 2.12\nWindow {", "Window 2.12 as W\nW.Window {"));
    QVERIFY(m_engine->isHotReloading());
    QTRY_COMPARE(loaded.count(), 1);
    QTRY_VERIFY(!root);

    QQmlComponent fresh(m_qmlEngine.get(), QUrl::fromLocalFile(mainPath()));
    std::unique_ptr<QObject> freshRoot(fresh.create());
    QVERIFY2(freshRoot, qPrintable(fresh.errorString()));
    const QStringList expected = describe(freshRoot.get());
    QVERIFY2(expected.contains("QQuickRectangle box 7x6"), qPrintable(expected.join('\n')));
    QCOMPARE(describe(m_engine->liveObject()), expected);
    // Nothing of the failed reload is left for the next one.
    QVERIFY(m_engine->comparisonModel()->changes.isEmpty());
    QVERIFY(m_engine->comparisonModel()->changedMatches.isEmpty());
}

void tst_HotReloadDriver::saveAfterAFailedLoadSaysWhy_data()
{
    QTest::addColumn<QByteArray>("failing"); // a save after which the project does not load
    QTest::newRow("syntax error") << QByteArray(mainText).replace("height: 6 }", "height: 6 ]");
    QTest::newRow("unknown type") << QByteArray(mainText).replace("Rectangle {", "Rectangel {");
    QTest::newRow("root that is not a window")
            << QByteArray(mainText).replace("Window 2.12\nWindow {", "Window 2.12\nItem {");
}

// The save that mends a project that did not load reloads it in full, and the client's log says
// why, naming the file.
void tst_HotReloadDriver::saveAfterAFailedLoadSaysWhy()
{
    QFETCH(QByteArray, failing);
    // What the client sends to the server.
    QStringList sent;
    Logger logger;
    connect(&logger, &Logger::message, this,
            [&sent](int, const QString &message) { sent << message; });
    QSignalSpy loaded(m_engine.get(), &ZentoLiveEngine::documentLoaded);

    save(failing);
    QTRY_COMPARE(loaded.count(), 1);
    QVERIFY(!m_engine->liveObject());
    QCOMPARE(m_engine->activeWindow(), m_engine->errorView());

    sent.clear();
    save(QByteArray(mainText).replace("width: 5", "width: 7"));
    QTRY_COMPARE(loaded.count(), 2);
    QVERIFY(m_engine->liveObject());
    QCOMPARE(sent.filter("Cannot use hot reload:"),
             QStringList {"Cannot use hot reload: the last load of the project failed, so nothing "
                          "runs that the save of qml/Main.qml could change; reloading in full"});
}

QTEST_MAIN(tst_HotReloadDriver)
#include "tst_hotreloaddriver.moc"
