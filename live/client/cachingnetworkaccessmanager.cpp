#include "cachingnetworkaccessmanager.h"

#include "cachereply.h"

#include <QtNetwork/qabstractnetworkcache.h>

CachingNetworkAccessManager::CachingNetworkAccessManager(const QString &resourcePrefix,
                                                         QObject *parent)
    : QNetworkAccessManager(parent)
    , m_resourcePrefix(resourcePrefix)
{
}

bool CachingNetworkAccessManager::shouldIgnoreUrl(const QString &url) const
{
    return m_resourcePrefix.isEmpty() || !url.startsWith(m_resourcePrefix);
}

QNetworkReply *CachingNetworkAccessManager::createRequest(Operation op,
                                                          const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    QAbstractNetworkCache *store = cache();
    // Only reads can be answered from the cache.
    if (store && (op == GetOperation || op == HeadOperation)
        && !shouldIgnoreUrl(request.url().toString())) {
        const QNetworkCacheMetaData metaData = store->metaData(request.url());
        if (metaData.isValid()) {
            if (QIODevice *device = store->data(request.url()))
                return new CacheReply(device, request, op, metaData, this);
        }
    }
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}
