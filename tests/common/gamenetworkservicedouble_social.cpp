// The service double's scores, achievements, challenges, friends, inbox and user levels.
#include "gamenetworkservicedouble.h"

#include <QtCore/qdatetime.h>

#include <algorithm>
#include <cmath>

namespace {

// Success envelope: status "success" with the payload under "data". The payload may be an object,
// an array or a plain value such as the true that delete_level returns.
QJsonObject answered(const QJsonValue &data)
{
    QJsonObject response;
    response.insert(QStringLiteral("status"), QStringLiteral("success"));
    response.insert(QStringLiteral("data"), data);
    return response;
}

// Builds the error envelope. Its "data" holds a code and a message instead of a payload, so a
// caller has to look at "status" before reading "data".
QJsonObject refused(int code, const QString &message)
{
    QJsonObject data;
    data.insert(QStringLiteral("code"), code);
    data.insert(QStringLiteral("message"), message);
    QJsonObject response;
    response.insert(QStringLiteral("status"), QStringLiteral("error"));
    response.insert(QStringLiteral("data"), data);
    return response;
}

// UTC time as ISO text in whole seconds. Two changes within the same second get equal stamps, so
// these values cannot be used to order quick successive writes.
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Reads an integer that may arrive as a JSON number or as text, so 7 and "7" both give 7. The
// fallback applies when the key is missing or holds some other type. Text that is not a number
// gives 0, not the fallback, and so does a number with a fraction.
int number(const QJsonObject &object, const char *key, int fallback = 0)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        return value.toString().toInt();
    return value.isDouble() ? value.toInt() : fallback;
}

// One page of a list, with the page information the client reads.
QJsonObject page(const QJsonArray &all, const QJsonObject &request, const QString &listKey)
{
    // Page numbers start at 1, and both values are raised to at least 1 so that the start index
    // cannot be negative. With 45 rows, page 2 and per_page 30, the loop starts at index 30 and
    // returns 15 rows. A page past the end returns no rows.
    const int pageNumber = std::max(1, number(request, "page", 1));
    const int perPage = std::max(1, number(request, "per_page", 30));
    QJsonArray rows;
    for (int i = (pageNumber - 1) * perPage; i < all.size() && rows.size() < perPage; ++i)
        rows.append(all.at(i));
    // total_count is the length of the whole list, not of this page, so a client can work out how
    // many pages there are.
    return QJsonObject {{listKey, rows},
                        {QStringLiteral("page"), pageNumber},
                        {QStringLiteral("per_page"), perPage},
                        {QStringLiteral("total_count"), all.size()}};
}

} // namespace

// Stores the definition under its own "key" field, replacing an earlier one with the same key.
// Progress records hold their own copy of the definition, which add_achievement_progress
// refreshes.
void GameNetworkServiceDouble::defineAchievement(const QVariantMap &achievement)
{
    const QJsonObject definition = QJsonObject::fromVariantMap(achievement);
    m_achievements.insert(definition.value(QStringLiteral("key")).toString(), definition);
}

// Returns the records as stored, where just_awarded is false even for an achievement that has been
// awarded. An unknown user gives an empty list.
QVariantList GameNetworkServiceDouble::achievementProgress(int userId) const
{
    return m_progress.value(userId).toVariantList();
}

// Goes through levelRecord, so a test sees the averages a client would see and not the internal
// rating sums. An unknown id gives an empty map.
QVariantMap GameNetworkServiceDouble::level(int levelId) const
{
    return m_levels.contains(levelId) ? levelRecord(m_levels.value(levelId)).toVariantMap()
                                      : QVariantMap();
}

// The status is stored per ordered pair, so this is how userId sees otherId; the reverse pair may
// differ. An empty string means there is no relation.
QString GameNetworkServiceDouble::friendStatus(int userId, int otherId) const
{
    return m_friendships.value(qMakePair(userId, otherId));
}

// Writes both directions, because friendStatus looks up one ordered pair and each user's requests
// start from their own side.
void GameNetworkServiceDouble::makeFriends(int userId, int otherId)
{
    m_friendships.insert(qMakePair(userId, otherId), QStringLiteral("confirmed"));
    m_friendships.insert(qMakePair(otherId, userId), QStringLiteral("confirmed"));
}

void GameNetworkServiceDouble::setUserName(int userId, const QString &screenName)
{
    // The check keeps operator[] from creating a user for an unknown id.
    if (m_users.contains(userId))
        m_users[userId].screenName = screenName;
}

