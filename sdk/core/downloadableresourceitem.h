/*
 * Declares the QML-facing item that holds what to fetch, where to store it and how far the work
 * has come. QML sets the source, the secret and the storage properties, then drives the item
 * through download(), cancel() and remove(). A FileDownloader reports back through the private
 * slots, and a separate extraction object stands for the unpacking phase. Status, progress and
 * availability are kept as separate members, each with its own change signal, so bindings can
 * follow one without the others.
 */
#ifndef DOWNLOADABLERESOURCEITEM_H
#define DOWNLOADABLERESOURCEITEM_H

#include "filedownloader.h"
#include "orvixfileutils.h"

#include <QtCore/qpointer.h>
#include <QtQuick/qquickitem.h>

#include <memory>

// The forward declaration is enough because a std::shared_ptr member may point to an incomplete
// type.
class PackageExtraction;

// Fetches a file or a zip package at run time into a per-app storage folder and registers it
// as a search path of the file utilities, so that QML uses its content like its own files.
class DownloadableResourceItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY secretChanged)
    Q_PROPERTY(bool extractAsPackage READ extractAsPackage WRITE setExtractAsPackage NOTIFY
                       extractAsPackageChanged)
    Q_PROPERTY(QVariant headerParameters READ headerParameters WRITE setHeaderParameters NOTIFY
                       headersChanged)
    Q_PROPERTY(OrvixFileUtils::StorageLocation storageLocation READ storageLocation WRITE
                       setStorageLocation NOTIFY storageLocationChanged)
    Q_PROPERTY(QString storageLocationDisplayName READ storageLocationDisplayName NOTIFY
                       storageLocationChanged)
    Q_PROPERTY(QUrl storagePath READ storagePath WRITE setStoragePath NOTIFY storagePathChanged)
    Q_PROPERTY(QString storageName READ storageName WRITE setStorageName NOTIFY storageNameChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(int progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
public:
    // Downloading and Extracting are the two states that busy() counts as work under way; the
    // other two are states of rest.
    enum Status { UnAvailable = 0, Available = 1, Downloading = 2, Extracting = 3 };
    Q_ENUM(Status)
    enum DownloadError {
        NoError = 0,
        NetworkError = 1,
        // FileDownloader likewise keeps a refused access (AccessRefused) apart from its other
        // request failures.
        UnauthorizedError = 2,
        FilePathError = 3,
        FileExtractionError = 4,
        DownloadCancelledError = 5,
        UnknownError = 6
    };
    Q_ENUM(DownloadError)

    explicit DownloadableResourceItem(QQuickItem *parent = nullptr);
    ~DownloadableResourceItem() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QString secret() const { return m_secret; }
    void setSecret(const QString &secret);
    bool extractAsPackage() const { return m_extractAsPackage; }
    void setExtractAsPackage(bool extractAsPackage);
    QVariant headerParameters() const { return m_headerParameters; }
    void setHeaderParameters(const QVariant &headers);
    OrvixFileUtils::StorageLocation storageLocation() const { return m_storageLocation; }
    void setStorageLocation(OrvixFileUtils::StorageLocation location);
    QString storageLocationDisplayName() const;
    QUrl storagePath() const { return m_storagePath; }
    void setStoragePath(const QUrl &path);
    QString storageName() const { return m_storageName; }
    void setStorageName(const QString &name);
    Status status() const { return m_status; }
    QString statusText() const;
    int progress() const { return m_progress; }
    void setProgress(int progress);
    bool available() const { return m_available; }

    Q_INVOKABLE void download();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void remove();
    Q_INVOKABLE QUrl getExtractedFileUrl(const QString &relativePath) const;

    // The URL a download requests: the source, with the time-limited token when a secret is set.
    static QString downloadUrl(const QString &source, const QString &secret, quint32 timestamp);

signals:
    void sourceChanged();
    void secretChanged();
    void extractAsPackageChanged(bool extractAsPackage);
    void headersChanged();
    // Also notifies storageLocationDisplayName, so a binding to the name is evaluated again when
    // the location changes.
    void storageLocationChanged();
    void storagePathChanged();
    void storageNameChanged();
    // Serves both status and statusText, so the text needs no signal of its own.
    void statusChanged();
    void progressChanged();
    void availableChanged();
    void downloadStarted();
    void downloadProgressChanged(int progress);
    void extractionProgressChanged(int progress);
    void downloadFinished(DownloadableResourceItem::DownloadError error);
    void extractFinished(bool success);

protected:
    // Qt Quick calls this once the initial properties from QML are set, so their order in the QML
    // source does not matter here.
    void componentComplete() override;

private slots:
    // FileDownloader can emit its finish signal from inside download() when the target file is a
    // problem, so with a direct connection this runs before that call returns.
    void downloaderDownloadFinished(FileDownloader::DownloadStatus status);
    // Qt reports bytesTotal as -1 while the size of the body is unknown, so it cannot serve as a
    // divisor unchecked.
    void downloaderDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void fileExtractFinished(bool success);

private:
    bool busy() const { return m_status == Downloading || m_status == Extracting; }
    void setStatus(Status status);
    void setAvailable(bool available);
    void ensureStoragePath();
    // Whether the resource is on disk at the storage path; optionally discards the leftovers of
    // an earlier download beside it.
    void checkStorage(bool discardLeftovers);
    QString defaultStoragePath() const;
    QString localStoragePath() const;
    bool registerSearchPath();
    OrvixFileUtils *fileUtils() const;
    void finishWith(DownloadError error);

    QUrl m_source;
    QString m_secret;
    bool m_extractAsPackage = true;
    QVariant m_headerParameters;
    OrvixFileUtils::StorageLocation m_storageLocation = OrvixFileUtils::AppDataLocation;
    QUrl m_storagePath;
    QString m_storageName;
    Status m_status = UnAvailable;
    int m_progress = 0;
    // Kept apart from m_status, which holds one value at a time: while that reads Downloading, it
    // cannot also tell whether a resource is there.
    bool m_available = false;

    QString m_downloadFilePath;
    // The start value lies outside 0 to 100, so even a first percentage of 0 differs from it.
    int m_lastDownloadPercentage = -1;
    // A QPointer turns null when the downloader is destroyed, so it does not dangle after a
    // deleteLater().
    QPointer<FileDownloader> m_downloader;
    std::shared_ptr<PackageExtraction> m_extraction;
};

#endif // DOWNLOADABLERESOURCEITEM_H
