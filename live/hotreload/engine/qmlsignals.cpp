/*
 * Reads and edits three kinds of lists that Qt keeps for objects: the bound signal handlers in
 * QQmlData, the endpoints that a signal notifies, and the QObject connections, of which those made
 * by script are picked out. Signals are identified by signal index rather than method index. The
 * endpoints that handlersOf() and endpointsOf() return are what relink() takes to change the order
 * of notification. findsScriptConnections() has to succeed before scriptConnections() can find
 * anything, because both rely on one slot function cached for the whole process.
 */
#include "engine/qmlsignals.h"

#include "engine/qmlobjecttree_p.h"
#include "engine/qmlprivatemembers.h"

#include <QtQml/QJSEngine>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private API: the handlers the QML engine runs, the endpoints a signal notifies,
// connection lists, and the contexts of script functions.
#include <private/qjsvalue_p.h>
#include <private/qmetaobject_p.h>
#include <private/qobject_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qv4functionobject_p.h>
#include <private/qv4persistent_p.h>
#include <private/qv4qmlcontext_p.h>

using QmlObjectTree::liveQmlData;
using QmlPrivateMembers::endpointHolder;
using QmlPrivateMembers::nextEndpoint;
using QmlPrivateMembers::SlotFunction;

static_assert(std::is_same<decltype(QQmlData::signalHandlers), QQmlBoundSignal *>::value,
              "the signal handlers of QQmlData changed");
static_assert(std::is_same<decltype(QQmlData::outerContext), QQmlContextData *>::value,
              "the outer context of QQmlData changed");

QQmlBoundSignal *QmlSignals::nextSignal(QQmlBoundSignal *signal)
{
    return signal ? QmlPrivateMembers::nextSignal(signal) : nullptr;
}

// Walks the object's handler list and stops at the first match on signal, sender and context, so
// one call takes out one handler at most. A handler without an expression has no context to
// compare and matches whichever context is given.
void QmlSignals::removeSignalHandlers(QObject *object, const QQmlProperty &signalProperty,
                                      QQmlContext *context)
{
    QObject *sender = signalProperty.object();
    if (!object || !sender || !signalProperty.isSignalProperty())
        return;

    // A handler the QML engine runs, compiled from the document or added by addSignalHandler.
    QQmlData *data = liveQmlData(object);
    if (!data)
        return;
    // This index counts signals alone, inherited ones included. The method index of the same
    // signal also counts slots and invokable methods, so it would not match what the handlers
    // store.
    const int index = QMetaObjectPrivate::signalIndex(signalProperty.method());
    for (QQmlBoundSignal *handler = data->signalHandlers; handler; handler = nextSignal(handler)) {
        if (handler->signalIndex() == index && handler->senderAsObject() == sender
            && (!context || !handler->expression()
                || handler->expression()->context() == QQmlContextData::get(context))) {
            // Disabling comes first, so that an emission in progress that still reaches this
            // handler does not run its expression. Once removed, the handler no longer links to
            // the rest of the list, so the loop must not continue from it.
            handler->setEnabled(false);
            handler->removeFromObject();
            return;
        }
    }
}

bool QmlSignals::addSignalHandler(QObject *object, QObject *sender, const QMetaMethod &signal,
                                  QQmlContext *context, QJSValue &value)
{
    QV4::Value *jsValue = QJSValuePrivate::getValue(&value);
    // A value that is not a function leaves this null, and function() is null for built-in
    // functions, which have no compiled code. Both are refused before anything is allocated.
    QV4::FunctionObject *function = jsValue ? jsValue->as<QV4::FunctionObject>() : nullptr;
    if (!function || !function->function())
        return false;

    const int index = QMetaObjectPrivate::signalIndex(signal);
    // The scope keeps the function's closure context on the engine's JavaScript stack, where the
    // garbage collector sees it, while the expression is built. Passing that context on lets the
    // handler still read the variables of the functions around it.
    QV4::Scope scope(function->engine());
    QV4::ScopedContext functionScope(scope, function->scope());
    auto *handlerExpression
            = new QQmlBoundSignalExpression(sender, index, QQmlContextData::get(context), object,
                                            function->function(), functionScope);
    // The constructor enters the handler in the object's list and connects it to the signal, and
    // takeExpression() hands over the expression, so nothing is deleted here. The context is
    // dereferenced for its engine and must not be null, unlike in removeSignalHandlers().
    auto *handler = new QQmlBoundSignal(sender, index, object, context->engine());
    handler->takeExpression(handlerExpression);
    return true;
}

