/*
 * Gives the hot reload its access to engine state that Qt does not expose: registered QML types,
 * singleton instances, the type loader's caches, the imports of a context, script strings and a
 * Loader's component. Most functions take an engine or a context, reach the private data behind it
 * and read or change it in place, so their effects are seen by the running program at once. Import
 * functions first pass requireReadableImports, which throws when the probe of Qt's import layout
 * failed. The type loader's caches are touched under its lock.
 */
#include "engine/qmlengineaccess.h"

#include "engine/qmlprivatemembers.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"

#include <QtCore/QFileInfo>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/QQmlProperty>

// Qt 5.15 private QML engine API.
#include <private/qqmlcomponent_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldirparser_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlimport_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlscriptstring_p.h>
#include <private/qqmltypedata_p.h>
#include <private/qqmltypeloader_p.h>
#include <private/qqmltypenamecache_p.h>
#include <private/qquickloader_p_p.h>

#include <limits>
#include <type_traits>

// The members read below; a Qt that lays them out otherwise fails the build here.
static_assert(std::is_same<decltype(QQmlEnginePrivate::typeLoader), QQmlTypeLoader>::value,
              "QQmlEnginePrivate::typeLoader changed");
static_assert(std::is_same<decltype(QQmlType::SingletonInstanceInfo::url), QUrl>::value,
              "QQmlType::SingletonInstanceInfo::url changed");
static_assert(
        std::is_same<decltype(QQmlContextData::imports), QQmlRefPointer<QQmlTypeNameCache>>::value,
        "QQmlContextData::imports changed");
static_assert(
        std::is_same<decltype(QQmlImportNamespace::imports), QList<QQmlImportInstance *>>::value,
        "QQmlImportNamespace::imports changed");
static_assert(std::is_same<decltype(QQmlImportInstance::url), QString>::value,
              "QQmlImportInstance::url changed");
static_assert(std::is_same<decltype(QQmlImportInstance::uri), QString>::value,
              "QQmlImportInstance::uri changed");
static_assert(std::is_same<decltype(QQmlImportInstance::majversion), int>::value,
              "QQmlImportInstance::majversion changed");
static_assert(std::is_same<decltype(QQmlImportInstance::minversion), int>::value,
              "QQmlImportInstance::minversion changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::context), QQmlContext *>::value,
              "QQmlScriptStringPrivate::context changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::scope), QObject *>::value,
              "QQmlScriptStringPrivate::scope changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::script), QString>::value,
              "QQmlScriptStringPrivate::script changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::bindingId), int>::value,
              "QQmlScriptStringPrivate::bindingId changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::lineNumber), quint16>::value,
              "QQmlScriptStringPrivate::lineNumber changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::columnNumber), quint16>::value,
              "QQmlScriptStringPrivate::columnNumber changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::isStringLiteral), bool>::value,
              "QQmlScriptStringPrivate::isStringLiteral changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::isNumberLiteral), bool>::value,
              "QQmlScriptStringPrivate::isNumberLiteral changed");
static_assert(std::is_same<decltype(QQmlScriptStringPrivate::numberValue), double>::value,
              "QQmlScriptStringPrivate::numberValue changed");
static_assert(std::is_same<decltype(QQuickLoaderPrivate::component),
                           QQmlStrongJSQObjectReference<QQmlComponent>>::value,
              "QQuickLoaderPrivate::component changed");

namespace {

// The engine's import lists are read through a layout of their private data: where the probe
// refused it, an import change is not applied but reloads in full.
void requireReadableImports(QQmlContext *context)
{
    // Both readers of import lists call this before their first access, so a layout that does not
    // hold ends in an exception rather than in reads of wrong memory.
    if (!QmlEngineAccess::readsImportLists(context->engine()))
        throw hot_reload_exception(
                QStringLiteral("Could not read the imports of %1: Qt's import lists are not laid "
                               "out as the hot reload reads them")
                        .arg(context->baseUrl().toString()));
}

QQmlImportNamespace *findImportNamespace(const QQmlImports &imports, const QString &qualifier)
{
    // Imports without a qualifier share one namespace, which is reached apart from the qualified
    // ones. For "import QtQuick.Controls as C" the qualifier is "C".
    if (qualifier.isEmpty())
        return QmlPrivateMembers::unqualifiedNamespace(imports);
    return QmlPrivateMembers::qualifiedNamespace(imports, qualifier);
}

} // namespace

