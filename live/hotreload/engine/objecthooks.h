#ifndef OBJECTHOOKS_H
#define OBJECTHOOKS_H

class QObject;

// The hooks Qt calls for every QObject made and destroyed, installed once for the process and
// never taken out: a tool that installs its own hook over them later (a profiler, a debugger's
// helper) keeps it, and the hooks installed before them are called first. They are read and
// written atomically: objects are made and destroyed on every thread of the process.
//
// What they do: the components the live tools watch are given their watch as they are made,
// and an object's note of the values it was made with ends with it (both engine/'s own); while
// a reload follows what is made and destroyed, its hooks are called too. Otherwise they call
// on and return.
class ObjectHooks
{
public:
    ObjectHooks() = delete;

    using Hook = void (*)(QObject *);

    // Installs the hooks, once; false, with a warning, when Qt has no hooks to install into.
    static bool install();
    // Whether the hooks are installed.
    static bool installed();

    // While one lives, the hooks call created and destroyed for every object made and
    // destroyed on any thread; the hooks decide what concerns them. Every following passes the
    // same two hooks.
    class Following
    {
    public:
        Following(Hook created, Hook destroyed);
        ~Following();

    private:
        Following(const Following &) = delete;
        Following &operator=(const Following &) = delete;
    };
};

#endif // OBJECTHOOKS_H
