#ifndef REPLACEDSIGNAL_H
#define REPLACEDSIGNAL_H

#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QObject;

// A signal of a live object that a save declared anew with other parameters, and the signal
// that takes its place. What is connected to the old signal hears the new one: the handlers
// that the QML engine runs (an on<Signal> handler of the object or of an instance of its type
// in another file, a function of a Connections) move over to the new signal and receive its
// arguments, converted from its parameter types.
class ReplacedSignal
{
public:
    ReplacedSignal(QObject *sender, const QMetaMethod &oldSignal, const QMetaMethod &newSignal);

    // Moves the handlers of the objects in the tree under liveRoot. A handler of an on<Signal>
    // binding takes its arguments by the names and places of the parameters it was made with:
    // where the parameters lost those (parameterChange says how: a parameter inserted in front,
    // renamed, removed or moved), a handler that is connected makes it throw
    // hot_reload_exception, as does a connection that cannot move (one made by script or C++).
    // Handlers of objects outside the tree stay where they are.
    void moveConnections(QObject *liveRoot, const QString &parameterChange) const;

private:
    QPointer<QObject> m_sender;
    QMetaMethod m_oldSignal;
    QMetaMethod m_newSignal;
};

#endif // REPLACEDSIGNAL_H
