import QtQuick 2.12
import QtPositioning 5.12
import Zento 3.0
import "pages"

// GPS workouts: record a run, ride or walk on the map with its distance, time and pace, keep
// the workouts on the device, see the distance per sport as a chart and share workouts in a
// feed with friends. The position comes from a recorded run (a sample file of the demo); the
// friends' workouts and the first three own ones are sample data of the demo.
App {
    id: app
    objectName: "workout-app"

    readonly property var samples: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/samples.json"))
        return text ? JSON.parse(text) : { "workouts": [], "feed": [] }
    }
    readonly property var sports: ["Run", "Ride", "Walk"]

    // Saved workouts, newest first: {id, title, sport, date, seconds, metres, track, shared}.
    property var workouts: []
    // Feed posts liked by the user, by id.
    property var liked: ({})

    function saveWorkouts() {
        storage.setValue("workouts", workouts)
    }

    function addWorkout(workout) {
        workouts = [workout].concat(workouts)
        saveWorkouts()
    }

    function shareWorkout(workoutId) {
        workouts = workouts.map(function (w) {
            return w.id === workoutId ? Object.assign({}, w, { "shared": true }) : w
        })
        saveWorkouts()
    }

    function toggleLike(postId) {
        var copy = Object.assign({}, liked)
        copy[postId] = !copy[postId]
        liked = copy
    }

    function formatDistance(metres) {
        return (metres / 1000).toFixed(2) + " km"
    }

    function formatDuration(seconds) {
        var h = Math.floor(seconds / 3600)
        var m = Math.floor(seconds % 3600 / 60)
        var s = Math.floor(seconds % 60)
        var two = function (n) { return (n < 10 ? "0" : "") + n }
        return (h > 0 ? h + ":" + two(m) : m) + ":" + two(s)
    }

    // Minutes per kilometre, as "5:12 /km".
    function formatPace(seconds, metres) {
        if (metres < 10)
            return "–"
        return formatDuration(Math.round(seconds / (metres / 1000))) + " /km"
    }

    // The GPS, here a run recorded through the town; on only while recording.
    PositionSource {
        id: gps
        nmeaSource: Qt.resolvedUrl("../assets/run.nmea")
        updateInterval: 1000
        active: false
    }

    Storage {
        id: storage
        databaseName: "workouts"
        Component.onCompleted: {
            var stored = storage.getValue("workouts")
            app.workouts = stored !== undefined ? stored : app.samples.workouts
        }
    }

    Navigation {
        id: navigation

        NavigationItem {
            title: "Record"
            icon: IconType.play

            NavigationStack {
                RecordPage {}
            }
        }

        NavigationItem {
            title: "History"
            icon: IconType.history

            NavigationStack {
                HistoryPage {}
            }
        }

        NavigationItem {
            title: "Statistics"
            icon: IconType.piechart

            NavigationStack {
                StatisticsPage {}
            }
        }

        NavigationItem {
            title: "Feed"
            icon: IconType.users

            NavigationStack {
                FeedPage {}
            }
        }
    }
}
