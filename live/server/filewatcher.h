#ifndef FILEWATCHER_H
#define FILEWATCHER_H

#include <QtCore/qdir.h>
#include <QtCore/qfilesystemwatcher.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qtimer.h>

// Watches a project folder and everything below it; reports the folders that changed 300 ms
// after the last change of a burst.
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

public Q_SLOTS:
    void recordChange(const QString &path);
    void reportChange();

private:
    void recordFileChange(const QString &path);
    void buildFileList(const QString &path);
    bool watchPath(const QString &path);
    bool isIgnoredFolder(const QString &path) const;

    QFileSystemWatcher m_watcher;
    QDir m_root;
    QTimer m_timer;
    QStringList m_pending;
    QStringList m_ignored;
    QSet<QString> m_watched;
};

#endif // FILEWATCHER_H
