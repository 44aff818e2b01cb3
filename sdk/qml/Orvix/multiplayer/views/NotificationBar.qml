import QtQuick 2.12

// The in-game bar for push notifications: `display()` shows the message over the top of the
// game window in the tint colour at half opacity with white text for `duration` ms, then the
// bar hides again. Tapping it hides it at once and emits `dismiss()` with what was shown, on
// which the multiplayer component opens the chat with the sender. Projects replace the look by
// deriving from it and reacting to `display()`.
Item {
    id: notificationBar

    property color tintColor: "#f05352"
    property int duration: 3000
    readonly property bool shown: __shown
    readonly property string message: __message
    readonly property alias textItem: messageText

    signal display(var message, var additionalData, bool isActive)
    signal dismiss(var message, var additionalData, bool isActive)

    property bool __shown: false
    property string __message: ""
    property var __additionalData: ({})
    property bool __isActive: false

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: parent ? parent.top : undefined
    height: Math.max(44, messageText.implicitHeight + 24)
    z: 10000
    visible: __shown

    onDisplay: {
        __message = message === undefined || message === null ? "" : String(message)
        __additionalData = additionalData || {}
        __isActive = !!isActive
        __shown = true
        hideTimer.restart()
    }

    function hide() {
        hideTimer.stop()
        __shown = false
    }

    Rectangle {
        anchors.fill: parent
        color: notificationBar.tintColor
        opacity: 0.5
    }

    // Notification texts come from other players: shown as plain text only.
    Text {
        id: messageText
        anchors.fill: parent
        anchors.margins: 12
        text: notificationBar.__message
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 3
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            notificationBar.hide()
            notificationBar.dismiss(notificationBar.__message, notificationBar.__additionalData,
                                    notificationBar.__isActive)
        }
    }

    Timer {
        id: hideTimer
        interval: notificationBar.duration
        onTriggered: notificationBar.__shown = false
    }
}
