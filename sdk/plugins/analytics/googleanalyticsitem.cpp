/*
 * Builds analytics hits as form-encoded parameters and posts them to the configured collection
 * host. Each public log or session method first asks canSend(), then adds its own parameters to a
 * query and hands it to send(), which appends the common ones and posts the result. Session hits
 * follow the application state as well as direct calls, with m_sessionRunning keeping start and
 * end in pairs. Custom dimensions and metrics are stored by id and go out with every later hit
 * until they are removed.
 */
#include "googleanalyticsitem.h"

#include "analyticsrequest.h"

#include "platformutils.h"

#include <QtCore/qdebug.h>
#include <QtCore/qrandom.h>
#include <QtCore/qurlquery.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qnetworkrequest.h>

namespace {
// Stores a custom dimension or metric whose id is 1 to 20; warns about any other id.
void storeCustomValue(QMap<int, QString> &values, int id, const QString &value, const char *warning)
{
    if (id < 1 || id > 20) {
        qWarning("%s", warning);
        return;
    }
    // A second value for the same id replaces the first.
    values.insert(id, value);
}
} // namespace

GoogleAnalyticsItem::GoogleAnalyticsItem(QQuickItem *parent)
    : PluginItem(parent)
    , m_requestTimeout(AnalyticsRequest::defaultTimeout)
    , m_network(new QNetworkAccessManager(this))
{
    initPlugin(QStringLiteral("Orvix.plugins.googleanalytics"), QStringLiteral("1.0"));
    // Replies are not kept by send(), so this connection is what releases them, whether they
    // succeed or fail.
    connect(m_network, &QNetworkAccessManager::finished, this, &GoogleAnalyticsItem::finished);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &GoogleAnalyticsItem::applicationStateChanged);
    // Closing the last window ends the session too; if the application state change already ended
    // it, stopSession() does nothing.
    connect(qGuiApp, &QGuiApplication::lastWindowClosed, this, &GoogleAnalyticsItem::stopSession);
}

GoogleAnalyticsItem::~GoogleAnalyticsItem()
{
    // The network manager is a child and is destroyed later, by the QObject base. Disconnecting
    // now keeps a finished signal from that stage from reaching a slot of an object that is
    // already half destroyed.
    disconnect(m_network, nullptr, this, nullptr);
    disconnect(qGuiApp, nullptr, this, nullptr);
}

// Tells whether the item is ready and has both a property id and a host. It is asked again for
// each hit, so sending begins as soon as the missing values are set.
bool GoogleAnalyticsItem::canSend()
{
    if (!isReadyInternal())
        return false;
    QStringList missing;
    if (m_propertyId.isEmpty())
        missing << QStringLiteral("propertyId");
    if (m_collectionHost.isEmpty())
        missing << QStringLiteral("collectionHost");
    if (missing.isEmpty())
        return true;
    // Warns once per object, not once per hit. With both values empty the text names "propertyId
    // and collectionHost".
    if (!m_warnedUnconfigured) {
        m_warnedUnconfigured = true;
        qWarning().noquote() << "GoogleAnalytics:" << missing.join(QLatin1String(" and "))
                             << "not set; no hits are sent.";
    }
    return false;
}

void GoogleAnalyticsItem::itemInitialized()
{
    if (m_autoStartSession)
        startSession();
}

void GoogleAnalyticsItem::applicationStateChanged(Qt::ApplicationState state)
{
    // Only these two states matter: hidden and suspended leave the session as it is. Repeated
    // activations are harmless because startSession() ignores a running session.
    if (state == Qt::ApplicationActive)
        startSession();
    else if (state == Qt::ApplicationInactive)
        stopSession();
}

void GoogleAnalyticsItem::logScreen(const QString &screenName)
{
    if (!canSend())
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("cd"), screenName);
    send(QStringLiteral("screenview"), query);
}

void GoogleAnalyticsItem::logEvent(const QString &eventCategory, const QString &eventAction,
                                   const QString &eventLabel, int value)
{
    if (!canSend())
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ec"), eventCategory);
    query.addQueryItem(QStringLiteral("ea"), eventAction);
    // An empty label and a negative value mean "not given" and are left out. With the label empty
    // and the value 0, the hit has ev=0 but no el.
    if (!eventLabel.isEmpty())
        query.addQueryItem(QStringLiteral("el"), eventLabel);
    if (value >= 0)
        query.addQueryItem(QStringLiteral("ev"), QString::number(value));
    send(QStringLiteral("event"), query);
}