namespace QmlEngineAccess {

bool readsImportLists(QQmlEngine *engine)
{
    // The probe runs once, on the engine of the first call, and its answer then serves every
    // engine: the layout belongs to the Qt library in the process, not to one engine.
    static const bool reads = QmlPrivateMembers::importsLayoutHolds(engine);
    return reads;
}

QList<QmlDirType> qmlDirTypes(const QString &text)
{
    QQmlDirParser parser;
    parser.parse(text);
    QList<QmlDirType> types;
    const auto components = parser.components();
    for (const QQmlDirParser::Component &entry : components)
        types.append({entry.typeName, entry.fileName, entry.majorVersion, entry.minorVersion,
                      entry.singleton});
    return types;
}

bool registerQmlDirEntry(bool singleton, const QString &filePath, int major, int minor,
                         const QString &typeName)
{
    const QUrl url(QUrl::fromLocalFile(filePath).toString());

    // The file's URL identifies the type here, so a file has to be looked up before it is
    // registered again.
    const QQmlType registered = QQmlMetaType::qmlType(url);
    if (registered.isValid()) {
        // A file already registered as the wanted kind is left as it is; the name and version
        // passed in are not compared. Only a change between singleton and plain type goes on to
        // unregister it.
        if (registered.isCompositeSingleton() == singleton)
            return true;
        QQmlMetaType::unregisterType(registered.index());
        // Unregistering reports no result, so the lookup is repeated. If the URL still has a type,
        // registering would put a second kind beside the first, and the function gives up instead.
        const QQmlType remaining = QQmlMetaType::qmlType(url);
        if (remaining.isValid()) {
            qCWarning(logHR) << "Could not unregister non-singleton QML type, singleton will not "
                                "be available:"
                             << remaining.qmlTypeName();
            return false;
        }
    }

    // The registration structs below hold a bare pointer into this array, so it must live until
    // the register call has returned.
    const QByteArray name = typeName.toUtf8();
    if (singleton) {
        const QQmlPrivate::RegisterCompositeSingletonType type
                = {url, "", major, minor, name.constData()};
        QQmlMetaType::registerCompositeSingletonType(type);
    } else {
        const QQmlPrivate::RegisterCompositeType type = {url, "", major, minor, name.constData()};
        QQmlMetaType::registerCompositeType(type);
    }

    // Success is judged by what the registry now holds for the URL, not by the register call.
    const QQmlType created = QQmlMetaType::qmlType(url);
    if (!created.isValid()) {
        qCWarning(logHR) << "Could not register singleton QML type, singleton will not be "
                            "available:"
                         << typeName;
        return false;
    }
    qCDebug(logHR) << "New QML type registered:" << created.sourceUrl()
                   << "(singleton:" << (created.isCompositeSingleton() ? "true" : "false") << ")";
    return true;
}

void clearQmlSingletons(QQmlEngine *engine, bool includeQrc)
{
    if (!engine)
        return;
    QQmlEnginePrivate *enginePrivate = QQmlEnginePrivate::get(engine);
    const QList<QQmlType> singletons = QQmlMetaType::qmlSingletonTypes();
    for (const QQmlType &type : singletons) {
        // Singletons implemented in C++ or by a script callback have no document to reload, so
        // they keep their instance and state.
        if (!type.isCompositeSingleton())
            continue;
        const QUrl url = type.singletonInstanceInfo() ? type.singletonInstanceInfo()->url
                                                      : type.sourceUrl();
        if (!includeQrc && url.scheme() == QLatin1String("qrc"))
            continue;
        qCDebug(logHR).nospace() << "Clear singleton instance: " << type.qmlTypeName()
                                 << ", URL: " << url;
        // The type stays registered and just its instance goes, so the next use creates one from
        // the document as it is then. Raw pointers from compositeSingletonInstances must not be
        // used past this point.
        enginePrivate->destroySingletonInstance(type);
    }
}

QList<QPair<QUrl, QObject *>> compositeSingletonInstances(QQmlEngine *engine)
{
    QList<QPair<QUrl, QObject *>> instances;
    if (!engine)
        return instances;
    // The hash holds the singletons this engine has already created, so listing them creates none.
    // It is the engine's own hash, not a copy, and must not change during the loop.
    const QHash<QQmlType, QJSValue> &made
            = QmlPrivateMembers::singletonInstances(QQmlEnginePrivate::get(engine));
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        QObject *instance = it.value().toQObject();
        // toQObject gives null for a value that wraps no object, or whose object is gone. The
        // pointers returned are not owned by the caller.
        if (instance && it.key().isCompositeSingleton())
            instances.append(qMakePair(it.key().sourceUrl(), instance));
    }
    return instances;
}

