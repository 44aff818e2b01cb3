// The service double's messages: sending, the messages with one user, invitations, the inbox
// with its unread counts, and marking messages read. Friendships follow the friend messages.
#include "gamenetworkservicedouble.h"

#include <QtCore/qdatetime.h>

#include <algorithm>

namespace {

// Each action that serveMessages() handles answers through this wrapper, so the payload, be it an
// array or an object, sits under "data" beside "status".
QJsonObject answered(const QJsonValue &data)
{
    return QJsonObject {{QStringLiteral("status"), QStringLiteral("success")},
                        {QStringLiteral("data"), data}};
}

// Ids may be stored as numbers or as text, since addMessage() keeps what its caller's map holds:
// 17 and "17" both give 17. A missing key or text that is no number gives 0.
int idOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString().toInt() : value.toInt();
}

} // namespace

// If the last time was 1000 and the clock still reads 1000, or has gone back, the next time is
// 1001.
QString GameNetworkServiceDouble::nextMessageTime()
{
    // Strictly increasing, so that messages sent in one millisecond keep their order.
    m_lastMessageTime = std::max(QDateTime::currentMSecsSinceEpoch(), m_lastMessageTime + 1);
    // The text has a fixed width and is in UTC, so comparing two such texts as strings compares
    // their times; the inbox sorts by that.
    return QDateTime::fromMSecsSinceEpoch(m_lastMessageTime, Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// Stores the message alone and leaves m_friendships as it is, so a friend request added here does
// not open a friendship. An "id" or "read" in the given map is overwritten.
void GameNetworkServiceDouble::addMessage(const QVariantMap &message)
{
    QJsonObject stored = QJsonObject::fromVariantMap(message);
    stored.insert(QStringLiteral("id"), m_nextMessageId++);
    stored.insert(QStringLiteral("read"), false);
    // A given time is kept unchanged and does not advance m_lastMessageTime.
    if (!stored.value(QStringLiteral("created_at")).isString())
        stored.insert(QStringLiteral("created_at"), nextMessageTime());
    m_messages.append(stored);
}

// A stored message as its users get it: a friend request says whether it is still open
// ("requested") or was answered ("confirmed"); one withdrawn by an unfriend is "closed".
QJsonObject GameNetworkServiceDouble::messageAsSeen(const QJsonObject &message) const
{
    QJsonObject seen = message;
    if (message.value(QStringLiteral("type")).toString() == QLatin1String("friend_request")) {
        // The status is looked up from the sender's side, whoever reads the message, and at
        // reading time: the stored message stays as sent, while its "state" follows later answers
        // and unfriends.
        const QString status
                = friendStatus(idOf(message, "sender_id"), idOf(message, "receiver_id"));
        seen.insert(QStringLiteral("state"), status.isEmpty() ? QStringLiteral("closed") : status);
    }
    return seen;
}

QJsonObject GameNetworkServiceDouble::serveMessages(User &user, const QJsonObject &request,
                                                    bool *handled)
{
    // `handled` is set before the action is known; each matching branch returns, and only falling
    // through all of them sets it back to false.
    const QString action = request.value(QStringLiteral("action")).toString();
    *handled = true;
    if (action == QLatin1String("send_message")) {
        const QString type = request.value(QStringLiteral("type")).toString();
        QJsonObject content = request.value(QStringLiteral("message")).toObject();
        // The room takes its number from the id this message is about to get, so this must run
        // before m_nextMessageId is advanced: with 7 next, the message has id 7 and room "room-7".
        // A room given by the sender is kept.
        if (type == QLatin1String("invite") && !content.contains(QStringLiteral("room")))
            content.insert(QStringLiteral("room"), QStringLiteral("room-%1").arg(m_nextMessageId));
        // One id and one time serve all receivers: a message to three users is stored as three
        // entries with the same id, each with its own "read" flag.
        const int id = m_nextMessageId++;
        const QString time = nextMessageTime();
        for (const QJsonValue &receiver : request.value(QStringLiteral("receiver")).toArray()) {
            // A friendship is two entries, one for each direction, which have to change together.
            const QPair<int, int> mine(user.id, receiver.toInt());
            const QPair<int, int> theirs(receiver.toInt(), user.id);
            if (type == QLatin1String("friend_request") && !m_friendships.contains(mine)) {
                // The sender sees the request as "requested", the receiver as "pending".
                m_friendships.insert(mine, QStringLiteral("requested"));
                m_friendships.insert(theirs, QStringLiteral("pending"));
            } else if (type == QLatin1String("friend_response")
                       && m_friendships.value(mine) == QLatin1String("pending")) {
                // Only the user whose own side is "pending", the one who was asked, can confirm;
                // the asking side holds "requested" and does not match.
                m_friendships.insert(mine, QStringLiteral("confirmed"));
                m_friendships.insert(theirs, QStringLiteral("confirmed"));
            } else if (type == QLatin1String("unfriend")) {
                // With both entries gone, a new friend request between the two can start again.
                m_friendships.remove(mine);
                m_friendships.remove(theirs);
            }
            m_messages.append(QJsonObject {{QStringLiteral("id"), id},
                                           {QStringLiteral("sender_id"), user.id},
                                           {QStringLiteral("receiver_id"), receiver.toInt()},
                                           {QStringLiteral("type"), type},
                                           {QStringLiteral("message"), content},
                                           {QStringLiteral("read"), false},
                                           {QStringLiteral("created_at"), time}});
        }
        return answered(
                QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("data"), content}});
    }
    if (action == QLatin1String("get_messages")) {
        // With "user": the messages with that user only; "include_sent" adds the user's own;
        // "type" keeps one type. Oldest first.
        const QString other = request.value(QStringLiteral("user")).toVariant().toString();
        const bool includeSent = request.value(QStringLiteral("include_sent")).toBool();
        const QString type = request.value(QStringLiteral("type")).toString();
        QJsonArray result;
        for (const QJsonValue &value : qAsConst(m_messages)) {
            const QJsonObject message = value.toObject();
            const int sender = idOf(message, "sender_id");
            const int receiver = idOf(message, "receiver_id");
            const bool received = receiver == user.id;
            const bool sent = sender == user.id && includeSent;
            if (!received && !sent)
                continue;
            // For a message the user sent to himself `received` wins, so it is listed even without
            // "include_sent".
            const int partner = received ? sender : receiver;
            // Compared as text, so the request may give the id as 17 or "17"; without "user" the
            // text is empty and nothing is filtered.
            if (!other.isEmpty() && QString::number(partner) != other)
                continue;
            if (!type.isEmpty() && message.value(QStringLiteral("type")).toString() != type)
                continue;
            result.append(messageAsSeen(message));
        }
        return answered(result);
    }
    if (action == QLatin1String("inbox")) {
        // One conversation per other user: his record, the last message between the two with
        // its time, and the number of his messages the user has not read. Newest first.
        QHash<int, QJsonObject> conversations;
        for (const QJsonValue &value : qAsConst(m_messages)) {
            const QJsonObject message = value.toObject();
            const int sender = idOf(message, "sender_id");
            const int receiver = idOf(message, "receiver_id");
            // A message to oneself has no other user to file the conversation under.
            if ((sender != user.id && receiver != user.id) || (sender == receiver))
                continue;
            const int other = sender == user.id ? receiver : sender;
            // The first message with a user finds an empty object, so its count starts at 0; later
            // ones carry the count on. Three messages from him, the first already read, give 0, 1,
            // 2.
            QJsonObject conversation = conversations.value(other);
            int unread = conversation.value(QStringLiteral("unread_count")).toInt();
            if (receiver == user.id && !message.value(QStringLiteral("read")).toBool())
                ++unread;
            QJsonObject last = messageAsSeen(message);
            last.insert(QStringLiteral("timestamp"), message.value(QStringLiteral("created_at")));
            // Replaces the entry, so the message stored last becomes "last_message". An id without
            // a user yields the record of a default User and adds none to m_users.
            conversations.insert(
                    other,
                    QJsonObject {{QStringLiteral("user"), record(m_users.value(other))},
                                 {QStringLiteral("last_message"), last},
                                 {QStringLiteral("unread_count"), unread}});
        }
        // The hash has no order of its own, so the conversations move to a list for sorting.
        QVariantList list;
        for (const QJsonObject &conversation : qAsConst(conversations))
            list.append(conversation.toVariantMap());
        const auto timeOf = [](const QVariant &conversation) {
            return conversation.toMap()
                    .value(QStringLiteral("last_message"))
                    .toMap()
                    .value(QStringLiteral("timestamp"))
                    .toString();
        };
        // Newest first by text comparison, which relies on "created_at" values given to
        // addMessage() having the form nextMessageTime() writes.
        std::sort(list.begin(), list.end(), [&timeOf](const QVariant &a, const QVariant &b) {
            return timeOf(a) > timeOf(b);
        });
        return answered(
                QJsonObject {{QStringLiteral("conversations"), QJsonArray::fromVariantList(list)}});
    }
    if (action == QLatin1String("mark_messages_read")) {
        // A request without "sender_id" gives an empty text, which equals no id, so nothing is
        // marked.
        const QString sender = request.value(QStringLiteral("sender_id")).toVariant().toString();
        int marked = 0;
        for (int i = 0; i < m_messages.size(); ++i) {
            QJsonObject message = m_messages.at(i).toObject();
            if (idOf(message, "receiver_id") != user.id
                || QString::number(idOf(message, "sender_id")) != sender
                || message.value(QStringLiteral("read")).toBool())
                continue;
            message.insert(QStringLiteral("read"), true);
            // `message` is a copy, so the change has to be written back to the array.
            m_messages[i] = message;
            ++marked;
        }
        // Counts only messages that were unread until now; repeating the request gives 0.
        return answered(QJsonObject {{QStringLiteral("marked"), marked}});
    }
    *handled = false;
    // The empty object is no answer in itself; `handled` tells the caller to go on.
    return QJsonObject();
}
