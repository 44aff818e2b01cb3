// The catalogue's Level Builder, loaded as the live client loads a project: blocks dragged
// with the mouse out of the build button land on the grid, a drop onto another piece is
// refused, a clicked block is removed with "Remove", and "Play" lets the ball fall onto the
// blocks below it.

#include <gameproject.h>
#include <visualtree.h>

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
    QList<QQuickItem *> pieces(const char *type) const;
    QQuickItem *pieceAt(const char *type, QPointF position) const;
    QPoint inWindow(QPointF levelPoint) const;
    QPoint centreOf(const char *objectName) const;
    void dragFromButton(QPointF levelPoint);

    GameProject m_game;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_scene = nullptr;
    QQuickItem *m_level = nullptr;
    QObject *m_manager = nullptr;
};

void tst_LevelBuilder::initTestCase()
{
    const QString failure = m_game.load(QStringLiteral(LEVELBUILDER_MAIN));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_window = m_game.window();
    m_scene = m_game.scene();
    QVERIFY(m_scene);
    m_level = m_scene->findChild<QQuickItem *>(QStringLiteral("level"));
    QVERIFY(m_level);
    m_manager = m_game.entityManager();
    QVERIFY(m_manager);
}

// The visible pieces of a type (the build buttons' hidden ones left out).
QList<QQuickItem *> tst_LevelBuilder::pieces(const char *type) const
{
    QVariant result;
    QMetaObject::invokeMethod(m_manager, "getEntityArrayByType", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, QString::fromLatin1(type)));
    QList<QQuickItem *> visible;
    for (const QVariant &entry : result.toList()) {
        auto *item = entry.value<QQuickItem *>();
        if (item && item->isVisible())
            visible << item;
    }
    return visible;
}

QQuickItem *tst_LevelBuilder::pieceAt(const char *type, QPointF position) const
{
    for (QQuickItem *piece : pieces(type)) {
        if (piece->position() == position)
            return piece;
    }
    return nullptr;
}

QPoint tst_LevelBuilder::inWindow(QPointF levelPoint) const
{
    return m_level->mapToScene(levelPoint).toPoint();
}

QPoint tst_LevelBuilder::centreOf(const char *objectName) const
{
    QQuickItem *item = findVisualItem(m_scene, QLatin1String(objectName));
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint()
                : QPoint();
}

// Drags a new block out of its button so that the block's centre comes to rest over the given
// point of the level (the finger is 70 below it), and waits for the physics world to test the
// place before it lets go.
void tst_LevelBuilder::dragFromButton(QPointF levelPoint)
{
    const QPoint button = centreOf("buildBlock");
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, button);
    QTest::mouseMove(m_window, (button + inWindow(levelPoint + QPointF(0, 70))) / 2);
    const QPoint finger = inWindow(levelPoint + QPointF(0, 70));
    QTest::mouseMove(m_window, finger);
    QTest::qWait(150);
}

void tst_LevelBuilder::startingLevel()
{
    QCOMPARE(pieces("block").size(), 7);
    QCOMPARE(pieces("ball").size(), 1);
    // A block is centred on its grid point: its 32 × 32 square, twice that in the window.
    QQuickItem *block = pieceAt("block", QPointF(64, 224));
    QVERIFY(block);
    const QRectF square = block->mapRectToScene(QRectF(-16, -16, 32, 32));
    const qreal scale = m_scene->mapRectToScene(QRectF(0, 0, 1, 1)).width();
    QCOMPARE(square.topLeft(), m_level->mapToScene(QPointF(48, 208)));
    QCOMPARE(square.size(), QSizeF(32 * scale, 32 * scale));
}

void tst_LevelBuilder::buildFromTheButton()
{
    dragFromButton(QPointF(190, 98));
    QVERIFY(!pieceAt("block", QPointF(192, 96)));
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, inWindow(QPointF(190, 168)));
    QCOMPARE(pieces("block").size(), 8);
    QVERIFY(pieceAt("block", QPointF(192, 96)));
}

void tst_LevelBuilder::dropOntoAPieceIsRefused()
{
    dragFromButton(QPointF(258, 162));
    // The dragged block turns red over the block at (256, 160).
    QQuickItem *dragged = nullptr;
    QVariant result;
    QMetaObject::invokeMethod(m_manager, "getEntityArrayByType", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, QStringLiteral("block")));
    for (const QVariant &entry : result.toList()) {
        auto *item = entry.value<QQuickItem *>();
        if (item->property("entityState").toString() == QLatin1String("entityDragged"))
            dragged = item;
    }
    QVERIFY(dragged);
    auto *red = dragged->property("notAllowedRectangle").value<QQuickItem *>();
    QVERIFY(red);
    QTRY_VERIFY(red->isVisible());
    QCOMPARE(red->mapRectToScene(QRectF(0, 0, red->width(), red->height())),
             dragged->mapRectToScene(QRectF(-16, -16, 32, 32)));
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, inWindow(QPointF(258, 232)));
    QCOMPARE(pieces("block").size(), 8);
}

void tst_LevelBuilder::removeTheSelectedBlock()
{
    QQuickItem *block = pieceAt("block", QPointF(384, 96));
    QVERIFY(block);
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, inWindow(QPointF(384, 96)));
    QCOMPARE(block->property("entityState").toString(), QStringLiteral("entitySelected"));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf("removeButton"));
    QTRY_VERIFY(!pieceAt("block", QPointF(384, 96)));
    QCOMPARE(pieces("block").size(), 7);
}

void tst_LevelBuilder::playLetsTheBallFall()
{
    QQuickItem *ball = pieces("ball").value(0);
    QVERIFY(ball);
    QCOMPARE(ball->position(), QPointF(288, 64));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf("playButton"));
    QCOMPARE(m_scene->state(), QStringLiteral("playing"));
    // Onto the block at (288, 160), whose top is at 144: the ball's centre rests at 128.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(ball->y() - 128) < 1.5, 5000);
    QVERIFY(qAbs(ball->x() - 288) < 1.5);
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf("playButton"));
    QCOMPARE(m_scene->state(), QStringLiteral("levelEditing"));
}

QTEST_MAIN(tst_LevelBuilder)
#include "tst_levelbuilder.moc"
