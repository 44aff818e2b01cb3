/*
 * Copies one event occurrence and its definition into Qt types; a null event resets both to zero
 * and empty values.
 */
#include "spineevent.h"

#include "spineskeletondata.h"

SpineEvent::SpineEvent(QObject *parent)
    : QObject(parent)
    , m_data(new SpineEventData(this))
{
}

void SpineEvent::setEvent(const spEvent *event)
{
    m_data->setEventData(event ? event->data : nullptr);
    m_intValue = event ? event->intValue : 0;
    m_floatValue = event ? event->floatValue : 0;
    m_stringValue = event ? QString::fromStdString(event->stringValue) : QString();
}
