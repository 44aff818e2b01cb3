/*
 * Tests the per-frame QML item, the frame rate graph and the meter that paints it. The graph is
 * checked directly through its stored samples and rendered pixels. The items run in real windows:
 * a scene is loaded from a QML string, its root is lent to a window, and signal spies count what
 * arrives as frames are swapped. Meter pixels are read by painting into an image, so they don't
 * depend on grabbing the window.
 */
#include "everyframe.h"
#include "fpsgraph.h"
#include "fpsmeterbaseitem.h"
#include "gameitemscene.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {
const QColor Background(17, 17, 34);

// Shows the scene's root item in a window of its own.
class SceneWindow
{
public:
    // Sets only the visual parent, so the root still belongs to the scene that loaded it.
    explicit SceneWindow(QQuickItem *root)
    {
        root->setParentItem(m_window.contentItem());
        m_window.resize(200, 120);
        m_window.setColor(Qt::black);
        m_window.show();
    }
    // Detaches the root before m_window is destroyed, so that it can move on to another window.
    // The root must still be alive here, which is why the tests declare the scene before the
    // window.
    ~SceneWindow() { m_window.contentItem()->childItems().value(0)->setParentItem(nullptr); }

    QQuickWindow *window() { return &m_window; }

private:
    QQuickWindow m_window;
};

// A meter of the given height in the corner of a scene, with a spinning square beside it that
// keeps the window rendering when animating is true.
QByteArray meterScene(int meterHeight, bool animating)
{
    QByteArray body = "Item { width: 200; height: 120\n"
                      "  FpsMeterBase { objectName: \"meter\"; width: 100; height: "
            + QByteArray::number(meterHeight) + " }\n";
    // Without this animation nothing in the scene asks for new frames.
    if (animating) {
        body += "  Rectangle { x: 150; width: 10; height: 10; color: \"blue\"\n"
                "    RotationAnimation on rotation { from: 0; to: 360; duration: 1000;"
                " loops: Animation.Infinite } }\n";
    }
    return body + "}";
}

// What the meter paints, over black.
QImage painted(FpsMeterBaseItem *meter)
{
    QImage image(meter->size().toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; the black fill also shows where the meter painted
    // nothing.
    image.fill(Qt::black);
    QPainter painter(&image);
    meter->paint(&painter);
    return image;
}

// Row of a frame rate in a graph of the given height, where 0 fps is the bottom row and maximum is
// in FpsGraph::Unit steps. For 60 fps, height 100 and a maximum of 100 fps it is 99 - 60 = 39.
int rowOf(int framesPerSecond, int height, int maximum)
{
    const qint64 value = qint64(framesPerSecond) * FpsGraph::Unit;
    // The subtraction is done in Unit steps and divided once at the end, in 64 bits so that the
    // products can't overflow an int.
    return int(((height - 1) * qint64(FpsGraph::Unit) - value * height * FpsGraph::Unit / maximum)
               / FpsGraph::Unit);
}
} // namespace

class tst_FrameItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFrameSkipsWhileDisabledButKeepsTime();
    void everyFrameFollowsItsWindow();
    void graphHistoryAndScale();
    void graphPixels_data();
    void graphPixels();
    void meterDrawsItsGraph();
    void meterSmallerThan16PixelsDrawsNothing();
    void meterKeepsAnIdleWindowIdle();
};

void tst_FrameItems::everyFrameSkipsWhileDisabledButKeepsTime()
{
    EveryFrame frame;
    QSignalSpy updates(&frame, &EveryFrame::update);
    QTest::qWait(50);
    frame.onFrameSwapped();
    QCOMPARE(updates.count(), 1);
    // The first frame's time counts from the item's creation, in seconds.
    QVERIFY2(updates.at(0).at(0).toDouble() >= 0.05, qPrintable(updates.at(0).at(0).toString()));

    // A swap while disabled emits nothing but still restarts the time measurement. The next update
    // therefore reports less than 0.05 s, not the 60 ms waited here.
    frame.setEnabled(false);
    QTest::qWait(60);
    frame.onFrameSwapped();
    QCOMPARE(updates.count(), 1);
    frame.setEnabled(true);
    frame.onFrameSwapped();
    QCOMPARE(updates.count(), 2);
    QVERIFY2(updates.at(1).at(0).toDouble() < 0.05, qPrintable(updates.at(1).at(0).toString()));
}

