// Utils: the QML engine's type registrations, singletons and document caches.

#include "runtime/utils.h"

#include "engine/qmlprivatemembers_p.h"
#include "log/hotreloadlogging.h"

#include <QtCore/QFileInfo>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>

// Qt 5.15 private QML engine API.
#include <private/qqmlengine_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmltypedata_p.h>
#include <private/qqmltypeloader_p.h>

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
