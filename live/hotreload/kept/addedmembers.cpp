#include "kept/addedmembers.h"

#include "engine/addedmembersprivate.h"
#include "model/change.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QSet>

using AddedMembersPrivate::plainBindings;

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
    // changed. The bindings the changes made run again where they do not give the value their
    // property holds; those that were there before, where they give another value than then.
    QSet<QQmlAbstractBinding *> before;
    before.reserve(m_before.size());
    for (const BindingValue &entry : m_before)
        before.insert(entry.binding.get());
    BindingValues made;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&before, &made](QObject *object) {
        const QList<QQmlAbstractBinding *> found = plainBindings(object);
        for (QQmlAbstractBinding *binding : found) {
            if (!before.contains(binding))
                made.append({object, AddedMembersPrivate::heldBinding(binding), QVariant()});
        }
    });
    reevaluateChanged(m_before, true);
    reevaluateChanged(made, true);
}

AddedMembers::BindingValues AddedMembers::bindingValues(QObject *liveRoot)
{
    BindingValues values;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&values](QObject *object) {
        const QList<QQmlAbstractBinding *> found = plainBindings(object);
        for (QQmlAbstractBinding *binding : found)
            values.append({object, AddedMembersPrivate::heldBinding(binding),
                           AddedMembersPrivate::currentValue(binding)});
    });
    return values;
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
