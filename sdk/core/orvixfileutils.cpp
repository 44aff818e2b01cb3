/*
 * Turns names, URLs and resource paths into one another and does file work on the result. Reads,
 * writes, removals and listings first strip the scheme and then place relative names in the
 * default writable path, which is computed once under a mutex and shared by the process. Writes of
 * text, bytes, images and copies all end in replaceFile(), which commits only after the whole
 * content was accepted. Search paths belong to the single object and are consulted only by
 * getMultiPathUrl().
 */
#include "orvixfileutils.h"

#include "nativeutils.h"
#include "zentoapplicationbase.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmutex.h>
#include <QtCore/qsavefile.h>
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
    // A function-local static is constructed on first call, and C++ makes that construction
    // thread-safe, so the mutex exists before any thread can lock it.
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
    // Cuts the document's name off its URL: "qrc:/qml/Main.qml" becomes "qrc:/qml/". The scheme
    // stays, so callers that need a plain path still have to strip it.
    return QFileInfo(context->baseUrl().toString()).path() + QLatin1Char('/');
}

QString OrvixFileUtils::findFileOrDirectoryIncludingResources(const QString &givenPath)
{
    // A "file:" URL (what Qt.resolvedUrl gives for a project's files) names the file or folder
    // it points to, not a path relative to the program's folder.
    const QString path = givenPath.startsWith(FileScheme)
            ? QUrl(givenPath, QUrl::TolerantMode).toLocalFile()
            : givenPath;
    // The order sets the priority, as the first existing candidate is returned. "img/a.png" is
    // tried as given (against the working directory), then in the program's folder, then as
    // ":/img/a.png". A resource path is also tried without its prefix, so ":/a.png" falls back to
    // "a.png".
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
    // A folder passes this test as well, since only existence is checked.
    return !resolved.isEmpty() && QFileInfo::exists(resolved);
}

bool OrvixFileUtils::existsFileWithoutAdoptions(const QString &fileUrl)
{
    // Takes the path literally: no scheme is stripped and no other folder is tried.
    // getMultiPathUrl() relies on this to test one exact place at a time.
    return QFileInfo::exists(fileUrl);
}

bool OrvixFileUtils::existsFileFromUrl(const QString &fileUrl)
{
    // toLocalFile() gives an empty text for anything but a "file:" URL, so "qrc:/a.png" and a bare
    // "/a.png" both yield false.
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
    // "qrc:/img/a.png" arrives here as ":/img/a.png" and leaves as "img/a.png".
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
    // This form results from putting "file:" before a resource path. Replacing those five
    // characters turns "file::/a.png" into "qrc:/a.png". It must be tested before the plain
    // "file:" check below, which would let it through unchanged.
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
    // Only a text without a known scheme or resource prefix is placed beside the object's
    // document: "img/a.png" used from "qrc:/qml/Main.qml" becomes "qrc:/qml/img/a.png".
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
    // A path that ends in a slash is kept whole, and so is one whose only slash is the leading
    // one, such as "/a.png".
    if (slash >= 1 && !result.endsWith(QLatin1Char('/')))
        result = result.mid(slash + 1);
    if (cropFileExtension) {
        const int dot = result.lastIndexOf(QLatin1Char('.'));
        // Only the last extension goes, so "b.tar.gz" becomes "b.tar". A dot at position 0 is part
        // of the name, so ".profile" stays.
        if (dot >= 1)
            result.truncate(dot);
    }
    return result;
}

