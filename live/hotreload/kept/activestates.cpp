#include "kept/activestates.h"

#include "engine/statesprivate.h"
#include "log/hot_reload_exception.h"
#include "model/change.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

#include <QtQuick/QQuickItem>

#include <algorithm>

#include <private/qquickpropertychanges_p.h>
#include <private/qquickstate_p.h>
#include <private/qquickstategroup_p.h>

namespace {

const QLatin1String statesName("states");
const QLatin1String stateName("state");

// The group of the state that holds the object (a state, or one of its changes).
QQuickStateGroup *groupOfState(QObject *object)
{
    for (; object; object = object->parent()) {
        if (auto *state = RuntimeLookUp::nativeCast<QQuickState>(object))
            return state->stateGroup();
    }
    return nullptr;
}

// The states that hold what a state put on show: the states of the group and the one it
// keeps for being in none.
QList<QQuickState *> statesOnShow(QQuickStateGroup *group)
{
    QList<QQuickState *> states = group->states();
    for (QObject *child : group->children()) {
        if (auto *state = qobject_cast<QQuickState *>(child); state && !states.contains(state))
            states << state;
    }
    QList<QQuickState *> shown;
    for (QQuickState *state : qAsConst(states)) {
        if (StatesPrivate::hasValuesToRevert(state))
            shown << state;
    }
    return shown;
}

// The state that a group enters when it is made: the first named one whose when holds, else
// the one named, unless that one has a when that does not hold.
QString stateOfFreshGroup(QQuickStateGroup *group, const QString &named)
{
    for (QQuickState *state : group->states()) {
        if (state->isWhenKnown() && state->isNamed() && state->when())
            return state->name();
    }
    QQuickState *state = named.isEmpty() ? nullptr : group->findState(named);
    return state && state->isWhenKnown() ? QString() : named;
}

// The state that holds the object of the match in the old text, when it is not the state itself.
const Match *holdingState(const Match *match)
{
    for (const Match *holder = match->superMatch; holder; holder = holder->superMatch) {
        if (holder->leftNode && holder->leftNode->isOfType(QLatin1String("State")))
            return holder;
    }
    return nullptr;
}

// Whether the object of the match, or one that holds it, is a State in either text.
bool isInState(const Match *match)
{
    for (; match; match = match->superMatch) {
        const QLatin1String state("State");
        if ((match->leftNode && match->leftNode->isOfType(state))
            || (match->rightNode && match->rightNode->isOfType(state)))
            return true;
    }
    return false;
}

// A state makes its changes from the text it was made from when it is first entered: an edit
// of the changes of a state not entered yet would be lost.
void checkMadeChanges(const Change *change, QObject *liveRoot)
{
    const Match *state = holdingState(change->match);
    if (!state)
        return;
    const QStringList ids = state->ids(state->leftNode.data());
    if (ids.isEmpty())
        return;
    for (QObject *object : RuntimeLookUp::findChildrenWithName(
                 liveRoot, ids, change->match->model->documentDirectory)) {
        if (!StatesPrivate::hasUnmadeChanges(object))
            continue;
        const QQmlJS::SimpleReaderNode *node
                = state->rightNode ? state->rightNode.data() : state->leftNode.data();
        throw hot_reload_exception(
                QStringLiteral("the state %1 has not been entered yet and its changes are read "
                               "when it is first entered, so the save reloads in full")
                        .arg(object->property("name").toString()),
                change->match->url, int(node->line));
    }
}

// The object and the objects below it (its children, its child items and the items a Repeater
// among them made, which belong to the Repeater's parent item and go with the Repeater) in the
// order they entered their states: the objects of one creation complete from the last made to
// the first, and a Repeater makes its items one after the other.
void collectBelow(QObject *object, QSet<QObject *> *below, QList<QObject *> *inOrder)
{
    if (!object || below->contains(object))
        return;
    below->insert(object);
    for (QQuickItem *repeated : RuntimeLookUp::repeatedItems(object))
        collectBelow(repeated, below, inOrder);
    QList<QObject *> children = object->children();
    if (auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object)) {
        for (QQuickItem *child : item->childItems())
            children << child;
    }
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        collectBelow(*child, below, inOrder);
    *inOrder << object;
}

// Whether the change of a state stays made when the state is left.
bool isKept(QObject *change)
{
    auto *changes = qobject_cast<QQuickPropertyChanges *>(change);
    return changes && !changes->restoreEntryValues();
}

