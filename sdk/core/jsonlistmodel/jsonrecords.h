#ifndef JSONRECORDS_H
#define JSONRECORDS_H

#include <QtCore/qhash.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvector.h>

// The records of a JSON list model, each the values of its roles, in the order of the roles (an
// invalid value where the record has no such field), and its other fields apart. The values of
// all records lie in one vector, so that a list of records is a single allocation; most records
// have no other fields.
class JsonRecords
{
public:
    JsonRecords() = default;
    // `count` records without fields.
    JsonRecords(int roleCount, int count);

    int count() const { return m_count; }
    const QVariant &value(int record, int role) const
    {
        return m_values.at(record * m_roleCount + role);
    }
    QVariant *values(int record) { return m_values.data() + record * m_roleCount; }
    // Sets the fields of `record` from a map of all its fields.
    void setFields(int record, const QVariantMap &fields, const QStringList &roles);
    // The record as one map of all its fields.
    QVariantMap toMap(int record, const QStringList &roles) const;
    // The value of the field `name`, `role` being its index among the roles or -1.
    QVariant field(int record, const QString &name, int role) const;
    // Whether `record` holds the same fields as `other` of `others`; `roles` are marked
    // where their values differ.
    bool same(int record, const JsonRecords &others, int other, QVector<bool> *roles) const;

private:
    int m_roleCount = 0;
    int m_count = 0;
    QVector<QVariant> m_values;
    QHash<int, QVariantMap> m_others;
};

#endif // JSONRECORDS_H
