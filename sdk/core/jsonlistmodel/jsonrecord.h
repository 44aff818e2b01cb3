#ifndef JSONRECORD_H
#define JSONRECORD_H

#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvector.h>

// One record of a JSON list model: the values of its roles, in the order of the roles (an
// invalid value where the record has no such field), and its other fields apart. Most records
// have no other fields, so a record is one small vector.
struct JsonRecord
{
    QVector<QVariant> values;
    QVariantMap others;

    static JsonRecord fromMap(const QVariantMap &map, const QStringList &roles);
    // The record as one map of all its fields.
    QVariantMap toMap(const QStringList &roles) const;
    // The value of the field `name`, `role` being its index among the roles or -1.
    QVariant field(const QString &name, int role) const;

    bool operator==(const JsonRecord &other) const
    {
        return values == other.values && others == other.others;
    }
    bool operator!=(const JsonRecord &other) const { return !(*this == other); }
};

#endif // JSONRECORD_H
