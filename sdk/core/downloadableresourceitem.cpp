/*
 * Fetches a file or a zipped package into a storage path and tracks whether it is there. The
 * storage path is settled first, and a look at the disk decides between Available and UnAvailable.
 * From UnAvailable, download() hands over to a downloader, whose end either moves the single file
 * into place or starts an extraction. Both routes end in finishWith(), which sets the final state
 * and reports the result. The status guards everything else: the storage properties cannot change
 * while a job is running.
 */
#include "downloadableresourceitem.h"

#include "packageextraction.h"
#include "system.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

namespace {

// A single file is written beside its final name and renamed into place when complete.
QString partialFilePath(const QString &path)
{
    // The suffix keeps an incomplete file from being taken for the resource, since checkStorage()
    // only tests whether the final name exists.
    return path + QStringLiteral(".part");
}

// The hash that names the default storage folder: h = 31 * h + c over the UTF-16 code units.
quint32 sourceHash(const QString &text)
{
    quint32 h = 0;
    for (const QChar c : text)
        h = 31 * h + c.unicode();
    return h;
}

// The storage path as a URL. A plain path is taken as the file name it spells, "#", "?" and
// "%" included.
QUrl storageUrl(const QUrl &path)
{
    if (path.isEmpty() || path.isLocalFile())
        return path;
    if (path.scheme().isEmpty()) {
        // QUrl has already split a plain path such as "a?b#c.png" into path "a", query "b" and
        // fragment "c.png". The pieces are joined again in that order, so that fromLocalFile()
        // gets the whole file name.
        QString text = path.path(QUrl::FullyDecoded);
        if (path.hasQuery())
            text += QLatin1Char('?') + path.query(QUrl::FullyDecoded);
        if (path.hasFragment())
            text += QLatin1Char('#') + path.fragment(QUrl::FullyDecoded);
        return QUrl::fromLocalFile(text);
    }
    return OrvixFileUtils::getUrlByAddingSchemeToFilename(path.toString());
}

} // namespace

DownloadableResourceItem::DownloadableResourceItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Download and extraction share one progress property, so it runs up to 100 for the download
    // and starts again for the extraction of a package.
    connect(this, &DownloadableResourceItem::downloadProgressChanged, this,
            &DownloadableResourceItem::setProgress);
    connect(this, &DownloadableResourceItem::extractionProgressChanged, this,
            &DownloadableResourceItem::setProgress);
    // The item listens to its own signal: the extraction's result is forwarded to extractFinished,
    // and from there reaches the slot that completes the job.
    connect(this, &DownloadableResourceItem::extractFinished, this,
            &DownloadableResourceItem::fileExtractFinished);
}

DownloadableResourceItem::~DownloadableResourceItem()
{
    // A running extraction stops after its current entry and removes its temporary folder.
    if (m_extraction)
        m_extraction->cancel();
}

void DownloadableResourceItem::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
}

void DownloadableResourceItem::setSecret(const QString &secret)
{
    if (m_secret == secret)
        return;
    m_secret = secret;
    emit secretChanged();
}

void DownloadableResourceItem::setExtractAsPackage(bool extractAsPackage)
{
    if (m_extractAsPackage == extractAsPackage)
        return;
    m_extractAsPackage = extractAsPackage;
    emit extractAsPackageChanged(extractAsPackage);
}

void DownloadableResourceItem::setHeaderParameters(const QVariant &headers)
{
    if (m_headerParameters == headers)
        return;
    m_headerParameters = headers;
    emit headersChanged();
}

void DownloadableResourceItem::setStorageLocation(OrvixFileUtils::StorageLocation location)
{
    if (busy()) {
        qWarning() << "DownloadableResourceItem: Can't change storageLocation while a download "
                      "or extraction is running!";
        return;
    }
    if (m_storageLocation == location)
        return;
    m_storageLocation = location;
    // Dropping the path makes ensureStoragePath() derive it anew from the new location; a path set
    // explicitly before is given up as well. Before the component is complete this waits for
    // componentComplete().
    m_storagePath = QUrl();
    if (isComponentComplete())
        ensureStoragePath();
    emit storageLocationChanged();
}

QString DownloadableResourceItem::storageLocationDisplayName() const
{
    OrvixFileUtils *utils = fileUtils();
    return utils ? utils->storageLocationDisplayName(m_storageLocation) : QString();
}

