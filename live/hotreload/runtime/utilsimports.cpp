// Utils: the imports of running documents.

#include "runtime/utils.h"

#include "engine/qmlengineaccess.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QFileInfo>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlError>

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
    // "2.15" gives 2 and 15, "2" gives 2 and 0, and an empty version gives 0 and 0, since a
    // missing part reads as an empty string.
    const QStringList parts = version.split(QLatin1Char('.'));
    *major = parts.value(0).toInt();
    *minor = parts.value(1).toInt();
}

} // namespace

bool Utils::qmlImportExists(QQmlContext *context, const QQmlJS::QmlImport &import)
{
    if (!context)
        return false;
    int major = 0;
    int minor = 0;
    splitVersion(import.version, &major, &minor);

    const bool isFileImport = !import.fileName.isEmpty();
    const QString directoryUrl = isFileImport ? fileImportDirectoryUrl(context, import) : QString();
    return QmlEngineAccess::anyImport(
            context, import.importId,
            [&](const QString &url, const QString &uri, int importMajor, int importMinor) {
                // A file import is known by its directory URL, a module by its URI.
                const bool sameTarget = isFileImport ? url == directoryUrl : uri == import.uri;
                // An import written without a version (directory imports) matches whatever
                // version the existing import carries: Qt keeps unversioned directory imports as
                // -1.-1.
                const bool sameVersion = import.version.isEmpty()
                        || (importMajor == major && importMinor >= minor);
                // The major version must be equal and the minor at least the one asked for: 2.3 is
                // met by 2.15, but not by 2.1 or 3.0.
                return sameTarget && sameVersion;
            });
}

bool Utils::addQmlImport(QQmlContext *context, const QQmlJS::QmlImport &import,
                         QList<QQmlError> *errors)
{
    // Without an engine this returns false and leaves errors untouched.
    if (!context || !context->engine())
        return false;
    if (!import.fileName.isEmpty()) {
        // A file import goes in by URL with an empty URI, and as 1.0 whatever version it was
        // written with.
        return QmlEngineAccess::addImport(context, fileImportDirectoryUrl(context, import),
                                          QString(), import.importId, 1, 0, errors);
    }
    int major = 0;
    int minor = 0;
    splitVersion(import.version, &major, &minor);
    return QmlEngineAccess::addImport(context, QString(), import.uri, import.importId, major, minor,
                                      errors);
}
