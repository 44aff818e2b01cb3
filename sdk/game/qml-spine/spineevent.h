/*
 * Offers an event occurrence to QML as read-only properties, with the definition's own values in a
 * nested data object.
 */
#ifndef SPINEEVENT_H
#define SPINEEVENT_H

#include "spineeventdata.h"

struct spEvent;

// One occurrence of an event; its values may differ from its definition's.
class SpineEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SpineEventData *data READ data CONSTANT)
    Q_PROPERTY(int intValue READ intValue CONSTANT)
    Q_PROPERTY(float floatValue READ floatValue CONSTANT)
    Q_PROPERTY(QString stringValue READ stringValue CONSTANT)

public:
    explicit SpineEvent(QObject *parent = nullptr);

    void setEvent(const spEvent *event);

    SpineEventData *data() const { return m_data; }
    int intValue() const { return m_intValue; }
    float floatValue() const { return m_floatValue; }
    QString stringValue() const { return m_stringValue; }

private:
    // Created by the constructor as a child of this object; setEvent() refills it instead of
    // replacing it, so the pointer stays the same.
    SpineEventData *m_data;
    int m_intValue = 0;
    float m_floatValue = 0;
    QString m_stringValue;
};

#endif // SPINEEVENT_H
