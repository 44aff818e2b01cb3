import QtQuick 2.12
import Zento 3.0

// Animations combined: states with transitions that run parallel and sequential animations,
// behaviors on the rest. The button switches between a compact and an expanded profile card.
App {
    id: app
    objectName: "animations-complex"

    NavigationStack {
        Page {
            id: page
            title: "Complex Animations"

            AppPaper {
                id: card
                anchors.horizontalCenter: parent.horizontalCenter
                y: dp(24)
                width: parent.width - dp(40)
                height: dp(90)
                radius: dp(8)
                elevated: true

                Rectangle {
                    id: avatar
                    x: dp(16); y: dp(16)
                    width: dp(58); height: width; radius: width / 2
                    color: Theme.tintColor
                    Icon { anchors.centerIn: parent; icon: IconType.user; color: "white"; size: parent.width / 2 }
                }
                AppText {
                    id: name
                    x: avatar.x + avatar.width + dp(16); y: dp(34)
                    text: "Ada Lovelace"
                }
                AppText {
                    id: details
                    x: dp(16); y: dp(200)
                    width: card.width - dp(32)
                    opacity: 0
                    wrapMode: Text.WordWrap
                    text: "Wrote the first program for a computing machine and saw that it could do more than arithmetic."
                }
            }

            states: State {
                name: "expanded"
                PropertyChanges { target: card; height: dp(300) }
                PropertyChanges { target: avatar; width: dp(110); x: (card.width - dp(110)) / 2 }
                PropertyChanges { target: name; x: (card.width - name.width) / 2; y: dp(140) }
                PropertyChanges { target: details; opacity: 1; y: dp(180) }
            }
            transitions: Transition {
                SequentialAnimation {
                    ParallelAnimation {
                        NumberAnimation { target: card; property: "height"; duration: 400; easing.type: Easing.OutCubic }
                        NumberAnimation { targets: [avatar, name]; properties: "x,y,width"; duration: 400; easing.type: Easing.OutCubic }
                    }
                    NumberAnimation { target: details; properties: "opacity,y"; duration: 300 }
                }
            }

            AppButton {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(16) }
                text: page.state === "expanded" ? "Collapse" : "Expand"
                onClicked: page.state = page.state === "expanded" ? "" : "expanded"
            }
        }
    }
}
