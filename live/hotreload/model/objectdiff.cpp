/*
 * Links a record to its match, pointer first so the copy carries it.
 */
#include "model/objectdiff.h"

#include "model/match.h"

void ObjectDiff::setMatch(Match *match)
{
    this->match = match;
    if (match)
        match->objectDiff = *this;
}
