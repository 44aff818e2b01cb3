#ifndef HTTPREQUESTBUILDER_H
#define HTTPREQUESTBUILDER_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qurl.h>
#include <QtCore/qvector.h>
#include <QtQml/qjsvalue.h>

class QHttpMultiPart;
class QNetworkReply;
class QQmlContext;
class QQmlEngine;
class QTimer;

namespace com {
namespace cutehacks {
namespace duperagent {

// One HTTP request, built by chained calls from QML and sent by end() or then():
//
//   HttpRequest.post(url).field("data", text).attach("content", fileUrl, "image.jpg")
//              .timeout(5000).end(function(err, res) { ... })
//
// The callback gets `err` (null, or an Error with `status` for an HTTP error status, or with
// `timeout` when the time ran out) and `res` with `status` (0 when no answer came), `header`
// (lower-case names), `text` (the body as text) and `body` (the parsed JSON for a JSON answer,
// else the text). An answer whose type is JSON ("application/json", "text/json", a "+json"
// type) but whose body does not parse fails the request, with `invalidJson` and `status` on
// the error and `body` the text; an error status stays the error. then() returns a promise
// fulfilled with `res` or rejected with `err`; every error carries `res` as its `response`.
//
// Fields and attachments make a multipart/form-data body; send() gives a JSON body for an
// object and a form-encoded one for a text (for GET, an object becomes the query). Redirects
// are followed unless they lead from HTTPS to HTTP; with redirects("sameOrigin") only within
// the request's origin (scheme, host and port): one that leads elsewhere then fails the request,
// with `redirect` on the error naming the refused target, so that the body is never posted to,
// nor an answer taken from, another host. Certificate errors fail the request. The body of an
// answer is read as it arrives and never held beyond `maxBodySize` bytes: a larger one fails the
// request, with `bodyTooLarge` on the error. A sent request keeps itself alive until its answer is
// handled and is deleted afterwards. Its callback and promise belong to the QML objects that
// sent it: when those are gone by the time the answer comes (their document was unloaded),
// neither is called.
class HttpRequestBuilder : public QObject
{
    Q_OBJECT
public:
    HttpRequestBuilder(QQmlEngine *engine, const QByteArray &verb, const QUrl &url,
                       qint64 maxBodySize, QObject *parent = nullptr);
    ~HttpRequestBuilder() override;

    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *field(const QString &name,
                                                                      const QJSValue &value);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *send(const QJSValue &data);
    // set(name, value) or set({name: value, ...}) for request headers.
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *
    set(const QJSValue &nameOrHeaders, const QJSValue &value = QJSValue());
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *
    attach(const QString &name, const QString &fileUrl, const QString &fileName = QString());
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *timeout(int milliseconds);
    // "sameOrigin", or "safe" (the default: any redirect but one from HTTPS to HTTP).
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *redirects(const QString &policy);
    // One of the HttpCacheControl values.
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *cacheControl(int control);
    Q_INVOKABLE com::cutehacks::duperagent::HttpRequestBuilder *end(const QJSValue &callback
                                                                    = QJSValue());
    Q_INVOKABLE QJSValue then(const QJSValue &onFulfilled = QJSValue(),
                              const QJSValue &onRejected = QJSValue());

private:
    struct Attachment
    {
        QString name;
        QString fileUrl;
        QString fileName;
    };

    void addHeader(const QString &name, const QString &value);
    void start();
    QHttpMultiPart *multipartBody(QString *error) const;
    void metaDataChanged();
    void readBody();
    void redirected(const QUrl &target);
    void finished();
    void fail(const QString &message);
    void deliver(const QJSValue &error, const QJSValue &response);

    QQmlEngine *m_engine;
    QByteArray m_verb;
    QUrl m_url;
    QVector<QPair<QString, QString>> m_fields;
    QVector<Attachment> m_attachments;
    QVector<QPair<QByteArray, QByteArray>> m_headers;
    QJSValue m_data;
    qint64 m_maxBodySize;
    QByteArray m_body;
    bool m_bodyTooLarge = false;
    bool m_sameOriginRedirects = false;
    QUrl m_refusedRedirect;
    int m_timeout = 0;
    int m_cacheControl = -1;
    bool m_started = false;
    bool m_done = false;
    bool m_timedOut = false;
    bool m_inFlight = false;
    QJSValue m_callback;
    QJSValue m_promise; // made by the first then()
    QJSValue m_resolve;
    QJSValue m_reject;
    QJSValue m_error;
    QJSValue m_response;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_timer = nullptr;
    // The context of the QML code that sent the request, when QML code sent it.
    QPointer<QQmlContext> m_senderContext;
    bool m_sentFromQml = false;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPREQUESTBUILDER_H
