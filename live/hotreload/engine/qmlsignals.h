#ifndef QMLSIGNALS_H
#define QMLSIGNALS_H

// The signal handlers the QML engine runs (bound signals), the endpoints a signal notifies in
// their order, and the connections that code makes by script.

#include <QtCore/QObject>
#include <QtCore/QVector>

#include <functional>

class QJSEngine;
class QJSValue;
class QMetaMethod;
class QQmlBoundSignal;
class QQmlContext;
class QQmlNotifierEndpoint;
class QQmlProperty;

namespace QmlSignals {

// The next of the bound signal handlers of the same object; null after the last or for none.
QQmlBoundSignal *nextSignal(QQmlBoundSignal *signal);

// Disables the handler that object holds for the signal of the property's object and takes it
// out of object's list; with a context, only the handler compiled in it. It is not deleted,
// since the signal it handles may be the one being emitted now.
void removeSignalHandlers(QObject *object, const QQmlProperty &signalProperty,
                          QQmlContext *context);

// Gives object a handler of the sender's signal that runs the function (made in context) as the
// QML engine runs handlers written in documents: a bound signal owned by the object, with the
// signal's arguments under their names. False when the value is no compiled function.
bool addSignalHandler(QObject *object, QObject *sender, const QMetaMethod &signal,
                      QQmlContext *context, QJSValue &function);

// A handler that an object holds for a signal, and whether its expression was compiled in
// another context than the outer context of the sender (that is, in one of the sender's type
// files).
struct BoundHandler
{
    QQmlNotifierEndpoint *endpoint = nullptr;
    bool ofSenderTypeFile = false;
};

// The handlers that holder holds for the sender's signal (an index as the engine counts
// signals), in the order of holder's list.
QVector<BoundHandler> handlersOf(QObject *holder, QObject *sender, int signalIndex);

// The endpoints the sender's signal notifies, from the head of its list (the one connected
// last).
QVector<QQmlNotifierEndpoint *> endpointsOf(QObject *sender, int signalIndex);

// Takes the endpoints notified (in the order they are notified now) out of the sender's list,
// and links them in the order given at the place of the first of them.
void relink(QObject *sender, int signalIndex, const QVector<QQmlNotifierEndpoint *> &notified,
            const QVector<QQmlNotifierEndpoint *> &ordered);

// Whether the connections that a script's connect() makes can be told from the others, found
// out with engine the first time.
bool findsScriptConnections(QJSEngine *engine);

// The connections that a script's connect() made to the sender's signals whose function was
// made by an object that select accepts: the scope object of the innermost QML context the
// function sees. Empty while findsScriptConnections() has not found them.
QVector<QMetaObject::Connection>
scriptConnections(QObject *sender, const std::function<bool(QObject *madeBy)> &select);

} // namespace QmlSignals

#endif // QMLSIGNALS_H