// The changes that the state, and the states it extends, made and do not take back when left.
QList<QQuickPropertyChanges *> keptChanges(QQuickStateGroup *group, QQuickState *state)
{
    QList<QQuickPropertyChanges *> kept;
    QSet<QQuickState *> seen;
    for (; state && !seen.contains(state); state = group->findState(state->extends())) {
        seen.insert(state);
        for (int i = 0; i < state->operationCount(); ++i) {
            if (isKept(state->operationAt(i)))
                kept << static_cast<QQuickPropertyChanges *>(state->operationAt(i));
        }
    }
    return kept;
}

} // namespace

QQuickStateGroup *ActiveStates::groupOfItem(QObject *object)
{
    if (auto *group = RuntimeLookUp::nativeCast<QQuickStateGroup>(object))
        return group;
    auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object);
    return item ? StatesPrivate::stateGroupOf(item) : nullptr;
}

bool ActiveStates::extendsState(QQuickStateGroup *group, QQuickState *entered, QQuickState *state)
{
    QSet<QQuickState *> seen;
    for (; entered && !seen.contains(entered); entered = group->findState(entered->extends())) {
        if (entered == state)
            return true;
        seen.insert(entered);
    }
    return false;
}

ActiveStates::ActiveStates(const QList<Change *> &changes, QObject *liveRoot)
{
    for (const Change *change : changes) {
        if (!change->match)
            continue;
        m_model = change->match->model;
        const QString written = change->writtenProperty().name;
        const bool writesState = written == stateName;
        const Change::ChangedObject object = change->changedObject();
        // A move that leaves its object in place changes no state: the changes placed around
        // it are looked at.
        if (object.staysInPlace)
            continue;
        if (object.kind == ObjectDiff::OBJECT_REMOVE
            || object.kind == ObjectDiff::OBJECT_TYPE_CHANGED)
            leaveRemovedStates(change, liveRoot);
        const bool touchesStates = written == statesName || object.boundProperty == statesName;
        if (!writesState && !touchesStates && !isInState(change->match))
            continue;
        checkMadeChanges(change, liveRoot);
        QSet<QObject *> objects = change->objectsForChange(liveRoot);
        // An object added to a state, or to an item's states, is found through its parent.
        if (!object.parentIds.isEmpty())
            objects.unite(RuntimeLookUp::findChildrenWithName(
                    liveRoot, object.parentIds, change->match->model->documentDirectory));
        for (QObject *object : qAsConst(objects)) {
            QQuickStateGroup *group = groupOfState(object);
            if (!group && (writesState || touchesStates))
                group = groupOfItem(object);
            if (!group)
                continue;
            Group *entry = groupFor(group);
            entry->stateWritten = entry->stateWritten || writesState;
        }
    }
    // A state whose when does not hold is not entered by a fresh start that names it: one that
    // the changes name enters for a moment without making its changes. Held after all changes
    // are looked at, so that those that edit unmade changes of a state see them.
    for (const Group &entry : qAsConst(m_groups)) {
        if (!entry.group)
            continue;
        for (QQuickState *state : entry.group->states()) {
            if (state->isWhenKnown() && !state->when())
                m_unmade.hold(state);
        }
    }
}

ActiveStates::~ActiveStates() = default;

ActiveStates::Group *ActiveStates::groupFor(QQuickStateGroup *group)
{
    for (Group &entry : m_groups) {
        if (entry.group == group)
            return &entry;
    }
    const QList<QQuickState *> shown = statesOnShow(group);
    QQuickState *entered = nullptr;
    for (QQuickState *state : shown) {
        if (group->states().contains(state))
            entered = state;
    }
    QList<QPointer<QObject>> changes;
    QList<QPointer<QQuickState>> made;
    QList<QPair<QPointer<QQuickState>, QPointer<QObject>>> kept;
    QList<QPointer<QQuickState>> whenHeld;
    QList<QPointer<QQuickState>> withWhen;
    for (QQuickState *state : group->states()) {
        // A state not entered yet holds no changes: they wait in its text until it is.
        if (state->operationCount() > 0)
            made << state;
        for (int i = 0; i < state->operationCount(); ++i) {
            changes << state->operationAt(i);
            if (isKept(state->operationAt(i)))
                kept.append({state, state->operationAt(i)});
        }
        if (state->isWhenKnown())
            withWhen << state;
        if (state->isWhenKnown() && state->when())
            whenHeld << state;
    }
    m_groups.append({group, namedState(group), false, entered, changes, made, kept, whenHeld,
                     withWhen, stateInText(group, true)});
    leaveState(group);
    return &m_groups.last();
}

