import QtQuick 2.12
import QtTest 1.2
import "qrc:/qml/Orvix/gamenetwork/social/socialdates.js" as Dates
import "qrc:/qml/Orvix/gamenetwork/social/socialchat.js" as Chat
import "qrc:/qml/Orvix/gamenetwork/social/socialpictures.js" as Pictures

// The social views' plain functions: dates, chat processing and the picture address rule.
TestCase {
    name: "SocialFunctions"

    // Noon of Monday, 15 June 2026, local time.
    readonly property var now: new Date(2026, 5, 15, 12, 0, 0)

    function utc(year, month, day, hours, minutes) {
        return new Date(year, month - 1, day, hours, minutes, 0).toISOString()
    }

    function test_dates_data() {
        return [
            {tag: "today", text: utc(2026, 6, 15, 9, 5), time: "09:05", date: "Today"},
            {tag: "today just after midnight", text: utc(2026, 6, 15, 0, 1), time: "00:01", date: "Today"},
            {tag: "yesterday", text: utc(2026, 6, 14, 23, 59), time: "23:59", date: "Yesterday"},
            {tag: "three days ago", text: utc(2026, 6, 12, 18, 30), time: "18:30", date: "Friday"},
            {tag: "six days ago", text: utc(2026, 6, 9, 8, 0), time: "08:00", date: "Tuesday"},
            {tag: "seven days ago", text: utc(2026, 6, 8, 8, 0), time: "08:00", date: "June 8th"},
            {tag: "1st", text: utc(2026, 5, 1, 10, 0), time: "10:00", date: "May 1st"},
            {tag: "2nd", text: utc(2026, 5, 2, 10, 0), time: "10:00", date: "May 2nd"},
            {tag: "3rd", text: utc(2026, 5, 3, 10, 0), time: "10:00", date: "May 3rd"},
            {tag: "4th", text: utc(2026, 5, 4, 10, 0), time: "10:00", date: "May 4th"},
            {tag: "11th", text: utc(2026, 5, 11, 10, 0), time: "10:00", date: "May 11th"},
            {tag: "12th", text: utc(2026, 5, 12, 10, 0), time: "10:00", date: "May 12th"},
            {tag: "13th", text: utc(2026, 5, 13, 10, 0), time: "10:00", date: "May 13th"},
            {tag: "21st", text: utc(2026, 5, 21, 10, 0), time: "10:00", date: "May 21st"},
            {tag: "22nd", text: utc(2026, 5, 22, 10, 0), time: "10:00", date: "May 22nd"},
            {tag: "23rd", text: utc(2026, 5, 23, 10, 0), time: "10:00", date: "May 23rd"},
            {tag: "31st", text: utc(2026, 5, 31, 10, 0), time: "10:00", date: "May 31st"},
            {tag: "last year", text: utc(2025, 12, 21, 7, 45), time: "07:45", date: "December 21st 2025"},
            {tag: "last year's 12th", text: utc(2025, 3, 12, 7, 45), time: "07:45", date: "March 12th 2025"},
            {tag: "not a date", text: "yesterday-ish", time: "", date: ""},
            {tag: "empty", text: "", time: "", date: ""},
        ]
    }

    function test_dates(data) {
        var pretty = Dates.prettyDateAndTime(data.text, now)
        compare(pretty.time, data.time)
        compare(pretty.date, data.date)
    }

    // A service text without a zone is UTC, with a blank or a "T" between date and time.
    function test_utcTextWithoutZone_data() {
        return [{tag: "blank", text: "2026-06-15 10:30:00"}, {tag: "T", text: "2026-06-15T10:30:00"},
                {tag: "UTC suffix", text: "2026-06-15 10:30:00 UTC"}]
    }

    function test_epochNumbers() {
        var moment = Date.UTC(2026, 5, 15, 10, 30, 0)
        compare(Dates.parseUtc(moment).getTime(), moment)
        compare(Dates.parseUtc(moment / 1000).getTime(), moment)
        compare(Dates.parseUtc(null), null)
        compare(Dates.parseUtc(NaN), null)
    }

    function test_utcTextWithoutZone(data) {
        var expected = new Date(Date.UTC(2026, 5, 15, 10, 30, 0))
        compare(Dates.parseUtc(data.text).getTime(), expected.getTime())
    }

    function message(id, sender, type, payload, minutesAfterNine, extra) {
        var record = {id: id, sender_id: sender, receiver_id: sender === 1 ? 2 : 1, type: type,
            message: payload, read: true,
            created_at: new Date(2026, 5, 15, 9, minutesAfterNine, 0).toISOString()}
        for (var key in extra)
            record[key] = extra[key]
        return record
    }

    function context(extra) {
        var all = {localUserId: 1, otherUserId: 2, otherUserName: "Bea", lateJoinEnabled: false, now: now}
        for (var key in extra)
            all[key] = extra[key]
        return all
    }

    function actionsById(processed) {
        var result = {}
        for (var i = 0; i < processed.length; ++i)
            result[processed[i].id] = processed[i].actions.map(function (a) {
                return a.name + ":" + a.param + ":" + a.type
            }).join(",")
        return result
    }

    // Only the newest open invite of the other user keeps "Play"; own and closed invites get
    // none, unless late join lets closed ones be played too. The service may list newest first.
    function test_invites_data() {
        var list = [
            message(9, 2, "invite", {inviteText: "Newest", room: "r9", closed: true}, 30),
            message(7, 2, "invite", {inviteText: "Second", room: "r7"}, 20),
            message(6, 1, "invite", {inviteText: "Mine", room: "r6"}, 15),
            message(5, 2, "invite", {inviteText: "First", room: "r5"}, 10)]
        return [
            {tag: "open invites only", messages: list, lateJoin: false,
             actions: {5: "", 6: "", 7: "Play:r7:play", 9: ""}},
            {tag: "late join", messages: list, lateJoin: true,
             actions: {5: "", 6: "", 7: "", 9: "Play:r9:play"}},
        ]
    }

    function test_invites(data) {
        var processed = Chat.processMessages(data.messages, context({lateJoinEnabled: data.lateJoin}))
        compare(processed.map(function (m) { return m.id }), [5, 6, 7, 9])
        compare(processed.map(function (m) { return m.text }), ["First", "Mine", "Second", "Newest"])
        compare(processed.map(function (m) { return m.author }), ["2", "me", "2", "2"])
        var actions = actionsById(processed)
        for (var id in data.actions)
            compare(actions[id], data.actions[id], "message " + id)
    }

    function test_messageTexts_data() {
        return [
            {tag: "own friend request", message: message(1, 1, "friend_request", {text: "Hi"}, 0),
             text: "Friend request to Bea sent:\nHi", actions: ""},
            {tag: "friend request without text", message: message(1, 2, "friend_request", {}, 0),
             text: "Bea sent a friend request:\nPlease add me as a friend.", actions: ""},
            {tag: "open friend request", message: message(1, 2, "friend_request", {text: "Yo"}, 0,
                                                          {status: "requested"}),
             text: "Bea sent a friend request:\nYo", actions: "Accept:2:confirm"},
            {tag: "own friend response", message: message(1, 1, "friend_response", {}, 0),
             text: "Friend request from Bea accepted.", actions: ""},
            {tag: "other friend response", message: message(1, 2, "friend_response", {}, 0),
             text: "Bea accepted your friend request.", actions: ""},
            {tag: "text", message: message(1, 2, "text", {text: "<b>bold</b>"}, 0),
             text: "<b>bold</b>", actions: ""},
        ]
    }

    function test_messageTexts(data) {
        var processed = Chat.processMessages([data.message], context())
        compare(processed.length, 1)
        compare(processed[0].text, data.text)
        compare(actionsById(processed)[1], data.actions)
    }

    function test_onlyNewestFriendRequestCanBeAccepted() {
        var processed = Chat.processMessages([
            message(1, 2, "friend_request", {text: "a"}, 0, {status: "requested"}),
            message(2, 2, "friend_request", {text: "b"}, 5, {status: "requested"})], context())
        var actions = actionsById(processed)
        compare(actions[1], "")
        compare(actions[2], "Accept:2:confirm")
    }

    // Time and date headings: the first message, after more than an hour, and on a new date;
    // today's date only at the first heading of today.
    function test_headings() {
        var list = [
            {id: 1, sender_id: 2, type: "text", message: {text: "a"},
             created_at: new Date(2026, 5, 14, 22, 0).toISOString()},
            {id: 2, sender_id: 2, type: "text", message: {text: "b"},
             created_at: new Date(2026, 5, 14, 22, 30).toISOString()},
            {id: 3, sender_id: 1, type: "text", message: {text: "c"},
             created_at: new Date(2026, 5, 15, 8, 0).toISOString()},
            {id: 4, sender_id: 2, type: "text", message: {text: "d"},
             created_at: new Date(2026, 5, 15, 8, 50).toISOString()},
            {id: 5, sender_id: 2, type: "text", message: {text: "e"},
             created_at: new Date(2026, 5, 15, 10, 5).toISOString()}]
        var processed = Chat.processMessages(list, context())
        compare(processed.map(function (m) { return m.time + "|" + m.date }),
                ["22:00|Yesterday", "|", "08:00|Today", "|", "10:05|"])
    }

    function test_unknownTypesAreLeftOut() {
        var processed = Chat.processMessages([message(1, 2, "game_finished", {room: "x"}, 0),
                                              message(2, 2, "text", {text: "t"}, 1)], context())
        compare(processed.length, 1)
        compare(processed[0].id, 2)
    }

    // A failed send removes exactly its own temporary message, whatever else waits.
    function test_temporaryMessages() {
        var temporary = [Chat.temporaryMessage("local-1", "one", now),
                         Chat.temporaryMessage("local-2", "two", now),
                         Chat.temporaryMessage("local-3", "three", now)]
        compare(temporary[0].approved, false)
        var failed = Chat.removeTemporary(temporary, "local-2")
        compare(failed.map(function (m) { return m.text }), ["one", "three"])
        var confirmed = Chat.confirmTemporary(failed, "local-3", 42)
        compare(confirmed.map(function (m) { return m.id + ":" + m.approved }),
                ["local-1:false", "42:true"])
        // The original list is not changed.
        compare(failed[1].id, "local-3")
        // Once the service lists the own text message 42, its temporary message goes.
        var remaining = Chat.remainingTemporary(confirmed, [message(42, 1, "text", {text: "three"}, 0),
                                                            message(43, 2, "text", {text: "x"}, 1)], 1)
        compare(remaining.map(function (m) { return m.id }), ["local-1"])
    }

    function test_newestIdAndUnread() {
        compare(Chat.newestMessageId([]), 0)
        compare(Chat.newestMessageId([message(8, 2, "text", {}, 5), message(3, 1, "text", {}, 1)]), 8)
        verify(!Chat.anyUnread([message(1, 1, "text", {}, 0, {read: false})], 1))
        verify(Chat.anyUnread([message(1, 2, "text", {}, 0, {read: false})], 1))
        verify(!Chat.anyUnread([message(1, 2, "text", {}, 0, {read: true})], 1))
    }

    function test_pictureAddresses_data() {
        var service = "https://games.example.com/api/"
        return [
            {tag: "service host over https", url: "https://games.example.com/pictures/1.jpg", service: service, allowed: true},
            {tag: "explicit default port", url: "https://games.example.com:443/p.jpg", service: service, allowed: true},
            {tag: "host case", url: "https://GAMES.example.com/p.jpg", service: service, allowed: true},
            {tag: "plain http", url: "http://games.example.com/pictures/1.jpg", service: service, allowed: false},
            {tag: "other host", url: "https://tracker.example.net/p.jpg", service: service, allowed: false},
            {tag: "host as prefix", url: "https://games.example.com.evil.net/p.jpg", service: service, allowed: false},
            {tag: "user info", url: "https://games.example.com@evil.net/p.jpg", service: service, allowed: false},
            {tag: "other port", url: "https://games.example.com:8443/p.jpg", service: service, allowed: false},
            {tag: "local file", url: "file:///etc/passwd", service: service, allowed: false},
            {tag: "data", url: "data:image/png;base64,AAAA", service: service, allowed: false},
            {tag: "relative", url: "pictures/1.jpg", service: service, allowed: false},
            {tag: "empty", url: "", service: service, allowed: false},
            {tag: "no service", url: "https://games.example.com/p.jpg", service: "", allowed: false},
            {tag: "https on the address of an http service", url: "https://127.0.0.1:4000/p.jpg", service: "http://127.0.0.1:4000/api/", allowed: true},
        ]
    }

    function test_pictureAddresses(data) {
        compare(Pictures.isAllowedPicture(data.url, data.service), data.allowed)
    }

    // Paths relative to the service's site become addresses on it; anything not allowed is "".
    function test_pictureSources_data() {
        var service = "https://games.example.com/api/"
        return [
            {tag: "absolute", url: "https://games.example.com/p/1.jpg", service: service, source: "https://games.example.com/p/1.jpg"},
            {tag: "relative", url: "pictures/1.jpg", service: service, source: "https://games.example.com/pictures/1.jpg"},
            {tag: "rooted", url: "/pictures/1.jpg", service: service, source: "https://games.example.com/pictures/1.jpg"},
            {tag: "scheme-relative stays on the site", url: "//evil.net/x.jpg", service: service, source: "https://games.example.com/evil.net/x.jpg"},
            {tag: "development service", url: "p.jpg", service: "https://games.example.com/api_dev/", source: "https://games.example.com/p.jpg"},
            {tag: "relative on an http service", url: "pictures/1.jpg", service: "http://127.0.0.1:4000/api/", source: ""},
            {tag: "foreign", url: "https://evil.net/x.jpg", service: service, source: ""},
            {tag: "javascript", url: "javascript:alert(1)", service: service, source: ""},
        ]
    }

    function test_pictureSources(data) {
        compare(Pictures.pictureSource(data.url, data.service), data.source)
    }

    // A chat shows only the messages between the two users.
    function test_chatKeepsToItsUsers() {
        var processed = Chat.processMessages([
            message(1, 2, "text", {text: "from Bea"}, 0),
            message(2, 3, "text", {text: "from someone else"}, 1, {receiver_id: 1}),
            message(3, 1, "text", {text: "to Bea"}, 2, {receiver_id: 2}),
            message(4, 1, "text", {text: "to someone else"}, 3, {receiver_id: 3})], context())
        compare(processed.map(function (m) { return m.text }), ["from Bea", "to Bea"])
    }
}
