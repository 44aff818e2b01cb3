/*
 * Turns a cache entry into a network reply that is already finished when its constructor ends.
 * canReplay() decides from the recorded status and the redirect policy in force whether an entry
 * qualifies. The constructor copies status and headers and queues the usual signals, and reading
 * passes through to the cache's device, which the reply owns. For HEAD the device is dropped, so
 * the reading methods test for null.
 */
#include "cachereply.h"

namespace {
// Other 3xx codes, such as 304, are not counted, so canReplay() refuses them.
bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QByteArray location(const QNetworkCacheMetaData &metaData)
{
    const QList<QNetworkCacheMetaData::RawHeader> headers = metaData.rawHeaders();
    for (const QNetworkCacheMetaData::RawHeader &header : headers) {
        // HTTP header names are case-insensitive; the first match wins.
        if (header.first.compare("location", Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

// The older switch that managers still honour.
bool followsRedirects(const QNetworkRequest &request)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return request.attribute(QNetworkRequest::FollowRedirectsAttribute).toBool();
    QT_WARNING_POP
}

int statusOf(const QNetworkCacheMetaData &metaData)
{
    // Without a recorded status this gives -1, which matches none of the accepted codes.
    return metaData.attributes().value(QNetworkRequest::HttpStatusCodeAttribute, -1).toInt();
}
} // namespace

bool CacheReply::isRedirect(const QNetworkCacheMetaData &metaData)
{
    return isRedirectStatus(statusOf(metaData));
}

bool CacheReply::canReplay(const QNetworkCacheMetaData &metaData, const QNetworkRequest &request,
                           QNetworkRequest::RedirectPolicy redirectPolicy)
{
    const int status = statusOf(metaData);
    if (status == 200 || status == 203)
        return true;
    // A redirect without a Location has no target to hand to the asker.
    if (!isRedirectStatus(status) || location(metaData).isEmpty())
        return false;
    // A redirect that the manager would follow itself cannot be replayed as a finished reply.
    const QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    // The request's own policy comes before its older switch, and that before the manager's
    // policy. With a manual manager policy and the older switch set, the outcome is NoLessSafe, so
    // the entry is not replayed.
    if (policy.isValid())
        redirectPolicy = QNetworkRequest::RedirectPolicy(policy.toInt());
    else if (followsRedirects(request))
        redirectPolicy = QNetworkRequest::NoLessSafeRedirectPolicy;
    return redirectPolicy == QNetworkRequest::ManualRedirectPolicy;
}

CacheReply::CacheReply(QIODevice *data, const QNetworkRequest &request,
                       QNetworkAccessManager::Operation operation,
                       const QNetworkCacheMetaData &metaData, QObject *parent)
    : QNetworkReply(parent)
    , m_data(data)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    const int status = statusOf(metaData);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute,
                 metaData.attributes().value(QNetworkRequest::HttpReasonPhraseAttribute));
    if (isRedirectStatus(status))
        setAttribute(QNetworkRequest::RedirectionTargetAttribute,
                     QUrl::fromEncoded(location(metaData)));
    setAttribute(QNetworkRequest::SourceIsFromCacheAttribute, true);
    setFinished(true);
    // The reply itself must be open, or read() fails before it reaches readData().
    open(QIODevice::ReadOnly);

    // The answer to HEAD has no body.
    if (operation == QNetworkAccessManager::HeadOperation) {
        m_data->close();
        delete m_data;
        m_data = nullptr;
    }
    // Taken after the body of a HEAD reply is dropped, so its progress is 0 of 0; a body of 500
    // bytes reports 500 of 500.
    const qint64 total = size();
    const QList<QNetworkCacheMetaData::RawHeader> headers = metaData.rawHeaders();
    for (const QNetworkCacheMetaData::RawHeader &header : headers)
        setRawHeader(header.first, header.second);

    // Queued calls to one object run in posting order, so listeners get meta data, progress, body
    // and end in that order. Deleting the reply first discards the calls still waiting.
    QMetaObject::invokeMethod(this, &QNetworkReply::metaDataChanged, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
            this, [this, total] { emit downloadProgress(total, total); }, Qt::QueuedConnection);
    if (m_data)
        QMetaObject::invokeMethod(this, &QNetworkReply::readyRead, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &QNetworkReply::finished, Qt::QueuedConnection);
}

CacheReply::~CacheReply()
{
    if (m_data) {
        m_data->close();
        delete m_data;
    }
}

bool CacheReply::isSequential() const
{
    return m_data ? m_data->isSequential() : true;
}

qint64 CacheReply::size() const
{
    return m_data ? m_data->size() : 0;
}

qint64 CacheReply::bytesAvailable() const
{
    return QNetworkReply::bytesAvailable() + (m_data ? m_data->bytesAvailable() : 0);
}

void CacheReply::abort()
{
    // No transfer is running, so there is nothing to cancel beyond closing the reply.
    close();
}

qint64 CacheReply::readData(char *data, qint64 maxSize)
{
    // Without a body, -1 says that there is nothing to read.
    if (!m_data)
        return -1;
    return m_data->read(data, maxSize);
}