QString ActiveStates::namedState(QQuickStateGroup *group) const
{
    // A state entered because its when holds is not the one named: a fresh load, where no when
    // holds, shows the one that the text of the states' item names, or none. An item in none may
    // have left the one named when its when stopped holding: the text still names it.
    const QString current = group->state();
    QQuickState *state = current.isEmpty() ? nullptr : group->findState(current);
    if (!current.isEmpty() && (!state || !state->isWhenKnown() || !state->when()))
        return current;
    bool known = false;
    const QString text = stateInText(group, false, &known);
    if (!known)
        return current;
    if (state)
        return text;
    QQuickState *left = text.isEmpty() ? nullptr : group->findState(text);
    return left && left->isWhenKnown() && !left->when() ? text : current;
}

QString ActiveStates::stateInText(QQuickStateGroup *group, bool before, bool *known) const
{
    // The states' item holds them (a StateGroup holds its own).
    const QList<QQuickState *> states = group->states();
    QObject *holder = states.isEmpty() ? nullptr : states.first()->parent();
    const Match *match = matchOf(holder ? holder : group);
    const QQmlJS::SimpleReaderNode *node = !match ? nullptr
            : before                              ? match->leftNode.data()
                                                  : match->rightNode.data();
    if (!node)
        return QString();
    const QQmlJS::PropertyDefinition &named = node->property(stateName);
    if (known)
        *known = !named.isBinding;
    return named.isBinding ? QString() : named.value.toString();
}

void ActiveStates::checkUnenterable(const Group &entry, QQuickState *wanted) const
{
    QQuickStateGroup *group = entry.group;
    const QString named = stateInText(group, false);
    for (QQuickState *state : group->states()) {
        if (state->operationCount() == 0 || state->isWhenKnown()
            || extendsState(group, wanted, state))
            continue;
        const bool whenRemoved = entry.withWhen.contains(state);
        const bool nameRemoved = !entry.namedBefore.isEmpty() && entry.namedBefore == state->name()
                && named != state->name();
        if (whenRemoved || nameRemoved)
            throw hot_reload_exception(
                    QStringLiteral("the state %1 keeps the changes it made while it was entered, "
                                   "and a fresh start no longer enters it; reloading in full")
                            .arg(state->name()),
                    fileOf(state), lineOf(state));
    }
}

void ActiveStates::forgetRemovedWhens(QQuickStateGroup *group) const
{
    // A state whose when the save removed still holds the last value it had; a fresh load
    // gives it none, and the group enters it only by name.
    for (QQuickState *state : group->states()) {
        const Match *match = state->isWhenKnown() ? matchOf(state) : nullptr;
        if (!match || !match->rightNode
            || match->rightNode->propertyNames().contains(QLatin1String("when")))
            continue;
        StatesPrivate::forgetWhen(state);
    }
}

void ActiveStates::leaveState(QQuickStateGroup *group)
{
    if (!m_base)
        m_base.reset(new QQuickState);
    // The values of the state shown go back to those of the base state, which takes nothing
    // to revert later.
    for (QQuickState *state : statesOnShow(group))
        m_base->apply(nullptr, state);
}

void ActiveStates::leaveRemovedStates(const Change *change, QObject *liveRoot)
{
    QSet<QObject *> removed;
    QList<QObject *> inOrder;
    for (QObject *object : change->objectsForChangeInOrder(liveRoot))
        collectBelow(object, &removed, &inOrder);
    // A state keeps the values it found when entered: the last entered goes back first, so
    // that the first entered puts back the values of the base state.
    for (auto it = inOrder.crbegin(); it != inOrder.crend(); ++it) {
        QObject *object = *it;
        QQuickStateGroup *group = groupOfItem(object);
        if (!group || m_removed.contains(group))
            continue;
        // A change the state does not take back stays where a fresh load never made it.
        QQuickState *entered
                = group->state().isEmpty() ? nullptr : group->findState(group->state());
        for (QQuickPropertyChanges *kept : keptChanges(group, entered)) {
            if (!removed.contains(kept->object()))
                throw hot_reload_exception(
                        QStringLiteral("the state %1 of a removed object keeps the changes it "
                                       "made outside of it; reloading in full")
                                .arg(group->state()),
                        change->match->url, change->sourceLine());
        }
        m_removed << group;
        leaveState(group);
    }
}

