// Utils: the contexts of live objects and the ids they give.

#include "runtime/utils.h"

#include "engine/qmlcontexts.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

QQmlContext *Utils::ownQmlContext(QObject *object, const QString &directory)
{
    if (!object)
        return nullptr;
    if (!object->parent())
        return qmlContext(object);

    QQmlContext *context = QmlContexts::declaredContext(object);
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

void Utils::addObjectToContext(QObject *object, const QString &name, QQmlContext *context,
                               QSet<QPointer<QQmlContext>> skipped)
{
    if (name.isEmpty() || !context)
        return;

    while (skipped.contains(QPointer<QQmlContext>(context)) && context->parentContext())
        context = context->parentContext();

    if (context->contextProperty(name).isValid()) {
        if (QmlContexts::setId(context, name, object)) {
            RuntimeLookUp::identitiesChanged(object);
            return;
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
    } else if (QmlContexts::isInternal(context)) {
        // Contexts the engine made for component instances refuse context properties: put a
        // context of our own between the context and its parent.
        QQmlContext *formerParent = context->parentContext();
        auto *holder = new QQmlContext(formerParent, top ? top->contextObject() : nullptr);
        QmlContexts::moveUnder(context, holder);
        holder->setContextProperty(name, value);
    } else {
        context->setContextProperty(name, value);
    }

    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    RuntimeLookUp::identitiesChanged(object);
}
