#include "kept/stateoverrides.h"

#include "engine/addedmembersprivate.h"
#include "engine/statesprivate.h"
#include "kept/activestates.h"
#include "kept/instancevalues.h"
#include "log/hot_reload_exception.h"
#include "model/change.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QSet>

#include <algorithm>

#include <private/qquickpropertychanges_p.h>
#include <private/qquickstate_p.h>
#include <private/qquickstategroup_p.h>

namespace {

struct Edited
{
    QQmlProperty property;
    const Change *change;
};

bool writesProperty(const Change &change)
{
    const QString name = change.writtenProperty().name;
    return !name.isEmpty() && name != QLatin1String("id");
}

// The properties whose own value or binding the changes write (a binding that gives way to a
// value is one edit, by the first of its changes).
QList<Edited> editedProperties(const QList<Change *> &changes, QObject *liveRoot)
{
    QList<Edited> edited;
    // By object and name: a change that finds thousands of objects lists each in one look.
    QSet<QPair<const QObject *, QString>> listed;
    for (const Change *change : changes) {
        if (!change->match || !writesProperty(*change))
            continue;
        const QString name = change->writtenProperty().name;
        for (QObject *object : change->objectsForChange(liveRoot)) {
            if (!object || InstanceValues::overrides(*change, object, name))
                continue;
            const QQmlProperty property
                    = RuntimeLookUp::liveProperty(object, name, change->contextFor(object));
            if (property.isValid() && property.isProperty()
                && !listed.contains({property.object(), property.name()})) {
                listed.insert({property.object(), property.name()});
                edited.append({property, change});
            }
        }
    }
    return edited;
}

// Whether a change of the state sets the property and does not take its value back when the
// state is left.
bool keepsValue(QQuickState *state, const QQmlProperty &property)
{
    for (int i = 0; i < state->operationCount(); ++i) {
        auto *changes = qobject_cast<QQuickPropertyChanges *>(state->operationAt(i));
        if (changes && !changes->restoreEntryValues() && changes->object() == property.object()
            && changes->containsProperty(property.name()))
            return true;
    }
    return false;
}

// Whether the state, or a state it extends, keeps the value it sets.
bool keepsValue(QQuickStateGroup *group, QQuickState *state, const QQmlProperty &property)
{
    QSet<QQuickState *> seen;
    for (; state && !seen.contains(state); state = group->findState(state->extends())) {
        if (keepsValue(state, property))
            return true;
        seen.insert(state);
    }
    return false;
}

// Shows the binding, or the value when there is none, without going through a Behavior, as a
// state shows its values.
void show(const QQmlProperty &property, QQmlAbstractBinding *binding, const QVariant &value)
{
    QQmlAbstractBinding *current = Utils::getPropertyBinding(property);
    if (binding && binding == current)
        return;
    if (current)
        Utils::removePropertyBinding(property);
    if (binding)
        Utils::addPropertyBinding(property, binding);
    else
        StatesPrivate::writeAsState(property, value);
}

} // namespace

StateOverrides::StateOverrides(const QList<Change *> &changes, QObject *liveRoot,
                               const ActiveStates &states)
{
    const bool writes = std::any_of(changes.cbegin(), changes.cend(), [](const Change *change) {
        return change->match && writesProperty(*change);
    });
    if (!writes)
        return;
    // The state groups before the edited properties: with none, no edit is overridden, and the
    // properties of a change that reaches thousands of objects are not looked up one by one.
    // Only a group with states can set a value: it is found from its states, which hang in the
    // tree below the item or StateGroup that holds them, and not among all the objects.
    QSet<QQuickStateGroup *> groups;
    RuntimeLookUp::iterateKind(liveRoot, RuntimeLookUp::Kind::State, [&](QObject *object) {
        QQuickStateGroup *group = static_cast<QQuickState *>(object)->stateGroup();
        if (group && !states.leaves(group))
            groups.insert(group);
    });
    if (groups.isEmpty())
        return;
    const QList<Edited> edited = editedProperties(changes, liveRoot);
    for (QQuickStateGroup *group : qAsConst(groups)) {
        const QString name = group->state();
        QQuickState *entered = name.isEmpty() ? nullptr : group->findState(name);
        for (const Edited &edit : edited) {
            const QQmlProperty &property = edit.property;
            // A state left that kept its value may have set it over the edited one or not, as
            // the states were entered in turn.
            for (QQuickState *state : group->states()) {
                if (ActiveStates::extendsState(group, entered, state)
                    || !keepsValue(state, property))
                    continue;
                throw hot_reload_exception(
                        QStringLiteral("the state %1 was left and keeps the value of %2 it set "
                                       "over the one the save edits; reloading in full")
                                .arg(state->name(), property.name()),
                        edit.change->match->url, edit.change->sourceLine());
            }
            if (!entered)
                continue;
            const StatesPrivate::RestoredValue restored
                    = StatesPrivate::restoredValue(entered, property);
            if (!restored.restored && !keepsValue(group, entered, property))
                continue;
            m_overridden.append(
                    {property, entered, !restored.restored, property.read(),
                     AddedMembersPrivate::heldBinding(Utils::getPropertyBinding(property))});
            // The change finds the property's own value or binding, as when no state is entered.
            if (restored.restored)
                show(property, restored.binding, restored.value);
        }
    }
}

void StateOverrides::restore()
{
    for (const Overridden &overridden : qAsConst(m_overridden)) {
        const QQmlProperty &property = overridden.property;
        if (!property.object())
            continue;
        if (!overridden.keeps) {
            // What the state puts back when left is the edited value; one that a change left
            // meanwhile has nothing to put back.
            if (!overridden.state
                || !StatesPrivate::restoredValue(overridden.state, property).restored)
                continue;
            StatesPrivate::setRestoredValue(overridden.state, property, property.read(),
                                            Utils::getPropertyBinding(property));
        }
        show(property, overridden.shownBinding.get(), overridden.shown);
    }
}