QVector<QmlSignals::BoundHandler> QmlSignals::handlersOf(QObject *holder, QObject *sender,
                                                         int signalIndex)
{
    QVector<BoundHandler> handlers;
    QQmlData *senderData = liveQmlData(sender);
    QQmlData *data = liveQmlData(holder);
    if (!senderData || !data)
        return handlers;
    for (QQmlBoundSignal *handler = data->signalHandlers; handler; handler = nextSignal(handler)) {
        if (handler->signalIndex() != signalIndex || handler->senderAsObject() != sender)
            continue;
        // Without an expression or an outer context the flag stays false. For example, a Button
        // used in Main.qml has Main's context as its outer context: a handler written inside
        // Button.qml was compiled in another context and is flagged, while one written in Main.qml
        // is not.
        QQmlBoundSignalExpression *expression = handler->expression();
        handlers.append({handler,
                         expression && senderData->outerContext
                                 && expression->context() != senderData->outerContext});
    }
    return handlers;
}

// The result runs from the endpoint notified last to the one notified first, the reverse of what
// relink() expects as its notified argument. A signal without endpoints gives an empty vector.
QVector<QQmlNotifierEndpoint *> QmlSignals::endpointsOf(QObject *sender, int signalIndex)
{
    QVector<QQmlNotifierEndpoint *> endpoints;
    QQmlData *data = liveQmlData(sender);
    for (QQmlNotifierEndpoint *endpoint = data ? data->notify(signalIndex) : nullptr; endpoint;
         endpoint = nextEndpoint(endpoint))
        endpoints.append(endpoint);
    return endpoints;
}

namespace {

// An endpoint knows the pointer that leads to it, be it the list's head or a neighbour's link, so
// removal needs neither a walk nor a special case for the head. The endpoint must be linked, since
// its holder is written through.
void unlink(QQmlNotifierEndpoint *endpoint)
{
    if (QQmlNotifierEndpoint *next = nextEndpoint(endpoint))
        endpointHolder(next) = endpointHolder(endpoint);
    *endpointHolder(endpoint) = nextEndpoint(endpoint);
    nextEndpoint(endpoint) = nullptr;
    endpointHolder(endpoint) = nullptr;
}

// Links endpoint so that it is notified right after notifiedBefore, or first of all for none.
// The list starts at the endpoint notified last.
void linkAfter(QQmlNotifierEndpoint *endpoint, QQmlNotifierEndpoint *notifiedBefore,
               QQmlNotifierEndpoint **first)
{
    QQmlNotifierEndpoint **holder = first;
    if (notifiedBefore) {
        // Later in notification means nearer the head, so the endpoint takes over the pointer that
        // now holds notifiedBefore.
        holder = endpointHolder(notifiedBefore);
    } else {
        // The tail is notified first, so with nothing to precede it the endpoint goes there. In an
        // empty list the holder stays the head pointer itself.
        while (*holder)
            holder = &nextEndpoint(*holder);
    }
    nextEndpoint(endpoint) = *holder;
    if (*holder)
        endpointHolder(*holder) = &nextEndpoint(endpoint);
    endpointHolder(endpoint) = holder;
    *holder = endpoint;
}

} // namespace

