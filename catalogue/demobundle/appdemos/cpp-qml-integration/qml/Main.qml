import QtQuick 2.12
import Zento 3.0
import Demo.Native 1.0

// Both directions of the bridge between native code and QML. "Counter": QML binds to a
// property of the native "backend" object, calls its method, writes its property and handles
// the signal it sends every second. "Words": QML creates the native type WordStatistics and
// binds to the results it computes.
App {
    id: app
    objectName: "cpp-qml-integration"

    property string lastTick: "none yet"

    Connections {
        target: backend
        function onTick(time) { app.lastTick = time }
    }

    Navigation {
        NavigationItem {
            title: "Counter"
            icon: IconType.plus

            NavigationStack {
                Page {
                    title: "Native Counter"

                    Column {
                        anchors.centerIn: parent
                        width: parent.width - dp(40)
                        spacing: dp(14)

                        AppText {
                            objectName: "countText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.pixelSize: sp(48)
                            text: backend.count
                        }
                        AppText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            color: Theme.secondaryTextColor
                            text: "The number is a property of a native object; QML shows it and changes it."
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: dp(8)
                            AppButton { objectName: "addButton"; text: "+1"; onClicked: backend.increase(1) }
                            AppButton { text: "+10"; onClicked: backend.increase(10) }
                            AppButton { text: "Reset"; flat: true; onClicked: backend.count = 0 }
                        }
                        AppSwitch {
                            anchors.horizontalCenter: parent.horizontalCenter
                            checked: backend.ticking
                            onToggled: backend.ticking = checked
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: (backend.ticking ? "Native ticks on: " : "Native ticks off; last: ") + app.lastTick
                        }
                    }
                }
            }
        }

        NavigationItem {
            title: "Words"
            icon: IconType.font

            NavigationStack {
                Page {
                    title: "Native Word Statistics"

                    WordStatistics {
                        id: statistics
                        text: input.text
                    }

                    Column {
                        anchors.centerIn: parent
                        width: parent.width - dp(40)
                        spacing: dp(12)

                        AppTextField {
                            id: input
                            width: parent.width
                            placeholderText: "Type a sentence"
                            text: "Native code counts these words"
                        }
                        AppText { text: "Words: " + statistics.words }
                        AppText { text: "Letters: " + statistics.letters }
                        AppText { text: "Longest word: " + (statistics.longestWord || "–") }
                    }
                }
            }
        }
    }
}
