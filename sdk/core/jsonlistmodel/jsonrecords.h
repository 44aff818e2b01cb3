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

    // The records' keys, by which they are paired with those of another list: each the text
    // of the role `role`, taken through addKey() as records are read, or addKeys(). A key that
    // the role holds as a text is read where it lies.
    void keyByRole(int role);
    // Keys given as texts, one per record, a null one for a record without a key.
    void keyByTexts(const QVector<QString> &texts);
    // Takes the key of the next record without one, which has its fields.
    void addKey();
    // Takes the keys of every record without one.
    void addKeys();
    int keyCount() const { return m_keyHashes.size(); }
    // The hash of the key of `record`, 0 where it has none.
    uint keyHash(int record) const { return m_keyHashes.at(record); }
    // The key of `record`, which has one.
    const QString &keyText(int record) const;
    // The key a field's value gives a record: its text, a null one for a missing value.
    static QString keyOf(const QVariant &value);

private:
    int m_roleCount = 0;
    int m_count = 0;
    QVector<QVariant> m_values;
    QHash<int, QVariantMap> m_others;
    int m_keyRole = -1;
    QVector<uint> m_keyHashes;
    // The keys as texts once one of them is not a text that the key role holds; until then
    // they are read from the records.
    QVector<QString> m_keyTexts;
    bool m_keyTextsApart = false;
};

#endif // JSONRECORDS_H
