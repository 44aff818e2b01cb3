/*
 * Creates, empties and checks folders of the cache while looking at each entry itself for a
 * symbolic link. makePath() walks down from the root one segment at a time, and the two removal
 * functions test the folder first and treat links below it as plain entries. No state is kept
 * between calls; isPlainRelativePath() looks at the text alone and does not touch the disk.
 */
#include "cachefolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

namespace {
// An existing folder that is not a symbolic link, or a new one made here.
bool isOrMakeRealFolder(const QString &path)
{
    QFileInfo info(path);
    // Tested before exists(), which follows a link and would report a dangling one as missing.
    if (info.isSymLink())
        return false;
    if (!info.exists())
        QDir().mkdir(path); // made meanwhile by someone else, perhaps: looked at again below
    // QFileInfo caches what it has read, so the entry must be looked up afresh after mkdir().
    info.refresh();
    return !info.isSymLink() && info.isDir();
}
} // namespace

bool CacheFolder::makePath(const QString &root, const QString &folder)
{
    const QString cleanRoot = QDir::cleanPath(root);
    const QString cleanFolder = QDir::cleanPath(folder);
    // The added slash keeps siblings out: with the root /a/cache, the folder /a/cache2 starts with
    // the same text but does not lie below it.
    if (cleanFolder != cleanRoot && !cleanFolder.startsWith(cleanRoot + QLatin1Char('/')))
        return false;
    const QString parent = QFileInfo(cleanRoot).path();
    // mkpath() follows links, so it is used only above the root.
    if (!QDir().mkpath(parent) || !isOrMakeRealFolder(cleanRoot))
        return false;
    QString path = cleanRoot;
    // For the root /a/c and the folder /a/c/x/y, the rest /x/y gives x and y; a folder equal to
    // the root gives no segments.
    const QStringList segments
            = cleanFolder.mid(cleanRoot.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &segment : segments) {
        path += QLatin1Char('/') + segment;
        if (!isOrMakeRealFolder(path))
            return false;
    }
    return true;
}

bool CacheFolder::remove(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QFile::remove(folder);
    if (!info.exists())
        return true;
    // Links inside are removed as entries, never followed.
    return QDir(folder).removeRecursively();
}

QStringList CacheFolder::removeAllBut(const QString &folder, const QSet<QString> &kept)
{
    QStringList removed;
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir())
        return removed;
    QStringList folders;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        // A link to a folder takes the other branch and is removed like a file unless kept names
        // it.
        if (entry.isDir() && !entry.isSymLink()) {
            folders.prepend(path); // deeper folders come later in the walk, so first here
        } else if (!kept.contains(path)) {
            if (QFile::remove(path))
                removed.append(path);
        }
    }
    for (const QString &path : qAsConst(folders))
        QDir().rmdir(path); // only an empty one goes
    return removed;
}

bool CacheFolder::isPlainRelativePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || path.contains(QLatin1Char(':')) || path.contains(QChar(0)))
        return false;
    // This split keeps empty parts, so "a//b" and "a/" are refused for their empty segment.
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}
