// The catalogue's Level Builder, loaded as the live client loads a project: blocks dragged
// with the mouse out of the build button land on the grid, a drop onto another piece is
// refused, a clicked block is removed with "Remove", and "Play" lets the ball fall onto the
// blocks below it.

#include "levelbuilderplayer.h"

#include <gameproject.h>

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

class tst_LevelBuilder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startingLevel();
    void buildFromTheButton();
    void dropOntoAPieceIsRefused();
    void removeTheSelectedBlock();
    void playLetsTheBallFall();

private:
    GameProject m_game;
    LevelBuilderPlayer m_player;
};

void tst_LevelBuilder::initTestCase()
{
    const QString failure = m_game.load(QStringLiteral(LEVELBUILDER_MAIN));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(m_player.attach(m_game.window(), m_game.entityManager()));
}

void tst_LevelBuilder::startingLevel()
{
    QCOMPARE(m_player.pieces("block").size(), 7);
    QCOMPARE(m_player.pieces("ball").size(), 1);
    // A block is centred on its grid point: its 32 × 32 square, twice that in the window.
    QQuickItem *block = m_player.pieceAt("block", QPointF(64, 224));
    QVERIFY(block);
    const QRectF square = block->mapRectToScene(QRectF(-16, -16, 32, 32));
    const qreal scale = m_player.scene()->mapRectToScene(QRectF(0, 0, 1, 1)).width();
    QCOMPARE(square.topLeft(), m_player.level()->mapToScene(QPointF(48, 208)));
    QCOMPARE(square.size(), QSizeF(32 * scale, 32 * scale));
}

void tst_LevelBuilder::buildFromTheButton()
{
    m_player.dragFromButton(QPointF(190, 98));
    QVERIFY(!m_player.pieceAt("block", QPointF(192, 96)));
    m_player.release(QPointF(190, 98));
    QCOMPARE(m_player.pieces("block").size(), 8);
    QVERIFY(m_player.pieceAt("block", QPointF(192, 96)));
}

void tst_LevelBuilder::dropOntoAPieceIsRefused()
{
    m_player.dragFromButton(QPointF(258, 162));
    // The dragged block turns red over the block at (256, 160).
    QQuickItem *dragged = m_player.draggedPiece("block");
    QVERIFY(dragged);
    auto *red = dragged->property("notAllowedRectangle").value<QQuickItem *>();
    QVERIFY(red);
    QTRY_VERIFY(red->isVisible());
    QCOMPARE(red->mapRectToScene(QRectF(0, 0, red->width(), red->height())),
             dragged->mapRectToScene(QRectF(-16, -16, 32, 32)));
    m_player.release(QPointF(258, 162));
    QCOMPARE(m_player.pieces("block").size(), 8);
}

void tst_LevelBuilder::removeTheSelectedBlock()
{
    QQuickItem *block = m_player.pieceAt("block", QPointF(384, 96));
    QVERIFY(block);
    QTest::mouseClick(m_player.window(), Qt::LeftButton, Qt::NoModifier,
                      m_player.inWindow(QPointF(384, 96)));
    QCOMPARE(block->property("entityState").toString(), QStringLiteral("entitySelected"));
    QTest::mouseClick(m_player.window(), Qt::LeftButton, Qt::NoModifier,
                      m_player.centreOf("removeButton"));
    QTRY_VERIFY(!m_player.pieceAt("block", QPointF(384, 96)));
    QCOMPARE(m_player.pieces("block").size(), 7);
}

void tst_LevelBuilder::playLetsTheBallFall()
{
    QQuickItem *ball = m_player.pieces("ball").value(0);
    QVERIFY(ball);
    QCOMPARE(ball->position(), QPointF(288, 64));
    QTest::mouseClick(m_player.window(), Qt::LeftButton, Qt::NoModifier,
                      m_player.centreOf("playButton"));
    QCOMPARE(m_player.scene()->state(), QStringLiteral("playing"));
    // Onto the block at (288, 160), whose top is at 144: the ball's centre rests at 128.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(ball->y() - 128) < 1.5, 5000);
    QVERIFY(qAbs(ball->x() - 288) < 1.5);
    QTest::mouseClick(m_player.window(), Qt::LeftButton, Qt::NoModifier,
                      m_player.centreOf("playButton"));
    QCOMPARE(m_player.scene()->state(), QStringLiteral("levelEditing"));
}

QTEST_MAIN(tst_LevelBuilder)
#include "tst_levelbuilder.moc"