void DownloadableResourceItem::setStoragePath(const QUrl &path)
{
    if (busy()) {
        qWarning() << "DownloadableResourceItem: Can't change storagePath while a download or "
                      "extraction is running!";
        return;
    }
    // Normalised before the comparison, so a plain path and the file URL of the same file count as
    // equal and cause no signal.
    const QUrl url = storageUrl(path);
    if (m_storagePath == url)
        return;
    m_storagePath = url;
    emit storagePathChanged();
    // What is at the new place decides whether the resource is there. Files beside a path
    // that the app chose are left alone.
    if (isComponentComplete())
        checkStorage(false);
}

void DownloadableResourceItem::setStorageName(const QString &name)
{
    if (busy()) {
        qWarning() << "DownloadableResourceItem: Can't change storageName while a download or "
                      "extraction is running!";
        return;
    }
    // The name is one folder or file name inside the storage location.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String(".."))) {
        qWarning() << "DownloadableResourceItem: storageName must not hold \"/\" or \"..\":"
                   << name;
        return;
    }
    if (m_storageName == name)
        return;
    // An empty name is accepted and brings back the folder name derived from the source.
    m_storageName = name;
    m_storagePath = QUrl();
    if (isComponentComplete())
        ensureStoragePath();
    emit storageNameChanged();
}

QString DownloadableResourceItem::statusText() const
{
    switch (m_status) {
    case Available:
        return QStringLiteral("Available");
    case Downloading:
        return QStringLiteral("Downloading");
    case Extracting:
        return QStringLiteral("Extracting");
    case UnAvailable:
        break;
    }
    return QStringLiteral("UnAvailable");
}

void DownloadableResourceItem::setProgress(int progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void DownloadableResourceItem::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void DownloadableResourceItem::setAvailable(bool available)
{
    // Status and progress are set before the early return because they can be stale while
    // availability is not: a failed first download leaves Downloading for UnAvailable although
    // m_available was false all along.
    setStatus(available ? Available : UnAvailable);
    setProgress(available ? 100 : 0);
    if (m_available == available)
        return;
    m_available = available;
    emit availableChanged();
}

void DownloadableResourceItem::componentComplete()
{
    QQuickItem::componentComplete();
    // The default path depends on the location, the name and the source, so it is derived only
    // now, when QML has assigned the initial property values.
    ensureStoragePath();
}

QString DownloadableResourceItem::defaultStoragePath() const
{
    QString location = OrvixFileUtils::storageLocation(m_storageLocation);
    if (!location.endsWith(QLatin1Char('/')))
        location += QLatin1Char('/');
    // With location "/data" and name "level1" the result is "/data/_packages/level1". Without a
    // name, the decimal hash of the source stands in its place, so the same source finds its files
    // again after a restart.
    const QString name = m_storageName.isEmpty() ? QString::number(sourceHash(m_source.toString()))
                                                 : m_storageName;
    return location + QStringLiteral("_packages/") + name;
}

QString DownloadableResourceItem::localStoragePath() const
{
    if (m_storagePath.isLocalFile())
        return m_storagePath.toLocalFile();
    return OrvixFileUtils::stripSchemeFromUrl(m_storagePath);
}

void DownloadableResourceItem::ensureStoragePath()
{
    // A path that is already set is kept, but the disk is still checked, so callers can rely on an
    // up-to-date status afterwards.
    if (m_storagePath.isEmpty()) {
        m_storagePath = QUrl::fromLocalFile(defaultStoragePath());
        emit storagePathChanged();
    }
    checkStorage(true);
}

void DownloadableResourceItem::checkStorage(bool discardLeftovers)
{
    const QString local = localStoragePath();
    if (local.isEmpty()) {
        if (m_available)
            setAvailable(false);
        return;
    }
    // While a job is running, the temporary folder and the partial file belong to it and must not
    // be touched.
    if (!busy()) {
        // Leftovers of a download, extraction or replacement that never completed.
        if (discardLeftovers) {
            QDir(PackageExtraction::temporaryFolder(local)).removeRecursively();
            QFile::remove(partialFilePath(local));
        }
        // This has to come before the existence test below, which should see the storage path
        // after an interrupted replacement is settled.
        PackageExtraction::settleReplacement(local);
    }
    if (QFileInfo::exists(local)) {
        // A resource that exists counts as available only once its path can be searched; if
        // registering fails, the previous availability stays as it is.
        if (registerSearchPath())
            setAvailable(true);
    } else if (m_available) {
        setAvailable(false);
    }
}

OrvixFileUtils *DownloadableResourceItem::fileUtils() const
{
    // The item has no engine when it was created outside a QML context. Callers must handle null,
    // which also results when the root context has no "fileUtils" object.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    return qobject_cast<OrvixFileUtils *>(
            engine->rootContext()->contextProperty(QStringLiteral("fileUtils")).value<QObject *>());
}

