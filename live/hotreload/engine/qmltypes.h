#ifndef QMLTYPES_H
#define QMLTYPES_H

#include "engine/qmlengineaccesshandles.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVector>
#include <QtQml/qqml.h>

#include <functional>

class QObject;
class QQmlComponent;
class QQmlProperty;
class QQmlPropertyCache;
struct QMetaObject;


// What the QML type registry and the engine's compiled types tell of objects and documents:
// the registered singletons, the property caches and native meta-objects of objects, the
// types a compiled object tree uses, and what a type's documents make.
namespace QmlTypes {

// A singleton type registered with QML: the file that declares it (empty for a native one)
// and its type id, by which QQmlEngine::singletonInstance() makes or finds its instance.
struct SingletonType
{
    QUrl sourceUrl;
    int typeId;
};
QList<SingletonType> singletonTypes();

// The object's QML property cache when it can be read; null when it has none, or when it is
// one Qt shares among the objects of a dynamic meta-object of their own kind, which may name
// the meta-object of an object deleted since.
QQmlPropertyCache *propertyCache(const QObject *object);
// The meta-object of the object's C++ class, without building the meta-object of its QML type.
const QMetaObject *nativeMetaObject(const QObject *object);
// The index of the value-type property that the property names (pixelSize of font.pixelSize);
// -1 when it names a whole property.
int valueTypeIndex(const QQmlProperty &property);

using CompiledObjectVisitor
        = std::function<void(QV4::ExecutableCompilationUnit *, const QV4::CompiledData::Object *)>;
// Calls the visitor for the object and for every object nested in it through object bindings,
// inside one compilation unit.
void iterateCompiledObjectTree(QV4::ExecutableCompilationUnit *unit,
                               const QV4::CompiledData::Object *object,
                               const CompiledObjectVisitor &visitor, int depth);

// A use of a document's type by an object of a compiled tree.
struct TypeUse
{
    // The document that declares the type.
    QUrl url;
    // Set when the type is an inline component of the component's own document: its name.
    bool ownInlineComponent = false;
    QString inlineComponentName;
};
// Calls the visitor for each use of a document's type in the objects of the component's
// compiled tree below root, and, where the visitor returns true, in the objects of the type's
// own tree, and so on down.
void visitTypeUses(QQmlComponent *component, const QV4::CompiledData::Object *root,
                   const std::function<bool(const TypeUse &)> &visitor);

// Whether the root of an inline component among the document levels of the object binds the
// property of the name (the first part of a grouped name).
bool setByInlineComponent(QObject *object, const QStringRef &name);
// Whether the property of holder named aliasName is an alias onto the property, or onto the
// whole value it is a part of (font for font.pixelSize).
bool isAliasOnto(QObject *holder, const QString &aliasName, const QQmlProperty &property);

// What a fresh load makes while it makes the holder as its type's documents declare it: the
// attaching types (Component, Keys) whose attached objects the bindings of those documents'
// objects name, and the objects of the grouped properties they bind (a Rectangle's border).
// The holder's own document is not one of them.
struct TypeDocumentObjects
{
    QVector<QQmlAttachedPropertiesFunc> attaching;
    QSet<QObject *> grouped;
};
TypeDocumentObjects madeByTypeDocuments(QObject *holder);
// How many children the constructor of the holder's type makes, before a fresh load sets any
// of its properties (a TextEdit's document): the children of an object made by that
// constructor alone, counted once for each type. Only Qt's own Quick and QML types are made
// for it; the objects of other modules are taken to make none.
int madeByConstructor(QObject *holder);

} // namespace QmlTypes

#endif // QMLTYPES_H
