#include "kept/addedmembers.h"

#include "changes/bindingchange.h"
#include "changes/propertychange.h"
#include "engine/qmlprivatemembers_p.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/qmetaobject.h>
#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>

namespace {
// Whether the change declares a member: with a value, or with a binding or an alias.
template<typename ChangeType>
bool declares(const Change *change)
{
    const auto *declaring = changeAs<ChangeType>(change);
    return declaring && declaring->newDefinition.isMember && !declaring->oldDefinition.isMember;
}

// The plain bindings of the object, with those of its value types' parts (font.pixelSize),
// which stand in a proxy binding of the whole value.
QList<QQmlAbstractBinding *> plainBindings(QObject *object)
{
    QList<QQmlAbstractBinding *> found;
    QQmlData *data = object && !QQmlData::wasDeleted(object) ? QQmlData::get(object) : nullptr;
    for (QQmlAbstractBinding *binding = data ? data->bindings : nullptr; binding;
         binding = binding->nextBinding()) {
        if (!binding->isValueTypeProxy()) {
            if (dynamic_cast<QQmlBinding *>(binding))
                found.append(binding);
            continue;
        }
        auto *proxy = static_cast<QQmlValueTypeProxyBinding *>(binding);
        for (QQmlAbstractBinding *part = QmlPrivateMembers::subBindings(proxy); part;
             part = part->nextBinding()) {
            if (dynamic_cast<QQmlBinding *>(part))
                found.append(part);
        }
    }
    return found;
}
} // namespace

AddedMembers::AddedMembers(const QList<Change *> &changes)
{
    for (const Change *change : changes) {
        if (declares<PropertyChange>(change) || declares<BindingChange>(change)) {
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
        reevaluateBindings(liveRoot,
                           QQmlPropertyData::DontRemoveBinding
                                   | QQmlPropertyData::BypassInterceptor);
}

void AddedMembers::reevaluateBindings(QObject *liveRoot, QQmlPropertyData::WriteFlags flags)
{
    QList<QPair<QPointer<QObject>, QQmlAbstractBinding::Ptr>> bindings;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&bindings](QObject *object) {
        const QList<QQmlAbstractBinding *> found = plainBindings(object);
        for (QQmlAbstractBinding *binding : found)
            bindings.append({object, QQmlAbstractBinding::Ptr(binding)});
    });
    for (const auto &entry : qAsConst(bindings)) {
        // A binding that an earlier update in this loop removed stays out.
        QObject *object = entry.first.data();
        auto *binding = static_cast<QQmlBinding *>(entry.second.data());
        if (object && plainBindings(object).contains(binding) && !holdsItsValue(binding))
            binding->update(flags);
    }
}

bool AddedMembers::holdsItsValue(QQmlBinding *binding)
{
    // A property that holds any value (var) tells every write as a change, also of the value
    // it has: only one whose binding gives another value is written, as at a fresh start,
    // where the binding wrote once.
    QObject *target = binding->targetObject();
    const QQmlPropertyIndex index = binding->targetPropertyIndex();
    // A binding without code of its own (a translation) is only written.
    if (!target || index.hasValueTypeIndex() || !binding->context()
        || !binding->context()->isValid() || !binding->context()->engine || !binding->function())
        return false;
    const QMetaProperty property = target->metaObject()->property(index.coreIndex());
    if (!property.isValid())
        return false;
    const QVariant current = property.read(target);
    if (!current.isValid())
        return false;
    const QVariant next = binding->evaluate();
    return next.isValid() && next.userType() == current.userType() && next == current;
}