bool DownloadableResourceItem::registerSearchPath()
{
    OrvixFileUtils *utils = fileUtils();
    if (!utils) {
        qWarning() << "DownloadableResource: fileUtils Context Property was not found, can't "
                      "register new path";
        return false;
    }
    // The local path: the file utilities join search paths and relative names as plain paths.
    utils->addSearchPath(localStoragePath(), -1);
    return true;
}

QString DownloadableResourceItem::downloadUrl(const QString &source, const QString &secret,
                                              quint32 timestamp)
{
    // Without a secret the source is requested unsigned and unchanged.
    if (secret.isEmpty())
        return source;
    // Identifier "app", secret "s" and time 5 are hashed as "app:s:5", giving 40 hex digits. The
    // time is also sent in clear, since the receiver needs it to compute the same hash.
    const QString time = QString::number(timestamp);
    const QString identifier = System::getConfigValue(QStringLiteral("identifier")).toString();
    const QByteArray token
            = QCryptographicHash::hash(
                      (identifier + QLatin1Char(':') + secret + QLatin1Char(':') + time).toUtf8(),
                      QCryptographicHash::Sha1)
                      .toHex();
    // A source that already has a query is extended with "&"; otherwise "?" opens one.
    const QChar separator = QUrl(source).hasQuery() ? QLatin1Char('&') : QLatin1Char('?');
    return source + separator + QStringLiteral("token=") + QString::fromLatin1(token)
            + QStringLiteral("&timestamp=") + time;
}

void DownloadableResourceItem::download()
{
    // Only an absent resource is fetched: a running job is not started twice, and an available one
    // has to be removed first.
    if (m_status != UnAvailable)
        return;
    if (m_source.toString().isEmpty()) {
        qWarning() << "DownloadableResource: Can't download package of empty source";
        return;
    }
    if (m_storagePath.isEmpty()) {
        ensureStoragePath();
        // Settling the path also looks at the disk and may have found the resource there, in which
        // case nothing is left to download.
        if (m_status != UnAvailable)
            return;
    }
    const QString local = localStoragePath();
    // For the storage path "/data/pack" the archive goes to "/data/pack.zip" and is unpacked from
    // there, while a single file goes to "/data/pack.part" until it is complete.
    if (m_extractAsPackage)
        m_downloadFilePath = local.endsWith(QLatin1String(".zip")) ? local : local + ".zip";
    else
        m_downloadFilePath = partialFilePath(local);
    QFile::remove(m_downloadFilePath);

    const QString url = downloadUrl(m_source.toString(), m_secret,
                                    quint32(QDateTime::currentSecsSinceEpoch()));
    m_downloader = new FileDownloader(url, m_downloadFilePath, this);
    connect(m_downloader, &FileDownloader::downloadFinished, this,
            &DownloadableResourceItem::downloaderDownloadFinished);
    connect(m_downloader, &FileDownloader::downloadProgress, this,
            &DownloadableResourceItem::downloaderDownloadProgress);
    // The headers are read once at this point, so a later change affects only the next download. A
    // value that does not convert to a map adds none.
    const QVariantMap headers = m_headerParameters.toMap();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        m_downloader->setAdditionalHeader(it.key().toUtf8(), it.value().toString().toUtf8());

    emit downloadStarted();
    setStatus(Downloading);
    // Started last, when the connections, headers and status are in place, so that even an
    // immediate result is handled as the end of a running download.
    m_downloader->download();
}

void DownloadableResourceItem::downloaderDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // A total below the received count, such as -1 for an unknown size, allows no percentage, and
    // the progress stays where it was.
    if (bytesTotal < bytesReceived)
        return;
    // 512 of 2048 bytes give 25. The cast cuts off the fraction, so 999 of 1000 bytes still count
    // as 99, and a total of zero is kept out of the division.
    const int percentage = bytesTotal == 0 ? 0 : int(double(bytesReceived) * 100 / bytesTotal);
    // Many small chunks fall within the same percent; the signal is sent only when the whole
    // number changes.
    if (percentage == m_lastDownloadPercentage)
        return;
    m_lastDownloadPercentage = percentage;
    emit downloadProgressChanged(percentage);
}

