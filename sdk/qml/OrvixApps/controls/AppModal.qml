import QtQuick 2.12
import OrvixApps 1.0
import OrvixApps 1.0 as Apps
import "layering.js" as Layering

// A sheet that slides up from the bottom of the app window: full screen, or a bottom sheet of
// `modalHeight`. On iOS a full-screen modal pushes the app content back.
Item {
    id: modal

    property Item pushBackContent: null
    property bool fullscreen: true
    property real modalHeight: Theme.dp(300)
    property bool closeWithBackButton: true
    property bool closeOnBackgroundClick: closeWithBackButton
    property color backgroundColor: "#fff"
    property color overlayColor: "#000"
    property real overlayOpacity: fullscreen ? 0.1 : 0.6
    property color cornerClipColor: "#000"
    property real cornerSize: Theme.dp(10)
    property int openedStatusBarStyle: Theme.colors.statusBarStyleWhite
    property real topPadding: Theme.isIos ? Math.max(Theme.statusBarHeight + Theme.dp(6), Theme.dp(37))
                                          : Math.max(Theme.safeAreaTop, Theme.statusBarHeight)
    property real contentHeight: fullscreen ? __appHeight - topPadding : modalHeight
    property real scaleFactor: __appHeight > 0 ? (__appHeight - 2 * (topPadding - Theme.dp(10))) / __appHeight : 1
    readonly property bool isActiveModal: __window && __window.modalStack
                                          ? Layering.isTopModal(__window, modal) : false
    readonly property alias contentItem: sheet
    default property alias content: sheet.data

    signal opened
    signal closed
    signal willClose(var event)

    readonly property var __window: Layering.application(null, Theme)
    readonly property real __appHeight: parent ? parent.height : 0
    readonly property bool __animating: openAnimation.running || closeAnimation.running
    readonly property bool __pushBack: Theme.isIos && fullscreen
    property int __savedStatusBarStyle: -1
    // Open from open() until close(); decides what the end of a slide means.
    property bool __shown: false
    // How far the sheet is up, from 0 (below the window) to 1 (open). The sheet's place follows
    // the window's size, also while it slides or before the window is laid out.
    property real __slide: 0

    function open() {
        if (openAnimation.running || (visible && !closeAnimation.running))
            return
        __shown = true
        closeAnimation.stop()
        statusBarTimer.stop()
        Layering.pushModal(__window, modal)
        Layering.raise(modal)
        visible = true
        openAnimation.restart()
        if (fullscreen)
            statusBarTimer.start()
    }

    function close() {
        if (!visible || closeAnimation.running)
            return false
        var event = { accepted: true }
        willClose(event)
        if (!event.accepted)
            return false
        __shown = false
        openAnimation.stop()
        statusBarTimer.stop()
        closeAnimation.restart()
        if (__savedStatusBarStyle >= 0)
            statusBarTimer.start()
        return true
    }

    function __placeInWindow() {
        var area = Layering.contentArea(__window)
        if (area && parent !== area)
            parent = area
    }

    function __closeFinished() {
        visible = false
        z = 0
        Layering.removeModal(__window, modal)
        closed()
    }

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    visible: false

    on__WindowChanged: __placeInWindow()
    Component.onCompleted: __placeInWindow()
    Component.onDestruction: Layering.removeModal(__window, modal)

    Connections {
        target: modal.__window
        ignoreUnknownSignals: true
        function onBackButtonPressedGlobally(event) {
            var dialogAbove = Layering.dialogOpen(Apps.InputDialog, Apps.PictureViewer)
            if (Layering.takeBackButton(modal.__window, modal, event, modal.__animating, dialogAbove)
                    && modal.closeWithBackButton)
                modal.close()
        }
    }

    // Saves and sets the status bar style 100 ms into opening; puts it back 100 ms into closing.
    Timer {
        id: statusBarTimer
        interval: 100
        onTriggered: {
            if (closeAnimation.running) {
                Theme.colors.statusBarStyle = modal.__savedStatusBarStyle
                modal.__savedStatusBarStyle = -1
            } else {
                modal.__savedStatusBarStyle = Theme.colors.statusBarStyle
                Theme.colors.statusBarStyle = modal.openedStatusBarStyle
            }
        }
    }

    ParallelAnimation {
        id: openAnimation
        NumberAnimation {
            target: modal
            property: "__slide"
            from: 0
            to: 1
            duration: modal.fullscreen ? 500 : 400
            easing.type: Easing.OutExpo
        }
        NumberAnimation {
            target: overlay
            property: "opacity"
            to: Theme.isIos || !modal.fullscreen ? modal.overlayOpacity : 0
            duration: modal.fullscreen ? 300 : 200
        }
        NumberAnimation {
            target: modal.__pushBack ? modal.pushBackContent : null
            property: "scale"
            to: modal.scaleFactor
            duration: 300
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: modal.__pushBack ? pushBackCorners : null
            property: "opacity"
            to: 1
            duration: 300
            easing.type: Easing.OutQuad
        }
        // Also stopped by close(), which takes the modal down again.
        onStopped: {
            if (modal.__shown)
                modal.opened()
        }
    }

    ParallelAnimation {
        id: closeAnimation
        NumberAnimation {
            target: modal
            property: "__slide"
            to: 0
            duration: modal.fullscreen ? 300 : 200
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: overlay
            property: "opacity"
            to: 0
            duration: 300
        }
        NumberAnimation {
            target: modal.__pushBack ? modal.pushBackContent : null
            property: "scale"
            to: 1
            duration: 300
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: modal.__pushBack ? pushBackCorners : null
            property: "opacity"
            to: 0
            duration: 300
            easing.type: Easing.OutQuad
        }
        // Also stopped by open(), which takes the modal up again.
        onStopped: {
            if (!modal.__shown)
                modal.__closeFinished()
        }
    }

    Rectangle {
        id: overlay
        anchors.fill: parent
        color: modal.overlayColor
        opacity: 0
    }

    // The corners of the pushed-back content, rounded off in the corner colour.
    Item {
        id: pushBackCorners

        readonly property real insetX: modal.width * (1 - modal.scaleFactor) / 2
        readonly property real insetY: modal.height * (1 - modal.scaleFactor) / 2

        anchors.fill: parent
        opacity: 0
        visible: opacity > 0

        Repeater {
            model: 4
            Item {
                readonly property bool atRight: index % 2 === 1
                readonly property bool atBottom: index >= 2
                x: atRight ? pushBackCorners.width - pushBackCorners.insetX - width : pushBackCorners.insetX
                y: atBottom ? pushBackCorners.height - pushBackCorners.insetY - height : pushBackCorners.insetY
                width: modal.cornerSize
                height: modal.cornerSize
                clip: true
                Rectangle {
                    x: parent.atRight ? -width + 2 * modal.cornerSize : -modal.cornerSize
                    y: parent.atBottom ? -height + 2 * modal.cornerSize : -modal.cornerSize
                    width: 3 * modal.cornerSize
                    height: 3 * modal.cornerSize
                    radius: 2 * modal.cornerSize
                    color: "transparent"
                    border.width: modal.cornerSize
                    border.color: modal.cornerClipColor
                }
            }
        }
    }

    // A tap beside a bottom sheet.
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (!modal.fullscreen && modal.closeOnBackgroundClick)
                modal.close()
        }
    }

    Rectangle {
        id: sheet
        width: parent.width
        height: modal.contentHeight + (Theme.isIos ? radius : 0)
        y: modal.height - modal.__slide * modal.contentHeight
        color: modal.backgroundColor
        radius: Theme.isIos ? modal.cornerSize : 0

        // Taps on the sheet stay in it.
        MouseArea {
            anchors.fill: parent
            z: -1
        }
    }
}
