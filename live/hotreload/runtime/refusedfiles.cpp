/*
 * Compiles each saved QML file in the given engine, between two removals from its cache, and stops
 * at the first one that yields a valid error.
 */
#include "runtime/refusedfiles.h"

#include "engine/qmlengineaccess.h"

#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

QQmlError RefusedFiles::firstError(QQmlEngine *engine, const QStringList &paths)
{
    if (!engine)
        return QQmlError();
    for (const QString &path : paths) {
        if (!path.endsWith(QLatin1String(".qml")))
            continue;
        const QUrl url = QUrl::fromLocalFile(path);
        // Otherwise the engine could answer with what it compiled before the save.
        QmlEngineAccess::removeFileFromCache(engine, url);
        // Declared outside the block so that the copied error outlives the component, which is
        // destroyed before the second cache removal.
        QQmlError first;
        {
            // A local file compiles at once.
            const QQmlComponent component(engine, url);
            const QList<QQmlError> errors = component.errors();
            if (!errors.isEmpty())
                first = errors.constFirst();
        }
        QmlEngineAccess::removeFileFromCache(engine, url);
        if (first.isValid())
            return first;
    }
    return QQmlError();
}
