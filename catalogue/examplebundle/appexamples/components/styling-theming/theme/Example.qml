import QtQuick 2.12
import Zento 3.0

// The app's theme set once at start-up in initTheme, and changed at run time by the buttons:
// every component follows the new tint and navigation bar colours at once.
App {
    id: app
    objectName: "theme-basic"

    readonly property var tints: ["#e91e63", "#009688", "#ff9800", "#3f51b5"]
    property int tintIndex: 0

    onInitTheme: {
        Theme.colors.tintColor = tints[0]
        Theme.navigationBar.backgroundColor = tints[0]
        Theme.navigationBar.titleColor = "white"
    }

    function applyTint(index) {
        tintIndex = index % tints.length
        Theme.colors.tintColor = tints[tintIndex]
        Theme.navigationBar.backgroundColor = tints[tintIndex]
    }

    NavigationStack {
        Page {
            title: "Theme"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Tint " + (app.tintIndex + 1) + " of " + app.tints.length
                    color: Theme.tintColor
                }
                AppButton {
                    objectName: "nextTintButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Next tint colour"
                    onClicked: app.applyTint(app.tintIndex + 1)
                }
                AppSwitch {
                    anchors.horizontalCenter: parent.horizontalCenter
                    checked: true
                }
                AppSlider {
                    width: dp(220)
                    value: 0.6
                }
            }
        }
    }
}
