#ifndef PACKAGEEXTRACTION_H
#define PACKAGEEXTRACTION_H

#include <QtCore/qobject.h>

#include <atomic>
#include <memory>

// One zip package extracted on the global thread pool. The job writes into a temporary folder
// beside the target and renames it into place when every entry is out, so a partial extraction
// never looks complete. It holds only its own state: the item that started it may be destroyed
// while it runs. Its signals come from the pool thread and reach receivers queued.
class PackageExtraction : public QObject
{
    Q_OBJECT
public:
    // Entry names this long or longer are refused.
    static constexpr int MaximumNameLength = 512;

    // Makes a job for the receiver's thread; the handle may outlive the caller and is released
    // safely from any thread. start() runs it on the global thread pool.
    static std::shared_ptr<PackageExtraction>
    create(const QString &archivePath, const QString &targetFolder, QObject *receiver);
    static void start(const std::shared_ptr<PackageExtraction> &job);

    // Asks the job to stop after the current entry; it then ends with failure.
    void cancel() { m_cancel = true; }

    // The folder the job extracts into before the rename; leftovers of an earlier run are
    // removed before a new one starts.
    static QString temporaryFolder(const QString &targetFolder);

    // Puts the finished file or folder `source` at `target`. Something already at `target` is
    // moved aside first and removed only once the new content is in place; when the new
    // content cannot be put there, the old is moved back and `source` is left as it is.
    static bool moveIntoPlace(const QString &source, const QString &target);
    // Settles what an interrupted moveIntoPlace() left beside `target`: the old content goes
    // back when no new content arrived, and is removed when the new content is in place.
    static void settleReplacement(const QString &target);

signals:
    void extractionProgressChanged(int progress);
    void extractFinished(bool success);

private:
    PackageExtraction(const QString &archivePath, const QString &targetFolder);
    bool run();
    bool extractEntries(void *archive);

    const QString m_archivePath;
    const QString m_targetFolder;
    std::atomic<bool> m_cancel {false};
};

#endif // PACKAGEEXTRACTION_H
