/*
 * Reads and changes what a Qt Quick state holds in its private data, through functions that keep
 * nothing between calls. Reading and replacing what a state reverts go through one search of its
 * revert list, so both mean the same entry. Deferred changes leave the state as a bundle that the
 * caller holds, and giving the bundle back ends it, whether or not the state is still there.
 */
#include "engine/statesprivate.h"

#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private QML and Quick API: a state's inner members, an item's state group and the
// parts an object makes from its text later.
#include <private/qqmldata_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickstate_p.h>
#include <private/qquickstate_p_p.h>

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(
        std::is_same<decltype(QQuickStatePrivate::revertList), QList<QQuickSimpleAction>>::value,
        "QQuickStatePrivate::revertList changed");
static_assert(std::is_same<decltype(QQuickStatePrivate::when), bool>::value
                      && std::is_same<decltype(QQuickStatePrivate::whenKnown), bool>::value,
              "QQuickStatePrivate's when changed");
static_assert(std::is_same<decltype(QQuickItemPrivate::_stateGroup), QQuickStateGroup *>::value,
              "QQuickItemPrivate::_stateGroup changed");
static_assert(
        std::is_same<decltype(QQmlData::deferredData), QVector<QQmlData::DeferredData *>>::value,
        "QQmlData::deferredData changed");
static_assert(std::is_same<decltype(&QQuickSimpleAction::value),
                           const QVariant &(QQuickSimpleAction::*)() const>::value
                      && std::is_same<decltype(&QQuickSimpleAction::binding),
                                      QQmlAbstractBinding *(QQuickSimpleAction::*)() const>::value,
              "QQuickSimpleAction changed");

namespace StatesPrivate {

// Has no destructor that frees the deferred data: dropping a bundle without giveBackUnmadeChanges
// would leak what its pointers lead to.
struct UnmadeChanges
{
    QVector<QQmlData::DeferredData *> changes;
};

namespace {

QQuickStatePrivate *stateData(QQuickState *state)
{
    return static_cast<QQuickStatePrivate *>(QObjectPrivate::get(state));
}

// The entry of the property among what the state puts back when it is left.
QQuickSimpleAction *restoredBy(QQuickState *state, const QQmlProperty &property)
{
    auto *d = stateData(state);
    // Entries that carry an event are passed over. The pointer returned leads into the list
    // itself, so a write through it changes what the state reverts, and it must not be kept across
    // a change to the list.
    for (QQuickSimpleAction &restored : d->revertList) {
        if (!restored.event() && restored.property() == property)
            return &restored;
    }
    return nullptr;
}

} // namespace

bool hasValuesToRevert(QQuickState *state)
{
    return !stateData(state)->revertList.isEmpty();
}

RestoredValue restoredValue(QQuickState *state, const QQmlProperty &property)
{
    RestoredValue found;
    if (const QQuickSimpleAction *restored = restoredBy(state, property)) {
        found.restored = true;
        found.value = restored->value();
        found.binding = restored->binding();
    }
    return found;
}

bool setRestoredValue(QQuickState *state, const QQmlProperty &property, const QVariant &value,
                      QQmlAbstractBinding *binding)
{
    QQuickSimpleAction *restored = restoredBy(state, property);
    if (!restored)
        return false;
    // Value and binding are replaced together: a null binding clears the old one, which would
    // otherwise come back over the new value.
    restored->setValue(value);
    restored->setBinding(binding);
    return true;
}

void writeAsState(const QQmlProperty &property, const QVariant &value)
{
    // Without the first flag a Behavior would take the write and could animate towards the value;
    // without the second the write would remove the binding.
    QQmlPropertyPrivate::write(property, value,
                               QQmlPropertyData::BypassInterceptor
                                       | QQmlPropertyData::DontRemoveBinding);
}

void forgetWhen(QQuickState *state)
{
    auto *d = stateData(state);
    // A when that is false but still known counts as a condition not met, which can take the group
    // out of this state, so the known flag goes down too.
    d->whenKnown = false;
    d->when = false;
}

QQuickStateGroup *stateGroupOf(QQuickItem *item)
{
    // Read from the member, since the item's own _states() makes a group where there is none.
    return QQuickItemPrivate::get(item)->_stateGroup;
}

bool hasUnmadeChanges(const QObject *object)
{
    const QQmlData *data = QQmlData::get(object);
    return data && !data->deferredData.isEmpty();
}

UnmadeChanges *takeUnmadeChanges(QQuickState *state)
{
    QQmlData *data = QQmlData::get(state);
    if (!data || data->deferredData.isEmpty())
        return nullptr;
    // Only pointers are copied, so clearing the state's list leaves the bundle as their one owner.
    auto *taken = new UnmadeChanges {data->deferredData};
    data->deferredData.clear();
    return taken;
}

void giveBackUnmadeChanges(QQuickState *state, UnmadeChanges *changes)
{
    if (!changes)
        return;
    QQmlData *data = state ? QQmlData::get(state) : nullptr;
    // Taken [a, b] and gathered [c] give [a, b, c]. A state whose deletion has begun takes nothing
    // back, so the data is deleted here; one already freed must be passed as null, as its data is
    // read first.
    if (data && !data->wasDeleted(state))
        data->deferredData = changes->changes + data->deferredData;
    else
        qDeleteAll(changes->changes);
    delete changes;
}

} // namespace StatesPrivate
