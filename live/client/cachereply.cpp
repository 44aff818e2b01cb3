#include "cachereply.h"

CacheReply::CacheReply(QIODevice *data, const QNetworkRequest &request,
                       QNetworkAccessManager::Operation operation,
                       const QNetworkCacheMetaData &metaData, QObject *parent)
    : QNetworkReply(parent)
    , m_data(data)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
    setAttribute(QNetworkRequest::SourceIsFromCacheAttribute, true);
    setFinished(true);
    open(QIODevice::ReadOnly);

    const qint64 total = m_data->size();
    const QList<QNetworkCacheMetaData::RawHeader> headers = metaData.rawHeaders();
    for (const QNetworkCacheMetaData::RawHeader &header : headers)
        setRawHeader(header.first, header.second);

    QMetaObject::invokeMethod(this, &QNetworkReply::metaDataChanged, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
            this, [this, total] { emit downloadProgress(total, total); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &QNetworkReply::readyRead, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &QNetworkReply::finished, Qt::QueuedConnection);
}

CacheReply::~CacheReply()
{
    m_data->close();
    delete m_data;
}

bool CacheReply::isSequential() const
{
    return m_data->isSequential();
}

qint64 CacheReply::size() const
{
    return m_data->size();
}

qint64 CacheReply::bytesAvailable() const
{
    return QNetworkReply::bytesAvailable() + m_data->bytesAvailable();
}

void CacheReply::abort()
{
    close();
}

qint64 CacheReply::readData(char *data, qint64 maxSize)
{
    return m_data->read(data, maxSize);
}
