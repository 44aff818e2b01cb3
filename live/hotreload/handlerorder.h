#ifndef HANDLERORDER_H
#define HANDLERORDER_H

class QObject;

// The order in which the handlers of a signal run: the order the QML engine connected them in.
// A fresh load connects the on<Signal> handlers of an object as it makes the object, and the
// functions of a Connections when the Connections is completed, after the objects of its file
// are made: the object's own handlers run before those of the Connections that hear it. A
// handler that a save adds, edits or moves to a signal declared anew is connected after what is
// already there; it is put back where a fresh load has it.
class HandlerOrder
{
public:
    // Makes the on<Signal> handlers of the sender's signal (an index as the engine counts
    // signals) that objects of the tree under liveRoot hold run before the functions of the
    // tree's Connections that hear it; each of the two keeps its own order.
    static void restore(QObject *liveRoot, QObject *sender, int signalIndex);
};

#endif // HANDLERORDER_H
