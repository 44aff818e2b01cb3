#include "analyticsrequest.h"

#include <QtCore/qdebug.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qnetworkrequest.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlengine.h>

namespace {

// A request body that can be read once from the start and cannot be rewound. The network
// stack resends a request only after rewinding its body, so a dropped connection ends the
// request with an error instead of posting it again.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(const QByteArray &data, QObject *parent)
        : QIODevice(parent)
        , m_data(data)
    {
        open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return m_data.size(); }
    bool seek(qint64 position) override
    {
        // Only "stay where you are" once reading began.
        if (position != pos() && m_started)
            return false;
        return QIODevice::seek(position);
    }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 offset = pos();
        const qint64 count = qMin(maxSize, qint64(m_data.size()) - offset);
        if (count <= 0)
            return 0;
        m_started = true;
        memcpy(data, m_data.constData() + offset, size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_data;
    bool m_started = false;
};

} // namespace

QNetworkReply *AnalyticsRequest::post(QNetworkAccessManager *network, QNetworkRequest request,
                                      const QByteArray &body, int timeout)
{
    request.setTransferTimeout(timeout);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto *device = new OneShotBody(body, nullptr);
    QNetworkReply *reply = network->post(request, device);
    device->setParent(reply);
    return reply;
}

void AnalyticsRequest::registerType()
{
    static const int registered = qmlRegisterType<AnalyticsRequester>("OrvixPlugins.internal", 1, 0,
                                                                      "AnalyticsRequester");
    Q_UNUSED(registered)
}

AnalyticsRequester::AnalyticsRequester(QObject *parent)
    : QObject(parent)
{
}

void AnalyticsRequester::setTimeout(int timeout)
{
    if (m_timeout == timeout)
        return;
    m_timeout = timeout;
    emit timeoutChanged();
}

QNetworkAccessManager *AnalyticsRequester::network()
{
    // The engine's manager, as the engine's own requests use, when there is an engine.
    if (QQmlEngine *engine = qmlEngine(this))
        return engine->networkAccessManager();
    if (!m_ownNetwork)
        m_ownNetwork = new QNetworkAccessManager(this);
    return m_ownNetwork;
}

void AnalyticsRequester::post(const QString &url, const QVariantMap &headers, const QString &body,
                              const QJSValue &callback)
{
    QNetworkRequest request {QUrl(url)};
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toString().toUtf8());
    QNetworkReply *reply = AnalyticsRequest::post(network(), request, body.toUtf8(), m_timeout);
    // Open requests go with this object.
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [reply, callback] {
        reply->deleteLater();
        if (!callback.isCallable())
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A reply that timed out or was aborted is closed and has nothing to read.
        const QByteArray text = reply->isOpen() ? reply->readAll() : QByteArray();
        const QJSValue result
                = QJSValue(callback).call({QJSValue(status.isValid() ? status.toInt() : 0),
                                           QJSValue(QString::fromUtf8(text))});
        if (result.isError())
            qWarning().noquote() << "AnalyticsRequester: the callback failed:" << result.toString();
    });
}
