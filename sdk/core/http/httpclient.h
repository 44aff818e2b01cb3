#ifndef HTTPCLIENT_H
#define HTTPCLIENT_H

#include <QtCore/qobject.h>

class QQmlEngine;

namespace com {
namespace cutehacks {
namespace duperagent {

class HttpRequestBuilder;

// The request builder of QML ("HttpRequest"): each call starts a new request for the URL on
// the engine's network access manager. `maxBodySize` caps the body of every answer (bytes, 64
// MiB by default); a request takes the value in force when it is made.
class HttpClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 maxBodySize READ maxBodySize WRITE setMaxBodySize NOTIFY maxBodySizeChanged)
public:
    static constexpr qint64 DefaultMaxBodySize = 64 * 1024 * 1024;

    explicit HttpClient(QQmlEngine *engine, QObject *parent = nullptr);

    qint64 maxBodySize() const { return m_maxBodySize; }
    void setMaxBodySize(qint64 bytes);

    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *get(const QString &url);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *post(const QString &url);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *put(const QString &url);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *del(const QString &url);

Q_SIGNALS:
    void maxBodySizeChanged();

private:
    HttpRequestBuilder *request(const QByteArray &verb, const QString &url);

    QQmlEngine *m_engine;
    qint64 m_maxBodySize = DefaultMaxBodySize;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPCLIENT_H
