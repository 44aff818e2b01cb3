import QtQuick 2.12
import Zento 3.0

// AppPaper sheets with rounded corners; tapping one raises it with a shadow.
App {
    id: app
    objectName: "apppaper-basic"

    NavigationStack {
        Page {
            title: "AppPaper"
            backgroundColor: Theme.secondaryBackgroundColor

            Grid {
                anchors.centerIn: parent
                columns: 2
                spacing: dp(20)

                Repeater {
                    model: 4
                    AppPaper {
                        id: paper
                        width: dp(120); height: dp(90)
                        radius: dp(index * 6)
                        elevated: index === 0

                        AppText {
                            anchors.centerIn: parent
                            text: paper.elevated ? "Raised" : "Tap me"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: paper.elevated = !paper.elevated
                        }
                    }
                }
            }
        }
    }
}
