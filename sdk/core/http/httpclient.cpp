/*
 * Turns each QML call into a new request builder that carries the verb, the URL and the current
 * body limit. The four verb methods differ only in the verb they hand to request(); nothing is
 * sent from here, and the client keeps no reference to the builders it returns.
 */
#include "httpclient.h"

#include "httprequestbuilder.h"

#include <QtCore/qdebug.h>
#include <QtCore/qurl.h>

namespace com {
namespace cutehacks {
namespace duperagent {

HttpClient::HttpClient(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

void HttpClient::setMaxBodySize(qint64 bytes)
{
    if (bytes <= 0) {
        qWarning().noquote() << "HttpRequest: maxBodySize must be positive, kept at"
                             << m_maxBodySize;
        return;
    }
    // Setting the same value again emits nothing, so bindings are not evaluated needlessly.
    if (bytes == m_maxBodySize)
        return;
    m_maxBodySize = bytes;
    emit maxBodySizeChanged();
}

HttpRequestBuilder *HttpClient::get(const QString &url)
{
    return request("GET", url);
}

HttpRequestBuilder *HttpClient::post(const QString &url)
{
    return request("POST", url);
}

HttpRequestBuilder *HttpClient::put(const QString &url)
{
    return request("PUT", url);
}

HttpRequestBuilder *HttpClient::del(const QString &url)
{
    return request("DELETE", url);
}

HttpRequestBuilder *HttpClient::request(const QByteArray &verb, const QString &url)
{
    // No parent: QML owns the request until it is sent.
    return new HttpRequestBuilder(m_engine, verb, QUrl(url), m_maxBodySize);
}

} // namespace duperagent
} // namespace cutehacks
} // namespace com
