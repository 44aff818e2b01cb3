#include "utils.h"

#include "hot_reload_exception.h"
#include "hotreloadlogging.h"
#include "loaderutil.h"
#include "qmljssimplereader.h"
#include "qmlprivatemembers_p.h"
#include "runtimelookup.h"
#include "typecompilationunitutil.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/QQmlProperty>

// Qt 5.15 private QML engine API.
#include <private/qqmlbinding_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlimport_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmltypeloader_p.h>
#include <private/qqmltypenamecache_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4identifier_p.h>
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
        if (QString::fromLatin1(meta->className()).startsWith(classPrefix))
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
            QQmlContextData *data = QQmlContextData::get(c);
            const QV4::IdentifierHash &names = data->propertyNames();
            for (int i = 0; i < data->idValueCount; ++i) {
                if (findId(names, i) == name) {
                    data->setIdProperty(i, object);
                    return;
                }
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
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
        if (result.contains(object) || !isInstanceOf(object, QStringLiteral("QQuickLoader")))
            return;
        if (object == contentLoader || object->property("source").toUrl().isEmpty())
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

QQmlAbstractBinding *Utils::getPropertyBinding(const QQmlProperty &property)
{
    if (!property.object())
        throw hot_reload_exception(
                QStringLiteral("Could not get property binding, object is null."));
    QQmlData *data = liveQmlData(property.object());
    if (!data)
        return nullptr;
    for (QQmlAbstractBinding *binding = data->bindings; binding; binding = binding->nextBinding()) {
        if (binding->targetPropertyIndex().coreIndex() == property.index())
            return binding;
    }
    return nullptr;
}

void Utils::addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding)
{
    if (auto *qmlBinding = dynamic_cast<QQmlBinding *>(binding)) {
        qmlBinding->setTarget(property);
        QQmlPropertyPrivate::setBinding(qmlBinding, QQmlPropertyPrivate::None,
                                        QQmlPropertyData::DontRemoveBinding);
        qmlBinding->update(QQmlPropertyData::DontRemoveBinding);
        return;
    }
    binding->setEnabled(true, QQmlPropertyData::DontRemoveBinding);
    // A binding that is still in its object's list must not be linked twice.
    if (getPropertyBinding(property) != binding)
        binding->addToObject();
}
