import QtQuick 2.12
import Zento 3.0

// One tab of the tab bar: icon, one line of title and, for clients, a dot that is green
// while the client is connected. A tab that opens an address whose setting is empty is shown
// disabled and names the setting in its tool tip.
Rectangle {
    id: item

    property string icon: ""
    property string title: ""
    property bool selected: false
    property bool showDot: true
    property bool running: false
    // The setting that holds the address this tab opens, while that setting is empty.
    property alias missingSetting: hint.setting
    readonly property bool available: !hint.missing

    signal clicked

    width: Config.tabWidth
    height: Config.tabHeight
    color: selected ? Config.backgroundColor : "transparent"
    opacity: available ? 1 : 0.5
    Accessible.role: Accessible.PageTab
    Accessible.name: title

    Column {
        anchors.top: parent.top
        anchors.topMargin: Config.tabTopPadding
        width: parent.width
        spacing: Config.tabColumnSpacing
        opacity: item.selected ? 1 : Config.tabInactiveOpacity

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: item.icon
            color: Config.textColor
            size: Config.tabIconSize
        }

        Text {
            objectName: "tabTitle"
            width: parent.width - 2 * Config.tabTitlePadding
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            // A device's name is text, never markup.
            textFormat: Text.PlainText
            text: item.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Config.textColor
            font.pixelSize: Config.tabTitleSize
        }
    }

    Rectangle {
        objectName: "runningDot"
        visible: item.showDot
        x: 8
        y: 8
        width: 8
        height: 8
        radius: 4
        color: item.running ? Config.greenColor : Config.notRunningColor
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: hint.missing
        onClicked: {
            if (hint.missing)
                hint.warn(item.title)
            else
                item.clicked()
        }
    }

    SettingHint {
        id: hint
        hovered: mouseArea.containsMouse
    }
}
