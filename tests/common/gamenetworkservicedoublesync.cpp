// The service double's synced key/value data: values with their times, conflicts, and the
// sessions of a user's further devices.
#include "gamenetworkservicedouble.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qjsonarray.h>

#include <algorithm>

namespace {

// Wraps a payload in the success envelope; the payload always sits under "data".
QJsonObject answered(const QJsonValue &data)
{
    return QJsonObject {{QStringLiteral("status"), QStringLiteral("success")},
                        {QStringLiteral("data"), data}};
}

// Joins scope and key into one map key, so user 7's "coins" is stored as "7/coins" and cannot
// collide with another user's.
QString storageKey(const QString &scope, const QString &key)
{
    return scope + QLatin1Char('/') + key;
}

// Ids of 0 or below give the empty scope, whose keys begin with the slash, such as "/coins".
QString userScope(int userId)
{
    return userId > 0 ? QString::number(userId) : QString();
}

} // namespace

// Takes the clock, or the last time plus one when the clock has not moved past it: after 1000, a
// clock at 1000 gives 1001, and a clock at 5000 gives 5000.
QString GameNetworkServiceDouble::nextValueTime()
{
    // Strictly increasing, so that every write of a key gives it a new time.
    m_lastValueTime = std::max(QDateTime::currentMSecsSinceEpoch(), m_lastValueTime + 1);
    // Milliseconds must stay in the text, because serveKeyValue compares times as strings and two
    // writes in one second have to differ.
    return QDateTime::fromMSecsSinceEpoch(m_lastValueTime, Qt::UTC)
                   .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
            + QStringLiteral("+0000");
}

// The two set actions write; any other action reads, either the single "key" or the list in
// "keys".
QJsonObject GameNetworkServiceDouble::serveKeyValue(const QString &scope,
                                                    const QJsonObject &request)
{
    const QString action = request.value(QStringLiteral("action")).toString();
    const QString key = request.value(QStringLiteral("key")).toString();
    if (action == QLatin1String("set_data") || action == QLatin1String("set_user_data")) {
        const QString stored = storageKey(scope, key);
        const QString value = request.value(QStringLiteral("value")).toString();
        const QJsonValue clientTime = request.value(QStringLiteral("client_updated_at"));
        // A write conflicts when a different value is stored and the client's time is not the
        // stored one, meaning it has not seen the latest write. Sending the same value again is no
        // conflict, but does get a new time.
        const bool conflict = m_values.contains(stored) && m_values.value(stored) != value
                && clientTime.toString() != m_valueTimes.value(stored);
        if (!conflict) {
            m_values.insert(stored, value);
            m_valueTimes.insert(stored, nextValueTime());
        }
        // On a conflict nothing is written, and the answer carries the stored value and time,
        // which the client needs for a retry.
        return answered(QJsonObject {{QStringLiteral("key"), key},
                                     {QStringLiteral("value"), m_values.value(stored)},
                                     {QStringLiteral("updated_at"), m_valueTimes.value(stored)},
                                     {QStringLiteral("conflict"), conflict}});
    }
    if (!request.contains(QStringLiteral("keys"))) {
        const QString stored = storageKey(scope, key);
        return answered(QJsonObject {{QStringLiteral("key"), key},
                                     {QStringLiteral("value"), m_values.value(stored)},
                                     {QStringLiteral("updated_at"), m_valueTimes.value(stored)}});
    }
    QJsonObject values;
    for (const QJsonValue &asked : request.value(QStringLiteral("keys")).toArray()) {
        const QString stored = storageKey(scope, asked.toString());
        // Missing keys are left out here, whereas a single read returns an empty value and time.
        if (m_values.contains(stored))
            values.insert(asked.toString(),
                          QJsonObject {{QStringLiteral("value"), m_values.value(stored)},
                                       {QStringLiteral("updated_at"), m_valueTimes.value(stored)}});
    }
    return answered(values);
}

// Returns false without touching *answer if the token, user, game or timestamp does not fit.
bool GameNetworkServiceDouble::serveDeviceSession(const QJsonObject &request, int gameId,
                                                  const QByteArray &content, QJsonObject *answer)
{
    const auto session = m_deviceSessions.find(request.value(QStringLiteral("token")).toString());
    if (session == m_deviceSessions.end() || !m_users.contains(session->userId))
        return false;
    User &user = m_users[session->userId];
    const int timestamp = request.value(QStringLiteral("timestamp")).toInt();
    // Timestamps may skip ahead but not repeat: after 5 is accepted, 6 is the lowest allowed.
    if (user.gameId != gameId || timestamp < session->expectedTimestamp)
        return false; // answered as an unknown token
    // Advanced before the request is served, so a request that ends in an error uses up its
    // timestamp too.
    session->expectedTimestamp = timestamp + 1;
    *answer = serveAuthenticated(user, request, content);
    return true;
}

// Each session counts its own timestamps from 1, so a user's devices do not disturb each other. An
// unknown user gives an empty map.
QVariantMap GameNetworkServiceDouble::addDeviceSession(int userId)
{
    if (!m_users.contains(userId))
        return QVariantMap();
    const QString token = QStringLiteral("device-token-%1").arg(m_nextToken++);
    m_deviceSessions.insert(token, DeviceSession {userId, 1});
    return QVariantMap {{QStringLiteral("id"), userId}, {QStringLiteral("token"), token}};
}

QString GameNetworkServiceDouble::storedValue(int userId, const QString &key) const
{
    return m_values.value(storageKey(userScope(userId), key));
}

QString GameNetworkServiceDouble::storedValueTime(int userId, const QString &key) const
{
    return m_valueTimes.value(storageKey(userScope(userId), key));
}

// Writes without a conflict check and sets a new time, so a client still holding the old time gets
// a conflict when it sends a different value.
void GameNetworkServiceDouble::setStoredValue(int userId, const QString &key, const QString &text)
{
    const QString stored = storageKey(userScope(userId), key);
    m_values.insert(stored, text);
    m_valueTimes.insert(stored, nextValueTime());
}

// m_lastValueTime is left alone here, so times given out afterwards still rise.
void GameNetworkServiceDouble::resetKeyValues()
{
    m_valueTimes.clear();
    m_deviceSessions.clear();
}
