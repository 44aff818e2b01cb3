#ifndef EVERYFRAME_H
#define EVERYFRAME_H

#include <QtCore/qelapsedtimer.h>
#include <QtQuick/qquickitem.h>

// Emits update(dt) once per frame its window shows, with the seconds since the previous frame.
// While disabled it stays silent but keeps counting, so the first update after enabling
// covers only the last frame.
class EveryFrame : public QQuickItem
{
    Q_OBJECT
public:
    explicit EveryFrame(QQuickItem *parent = nullptr);

public Q_SLOTS:
    void onWindowChanged();
    void onFrameSwapped();

Q_SIGNALS:
    void update(double dt);

private:
    // A monotonic clock: a changed wall clock never makes a frame last a negative time.
    QElapsedTimer m_clock;
    qint64 m_previousFrame = 0;
    QMetaObject::Connection m_frameConnection;
};

#endif // EVERYFRAME_H
