// Shows a small App on a real X screen with OpenGL and checks pixels of the grabbed window.
#include "pixelprobe.h"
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
    void controlsAreDrawn();
};

namespace {

using PixelProbe::coverage;

QRect sceneRect(QQuickItem *item, qreal ratio)
{
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect();
}

// The part of the rectangle given in shares of its width and height (0..1).
QRect part(const QRect &rect, qreal left, qreal top, qreal right, qreal bottom)
{
    return QRect(
            QPoint(rect.left() + int(rect.width() * left), rect.top() + int(rect.height() * top)),
            QPoint(rect.left() + int(rect.width() * right) - 1,
                   rect.top() + int(rect.height() * bottom) - 1));
}

// An SDK engine showing one QML file in its window, with the engine's offline storage in a
// temporary folder.
class ShownWindow
{
public:
    explicit ShownWindow(const QString &file)
    {
        m_application.reset(initializeSdkEngine(&m_engine));
        m_engine.setOfflineStoragePath(m_storage.path());
        m_engine.load(QUrl::fromLocalFile(file));
        if (m_engine.rootObjects().size() == 1)
            m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
    }

    QQuickWindow *window() const { return m_window; }

private:
    QTemporaryDir m_storage;
    std::unique_ptr<ZentoApplication> m_application; // outlives the engine
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace

void tst_AppScreenshot::themedElementsAreDrawn()
{
    ShownWindow shown(QStringLiteral(SCREENSHOT_QML));
    QQuickWindow *window = shown.window();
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

void tst_AppScreenshot::controlsAreDrawn()
{
    ShownWindow shown(QStringLiteral(SCREENSHOT_CONTROLS_QML));
    QQuickWindow *window = shown.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(500);

    const QImage image = window->grabWindow();
    QVERIFY(!image.isNull());
    const qreal ratio = window->effectiveDevicePixelRatio();
    const auto rectOf = [&](const char *name) {
        auto *item = window->findChild<QQuickItem *>(QLatin1String(name));
        return item ? sceneRect(item, ratio) : QRect();
    };

    // The Android look: tint, its light variant, the track grey and the card's background.
    const QColor tint(QStringLiteral("#3f51b5"));
    const QColor white(Qt::white);
    const QColor green(Qt::green);

    const QRect tabBar = rectOf("tabBar");
    QVERIFY2(coverage(image, tabBar, tint) > 0.6, "tab bar colour missing");
    const QRect button = rectOf("button");
    QVERIFY2(coverage(image, part(button, 0.1, 0.2, 0.9, 0.8), tint) > 0.5,
             "raised button missing");
    QVERIFY2(coverage(image, part(button, 0.3, 0.35, 0.7, 0.65), white) > 0.05,
             "button text missing");
    QVERIFY2(coverage(image, rectOf("checkBox"), tint) > 0.4, "checked box missing");
    // The checked switch: its knob in the tint at the right end.
    QVERIFY2(coverage(image, part(rectOf("switch"), 0.55, 0.2, 0.95, 0.8), tint) > 0.5,
             "switch knob missing");
    // The slider at one half: tinted track on the left, grey on the right.
    const QRect slider = rectOf("slider");
    QVERIFY2(coverage(image, part(slider, 0.1, 0.48, 0.35, 0.52), tint) > 0.8,
             "tinted track missing");
    QVERIFY2(coverage(image, part(slider, 0.65, 0.48, 0.9, 0.52), QColor(QStringLiteral("#9e9e9e")))
                     > 0.8,
             "track missing");
    // The card: white paper, with its shadow darkening the grey below it.
    const QRect card = rectOf("card");
    QVERIFY2(coverage(image, part(card, 0.2, 0.2, 0.8, 0.8), white) > 0.9, "card paper missing");
    const QRect belowCard(card.left() + card.width() / 4, card.bottom() + 1, card.width() / 2,
                          int(2 * ratio));
    QVERIFY2(coverage(image, belowCard, QColor(QStringLiteral("#d0d0d0"))) < 0.5,
             "card shadow missing");
    // The rounded image: green inside, its corner cut away.
    const QRect rounded = rectOf("roundedImage");
    QVERIFY2(coverage(image, part(rounded, 0.3, 0.3, 0.7, 0.7), green) > 0.9, "image missing");
    QVERIFY2(coverage(image, part(rounded, 0, 0, 0.08, 0.08), green) < 0.3,
             "image corner not rounded");
    QVERIFY2(coverage(image, rectOf("icon"), Qt::red) > 0.2, "icon glyph missing");
    // The page control on its second page: that dot in the tint, the others lighter.
    auto *pageControl = window->findChild<QQuickItem *>(QStringLiteral("pageControl"));
    QVERIFY(pageControl);
    const auto indicatorRect = [&](int index) {
        QVariant indicator;
        QMetaObject::invokeMethod(pageControl, "getIndicatorItem",
                                  Q_RETURN_ARG(QVariant, indicator), Q_ARG(QVariant, index));
        auto *item = indicator.value<QQuickItem *>();
        return item ? part(sceneRect(item, ratio), 0.3, 0.3, 0.7, 0.7) : QRect();
    };
    QVERIFY2(coverage(image, indicatorRect(1), tint) > 0.5, "current page indicator missing");
    QVERIFY2(coverage(image, indicatorRect(0), tint) < 0.5, "other page indicator in the tint");
    QVERIFY2(coverage(image, part(rectOf("fab"), 0.1, 0.1, 0.9, 0.9), tint) > 0.4,
             "floating action button missing");
}

QTEST_MAIN(tst_AppScreenshot)
#include "tst_appscreenshot.moc"
