/*
 * Collects the parts of an HTTP request, sends it once and turns the network reply into one
 * JavaScript error and response pair. The chained setters only store values; end() or the first
 * then() calls start(), which builds the URL, headers and body and connects the reply. While the
 * answer arrives, the size check, the redirect check and the timer each set a flag and abort the
 * reply. finished() reads those flags to choose the error, and deliver() hands the result to the
 * callback and the promise before the object deletes itself.
 */
#include "httprequestbuilder.h"

#include "httpactivityindicator.h"
#include "httppromisemodule.h"

#include <QtCore/qdebug.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qmimedatabase.h>
#include <QtCore/qtimer.h>
#include <QtCore/qurlquery.h>
#include <QtNetwork/qhttpmultipart.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtQml/qjsvalueiterator.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

#include <private/qqmlcontext_p.h>
#include <private/qv4engine_p.h>

#include <memory>

namespace com {
namespace cutehacks {
namespace duperagent {

namespace {
// A value for a quoted parameter of a Content-Disposition header: no quote or line break can
// end the parameter early.
QByteArray quotedParameter(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    // For example, a"b becomes "a%22b", with the outer quotes added below.
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

// Turns what QML passes into a path QFile opens: a file URL gives its local path, "qrc:/a.png"
// gives ":/a.png", and any other text is taken as a path already.
QString localPathOf(const QString &fileUrl)
{
    const QUrl url(fileUrl);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return fileUrl;
}

// Only such objects are merged by send() or turned into a query by start(); arrays, dates,
// functions and QObjects count as single values.
bool isPlainObject(const QJSValue &value)
{
    return value.isObject() && !value.isArray() && !value.isDate() && !value.isRegExp()
            && !value.isCallable() && !value.isQObject();
}

// Scheme, host and port: a redirect may not leave them.
bool sameOrigin(const QUrl &first, const QUrl &second)
{
    const auto defaultPort = [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    };
    return first.scheme().compare(second.scheme(), Qt::CaseInsensitive) == 0
            && first.host().compare(second.host(), Qt::CaseInsensitive) == 0
            && first.port(defaultPort(first)) == second.port(defaultPort(second));
}

// The reply's own buffer between two reads of the body.
constexpr qint64 ReadBufferSize = 1024 * 1024;

// "application/json", "text/json", "application/problem+json" and the like, with or without
// parameters such as a charset.
bool declaresJson(const QString &contentType)
{
    // "application/problem+json; charset=utf-8" is cut to "application/problem+json", whose
    // subtype "problem+json" ends in "+json".
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed();
    const QString subtype = type.section(QLatin1Char('/'), 1);
    return subtype.compare(QLatin1String("json"), Qt::CaseInsensitive) == 0
            || subtype.compare(QLatin1String("x-json"), Qt::CaseInsensitive) == 0
            || subtype.endsWith(QLatin1String("+json"), Qt::CaseInsensitive);
}

// Where and why a body is not JSON, for the error: the engine's parser does not say.
QString jsonFault(const QByteArray &bytes)
{
    // This is a second parse by another parser. Should it accept what the engine refused, the
    // result is empty and the error message goes without a position.
    QJsonParseError fault;
    QJsonDocument::fromJson(bytes, &fault);
    if (fault.error == QJsonParseError::NoError)
        return QString();
    return QStringLiteral(" (%1 at offset %2)").arg(fault.errorString()).arg(fault.offset);
}

// Objects and arrays become compact JSON, such as {"a":1}; dates, regular expressions and simple
// values take their JavaScript string form.
QString textOf(const QJSValue &value)
{
    if (value.isObject() && !value.isDate() && !value.isRegExp()) {
        return QString::fromUtf8(
                QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
    }
    return value.toString();
}
} // namespace

HttpRequestBuilder::HttpRequestBuilder(QQmlEngine *engine, const QByteArray &verb, const QUrl &url,
                                       qint64 maxBodySize, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_verb(verb)
    , m_url(url)
    , m_maxBodySize(maxBodySize)
{
}

HttpRequestBuilder::~HttpRequestBuilder()
{
    // Only when the engine goes away with the request still open.
    if (m_reply) {
        // Disconnecting comes first because abort() emits finished(), which would otherwise run
        // the handler on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // Balances the requestStarted() of start(), since finished() will not run any more.
    if (m_inFlight)
        HttpActivityIndicator::instance()->requestFinished();
}

HttpRequestBuilder *HttpRequestBuilder::field(const QString &name, const QJSValue &value)
{
    m_fields.append({name, textOf(value)});
    return this;
}

HttpRequestBuilder *HttpRequestBuilder::send(const QJSValue &data)
{
    // Objects sent one after the other are merged into a copy (the caller's objects stay as
    // they are); anything else replaces what was sent.
    if (isPlainObject(data)) {
        // Starts a new object when nothing, or something other than a plain object, was sent
        // before. send({a: 1, b: 2}) followed by send({a: 3}) gives {a: 3, b: 2}. The copy is
        // shallow: nested objects are still the caller's.
        if (!isPlainObject(m_data))
            m_data = m_engine->newObject();
        QJSValueIterator it(data);
        while (it.hasNext()) {
            it.next();
            m_data.setProperty(it.name(), it.value());
        }
    } else {
        m_data = data;
    }
    return this;
}

HttpRequestBuilder *HttpRequestBuilder::set(const QJSValue &nameOrHeaders, const QJSValue &value)
{
    if (nameOrHeaders.isObject()) {
        QJSValueIterator it(nameOrHeaders);
        while (it.hasNext()) {
            it.next();
            addHeader(it.name(), it.value().toString());
        }
    } else {
        addHeader(nameOrHeaders.toString(), value.toString());
    }
    return this;
}

void HttpRequestBuilder::addHeader(const QString &name, const QString &value)
{
    // A line break would start a header or a body of its own.
    const auto breaksLine = [](const QString &text) {
        return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    };
    if (name.isEmpty() || breaksLine(name) || breaksLine(value)) {
        qWarning().noquote() << "HttpRequest: header left out, its name or value holds a line "
                                "break or the name is empty:"
                             << name;
        return;
    }
    m_headers.append({name.toUtf8(), value.toUtf8()});
}

HttpRequestBuilder *HttpRequestBuilder::attach(const QString &name, const QString &fileUrl,
                                               const QString &fileName)
{
    m_attachments.append({name, fileUrl, fileName});
    return this;
}

HttpRequestBuilder *HttpRequestBuilder::timeout(int milliseconds)
{
    m_timeout = milliseconds;
    return this;
}

HttpRequestBuilder *HttpRequestBuilder::redirects(const QString &policy)
{
    // An unknown policy only warns and leaves the earlier choice in place.
    if (policy == QLatin1String("sameOrigin") || policy == QLatin1String("safe"))
        m_sameOriginRedirects = policy == QLatin1String("sameOrigin");
    else
        qWarning().noquote() << "HttpRequest: unknown redirect policy" << policy
                             << "(\"sameOrigin\" or \"safe\")";
    return this;
}

HttpRequestBuilder *HttpRequestBuilder::cacheControl(int control)
{
    m_cacheControl = control;
    return this;
}

HttpRequestBuilder *HttpRequestBuilder::end(const QJSValue &callback)
{
    // Stored before start(), which returns at once if then() has already sent the request; an open
    // request can thus serve both a callback and a promise.
    m_callback = callback;
    start();
    return this;
}

// The first call makes the promise and sends the request if end() has not; later calls add
// handlers to the same promise. Each call returns the new promise of the engine's own then(), so
// chaining works as in plain JavaScript.
QJSValue HttpRequestBuilder::then(const QJSValue &onFulfilled, const QJSValue &onRejected)
{
    if (m_promise.isUndefined()) {
        const HttpDeferred deferred(m_engine);
        m_promise = deferred.promise;
        m_resolve = deferred.resolve;
        m_reject = deferred.reject;
        // The answer may already be there, for example when the end() callback itself calls
        // then(). The stored result then settles the new promise, and the callback is not called
        // again because deliver() cleared it.
        if (m_done)
            deliver(m_error, m_response);
        else
            start();
    }
    return m_promise.property(QStringLiteral("then"))
            .callWithInstance(m_promise, {onFulfilled, onRejected});
}

void HttpRequestBuilder::start()
{
    // Keeps the request from being sent twice when end() and then() are both used.
    if (m_started)
        return;
    m_started = true;
    // From now on the request lives until its answer is handled, whatever QML holds, or until
    // the engine is destroyed.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    setParent(m_engine);
    // The flag is kept beside the pointer because a null m_senderContext alone is ambiguous: it
    // can mean that no QML context made the call, where the answer is still delivered, or that the
    // context has been destroyed since, where it is not.
    if (QQmlContextData *sender = m_engine->handle()->callingQmlContext()) {
        m_sentFromQml = true;
        m_senderContext = sender->asQQmlContext();
    }

    QUrl url = m_url;
    const bool bodyless = m_verb == "GET" || m_verb == "HEAD";
    // Items are added to the query the URL already has: "?a=1" with {b: 2} becomes "?a=1&b=2".
    // Nested objects are written as JSON text.
    if (bodyless && isPlainObject(m_data)) {
        QUrlQuery query(url);
        QJSValueIterator it(m_data);
        while (it.hasNext()) {
            it.next();
            query.addQueryItem(it.name(), textOf(it.value()));
        }
        url.setQuery(query);
    }

    QNetworkRequest request(url);
    // With the user-verified policy the reply stops at each redirect until redirected() allows it.
    // With the other one Qt follows redirects itself, except from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         m_sameOriginRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy
                                               : QNetworkRequest::NoLessSafeRedirectPolicy);
    if (m_cacheControl >= 0)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, m_cacheControl);

    QByteArray body;
    QHttpMultiPart *multipart = nullptr;
    // Fields and attachments take precedence: when there are any, the data from send() does not go
    // into the body.
    if (!m_fields.isEmpty() || !m_attachments.isEmpty()) {
        QString error;
        multipart = multipartBody(&error);
        if (!multipart) {
            // Nothing has been sent or counted by the activity indicator yet, so fail() has only
            // the error to deliver.
            fail(error);
            return;
        }
    } else if (!bodyless && !m_data.isUndefined()) {
        // Arrays are objects too and go out as JSON. A text is sent unchanged, so the caller must
        // have form-encoded it.
        const bool json = m_data.isObject();
        body = textOf(m_data).toUtf8();
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          json ? QByteArrayLiteral("application/json")
                               : QByteArrayLiteral("application/x-www-form-urlencoded"));
    }
    // Set after the default content type, so that a Content-Type from set() replaces it. Of two
    // headers with the same name the later one stays.
    for (const auto &header : qAsConst(m_headers))
        request.setRawHeader(header.first, header.second);

    QNetworkAccessManager *manager = m_engine->networkAccessManager();
    if (multipart) {
        m_reply = manager->sendCustomRequest(request, m_verb, multipart);
        // The network manager does not take ownership of the parts, and they must outlive the
        // upload; as a child of the reply they are freed together with it.
        multipart->setParent(m_reply);
    } else if (bodyless) {
        m_reply = m_verb == "GET" ? manager->get(request) : manager->head(request);
    } else {
        m_reply = manager->sendCustomRequest(request, m_verb, body);
    }
    m_inFlight = true;
    HttpActivityIndicator::instance()->requestStarted();
    // The buffer is kept one byte above a small cap, so that an overrun can be seen: for a cap of
    // 100 bytes it holds 101. For larger caps it is 1 MiB, and the network is read no faster than
    // readBody() empties it.
    m_reply->setReadBufferSize(qMin(ReadBufferSize, m_maxBodySize + 1));
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpRequestBuilder::metaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpRequestBuilder::readBody);
    if (m_sameOriginRedirects)
        connect(m_reply, &QNetworkReply::redirected, this, &HttpRequestBuilder::redirected);
    connect(m_reply, &QNetworkReply::finished, this, &HttpRequestBuilder::finished);

