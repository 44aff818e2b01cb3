// The catalogue's 3D cube example, loaded as the live client loads a project, on a real X
// screen with OpenGL (Mesa): the crate is drawn in the middle of the window, and the arrow keys
// pressed in the window turn it.
#include <zentoapplication.h>

#include <sdkengine.h>
#include <sdkwarningrecorder.h>

#include <QtGui/qimage.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

namespace {
// A pixel of the crate's wood or frame: more red than blue, unlike the light blue background.
bool isCrate(QRgb pixel)
{
    return qRed(pixel) > qBlue(pixel) + 40;
}
} // namespace

class tst_Cube3DExample : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void crateInTheMiddle();
    void entityWithoutManagerWarnsNothing();
    void arrowKeysTurnTheCrate_data();
    void arrowKeysTurnTheCrate();

private:
    QImage grab() const { return m_window->grabWindow(); }
    int cratePixels(const QImage &image) const;

    QQmlApplicationEngine *m_engine = nullptr;
    ZentoApplication *m_app = nullptr;
    QQuickWindow *m_window = nullptr;
    QObject *m_crate = nullptr;
    QStringList m_warningsWhileLoading;
};

void tst_Cube3DExample::initTestCase()
{
    m_engine = new QQmlApplicationEngine;
    m_app = initializeSdkEngine(m_engine);
    {
        SdkWarningRecorder recorder;
        m_engine->load(QUrl::fromLocalFile(QStringLiteral(CUBE3D_MAIN)));
        m_warningsWhileLoading = recorder.lines();
    }
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    m_window->show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_crate = m_window->findChild<QObject *>(QStringLiteral("crate"));
    QVERIFY(m_crate);
}

void tst_Cube3DExample::cleanupTestCase()
{
    delete m_engine;
    delete m_app;
}

int tst_Cube3DExample::cratePixels(const QImage &image) const
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            count += isCrate(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

void tst_Cube3DExample::crateInTheMiddle()
{
    QTRY_VERIFY_WITH_TIMEOUT(isCrate(grab().pixel(m_window->width() / 2, m_window->height() / 2)),
                             10000);
    const QImage image = grab();
    QVERIFY(!isCrate(image.pixel(5, 5)));
    QVERIFY(!isCrate(image.pixel(m_window->width() - 5, m_window->height() / 2)));
}

// The crate is an entity of a game without an entity manager, which is how a game uses entities
// as plain items: nothing to warn about.
void tst_Cube3DExample::entityWithoutManagerWarnsNothing()
{
    QCOMPARE(m_crate->property("entityType").toString(), QStringLiteral("crate"));
    QCOMPARE(m_warningsWhileLoading, QStringList());
}

void tst_Cube3DExample::arrowKeysTurnTheCrate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("change");

    QTest::newRow("right") << int(Qt::Key_Right) << QByteArray("rotation") << 15.0;
    QTest::newRow("left") << int(Qt::Key_Left) << QByteArray("rotation") << -15.0;
    QTest::newRow("up") << int(Qt::Key_Up) << QByteArray("tilt") << -15.0;
    QTest::newRow("down") << int(Qt::Key_Down) << QByteArray("tilt") << 15.0;
}

void tst_Cube3DExample::arrowKeysTurnTheCrate()
{
    QFETCH(int, key);
    QFETCH(QByteArray, property);
    QFETCH(double, change);

    QTRY_VERIFY_WITH_TIMEOUT(isCrate(grab().pixel(m_window->width() / 2, m_window->height() / 2)),
                             10000);
    const QImage before = grab();
    const double start = m_crate->property(property).toDouble();
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(m_window, Qt::Key(key));
    QCOMPARE(m_crate->property(property).toDouble(), start + 2 * change);
    // The crate turned: its outline on the screen changes.
    QTRY_VERIFY_WITH_TIMEOUT(cratePixels(grab()) != cratePixels(before) || grab() != before, 5000);
    QVERIFY(isCrate(grab().pixel(m_window->width() / 2, m_window->height() / 2)));
}

QTEST_MAIN(tst_Cube3DExample)
#include "tst_cube3dexample.moc"
