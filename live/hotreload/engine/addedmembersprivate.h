#ifndef ADDEDMEMBERSPRIVATE_H
#define ADDEDMEMBERSPRIVATE_H

//
// What the Qt 5.15 QML engine keeps private of the members of live objects: their bindings,
// their signal handlers and what those were compiled with, and whether an object is going.
// For the helpers that keep what a save added to running objects in step with a fresh start.
// addedmembersprivate.cpp, the one source file that names these members, checks their types
// when it is built.
//

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <memory>

class QMetaMethod;
class QObject;
class QQmlAbstractBinding;
class QQmlBinding;
class QQmlBoundSignal;
class QQmlProperty;

namespace AddedMembersPrivate {

// A binding held alive while a copy of the handle lives: the engine deletes a binding it
// removed once none holds it.
using HeldBinding = std::shared_ptr<QQmlAbstractBinding>;
HeldBinding heldBinding(QQmlAbstractBinding *binding);

// The plain bindings of the object, with those of its value types' parts (font.pixelSize),
// which stand in a proxy binding of the whole value.
QList<QQmlAbstractBinding *> plainBindings(QObject *object);
// The same, appended to found.
void appendPlainBindings(QObject *object, QVector<QQmlAbstractBinding *> *found);

// Whether the plain binding gives the value its property holds.
bool holdsItsValue(QQmlAbstractBinding *binding);
// The value the plain binding gives now, without writing it; an invalid value when it cannot
// run (no code of its own, its context gone).
QVariant currentValue(QQmlAbstractBinding *binding);

// Runs the plain binding again and writes its value, past the interceptors (a Behavior) when
// asked; the binding stays.
void rerunBinding(QQmlAbstractBinding *binding, bool pastInterceptors);

// The property's binding when it is a plain one (not a translation's or a proxy's); null
// otherwise.
QQmlBinding *plainBinding(const QQmlProperty &property);
// Whether the property has a binding of any kind.
bool hasBinding(const QQmlProperty &property);
// Runs the property's plain binding again and writes its value; false when it has none.
bool rerunPlainBinding(const QQmlProperty &property);
// The value the property's plain binding gives, without writing it; an invalid value when it
// has none. bound tells whether it has one.
QVariant plainBindingValue(const QQmlProperty &property, bool *bound);

// The first of the signal handlers the engine runs for the object (the others follow through
// Utils::nextSignal); null when it runs none.
QQmlBoundSignal *firstSignalHandler(QObject *owner);
// The object whose signal the handler handles, and the signal's index.
QObject *handledSender(QQmlBoundSignal *handler);
int handledSignalIndex(QQmlBoundSignal *handler);
// The first of the names that the handler was compiled without, and that its file's code uses
// anywhere, so that the handler may read it; empty when there is none.
QString nameReadWithoutParameter(QQmlBoundSignal *handler, const QStringList &names);

// The line the object was declared at in its file; 0 when it was not made from one.
int declaredLine(const QObject *object);

} // namespace AddedMembersPrivate

#endif // ADDEDMEMBERSPRIVATE_H
