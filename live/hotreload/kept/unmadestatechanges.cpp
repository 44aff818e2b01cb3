#include "kept/unmadestatechanges.h"

#include <private/qquickstate_p.h>

UnmadeStateChanges::~UnmadeStateChanges()
{
    release();
}

void UnmadeStateChanges::hold(QQuickState *state)
{
    QQmlData *data = QQmlData::get(state);
    if (!data || data->deferredData.isEmpty())
        return;
    for (const Held &held : qAsConst(m_held)) {
        if (held.state == state)
            return;
    }
    m_held.append({state, data->deferredData});
    data->deferredData.clear();
}

void UnmadeStateChanges::release()
{
    for (const Held &held : qAsConst(m_held)) {
        QQmlData *data = held.state ? QQmlData::get(held.state) : nullptr;
        if (data && !data->wasDeleted(held.state.data())) {
            data->deferredData = held.changes + data->deferredData;
            continue;
        }
        // The state went while its changes were held: they go with it.
        qDeleteAll(held.changes);
    }
    m_held.clear();
}

bool UnmadeStateChanges::hasUnmadeChanges(const QQuickState *state)
{
    const QQmlData *data = QQmlData::get(state);
    return data && !data->deferredData.isEmpty();
}
