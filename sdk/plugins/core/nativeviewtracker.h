#ifndef NATIVEVIEWTRACKER_H
#define NATIVEVIEWTRACKER_H

#include <QtCore/qmetaobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>

#include <functional>

class QQuickItem;
class QQuickWindow;

// Follows where an item that overlays a native view is on screen: after every frame of the
// item's window it compares the item's global position (and size, when asked to) with the
// last one and calls the given function when either changed.
class NativeViewTracker : public QObject
{
    Q_OBJECT
public:
    enum Tracking { PositionOnly, PositionAndSize };

    NativeViewTracker(QQuickItem *item, Tracking tracking, std::function<void()> moved);
    ~NativeViewTracker() override;

    QPointF lastPosition() const { return m_lastPosition; }
    QSizeF lastSize() const { return m_lastSize; }

    // Stops following frames (the owner's destructor calls it before its platform clean-up).
    void stop();

private:
    void windowChanged(QQuickWindow *window);
    void check();

    QQuickItem *m_item;
    Tracking m_tracking;
    std::function<void()> m_moved;
    QPointF m_lastPosition;
    QSizeF m_lastSize {-1, -1};
    QMetaObject::Connection m_windowConnection;
    QMetaObject::Connection m_frameConnection;
};

#endif // NATIVEVIEWTRACKER_H
