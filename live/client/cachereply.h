#ifndef CACHEREPLY_H
#define CACHEREPLY_H

#include <QtNetwork/qabstractnetworkcache.h>
#include <QtNetwork/qnetworkreply.h>

// A finished reply whose status, headers and body come from a cache entry, as the server gave
// them; a HEAD request gets the status and headers only. Its signals are queued, so they arrive
// after the request call has returned.
class CacheReply : public QNetworkReply
{
    Q_OBJECT
public:
    // Whether a reply built from the entry would answer the request as the network did: a
    // successful answer, or a redirect that the asker follows itself (under the manager's
    // `redirectPolicy` unless the request sets its own). Entries without a recorded status
    // and other answers go to the network.
    // Whether the entry holds a redirect.
    static bool isRedirect(const QNetworkCacheMetaData &metaData);
    static bool canReplay(const QNetworkCacheMetaData &metaData, const QNetworkRequest &request,
                          QNetworkRequest::RedirectPolicy redirectPolicy);

    // Takes over `data`, the cache's device for the request URL.
    CacheReply(QIODevice *data, const QNetworkRequest &request,
               QNetworkAccessManager::Operation operation, const QNetworkCacheMetaData &metaData,
               QObject *parent = nullptr);
    ~CacheReply() override;

    bool isSequential() const override;
    qint64 size() const override;
    qint64 bytesAvailable() const override;
    void abort() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    QIODevice *m_data; // null for a HEAD request
};

#endif // CACHEREPLY_H