// Clearing the sort orders lets the next submission to a board choose its order again, since
// serveScores records an order just for boards that have none.
void GameNetworkServiceDouble::resetSocial()
{
    m_sortOrders.clear();
    m_achievements.clear();
    m_progress.clear();
    m_friendships.clear();
    m_challenges.clear();
}

// Returns the user's stored entry with the rank worked out on each call, or an empty object if the
// user has no score on the board. Callers use that emptiness as the test for "no score yet".
QJsonObject GameNetworkServiceDouble::scoreEntry(const QString &board, int userId) const
{
    const QJsonArray entries = m_scores.value(board);
    const bool lowestIsBest = m_sortOrders.value(board) == QLatin1String("lowest_is_best");
    QJsonObject own;
    int better = 0;
    for (const QJsonValue &entry : entries) {
        if (entry.toObject().value(QStringLiteral("user_id")).toInt() == userId)
            own = entry.toObject();
    }
    // Without this return, a user with no score would be ranked as if they had scored 0.
    if (own.isEmpty())
        return own;
    const double value = own.value(QStringLiteral("value")).toDouble();
    // Counts strictly better scores, so the rank starts at 0 and ties share it. With 90, 70, 70
    // and 50 on a highest-first board, the positions are 0, 1, 1 and 3. The user's own entry is
    // counted through too, but is not better than itself.
    for (const QJsonValue &entry : entries) {
        const double other = entry.toObject().value(QStringLiteral("value")).toDouble();
        if (lowestIsBest ? other < value : other > value)
            ++better;
    }
    own.insert(QStringLiteral("pos"), better);
    own.insert(QStringLiteral("total_scores"), entries.size());
    return own;
}

