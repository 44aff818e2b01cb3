#ifndef GAMENETWORKSERVICEDOUBLE_H
#define GAMENETWORKSERVICEDOUBLE_H

#include "loopbackhttpserver.h"

#include <QtCore/qhash.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qqueue.h>
#include <QtCore/qvariant.h>

// A stand-in for the hosted game network service on 127.0.0.1, for tests and benchmarks.
//
// It answers POSTs to "/api/<gameId>" (requests and answers encrypted with the game's secret
// in the salted AES-256-CBC text format) and to "/api_dev/<gameId>" (plain JSON), with one
// multipart part "data" and an optional file part "content". It keeps users with their
// devices, e-mail logins, social-network accounts (a login with "facebook_id" connects the
// account; its "oauth_token" counts as valid when given), tokens and the next expected request
// counter, scores, key/value data, friends, messages, pictures and levels, and answers in the
// shapes the client reads.
// Its cipher is OpenSSL's library, independent of the SDK's own.
//
// Faults are injected for the next requests, one each, in order (injectFault()); the service
// can also be made unreachable (its port closed) and reachable again on the same port.
class GameNetworkServiceDouble : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString hostingUrl READ hostingUrl CONSTANT)
    Q_PROPERTY(QString developmentHostingUrl READ developmentHostingUrl CONSTANT)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY secretChanged)
    Q_PROPERTY(int gameId READ gameId WRITE setGameId NOTIFY gameIdChanged)
    Q_PROPERTY(bool reachable READ reachable WRITE setReachable NOTIFY reachableChanged)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY requestCountChanged)
    Q_PROPERTY(bool recordRequests MEMBER m_recordRequests)
public:
    explicit GameNetworkServiceDouble(QObject *parent = nullptr);

    // Makes the double a QML type: "GameNetworkServiceDouble" of "ZentoTest.GameNetwork 1.0"
    // (once per process).
    static void registerQmlType();

    QString hostingUrl() const;
    QString developmentHostingUrl() const;
    QString secret() const { return QString::fromUtf8(m_secret); }
    void setSecret(const QString &secret);
    int gameId() const { return m_gameId; }
    void setGameId(int gameId);
    bool reachable() const { return m_reachable; }
    void setReachable(bool reachable);
    int requestCount() const { return m_requestCount; }

    // kind: "403" (plain JSON error body; options code, message, or body for the whole body),
    // "503", "empty" (200 without a body), "garbage" (200 with a body that does not decrypt;
    // option body), "delay" (options ms, then the normal answer), "drop" (the request is
    // served, then the connection closes in the middle of the answer), "close" (served, then
    // closed before any answer), "error" (an encrypted error answer; options code, message),
    // "wrongSecret" (a normal answer encrypted with another secret), "answer" (the normal
    // answer). "garbage" and the answers that carry the service's answer declare the option
    // contentType, by default "text/plain".
    Q_INVOKABLE void injectFault(const QString &kind, const QVariantMap &options = {});
    Q_INVOKABLE int pendingFaults() const { return m_faults.size(); }

    // The decrypted request objects received so far, oldest first (with "__path" and, for a
    // request with a file part, "__contentSize" and "__contentName"); undecryptable ones as
    // {"__undecryptable": true}.
    Q_INVOKABLE QVariantList receivedRequests() const { return m_received; }
    Q_INVOKABLE QStringList receivedActions() const;
    Q_INVOKABLE void clearReceived() { m_received.clear(); }
    // Forgets every user, score, value, message, picture and level and every pending fault,
    // and makes the service reachable.
    Q_INVOKABLE void reset();
    // The raw "data" field of the last request, as sent.
    Q_INVOKABLE QString lastRawData() const { return m_lastRawData; }

    // Stored state, for checks: a user record with its "token", "expectedTimestamp", "email",
    // "deviceId", or an empty map.
    Q_INVOKABLE QVariantMap user(int userId) const;
    Q_INVOKABLE int userCount() const { return m_users.size(); }
    Q_INVOKABLE QVariantList scores(const QString &leaderboard) const;
    // Makes a user for the device with a session token valid for `gameId` (default: this
    // game), as if it had logged in before; returns {id, token}.
    Q_INVOKABLE QVariantMap addSession(const QString &deviceId, int gameId = 0);
    Q_INVOKABLE void setUserLocale(int userId, const QString &locale);

    // Synced key/value data (gamenetworkservicedoublesync.cpp). Every write stamps the key
    // with a new "updated_at"; a write whose "client_updated_at" is not the key's current time
    // keeps the service's value and answers "conflict". userId 0 names the application store.
    // A further session of an existing user, as a second device of the user has: {id, token};
    // each session counts its requests on its own.
    Q_INVOKABLE QVariantMap addDeviceSession(int userId);
    Q_INVOKABLE QString storedValue(int userId, const QString &key) const;
    Q_INVOKABLE QString storedValueTime(int userId, const QString &key) const;
    // Puts a value's text as it is, with a new time, as another client would.
    Q_INVOKABLE void setStoredValue(int userId, const QString &key, const QString &text);

    // The cipher: OpenSSL's EVP in the salted format of "openssl enc -aes-256-cbc -md md5".
    static QByteArray encrypt(const QByteArray &plain, const QByteArray &passphrase);
    static QByteArray decrypt(const QByteArray &text, const QByteArray &passphrase, bool *ok);

    // Scores, achievements, challenges, friends and levels (gamenetworkservicedouble_social.cpp).
    // An achievement definition {key, target, ...}, as "save_achievement" makes one.
    Q_INVOKABLE void defineAchievement(const QVariantMap &achievement);
    // The stored progress records of a user.
    Q_INVOKABLE QVariantList achievementProgress(int userId) const;
    // The stored level records, by id.
    Q_INVOKABLE QVariantMap level(int levelId) const;
    Q_INVOKABLE int levelCount() const { return m_levels.size(); }
    // The friendship status that `userId` sees for `otherId` ("pending", "unconfirmed",
    // "confirmed"), or "".
    Q_INVOKABLE QString friendStatus(int userId, int otherId) const;
    Q_INVOKABLE void makeFriends(int userId, int otherId);
    Q_INVOKABLE void setUserName(int userId, const QString &screenName);
    // Stores a message {sender_id, receiver_id, type, message} as "send_message" does; a given
    // "created_at" (UTC text) dates it, else it is sent now.
    Q_INVOKABLE void addMessage(const QVariantMap &message);

