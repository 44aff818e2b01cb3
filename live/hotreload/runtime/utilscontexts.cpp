// Utils: the contexts of live objects and the ids they give.

#include "runtime/utils.h"

#include "engine/contextidtable_p.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils_p.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

// Qt 5.15 private QML engine API.
#include <private/qqmlcontext_p.h>
#include <private/qv4identifier_p.h>

namespace {

// Takes a context out of its parent's list of child contexts, so that it can be linked under
// another parent (QQmlContextData::setParent only links).
void unlinkContext(QQmlContextData *data)
{
    if (data->prevChild) {
        *data->prevChild = data->nextChild;
        if (data->nextChild)
            data->nextChild->prevChild = data->prevChild;
    }
    data->nextChild = nullptr;
    data->prevChild = nullptr;
    data->parent = nullptr;
}

} // namespace

QQmlContext *Utils::ownQmlContext(QObject *object, const QString &directory)
{
    if (!object)
        return nullptr;
    if (!object->parent())
        return qmlContext(object);

    QQmlData *data = liveQmlData(object);
    if (!data)
        return nullptr;

    QQmlContext *context = nullptr;
    if (QQmlContextData *own = data->ownContext.contextData())
        context = own->asQQmlContext();
    else if (data->outerContext)
        context = data->outerContext->asQQmlContext();
    else
        context = qmlContext(object);
    if (!context || directory.isEmpty())
        return context;

    // Prefer the context of the project document that declares the object.
    while (context->parentContext()) {
        if (isInsideDirectory(context->baseUrl(), directory))
            return context;
        context = context->parentContext();
    }
    return context;
}

QString Utils::findId(const QV4::IdentifierHash &ids, int index)
{
    // IdentifierHash::findId is not exported; walk the hash's entries instead.
    const QV4::IdentifierHashData *data = ids.d;
    if (!data)
        return QString();
    for (int i = 0; i < data->alloc; ++i) {
        const QV4::IdentifierHashEntry &entry = data->entries[i];
        if (entry.identifier.isValid() && entry.value == index)
            return entry.identifier.toQString();
    }
    return QString();
}

void Utils::addObjectToContext(QObject *object, const QString &name, QQmlContext *context,
                               QSet<QPointer<QQmlContext>> skipped)
{
    if (name.isEmpty() || !context)
        return;

    while (skipped.contains(QPointer<QQmlContext>(context)) && context->parentContext())
        context = context->parentContext();

    if (context->contextProperty(name).isValid()) {
        for (QQmlContext *c = context; c; c = c->parentContext()) {
            const int slot = ContextIdTable::slot(c, name);
            if (slot >= 0) {
                QQmlContextData::get(c)->setIdProperty(slot, object);
                RuntimeLookUp::identitiesChanged(object);
                return;
            }
        }
    }

    // No id slot: the name becomes a context property.
    const QVariant value = object ? QVariant::fromValue(object) : QVariant();
    QQmlEngine *engine = context->engine();
    QQmlContext *rootContext = engine ? engine->rootContext() : nullptr;

    QQmlContext *top = nullptr;
    for (QQmlContext *c = context; c && c != rootContext; c = c->parentContext()) {
        if (c->contextObject())
            top = c;
    }
    if (!top)
        top = rootContext;

    if (context == rootContext || (top && context->contextObject() == top->contextObject())
        || !context->parentContext()) {
        if (rootContext)
            rootContext->setContextProperty(name, value);
    } else if (QQmlContextData::get(context)->isInternal) {
        // Contexts the engine made for component instances refuse context properties: put a
        // context of our own between the context and its parent.
        QQmlContextData *data = QQmlContextData::get(context);
        QQmlContext *formerParent = context->parentContext();
        auto *holder = new QQmlContext(formerParent, top ? top->contextObject() : nullptr);
        unlinkContext(data);
        data->setParent(QQmlContextData::get(holder));
        holder->setContextProperty(name, value);
    } else {
        context->setContextProperty(name, value);
    }

    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    RuntimeLookUp::identitiesChanged(object);
}
