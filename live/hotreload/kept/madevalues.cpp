/*
 * Forwards to ComponentCalls and MadeValueNotes and holds no state; an Asking brackets the time
 * that file contents are remembered.
 */
#include "kept/madevalues.h"

#include "engine/componentcalls.h"
#include "engine/madevaluenotes.h"

void MadeValues::watch()
{
    ComponentCalls::watch();
}

void MadeValues::madeAgain(QObject *object, const QJSValue &values)
{
    MadeValueNotes::noteAgain(object, values);
}

MadeValues::Asking::Asking()
{
    MadeValueNotes::rememberFiles();
}

MadeValues::Asking::~Asking()
{
    MadeValueNotes::forgetFiles();
}

bool MadeValues::given(QObject *object, const QString &name)
{
    if (!object)
        return false;
    // Must precede the lookups, which would otherwise miss what just finished incubations were
    // given.
    ComponentCalls::takeFinishedIncubations();
    return MadeValueNotes::stillGiven(object, name)
            || MadeValueNotes::declaredByMadeText(object, name);
}
