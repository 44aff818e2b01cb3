#ifndef MADEVALUES_H
#define MADEVALUES_H

#include <QtCore/QStringList>

class QObject;

// The values that running code gave an object as it made it: the properties passed to a
// component's createObject or incubateObject (what the entity manager's create functions call).
// (What a Loader made with the values of its setSource is made anew by a reload in full when a
// file it depends on changes.) They are the object's own, as are the values that an instance's
// declaration in a file gives it: a save of the defaults of the object's type leaves them, as a
// fresh start that makes the object the same way shows. A value that code writes later is no
// such value.
class MadeValues
{
public:
    MadeValues() = delete;

    // From now on, notes what the components of the process make with given values. Called
    // before the project runs, outside a reload.
    static void watch();

    // Whether the object was made with a value for the property of that name (a group prefix
    // included: a value given for font covers font.pixelSize).
    static bool given(QObject *object, const QString &name);

    // Notes the names of the values that the object was made with.
    static void note(QObject *object, const QStringList &names);
};

#endif // MADEVALUES_H
