#ifndef AMPLITUDEITEM_H
#define AMPLITUDEITEM_H

#include "pluginitem.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qjsvalue.h>

class QQmlComponent;
class QQmlContext;

// The Amplitude product-analytics client: runs the analytics script in the app's own QML
// engine through a bridge object and forwards every call to it. Events go to `serverUrl`;
// without it nothing is sent, which a warning says when the item becomes ready.
class AmplitudeItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY apiKeyChanged)
    Q_PROPERTY(bool useAdvertisingIdForDeviceId READ useAdvertisingIdForDeviceId WRITE
                       setUseAdvertisingIdForDeviceId)
    Q_PROPERTY(QJSValue adSupportBlock READ adSupportBlock WRITE setAdSupportBlock)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QVariant userProperties READ userProperties WRITE setUserProperties NOTIFY
                       userPropertiesChanged)
    // The URL that events are posted to, for example "https://api2.amplitude.com/2/httpapi".
    Q_PROPERTY(QString serverUrl READ serverUrl WRITE setServerUrl)
    // Milliseconds after which an event post that the server does not answer is given up;
    // read when the bridge starts.
    Q_PROPERTY(int requestTimeout READ requestTimeout WRITE setRequestTimeout)

public:
    explicit AmplitudeItem(QQuickItem *parent = nullptr);
    ~AmplitudeItem() override;

    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key);
    bool useAdvertisingIdForDeviceId() const { return m_useAdvertisingId; }
    void setUseAdvertisingIdForDeviceId(bool use) { m_useAdvertisingId = use; }
    QJSValue adSupportBlock() const { return m_adSupportBlock; }
    void setAdSupportBlock(const QJSValue &block) { m_adSupportBlock = block; }
    QString userId() const { return m_userId; }
    QVariant userProperties() const { return m_userProperties; }
    QString serverUrl() const { return m_serverUrl; }
    void setServerUrl(const QString &url) { m_serverUrl = url; }
    int requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(int timeout) { m_requestTimeout = timeout; }

    bool nativePlatformSupported() const override { return true; }
    bool nativeFrameworksAvailable() const override { return true; }

public Q_SLOTS:
    void logEvent(const QString &event);
    void logEvent(const QString &event, const QVariant &params);
    void logEvent(const QString &event, const QString &key, const QVariant &value);
    void logRevenue(const QVariant &revenueData);
    void setUserProperties(const QVariant &userProperties);
    void setUserId(const QString &userId);
    QString getDeviceId();
    void setDeviceId(const QString &deviceId);

Q_SIGNALS:
    void apiKeyChanged();
    void userIdChanged();
    void userPropertiesChanged();

protected:
    void itemInitialized() override;

private:
    QVariant call(const char *function, const QVariantList &arguments = QVariantList());
    void createBridge();
    void continueCreation();

    QString m_apiKey;
    bool m_useAdvertisingId = false;
    QJSValue m_adSupportBlock;
    QString m_userId;
    QVariant m_userProperties;
    QString m_serverUrl;
    int m_requestTimeout;
    QQmlComponent *m_component = nullptr;
    QQmlContext *m_bridgeContext = nullptr;
    QPointer<QQuickItem> m_bridge;
    bool m_waitedForLoading = false;
};

#endif // AMPLITUDEITEM_H
