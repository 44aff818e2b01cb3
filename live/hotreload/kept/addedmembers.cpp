#include "kept/addedmembers.h"

#include "engine/addedmembersprivate.h"
#include "model/change.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QPair>
#include <QtCore/QPointer>

using AddedMembersPrivate::plainBindings;

AddedMembers::AddedMembers(const QList<Change *> &changes)
{
    for (const Change *change : changes) {
        // A member declared with a value, or with a binding or an alias.
        if (change->writtenProperty().declaresMember) {
            m_declared = true;
            return;
        }
    }
}

void AddedMembers::reevaluateReaders(QObject *liveRoot) const
{
    // A value that the new member changes is there from the start in a fresh load, where
    // bindings take their first values before Behaviors are complete: it goes past the
    // interceptors, which would also make a Behavior's deferred animation before any value
    // changed.
    if (m_declared)
        reevaluateBindings(liveRoot, true);
}

void AddedMembers::reevaluateBindings(QObject *liveRoot, bool pastInterceptors)
{
    QList<QPair<QPointer<QObject>, AddedMembersPrivate::HeldBinding>> bindings;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&bindings](QObject *object) {
        const QList<QQmlAbstractBinding *> found = plainBindings(object);
        for (QQmlAbstractBinding *binding : found)
            bindings.append({object, AddedMembersPrivate::heldBinding(binding)});
    });
    for (const auto &entry : qAsConst(bindings)) {
        // A binding that an earlier update in this loop removed stays out.
        QObject *object = entry.first.data();
        QQmlAbstractBinding *binding = entry.second.get();
        if (object && plainBindings(object).contains(binding)
            && !AddedMembersPrivate::holdsItsValue(binding))
            AddedMembersPrivate::rerunBinding(binding, pastInterceptors);
    }
}