void DownloadableResourceItem::finishWith(DownloadError error)
{
    // The state is settled before the signal, so a handler of downloadFinished sees the final
    // status and can call download() again after an error.
    setAvailable(error == NoError);
    emit downloadFinished(error);
}

void DownloadableResourceItem::downloaderDownloadFinished(FileDownloader::DownloadStatus status)
{
    // No percentage equals -1, so the next download reports its first value even if that is the
    // one last sent here.
    m_lastDownloadPercentage = -1;
    // A finished downloader is not used again; it goes with its network access manager.
    if (m_downloader)
        m_downloader->deleteLater();
    switch (status) {
    case FileDownloader::Downloaded:
        if (m_extractAsPackage) {
            m_extraction = PackageExtraction::create(m_downloadFilePath, localStoragePath(), this);
            connect(m_extraction.get(), &PackageExtraction::extractionProgressChanged, this,
                    &DownloadableResourceItem::extractionProgressChanged);
            connect(m_extraction.get(), &PackageExtraction::extractFinished, this,
                    &DownloadableResourceItem::extractFinished);
            setStatus(Extracting);
            // Tested again because setStatus() runs the application's handlers, and an
            // extractFinished arriving in them would already have reset the pointer. The job is
            // started only after its signals are connected.
            if (m_extraction)
                PackageExtraction::start(m_extraction);
            return;
        }
        // Only the downloaded file goes on failure: whatever is at the storage path stays.
        if (!registerSearchPath()
            || !PackageExtraction::moveIntoPlace(m_downloadFilePath, localStoragePath())) {
            QFile::remove(m_downloadFilePath);
            finishWith(FilePathError);
            return;
        }
        finishWith(NoError);
        return;
    case FileDownloader::RequestFailed:
        finishWith(NetworkError);
        return;
    case FileDownloader::AccessRefused:
        finishWith(UnauthorizedError);
        return;
    case FileDownloader::FileProblem:
        finishWith(FilePathError);
        return;
    case FileDownloader::Cancelled:
        finishWith(DownloadCancelledError);
        return;
    }
    // Reached only with a status that none of the cases above names.
    finishWith(UnknownError);
}

void DownloadableResourceItem::fileExtractFinished(bool success)
{
    // Released before the result is reported, so a download started from a handler finds no trace
    // of the old job. The archive goes too, whatever the outcome.
    m_extraction.reset();
    QFile::remove(m_downloadFilePath);
    if (success && registerSearchPath()) {
        finishWith(NoError);
        return;
    }
    // A failed job has removed its temporary folder and left the storage path alone; a
    // package that was put in place but cannot be used goes again.
    if (success)
        QDir(localStoragePath()).removeRecursively();
    finishWith(FileExtractionError);
}

void DownloadableResourceItem::cancel()
{
    // This only asks the running job to stop. The status changes when the job reports its end: a
    // cancelled download finishes with DownloadCancelledError, an extraction that reports failure
    // with FileExtractionError.
    if (m_status == Downloading && m_downloader)
        m_downloader->cancelDownload();
    else if (m_status == Extracting && m_extraction)
        m_extraction->cancel();
}

void DownloadableResourceItem::remove()
{
    if (!m_available)
        return;
    const QString local = localStoragePath();
    // A package is a whole folder, anything else one file. If deleting fails, the resource stays
    // available, although part of a folder may already be gone.
    const bool removed
            = m_extractAsPackage ? QDir(local).removeRecursively() : QFile::remove(local);
    if (!removed) {
        qWarning() << "DownloadableResource: Could not delete package files.";
        return;
    }
    setAvailable(false);
}

QUrl DownloadableResourceItem::getExtractedFileUrl(const QString &relativePath) const
{
    if (!m_extractAsPackage) {
        qWarning() << "DownloadableResource: getExtractedFilePath() can only be used if "
                      "extractAsPackage is true.";
        return QUrl();
    }
    // A local file URL made from the name itself, so that "#", "?" and "%" in file names stay
    // part of the path.
    const bool local = m_storagePath.isLocalFile();
    // Package folder "/data/pack" and name "img/a#1.png" give the file "/data/pack/img/a#1.png".
    // Whether it exists is not checked, so the URL can be built before the package is there.
    QString path = local ? localStoragePath() : m_storagePath.toString();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (local)
        return QUrl::fromLocalFile(path + relativePath);
    return OrvixFileUtils::getUrlByAddingSchemeToFilename(path + relativePath);
}
