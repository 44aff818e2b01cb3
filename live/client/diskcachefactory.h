#ifndef DISKCACHEFACTORY_H
#define DISKCACHEFACTORY_H

#include <QtCore/qmutex.h>
#include <QtCore/qstring.h>
#include <QtQml/qqmlnetworkaccessmanagerfactory.h>

// Gives the QML engine network access managers with a bounded disk cache. Responses under the
// resource prefix (a setting; empty answers nothing from the cache directly) are served from
// the cache without touching the network once they are in it.
class DiskCacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit DiskCacheFactory(int maximumCacheSize, const QString &resourcePrefix = QString());

    // Called by the engine from the thread that will use the manager. Each manager gets a
    // cache folder of its own: a disk cache object is used by one thread only, and two
    // objects over one folder would overwrite each other's files.
    QNetworkAccessManager *create(QObject *parent) override;

private:
    int m_maximumCacheSize;
    QString m_resourcePrefix;
    QMutex m_mutex;
    int m_created = 0;
};

#endif // DISKCACHEFACTORY_H
