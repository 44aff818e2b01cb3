/*
 * Holds a copy of an event definition and offers it to QML through read-only properties.
 */
#ifndef SPINEEVENTDATA_H
#define SPINEEVENTDATA_H

#include <QtCore/qobject.h>

struct spEventData;

// The definition of a named event of a skeleton.
class SpineEventData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int intValue READ intValue CONSTANT)
    Q_PROPERTY(float floatValue READ floatValue CONSTANT)
    Q_PROPERTY(QString stringValue READ stringValue CONSTANT)

public:
    explicit SpineEventData(QObject *parent = nullptr);

    // Strings and numbers are copied and the pointer is not kept, so the definition needs to be
    // valid only during the call.
    void setEventData(const spEventData *data);

    QString name() const { return m_name; }
    int intValue() const { return m_intValue; }
    float floatValue() const { return m_floatValue; }
    QString stringValue() const { return m_stringValue; }

private:
    QString m_name;
    int m_intValue = 0;
    float m_floatValue = 0;
    QString m_stringValue;
};

#endif // SPINEEVENTDATA_H
