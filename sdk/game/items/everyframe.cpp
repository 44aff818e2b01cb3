/*
 * Measures the time between frameSwapped signals of the window the item is in, and follows the
 * item when it moves to another window.
 */
#include "everyframe.h"

#include <QtQuick/qquickwindow.h>

EveryFrame::EveryFrame(QQuickItem *parent)
    : QQuickItem(parent)
{
    m_clock.start();
    connect(this, &QQuickItem::windowChanged, this, &EveryFrame::onWindowChanged);
}

void EveryFrame::onWindowChanged()
{
    // Without this the old window would go on triggering updates.
    disconnect(m_frameConnection);
    QQuickWindow *frameWindow = window();
    if (!frameWindow)
        return;
    // The first update in a new window counts from here.
    m_previousFrame = m_clock.elapsed();
    m_frameConnection
            = connect(frameWindow, &QQuickWindow::frameSwapped, this, &EveryFrame::onFrameSwapped);
}

void EveryFrame::onFrameSwapped()
{
    const qint64 now = m_clock.elapsed();
    if (isEnabled())
        emit update((now - m_previousFrame) / 1000.0);
    m_previousFrame = now;
}
