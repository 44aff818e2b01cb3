/*
 * Plays a user's mouse on a Qt Quick window, with the items chosen by object name. The item tree
 * is listed once and then walked in that order, and each matching item is clicked, dragged or
 * given a property value. A view to be turned is measured, pulled and measured again, a few times
 * at most. Waiting compares dumps of the window, so that the next measurement reads items at rest.
 * Check boxes and views the mouse did not bring to the wanted state get it by a property write.
 */
#include "randomuser.h"

#include <hotreloadharness.h>

#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

namespace {

// What the input does deletes items (the delegates a turned view lets go): the walk holds guards.
void collectItems(QQuickItem *item, QList<QPointer<QQuickItem>> *items)
{
    items->append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, items);
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Until nothing the input moved moves: the window's tree dumps alike for a quarter of a second.
// Two dumps alike in a row are not enough: a loaded machine can leave out an animation's frames
// for longer than the gap between them, and a snapping view would be read a few pixels short.
void settle(QQuickWindow *window)
{
    constexpr int QuietChecks = 5;
    QString last = HotReloadHarness::dump(window);
    int quiet = 0;
    // Gives up after 120 checks, six seconds of waiting, without a warning, so an endless
    // animation cannot hang the run.
    for (int i = 0; i < 120 && quiet < QuietChecks; ++i) {
        QTest::qWait(50);
        const QString now = HotReloadHarness::dump(window);
        // One differing dump starts the count again from nothing.
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

} // namespace

void turn(QQuickWindow *window, QQuickItem *control, int row)
{
    const bool tumbler = control->inherits("QQuickTumbler");
    // In a swipe view the content item does the moving, so it is the one asked for moving; index
    // and count stay with the control.
    QObject *view = control->inherits("QQuickSwipeView")
            ? control->property("contentItem").value<QObject *>()
            : control;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int current = control->property("currentIndex").toInt();
        const int count = control->property("count").toInt();
        // A row past the end cannot be dragged to; the write after the loop still tries it.
        if (current == row || row >= count)
            break;
        qreal step = control->width();
        if (tumbler)
            step = control->height() / qMax(1, control->property("visibleItemCount").toInt());
        else if (control->inherits("QQuickPathView"))
            step = control->width() / qMax(1, count);
        const QPointF axis = tumbler ? QPointF(0, 1) : QPointF(1, 0);
        const QPointF start = centreOf(control);
        // One drag spans all the missing rows. A tumbler 200 high with 5 visible items has a step
        // of 40: from index 1 to row 3 it is pulled 80 up, and for a lower row the sign turns the
        // drag round.
        const QPointF end = start - axis * step * (row - current);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(window, (start + (end - start) * i / 10).toPoint(), 20);
        // The button is held still for 300 ms before the release, so the view snaps instead of
        // flicking.
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end.toPoint(), 300);
        if (!QTest::qWaitFor([view] { return !view->property("moving").toBool(); }, 3000))
            qWarning("%s still moves after a drag", qPrintable(control->objectName()));
        settle(window);
    }
    if (control->property("currentIndex").toInt() != row)
        control->setProperty("currentIndex", row);
}

void actWithMouse(QObject *root)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window)
        return;
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the window is not shown: the mouse reaches nothing");
    QList<QPointer<QQuickItem>> items;
    collectItems(window->contentItem(), &items);
    bool acted = false;
    // In turnedx3 the row is 3: one lower-case letter, then the digits.
    static const QRegularExpression turned(QStringLiteral("^turned[a-z](\\d+)$"));
    for (const QPointer<QQuickItem> &item : qAsConst(items)) {
        if (!item)
            continue;
        const QString name = item->objectName();
        if (name.startsWith(QLatin1String("ticked"))) {
            // A click toggles, so a box that is already on is left alone.
            if (!item->property("checked").toBool()) {
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
                acted = true;
            }
            if (!item->property("checked").toBool())
                item->setProperty("checked", true);
        } else if (name.startsWith(QLatin1String("clicked"))) {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
            acted = true;
        } else if (name.startsWith(QLatin1String("combo"))) {
            // The user chooses the entry by the keyboard's arrows, one entry a press.
            const int row = name.mid(5).toInt();
            // Bounded by the number of entries, in case a call does not move the index. From index
            // 1, combo3 takes two increments.
            for (int i = 0, count = item->property("count").toInt(); i < count; ++i) {
                const int current = item->property("currentIndex").toInt();
                if (current == row)
                    break;
                QMetaObject::invokeMethod(
                        item, current < row ? "incrementCurrentIndex" : "decrementCurrentIndex");
            }
        } else if (name.startsWith(QLatin1String("typed"))) {
            item->setProperty("text", QStringLiteral("typed into ") + name);
        } else {
            const QRegularExpressionMatch match = turned.match(name);
            if (match.hasMatch()) {
                turn(window, item, match.captured(1).toInt());
                acted = true;
            }
        }
    }
    if (acted)
        settle(window);
}
