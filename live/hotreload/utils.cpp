#include "utils.h"

#include "childitempositions.h"
#include "contextidtable_p.h"
#include "hot_reload_exception.h"
#include "hotreloadlogging.h"
#include "loaderutil.h"
#include "match.h"
#include "qmljssimplereader.h"
#include "qmlprivatemembers_p.h"
#include "qmltypenames.h"
#include "runtimeindex_p.h"
#include "runtimelookup.h"
#include "typecompilationunitutil.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

// Qt 5.15 private QML engine API.
#include <private/qjsvalue_p.h>
#include <private/qmetaobject_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlimport_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qqmltypeloader_p.h>
#include <private/qqmltypenamecache_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4functionobject_p.h>
#include <private/qv4identifier_p.h>
#include <private/qv4qmlcontext_p.h>
#include <private/qquickanchors_p.h>
#include <private/qquickanchors_p_p.h>
#include <private/qquickloader_p_p.h>

const QMap<QString, int> Utils::QML_TYPE_TO_META_TYPE = {
        {QStringLiteral("var"), QMetaType::QVariant},
        {QStringLiteral("variant"), QMetaType::QVariant},
        {QStringLiteral("int"), QMetaType::Int},
        {QStringLiteral("bool"), QMetaType::Bool},
        {QStringLiteral("real"), QMetaType::Double},
        {QStringLiteral("string"), QMetaType::QString},
        {QStringLiteral("url"), QMetaType::QUrl},
        {QStringLiteral("color"), QMetaType::QColor},
        {QStringLiteral("font"), QMetaType::QFont},
        {QStringLiteral("time"), QMetaType::QTime},
        {QStringLiteral("date"), QMetaType::QDate},
        {QStringLiteral("datetime"), QMetaType::QDateTime},
        {QStringLiteral("rect"), QMetaType::QRectF},
        {QStringLiteral("point"), QMetaType::QPointF},
        {QStringLiteral("size"), QMetaType::QSizeF},
        {QStringLiteral("vector2d"), QMetaType::QVector2D},
        {QStringLiteral("vector3d"), QMetaType::QVector3D},
        {QStringLiteral("vector4d"), QMetaType::QVector4D},
        {QStringLiteral("matrix4x4"), QMetaType::QMatrix4x4},
        {QStringLiteral("quaternion"), QMetaType::QQuaternion},
};

namespace {

// QML data of a live object; null for an object without QML data or being deleted.
QQmlData *liveQmlData(const QObject *object)
{
    if (!object || QQmlData::wasDeleted(object))
        return nullptr;
    return QQmlData::get(object);
}

// The directory URL a file import of the context's document stands for.
QString fileImportDirectoryUrl(QQmlContext *context, const QQmlJS::QmlImport &import)
{
    const QString directory = QFileInfo(context->baseUrl().toLocalFile()).path();
    return QUrl::fromLocalFile(directory + QLatin1Char('/') + import.fileName + QLatin1Char('/'))
            .toString(QUrl::NormalizePathSegments);
}

void splitVersion(const QString &version, int *major, int *minor)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    *major = parts.value(0).toInt();
    *minor = parts.value(1).toInt();
}

// Takes a context out of its parent's list of child contexts, so that it can be linked under
// another parent (QQmlContextData::setParent only links).
void unlinkContext(QQmlContextData *data)
{
    if (data->prevChild) {
        *data->prevChild = data->nextChild;
        if (data->nextChild)
            data->nextChild->prevChild = data->prevChild;
    }
    data->nextChild = nullptr;
    data->prevChild = nullptr;
    data->parent = nullptr;
}

} // namespace

// --- Identity and types ---

QByteArray Utils::stringHashCode(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
}

int Utils::stringHashCode16(const QString &text)
{
    const QByteArray digest = stringHashCode(text);
    quint16 result = 0;
    for (int i = 0; i + 1 < digest.size(); i += 2) {
        const quint16 word = quint16((quint8(digest.at(i)) << 8) | quint8(digest.at(i + 1)));
        result ^= word;
    }
    return result;
}

bool Utils::isInstanceOf(const QObject *object, const QString &classPrefix)
{
    if (!object)
        return false;
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (QLatin1String(meta->className()).startsWith(QStringView(classPrefix)))
            return true;
    }
    return false;
}

int Utils::getActualType(int type, int userType)
{
    return type == QVariant::UserType ? userType : type;
}

int Utils::getActualType(const QVariant &value)
{
    return getActualType(int(value.type()), value.userType());
}

int Utils::getMetaType(const QVariant &value)
{
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject) {
        if (QObject *object = value.value<QObject *>()) {
            for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
                const QByteArray pointerName = QByteArray(meta->className()) + '*';
                if (const int type = QMetaType::type(pointerName.constData()))
                    return type;
            }
        }
    }
    return int(value.type());
}

int Utils::qmlTypeToMetaType(QString typeName)
{
    return QML_TYPE_TO_META_TYPE.value(typeName, QMetaType::QObjectStar);
}

bool Utils::isInsideDirectory(const QUrl &url, const QString &directory)
{
    const QUrl normalized(url.toString(QUrl::NormalizePathSegments));
    return normalized.path(QUrl::FullyDecoded).startsWith(directory);
}

// The url under which a text cut from a document is compiled while the document runs.
QUrl Utils::runtimeTextUrl(const QUrl &documentUrl)
{
    if (documentUrl.scheme() == QLatin1String("file"))
        return documentUrl;
    return QUrl(QStringLiteral("file:///") + documentUrl.toString());
}

// Compiled under the document's url, the text's root object would get a class named after the
// document, as the document's own root does (console.log shows "Main(0x...)"). In a fresh load
// the object is an inner object of the document, whose class is named after its own type
// (QQuickText_QML_12, shown as QQuickText). The name is taken when the first object is made.
void Utils::nameRootClassAfterType(QQmlComponent *component)
{
    if (!component)
        return;
    const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit
            = QQmlComponentPrivate::get(component)->compilationUnit;
    if (!unit || unit->propertyCaches.count() == 0)
        return;
    QQmlPropertyCache *cache = unit->rootPropertyCache().data();
    if (!cache || !cache->parent())
        return;
    QByteArray &name = QmlPrivateMembers::dynamicClassName(cache);
    if (!name.contains("_QMLTYPE_"))
        return;
    static int counter = 0;
    name = QByteArray(QQmlMetaObject(cache->parent()).className()) + "_QML_"
            + QByteArray::number(++counter);
}

// --- Contexts and ids ---

QQmlContext *Utils::ownQmlContext(QObject *object, const QString &directory)
{
    if (!object)
        return nullptr;
    if (!object->parent())
        return qmlContext(object);

    QQmlData *data = liveQmlData(object);
    if (!data)
        return nullptr;

    QQmlContext *context = nullptr;
    if (QQmlContextData *own = data->ownContext.contextData())
        context = own->asQQmlContext();
    else if (data->outerContext)
        context = data->outerContext->asQQmlContext();
    else
        context = qmlContext(object);
    if (!context || directory.isEmpty())
        return context;

    // Prefer the context of the project document that declares the object.
    while (context->parentContext()) {
        if (isInsideDirectory(context->baseUrl(), directory))
            return context;
        context = context->parentContext();
    }
    return context;
}

