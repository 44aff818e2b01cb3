/*
 * Takes the unmade changes off states and owns them in a list until release() or the destructor
 * hands them back.
 */
#include "kept/unmadestatechanges.h"

#include "engine/statesprivate.h"

#include <private/qquickstate_p.h>

UnmadeStateChanges::~UnmadeStateChanges()
{
    release();
}

void UnmadeStateChanges::hold(QQuickState *state)
{
    if (!StatesPrivate::hasUnmadeChanges(state))
        return;
    // A state already held keeps its one entry; changes it gained since stay with it.
    for (const Held &held : qAsConst(m_held)) {
        if (held.state == state)
            return;
    }
    m_held.append({state, StatesPrivate::takeUnmadeChanges(state)});
}

void UnmadeStateChanges::release()
{
    // A state that went while its changes were held takes them with it.
    for (const Held &held : qAsConst(m_held))
        StatesPrivate::giveBackUnmadeChanges(held.state.data(), held.changes);
    // Emptied so that a later call, the destructor's included, cannot give the same pointers back
    // twice.
    m_held.clear();
}

bool UnmadeStateChanges::hasUnmadeChanges(const QQuickState *state)
{
    return StatesPrivate::hasUnmadeChanges(state);
}
