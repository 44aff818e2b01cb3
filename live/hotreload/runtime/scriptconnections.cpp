#include "runtime/scriptconnections.h"

#include "engine/qmlprivatemembers_p.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QVector>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

// Qt 5.15 private API: connection lists, and the contexts of script functions.
#include <private/qobject_p.h>
#include <private/qqmldata_p.h>
#include <private/qv4functionobject_p.h>
#include <private/qv4persistent_p.h>
#include <private/qv4qmlcontext_p.h>

namespace {

using QmlPrivateMembers::SlotFunction;

// The leading members of the slot object that a script's connect() makes, which Qt 5.15 defines
// in qv4qobjectwrapper.cpp only: the function it calls and the object it calls it on.
struct ScriptSlotHead : QtPrivate::QSlotObjectBase
{
    QV4::PersistentValue function;
    QV4::PersistentValue thisObject;
};

// The function of the slot objects that a script's connect() makes, read from a connection made
// by script to an object of our own.
SlotFunction scriptSlotFunction(QJSEngine *engine)
{
    static SlotFunction function = nullptr;
    if (function || !engine)
        return function;
    QObject probe;
    QQmlEngine::setObjectOwnership(&probe, QQmlEngine::CppOwnership);
    QJSValue connect = engine->evaluate(
            QStringLiteral("(function(o) { o.objectNameChanged.connect(function() {}) })"));
    connect.call({engine->newQObject(&probe)});
    QObjectPrivate::ConnectionData *data = QObjectPrivate::get(&probe)->connections.loadRelaxed();
    QObjectPrivate::SignalVector *signalVector = data ? data->signalVector.loadRelaxed() : nullptr;
    const int signal = QObjectPrivate::get(&probe)->signalIndex("objectNameChanged(QString)");
    if (!signalVector || signal < 0 || signal >= signalVector->count())
        return nullptr;
    QObjectPrivate::Connection *made = signalVector->at(signal).first.loadRelaxed();
    if (made && made->isSlotObject)
        function = QmlPrivateMembers::slotFunction(made->slotObj);
    return function;
}

// The object whose code made the function: the scope object of the innermost QML context the
// function sees.
QObject *madeBy(const ScriptSlotHead *slot)
{
    QV4::FunctionObject *function = slot->function.as<QV4::FunctionObject>();
    for (QV4::Heap::ExecutionContext *context = function ? function->scope() : nullptr; context;
         context = context->outer) {
        if (context->type == QV4::Heap::ExecutionContext::Type_QmlContext)
            return static_cast<QV4::Heap::QmlContext *>(context)->qml()->scopeObject.data();
    }
    return nullptr;
}

bool isWithin(QObject *object, QObject *removed)
{
    for (QObject *up = object; up; up = up->parent()) {
        if (up == removed)
            return true;
    }
    for (QQuickItem *up = qobject_cast<QQuickItem *>(object); up; up = up->parentItem()) {
        if (up == removed)
            return true;
    }
    return false;
}

} // namespace

void ScriptConnections::disconnectMadeBy(QObject *liveRoot, QObject *removed)
{
    if (!removed)
        return;
    QJSEngine *engine = qmlEngine(removed) ? qmlEngine(removed) : qmlEngine(liveRoot);
    const SlotFunction scriptSlot = scriptSlotFunction(engine);
    if (!scriptSlot)
        return;

    QVector<QObjectPrivate::Connection *> made;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *sender) {
        if (!sender || QQmlData::wasDeleted(sender))
            return;
        QObjectPrivate::ConnectionData *data
                = QObjectPrivate::get(sender)->connections.loadRelaxed();
        QObjectPrivate::SignalVector *signalVector
                = data ? data->signalVector.loadRelaxed() : nullptr;
        for (int signal = 0; signalVector && signal < signalVector->count(); ++signal) {
            for (QObjectPrivate::Connection *connection
                 = signalVector->at(signal).first.loadRelaxed();
                 connection; connection = connection->nextConnectionList.loadRelaxed()) {
                if (connection->receiver.loadRelaxed() && connection->isSlotObject
                    && QmlPrivateMembers::slotFunction(connection->slotObj) == scriptSlot
                    && isWithin(madeBy(static_cast<const ScriptSlotHead *>(connection->slotObj)),
                                removed))
                    made.append(connection);
            }
        }
    });
    for (QObjectPrivate::Connection *connection : qAsConst(made)) {
        // The handle holds a reference of its own, which disconnecting it gives back.
        connection->ref();
        QMetaObject::Connection handle;
        QmlPrivateMembers::connectionData(handle) = connection;
        QObject::disconnect(handle);
    }
}
