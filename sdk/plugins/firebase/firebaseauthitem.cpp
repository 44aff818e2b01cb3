/*
 * Keeps the sign-in state that QML reads and turns each user operation into a named call on the
 * platform layer. Results come back through the setters, which store a value and emit its change
 * signal. The latest item is also published in a static pointer, through which the database item
 * finds it.
 */
#include "firebaseauthitem.h"

#include <QtCore/qdebug.h>

QPointer<FirebaseAuthItem> FirebaseAuthItem::instance;

FirebaseAuthItem::FirebaseAuthItem(QQuickItem *parent)
    : FirebaseClientItem(parent)
{
    // A newer item replaces the older one; when the newer is destroyed the pointer becomes null
    // and does not return to the older.
    instance = this;
}

void FirebaseAuthItem::setAuthenticated(bool authenticated)
{
    if (authenticated == m_authenticated)
        return;
    m_authenticated = authenticated;
    emit authenticatedChanged(authenticated);
}

void FirebaseAuthItem::setAuthenticatedAnonymously(bool anonymously)
{
    if (anonymously == m_authenticatedAnonymously)
        return;
    m_authenticatedAnonymously = anonymously;
    emit authenticatedAnonymouslyChanged(anonymously);
}

void FirebaseAuthItem::setEmail(const QString &email)
{
    // Unlike the other setters, this one emits even when the value is unchanged.
    m_email = email;
    emit emailChanged(email);
}

void FirebaseAuthItem::setUserId(const QString &userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    emit userIdChanged(userId);
}

void FirebaseAuthItem::setUserToken(const QString &token)
{
    if (token == m_userToken)
        return;
    m_userToken = token;
    emit userTokenChanged(token);
}

void FirebaseAuthItem::registerUser(const QString &, const QString &)
{
    // The operation name is the contract with the platform layer, so it must match the layer's
    // spelling.
    platformCall("registerUser");
}

void FirebaseAuthItem::loginUser(const QString &, const QString &)
{
    platformCall("loginUser");
}

void FirebaseAuthItem::loginUserAnonymously()
{
    platformCall("loginUserAnonymously");
}

void FirebaseAuthItem::loginUserWithGoogle(const QString &)
{
    platformCall("loginUserWithGoogle");
}

void FirebaseAuthItem::loginUserWithToken(const QString &)
{
    platformCall("loginUserWithToken");
}

void FirebaseAuthItem::logoutUser()
{
    platformCall("logoutUser");
}

void FirebaseAuthItem::sendPasswordResetMail(const QString &)
{
    platformCall("sendPasswordResetMail");
}

void FirebaseAuthItem::deleteUser()
{
    platformCall("deleteUser");
}

void FirebaseAuthItem::configStep()
{
    platformCall("platform_init");
    emit firebaseReady();
    // Warns only when both hold: the run is inside the live tools and no configuration was set.
    if (isQmlLive() && !config()) {
        qWarning() << "Warning: FirebaseAuth with Zento Live Reloading is using a public test "
                      "account. If you want to use your own Firebase account, use a "
                      "FirebaseConfig instance or build & run your app with Qt Creator.";
    }
}