void tst_FrameItems::everyFrameFollowsItsWindow()
{
    GameItemScene s;
    QVERIFY(s.load("Item { width: 50; height: 50; property real total: 0; property int calls: 0\n"
                   "  EveryFrame { objectName: \"frame\"; onUpdate: { total += dt; ++calls } } }"));
    auto *root = qobject_cast<QQuickItem *>(s.root());
    auto *frame = s.find<EveryFrame>("frame");
    QSignalSpy updates(frame, &EveryFrame::update);
    {
        // The inner scope ends this window before the root is given to the next one.
        SceneWindow shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window()));
        shown.window()->update();
        QTRY_VERIFY(updates.count() > 0);
        // The QML handler received every frame's time.
        double sum = 0;
        for (const QList<QVariant> &update : qAsConst(updates))
            sum += update.at(0).toDouble();
        QCOMPARE(root->property("calls").toInt(), updates.count());
        QVERIFY(qAbs(root->property("total").toDouble() - sum) < 1e-9);
    }
    // Moved to another window, the item follows that window's frames.
    const int count = updates.count();
    // The count was taken after the first window was gone, so further updates can only come from
    // this one.
    SceneWindow other(root);
    QVERIFY(QTest::qWaitForWindowExposed(other.window()));
    other.window()->update();
    QTRY_VERIFY(updates.count() > count);
}

void tst_FrameItems::graphHistoryAndScale()
{
    FpsGraph graph;
    QCOMPARE(graph.scaleMaximum(), 256);
    graph.addSample(1);
    graph.addSample(2.5);
    // Index 0 is the newest sample: 2.5 fps is stored as 640 and the earlier 1 fps as 256. Slots
    // not yet filled read 0.
    QCOMPARE(graph.sample(0), 640);
    QCOMPARE(graph.sample(1), 256);
    QCOMPARE(graph.sample(2), 0);
    QCOMPARE(graph.scaleMaximum(), 640 + 1024);
    // A full history of new samples pushes out the first two, so even the oldest slot holds 10
    // fps, stored as 2560.
    for (int i = 0; i < FpsGraph::HistorySize; ++i)
        graph.addSample(10);
    QCOMPARE(graph.sample(FpsGraph::HistorySize - 1), 2560);
    // Rendering raises the scale to at least 100 fps although the samples are only at 10; a sample
    // of 200 then lifts it above that.
    graph.render(QSize(20, 20), Background, Qt::red, Qt::white);
    QCOMPARE(graph.scaleMaximum(), 100 * FpsGraph::Unit);
    graph.addSample(200);
    QCOMPARE(graph.scaleMaximum(), 200 * FpsGraph::Unit + 1024);
}