// Handles the score and achievement actions. It sets *handled to true at the start and back to
// false at the end, so a new action must return from inside its own branch. When *handled is false
// the returned object means nothing.
QJsonObject GameNetworkServiceDouble::serveScores(User &user, const QJsonObject &request,
                                                  bool *handled)
{
    const QString action = request.value(QStringLiteral("action")).toString();
    const QString key = request.value(QStringLiteral("key")).toString();
    const QString board = key.isEmpty() ? QStringLiteral("defaultLeaderboard") : key;
    *handled = true;
    if (action == QLatin1String("submit_score") || action == QLatin1String("add_score")) {
        // The first submission fixes the board's order; a different sort_order in later requests
        // is ignored. Anything other than "lowest_is_best" ranks the highest value first.
        if (!m_sortOrders.contains(board))
            m_sortOrders.insert(board, request.value(QStringLiteral("sort_order")).toString());
        // Must be taken before the entries change, because value_change and pos_change compare the
        // old state with the new one. It is a copy, so the edits below do not alter it.
        const QJsonObject before = scoreEntry(board, user.id);
        QJsonArray &entries = m_scores[board];
        const double value = request.value(QStringLiteral("value")).toDouble();
        const double old = before.value(QStringLiteral("value")).toDouble();
        const bool lowestIsBest = m_sortOrders.value(board) == QLatin1String("lowest_is_best");
        // A first score is kept as it is. With no entry, old reads as 0, and on a lowest-first
        // board std::min(0, 42) would wrongly record 0 for a submitted 42. add_score can use old
        // directly, since adding to 0 gives the right start.
        double best = value;
        if (action == QLatin1String("add_score"))
            best = old + value;
        else if (!before.isEmpty())
            best = lowestIsBest ? std::min(old, value) : std::max(old, value);
        // A submission that does not beat the old score leaves the entry unchanged, and so does
        // adding 0. A first score counts as a change even if its value is 0.
        const bool changed = before.isEmpty() || best != old;
        // The user record is a copy taken at this moment, so a later change to the user shows here
        // after the next changed score. If the request has no "data", the key is left out, because
        // QJsonObject drops undefined values.
        QJsonObject entry {{QStringLiteral("user_id"), user.id},
                           {QStringLiteral("key"), board},
                           {QStringLiteral("value"), best},
                           {QStringLiteral("data"), request.value(QStringLiteral("data"))},
                           {QStringLiteral("updated_at"), now()},
                           {QStringLiteral("user"), record(user)}};
        // Keeps the time and data that belong to the best score. The object put back also carries
        // pos and total_scores from scoreEntry, which is harmless because scoreEntry overwrites
        // both on every read.
        if (!changed)
            entry = before;
        bool replaced = false;
        // A user has one entry per board, which scoreEntry relies on for its rank and total, so an
        // existing entry is replaced in place and a new one is added just when none was found.
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).toObject().value(QStringLiteral("user_id")).toInt() == user.id) {
                entries[i] = entry;
                replaced = true;
            }
        }
        if (!replaced)
            entries.append(entry);
        // Ranked again after the write, so pos and total_scores include the new entry.
        QJsonObject answer = scoreEntry(board, user.id);
        answer.insert(QStringLiteral("changed"), changed);
        // For a first score, old is 0, so a submitted 50 reports a change of 50.
        answer.insert(QStringLiteral("value_change"), changed ? best - old : 0);
        // Positive means the player climbed: going from position 3 to position 1 gives 2. A first
        // score has no earlier position and reports 0.
        answer.insert(QStringLiteral("pos_change"),
                      before.isEmpty() ? 0
                                       : before.value(QStringLiteral("pos")).toInt()
                                      - answer.value(QStringLiteral("pos")).toInt());
        // Challenges the score takes part in: the challenger's score makes a challenge
        // pending, the challenged player's completes it.
        const QJsonArray ids = request.value(QStringLiteral("challenge_ids")).toArray();
        if (!ids.isEmpty()) {
            QJsonArray challenges;
            for (const QJsonValue &id : ids) {
                auto it = m_challenges.find(id.toInt());
                // Unknown challenge ids are skipped without an error, so the answer can list fewer
                // challenges than were asked for.
                if (it == m_challenges.end())
                    continue;
                // The value is the one just submitted, even when it did not beat the player's
                // best. The change still refers to the best: submitting 40 against a best of 60 on
                // a highest-first board records value 40 and change 0.
                const QJsonObject score {
                        {QStringLiteral("value"), value},
                        {QStringLiteral("change"), best - old},
                        {QStringLiteral("data"), request.value(QStringLiteral("data"))},
                        {QStringLiteral("created_at"), now()}};
                // A reference into m_challenges, so the inserts below update the stored challenge;
                // the answer gets a copy of the result.
                QJsonObject &challenge = it.value();
                const bool challenger = challenge.value(QStringLiteral("challenger"))
                                                .toObject()
                                                .value(QStringLiteral("id"))
                                                .toInt()
                        == user.id;
                // A second score from the same side replaces the first one.
                challenge.insert(challenger ? QStringLiteral("challenger_score")
                                            : QStringLiteral("challenged_score"),
                                 score);
                const bool complete = challenge.contains(QStringLiteral("challenger_score"))
                        && challenge.contains(QStringLiteral("challenged_score"));
                challenge.insert(QStringLiteral("state"),
                                 complete ? QStringLiteral("completed")
                                          : QStringLiteral("pending"));
                challenge.insert(QStringLiteral("updated_at"), now());
                challenges.append(challenge);
            }
            answer.insert(QStringLiteral("challenges"), challenges);
        }
        return answered(answer);
    }
    // Lists the user's entries by board key. An empty or missing "keys" asks for every board, and
    // boards where the user has no score are left out.
    if (action == QLatin1String("get_user_scores")) {
        const QJsonArray keys = request.value(QStringLiteral("keys")).toArray();
        QJsonObject result;
        for (auto it = m_scores.constBegin(); it != m_scores.constEnd(); ++it) {
            const QJsonObject entry = scoreEntry(it.key(), user.id);
            if ((keys.isEmpty() || keys.contains(it.key())) && !entry.isEmpty())
                result.insert(it.key(), entry);
        }
        return answered(result);
    }
    if (action == QLatin1String("get_scores")) {
        QJsonArray ranked;
        const bool friendsOnly = request.value(QStringLiteral("friends_only")).toBool();
        for (const QJsonValue &entry : m_scores.value(board)) {
            const int owner = entry.toObject().value(QStringLiteral("user_id")).toInt();
            const bool friends = friendStatus(user.id, owner) == QLatin1String("confirmed");
            // With friends_only, the asking user's own row stays in the list, so players can
            // compare themselves with their friends.
            if (friendsOnly && owner != user.id && !friends)
                continue;
            // The row says whether its player is a friend of the asking user.
            QJsonObject row = scoreEntry(board, owner);
            row.insert(QStringLiteral("is_friend"), friends);
            ranked.append(row);
        }
        // Ranks come from the whole board, so a friends_only list can show gaps such as 0, 4 and
        // 9. Sorting has to come before paging, or each page would be ordered only within itself.
        // Rows with equal positions may appear in either order.
        QVariantList rows = ranked.toVariantList();
        std::sort(rows.begin(), rows.end(), [](const QVariant &a, const QVariant &b) {
            return a.toMap().value(QStringLiteral("pos")).toInt()
                    < b.toMap().value(QStringLiteral("pos")).toInt();
        });
        const QJsonArray sorted = QJsonArray::fromVariantList(rows);
        QJsonObject answer = page(sorted, request, QStringLiteral("scores"));
        // The user's own position is given beside the rows, whichever page was asked for. A
        // position of -1 means no score, as 0 is already the first place; in that case "value" is
        // undefined and the key is left out.
        const QJsonObject own = scoreEntry(board, user.id);
        answer.insert(QStringLiteral("key"), board);
        answer.insert(QStringLiteral("pos"),
                      own.isEmpty() ? QJsonValue(-1) : own.value(QStringLiteral("pos")));
        answer.insert(QStringLiteral("value"), own.value(QStringLiteral("value")));
        return answered(answer);
    }
    if (action == QLatin1String("get_scoreboards")) {
        QJsonArray boards;
        for (auto it = m_scores.constBegin(); it != m_scores.constEnd(); ++it)
            boards.append(QJsonObject {{QStringLiteral("key"), it.key()},
                                       {QStringLiteral("sort_order"), m_sortOrders.value(it.key())},
                                       {QStringLiteral("total_scores"), it.value().size()}});
        return answered(boards);
    }
    if (action == QLatin1String("save_achievement")) {
        // The request itself becomes the definition once the fields that belong to the call are
        // removed. A new request field that is not part of an achievement has to be added to this
        // list, or it will be stored and sent back.
        QJsonObject definition = request;
        for (const char *name : {"action", "token", "timestamp", "requestTimeStamp"})
            definition.remove(QLatin1String(name));
        m_achievements.insert(key, definition);
        return answered(definition);
    }
    if (action == QLatin1String("get_achievements")) {
        QJsonArray definitions;
        for (const QJsonObject &definition : qAsConst(m_achievements))
            definitions.append(definition);
        return answered(definitions);
    }
    if (action == QLatin1String("get_achievement_progress"))
        return answered(m_progress.value(user.id));
    // An unknown key is accepted and treated as an achievement with target 1, so one call with the
    // default amount awards it.
    if (action == QLatin1String("add_achievement_progress")) {
        QJsonObject definition = m_achievements.value(key);
        definition.insert(QStringLiteral("key"), key);
        const int target = std::max(1, number(definition, "target", 1));
        definition.insert(QStringLiteral("target"), target);
        QJsonArray &records = m_progress[user.id];
        int index = -1;
        // Finds the user's record through the definition embedded in it; -1 means this is the
        // first progress on the achievement.
        for (int i = 0; i < records.size(); ++i) {
            if (records.at(i)
                        .toObject()
                        .value(QStringLiteral("achievement"))
                        .toObject()
                        .value(QStringLiteral("key"))
                        .toString()
                == key)
                index = i;
        }
        QJsonObject progress = index >= 0 ? records.at(index).toObject() : QJsonObject();
        // A null awarded_at reads as an empty string, so a record that is still in progress counts
        // as not awarded.
        const bool awardedBefore
                = !progress.value(QStringLiteral("awarded_at")).toString().isEmpty();
        // The counter stops at the target: 8 plus an amount of 5 with a target of 10 gives 10. A
        // missing amount counts as 1.
        const int counter
                = std::min(target, number(progress, "counter") + number(request, "amount", 1));
        progress.insert(QStringLiteral("achievement"), definition);
        progress.insert(QStringLiteral("counter"), counter);
        // True just for the call that reaches the target. Later calls find awarded_at set, keep
        // its first time and report no new award.
        const bool awarded = !awardedBefore && counter >= target;
        if (awarded)
            progress.insert(QStringLiteral("awarded_at"), now());
        else if (!awardedBefore)
            progress.insert(QStringLiteral("awarded_at"), QJsonValue::Null);
        // The stored copy gets false and the answer gets the real value after the copy is saved.
        // Swapping the two steps would make get_achievement_progress report the award as new each
        // time.
        progress.insert(QStringLiteral("just_awarded"), false);
        if (index >= 0)
            records[index] = progress;
        else
            records.append(progress);
        progress.insert(QStringLiteral("just_awarded"), awarded);
        return answered(progress);
    }
    *handled = false;
    return QJsonObject();
}

