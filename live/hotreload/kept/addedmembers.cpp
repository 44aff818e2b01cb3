#include "kept/addedmembers.h"

#include "engine/addedmembersprivate.h"
#include "engine/codereach.h"
#include "model/change.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QHash>
#include <QtQml/QQmlEngine>

using AddedMembersPrivate::plainBindings;

namespace {
// The plain bindings of the tree whose code may reach a member of one of the names, in the
// tree's order, each with the value valueOf gives it. The others cannot give another value
// for the member's sake, and run no code here.
template<typename ValueOf>
AddedMembers::BindingValues treeBindings(QObject *liveRoot, const QSet<QString> &names,
                                         ValueOf valueOf)
{
    QVector<QObject *> objects;
    QVector<QQmlAbstractBinding *> bindings;
    QVector<QObject *> holders;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *object) {
        objects.append(object);
        AddedMembersPrivate::appendPlainBindings(object, &bindings);
        while (holders.size() < bindings.size())
            holders.append(object);
    });
    const QBitArray reaching = CodeReach::reaching(qmlEngine(liveRoot), names, bindings, objects);
    AddedMembers::BindingValues values;
    for (int i = 0; i < bindings.size(); ++i) {
        if (reaching.testBit(i)) {
            QQmlAbstractBinding *binding = bindings.at(i);
            values.append(
                    {holders.at(i), AddedMembersPrivate::heldBinding(binding), valueOf(binding)});
        }
    }
    return values;
}
} // namespace

AddedMembers::AddedMembers(const QList<Change *> &changes, QObject *liveRoot)
{
    for (const Change *change : changes) {
        // A member declared with a value, or with a binding or an alias.
        const Change::WrittenProperty written = change->writtenProperty();
        if (written.declaresMember)
            m_names.insert(written.name);
    }
    if (!m_names.isEmpty())
        m_before = bindingValues(liveRoot, m_names);
}

void AddedMembers::reevaluateReaders(QObject *liveRoot) const
{
    if (m_names.isEmpty())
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
            treeBindings(liveRoot, m_names,
                         [&before](QQmlAbstractBinding *binding) { return before.value(binding); }),
            true);
}

AddedMembers::BindingValues AddedMembers::bindingValues(QObject *liveRoot,
                                                        const QSet<QString> &names)
{
    return treeBindings(liveRoot, names, AddedMembersPrivate::currentValue);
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
