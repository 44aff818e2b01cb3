#include "httpclient.h"

#include "httprequestbuilder.h"

#include <QtCore/qurl.h>

namespace com {
namespace cutehacks {
namespace duperagent {

HttpClient::HttpClient(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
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
    return new HttpRequestBuilder(m_engine, verb, QUrl(url));
}

} // namespace duperagent
} // namespace cutehacks
} // namespace com
