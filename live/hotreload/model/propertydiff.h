#ifndef PROPERTYDIFF_H
#define PROPERTYDIFF_H

#include "reader/qmljssimplereader.h"

#include <QtCore/QString>

class Match;

// A property whose value differs between the old and the new object of a match. The side
// that lacks the property holds the reader's empty record.
class PropertyDiff
{
public:
    PropertyDiff() = default;

    void setMatch(Match *match) { this->match = match; }
    Match *getMatch() const { return match; }

    QString name; // as the reader keys it, group prefixes included
    QQmlJS::PropertyDefinition oldDefinition;
    QQmlJS::PropertyDefinition newDefinition;
    Match *match = nullptr; // not owned
};

// Strings, variants and plain fields, all movable by their bytes: a list of records grows
// without copying each one.
Q_DECLARE_TYPEINFO(PropertyDiff, Q_MOVABLE_TYPE);

#endif // PROPERTYDIFF_H
