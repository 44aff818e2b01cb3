// Shows a small App on a real X screen with OpenGL and checks pixels of the grabbed window.
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <memory>

class tst_AppScreenshot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void themedElementsAreDrawn();
};

namespace {

// The share of the rectangle's pixels that are near the colour.
double coverage(const QImage &image, const QRect &rect, const QColor &color)
{
    int hits = 0, total = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        for (int x = rect.left(); x <= rect.right(); x += 2) {
            const QColor pixel = image.pixelColor(x, y);
            ++total;
            if (qAbs(pixel.red() - color.red()) < 24 && qAbs(pixel.green() - color.green()) < 24
                && qAbs(pixel.blue() - color.blue()) < 24)
                ++hits;
        }
    }
    return total ? double(hits) / total : 0;
}

QRect sceneRect(QQuickItem *item, qreal ratio)
{
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect();
}

} // namespace

void tst_AppScreenshot::themedElementsAreDrawn()
{
    QTemporaryDir storage;
    std::unique_ptr<ZentoApplication> application; // outlives the engine
    QQmlApplicationEngine engine;
    application.reset(initializeSdkEngine(&engine));
    engine.setOfflineStoragePath(storage.path());
    engine.load(QUrl::fromLocalFile(QStringLiteral(SCREENSHOT_QML)));
    QCOMPARE(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(300);

    const QImage image = window->grabWindow();
    QVERIFY(!image.isNull());
    const qreal ratio = window->effectiveDevicePixelRatio();
    auto *bar = window->findChild<QQuickItem *>(QStringLiteral("bar"));
    auto *button = window->findChild<QQuickItem *>(QStringLiteral("button"));
    auto *icon = window->findChild<QQuickItem *>(QStringLiteral("icon"));
    QVERIFY(bar && button && icon);

    const QColor tint(QStringLiteral("#1c77c3"));
    // The bar in the desktop tint, its title drawn in light pixels over it.
    const QRect barRect = sceneRect(bar, ratio);
    QVERIFY2(coverage(image, barRect, tint) > 0.6, "navigation bar colour missing");
    QVERIFY(coverage(image, barRect, QColor(QStringLiteral("#f8f8f8"))) > 0.005);
    // The button in the desktop button colour.
    QVERIFY2(coverage(image, sceneRect(button, ratio), tint) > 0.9, "button colour missing");
    // The icon glyph from the bundled icon font: a filled red square of about 3/4 of its box.
    QVERIFY2(coverage(image, sceneRect(icon, ratio), Qt::red) > 0.2, "icon glyph missing");
    // White window background beside them.
    QVERIFY(coverage(image, QRect(QPoint(300 * ratio, 300 * ratio), QSize(60, 60)), Qt::white)
            > 0.95);
}

QTEST_MAIN(tst_AppScreenshot)
#include "tst_appscreenshot.moc"
