import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// One workout: its track on the map and its figures; the bar's share button posts it to the
// feed.
Page {
    id: page
    property var workout: ({})
    readonly property bool shared: {
        for (var i = 0; i < app.workouts.length; i++) {
            if (app.workouts[i].id === workout.id)
                return !!app.workouts[i].shared
        }
        return false
    }
    title: workout.title || ""

    rightBarItem: IconButtonBarItem {
        objectName: "shareButton"
        icon: page.shared ? IconType.check : IconType.share
        enabled: !page.shared
        onClicked: app.shareWorkout(page.workout.id)
    }

    AppFlickable {
        anchors.fill: parent
        contentHeight: content.height

        Column {
            id: content
            width: parent.width

            TownMap {
                id: map
                width: parent.width
                height: dp(280)
                gesture.enabled: false
                zoomLevel: 14.2
                center: page.workout.track && page.workout.track.length > 0
                        ? QtPositioning.coordinate(page.workout.track[0][0],
                                                   page.workout.track[0][1])
                        : QtPositioning.coordinate(47.07, 15.44)

                MapPolyline {
                    path: (page.workout.track || []).map(function (p) {
                        return { "latitude": p[0], "longitude": p[1] }
                    })
                    line.width: 5
                    line.color: "#e64a19"
                }
            }

            Repeater {
                model: [
                    { "label": "Sport", "value": page.workout.sport || "" },
                    { "label": "Date", "value": Qt.formatDateTime(new Date(page.workout.date),
                                                                  "d MMM yyyy, hh:mm") },
                    { "label": "Distance", "value": app.formatDistance(page.workout.metres || 0) },
                    { "label": "Time", "value": app.formatDuration(page.workout.seconds || 0) },
                    { "label": "Pace", "value": app.formatPace(page.workout.seconds || 0,
                                                               page.workout.metres || 0) },
                    { "label": "In the feed", "value": page.shared ? "Shared" : "Not shared" }
                ]
                SimpleRow {
                    objectName: "figure_" + modelData.label
                    text: modelData.value
                    detailText: modelData.label
                    enabled: false
                    showDisclosure: false
                }
            }
        }
    }
}
