import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// MapQuickItems place any QML item at a coordinate; tapping a marker shows its name.
App {
    id: app
    property string chosen: "Tap a marker"

    ListModel {
        id: places
        ListElement { name: "Opera"; lat: 48.2030; lon: 16.3690 }
        ListElement { name: "Cathedral"; lat: 48.2085; lon: 16.3731 }
        ListElement { name: "Prater"; lat: 48.2166; lon: 16.3958 }
    }

    NavigationStack {
        Page {
            title: "MapQuickItem"

            AppMap {
                id: map
                anchors.fill: parent
                center: QtPositioning.coordinate(48.2090, 16.3800)
                zoomLevel: 13
                color: "#e0ecd8"

                MapItemView {
                    model: places
                    delegate: MapQuickItem {
                        coordinate: QtPositioning.coordinate(lat, lon)
                        anchorPoint.x: marker.width / 2
                        anchorPoint.y: marker.height
                        sourceItem: Icon {
                            id: marker
                            icon: IconType.mapmarker
                            size: dp(32)
                            color: app.chosen === name ? "#e91e63" : "#3f51b5"
                            MouseArea {
                                anchors.fill: parent
                                onClicked: app.chosen = name
                            }
                        }
                    }
                }
            }

            AppText {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottomMargin: dp(12)
                font.pixelSize: sp(20)
                text: app.chosen
            }
        }
    }
}
