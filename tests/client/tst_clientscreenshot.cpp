// The live client's start screen and its connection help page on a real X screen with OpenGL,
// checked by the pixels of the grabbed window.
#include <pixelprobe.h>
#include <zentoliveclient.h>

#include <zentoapplication.h>

#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <memory>

class tst_ClientScreenshot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startScreenIsDrawn();
    void helpPageIsDrawn();
    void cleanupTestCase();

private:
    QImage grab();
    QRect rectOf(const char *objectName);

    std::unique_ptr<ZentoApplication> m_application;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<ZentoLiveClient> m_client;
    QQuickWindow *m_window = nullptr;
};

namespace {
// Near the colour: the start screen's greys lie close together.
double coverage(const QImage &image, const QRect &rect, const QColor &color)
{
    return PixelProbe::coverage(image, rect, color, 12);
}

// The share of light (text) pixels in the rectangle.
double lightShare(const QImage &image, const QRect &rect)
{
    int hits = 0, total = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++total;
            if (image.pixelColor(x, y).lightness() > 170)
                ++hits;
        }
    }
    return total ? double(hits) / total : 0;
}
} // namespace

void tst_ClientScreenshot::initTestCase()
{
    m_application = std::make_unique<ZentoApplication>();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_application->initialize(m_engine.get());
    m_engine->setProperty(ZentoLiveClient::StartAsDevAppProperty, 1);
    connect(m_engine.get(), &QQmlApplicationEngine::objectCreated, this,
            [this](QObject *object) { m_window = qobject_cast<QQuickWindow *>(object); });
    m_client = std::make_unique<ZentoLiveClient>(m_engine.get());
    QVERIFY(m_window);
    m_window->resize(400, 700);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_ClientScreenshot::cleanupTestCase()
{
    m_client.reset();
    m_engine.reset();
    m_application.reset();
}

QImage tst_ClientScreenshot::grab()
{
    QTest::qWait(600);
    return m_window->grabWindow();
}

QRect tst_ClientScreenshot::rectOf(const char *objectName)
{
    auto *item = m_window->findChild<QQuickItem *>(QLatin1String(objectName));
    if (!item || !item->isVisible())
        return {};
    const qreal ratio = m_window->effectiveDevicePixelRatio();
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect();
}

void tst_ClientScreenshot::startScreenIsDrawn()
{
    const QImage image = grab();
    QVERIFY(!image.isNull());
    const QRect row = rectOf("connectDesktopRow");
    QVERIFY2(row.isValid(), "the \"Connect Desktop\" row is not shown");
    // The dark row with its white title and the darker page around it.
    QVERIFY2(coverage(image, row, QColor("#3a3a3a")) > 0.6, "row background missing");
    QVERIFY2(lightShare(image, row) > 0.01, "row text missing");
    const QRect page = rectOf("mainPage");
    QVERIFY(page.isValid());
    QVERIFY2(coverage(image, QRect(page.left(), page.bottom() - 60, page.width(), 50),
                      QColor("#303030"))
                     > 0.9,
             "page background missing");
}

void tst_ClientScreenshot::helpPageIsDrawn()
{
    QVERIFY(QMetaObject::invokeMethod(m_window, "openConnectionHelp"));
    QTRY_VERIFY(rectOf("cantConnectPage").isValid());
    // The page has slid in, however long that takes on a loaded machine.
    auto *stack = m_window->property("projectsStack").value<QQuickItem *>();
    QVERIFY(stack);
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("transitioning").toBool(), 20000);
    const QImage image = grab();
    const QRect page = rectOf("cantConnectPage");
    // The section headers and paragraphs: dark backgrounds with light text on them.
    QVERIFY2(coverage(image, page, QColor("#303030")) > 0.3, "page background missing");
    QVERIFY2(lightShare(image, page) > 0.01, "page text missing");
}

QTEST_MAIN(tst_ClientScreenshot)
#include "tst_clientscreenshot.moc"
