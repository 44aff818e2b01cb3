#ifndef MADEVALUES_P_H
#define MADEVALUES_P_H

#include <QtCore/QObject>
#include <QtCore/QStringList>

// Qt 5.15 private QML engine API: JavaScript values.
#include <private/qv4value_p.h>

namespace QV4 {
struct ExecutionEngine;
} // namespace QV4

namespace MadeValueNames {
// The names of the values in the JavaScript object that code handed to a making (none when it
// handed no object), as the engine writes them onto the object it made.
QStringList of(QV4::ExecutionEngine *engine, QV4::ReturnedValue values);
} // namespace MadeValueNames

// Sees the calls that make objects with given values on every component of the process
// (Component.createObject and incubateObject), and notes what each made object was given
// (MadeValues::note).
class ComponentCalls
{
public:
    ComponentCalls() = delete;

    // Installs the watch on the components made from now on; once.
    static void watch();
    // Notes what the incubations that finished since were given.
    static void takeFinishedIncubations();
};

// Hears the change signals of the properties that made objects were given: a value that code
// writes later is the object's running state, no more the one it was made with.
class MadeValueWrites : public QObject
{
    Q_OBJECT

public:
    static MadeValueWrites *instance();

public slots:
    void written();
};

#endif // MADEVALUES_P_H
