// The catalogue's sprites-and-particles example, loaded as the live client loads a project:
// the sky scrolls, the camera keeps the running sprite in view within the level, the sparks
// come from the example's particle file, and the skeleton is animated.

#include <gameproject.h>

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

class tst_SpritesAndParticles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void skyScrolls();
    void cameraFollowsTheRunner();
    void sparksFromTheParticleFile();
    void skeletonIsAnimated();

private:
    QQuickItem *item(const char *objectName) const;

    GameProject m_game;
    QQuickWindow *m_window = nullptr;
};

void tst_SpritesAndParticles::initTestCase()
{
    const QString failure = m_game.load(QStringLiteral(EXAMPLE_MAIN));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_window = m_game.window();
}

QQuickItem *tst_SpritesAndParticles::item(const char *objectName) const
{
    auto *scene = m_window->property("activeScene").value<QQuickItem *>();
    return scene ? scene->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
}

void tst_SpritesAndParticles::skyScrolls()
{
    QQuickItem *sky = item("sky");
    QVERIFY(sky);
    QCOMPARE(sky->width(), 480.0);
    auto *image = sky->property("image").value<QQuickItem *>();
    QVERIFY(image && image->parentItem());
    QQuickItem *row = image->parentItem();
    const qreal start = row->x();
    QTRY_VERIFY(row->x() < start - 2);
}

void tst_SpritesAndParticles::cameraFollowsTheRunner()
{
    QQuickItem *level = item("level");
    QQuickItem *runner = item("runner");
    QVERIFY(level && runner);
    // Wherever the runner is, the level is shown within its limits and the runner is in view.
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(200);
        QVERIFY2(level->x() <= 0 && level->x() >= 480 - 960,
                 qPrintable(QString::number(level->x())));
        const qreal onScreen = level->x() + runner->x();
        QVERIFY2(onScreen >= 0 && onScreen + runner->width() <= 480,
                 qPrintable(QString::number(onScreen)));
    }
    // Away from the level's ends the runner is held in the middle.
    runner->setProperty("x", 450);
    QCOMPARE(level->x(), -(450 + 32 - 240.0));
}

void tst_SpritesAndParticles::sparksFromTheParticleFile()
{
    QObject *sparks = item("sparks");
    QVERIFY(sparks);
    QCOMPARE(sparks->property("maxParticles").toInt(), 120);
    QCOMPARE(sparks->property("angle").toDouble(), 270.0);
    QVERIFY(sparks->property("textureFileName")
                    .toUrl()
                    .toString()
                    .endsWith(QLatin1String("assets/spark.png")));
    // It bursts every second.
    QTRY_VERIFY(sparks->property("running").toBool());
    QTRY_VERIFY(!sparks->property("running").toBool());
}

void tst_SpritesAndParticles::skeletonIsAnimated()
{
    QQuickItem *walker = item("walker");
    QVERIFY(walker);
    QTRY_VERIFY(walker->property("sourceSize").toSize().width() > 0);
}

QTEST_MAIN(tst_SpritesAndParticles)
#include "tst_spritesandparticles.moc"
