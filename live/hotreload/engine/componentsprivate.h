#ifndef COMPONENTSPRIVATE_H
#define COMPONENTSPRIVATE_H

//
// The inner members of components and of the compiled documents they make their objects from,
// for the helpers that hand a component over or make a kept one anew from a saved file: the
// component a Loader holds, the compiled unit and start object of a component, the objects that
// script values reach, and the walk of a compiled document's objects. Pinned to Qt 5.15:
// componentsprivate.cpp, the one source file that names these members, checks their types when
// it is built.
//

#include "engine/qmlengineaccesshandles.h"

#include <QtCore/QList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

class QObject;
class QQmlComponent;
class QQmlEngine;
class QString;

namespace ComponentsPrivate {

// Whether the Loader shows what the component makes: it holds the component (not one made from
// its source) and is not still making its item from it asynchronously.
bool showsFrom(QObject *loader, QQmlComponent *component);
// Gives the Loader the component without making its item anew.
void setLoaderComponent(QObject *loader, QQmlComponent *component);

// The objects that the engine's script values have reached (each has a wrapper, which stays until
// the collector finds nothing reaches it any more); some may come more than once.
QList<QObject *> objectsReachedByScript(QQmlEngine *engine);
// Whether the engine's script values have reached the object: it has a wrapper of the engine's,
// which stays until the collector finds nothing reaches it any more. One of
// objectsReachedByScript(engine), asked of the object alone.
bool isReachedByScript(QQmlEngine *engine, const QObject *object);

// The compiled document the component makes its objects from (null for a component not yet
// compiled), and the index of its first object there: -1 for the document's root.
QV4::ExecutableCompilationUnit *compilationUnit(QQmlComponent *component);
int startIndex(QQmlComponent *component);
// Whether the component is making an object that it has not completed yet.
bool isCompletePending(QQmlComponent *component);
// Makes the component make its objects from the unit, from the object of that index on (-1 for
// the unit's root).
void makeFrom(QQmlComponent *component, QV4::ExecutableCompilationUnit *unit, int start);

// The file the unit was compiled from, and the line that declares an object of it.
QUrl fileOf(const QV4::ExecutableCompilationUnit *unit);
int lineOf(const QV4::CompiledData::Object *object);

// A compiled unit held for as long as the value or a copy lives.
using HeldUnit = std::shared_ptr<QV4::ExecutableCompilationUnit>;
HeldUnit hold(QV4::ExecutableCompilationUnit *unit);

// When the object of the unit is of a type that a QML document declares, calls visit with that
// document's unit, held during the call, and the index and declaration of the object the type
// starts at (the document's root, or an inline component's root).
using TypeDocumentVisitor = std::function<void(QV4::ExecutableCompilationUnit *typeUnit, int start,
                                               const QV4::CompiledData::Object *startObject)>;
void visitTypeDocument(QV4::ExecutableCompilationUnit *unit,
                       const QV4::CompiledData::Object *object, const TypeDocumentVisitor &visit);

// Where the component that the saved unit has in place of an old one starts: -1 for the root
// object of the document, else the index of the Component (declared, or made by the compiler for
// an object given to a property that takes a component); -2 when the saved unit has none in its
// place. Found by the object of the auto id that it makes, else (a save that gave the object
// another type gave it another auto id) by the Component's id, or by the object and the property
// that hold it.
int savedStart(const QV4::ExecutableCompilationUnit *old, int oldStart,
               const QV4::ExecutableCompilationUnit *saved, const QString &autoId);

} // namespace ComponentsPrivate

#endif // COMPONENTSPRIVATE_H
