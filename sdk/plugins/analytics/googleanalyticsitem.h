#ifndef GOOGLEANALYTICSITEM_H
#define GOOGLEANALYTICSITEM_H

#include "pluginitem.h"

#include <QtCore/qmap.h>
#include <QtGui/qguiapplication.h>

class QNetworkAccessManager;
class QNetworkReply;
class QUrlQuery;

// Screen views, events and sessions sent with the Measurement Protocol, one HTTPS POST per
// hit, to the collection host that the project sets. Without a host and a property id
// nothing is sent and no session starts; the first hit dropped for that says which is missing.
class GoogleAnalyticsItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString propertyId READ propertyId WRITE setPropertyId)
    Q_PROPERTY(QString userId READ userId WRITE setUserId)
    Q_PROPERTY(QString userLanguage READ userLanguage WRITE setUserLanguage)
    Q_PROPERTY(bool anonymizeIp READ anonymizeIp WRITE setAnonymizeIp)
    Q_PROPERTY(bool autoStartSession READ autoStartSession WRITE setAutoStartSession)
    // Host (and port) of the collection endpoint, for example "www.google-analytics.com".
    Q_PROPERTY(QString collectionHost READ collectionHost WRITE setCollectionHost)
    // Milliseconds after which a hit that the host does not answer is given up.
    Q_PROPERTY(int requestTimeout READ requestTimeout WRITE setRequestTimeout)

public:
    explicit GoogleAnalyticsItem(QQuickItem *parent = nullptr);
    ~GoogleAnalyticsItem() override;

    QString propertyId() const { return m_propertyId; }
    void setPropertyId(const QString &id) { m_propertyId = id; }
    QString userId() const { return m_userId; }
    void setUserId(const QString &id) { m_userId = id; }
    QString userLanguage() const { return m_userLanguage; }
    void setUserLanguage(const QString &language) { m_userLanguage = language; }
    bool anonymizeIp() const { return m_anonymizeIp; }
    void setAnonymizeIp(bool anonymize) { m_anonymizeIp = anonymize; }
    bool autoStartSession() const { return m_autoStartSession; }
    void setAutoStartSession(bool start) { m_autoStartSession = start; }
    QString collectionHost() const { return m_collectionHost; }
    void setCollectionHost(const QString &host) { m_collectionHost = host; }
    int requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(int timeout) { m_requestTimeout = timeout; }

    bool nativePlatformSupported() const override { return true; }
    bool nativeFrameworksAvailable() const override { return true; }

    Q_INVOKABLE void logScreen(const QString &screenName);
    Q_INVOKABLE void logEvent(const QString &eventCategory, const QString &eventAction,
                              const QString &eventLabel = QString(), int value = -1);
    Q_INVOKABLE void addCustomDimension(int id, const QString &value);
    Q_INVOKABLE void removeCustomDimension(int id);
    Q_INVOKABLE void addCustomMetric(int id, const QString &value);
    Q_INVOKABLE void removeCustomMetric(int id);
    Q_INVOKABLE void startSession();
    Q_INVOKABLE void stopSession();

protected:
    void itemInitialized() override;

private:
    bool canSend();
    void send(const QString &hitType, QUrlQuery &query);
    void applicationStateChanged(Qt::ApplicationState state);
    void finished(QNetworkReply *reply);

    QString m_propertyId;
    QString m_userId;
    QString m_userLanguage;
    bool m_anonymizeIp = false;
    bool m_autoStartSession = true;
    QString m_collectionHost;
    int m_requestTimeout;
    bool m_warnedUnconfigured = false;
    bool m_sessionRunning = false;
    QMap<int, QString> m_customDimensions;
    QMap<int, QString> m_customMetrics;
    QNetworkAccessManager *m_network;
};

#endif // GOOGLEANALYTICSITEM_H
