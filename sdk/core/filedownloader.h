#ifndef FILEDOWNLOADER_H
#define FILEDOWNLOADER_H

#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qtimer.h>
#include <QtCore/qurl.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qsslerror.h>

class QFile;

// Fetches one URL with GET and writes the body into one local file as it arrives, following
// redirects itself. A downloader runs once.
class FileDownloader : public QObject
{
    Q_OBJECT
public:
    enum DownloadStatus {
        Downloaded = 0,
        RequestFailed = 1,
        AccessRefused = 2,
        FileProblem = 3,
        Cancelled = 4
    };
    Q_ENUM(DownloadStatus)

    // Redirects followed at most before the download fails.
    static constexpr int MaximumRedirects = 10;
    static constexpr int DefaultTimeoutMs = 30000;

    FileDownloader(const QString &url, const QString &filePath, QObject *parent = nullptr);

    void setAdditionalHeader(const QByteArray &key, const QByteArray &value);
    // Milliseconds without any answer from the server after which the download fails.
    void setTimeout(int milliseconds) { m_timeout.setInterval(milliseconds); }
    int timeout() const { return m_timeout.interval(); }

    void download();
    void cancelDownload();

    static QUrl redirectUrl(const QUrl &possibleRedirect, const QUrl &oldRedirect);

signals:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadFinished(FileDownloader::DownloadStatus status);

private slots:
    void fileDownloaded(QNetworkReply *pReply);
    void replyReadyRead();
    void replyError(QNetworkReply::NetworkError error);
    void sslErrors(const QList<QSslError> &errors);

private:
    QNetworkReply *get(const QUrl &url, bool withHeaders);
    void finish(QNetworkReply *reply, bool failed);
    bool isRedirect(QNetworkReply *reply) const;
    void fileFailed();

    QString m_url;
    QString m_filePath;
    QNetworkAccessManager m_manager;
    QNetworkReply *m_reply = nullptr;
    QFile *m_file = nullptr;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_fileFailed = false; // a write to the file or its close failed
    QMap<QByteArray, QByteArray> m_headers;
    QUrl m_lastRedirect;
    int m_redirects = 0;
    QTimer m_timeout;
};

#endif // FILEDOWNLOADER_H
