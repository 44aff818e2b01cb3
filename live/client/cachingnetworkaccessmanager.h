#ifndef CACHINGNETWORKACCESSMANAGER_H
#define CACHINGNETWORKACCESSMANAGER_H

#include <QtNetwork/qnetworkaccessmanager.h>

// Answers GET and HEAD requests under the resource prefix straight from its cache when the
// cache holds an answer that can be replayed as it came; everything else goes to the network
// under the usual HTTP caching rules.
class CachingNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit CachingNetworkAccessManager(const QString &resourcePrefix, QObject *parent = nullptr);

    // True when the URL is not under the resource prefix (always with an empty prefix).
    bool shouldIgnoreUrl(const QString &url) const;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    QString m_resourcePrefix;
};

#endif // CACHINGNETWORKACCESSMANAGER_H
