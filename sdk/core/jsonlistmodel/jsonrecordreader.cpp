#include "jsonrecordreader.h"

#include <QtQml/private/qjsvalue_p.h>
#include <QtQml/private/qv4engine_p.h>
#include <QtQml/private/qv4internalclass_p.h>
#include <QtQml/private/qv4object_p.h>
#include <QtQml/private/qv4scopedvalue_p.h>

JsonRecordReader::JsonRecordReader(const QJSValue &source)
    : m_source(source)
{
}

QVariantList JsonRecordReader::plainList() const
{
    return m_source.toVariant().toList();
}

QStringList JsonRecordReader::firstFields() const
{
    QV4::Value *value = QJSValuePrivate::getValue(&m_source);
    QV4::ExecutionEngine *v4 = QJSValuePrivate::engine(&m_source);
    if (!value || !v4)
        return plainList().value(0).toMap().keys();
    QV4::Scope scope(v4);
    QV4::ScopedObject list(scope, *value);
    if (!list || list->getLength() == 0)
        return QStringList();
    QV4::ScopedValue first(scope, list->get(uint(0)));
    const QStringList fields = v4->toVariant(first, -1, false).toMap().keys();
    // What a getter threw is met again when the records are read.
    if (v4->hasException)
        v4->catchException();
    return fields;
}

bool JsonRecordReader::read(const QStringList &roles, int keyRole, JsonRecords *result,
                            QString *thrown) const
{
    QV4::Value *value = QJSValuePrivate::getValue(&m_source);
    QV4::ExecutionEngine *v4 = QJSValuePrivate::engine(&m_source);
    if (!value || !v4) {
        const QVariantList list = plainList();
        JsonRecords records(roles.size(), list.size());
        for (int i = 0; i < list.size(); ++i)
            records.setFields(i, list.at(i).toMap(), roles);
        if (keyRole >= 0) {
            records.keyByRole(keyRole);
            records.addKeys();
        }
        *result = std::move(records);
        return true;
    }

    QV4::Scope scope(v4);
    QV4::ScopedObject list(scope, *value);
    if (!list) {
        JsonRecords records(roles.size(), 0);
        if (keyRole >= 0) {
            records.keyByRole(keyRole);
            records.addKeys();
        }
        *result = std::move(records);
        return true;
    }
    // The role names as the engine's own property keys, held by the scope.
    QV4::Value *names = scope.alloc(roles.size());
    QVarLengthArray<QV4::PropertyKey, 16> roleKeys(roles.size());
    for (int i = 0; i < roles.size(); ++i) {
        names[i] = v4->newIdentifier(roles.at(i));
        roleKeys[i] = names[i].as<QV4::String>()->toPropertyKey();
    }

    const int length = int(qBound<qint64>(0, list->getLength(), INT_MAX / qMax(1, roles.size())));
    JsonRecords records(roles.size(), length);
    QV4::ScopedValue entry(scope);
    QV4::ScopedObject object(scope);
    QV4::ScopedValue field(scope);
    // Records made alike share their shape, the engine's record of which fields an object has
    // and where it keeps them: the roles are looked up once per shape, not once per record. The
    // record the shape was taken from keeps it alive as long as it has it.
    QV4::ScopedObject shapeOwner(scope);
    QV4::Heap::InternalClass *shape = nullptr;
    QVarLengthArray<uint, 16> roleSlots(roles.size());
    bool rolesOnly = false;
    const bool keyed = keyRole >= 0;
    if (keyed)
        records.keyByRole(keyRole);
    // The elements of a plain array are read where they lie, as the engine's own look-up finds
    // them; holes, accessors and other kinds of list go through that look-up.
    const bool plainElements = list->vtable()->get == QV4::Object::staticVTable()->get;
    for (int i = 0; i < length && !v4->hasException; ++i) {
        const QV4::Heap::ArrayData *elements = plainElements ? list->arrayData() : nullptr;
        if (elements && elements->type == QV4::Heap::ArrayData::Simple && !elements->attrs
            && uint(i) < elements->values.size) {
            entry = static_cast<const QV4::Heap::SimpleArrayData *>(elements)->data(uint(i));
            if (entry->isEmpty())
                entry = list->get(uint(i));
        } else {
            entry = list->get(uint(i));
        }
        object = *entry;
        QVariant *values = records.values(i);
        // A plain object whose own fields are all enumerable roles holding values, no getters,
        // is read role by role.
        if (object && object->vtable() == QV4::Object::staticVTable() && !object->arrayData()) {
            if (!shapeOwner || shapeOwner->internalClass() != shape
                || object->internalClass() != shape) {
                shapeOwner = object;
                shape = object->internalClass();
                uint found = 0;
                rolesOnly = true;
                for (int role = 0; role < roles.size(); ++role) {
                    // A role named by a number would be among the elements, which such an
                    // object has none of.
                    const QV4::InternalClassEntry slot = roleKeys.at(role).isArrayIndex()
                            ? QV4::InternalClassEntry {UINT_MAX, UINT_MAX, QV4::Attr_Invalid}
                            : shape->find(roleKeys.at(role));
                    const bool read = slot.isValid() && slot.attributes.isEnumerable();
                    roleSlots[role] = read ? slot.index : UINT_MAX;
                    found += read ? 1 : 0;
                    rolesOnly = rolesOnly && !(read && slot.attributes.isAccessor());
                }
                rolesOnly = rolesOnly && found == shape->size;
            }
            if (rolesOnly) {
                bool reshaped = false;
                for (int role = 0; role < roles.size() && !reshaped; ++role) {
                    if (roleSlots.at(role) == UINT_MAX)
                        continue;
                    field = *object->propertyData(roleSlots.at(role));
                    // Texts, whole numbers and truth values as the engine converts them,
                    // without its checks for every other kind of value.
                    if (const QV4::String *text = field->stringValue())
                        values[role] = text->toQString();
                    else if (field->isInteger())
                        values[role] = field->integerValue();
                    else if (field->isBoolean())
                        values[role] = field->booleanValue();
                    else
                        values[role] = v4->toVariant(field, -1, false);
                    // Converting an object may run its getters, and they may change this record:
                    // then it is read whole.
                    reshaped = object->internalClass() != shape;
                }
                if (!reshaped) {
                    // The key is taken while its record is at hand.
                    if (keyed)
                        records.addKey();
                    continue;
                }
            }
        }
        records.setFields(i, v4->toVariant(entry, -1, false).toMap(), roles);
        if (keyed)
            records.addKey();
    }
    if (v4->hasException) {
        const QV4::ScopedValue exception(scope, v4->catchException());
        *thrown = exception->toQStringNoThrow();
        return false;
    }
    if (keyed)
        records.addKeys();
    *result = std::move(records);
    return true;
}
