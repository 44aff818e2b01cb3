#ifndef STATEOVERRIDES_H
#define STATEOVERRIDES_H

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/QQmlProperty>

#include "engine/addedmembersprivate.h"

class ActiveStates;
class Change;
class QObject;
class QQuickState;
class QQuickStateGroup;

// The properties whose own value or binding a reload's changes edit while the state an item is
// in sets them. The state's value stays on show, as in a fresh start, where the state set it
// over the new one; the state restores the edited value when it is left. A state that keeps its
// value when left (its restoreEntryValues is false) dropped the one under it: the edit stays
// unseen. The items that ActiveStates takes out of their states record the edited values when
// they enter them again, and are left alone here.
class StateOverrides
{
public:
    // Before the changes run, once ActiveStates took its items out of their states. Throws
    // hot_reload_exception when a state the item left keeps a value set over an edited one.
    StateOverrides(const QList<Change *> &changes, QObject *liveRoot, const ActiveStates &states);

    // After the changes ran: the edited values go to the states, which show theirs again.
    void restore();

private:
    struct Overridden
    {
        QQmlProperty property;
        // The state that restores the property's own value when left, unless it keeps its own.
        QPointer<QQuickState> state;
        bool keeps = false;
        QVariant shown; // what the state shows
        AddedMembersPrivate::HeldBinding shownBinding;
    };
    void findOverridden(QQuickStateGroup *group, const QList<QQmlProperty> &edited);

    QList<Overridden> m_overridden;
};

#endif // STATEOVERRIDES_H
