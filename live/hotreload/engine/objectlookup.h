#ifndef OBJECTLOOKUP_H
#define OBJECTLOOKUP_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

class QQmlContextData;

// What the walks and look-ups of the live tree read of the engine's data of an object: the
// properties every object of a walk is asked for, read through its QML property cache; the
// contexts it was made in.
namespace ObjectLookup {

// The properties a walk reads of every object.
enum class WalkedName {
    ElementAutoId,
    ComponentAutoId,
    ContentItem,
};
// The value of the property of the name on the object, found in its QML property cache, or
// else the value of its dynamic property of the name; invalid when it has neither. Asking the
// object's meta-object instead makes the engine build one for each type of a document that
// declares properties, which for a tree with auto ids costs more than the whole walk.
QVariant readProperty(QObject *object, WalkedName name);
// The same for an auto id, as text: a string property is read as it is stored, without a
// QQmlProperty or a QVariant. False when the object has no such property.
bool readAutoId(QObject *object, WalkedName name, QString *text);
// The element auto id that the object's most derived document gives it, read from its QML
// property cache; empty when there is none.
QString topElementAutoId(QObject *object);
// Whether the object declares an element auto id: looked up in its QML property cache when it
// can be read (asking its meta-object would make the engine build one for every object of a
// document that declares properties), else among its properties.
bool declaresElementAutoId(QObject *object);

// Whether the object is on its way out with its QML context already invalidated.
bool isReleased(const QObject *object);
// The QML context the object was made in, as a handle to compare; null when it has none.
QQmlContextData *creationContext(const QObject *object);
// Whether the object is the context object of the outermost context it lives in: the root of
// what a component made.
bool isOuterContextObject(const QObject *object);
// The attached objects of the object by the function of their attaching type; null when it
// has none.
const QHash<QQmlAttachedPropertiesFunc, QObject *> *attachedObjects(QObject *object);

} // namespace ObjectLookup

#endif // OBJECTLOOKUP_H