QString Utils::findId(const QV4::IdentifierHash &ids, int index)
{
    // IdentifierHash::findId is not exported; walk the hash's entries instead.
    const QV4::IdentifierHashData *data = ids.d;
    if (!data)
        return QString();
    for (int i = 0; i < data->alloc; ++i) {
        const QV4::IdentifierHashEntry &entry = data->entries[i];
        if (entry.identifier.isValid() && entry.value == index)
            return entry.identifier.toQString();
    }
    return QString();
}

void Utils::addObjectToContext(QObject *object, const QString &name, QQmlContext *context,
                               QSet<QPointer<QQmlContext>> skipped)
{
    if (name.isEmpty() || !context)
        return;

    while (skipped.contains(QPointer<QQmlContext>(context)) && context->parentContext())
        context = context->parentContext();

    if (context->contextProperty(name).isValid()) {
        for (QQmlContext *c = context; c; c = c->parentContext()) {
            const int slot = ContextIdTable::slot(c, name);
            if (slot >= 0) {
                QQmlContextData::get(c)->setIdProperty(slot, object);
                RuntimeLookUp::identitiesChanged(object);
                return;
            }
        }
    }

    // No id slot: the name becomes a context property.
    const QVariant value = object ? QVariant::fromValue(object) : QVariant();
    QQmlEngine *engine = context->engine();
    QQmlContext *rootContext = engine ? engine->rootContext() : nullptr;

    QQmlContext *top = nullptr;
    for (QQmlContext *c = context; c && c != rootContext; c = c->parentContext()) {
        if (c->contextObject())
            top = c;
    }
    if (!top)
        top = rootContext;

    if (context == rootContext || (top && context->contextObject() == top->contextObject())
        || !context->parentContext()) {
        if (rootContext)
            rootContext->setContextProperty(name, value);
    } else if (QQmlContextData::get(context)->isInternal) {
        // Contexts the engine made for component instances refuse context properties: put a
        // context of our own between the context and its parent.
        QQmlContextData *data = QQmlContextData::get(context);
        QQmlContext *formerParent = context->parentContext();
        auto *holder = new QQmlContext(formerParent, top ? top->contextObject() : nullptr);
        unlinkContext(data);
        data->setParent(QQmlContextData::get(holder));
        holder->setContextProperty(name, value);
    } else {
        context->setContextProperty(name, value);
    }

    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    RuntimeLookUp::identitiesChanged(object);
}

// --- Imports ---

QQmlImportNamespace *Utils::findImportNamespace(const QQmlImports &imports,
                                                const QString &qualifier)
{
    if (qualifier.isEmpty())
        return QmlPrivateMembers::unqualifiedNamespace(imports);
    return QmlPrivateMembers::qualifiedNamespace(imports, qualifier);
}

bool Utils::qmlImportExists(QQmlContext *context, const QQmlJS::QmlImport &import)
{
    if (!context)
        return false;
    QQmlContextData *data = QQmlContextData::get(context);
    if (!data || !data->imports)
        return false;

    const QQmlImports &imports = QmlPrivateMembers::imports(data->imports.data());
    QQmlImportNamespace *ns = findImportNamespace(imports, import.importId);
    if (!ns)
        return false;

    int major = 0;
    int minor = 0;
    splitVersion(import.version, &major, &minor);

    const bool isFileImport = !import.fileName.isEmpty();
    const QString directoryUrl = isFileImport ? fileImportDirectoryUrl(context, import) : QString();
    for (const QQmlImportInstance *instance : qAsConst(ns->imports)) {
        const bool sameTarget
                = isFileImport ? instance->url == directoryUrl : instance->uri == import.uri;
        // An import written without a version (directory imports) matches whatever version
        // the existing import carries: Qt keeps unversioned directory imports as -1.-1.
        const bool sameVersion = import.version.isEmpty()
                || (instance->majversion == major && instance->minversion >= minor);
        if (sameTarget && sameVersion)
            return true;
    }
    return false;
}

bool Utils::addQmlImport(QQmlContext *context, const QQmlJS::QmlImport &import,
                         QList<QQmlError> *errors)
{
    if (!context || !context->engine())
        return false;
    QQmlContextData *data = QQmlContextData::get(context);
    if (!data || !data->imports)
        return false;

    QQmlImports &imports = QmlPrivateMembers::imports(data->imports.data());
    QQmlImportDatabase *database
            = QQmlEnginePrivate::get(context->engine())->typeLoader.importDatabase();
    const bool newQualifier
            = !import.importId.isEmpty() && !findImportNamespace(imports, import.importId);

    bool added = false;
    if (!import.fileName.isEmpty()) {
        added = imports.addFileImport(database, fileImportDirectoryUrl(context, import),
                                      import.importId, 1, 0, false, errors);
    } else {
        int major = 0;
        int minor = 0;
        splitVersion(import.version, &major, &minor);
        QString qmldirPath;
        QString qmldirUrl;
        const auto located = imports.locateLocalQmldir(database, import.uri, major, minor,
                                                       &qmldirPath, &qmldirUrl);
        if (located != QQmlImports::QmldirFound) {
            qmldirPath.clear();
            qmldirUrl.clear();
        }
        added = imports.addLibraryImport(database, import.uri, import.importId, major, minor,
                                         qmldirPath, qmldirUrl, false, errors);
    }

    // Make Qualifier.Type resolve in the context.
    if (added && newQualifier)
        data->imports->add(QHashedString(import.importId), -1, QHashedString());
    return added;
}

// --- Engine registration and caches ---

bool Utils::registerQmlDirEntry(bool singleton, const QString &filePath, int major, int minor,
                                const QString &typeName)
{
    const QUrl url(QUrl::fromLocalFile(filePath).toString());

    const QQmlType registered = QQmlMetaType::qmlType(url);
    if (registered.isValid()) {
        if (registered.isCompositeSingleton() == singleton)
            return true;
        QQmlMetaType::unregisterType(registered.index());
        const QQmlType remaining = QQmlMetaType::qmlType(url);
        if (remaining.isValid()) {
            qCWarning(logHR) << "Could not unregister non-singleton QML type, singleton will not "
                                "be available:"
                             << remaining.qmlTypeName();
            return false;
        }
    }

    const QByteArray name = typeName.toUtf8();
    if (singleton) {
        const QQmlPrivate::RegisterCompositeSingletonType type
                = {url, "", major, minor, name.constData()};
        QQmlMetaType::registerCompositeSingletonType(type);
    } else {
        const QQmlPrivate::RegisterCompositeType type = {url, "", major, minor, name.constData()};
        QQmlMetaType::registerCompositeType(type);
    }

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

void Utils::clearQmlSingletons(QQmlEngine *engine, bool includeQrc)
{
    if (!engine)
        return;
    QQmlEnginePrivate *enginePrivate = QQmlEnginePrivate::get(engine);
    const QList<QQmlType> singletons = QQmlMetaType::qmlSingletonTypes();
    for (const QQmlType &type : singletons) {
        if (!type.isCompositeSingleton())
            continue;
        const QUrl url = type.singletonInstanceInfo() ? type.singletonInstanceInfo()->url
                                                      : type.sourceUrl();
        if (!includeQrc && url.scheme() == QLatin1String("qrc"))
            continue;
        qCDebug(logHR).nospace() << "Clear singleton instance: " << type.qmlTypeName()
                                 << ", URL: " << url;
        enginePrivate->destroySingletonInstance(type);
    }
}

QList<QObject *> Utils::singletonInstancesIn(QQmlEngine *engine, const QString &directory)
{
    QList<QObject *> instances;
    if (!engine)
        return instances;
    const QHash<QQmlType, QJSValue> &made
            = QmlPrivateMembers::singletonInstances(QQmlEnginePrivate::get(engine));
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        QObject *instance = it.value().toQObject();
        if (instance && it.key().isCompositeSingleton()
            && isInsideDirectory(it.key().sourceUrl(), directory))
            instances.append(instance);
    }
    return instances;
}

