#ifndef COMPONENTCALLS_H
#define COMPONENTCALLS_H

// Sees the calls that make objects with given values on every component of the process
// (Component.createObject and incubateObject), and notes what each made object was given.
class ComponentCalls
{
public:
    ComponentCalls() = delete;

    // Installs the watch on the components made from now on; once.
    static void watch();
    // Notes what the incubations that finished since were given.
    static void takeFinishedIncubations();
};

#endif // COMPONENTCALLS_H
