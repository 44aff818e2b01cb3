#include "addedmembers.h"

#include "propertychange.h"
#include "runtimelookup.h"

#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/qmetaobject.h>
#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>

AddedMembers::AddedMembers(const QList<Change *> &changes)
{
    for (const Change *change : changes) {
        const auto *property = dynamic_cast<const PropertyChange *>(change);
        if (property && property->newDefinition.isMember && !property->oldDefinition.isMember) {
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
        if (!object || QQmlData::wasDeleted(object))
            return;
        QQmlData *data = QQmlData::get(object);
        if (!data)
            return;
        for (QQmlAbstractBinding *binding = data->bindings; binding;
             binding = binding->nextBinding()) {
            if (!binding->isValueTypeProxy() && dynamic_cast<QQmlBinding *>(binding))
                bindings.append({object, QQmlAbstractBinding::Ptr(binding)});
        }
    });
    for (const auto &entry : qAsConst(bindings)) {
        // A binding that an earlier update in this loop removed stays out.
        QObject *object = entry.first.data();
        if (!object || QQmlData::wasDeleted(object))
            continue;
        QQmlData *data = QQmlData::get(object);
        bool current = false;
        for (QQmlAbstractBinding *binding = data ? data->bindings : nullptr; binding;
             binding = binding->nextBinding())
            current = current || binding == entry.second.data();
        auto *binding = static_cast<QQmlBinding *>(entry.second.data());
        if (current && !holdsItsValue(binding))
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
