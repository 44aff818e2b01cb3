#ifndef MADEVALUES_H
#define MADEVALUES_H

#include <QtCore/QString>

class QJSValue;
class QObject;

// The values that running code gave an object as it made it: the properties passed to a
// component's createObject or incubateObject (what the entity manager's create functions call),
// and those an entity manager gives an entity it takes from its pool again. (What a Loader made
// with the values of its setSource is made anew by a reload in full when a file it depends on
// changes.) They are the object's own, as are the values that an instance's declaration in a
// file gives it: a save of the defaults of the object's type leaves them, as a fresh start that
// makes the object the same way shows. A value that code writes later is no such value.
//
// What an object was given is noted on the object itself when it is made, and nothing is done
// when it is written: a value still holds what it was given, a bound value still has a binding,
// or it was written later.
class MadeValues
{
public:
    MadeValues() = delete;

    // From now on, notes what the components of the process make with given values. Called
    // before the project runs, outside a reload.
    static void watch();

    // Whether the object still holds what it was made with for the property of that name (a
    // group prefix included: a value given for font covers font.pixelSize).
    static bool given(QObject *object, const QString &name);

    // Notes that the object, handed out again, now holds the values given in values (a
    // JavaScript object) as the values it was made with.
    static void madeAgain(QObject *object, const QJSValue &values);

    // While one lives (a save), what given() reads of the project's files is read once.
    class Asking
    {
    public:
        Asking();
        ~Asking();

    private:
        Q_DISABLE_COPY(Asking)
    };
};

#endif // MADEVALUES_H
