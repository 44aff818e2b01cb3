// The catalogue's Crate Run game, loaded as the live client loads a project: its 4:3 scene is
// letterboxed in the 3:2 game window, its crates come from the entity manager, and the arrow
// keys pressed in the window move the player and collect crates, the on-screen joystick dragged
// in the window moves it too, and every collected crate spins the three-reel slot machine.

#include <gameproject.h>
#include <sdkwarningrecorder.h>

#include <QtCore/qdir.h>
#include <QtCore/qset.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <algorithm>

class tst_CrateRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void letterboxedScene();
    void cratesFromTheManager();
    void arrowKeysMoveThePlayer();
    void collectingRecyclesTheCrate();
    void collectingAgainAndAgainWarnsNothing();
    void aTakenIdGivenWarns();
    void joystickMovesThePlayer();
    void collectingSpinsTheSlotMachine();

private:
    QQuickItem *item(const char *objectName) const;
    QVariantList crates() const;
    QRectF inWindow(const QQuickItem *item) const;

    GameProject m_game;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_scene = nullptr;
    QObject *m_manager = nullptr;
};

void tst_CrateRun::initTestCase()
{
    const QString failure = m_game.load(QStringLiteral(CRATERUN_MAIN));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_window = m_game.window();
    m_scene = m_game.scene();
    QVERIFY(m_scene);
    m_manager = m_game.entityManager();
    QVERIFY(m_manager);
}

QRectF tst_CrateRun::inWindow(const QQuickItem *item) const
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QVariantList tst_CrateRun::crates() const
{
    QVariant result;
    QMetaObject::invokeMethod(m_manager, "getEntityArrayByType", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, QStringLiteral("crate")));
    return result.toList();
}

QQuickItem *tst_CrateRun::item(const char *objectName) const
{
    return m_scene->findChild<QQuickItem *>(QLatin1String(objectName));
}

void tst_CrateRun::letterboxedScene()
{
    // A 480 x 360 scene in the 960 x 640 game area below the debug menu: scale 640 / 360,
    // centred with equal bands left and right, the full height.
    auto *game = m_window->property("gameWindow").value<QQuickItem *>();
    QVERIFY(game);
    const QRectF area = inWindow(game);
    QCOMPARE(area.size(), QSizeF(960, 640));
    const qreal scale = 640.0 / 360.0;
    const QRectF scene = inWindow(m_scene);
    // The scene's transform is kept in single precision.
    const auto near = [](qreal actual, qreal expected) { return qAbs(actual - expected) < 0.01; };
    QVERIFY2(near(scene.top(), area.top()), qPrintable(QString::number(scene.top())));
    QVERIFY2(near(scene.height(), 640), qPrintable(QString::number(scene.height())));
    QVERIFY2(near(scene.width(), 480 * scale), qPrintable(QString::number(scene.width())));
    QVERIFY2(near(scene.left() - area.left(), (960 - 480 * scale) / 2),
             qPrintable(QString::number(scene.left())));
    QVERIFY(scene.left() - area.left() > 50);
}

void tst_CrateRun::cratesFromTheManager()
{
    const QVariantList all = crates();
    QCOMPARE(all.size(), 5);
    const QRectF scene = inWindow(m_scene);
    for (const QVariant &entry : all) {
        auto *crate = entry.value<QQuickItem *>();
        QVERIFY(crate);
        QCOMPARE(crate->parentItem(), m_scene);
        QVERIFY2(scene.contains(inWindow(crate)), qPrintable(crate->objectName()));
    }
    QVERIFY(item("player"));
}

void tst_CrateRun::arrowKeysMoveThePlayer()
{
    QQuickItem *player = item("player");
    QVERIFY(player);
    // Out of the crates' way: a row of its own at the top of the field.
    player->setPosition(QPointF(10, 40));
    for (const QVariant &entry : crates()) {
        auto *crate = entry.value<QQuickItem *>();
        crate->setPosition(QPointF(crate->x(), std::max(crate->y(), 100.0)));
    }
    const QRectF before = inWindow(player);
    QTest::keyPress(m_window, Qt::Key_Right);
    // Held down, the player keeps moving.
    QTRY_VERIFY(inWindow(player).left() > before.left() + 20);
    QTest::keyRelease(m_window, Qt::Key_Right);
    const QRectF stopped = inWindow(player);
    QCOMPARE(stopped.top(), before.top());
    QTest::qWait(100);
    QCOMPARE(inWindow(player), stopped);

    QTest::keyClick(m_window, Qt::Key_Down);
    QVERIFY(inWindow(player).top() > stopped.top());
}

void tst_CrateRun::collectingRecyclesTheCrate()
{
    QQuickItem *player = item("player");
    const QVariantList before = crates();
    auto *target = before.first().value<QQuickItem *>();
    const QString oldId = target->property("entityId").toString();
    player->setPosition(QPointF(200, 200));
    // The other crates out of the way, wherever they were spawned.
    for (const QVariant &entry : before)
        entry.value<QQuickItem *>()->setPosition(QPointF(40, 60));
    target->setPosition(QPointF(player->x() + player->width() + 1, player->y()));
    const int score = m_scene->property("score").toInt();

    QTest::keyClick(m_window, Qt::Key_Right);
    QCOMPARE(m_scene->property("score").toInt(), score + 1);
    // Still five crates; the collected one came back from the pool, under another id.
    const QVariantList after = crates();
    QCOMPARE(after.size(), 5);
    QVERIFY(std::any_of(after.cbegin(), after.cend(), [target](const QVariant &entry) {
        return entry.value<QObject *>() == target;
    }));
    QVERIFY(target->isVisible());
    QVERIFY(target->property("entityId").toString() != oldId);
}

