/*
 * Finds, moves and makes the signal handlers that the QML engine runs for live objects, and keeps
 * bindings alive while no property holds them. Handlers are found by sender and signal index in
 * their owner's list; to move one, its expression passes to a new handler that joins the same
 * list. Expressions and bindings are both reference counted, so each hand-over here depends on who
 * owns which reference.
 */
#include "engine/functions.h"

#include "engine/qmlprivatemembers.h"

#include <QtCore/QMetaMethod>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private API: signal indices, connection lists, the handlers the QML engine runs, the
// script values behind QJSValue, and the bindings' reference count.
#include <private/qjsvalue_p.h>
#include <private/qmetaobject_p.h>
#include <private/qobject_p.h>
#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qv4functionobject_p.h>

// A stored binding travels in a QVariant under this type.
Q_DECLARE_METATYPE(QQmlAbstractBinding *)

int Functions::signalIndex(const QMetaMethod &signal)
{
    // This differs from the method index, which counts slots too: if the bases have 3 signals and
    // 2 slots, a class's first own signal has method index 5 but signal index 3.
    return QMetaObjectPrivate::signalIndex(signal);
}

bool Functions::isConnectedByCode(QObject *sender, int signalIndex)
{
    // False leaves out the QML engine's own listeners, so on<Signal> handlers and bindings do not
    // count as connections made by code.
    return QObjectPrivate::get(sender)->isSignalConnected(uint(signalIndex), false);
}

static_assert(std::is_same<decltype(QQmlData::signalHandlers), QQmlBoundSignal *>::value,
              "QQmlData holds the first of the object's signal handlers");

QList<QQmlBoundSignal *> Functions::signalHandlers(QObject *owner, QObject *sender, int signalIndex)
{
    // The result is a copy of the list, so a caller can move handlers while walking it although
    // moveHandler() changes the owner's own list.
    QList<QQmlBoundSignal *> handlers;
    if (!owner || QQmlData::wasDeleted(owner))
        return handlers;
    QQmlData *data = QQmlData::get(owner);
    for (QQmlBoundSignal *handler = data ? data->signalHandlers : nullptr; handler;
         handler = QmlPrivateMembers::nextSignal(handler)) {
        // The owner and the sender can differ, as for a Connections and its target, so the index
        // alone would not tell the handlers of two senders apart.
        if (handler->signalIndex() == signalIndex && handler->senderAsObject() == sender)
            handlers.append(handler);
    }
    return handlers;
}

bool Functions::moveHandler(QQmlBoundSignal *handler, QObject *sender, int newIndex, QObject *owner,
                            QQmlEngine *engine)
{
    QQmlBoundSignalExpression *expression = handler->expression();
    // The old handler is silenced before the new one exists, so one emission cannot run the
    // expression twice. This happens even when false is returned.
    handler->setEnabled(false);
    handler->removeFromObject();
    handler->disconnect();
    if (!expression)
        return false;
    // The expression keeps a signal index of its own, which must agree with that of the handler
    // running it.
    QmlPrivateMembers::signalIndex(expression) = newIndex;
    // takeExpression() adopts a reference without adding one, and the old handler keeps its own,
    // so the new handler needs another.
    expression->addref();
    auto *moved = new QQmlBoundSignal(sender, newIndex, owner, engine);
    moved->takeExpression(expression);
    return true;
}

bool Functions::addConnectionsHandler(QObject *connections, const QQmlProperty &signal,
                                      QQmlContext *context, QJSValue function)
{
    // A plain value has no engine value behind it, and a built-in function has no compiled
    // function; both end in false.
    QV4::Value *value = QJSValuePrivate::getValue(&function);
    QV4::FunctionObject *functionObject = value ? value->as<QV4::FunctionObject>() : nullptr;
    QObject *sender = signal.object();
    if (!functionObject || !functionObject->function() || !sender || !context)
        return false;
    const int index = QMetaObjectPrivate::signalIndex(signal.method());
    QV4::Scope scope(functionObject->engine());
    // The function's own scope goes along, so that the handler still sees the variables it closed
    // over.
    QV4::ScopedContext functionScope(scope, functionObject->scope());
    auto *expression
            = new QQmlBoundSignalExpression(sender, index, QQmlContextData::get(context),
                                            connections, functionObject->function(), functionScope);
    auto *handler = new QQmlBoundSignal(sender, index, connections, context->engine());
    // A new expression starts with one reference, which the handler adopts, so none is added here.
    handler->takeExpression(expression);
    return true;
}

static_assert(
        std::is_same<decltype(QQmlAbstractBinding::ref), QQmlAbstractBinding::RefCount>::value,
        "a binding counts its references");

QQmlAbstractBinding *Functions::holdBinding(QQmlAbstractBinding *binding)
{
    if (binding)
        binding->ref.ref();
    return binding;
}

void Functions::releaseBinding(QQmlAbstractBinding *binding)
{
    // deref() returns false when the count reaches zero.
    if (binding && !binding->ref.deref())
        delete binding;
}

QVariant Functions::bindingValue(QQmlAbstractBinding *binding)
{
    bindingValueType();
    // The variant carries the bare pointer and takes no reference, so holdBinding() must keep the
    // binding alive for as long as the value is stored.
    return QVariant::fromValue(binding);
}

int Functions::bindingValueType()
{
    static const int type = qRegisterMetaType<QQmlAbstractBinding *>("QQmlAbstractBinding *");
    return type;
}

QQmlAbstractBinding *Functions::bindingOf(const QVariant &value)
{
    // An empty variant gives null, which holdBinding() and releaseBinding() accept.
    return value.value<QQmlAbstractBinding *>();
}
