#ifndef HTTPCLIENT_H
#define HTTPCLIENT_H

#include <QtCore/qobject.h>

class QQmlEngine;

namespace com {
namespace cutehacks {
namespace duperagent {

class HttpRequestBuilder;

// The request builder of QML ("HttpRequest"): each call starts a new request for the URL on
// the engine's network access manager.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QQmlEngine *engine, QObject *parent = nullptr);

    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *get(const QString &url);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *post(const QString &url);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *put(const QString &url);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *del(const QString &url);

private:
    HttpRequestBuilder *request(const QByteArray &verb, const QString &url);

    QQmlEngine *m_engine;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPCLIENT_H
