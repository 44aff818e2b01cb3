/*
 * Declares a QML item for signing in with an Apple account. The outcome of a sign-in is meant for
 * two signals, one for failure and one for completion, while a credential query names its own
 * callback.
 */
#ifndef APPLESIGNINITEM_H
#define APPLESIGNINITEM_H

#include <pluginitem.h>

#include <QtQml/qjsvalue.h>

// Sign in with Apple.
class AppleSignInItem : public PluginItem
{
    Q_OBJECT
public:
    // The numbers are written out, so adding a state does not shift the others.
    enum CredentialState {
        CredentialRevoked = 0,
        CredentialAuthorized = 1,
        CredentialNotFound = 2,
        CredentialTransferred = 3
    };
    // Lets QML compare a state with these names instead of bare numbers.
    Q_ENUM(CredentialState)

    explicit AppleSignInItem(QQuickItem *parent = nullptr);
    ~AppleSignInItem() override;

    Q_INVOKABLE void signInWithApple();
    // The callback receives the state and a message; this platform never calls it.
    Q_INVOKABLE void getCredentialState(const QString &userId, const QJSValue &callback);

Q_SIGNALS:
    void appleSignInFailed(const QString &message);
    void appleSignInCompleted(const QString &userId, const QString &userName, const QString &email,
                              const QString &identityToken, const QString &authorizationCode,
                              const QStringList &authorizedScopes);

protected:
    void itemInitialized() override;
};

#endif // APPLESIGNINITEM_H