void OrvixFileUtils::addSearchPath(const QString &path, int index)
{
    // Entries are stored with a trailing slash because getMultiPathUrl() appends names to them
    // directly. It also makes "/a" and "/a/" the same entry for the duplicate check.
    const QString entry = withTrailingSlash(path);
    if (m_searchPaths.contains(entry))
        return;
    // -1 or an index past the end appends; any other negative index is clamped to the front.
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

    // The writable path is put in front whenever it is missing, so a call to removeSearchPath()
    // for it lasts only until the next lookup.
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
        // The place beside the QML document wins over the search paths. It is kept in `candidate`
        // as the fallback for when nothing is found.
        candidate = contextFolder(contextObject) + text;
        if (existsFileWithoutAdoptions(candidate))
            return getUrlByAddingSchemeToFilename(candidate);
    }

    // List order is priority: the first entry that holds the file ends the search.
    for (const QString &searchPath : qAsConst(m_searchPaths)) {
        if (existsFileWithoutAdoptions(searchPath + text))
            return getUrlByAddingSchemeToFilename(searchPath + text);
    }

    // Nothing was found. A relative name with a context object still gets the URL beside the
    // document, a relative name without one gets an empty URL, and an absolute URL is handed back
    // as given.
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
    // Only the part before the last slash is created: "a/b.txt" makes the folder "a" but no file,
    // and an empty `path` makes the location itself. If that fails, the result is empty.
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
        // The lock covers both the test and the assignment, so two threads cannot fill the path at
        // once. storageLocation() runs under it and must not call back into this method, because
        // the mutex is not recursive.
        QMutexLocker locker(&writable.mutex);
        if (writable.path.isEmpty())
            writable.path = storageLocation(DocumentsLocation);
        // Copied while locked, so that the warning and the return need no lock. A failed attempt
        // leaves the shared path empty and the next call tries again.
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

// The file a read of this name opens: the name itself when it exists, else the name inside the
// default writable path; an empty text when neither exists.
QString OrvixFileUtils::readablePath(const QString &file)
{
    if (file.isEmpty())
        return QString();
    QString path = stripSchemeFromUrl(file);
    // A relative name is checked against the working directory first, so a file there hides one of
    // the same name in the writable path.
    if (!QFileInfo::exists(path))
        path = prependDefaultWritablePathIfFileIsRelative(file);
    return QFileInfo::exists(path) ? path : QString();
}

QByteArray OrvixFileUtils::readFileContents(const QString &file, bool textMode)
{
    const QString path = readablePath(file);
    // A missing file, one that cannot be opened and an empty one all give an empty array, so
    // callers cannot tell them apart. Text mode turns "\r\n" into "\n".
    if (path.isEmpty())
        return QByteArray();
    QFile handle(path);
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
    // Text ends at the first NUL byte, with the array's size as the upper bound. readFileBytes()
    // returns the content in full.
    return QString::fromUtf8(data.constData(), int(qstrnlen(data.constData(), data.size())));
}

QByteArray OrvixFileUtils::readFileBytes(const QString &file)
{
    const QByteArray data = readFileContents(file, false);
    return data.isEmpty() ? QByteArray() : data;
}

bool OrvixFileUtils::createParentFolder(const QString &path, const char *warning)
{
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    // For "/a.txt" the folder text is empty and there is nothing to create.
    if (folder.isEmpty() || QDir().mkpath(folder))
        return true;
    qWarning() << warning << folder;
    return false;
}

// `write` receives the opened device and must return false on an incomplete write, as its result
// alone decides whether the commit is tried. It is called before this method returns, so lambdas
// may capture the caller's locals by reference.
bool OrvixFileUtils::replaceFile(const QString &path, bool warnWhenNotOpened,
                                 const std::function<bool(QIODevice *)> &write)
{
    QSaveFile handle(path);
    // Where no temporary file can be made beside it (a writable file in a read-only folder),
    // the file is written in place.
    handle.setDirectWriteFallback(true);
    if (!handle.open(QIODevice::WriteOnly)) {
        if (warnWhenNotOpened)
            qWarning() << "[WARNING] File open for " << path << "did not work.";
        return false;
    }
    // Left uncommitted, the temporary file is dropped and the old content stays.
    return write(&handle) && handle.commit();
}

bool OrvixFileUtils::writeFile(const QString &file, const QString &stringData)
{
    // Cuts the text at its first NUL character, matching where readFile() stops.
    const int nul = stringData.indexOf(QChar(0));
    return writeFile(file, (nul < 0 ? stringData : stringData.left(nul)).toUtf8());
}

bool OrvixFileUtils::writeFile(const QString &file, const QByteArray &byteData)
{
    if (file.isEmpty()) {
        qWarning() << "[WARNING] writeFile - No filename specified!";
        return false;
    }
    const QString path = prependDefaultWritablePathIfFileIsRelative(file);
    // The result is not needed: if the folder is still missing, opening the file fails and
    // replaceFile() returns false.
    createParentFolder(path, "[WARNING] Could not create directory for writing file:");

    return replaceFile(path, true, [&byteData](QIODevice *device) {
        // A short write counts as a failure and so prevents the commit.
        return device->write(byteData) == byteData.size();
    });
}