bool Utils::removeFileFromCache(QQmlEngine *engine, const QUrl &fileUrl)
{
    if (!engine)
        return false;
    QQmlTypeLoader *loader = &QQmlEnginePrivate::get(engine)->typeLoader;

    if (loader->isTypeLoaded(fileUrl)) {
        loader->lock();
        QQmlTypeData *typeData = QmlPrivateMembers::typeCache(loader).take(fileUrl);
        loader->unlock();
        // Released outside the lock: the last reference destroys the type data.
        if (typeData)
            typeData->release();
        return true;
    }

    // A file that is not loaded, typically a new one: forget a remembered absence.
    const QFileInfo info(fileUrl.toLocalFile());
    const QString directory = info.path() + QLatin1Char('/');
    const QString name = info.fileName();
    if (loader->fileExists(directory, name))
        return false;

    loader->lock();
    QCache<QString, QCache<QString, bool>> &dirCache = QmlPrivateMembers::importDirCache(loader);
    const bool cached = dirCache.contains(directory);
    if (cached) {
        if (QCache<QString, bool> *files = dirCache.object(directory))
            files->remove(name);
        else
            dirCache.remove(directory); // the directory itself was missing when asked
    }
    loader->unlock();
    return cached && loader->fileExists(directory, name);
}

void Utils::removeDirectoryFromCache(QQmlEngine *engine, const QString &directory)
{
    if (!engine || directory.isEmpty())
        return;
    QQmlTypeLoader *loader = &QQmlEnginePrivate::get(engine)->typeLoader;
    loader->lock();
    const QList<QUrl> urls = QmlPrivateMembers::typeCache(loader).keys();
    loader->unlock();
    const QString prefix
            = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && isInsideDirectory(url, prefix))
            removeFileFromCache(engine, url);
    }
}

