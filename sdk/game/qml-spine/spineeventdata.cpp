/*
 * Copies an event definition's name and values into Qt types, converting its strings; a null
 * definition resets all four fields.
 */
#include "spineeventdata.h"

#include "spineskeletondata.h"

SpineEventData::SpineEventData(QObject *parent)
    : QObject(parent)
{
}

void SpineEventData::setEventData(const spEventData *data)
{
    m_name = data ? QString::fromStdString(data->name) : QString();
    m_intValue = data ? data->intValue : 0;
    m_floatValue = data ? data->floatValue : 0;
    m_stringValue = data ? QString::fromStdString(data->stringValue) : QString();
}
