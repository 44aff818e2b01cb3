#ifndef CACHEREPLY_H
#define CACHEREPLY_H

#include <QtNetwork/qabstractnetworkcache.h>
#include <QtNetwork/qnetworkreply.h>

// A finished reply with status 200 whose body and headers come from a cache entry. Its signals
// are queued, so they arrive after the request call has returned.
class CacheReply : public QNetworkReply
{
    Q_OBJECT
public:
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
    QIODevice *m_data;
};

#endif // CACHEREPLY_H
