import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// Recording: the track grows on the map while the figures count up; the goal slider sets the
// distance aimed for. Stopping asks for a title and keeps the workout.
Page {
    id: page
    title: "Record"

    property string sport: "Run"
    property bool recording: false
    property var track: []
    property real metres: 0
    property int seconds: 0
    property date startedAt: new Date()

    function start() {
        track = []
        metres = 0
        seconds = 0
        startedAt = new Date()
        recording = true
        gps.active = true
    }

    function stop() {
        recording = false
        gps.active = false
        titleField.text = (startedAt.getHours() < 12 ? "Morning " : startedAt.getHours() < 18
                           ? "Afternoon " : "Evening ") + sport.toLowerCase()
        saveModal.open()
    }

    function save() {
        app.addWorkout({ "id": "r" + startedAt.getTime(), "title": titleField.text.trim() || sport,
                         "sport": sport, "date": startedAt.toISOString(), "seconds": seconds,
                         "metres": Math.round(metres), "track": track, "shared": false })
        saveModal.close()
        track = []
        metres = 0
        seconds = 0
    }

    Connections {
        target: gps
        function onPositionChanged() {
            if (!page.recording || !gps.position.coordinate.isValid)
                return
            var c = gps.position.coordinate
            if (page.track.length > 0) {
                var last = page.track[page.track.length - 1]
                page.metres += c.distanceTo(QtPositioning.coordinate(last[0], last[1]))
            }
            page.track = page.track.concat([[c.latitude, c.longitude]])
            map.center = c
        }
    }

    Timer {
        running: page.recording
        interval: 1000
        repeat: true
        onTriggered: page.seconds++
    }

    TownMap {
        id: map
        anchors.top: parent.top
        anchors.bottom: panel.top
        width: parent.width
        zoomLevel: 15

        MapPolyline {
            path: page.track.map(function (p) {
                return { "latitude": p[0], "longitude": p[1] }
            })
            line.width: 6
            line.color: "#e64a19"
            z: 2
        }

        MapQuickItem {
            visible: page.track.length > 0
            coordinate: page.track.length > 0
                        ? QtPositioning.coordinate(page.track[page.track.length - 1][0],
                                                   page.track[page.track.length - 1][1])
                        : QtPositioning.coordinate()
            anchorPoint.x: dot.width / 2
            anchorPoint.y: dot.height / 2
            z: 3
            sourceItem: Rectangle {
                id: dot
                width: dp(18)
                height: width
                radius: width / 2
                color: "#1565c0"
                border.color: "white"
                border.width: dp(3)
            }
        }
    }

    AppPaper {
        id: panel
        anchors.bottom: parent.bottom
        width: parent.width
        height: panelColumn.height + dp(24)
        elevated: true

        Column {
            id: panelColumn
            x: dp(16)
            y: dp(12)
            width: parent.width - dp(32)
            spacing: dp(10)

            Row {
                spacing: dp(6)
                visible: !page.recording
                Repeater {
                    model: app.sports
                    AppButton {
                        objectName: "sport_" + modelData
                        text: modelData
                        flat: page.sport !== modelData
                        minimumWidth: dp(70)
                        onClicked: page.sport = modelData
                    }
                }
            }

            Row {
                width: parent.width
                Repeater {
                    model: [
                        { "name": "distanceValue", "label": "Distance",
                          "value": app.formatDistance(page.metres) },
                        { "name": "timeValue", "label": "Time",
                          "value": app.formatDuration(page.seconds) },
                        { "name": "paceValue", "label": "Pace",
                          "value": app.formatPace(page.seconds, page.metres) }
                    ]
                    Column {
                        width: parent.width / 3
                        AppText {
                            objectName: modelData.name
                            text: modelData.value
                            font.pixelSize: sp(20)
                            font.bold: true
                        }
                        AppText {
                            text: modelData.label
                            color: Theme.secondaryTextColor
                            font.pixelSize: sp(12)
                        }
                    }
                }
            }

            AppText {
                objectName: "goalText"
                text: "Goal " + goalSlider.value + " km · "
                      + Math.min(100, Math.round(page.metres / (goalSlider.value * 10))) + "% done"
            }
            AppSlider {
                id: goalSlider
                width: parent.width
                from: 1
                to: 20
                stepSize: 1
                value: 5
            }

            AppButton {
                objectName: page.recording ? "stopButton" : "startButton"
                width: parent.width
                flat: false
                backgroundColor: page.recording ? "#c62828" : "#2e7d32"
                text: page.recording ? "Stop" : "Start " + page.sport.toLowerCase()
                onClicked: page.recording ? page.stop() : page.start()
            }
        }
    }

    AppModal {
        id: saveModal
        fullscreen: false
        modalHeight: dp(260)

        Column {
            x: dp(20)
            y: dp(20)
            width: parent.width - dp(40)
            spacing: dp(12)

            AppText {
                text: page.sport + " · " + app.formatDistance(page.metres) + " in "
                      + app.formatDuration(page.seconds)
                font.bold: true
                font.pixelSize: sp(18)
            }
            AppTextField {
                id: titleField
                objectName: "workoutTitleInput"
                width: parent.width
                placeholderText: "Title"
            }
            Row {
                spacing: dp(10)
                AppButton {
                    objectName: "saveWorkoutButton"
                    text: "Save"
                    flat: false
                    onClicked: page.save()
                }
                AppButton {
                    objectName: "discardWorkoutButton"
                    text: "Discard"
                    flat: true
                    onClicked: {
                        saveModal.close()
                        page.track = []
                        page.metres = 0
                        page.seconds = 0
                    }
                }
            }
        }
    }
}