void ActiveStates::reapply()
{
    m_unmade.release();
    for (const Group &entry : qAsConst(m_groups)) {
        QQuickStateGroup *group = entry.group;
        // A removed object stays out of its states until it goes.
        if (!group || m_removed.contains(group))
            continue;
        // The changes may have emptied and refilled the list of states, which leaves the item
        // in none: it stays in the state it was in unless a change named another.
        forgetRemovedWhens(group);
        const QString named = entry.stateWritten ? group->state() : entry.state;
        const QString wanted = stateOfFreshGroup(group, named);
        if (group->state() != wanted)
            group->setState(wanted);
        // Entered without a transition, as a fresh load enters it.
        leaveState(group);
        QQuickState *state = wanted.isEmpty() ? nullptr : group->findState(wanted);
        if (state)
            state->apply(nullptr, m_base.data());
        if (entry.entered && entry.entered->operationCount() > 0
            && !extendsState(group, state, entry.entered))
            throw hot_reload_exception(
                    QStringLiteral("the state %1 is left, and keeps the changes it made while "
                                   "it was entered; reloading in full")
                            .arg(entry.entered->name()),
                    fileOf(entry.entered), lineOf(entry.entered));
        checkUnenterable(entry, state);
        for (QQuickState *other : group->states()) {
            if (extendsState(group, state, other))
                continue;
            checkLeftState(entry, other);
            if (other->isWhenKnown() && other->when() && !entry.whenHeld.contains(other)
                && UnmadeStateChanges::hasUnmadeChanges(other) && !hasConstantWhen(other))
                throw hot_reload_exception(
                        QStringLiteral("the when of the state %1 holds behind the state %2; a "
                                       "fresh start enters %1 when its when comes to hold and "
                                       "makes its changes; reloading in full")
                                .arg(other->name(), wanted),
                        fileOf(other), lineOf(other));
        }
    }
}

bool ActiveStates::leaves(QQuickStateGroup *group) const
{
    return m_removed.contains(group)
            || std::any_of(m_groups.cbegin(), m_groups.cend(),
                           [group](const Group &entry) { return entry.group == group; });
}

void ActiveStates::checkLeftState(const Group &entry, QQuickState *state) const
{
    // A state entered before made its changes, as a fresh start did: it makes those given to it
    // when it is next entered. Those that it keeps when left stay as the old text made them.
    const bool made = entry.made.contains(state);
    bool keptEdited
            = std::any_of(entry.kept.cbegin(), entry.kept.cend(), [state](const auto &kept) {
                  return kept.first == state && !kept.second;
              });
    for (int i = 0; i < state->operationCount(); ++i) {
        QQuickStateOperation *change = state->operationAt(i);
        if (entry.changes.contains(change))
            continue;
        if (!made)
            throw hot_reload_exception(
                    QStringLiteral("changes added to the state %1 are made before it is "
                                   "entered; reloading in full")
                            .arg(state->name()),
                    fileOf(state), lineOf(state));
        keptEdited = keptEdited || isKept(change);
    }
    if (keptEdited)
        throw hot_reload_exception(
                QStringLiteral("the state %1 was left and keeps changes it made (their "
                               "restoreEntryValues is false), which the save edits; reloading "
                               "in full")
                        .arg(state->name()),
                fileOf(state), lineOf(state));
}

bool ActiveStates::hasConstantWhen(QQuickState *state) const
{
    // A when written as a value holds from the start: the state is entered, if ever, only
    // when the states before it let go.
    const Match *match = matchOf(state);
    if (!match || !match->rightNode)
        return false;
    const QStringList names = match->rightNode->propertyNames();
    return names.contains(QLatin1String("when"))
            && !match->rightNode->property(QStringLiteral("when")).isBinding;
}

QUrl ActiveStates::fileOf(QObject *object) const
{
    const Match *match = matchOf(object);
    return match ? match->url : QUrl();
}

int ActiveStates::lineOf(QObject *object) const
{
    const Match *match = matchOf(object);
    return match && match->rightNode ? int(match->rightNode->line) : 0;
}

const Match *ActiveStates::matchOf(QObject *object) const
{
    if (!m_model)
        return nullptr;
    static const QByteArray autoIdName = AutoIds::ELEMENT.toLatin1();
    return m_model->matchesByAutoId.value(object->property(autoIdName.constData()).toString());
}
