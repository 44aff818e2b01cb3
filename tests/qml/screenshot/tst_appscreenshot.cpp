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
    void overlaysAreDrawn();
    void listModalAndDatePickerAreDrawn();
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

void tst_AppScreenshot::overlaysAreDrawn()
{
    ShownWindow shown(QStringLiteral(SCREENSHOT_OVERLAYS_QML));
    QQuickWindow *window = shown.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *sheet = window->findChild<QQuickItem *>(QStringLiteral("sheet"));
    auto *tip = window->findChild<QQuickItem *>(QStringLiteral("tip"));
    QVERIFY(sheet && tip);
    QTRY_VERIFY(tip->property("isOpen").toBool());
    QTest::qWait(600);

    const QImage image = window->grabWindow();
    QVERIFY(!image.isNull());
    const qreal ratio = window->effectiveDevicePixelRatio();
    const auto rectOf = [&](QQuickItem *item) { return item ? sceneRect(item, ratio) : QRect(); };
    const QRect windowRect(QPoint(0, 0), image.size());

    // The white page under the sheet's dark overlay (60 %) and the tip's shade (25 %).
    QVERIFY2(coverage(image, part(windowRect, 0.6, 0.4, 0.9, 0.5), QColor(77, 77, 77)) > 0.9,
             "overlay and shade missing");
    // The sheet at the bottom, under the tip's shade only.
    auto *sheetArea = sheet->property("contentItem").value<QQuickItem *>();
    QVERIFY2(coverage(image, part(rectOf(sheetArea), 0.1, 0.2, 0.9, 0.9), QColor(0, 144, 0)) > 0.9,
             "bottom sheet missing");
    // The target's centre in the highlight: the shade is cut away there.
    const QRect target = rectOf(window->findChild<QQuickItem *>(QStringLiteral("target")));
    QVERIFY2(coverage(image, part(target, 0.4, 0.4, 0.6, 0.6), QColor(0, 0, 102)) > 0.8,
             "highlight around the target missing");
    // The bubble below the target, drawn over the shade in its own colour.
    auto *bubble = tip->findChild<QQuickItem *>(QStringLiteral("toolTipBubble"));
    const QRect bubbleRect = rectOf(bubble);
    QVERIFY(bubbleRect.top() >= target.bottom());
    QVERIFY2(coverage(image, part(bubbleRect, 0.05, 0.05, 0.95, 0.95), Qt::red) > 0.5,
             "tool tip bubble missing");
}

void tst_AppScreenshot::listModalAndDatePickerAreDrawn()
{
    ShownWindow shown(QStringLiteral(SCREENSHOT_PICKERS_QML));
    QQuickWindow *window = shown.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *picker = window->findChild<QQuickItem *>(QStringLiteral("datePicker"));
    auto *listArea = window->findChild<QQuickItem *>(QStringLiteral("listArea"));
    auto *modal = window->findChild<QQuickItem *>(QStringLiteral("modal"));
    auto *modalContent = window->findChild<QQuickItem *>(QStringLiteral("modalContent"));
    QVERIFY(picker && listArea && modal && modalContent);
    QVERIFY(QMetaObject::invokeMethod(modal, "open"));
    const QColor green(QStringLiteral("#4caf50"));
    const qreal ratio = window->effectiveDevicePixelRatio();
    // The bottom sheet slides up into place.
    QTRY_VERIFY(coverage(window->grabWindow(), sceneRect(modalContent, ratio), green) > 0.8);
    // The wheels are made on the next turns of the event loop.
    QTRY_COMPARE(picker->property("isMoving").toBool(), false);
    QTest::qWait(500);

    const QImage image = window->grabWindow();
    QVERIFY(!image.isNull());
    const QRect rect = sceneRect(picker, ratio);
    // The share of the pixels whose grey level passes the test.
    const auto share = [&image](const QRect &area, auto test) {
        int hits = 0, total = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ++total;
                if (test(qGray(image.pixel(x, y))))
                    ++hits;
            }
        }
        return total ? double(hits) / total : 0;
    };
    // Dark (text) pixels on the white paper.
    const auto dark = [&share](const QRect &area) {
        return share(area, [](int grey) { return grey < 128; });
    };

    // White paper with the selection band's two divider lines, at 4.6 and 6.4 of the eleven
    // entries of wheels twice the picker's height and centred on it.
    QVERIFY2(coverage(image, rect, Qt::white) > 0.6, "picker background missing");
    const qreal entry = 2.0 * rect.height() / 11;
    const QColor divider(QStringLiteral("#c8c7cd"));
    for (const qreal at : {4.6, 6.4}) {
        const int y = rect.top() - rect.height() / 2 + int(entry * at);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = coverage(image, QRect(rect.left(), y + dy, rect.width(), 1), divider) > 0.4;
        QVERIFY2(found, "selection band line missing");
    }
    // The selected entries' texts between the lines; the entries at the edges squeezed and
    // faded to nothing.
    const QRect band(rect.left(), rect.top() + int(rect.height() * 0.4), rect.width(),
                     int(rect.height() * 0.2));
    QVERIFY2(dark(band) > 0.02, "selected entries missing");
    const QRect edge(rect.left(), rect.top(), rect.width(), int(rect.height() * 0.08));
    QVERIFY2(dark(edge) < dark(band) / 4, "edge entries not faded");

    // The list's three rows: each with its texts on the left, white paper on the right.
    const QRect list = sceneRect(listArea, ratio);
    for (int row = 0; row < 3; ++row) {
        const QRect rowRect = part(list, 0, row / 3.0, 1, (row + 1) / 3.0);
        QVERIFY2(dark(part(rowRect, 0, 0.1, 0.3, 0.9)) > 0.02, "row text missing");
        QVERIFY2(coverage(image, part(rowRect, 0.6, 0.1, 0.95, 0.9), Qt::white) > 0.95,
                 "row background missing");
    }

    // The sheet at the bottom of the window, below the picker, its text in white.
    const QRect sheet = sceneRect(modalContent, ratio);
    QVERIFY(sheet.top() >= rect.bottom());
    QVERIFY(sheet.bottom() >= image.height() - 2);
    QVERIFY2(share(part(sheet, 0.3, 0.3, 0.7, 0.7), [](int grey) { return grey > 200; }) > 0.02,
             "sheet text missing");
}

QTEST_MAIN(tst_AppScreenshot)
#include "tst_appscreenshot.moc"
