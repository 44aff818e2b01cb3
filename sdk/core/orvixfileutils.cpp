#include "orvixfileutils.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmutex.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

namespace {
const QLatin1String QrcScheme("qrc:");
const QLatin1String QrcPrefix("qrc:/");
const QLatin1String ResourcePrefix(":/");
const QLatin1String FileScheme("file:");
const QLatin1String FileUrlPrefix("file://");
const QLatin1String AssetsScheme("assets:");

// The process-wide default writable path. It is filled on first use from any thread and
// recomputed while it stays empty.
struct WritablePath
{
    QMutex mutex;
    QString path;
};

WritablePath &writablePath()
{
    static WritablePath instance;
    return instance;
}

QString withTrailingSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString contextFolder(QObject *contextObject)
{
    return OrvixFileUtils::getAbsolutePathFromUrlString(OrvixFileUtils::getBasePath(contextObject));
}
} // namespace

OrvixFileUtils::OrvixFileUtils(QObject *parent)
    : QObject(parent)
{
}

QString OrvixFileUtils::applicationDirPath() const
{
    return QCoreApplication::applicationDirPath();
}

QString OrvixFileUtils::engineBasePath()
{
    return QCoreApplication::applicationDirPath();
}

QString OrvixFileUtils::engineBaseUrlPath()
{
    return FileUrlPrefix + engineBasePath();
}

QUrl OrvixFileUtils::qmlEngineBaseUrlForObject(QObject *object) const
{
    QQmlContext *context = object ? QQmlEngine::contextForObject(object) : nullptr;
    if (!context || !context->engine())
        return QUrl();
    return context->engine()->baseUrl();
}

QString OrvixFileUtils::getBasePath(QObject *sourceObject)
{
    QQmlContext *context = sourceObject ? QQmlEngine::contextForObject(sourceObject) : nullptr;
    if (!context)
        return QString();
    return QFileInfo(context->baseUrl().toString()).path() + QLatin1Char('/');
}

