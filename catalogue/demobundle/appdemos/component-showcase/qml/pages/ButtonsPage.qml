import QtQuick 2.12
import Zento 3.0

Page {
    id: page
    property int taps: 0

    Column {
        anchors.centerIn: parent
        spacing: dp(14)

        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Normal button"
            flat: false
            onClicked: page.taps++
        }
        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Flat button"
            flat: true
            onClicked: page.taps++
        }
        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Disabled"
            enabled: false
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: dp(16)
            IconButton { icon: IconType.heart; onClicked: page.taps++ }
            IconButton { icon: IconType.star; onClicked: page.taps++ }
            IconButton { icon: IconType.thumbsup; onClicked: page.taps++ }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: dp(16)
            Icon { icon: IconType.music; size: dp(30) }
            Icon { icon: IconType.camera; size: dp(30); color: "#e53935" }
            Icon { icon: IconType.globe; size: dp(30); color: "#43a047" }
        }
        AppText {
            objectName: "tapCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Taps: " + page.taps
        }
    }

    FloatingActionButton {
        icon: IconType.plus
        visible: true
        onClicked: page.taps++
    }
}
