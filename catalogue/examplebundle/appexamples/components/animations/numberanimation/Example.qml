import QtQuick 2.12
import Zento 3.0

// NumberAnimations on a number and on a bar's width: pressing the button counts the score up
// with an easing curve and fills the bar along with it.
App {
    id: app
    objectName: "numberanimation-basic"

    property real score: 0

    NumberAnimation {
        id: countUp
        target: app
        property: "score"
        duration: 1500
        easing.type: Easing.OutCubic
    }

    NavigationStack {
        Page {
            title: "NumberAnimation"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(40)
                spacing: dp(16)

                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: sp(40)
                    text: Math.round(app.score)
                }
                Rectangle {
                    width: parent.width; height: dp(16); radius: dp(8)
                    color: Theme.secondaryBackgroundColor
                    Rectangle {
                        width: parent.width * app.score / 1000
                        height: parent.height; radius: parent.radius
                        color: Theme.tintColor
                    }
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Count to a new score"
                    onClicked: {
                        countUp.to = Math.round(Math.random() * 1000)
                        countUp.restart()
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        countUp.to = 750
        countUp.start()
    }
}
