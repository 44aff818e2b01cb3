#ifndef OBJECTCHANGEPRIVATE_H
#define OBJECTCHANGEPRIVATE_H

//
// The inner members that adding, placing and removing objects and writing their properties
// reach: an object's bindings and its item's anchors, the order of an object's children and of an
// item's resources, the positioners' view of an item, signal indexes and the notifications of the
// engine's bindings. Pinned to Qt 5.15: objectchangeprivate.cpp, the one source file that names
// these members, checks their types when it is built.
//

#include <QtCore/QList>

class QMetaMethod;
class QObject;
class QQmlProperty;
class QQmlPropertyValueInterceptor;
class QQuickItem;

namespace ObjectChangePrivate {

// Stops the bindings of the object (none for null): they no longer run, and stay in place.
void disableBindings(QObject *object);

// The anchors of the item, which hold the bindings of its anchor lines and are no child of it;
// null when it has none.
QObject *anchorsOf(QQuickItem *item);

// The replacement of an object takes the old object's place among its parent's children and,
// when the parent is an item (a window's content item), in the item's resources, so that code
// walking the parent's data finds the replacement where a fresh load puts it. The old object is
// taken out of both (and has no parent after).
void takePlaceOf(QObject *old, QObject *replacement);

// The item's resources, in the order they were added; none for an item that never had any.
QList<QObject *> resourcesOf(QQuickItem *item);
// Moves the object to the index among the holder's children, or among the item's resources,
// without telling any of them: QObject offers no other way to change the order of its children
// than taking them out and in again, which tells every one of them. Nothing for an object not
// among them, or an index out of range.
void moveAmongChildren(QObject *holder, QObject *object, int to);
void moveAmongResources(QQuickItem *item, QObject *object, int to);

// The object as the interceptor of the values written to the property (a Behavior), given the
// property as its target; null when the object intercepts no values.
QQmlPropertyValueInterceptor *interceptorOf(QObject *object, const QQmlProperty &property);

// The index of the signal among the signals of its class and of the classes it derives from, by
// which the engine's notifications name it: the signal of the object found by its signature, or
// the signal given.
int objectSignalIndex(QObject *object, const QMetaMethod &signal);

// Tells the engine's bindings and handlers that listen to the object's signal of that index that
// it was emitted; nothing for an object the engine holds no data of, or that is being deleted.
void notifyListeners(QObject *object, int signalIndex);

} // namespace ObjectChangePrivate

#endif // OBJECTCHANGEPRIVATE_H