// The vector ordered should hold the same endpoints as notified: one left out stays unlinked and
// is no longer notified, and one still linked elsewhere would leave its old neighbours pointing at
// it.
void QmlSignals::relink(QObject *sender, int signalIndex,
                        const QVector<QQmlNotifierEndpoint *> &notified,
                        const QVector<QQmlNotifierEndpoint *> &ordered)
{
    QQmlData *data = liveQmlData(sender);
    QQmlNotifierEndpoint *head = data ? data->notify(signalIndex) : nullptr;
    if (!head || notified.isEmpty())
        return;
    // The address of the sender's head pointer stays usable even when the head endpoint itself is
    // unlinked below.
    QQmlNotifierEndpoint **first = endpointHolder(head);
    // Read before unlinking clears the link. With the list C, B, A (A notified first), notified
    // {B, C} and ordered {C, B}, before is A. Unlinking leaves A, then C goes in ahead of A and B
    // ahead of C, giving B, C, A, which notifies A, C, B.
    QQmlNotifierEndpoint *before = nextEndpoint(notified.constFirst());
    for (QQmlNotifierEndpoint *endpoint : notified)
        unlink(endpoint);
    for (QQmlNotifierEndpoint *endpoint : ordered) {
        linkAfter(endpoint, before, first);
        before = endpoint;
    }
}

namespace {

// The leading members of the slot object that a script's connect() makes, which Qt 5.15 defines
// in qv4qobjectwrapper.cpp only: the function it calls and the object it calls it on. Only the
// Qt version can tell that the layout holds.
struct ScriptSlotHead : QtPrivate::QSlotObjectBase
{
    QV4::PersistentValue function;
    QV4::PersistentValue thisObject;
};
static_assert(QT_VERSION >= QT_VERSION_CHECK(5, 15, 0) && QT_VERSION < QT_VERSION_CHECK(5, 16, 0),
              "the slot objects of a script's connect() are read as Qt 5.15 lays them out");
static_assert(sizeof(QV4::PersistentValue) == sizeof(QV4::Value *), "QV4::PersistentValue changed");

// These checks pin the types of the private fields read below, so that a change in Qt's headers
// stops the build instead of being misread.
static_assert(std::is_same<decltype(QObjectPrivate::connections),
                           QAtomicPointer<QObjectPrivate::ConnectionData>>::value,
              "the connections of QObjectPrivate changed");
static_assert(std::is_same<decltype(QObjectPrivate::ConnectionData::signalVector),
                           QAtomicPointer<QObjectPrivate::SignalVector>>::value,
              "the signal vector of QObjectPrivate::ConnectionData changed");
static_assert(std::is_same<decltype(QObjectPrivate::ConnectionList::first),
                           QAtomicPointer<QObjectPrivate::Connection>>::value,
              "the first connection of QObjectPrivate::ConnectionList changed");
static_assert(std::is_same<decltype(QObjectPrivate::Connection::nextConnectionList),
                           QAtomicPointer<QObjectPrivate::Connection>>::value,
              "the next connection of QObjectPrivate::Connection changed");
static_assert(std::is_same<decltype(QObjectPrivate::Connection::receiver),
                           QAtomicPointer<QObject>>::value,
              "the receiver of QObjectPrivate::Connection changed");
static_assert(std::is_same<decltype(QObjectPrivate::Connection::slotObj),
                           QtPrivate::QSlotObjectBase *>::value,
              "the slot object of QObjectPrivate::Connection changed");
static_assert(std::is_same<decltype(QObjectPrivate::Connection::isSlotObject), ushort>::value,
              "the slot object flag of QObjectPrivate::Connection changed");
static_assert(std::is_same<decltype(QV4::Heap::ExecutionContext::type), quint32>::value,
              "the type of QV4::Heap::ExecutionContext changed");
// The field is a wrapper rather than a plain pointer, and madeBy() needs no more than its
// conversion to one.
static_assert(std::is_convertible<decltype(QV4::Heap::ExecutionContext::outer),
                                  QV4::Heap::ExecutionContext *>::value,
              "the outer context of QV4::Heap::ExecutionContext changed");
static_assert(std::is_same<decltype(QV4::Heap::QQmlContextWrapper::scopeObject),
                           QV4::QQmlQPointer<QObject>>::value,
              "the scope object of QV4::Heap::QQmlContextWrapper changed");

// The function of the slot objects that a script's connect() makes, read from a connection made
// by script to an object of our own.
SlotFunction scriptSlotFunction(QJSEngine *engine)
{
    // Kept once found, since it is the address of code and outlives the probe. A failed attempt
    // leaves it null, so a later call with an engine tries again.
    static SlotFunction function = nullptr;
    if (function || !engine)
        return function;
    QObject probe;
    // Set before newQObject(), which would otherwise give the object to the JavaScript engine, and
    // the garbage collector could then delete an object on the stack.
    QQmlEngine::setObjectOwnership(&probe, QQmlEngine::CppOwnership);
    QJSValue connect = engine->evaluate(
            QStringLiteral("(function(o) { o.objectNameChanged.connect(function() {}) })"));
    connect.call({engine->newQObject(&probe)});
    QObjectPrivate::ConnectionData *data = QObjectPrivate::get(&probe)->connections.loadRelaxed();
    QObjectPrivate::SignalVector *signalVector = data ? data->signalVector.loadRelaxed() : nullptr;
    const int signal = QObjectPrivate::get(&probe)->signalIndex("objectNameChanged(QString)");
    // The vector reaches only as far as the signals connected so far, so an index past its end
    // means that the script made no connection.
    if (!signalVector || signal < 0 || signal >= signalVector->count())
        return nullptr;
    QObjectPrivate::Connection *made = signalVector->at(signal).first.loadRelaxed();
    // The slot object shares its storage with a plain call function, so the flag has to be checked
    // before slotObj is read.
    if (made && made->isSlotObject)
        function = QmlPrivateMembers::slotFunction(made->slotObj);
    return function;
}

// The object whose code made the function: the scope object of the innermost QML context the
// function sees.
QObject *madeBy(const ScriptSlotHead *slot)
{
    // A value that is no function, or a function with no QML context around it, gives null, and so
    // does a scope object that has since been destroyed. The select callback of
    // scriptConnections() must therefore accept null.
    QV4::FunctionObject *function = slot->function.as<QV4::FunctionObject>();
    for (QV4::Heap::ExecutionContext *context = function ? function->scope() : nullptr; context;
         context = context->outer) {
        if (context->type == QV4::Heap::ExecutionContext::Type_QmlContext)
            return static_cast<QV4::Heap::QmlContext *>(context)->qml()->scopeObject.data();
    }
    return nullptr;
}

} // namespace

