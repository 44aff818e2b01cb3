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
        if (metaData.isValid() && CacheReply::canReplay(metaData, request, redirectPolicy())) {
            if (QIODevice *device = store->data(request.url()))
                return new CacheReply(device, request, op, metaData, this);
        } else if (metaData.isValid() && CacheReply::isRedirect(metaData)) {
            // A redirect to be followed here: the standard manager would take it from the
            // cache and follow its target unresolved, never finishing. The server answers it.
            QNetworkRequest fromServer(request);
            fromServer.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                    QNetworkRequest::AlwaysNetwork);
            return QNetworkAccessManager::createRequest(op, fromServer, outgoingData);
        }
    }
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}
