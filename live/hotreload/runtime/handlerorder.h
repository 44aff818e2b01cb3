#ifndef HANDLERORDER_H
#define HANDLERORDER_H

class QObject;

// The order in which the handlers of a signal run: the order the QML engine connected them in.
// A fresh load connects the on<Signal> handlers of an object as it makes the object, those of
// its type's file before those of the file that makes it, and the functions of a Connections
// when the Connections is completed, after the objects of its file are made. A handler that a
// save adds, edits or moves to a signal declared anew is connected after what is already
// there; it is put back where a fresh load has it.
class HandlerOrder
{
public:
    // Puts the handlers of the sender's signal (an index as the engine counts signals) that
    // objects of the tree under liveRoot hold in the order of a fresh load: those of the
    // sender's type files, those of the file that makes it, those of the tree's Connections.
    // Handlers of one kind keep their order.
    static void restore(QObject *liveRoot, QObject *sender, int signalIndex);
};

#endif // HANDLERORDER_H
