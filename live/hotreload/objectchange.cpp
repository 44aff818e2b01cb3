/*
 * Ranks changes to whole objects by kind, from removals at 250 down to moves at 170 and up, and
 * prints them for debugging. An unknown kind falls back to the rank of the base class.
 */
#include "objectchange.h"

#include "hot_reload_exception.h"

#include <QtCore/QMetaEnum>

ObjectChange::ObjectChange(Match *match)
    : Change(match)
{
}

int ObjectChange::priority() const
{
    switch (kind) {
    case ObjectDiff::OBJECT_REMOVE:
        return 250;
    case ObjectDiff::OBJECT_TYPE_CHANGED:
        return 240;
    case ObjectDiff::OBJECT_ADD:
        return 220;
    // Of three moved siblings the first has index 2 and ranks 172, the last ranks 170.
    case ObjectDiff::OBJECT_MOVED:
        // The first of the moved siblings is placed first.
        return 170 + reverseSiblingIndex;
    case ObjectDiff::UNKNOWN:
        break;
    }
    return Change::priority();
}

void ObjectChange::apply(QObject *) const
{
    throw hot_reload_exception(QStringLiteral("ObjectChange cannot be applied yet."));
}

QDebug ObjectChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ObjectChange" << boundProperty << ids << parentIds
                         << QMetaEnum::fromType<ObjectDiff::DiffKind>().valueToKey(kind)
                         << reverseSiblingIndex;
    return debug;
}
