import QtQuick 2.12
import OrvixApps 1.0
import OrvixApps 1.0 as Apps
import "layering.js" as Layering

// A box in the middle of the app window with a title, content and up to two buttons (Cancel
// and OK), over a darkened window. The buttons only signal; whoever opened the dialog closes it.
Item {
    id: dialog

    property alias title: titleText.text
    property alias titleItem: titleText
    property bool positiveAction: true
    property bool negativeAction: true
    property string positiveActionLabel: qsTr("OK")
    property string negativeActionLabel: qsTr("Cancel")
    property var mainWindow: null
    readonly property bool isOpen: __open
    property bool outsideTouchable: true
    property bool autoSize: false
    property real contentWidth: Math.min(Theme.dp(280), width * 0.88)
    property real contentHeight: Math.min(Theme.dp(140), width * 0.44)
    property bool titleDividerVisible: Theme.dialog.titleDividerVisible
    property alias backgroundItem: background
    default property alias contentItems: contentArea.data
    property alias scaleAnimation: scaleAnimation
    property alias opacityAnimation: opacityAnimation

    signal canceled
    signal accepted
    signal closed
    signal opening
    signal closing

    property bool __open: false
    readonly property var __window: Layering.application(mainWindow, Theme)
    readonly property int __scaleDuration: 250

    function open() {
        if (__open)
            return false
        __open = true
        if (!Apps.InputDialog.currentDialog)
            Apps.InputDialog.currentDialog = dialog
        Layering.raise(dialog)
        __animate(1)
        return true
    }

    function close() {
        if (!__open)
            return false
        Qt.inputMethod.hide()
        __open = false
        __animate(0)
        if (Apps.InputDialog.currentDialog === dialog)
            Apps.InputDialog.currentDialog = null
        return true
    }

    function __animate(to) {
        scaleAnimation.stop()
        opacityAnimation.stop()
        scaleAnimation.to = to
        opacityAnimation.to = to
        scaleAnimation.start()
        opacityAnimation.start()
    }

    function __placeInWindow() {
        var area = Layering.contentArea(__window)
        if (area && parent !== area)
            parent = area
    }

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    opacity: 0
    visible: opacity > 0
    on__OpenChanged: __open ? opening() : closing()
    on__WindowChanged: __placeInWindow()

    Component.onCompleted: __placeInWindow()
    Component.onDestruction: {
        if (Apps.InputDialog.currentDialog === dialog)
            Apps.InputDialog.currentDialog = null
    }

    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state !== Qt.ApplicationActive)
                dialog.close()
        }
    }

    Connections {
        target: dialog.__window
        ignoreUnknownSignals: true
        function onBackButtonPressedGlobally(event) {
            if (!dialog.__open || event.accepted)
                return
            event.accepted = true
            if (dialog.negativeAction)
                dialog.canceled()
        }
    }

    NumberAnimation {
        id: scaleAnimation
        target: box
        property: "scale"
        duration: dialog.__scaleDuration
        easing.type: Easing.OutBack
    }

    NumberAnimation {
        id: opacityAnimation
        target: dialog
        property: "opacity"
        duration: dialog.__scaleDuration * 150 / 250
        easing.type: Easing.InOutQuad
        onStopped: {
            if (!dialog.__open && dialog.opacity === 0)
                dialog.closed()
        }
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: Theme.dialog.overlayColor
    }

    // A tap beside the box.
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (dialog.outsideTouchable)
                dialog.close()
        }
    }

    Rectangle {
        id: box

        readonly property real titleHeight: titleText.visible ? titleText.height : 0
        readonly property real divider: Theme.dialog.dividerHeight

        anchors.centerIn: parent
        width: dialog.contentWidth
        height: titleHeight + (titleDivider.visible ? titleDivider.height : 0) + contentArea.height
                + divider + buttonRow.height
        color: Theme.dialog.backgroundColor
        radius: Theme.dp(Theme.dialog.radius)
        scale: 0

        // Taps on the box stay in it.
        MouseArea {
            anchors.fill: parent
        }

        AppText {
            id: titleText
            width: parent.width
            padding: Theme.dp(20)
            visible: text !== ""
            textFormat: Text.PlainText
            fontSize: Theme.dialog.titleTextSize
            font.bold: Theme.dialog.titleBold
            color: Theme.dialog.titleColor
            horizontalAlignment: Theme.isIos ? Text.AlignHCenter : Text.AlignLeft
            wrapMode: Text.WordWrap
        }

        Rectangle {
            id: titleDivider
            y: box.titleHeight
            width: parent.width
            height: Math.max(1, box.divider)
            color: Theme.dialog.dividerColor
            visible: dialog.titleDividerVisible && titleText.visible
        }

        Item {
            id: contentArea
            y: box.titleHeight + (titleDivider.visible ? titleDivider.height : 0)
            width: parent.width
            height: dialog.autoSize ? childrenRect.y + childrenRect.height : dialog.contentHeight
        }

        Rectangle {
            id: buttonDivider
            y: contentArea.y + contentArea.height
            width: parent.width
            height: box.divider
            color: Theme.dialog.dividerColor
            visible: height > 0
        }

        Item {
            id: buttonRow

            readonly property bool both: dialog.positiveAction && dialog.negativeAction

            y: buttonDivider.y + buttonDivider.height
            width: parent.width
            height: dialog.positiveAction || dialog.negativeAction ? Theme.dp(48) : 0
            visible: height > 0

            DialogButton {
                id: cancelButton
                objectName: "dialogCancelButton"
                visible: dialog.negativeAction
                text: dialog.negativeActionLabel
                textItem.textFormat: Text.PlainText
                width: Theme.isAndroid ? selfWidth
                                       : buttonRow.both ? Math.floor(buttonRow.width / 2) : buttonRow.width
                x: Theme.isAndroid ? (okButton.visible ? okButton.x : buttonRow.width) - width : 0
                onClicked: dialog.canceled()
            }

            Rectangle {
                visible: !Theme.isAndroid && buttonRow.both
                x: cancelButton.width
                width: 1
                height: parent.height
                color: Theme.dialog.dividerColor
            }

            DialogButton {
                id: okButton
                objectName: "dialogOkButton"
                visible: dialog.positiveAction
                text: dialog.positiveActionLabel
                textItem.textFormat: Text.PlainText
                width: Theme.isAndroid ? selfWidth
                                       : buttonRow.both ? buttonRow.width - cancelButton.width - 1
                                                        : buttonRow.width
                x: buttonRow.width - width
                onClicked: dialog.accepted()
            }
        }
    }
}
