import QtQuick 2.12
import QtCharts 2.2
import Zento 3.0

// The distance per sport of all saved workouts as a pie, with the totals under it.
Page {
    id: page
    title: "Statistics"

    // Kilometres per sport, in the order of the sports.
    readonly property var perSport: {
        var totals = {}
        app.sports.forEach(function (sport) { totals[sport] = 0 })
        app.workouts.forEach(function (w) {
            totals[w.sport] = (totals[w.sport] || 0) + w.metres / 1000
        })
        return totals
    }
    readonly property real totalKm: {
        var sum = 0
        for (var sport in perSport)
            sum += perSport[sport]
        return sum
    }

    ChartView {
        id: chart
        objectName: "sportChart"
        anchors.top: parent.top
        anchors.bottom: summary.top
        width: parent.width
        antialiasing: true
        legend.alignment: Qt.AlignBottom
        title: "Distance per sport"

        PieSeries {
            id: pie
            PieSlice {
                label: "Run " + page.perSport["Run"].toFixed(1) + " km"
                value: page.perSport["Run"]
                color: "#e64a19"
            }
            PieSlice {
                label: "Ride " + page.perSport["Ride"].toFixed(1) + " km"
                value: page.perSport["Ride"]
                color: "#1e88e5"
            }
            PieSlice {
                label: "Walk " + page.perSport["Walk"].toFixed(1) + " km"
                value: page.perSport["Walk"]
                color: "#43a047"
            }
        }
    }

    AppText {
        id: summary
        objectName: "statsSummary"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        padding: dp(16)
        text: app.workouts.length + " workouts · " + page.totalKm.toFixed(1) + " km in all"
    }
}
