/*
 * Declares the QML face of Firebase sign-in: read-only properties for the user's state, slots that
 * start operations, and signals that report outcomes. The slots return nothing, so callers wait
 * for a signal. QML cannot write the state; it changes through the public C++ setters, and the
 * database item listens to authenticatedChanged to renew its user listeners.
 */
#ifndef FIREBASEAUTHITEM_H
#define FIREBASEAUTHITEM_H

#include "firebaseclientitem.h"

#include <QtCore/qpointer.h>

// User authentication of a Firebase project.
class FirebaseAuthItem : public FirebaseClientItem
{
    Q_OBJECT
    Q_PROPERTY(bool authenticated READ authenticated NOTIFY authenticatedChanged)
    Q_PROPERTY(bool authenticatedAnonymously READ authenticatedAnonymously NOTIFY
                       authenticatedAnonymouslyChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString userToken READ userToken NOTIFY userTokenChanged)
public:
    // Construction also makes this item the one getInstance() returns.
    explicit FirebaseAuthItem(QQuickItem *parent = nullptr);

    // The authentication item created last, while it lives.
    static FirebaseAuthItem *getInstance() { return instance; }

    bool authenticated() const { return m_authenticated; }
    bool authenticatedAnonymously() const { return m_authenticatedAnonymously; }
    QString email() const { return m_email; }
    QString userId() const { return m_userId; }
    QString userToken() const { return m_userToken; }

    // Set by the platform layer.
    void setAuthenticated(bool authenticated);
    // Independent of setAuthenticated(): neither setter changes the other's flag.
    void setAuthenticatedAnonymously(bool anonymously);
    void setEmail(const QString &email);
    void setUserId(const QString &userId);
    void setUserToken(const QString &token);

public Q_SLOTS:
    // Slots so that QML can call them; each runs the platform operation of the same name.
    void registerUser(const QString &email, const QString &password);
    void loginUser(const QString &email, const QString &password);
    void loginUserAnonymously();
    void loginUserWithGoogle(const QString &googleClientId);
    void loginUserWithToken(const QString &token);
    void logoutUser();
    void sendPasswordResetMail(const QString &email);
    void deleteUser();

Q_SIGNALS:
    void authenticatedChanged(bool authenticated);
    void authenticatedAnonymouslyChanged(bool authenticatedAnonymously);
    void emailChanged(const QString &email);
    void userIdChanged(const QString &userId);
    void userTokenChanged(const QString &userToken);
    // This and the next three signals carry an operation's outcome and are not emitted by this
    // class's own methods.
    void userRegistered(bool success, const QString &message);
    void loggedIn(bool success, const QString &message);
    void passwordResetEmailSent(bool success, const QString &message);
    void userDeleted(bool success, const QString &message);

protected:
    void configStep() override;

private:
    // A QPointer, so it turns null by itself when the item is destroyed.
    static QPointer<FirebaseAuthItem> instance;

    // Starts signed out, so a first setAuthenticated(false) emits nothing.
    bool m_authenticated = false;
    bool m_authenticatedAnonymously = false;
    QString m_email;
    QString m_userId;
    QString m_userToken;
};

#endif // FIREBASEAUTHITEM_H
