#include "kept/instancevalues.h"

#include "kept/madevalues.h"
#include "model/change.h"
#include "model/match.h"
#include "model/typeinstances.h"
#include "reader/qmljssimplereader.h"

bool InstanceValues::overrides(const Change &change, QObject *object, const QString &name)
{
    // A change to the root of a type's file, or of an inline component, reaches every instance
    // of the type; an instance that sets the property itself keeps its own value.
    if (!change.match)
        return false;
    for (const Match *level : TypeInstances::levelsAbove(*change.match, object)) {
        if (level->rightNode->properties().contains(name))
            return true;
    }
    // What running code gave the object as it made it is the object's own in the same way.
    if (MadeValues::given(object, name))
        return true;
    // The property of an object inside the type that an instance sets through an alias.
    return TypeInstances::setThroughAlias(*change.match, object, name);
}
