import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0
import "pages"

// A conference app: the schedule by day and time, talks, speakers and tracks, a personal
// schedule of favourite talks with reminders, and contact with other participants (a lounge
// chat and meeting requests) through the game network and the multiplayer components. Their
// addresses are settings of the demo, empty by default: then the demo shows sample
// participants and messages and names the settings that would connect it.
App {
    id: app
    objectName: "qtws"

    readonly property var programme: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/conference.json"))
        return text ? JSON.parse(text) : { "conference": { "days": [] }, "tracks": [],
                                           "speakers": [], "talks": [], "participants": [],
                                           "lounge": [] }
    }

    // Ids of the favourite talks.
    property var favourites: []
    // Meetings asked for: [{id, participant, slot, status}]
    property var meetings: []
    // The lounge's messages, oldest first: [{from, text, time, own}]
    property var lounge: programme.lounge

    property alias settings: settings
    // The game's secret on the game network, kept in the device's keychain.
    readonly property string secretName: "conferenceDemoGameSecret"
    property string gameSecret: nativeUtils.getKeychainValue(secretName)

    function setGameSecret(secret) {
        if (secret === "")
            nativeUtils.clearKeychainValue(secretName)
        else
            nativeUtils.setKeychainValue(secretName, secret)
        gameSecret = secret
    }
    readonly property bool contactConnected: settings.gameNetworkUrl !== ""
                                             && settings.matchmakingServerAddress !== ""

    Labs.Settings {
        id: settings
        category: "conferenceDemo"
        property string gameNetworkUrl
        property int gameNetworkGameId: 0
        property string matchmakingServerAddress
        property bool reminders: true
    }

    Storage {
        id: storage
        databaseName: "conference"
        Component.onCompleted: {
            app.favourites = storage.getValue("favourites") || []
            app.meetings = storage.getValue("meetings") || []
        }
    }

    // Reminders of the favourite talks, ten minutes before each starts: notifications of the
    // device where it has them, else a banner in the app while it runs.
    Loader {
        id: notifications
        active: Qt.platform.os === "ios" || Qt.platform.os === "android"
        sourceComponent: NotificationManager {}
    }

    // The favourite talk about to start, announced once.
    property var announced: ({})
    property var upcoming: null

    Timer {
        running: settings.reminders && !notifications.active
        interval: 30000
        repeat: true
        triggeredOnStart: true
        onTriggered: {
            var now = Date.now()
            app.talksWhere(function (t) { return app.isFavourite(t.id) }).forEach(function (t) {
                var before = app.startsAt(t).getTime() - now
                if (before > 0 && before <= 600000 && !app.announced[t.id]) {
                    app.announced[t.id] = true
                    app.upcoming = t
                }
            })
        }
    }

    function talk(id) {
        for (var i = 0; i < programme.talks.length; i++) {
            if (programme.talks[i].id === id)
                return programme.talks[i]
        }
        return null
    }

    function speaker(id) {
        for (var i = 0; i < programme.speakers.length; i++) {
            if (programme.speakers[i].id === id)
                return programme.speakers[i]
        }
        return null
    }

    function track(id) {
        for (var i = 0; i < programme.tracks.length; i++) {
            if (programme.tracks[i].id === id)
                return programme.tracks[i]
        }
        return { "name": "", "color": "#9e9e9e" }
    }

    function speakerNames(talk) {
        return talk.speakers.map(function (id) { return speaker(id).name }).join(", ")
    }

    function talksWhere(test) {
        return programme.talks.filter(test).sort(function (a, b) {
            return a.day !== b.day ? a.day - b.day : a.start.localeCompare(b.start)
        })
    }

    function dayName(day) {
        var date = new Date(programme.conference.days[day - 1] + "T00:00:00")
        return Qt.formatDate(date, "dddd, d MMMM")
    }

    function startsAt(talk) {
        return new Date(programme.conference.days[talk.day - 1] + "T" + talk.start + ":00")
    }

    function isFavourite(talkId) {
        return favourites.indexOf(talkId) >= 0
    }

    function setFavourite(talkId, favourite) {
        var list = favourites.filter(function (id) { return id !== talkId })
        if (favourite)
            list.push(talkId)
        favourites = list
        storage.setValue("favourites", list)
        if (!notifications.item)
            return
        if (favourite && settings.reminders) {
            var t = talk(talkId)
            notifications.item.schedule({ "notificationId": talkId,
                                     "message": t.title + " starts at " + t.start + " in " + t.room,
                                     "timestamp": Math.round(startsAt(t).getTime() / 1000) - 600 })
        } else {
            notifications.item.cancelNotification(talkId)
        }
    }

    function askForMeeting(participantId, slot) {
        var meeting = { "id": "m" + Date.now(), "participant": participantId, "slot": slot,
                        "status": contactConnected ? "Sent" : "Not sent: no server set" }
        if (contactConnected)
            contact.sendMeetingRequest(participantId, slot)
        keepMeeting(meeting)
    }

    function keepMeeting(meeting) {
        meetings = meetings.concat([meeting])
        storage.setValue("meetings", meetings)
    }

    function say(text) {
        var message = String(text).trim()
        if (message === "")
            return false
        lounge = lounge.concat([{ "from": "You", "text": message, "own": true,
                                  "time": Qt.formatTime(new Date(), "hh:mm") }])
        if (contactConnected)
            contact.sendChat(message)
        return true
    }

    function participant(id) {
        var all = programme.participants.concat(contact.participants)
        for (var i = 0; i < all.length; i++) {
            if (all[i].id === id)
                return all[i]
        }
        return { "name": id }
    }

    // The game network and the lounge room, made only with their addresses set.
    ContactService {
        id: contact
        gameNetworkUrl: settings.gameNetworkUrl
        gameId: settings.gameNetworkGameId
        secret: app.gameSecret
        matchmakingServerAddress: settings.matchmakingServerAddress
        onChatReceived: app.lounge = app.lounge.concat([{ "from": from, "text": text,
                                                           "time": Qt.formatTime(new Date(), "hh:mm") }])
        onMeetingRequested: app.keepMeeting({ "id": "m" + Date.now(), "participant": from,
                                              "slot": slot, "status": "Asked by " + name })
    }

    Navigation {
        id: navigation

        NavigationItem {
            title: "Schedule"
            icon: IconType.calendar

            NavigationStack {
                SchedulePage {}
            }
        }

        NavigationItem {
            title: "My Schedule"
            icon: IconType.star

            NavigationStack {
                FavouritesPage {}
            }
        }

        NavigationItem {
            title: "Speakers"
            icon: IconType.user

            NavigationStack {
                SpeakersPage {}
            }
        }

        NavigationItem {
            title: "Tracks"
            icon: IconType.flag

            NavigationStack {
                TracksPage {}
            }
        }

        NavigationItem {
            title: "Connect"
            icon: IconType.comments

            NavigationStack {
                ConnectPage {}
            }
        }

        NavigationItem {
            title: "Settings"
            icon: IconType.cog

            NavigationStack {
                SettingsPage {}
            }
        }
    }

    // The in-app reminder.
    Rectangle {
        objectName: "reminderBanner"
        visible: !!app.upcoming
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: dp(8)
        height: reminderText.height + dp(20)
        radius: dp(8)
        color: "#4a148c"
        z: 10
        AppText {
            id: reminderText
            x: dp(12)
            y: dp(10)
            width: parent.width - dp(24)
            wrapMode: Text.WordWrap
            color: "white"
            text: app.upcoming ? "Soon: " + app.upcoming.title + " at " + app.upcoming.start
                                 + " in " + app.upcoming.room : ""
        }
        MouseArea {
            anchors.fill: parent
            onClicked: app.upcoming = null
        }
    }
}
