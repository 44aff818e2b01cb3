import QtQuick 2.12
import QtPositioning 5.12
import Zento 3.0

// A PositionSource reports where the device is, once or continuously, with its accuracy.
App {
    id: app
    objectName: "positionsource-basic"

    property int updates: 0

    PositionSource {
        id: positionSource
        active: false
        updateInterval: 1000
        onPositionChanged: app.updates++
    }

    NavigationStack {
        Page {
            title: "PositionSource"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                Icon { icon: IconType.locationarrow; size: dp(48); color: Theme.tintColor }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: positionSource.position.coordinate.isValid
                          ? "Latitude %1, longitude %2".arg(positionSource.position.coordinate.latitude.toFixed(5))
                                                       .arg(positionSource.position.coordinate.longitude.toFixed(5))
                          : "No position yet."
                }
                AppText {
                    text: positionSource.position.horizontalAccuracyValid
                          ? "Accuracy " + Math.round(positionSource.position.horizontalAccuracy) + " m" : ""
                }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: positionSource.active ? "Stop" : "Follow"
                        enabled: positionSource.valid
                        onClicked: positionSource.active = !positionSource.active
                    }
                    AppButton {
                        text: "Once"
                        flat: true
                        enabled: positionSource.valid
                        onClicked: positionSource.update()
                    }
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: positionSource.valid ? "Source: " + positionSource.name + ", " + app.updates + " updates"
                                               : "This device has no positioning source."
                }
            }
        }
    }
}