QString OrvixFileUtils::findFileOrDirectoryIncludingResources(const QString &path)
{
    QStringList candidates {path};
    if (QDir::isRelativePath(path))
        candidates << engineBasePath() + QLatin1Char('/') + path;
    if (path.startsWith(QrcPrefix))
        candidates << ResourcePrefix + path.mid(QrcPrefix.size());
    if (!path.startsWith(ResourcePrefix) && !path.startsWith(QrcPrefix))
        candidates << ResourcePrefix + path;
    else if (path.startsWith(ResourcePrefix))
        candidates << path.mid(ResourcePrefix.size());
    else
        candidates << path.mid(QrcPrefix.size());

    for (const QString &candidate : qAsConst(candidates)) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

bool OrvixFileUtils::existsFileOrDirectoryIncludingResources(const QString &path)
{
    return !findFileOrDirectoryIncludingResources(path).isEmpty();
}

bool OrvixFileUtils::existsFile(const QString &fileUrl)
{
    const QString resolved = findFileOrDirectoryIncludingResources(fileUrl);
    return !resolved.isEmpty() && QFileInfo::exists(resolved);
}

bool OrvixFileUtils::existsFileWithoutAdoptions(const QString &fileUrl)
{
    return QFileInfo::exists(fileUrl);
}

bool OrvixFileUtils::existsFileFromUrl(const QString &fileUrl)
{
    const QString localPath = QUrl(fileUrl, QUrl::TolerantMode).toLocalFile();
    return !localPath.isEmpty() && QFileInfo::exists(localPath);
}

QString OrvixFileUtils::stripSchemeFromUrl(const QString &urlString)
{
    QString text = urlString;
    // Only the scheme goes: "qrc:/a.png" becomes ":/a.png", "qrcode.png" stays as it is.
    if (text.startsWith(QrcScheme))
        text.remove(0, 3);
    if (text.startsWith(FileUrlPrefix))
        text.remove(0, FileUrlPrefix.size());
    if (text.startsWith(FileScheme))
        text.remove(0, FileScheme.size());
    return text;
}

QString OrvixFileUtils::stripSchemeFromUrl(const QUrl &filepath)
{
    return stripSchemeFromUrl(filepath.toString());
}

QString OrvixFileUtils::getFilenameWithoutSchemeAndResourcePath(const QUrl &filepath)
{
    QString text = stripSchemeFromUrl(filepath);
    if (text.startsWith(ResourcePrefix))
        text.remove(0, ResourcePrefix.size());
    return text;
}

QString OrvixFileUtils::getAbsolutePathFromUrlString(const QString &filepath)
{
    const QFileInfo info(stripSchemeFromUrl(filepath));
    if (!info.fileName().contains(QLatin1Char('.')))
        return info.absoluteFilePath();
    return info.absolutePath() + QLatin1Char('/');
}

QUrl OrvixFileUtils::getUrlByAddingSchemeToFilename(const QString &file)
{
    QString text = file;
    if (text.startsWith(QLatin1String("file::/")))
        text.replace(0, FileScheme.size(), QLatin1String("qrc"));
    else if (text.startsWith(ResourcePrefix))
        text.prepend(QLatin1String("qrc"));
    else if (!text.startsWith(FileScheme) && !text.startsWith(QrcScheme)
             && !text.startsWith(AssetsScheme))
        text.prepend(FileUrlPrefix);
    return QUrl(text, QUrl::TolerantMode);
}

QUrl OrvixFileUtils::getPathUrl(const QString &urlString, QObject *sourceObject)
{
    QString text = urlString;
    if (!text.startsWith(QrcScheme) && !text.startsWith(ResourcePrefix)
        && !text.startsWith(AssetsScheme) && !text.startsWith(FileScheme))
        text.prepend(getBasePath(sourceObject));
    return getUrlByAddingSchemeToFilename(text);
}

QUrl OrvixFileUtils::getPathUrl(const QString &urlString, const QUrl &sourcePath)
{
    return getUrlByAddingSchemeToFilename(getAbsolutePathFromUrlString(sourcePath.toString())
                                          + urlString);
}

QString OrvixFileUtils::cropPathAndKeepFilename(const QString &path, bool cropFileExtension)
{
    QString result = path;
    const int slash = result.lastIndexOf(QLatin1Char('/'));
    if (slash >= 1 && !result.endsWith(QLatin1Char('/')))
        result = result.mid(slash + 1);
    if (cropFileExtension) {
        const int dot = result.lastIndexOf(QLatin1Char('.'));
        if (dot >= 1)
            result.truncate(dot);
    }
    return result;
}

void OrvixFileUtils::addSearchPath(const QString &path, int index)
{
    const QString entry = withTrailingSlash(path);
    if (m_searchPaths.contains(entry))
        return;
    if (index == -1 || index > m_searchPaths.size())
        m_searchPaths.append(entry);
    else
        m_searchPaths.insert(qMax(index, 0), entry);
}

void OrvixFileUtils::removeSearchPath(const QString &path)
{
    m_searchPaths.removeAll(withTrailingSlash(path));
}

QStringList OrvixFileUtils::searchPaths() const
{
    return m_searchPaths;
}

QUrl OrvixFileUtils::getMultiPathUrl(const QUrl &url, QObject *contextObject)
{
    if (url.isEmpty())
        return QUrl();

    const QString writable = defaultWritablePath();
    if (!m_searchPaths.contains(writable))
        m_searchPaths.prepend(writable);

    QString text = url.toString();
    QString candidate;
    const bool absolute = !url.scheme().isEmpty() || text.contains(ResourcePrefix);

    if (absolute) {
        const QString plain = stripSchemeFromUrl(text);
        if (existsFileWithoutAdoptions(plain))
            return url;
        if (contextObject) {
            text = plain;
            text.remove(contextFolder(contextObject));
        } else if (plain.startsWith(ResourcePrefix)) {
            if (existsFileWithoutAdoptions(plain.mid(ResourcePrefix.size())))
                return url;
            qWarning() << "WARNING: System: getMultiPathUrl(): absolute url supplied, but the "
                          "file wasnt found and no contextObject given so we cannot search the "
                          "searchpaths for url:"
                       << url.toString();
            return QUrl();
        }
    } else if (contextObject) {
        candidate = contextFolder(contextObject) + text;
        if (existsFileWithoutAdoptions(candidate))
            return getUrlByAddingSchemeToFilename(candidate);
    }

    for (const QString &searchPath : qAsConst(m_searchPaths)) {
        if (existsFileWithoutAdoptions(searchPath + text))
            return getUrlByAddingSchemeToFilename(searchPath + text);
    }

    if (contextObject && !candidate.isEmpty())
        return getUrlByAddingSchemeToFilename(candidate);
    if (!absolute)
        return text.contains(ResourcePrefix) ? url : QUrl();
    return url;
}

QString OrvixFileUtils::storageLocation(OrvixFileUtils::StorageLocation type, const QString &path)
{
    const QString location = withTrailingSlash(
            QStandardPaths::writableLocation(QStandardPaths::StandardLocation(type)));
    const QString result = location + path;
    const QFileInfo info(result);
    if (!QDir().mkpath(info.absolutePath()))
        return QString();
    return info.absoluteFilePath();
}

QString OrvixFileUtils::storageLocationDisplayName(OrvixFileUtils::StorageLocation location) const
{
    return QStandardPaths::displayName(QStandardPaths::StandardLocation(location));
}

QString OrvixFileUtils::defaultWritablePath()
{
    WritablePath &writable = writablePath();
    QString path;
    {
        QMutexLocker locker(&writable.mutex);
        if (writable.path.isEmpty())
            writable.path = storageLocation(DocumentsLocation);
        path = writable.path;
    }
    if (path.isEmpty()) {
        qWarning() << "WARNING: defaultWritablePath() is still empty after reading the "
                      "documenstLocation storage!";
    }
    return path;
}

QString OrvixFileUtils::prependDefaultWritablePathIfFileIsRelative(const QString &path)
{
    const QString plain = stripSchemeFromUrl(path);
    if (QFileInfo(plain).isRelative())
        return defaultWritablePath() + plain;
    return plain;
}

QByteArray OrvixFileUtils::readFileContents(const QString &file, bool textMode)
{
    if (file.isEmpty())
        return QByteArray();
    QString path = stripSchemeFromUrl(file);
    if (!QFileInfo::exists(path))
        path = prependDefaultWritablePathIfFileIsRelative(file);

    QFile handle(path);
    if (!handle.exists())
        return QByteArray();
    QIODevice::OpenMode mode = QIODevice::ReadOnly;
    if (textMode)
        mode |= QIODevice::Text;
    if (!handle.open(mode))
        return QByteArray();
    const QByteArray data = handle.readAll();
    handle.close();
    return data;
}

QString OrvixFileUtils::readFile(const QString &file)
{
    const QByteArray data = readFileContents(file, true);
    return QString::fromUtf8(data.constData(), int(qstrnlen(data.constData(), data.size())));
}

QByteArray OrvixFileUtils::readFileBytes(const QString &file)
{
    const QByteArray data = readFileContents(file, false);
    return data.isEmpty() ? QByteArray() : data;
}
