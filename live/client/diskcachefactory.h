#ifndef DISKCACHEFACTORY_H
#define DISKCACHEFACTORY_H

#include <QtQml/qqmlnetworkaccessmanagerfactory.h>

// Gives the QML engine network access managers with a bounded disk cache.
// Incomplete: the cache-first answers for the resource server's URLs are not built yet.
class DiskCacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit DiskCacheFactory(int maximumCacheSize);

    QNetworkAccessManager *create(QObject *parent) override;

private:
    int m_maximumCacheSize;
};

#endif // DISKCACHEFACTORY_H
