#include "filewatcher.h"

#include <QtCore/qdebug.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qhash.h>
#include <QtCore/qmap.h>

#include <algorithm>

FileWatcher::FileWatcher(QObject *parent)
    : QObject(parent)
    , m_ignored {QStringLiteral("android"), QStringLiteral("ios"),   QStringLiteral("macx"),
                 QStringLiteral("win"),     QStringLiteral("debug"), QStringLiteral("release")}
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(300);
    // A coarse timer may fire up to 15 ms late: every save would wait for it.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FileWatcher::reportChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &FileWatcher::recordFolderChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatcher::recordFileChange);
}

void FileWatcher::watch(const QString &path)
{
    const QFileInfo folder(path);
    const QString canonical = folder.canonicalFilePath();
    m_root = QDir(canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical);
    // A folder that is not there yet is watched once it appears (the server's project check
    // says what is missing); there is nothing to register now.
    if (!folder.isDir())
        return;
    buildFileList(m_root.absolutePath());
}

QString FileWatcher::relativeFilePath(const QString &path) const
{
    if (m_root.path().isEmpty() || !QDir::isAbsolutePath(m_root.path()))
        return QString();
    const QString relative = m_root.relativeFilePath(QFileInfo(path).absoluteFilePath());
    if (relative.isEmpty() || relative == QLatin1String(".") || relative == QLatin1String("..")
        || relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return QString();
    return relative;
}

void FileWatcher::recordChange(const QString &path)
{
    m_pending.append(path);
    m_timer.start();
}

void FileWatcher::recordFolderChange(const QString &path)
{
    // Something was created, removed or renamed in the folder: list it at the report.
    m_pendingListings.insert(path);
    recordChange(path);
}

void FileWatcher::recordFileChange(const QString &path)
{
    // Most editors save in place, which only the file's own watch notices: report its folder.
    // A save by rename drops the file's watch; forget it so the next scan registers it again.
    if (!m_watcher.files().contains(path))
        m_watched.remove(path);
    m_pendingFiles.insert(path);
    recordChange(QFileInfo(path).absolutePath());
}

void FileWatcher::reportChange()
{
    QStringList report;
    for (const QString &path : qAsConst(m_pending)) {
        if (!QFileInfo::exists(path)) {
            m_watcher.removePath(path);
            m_watched.remove(path);
            continue;
        }
        if (!report.contains(path))
            report.append(path);
    }
    m_pending.clear();

    // Only folders whose own watch fired can hold new entries; a file saved in place leaves
    // its folder's listing as it was, so a large folder is not walked for every save.
    QStringList addedFiles;
    for (const QString &path : qAsConst(report)) {
        if (m_pendingListings.contains(path))
            buildFileList(path, &addedFiles);
    }
    m_pendingListings.clear();
    emit changedFilesReported(changedFiles(report, addedFiles));
    emit filesChanged(report);
}

QStringList FileWatcher::changedFiles(const QStringList &folders, const QStringList &addedFiles)
{
    QSet<QString> changed;
    for (const QString &file : qAsConst(m_pendingFiles)) {
        const QFileInfo info(file);
        if (!info.isFile()) {
            m_watcher.removePath(file);
            m_watched.remove(file);
            continue;
        }
        // A file whose watch went with a save by rename is watched again.
        watchPath(file);
        changed.insert(file);
    }
    m_pendingFiles.clear();
    for (const QString &file : addedFiles) {
        if (QFileInfo(file).isFile())
            changed.insert(file);
    }

    // Grouped by folder as the report names them, each folder in its own listing order.
    QMap<QString, QStringList> byFolder;
    for (const QString &file : qAsConst(changed))
        byFolder[QFileInfo(file).absolutePath()].append(file);
    QStringList files;
    auto take = [&](const QString folder) { // a copy: the key leaves the map
        QStringList inFolder = byFolder.take(folder);
        if (inFolder.size() > 1) {
            const QStringList listing = QDir(folder).entryList(
                    QDir::Files | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
            QHash<QString, int> position;
            for (int i = 0; i < listing.size(); ++i)
                position.insert(listing.at(i), i);
            std::sort(inFolder.begin(), inFolder.end(), [&](const QString &a, const QString &b) {
                return position.value(QFileInfo(a).fileName(), -1)
                        < position.value(QFileInfo(b).fileName(), -1);
            });
        }
        files += inFolder;
    };
    for (const QString &folder : folders)
        take(folder);
    // Files of folders added below a reported one.
    while (!byFolder.isEmpty())
        take(byFolder.firstKey());
    return files;
}

bool FileWatcher::isIgnoredFolder(const QString &path) const
{
    // Platform and build folders below the project root stay unwatched; their files are never
    // sent anyway.
    return path != m_root.absolutePath() && m_ignored.contains(QFileInfo(path).fileName());
}

void FileWatcher::buildFileList(const QString &path, QStringList *added)
{
    if (isIgnoredFolder(path))
        return;
    watchPath(path);
    const QFileInfoList entries
            = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            buildFileList(entryPath, added);
        } else {
            // Also a file the platform refuses to watch is new to the clients.
            if (!m_watched.contains(entryPath) && added)
                added->append(entryPath);
            watchPath(entryPath);
        }
    }
}

bool FileWatcher::watchPath(const QString &path)
{
    if (m_watched.contains(path))
        return true;
    if (!m_watcher.addPath(path)) {
        // A path removed between the listing and its watch is no limit of the system.
        if (QFileInfo::exists(path))
            qWarning().noquote() << "Live Server: could not watch path " + path
                            + " - file limit reached.";
        return false;
    }
    m_watched.insert(path);
    return true;
}
