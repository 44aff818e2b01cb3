import QtQuick 2.12
import QtQuick.Window 2.12
import Zento 3.0

// A plain Qt Quick window that uses parts of the SDK: a GameWindowItem with a small scene where
// a ball bounces, the SDK's Storage counting the program's starts, an Amplitude item logging
// the taps, and a DownloadableResource fetching extra content. The analytics key and the
// content address are settings of the demo, empty by default; the window says what each item
// reports.
Window {
    id: window
    objectName: "qtquick-zento-integration"
    width: 480
    height: 640
    visible: true
    title: "Qt Quick with Zento"
    color: "#fafafa"

    // Settings of the demo: the analytics key and the address of the extra content.
    property string amplitudeApiKey: ""
    property url extraContentUrl: ""

    property int starts: 0
    property int taps: 0

    Storage {
        id: storage
        databaseName: "qtquickzento"
        Component.onCompleted: {
            window.starts = (getValue("starts") || 0) + 1
            setValue("starts", window.starts)
        }
    }

    Amplitude {
        id: amplitude
        apiKey: window.amplitudeApiKey
    }

    DownloadableResource {
        id: extraContent
        source: window.extraContentUrl
        storageName: "extra-content"
    }

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 12

        Text { text: "An existing Qt Quick app, now with the SDK"; font.pixelSize: 20; font.bold: true; width: parent.width; wrapMode: Text.WordWrap }
        Text { text: "Started " + window.starts + (window.starts === 1 ? " time" : " times") + " (kept in the SDK's Storage)" }

        // The game part of the app, drawn by the SDK inside the window.
        GameWindowItem {
            id: gameWindowItem
            width: parent.width
            height: 260
            activeScene: scene

            Scene {
                id: scene
                width: 320
                height: 200

                Rectangle { anchors.fill: parent; color: "#263238" }
                Rectangle {
                    id: ball
                    width: 24; height: 24; radius: 12
                    color: "#ffca28"
                    y: scene.height / 2
                    SequentialAnimation on x {
                        loops: Animation.Infinite
                        NumberAnimation { from: 0; to: scene.width - ball.width; duration: 1500 }
                        NumberAnimation { from: scene.width - ball.width; to: 0; duration: 1500 }
                    }
                }
            }
        }

        Rectangle {
            width: 200; height: 44; radius: 6
            color: tapArea.pressed ? "#1565c0" : "#1e88e5"
            Text { anchors.centerIn: parent; color: "white"; text: "Tap me (" + window.taps + ")" }
            MouseArea {
                id: tapArea
                anchors.fill: parent
                onClicked: {
                    window.taps++
                    amplitude.logEvent("Tapped", "taps", window.taps)
                }
            }
        }

        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: "#616161"
            text: window.amplitudeApiKey === "" ? "Analytics: no key set (setting amplitudeApiKey), taps are not sent."
                                                : "Analytics: taps are sent to your project."
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            color: "#616161"
            text: window.extraContentUrl.toString() === ""
                  ? "Extra content: no address set (setting extraContentUrl)."
                  : "Extra content: " + extraContent.statusText
        }
    }
}
