/*
 * Builds network managers whose disk caches lie in numbered folders (0, 1, 2 and so on) below the
 * application's cache location; the number comes from a counter shared by the calling threads.
 */
#include "diskcachefactory.h"

#include "cachingnetworkaccessmanager.h"

#include <QtCore/qstandardpaths.h>
#include <QtNetwork/qnetworkdiskcache.h>

DiskCacheFactory::DiskCacheFactory(int maximumCacheSize, const QString &resourcePrefix)
    : m_maximumCacheSize(maximumCacheSize)
    , m_resourcePrefix(resourcePrefix)
{
}

QNetworkAccessManager *DiskCacheFactory::create(QObject *parent)
{
    int index;
    {
        QMutexLocker locker(&m_mutex);
        // Reading and raising the counter under one lock keeps two threads from getting the same
        // folder.
        index = m_created++;
    }
    auto *manager = new CachingNetworkAccessManager(m_resourcePrefix, parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                             + QStringLiteral("/network/") + QString::number(index));
    cache->setMaximumCacheSize(m_maximumCacheSize);
    manager->setCache(cache);
    return manager;
}
