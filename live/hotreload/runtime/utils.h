#ifndef UTILS_H
#define UTILS_H

#include "engine/pointerhash.h"
#include "engine/qmlengineaccesshandles.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include <functional>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QQmlError;
class QQmlProperty;
class QQuickAnchors;
class QQuickItem;


namespace QQmlJS {
struct PropertyDefinition;
struct QmlImport;
} // namespace QQmlJS

// Static operations through which the hot reload engine reads and changes the running QML
// object tree and the caches of the QML engine. What they reach of the private structures of
// the QML engine of Qt 5.15 they reach through engine/.
class Utils
{
public:
    Utils() = delete;

    // QML basic type names to meta type ids; every other name stands for QObject*.
    static const QMap<QString, int> QML_TYPE_TO_META_TYPE;

    // Identity and types
    static QByteArray stringHashCode(const QString &text);
    static int stringHashCode16(const QString &text);
    static bool isInstanceOf(const QObject *object, const QString &classPrefix);
    static int getActualType(int type, int userType);
    static int getActualType(const QVariant &value);
    static int getMetaType(const QVariant &value);
    static int qmlTypeToMetaType(QString typeName);
    static bool isInsideDirectory(const QUrl &url, const QString &directory);
    static QUrl runtimeTextUrl(const QUrl &documentUrl);

    // Contexts and ids
    static QQmlContext *ownQmlContext(QObject *object, const QString &directory);
    static void addObjectToContext(QObject *object, const QString &name, QQmlContext *context,
                                   QSet<QPointer<QQmlContext>> skipped);

    // Imports
    static bool qmlImportExists(QQmlContext *context, const QQmlJS::QmlImport &import);
    static bool addQmlImport(QQmlContext *context, const QQmlJS::QmlImport &import,
                             QList<QQmlError> *errors);

    // Engine caches
    // The instances the engine has made of the QML singletons whose files lie in directory;
    // none is made.
    static QList<QObject *> singletonInstancesIn(QQmlEngine *engine, const QString &directory);
    // Removes every loaded document inside directory: a document compiled against a changed
    // file keeps the old version of it.
    static void removeDirectoryFromCache(QQmlEngine *engine, const QString &directory);
    static QString getErrorString(const QList<QQmlError> &errors, const QString &cacheDirectory);

    // Loaders
    static QSet<QObject *> loadersDependentOn(const QUrl &fileUrl, QObject *root,
                                              QObject *contentLoader, const QString &directory);
    static void resetLoaderSource(QObject *loader);

    // Compiled documents
    // The element auto id of the object the component makes; null when it has none.
    static QString componentAutoId(QQmlComponent *component);
    static bool applyCompiledBinding(const QV4::CompiledData::Binding *binding,
                                     const QV4::ExecutableCompilationUnit *unit,
                                     const QQmlProperty &property);
    static bool writePropertyQmlDefaultValue(QObject *object, const QQmlProperty &property,
                                             bool fromDocument);
    // The value or binding that a compiled object, or the documents it inherits, gives the
    // property of the live object it made; false when none of them sets it.
    static bool writeCompiledObjectValue(const QV4::ExecutableCompilationUnit *unit,
                                         const QV4::CompiledData::Object *compiled, QObject *object,
                                         const QQmlProperty &property);
    // An alias whose value an instance no longer sets: its target gets what the document that
    // declares the target gives it. False for a property that is no alias of a compiled
    // document.
    static bool writeAliasTargetDefault(QObject *object, const QQmlProperty &property);

    // Object tree
    // Takes object out of its parent and deletes it: at once, or with later, at the next turn
    // of the event loop (what still refers to it until then does not hear of it going).
    static void deleteObject(QObject *parent, QObject *object, bool later = false);
    static void addInterceptor(QObject *object, const QQmlProperty &property,
                               QQmlPropertyValueInterceptor *interceptor);
    // Takes interceptor off whichever interceptor meta-object of object's chain holds it.
    static void removeInterceptor(QObject *object, QQmlPropertyValueInterceptor *interceptor);
    // Places item among the child items of parent, reverseIndex counted siblings before the
    // end; an item of another parent (or of none) is added when addIfMissing. Whoever reads
    // parent's children when they change finds the item at its place.
    static void insertChildAt(QQuickItem *parent, QQuickItem *item, int reverseIndex,
                              bool addIfMissing);
    // Adds item to parent's child items by add (setting its parent item when not given), and
    // calls place as soon as parent holds it: before parent tells that its children changed.
    static void addChildItem(QQuickItem *parent, QQuickItem *item,
                             const std::function<void()> &place,
                             const std::function<void()> &add = {});
    // Adds item so, placed reverseIndex counted siblings before the end.
    static void addChildItemAt(QQuickItem *parent, QQuickItem *item, int reverseIndex,
                               const std::function<void()> &add = {});

    // Bindings and signal handlers
    static QQmlAbstractBinding *getPropertyBinding(const QQmlProperty &property);
    static bool removePropertyBinding(const QQmlProperty &property);
    static void addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding);
    // The context in which the expressions of a change are created: the object's own context
    // in the project for a change of a document's root object, else the object's context.
    static QQmlContext *expressionContext(QObject *object, bool rootChange,
                                          const QString &documentDirectory);
    static void addPropertyBinding(QObject *object, const QQmlProperty &property,
                                   QQmlContext *context, const QString &text, const QUrl &url,
                                   int line);
    static QQmlBoundSignal *nextSignal(QQmlBoundSignal *signal);
    // With a context, only the handler compiled in it: that of a type's file, or of an instance.
    static void removeSignalHandlers(QObject *object, const QQmlProperty &signalProperty,
                                     QQmlContext *context = nullptr);
    static void addSignalHandler(QObject *object, const QQmlProperty &signalProperty,
                                 QQmlContext *context, const QString &body, const QUrl &url,
                                 int line, int column);

    // Property values
    static QQmlProperty getDefaultProperty(QObject *object);
    static bool writeProperty(const QQmlProperty &property, const QVariant &value);
    // Writes value, or the default of the property's type for an invalid one, to a property a
    // document declares read-only, past the read-only that keeps code from writing it, as the
    // document's value is given to it; its readers are told. False for a writable property, a
    // list or a signal.
    static bool writeReadOnlyProperty(const QQmlProperty &property, const QVariant &value);
    static bool clearProperty(const QQmlProperty &property, QVariant value);
    static bool resetAnchors(QQuickAnchors *anchors, const QQmlProperty &property);
    static void writePropertyDefaultValue(QObject *object, const QQmlProperty &property,
                                          const QString &path = QString());
    // The value a new object of the property's C++ class has.
    static void writeNativeDefaultValue(QObject *object, const QQmlProperty &property,
                                        const QString &path = QString());

    // Scripts (QQmlScriptString properties): the object keeps the script and runs it itself,
    // when and where it chooses; a binding would run it at once, outside the names it gives it.
    static bool isScriptProperty(const QQmlProperty &property);
    // Gives the property the script as a fresh load gives it: the text written at line and
    // column, run in context with the property's object as its scope. literal is the value of
    // a string or number literal that the text spells, else invalid.
    static void writeScript(const QQmlProperty &property, QQmlContext *context, const QString &text,
                            const QVariant &literal, int line, int column);
    // The same for the value of a definition read from a document.
    static void writeScript(const QQmlProperty &property, QQmlContext *context,
                            const QQmlJS::PropertyDefinition &definition);
};

#endif // UTILS_H
