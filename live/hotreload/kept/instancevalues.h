#ifndef INSTANCEVALUES_H
#define INSTANCEVALUES_H

class Change;
class QObject;
class QString;

// The values of a live object that are its instance's own: what the file that uses the object's
// type sets on it (Foo { width: 5 }), also through an alias of the type's root, and what running
// code gave it as it made it. A fresh start gives them precedence over the type's own: a change
// to the type's file leaves them.
class InstanceValues
{
public:
    InstanceValues() = delete;

    // Whether object, reached by a change to the root of a type's file or of an inline
    // component, has a value of its own for the property of that name.
    static bool overrides(const Change &change, QObject *object, const QString &name);
};

#endif // INSTANCEVALUES_H
