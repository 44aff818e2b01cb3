/*
 * Declares a QML item for a social network: configuration, session state, the user's profile and
 * Graph requests. Slots start an operation, and its outcome arrives later through signals. Between
 * the two stand the public callbacks, by which a platform layer reports a session state, a
 * request's result or a user map. The item owns one profile object at a time and replaces it as a
 * whole, so QML should read it again on profileChanged.
 */
#ifndef FACEBOOKITEM_H
#define FACEBOOKITEM_H

#include <pluginitem.h>

#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

// A forward declaration is enough here, as the header only handles pointers to the profile.
class FacebookProfile;

// The social network: session, permissions, Graph requests and the signed-in user's profile.
class FacebookItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString appId READ appId WRITE setAppId NOTIFY appIdChanged)
    Q_PROPERTY(bool autoLogAppEventsEnabled READ autoLogAppEventsEnabled WRITE
                       setAutoLogAppEventsEnabled NOTIFY autoLogAppEventsEnabledChanged)
    Q_PROPERTY(bool advertiserIdCollectionEnabled READ advertiserIdCollectionEnabled WRITE
                       setAdvertiserIdCollectionEnabled NOTIFY advertiserIdCollectionEnabledChanged)
    Q_PROPERTY(QStringList readPermissions READ readPermissions WRITE setReadPermissions)
    Q_PROPERTY(QStringList publishPermissions READ publishPermissions WRITE setPublishPermissions)
    Q_PROPERTY(QStringList grantedPermissions READ grantedPermissions)
    Q_PROPERTY(SessionState sessionState READ sessionState NOTIFY sessionStateChanged)
    Q_PROPERTY(FacebookProfile *profile READ profile NOTIFY profileChanged)
    Q_PROPERTY(QString accessToken READ accessToken)
public:
    enum SessionState {
        NoSession = 0,
        SessionOpened = 1,
        SessionClosed = 2,
        SessionFailed = 3,
        SessionOpening = 4,
        SessionPermissionDenied = 5
    };
    Q_ENUM(SessionState)
    enum ResultState {
        // These numbers travel as the plain int resultState of the request signals; 0 means
        // success.
        ResultOk = 0,
        ResultError = 1,
        ResultInvalidSession = 2,
        ResultPermissionDenied = 3
    };
    // Lets a QML handler compare resultState with the names above.
    Q_ENUM(ResultState)

    explicit FacebookItem(QQuickItem *parent = nullptr);
    ~FacebookItem() override;

    QString appId() const { return m_appId; }
    void setAppId(const QString &appId);
    bool autoLogAppEventsEnabled() const { return m_autoLogAppEvents; }
    void setAutoLogAppEventsEnabled(bool enabled);
    bool advertiserIdCollectionEnabled() const { return m_advertiserIdCollection; }
    void setAdvertiserIdCollectionEnabled(bool enabled);
    QStringList readPermissions() const { return m_readPermissions; }
    void setReadPermissions(const QStringList &permissions);
    QStringList publishPermissions() const { return m_publishPermissions; }
    void setPublishPermissions(const QStringList &permissions);
    QStringList grantedPermissions() const { return QStringList(); }
    SessionState sessionState() const { return m_sessionState; }
    // The object belongs to the item and is deleted some time after a replacement, so C++ callers
    // should not keep the pointer.
    FacebookProfile *profile() const { return m_profile; }
    QString accessToken() const { return QString(); }

    // Callbacks of platform layers that have the service.
    void setSessionState(SessionState state);
    // The method decides the signal: POST gives postGraphRequestFinished, everything else
    // getGraphRequestFinished.
    void emitGraphRequestFinished(const QString &method, const QString &graphPath, int resultState,
                                  const QString &result);
    // Builds a fresh profile from the map, so a key missing there falls back to its default and
    // not to the previous user's value.
    void setProfileFromMap(const QVariantMap &user);
    void clearProfile();

public Q_SLOTS:
    void openSession(bool allowUI = true);
    void closeSession();
    void fetchUserDetails();
    // The parameters may be left out, which sends an empty map.
    void getGraphRequest(const QString &graphPath, const QVariantMap &params = QVariantMap());
    void postGraphRequest(const QString &graphPath, const QVariantMap &params = QVariantMap());
    void printAndroidKeyHash();

Q_SIGNALS:
    void appIdChanged();
    // Emitted from the event loop and not from within setSessionState, so read the state in the
    // handler.
    void sessionStateChanged();
    void sessionOpened(const QStringList &grantedPermissions, const QStringList &deniedPermissions);
    void openSessionFailed(const QString &reason);
    void profileChanged();
    // Names the request by its path alone: two requests to the same path cannot be told apart by
    // it.
    void getGraphRequestFinished(const QString &graphPath, int resultState, const QString &result);
    void postGraphRequestFinished(const QString &graphPath, int resultState, const QString &result);
    void autoLogAppEventsEnabledChanged();
    void advertiserIdCollectionEnabledChanged();

protected:
    void itemInitialized() override;

private:
    // The one place that swaps m_profile after construction; it also retires the old object and
    // emits the signal.
    void replaceProfile(FacebookProfile *profile);
    void sendGraphRequest(const QString &method, const QString &graphPath,
                          const QVariantMap &params);
    // Connected to both flag signals and also called once on initialisation.
    void platform_setConfigFlags();

    QString m_appId;
    // Off until QML opts in, as is the advertiser id collection below.
    bool m_autoLogAppEvents = false;
    bool m_advertiserIdCollection = false;
    QStringList m_readPermissions;
    QStringList m_publishPermissions;
    SessionState m_sessionState = NoSession;
    // Never null: the constructor creates an empty profile, and each replacement is a new object
    // with this item as parent.
    FacebookProfile *m_profile;
};

#endif // FACEBOOKITEM_H
