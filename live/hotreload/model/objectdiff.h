#ifndef OBJECTDIFF_H
#define OBJECTDIFF_H

#include <QtCore/QMetaType>
#include <QtCore/QObject>

class Match;

// What happened to one object between the old and the new text of a file. Setting the match
// also leaves a copy of the record in the match, where the change engine reads what happened
// to the parent of an object.
class ObjectDiff
{
    Q_GADGET
public:
    enum DiffKind {
        OBJECT_ADD = 0,
        OBJECT_REMOVE = 1,
        OBJECT_MOVED = 2,
        OBJECT_TYPE_CHANGED = 3,
        UNKNOWN = 4
    };
    Q_ENUM(DiffKind)

    ObjectDiff() = default;
    explicit ObjectDiff(DiffKind kind)
        : kind(kind)
    {
    }

    // The kind is set before: the match receives a copy of the whole record.
    void setMatch(Match *match);
    Match *getMatch() const { return match; }

    DiffKind kind = UNKNOWN;
    Match *match = nullptr; // not owned
};

// Two plain fields: a list of records moves them with their bytes.
Q_DECLARE_TYPEINFO(ObjectDiff, Q_MOVABLE_TYPE);

#endif // OBJECTDIFF_H
