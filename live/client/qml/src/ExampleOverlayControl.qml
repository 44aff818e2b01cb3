import QtQuick 2.12
import QtQml.Models 2.12
import QtQuick.Controls 2.12 as Controls
import Zento 3.0

// The "Dev Menu" laid over a running project: switch its theme, open its documentation or
// sources, or leave it.
Item {
    id: overlay
    objectName: "exampleOverlayControl"

    // The options in their order, each {title, callback}.
    property var options: []
    readonly property alias buttonState: button.state
    property bool __sheetOpen: false
    // In the dev app, Escape leaves a catalogue demo or example as "Exit Preview" does, instead
    // of quitting the whole program (the controller turns the project window's own Escape rule
    // off); a project from a server keeps its window's rule.
    // Set with the options.
    property bool leavesOnEscape: false

    signal closeExample

    anchors.fill: parent
    z: 1000

    // The options for a project record, the controller's dev-app input, the platform name of
    // the theme and the environment.
    function buildOptions(current, devAppInput, os, environment) {
        var list = [
            { "title": "Theme: iOS", "callback": "theme-ios" },
            { "title": os === "ios" ? "Theme: Material" : "Theme: Android",
              "callback": "theme-android" },
            { "title": "Theme: Desktop", "callback": "theme-desktop" }
        ]
        var record = current || {}
        if (record.type !== "project") {
            if (record.docLink !== undefined && record.docLink !== "")
                list.push({ "title": "Documentation", "callback": "docset" })
            if (record.cideUrl || record.sourceUrl)
                list.push({ "title": record.cideUrl ? "Cloud IDE" : "Source Code",
                            "callback": "source" })
        }
        var noExit = (devAppInput && devAppInput.matchId !== undefined)
                || (environment && environment.ZN_LC_NO_EXIT !== undefined)
        if (!noExit)
            list.push({ "title": "Exit Preview", "callback": "exit" })
        return list
    }

    // Whether Escape leaves the project: a catalogue entry in the dev app, with "Exit Preview".
    function leavesOnEscapeFor(current, isDevApp, optionList) {
        return isDevApp && !!current && (current.type === "demo" || current.type === "example")
                && optionList.some(function (option) { return option.callback === "exit" })
    }

    function runOption(option) {
        var current = zentoLiveClient.currentDemoExample || {}
        var reported = option.callback === "theme-android" ? "Theme: Android" : option.title
        oxTracking.trackEventQml("LC: Click DevMenu Overlay Button",
                                 JSON.stringify({ "button": reported }))
        switch (option.callback) {
        case "theme-ios":
            Theme.platform = "ios"
            break
        case "theme-android":
            Theme.platform = "android"
            break
        case "theme-desktop":
            Theme.platform = "windows"
            break
        case "docset":
            nativeUtils.openUrl(current.docLink)
            break
        case "source":
            nativeUtils.openUrl(current.cideUrl ? current.cideUrl : current.sourceUrl)
            break
        case "exit":
            overlay.closeExample()
            break
        }
    }

    function buttonClicked() {
        oxTracking.trackEventQml("LC: Click DevMenu Overlay open", "")
        if (button.state === "closed") {
            button.state = "open"
            hideTimer.restart()
            return
        }
        var os = Qt.platform.os
        if (os === "ios" || os === "android") {
            sheetDelay.start()
        } else if (os === "osx" || os === "wasm" || Qt.platform.pluginName === "eglfs"
                   || Qt.platform.pluginName === "linuxfb") {
            menu.popup()
        }
    }

    Component.onCompleted: {
        options = buildOptions(zentoLiveClient.currentDemoExample, zentoLiveClient.devAppInput,
                               Qt.platform.os, system.env)
        leavesOnEscape = leavesOnEscapeFor(zentoLiveClient.currentDemoExample,
                                           zentoLiveClient.isDevApp, options)
        hideTimer.start()
    }

    Timer {
        id: hideTimer
        interval: 1500
        onTriggered: button.state = "closed"
    }

    Timer {
        id: sheetDelay
        interval: 100
        onTriggered: {
            overlay.__sheetOpen = true
            nativeUtils.displayAlertSheet("", overlay.options.map(function (option) {
                return option.title
            }), true)
        }
    }

    // A window shortcut, as the window's own "Quit" on Escape: the press itself never reaches
    // the window's root item while the desktop debug menu bar is there, which takes Escape.
    Shortcut {
        sequence: "Esc"
        enabled: overlay.leavesOnEscape
        // Left after the key's handling: leaving destroys this overlay with the project.
        onActivated: leaveOnEscape.start()
    }

    Timer {
        id: leaveOnEscape
        interval: 0
        onTriggered: overlay.closeExample()
    }

    Connections {
        target: nativeUtils
        function onAlertSheetFinished(index) {
            // Sheets the running project opened are its own.
            if (!overlay.__sheetOpen)
                return
            overlay.__sheetOpen = false
            if (index >= 0 && index < overlay.options.length)
                overlay.runOption(overlay.options[index])
        }
    }

    Item {
        id: button
        objectName: "devMenuButton"
        width: Theme.dp(60)
        height: width
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        state: "open"

        states: [
            State {
                name: "open"
                PropertyChanges { target: button; anchors.rightMargin: Theme.dp(10) }
                PropertyChanges { target: label; opacity: 1 }
                PropertyChanges { target: backdrop; opacity: 1 }
            },
            State {
                name: "closed"
                PropertyChanges { target: button; anchors.rightMargin: -0.75 * button.width }
                PropertyChanges { target: label; opacity: 0 }
                PropertyChanges { target: backdrop; opacity: 0 }
            }
        ]
        transitions: Transition {
            NumberAnimation { property: "anchors.rightMargin"; duration: 120 }
            NumberAnimation { property: "opacity"; duration: 200 }
        }

        Rectangle {
            id: backdrop
            x: -Theme.dp(5)
            y: -Theme.dp(5)
            width: parent.width + Theme.dp(10)
            height: parent.height + Theme.dp(35)
            radius: Theme.dp(10)
            color: "white"
            border.width: 1
            border.color: "#e2e9eb"
            visible: opacity > 0
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#303030"

            Icon {
                anchors.centerIn: parent
                icon: IconType.bars
                size: parent.width / 2
                color: "white"
            }
        }

        AppText {
            id: label
            anchors.top: parent.bottom
            anchors.topMargin: Theme.dp(5)
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: Theme.dp(12)
            font.bold: true
            color: "#303030"
            text: "Dev Menu"
            visible: opacity > 0
        }

        MouseArea {
            id: touchArea
            objectName: "devMenuTouchArea"
            anchors.top: parent.top
            anchors.right: parent.right
            width: parent.width + Theme.dp(10)
            height: parent.height + Theme.dp(30)
            hoverEnabled: Qt.platform.os === "wasm" || system.desktopPlatform

            // While the button is closed only the part of it left on the window is the user's
            // to touch: the rest of the area lies over the project's own controls at the
            // window's edge (a list row's star), which keep their clicks and hovering.
            function onVisibleButton(x, y) {
                if (button.state !== "closed")
                    return true
                var inButton = mapToItem(button, x, y)
                var inWindow = mapToItem(overlay, x, y)
                return inButton.x >= 0 && inButton.y >= 0 && inButton.y <= button.height
                        && inWindow.x <= overlay.width
            }
            function openFromHover(x, y) {
                if (button.state === "closed" && onVisibleButton(x, y)) {
                    button.state = "open"
                    hideTimer.restart()
                }
            }

            onPositionChanged: openFromHover(mouse.x, mouse.y)
            onEntered: openFromHover(mouseX, mouseY)
            onPressed: mouse.accepted = onVisibleButton(mouse.x, mouse.y)
            onClicked: overlay.buttonClicked()
        }
    }

    Controls.Menu {
        id: menu
        margins: Theme.dp(10)
    }

    Instantiator {
        model: overlay.options
        delegate: Controls.MenuItem {
            text: modelData.title
            onTriggered: overlay.runOption(modelData)
        }
        onObjectAdded: menu.insertItem(index, object)
        onObjectRemoved: menu.removeItem(object)
    }
}