void GoogleAnalyticsItem::addCustomDimension(int id, const QString &value)
{
    // Before the item is ready the value is neither stored nor warned about.
    if (isReadyInternal())
        storeCustomValue(
                m_customDimensions, id, value,
                "Invalid custom dimension! Custom dimension IDs must be between 1 and 20.");
}

void GoogleAnalyticsItem::removeCustomDimension(int id)
{
    if (isReadyInternal())
        m_customDimensions.remove(id);
}

void GoogleAnalyticsItem::addCustomMetric(int id, const QString &value)
{
    if (isReadyInternal())
        storeCustomValue(m_customMetrics, id, value,
                         "Invalid custom metric! Custom metric IDs must be between 1 and 20.");
}

void GoogleAnalyticsItem::removeCustomMetric(int id)
{
    if (isReadyInternal())
        m_customMetrics.remove(id);
}

void GoogleAnalyticsItem::startSession()
{
    // A session that cannot be sent is not marked as running, so a later activation tries again.
    if (!canSend() || m_sessionRunning)
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sc"), QStringLiteral("start"));
    send(QStringLiteral("event"), query);
    m_sessionRunning = true;
}

void GoogleAnalyticsItem::stopSession()
{
    // Sends an end only after a start, so an inactive state followed by the last window closing
    // gives one end hit.
    if (!canSend() || !m_sessionRunning)
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sc"), QStringLiteral("end"));
    send(QStringLiteral("event"), query);
    m_sessionRunning = false;
}

// Completes the caller's query in place and posts it. It checks nothing itself, so callers must
// have passed canSend() first.
void GoogleAnalyticsItem::send(const QString &hitType, QUrlQuery &query)
{
    PlatformUtils *platform = PlatformUtils::instance();
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("tid"), m_propertyId);
    query.addQueryItem(QStringLiteral("aip"),
                       m_anonymizeIp ? QStringLiteral("1") : QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("ds"), QStringLiteral("app"));
    query.addQueryItem(QStringLiteral("qt"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("cid"), platform->deviceUuid());
    query.addQueryItem(QStringLiteral("sr"), platform->screenResolution());
    query.addQueryItem(QStringLiteral("sd"), platform->screenColors());
    // A language set on the item takes precedence over the one the platform reports.
    query.addQueryItem(QStringLiteral("ul"),
                       m_userLanguage.isEmpty() ? platform->userLanguage() : m_userLanguage);
    query.addQueryItem(QStringLiteral("an"), platform->appTitle());
    query.addQueryItem(QStringLiteral("aid"), platform->appId());
    query.addQueryItem(QStringLiteral("av"), platform->appVersionName());
    if (!m_userId.isEmpty())
        query.addQueryItem(QStringLiteral("uid"), m_userId);
    // The id becomes part of the parameter name: dimension 3 is sent as cd3 and metric 3 as cm3.
    // The screen name uses plain cd, so it does not collide with them.
    for (auto it = m_customDimensions.cbegin(); it != m_customDimensions.cend(); ++it)
        query.addQueryItem(QStringLiteral("cd%1").arg(it.key()), it.value());
    for (auto it = m_customMetrics.cbegin(); it != m_customMetrics.cend(); ++it)
        query.addQueryItem(QStringLiteral("cm%1").arg(it.key()), it.value());
    query.addQueryItem(QStringLiteral("t"), hitType);
    // A random number from 1 to 100000, which makes otherwise equal hits differ.
    query.addQueryItem(QStringLiteral("z"),
                       QString::number(QRandomGenerator::global()->bounded(100000) + 1));

    QNetworkRequest request(QUrl(QStringLiteral("https://%1/collect").arg(m_collectionHost)));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::UserAgentHeader, platform->userAgent());
    // The parameters travel in the request body, not in the URL. The returned reply is ignored
    // here because finished() deletes it.
    AnalyticsRequest::post(m_network, request, query.toString(QUrl::FullyEncoded).toUtf8(),
                           m_requestTimeout);
}

void GoogleAnalyticsItem::finished(QNetworkReply *reply)
{
    // Failed hits, timed-out ones included, are dropped: the protocol has no retry.
    reply->deleteLater();
}
