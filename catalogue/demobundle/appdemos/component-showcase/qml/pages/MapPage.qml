import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// The map with a drawn town plan under it (the offline map service draws no tiles) and a
// marker per place; a tap on a marker names it.
Page {
    id: page
    property string chosen: ""

    Image {
        anchors.fill: parent
        source: Qt.resolvedUrl("../../assets/map.png")
        fillMode: Image.PreserveAspectCrop
    }

    AppMap {
        id: map
        anchors.fill: parent
        color: "transparent"
        center: QtPositioning.coordinate(48.2082, 16.3738)
        zoomLevel: 14

        MapItemView {
            model: [
                { "name": "Cathedral", "lat": 48.2085, "lon": 16.3731 },
                { "name": "Opera", "lat": 48.2030, "lon": 16.3690 },
                { "name": "Park", "lat": 48.2050, "lon": 16.3800 }
            ]
            delegate: MapQuickItem {
                coordinate: QtPositioning.coordinate(modelData.lat, modelData.lon)
                anchorPoint.x: marker.width / 2
                anchorPoint.y: marker.height
                sourceItem: Icon {
                    id: marker
                    icon: IconType.mapmarker
                    size: dp(36)
                    color: page.chosen === modelData.name ? "#e53935" : Theme.tintColor
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.chosen = modelData.name
                    }
                }
            }
        }
    }

    AppText {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        padding: dp(12)
        objectName: "chosenPlace"
        text: page.chosen === "" ? "Tap a marker" : page.chosen
        font.bold: true
    }
}
