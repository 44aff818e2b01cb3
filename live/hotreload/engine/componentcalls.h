#ifndef COMPONENTCALLS_H
#define COMPONENTCALLS_H

class QObject;

// Sees the calls that make objects with given values on the components of the GUI thread
// (Component.createObject and incubateObject), and notes what each made object was given. A
// component keeps its class: a subclass of QQmlComponent shows its own name, members and casts.
// A worker thread's components are left to Qt.
class ComponentCalls
{
public:
    ComponentCalls() = delete;

    // Installs the watch on the components made from now on; once.
    static void watch();
    // Called by the object hooks for every object made: a component of the GUI thread gets
    // the watch, while it is on.
    static void objectMade(QObject *object);
    // Notes what the incubations that finished since were given; on the GUI thread.
    static void takeFinishedIncubations();
};

#endif // COMPONENTCALLS_H