bool OrvixFileUtils::copyFile(const QString &source, const QString &destination)
{
    // The source is looked up as for a read and the destination as for a write, so both may be
    // relative. The whole content is held in memory between the two steps.
    const QString path = readablePath(source);
    if (path.isEmpty())
        return false;
    QFile handle(path);
    if (!handle.open(QIODevice::ReadOnly))
        return false;
    return writeFile(destination, handle.readAll());
}

bool OrvixFileUtils::removeFile(const QString &fileName)
{
    if (fileName.isEmpty()) {
        qWarning() << "WARNING: no fileName given for removeFile, no removal possible";
        return false;
    }
    const QString path = prependDefaultWritablePathIfFileIsRelative(fileName);
    // A file that is already gone counts as success; false is left for an empty name or a failed
    // removal.
    if (!QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}

bool OrvixFileUtils::removeDir(const QString &dirName)
{
    if (dirName.isEmpty()) {
        qWarning() << "WARNING: no dirName given for removeDir, no removal possible";
        return false;
    }
    const QString path = prependDefaultWritablePathIfFileIsRelative(dirName);
    QDir dir(path);
    if (!dir.exists())
        return true;

    // rmdir() below works only on an empty folder, so hidden and system entries have to be listed
    // too. Leaving out "." and ".." keeps the recursion from climbing into the folder itself or
    // its parent.
    const QFileInfoList entries = dir.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        // A link is removed as a link, also when it points to a folder elsewhere.
        const bool removed = entry.isDir() && !entry.isSymLink()
                ? removeDir(entry.absoluteFilePath())
                : QFile::remove(entry.absoluteFilePath());
        // The first failure ends the removal, and what was deleted up to then stays deleted.
        if (!removed)
            return false;
    }
    return QDir().rmdir(path);
}

QStringList OrvixFileUtils::listFiles(const QUrl &path, const QStringList &nameFilter)
{
    const QString folder = prependDefaultWritablePathIfFileIsRelative(
            stripSchemeFromUrl(path.toDisplayString()));
    if (!QFileInfo(folder).isDir())
        return QStringList();
    // Returns bare names without their folder, sorted without regard to case. Subfolders are left
    // out, and an empty filter lets every name through.
    return QDir(folder).entryList(nameFilter, QDir::Files | QDir::Hidden,
                                  QDir::Name | QDir::IgnoreCase);
}

bool OrvixFileUtils::saveImage(const QString &fileName, const QImage &image, int quality)
{
    if (fileName.isEmpty()) {
        qWarning() << "[WARNING] saveImage - No filename specified!";
        return false;
    }
    if (image.isNull()) {
        qWarning() << "[WARNING] saveImage - No image specified or image is null!";
        return false;
    }
    const QString path = prependDefaultWritablePathIfFileIsRelative(fileName);
    createParentFolder(path, "[WARNING] saveImage - Could not create directory for writing file:");

    // QImage::save() gets a device here and no file name to infer the format from, so the suffix
    // is passed along: "shot.png" gives "png".
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    return replaceFile(path, false, [&](QIODevice *device) {
        return image.save(device, format.isEmpty() ? nullptr : format.constData(), quality);
    });
}

bool OrvixFileUtils::openFile(const QString &fileName)
{
    // The parent's own QML context comes first. A parent created outside QML has none, and then
    // the application's root context is used if the parent is the application object.
    QQmlContext *context = parent() ? QQmlEngine::contextForObject(parent()) : nullptr;
    if (!context) {
        auto *application = qobject_cast<ZentoApplicationBase *>(parent());
        if (application && application->qmlEngine())
            context = application->qmlEngine()->rootContext();
    }
    auto *nativeUtils = context
            ? qobject_cast<NativeUtils *>(
                    context->contextProperty(QStringLiteral("nativeUtils")).value<QObject *>())
            : nullptr;
    if (!nativeUtils) {
        qWarning() << "FileUtils.openFile(): can't find NativeUtils context property.";
        return false;
    }
    return nativeUtils->openUrl(getUrlByAddingSchemeToFilename(fileName).toDisplayString());
}
