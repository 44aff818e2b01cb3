/*
 * Passes the sign-in operations by name to platformCall; getCredentialState leaves its user id and
 * callback unused, so a caller must not wait for an answer from it.
 */
#include "applesigninitem.h"

AppleSignInItem::AppleSignInItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.applesignin"), QStringLiteral("1.0"));
}

AppleSignInItem::~AppleSignInItem()
{
    platformCall("platform_destroy");
}

void AppleSignInItem::signInWithApple()
{
    platformCall("signInWithApple");
}

void AppleSignInItem::getCredentialState(const QString &, const QJSValue &)
{
    platformCall("getCredentialState");
}

void AppleSignInItem::itemInitialized()
{
    platformCall("platform_init");
}
