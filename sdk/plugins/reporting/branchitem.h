/*
 * Declares the Branch item, whose start can be automatic or left to QML. With autoInit on, the SDK
 * starts when the item is initialized with a usable key; with it off, QML calls initializeSdk() at
 * a time of its choice. Setters emit only when the value differs.
 */
#ifndef BRANCHITEM_H
#define BRANCHITEM_H

#include <pluginitem.h>

#include <QtCore/qvariant.h>

// Deep links and referrals of Branch.
class BranchItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY apiKeyChanged)
    Q_PROPERTY(bool autoInit MEMBER m_autoInit)
    Q_PROPERTY(bool delayInitToCheckForSearchAds MEMBER m_delayInitToCheckForSearchAds)
    Q_PROPERTY(bool useLongerWaitForAppleSearchAds MEMBER m_useLongerWaitForAppleSearchAds)
    Q_PROPERTY(bool ignoreAppleSearchAdsTestData MEMBER m_ignoreAppleSearchAdsTestData)
    Q_PROPERTY(bool enableLogging READ enableLogging WRITE setEnableLogging NOTIFY
                       enableLoggingChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QVariantMap requestMetadata READ requestMetadata WRITE setRequestMetadata NOTIFY
                       requestMetadataChanged)
public:
    explicit BranchItem(QQuickItem *parent = nullptr);
    ~BranchItem() override;

    QString apiKey() const { return m_apiKey; }
    // Setting a key after itemInitialized() does not start the SDK; that takes a call of
    // initializeSdk().
    void setApiKey(const QString &key);
    bool enableLogging() const { return m_enableLogging; }
    void setEnableLogging(bool enable);
    QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    QVariantMap requestMetadata() const { return m_requestMetadata; }
    // Compares the whole map, so an equal one causes neither a platform call nor a signal.
    void setRequestMetadata(const QVariantMap &metadata);

public Q_SLOTS:
    void initializeSdk();
    void validateIntegration();

Q_SIGNALS:
    void apiKeyChanged();
    void enableLoggingChanged();
    void userIdChanged();
    void requestMetadataChanged();
    void referralReceived(const QVariantMap &referralData);
    void testModeChanged();

protected:
    void itemInitialized() override;

private:
    QString m_apiKey;
    // Read once, in itemInitialized(); a later change has no effect.
    bool m_autoInit = true;
    bool m_delayInitToCheckForSearchAds = false;
    bool m_useLongerWaitForAppleSearchAds = false;
    bool m_ignoreAppleSearchAdsTestData = false;
    bool m_enableLogging = false;
    QString m_userId;
    QVariantMap m_requestMetadata;
    // Set after the platform_init call and not cleared again, which keeps the start to one per
    // item.
    bool m_sdkStarted = false;
};

#endif // BRANCHITEM_H
