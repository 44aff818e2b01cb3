/*
 * Streams the body of a GET request into a file that must not exist yet, and reports the outcome
 * through downloadFinished. download() opens the file and get() sends the request;
 * replyReadyRead() then writes each chunk as it arrives. When a reply ends, fileDownloaded()
 * either sends the next hop of a redirect or hands over to finish(). Time-out, cancel and a failed
 * write all abort the reply, and the flags they set beforehand tell finish() which status to
 * report.
 */
#include "filedownloader.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtNetwork/qnetworkrequest.h>
#include <QtNetwork/qsslconfiguration.h>

FileDownloader::FileDownloader(const QString &url, const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_filePath(filePath)
{
    // Lets the status travel as a signal argument through queued connections.
    qRegisterMetaType<FileDownloader::DownloadStatus>();
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(DefaultTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (!m_reply)
            return;
        // Set before the abort, because abort() ends the reply and finish() may read the flag
        // inside that call.
        m_timedOut = true;
        m_reply->abort();
    });
}

void FileDownloader::setAdditionalHeader(const QByteArray &key, const QByteArray &value)
{
    // A second value for the same key replaces the first. The headers are read when the first
    // request is made, so they must be set before download().
    m_headers.insert(key, value);
}

QUrl FileDownloader::redirectUrl(const QUrl &possibleRedirect, const QUrl &oldRedirect)
{
    // An empty result means there is nothing new to follow. Only the previous target is compared,
    // so a longer cycle ends at MaximumRedirects instead.
    if (!possibleRedirect.isEmpty() && possibleRedirect != oldRedirect)
        return possibleRedirect;
    return QUrl();
}

void FileDownloader::download()
{
    // An existing file is left untouched and reported as a problem; the caller has to remove it
    // first.
    if (QFile::exists(m_filePath)) {
        emit downloadFinished(FileProblem);
        return;
    }
    // For "a/b/c.zip" the last slash is at 3 and the folder is "a/b"; a bare file name has no
    // folder to create.
    const int slash = m_filePath.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : m_filePath.left(slash);
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        emit downloadFinished(FileProblem);
        return;
    }
    m_file = new QFile(m_filePath, this);
    // Unbuffered: every write reaches the file system at once, so a failing one shows there.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        delete m_file;
        m_file = nullptr;
        emit downloadFinished(FileProblem);
        return;
    }
    // Connected to the manager rather than to a reply, so it serves every hop; calling download()
    // twice would connect it twice.
    connect(&m_manager, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    m_reply = get(QUrl::fromEncoded(m_url.toLocal8Bit(), QUrl::TolerantMode), true);
}

QNetworkReply *FileDownloader::get(const QUrl &url, bool withHeaders)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(QSslConfiguration::defaultConfiguration());
    // Redirects are followed here, so that each hop can be checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Only the first request carries the caller's headers; a redirect target does not get them.
    if (withHeaders) {
        for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
            request.setRawHeader(it.key(), it.value());
    }
    QNetworkReply *reply = m_manager.get(request);
    connect(reply, &QNetworkReply::readyRead, this, &FileDownloader::replyReadyRead);
    connect(reply, &QNetworkReply::errorOccurred, this, &FileDownloader::replyError);
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::downloadProgress);
    connect(reply, &QNetworkReply::sslErrors, this, &FileDownloader::sslErrors);
    // Any sign of life from the server restarts the time-out.
    connect(reply, &QNetworkReply::metaDataChanged, &m_timeout, qOverload<>(&QTimer::start));
    // A long transfer is fine as long as data keeps coming: with 30 s set, a chunk every 5 s keeps
    // it alive for any length of time.
    connect(reply, &QNetworkReply::downloadProgress, &m_timeout, qOverload<>(&QTimer::start));
    // Started here as well, for a server that never answers at all.
    m_timeout.start();
    return reply;
}

bool FileDownloader::isRedirect(QNetworkReply *reply) const
{
    return reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
}

