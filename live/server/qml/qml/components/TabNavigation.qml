import QtQuick 2.12
import Zento 3.0
import "Usage.js" as Usage

// The tab bar: one tab per client entry and a last tab that explains how to connect mobile
// devices. It scrolls sideways when the tabs are wider than the window.
Rectangle {
    id: navigation

    property var manager: null
    property var tracking: null
    property var model: null
    property string connectMobileUrl: ""
    // The setting that holds the connection help's address, while that setting is empty.
    property string connectMobileMissingSetting: ""

    signal openUrl(string url)

    height: Config.tabHeight
    color: Config.navigationBackgroundColor

    Flickable {
        anchors.fill: parent
        contentWidth: tabs.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: tabs

            Repeater {
                model: navigation.model
                NavItem {
                    objectName: "tab_" + model.udid
                    icon: IconType[model.icon] || IconType.desktop
                    title: model.displayName
                    running: model.running
                    selected: navigation.manager && navigation.manager.currentIndex === index
                    onClicked: {
                        Usage.send(navigation.tracking, "LS: Click Client Tab",
                                   { "deviceModel": model.name })
                        navigation.manager.changeActiveClient(index)
                    }
                }
            }

            NavItem {
                objectName: "connectMobileTab"
                icon: IconType.plus
                title: "Connect Mobile"
                showDot: false
                missingSetting: navigation.connectMobileMissingSetting
                onClicked: {
                    Usage.send(navigation.tracking, "LS: Click Connect Mobile")
                    navigation.openUrl(navigation.connectMobileUrl)
                }
            }
        }
    }
}