QString Utils::getErrorString(const QList<QQmlError> &errors, const QString &cacheDirectory)
{
    QString text;
    for (const QQmlError &error : errors) {
        if (!error.isValid())
            continue;
        QString line = error.toString();
        if (!cacheDirectory.isEmpty()) {
            line.remove(cacheDirectory);
            line.remove(QStringLiteral("file:///"));
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

// --- Loaders ---

QSet<QObject *> Utils::loadersDependentOn(const QUrl &fileUrl, QObject *root,
                                          QObject *contentLoader, const QString &directory)
{
    QSet<QObject *> result;
    RuntimeLookUp::iterateLoaders(root, [&](QObject *object) {
        if (result.contains(object) || object == contentLoader
            || object->property("source").toUrl().isEmpty())
            return;

        // QQuickLoader is not exported; its private data is reached through QObjectPrivate.
        auto *loaderPrivate = static_cast<QQuickLoaderPrivate *>(QObjectPrivate::get(object));
        QQmlComponent *component = loaderPrivate->component.data();
        if (!component)
            return;
        QV4::ExecutableCompilationUnit *unit
                = QQmlComponentPrivate::get(component)->compilationUnit.data();

        bool found = false;
        std::function<void(QV4::ExecutableCompilationUnit *, const QV4::CompiledData::Object *)>
                check;
        check = [&](QV4::ExecutableCompilationUnit *u, const QV4::CompiledData::Object *c) {
            if (found)
                return;
            if (u->url() == fileUrl) {
                found = true;
                return;
            }
            QV4::ResolvedTypeReference *reference = u->resolvedType(c->inheritedTypeNameIndex);
            if (!reference)
                return;
            const QQmlRefPointer<QV4::ExecutableCompilationUnit> typeUnit
                    = TypeCompilationUnitUtil::from(reference);
            if (!typeUnit || !isInsideDirectory(typeUnit->url(), directory))
                return;
            const int start = reference->type.isInlineComponentType()
                    ? reference->type.inlineComponendId()
                    : 0;
            RuntimeLookUp::iterateCompiledObjectTree(typeUnit.data(), typeUnit->objectAt(start),
                                                     check, 0);
        };
        RuntimeLookUp::iterateCompiledObjectTree(unit, getComponentDefinitionObject(component),
                                                 check, 0);
        if (found)
            result.insert(object);
    });
    return result;
}

void Utils::resetLoaderSource(QObject *loader)
{
    if (!loader)
        return;

    auto *util = qobject_cast<LoaderUtil *>(
            loader->property(LoaderUtil::PROPERTY_NAME).value<QObject *>());
    if (!util) {
        util = new LoaderUtil(loader);
        loader->setProperty(LoaderUtil::PROPERTY_NAME, QVariant::fromValue(util));
    }

    if (loader->property("active").toBool()) {
        // Reset once the Loader is inactive.
        if (!util->activeConnection)
            util->activeConnection = QObject::connect(loader, SIGNAL(activeChanged()), util,
                                                      SLOT(resetLoaderSource()));
        return;
    }
    util->resetLoaderSource();
}

// --- Compiled documents and bindings ---

const QV4::CompiledData::Object *Utils::getComponentDefinitionObject(QQmlComponent *component)
{
    if (!component)
        return nullptr;
    QQmlComponentPrivate *d = QQmlComponentPrivate::get(component);
    QV4::ExecutableCompilationUnit *unit = d->compilationUnit.data();
    if (!unit)
        return nullptr;
    if (d->start < 0)
        return unit->objectAt(0);

    // The object at the start index is the Component declaration; it holds the object it
    // creates as its object binding.
    const QV4::CompiledData::Object *declaration = unit->objectAt(d->start);
    const QV4::CompiledData::Binding *binding = declaration->bindingTable();
    for (quint32 i = 0; i < declaration->nBindings; ++i, ++binding) {
        if (binding->type == QV4::CompiledData::Binding::Type_Object)
            return unit->objectAt(int(binding->value.objectIndex));
    }
    return nullptr;
}

QString Utils::componentAutoId(QQmlComponent *component)
{
    const QV4::CompiledData::Object *definition = getComponentDefinitionObject(component);
    if (!definition)
        return QString();
    QV4::ExecutableCompilationUnit *unit
            = QQmlComponentPrivate::get(component)->compilationUnit.data();
    QString autoId;
    const QV4::CompiledData::Binding *binding = definition->bindingTable();
    for (quint32 i = 0; i < definition->nBindings; ++i, ++binding) {
        if (binding->type == QV4::CompiledData::Binding::Type_AttachedProperty
            || binding->type == QV4::CompiledData::Binding::Type_GroupProperty
            || binding->isSignalHandler()) {
            continue;
        }
        if (unit->stringAt(int(binding->propertyNameIndex)) == Match::AUTO_ID_ELEMENT)
            autoId = unit->bindingValueAsString(binding);
    }
    return autoId;
}

namespace {

// The compiled object that a compilation unit's type reference stands for: the root object of
// the QML document behind it, with the unit holding it; none for a native type.
const QV4::CompiledData::Object *
inheritedDocumentRoot(const QV4::ExecutableCompilationUnit *unit,
                      const QV4::CompiledData::Object *object,
                      QQmlRefPointer<QV4::ExecutableCompilationUnit> *inheritedUnit)
{
    QV4::ResolvedTypeReference *reference = unit->resolvedType(object->inheritedTypeNameIndex);
    if (!reference)
        return nullptr;
    *inheritedUnit = TypeCompilationUnitUtil::from(reference);
    if (!*inheritedUnit)
        return nullptr;
    const int start
            = reference->type.isInlineComponentType() ? reference->type.inlineComponendId() : 0;
    return (*inheritedUnit)->objectAt(start);
}

// The binding of a compiled object that gives the live property its value, tried as the
// bindings of the object's grouped properties too.
bool applyDocumentBinding(const QV4::CompiledData::Binding *binding,
                          const QV4::ExecutableCompilationUnit *unit, QObject *object,
                          const QQmlProperty &property, const QString &prefix)
{
    QString name = unit->stringAt(int(binding->propertyNameIndex));
    if (!prefix.isEmpty())
        name = prefix + QLatin1Char('.') + name;
    const QQmlProperty candidate(object, name, qmlContext(property.object()));
    if (candidate.isValid() && candidate.index() == property.index()
        && candidate.object() == property.object()
        && QQmlPropertyPrivate::propertyIndex(candidate)
                == QQmlPropertyPrivate::propertyIndex(property)) {
        return Utils::applyCompiledBinding(binding, unit, property);
    }
    if (binding->type != QV4::CompiledData::Binding::Type_GroupProperty)
        return false;
    const QV4::CompiledData::Object *group = unit->objectAt(int(binding->value.objectIndex));
    const QV4::CompiledData::Binding *member = group->bindingTable();
    for (quint32 i = 0; i < group->nBindings; ++i, ++member) {
        if (applyDocumentBinding(member, unit, object, property, name))
            return true;
    }
    return false;
}

// A property of an object that is kept to program end (the objects that give default values),
// resolved once for each path: resolving a name on an object that QML did not create asks
// the engine's type registry each time.
QQmlProperty keptObjectProperty(QObject *object, const QString &path)
{
    static QHash<QPair<const QObject *, QString>, QQmlProperty> *properties
            = new QHash<QPair<const QObject *, QString>, QQmlProperty>;
    const auto key = qMakePair(static_cast<const QObject *>(object), path);
    auto it = properties->constFind(key);
    if (it == properties->constEnd())
        it = properties->insert(key, QQmlProperty(object, path));
    return *it;
}

// A new object of the first class of object's chain that QML knows as a C++ type, past the
// meta-objects of documents; null when that class cannot be created.
QObject *freshNativeObject(const QObject *object)
{
    const QMetaObject *meta = RuntimeLookUp::nativeMetaObject(object);
    QQmlType type;
    for (; meta; meta = meta->superClass()) {
        type = QQmlMetaType::qmlType(meta);
        if (type.isValid() && !type.isComposite())
            break;
    }
    if (!meta)
        return nullptr;

    // Kept to program end: a new object per C++ class.
    static QHash<const QMetaObject *, QObject *> *defaults
            = new QHash<const QMetaObject *, QObject *>;
    QObject *fresh = defaults->value(meta);
    if (!fresh && !defaults->contains(meta)) {
        // Never part of the running tree: the reload's lookups need not wait for it to be placed.
        const RuntimeIndex::CreationsOutsideTree outsideTree;
        if (type.isCreatable())
            fresh = type.create();
        defaults->insert(meta, fresh);
    }
    return fresh;
}

// The value the property reached from owner by path (width, border.width, font.pixelSize) has
// on a new object of owner's C++ class.
QVariant nativeDefaultValue(const QObject *owner, const QString &path, const QQmlProperty &property)
{
    QObject *fresh = freshNativeObject(owner);
    if (!fresh)
        return QVariant();
    const QQmlProperty freshProperty = keptObjectProperty(fresh, path);
    if (!freshProperty.isValid() || freshProperty.index() != property.index())
        return QVariant();
    return freshProperty.read();
}

// The attributes of a font that a sub-property of the QML font value type sets.
uint fontResolveBits(const QString &name)
{
    static const QHash<QString, uint> bits {
            {QStringLiteral("family"), QFont::FamilyResolved | QFont::FamiliesResolved},
            {QStringLiteral("styleName"), QFont::StyleNameResolved},
            {QStringLiteral("bold"), QFont::WeightResolved},
            {QStringLiteral("weight"), QFont::WeightResolved},
            {QStringLiteral("italic"), QFont::StyleResolved},
            {QStringLiteral("underline"), QFont::UnderlineResolved},
            {QStringLiteral("overline"), QFont::OverlineResolved},
            {QStringLiteral("strikeout"), QFont::StrikeOutResolved},
            {QStringLiteral("pointSize"), QFont::SizeResolved},
            {QStringLiteral("pixelSize"), QFont::SizeResolved},
            {QStringLiteral("capitalization"), QFont::CapitalizationResolved},
            {QStringLiteral("letterSpacing"), QFont::LetterSpacingResolved},
            {QStringLiteral("wordSpacing"), QFont::WordSpacingResolved},
            {QStringLiteral("hintingPreference"), QFont::HintingPreferenceResolved},
            {QStringLiteral("kerning"), QFont::KerningResolved},
            {QStringLiteral("preferShaping"), QFont::StyleStrategyResolved}};
    return bits.value(name);
}

// A font sub-property has no value of its own to go back to: a font without a pixel size takes
// its size from the font it is resolved against. The attribute is unset in the live font and
// taken from the font a new object has; the attributes the document still sets stay.
bool writeFontDefault(QObject *owner, const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QQmlProperty whole(owner, path.left(dot));
    const uint bits = fontResolveBits(path.mid(dot + 1));
    if (!whole.isValid() || whole.propertyType() != QMetaType::QFont || !bits)
        return false;
    QObject *fresh = freshNativeObject(owner);
    const QQmlProperty freshWhole
            = fresh ? keptObjectProperty(fresh, path.left(dot)) : QQmlProperty();
    if (!freshWhole.isValid() || freshWhole.index() != whole.index())
        return false;
    QFont font = whole.read().value<QFont>();
    font.resolve(font.resolve() & ~bits);
    return Utils::writeProperty(whole, font.resolve(freshWhole.read().value<QFont>()));
}

} // namespace

// --- Compiled documents ---

bool Utils::applyCompiledBinding(const QV4::CompiledData::Binding *binding,
                                 const QV4::ExecutableCompilationUnit *unit,
                                 const QQmlProperty &property)
{
    if (!property.isValid()) {
        qCWarning(logHR) << "Invalid property to apply compiled binding:" << property.name();
        return false;
    }
    QObject *object = property.object();
    // A group object (the pen of border.width) has no context: its holder's counts.
    QObject *contextOwner = object;
    while (contextOwner && contextOwner->parent()
           && !(liveQmlData(contextOwner) && liveQmlData(contextOwner)->context))
        contextOwner = contextOwner->parent();

    // The innermost context of the object first: the document of the object's type has a
    // context of its own below the context of the document that uses the type.
    QQmlContext *start = ownQmlContext(contextOwner, QString());
    QQmlContext *context = nullptr;
    QQmlData *data = liveQmlData(contextOwner);
    for (QQmlContextData *c = data ? data->context : nullptr; c && !context; c = c->parent) {
        if (c->asQQmlContext()->baseUrl() == unit->url())
            context = c->asQQmlContext();
    }
    for (QQmlContext *c = start; c && !context; c = c->parentContext()) {
        if (c->baseUrl() == unit->url())
            context = c;
    }
    if (!context) {
        qCWarning(logHR) << "QML context for QML file not found while applying compiled property "
                            "binding:"
                         << unit->url();
        context = start;
    }
    if (!context)
        throw hot_reload_exception(
                QStringLiteral("Could not apply compiled binding, context is null."));
    QQmlContextData *contextData = QQmlContextData::get(context);
    const QString name = property.name();

    using Binding = QV4::CompiledData::Binding;
    switch (binding->type) {
    case Binding::Type_Script: {
        QV4::Function *function
                = unit->runtimeFunctions.value(int(binding->value.compiledScriptIndex));
        QQmlEngine *engine = context->engine();
        if (!function || !engine)
            return false;
        qCDebug(logHR) << "Write binding value as QML binding with compiled script function."
                       << name << object << context->baseUrl();
        QV4::ExecutionEngine *v4 = QQmlEnginePrivate::getV4Engine(engine);
        QV4::Scope scope(v4);
        QV4::Scoped<QV4::QmlContext> qmlScope(
                scope, QV4::QmlContext::create(v4->rootContext(), contextData, object));
        QQmlBinding *qmlBinding = QQmlBinding::create(&QQmlPropertyPrivate::get(property)->core,
                                                      function, object, contextData, qmlScope);
        qmlBinding->setTarget(property);
        QQmlPropertyPrivate::setBinding(property, qmlBinding);
        return true;
    }
    case Binding::Type_Number: {
        const double value = unit->bindingValueAsNumber(binding);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as number constant defined in QML:" << value;
        return writeProperty(property, value);
    }
    case Binding::Type_Boolean: {
        const bool value = binding->valueAsBoolean();
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as bool constant defined in QML:" << (value ? "true" : "false");
        return writeProperty(property, value);
    }
    case Binding::Type_String: {
        const QString value = unit->bindingValueAsString(binding);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as string constant defined in QML:" << value;
        return writeProperty(property, value);
    }
    case Binding::Type_Null:
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as null constant defined in QML";
        return writeProperty(property, QVariant());
    case Binding::Type_GroupProperty: {
        bool result = true;
        const QV4::CompiledData::Object *group = unit->objectAt(int(binding->value.objectIndex));
        const Binding *member = group->bindingTable();
        for (quint32 i = 0; i < group->nBindings; ++i, ++member) {
            const QString memberName = unit->stringAt(int(member->propertyNameIndex));
            const QQmlProperty sub(object, name + QLatin1Char('.') + memberName, context);
            if (!applyCompiledBinding(member, unit, sub)) {
                qCWarning(logHR) << "Could not apply binding for grouped property" << memberName
                                 << "defined in" << unit->url() << "at line"
                                 << member->location.line;
                result = false;
            }
        }
        return result;
    }
    case Binding::Type_Object: {
        const QV4::CompiledData::Object *compiled = unit->objectAt(int(binding->value.objectIndex));
        QV4::ResolvedTypeReference *reference
                = unit->resolvedType(compiled->inheritedTypeNameIndex);
        QObject *instance = nullptr;
        QString typeName;
        if (reference) {
            typeName = reference->type.qmlTypeName();
            if (reference->type.isCreatable()) {
                instance = reference->type.create();
            } else if (const QQmlRefPointer<QV4::ExecutableCompilationUnit> typeUnit
                       = TypeCompilationUnitUtil::from(reference)) {
                QQmlComponent component(context->engine());
                QQmlComponentPrivate *d = QQmlComponentPrivate::get(&component);
                d->compilationUnit = typeUnit;
                d->start = -1;
                d->url = typeUnit->url();
                d->progress = 1.0;
                instance = component.create(context);
            }
        }
        if (!instance) {
            qCWarning(logHR) << "Could not instantiate QML type" << typeName
                             << "for QML object property" << name;
            return false;
        }
        QQmlEngine::setContextForObject(instance, context);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as QML object binding, new instance:" << instance << context->baseUrl();
        const Binding *member = compiled->bindingTable();
        for (quint32 i = 0; i < compiled->nBindings; ++i, ++member) {
            const QString memberName = unit->stringAt(int(member->propertyNameIndex));
            const QQmlProperty target = memberName.isEmpty()
                    ? getDefaultProperty(instance)
                    : QQmlProperty(instance, memberName, qmlContext(instance));
            if (!applyCompiledBinding(member, unit, target)) {
                qCWarning(logHR) << "Could not apply binding for property" << target.name()
                                 << "defined in" << unit->url() << "at line"
                                 << member->location.line;
            }
        }
        return writeProperty(property, QVariant::fromValue(instance));
    }
    default:
        return false;
    }
}

bool Utils::writePropertyQmlDefaultValue(QObject *object, const QQmlProperty &property,
                                         bool fromDocument)
{
    QQmlData *data = liveQmlData(object);
    if (!data)
        return false;

    QQmlRefPointer<QV4::ExecutableCompilationUnit> unit;
    const QV4::CompiledData::Object *compiled = nullptr;
    if (fromDocument) {
        QQmlContext *context = qmlContext(object);
        if (data->compilationUnit) {
            unit = data->compilationUnit;
            compiled = unit->objectAt(0);
        } else if (context && context->contextObject() == object) {
            // An object without a unit of its own stands for its context's component only
            // when it is that component's object.
            QQmlContextData *contextData = QQmlContextData::get(context);
            unit = contextData->typeCompilationUnit;
            if (unit)
                compiled = unit->objectAt(qMax(0, contextData->componentObjectIndex));
        }
        if (!unit || !compiled)
            return false;
        if (context && context->baseUrl() == unit->url()) {
            // The object as this document declares it: its default comes from what it inherits.
            QQmlRefPointer<QV4::ExecutableCompilationUnit> inherited;
            compiled = inheritedDocumentRoot(unit.data(), compiled, &inherited);
            if (!compiled)
                return false;
            unit = inherited;
        }
    } else {
        // The meta-object the object was created with (below any hot reload added).
        QQmlVMEMetaObject *vme = QQmlVMEMetaObject::get(object);
        while (vme && !vme->compiledObject)
            vme = vme->parentVMEMetaObject();
        if (!vme)
            return false;
        unit = vme->compilationUnit;
        compiled = vme->compiledObject;
    }

    while (compiled) {
        const QV4::CompiledData::Binding *binding = compiled->bindingTable();
        for (quint32 i = 0; i < compiled->nBindings; ++i, ++binding) {
            if (applyDocumentBinding(binding, unit.data(), object, property, QString()))
                return true;
        }
        QQmlRefPointer<QV4::ExecutableCompilationUnit> inherited;
        compiled = inheritedDocumentRoot(unit.data(), compiled, &inherited);
        unit = inherited;
    }
    return false;
}

// --- Object tree ---

// Registers interceptor (a Behavior) for property on the interceptor meta-object of object,
// which is made when the object has none. Bindings of the property made while it had no
// interceptor write past the interceptors; from now on their writes must reach it.
void Utils::addInterceptor(QObject *object, const QQmlProperty &property,
                           QQmlPropertyValueInterceptor *interceptor)
{
    QQmlInterceptorMetaObject *meta = QQmlInterceptorMetaObject::get(object);
    if (!meta) {
        QQmlData *data = QQmlData::get(object, true);
        QQmlRefPointer<QQmlPropertyCache> cache = data->propertyCache;
        if (!cache && qmlEngine(property.object()))
            cache = QQmlData::ensurePropertyCache(qmlEngine(property.object()), object);
        // An object that was not made from a document of its own (the object of a grouped
        // property) has the cache of its class, whose meta-object is the class's own: the
        // interceptor's meta-object, which stands in front of that one, takes a cache that
        // adds nothing, or the class's properties would be listed twice.
        if (cache && cache->createMetaObject() == object->metaObject()) {
            cache.adopt(cache->copyAndReserve(0, 0, 0, 0));
            static int counter = 0;
            QmlPrivateMembers::dynamicClassName(cache.data())
                    = QByteArray(object->metaObject()->className()) + "_QML_"
                    + QByteArray::number(++counter);
        }
        meta = new QQmlInterceptorMetaObject(object, cache);
    }
    const QQmlPropertyIndex index = QQmlPropertyPrivate::propertyIndex(property);
    meta->registerInterceptor(index, interceptor);

    QQmlData *data = QQmlData::get(object, false);
    for (QQmlAbstractBinding *binding = data ? data->bindings : nullptr; binding;
         binding = binding->nextBinding()) {
        if (binding->targetPropertyIndex().coreIndex() != index.coreIndex())
            continue;
        QmlPrivateMembers::setCanUseAccessor(binding, false);
        // The bindings of the sub-properties (font.pixelSize) write through the interceptor too.
        if (binding->isValueTypeProxy()) {
            auto *proxy = static_cast<QQmlValueTypeProxyBinding *>(binding);
            for (QQmlAbstractBinding *sub = QmlPrivateMembers::subBindings(proxy); sub;
                 sub = sub->nextBinding())
                QmlPrivateMembers::setCanUseAccessor(sub, false);
        }
    }
}

void Utils::deleteObject(QObject *parent, QObject *object)
{
    if (!object)
        return;
    // The modifier of a grouped property sits on the group's object, its own parent.
    QObject *holder = object->parent() ? object->parent() : parent;
    object->setParent(nullptr);

    auto *interceptor = static_cast<QQmlPropertyValueInterceptor *>(
            object->qt_metacast("org.qt-project.Qt.QQmlPropertyValueInterceptor"));
    if (interceptor && holder && !QQmlData::wasDeleted(holder)) {
        // The interceptor may sit on any interceptor meta-object of the holder's chain.
        QQmlInterceptorMetaObject *meta = QQmlInterceptorMetaObject::get(holder);
        while (meta) {
            for (QQmlPropertyValueInterceptor **link = &meta->interceptors; *link;
                 link = &QmlPrivateMembers::nextInterceptor(*link)) {
                if (*link == interceptor) {
                    *link = QmlPrivateMembers::nextInterceptor(interceptor);
                    break;
                }
            }
            meta = meta->parent.isT1()
                    ? dynamic_cast<QQmlInterceptorMetaObject *>(meta->parent.asT1())
                    : nullptr;
        }
    }
    delete object;
}

void Utils::insertChildAt(QQuickItem *parent, QQuickItem *item, int reverseIndex, bool addIfMissing)
{
    if (!parent || !item)
        return;
    // An item is among the child items of its parent item and of no other item.
    const bool isChild = item->parentItem() == parent;
    // Mostly asked of items that already stand where they belong.
    if (isChild && ChildItemPositions::isAt(parent, item, reverseIndex)) {
        qCDebug(logHR) << "Item index already matching.";
        return;
    }
    QList<QQuickItem *> children;
    int current = -1;
    if (isChild) {
        children = parent->childItems();
        current = ChildItemPositions::indexOf(parent, children, item);
    } else {
        if (!addIfMissing)
            return;
        // Taken as the last child (not at all when the parent lies in the item's own tree).
        item->setParentItem(parent);
        children = parent->childItems();
        if (!children.isEmpty() && children.constLast() == item)
            current = children.size() - 1;
    }

    // Counted among the other children, from the end: the item must not count itself as one
    // of the siblings that follow it.
    const int position = ChildItemPositions::position(children, current, reverseIndex);
    qCDebug(logHR) << "Insert item" << item << "to parent" << parent << "at index" << position
                   << "(QML reversed index =" << reverseIndex << ")";
    if (position == current) {
        qCDebug(logHR) << "Item index already matching.";
        return;
    }
    const int others = children.size() - (current >= 0 ? 1 : 0);
    if (others == 0)
        return;
    const auto other = [&](int index) {
        return children.at(current >= 0 && index >= current ? index + 1 : index);
    };
    if (position < others)
        item->stackBefore(other(position));
    else
        item->stackAfter(other(others - 1));
}

// --- Bindings and signal handlers ---

QQmlAbstractBinding *Utils::getPropertyBinding(const QQmlProperty &property)
{
    if (!property.object())
        throw hot_reload_exception(
                QStringLiteral("Could not get property binding, object is null."));
    QQmlData *data = liveQmlData(property.object());
    if (!data)
        return nullptr;

    const QQmlPropertyIndex index = QQmlPropertyPrivate::propertyIndex(property);
    for (QQmlAbstractBinding *binding = data->bindings; binding; binding = binding->nextBinding()) {
        if (binding->targetPropertyIndex().coreIndex() != index.coreIndex())
            continue;
        // A whole property: its binding, or the proxy of its sub-property bindings.
        if (!index.hasValueTypeIndex())
            return binding;
        // A sub-property (font.pixelSize): its own binding, not a sibling's (font.bold).
        if (!binding->isValueTypeProxy())
            return nullptr;
        auto *proxy = static_cast<QQmlValueTypeProxyBinding *>(binding);
        for (QQmlAbstractBinding *sub = QmlPrivateMembers::subBindings(proxy); sub;
             sub = sub->nextBinding()) {
            if (sub->targetPropertyIndex() == index)
                return sub;
        }
        return nullptr;
    }
    return nullptr;
}

bool Utils::removePropertyBinding(const QQmlProperty &property)
{
    QQmlAbstractBinding *binding = getPropertyBinding(property);
    if (!binding)
        return false;
    binding->setEnabled(false, QQmlPropertyData::DontRemoveBinding);
    binding->removeFromObject();
    return true;
}

void Utils::addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding)
{
    if (auto *qmlBinding = dynamic_cast<QQmlBinding *>(binding)) {
        qmlBinding->setTarget(property);
        // The first value goes past interceptors (a Behavior), as in a fresh load, where
        // bindings take their first values before the Behaviors are complete.
        const QQmlPropertyData::WriteFlags flags
                = QQmlPropertyData::DontRemoveBinding | QQmlPropertyData::BypassInterceptor;
        QQmlPropertyPrivate::setBinding(qmlBinding, QQmlPropertyPrivate::None, flags);
        qmlBinding->update(flags);
        return;
    }
    binding->setEnabled(true,
                        QQmlPropertyData::DontRemoveBinding | QQmlPropertyData::BypassInterceptor);
    // A binding that is still in its object's list must not be linked twice.
    if (getPropertyBinding(property) != binding)
        binding->addToObject();
}

QQmlContext *Utils::expressionContext(QObject *object, bool rootChange,
                                      const QString &documentDirectory)
{
    return rootChange ? ownQmlContext(object, documentDirectory) : qmlContext(object);
}

void Utils::addPropertyBinding(QObject *object, const QQmlProperty &property, QQmlContext *context,
                               const QString &text, const QUrl &url, int line)
{
    if (!object || !context || !property.isValid())
        throw hot_reload_exception(QStringLiteral("Could not instantiate property binding."));
    QQmlContextData *contextData = QQmlContextData::get(context);
    const QQmlPropertyData *core = &QQmlPropertyPrivate::get(property)->core;

    QQmlBinding *binding = nullptr;
    if (text.trimmed().startsWith(QLatin1Char('{'))) {
        // A block written as a binding body: a function binding.
        QQmlExpression expression(context, object,
                                  QStringLiteral("(function() ") + text + QLatin1Char(')'));
        expression.setSourceLocation(url.toString(), line);
        QJSValue value = expression.evaluate().value<QJSValue>();
        if (!value.isObject())
            throw hot_reload_exception(
                    QStringLiteral("Could not instantiate property binding, value is null."));
        QV4::FunctionObject *function = QJSValuePrivate::getValue(&value)
                ? QJSValuePrivate::getValue(&value)->as<QV4::FunctionObject>()
                : nullptr;
        if (!function) {
            qCWarning(logHR) << "Created value is not a function";
            throw hot_reload_exception(QStringLiteral("Could not instantiate property binding."));
        }
        QV4::Scope scope(function->engine());
        QV4::ScopedContext functionScope(scope, function->scope());
        binding = QQmlBinding::create(core, function->function(), object, contextData,
                                      functionScope);
    } else {
        binding = QQmlBinding::create(core, text, object, contextData, url.toString(),
                                      quint16(qMax(0, line)));
    }
    if (!binding)
        throw hot_reload_exception(QStringLiteral("Could not instantiate property binding."));

    const QQmlAbstractBinding::Ptr held(binding);
    addPropertyBinding(property, binding);
    if (binding->hasError())
        throw hot_reload_exception(QStringLiteral("Binding has error: %1")
                                           .arg(binding->error(qmlEngine(object)).description()));
}

QQmlBoundSignal *Utils::nextSignal(QQmlBoundSignal *signal)
{
    return signal ? QmlPrivateMembers::nextSignal(signal) : nullptr;
}

void Utils::removeSignalHandlers(QObject *object, const QQmlProperty &signalProperty)
{
    QObject *sender = signalProperty.object();
    if (!object || !sender || !signalProperty.isSignalProperty())
        return;

    // A handler the QML engine runs, compiled from the document or added by addSignalHandler.
    // It is disabled and taken out of its object's list; it is not deleted, since the signal
    // it handles may be the one being emitted now.
    QQmlData *data = liveQmlData(object);
    if (!data)
        return;
    const int index = QMetaObjectPrivate::signalIndex(signalProperty.method());
    for (QQmlBoundSignal *handler = data->signalHandlers; handler; handler = nextSignal(handler)) {
        if (handler->signalIndex() == index && handler->senderAsObject() == sender) {
            handler->setEnabled(false);
            handler->removeFromObject();
            return;
        }
    }
}

void Utils::addSignalHandler(QObject *object, const QQmlProperty &signalProperty,
                             QQmlContext *context, const QString &body, const QUrl &url, int line,
                             int column)
{
    QObject *sender = signalProperty.object();
    const QMetaMethod signal = signalProperty.method();
    const QStringList parameterTypes = [&] {
        QStringList types;
        for (int i = 0; i < signal.parameterCount(); ++i) {
            const int type = signal.parameterType(i);
            types << (type != QMetaType::UnknownType
                              ? QmlTypeNames::ofMetaType(type)
                              : QString::fromUtf8(signal.parameterTypes().at(i)));
        }
        return types;
    }();
    const auto notAdded = [&] {
        return hot_reload_exception(
                QStringLiteral("Could not add signal handler for signal %1(%2) on object of type "
                               "%3.")
                        .arg(signalProperty.name(), parameterTypes.join(QLatin1Char(',')),
                             QmlTypeNames::of(object)));
    };
    if (!object || !sender || !context || !signalProperty.isSignalProperty())
        throw notAdded();

    QStringList parameterNames;
    for (const QByteArray &name : signal.parameterNames())
        parameterNames << QString::fromUtf8(name);
    QQmlExpression expression(
            context, object,
            QStringLiteral("(function(%1) {%2})").arg(parameterNames.join(QLatin1Char(',')), body));
    expression.setSourceLocation(url.toString(), line, column);
    QJSValue value = expression.evaluate().value<QJSValue>();
    if (expression.hasError())
        throw hot_reload_exception(QStringLiteral("Signal handler definition has error: %1")
                                           .arg(expression.error().toString()));
    QV4::Value *jsValue = QJSValuePrivate::getValue(&value);
    QV4::FunctionObject *function = jsValue ? jsValue->as<QV4::FunctionObject>() : nullptr;
    if (!function || !function->function())
        throw notAdded();

    // The handler runs as the QML engine runs handlers written in documents: a bound signal
    // owned by the object, with the signal's arguments under their names.
    const int index = QMetaObjectPrivate::signalIndex(signal);
    QV4::Scope scope(function->engine());
    QV4::ScopedContext functionScope(scope, function->scope());
    auto *handlerExpression
            = new QQmlBoundSignalExpression(sender, index, QQmlContextData::get(context), object,
                                            function->function(), functionScope);
    auto *handler = new QQmlBoundSignal(sender, index, object, context->engine());
    handler->takeExpression(handlerExpression);
}

// --- Property values ---

QQmlProperty Utils::getDefaultProperty(QObject *object)
{
    if (!object)
        return QQmlProperty();
    const QMetaObject *meta = object->metaObject();
    const int info = meta->indexOfClassInfo("DefaultProperty");
    if (info < 0)
        return QQmlProperty();
    const char *value = meta->classInfo(info).value();
    // Items take children through their parent item, not through the data list.
    static const int itemData = QQuickItem::staticMetaObject.indexOfProperty("data");
    if (qstrcmp(value, "data") == 0 && meta->indexOfProperty(value) == itemData)
        return QQmlProperty();
    const QString name = QString::fromUtf8(value);
    const QQmlProperty property(object, name, qmlContext(object));
    if (!property.isValid()) {
        qCWarning(logHR) << "Parent object has default property" << name
                         << "but that property can't be accessed.";
    }
    if (property.name() == QLatin1String("data") && property.index() == itemData)
        return QQmlProperty();
    return property;
}

bool Utils::writeProperty(const QQmlProperty &property, const QVariant &value)
{
    if (!property.isValid() || !property.isWritable())
        return false;

    const QQmlProperty::PropertyTypeCategory category = property.propertyTypeCategory();
    if (category == QQmlProperty::List) {
        QObject *object = value.value<QObject *>();
        if (!object)
            return false;
        QQmlListReference list(property.object(), property.name().toUtf8().constData(),
                               qmlEngine(property.object()));
        if (list.canAt() && list.canCount()) {
            for (int i = 0; i < list.count(); ++i) {
                if (list.at(i) == object)
                    return true;
            }
        }
        return list.canAppend() && list.append(object);
    }
    if (category != QQmlProperty::Object && category != QQmlProperty::Normal) {
        qCWarning(logHR) << "Can't set QObject* to property of type category" << int(category);
        return false;
    }

    const bool isObject = (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
            && value.value<QObject *>();
    if (!isObject || value.userType() == qMetaTypeId<QQuickAnchorLine>()) {
        // Assigning nothing to an anchor line resets it and the geometry it drove.
        if (auto *anchors = RuntimeLookUp::nativeCast<QQuickAnchors>(property.object())) {
            if (resetAnchors(anchors, property))
                return true;
        }
    }

    // A value from the file is there at once, as in a fresh load: no Behavior animates it.
    const QQmlPropertyData::WriteFlags flags = QQmlPropertyData::BypassInterceptor;
    if (!value.isValid())
        return QQmlPropertyPrivate::write(property, QVariant(property.propertyType(), nullptr),
                                          flags);
    return QQmlPropertyPrivate::write(property, value, flags);
}

namespace {
bool listHolds(const QQmlListReference &list, const QObject *object)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i) == object)
            return true;
    }
    return false;
}

