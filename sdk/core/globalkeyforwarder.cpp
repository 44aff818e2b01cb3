#include "globalkeyforwarder.h"

#include "orvixquickkeyevent.h"

#include <QtCore/qcoreapplication.h>
#include <QtQuick/qquickwindow.h>

GlobalKeyForwarder::GlobalKeyForwarder(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool GlobalKeyForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Filter at the window: it receives every press before handing it to the focused item, so
    // an accepted press never reaches the items.
    if (!qobject_cast<QQuickWindow *>(watched))
        return false;

    OrvixQuickKeyEvent wrapper(*static_cast<QKeyEvent *>(event));
    emit pressed(&wrapper);
    return wrapper.isAccepted();
}