    if (m_timeout > 0) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this] {
            // The flag is set before abort(), since abort() can run finished() before it returns,
            // and finished() picks the error by it. The time counts from sending to the end of the
            // answer, redirects included.
            m_timedOut = true;
            if (m_reply)
                m_reply->abort();
        });
        m_timer->start(m_timeout);
    }
}

QHttpMultiPart *HttpRequestBuilder::multipartBody(QString *error) const
{
    // Held by a smart pointer so that the parts made so far are freed when an attachment cannot be
    // read.
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &field : m_fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=") + quotedParameter(field.first));
        part.setBody(field.second.toUtf8());
        multipart->append(part);
    }
    for (const Attachment &attachment : m_attachments) {
        QFile file(localPathOf(attachment.fileUrl));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Could not read the file %1 to attach: %2")
                             .arg(attachment.fileUrl, file.errorString());
            return nullptr;
        }
        const QString fileName = attachment.fileName.isEmpty()
                ? QFileInfo(file.fileName()).fileName()
                : attachment.fileName;
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=") + quotedParameter(attachment.name)
                               + "; filename=" + quotedParameter(fileName));
        // The type follows from the extension of the name sent, not from the file's content, so a
        // name passed to attach() decides it.
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       QMimeDatabase()
                               .mimeTypeForFile(fileName, QMimeDatabase::MatchExtension)
                               .name()
                               .toUtf8());
        // The whole file is copied into memory, so it may close at the end of this pass.
        part.setBody(file.readAll());
        multipart->append(part);
    }
    return multipart.release();
}