// A collected crate leaves the live count one lower, so the id generated from the count for the
// next crate is taken: the manager finds a free one by itself, without a word to the player.
void tst_CrateRun::collectingAgainAndAgainWarnsNothing()
{
    QQuickItem *player = item("player");
    const int score = m_scene->property("score").toInt();
    SdkWarningRecorder recorder;
    for (int round = 0; round < 4; ++round) {
        auto *target = crates().first().value<QQuickItem *>();
        player->setPosition(QPointF(200, 200));
        for (const QVariant &entry : crates())
            entry.value<QQuickItem *>()->setPosition(QPointF(40, 60));
        target->setPosition(QPointF(player->x() + player->width() + 1, player->y()));
        QTest::keyClick(m_window, Qt::Key_Right);
    }
    QCOMPARE(m_scene->property("score").toInt(), score + 4);
    QStringList ids;
    for (const QVariant &entry : crates())
        ids << entry.value<QObject *>()->property("entityId").toString();
    QCOMPARE(ids.size(), 5);
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 5);
    QCOMPARE(recorder.lines(), QStringList());
}

// An id the game gives that another entity has is the game's mistake: it is warned about, and
// the new entity gets a free id all the same.
void tst_CrateRun::aTakenIdGivenWarns()
{
    SdkWarningRecorder recorder;
    QVariant created;
    QMetaObject::invokeMethod(
            m_manager, "createEntityFromEntityTypeAndVariationType",
            Q_RETURN_ARG(QVariant, created),
            Q_ARG(QVariant,
                  QVariantMap({{QStringLiteral("entityType"), QStringLiteral("crate")},
                               {QStringLiteral("entityId"), QStringLiteral("player")}})));
    QCOMPARE(created.toString(), QStringLiteral("player_"));
    QCOMPARE(recorder.lines(),
             QStringList(QStringLiteral("WARNING: EntityManager: an entity wants to be created "
                                        "which id is already assigned to another entity - "
                                        "following entityId: player")));
    QMetaObject::invokeMethod(m_manager, "removeEntityById", Q_ARG(QVariant, created));
}

void tst_CrateRun::joystickMovesThePlayer()
{
    QQuickItem *player = item("player");
    QQuickItem *joystick = item("joystick");
    QVERIFY(player && joystick);
    player->setPosition(QPointF(200, 200));
    for (const QVariant &entry : crates())
        entry.value<QQuickItem *>()->setPosition(QPointF(40, 60));
    // The joystick sits in the bottom-left corner of the scene.
    const QRectF pad = inWindow(joystick);
    const QRectF scene = inWindow(m_scene);
    QVERIFY(scene.contains(pad));
    QVERIFY(pad.left() - scene.left() < 40 && scene.bottom() - pad.bottom() < 40);

    // Dragged to the right and up: the player moves right and up the screen.
    const QPoint centre = pad.center().toPoint();
    const QRectF before = inWindow(player);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(m_window, centre + QPoint(int(pad.width()), -int(pad.height())));
    QTRY_VERIFY(inWindow(player).left() > before.left() + 20);
    QVERIFY(inWindow(player).top() < before.top() - 20);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier,
                        centre + QPoint(int(pad.width()), -int(pad.height())));
    const QRectF stopped = inWindow(player);
    QTest::qWait(100);
    QCOMPARE(inWindow(player), stopped);
}

void tst_CrateRun::collectingSpinsTheSlotMachine()
{
    QQuickItem *player = item("player");
    QQuickItem *machine = item("slotMachine");
    QVERIFY(machine);
    QCOMPARE(machine->property("reelCount").toInt(), 3);
    QVERIFY(inWindow(m_scene).contains(inWindow(machine)));
    // A spin of an earlier collection ends by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!machine->property("spinning").toBool(), 5000);
    QSignalSpy ended(machine, SIGNAL(spinEnded()));

    const QVariantList all = crates();
    for (const QVariant &entry : all)
        entry.value<QQuickItem *>()->setPosition(QPointF(40, 60));
    auto *target = all.first().value<QQuickItem *>();
    player->setPosition(QPointF(150, 200));
    target->setPosition(QPointF(player->x() + player->width() + 1, player->y()));
    const int score = m_scene->property("score").toInt();
    QTest::keyClick(m_window, Qt::Key_Right);
    QCOMPARE(m_scene->property("score").toInt(), score + 1);
    QVERIFY(machine->property("spinning").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);

    // Three equal symbols on the middle row pay five more.
    QStringList middleRow;
    for (int reel = 0; reel < 3; ++reel) {
        QVariant data;
        QMetaObject::invokeMethod(machine, "getItemData", Q_RETURN_ARG(QVariant, data),
                                  Q_ARG(QVariant, reel), Q_ARG(QVariant, 1));
        middleRow << data.toMap().value(QStringLiteral("type")).toString();
    }
    const bool jackpot = middleRow.count(middleRow.first()) == 3;
    QCOMPARE(m_scene->property("score").toInt(), score + 1 + (jackpot ? 5 : 0));
}

QTEST_MAIN(tst_CrateRun)
#include "tst_craterun.moc"
