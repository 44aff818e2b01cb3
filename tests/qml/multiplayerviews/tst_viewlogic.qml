import QtQuick 2.12
import QtTest 1.2
import "qrc:/qml/Orvix/multiplayer/views/MultiplayerViewLogic.js" as Logic
import "qrc:/qml/Orvix/gamenetwork/social/socialchat.js" as Chat

// The screens' helpers as tables: dates of the inbox and the chat, the selection rule and the
// chat's rows made from the service's messages (the social views' chat, with the multiplayer
// chat's options).
TestCase {
    name: "MultiplayerViewLogic"

    // Local noon of 2026-06-15 (a Monday) is "now".
    readonly property var now: new Date(2026, 5, 15, 12, 0)

    function utc(year, month, day, hours, minutes) {
        return new Date(year, month, day, hours, minutes).toISOString()
    }

    function test_prettyDate_data() {
        return [
            {tag: "today", when: utc(2026, 5, 15, 9, 5), time: "09:05", date: "Today"},
            {tag: "yesterday", when: utc(2026, 5, 14, 23, 59), time: "23:59", date: "Yesterday"},
            {tag: "this week", when: utc(2026, 5, 10, 8, 0), time: "08:00", date: "Wednesday"},
            {tag: "11th", when: utc(2026, 4, 11, 8, 0), time: "08:00", date: "May 11th"},
            {tag: "12th", when: utc(2026, 4, 12, 8, 0), time: "08:00", date: "May 12th"},
            {tag: "13th", when: utc(2026, 4, 13, 8, 0), time: "08:00", date: "May 13th"},
            {tag: "21st", when: utc(2026, 4, 21, 8, 0), time: "08:00", date: "May 21st"},
            {tag: "22nd", when: utc(2026, 4, 22, 8, 0), time: "08:00", date: "May 22nd"},
            {tag: "23rd", when: utc(2026, 4, 23, 8, 0), time: "08:00", date: "May 23rd"},
            {tag: "last year", when: utc(2025, 11, 1, 8, 0), time: "08:00", date: "December 1st 2025"},
            {tag: "seconds", when: new Date(2026, 5, 15, 9, 5).getTime() / 1000, time: "09:05", date: "Today"},
            {tag: "milliseconds", when: new Date(2026, 5, 14, 9, 5).getTime(), time: "09:05", date: "Yesterday"},
            {tag: "a small number", when: 7, time: "", date: ""},
            {tag: "not a date", when: "garbage", time: "", date: ""}
        ]
    }

    function test_prettyDate(data) {
        var pretty = Logic.prettyDateAndTime(data.when, now)
        compare(pretty.time, data.time)
        compare(pretty.date, data.date)
    }

    function test_canSelect_data() {
        var two = [{userId: 2}, {userId: 3}]
        return [
            {tag: "free slot", selected: [{userId: 2}], user: {id: 3}, count: 4, result: true},
            {tag: "fourth of four", selected: [{userId: 2}, {userId: 3}, {userId: 4}], user: {id: 5}, count: 4, result: false},
            {tag: "third of four", selected: two, user: {id: 5}, count: 4, result: true},
            {tag: "local user", selected: [], user: {id: 1}, count: 4, result: false},
            {tag: "already picked", selected: two, user: {id: 3}, count: 4, result: false},
            {tag: "no id", selected: [], user: {}, count: 4, result: false}
        ]
    }

    function test_canSelect(data) {
        compare(Logic.canSelect(data.selected, data.user, data.count, 1), data.result)
    }

    function message(id, sender, type, content, minutes) {
        return {id: id, sender_id: sender, receiver_id: sender === 1 ? 2 : 1, type: type,
                message: content, created_at: utc(2026, 5, 15, 10, minutes)}
    }

    // The rows of the multiplayer chat with Bob (user 2) for the local user 1.
    function chatRows(messages, lateJoin) {
        return Chat.processMessages(messages, {localUserId: 1, otherUserId: 2, otherUserName: "Bob",
                                               lateJoinEnabled: !!lateJoin, playWithInvitation: true,
                                               now: now})
    }

    function test_chatRows() {
        var openRequest = message(2, 2, "friend_request", {}, 1)
        openRequest.state = "requested"
        var rows = chatRows([
            message(1, 2, "invite", {room: "a", inviteText: "first game"}, 0),
            openRequest,
            message(3, 1, "friend_request", {text: "hi"}, 2),
            message(4, 2, "invite", {room: "b", inviteText: "second game"}, 3),
            message(5, 2, "invite", {room: "c", inviteText: "closed game", closed: true}, 4),
            message(6, 2, "friend_response", {}, 90),
            message(7, 1, "text", {text: "<b>ok</b>"}, 91)
        ])
        compare(rows.map(function (row) { return row.text }), [
            "first game", "Bob sent a friend request:\nPlease add me as a friend.",
            "Friend request to Bob sent:\nhi", "second game", "closed game",
            "Bob accepted your friend request.", "<b>ok</b>"])
        compare(rows.map(function (row) { return row.author }), ["2", "2", "me", "2", "2", "2", "me"])
        // Only the newest open invite keeps "Play" (with the whole invitation); the friend
        // request keeps "Accept".
        compare(rows.map(function (row) { return row.actions.length ? row.actions[0].name : "" }),
                ["", "Accept", "", "Play", "", "", ""])
        compare(rows[3].actions[0].param.room, "b")
        compare(rows[1].actions[0].param, "2")
        // Headings: the first message, and again after more than an hour; today's second
        // heading leaves the date out.
        compare(rows.map(function (row) { return row.time !== "" }),
                [true, false, false, false, false, true, false])
        compare(rows[0].date, "Today")
        compare(rows[5].date, "")
    }

    // Messages with a third user and the local user's messages to him are not part of the chat.
    function test_chatRowsLeaveOutOtherUsers() {
        var rows = chatRows([
            message(1, 2, "text", {text: "from Bob"}, 0),
            {id: 2, sender_id: 3, receiver_id: 1, type: "friend_request", state: "requested",
             message: {text: "I am Cy"}, created_at: utc(2026, 5, 15, 10, 1)},
            {id: 3, sender_id: 1, receiver_id: 3, type: "text", message: {text: "to Cy"},
             created_at: utc(2026, 5, 15, 10, 2)},
            message(4, 1, "text", {text: "to Bob"}, 3)
        ])
        compare(rows.map(function (row) { return row.author + ": " + row.text }),
                ["2: from Bob", "me: to Bob"])
    }

    // A friend request offers "Accept" only while the service says it is open.
    function test_answeredFriendRequest_data() {
        return [
            {tag: "no state", state: undefined, action: ""},
            {tag: "requested", state: "requested", action: "Accept"},
            {tag: "confirmed", state: "confirmed", action: ""}
        ]
    }

    function test_answeredFriendRequest(data) {
        var request = message(1, 2, "friend_request", {text: "hi"}, 0)
        if (data.state)
            request.state = data.state
        var rows = chatRows([request])
        compare(rows[0].actions.length ? rows[0].actions[0].name : "", data.action)
    }

    function test_closedInviteWithLateJoin() {
        var rows = chatRows([message(1, 2, "invite", {room: "c", inviteText: "late", closed: true}, 0)], true)
        compare(rows[0].actions[0].type, "play")
        compare(rows[0].actions[0].param.inviteText, "late")
    }
}
