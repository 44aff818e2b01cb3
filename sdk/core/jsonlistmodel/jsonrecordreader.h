#ifndef JSONRECORDREADER_H
#define JSONRECORDREADER_H

#include "jsonrecords.h"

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
    // Reads into `records` the values of `roles`, keyed by the role `keyRole` unless that is -1.
    // A getter that throws ends the reading: false, with what it threw in `thrown`.
    bool read(const QStringList &roles, int keyRole, JsonRecords *records, QString *thrown) const;

private:
    // A source that is no script value, e.g. a list handed over from C++.
    QVariantList plainList() const;

    QJSValue m_source;
};

#endif // JSONRECORDREADER_H
