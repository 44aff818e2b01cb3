#ifndef CATALOGUECHECK_H
#define CATALOGUECHECK_H

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

// Checks the two catalogue files ("appexamples.json" and "appdemos.json") under a root folder
// (":/" for the registered bundles) against the rules the client relies on: readable JSON,
// no duplicate keys, each record's "id" equal to its key and unique among demos, examples and
// components, every main file present, every category and every example's component present
// (a demo may name ids that are no component), "runnable" on all records of a map or on none,
// with known platform codes only, and each demo's members that follow from its id and folder.
class CatalogueCheck
{
public:
    // One line per broken rule; empty when the catalogue is sound.
    static QStringList problems(const QString &root);

    // The keys that occur more than once in the same object of a JSON text.
    static QStringList duplicateKeys(const QString &jsonText);
};

#endif // CATALOGUECHECK_H