// Takes the object out of a list that can only be cleared and appended to: the other entries
// are put back in their order, but for a delegate that its view let go meanwhile.
void rebuildWithout(QQmlListReference &list, const QObject *object)
{
    QList<QObject *> kept;
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i) != object)
            kept << list.at(i);
    }
    list.clear();
    for (QObject *entry : qAsConst(kept)) {
        if (!RuntimeLookUp::isReleased(entry))
            list.append(entry);
    }
}
} // namespace

bool Utils::clearProperty(const QQmlProperty &property, QVariant value)
{
    if (!property.isValid() || !property.isWritable())
        return false;

    const QQmlProperty::PropertyTypeCategory category = property.propertyTypeCategory();
    if (category == QQmlProperty::List) {
        QObject *object = value.value<QObject *>();
        QQmlListReference list(property.object(), property.name().toUtf8().constData(),
                               qmlEngine(property.object()));
        if (!list.isManipulable() || !listHolds(list, object))
            return false;
        // A list that shows a part of the item tree (a window's data, a list aliased to an
        // item's data) leaves its other entries where they are: taken out and put back, each
        // item would get its parent item anew, a Repeater among them would make its delegates
        // anew and let go of those it had, and these would be put back in the tree.
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            if (item->parentItem()) {
                item->setParentItem(nullptr);
                if (!listHolds(list, object))
                    return false;
            }
        } else if (auto *holder = qobject_cast<QQuickItem *>(object->parent())) {
            // An item keeps the other objects of its data in its resources, which hold no
            // items.
            QQmlListReference resources(holder, "resources");
            if (listHolds(resources, object)) {
                rebuildWithout(resources, object);
                if (!listHolds(list, object))
                    return false;
            }
        }
        rebuildWithout(list, object);
        return false;
    }
    if (category != QQmlProperty::Object && category != QQmlProperty::Normal) {
        qCWarning(logHR) << "Can't clear QObject* from property of type category" << int(category);
        return false;
    }
    return property.write(QVariant(property.propertyType(), nullptr));
}

