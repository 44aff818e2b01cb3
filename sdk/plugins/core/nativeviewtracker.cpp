/*
 * Reports movement of a QML item to a callback after frames its window has swapped.
 * windowChanged() moves the frame connection to the item's new window, check() runs per frame, and
 * the last reported values decide whether m_moved is called.
 */
#include "nativeviewtracker.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

namespace {
// Equal within the toolkit's fuzzy tolerance; a zero only equals values within 1e-12 of it.
bool fuzzyEqual(qreal a, qreal b)
{
    // A relative comparison fails against zero: 0 and 1e-13 would differ, while their difference
    // passes the absolute test.
    if (a == 0 || b == 0)
        return qFuzzyIsNull(a - b);
    return qFuzzyCompare(a, b);
}
} // namespace

NativeViewTracker::NativeViewTracker(QQuickItem *item, Tracking tracking,
                                     std::function<void()> moved)
    : QObject(item)
    , m_item(item)
    , m_tracking(tracking)
    , m_moved(std::move(moved))
{
    m_windowConnection
            = connect(item, &QQuickItem::windowChanged, this, &NativeViewTracker::windowChanged);
}

NativeViewTracker::~NativeViewTracker()
{
    stop();
}

void NativeViewTracker::stop()
{
    disconnect(m_windowConnection);
    disconnect(m_frameConnection);
}

void NativeViewTracker::windowChanged(QQuickWindow *window)
{
    // Drops the old window first, so at most one window drives check(); a null window leaves none.
    disconnect(m_frameConnection);
    if (window) {
        // The frame may be swapped on the render thread; the check runs on this thread.
        m_frameConnection = connect(window, &QQuickWindow::frameSwapped, this,
                                    &NativeViewTracker::check, Qt::AutoConnection);
    }
}

void NativeViewTracker::check()
{
    const QPointF position = m_item->mapToGlobal(QPointF(0, 0));
    const QSizeF size = m_item->size();
    bool changed = !fuzzyEqual(position.x(), m_lastPosition.x())
            || !fuzzyEqual(position.y(), m_lastPosition.y());
    if (m_tracking == PositionAndSize) {
        changed = changed || !fuzzyEqual(size.width(), m_lastSize.width())
                || !fuzzyEqual(size.height(), m_lastSize.height());
    }
    if (!changed)
        return;
    // Stored before the callback, so lastPosition() and lastSize() already return the new values
    // inside it.
    m_lastPosition = position;
    if (m_tracking == PositionAndSize)
        m_lastSize = size;
    m_moved();
}
