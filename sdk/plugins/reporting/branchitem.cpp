/*
 * Starts the Branch SDK at most once per item and makes platform calls when settings change.
 * itemInitialized() starts it only with a non-blank API key and autoInit on; otherwise
 * initializeSdk() has to be called. User id and logging changes lead to their calls through signal
 * connections, request metadata directly from its setter.
 */
#include "branchitem.h"

#include <QtCore/qdebug.h>

BranchItem::BranchItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.branch"), QStringLiteral("1.0"));
    // Connected in the constructor, so a change makes the call even before itemInitialized() has
    // run.
    connect(this, &BranchItem::userIdChanged, this, [this] { platformCall("platform_setUserId"); });
    connect(this, &BranchItem::enableLoggingChanged, this,
            [this] { platformCall("platform_setLoggingEnabled"); });
}

BranchItem::~BranchItem()
{
    platformCall("platform_destroy");
}

void BranchItem::setApiKey(const QString &key)
{
    if (key == m_apiKey)
        return;
    m_apiKey = key;
    emit apiKeyChanged();
}

void BranchItem::setEnableLogging(bool enable)
{
    if (enable == m_enableLogging)
        return;
    m_enableLogging = enable;
    emit enableLoggingChanged();
}

void BranchItem::setUserId(const QString &userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    emit userIdChanged();
}

void BranchItem::setRequestMetadata(const QVariantMap &metadata)
{
    if (metadata == m_requestMetadata)
        return;
    platformCall("platform_setRequestMetadata");
    m_requestMetadata = metadata;
    emit requestMetadataChanged();
}

void BranchItem::initializeSdk()
{
    // A second call, say from QML after an automatic start, does nothing.
    if (m_sdkStarted)
        return;
    platformCall("platform_init");
    m_sdkStarted = true;
}

void BranchItem::validateIntegration()
{
    platformCall("validateIntegration");
}

void BranchItem::itemInitialized()
{
    // A key of blanks alone counts as missing.
    if (m_apiKey.trimmed().isEmpty()) {
        qWarning() << "You did not specify a Branch API Key. Branch Plugin can not be "
                      "initialized.";
        return;
    }
    if (m_autoInit)
        initializeSdk();
}
