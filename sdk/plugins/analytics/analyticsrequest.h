#ifndef ANALYTICSREQUEST_H
#define ANALYTICSREQUEST_H

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtQml/qjsvalue.h>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// How the analytics clients post: each request ends after `timeout` milliseconds without
// progress, so that a server that never answers cannot hold the connections (and every later
// request queued behind them) for good; and the network stack never sends a request again
// on its own when the connection drops, because the server may already have counted it.
namespace AnalyticsRequest {

constexpr int defaultTimeout = 30000;

// Posts `body` with the request's headers. The reply belongs to the caller.
QNetworkReply *post(QNetworkAccessManager *network, QNetworkRequest request, const QByteArray &body,
                    int timeout);

// Registers AnalyticsRequester under "OrvixPlugins.internal" 1.0 for the clients written in
// QML; further calls do nothing.
void registerType();

} // namespace AnalyticsRequest

// The same for the clients written in QML and JavaScript: post(url, headers, body, callback)
// calls callback(status, responseText) once the request ends; the status is 0 when no HTTP
// answer came (time-out, dropped connection, network error). Requests still open when the
// object goes are aborted and never call back.
class AnalyticsRequester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int timeout READ timeout WRITE setTimeout NOTIFY timeoutChanged)

public:
    explicit AnalyticsRequester(QObject *parent = nullptr);

    int timeout() const { return m_timeout; }
    void setTimeout(int timeout);

    Q_INVOKABLE void post(const QString &url, const QVariantMap &headers, const QString &body,
                          const QJSValue &callback = QJSValue());

Q_SIGNALS:
    void timeoutChanged();

private:
    QNetworkAccessManager *network();

    int m_timeout = AnalyticsRequest::defaultTimeout;
    QNetworkAccessManager *m_ownNetwork = nullptr;
};

#endif // ANALYTICSREQUEST_H