// Offers the request to serveScores, serveLevels and serveMessages in turn and returns the first
// answer whose *handled is true, then tries the friend and challenge actions itself. The flag
// decides, not the returned object, since an unhandled request also returns one. *handled stays
// false if no branch knows the action.
QJsonObject GameNetworkServiceDouble::serveSocial(User &user, const QJsonObject &request,
                                                  bool *handled)
{
    const QJsonObject scores = serveScores(user, request, handled);
    if (*handled)
        return scores;
    const QJsonObject levels = serveLevels(user, request, handled);
    if (*handled)
        return levels;
    const QJsonObject messages = serveMessages(user, request, handled);
    if (*handled)
        return messages;
    const QString action = request.value(QStringLiteral("action")).toString();
    *handled = true;
    if (action == QLatin1String("get_friends") || action == QLatin1String("search_user")
        || action == QLatin1String("get_users")) {
        const QString query = request.value(QStringLiteral("query")).toString();
        const QStringList ids = query.split(QLatin1Char(','));
        const bool unconfirmed = request.value(QStringLiteral("include_unconfirmed")).toBool();
        // Sorted by id so that the order is the same on every call and successive pages neither
        // repeat nor skip users.
        QList<int> sortedIds = m_users.keys();
        std::sort(sortedIds.begin(), sortedIds.end());
        QJsonArray result;
        for (int id : qAsConst(sortedIds)) {
            const User &other = m_users[id];
            // Users of other games are invisible to these lookups, even when their id is asked for
            // directly.
            if (other.gameId != user.gameId)
                continue;
            const QString status = friendStatus(user.id, other.id);
            bool match = false;
            // include_unconfirmed accepts any status that is not empty. get_users compares whole
            // ids as text, so "3,7" finds 3 and 7 but not 37, and a space after the comma would
            // prevent a match. The search ignores case and leaves out the asking user.
            if (action == QLatin1String("get_friends"))
                match = status == QLatin1String("confirmed") || (unconfirmed && !status.isEmpty());
            else if (action == QLatin1String("get_users"))
                match = ids.contains(QString::number(other.id));
            else
                match = other.id != user.id
                        && other.screenName.contains(query, Qt::CaseInsensitive);
            if (!match)
                continue;
            QJsonObject entry = record(other);
            if (!status.isEmpty())
                entry.insert(QStringLiteral("status"), status);
            result.append(entry);
        }
        // get_users returns every match under "users" without paging; the other two actions are
        // paged under "friends".
        if (action == QLatin1String("get_users"))
            return answered(QJsonObject {{QStringLiteral("users"), result}});
        return answered(page(result, request, QStringLiteral("friends")));
    }
    // A new challenge starts as "created" with no scores. The first score sent with its id through
    // serveScores makes it "pending". Both players are stored as copies of their records at this
    // moment.
    if (action == QLatin1String("create_challenge")) {
        const int challenged = number(request, "challenged_id");
        if (!m_users.contains(challenged))
            return refused(40, QStringLiteral("No such user"));
        const int id = m_nextChallengeId++;
        const QJsonObject challenge {
                {QStringLiteral("id"), id},
                {QStringLiteral("state"), QStringLiteral("created")},
                {QStringLiteral("updated_at"), now()},
                {QStringLiteral("challenger"), record(user)},
                {QStringLiteral("challenged"), record(m_users.value(challenged))},
                {QStringLiteral("scoreboard"),
                 QJsonObject {{QStringLiteral("key"), QStringLiteral("defaultLeaderboard")},
                              {QStringLiteral("sort_order"), QStringLiteral("highest_is_best")}}}};
        m_challenges.insert(id, challenge);
        return answered(challenge);
    }
    // Confirms that the challenge exists and returns it unchanged. The state moves on when scores
    // arrive, not here.
    if (action == QLatin1String("accept_challenge")) {
        const auto it = m_challenges.constFind(number(request, "challenge_id"));
        if (it == m_challenges.constEnd())
            return refused(41, QStringLiteral("No such challenge"));
        return answered(it.value());
    }
    if (action == QLatin1String("get_user_challenges")
        || action == QLatin1String("get_challenges")) {
        const QString filter = request.value(QStringLiteral("filter")).toString();
        const QString state = request.value(QStringLiteral("state")).toString();
        QJsonArray list;
        for (const QJsonObject &challenge : qAsConst(m_challenges)) {
            const int challenger = challenge.value(QStringLiteral("challenger"))
                                           .toObject()
                                           .value(QStringLiteral("id"))
                                           .toInt();
            const int challenged = challenge.value(QStringLiteral("challenged"))
                                           .toObject()
                                           .value(QStringLiteral("id"))
                                           .toInt();
            // An empty state matches challenges in any state. get_challenges looks at everyone's
            // challenges apart from those of the excluded challenger, while get_user_challenges
            // keeps those where the user is on the side named by the filter, or on either side
            // without one.
            bool match = state.isEmpty()
                    || challenge.value(QStringLiteral("state")).toString() == state;
            if (action == QLatin1String("get_challenges"))
                match = match && challenger != number(request, "exclude_challenger_id", -1);
            else if (filter == QLatin1String("as_challenged"))
                match = match && challenged == user.id;
            else if (filter == QLatin1String("as_challenger"))
                match = match && challenger == user.id;
            else
                match = match && (challenged == user.id || challenger == user.id);
            if (match)
                list.append(challenge);
        }
        return answered(list);
    }
    *handled = false;
    return QJsonObject();
}