void FileDownloader::replyReadyRead()
{
    // finish() calls this too, to drain the reply. After a failed write nothing more is written.
    if (!m_file || !m_reply || m_fileFailed || !m_reply->isReadable())
        return;
    const QByteArray data = m_reply->readAll();
    // The body of a redirect answer is not part of the resource.
    if (isRedirect(m_reply) || m_file->write(data) == data.size())
        return;
    // A full disk or a lost file: the download cannot complete.
    fileFailed();
    // The failure flag is already set, so the end of this reply is reported as FileProblem and not
    // as a network error.
    m_reply->abort();
}

void FileDownloader::fileFailed()
{
    m_fileFailed = true;
    qWarning() << "FileDownloader: Can not write" << m_filePath << ":" << m_file->errorString();
}

void FileDownloader::replyError(QNetworkReply::NetworkError error)
{
    // Nothing is decided here, since finish() reads the error from the reply itself.
    Q_UNUSED(error)
}

void FileDownloader::sslErrors(const QList<QSslError> &errors)
{
    // As ignoreSslErrors() is not called, Qt fails the request, which then ends like any other
    // network error.
    Q_UNUSED(errors)
}

void FileDownloader::fileDownloaded(QNetworkReply *pReply)
{
    pReply->deleteLater();
    // A reply that is no longer the current one must not end or redirect the download.
    if (pReply != m_reply)
        return;
    m_timeout.stop();

    const QUrl target = pReply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty() || m_cancelled) {
        finish(pReply, false);
        return;
    }
    // A target may be relative: "b.zip" against "/files/a.zip" becomes "/files/b.zip".
    const QUrl resolved = pReply->url().resolved(target);
    const bool loop = redirectUrl(resolved, m_lastRedirect).isEmpty();
    const bool downgrade = pReply->url().scheme() == QLatin1String("https")
            && resolved.scheme() != QLatin1String("https");
    const bool foreignScheme = resolved.scheme() != QLatin1String("http")
            && resolved.scheme() != QLatin1String("https");
    // The counter stands last, so only hops that pass the other checks are counted. The tenth
    // redirect is followed, the eleventh fails.
    if (loop || downgrade || foreignScheme || ++m_redirects > MaximumRedirects) {
        if (downgrade)
            qWarning() << "FileDownloader: refusing a redirect from https to" << resolved.scheme();
        // Passed as failed because a refused redirect carries no error in the reply itself.
        finish(pReply, true);
        return;
    }
    m_lastRedirect = resolved;
    m_reply = get(resolved, false);
}

void FileDownloader::finish(QNetworkReply *reply, bool failed)
{
    m_lastRedirect = QUrl();
    if (m_file && !m_fileFailed) {
        // What the reply still holds, then the close, which may report a failed write too.
        replyReadyRead();
        if (m_file && !m_fileFailed) {
            m_file->close();
            if (m_file->error() != QFileDevice::NoError)
                fileFailed();
        }
    }
    DownloadStatus status = Downloaded;
    // The order matters: an aborted reply also holds a network error, so cancel and file failure
    // are tested before reply->error() is looked at.
    if (m_cancelled && !m_timedOut) {
        status = Cancelled;
    } else if (m_fileFailed) {
        status = FileProblem;
    } else if (failed || m_timedOut || reply->error() != QNetworkReply::NoError) {
        const auto error = reply->error();
        status = !m_timedOut
                        && (error == QNetworkReply::ContentAccessDenied
                            || error == QNetworkReply::AuthenticationRequiredError)
                ? AccessRefused
                : RequestFailed;
    }
    if (m_file) {
        m_file->close();
        // Removing the partial file also keeps the existence check in download() from rejecting a
        // later attempt at the same path.
        if (status != Downloaded)
            m_file->remove();
        delete m_file;
        m_file = nullptr;
    }
    m_reply = nullptr;
    // Emitted last, when the file is closed and no reply is current, so a receiver can use the
    // file at once.
    emit downloadFinished(status);
}

void FileDownloader::cancelDownload()
{
    // Before the start and after the end there is no reply, and a cancel does nothing.
    if (!m_reply)
        return;
    m_cancelled = true;
    m_reply->abort();
}
