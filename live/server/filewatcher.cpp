#include "filewatcher.h"

#include <QtCore/qdebug.h>
#include <QtCore/qfileinfo.h>

FileWatcher::FileWatcher(QObject *parent)
    : QObject(parent)
    , m_ignored {QStringLiteral("android"), QStringLiteral("ios"),   QStringLiteral("macx"),
                 QStringLiteral("win"),     QStringLiteral("debug"), QStringLiteral("release")}
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(300);
    connect(&m_timer, &QTimer::timeout, this, &FileWatcher::reportChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatcher::recordChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatcher::recordFileChange);
}

void FileWatcher::watch(const QString &path)
{
    const QFileInfo folder(path);
    const QString canonical = folder.canonicalFilePath();
    m_root = QDir(canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical);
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

void FileWatcher::recordFileChange(const QString &path)
{
    // Most editors save in place, which only the file's own watch notices: report its folder.
    // A save by rename drops the file's watch; forget it so the next scan registers it again.
    if (!m_watcher.files().contains(path))
        m_watched.remove(path);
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
    for (const QString &path : qAsConst(report))
        buildFileList(path);
    emit filesChanged(report);
}

bool FileWatcher::isIgnoredFolder(const QString &path) const
{
    // Platform and build folders below the project root stay unwatched; their files are never
    // sent anyway.
    return path != m_root.absolutePath() && m_ignored.contains(QFileInfo(path).fileName());
}

void FileWatcher::buildFileList(const QString &path)
{
    if (isIgnoredFolder(path))
        return;
    watchPath(path);
    const QFileInfoList entries
            = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            buildFileList(entry.absoluteFilePath());
        else
            watchPath(entry.absoluteFilePath());
    }
}

bool FileWatcher::watchPath(const QString &path)
{
    if (m_watched.contains(path))
        return true;
    if (!m_watcher.addPath(path)) {
        qWarning().noquote() << "Live Server: could not watch path " + path
                        + " - file limit reached.";
        return false;
    }
    m_watched.insert(path);
    return true;
}
