#include "diskcachefactory.h"

#include <QtCore/qstandardpaths.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkdiskcache.h>

DiskCacheFactory::DiskCacheFactory(int maximumCacheSize)
    : m_maximumCacheSize(maximumCacheSize)
{
}

QNetworkAccessManager *DiskCacheFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    cache->setMaximumCacheSize(m_maximumCacheSize);
    manager->setCache(cache);
    return manager;
}
