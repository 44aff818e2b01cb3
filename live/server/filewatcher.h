#ifndef FILEWATCHER_H
#define FILEWATCHER_H

#include <QtCore/qdir.h>
#include <QtCore/qfilesystemwatcher.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qtimer.h>

// Watches a project folder and everything below it; reports the folders that changed 300 ms
// after the last change of a burst, and the files that changed or appeared in them.
class FileWatcher : public QObject
{
    Q_OBJECT
public:
    explicit FileWatcher(QObject *parent = nullptr);

    // Makes the folder the root, in its canonical form (symbolic links, "." and a trailing slash
    // resolved), and watches it and everything below it.
    void watch(const QString &path);
    QDir root() const { return m_root; }
    // The path of a file or folder below the root, relative to the root, with "/" separators and
    // no leading slash; empty when the path is the root itself or does not lie below it.
    QString relativeFilePath(const QString &path) const;
    bool isWatched(const QString &path) const { return m_watched.contains(path); }

Q_SIGNALS:
    void filesChanged(const QStringList &paths);
    // Emitted before filesChanged with the same report: the files whose own watch fired and
    // the files that appeared in a changed folder (every file of an added folder), grouped by
    // folder in the order of the report and, within a folder, in the order the folder lists
    // them. Files that no longer exist are left out.
    void changedFilesReported(const QStringList &files);

public Q_SLOTS:
    void recordChange(const QString &path);
    void reportChange();

private:
    void recordFileChange(const QString &path);
    void recordFolderChange(const QString &path);
    // Registers the path and everything below it; files registered anew are appended to added.
    void buildFileList(const QString &path, QStringList *added = nullptr);
    bool watchPath(const QString &path);
    QStringList changedFiles(const QStringList &folders, const QStringList &addedFiles);
    bool isIgnoredFolder(const QString &path) const;

    QFileSystemWatcher m_watcher;
    QDir m_root;
    QTimer m_timer;
    QStringList m_pending;
    QSet<QString> m_pendingFiles; // files whose own watch fired
    QSet<QString> m_pendingListings; // folders whose own watch fired: listed for new entries
    QStringList m_ignored;
    QSet<QString> m_watched;
};

#endif // FILEWATCHER_H
