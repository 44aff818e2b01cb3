#ifndef MADEVALUENOTES_H
#define MADEVALUENOTES_H

#include <QtCore/QString>

class QJSValue;
class QObject;

namespace QV4 {
struct ExecutionEngine;
struct Value;
} // namespace QV4

// The note of what an object made with given values was given, which lives as long as the
// object.
namespace MadeValueNotes {
// Notes on the made object the values in the JavaScript object that code handed to its making,
// in place of any note of an earlier making. The values object is looked at without being read:
// no getter runs, no trap of a Proxy (whose values are not noted), nothing that the program
// could see.
void note(QV4::ExecutionEngine *engine, QObject *made, const QV4::Value &values);
// The same for values handed over as a script value.
void noteAgain(QObject *object, const QJSValue &values);
// Forgets the note of an object that ends (called from its destructor, for every object).
void forgetEnded(const QObject *object);

// Whether the object still holds what its note says it was given for the property of that name
// (a group prefix included): Qt took the value and no code wrote another since, or a binding
// given is still there.
bool stillGiven(QObject *object, const QString &name);

// Whether the text that declared the object, made from no file of the project (the text handed
// to Qt.createQmlObject), gives the property a value: that is the object's declaration, as a
// project file's instance declaration is. A project file's declarations are read from its text.
bool declaredByMadeText(QObject *object, const QString &name);

// Between the two, on the thread that calls them, whether the file of a compiled unit exists
// is read once for each file, not for each object asked about: a save asks about thousands of
// objects of the same few files, and no file of the project comes or goes while it runs. The
// calls nest.
void rememberFiles();
void forgetFiles();
} // namespace MadeValueNotes

#endif // MADEVALUENOTES_H