void HttpRequestBuilder::metaDataChanged()
{
    // A declared length over the cap fails at once, before any of the body is read.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // An answer without a declared length passes here; readBody() counts its bytes instead. The
    // last condition avoids a second abort when the signal comes again.
    if (length.isValid() && length.toLongLong() > m_maxBodySize && !m_bodyTooLarge) {
        m_bodyTooLarge = true;
        m_reply->abort();
    }
}

void HttpRequestBuilder::readBody()
{
    if (!m_reply || m_bodyTooLarge)
        return;
    // A body of exactly the cap is accepted: with a cap of 10 and 10 bytes read, room is 0 and one
    // further byte fails the request.
    while (m_reply->bytesAvailable() > 0) {
        const qint64 room = m_maxBodySize - m_body.size();
        if (m_reply->bytesAvailable() > room) {
            // The flag must be set before abort(), which can run finished() at once. That clears
            // m_reply, so the loop must not go on afterwards.
            m_bodyTooLarge = true;
            m_body = QByteArray();
            m_reply->abort();
            return;
        }
        m_body.append(m_reply->read(m_reply->bytesAvailable()));
    }
}

void HttpRequestBuilder::redirected(const QUrl &target)
{
    // Each target is compared with the URL the request was built with, not with the previous hop.
    if (sameOrigin(m_url, target)) {
        emit m_reply->redirectAllowed();
        return;
    }
    // Recorded before abort(), because finished() reports the refusal only if this URL is valid.
    m_refusedRedirect = target;
    m_reply->abort();
}