// Makes the engine look at a file afresh. True means that something outdated was dropped: either
// the loaded document, or a remembered absence of a file that exists by now. False means that
// nothing held for this file stood in the way.
bool removeFileFromCache(QQmlEngine *engine, const QUrl &fileUrl)
{
    if (!engine)
        return false;
    QQmlTypeLoader *loader = &QQmlEnginePrivate::get(engine)->typeLoader;

    if (loader->isTypeLoaded(fileUrl)) {
        loader->lock();
        // take hands the cache's reference over to this function, which must therefore release it
        // once. Types still in use elsewhere hold references of their own and survive.
        QQmlTypeData *typeData = QmlPrivateMembers::typeCache(loader).take(fileUrl);
        loader->unlock();
        // Released outside the lock: the last reference destroys the type data.
        if (typeData)
            typeData->release();
        return true;
    }

    // A file that is not loaded, typically a new one: forget a remembered absence.
    const QFileInfo info(fileUrl.toLocalFile());
    // The directory cache is keyed by the path with its closing slash: /app/ui/Card.qml is split
    // into "/app/ui/" and "Card.qml".
    const QString directory = info.path() + QLatin1Char('/');
    const QString name = info.fileName();
    // The loader answers from its cache where it can. A yes means that no absence is remembered,
    // so there is nothing to forget.
    if (loader->fileExists(directory, name))
        return false;

    // The lock is taken only for the edit of the cache, between the two fileExists calls, which do
    // their own locking.
    loader->lock();
    QCache<QString, QCache<QString, bool>> &dirCache = QmlPrivateMembers::importDirCache(loader);
    const bool cached = dirCache.contains(directory);
    if (cached) {
        // A present key with a null value records a missing directory, which is why contains is
        // asked apart from object. In a known directory just this one name is forgotten, so the
        // answers for its other files stay.
        if (QCache<QString, bool> *files = dirCache.object(directory))
            files->remove(name);
        else
            dirCache.remove(directory); // the directory itself was missing when asked
    }
    loader->unlock();
    // With the entry gone this asks the disk again, so a file that is still missing gives false.
    return cached && loader->fileExists(directory, name);
}

QList<QUrl> loadedDocumentUrls(QQmlEngine *engine)
{
    if (!engine)
        return {};
    QQmlTypeLoader *loader = &QQmlEnginePrivate::get(engine)->typeLoader;
    loader->lock();
    // keys copies the URLs while the lock is held, so the caller can go through them, and even
    // drop documents from the cache, without it.
    const QList<QUrl> urls = QmlPrivateMembers::typeCache(loader).keys();
    loader->unlock();
    return urls;
}

bool anyImport(QQmlContext *context, const QString &qualifier,
               const std::function<bool(const QString &url, const QString &uri, int major,
                                        int minor)> &match)
{
    if (!context)
        return false;
    QQmlContextData *data = QQmlContextData::get(context);
    if (!data || !data->imports)
        return false;
    // This comes after the null checks, so a context without imports gets a plain false and never
    // the exception.
    requireReadableImports(context);

    const QQmlImports &imports = QmlPrivateMembers::imports(data->imports.data());
    QQmlImportNamespace *ns = findImportNamespace(imports, qualifier);
    if (!ns)
        return false;
    // The imports are tried in the order of the engine's list, and the first that match accepts
    // ends the search.
    for (const QQmlImportInstance *instance : qAsConst(ns->imports)) {
        if (match(instance->url, instance->uri, instance->majversion, instance->minversion))
            return true;
    }
    return false;
}

