import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// The stations on the map with their free bikes; a tap on one shows it below the map with its
// distance and a heart to keep it as a favourite.
Page {
    id: page
    title: "Rivermont Bikes"

    readonly property string chosenId: app.chosenStationId
    readonly property var chosen: chosenId !== "" && stationsModel.count >= 0
                                  ? app.station(chosenId) : null
    readonly property var stationsModel: stations

    // A station chosen elsewhere (among the favourites) is brought into view.
    onChosenIdChanged: {
        var s = app.station(chosenId)
        if (s)
            map.center = QtPositioning.coordinate(s.lat, s.lon)
    }

    TownMap {
        id: map
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: nearestBar.bottom
        anchors.bottom: details.top

        MapItemView {
            model: stations
            delegate: MapQuickItem {
                coordinate: QtPositioning.coordinate(model.lat, model.lon)
                anchorPoint.x: pin.width / 2
                anchorPoint.y: pin.height
                z: 3
                sourceItem: Rectangle {
                    id: pin
                    objectName: "station_" + model.stationId
                    width: dp(40)
                    height: dp(30)
                    radius: dp(6)
                    color: page.chosenId === model.stationId ? "#e65100"
                                                             : model.bikes > 0 ? "#2e7d32" : "#9e9e9e"
                    border.color: "white"
                    border.width: dp(2)

                    Row {
                        anchors.centerIn: parent
                        spacing: dp(3)
                        Icon {
                            icon: IconType.bicycle
                            color: "white"
                            size: dp(12)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppText {
                            text: model.bikes
                            color: "white"
                            font.pixelSize: sp(12)
                            font.bold: true
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: app.chosenStationId = model.stationId
                    }
                }
            }
        }

        // The user.
        MapQuickItem {
            z: 4
            visible: walk.position.coordinate.isValid
            coordinate: walk.position.coordinate
            anchorPoint.x: dot.width / 2
            anchorPoint.y: dot.height / 2
            sourceItem: Rectangle {
                id: dot
                objectName: "userPosition"
                width: dp(18)
                height: width
                radius: width / 2
                color: "#1565c0"
                border.color: "white"
                border.width: dp(3)
            }
        }
    }

    Rectangle {
        id: nearestBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: dp(44)
        color: "#e8f5e9"

        AppText {
            objectName: "nearestStation"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: dp(12)
            anchors.right: parent.right
            elide: Text.ElideRight
            font.pixelSize: sp(14)
            text: app.nearest ? "Nearest bike: " + app.nearest.name + " ("
                                + app.formatDistance(app.nearest.distance) + ")"
                              : "Finding your position…"
        }
    }

    Rectangle {
        id: details
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: page.chosen ? dp(96) : dp(48)
        color: Theme.backgroundColor

        AppText {
            visible: !page.chosen
            anchors.centerIn: parent
            color: Theme.secondaryTextColor
            text: stations.count + " stations · tap one for details"
        }

        Column {
            visible: !!page.chosen
            anchors.left: parent.left
            anchors.right: heartButton.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: dp(16)
            spacing: dp(4)

            AppText {
                objectName: "stationName"
                text: page.chosen ? page.chosen.name : ""
                font.bold: true
                font.pixelSize: sp(18)
            }
            AppText {
                objectName: "stationAvailability"
                text: page.chosen ? page.chosen.bikes + " bikes · " + page.chosen.slots
                                    + " free slots" : ""
            }
            AppText {
                color: Theme.secondaryTextColor
                font.pixelSize: sp(13)
                text: {
                    if (!page.chosen)
                        return ""
                    walk.position
                    var d = app.formatDistance(app.distanceTo(page.chosen.lat, page.chosen.lon))
                    return page.chosen.address + (d ? " · " + d + " away" : "")
                }
            }
        }

        IconButton {
            id: heartButton
            objectName: "favouriteButton"
            visible: !!page.chosen
            anchors.right: parent.right
            anchors.rightMargin: dp(12)
            anchors.verticalCenter: parent.verticalCenter
            size: dp(26)
            icon: page.chosen && app.isFavourite(page.chosenId) ? IconType.heart : IconType.hearto
            color: "#d81b60"
            onClicked: app.toggleFavourite(page.chosenId)
        }
    }
}
