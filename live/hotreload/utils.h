#ifndef UTILS_H
#define UTILS_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

class QQmlAbstractBinding;
class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QQmlError;
class QQmlImportNamespace;
class QQmlImports;
class QQmlProperty;

namespace QV4 {
struct IdentifierHash;
namespace CompiledData {
struct Object;
} // namespace CompiledData
} // namespace QV4

namespace QQmlJS {
struct QmlImport;
} // namespace QQmlJS

// Guarded pointers in hashed containers (QSet<QPointer<QQmlContext>>) hash by the object.
template<typename T>
inline uint qHash(const QPointer<T> &pointer, uint seed = 0)
{
    return qHash(pointer.data(), seed);
}

// Static operations through which the hot reload engine reads and changes the running QML
// object tree and the caches of the QML engine. Most of them work on private structures of
// the QML engine of Qt 5.15.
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

    // Contexts and ids
    static QQmlContext *ownQmlContext(QObject *object, const QString &directory);
    static QString findId(const QV4::IdentifierHash &ids, int index);
    static void addObjectToContext(QObject *object, const QString &name, QQmlContext *context,
                                   QSet<QPointer<QQmlContext>> skipped);

    // Imports
    static QQmlImportNamespace *findImportNamespace(const QQmlImports &imports,
                                                    const QString &qualifier);
    static bool qmlImportExists(QQmlContext *context, const QQmlJS::QmlImport &import);
    static bool addQmlImport(QQmlContext *context, const QQmlJS::QmlImport &import,
                             QList<QQmlError> *errors);

    // Engine registration and caches
    static bool registerQmlDirEntry(bool singleton, const QString &filePath, int major, int minor,
                                    const QString &typeName);
    static void clearQmlSingletons(QQmlEngine *engine, bool includeQrc);
    static bool removeFileFromCache(QQmlEngine *engine, const QUrl &fileUrl);
    static QString getErrorString(const QList<QQmlError> &errors, const QString &cacheDirectory);

    // Loaders
    static QSet<QObject *> loadersDependentOn(const QUrl &fileUrl, QObject *root,
                                              QObject *contentLoader, const QString &directory);
    static void resetLoaderSource(QObject *loader);

    // Compiled documents and bindings
    static const QV4::CompiledData::Object *getComponentDefinitionObject(QQmlComponent *component);
    static QQmlAbstractBinding *getPropertyBinding(const QQmlProperty &property);
    static void addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding);
};

#endif // UTILS_H