// A stored level as the service shows it: the counters and averages and the author's record.
QJsonObject GameNetworkServiceDouble::levelRecord(const QJsonObject &level) const
{
    QJsonObject result = level;
    // The counts also guard the divisions: an unrated level gets an average of 0. Three ratings
    // with a sum of 12 give 4.
    const int qualityRatings = number(level, "times_quality_rated");
    const int difficultyRatings = number(level, "times_difficulty_rated");
    result.insert(QStringLiteral("average_quality"),
                  qualityRatings
                          ? level.value(QStringLiteral("quality_sum")).toDouble() / qualityRatings
                          : 0);
    result.insert(QStringLiteral("average_difficulty"),
                  difficultyRatings ? level.value(QStringLiteral("difficulty_sum")).toDouble()
                                  / difficultyRatings
                                    : 0);
    // The sums are bookkeeping for rate_level and are removed from the copy, not from the stored
    // level.
    result.remove(QStringLiteral("quality_sum"));
    result.remove(QStringLiteral("difficulty_sum"));
    // Looked up on each call, so the author shown is the current one, unlike the user copy kept in
    // a score entry.
    result.insert(QStringLiteral("user"), record(m_users.value(number(level, "user_id"))));
    return result;
}

// Handles the user level actions with the same *handled rule as serveScores. Levels are stored in
// raw form with rating sums and pass through levelRecord on their way out.
QJsonObject GameNetworkServiceDouble::serveLevels(User &user, const QJsonObject &request,
                                                  bool *handled)
{
    const QString action = request.value(QStringLiteral("action")).toString();
    const int levelId = number(request, "level_id");
    *handled = true;
    if (action == QLatin1String("save_level")) {
        QJsonObject level;
        // A positive level_id updates an existing level, which must belong to the user; a missing
        // id or 0 creates a new one.
        if (levelId > 0) {
            if (!m_levels.contains(levelId))
                return refused(30, QStringLiteral("Level not found"));
            level = m_levels.value(levelId);
            if (number(level, "user_id") != user.id)
                return refused(31, QStringLiteral("The level belongs to another user"));
        } else {
            level = QJsonObject {{QStringLiteral("id"), m_nextLevelId++},
                                 {QStringLiteral("game_id"), user.gameId},
                                 {QStringLiteral("user_id"), user.id},
                                 {QStringLiteral("created_at"), now()}};
            for (const char *counter : {"times_quality_rated", "times_difficulty_rated",
                                        "times_favored", "times_downloaded", "times_played"})
                level.insert(QLatin1String(counter), 0);
        }
        // Copies just these fields, so a request cannot set the id, the owner or the counters.
        // Fields that are not sent keep their old value, which lets an update change the name
        // alone.
        for (const char *name : {"name", "description", "data", "fields", "picture_id"}) {
            if (request.contains(QLatin1String(name)))
                level.insert(QLatin1String(name), request.value(QLatin1String(name)));
        }
        level.insert(QStringLiteral("updated_at"), now());
        m_levels.insert(number(level, "id"), level);
        return answered(levelRecord(level));
    }
    if (action == QLatin1String("get_levels") || action == QLatin1String("get_user_levels")
        || action == QLatin1String("get_user_best_levels")) {
        QList<int> ids = m_levels.keys();
        std::sort(ids.begin(), ids.end());
        const QJsonArray filters = request.value(QStringLiteral("filters")).toArray();
        QJsonArray list;
        for (int id : qAsConst(ids)) {
            const int owner = number(m_levels.value(id), "user_id");
            const bool own = owner == user.id;
            const bool friends = friendStatus(user.id, owner) == QLatin1String("confirmed");
            bool match = true;
            // get_levels keeps every level. For get_user_levels the filters add up: none gives the
            // user's own levels, "created_by_friends" alone gives friends' levels, and both
            // filters give both groups.
            if (action == QLatin1String("get_user_best_levels"))
                match = own;
            else if (action == QLatin1String("get_user_levels"))
                match = (filters.isEmpty() || filters.contains(QStringLiteral("created_by_user")))
                        && own;
            if (action == QLatin1String("get_user_levels")
                && filters.contains(QStringLiteral("created_by_friends")))
                match = match || friends;
            if (match)
                list.append(levelRecord(m_levels.value(id)));
        }
        if (action == QLatin1String("get_user_best_levels")) {
            QJsonObject best {{QStringLiteral("best_quality"), QJsonValue::Null},
                              {QStringLiteral("most_downloaded"), QJsonValue::Null}};
            // The null placeholders read as empty objects, so the first level takes both places.
            // Later ones need a strictly higher value, and as the list is in id order, a tie goes
            // to the lower id.
            for (const QJsonValue &value : qAsConst(list)) {
                const QJsonObject level = value.toObject();
                const QJsonObject quality = best.value(QStringLiteral("best_quality")).toObject();
                const QJsonObject downloads
                        = best.value(QStringLiteral("most_downloaded")).toObject();
                if (quality.isEmpty()
                    || level.value(QStringLiteral("average_quality")).toDouble()
                            > quality.value(QStringLiteral("average_quality")).toDouble())
                    best.insert(QStringLiteral("best_quality"), level);
                if (downloads.isEmpty()
                    || number(level, "times_downloaded") > number(downloads, "times_downloaded"))
                    best.insert(QStringLiteral("most_downloaded"), level);
            }
            return answered(best);
        }
        return answered(page(list, request, QStringLiteral("levels")));
    }
    if (action == QLatin1String("get_level") || action == QLatin1String("play_level")
        || action == QLatin1String("download_level") || action == QLatin1String("rate_level")
        || action == QLatin1String("delete_level")) {
        if (!m_levels.contains(levelId))
            return refused(30, QStringLiteral("Level not found"));
        // A reference to the stored level, so counting and rating below change it directly. The
        // check above keeps operator[] from creating an empty level.
        QJsonObject &level = m_levels[levelId];
        if (action == QLatin1String("delete_level")) {
            if (number(level, "user_id") != user.id)
                return refused(31, QStringLiteral("The level belongs to another user"));
            // The reference is invalid after this, so the branch must return without touching
            // level again.
            m_levels.remove(levelId);
            return answered(true);
        }
        const auto count = [&level](const char *counter) {
            level.insert(QLatin1String(counter), number(level, counter) + 1);
        };
        if (action == QLatin1String("play_level"))
            count("times_played");
        if (action == QLatin1String("download_level"))
            count("times_downloaded");
        // Quality and difficulty are rated independently, and a sum that is still missing reads as
        // 0. Qualities of 4 and then 5 leave a count of 2 and a sum of 9, which levelRecord shows
        // as 4.5. Count and sum must change together or the average is off.
        if (action == QLatin1String("rate_level")) {
            if (request.contains(QStringLiteral("quality"))) {
                count("times_quality_rated");
                level.insert(QStringLiteral("quality_sum"),
                             level.value(QStringLiteral("quality_sum")).toDouble()
                                     + request.value(QStringLiteral("quality")).toDouble());
            }
            if (request.contains(QStringLiteral("difficulty"))) {
                count("times_difficulty_rated");
                level.insert(QStringLiteral("difficulty_sum"),
                             level.value(QStringLiteral("difficulty_sum")).toDouble()
                                     + request.value(QStringLiteral("difficulty")).toDouble());
            }
            if (request.value(QStringLiteral("favored")).toBool())
                count("times_favored");
        }
        return answered(levelRecord(level));
    }
    *handled = false;
    return QJsonObject();
}
