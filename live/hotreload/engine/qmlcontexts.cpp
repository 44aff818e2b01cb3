/*
 * Finds and rearranges the contexts around live QML objects by reading the engine's own context
 * data. The lookups go from an object's QML data to a context, then outwards along the parent
 * chain where a document or an id is sought, and give null or false when nothing matches. setId
 * and moveUnder change live state: the first repoints an id slot, the second relinks a context in
 * the engine's tree of contexts.
 */
#include "engine/qmlcontexts.h"

#include "engine/contextidtable.h"
#include "engine/qmlobjecttree_p.h"

#include <QtQml/QQmlContext>

// Qt 5.15 private QML engine API.
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qv4identifier_p.h>

#include <type_traits>

// The members read below; a Qt that lays them out otherwise fails the build here.
static_assert(std::is_same<decltype(QQmlData::context), QQmlContextData *>::value,
              "QQmlData::context changed");
static_assert(std::is_same<decltype(QQmlData::outerContext), QQmlContextData *>::value,
              "QQmlData::outerContext changed");
static_assert(std::is_same<decltype(QQmlData::ownContext), QQmlContextDataRef>::value,
              "QQmlData::ownContext changed");
static_assert(std::is_same<decltype(QQmlContextData::parent), QQmlContextData *>::value,
              "QQmlContextData::parent changed");
static_assert(std::is_same<decltype(QQmlContextData::nextChild), QQmlContextData *>::value,
              "QQmlContextData::nextChild changed");
static_assert(std::is_same<decltype(QQmlContextData::prevChild), QQmlContextData **>::value,
              "QQmlContextData::prevChild changed");
static_assert(std::is_same<decltype(QQmlContextData::isInternal), quint32>::value,
              "QQmlContextData::isInternal changed");
static_assert(std::is_same<decltype(QV4::IdentifierHash::d), QV4::IdentifierHashData *>::value,
              "IdentifierHash::d changed");
static_assert(std::is_same<decltype(QV4::IdentifierHashData::alloc), int>::value,
              "IdentifierHashData::alloc changed");
static_assert(
        std::is_same<decltype(QV4::IdentifierHashData::entries), QV4::IdentifierHashEntry *>::value,
        "IdentifierHashData::entries changed");
static_assert(std::is_same<decltype(QV4::IdentifierHashEntry::identifier), QV4::PropertyKey>::value,
              "IdentifierHashEntry::identifier changed");
static_assert(std::is_same<decltype(QV4::IdentifierHashEntry::value), int>::value,
              "IdentifierHashEntry::value changed");

namespace {

// Takes a context out of its parent's list of child contexts, so that it can be linked under
// another parent (QQmlContextData::setParent only links).
void unlinkContext(QQmlContextData *data)
{
    // prevChild points at the pointer that refers to this context: the parent's list head for the
    // first child, or nextChild of the sibling before it. One write through it therefore closes
    // the gap in both cases; it is null for a context in no list.
    if (data->prevChild) {
        *data->prevChild = data->nextChild;
        // The next sibling's back link pointed into this context, so it must move to the pointer
        // that now refers to that sibling.
        if (data->nextChild)
            data->nextChild->prevChild = data->prevChild;
    }
    // Links left over here would let a later unlink write into the former siblings.
    data->nextChild = nullptr;
    data->prevChild = nullptr;
    data->parent = nullptr;
}

} // namespace

using QmlObjectTree::liveQmlData;

namespace QmlContexts {

bool hasContext(const QObject *object)
{
    const QQmlData *data = liveQmlData(object);
    return data && data->context;
}

QQmlContext *declaredContext(QObject *object)
{
    QQmlData *data = liveQmlData(object);
    if (!data)
        return nullptr;
    // The order matters for the root object of a document: its own context is the inside of that
    // document, while its outer context belongs to the place where it is used.
    if (QQmlContextData *own = data->ownContext.contextData())
        return own->asQQmlContext();
    if (data->outerContext)
        return data->outerContext->asQQmlContext();
    return qmlContext(object);
}

QQmlContext *documentContext(QObject *object, const QUrl &url)
{
    QQmlData *data = liveQmlData(object);
    // The URL must match exactly. When a document is nested within itself, the nearest instance
    // wins.
    for (QQmlContextData *c = data ? data->context : nullptr; c; c = c->parent) {
        if (c->asQQmlContext()->baseUrl() == url)
            return c->asQQmlContext();
    }
    return nullptr;
}

QString findId(const QV4::IdentifierHash &ids, int index)
{
    // IdentifierHash::findId is not exported; walk the hash's entries instead.
    const QV4::IdentifierHashData *data = ids.d;
    if (!data)
        return QString();
    // alloc counts the slots of the table, free ones included, so a key must be valid before its
    // value means anything. The hash is keyed by name, which makes the search by index a linear
    // one.
    for (int i = 0; i < data->alloc; ++i) {
        const QV4::IdentifierHashEntry &entry = data->entries[i];
        if (entry.identifier.isValid() && entry.value == index)
            return entry.identifier.toQString();
    }
    return QString();
}

bool setId(QQmlContext *context, const QString &name, QObject *object)
{
    // The nearest context that has the name wins, as in QML's own lookup, so an id of the same
    // name further out keeps its object.
    for (QQmlContext *c = context; c; c = c->parentContext()) {
        const int slot = ContextIdTable::slot(c, name);
        if (slot >= 0) {
            QQmlContextData::get(c)->setIdProperty(slot, object);
            return true;
        }
    }
    return false;
}

bool isInternal(QQmlContext *context)
{
    return QQmlContextData::get(context)->isInternal;
}

void moveUnder(QQmlContext *context, QQmlContext *parent)
{
    QQmlContextData *data = QQmlContextData::get(context);
    unlinkContext(data);
    data->setParent(QQmlContextData::get(parent));
}

} // namespace QmlContexts