void HttpRequestBuilder::finished()
{
    // Takes the bytes still waiting in the reply. This has to come before m_reply is cleared, as
    // readBody() works on it, and it may still find the body too large. An aborted reply is closed
    // and has nothing to read.
    if (m_reply && !m_bodyTooLarge && m_reply->isOpen())
        readBody();
    QNetworkReply *reply = m_reply;
    // From here the timer and the destructor find no reply to abort; the local pointer serves the
    // rest of the method.
    m_reply = nullptr;
    if (m_timer)
        m_timer->stop();
    m_inFlight = false;
    HttpActivityIndicator::instance()->requestFinished();
    // The reply is emitting the signal that runs this method, so it can only be deleted later.
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray bytes;
    bytes.swap(m_body);
    // These two errors come without a body. After a timeout, what had been read until then stays
    // in `text`.
    if (m_bodyTooLarge || m_refusedRedirect.isValid())
        bytes.clear();

    QJSValue response = m_engine->newObject();
    response.setProperty(QStringLiteral("status"), status);
    QJSValue header = m_engine->newObject();
    // Names are lowered so that scripts can look them up in one spelling; values whose names then
    // coincide are joined, so X-A: 1 and x-a: 2 give "1, 2".
    for (const auto &pair : reply->rawHeaderPairs()) {
        const QString name = QString::fromLatin1(pair.first).toLower();
        const QJSValue existing = header.property(name);
        const QString value = QString::fromLatin1(pair.second);
        header.setProperty(
                name,
                existing.isUndefined() ? value : existing.toString() + QLatin1String(", ") + value);
    }
    response.setProperty(QStringLiteral("header"), header);
    const QString text = QString::fromUtf8(bytes);
    response.setProperty(QStringLiteral("text"), text);
    // A JSON answer gives its value; an empty one (204, or 200 without content) the empty text.
    QJSValue body = text;
    bool invalidJson = false;
    if (!bytes.isEmpty()
        && declaresJson(header.property(QStringLiteral("content-type")).toString())) {
        // The engine's own JSON.parse makes `body` an ordinary JavaScript value; when it throws,
        // call() returns the error object.
        QJSValue parse = m_engine->globalObject()
                                 .property(QStringLiteral("JSON"))
                                 .property(QStringLiteral("parse"));
        const QJSValue parsed = parse.call({text});
        invalidJson = parsed.isError();
        if (!invalidJson)
            body = parsed;
    }
    response.setProperty(QStringLiteral("body"), body);

    QJSValue error = QJSValue::NullValue;
    // The order of the cases matters. The first three aborted the reply themselves, so its own
    // error would only say that it was cancelled. HTTP error statuses come before reply->error(),
    // because Qt reports them as network errors too. Invalid JSON is last, so that it does not
    // hide an error status.
    if (m_bodyTooLarge) {
        error = m_engine->newErrorObject(
                QJSValue::GenericError,
                QStringLiteral("The answer's body is larger than HttpRequest.maxBodySize (%1 "
                               "bytes); it was not read")
                        .arg(m_maxBodySize));
        error.setProperty(QStringLiteral("status"), status);
        error.setProperty(QStringLiteral("bodyTooLarge"), true);
    } else if (m_refusedRedirect.isValid()) {
        error = m_engine->newErrorObject(
                QJSValue::GenericError,
                QStringLiteral("Redirect to another origin refused: %1")
                        .arg(m_refusedRedirect.toString(QUrl::RemoveUserInfo)));
        error.setProperty(QStringLiteral("status"), status);
        error.setProperty(QStringLiteral("redirect"),
                          m_refusedRedirect.toString(QUrl::RemoveUserInfo));
    } else if (m_timedOut) {
        error = m_engine->newErrorObject(
                QJSValue::GenericError, QStringLiteral("Timeout of %1 ms exceeded").arg(m_timeout));
        error.setProperty(QStringLiteral("timeout"), m_timeout);
        error.setProperty(QStringLiteral("status"), 0);
        // Headers may have arrived before the time ran out; the status is still reported as 0, as
        // for a request without an answer.
        response.setProperty(QStringLiteral("status"), 0);
    } else if (status >= 400) {
        error = m_engine->newErrorObject(
                QJSValue::GenericError,
                QStringLiteral("%1 %2").arg(status).arg(
                        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        error.setProperty(QStringLiteral("status"), status);
    } else if (reply->error() != QNetworkReply::NoError || status == 0) {
        error = m_engine->newErrorObject(QJSValue::GenericError, reply->errorString());
        error.setProperty(QStringLiteral("status"), 0);
    } else if (invalidJson) {
        // Said to be JSON, but not: never handed on as if it were a good answer.
        error = m_engine->newErrorObject(QJSValue::GenericError,
                                         QStringLiteral("The answer's body is not valid JSON")
                                                 + jsonFault(bytes));
        error.setProperty(QStringLiteral("status"), status);
        error.setProperty(QStringLiteral("invalidJson"), true);
    }
    if (error.isObject())
        error.setProperty(QStringLiteral("response"), response);
    deliver(error, response);
    // Deferred because this runs inside a signal of the reply, and then() may still be called on
    // the object from the callback.
    deleteLater();
}

// Gives the error and response the same shape as finished() does, so callers can read `response`
// and its properties without a check.
void HttpRequestBuilder::fail(const QString &message)
{
    QJSValue error = m_engine->newErrorObject(QJSValue::GenericError, message);
    error.setProperty(QStringLiteral("status"), 0);
    QJSValue response = m_engine->newObject();
    response.setProperty(QStringLiteral("status"), 0);
    response.setProperty(QStringLiteral("header"), m_engine->newObject());
    response.setProperty(QStringLiteral("text"), QString());
    response.setProperty(QStringLiteral("body"), QString());
    error.setProperty(QStringLiteral("response"), response);
    // Answers come from the event loop, never from inside the call that sent the request.
    QTimer::singleShot(0, this, [this, error, response] {
        deliver(error, response);
        deleteLater();
    });
}

void HttpRequestBuilder::deliver(const QJSValue &error, const QJSValue &response)
{
    // Kept so that a then() arriving after the answer can be settled from them.
    m_done = true;
    m_error = error;
    m_response = response;
    // The objects that sent the request are gone: what they asked to be called went with them.
    if (m_sentFromQml && (!m_senderContext || !m_senderContext->isValid())) {
        m_callback = QJSValue();
        m_resolve = QJSValue();
        m_reject = QJSValue();
        return;
    }
    if (m_callback.isCallable()) {
        // The member is cleared before the call: a then() inside the callback enters deliver()
        // again and must not find it.
        QJSValue callback = m_callback;
        m_callback = QJSValue();
        const QJSValue result = callback.call({error, response});
        if (result.isError())
            qWarning().noquote() << "HttpRequest: the callback failed:" << result.toString();
    }
    // Runs after the callback, even one that threw. A null error fulfils the promise, any other
    // rejects it; dropping both functions afterwards keeps a second pass from settling it again.
    if (m_resolve.isCallable()) {
        if (error.isNull())
            m_resolve.call({response});
        else
            m_reject.call({error});
        m_resolve = QJSValue();
        m_reject = QJSValue();
    }
}

} // namespace duperagent
} // namespace cutehacks
} // namespace com