Q_SIGNALS:
    void secretChanged();
    void gameIdChanged();
    void reachableChanged();
    void requestCountChanged();
    void requestReceived(const QVariantMap &request);

private:
    struct User
    {
        int id = 0;
        int gameId = 0;
        QString deviceId;
        QString token;
        int expectedTimestamp = 1;
        QString screenName;
        QString locale;
        QString data;
        int ranking = 0;
        QString email;
        QString password;
        int pictureId = 0;
        QString facebookId;
        QString facebookToken;
    };
    struct Fault
    {
        QString kind;
        QVariantMap options;
    };

    void handle(QTcpSocket *socket, const LoopbackHttpServer::Request &request);
    void answer(QTcpSocket *socket, const QJsonObject &response, bool development,
                const Fault &fault);
    QJsonObject serve(const QJsonObject &request, int gameId, const QByteArray &content);
    QJsonObject serveAuthenticated(User &user, const QJsonObject &request,
                                   const QByteArray &content);
    QJsonObject login(const QJsonObject &request, int gameId);
    QJsonObject sessionAnswer(User &user);
    QJsonObject record(const User &user) const;
    User &newUser(const QString &deviceId, int gameId);
    User *userByToken(const QString &token);

    // Synced key/value data (gamenetworkservicedoublesync.cpp).
    struct DeviceSession
    {
        int userId = 0;
        int expectedTimestamp = 1;
    };
    QJsonObject serveKeyValue(const QString &scope, const QJsonObject &request);
    bool serveDeviceSession(const QJsonObject &request, int gameId, const QByteArray &content,
                            QJsonObject *answer);
    QString nextValueTime();
    void resetKeyValues();
    // Scores, achievements, challenges, friends, inbox and levels; `handled` false leaves the
    // request to serveAuthenticated().
    QJsonObject serveSocial(User &user, const QJsonObject &request, bool *handled);
    QJsonObject serveScores(User &user, const QJsonObject &request, bool *handled);
    QJsonObject serveLevels(User &user, const QJsonObject &request, bool *handled);
    QJsonObject scoreEntry(const QString &board, int userId) const;
    QJsonObject levelRecord(const QJsonObject &level) const;
    // Messages and the inbox (gamenetworkservicedouble_messages.cpp).
    QJsonObject serveMessages(User &user, const QJsonObject &request, bool *handled);
    QJsonObject messageAsSeen(const QJsonObject &message) const;
    QString nextMessageTime();
    void resetSocial();

    LoopbackHttpServer m_server;
    quint16 m_port = 0;
    QByteArray m_secret = "double-secret";
    int m_gameId = 1;
    bool m_reachable = true;
    bool m_recordRequests = true;
    int m_requestCount = 0;
    QQueue<Fault> m_faults;
    QVariantList m_received;
    QString m_lastRawData;

    QHash<int, User> m_users;
    int m_nextUserId = 1;
    int m_nextToken = 1;
    QHash<QString, QJsonArray> m_scores; // leaderboard -> [{user_id, value, ...}]
    QHash<QString, QString> m_values; // "<userId>/<key>" or "/<key>" -> JSON text
    QJsonArray m_messages;
    QHash<int, QByteArray> m_pictures;
    QHash<int, QJsonObject> m_levels;
    int m_nextPictureId = 1;
    int m_nextLevelId = 1;
    int m_nextMessageId = 1;
    qint64 m_lastMessageTime = 0;

    // Synced key/value data.
    QHash<QString, QString> m_valueTimes; // as m_values -> "updated_at"
    QHash<QString, DeviceSession> m_deviceSessions; // token -> session
    qint64 m_lastValueTime = 0;
    QHash<QString, QString> m_sortOrders; // leaderboard -> sort order of its first report
    QHash<QString, QJsonObject> m_achievements; // key -> definition
    QHash<int, QJsonArray> m_progress; // user id -> progress records
    QHash<QPair<int, int>, QString> m_friendships; // (user, other) -> status the user sees
    QHash<int, QJsonObject> m_challenges;
    int m_nextChallengeId = 1;
};

#endif // GAMENETWORKSERVICEDOUBLE_H
