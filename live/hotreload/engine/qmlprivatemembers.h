#ifndef QMLPRIVATEMEMBERS_H
#define QMLPRIVATEMEMBERS_H

//
// Access to members that the Qt 5.15 QML engine keeps private, for the few places of the hot
// reload engine that must change engine caches Qt offers no API for. Pinned to Qt 5.15.
// qmlprivatemembers.cpp, the one source file that names the private members, defines them.
//

#include "engine/qmlengineaccesshandles.h"

#include <QtCore/QByteArray>
#include <QtCore/QCache>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include <cstddef>

class QJSValue;
class QQmlAbstractBinding;
class QQmlBinding;
class QQmlBoundSignal;
class QQmlBoundSignalExpression;
class QQmlEngine;
class QQmlEnginePrivate;
class QQmlImportNamespace;
class QQmlListAccessor;
class QQuickRepeater;
class QQuickViewSection;
class QQmlComponent;
class QQmlInstanceModel;
class QQmlJavaScriptExpression;
class QQmlNotifier;
class QQmlNotifierEndpoint;
class QQmlImports;
class QQmlPropertyCache;
class QQmlPropertyValueInterceptor;
class QQmlScriptBlob;
class QQmlScriptData;
class QQmlScriptString;
class QQmlScriptStringPrivate;
class QQmlType;
class QQmlTypeData;
class QQmlTypeLoader;
class QQmlTypeNameCache;
class QQmlValueTypeProxyBinding;

namespace QmlPrivateMembers {

// The singleton instances the engine has made, by type.
const QHash<QQmlType, QJSValue> &singletonInstances(QQmlEnginePrivate *engine);

// The import list of a type-name cache (the imports of a document context).
QQmlImports &imports(QQmlTypeNameCache *cache);

// The namespace of the unqualified imports.
QQmlImportNamespace *unqualifiedNamespace(const QQmlImports &imports);

// Whether the import lists of the engine's documents are laid out as the two functions around
// this one read them: checked on the imports of a document compiled here, without following a
// pointer before it is known to be Qt's. headShift reads the private data as if it began that
// many bytes further on, which only a test asks for. A refusal is logged.
bool importsLayoutHolds(QQmlEngine *engine, std::ptrdiff_t headShift = 0);

// The namespace of the imports qualified with prefix.
QQmlImportNamespace *qualifiedNamespace(const QQmlImports &imports, const QString &prefix);

// The loaded documents by URL; each entry holds a reference on its type data.
QHash<QUrl, QQmlTypeData *> &typeCache(QQmlTypeLoader *loader);

// The compiled unit of a loaded document; null while it is not compiled or failed to.
QV4::ExecutableCompilationUnit *documentUnit(QQmlTypeData *document);
// The compiled script of a loaded script file; null while it is not compiled.
QQmlScriptData *scriptData(QQmlScriptBlob *script);

// Per directory (ending in "/"), whether a file name exists; a null entry for a missing
// directory.
QCache<QString, QCache<QString, bool>> &importDirCache(QQmlTypeLoader *loader);

// The first of the bindings of value-type sub-properties (font.pixelSize) that a proxy binding
// holds for its core property; the others follow through nextBinding().
QQmlAbstractBinding *subBindings(QQmlValueTypeProxyBinding *proxy);

// The next of the expressions (bindings, handlers) of the same context.
QQmlJavaScriptExpression *nextExpression(QQmlJavaScriptExpression *expression);

// The next of the bound signal handlers of the same object.
QQmlBoundSignal *&nextSignal(QQmlBoundSignal *signal);

// The links of an endpoint in the list of those a signal notifies: the next one, which was
// connected before it and is notified before it, and the pointer that holds the endpoint.
QQmlNotifierEndpoint *&nextEndpoint(QQmlNotifierEndpoint *endpoint);
// The endpoint a notifier notifies first, the one connected last.
QQmlNotifierEndpoint *firstEndpoint(QQmlNotifier *notifier);
QQmlNotifierEndpoint **&endpointHolder(QQmlNotifierEndpoint *endpoint);

// The function a slot object calls: the same for all slot objects of one kind.
using SlotFunction = void (*)(int, QtPrivate::QSlotObjectBase *, QObject *, void **, bool *);
SlotFunction slotFunction(const QtPrivate::QSlotObjectBase *slot);

// The connection data a connection handle refers to.
void *&connectionData(QMetaObject::Connection &connection);

// The signal index of a handler's expression, by which it converts the arguments it receives.
int &signalIndex(QQmlBoundSignalExpression *expression);

// The next property value interceptor of the same interceptor meta-object.
QQmlPropertyValueInterceptor *&nextInterceptor(QQmlPropertyValueInterceptor *interceptor);

// Whether the binding may write its property past the interceptors of its object: set for the
// bindings of properties that had no interceptor when the object was created.
void setCanUseAccessor(QQmlAbstractBinding *binding, bool canUse);

// The class name that the meta-object of a document type's objects will have; it is read when
// the first object is created.
QByteArray &dynamicClassName(QQmlPropertyCache *cache);

// The data of a script string, made for it when it has none: Qt fills it in only when it
// creates objects from a compiled document.
QQmlScriptStringPrivate *scriptStringData(QQmlScriptString &script);

// The value a list accessor reads its entries from (a number for a count, a list of values).
QVariant &listAccessorValue(QQmlListAccessor &list);

// The model a repeater makes its items from, and the value given to its model property.
QQmlInstanceModel *repeaterModel(QQuickRepeater *repeater);
QVariant repeaterDataSource(QQuickRepeater *repeater);
// Gives the repeater the value it keeps as its model, without the write to its model property,
// which would make its model anew.
void setRepeaterDataSource(QQuickRepeater *repeater, const QVariant &model);

// The component a list makes its section labels from, and that component written past the
// setter, which lets the labels made from the one before go.
QQmlComponent *sectionDelegate(QQuickViewSection *section);
void setSectionDelegate(QQuickViewSection *section, QQmlComponent *component);

// The objects whose signals a binding listens to: those whose properties it read when it last
// ran.
QList<QObject *> bindingSenders(QQmlBinding *binding);

} // namespace QmlPrivateMembers

#endif // QMLPRIVATEMEMBERS_H