bool addImport(QQmlContext *context, const QString &directoryUrl, const QString &uri,
               const QString &qualifier, int major, int minor, QList<QQmlError> *errors)
{
    if (!context || !context->engine())
        return false;
    QQmlContextData *data = QQmlContextData::get(context);
    if (!data || !data->imports)
        return false;
    requireReadableImports(context);

    // This is the import list the live context resolves names with, not a copy, so an added import
    // takes effect for what is evaluated there from now on.
    QQmlImports &imports = QmlPrivateMembers::imports(data->imports.data());
    QQmlImportDatabase *database
            = QQmlEnginePrivate::get(context->engine())->typeLoader.importDatabase();
    // Asked before the import is added, because adding it creates the namespace and the qualifier
    // would then no longer look new. A second import under a known qualifier needs no further
    // entry in the name cache.
    const bool newQualifier = !qualifier.isEmpty() && !findImportNamespace(imports, qualifier);

    bool added = false;
    // A directory URL takes precedence: uri, major and minor are then unused, and the import gets
    // the fixed version 1.0.
    if (!directoryUrl.isEmpty()) {
        added = imports.addFileImport(database, directoryUrl, qualifier, 1, 0, false, errors);
    } else {
        QString qmldirPath;
        QString qmldirUrl;
        const auto located
                = imports.locateLocalQmldir(database, uri, major, minor, &qmldirPath, &qmldirUrl);
        // Not finding a qmldir is no failure yet, since a module registered from C++ alone has
        // none. The paths are cleared so that nothing half found is passed on, and
        // addLibraryImport decides.
        if (located != QQmlImports::QmldirFound) {
            qmldirPath.clear();
            qmldirUrl.clear();
        }
        added = imports.addLibraryImport(database, uri, qualifier, major, minor, qmldirPath,
                                         qmldirUrl, false, errors);
    }

    // Make Qualifier.Type resolve in the context.
    if (added && newQualifier)
        data->imports->add(QHashedString(qualifier), -1, QHashedString());
    return added;
}

QQmlScriptString scriptString(QQmlContext *context, QObject *scope, const QString &text, int line,
                              int column, const QVariant &literal)
{
    QQmlScriptString script;
    QQmlScriptStringPrivate *data = QmlPrivateMembers::scriptStringData(script);
    data->context = context;
    data->scope = scope;
    data->script = text;
    // No compiled binding stands behind this string, so the engine has to compile the expression
    // from script.
    data->bindingId = -1;
    constexpr int maxPosition = std::numeric_limits<quint16>::max();
    data->lineNumber = quint16(qBound(0, line, maxPosition));
    data->columnNumber = quint16(qBound(0, column, maxPosition));
    // The literal's exact type decides. QVariant(5.0) is a number literal, while QVariant(5) holds
    // an int and sets neither flag, so callers must pass numbers as double. An invalid variant
    // marks an ordinary expression.
    data->isStringLiteral = literal.userType() == QMetaType::QString;
    data->isNumberLiteral = literal.userType() == QMetaType::Double;
    data->numberValue = data->isNumberLiteral ? literal.toDouble() : 0;
    return script;
}

bool samePropertyIndex(const QQmlProperty &first, const QQmlProperty &second)
{
    // Only the indexes are compared, not the objects, so properties of two different objects can
    // be the same here. The value type part counts: font.pixelSize and font.bold differ although
    // both belong to font.
    return QQmlPropertyPrivate::propertyIndex(first) == QQmlPropertyPrivate::propertyIndex(second);
}

QQmlComponent *loaderComponent(QObject *loader)
{
    // QQuickLoader is not exported; its private data is reached through QObjectPrivate.
    auto *loaderPrivate = static_cast<QQuickLoaderPrivate *>(QObjectPrivate::get(loader));
    // The cast above is unchecked, so loader must be a QQuickLoader. The component stays with the
    // loader, and the result is null while it has none.
    return loaderPrivate->component.data();
}

} // namespace QmlEngineAccess
