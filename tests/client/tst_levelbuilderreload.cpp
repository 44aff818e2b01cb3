// The catalogue's Level Builder run by the live client's reload driver with hot reload off, as
// the server has it for a project with a game window: each save loads the game anew in the same
// process while the old one is still being torn down. After every load the new level's physics
// world tests where the player drops a block: onto an empty cell it is built, onto that block
// it is refused.
#include "levelbuilderplayer.h"

#include <backgroundworker.h>
#include <gameproject.h>
#include <sdkengine.h>
#include <zentoapplication.h>
#include <zentoliveengine.h>

#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

class tst_LevelBuilderReload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dropOntoABlockIsRefusedAfterEverySave();

private:
    // Stores a file of the project as the server sends it and waits until the worker wrote it.
    void send(const QString &document, const QByteArray &content);
    // The player builds a block on an empty cell, then drops another one onto it.
    void buildThenDropOntoTheBlock();

    QTemporaryDir m_cache;
    QByteArray m_mainText;
    std::unique_ptr<QQmlApplicationEngine> m_qml;
    std::unique_ptr<ZentoApplication> m_app;
    std::unique_ptr<ZentoLiveEngine> m_engine;
    LevelBuilderPlayer m_player;
};

void tst_LevelBuilderReload::initTestCase()
{
    QVERIFY(m_cache.isValid());
    m_qml = std::make_unique<QQmlApplicationEngine>();
    m_app.reset(initializeSdkEngine(m_qml.get()));
    m_engine = std::make_unique<ZentoLiveEngine>();
    m_engine->setQmlEngine(m_qml.get());
    m_engine->setWelcomeView("qrc:/qml/Main.qml");
    m_engine->setBasePath(m_cache.path());
    m_engine->setProjectName("levelbuilder");
    // What the server says to a client of a project with a game window.
    m_engine->enableHotReload(false, true);

    const QString folder = QStringLiteral(LEVELBUILDER_DIR);
    QDirIterator files(folder + "/qml", QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        const QString document = files.filePath().mid(folder.size() + 1);
        if (document == QLatin1String("qml/Main.qml"))
            m_mainText = content;
        send(document, content);
    }
    QVERIFY(m_mainText.contains("title: \"Level Builder\""));
}

void tst_LevelBuilderReload::cleanupTestCase()
{
    m_engine.reset();
    m_qml.reset();
    m_app.reset();
}

void tst_LevelBuilderReload::send(const QString &document, const QByteArray &content)
{
    m_engine->updateDocument(document, content);
    QAtomicInt done = 0;
    m_engine->worker()->invokeDoWork([&done] { done = 1; });
    QTRY_VERIFY(done.loadAcquire() == 1);
}

void tst_LevelBuilderReload::buildThenDropOntoTheBlock()
{
    const QPointF cell(192, 96);
    auto blocksOnTheCell = [&] {
        int count = 0;
        for (QQuickItem *block : m_player.pieces("block"))
            count += block->position() == cell;
        return count;
    };
    QCOMPARE(m_player.pieces("block").size(), 7);
    QCOMPARE(blocksOnTheCell(), 0);

    m_player.dragFromButton(cell + QPointF(-2, 2));
    m_player.release(cell + QPointF(-2, 2));
    QCOMPARE(m_player.pieces("block").size(), 8);
    QCOMPARE(blocksOnTheCell(), 1);

    // Over the new block the dragged one turns red, and it is not built where it is let go.
    m_player.dragFromButton(cell + QPointF(3, 1));
    QQuickItem *dragged = m_player.draggedPiece("block");
    QVERIFY(dragged);
    auto *red = dragged->property("notAllowedRectangle").value<QQuickItem *>();
    QVERIFY(red);
    QTRY_VERIFY(red->isVisible());
    m_player.release(cell + QPointF(3, 1));
    QCOMPARE(m_player.pieces("block").size(), 8);
    QCOMPARE(blocksOnTheCell(), 1);
}

void tst_LevelBuilderReload::dropOntoABlockIsRefusedAfterEverySave()
{
    QSignalSpy loaded(m_engine.get(), &ZentoLiveEngine::documentLoaded);
    m_engine->setActiveDocument("qml/Main.qml");
    for (int save = 0; save <= 2; ++save) {
        if (save > 0) {
            // Saved with another title: the reload timer loads the project anew.
            send("qml/Main.qml",
                 QByteArray(m_mainText)
                         .replace("title: \"Level Builder\"",
                                  "title: \"Level Builder " + QByteArray::number(save) + "\""));
        }
        QTRY_COMPARE(loaded.count(), save + 1);
        QQuickWindow *window = m_engine->activeWindow();
        QVERIFY(window);
        QCOMPARE(window->title(),
                 save ? QStringLiteral("Level Builder %1").arg(save)
                      : QStringLiteral("Level Builder"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(m_player.attach(window, GameProject::entityManagerOf(window)));
        qInfo("Loaded after %d save(s)", save);
        buildThenDropOntoTheBlock();
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(tst_LevelBuilderReload)
#include "tst_levelbuilderreload.moc"
