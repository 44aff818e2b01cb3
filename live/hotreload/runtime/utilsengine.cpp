// Utils: the QML singletons and document caches of the QML engine.

#include "runtime/utils.h"

#include "engine/qmlengineaccess.h"

#include <QtQml/QQmlError>

// Picks out the engine's singletons and loaded documents that belong to one directory, and turns
// QML errors into readable text. Both directory lookups fetch a list from the engine and filter it
// by URL.
QList<QObject *> Utils::singletonInstancesIn(QQmlEngine *engine, const QString &directory)
{
    QList<QObject *> instances;
    const QList<QPair<QUrl, QObject *>> made = QmlEngineAccess::compositeSingletonInstances(engine);
    for (const QPair<QUrl, QObject *> &instance : made) {
        if (isInsideDirectory(instance.first, directory))
            instances.append(instance.second);
    }
    return instances;
}

void Utils::removeDirectoryFromCache(QQmlEngine *engine, const QString &directory)
{
    // An empty directory would become the prefix "/" below, so it ends the call here.
    if (!engine || directory.isEmpty())
        return;
    const QList<QUrl> urls = QmlEngineAccess::loadedDocumentUrls(engine);
    const QString prefix
            = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && isInsideDirectory(url, prefix))
            QmlEngineAccess::removeFileFromCache(engine, url);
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
