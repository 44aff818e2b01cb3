// Utils: the imports of running documents.

#include "runtime/utils.h"

#include "engine/qmlprivatemembers_p.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QFileInfo>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlError>

// Qt 5.15 private QML engine API.
#include <private/qqmlcontext_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlimport_p.h>
#include <private/qqmltypenamecache_p.h>

namespace {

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

} // namespace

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
