#include "globalkeyforwarder.h"

#include "orvixquickkeyevent.h"

#include <QtCore/qcoreapplication.h>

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
    // A window hands a press to its focused item, then up the parents while nobody accepts it;
    // the root item gets the presses no item took, and every press while nothing has focus.
    // Forwarding only those leaves typing in a focused text field to the field.
    if (qstrcmp(watched->metaObject()->className(), "QQuickRootItem") != 0)
        return false;

    OrvixQuickKeyEvent wrapper(*static_cast<QKeyEvent *>(event));
    emit pressed(&wrapper);
    return wrapper.isAccepted();
}