bool Utils::resetAnchors(QQuickAnchors *anchors, const QQmlProperty &property)
{
    if (!anchors)
        return false;
    QQuickItem *item = QQuickAnchorsPrivate::get(anchors)->item;
    const auto anchored = [](const QQuickAnchorLine &line) { return line.item != nullptr; };

    const auto horizontal = [item](bool withSize) {
        if (!item)
            return;
        if (!writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("x")), false))
            item->setX(0);
        if (withSize
            && !writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("width")),
                                             false)) {
            item->setWidth(item->implicitWidth());
        }
    };
    const auto vertical = [item](bool withSize) {
        if (!item)
            return;
        if (!writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("y")), false))
            item->setY(0);
        if (withSize
            && !writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("height")),
                                             false)) {
            item->setHeight(item->implicitHeight());
        }
    };

    const QString name = property.name();
    if (name == QLatin1String("fill")) {
        anchors->resetFill();
        vertical(!(anchored(anchors->bottom())
                   && (anchored(anchors->top()) || anchored(anchors->baseline()))));
        horizontal(!(anchored(anchors->left()) && anchored(anchors->right())));
    } else if (name == QLatin1String("centerIn")) {
        anchors->resetCenterIn();
        horizontal(false);
        vertical(false);
    } else if (name == QLatin1String("top")) {
        anchors->resetTop();
        vertical(anchored(anchors->bottom()));
    } else if (name == QLatin1String("baseline")) {
        anchors->resetBaseline();
        vertical(anchored(anchors->bottom()));
    } else if (name == QLatin1String("bottom")) {
        anchors->resetBottom();
        vertical(anchored(anchors->top()) || anchored(anchors->baseline()));
    } else if (name == QLatin1String("verticalCenter")) {
        anchors->resetVerticalCenter();
        vertical(false);
    } else if (name == QLatin1String("left")) {
        anchors->resetLeft();
        horizontal(anchored(anchors->right()));
    } else if (name == QLatin1String("right")) {
        anchors->resetRight();
        horizontal(anchored(anchors->left()));
    } else if (name == QLatin1String("horizontalCenter")) {
        anchors->resetHorizontalCenter();
        horizontal(false);
    } else {
        qCWarning(logHR) << "Anchor line not handled:" << name;
        return false;
    }
    return true;
}

