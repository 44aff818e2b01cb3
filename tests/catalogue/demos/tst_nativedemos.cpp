// The demos made of native code and QML, each started as its own program on this test's X
// screen: the program keeps running, its first page is drawn on the screen (a grab of the
// screen shows a page, not the bare background) and its log has no QML warning or error.
#include <pixelprobe.h>
#include <processguard.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qscreen.h>
#include <QtTest/qtest.h>

class tst_NativeDemos : public QObject
{
    Q_OBJECT
private slots:
    void firstPageShows_data();
    void firstPageShows();
};

void tst_NativeDemos::firstPageShows_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("cpp-qml-integration") << QStringLiteral(CPP_QML_INTEGRATION_PROGRAM);
#ifdef CPP_BACKEND_CHARTS_QML_PROGRAM
    QTest::newRow("cpp-backend-charts-qml") << QStringLiteral(CPP_BACKEND_CHARTS_QML_PROGRAM);
#else
    QTest::newRow("cpp-backend-charts-qml") << QString(); // built without Qt Charts
#endif
    QTest::newRow("qtquick-zento-integration") << QStringLiteral(QTQUICK_ZENTO_INTEGRATION_PROGRAM);
}

void tst_NativeDemos::firstPageShows()
{
    QFETCH(QString, program);
    if (program.isEmpty())
        QSKIP("The charts demo is not built without Qt Charts.");
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // The screen before the program: its bare background.
    QString why;
    QVERIFY2(!PixelProbe::looksDrawn(screen->grabWindow(0).toImage(), &why), qPrintable(why));

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList());
    ProcessGuard guard(&process);
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));

    // The window takes the screen's upper left corner; the page is drawn there.
    QElapsedTimer timer;
    timer.start();
    bool drawn = false;
    while (!drawn && timer.elapsed() < 20000 && process.state() == QProcess::Running) {
        QTest::qWait(200);
        const QImage grab = screen->grabWindow(0, 0, 0, 480, 600).toImage();
        drawn = PixelProbe::looksDrawn(grab, &why);
    }
    // A moment more for warnings of the first page's later steps.
    QTest::qWait(500);
    const QString log = QString::fromLocal8Bit(process.readAll());
    qInfo("%s: first page after %lld ms", qPrintable(QTest::currentDataTag()), timer.elapsed());
    QVERIFY2(process.state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended: ") + log));
    QVERIFY2(drawn, qPrintable(why));
    const QStringList problems = log.split(QLatin1Char('\n')).filter(QStringLiteral("qrc:/"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_NativeDemos)
#include "tst_nativedemos.moc"
