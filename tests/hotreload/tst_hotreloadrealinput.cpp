#include <hotreloadharness.h>

#include <QtCore/qmetaobject.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

// Controls the user turned with real input in the window (mouse drags), then saved with their
// models changed, several times over: the client lives on, stays hot and keeps what the user
// turned to. The drags leave the views' released delegates waiting for their deletion, and the
// models made anew release more.
// A value the user set with the mouse gives way to a literal that a save edits, and to nothing
// else.
class tst_HotReloadRealInput : public QObject
{
    Q_OBJECT
private slots:
    void turnedThenRaised_data();
    void turnedThenRaised();
    void editedLiteralOverUsersValue_data();
    void editedLiteralOverUsersValue();
};

namespace {

// Drags the item's middle by dy in steps with the mouse, as the user does, and waits until it
// stops moving.
void drag(QQuickItem *item, int dy)
{
    QQuickWindow *window = item->window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(window, from + QPoint(0, dy * i / steps), 16);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy), 16);
    QVERIFY(QTest::qWaitFor([item] { return !item->property("moving").toBool(); }, 5000));
}

// Where the user turned the control to: the place a list shows at its top, the current entry of
// a tumbler or path view (whose offset counts from its end).
qreal turnedTo(QQuickItem *item)
{
    const QVariant contentY = item->property("contentY");
    return contentY.isValid() ? contentY.toReal() : item->property("currentIndex").toReal();
}

QByteArray project(const QByteArray &control)
{
    return "import QtQuick 2.12\nimport QtQuick.Controls 2.12\nimport Zento 3.0\n"
           "App { NavigationStack { Page { title: \"Turned\"\n    "
            + control + "\n} } }\n";
}

} // namespace

void tst_HotReloadRealInput::turnedThenRaised_data()
{
    QTest::addColumn<QByteArray>("control"); // %1: the model
    QTest::addColumn<QList<int>>("models"); // the first, then those of the saves
    QTest::addColumn<int>("dy"); // each drag's length

    QTest::newRow("tumbler") << QByteArray("Tumbler { objectName: \"turned\"; "
                                           "anchors.centerIn: parent; model: %1 }")
                             << QList<int> {10, 20, 30, 40} << -90;
    QTest::newRow("tumbler turned down")
            << QByteArray("Tumbler { objectName: \"turned\"; anchors.centerIn: parent; model: %1 }")
            << QList<int> {10, 20, 30, 40} << 130;
    QTest::newRow("path view") << QByteArray(
            "PathView { objectName: \"turned\"; anchors.fill: parent; model: %1\n"
            "        dragMargin: 400\n"
            "        path: Path { startX: 100; startY: 0\n"
            "            PathLine { x: 100; y: 400 } }\n"
            "        delegate: Text { text: index } }")
                               << QList<int> {10, 20, 30, 40} << -90;
    QTest::newRow("list view") << QByteArray(
            "ListView { objectName: \"turned\"; anchors.fill: parent; model: %1\n"
            "        delegate: Text { height: 40; text: index } }")
                               << QList<int> {30, 60, 90, 120} << -200;
}

void tst_HotReloadRealInput::turnedThenRaised()
{
    QFETCH(QByteArray, control);
    QFETCH(QList<int>, models);
    QFETCH(int, dy);

    const auto text = [&control](int model) {
        return project(QByteArray(control).replace("%1", QByteArray::number(model)));
    };
    HotReloadHarness harness(true);
    QVERIFY(harness.load({{"qml/Main.qml", text(models.first())}}));
    for (int save = 1; save < models.size(); ++save) {
        QQuickItem *turned = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    return (turned = qobject_cast<QQuickItem *>(
                                    HotReloadHarness::findNamed(harness.liveRoot(), "turned")))
                            != nullptr;
                },
                5000));
        const qreal untouched = turnedTo(turned);
        drag(turned, dy);
        if (QTest::currentTestFailed())
            return;
        const qreal chosen = turnedTo(turned);
        QVERIFY2(chosen != untouched, "the drag did not turn the control");
        const QPointer<QQuickItem> before(turned);
        const HotReloadHarness::Result result
                = harness.apply({{"qml/Main.qml", text(models.at(save))}});
        QVERIFY2(result.hot, qPrintable(result.log));
        QVERIFY2(before, "the control was made anew");
        QCOMPARE(turned->property("count").toInt(), models.at(save));
        QCOMPARE(turnedTo(turned), chosen);
    }
}

// A save that edits a property's literal sets the new value on the running object, over the
// value the user gave it; a save that edits something else leaves the user's value.
void tst_HotReloadRealInput::editedLiteralOverUsersValue_data()
{
    QTest::addColumn<QByteArray>("edit"); // what the save writes in place of "value: 40"
    QTest::addColumn<bool>("saved"); // whether the slider shows the saved 20 after it

    QTest::newRow("value edited") << QByteArray("value: 20") << true;
    QTest::newRow("another property edited") << QByteArray("value: 40; opacity: 0.9") << false;
}

void tst_HotReloadRealInput::editedLiteralOverUsersValue()
{
    QFETCH(QByteArray, edit);
    QFETCH(bool, saved);

    const QByteArray text = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                            "import QtQuick.Controls 2.12\n"
                            "Window { width: 300; height: 100\n"
                            "    Slider { objectName: \"slider\"; width: 300; from: 0; to: 100\n"
                            "        %1 } }\n";
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", QByteArray(text).replace("%1", "value: 40")}}));
    auto *slider = qobject_cast<QQuickItem *>(
            HotReloadHarness::findNamed(harness.liveRoot(), QStringLiteral("slider")));
    QVERIFY(slider);
    QVERIFY(QTest::qWaitForWindowExposed(slider->window()));
    // The user presses the track near its end: the handle jumps there.
    const QPoint near
            = slider->mapToScene(QPointF(slider->width() * 0.87, slider->height() / 2)).toPoint();
    QTest::mouseClick(slider->window(), Qt::LeftButton, Qt::NoModifier, near);
    const qreal moved = slider->property("value").toReal();
    QVERIFY2(moved > 70, qPrintable(QString::number(moved)));

    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", QByteArray(text).replace("%1", edit)}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(HotReloadHarness::findNamed(harness.liveRoot(), QStringLiteral("slider")), slider);
    QCOMPARE(slider->property("value").toReal(), saved ? 20.0 : moved);
}

QTEST_MAIN(tst_HotReloadRealInput)
#include "tst_hotreloadrealinput.moc"
