#include "engine/contextidnames.h"

#include <QtQml/QQmlContext>

#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qv4identifier_p.h>

#include <QtCore/QVector>

#include <type_traits>

// Each slot's name is read from the engine's table of names, entry by entry, and each id's
// object from the context's slots, behind the slots of the context properties.
static_assert(std::is_same<decltype(QV4::IdentifierHashData::alloc), int>::value
                      && std::is_same<decltype(QV4::IdentifierHashData::entries),
                                      QV4::IdentifierHashEntry *>::value,
              "the entries of QV4::IdentifierHashData changed");
static_assert(std::is_same<decltype(QV4::IdentifierHashEntry::value), int>::value,
              "the value of QV4::IdentifierHashEntry changed");
static_assert(
        std::is_same<decltype(QQmlContextData::idValues), QQmlContextData::ContextGuard *>::value
                && std::is_same<decltype(QQmlContextData::idValueCount), int>::value,
        "the id slots of QQmlContextData changed");
static_assert(std::is_same<decltype(QQmlContextPrivate::propertyValues), QList<QVariant>>::value,
              "the context properties of QQmlContextPrivate changed");
static_assert(std::is_same<decltype(QQmlContextData::linkedContext), QQmlContextDataRef>::value,
              "the linked context of QQmlContextData changed");

namespace {
// The object that a context property holds, as a context compares its values with an object:
// a value of a pointer type of an object class holds its object.
const QObject *heldObject(const QVariant &value)
{
    return QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject
            ? value.value<QObject *>()
            : nullptr;
}
} // namespace

QString ContextIdNames::nameInContexts(const QObject *object, QUrl *baseUrl)
{
    const QQmlData *made = QQmlData::get(object);
    QQmlContextData *context = made ? made->outerContext : nullptr;
    if (!context && object->parent()) {
        const QQmlData *parent = QQmlData::get(object->parent());
        context = parent ? parent->outerContext : nullptr;
    }
    if (!context)
        return QString();
    QString name;
    for (const QQmlContextData *c = context; c && name.isEmpty(); c = c->parent)
        name = names(c).value(object);
    if (name.isEmpty())
        return name;
    // A context without a URL of its own has that of the first parent with one.
    for (const QQmlContextData *c = context; c; c = c->parent) {
        const QUrl url = c->url();
        if (!url.isEmpty()) {
            *baseUrl = url;
            break;
        }
    }
    return name;
}

const QHash<const QObject *, QString> &ContextIdNames::names(const QQmlContextData *data)
{
    // Most contexts name nothing (those of what code makes from a component without ids): they
    // are told by their counts, without a table of their own.
    static const QHash<const QObject *, QString> none;
    if (data->idValueCount == 0 && !data->linkedContext
        && !(data->publicContext
             && !QQmlContextPrivate::get(data->publicContext)->propertyValues.isEmpty()))
        return none;
    auto names = m_names.constFind(data);
    if (names == m_names.constEnd())
        names = m_names.insert(data, readNames(data));
    return *names;
}

QHash<const QObject *, QString> ContextIdNames::readNames(const QQmlContextData *data)
{
    QHash<const QObject *, QString> names;
    const QV4::IdentifierHashData *hash = data->propertyNames().d;
    if (!hash || hash->size == 0)
        return names;
    const QQmlContextPrivate *open
            = data->publicContext ? QQmlContextPrivate::get(data->publicContext) : nullptr;
    const int properties = open ? open->propertyValues.size() : 0;

    // The name of each slot number: the first entry of the hash that holds it. The context
    // looks up the name of a context property by its place among the properties.
    QVector<QString> slotNames(qMax(data->idValueCount, properties));
    for (int i = 0; i < hash->alloc; ++i) {
        const QV4::IdentifierHashEntry &entry = hash->entries[i];
        if (entry.identifier.isValid() && entry.value >= 0 && entry.value < slotNames.size()
            && slotNames.at(entry.value).isNull())
            slotNames[entry.value] = entry.identifier.toQString();
    }
    // An object named several times takes the first name: its ids, then the context
    // properties that hold it, then what a linked context names it.
    for (int slot = 0; slot < data->idValueCount; ++slot) {
        const QObject *object = data->idValues[slot].data();
        if (object && !names.contains(object))
            names.insert(object, slotNames.at(slot));
    }
    for (int i = 0; i < properties; ++i) {
        const QObject *object = heldObject(open->propertyValues.at(i));
        if (object && !names.contains(object))
            names.insert(object, slotNames.at(i));
    }
    if (data->linkedContext) {
        const QHash<const QObject *, QString> linked = readNames(data->linkedContext);
        for (auto it = linked.cbegin(); it != linked.cend(); ++it) {
            if (!names.contains(it.key()))
                names.insert(it.key(), it.value());
        }
    }
    return names;
}
