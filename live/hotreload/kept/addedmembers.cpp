#include "kept/addedmembers.h"

#include "engine/addedmembersprivate.h"
#include "model/change.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QHash>

using AddedMembersPrivate::plainBindings;

namespace {
// The plain bindings of the tree, in its order, each with the value valueOf gives it.
template<typename ValueOf>
AddedMembers::BindingValues treeBindings(QObject *liveRoot, ValueOf valueOf)
{
    AddedMembers::BindingValues values;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&values, &valueOf](QObject *object) {
        const QList<QQmlAbstractBinding *> found = plainBindings(object);
        for (QQmlAbstractBinding *binding : found)
            values.append({object, AddedMembersPrivate::heldBinding(binding), valueOf(binding)});
    });
    return values;
}
} // namespace

AddedMembers::AddedMembers(const QList<Change *> &changes, QObject *liveRoot)
{
    for (const Change *change : changes) {
        // A member declared with a value, or with a binding or an alias.
        if (change->writtenProperty().declaresMember) {
            m_declared = true;
            break;
        }
    }
    if (m_declared)
        m_before = bindingValues(liveRoot);
}

void AddedMembers::reevaluateReaders(QObject *liveRoot) const
{
    if (!m_declared)
        return;
    // A value that the new member changes is there from the start in a fresh load, where
    // bindings take their first values before Behaviors are complete: it goes past the
    // interceptors, which would also make a Behavior's deferred animation before any value
    // changed. Bindings that were there before run again where they give another value than
    // then; those the changes made, where they do not give the value their property holds.
    QHash<QQmlAbstractBinding *, QVariant> before;
    before.reserve(m_before.size());
    for (const BindingValue &entry : m_before)
        before.insert(entry.binding.get(), entry.value);
    reevaluateChanged(
            treeBindings(liveRoot,
                         [&before](QQmlAbstractBinding *binding) { return before.value(binding); }),
            true);
}

AddedMembers::BindingValues AddedMembers::bindingValues(QObject *liveRoot)
{
    return treeBindings(liveRoot, AddedMembersPrivate::currentValue);
}

void AddedMembers::reevaluateChanged(const BindingValues &before, bool pastInterceptors)
{
    for (const BindingValue &entry : before) {
        // A binding that an earlier update in this loop removed stays out.
        QObject *object = entry.object.data();
        QQmlAbstractBinding *binding = entry.binding.get();
        if (!object || !plainBindings(object).contains(binding))
            continue;
        const QVariant now = AddedMembersPrivate::currentValue(binding);
        if (now.isValid() && entry.value.isValid() && now.userType() == entry.value.userType()
            && now == entry.value)
            continue;
        if (!AddedMembersPrivate::holdsItsValue(binding))
            AddedMembersPrivate::rerunBinding(binding, pastInterceptors);
    }
}