void tst_FrameItems::graphPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    const int h = 100;
    // The target line is at 60 fps, which is row 39 here. The newest sample is in the rightmost
    // column, 255, and is drawn over the line.
    const int target = rowOf(60, h, 100 * FpsGraph::Unit);
    QTest::newRow("60 fps sample lies on the target line")
            << QSize(256, h) << QPoint(255, target) << QColor(Qt::white);
    QTest::newRow("target line beside the samples")
            << QSize(256, h) << QPoint(0, target) << QColor(Qt::red);
    // Only one sample is added, so the column before it stands for 0 fps on the bottom row, 99.
    QTest::newRow("older samples join down to 0 fps")
            << QSize(256, h) << QPoint(254, h - 1) << QColor(Qt::white);
    QTest::newRow("band from 0 to 10 fps") << QSize(256, h) << QPoint(10, h - 2) << Background;
    // 15 fps is row 84, halfway between the band edges at rows 89 and 79.
    QTest::newRow("band from 10 to 20 fps")
            << QSize(256, h) << QPoint(10, rowOf(15, h, 100 * FpsGraph::Unit))
            << Background.lighter(150);
    QTest::newRow("band from 20 to 30 fps")
            << QSize(256, h) << QPoint(10, rowOf(25, h, 100 * FpsGraph::Unit)) << Background;
    QTest::newRow("columns past the history sit on the top row")
            << QSize(300, h) << QPoint(0, 0) << QColor(Qt::white);
}

void tst_FrameItems::graphPixels()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    FpsGraph graph;
    graph.addSample(60);
    const QImage image = graph.render(size, Background, Qt::red, Qt::white);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.pixelColor(pixel).rgba(), colour.rgba());
}

void tst_FrameItems::meterDrawsItsGraph()
{
    GameItemScene s;
    QVERIFY(s.load(meterScene(50, true)));
    auto *meter = s.find<FpsMeterBaseItem>("meter");
    QSignalSpy samples(meter, &FpsMeterBaseItem::fpsChanged);
    SceneWindow shown(qobject_cast<QQuickItem *>(s.root()));
    QVERIFY(QTest::qWaitForWindowExposed(shown.window()));
    // The timeout is long because only the arrival of a sample matters; the rate itself depends on
    // the machine, so it is just required to be above 0.
    QVERIFY(samples.wait(20000));
    QVERIFY2(meter->fps() > 0, qPrintable(QString::number(meter->fps())));
    QImage image = painted(meter);
    QCOMPARE(image.pixelColor(50, 49), QColor(Qt::white)); // the older samples at 0 fps
    // One row above the bottom is about 2 fps at this height, inside the lowest band, which has
    // the plain background colour.
    QCOMPARE(image.pixelColor(2, 48), Background);

    meter->setBackgroundColor(Qt::green);
    image = painted(meter);
    QCOMPARE(image.pixelColor(2, 48), QColor(Qt::green));
}

void tst_FrameItems::meterSmallerThan16PixelsDrawsNothing()
{
    GameItemScene s;
    // 15 is the largest height below the limit. The animation keeps frames coming, so missing
    // samples can't be put down to an idle window.
    QVERIFY(s.load(meterScene(15, true)));
    auto *meter = s.find<FpsMeterBaseItem>("meter");
    QSignalSpy samples(meter, &FpsMeterBaseItem::fpsChanged);
    SceneWindow shown(qobject_cast<QQuickItem *>(s.root()));
    QVERIFY(QTest::qWaitForWindowExposed(shown.window()));
    QVERIFY(!samples.wait(700));
    QCOMPARE(painted(meter).pixelColor(2, 10), QColor(Qt::black));
}

void tst_FrameItems::meterKeepsAnIdleWindowIdle()
{
    GameItemScene s;
    QVERIFY(s.load(meterScene(50, false)));
    SceneWindow shown(qobject_cast<QQuickItem *>(s.root()));
    QVERIFY(QTest::qWaitForWindowExposed(shown.window()));
    QSignalSpy frames(shown.window(), &QQuickWindow::frameSwapped);
    QTRY_VERIFY(frames.count() > 0);
    // Lets the frames caused by showing the window pass before counting starts.
    QTest::qWait(700);
    frames.clear();
    QTest::qWait(500);
    // One stray frame is tolerated. A meter that kept requesting repaints would give about 30 in
    // 500 ms at 60 Hz.
    QVERIFY2(frames.count() <= 1, qPrintable(QString::number(frames.count())));
}

QTEST_MAIN(tst_FrameItems)
#include "tst_frameitems.moc"