bool QmlSignals::findsScriptConnections(QJSEngine *engine)
{
    return scriptSlotFunction(engine) != nullptr;
}

QVector<QMetaObject::Connection>
QmlSignals::scriptConnections(QObject *sender, const std::function<bool(QObject *madeBy)> &select)
{
    QVector<QMetaObject::Connection> made;
    // Without an engine this only reads the cached function and never runs a script.
    const SlotFunction scriptSlot = scriptSlotFunction(nullptr);
    if (!scriptSlot || !sender)
        return made;
    QObjectPrivate::ConnectionData *data = QObjectPrivate::get(sender)->connections.loadRelaxed();
    QObjectPrivate::SignalVector *signalVector = data ? data->signalVector.loadRelaxed() : nullptr;
    for (int signal = 0; signalVector && signal < signalVector->count(); ++signal) {
        for (QObjectPrivate::Connection *connection = signalVector->at(signal).first.loadRelaxed();
             connection; connection = connection->nextConnectionList.loadRelaxed()) {
            // A disconnected connection can remain in the list with a null receiver. The order of
            // the tests matters: the flag makes slotObj readable, and only a matching slot
            // function makes the cast to ScriptSlotHead valid. Since select runs in the middle of
            // the walk, it must not change the sender's connections.
            if (connection->receiver.loadRelaxed() && connection->isSlotObject
                && QmlPrivateMembers::slotFunction(connection->slotObj) == scriptSlot
                && select(madeBy(static_cast<const ScriptSlotHead *>(connection->slotObj)))) {
                // The handle holds a reference of its own, which disconnecting it gives back.
                connection->ref();
                QMetaObject::Connection handle;
                QmlPrivateMembers::connectionData(handle) = connection;
                made.append(handle);
            }
        }
    }
    return made;
}
