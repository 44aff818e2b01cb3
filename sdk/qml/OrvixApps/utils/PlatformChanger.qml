import QtQuick 2.12
import Orvix 2.0
import OrvixApps 1.0

// Development aid: three buttons at the top right that switch the theme between the iOS,
// Android and Windows looks.
Row {
    id: changer

    readonly property var __platforms: [
        { platform: "ios", icon: IconType.apple },
        { platform: "android", icon: IconType.android },
        { platform: "windows", icon: IconType.windows }
    ]

    function changePlatform(platform) {
        Theme.platform = platform
        if (system.desktopPlatform && Theme.app)
            Theme.app.uiScale = 2
    }

    anchors.top: parent ? parent.top : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.topMargin: Theme.dp(4)
    anchors.rightMargin: Theme.dp(4)
    spacing: Theme.dp(8)
    z: 1
    visible: system.desktopPlatform || !system.publishBuild || system.platform === System.Android

    Repeater {
        model: changer.__platforms
        IconButton {
            readonly property bool active: Theme.platform === modelData.platform
            objectName: "_PlatformButton_" + modelData.platform
            icon: modelData.icon
            color: active ? Theme.navigationBar.titleColor : "lightgrey"
            opacity: active ? 1 : 0.4
            visible: modelData.platform !== "windows" || system.desktopPlatform || !system.publishBuild
            onClicked: changer.changePlatform(modelData.platform)
        }
    }
}
