/*
 * Declares a QML item that holds the login settings and user data and signals what happens in the
 * native screens. Settings go in through setters that announce a change, while login results come
 * out through signals such as loggedIn and afterSubmit.
 */
#ifndef GIGYAITEM_H
#define GIGYAITEM_H

#include <pluginitem.h>

#include <QtCore/qvariant.h>

// A forward declaration is enough, as the header just stores a pointer.
class NativeViewTracker;

// The Gigya login screens, shown by a native view over the item's place on screen.
class GigyaItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY apiKeyChanged)
    Q_PROPERTY(QString dataCenter READ dataCenter WRITE setDataCenter NOTIFY dataCenterChanged)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY isLoggedInChanged)
    Q_PROPERTY(QVariant userData READ userData WRITE setUserData NOTIFY userDataChanged)
    Q_PROPERTY(QString idToken READ idToken NOTIFY idTokenChanged)
public:
    explicit GigyaItem(QQuickItem *parent = nullptr);
    ~GigyaItem() override;

    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &apiKey);
    QString dataCenter() const { return m_dataCenter; }
    void setDataCenter(const QString &dataCenter);
    // Whether the platform reports a logged-in user; this platform has none.
    bool isLoggedIn() const { return false; }
    QVariant userData() const { return m_userData; }
    QString idToken() const { return m_idToken; }

    Q_INVOKABLE void showPlugin(const QString &pluginName, const QVariantMap &params);
    Q_INVOKABLE void logout();

public Q_SLOTS:
    // The idToken property has no WRITE, so QML cannot assign it, but as a slot this can still be
    // called from QML.
    void setIdToken(const QString &token);
    void setUserData(const QVariant &value);

Q_SIGNALS:
    void apiKeyChanged(const QString &apiKey);
    void dataCenterChanged(const QString &dataCenter);
    void isLoggedInChanged(bool isLoggedIn);
    void userDataChanged(const QVariant &userData);
    void idTokenChanged(const QString &idToken);
    // The constructor connects loggedIn and loggedOut to isLoggedInChanged, so emitting either one
    // also notifies bindings on isLoggedIn.
    void loggedIn(const QVariantMap &user);
    void loggedOut();
    void profileUpdated();
    void afterSubmit(const QString &screenName);

protected:
    void itemInitialized() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QString m_apiKey;
    QString m_dataCenter;
    QVariant m_userData;
    QString m_idToken;
    // Set in the constructor's initializer list and used again by the destructor, so it must stay
    // valid for the item's whole life.
    NativeViewTracker *m_tracker;
};

#endif // GIGYAITEM_H
