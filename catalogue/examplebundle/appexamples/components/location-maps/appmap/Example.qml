import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// An AppMap centred on a city; the buttons zoom, and the map's centre is shown below it.
App {
    NavigationStack {
        Page {
            title: "AppMap"

            AppMap {
                id: map
                objectName: "map"
                anchors.fill: parent
                anchors.bottomMargin: info.height
                center: QtPositioning.coordinate(48.2082, 16.3738)
                zoomLevel: 12
                color: "#d8e6f0"

                MapCircle {
                    center: map.center
                    radius: 500
                    color: "#803f51b5"
                    border.width: 0
                }
            }

            Column {
                id: info
                anchors.bottom: parent.bottom
                width: parent.width
                padding: dp(8)
                spacing: dp(4)
                AppText {
                    text: "Centre: " + map.center.latitude.toFixed(4) + ", "
                          + map.center.longitude.toFixed(4) + "  zoom " + map.zoomLevel.toFixed(1)
                }
                Row {
                    spacing: dp(8)
                    AppButton { text: "Zoom in"; onClicked: map.zoomLevel += 1 }
                    AppButton { text: "Zoom out"; onClicked: map.zoomLevel -= 1 }
                }
            }
        }
    }
}
