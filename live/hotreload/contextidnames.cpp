#include "contextidnames_p.h"

#include <QtQml/QQmlContext>

#include <private/qqmlcontext_p.h>
#include <private/qv4identifier_p.h>

#include <QtCore/QVector>

QString ContextIdNames::nameForObject(QQmlContext *context, QObject *object)
{
    const QQmlContextData *data = context ? QQmlContextData::get(context) : nullptr;
    if (!data)
        return QString();
    // Names of context properties and of a linked context come after the ids: such contexts,
    // few and small, are asked themselves.
    const QQmlContextPrivate *open
            = data->publicContext ? QQmlContextPrivate::get(data->publicContext) : nullptr;
    if ((open && !open->propertyValues.isEmpty()) || data->linkedContext)
        return context->nameForObject(object);

    auto names = m_names.constFind(data);
    if (names == m_names.constEnd())
        names = m_names.insert(data, readIds(data));
    return names->value(object);
}

QHash<const QObject *, QString> ContextIdNames::readIds(const QQmlContextData *data)
{
    QHash<const QObject *, QString> ids;
    const QV4::IdentifierHashData *hash = data->propertyNames().d;
    if (!hash || hash->size == 0 || data->idValueCount <= 0)
        return ids;

    // The name of each id slot: the first entry of the hash that holds the slot's number.
    QVector<QString> slotNames(data->idValueCount);
    for (int i = 0; i < hash->alloc; ++i) {
        const QV4::IdentifierHashEntry &entry = hash->entries[i];
        if (entry.identifier.isValid() && entry.value >= 0 && entry.value < data->idValueCount
            && slotNames.at(entry.value).isNull())
            slotNames[entry.value] = entry.identifier.toQString();
    }
    // An object in several slots is named by the first of them.
    for (int slot = 0; slot < data->idValueCount; ++slot) {
        const QObject *object = data->idValues[slot].data();
        if (object && !ids.contains(object))
            ids.insert(object, slotNames.at(slot));
    }
    return ids;
}
