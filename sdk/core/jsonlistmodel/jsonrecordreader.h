#ifndef JSONRECORDREADER_H
#define JSONRECORDREADER_H

#include "jsonrecords.h"
#include "keyedlistdiff.h"

#include <QtQml/qjsvalue.h>

// Reads the records of a JSON list model's source, a JavaScript array of objects, straight from
// the script engine: for each record only the values of the roles are looked up and converted,
// where converting the whole array would build a map per record. A record with fields besides
// the roles, or one that is not a plain object, is converted whole.
class JsonRecordReader
{
public:
    explicit JsonRecordReader(const QJSValue &source);

    // The names of the first record's fields, in the order of a map's keys.
    QStringList firstFields() const;
    // The records with the values of `roles`. Unless `keys` is null, the key of each record, the
    // value of the role `keyRole`, is appended to them.
    JsonRecords read(const QStringList &roles, int keyRole, KeyList *keys) const;

private:
    // Appends the keys of the records from `first` on.
    static void appendKeys(const JsonRecords &records, int first, int keyRole, KeyList *keys);
    // A source that is no script value, e.g. a list handed over from C++.
    QVariantList plainList() const;

    QJSValue m_source;
};

#endif // JSONRECORDREADER_H
