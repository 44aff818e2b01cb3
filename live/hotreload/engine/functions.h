#ifndef FUNCTIONS_H
#define FUNCTIONS_H

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

class QMetaMethod;
class QObject;
class QQmlAbstractBinding;
class QQmlBoundSignal;
class QQmlContext;
class QQmlEngine;
class QQmlProperty;

// The script the engine runs for live objects: the handlers it runs for their signals, the
// functions a save makes into handlers, and the bindings held while no property holds them.
namespace Functions {

// The signal's index among the signals of its class and its bases, by which handlers and
// connections know it.
int signalIndex(const QMetaMethod &signal);
// Whether a connection made by script (signal.connect(function)) or from C++ listens to the
// sender's signal of the index.
bool isConnectedByCode(QObject *sender, int signalIndex);

// The handlers that the owner holds for the sender's signal of the index (its on<Signal>
// handlers, or a Connections' functions); none when the owner is being destroyed.
QList<QQmlBoundSignal *> signalHandlers(QObject *owner, QObject *sender, int signalIndex);
// Takes the handler out of its owner's list and disables it (a Connections may still hold
// it), and gives its expression to a new handler of the sender's signal of newIndex, owned by
// the same owner. False when the handler had no expression to give.
bool moveHandler(QQmlBoundSignal *handler, QObject *sender, int newIndex, QObject *owner,
                 QQmlEngine *engine);
// Makes the function the handler of the signal that a Connections runs, as a fresh load does:
// the arguments take the names of the function's own parameters. False when the function or
// the signal cannot make one.
bool addConnectionsHandler(QObject *connections, const QQmlProperty &signal, QQmlContext *context,
                           QJSValue function);

// Takes a reference on the binding, which keeps it alive while no property holds it; returns
// the binding. Null is passed over.
QQmlAbstractBinding *holdBinding(QQmlAbstractBinding *binding);
// Drops a reference that holdBinding() took; the last one deletes the binding.
void releaseBinding(QQmlAbstractBinding *binding);
// A binding as a value, to store among values, and the type of such values.
QVariant bindingValue(QQmlAbstractBinding *binding);
int bindingValueType();
// The binding that a value of bindingValueType() holds.
QQmlAbstractBinding *bindingOf(const QVariant &value);

} // namespace Functions

#endif // FUNCTIONS_H