void Utils::writePropertyDefaultValue(QObject *object, const QQmlProperty &property,
                                      const QString &path)
{
    if (writePropertyQmlDefaultValue(object, property, true))
        return;

    // Kept to program end.
    static QQuickItem *emptyItem = [] {
        const RuntimeIndex::CreationsOutsideTree outsideTree; // never part of the running tree
        return new QQuickItem;
    }();
    const QQmlProperty itemProperty = keptObjectProperty(emptyItem, property.name());
    if (itemProperty.isValid() && itemProperty.index() == property.index() && property.object()
        && RuntimeLookUp::nativeCast<QQuickItem>(property.object())) {
        qCDebug(logHR) << "Write value from empty Item property" << property.name()
                       << itemProperty.read();
        writeProperty(property, itemProperty.read());
        return;
    }

    // A property of a C++ class: the value a new object of that class has (a default-
    // constructed value is not always that: the color of a Rectangle is white, not invalid).
    // A grouped property (border.width) is looked up from the object that holds the group,
    // whose new instance has the group's real default.
    const bool grouped = !path.isEmpty() && object && property.object() != object;
    QObject *owner = grouped ? object : property.object();
    const QString ownerPath = grouped ? path : property.name();
    if (owner && writeFontDefault(owner, ownerPath))
        return;
    const QVariant value = owner ? nativeDefaultValue(owner, ownerPath, property) : QVariant();
    qCDebug(logHR) << "Write default value for property" << property.name() << ".";
    writeProperty(property, value);
}
