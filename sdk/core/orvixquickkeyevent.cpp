/*
 * Copies a key event and clears its accepted flag, so only a later setAccepted marks it handled.
 */
#include "orvixquickkeyevent.h"

OrvixQuickKeyEvent::OrvixQuickKeyEvent(const QKeyEvent &event, QObject *parent)
    : QObject(parent)
    , m_event(event)
{
    m_event.setAccepted(false);
}

bool OrvixQuickKeyEvent::matches(int key) const
{
    return m_event.matches(QKeySequence::StandardKey(key));
}
